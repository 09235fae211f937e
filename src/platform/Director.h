// The director: running scene, frame loop, game clock and the engine's singletons.
#pragma once

#include "platform/Geometry.h"
#include "platform/RefPtr.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;
class View;

// One frame (drawFrame), in this order:
//   1. the game clock advances by the frame's time (exactly the animation interval when
//      stepping, so game time is deterministic in tests);
//   2. functions handed over with Scheduler::performFunctionInMainThread run;
//   3. per-frame updates, then timers (Scheduler.h);
//   4. actions (ActionManager.h);
//   5. a scene given to replaceScene takes over: the old scene exits, is cleaned up and
//      released; the new one enters;
//   6. the autorelease pool is drained, so objects made this frame and not kept die here.
// Touches and keys are handled between frames, as the host (or a test) delivers them.
//
// Frames run only while animating: stopAnimation() (the game goes to the background)
// stands everything still, clock and timers included, until startAnimation(). end() asks
// the host to quit: the next frame exits and releases the scenes instead of running, and
// isEnded() stays true.
class Director {
public:
    static Director* getInstance();

    // The view (retained). Without one, the window and visible sizes are zero.
    void setView(View* view);
    [[nodiscard]] View* getView() const { return m_view.get(); }
    // The design size.
    [[nodiscard]] Size getWinSize() const;
    [[nodiscard]] Size getVisibleSize() const;
    [[nodiscard]] Vec2 getVisibleOrigin() const;

    // Scenes. runWithScene makes the scene the running one at once (it enters now); with
    // a scene already running it acts as replaceScene. replaceScene switches at step 5 of
    // the next frame (or of this frame, when called during one).
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    [[nodiscard]] Scene* getRunningScene() const { return m_runningScene.get(); }
    [[nodiscard]] Scene* getNextScene() const { return m_nextScene.get(); }

    void end();
    [[nodiscard]] bool isEnded() const { return m_ended; }

    void stopAnimation();
    void startAnimation();
    [[nodiscard]] bool isAnimating() const { return m_animating; }
    // Seconds per frame; 1/60 by default.
    void setAnimationInterval(float interval);
    [[nodiscard]] float getAnimationInterval() const { return m_animationInterval; }

    // One frame of exactly the animation interval. False when no frame ran (not animating,
    // or ended).
    bool drawFrame();
    // One frame of the given time (the real-time loop's measured time).
    bool drawFrameWithDelta(float dt);
    // Tests: n frames of exactly the interval; returns how many ran.
    int stepFrames(int frames);
    // The host's loop: until end(), calls pumpEvents (input, window) then, when a frame is
    // due, draws it with the real time since the previous one (capped at 0.25 s so a stall
    // does not jump the game). While not animating it only pumps and sleeps. The first
    // frame after the animation restarts counts one interval, not the pause.
    void runMainLoop(const std::function<void()>& pumpEvents);

    // Called at the end of every frame that ran, after step 6, to show the frame (the
    // window, a picture); it may read the tree but must not change it. One handler; an
    // empty one removes it. reset() removes it too.
    void setFrameShownHandler(std::function<void()> handler) { m_frameShown = std::move(handler); }

    [[nodiscard]] Scheduler* getScheduler() const { return m_scheduler.get(); }
    [[nodiscard]] ActionManager* getActionManager() const { return m_actionManager.get(); }
    [[nodiscard]] EventDispatcher* getEventDispatcher() const { return m_eventDispatcher.get(); }

    // Game time: the sum of the frames' times since start (or reset).
    [[nodiscard]] double getGameTime() const { return m_gameTime; }
    [[nodiscard]] std::int64_t getGameTimeMs() const;
    [[nodiscard]] std::uint64_t getTotalFrames() const { return m_totalFrames; }
    // The time of the frame being run (or of the last one).
    [[nodiscard]] float getDeltaTime() const { return m_deltaTime; }
    [[nodiscard]] bool isInFrame() const { return m_inFrame; }

    // Tests: exits and releases the scenes, drops all timers, actions, listeners, touches
    // and queued main-thread functions, drains the pool, and sets the clock, the frame
    // count, the interval (1/60), the animation and end flags back. The view is dropped.
    void reset();

private:
    Director();
    ~Director() = delete;

    void switchToNextScene();
    void purgeScenes();

    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<EventDispatcher> m_eventDispatcher;
    RefPtr<View> m_view;
    RefPtr<Scene> m_runningScene;
    RefPtr<Scene> m_nextScene;
    float m_animationInterval = 1.0f / 60.0f;
    float m_deltaTime = 0.0f;
    double m_gameTime = 0.0;
    std::uint64_t m_totalFrames = 0;
    bool m_animating = true;
    bool m_ended = false;
    bool m_purged = false;
    bool m_inFrame = false;
    bool m_restartClock = true;
    std::function<void()> m_frameShown;
};

} // namespace platform
