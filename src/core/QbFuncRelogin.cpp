// The end of a lost login: the home scene's re-login notice, or the same notice without one.
#include "core/PopMsgLayer.h"
#include "core/QbFunc.h"
#include "core/QbHomeNotice.h"
#include "platform/Director.h"
#include "platform/Scene.h"

namespace {

constexpr int kReloginRow = 152; // for 9136
constexpr int kOtherLoginRow = 1275; // for 8055 and any other code
constexpr int kNoticeZ = 120;

} // namespace

void QbFunc::toRelogin(int code)
{
    if (QbHomeNotice* home = getHomeNotice()) {
        home->toRelogin(code);
        return;
    }
    // Before the home scene exists (or after it is gone) no screen would take the code,
    // and the screen that asked would wait for good.
    platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
    PopMsgLayer* popup = scene
        ? PopMsgLayer::createNotice(getDataEnv(code == 9136 ? kReloginRow : kOtherLoginRow), 24)
        : nullptr;
    if (popup == nullptr) {
        endGame();
        return;
    }
    popup->setCallbackFunc([](platform::Node*) { endGame(); });
    scene->addChild(popup, kNoticeZ);
}
