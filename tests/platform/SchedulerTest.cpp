// Timers, per-frame updates and main-thread functions: which frame each one runs on.
#include "platform/Scheduler.h"

#include "RuntimeFixture.h"

#include <atomic>
#include <thread>

using namespace platform;
using qbtest::CountedNode;

namespace {

using SchedulerTest = qbtest::RuntimeTest;

// A layer with member-function selectors, as game screens write them.
class TimedLayer : public Layer {
public:
    // The selectors store the number of the frame they run on, so a test can compare whole lists
    // of frames instead of elapsed time. update only counts its calls.
    static TimedLayer* create() { return createAutoreleased<TimedLayer>(); }
    void go(float) { goFrames.push_back(Director::getInstance()->getTotalFrames()); }
    void tick(float) { tickFrames.push_back(Director::getInstance()->getTotalFrames()); }
    void update(float) override { ++updates; }

    std::vector<std::uint64_t> goFrames;
    std::vector<std::uint64_t> tickFrames;
    int updates = 0;
};

// A frame lasts 1/60 s, so 0.1 s is 6 frames and 0.5 s is 30. Each row gives the frames on which a
// timer must fire during 40 steps.
TEST_F(SchedulerTest, TimersFireOnTheirExactFrames)
{
    struct Case {
        const char* name;
        float interval;
        // Counts the runs after the first: 0 fires once, and 2 fires three times.
        unsigned repeat;
        // A delay above zero takes the place of the first interval. With 0.05 s and then 0.1 s the
        // timer fires on frames 3 and 9. With no delay the first run comes after one interval, on
        // frame 6 for 0.1 s.
        float delay;
        std::vector<std::uint64_t> frames; // within the first 40
    };
    const Case cases[] = {
        { "once after 0.1 s", 0.0f, 0, 0.1f, { 6 } },
        { "once on the next frame", 0.0f, 0, 0.0f, { 1 } },
        { "every 0.1 s", 0.1f, Scheduler::RepeatForever, 0.0f, { 6, 12, 18, 24, 30, 36 } },
        { "every frame, twice more", 0.0f, 2, 0.0f, { 1, 2, 3 } },
        { "every 0.25 s after 0.5 s", 0.25f, Scheduler::RepeatForever, 0.5f, { 30 } },
        { "every 0.1 s after 0.05 s, twice", 0.1f, 1, 0.05f, { 3, 9 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once for the test. Running it again gives each row a
        // fresh director, so the frame count starts from zero and the timer of the row before is
        // gone.
        SetUp();
        std::vector<std::uint64_t> frames;
        addNode()->schedule([&](float) { frames.push_back(director()->getTotalFrames()); }, c.interval,
            c.repeat, c.delay, "timer");
        director()->stepFrames(40);
        EXPECT_EQ(frames, c.frames);
    }
}

TEST_F(SchedulerTest, MemberSelectorsScheduleOnceRepeatAndUnschedule)
{
    TimedLayer* layer = TimedLayer::create();
    scene()->addChild(layer);
    layer->scheduleOnce(&TimedLayer::go, 0.1f);
    layer->schedule(&TimedLayer::tick, 0.5f);
    EXPECT_TRUE(layer->isScheduled(&TimedLayer::tick));
    director()->stepFrames(60);
    EXPECT_EQ(layer->goFrames, (std::vector<std::uint64_t> { 6 }));
    EXPECT_EQ(layer->tickFrames, (std::vector<std::uint64_t> { 30, 60 }));
    // A one-shot timer is dropped once it has fired, so the selector no longer counts as
    // scheduled.
    EXPECT_FALSE(layer->isScheduled(&TimedLayer::go));

    layer->unschedule(&TimedLayer::tick);
    director()->stepFrames(60);
    EXPECT_EQ(layer->tickFrames.size(), 2u);
}

TEST_F(SchedulerTest, SchedulingTheSameSelectorAgainStartsItOver)
{
    TimedLayer* layer = TimedLayer::create();
    scene()->addChild(layer);
    layer->scheduleOnce(&TimedLayer::go, 0.1f);
    director()->stepFrames(4);
    // Comes after frame 4, with the first timer two frames short of firing. The 0.1 s start again,
    // giving 4 + 6 = 10. The single entry also shows that the old timer was replaced and not
    // joined by a second one.
    layer->scheduleOnce(&TimedLayer::go, 0.1f);
    director()->stepFrames(20);
    EXPECT_EQ(layer->goFrames, (std::vector<std::uint64_t> { 10 }));
}

TEST_F(SchedulerTest, TimerMadeInsideAFrameCountsFromTheNext)
{
    Node* node = addNode();
    std::uint64_t fired = 0;
    node->scheduleOnce(
        [&](float) {
            // The outer timer fires on frame 1. The inner one does not count the frame it was made
            // in, so its six frames are 2 to 7; counting frame 1 as well would make it fire on 6.
            node->scheduleOnce([&](float) { fired = director()->getTotalFrames(); }, 0.1f, "inner");
        },
        0.0f, "outer");
    director()->stepFrames(20);
    EXPECT_EQ(fired, 7u);
}

TEST_F(SchedulerTest, NodeOutsideTheRunningSceneWaitsPaused)
{
    // The layer has no parent while the first ten frames run, so this reference is what keeps it
    // alive.
    RefPtr<TimedLayer> layer(TimedLayer::create());
    layer->scheduleUpdate();
    layer->scheduleOnce(&TimedLayer::go, 0.1f);
    director()->stepFrames(10);
    EXPECT_EQ(layer->updates, 0);
    EXPECT_TRUE(layer->goFrames.empty());

    scene()->addChild(layer.get());
    director()->stepFrames(6);
    EXPECT_EQ(layer->updates, 6);
    // The ten frames spent outside the scene do not count towards the 0.1 s. The timer starts when
    // the layer is added, so it fires on 10 + 6 = 16.
    EXPECT_EQ(layer->goFrames, (std::vector<std::uint64_t> { 16 }));

    // Removed without clean-up: held, and resumed when it comes back.
    layer->schedule(&TimedLayer::tick, 0.0f);
    // Passing false keeps the timers. The layer gets nothing during the five frames outside, then
    // one update and one tick on the first frame back, without being scheduled again.
    layer->removeFromParentAndCleanup(false);
    director()->stepFrames(5);
    EXPECT_EQ(layer->updates, 6);
    scene()->addChild(layer.get());
    director()->stepFrames(1);
    EXPECT_EQ(layer->updates, 7);
    EXPECT_EQ(layer->tickFrames.size(), 1u);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenAge)
{
    std::vector<int> order;
    // Only the addresses are used, as three distinct targets for the scheduler; the values are
    // never read.
    int a, b, c;
    Scheduler* scheduler = director()->getScheduler();
    scheduler->scheduleUpdate([&](float) { order.push_back(1); }, &a, 0, false);
    scheduler->scheduleUpdate([&](float) { order.push_back(2); }, &b, -1, false);
    scheduler->scheduleUpdate([&](float) { order.push_back(3); }, &c, 0, false);
    director()->stepFrames(1);
    // The lower priority runs first, so -1 comes before the two zeros, and equal priorities keep
    // the order in which they were scheduled.
    EXPECT_EQ(order, (std::vector<int> { 2, 1, 3 }));
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesAndOthers)
{
    Node* node = addNode();
    Node* other = addNode();
    int selfRuns = 0;
    int otherRuns = 0;
    other->schedule([&](float) { ++otherRuns; }, 0.0f, "other");
    node->schedule(
        [&](float) {
            ++selfRuns;
            // The callback goes on to use its captures after unscheduling itself, so the scheduler
            // must keep the running function alive until it returns.
            node->unschedule("self");
            other->unscheduleAllCallbacks();
        },
        0.0f, "self");
    director()->stepFrames(5);
    EXPECT_EQ(selfRuns, 1);
    EXPECT_EQ(otherRuns, 1); // the other timer came first in the first frame
}

TEST_F(SchedulerTest, NodeRemovingItselfInItsUpdateDiesAfterTheCall)
{
    struct SelfRemover : CountedNode {
        int* aliveAfterRemove = nullptr;
        void update(float) override
        {
            removeFromParent();
            *aliveAfterRemove = s_alive; // still safe to touch members here
            // Writes to the node after it has left its parent, which holds only if the object
            // outlives the call. The test then checks for a count of 1 here and 0 once the step is
            // over.
            setTag(1);
        }
    };
    // Starts at a value the counter cannot have, so an update that never ran is not mistaken for a
    // count of 0.
    int aliveAfterRemove = -1;
    auto* node = createAutoreleased<SelfRemover>();
    node->aliveAfterRemove = &aliveAfterRemove;
    node->scheduleUpdate();
    scene()->addChild(node);
    director()->stepFrames(1);
    EXPECT_EQ(aliveAfterRemove, 1);
    EXPECT_EQ(CountedNode::s_alive, 0);
}

TEST_F(SchedulerTest, MainThreadFunctionsFromAnotherThreadRunOnTheNextFrame)
{
    const std::thread::id mainThread = std::this_thread::get_id();
    // These two vectors have no lock. The workers only hand over functions, and the vectors
    // themselves are touched on the main thread, when the frame runs those functions.
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::atomic<int> queued { 0 };
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&, i] {
            for (int j = 0; j < 50; ++j) {
                // The worker's number is copied, because the function runs after the worker's own
                // code has ended. The rest is captured by reference and lives until the test
                // returns.
                director()->getScheduler()->performFunctionInMainThread([&, i] {
                    order.push_back(i);
                    threads.push_back(std::this_thread::get_id());
                });
                ++queued;
            }
        });
    for (std::thread& worker : workers)
        worker.join();
    // Checked after the joins, since a failed ASSERT leaves the test at once and destroying a
    // thread that is still joinable ends the program.
    ASSERT_EQ(queued.load(), 200);
    EXPECT_TRUE(order.empty());

    director()->stepFrames(1);
    EXPECT_EQ(order.size(), 200u);
    for (std::thread::id id : threads)
        EXPECT_EQ(id, mainThread);
}

TEST_F(SchedulerTest, MainThreadFunctionQueuedByAnotherWaitsAFrame)
{
    Scheduler* scheduler = director()->getScheduler();
    std::vector<std::uint64_t> frames;
    // The outer function runs on frame 1 and queues the inner one during that frame. The inner one
    // must wait for frame 2, so a function that keeps queueing itself cannot hold up a frame for
    // ever.
    scheduler->performFunctionInMainThread([&] {
        frames.push_back(director()->getTotalFrames());
        scheduler->performFunctionInMainThread([&] { frames.push_back(director()->getTotalFrames()); });
    });
    director()->stepFrames(3);
    EXPECT_EQ(frames, (std::vector<std::uint64_t> { 1, 2 }));
}

TEST_F(SchedulerTest, FunctionFromAThreadWhileFramesRunArrivesOnAFrame)
{
    std::atomic<bool> done { false };
    std::thread::id ranOn;
    std::thread worker([&] {
        director()->getScheduler()->performFunctionInMainThread([&] {
            ranOn = std::this_thread::get_id();
            done = true;
        });
    });
    // Frames keep running while the worker posts, as the host loop does.
    for (int i = 0; i < 1000 && !done; ++i) {
        director()->stepFrames(1);
        std::this_thread::yield();
    }
    worker.join();
    // The loop may use up its 1000 frames before the worker has posted. After the join the
    // function is certainly queued, so one more frame is enough to deliver it.
    director()->stepFrames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

} // namespace
