// Action timing and the action manager: exact frame counts, re-runs, and changes made mid-step.
#include "platform/ActionManager.h"

#include "RuntimeFixture.h"
#include "platform/ActionInstant.h"

using namespace platform;
using qbtest::CountedNode;
using qbtest::RecordingAction;

namespace {

using ActionManagerTest = qbtest::RuntimeTest;

// An instant action that counts its runs.
class CountingInstant : public ActionInstant {
public:
    // The creation reference is given up through autorelease, so a test that reads the action
    // after it has ended must hold a RefPtr to it.
    static CountingInstant* create()
    {
        auto* action = new CountingInstant();
        action->autorelease();
        return action;
    }
    void update(float) override { ++runs; }
    int runs = 0;
};

// A recording action that counts how many of its kind are alive.
struct Counted : RecordingAction {
    // The constructor and destructor keep this balanced, so 0 means that the Counted actions made
    // so far are gone.
    static inline int s_alive = 0;
    Counted() { ++s_alive; }
    ~Counted() override { --s_alive; }
};

// Frames until a fresh action of the duration is done, stepping at 1/60 s.
int framesUntilDone(Node* node, RecordingAction* action)
{
    node->runAction(action);
    int frames = 0;
    // Waits for all actions on the node, not just the given one. The cap of 1000 frames stops an
    // action that never ends from hanging the test.
    while (node->getNumberOfRunningActions() > 0 && frames < 1000) {
        Director::getInstance()->stepFrames(1);
        ++frames;
    }
    return frames;
}

TEST_F(ActionManagerTest, IntervalActionsTakeTheirExactNumberOfFrames)
{
    // Frames are duration * 60 rounded up: 1.08 s is 64.8, so 65. Float error must not add a
    // frame: 0.2f lies slightly above 0.2 yet takes 12, not 13. A zero duration still takes one
    // frame.
    const struct {
        float duration;
        int frames;
    } cases[] = { { 0.5f, 30 }, { 0.2f, 12 }, { 0.3f, 18 }, { 1.08f, 65 }, { 0.41666666f, 25 }, { 3.0f, 180 },
        { 0.0f, 1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        // Held here because progress is read after the manager has let the action go.
        RefPtr<RecordingAction> action(RecordingAction::create(c.duration));
        EXPECT_EQ(framesUntilDone(addNode(), action.get()), c.frames);
        // Stops the test here, since back() on an empty vector is undefined.
        ASSERT_FALSE(action->progress.empty());
        EXPECT_EQ(action->progress.back(), 1.0f);
        EXPECT_EQ(static_cast<int>(action->progress.size()), c.frames);
    }
}

TEST_F(ActionManagerTest, HalfSecondActionIsNotDoneOnFrame29)
{
    Node* node = addNode();
    // Not held by the test, so it may be read only while it is still running.
    RecordingAction* action = RecordingAction::create(0.5f);
    node->runAction(action);
    director()->stepFrames(29);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_LT(action->progress.back(), 1.0f);
    // The first frame already moves the action on by 1/30; there is no opening update at 0.
    EXPECT_NEAR(action->progress.front(), 1.0f / 30.0f, 1e-5f);
    director()->stepFrames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, KeptActionRunAgainStartsFromItsStart)
{
    Node* node = addNode();
    RefPtr<RecordingAction> action(RecordingAction::create(0.5f));
    node->runAction(action.get());
    director()->stepFrames(30);
    // Cleared so that the count of 30 below belongs to the second run alone.
    action->progress.clear();

    node->runAction(action.get());
    director()->stepFrames(30);
    ASSERT_EQ(action->progress.size(), 30u);
    EXPECT_NEAR(action->progress.front(), 1.0f / 30.0f, 1e-5f);
    EXPECT_EQ(action->progress.back(), 1.0f);

    // Run again while still running: restarts rather than running twice.
    node->runAction(action.get());
    // Ten frames bring progress to 1/3. Carrying on would give 11/30 next, while a restart gives
    // 1/30.
    director()->stepFrames(10);
    action->progress.clear();
    node->runAction(action.get());
    director()->stepFrames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // A second entry would mean that the action was being stepped twice per frame.
    ASSERT_EQ(action->progress.size(), 1u);
    EXPECT_NEAR(action->progress.front(), 1.0f / 30.0f, 1e-5f);
}

TEST_F(ActionManagerTest, KeptInstantActionRunsEachTime)
{
    Node* node = addNode();
    RefPtr<CountingInstant> action(CountingInstant::create());
    for (int i = 0; i < 3; ++i) {
        node->runAction(action.get());
        // Two frames per pass show that one start gives one run: 3 in total, not 6.
        director()->stepFrames(2);
    }
    EXPECT_EQ(action->runs, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, StopByTagAndStopAll)
{
    Node* node = addNode();
    RecordingAction* tagged = RecordingAction::create(1.0f);
    tagged->setTag(5);
    node->runAction(tagged);
    node->runAction(RecordingAction::create(1.0f));
    node->runAction(RecordingAction::create(1.0f));
    EXPECT_EQ(node->getActionByTag(5), tagged);
    node->stopActionByTag(5);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Checks nothing by value; the frame just has to pass with all actions gone.
    director()->stepFrames(1);
}

TEST_F(ActionManagerTest, ActionOnNodeOutsideTheSceneWaits)
{
    RefPtr<Node> node(Node::create());
    RefPtr<RecordingAction> action(RecordingAction::create(0.5f));
    node->runAction(action.get());
    director()->stepFrames(10);
    EXPECT_TRUE(action->progress.empty());
    scene()->addChild(node.get());
    // The waiting action and this new one both take their first step once the node is in the
    // scene, so both end on frame 30. The ten frames spent outside counted for nothing.
    EXPECT_EQ(framesUntilDone(node.get(), RecordingAction::create(0.5f)), 30);
    EXPECT_EQ(action->progress.size(), 30u);
}

TEST_F(ActionManagerTest, ActionRemovingItsNodeStopsCleanly)
{
    CountedNode* node = CountedNode::create();
    scene()->addChild(node);
    RecordingAction* first = RecordingAction::create(0.1f);
    // Held by the test because its progress is read after the node is gone.
    RefPtr<RecordingAction> second(RecordingAction::create(1.0f));
    // Stays -1 if the callback never reaches its end.
    int aliveDuringStep = -1;
    first->onUpdate = [&](float t) {
        // 0.1 s is six frames, so this happens on the sixth.
        if (t >= 1.0f) {
            node->removeFromParent(); // with clean-up: stops both actions, this one mid-step
            aliveDuringStep = CountedNode::s_alive;
        }
    };
    node->runAction(first);
    node->runAction(second.get());
    director()->stepFrames(6);
    // The node must outlive its own removal until the step is over, and be gone once the frames
    // have run.
    EXPECT_EQ(aliveDuringStep, 1);
    EXPECT_EQ(CountedNode::s_alive, 0);
    // The second action is stepped after the first, so it is stopped before its sixth update.
    EXPECT_EQ(second->progress.size(), 5u);
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
    director()->stepFrames(2);
}

TEST_F(ActionManagerTest, ActionStartedDuringTheActionPhaseStepsNextFrame)
{
    Node* node = addNode();
    Node* other = addNode();
    // A zero duration makes the callback run once, on the first frame.
    RecordingAction* starter = RecordingAction::create(0.0f);
    RefPtr<RecordingAction> started(RecordingAction::create(0.5f));
    starter->onUpdate = [&](float) {
        node->runAction(started.get());
        // This node had no actions before, so the manager gains a new node mid-step as well as a
        // new action on the one being stepped.
        other->runAction(RecordingAction::create(0.5f));
    };
    node->runAction(starter);
    director()->stepFrames(1);
    EXPECT_TRUE(started->progress.empty());
    director()->stepFrames(30);
    EXPECT_EQ(started->progress.size(), 30u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ActionKeptByNobodyElseDiesWhenStopped)
{
    Node* node = addNode();
    // Counted has no create of its own, so the same steps are done by hand.
    auto* action = new Counted();
    action->initWithDuration(1.0f);
    action->autorelease();
    node->runAction(action);
    director()->stepFrames(1);
    // After a frame the autorelease reference should be gone, leaving the running action held by
    // the manager alone.
    EXPECT_EQ(Counted::s_alive, 1);
    // Drops the last reference, so the action is deleted at once and the pointer must not be used
    // afterwards.
    node->stopAction(action);
    EXPECT_EQ(Counted::s_alive, 0);
}

} // namespace
