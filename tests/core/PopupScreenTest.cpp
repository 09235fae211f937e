// The popup screens' frame: once a screen has answered it is off screen, even to its own opener.
#include "core/PopupScreen.h"

#include "PopupFixture.h"

namespace {

// A popup screen that answers the back key, with a tag or with a node of its own.
class BackAnswering : public PopupScreen {
public:
    static BackAnswering* create() { return platform::createAutoreleased<BackAnswering>(); }
    void keyBackClicked() override
    {
        if (m_withNode) {
            const platform::RefPtr<platform::Node> answer(platform::Node::create());
            answer->setTag(kTag);
            answerOnce(answer.get());
        } else {
            answerOnce(kTag);
        }
    }

    static constexpr int kTag = 9;
    bool m_withNode = false;

protected:
    ~BackAnswering() override = default;
};

} // namespace

class PopupScreenTest : public PopupTest { };

TEST_F(PopupScreenTest, AnsweredScreenIsOffScreenInsideItsOpenersCallback)
{
    for (const bool withNode : { false, true }) {
        SCOPED_TRACE(withNode ? "answered with a node" : "answered with a tag");
        const platform::RefPtr<BackAnswering> screen(BackAnswering::create());
        screen->m_withNode = withNode;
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
