// Scroll view: the clamped offset, dragging along its direction, scroll bars and the container.
#include "platform/ScrollView.h"

#include "RuntimeFixture.h"
#include "platform/Label.h"
#include "platform/TestDriver.h"

#include <gtest/gtest.h>

using platform::ScrollView;
using platform::Size;
using platform::Vec2;

namespace {

class ScrollViewTest : public qbtest::RuntimeTest {
protected:
    // As the sign-in popup sets its message view up: a view of 100 x 50 onto 100 x 200.
    ScrollView* messageView(Size inner = Size(100.0f, 200.0f))
    {
        ScrollView* view = ScrollView::create();
        view->setContentSize(Size(100.0f, 50.0f));
        view->setScrollBarWidth(4.0f);
        view->setScrollBarPositionFromCorner(Vec2(2.0f, 2.0f));
        view->setScrollBarColor(platform::Color3B::Yellow);
        view->setInnerContainerSize(inner);
        return view;
    }
};

TEST_F(ScrollViewTest, StartsAtTheTopAndClampsOffsets)
{
    ScrollView* view = messageView(Size(300.0f, 200.0f));
    EXPECT_EQ(view->getContentOffset(), Vec2(0.0f, -150.0f));
    EXPECT_EQ(view->getMinContentOffset(), Vec2(-200.0f, -150.0f));
    const struct {
        Vec2 asked;
        Vec2 expected;
    } cases[] = {
        { { 10.0f, 20.0f }, { 0.0f, 0.0f } },
        { { -250.0f, -10.0f }, { -200.0f, -10.0f } },
        { { -50.0f, -500.0f }, { -50.0f, -150.0f } },
        { { -200.0f, -150.0f }, { -200.0f, -150.0f } },
    };
    for (const auto& c : cases) {
        view->setContentOffset(c.asked);
        EXPECT_EQ(view->getContentOffset(), c.expected) << c.asked.x << "," << c.asked.y;
    }
}

TEST_F(ScrollViewTest, ContentSmallerThanTheViewIsWidenedToIt)
{
    // A short message is placed 5 below the view's top and must show there.
    ScrollView* view = messageView(Size(80.0f, 30.0f));
    EXPECT_EQ(view->getInnerContainerSize(), Size(100.0f, 50.0f));
    EXPECT_EQ(view->getContentOffset(), Vec2(0.0f, 0.0f));
    EXPECT_FALSE(view->getVerticalScrollBar()->isVisible());
}

TEST_F(ScrollViewTest, ResizingKeepsTheDistanceScrolledFromTheTop)
{
    ScrollView* view = messageView();
    view->setContentOffset(Vec2(0.0f, -100.0f)); // 50 down from the top
    view->setInnerContainerSize(Size(100.0f, 300.0f));
    EXPECT_EQ(view->getContentOffset(), Vec2(0.0f, -200.0f));
    view->setInnerContainerSize(Size(100.0f, 60.0f)); // only 10 left to scroll
    EXPECT_EQ(view->getContentOffset(), Vec2(0.0f, 0.0f));
}

TEST_F(ScrollViewTest, DraggingMovesTheContentAlongItsDirectionUpToTheEdges)
{
    ScrollView* view = messageView();
    view->setPosition(100.0f, 100.0f);
    scene()->addChild(view);

    platform::TestDriver::touchBegan(Vec2(150.0f, 120.0f));
    platform::TestDriver::touchMoved(Vec2(170.0f, 170.0f));
    EXPECT_EQ(view->getContentOffset(), Vec2(0.0f, -100.0f));
    platform::TestDriver::touchMoved(Vec2(170.0f, 400.0f));
    EXPECT_EQ(view->getContentOffset(), Vec2(0.0f, 0.0f));
    platform::TestDriver::touchEnded(Vec2(170.0f, 400.0f));

    // A drag that starts outside the view does not scroll it.
    platform::TestDriver::touchBegan(Vec2(150.0f, 90.0f));
    platform::TestDriver::touchMoved(Vec2(150.0f, 60.0f));
    platform::TestDriver::touchEnded(Vec2(150.0f, 60.0f));
    EXPECT_EQ(view->getContentOffset(), Vec2(0.0f, 0.0f));

    view->setDirection(ScrollView::Direction::Both);
    view->setInnerContainerSize(Size(200.0f, 200.0f));
    platform::TestDriver::touchBegan(Vec2(150.0f, 120.0f));
    platform::TestDriver::touchMoved(Vec2(120.0f, 100.0f));
    EXPECT_EQ(view->getContentOffset(), Vec2(-30.0f, -20.0f));
    platform::TestDriver::touchEnded(Vec2(120.0f, 100.0f));
}

TEST_F(ScrollViewTest, ScrollBarShowsHowMuchAndWhereAsTheGameSetsIt)
{
    ScrollView* view = messageView();
    platform::Node* bar = view->getVerticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_FALSE(view->getHorizontalScrollBar()->isVisible());
    EXPECT_EQ(bar->getColor(), platform::Color3B::Yellow);
    // Track 50 - 2 x 2 = 46 long; a quarter of the content is in view.
    EXPECT_EQ(bar->getContentSize(), Size(4.0f, 11.5f));
    EXPECT_EQ(bar->getPosition(), Vec2(94.0f, 50.0f - 2.0f - 11.5f));
    view->setContentOffset(Vec2(0.0f, 0.0f));
    EXPECT_EQ(bar->getPosition(), Vec2(94.0f, 2.0f));
    view->setScrollBarEnabled(false);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(ScrollViewTest, ChildrenLiveInTheInnerContainer)
{
    ScrollView* view = messageView();
    platform::Label* label = platform::Label::createWithTTF("message", "game.ttf", 18.0f);
    view->addChild(label, 0, 7);
    EXPECT_EQ(label->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getInnerContainer()->getChildByTag(7), label);
    // The popup reuses the view for a new page: its old content goes, the bars stay.
    view->removeAllChildren();
    EXPECT_TRUE(view->getInnerContainer()->getChildren().empty());
    EXPECT_EQ(view->getVerticalScrollBar()->getParent(), view);
    EXPECT_NE(view->describe().find("inner=(100,200) offset=(0,-150)"), std::string::npos);
}

} // namespace
