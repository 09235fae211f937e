// The node tree: child order, removal and clean-up, snapshots, placement maths and lifecycle.
#include "RuntimeFixture.h"
#include "platform/ActionManager.h"
#include "platform/TestDriver.h"

using namespace platform;
using qbtest::CountedNode;
using qbtest::RecordingAction;

namespace {

using NodeTest = qbtest::RuntimeTest;

// Lists the tags in the order the parent keeps its children, so that one comparison checks the
// whole order.
std::vector<int> tagsOf(const Node* parent)
{
    std::vector<int> tags;
    for (const Node* child : parent->getChildren())
        tags.push_back(child->getTag());
    return tags;
}

TEST_F(NodeTest, ChildrenAreInZOrderThenInsertionOrder)
{
    Node* parent = addNode();
    // The second argument is the z order and the third the tag. By z the children run -1, 0, 5, 5,
    // which gives tags 2, 4, 1, 3, with the equal pair in the order it was added.
    parent->addChild(Node::create(), 5, 1);
    parent->addChild(Node::create(), -1, 2);
    parent->addChild(Node::create(), 5, 3);
    parent->addChild(Node::create(), 0, 4);
    EXPECT_EQ(tagsOf(parent), (std::vector<int> { 2, 4, 1, 3 }));

    // Reordering puts the node after the others of its new z.
    parent->getChildByTag(1)->setLocalZOrder(5);
    // The node already had z 5, yet it moves behind tag 3: setting an unchanged z still counts as
    // a reordering.
    EXPECT_EQ(tagsOf(parent), (std::vector<int> { 2, 4, 3, 1 }));
    parent->getChildByTag(2)->setLocalZOrder(120);
    EXPECT_EQ(tagsOf(parent), (std::vector<int> { 4, 3, 1, 2 }));
}

TEST_F(NodeTest, RepeatedTagsFindTheFirstChild)
{
    Node* parent = addNode();
    Node* first = Node::create();
    parent->addChild(first, 1, 7);
    parent->addChild(Node::create(), 2, 7);
    EXPECT_EQ(parent->getChildByTag(7), first);
    // Removes one child, not every child with the tag. The survivor is recognised by its z of 2.
    parent->removeChildByTag(7);
    ASSERT_NE(parent->getChildByTag(7), nullptr);
    EXPECT_EQ(parent->getChildByTag(7)->getLocalZOrder(), 2);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
}

TEST_F(NodeTest, AddingANodeThatHasAParentIsRefused)
{
    Node* a = addNode();
    Node* b = addNode();
    Node* child = Node::create();
    a->addChild(child);
    b->addChild(child);
    // A node cannot be its own child. Like the second parent's attempt before it, the call is
    // ignored and leaves the tree as it was.
    a->addChild(a);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(a->getChildrenCount(), 1u);
}

TEST_F(NodeTest, RemovedWithCleanupStopsActionsAndTimers)
{
    // Held by the test, because the node is still examined and put back after its parent has let
    // go of it.
    RefPtr<Node> node(addNode());
    Node* child = Node::create();
    node->addChild(child);
    int ticks = 0;
    int childTicks = 0;
    // An interval of zero fires once per frame. The child uses the same key, which does not clash
    // because keys belong to their node.
    node->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    child->schedule([&](float) { ++childTicks; }, 0.0f, "tick");
    node->scheduleUpdate();
    RecordingAction* action = RecordingAction::create(1.0f);
    node->runAction(action);
    director()->stepFrames(2);

    // The plain removal cleans up as well, and reaches down to the child's timer although the
    // child itself stays attached to the node.
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled("tick"));
    EXPECT_FALSE(child->isScheduled("tick"));
    EXPECT_FALSE(director()->getScheduler()->isUpdateScheduled(node.get()));

    // Back in the scene, nothing resumes.
    scene()->addChild(node.get());
    // Five more frames add nothing to the two ticks from before the removal, so the timers were
    // dropped and not merely paused.
    director()->stepFrames(5);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(childTicks, 2);
}

TEST_F(NodeTest, RemovedWithoutCleanupKeepsActionsPausedUntilBack)
{
    RefPtr<Node> node(addNode());
    RecordingAction* action = RecordingAction::create(1.0f);
    node->runAction(action);
    director()->stepFrames(3);
    // With false the action stays attached but stands still: the three frames outside the scene
    // add no progress entries.
    node->removeFromParentAndCleanup(false);
    director()->stepFrames(3);
    EXPECT_EQ(action->progress.size(), 3u);
    scene()->addChild(node.get());
    director()->stepFrames(1);
    ASSERT_EQ(action->progress.size(), 4u);
    // Three frames before the removal and one after it make 4/60 of the one-second action. The
    // time spent outside the scene is not caught up.
    EXPECT_NEAR(action->progress.back(), 4.0f / 60.0f, 1e-5f);
}

TEST_F(NodeTest, RemovedChildDiesAtOnceUnlessHeld)
{
    CountedNode* child = CountedNode::create();
    scene()->addChild(child);
    // The end of the frame drains the pool's reference, leaving the scene as the sole owner.
    // Without this step the removal below would not free the child at once.
    director()->stepFrames(1);
    EXPECT_EQ(CountedNode::s_alive, 1);
    scene()->removeChild(child);
    EXPECT_EQ(CountedNode::s_alive, 0);

    // Made but never added: dies when the frame ends, not before.
    CountedNode* loose = CountedNode::create();
    RefPtr<CountedNode> held(CountedNode::create());
    EXPECT_EQ(CountedNode::s_alive, 2);
    int aliveInFrame = -1;
    // Runs inside the frame, before the pool is drained, so it still counts both objects. The
    // starting value of -1 would show up if it had not run.
    director()->getScheduler()->performFunctionInMainThread([&] { aliveInFrame = CountedNode::s_alive; });
    director()->stepFrames(1);
    EXPECT_EQ(aliveInFrame, 2);
    // The loose object went with the pool's reference; the held one remains through its RefPtr.
    EXPECT_EQ(CountedNode::s_alive, 1);
    (void)loose;
}

TEST_F(NodeTest, SnapshotWalkSurvivesChildrenRemovingThemselves)
{
    Node* parent = addNode();
    for (int i = 0; i < 6; ++i)
        parent->addChild(CountedNode::create(), 0, i);
    director()->stepFrames(1); // only the parent owns them now
    std::vector<int> visited;
    // The snapshot holds a reference to each child, so one that has already been removed can still
    // be visited and asked for its tag.
    for (const RefPtr<Node>& child : parent->getChildrenSnapshot()) {
        visited.push_back(child->getTag());
        // Each even child removes itself and the next one.
        if (child->getTag() % 2 == 0) {
            // Child 0 removes 1 and then itself, so 1 is visited after it has left the parent.
            // Walking the live list instead would skip entries or touch freed ones.
            parent->removeChildByTag(child->getTag() + 1);
            child->removeFromParent();
        }
    }
    EXPECT_EQ(visited, (std::vector<int> { 0, 1, 2, 3, 4, 5 }));
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // The snapshot is gone once the loop ends, and with it the last references.
    EXPECT_EQ(CountedNode::s_alive, 0);
}

TEST_F(NodeTest, ExitOfOneChildRemovingASiblingIsSafe)
{
    struct Remover : Node {
        Node* sibling = nullptr;
        void onExit() override
        {
            // Finishes its own exit first, then changes the parent's list while the parent is
            // still walking its children.
            Node::onExit();
            if (sibling)
                sibling->removeFromParent();
        }
    };
    Node* parent = addNode();
    auto* remover = createAutoreleased<Remover>();
    CountedNode* sibling = CountedNode::create();
    remover->sibling = sibling;
    // Added ahead of the sibling, so its exit runs while the sibling is still to come in the walk.
    parent->addChild(remover);
    parent->addChild(sibling);
    // Drains the pool so that the tree alone keeps the nodes alive. Otherwise the pool's reference
    // would hide a sibling freed too early.
    director()->stepFrames(1);
    parent->removeFromParent();
    EXPECT_EQ(CountedNode::s_alive, 0);
}

TEST_F(NodeTest, BoundingBoxIsScaledAboutTheAnchorInParentSpace)
{
    struct Case {
        const char* name;
        Vec2 anchor;
        float scaleX, scaleY;
        Rect box;
    };
    // Boxes are x, y, width, height for a 40 x 20 node at (100, 50). With a centred anchor and
    // scale 2 x 0.5 the size becomes 80 x 10 and the corner (100 - 40, 50 - 5) = (60, 45).
    // Mirroring runs from x 100 back to 60, and the box still has a positive width.
    const Case cases[] = {
        { "corner anchor", { 0, 0 }, 1, 1, { 100, 50, 40, 20 } },
        { "centre anchor", { 0.5f, 0.5f }, 1, 1, { 80, 40, 40, 20 } },
        { "centre anchor, scale 2 x 0.5", { 0.5f, 0.5f }, 2, 0.5f, { 60, 45, 80, 10 } },
        { "centre anchor, flat", { 0.5f, 0.5f }, 1, 0, { 80, 50, 40, 0 } },
        { "mirrored", { 0, 0 }, -1, 1, { 60, 50, 40, 20 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        node->setContentSize(Size(40, 20));
        node->setPosition(100, 50);
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scaleX, c.scaleY);
        EXPECT_EQ(node->getBoundingBox(), c.box);
    }
}

TEST_F(NodeTest, ZeroSizedLayerScalesAboutItsPosition)
{
    Layer* layer = Layer::create();
    // A new layer takes the window's size, so a test that wants an empty one has to set that
    // itself.
    EXPECT_EQ(layer->getContentSize(), Size(720, 480));
    layer->setContentSize(Size(0, 0));
    layer->setPosition(100, 200);
    layer->setScale(0.5f);
    scene()->addChild(layer);
    Node* child = addNode(0, layer);
    child->setPosition(40, 20);
    // With no size there is no centre to shift about, so the child lands at 100 + 40 * 0.5 = 120
    // and 200 + 20 * 0.5 = 210.
    EXPECT_EQ(child->convertToWorldSpace(Vec2()), Vec2(120, 210));
    EXPECT_EQ(layer->convertToWorldSpace(Vec2()), Vec2(100, 200));

    // A full-size layer scales about its centre instead.
    Layer* full = Layer::create();
    full->setScale(0.5f);
    scene()->addChild(full);
    // The centre (360, 240) stays put, so the corner moves halfway towards it.
    EXPECT_EQ(full->convertToWorldSpace(Vec2()), Vec2(180, 120));
}

TEST_F(NodeTest, WorldAndNodeSpacesConvertBothWays)
{
    Node* outer = addNode();
    outer->setPosition(100, 100);
    outer->setScale(2);
    Node* inner = addNode(0, outer);
    inner->setContentSize(Size(10, 10));
    inner->setAnchorPoint(Vec2(0.5f, 0.5f));
    inner->setPosition(10, 20);
    // The point (5, 5) is the inner node's centre and so its anchor, which sits at (10, 20) in the
    // outer node. Doubled and shifted, that is 100 + 2 * 10 = 120 and 100 + 2 * 20 = 140.
    const Vec2 world = inner->convertToWorldSpace(Vec2(5, 5));
    EXPECT_EQ(world, Vec2(120, 140));
    EXPECT_EQ(inner->convertToNodeSpace(world), Vec2(5, 5));
    EXPECT_EQ(inner->getWorldCenter(), Vec2(120, 140));
    // Measured from the anchor rather than the corner, so the same world point gives zero.
    EXPECT_EQ(inner->convertToNodeSpaceAR(world), Vec2(0, 0));

    // A node flattened to nothing contains no point.
    inner->setScaleY(0);
    // A scale of zero cannot be inverted, so the conversion must yield a point that fails the test
    // against the node's own area.
    EXPECT_FALSE(Rect(0, 0, 10, 10).containsPoint(inner->convertToNodeSpace(world)));
}

TEST_F(NodeTest, LifecycleHooksRunInTreeOrder)
{
    // Logs before calling the base, which passes the event on to the children. That is why the
    // parent's name comes first in each phase, the exit included.
    struct Hooked : Node {
        // Points at the test's own list and must be set before the node enters a scene, as the
        // hooks use it without a check.
        std::vector<std::string>* log = nullptr;
        std::string name;
        void onEnter() override
        {
            log->push_back(name + ".enter");
            Node::onEnter();
        }
        void onEnterTransitionDidFinish() override
        {
            log->push_back(name + ".finish");
            Node::onEnterTransitionDidFinish();
        }
        void onExit() override
        {
            log->push_back(name + ".exit");
            Node::onExit();
        }
    };
    std::vector<std::string> log;
    auto make = [&](const std::string& name) {
        auto* node = createAutoreleased<Hooked>();
        node->log = &log;
        node->name = name;
        return node;
    };
    Hooked* parent = make("p");
    // The child is attached while the parent is still outside the scene, so one addChild brings
    // both in and the order between them shows.
    parent->addChild(make("c"));
    scene()->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    parent->removeFromParent();
    EXPECT_EQ(
        log, (std::vector<std::string> { "p.enter", "c.enter", "p.finish", "c.finish", "p.exit", "c.exit" }));
}

TEST_F(NodeTest, DescribeNamesTheKeyState)
{
    Node* node = addNode(3);
    node->setTag(42);
    node->setPosition(10.5f, -2);
    node->setContentSize(Size(100, 50));
    node->setVisible(false);
    // Whole numbers are written without decimals, and the hidden mark appears because the node was
    // made invisible.
    EXPECT_EQ(node->describe(), "Node tag=42 z=3 pos=(10.5,-2) size=(100,50) hidden");

    // Game classes show their own name without further work.
    EXPECT_EQ(CountedNode::create()->describe(), "CountedNode tag=-1 z=0 pos=(0,0) size=(0,0)");
}

} // namespace
