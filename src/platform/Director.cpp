// The director: scenes, the frame in its fixed order, the game clock and the host loop.
#include "platform/Director.h"

#include "platform/ActionManager.h"
#include "platform/AutoreleasePool.h"
#include "platform/EventDispatcher.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/View.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace platform {

namespace {
constexpr float DefaultInterval = 1.0f / 60.0f;
constexpr float LongestRealFrame = 0.25f;
} // namespace

Director* Director::getInstance()
{
    // Never destroyed: nodes still alive at exit may call back into it from their destructors.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>())
    , m_actionManager(std::make_unique<ActionManager>())
    , m_eventDispatcher(std::make_unique<EventDispatcher>())
{
}

void Director::setView(View* view)
{
    m_view.reset(view);
}

Size Director::getWinSize() const
{
    return m_view ? m_view->getDesignResolutionSize() : Size();
}

Size Director::getVisibleSize() const
{
    return m_view ? m_view->getVisibleSize() : Size();
}

Vec2 Director::getVisibleOrigin() const
{
    return m_view ? m_view->getVisibleOrigin() : Vec2();
}

void Director::runWithScene(Scene* scene)
{
    if (scene == nullptr)
        return;
    if (m_runningScene) {
        replaceScene(scene);
        return;
    }
    m_purged = false;
    m_runningScene.reset(scene);
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene)
{
    if (scene == nullptr)
        return;
    if (!m_runningScene) {
        runWithScene(scene);
        return;
    }
    m_nextScene.reset(scene);
}

void Director::switchToNextScene()
{
    if (!m_nextScene)
        return;
    RefPtr<Scene> next = std::move(m_nextScene);
    m_nextScene.reset();
    RefPtr<Scene> old = m_runningScene;
    if (old == next)
        return;
    // The old scene stays the running one while it exits, so its exit code still finds it.
    old->onExit();
    old->cleanup();
    m_runningScene = next;
    old.reset();
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::purgeScenes()
{
    m_nextScene.reset();
    RefPtr<Scene> old = m_runningScene;
    if (old) {
        if (old->isRunning())
            old->onExit();
        old->cleanup();
    }
    m_runningScene.reset();
    old.reset();
    AutoreleasePool::getInstance().clear();
}

void Director::end()
{
    m_ended = true;
}

void Director::stopAnimation()
{
    m_animating = false;
}

void Director::startAnimation()
{
    if (!m_animating)
        m_restartClock = true;
    m_animating = true;
}

void Director::setAnimationInterval(float interval)
{
    if (interval > 0.0f)
        m_animationInterval = interval;
}

bool Director::drawFrame()
{
    return drawFrameWithDelta(m_animationInterval);
}

bool Director::drawFrameWithDelta(float dt)
{
    if (m_ended) {
        if (!m_purged) {
            m_purged = true;
            purgeScenes();
        }
        return false;
    }
    // A frame asked for from inside a frame would run callbacks inside their own callers.
    if (!m_animating || m_inFrame)
        return false;
    m_inFrame = true;
    m_deltaTime = std::max(dt, 0.0f);
    m_gameTime += m_deltaTime;
    ++m_totalFrames;
    m_scheduler->runFunctionsInMainThread();
    m_scheduler->update(m_deltaTime);
    m_actionManager->update(m_deltaTime);
    switchToNextScene();
    AutoreleasePool::getInstance().clear();
    m_inFrame = false;
    if (m_frameShown)
        m_frameShown();
    return true;
}

int Director::stepFrames(int frames)
{
    int ran = 0;
    for (int i = 0; i < frames; ++i)
        if (drawFrame())
            ++ran;
    return ran;
}

void Director::runMainLoop(const std::function<void()>& pumpEvents)
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    m_restartClock = true;
    while (!m_ended) {
        if (pumpEvents)
            pumpEvents();
        if (m_ended)
            break;
        if (!m_animating) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            m_restartClock = true;
            continue;
        }
        const auto interval = std::chrono::duration<double>(m_animationInterval);
        const Clock::time_point now = Clock::now();
        if (m_restartClock) {
            last = now - std::chrono::duration_cast<Clock::duration>(interval);
            m_restartClock = false;
        }
        const std::chrono::duration<double> elapsed = now - last;
        if (elapsed < interval) {
            std::this_thread::sleep_for(interval - elapsed);
            continue;
        }
        last = now;
        drawFrameWithDelta(std::min(static_cast<float>(elapsed.count()), LongestRealFrame));
    }
    drawFrame();
}

std::int64_t Director::getGameTimeMs() const
{
    // The epsilon keeps 60 frames of a float 1/60 at exactly 1000 ms.
    return static_cast<std::int64_t>(std::floor(m_gameTime * 1000.0 + 1e-6));
}

void Director::reset()
{
    if (m_inFrame)
        return;
    purgeScenes();
    m_eventDispatcher->removeAllEventListeners();
    m_actionManager->removeAllActions();
    m_scheduler->unscheduleAll();
    m_scheduler->discardPendingFunctions();
    AutoreleasePool::getInstance().clear();
    m_view.reset();
    m_animationInterval = DefaultInterval;
    m_deltaTime = 0.0f;
    m_gameTime = 0.0;
    m_totalFrames = 0;
    m_animating = true;
    m_ended = false;
    m_purged = false;
    m_restartClock = true;
    m_frameShown = nullptr;
}

} // namespace platform
