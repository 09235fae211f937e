// The write-a-message popup: building, the message check and the "qb_writemsg" exchange.
#include "screens/QbUserMsg.h"

#include "core/HomeExchange.h"
#include "core/PictureSprite.h"
#include "core/QbFunc.h"
#include "model/QbFuncRecords.h"
#include "platform/MenuItemSprite.h"
#include "platform/ScaleTo.h"
#include "screens/PopupFrame.h"
#include "screens/ScreenParts.h"

namespace {

// The popup shows its own status line; unanswered and short replies show row 224.
constexpr ExchangeCommand kWriteMsgCommand { "qb_writemsg", 191, Closing::Closed, 2, 0, 224 };
constexpr int kSendRow = 164;
constexpr int kCancelRow = 51;
constexpr int kHintRow = 166;
constexpr int kBadMessageRow = 167;
constexpr int kSendingRow = 477;
constexpr int kMessageKind = 15;

} // namespace

// The flag is reset here, so an opener must call setUseFlag after create(). It must also do so
// before adding the popup, because build reads the flag and the title row once.
bool QbUserMsg::init()
{
    if (!PopupScreen::init())
        return false;
    m_bMenuEnabled = true;
    m_nUseFlag = 0;
    return true;
}

// The limit counts bytes, not characters. Thirty characters of three UTF-8 bytes each make exactly
// 90 and pass; one more makes 93 and is refused.
bool QbUserMsg::isSendable(std::string_view message)
{
    if (message.empty() || message.size() > kMaxMessageBytes)
        return false;
    // A string_view need not end in a null byte, so the text is copied before it is passed on as a
    // C string.
    const std::string text(message);
    return QbFunc::isCanInput2(text.c_str());
}

// A node can enter a scene more than once. m_built keeps a second entry from adding all the
// children again.
void QbUserMsg::onEnter()
{
    Layer::onEnter();
    if (m_built)
        return;
    m_built = true;
    build();
}

void QbUserMsg::build()
{
    background() = pictureSprite("mg117.png");
    background()->setPosition(QbFunc::getCenterDesion());
    addChild(background().get(), 2); // above the popup's own depth 0, unlike the other popups
    // The corner points are taken from the placed background, and every later position derives
    // from them, so the background must be positioned first.
    m_points = LayoutPoints::around(background()->getPosition(), background()->getContentSize());

    const float f = QbFunc::getFFontSizeQB(22, 1);
    const float g = QbFunc::getFFontSizeQB(20, 1);
    platform::Label* title = screens::makeLabel(QbFunc::getDataEnv(m_nTitleNo), f, { 255, 255, 102 },
        { 0.0f, 1.0f }, QbFunc::ccpAddQb(m_points.leftTop, { 10.0f, -10.0f }));
    addChild(title, 3);
    // The status label starts 8 to the right of the title's end, so its place follows the length
    // of the title text.
    m_pLabelMsg = screens::makeLabel("", f, { 255, 204, 204 }, { 0.0f, 1.0f },
        QbFunc::ccpAddQb(title->getPosition(), { title->getContentSize().width + 8, 0.0f }));
    m_pLabelMsg->setHorizontalAlignment(platform::TextHAlignment::Left);
    addChild(m_pLabelMsg.get(), 3);

    m_pMenu = platform::Menu::create();
    m_pMenu->setPosition(0.0f, 0.0f);
    addChild(m_pMenu.get(), 3);
    platform::MenuItemSprite* send = screens::frameButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png",
        "btn_jiaowen_d_64_32.png", [this](platform::Ref* sender) { menuCallback(sender); });
    send->setTag(kTagSend);
    send->setAnchorPoint({ 1.0f, 0.0f });
    send->setPosition(QbFunc::ccpAddQb(m_points.rightBottom, { -10.0f, 6.0f }));
    screens::addButtonCaption(send, QbFunc::getDataEnv(kSendRow), g);
    // The button is hidden rather than left out, because the cancel button takes its position and
    // width from it.
    send->setVisible(m_nUseFlag != 1);
    m_pMenu->addChild(send);
    platform::MenuItemSprite* cancel
        = screens::frameButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png", "btn_jiaowen_d_64_32.png",
            [this](platform::Ref* sender) { menuCallback(sender); });
    cancel->setTag(kTagCancel);
    cancel->setAnchorPoint({ 1.0f, 0.0f });
    // Both buttons are anchored at their right edge. Moving left by the send button's width plus
    // 12 leaves a gap of 12 between them.
    cancel->setPosition(
        QbFunc::ccpAddQb(send->getPosition(), { -12.0f - send->getContentSize().width, 0.0f }));
    screens::addButtonCaption(cancel, QbFunc::getDataEnv(kCancelRow), g);
    m_pMenu->addChild(cancel);

    m_pEditBox = platform::EditBox::create({ m_points.size.width - 30, 30.0f }, "backi1.png");
    m_pEditBox->setDelegate(this);
    m_pEditBox->setAnchorPoint({ 0.0f, 1.0f });
    m_pEditBox->setPosition(QbFunc::ccpAddQb(m_points.leftTop, { 15.0f, -40.0f }));
    m_pEditBox->setFontColor(platform::Color3B::Black);
    // The double cast cuts the font size to a whole number, so 25.7 becomes 25.
    m_pEditBox->setFont(QbFunc::getFontName(), static_cast<float>(static_cast<int>(g + 5)));
    m_pEditBox->setPlaceHolder("");
    m_pEditBox->setText("");
    // The box accepts more than may be sent; isSendable enforces the 90-byte limit when the player
    // presses send.
    m_pEditBox->setMaxLength(200);
    m_pEditBox->setInputMode(platform::EditBox::InputMode::Any);
    m_pEditBox->setReturnType(platform::EditBox::KeyboardReturnType::Default);
    addChild(m_pEditBox.get(), 10);

    addChild(
        screens::makeLabel(m_nUseFlag == 1 ? std::string() : QbFunc::getDataEnv(kHintRow), g,
            platform::Color3B::White, { 0.0f, 1.0f },
            QbFunc::ccpAddQb(m_pEditBox->getPosition(), { 0.0f, -m_pEditBox->getContentSize().height - 5 })),
        10);

    // The popup starts with no width and opens sideways to full size in half a second.
    setScaleX(0.0f);
    setScaleY(1.0f);
    runAction(platform::ScaleTo::create(0.5f, 1.0f, 1.0f));
}

// Typing clears the last status text, such as a refusal. The box is disabled while a message is
// out, so editing does not wipe the sending text.
void QbUserMsg::editBoxTextChanged(platform::EditBox*, const std::string&)
{
    if (m_pLabelMsg)
        m_pLabelMsg->setString({});
}

// m_bMenuEnabled has to follow the menu's state, because keyBackClicked tests it to ignore the
// back key during a send.
void QbUserMsg::setMenuEnabled(bool enabled)
{
    QbFunc::setMenuChildrenEnable(m_pMenu.get(), enabled);
    m_bMenuEnabled = enabled;
}

// Cancel takes the same path as the back key. A send turns the menu off before anything else,
// which stops a second press; a message that fails the check turns it on again, while a good one
// leaves it off until the reply.
void QbUserMsg::menuCallback(platform::Ref* sender)
{
    const int tag = static_cast<platform::Node*>(sender)->getTag();
    if (tag == kTagCancel) {
        keyBackClicked();
        return;
    }
    if (tag != kTagSend)
        return;
    setMenuEnabled(false);
    if (!isSendable(m_pEditBox->getText())) {
        m_pLabelMsg->setString(QbFunc::getShownRow(kBadMessageRow));
        setMenuEnabled(true);
        return;
    }
    m_pLabelMsg->setString({});
    toWriteMsg();
}

// Expects a message that isSendable accepted, since it adds the text to the body unchecked. The
// box is locked first, so the text on screen stays the text that was sent. The fields are added in
// a fixed order with the message last, and that order is part of the request.
void QbUserMsg::toWriteMsg()
{
    m_pEditBox->setEnabled(false);
    m_pLabelMsg->setString(QbFunc::getShownRow(kSendingRow));
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(QbFunc::getVerNo())
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(QbFunc::getGString(StringSlot::OpponentId))
        .add(kMessageKind)
        .add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode)
        .add(QbFunc::getGString(StringSlot::BattleTicket))
        .add(m_pEditBox->getText());
    HomeExchange::send(kWriteMsgCommand, body, this,
        [this](const ExchangeReply& reply) { onHttpRequestCompletedWriteMsg(reply); });
}

void QbUserMsg::onHttpRequestCompletedWriteMsg(const ExchangeReply& reply)
{
    // A screen its opener took away meanwhile is not touched again.
    if (!screens::isShownInRunningScene(this))
        return;
    // Success and resync close the popup with different results. Every remaining result shows its
    // failure text and unlocks the box and the menu; the typed message is left in the box, so it
    // can be sent again.
    switch (reply.result) {
    case ExchangeResult::Relogin:
        // The home scene's notice ends the game; the popup stays as it is under it.
        return;
    case ExchangeResult::Resync:
        closeQb(kResultClosed);
        return;
    case ExchangeResult::Success:
        m_pLabelMsg->setString({});
        closeQb(kResultSent);
        return;
    default:
        m_pLabelMsg->setString(QbFunc::shownText(reply.failureText(kWriteMsgCommand)));
        m_pEditBox->setEnabled(true);
        setMenuEnabled(true);
        return;
    }
}

// During a send m_bMenuEnabled is false, so neither the back key nor cancel can close the popup
// before the reply.
void QbUserMsg::keyBackClicked()
{
    if (!m_bMenuEnabled)
        return;
    m_pMenu->setEnabled(false);
    closeQb(kResultClosed);
}

void QbUserMsg::closeQb(int tag)
{
    answerAndClose(tag);
}
