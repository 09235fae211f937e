// The popups the army battle and the duel share.
#include "battle/BattlePopups.h"

#include "core/PopMsgLayer.h"
#include "core/QbFunc.h"
#include "core/TextRows.h"
#include "model/PlayerV2.h"

namespace battle {

namespace {

constexpr int kLeaveQuestionRow = 4;
constexpr int kLeaveRow = 50;
constexpr int kStayRow = 51;
constexpr int kExpRow = 402;

const platform::Color3B kSmallCaption { 239, 233, 227 };

// Shared builder of the damage, experience and status-word popups, which differ in alignment, use
// kind, colour, seconds and font size. It returns null when the popup cannot be made, and its
// callers pass that null on. The queue is only filled here, so nothing is started before the
// battle has added the popup.
PopMsgLayer* floatingPopup(int x, int y, int alignX, int alignY, int textAlignX, int textAlignY, int useKind,
    platform::Color3B text, float seconds, const std::string& message, int fontSize)
{
    PopMsgLayer* popup = PopMsgLayer::create("blood.png");
    if (popup == nullptr)
        return nullptr;
    popup->setAlignX(alignX);
    popup->setAlignY(alignY);
    popup->setTextAlignX(textAlignX);
    popup->setTextAlignY(textAlignY);
    popup->setPos(x, y);
    popup->setTitleColor(0, 0, 0);
    popup->setUseKind(useKind);
    popup->setTextColor(text.r, text.g, text.b);
    // The order matters: the words stay for the given seconds, then the end entry is reached. Put
    // first, the end entry would come before the words were shown.
    popup->addMsg(QbMsg::kKindTimed, seconds, 0, message.c_str());
    popup->addMsg(QbMsg::kKindEnd, 0.0f, 0, "");
    popup->setContentText("", fontSize, 1, 1, -1);
    addSmallOkButton(popup);
    return popup;
}

} // namespace

// The popup must not be null; the builders here check theirs before they call this.
void addSmallOkButton(PopMsgLayer* popup)
{
    popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png",
        QbFunc::getDataEnv(TextRow::kOk).c_str(), 0, kSmallCaption);
}

PopMsgLayer* quitPopup(platform::Color3B text, NodeCallback onPress)
{
    PopMsgLayer* popup = PopMsgLayer::create("popback.png");
    if (popup == nullptr)
        return nullptr;
    popup->setAlignX(1);
    popup->setAlignY(1);
    popup->setTitleColor(0, 0, 0);
    popup->setTextColor(text.r, text.g, text.b);
    popup->addMsg(QbMsg::kKindButton, 3.0f, 0, QbFunc::getDataEnv(kLeaveQuestionRow).c_str());
    popup->setBtnTextAdjust(4);
    popup->setBtnBottom(20);
    popup->setContentText("", 24, 20, 30, 5);
    // One callback serves both buttons, which it tells apart by their tags: 1 leaves, 0 stays.
    // BattleLayer::popButtonCallback relies on the same numbers.
    popup->setCallbackFunc(std::move(onPress));
    popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png",
        QbFunc::getDataEnv(kLeaveRow).c_str(), 1, kSmallCaption);
    popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png", QbFunc::getDataEnv(kStayRow).c_str(),
        0, kSmallCaption);
    popup->setTyping(false, true, 0);
    return popup;
}

PopMsgLayer* talkPopup(PlayerV2& figure, const std::string& text, bool enemy, bool typing)
{
    PopMsgLayer* popup = PopMsgLayer::create("talkback.png");
    if (popup == nullptr)
        return nullptr;
    const platform::Rect box = figure.getBoundingBox();
    // The bubble is given the figure's corner and its size at this moment, with fractions cut off:
    // a width of 63.9 goes in as 63.
    popup->setRoleSize(figure.getLeftBottomPosX(), figure.getLeftBottomPosY(),
        static_cast<int>(box.size.width), static_cast<int>(box.size.height));
    popup->setTitleColor(255, 0, 0);
    if (enemy)
        popup->setTextColor(0, 153, 51);
    else
        popup->setTextColor(102, 102, 102);
    popup->setContentText("", 24, 15, 8, 5);
    popup->addMsgArray(QbMsg::kKindTimed, 200, 0, text.c_str());
    addSmallOkButton(popup);
    popup->setTyping(typing, false, 2000);
    return popup;
}

PopMsgLayer* bloodPopup(int x, int y, int damage, int side, NodeCallback onEnd)
{
    const int align = side != 0 ? 6 : 8;
    // The minus sign is put in front here, so damage is passed as a positive amount: 35 reads
    // "-35".
    PopMsgLayer* popup
        = floatingPopup(x, y, align, 6, align, 6, 1, { 255, 0, 0 }, 1.2f, "-" + std::to_string(damage), 35);
    // Without a popup onEnd is dropped uncalled, so a caller that waits for it has to handle the
    // null itself.
    if (popup)
        popup->setCallbackFunc(std::move(onEnd));
    return popup;
}

PopMsgLayer* expPopup(int x, int y, int exp)
{
    return floatingPopup(x, y, 8, 6, 8, 6, 4, { 204, 255, 204 }, 1.0f,
        QbFunc::formatChecked(QbFunc::getDataEnv(kExpRow), { exp }), 25);
}

PopMsgLayer* statusWordPopup(int x, int y, int row, platform::Color3B colour)
{
    return floatingPopup(x, y, 9, 6, 1, 2, 2, colour, 1.0f, QbFunc::getDataEnv(row), 35);
}

} // namespace battle
