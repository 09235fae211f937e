// The duel's messages: talk bubbles, the message popup by style, the opening popup and its quiz, floating
// numbers, the skill a level-up teaches, and the two fighter cards.
#include "battle/BattleFigures.h"
#include "battle/BattlePopups.h"
#include "battle/BattleRows.h"
#include "battle/QbPkOne.h"
#include "core/PopMsgLayer.h"
#include "core/QbBattleState.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "core/TextRows.h"
#include "model/GlobalArrays.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"
#include "model/QbQa.h"

namespace {

constexpr int kStageRow = 403;
constexpr int kQuizRow = 269;
constexpr int kPopupZ = 10;

const platform::Color3B kLargeCaption { 10, 76, 67 };

// Both showInfo and the quiz build their buttons here, so the caption colour stays the same. The
// tag is what tells the buttons of one popup apart.
void addLargeButton(PopMsgLayer* popup, const std::string& caption, int tag)
{
    popup->addButton("btn_guajian_66_86.png", "btn_guajian_p_66_86.png", caption.c_str(), tag, kLargeCaption);
}

} // namespace

bool QbPkOne::talk(PlayerV2* figure, const std::string& text)
{
    // Shown whole, waiting for a touch (the duel's states wait on it); the enemy known by its flag.
    return talkBubble(figure, text, figure != nullptr && figure->m_nEnemyFlag != 0, false);
}

// Takes its words from m_sEnemyTalk or m_sPlayerTalk, so these must be filled before the call. A
// missing figure or a popup that can't be created leaves the duel without a bubble, and unlike
// say() this does not move the battle state.
void QbPkOne::talk(int side, int variant)
{
    PlayerV2* figure = side != 0 ? m_pEnemy.get() : m_pPlayer.get();
    PopMsgLayer* popup = figure ? PopMsgLayer::create("talkback.png") : nullptr;
    if (popup == nullptr)
        return;
    const int align = variant == 1 ? 4 : 5;
    popup->setAlignX(align);
    popup->setAlignY(align);
    popup->setTitleColor(0, 0, 0);
    popup->setTextColor(0, 153, 51);
    // The bubble starts at the figure's left edge with a nudge per side and variant. An enemy with
    // variant 1 moves 15 to the left, a player with variant 0 moves 30 to the right, and the other
    // pairs stay at the edge.
    const int x
        = figure->getLeftBottomPosX() + (side != 0 ? (variant == 1 ? -15 : 0) : (variant == 0 ? 30 : 0));
    popup->setPos(x, figure->getLeftBottomPosY());
    if (variant == 1)
        popup->setContentText("", 20, 25, 5, 5);
    else
        popup->setContentText("", 20, 5, 5, 25);
    popup->addMsg(QbMsg::kKindTimed, 1.0f, 0, (side != 0 ? m_sEnemyTalk : m_sPlayerTalk).c_str());
    popup->addMsg(QbMsg::kKindEnd, 0.0f, 0, "");
    battle::addSmallOkButton(popup);
    addChild(popup, kPopupZ);
    popup->startShowMsg();
}

// The float is required by the callback signature and is ignored. The amount can't be passed in,
// so it is read from m_nExpShow, which must hold the value by the time this fires. The number
// appears half a figure's height above its lower edge.
void QbPkOne::showExpPlusBySchedule(float)
{
    if (!m_pPlayer)
        return;
    const platform::Rect box = m_pPlayer->getBoundingBox();
    showExpPlus(m_pPlayer->getLeftBottomPosX(),
        static_cast<int>(m_pPlayer->getLeftBottomPosY() + box.size.height / 2), m_nExpShow, 0);
}

// The caller must set m_nBattleState first, because a refused bubble moves on from whatever state
// is stored. Without that step the duel would wait for a touch on a bubble that isn't there.
void QbPkOne::say(PlayerV2* figure, const std::string& text)
{
    // Nothing to say: the state moves on as if the bubble had closed.
    if (!talk(figure, text))
        m_nBattleState = QbBattleState::nextStateAfterPopup(m_nBattleState);
}

// The style chooses the whole look: 0, 1, 2 and 8 use the large frame, 3 and 99 the small one.
// Another style gets no image name, no button and a time of 0. With keep set, the message is of
// the button kind and no end message follows it.
void QbPkOne::showInfo(const std::string& text, int keep, int style, float fontSize)
{
    const bool big = style == 0 || style == 1 || style == 2 || style == 8;
    const bool small = style == 3 || style == 99;
    PopMsgLayer* popup = PopMsgLayer::create(big ? "popbackbig.png" : small ? "popback.png" : "");
    if (popup == nullptr)
        return;
    popup->setAlignX(1);
    popup->setAlignY(1);
    popup->setTitleColor(0, 0, 0);
    // The scaled size reaches the screen just for the centred styles 0 and 8. Styles 1 and 2 use a
    // fixed 22 and the small frame a fixed 35, whatever the caller passes.
    const int size = static_cast<int>(QbFunc::getFFontSizeQB(fontSize, 1));
    float seconds = 0;
    bool startNow = false;
    bool bySlot = false;
    if (big) {
        popup->setBtnBottom(3);
        popup->setBtnTextAdjust(-4);
        popup->setTextColor(255, 255, 255);
        popup->setUseXml(true);
        if (style == 8)
            popup->setLineSpace(10);
        const bool centred = style == 0 || style == 8;
        popup->setContentText("", centred ? size : 22, 45, style == 8 ? 16 : 76, 45);
        popup->setTextAlignX(centred ? 1 : 0);
        popup->setTextAlignY(centred ? 1 : 0);
        popup->setShowSpeed(style == 2 ? 3 : 2);
        addLargeButton(popup, QbFunc::getDataEnv(TextRow::kOk), 0);
        seconds = style == 2 ? 15.0f : 3.0f;
        bySlot = style == 1 || style == 2;
    } else if (small) {
        popup->setTextColor(255, 0, 0);
        if (style == 3)
            popup->setUseXml(true);
        popup->setContentText("", 35, 1, 1, -1);
        popup->setTextAlignX(1);
        popup->setTextAlignY(1);
        battle::addSmallOkButton(popup);
        seconds = 3.0f;
        if (style == 99) {
            popup->setUseKind(99);
            startNow = true;
        }
        bySlot = style == 3;
    }
    // The text goes in as an argument and not as the format, so a percent sign inside it is
    // printed as it is.
    const std::string message = QbFunc::QbFormat("%s", text.c_str());
    if (keep != 0) {
        popup->addMsg(QbMsg::kKindButton, seconds, 0, message.c_str());
    } else {
        popup->addMsg(QbMsg::kKindTimed, seconds, 0, message.c_str());
        popup->addMsg(QbMsg::kKindEnd, 0.0f, 0, "");
    }
    // Style 99 starts at once. Styles 1, 2 and 3 start unless the DisplaySpeed slot is 1, and
    // styles 0 and 8 take the branch with typing turned off even when that slot holds another
    // value.
    if (startNow || (bySlot && QbFunc::getGInt(IntSlot::DisplaySpeed) != 1))
        popup->startShowMsg();
    else
        popup->setTyping(false, false, 0);
    addChild(popup, kPopupZ);
}

// The mode decides which title is used and how it is shown; a mode outside 0 to 4 opens no popup.
void QbPkOne::showBattleInfo()
{
    switch (m_nOnline) {
    case 0:
        // A stage beyond the stored pass number gets the long title, a stage already passed gets a
        // short line with its number. With 5 stored, stage 6 takes the long form and stage 5 the
        // short one.
        if (m_nStageNo > shQbEvn.getIntegerForKey("QbLetPk_PassNum"))
            showInfo(m_sBattleTitle, 0, 2, 24);
        else
            showInfo(QbFunc::formatChecked(QbFunc::getDataEnv(kStageRow), { m_nStageNo, m_sBattleTitle2 }), 0,
                3, 24);
        break;
    case 1:
        showInfo(m_sBattleTitle2, 0, 0, 28);
        break;
    case 2:
    case 4:
        showInfo(m_sBattleTitle, 0, 0, 24);
        break;
    case 3:
        // The quiz replaces the plain opening once ARMY_P26 is 1 or more.
        if (shQbEvn.getIntegerForKey("ARMY_P26") >= 1)
            showInfoWithQA(m_sBattleTitle2, 28);
        else
            showInfo(m_sBattleTitle2, 0, 0, 28);
        break;
    default:
        break;
    }
}

// Draws a question, puts it under the opening text and offers one button per answer. The verdict
// travels in the tag of the pressed button, which popQAButtonCallback receives through the popup.
void QbPkOne::showInfoWithQA(const std::string& text, float fontSize)
{
    platform::RefPtr<QbQa> quiz = makeRecord<QbQa>();
    quiz->setQA();
    PopMsgLayer* popup = PopMsgLayer::createLarge();
    if (popup == nullptr)
        return;
    popup->setTextColor(255, 255, 255);
    popup->setUseXml(true);
    popup->setContentText("", static_cast<int>(QbFunc::getFFontSizeQB(fontSize, 1)), 45, 76, 45);
    popup->setTextAlignX(1);
    popup->setTextAlignY(1);
    popup->setCallbackFunc(this, &QbPkOne::popQAButtonCallback);
    const std::string message = text + "^" + QbFunc::getDataEnv(kQuizRow) + quiz->m_strQuestion;
    popup->addMsg(QbMsg::kKindButton, 3.0f, 0, message.c_str());
    addLargeButton(popup, QbFunc::getDataEnv(TextRow::kNo), 0);
    std::string asked = quiz->m_strQuestion;
    for (int i = 0; i < quiz->getTotalNum(); ++i) {
        // The right answer has tag 1, the others 100 plus their index, and the button that
        // declines has 0. With three answers and the right one at index 2, the tags are 100, 101
        // and 1. Changing these values means changing the callback too.
        addLargeButton(popup, quiz->m_strAnswer[i], i == quiz->m_nRightIndex ? 1 : 100 + i);
        asked += "#" + std::to_string(i) + ":" + quiz->m_strAnswer[i];
    }
    // The slot keeps the question and its answers in one string, such as
    // "question#0:first#1:second", in the order of the buttons.
    QbFunc::setGString(StringSlot::QuizText, asked);
    popup->setTyping(false, true, 0);
    addChild(popup, kPopupZ);
}

// When no number can be shown, the end step is called directly, so whatever waits for it still
// goes on. bloodShowEnd must therefore accept a null node.
void QbPkOne::showBlood(int x, int y, int value, int side)
{
    if (!showBloodPopup(x, y, value, side, bindNodeCallback(this, &QbPkOne::bloodShowEnd)))
        bloodShowEnd(nullptr);
}

// Without a player the result is an empty string, the same type of answer a caller gets from the
// lookup by skill kind and level range.
std::string QbPkOne::getNewSkill(int fromLevel, int toLevel) const
{
    return m_pPlayer ? battle::newSkillName(m_pPlayer->m_nSkillKind, fromLevel, toLevel) : std::string();
}

void QbPkOne::initProfile(int side, int alignX, int alignY)
{
    QbProfile* card = QbProfile::create("mg001.png");
    if (card == nullptr)
        return;
    card->setAlignX(alignX);
    card->setAlignY(alignY);
    // The colours follow the label numbers used in updateProfileAll: name, HP, MP, level, speed,
    // luck. The initialiser has six entries, so a smaller kLabelCount would not compile.
    const platform::Color3B colours[QbProfile::kLabelCount] = { { 255, 255, 51 }, { 255, 204, 204 },
        { 204, 255, 255 }, { 204, 204, 204 }, { 255, 255, 255 }, { 255, 255, 255 } };
    for (int i = 0; i < QbProfile::kLabelCount; ++i)
        card->setTextColor(i, colours[i].r, colours[i].g, colours[i].b);
    (side != 0 ? m_pProfileEnemy : m_pProfilePlayer) = card;
    // The card must already be stored in its member here, since updateProfileAll finds it by side
    // and not by argument.
    updateProfileAll(side);
    addChild(card, 10);
}

namespace {

std::string hpLine(const PlayerV2& f)
{
    return QbFunc::QbFormat("HP:%d/%d", f.m_nHp, f.m_nMaxHp);
}

std::string mpLine(const PlayerV2& f)
{
    return QbFunc::QbFormat("MP:%d/%d", f.m_nMp, f.m_nMaxMp);
}

} // namespace

// Kind 10 refreshes the player's HP and MP, kind 11 the enemy's. Kind 0 refreshes the player's HP
// and the enemy's MP, and another value does the reverse: the player's MP and the enemy's HP.
// Recruiting passes 10 because its price is paid from both of the player's values.
void QbPkOne::updateProfile(int kind)
{
    QbProfile* own = m_pProfilePlayer.get();
    QbProfile* their = m_pProfileEnemy.get();
    PlayerV2* player = m_pPlayer.get();
    PlayerV2* enemy = m_pEnemy.get();
    const bool ownHp = kind == 0 || kind == 10;
    const bool ownMp = kind == 10 || (kind != 0 && kind != 11);
    const bool theirHp = kind == 11 || (kind != 0 && kind != 10);
    const bool theirMp = kind == 0 || kind == 11;
    if (own && player) {
        if (ownHp)
            own->setContentText(1, hpLine(*player));
        if (ownMp)
            own->setContentText(2, mpLine(*player));
    }
    if (their && enemy) {
        if (theirHp)
            their->setContentText(1, hpLine(*enemy));
        if (theirMp)
            their->setContentText(2, mpLine(*enemy));
    }
}

// Fills the six labels from the figure, while updateProfile touches just labels 1 and 2. Values
// other than HP and MP that change during the duel need this call to appear. A missing card or
// figure makes it do nothing.
void QbPkOne::updateProfileAll(int side)
{
    QbProfile* card = side != 0 ? m_pProfileEnemy.get() : m_pProfilePlayer.get();
    PlayerV2* figure = side != 0 ? m_pEnemy.get() : m_pPlayer.get();
    if (card == nullptr || figure == nullptr)
        return;
    card->setContentText(0, figure->getName());
    card->setContentText(1, hpLine(*figure));
    card->setContentText(2, mpLine(*figure));
    card->setContentText(3, figure->getLvKindName(false));
    card->setContentText(
        4, QbFunc::formatChecked(QbFunc::getDataEnv(battle::kSpeedRow), { figure->getBattlePower(7) }));
    card->setContentText(
        5, QbFunc::formatChecked(QbFunc::getDataEnv(battle::kLuckRow), { figure->getBattlePower(8) }));
}

// Either card may be absent, as initProfile stores none when creation fails, so both are checked.
void QbPkOne::setProfileVisible(bool visible)
{
    for (QbProfile* card : { m_pProfilePlayer.get(), m_pProfileEnemy.get() }) {
        if (card)
            card->setVisible(visible);
    }
}
