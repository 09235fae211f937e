// The home scene's keys and small actions: the exit question, going home, the tips line and the foot bar
// switch.
#include "core/PopMsgLayer.h"
#include "core/QbFunc.h"
#include "core/QbMsg.h"
#include "core/Slots.h"
#include "core/TextRows.h"
#include "home/QbMyHome.h"
#include "home/QbMyHomeShared.h"
#include "platform/Blink.h"
#include "platform/Label.h"
#include "platform/Node.h"

namespace {

// Locks the home scene while the exit question is open and releases it afterwards: toExitGame()
// raises m_pop_msg and turns the menus off, and popExitBtnCallback() undoes both. keyBackClicked()
// reads the same flag, so a second press cannot stack a second question. Going home, the tips line
// and the foot bar switch do not use that lock.
constexpr int kQuitRow = 3;

constexpr int kTipsRow = 408;

constexpr int kTipsTag = 990;

} // namespace

using namespace homescene;

void QbMyHome::keyBackClicked()
{
    // The back key belongs to whatever the scene has put up, also when that closed on it.
    if (m_pop_msg || m_busy_at_frame)
        return;
    toExitGame();
}

void QbMyHome::toExitGame()
{
    setMenuEnabled(false);
    m_pop_msg = true;
    PopMsgLayer* popup = PopMsgLayer::create("popback.png");
    if (!popup) {
        // With no popup there is nobody to answer, so a null node stands for "no" and the callback
        // lifts the lock.
        popExitBtnCallback(nullptr);
        return;
    }
    popup->setAlignX(1);
    popup->setAlignY(1);
    popup->setBtnBottom(25);
    popup->setTitleColor(0, 0, 0);
    popup->setTextColor(4, 91, 91);
    popup->addMsg(QbMsg::kKindButton, 3.0f, 18, QbFunc::getDataEnv(kQuitRow).c_str());
    popup->setContentText("", 25, 20, 20, 5);
    popup->setCallbackFunc(this, &QbMyHome::popExitBtnCallback);
    popup->setBtnTextAdjust(4);
    const platform::Color3B label { 239, 233, 227 };
    popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png",
        QbFunc::getDataEnv(TextRow::kYes).c_str(), 1, label);
    popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png",
        QbFunc::getDataEnv(TextRow::kNo).c_str(), 0, label);
    popup->startShowMsg();
    addChild(popup, 10);
}

// Tag 1 is the yes button; tag 0 or a null node only gives the scene back.
void QbMyHome::popExitBtnCallback(platform::Node* node)
{
    m_pop_msg = false;
    if (node && node->getTag() == 1)
        QbFunc::endGame();
    setMenuEnabled(true);
}

void QbMyHome::goHome()
{
    m_guard_beaten = false;
    // City 0 is the player's own; it is set before the scene change because the area 2 menu reads
    // building levels through it.
    m_city_no = 0;
    toSceneQb(2, false);
}

void QbMyHome::setTipsInfo(bool blink)
{
    // The cast gives null for a missing node and also for one that is not a label.
    auto* tips = dynamic_cast<platform::Label*>(getChildByTag(kTipsTag));
    if (!tips)
        return;
    tips->setString(QbFunc::getShownRow(kTipsRow));
    if (blink)
        tips->runAction(platform::Blink::create(2.0f, 2));
}

void QbMyHome::changeFootVisable()
{
    QbFunc::setGInt(IntSlot::FootShown, QbFunc::getGInt(IntSlot::FootShown) == 0 ? 1 : 0);
    setFootVisableByGInt();
}
