// Touch priority and swallowing, key fan-out, and custom events.
#include "platform/EventDispatcher.h"

#include "RuntimeFixture.h"
#include "platform/EventCustom.h"
#include "platform/EventListenerCustom.h"
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/TestDriver.h"
#include "platform/Touch.h"

using namespace platform;

namespace {

using EventDispatcherTest = qbtest::RuntimeTest;

// A one-by-one listener on a node that logs its calls under a name.
struct Probe {
    // The handlers capture this pointer, so the log has to outlive every touch sent while the
    // listener is registered.
    std::vector<std::string>* log;
    EventListenerTouchOneByOne* listener = nullptr;

    // The handlers copy name, claim and the log pointer and never use the probe itself. That is
    // why the tests can make a probe as a temporary that is gone by the end of its statement while
    // its listener goes on logging.
    Probe(std::vector<std::string>* out, Node* node, const std::string& name, bool claim, bool swallow)
        : log(out)
    {
        listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [out, name, claim](Touch*, Event*) {
            out->push_back(name + ".began");
            return claim;
        };
        listener->onTouchMoved = [out, name](Touch*, Event*) { out->push_back(name + ".moved"); };
        listener->onTouchEnded = [out, name](Touch*, Event*) { out->push_back(name + ".ended"); };
        listener->onTouchCancelled = [out, name](Touch*, Event*) { out->push_back(name + ".cancelled"); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    }
};

TEST_F(EventDispatcherTest, SwallowingListenerAboveBlocksTheOneBeneath)
{
    std::vector<std::string> log;
    Node* below = addNode(0);
    Node* above = addNode(10);
    // The lower node registers first, so a dispatcher going by order of registration would fail
    // here. The popup, at z 10, claims and swallows the touch, and the node beneath hears neither
    // its beginning nor its end.
    Probe(&log, below, "below", true, true);
    Probe(&log, above, "popup", true, true);
    TestDriver::tap(Vec2(5, 5));
    EXPECT_EQ(log, (std::vector<std::string> { "popup.began", "popup.ended" }));
}

TEST_F(EventDispatcherTest, ClaimWithoutSwallowLetsTheTouchThrough)
{
    std::vector<std::string> log;
    Node* below = addNode(0);
    Node* middle = addNode(1);
    Node* above = addNode(2);
    Probe(&log, below, "below", true, false);
    // Every listener is offered the beginning, but only those that return true hear the rest. So
    // "middle" logs one entry, while the other two also get the move and the end.
    Probe(&log, middle, "middle", false, true); // does not claim, so its swallowing does not matter
    Probe(&log, above, "above", true, false);
    TestDriver::touchBegan(Vec2(1, 1));
    TestDriver::touchMoved(Vec2(2, 2));
    TestDriver::touchEnded(Vec2(2, 2));
    EXPECT_EQ(log,
        (std::vector<std::string> { "above.began", "middle.began", "below.began", "above.moved",
            "below.moved", "above.ended", "below.ended" }));
}

TEST_F(EventDispatcherTest, PriorityFollowsDrawingOrder)
{
    // Expected order: highest global z; then the later sibling's subtree (its z >= 0 child
    // above it, its z < 0 child below it); then the earlier sibling.
    std::vector<std::string> log;
    Node* early = addNode(5);
    Node* late = addNode(5);
    Node* lateAbove = addNode(0, late);
    Node* lateBelow = addNode(-1, late);
    // The z of 100 counts only among the children of "early". Its parent lies below "late", so it
    // still comes after "lateBelow", whose z is -1.
    Node* earlyChild = addNode(100, early);
    Node* global = addNode(-50);
    // Global z is compared before anything else, so this node comes first in spite of its local z
    // of -50.
    global->setGlobalZOrder(200);
    // No probe claims the touch, so it is offered to all six and the log shows the full order.
    // They register in another order than the expected one.
    for (auto [node, name] : std::vector<std::pair<Node*, std::string>> { { early, "early" },
             { late, "late" }, { lateAbove, "lateAbove" }, { lateBelow, "lateBelow" },
             { earlyChild, "earlyChild" }, { global, "global" } })
        Probe(&log, node, name, false, false);
    TestDriver::touchBegan(Vec2(1, 1));
    EXPECT_EQ(log,
        (std::vector<std::string> { "global.began", "lateAbove.began", "late.began", "lateBelow.began",
            "earlyChild.began", "early.began" }));
}

TEST_F(EventDispatcherTest, HiddenOrDetachedNodesGetNoTouch)
{
    std::vector<std::string> log;
    Node* hiddenParent = addNode(1);
    Node* hiddenChild = addNode(0, hiddenParent);
    // Only the parent is hidden. The child's own flag is untouched, so the dispatcher has to look
    // at the ancestors too.
    hiddenParent->setVisible(false);
    // Held here because no parent owns it. It is alive and has a listener, but is not part of the
    // running scene.
    RefPtr<Node> detached(Node::create());
    Node* shown = addNode(0);
    Probe(&log, hiddenChild, "hidden", true, true);
    Probe(&log, detached.get(), "detached", true, true);
    Probe(&log, shown, "shown", true, true);
    TestDriver::tap(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string> { "shown.began", "shown.ended" }));
}

TEST_F(EventDispatcherTest, TouchListenerNodesComeTopmostFirstAsATouchIsOffered)
{
    std::vector<std::string> log;
    Node* below = addNode(0);
    Node* hidden = addNode(1);
    Node* off = addNode(2);
    Node* above = addNode(3);
    Probe(&log, below, "below", false, false);
    // A second listener on the same node. The node must still be listed once.
    Probe(&log, below, "below again", false, false);
    Probe(&log, hidden, "hidden", true, true);
    hidden->setVisible(false);
    // The listener is switched off through the temporary probe, within the statement that made it.
    // Its node is visible and in the scene, so the listener's own flag is what keeps it off the
    // list.
    Probe(&log, off, "off", true, true).listener->setEnabled(false);
    Probe(&log, above, "above", false, false);
    EXPECT_EQ(
        director()->getEventDispatcher()->getTouchListenerNodes(), (std::vector<Node*> { above, below }));
    // Only telling: no listener heard anything.
    EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatcherTest, ClaimedTouchEndsEvenIfTheNodeHidesMeanwhile)
{
    std::vector<std::string> log;
    Node* node = addNode();
    Probe(&log, node, "n", true, true);
    TestDriver::touchBegan(Vec2(1, 1));
    // Visibility is checked when a touch begins. A listener that has claimed a touch still hears
    // its end, so a button hidden while pressed isn't left in its pressed state.
    node->setVisible(false);
    TestDriver::touchEnded(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string> { "n.began", "n.ended" }));
}

TEST_F(EventDispatcherTest, ClaimerThatLeftTheSceneHearsNoMoreOfTheTouch)
{
    // Alone, and beside another claimer that stays.
    for (bool withSecondClaimer : { false, true }) {
        SCOPED_TRACE(withSecondClaimer ? "two claimers" : "one claimer");
        std::vector<std::string> log;
        // Keeps the node alive after it is removed. The silence that follows must therefore come
        // from leaving the scene and not from the node's destruction.
        RefPtr<Node> leaving(addNode(1));
        Probe(&log, leaving.get(), "leaving", true, false);
        if (withSecondClaimer)
            Probe(&log, addNode(0), "staying", true, false);
        TestDriver::touchBegan(Vec2(1, 1));
        leaving->removeFromParentAndCleanup(false);
        TestDriver::touchMoved(Vec2(2, 2));
        TestDriver::touchEnded(Vec2(2, 2));
        std::vector<std::string> expected { "leaving.began" };
        if (withSecondClaimer)
            expected = { "leaving.began", "staying.began", "staying.moved", "staying.ended" };
        EXPECT_EQ(log, expected);
        // Clears the staying node as well, so that the next round starts from an empty scene.
        scene()->removeAllChildren();
    }
}

TEST_F(EventDispatcherTest, OddTouchSequencesAreHarmless)
{
    std::vector<std::string> log;
    Node* node = addNode();
    Probe(&log, node, "n", true, true);
    // No touch is down, so a move, an end and a cancel have nobody to go to and must not create a
    // touch.
    TestDriver::touchMoved(Vec2(1, 1));
    TestDriver::touchEnded(Vec2(1, 1));
    TestDriver::touchCancelled(Vec2(1, 1));
    EXPECT_TRUE(log.empty());
    // A second began for a touch that is down cancels the first.
    TestDriver::touchBegan(Vec2(1, 1));
    // The listener gets "cancelled" for the first touch before "began" for the second, so its
    // beginnings and endings stay in pairs. One end then finishes it all, and no touch is left
    // active.
    TestDriver::touchBegan(Vec2(2, 2));
    TestDriver::touchEnded(Vec2(2, 2));
    EXPECT_EQ(log, (std::vector<std::string> { "n.began", "n.cancelled", "n.began", "n.ended" }));
    EXPECT_EQ(director()->getEventDispatcher()->getActiveTouchCount(), 0u);
}

TEST_F(EventDispatcherTest, HandlerRemovingItsOwnNodeIsSafe)
{
    std::vector<std::string> log;
    Node* top = addNode(2);
    Node* bottom = addNode(0);
    Probe(&log, bottom, "bottom", true, false);
    // This count lets the test look at the listener after the node and the dispatcher have let go
    // of it.
    RefPtr<EventListenerTouchOneByOne> listener(EventListenerTouchOneByOne::create());
    listener->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("top.began");
        // This can destroy the node while its own handler is running, so the dispatcher must hold
        // the listener itself until the call returns. The handler still claims the touch, but its
        // node has left the scene, so "bottom" alone hears the end.
        top->removeFromParent();
        return true;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), top);
    director()->stepFrames(1); // the scene is the node's only owner now
    TestDriver::tap(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string> { "top.began", "bottom.began", "bottom.ended" }));
    EXPECT_FALSE(listener->isRegistered());
    // The listener outlives its node here, so its node pointer has to be cleared and not left
    // dangling.
    EXPECT_EQ(listener->getSceneGraphNode(), nullptr);
}

TEST_F(EventDispatcherTest, TouchLocationsFollowTheTouch)
{
    Node* node = addNode();
    std::vector<Vec2> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    // Three entries for each move: start, previous, current. On the second move they are (1, 2),
    // (3, 4) and (6, 8): the start stays fixed while the previous point follows one step behind.
    listener->onTouchMoved = [&](Touch* touch, Event*) {
        seen.push_back(touch->getStartLocation());
        seen.push_back(touch->getPreviousLocation());
        seen.push_back(touch->getLocation());
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    TestDriver::touchBegan(Vec2(1, 2));
    TestDriver::touchMoved(Vec2(3, 4));
    TestDriver::touchMoved(Vec2(6, 8));
    EXPECT_EQ(seen, (std::vector<Vec2> { { 1, 2 }, { 1, 2 }, { 3, 4 }, { 1, 2 }, { 3, 4 }, { 6, 8 } }));
}

// A layer as the game screens write them: key handlers and touch overrides.
class ScreenLayer : public Layer {
public:
    // The log is set before the layer is handed out, as every handler writes through it without a
    // check.
    static ScreenLayer* create(std::vector<std::string>* log, const std::string& name)
    {
        auto* layer = createAutoreleased<ScreenLayer>();
        layer->m_log = log;
        layer->m_name = name;
        return layer;
    }
    void keyBackClicked() override { m_log->push_back(m_name + ".back"); }
    void keyMenuClicked() override { m_log->push_back(m_name + ".menu"); }
    // Claiming the touch is what makes onTouchEnded follow.
    bool onTouchBegan(Touch*, Event*) override
    {
        m_log->push_back(m_name + ".began");
        return true;
    }
    void onTouchEnded(Touch*, Event*) override { m_log->push_back(m_name + ".ended"); }
    void registerWithTouchDispatcher() override
    {
        if (m_registerNothing)
            return;
        Layer::registerWithTouchDispatcher();
    }

    // Read at the moment the layer registers, so it has to be set before touch is enabled on a
    // layer in the scene, or before the layer enters.
    bool m_registerNothing = false;

private:
    std::vector<std::string>* m_log = nullptr;
    std::string m_name;
};

TEST_F(EventDispatcherTest, BackKeyReachesEveryKeyEnabledLayerTopmostFirst)
{
    std::vector<std::string> log;
    ScreenLayer* home = ScreenLayer::create(&log, "home");
    ScreenLayer* popup = ScreenLayer::create(&log, "popup");
    ScreenLayer* deaf = ScreenLayer::create(&log, "deaf");
    ScreenLayer* hidden = ScreenLayer::create(&log, "hidden");
    ScreenLayer* inner = ScreenLayer::create(&log, "inner");
    scene()->addChild(home, 0);
    scene()->addChild(popup, 30);
    // The topmost layer of all, but it never turns its keys on, so it would head the log if that
    // flag were ignored.
    scene()->addChild(deaf, 40);
    scene()->addChild(hidden, 20);
    home->addChild(inner, 1);
    for (ScreenLayer* layer : { home, popup, hidden, inner })
        layer->setKeyboardEnabled(true);
    // Keys, unlike touches, also reach hidden layers: "hidden" keeps its place between popup (z
    // 30) and inner, which is drawn above its parent home.
    hidden->setVisible(false);
    TestDriver::pressBack();
    TestDriver::pressMenu();
    EXPECT_EQ(log,
        (std::vector<std::string> { "popup.back", "hidden.back", "inner.back", "home.back", "popup.menu",
            "hidden.menu", "inner.menu", "home.menu" }));

    // A layer outside the running scene, or with keys off, hears nothing.
    log.clear();
    // Without this count the removal below could destroy the popup. It stays alive with its keys
    // still on, so being outside the scene is what silences it.
    RefPtr<ScreenLayer> keep(popup);
    popup->removeFromParentAndCleanup(false);
    hidden->setKeyboardEnabled(false);
    TestDriver::pressBack();
    EXPECT_EQ(log, (std::vector<std::string> { "inner.back", "home.back" }));
}

TEST_F(EventDispatcherTest, LayerTouchRegistrationIsOverridable)
{
    std::vector<std::string> log;
    ScreenLayer* plain = ScreenLayer::create(&log, "plain");
    ScreenLayer* silent = ScreenLayer::create(&log, "silent");
    silent->m_registerNothing = true;
    plain->setTouchEnabled(true); // registers when it enters
    scene()->addChild(plain, 0);
    scene()->addChild(silent, 1);
    // The layer is already in the scene, so it registers at once, through its override, which adds
    // no listener. It lies above "plain" and would otherwise come first in the log.
    silent->setTouchEnabled(true);
    TestDriver::tap(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string> { "plain.began", "plain.ended" }));

    // Leaving the scene drops the registration; coming back renews it.
    log.clear();
    RefPtr<ScreenLayer> keep(plain);
    plain->removeFromParentAndCleanup(false);
    TestDriver::tap(Vec2(1, 1));
    EXPECT_TRUE(log.empty());
    // The touch flag stayed on while the layer was away, so entering the scene registers it again
    // without another setTouchEnabled.
    scene()->addChild(plain);
    TestDriver::tap(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string> { "plain.began", "plain.ended" }));
    plain->setTouchEnabled(false);
    TestDriver::tap(Vec2(1, 1));
    // Still the two entries of the tap before: with touch turned off, the last tap added nothing.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(EventDispatcherTest, CustomEventsReachTheirNameWithUserData)
{
    EventDispatcher* dispatcher = director()->getEventDispatcher();
    std::vector<std::string> log;
    // Passed by address, and the first listener reads it during the dispatch, so it only has to
    // live that long.
    int payload = 7;
    dispatcher->addCustomEventListener("pay", [&](EventCustom* event) {
        log.push_back("a" + std::to_string(*static_cast<int*>(event->getUserData())));
    });
    // Called second, in order of registration. Removing the name takes away this running listener
    // too, together with "c", which is still waiting and must be skipped in the same delivery.
    EventListenerCustom* second = dispatcher->addCustomEventListener("pay", [&](EventCustom*) {
        log.push_back("b");
        // Removing listeners during delivery: the rest of this delivery skips them.
        director()->getEventDispatcher()->removeCustomEventListeners("pay");
    });
    dispatcher->addCustomEventListener("pay", [&](EventCustom*) { log.push_back("c"); });
    dispatcher->addCustomEventListener("other", [&](EventCustom*) { log.push_back("other"); });
    dispatcher->dispatchCustomEvent("pay", &payload);
    EXPECT_EQ(log, (std::vector<std::string> { "a7", "b" }));
    EXPECT_FALSE(dispatcher->hasEventListener(second));
    // Sent without user data. The listener that reads it is gone by now, so the event reaches
    // nobody and the log does not grow.
    dispatcher->dispatchCustomEvent("pay");
    // Removal goes by name, so the listener for "other" is still there.
    dispatcher->dispatchCustomEvent("other");
    EXPECT_EQ(log, (std::vector<std::string> { "a7", "b", "other" }));
}

} // namespace
