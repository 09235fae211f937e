// The home scene's figure dialogues and speech bubbles, the role message, and what each dialogue's close
// leads to.
#include "core/HomeExchange.h"
#include "core/PopMsgLayer.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/QbMsg.h"
#include "core/Slots.h"
#include "core/TextRows.h"
#include "home/QbMyHome.h"
#include "home/QbMyHomeShared.h"
#include "model/PlayerV2.h"
#include "platform/Node.h"

namespace {

// Shows a figure's words as a dialogue box or as a bubble placed by the figure's position, then
// continues with whatever the dialogue was for once it closes. A talk() or talk2() call gives the
// popup a close tag, and talkCallback() picks the next step by it: the stage script moves on, a
// battle begins, the second role speaks again or the scene is released. Releasing the scene means
// both clearing m_pop_msg and enabling the menus. The role message request and the input
// dialogue's close end by returning the menus too, or lead on to an army sync.
constexpr ExchangeCommand kRoleMessage { .tag = "qb_sh_msg",
    .pathRow = homescene::kMessagePathRow,
    .closing = Closing::Open,
    .minFields = 3,
    .statusRow = 0 };

// The words of the second role's follow-up speech, used by showRole2TalkNormal().
constexpr int kSecondRoleTalkRow = 1324;

constexpr int kDialogueZ = 10;

// The head picture of a figure: its picture number and a grade by level.
std::string headPicture(const PlayerV2& figure)
{
    // Below 30 gives 1, 30 to 49 gives 2, 50 and up gives 3: picture 7 at level 35 becomes
    // hd0702_01.png.
    const int grade = figure.m_nLevel < 30 ? 1 : figure.m_nLevel < 50 ? 2 : 3;
    return QbFunc::QbFormat("hd%02d%02d_01.png", figure.m_nBmp, grade);
}

void addOkButton(PopMsgLayer* popup)
{
    popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png",
        QbFunc::getDataEnv(TextRow::kOk).c_str(), 0, platform::Color3B { 239, 233, 227 });
}

// The dialogue box under the scene: the figure's head, its messages one by one, the close tag.
void openDialogue(
    QbMyHome& home, const PlayerV2& figure, const char* text, int closeTag, platform::Color3B colour)
{
    PopMsgLayer* popup = PopMsgLayer::create("dialog_700_160.png");
    if (!popup)
        return;
    popup->setCallbackFunc(&home, &QbMyHome::talkCallback);
    popup->setAlignX(1);
    popup->setAlignY(2);
    popup->setTextAlignX(10);
    popup->setTextAlignY(10);
    popup->setHeadPic(headPicture(figure));
    popup->setTitleColor(255, 0, 0);
    popup->setTextColor(colour.r, colour.g, colour.b);
    // The content starts blank because the words arrive through addMsgArray(), which gets an empty
    // string when text is null.
    popup->setContentText("", 20, 15, 8, 45);
    popup->addMsgArray(QbMsg::kKindTimed, 200, 8, text ? text : "");
    addOkButton(popup);
    // talkCallback() switches on this tag, so a new kind of dialogue needs its own case there;
    // without one, closing it leads to nothing and leaves the menus as they were.
    popup->setTyping(true, false, closeTag);
    home.addChild(popup, kDialogueZ);
    popup->startShowMsg();
}

} // namespace

using namespace homescene;

// Meant for the stage script: the close tag is fixed to kScriptTalk, so closing the box advances
// the stage. An empty slot shows nothing and does not advance it.
void QbMyHome::talk(int slot, const char* text)
{
    PlayerV2* figure = m_stage.figure(slot);
    if (!figure)
        return;
    openDialogue(*this, *figure, text, kScriptTalk,
        slot == 0 ? platform::Color3B { 204, 255, 255 } : platform::Color3B { 255, 255, 204 });
}

// Lets the caller choose what follows through closeTag. A null figure opens no box, so no close
// callback comes from this call.
void QbMyHome::talk(PlayerV2* figure, const char* text, int closeTag)
{
    if (figure)
        openDialogue(*this, *figure, text, closeTag, platform::Color3B { 255, 255, 204 });
}

void QbMyHome::talk2(int slot, const char* text)
{
    PlayerV2* figure = m_stage.figure(slot);
    if (!figure)
        return;
    talk2(figure, text, kScriptTalk);
}

void QbMyHome::talk2(PlayerV2* figure, const char* text, int closeTag)
{
    if (!figure)
        return;
    PopMsgLayer* popup = PopMsgLayer::create("talkback.png");
    if (!popup)
        return;
    // The bubble is given the figure's position and size at this moment; a figure that moves later
    // does not update them.
    const platform::Rect box = figure->getBoundingBox();
    popup->setRoleSize(whole(figure->getPositionX()), whole(figure->getPositionY()), whole(box.size.width),
        whole(box.size.height));
    popup->setCallbackFunc(this, &QbMyHome::talkCallback);
    popup->setTitleColor(255, 0, 0);
    // The army's own figure speaks in grey, every other one in green.
    if (figure == m_stage.figure(0))
        popup->setTextColor(102, 102, 102);
    else
        popup->setTextColor(0, 153, 51);
    // These three tags take a first content margin of 20 instead of 28.
    const bool narrow
        = closeTag == kSecondRoleFirst || closeTag == kSecondRoleSecond || closeTag == kChatAnswer;
    popup->setContentText("", narrow ? 20 : 28, 15, 8, 5);
    popup->addMsgArray(QbMsg::kKindTimed, 200, 8, text ? text : "");
    addOkButton(popup);
    popup->setTyping(true, false, closeTag);
    addChild(popup, kDialogueZ);
    popup->startShowMsg();
}

void QbMyHome::talkCallback(platform::Node* node)
{
    if (!node)
        return;
    // The node carries the close tag given to setTyping() when the dialogue was opened.
    switch (node->getTag()) {
    case kScriptTalk:
        m_stage.advance();
        break;
    case kBossBeforeBattle:
        toBattleNpc(m_sel_role);
        break;
    case kBossRefusal:
    case kChatAnswer:
        m_pop_msg = false;
        setMenuEnabled(true);
        break;
    case kGuardTalk:
        toGetEnemyTeamData();
        break;
    case kSecondRoleFirst:
        // The second role's chain: this close opens the second speech, whose tag kSecondRoleSecond
        // then leads to the role list.
        showRole2TalkNormal();
        break;
    case kSecondRoleSecond:
        showRoleList(2);
        break;
    default:
        break;
    }
}

void QbMyHome::showRole2TalkNormal()
{
    PlayerV2* figure = m_stage.figure(1);
    // The second speech needs scene 18, a figure in slot 1 and that figure's ID equal to the
    // stored AM_OLDID2.
    if (m_now_scene != 18 || !figure || figure->m_nID != shQbEvn.getIntegerForKey("AM_OLDID2")) {
        // No second dialogue follows (the figure clicked was not slot 1's): the scene is free again.
        m_pop_msg = false;
        setMenuEnabled(true);
        return;
    }
    talk(figure, QbFunc::getDataEnv(kSecondRoleTalkRow).c_str(), kSecondRoleSecond);
}

void QbMyHome::getHttpRole2Msg()
{
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getVerNo())
        .add(30)
        .add(QbFunc::getGInt(IntSlot::LittleHistoryShown))
        .add(std::to_string(QbFunc::getTotalExpFromKey()))
        .add(std::to_string(QbFunc::getMaxDiffExpFromKey()))
        .add(QbFunc::getGInt(IntSlot::Language));
    // A silent exchange: only a full success reply changes the text; every reply ends the
    // entry into the area, clearing the cost and giving the menus back.
    QbFunc::sendRequest(QbFunc::getUrlQB(kRoleMessage.pathRow), HomeExchange::requestText(kRoleMessage, body),
        kRoleMessage.tag, this,
        [this, sent = m_fee](platform::HttpClient*, platform::HttpResponse* response) {
            // The text is stored before the on-screen test, so a reply arriving after the scene
            // has gone still updates the slot.
            const QbFunc::Reply reply = QbFunc::readReply(response, false);
            if (reply.readable && reply.code == 0 && reply.fields.size() >= 3)
                QbFunc::setGString(StringSlot::RoleTalk, reply.fields.text(2));
            if (!isOnScreen())
                return;
            clearFeeSent(sent);
            setMenuEnabled(true);
        });
}

void QbMyHome::winInputDiaClosed(platform::Node* node)
{
    // No node or a negative tag counts as backing out: the stage step stays where it is and no
    // sync is sent.
    if (!node || node->getTag() < 0) {
        setMenuEnabled(true);
        return;
    }
    resetHeader(-1);
    m_stage.skipStep();
    m_time_last = static_cast<std::uint64_t>(QbFunc::getSecondQB());
    p_showInfo(TextRow::kSyncing);
    getHttpArmySync();
}
