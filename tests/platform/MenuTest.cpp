// Menu presses: select, swallow, activate, and what blocks or disables them.
#include "platform/Menu.h"

#include "DrawablesFixture.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/MenuItemSprite.h"
#include "platform/MenuItemToggle.h"
#include "platform/Sprite.h"
#include "platform/TestDriver.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A layer that claims every touch, as the shared popup does.
class SwallowingLayer : public Layer {
public:
    // Gives an object the autorelease pool will release, so a test must add it to a parent if it
    // is to outlive the frame.
    static SwallowingLayer* create() { return createAutoreleased<SwallowingLayer>(); }
    bool onTouchBegan(Touch*, Event*) override
    {
        ++began;
        return true;
    }
    // Goes up once per touch offered to the layer, whether or not a menu lies under the same
    // point.
    int began = 0;
};

// A screen whose handlers a derived screen inherits, as the game's screens do.
class Screen : public Layer {
public:
    // Casts without a check, so it may be bound only to senders that are nodes. Recording the tag
    // lets a test tell which sender came through.
    void onPress(Ref* sender) { pressed.push_back(static_cast<Node*>(sender)->getTag()); }
    std::vector<int> pressed;
};
class DerivedScreen : public Screen {
public:
    static DerivedScreen* create() { return createAutoreleased<DerivedScreen>(); }
};

// Fixture with one menu in the scene at z 3. The tests rely on that depth: the listener's node at
// z -10 lies beneath the menu, and the popup at z 20 lies above it.
class MenuTest : public qbtest::DrawablesTest {
protected:
    void SetUp() override
    {
        DrawablesTest::SetUp();
        // The sizes are part of the tests: 100 x 40 gives the button's hit area, and the differing
        // sizes of the other frames show which picture an item has taken its size from.
        addFrames({ { "btn.png", { 100, 40 } }, { "btnp.png", { 100, 40 } }, { "btnd.png", { 100, 40 } },
            { "other.png", { 60, 30 } }, { "on.png", { 32, 32 } }, { "onp.png", { 32, 32 } },
            { "off.png", { 48, 48 } }, { "offp.png", { 48, 48 } } });
        m_menu = Menu::create();
        scene()->addChild(m_menu, 3);
    }

    // Looks the frame up by name, so it works only after SetUp has registered the frames.
    static Sprite* picture(const char* name) { return Sprite::createWithSpriteFrameName(name); }

    // A button centred at (200, 100) in the menu, counting its presses.
    MenuItemSprite* addButton(int tag, Vec2 at = Vec2(200, 100))
    {
        // The tag is read when the press happens, not when the item is made, so setting it
        // afterwards is enough. The callback holds the fixture, which outlives the presses.
        MenuItemSprite* item
            = MenuItemSprite::create(picture("btn.png"), picture("btnp.png"), picture("btnd.png"),
                [this](Ref* sender) { pressedTags.push_back(static_cast<Node*>(sender)->getTag()); });
        item->setTag(tag);
        item->setPosition(at);
        m_menu->addChild(item, 6);
        return item;
    }
    // A listener beneath everything that records which touches reach it.
    int* listenBeneath()
    {
        // Returning false claims nothing, so the listener only observes. Its count rises when no
        // layer or menu above has swallowed the touch.
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++m_beneathBegan;
            return false;
        };
        Node* floor = Node::create();
        scene()->addChild(floor, -10);
        // The priority follows the node's place in the scene, so a node at z -10 is offered the
        // touch after the menu at z 3.
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, floor);
        // A pointer rather than a value, so the test sees the count go on rising after this call.
        return &m_beneathBegan;
    }

    Menu* m_menu = nullptr;
    std::vector<int> pressedTags;
    int m_beneathBegan = 0;
};

} // namespace

TEST_F(MenuTest, BeganSelectsAndSwallowsEndedInsideActivates)
{
    // Centred at (200, 100), the 100 x 40 button covers x 150 to 250 and y 80 to 120. The touch
    // begins and ends at two different points, both inside.
    MenuItemSprite* item = addButton(9001);
    int* beneath = listenBeneath();

    TestDriver::touchBegan(Vec2(210, 110));
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    EXPECT_EQ(*beneath, 0);
    EXPECT_TRUE(pressedTags.empty());

    TestDriver::touchEnded(Vec2(240, 115));
    EXPECT_EQ(pressedTags, std::vector<int> { 9001 });
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());

    // A touch beside the item is left to those beneath.
    TestDriver::tap(Vec2(300, 100));
    // x 300 is 50 beyond the right edge. The count is exactly one, so the earlier press never got
    // through.
    EXPECT_EQ(*beneath, 1);
    EXPECT_EQ(pressedTags.size(), 1u);
}

TEST_F(MenuTest, MovingOutsideUnselectsAndEndingThereDoesNothing)
{
    MenuItemSprite* item = addButton(9001);
    TestDriver::touchBegan(Vec2(200, 100));
    TestDriver::touchMoved(Vec2(400, 300));
    // Leaving clears both sides of the selection: the item's own flag and the menu's record of its
    // selected item.
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(m_menu->getSelectedItem(), nullptr);
    TestDriver::touchEnded(Vec2(400, 300));
    EXPECT_TRUE(pressedTags.empty());

    // Back inside before the end still counts.
    TestDriver::touchBegan(Vec2(200, 100));
    TestDriver::touchMoved(Vec2(400, 300));
    // The same touch comes back, so the menu must keep following it after it has left the item.
    TestDriver::touchMoved(Vec2(201, 101));
    EXPECT_TRUE(item->isSelected());
    TestDriver::touchEnded(Vec2(201, 101));
    EXPECT_EQ(pressedTags, std::vector<int> { 9001 });

    // Ending outside without a move in between does not activate either.
    TestDriver::touchBegan(Vec2(200, 100));
    // No move has cleared the selection here, so the end has to test its own point. Going by the
    // selection alone would activate the item.
    TestDriver::touchEnded(Vec2(400, 300));
    EXPECT_EQ(pressedTags.size(), 1u);
}

TEST_F(MenuTest, DisabledOrHiddenItemsAndMenusTakeNoTouch)
{
    MenuItemSprite* item = addButton(9001);
    int* beneath = listenBeneath();
    // Each case switches one blocking state on and then off again, so a case starts from a menu
    // that works and tests its own cause alone.
    const struct {
        const char* name;
        std::function<void(bool)> set; // true: the blocking state
    } cases[] = {
        { "disabled item", [&](bool on) { item->setEnabled(!on); } },
        { "hidden item", [&](bool on) { item->setVisible(!on); } },
        { "disabled menu", [&](bool on) { m_menu->setEnabled(!on); } },
        { "hidden menu", [&](bool on) { m_menu->setVisible(!on); } },
        { "hidden scene", [&](bool on) { scene()->setVisible(!on); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The count runs on from case to case, so the check is against its value before this tap.
        const int beneathBefore = *beneath;
        c.set(true);
        TestDriver::tap(Vec2(200, 100));
        EXPECT_TRUE(pressedTags.empty());
        EXPECT_FALSE(item->isSelected());
        // The listener's node is a child of the same scene and is hidden with it, so the touch is
        // not expected to reach it as it does in the other cases.
        if (std::string(c.name) != "hidden scene") {
            EXPECT_EQ(*beneath, beneathBefore + 1);
        }
        c.set(false);
    }
    // Disabling swaps the visible picture as well as refusing touches.
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());

    // Disabled while pressed: the end does nothing.
    item->setEnabled(true);
    TestDriver::touchBegan(Vec2(200, 100));
    // The touch has already been claimed, so the enabled state must be looked at again when it
    // ends, not just when it begins.
    item->setEnabled(false);
    TestDriver::touchEnded(Vec2(200, 100));
    EXPECT_TRUE(pressedTags.empty());
}

TEST_F(MenuTest, APopupAboveBlocksTheMenuBeneath)
{
    addButton(9001);
    SwallowingLayer* popup = SwallowingLayer::create();
    // The empty size does not narrow what the popup claims: its handler returns true without
    // looking at the point.
    popup->setContentSize(Size(0, 0));
    popup->setTouchEnabled(true);
    scene()->addChild(popup, 20);

    // True although the button never fires: the result does not tell whether the callback ran,
    // which is why the tags are checked separately.
    EXPECT_TRUE(TestDriver::pressNodeByTag(9001));
    EXPECT_EQ(popup->began, 1);
    EXPECT_TRUE(pressedTags.empty());

    // Taking the popup out of the scene must also end its claim on touches, or the second press
    // would be swallowed too.
    popup->removeFromParent();
    EXPECT_TRUE(TestDriver::pressNodeByTag(9001));
    EXPECT_EQ(pressedTags, std::vector<int> { 9001 });
}

TEST_F(MenuTest, TopmostOfOverlappingItemsWinsAndScaledMenusHitWhereItemsShow)
{
    // The items cover x 150 to 250 and x 170 to 270, so x 215 lies in both. They share z 6, and
    // the one added later wins.
    addButton(1, Vec2(200, 100));
    addButton(2, Vec2(220, 100));
    TestDriver::tap(Vec2(215, 100));
    EXPECT_EQ(pressedTags, std::vector<int> { 2 });

    // Scaled 1.5 about the window centre (360, 240): item 1 spans x 45 to 195 on screen, item 2 75 to 225.
    pressedTags.clear();
    // The left edge of item 1 goes to 360 + (150 - 360) * 1.5 = 45 and its centre height to 240 +
    // (100 - 240) * 1.5 = 30. The tap at (50, 30) is therefore on item 1 and left of item 2.
    m_menu->setScale(1.5f);
    TestDriver::tap(Vec2(50, 30));
    EXPECT_EQ(pressedTags, std::vector<int> { 1 });
    // The centre of item 2 now shows at x 360 + (220 - 360) * 1.5 = 150, which item 1 covers as
    // well, so a press there also depends on the order of the items.
    EXPECT_TRUE(TestDriver::pressNodeByTag(2));
    EXPECT_EQ(pressedTags, (std::vector<int> { 1, 2 }));
}

TEST_F(MenuTest, ItemWithoutCallbackSwallowsAndDoesNothing)
{
    // Three sprites of one frame rather than one sprite used three times, as a node that has a
    // parent cannot be added again.
    MenuItemSprite* title
        = MenuItemSprite::create(picture("btn.png"), picture("btn.png"), picture("btn.png"));
    title->setTag(3000);
    title->setPosition(200, 100);
    m_menu->addChild(title);
    int* beneath = listenBeneath();
    EXPECT_TRUE(TestDriver::pressNodeByTag(3000));
    // Being an enabled item is enough to claim the touch; a callback is not needed.
    EXPECT_EQ(*beneath, 0);
    EXPECT_FALSE(title->hasCallback());
}

TEST_F(MenuTest, NormalImageSwappedAtRunTime)
{
    MenuItemSprite* item = addButton(6000);
    Sprite* old = static_cast<Sprite*>(item->getNormalImage());
    // Holds the old picture through the swap, so that its parent can still be read once the item
    // has let go of it.
    RefPtr<Sprite> keepOld(old);
    item->setNormalImage(picture("other.png"));
    EXPECT_EQ(item->getContentSize(), Size(60, 30));
    EXPECT_EQ(old->getParent(), nullptr);
    // The new normal picture beside the selected and disabled ones: the swap replaces a child and
    // does not add a fourth.
    EXPECT_EQ(item->getChildrenCount(), 3u);
    EXPECT_NE(TestDriver::dumpTree().find(
                  "MenuItemSprite tag=6000 z=6 pos=(200,100) size=(60,30) normal=\"other.png\""),
        std::string::npos)
        << TestDriver::dumpTree();
    // The hit area follows the new size: 60 x 30 about (200, 100).
    TestDriver::tap(Vec2(235, 100));
    // x 235 was inside the old area, which ended at 250, but is outside the new one, which ends at
    // 230.
    EXPECT_TRUE(pressedTags.empty());
    TestDriver::tap(Vec2(225, 110));
    EXPECT_EQ(pressedTags, std::vector<int> { 6000 });
}

TEST_F(MenuTest, ToggleFlipsItsIndexBeforeItsCallback)
{
    MenuItemSprite* on = MenuItemSprite::create(picture("on.png"), picture("onp.png"));
    MenuItemSprite* off = MenuItemSprite::create(picture("off.png"), picture("offp.png"));
    std::vector<unsigned> seen;
    // The sender is the toggle, not the item shown in it. Reading the index inside the callback is
    // what reveals whether the flip came first.
    MenuItemToggle* toggle = MenuItemToggle::createWithCallback(
        [&](Ref* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); },
        { on, off });
    ASSERT_NE(toggle, nullptr);
    toggle->setPosition(100, 400);
    m_menu->addChild(toggle, 3);
    // The first item is selected at the start, and the toggle takes its size from the selected
    // item.
    EXPECT_EQ(toggle->getContentSize(), Size(32, 32));

    toggle->setSelectedIndex(1);
    EXPECT_EQ(toggle->getContentSize(), Size(48, 48));
    EXPECT_EQ(toggle->getSelectedItem(), off);
    // Only the selected item is a child of the toggle; the other is taken out of the tree.
    EXPECT_EQ(off->getParent(), toggle);
    EXPECT_EQ(on->getParent(), nullptr);

    TestDriver::tap(Vec2(100, 400));
    TestDriver::tap(Vec2(100, 400));
    // Starting from index 1, the first tap wraps round to 0 and the second goes on to 1. A
    // callback run before the flip would have seen 1, 0.
    EXPECT_EQ(seen, (std::vector<unsigned> { 0, 1 }));

    TestDriver::touchBegan(Vec2(100, 400));
    // The toggle passes the selection on to the item it shows, which is the second again after two
    // taps.
    EXPECT_TRUE(off->isSelected());
    TestDriver::touchCancelled(Vec2(100, 400));
    EXPECT_FALSE(off->isSelected());

    toggle->setEnabled(false);
    TestDriver::tap(Vec2(100, 400));
    // Still two, so neither the cancelled touch nor the tap on the disabled toggle ran the
    // callback.
    EXPECT_EQ(seen.size(), 2u);
    // This item is not the one shown, so disabling the toggle must reach the items outside the
    // tree too.
    EXPECT_FALSE(on->isEnabled());
    // A toggle without items cannot be made, and the failure is reported as null.
    EXPECT_EQ(MenuItemToggle::createWithCallback({}, {}), nullptr);
}

TEST_F(MenuTest, CallbackMayRemoveTheMenuAndItsScreen)
{
    Layer* screen = Layer::create();
    scene()->addChild(screen, 5);
    Menu* menu = Menu::create();
    screen->addChild(menu);
    // Lives and dies with the screen, so its count tells whether the whole subtree has been freed.
    qbtest::CountedNode* marker = qbtest::CountedNode::create();
    screen->addChild(marker);
    // The callback takes away the screen, and with it the menu and the item, while the menu is
    // still handling the end of the touch. They must therefore stay alive until that handling
    // returns.
    MenuItemSprite* item = MenuItemSprite::create(
        picture("btn.png"), picture("btnp.png"), nullptr, [screen](Ref*) { screen->removeFromParent(); });
    item->setPosition(500, 300);
    menu->addChild(item);

    TestDriver::tap(Vec2(500, 300));
    // Read before the frame is stepped, since the screen is expected to be gone once the frame has
    // ended.
    EXPECT_EQ(screen->getParent(), nullptr);
    director()->stepFrames(1);
    EXPECT_EQ(qbtest::CountedNode::s_alive, 0);
}

TEST_F(MenuTest, MemberCallbacksBindToTheTargetAndMayComeFromItsBaseClass)
{
    DerivedScreen* screen = DerivedScreen::create();
    scene()->addChild(screen);
    // The method belongs to the base class while the target is the derived one, so the two types
    // must be accepted separately and the target converted to the base.
    MenuItemSprite* item = MenuItemSprite::create(
        picture("btn.png"), picture("btnp.png"), picture("btnd.png"), screen, &Screen::onPress);
    item->setTag(42);
    item->setPosition(300, 300);
    m_menu->addChild(item);
    MenuItemToggle* toggle
        = MenuItemToggle::create(screen, &Screen::onPress, MenuItemSprite::create(picture("on.png"), nullptr),
            MenuItemSprite::create(picture("off.png"), nullptr));
    toggle->setTag(43);
    toggle->setPosition(500, 300);
    m_menu->addChild(toggle);

    EXPECT_TRUE(TestDriver::pressNodeByTag(42));
    EXPECT_TRUE(TestDriver::pressNodeByTag(43));
    // The second tag is 43, the toggle's own, so the toggle is the sender and not the untagged
    // item inside it.
    EXPECT_EQ(screen->pressed, (std::vector<int> { 42, 43 }));
}
