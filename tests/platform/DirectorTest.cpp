// The view's no-border fit, and the director's frame order, clock, scenes and animation flags.
#include "RuntimeFixture.h"
#include "platform/ActionManager.h"
#include "platform/AutoreleasePool.h"
#include "platform/Scheduler.h"

#include <algorithm>
#include <cmath>

using namespace platform;
using qbtest::CountedNode;
using qbtest::RecordingAction;

namespace {

// The launch's design size: 720 x 480 stretched by the larger axis factor over the smaller.
Size launchDesignSize(float frameWidth, float frameHeight)
{
    // For a 1920 x 1080 frame sx is 2.667 and sy 2.25, so f is 1.185 and the design size 853.3 x
    // 568.9. A frame of the same aspect as 720 x 480, such as 960 x 640, gives f = 1 and leaves
    // the size as it is.
    const float sx = frameWidth / 720.0f;
    const float sy = frameHeight / 480.0f;
    const float f = std::max(sx, sy) / std::min(sx, sy);
    return Size(720.0f * f, 480.0f * f);
}

// One frame size with the design and visible sizes expected for it. The expected sizes are rounded
// to one decimal, which is why the test compares them within 0.05 and not more tightly.
struct NoBorderCase {
    float frameWidth, frameHeight;
    float designWidth, designHeight;
    float visibleWidth, visibleHeight;
};

// Views made here are autoreleased: end "the frame" so none outlives its test.
class ViewTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::getInstance().clear(); }
};

TEST_F(ViewTest, NoBorderCropsToTheFrameAspect)
{
    // No-border takes the larger of the two frame-to-design scales, and the visible size is the
    // frame divided by it. For 1024 x 768 the scales are 1024 / 810 = 1.264 and 768 / 540 = 1.422,
    // so 1024 / 1.422 = 720 wide and 540 high are visible. The first case crops the height, the
    // second the width, the third nothing.
    const NoBorderCase cases[] = {
        { 1920, 1080, 853.3f, 568.9f, 853.3f, 480.0f },
        { 1024, 768, 810.0f, 540.0f, 720.0f, 540.0f },
        { 960, 640, 720.0f, 480.0f, 720.0f, 480.0f },
    };
    for (const NoBorderCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameWidth << "x" << c.frameHeight);
        RefPtr<View> view(View::createWithFrameSize("sg001", c.frameWidth, c.frameHeight));
        const Size design = launchDesignSize(c.frameWidth, c.frameHeight);
        view->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::NoBorder);
        EXPECT_NEAR(view->getDesignResolutionSize().width, c.designWidth, 0.05f);
        EXPECT_NEAR(view->getDesignResolutionSize().height, c.designHeight, 0.05f);
        EXPECT_NEAR(view->getVisibleSize().width, c.visibleWidth, 0.05f);
        EXPECT_NEAR(view->getVisibleSize().height, c.visibleHeight, 0.05f);
        // The visible part is centred in the design area.
        const Vec2 origin = view->getVisibleOrigin();
        // For 1024 x 768 this is (810 - 720) / 2 = 45 across and 0 up: half of what is cropped
        // lies on each side.
        EXPECT_NEAR(origin.x, (design.width - view->getVisibleSize().width) / 2, 0.01f);
        EXPECT_NEAR(origin.y, (design.height - view->getVisibleSize().height) / 2, 0.01f);
        // The frame's corners land on the visible rectangle's corners.
        const Vec2 bottomLeft = view->convertFrameToDesign(Vec2(0, c.frameHeight));
        // Frame rows count down from the top while design y counts up, so frame y = 0 is the
        // visible maximum and frame y = height the visible minimum.
        const Vec2 topRight = view->convertFrameToDesign(Vec2(c.frameWidth, 0));
        const Rect visible = view->getVisibleRect();
        EXPECT_NEAR(bottomLeft.x, visible.getMinX(), 0.01f);
        EXPECT_NEAR(bottomLeft.y, visible.getMinY(), 0.01f);
        EXPECT_NEAR(topRight.x, visible.getMaxX(), 0.01f);
        EXPECT_NEAR(topRight.y, visible.getMaxY(), 0.01f);
    }
}

// A refused size must leave the last good one in force, since a zero extent would end up as a
// divisor in the scale.
TEST_F(ViewTest, DesignSizeWithoutExtentIsRefused)
{
    RefPtr<View> view(View::createWithFrameSize("sg001", 1920, 1080));
    view->setDesignResolutionSize(720, 480, ResolutionPolicy::NoBorder);
    view->setDesignResolutionSize(0, 480, ResolutionPolicy::NoBorder);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(720, 480));
    // With the 1920 x 1080 frame the visible size would be 720 x 405. Without any frame there is
    // no scale to crop by, so the whole design size counts as visible.
    view->setFrameSize(0, 0);
    EXPECT_EQ(view->getVisibleSize(), Size(720, 480));
}

using DirectorTest = qbtest::RuntimeTest;

// Three frames at 60 a second are exactly 50 ms, and 57 more make 1000. Adding up a frame length
// rounded to 16 or 17 ms would give 48 or 51 after three frames, so the clock must not gather
// rounding errors.
TEST_F(DirectorTest, GameClockAdvancesByExactFrames)
{
    EXPECT_EQ(director()->getGameTimeMs(), 0);
    EXPECT_EQ(director()->stepFrames(3), 3);
    EXPECT_EQ(director()->getGameTimeMs(), 50);
    director()->stepFrames(57);
    EXPECT_EQ(director()->getGameTimeMs(), 1000);
    EXPECT_EQ(director()->getTotalFrames(), 60u);
}

TEST_F(DirectorTest, StoppedAnimationStandsEverythingStill)
{
    Node* node = addNode();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    int mainThreadRuns = 0;
    // Queued before the stop, so the test can tell a function that waits from one that is dropped:
    // it must not run during the ten refused frames, and must run once in the first frame after
    // the restart.
    director()->getScheduler()->performFunctionInMainThread([&] { ++mainThreadRuns; });

    director()->stopAnimation();
    EXPECT_EQ(director()->stepFrames(10), 0);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(mainThreadRuns, 0);
    EXPECT_EQ(director()->getGameTimeMs(), 0);

    director()->startAnimation();
    director()->stepFrames(1);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(mainThreadRuns, 1);
}

// One frame's steps happen in the documented order.
TEST_F(DirectorTest, FrameRunsItsStepsInOrder)
{
    std::vector<std::string> order;
    // Its destructor writes the log entry, so the moment the autorelease pool lets go of the
    // object shows up in the order like any other step.
    struct Logged : Ref {
        std::vector<std::string>* log = nullptr;
        ~Logged() override { log->push_back("drain"); }
    };
    Node* node = addNode();
    // The address of the list serves as the target key for both the update and the timer. An
    // interval of 0 makes the timer due in every frame, so one step is enough to see it.
    director()->getScheduler()->scheduleUpdate([&](float) { order.push_back("update"); }, &order, 0, false);
    director()->getScheduler()->schedule([&](float) { order.push_back("timer"); }, &order, 0.0f, false, "t");
    RecordingAction* action = RecordingAction::create(1.0f);
    action->onUpdate = [&](float) { order.push_back("action"); };
    node->runAction(action);
    // The object is autoreleased in the frame's first step, yet "drain" is expected last: the pool
    // must be emptied once at the end of the frame and not between steps.
    director()->getScheduler()->performFunctionInMainThread([&] {
        order.push_back("main");
        auto* logged = new Logged();
        logged->log = &order;
        logged->autorelease();
    });
    director()->stepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string> { "main", "update", "timer", "action", "drain" }));
}

TEST_F(DirectorTest, ReplacedSceneLeavesAtTheEndOfTheFrame)
{
    Scene* first = scene();
    CountedNode* child = CountedNode::create();
    first->addChild(child);
    bool childTimerRan = false;
    // Due after one second, long after the scene is gone. If the node's death left the timer
    // scheduled, it would fire during the 120 frames (two seconds) stepped below.
    child->schedule([&](float) { childTimerRan = true; }, 1.0f, "late");

    Scene* second = Scene::create();
    // Only notes the next scene. The running scene stays the first one until a frame is stepped,
    // so code that calls this from inside the old scene can still finish its work there.
    director()->replaceScene(second);
    EXPECT_EQ(director()->getRunningScene(), first);

    // The old scene dies in the frame that switches, once the frame's own work is done.
    int aliveDuringUpdate = -1;
    // Samples the count of living nodes in the middle of the frame: 1 here and 0 after the frame
    // pins the old scene's death to the end of that frame.
    director()->getScheduler()->scheduleUpdate(
        [&](float) { aliveDuringUpdate = CountedNode::s_alive; }, this, 0, false);
    director()->stepFrames(1);
    EXPECT_EQ(aliveDuringUpdate, 1);
    EXPECT_EQ(CountedNode::s_alive, 0);
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_TRUE(second->isRunning());
    director()->stepFrames(120);
    EXPECT_FALSE(childTimerRan);
}

TEST_F(DirectorTest, EndExitsTheSceneAtTheNextFrame)
{
    // Counts how often the layer leaves the running scene. The base onExit still runs, and the
    // counter pointer has to be set before the layer can exit.
    struct ExitCounter : Layer {
        int* exits = nullptr;
        void onExit() override
        {
            ++*exits;
            Layer::onExit();
        }
    };
    int exits = 0;
    auto* layer = createAutoreleased<ExitCounter>();
    layer->exits = &exits;
    scene()->addChild(layer);

    // Ending only raises the flag. The next drawFrame takes the scene down and returns false, and
    // later calls return false without exiting the scene a second time.
    director()->end();
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(exits, 0);
    EXPECT_FALSE(director()->drawFrame());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_FALSE(director()->drawFrame());
    EXPECT_EQ(exits, 1);
}

TEST_F(DirectorTest, RealTimeLoopRunsFramesUntilTheGameEnds)
{
    CountedNode* node = CountedNode::create();
    scene()->addChild(node);
    int pumps = 0;
    // The callback runs once per turn of the loop. With at most one frame between calls it sees 0,
    // 1, 2 and 3 frames, so the fourth call is the earliest that can end the game. Real time
    // decides the exact numbers, hence the lower bounds below.
    director()->runMainLoop([&] {
        ++pumps;
        if (director()->getTotalFrames() >= 3)
            director()->end();
    });
    EXPECT_GE(director()->getTotalFrames(), 3u);
    EXPECT_GE(pumps, 4);
    EXPECT_GT(director()->getGameTime(), 0.0);
    // Ending released the scene and everything in it.
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(CountedNode::s_alive, 0);
}

TEST_F(DirectorTest, ResetDropsEverythingForTheNextTest)
{
    Node* node = addNode();
    node->runAction(RecordingAction::create(1.0f));
    node->scheduleUpdate();
    director()->stepFrames(5);
    // Fails the test if it ever runs. The single step after the reset is what would run it if the
    // queue had survived.
    director()->getScheduler()->performFunctionInMainThread([] { FAIL() << "dropped function ran"; });

    director()->reset();
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(director()->getScheduler()->getPendingFunctionCount(), 0u);
    EXPECT_EQ(director()->getTotalFrames(), 0u);
    EXPECT_EQ(director()->getGameTimeMs(), 0);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
    director()->stepFrames(1);
}

} // namespace
