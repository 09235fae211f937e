// The test driver: pressing nodes by tag through the real dispatch, finding nodes and dumping the tree.
#include "platform/TestDriver.h"

#include "RuntimeFixture.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/MenuItemToggle.h"
#include "platform/RichText.h"
#include "platform/ScrollView.h"
#include "platform/Sprite.h"
#include "platform/Touch.h"

using namespace platform;

namespace {

using TestDriverTest = qbtest::RuntimeTest;

// A button-like node: claims touches inside its box and counts presses.
Node* addButton(Node* parent, int tag, Rect box, int localZ, int* presses)
{
    Node* button = Node::create();
    button->setContentSize(box.size);
    button->setPosition(box.origin);
    parent->addChild(button, localZ, tag);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [button](Touch* touch, Event*) {
        // In the button's own space its box starts at (0,0), so the test holds wherever the
        // parents are placed.
        const Vec2 local = button->convertTouchToNodeSpace(touch);
        return Rect(Vec2(), button->getContentSize()).containsPoint(local);
    };
    // The counter is written through a pointer when a claimed touch ends, so it must outlive the
    // listener.
    listener->onTouchEnded = [presses](Touch*, Event*) { ++*presses; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, button);
    return button;
}

TEST_F(TestDriverTest, PressByTagTapsTheNodeCentreSoPopupsStillBlockIt)
{
    int presses = 0;
    Layer* screen = Layer::create();
    scene()->addChild(screen, 0, 1);
    Node* button = addButton(screen, 101, Rect(100, 100, 50, 20), 0, &presses);
    // The node is placed by its lower-left corner here: 100 + 50 / 2 = 125 and 100 + 20 / 2 = 110.
    EXPECT_EQ(button->getWorldCenter(), Vec2(125, 110));
    EXPECT_TRUE(TestDriver::pressNodeByTag(101));
    EXPECT_EQ(presses, 1);

    // A popup that swallows every touch, above the screen.
    Layer* popup = Layer::create();
    auto* blocker = EventListenerTouchOneByOne::create();
    blocker->setSwallowTouches(true);
    blocker->onTouchBegan = [](Touch*, Event*) { return true; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(blocker, popup);
    scene()->addChild(popup, 30);
    // Still true, although the popup takes the touch: the result tells that the node was found and
    // tapped, not that it reacted. The unchanged count shows the block.
    EXPECT_TRUE(TestDriver::pressNodeByTag(101));
    EXPECT_EQ(presses, 1);

    // With the popup out of the scene its listener no longer takes the touch, so the same tap
    // reaches the button again.
    popup->removeFromParent();
    EXPECT_TRUE(TestDriver::pressNodeByTagPath({ 1, 101 }));
    EXPECT_EQ(presses, 2);

    // Missing or hidden nodes are not pressed.
    EXPECT_FALSE(TestDriver::pressNodeByTag(999));
    // Only the parent is hidden, which is enough to refuse the button below it.
    screen->setVisible(false);
    EXPECT_FALSE(TestDriver::pressNodeByTag(101));
    EXPECT_EQ(presses, 2);
}

// The host's script runner asks the same question before it presses an item.
TEST_F(TestDriverTest, ShownOnlyWhileEveryNodeAboveIsVisible)
{
    Node* screen = addNode();
    Node* button = addNode(0, screen);
    EXPECT_TRUE(TestDriver::isShown(button));
    screen->setVisible(false);
    EXPECT_FALSE(TestDriver::isShown(button));
    EXPECT_FALSE(TestDriver::isShown(screen));
    EXPECT_TRUE(TestDriver::isShown(scene()));
    EXPECT_FALSE(TestDriver::isShown(nullptr));
}

TEST_F(TestDriverTest, FindsNodesByTagPathAndTag)
{
    Node* a = addNode();
    a->setTag(1);
    Node* b = addNode(0, a);
    b->setTag(2);
    Node* c = addNode(0, b);
    c->setTag(3);
    Node* otherThree = addNode();
    otherThree->setTag(3);
    EXPECT_EQ(TestDriver::findByTagPath({ 1, 2, 3 }), c);
    // Each tag must belong to a direct child of the node before it. Tag 3 is a grandchild of tag
    // 1, so skipping tag 2 finds nothing.
    EXPECT_EQ(TestDriver::findByTagPath({ 1, 3 }), nullptr);
    EXPECT_EQ(TestDriver::findByTagPath({}), scene());
    // The search goes depth first: c lies three levels down but in the first branch, so it comes
    // before otherThree, which sits directly in the scene.
    EXPECT_EQ(TestDriver::findByTag(3), c);
    EXPECT_EQ(TestDriver::findAllByTag(3), (std::vector<Node*> { c, otherThree }));
    // The node where the search starts is not itself a candidate, even when its tag matches.
    EXPECT_EQ(TestDriver::findByTag(3, otherThree), nullptr);
}

TEST_F(TestDriverTest, DumpShowsTheTreeIndented)
{
    Layer* layer = Layer::create();
    layer->setContentSize(Size(0, 0));
    scene()->addChild(layer, 10, 5);
    Node* child = Node::create();
    child->setPosition(12, 34);
    child->setContentSize(Size(20, 10));
    child->setVisible(false);
    layer->addChild(child, -1, 6);
    layer->setPosition(100, 50);
    // Anchor (0,1) puts the child's top-left corner at its position, so its middle is half a width
    // to the right and half a height down. In the view that is 100 + 12 + 10 = 122 and 50 + 34 - 5
    // = 79.
    child->setAnchorPoint(Vec2(0, 1));
    EXPECT_EQ(TestDriver::dumpTree(),
        "Scene tag=-1 z=0 pos=(0,0) size=(720,480) view=(360,240) anchor=(0.5,0.5)\n"
        "  Layer tag=5 z=10 pos=(100,50) size=(0,0) view=(100,50) anchor=(0.5,0.5)\n"
        // Its middle, where a tap hits it: not its position, at its top-left corner.
        "    Node tag=6 z=-1 pos=(12,34) size=(20,10) hidden view=(122,79) anchor=(0,1)\n");
}

// Game classes on the engine's drawables, as the screens derive them.
class RoleFigure : public Sprite { };
class TitleLabel : public Label { };
class ShopButton : public MenuItemSprite { };
class MusicToggle : public MenuItemToggle { };
class PopupMenu : public Menu { };
class NoticeText : public RichText { };
class ListPanel : public ScrollView { };

// The subclasses add nothing, so the name in each line can only come from the object's real class.
// The rest of the line pins the details of the drawable below it, such as the toggle's index or
// the scroll view's inner size and offset.
TEST_F(TestDriverTest, DumpNamesGameSubclassesOfDrawablesByTheirOwnClass)
{
    struct Case {
        Node* node;
        const char* line;
    } cases[] = {
        { createAutoreleased<RoleFigure>(), "RoleFigure tag=-1 z=0 pos=(0,0) size=(0,0) no-picture" },
        { createAutoreleased<TitleLabel>(), "TitleLabel tag=-1 z=0 pos=(0,0) size=(0,0) text=\"\"" },
        { createAutoreleased<ShopButton>(Sprite::create(), nullptr, nullptr, MenuItem::Callback()),
            "ShopButton tag=-1 z=0 pos=(0,0) size=(0,0)" },
        { createAutoreleased<MusicToggle>(
              MenuItem::Callback(), std::vector<MenuItem*> { MenuItem::create() }),
            "MusicToggle tag=-1 z=0 pos=(0,0) size=(0,0) index=0" },
        { createAutoreleased<PopupMenu>(), "PopupMenu tag=-1 z=0 pos=(0,0) size=(720,480)" },
        { createAutoreleased<NoticeText>(), "NoticeText tag=-1 z=0 pos=(0,0) size=(0,0) \"\"" },
        { createAutoreleased<ListPanel>(),
            "ListPanel tag=-1 z=0 pos=(0,0) size=(0,0) inner=(0,0) offset=(0,0)" },
    };
    for (const Case& c : cases) {
        // Stops at a null node, since the next line calls through the pointer.
        ASSERT_NE(c.node, nullptr) << c.line;
        EXPECT_EQ(c.node->describe(), c.line);
    }
}

TEST_F(TestDriverTest, StepSecondsRunsWholeFrames)
{
    // Half a second is 30 frames of a sixtieth each. The clock must then read exactly 500 ms;
    // adding frames cut down to 16 ms would give only 480.
    EXPECT_EQ(TestDriver::stepSeconds(0.5f), 30);
    EXPECT_EQ(director()->getGameTimeMs(), 500);
}

} // namespace
