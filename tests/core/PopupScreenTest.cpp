// The popup screens' frame: once a screen has answered it is off screen, even to its own opener.
#include "core/PopupScreen.h"

#include "PopupFixture.h"

#include <utility>
#include <vector>

namespace {

// A popup screen that answers the back key, with a tag or with a node of its own.
class BackAnswering : public PopupScreen {
public:
    static BackAnswering* create() { return platform::createAutoreleased<BackAnswering>(); }
    void keyBackClicked() override
    {
        switch (m_how) {
        case How::Node: {
            const platform::RefPtr<platform::Node> answer(platform::Node::create());
            answer->setTag(kTag);
            answerOnce(answer.get());
            break;
        }
        case How::Tag:
            answerOnce(kTag);
            break;
        case How::Close:
            answerAndClose(kTag);
            break;
        }
    }

    enum class How { Tag, Node, Close };
    static constexpr int kTag = 9;
    How m_how = How::Tag;

protected:
    ~BackAnswering() override = default;
};

} // namespace

class PopupScreenTest : public PopupTest { };

TEST_F(PopupScreenTest, AnsweredScreenIsOffScreenInsideItsOpenersCallback)
{
    const std::pair<BackAnswering::How, const char*> ways[] = {
        { BackAnswering::How::Tag, "answered once with a tag" },
        { BackAnswering::How::Node, "answered once with a node" },
        { BackAnswering::How::Close, "answered and closed" },
    };
    for (const auto& [how, name] : ways) {
        SCOPED_TRACE(name);
        const platform::RefPtr<BackAnswering> screen(BackAnswering::create());
        screen->m_how = how;
        std::vector<bool> onScreenWhenHeard;
        std::vector<bool> inSceneWhenHeard;
        screen->setCallbackFunc([&](platform::Node* node) {
            m_tags.push_back(node ? node->getTag() : -1);
            onScreenWhenHeard.push_back(screen->isOnScreen());
            inSceneWhenHeard.push_back(screen->getParent() == m_scene);
        });
        m_tags.clear();
        m_scene->addChild(screen.get(), 10);
        step(1);
        ASSERT_TRUE(screen->isOnScreen());

        platform::TestDriver::pressBack();
        EXPECT_EQ(m_tags, std::vector<int> { BackAnswering::kTag });
        // Still a child of the scene while the opener hears it, yet no longer on screen.
        EXPECT_EQ(inSceneWhenHeard, std::vector<bool> { true });
        EXPECT_EQ(onScreenWhenHeard, std::vector<bool> { false });
        EXPECT_FALSE(screen->isOnScreen());
        EXPECT_EQ(screen->getParent(), nullptr);

        // A second back press finds it gone and answers nobody again.
        platform::TestDriver::pressBack();
        EXPECT_EQ(m_tags.size(), 1u);
    }
}
