// Launch, background, foreground and process end of the game.
#include "core/AppDelegate.h"

#include "core/QbFunc.h"
#include "core/StartScene.h"
#include "platform/Director.h"
#include "platform/Scene.h"
#include "platform/View.h"

#include <utility>

namespace {

// Ties the host's life-cycle calls to the director and chooses between two ways of releasing
// resources at the end. Launch seeds the generator, makes sure a view exists, sizes the design
// area from that view's frame and only then starts the first scene.
std::function<void()> s_exitHook;

constexpr float kDesignWidth = 720.0f;
constexpr float kDesignHeight = 480.0f;

} // namespace

AppDelegate::~AppDelegate()
{
    if (s_exitHook) {
        s_exitHook();
        return;
    }
    QbFunc::ReleaseAllResQB();
    QbFunc::initGString();
}

// Each call replaces the earlier hook, and an empty function brings back the core's own release.
void AppDelegate::setExitHook(std::function<void()> hook)
{
    s_exitHook = std::move(hook);
}

AppDelegate::DesignSize AppDelegate::designSizeForFrame(float frameWidth, float frameHeight)
{
    float sx = frameWidth / kDesignWidth;
    float sy = frameHeight / kDesignHeight;
    float factor = 1.0f;
    // A 960x480 frame gives sx 1.33 and sy 1, so the design becomes 960x640, of which NoBorder
    // shows 960x480. A zero width or height keeps the factor at 1 and avoids dividing by zero.
    if (frameHeight > 0.0f && frameWidth / frameHeight > kDesignWidth / kDesignHeight)
        factor = sx > sy ? sx / sy : 1.0f;
    else if (sx > 0.0f)
        factor = sx > sy ? 1.0f : sy / sx;
    return { kDesignWidth * factor, kDesignHeight * factor };
}

bool AppDelegate::applicationDidFinishLaunching()
{
    // Once per process, before anything draws: the account id made at the start scene
    // takes its suffix from the first draw.
    QbFunc::seedRandom();
    auto* director = platform::Director::getInstance();
    if (!director->getView())
        director->setView(platform::View::create("sg001"));
    director->setAnimationInterval(1.0f / 60.0f);

    platform::View* view = director->getView();
    platform::Size frame = view->getFrameSize();
    DesignSize design = designSizeForFrame(frame.width, frame.height);
    view->setDesignResolutionSize(design.width, design.height, platform::ResolutionPolicy::NoBorder);

    director->runWithScene(StartScene::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    platform::Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground()
{
    platform::Director::getInstance()->startAnimation();
}
