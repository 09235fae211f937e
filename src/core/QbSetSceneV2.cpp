// The settings popup: building, the language cycle, the checks, "qb_sh_savepm" and the language change.
#include "core/QbSetSceneV2.h"

#include "core/PictureSprite.h"
#include "core/PopMsgLayer.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/ScreenHelpers.h"
#include "platform/Director.h"
#include "platform/MenuItemSprite.h"
#include "platform/ScaleTo.h"

namespace {

// Builds the dialog on its first entry and runs a save as a chain of steps. saveSetting locks the
// controls and compares the entries with the values in force; a changed password or e-mail passes
// through checkInputs and sendSavePm, and the reply handler stores what was sent before changeLang
// deals with a changed language. A language change alone skips the request. m_sentPass and
// m_sentEmail carry the sent values to the reply, while m_inputEnabled and m_restartPending tell
// the back key whether it may close the dialog.
constexpr int kSavePmPathRow = 196;
constexpr int kPassErrorRow = 532;
constexpr int kEmailErrorRow = 524;
constexpr int kNoReplyRow = 487;
constexpr int kNotKeptRow = 684;
constexpr int kPassNotKeptRow = 688;
constexpr int kEmailNotKeptRow = 689;
// The names take rows 576 to 578 and the notices 579 to 581, so the two ranges adjoin without
// overlapping.
constexpr int kLanguageNameRow = 575; // + language 1 to 3
constexpr int kRestartNoticeRow = 578; // + language 1 to 3

constexpr platform::Color3B kCaptionColour { 255, 255, 102 };
constexpr platform::Color3B kHintColour { 255, 255, 204 };

// Captions are two points above the button text, hints and the note two below.
float captionSize()
{
    return QbFunc::getFFontSizeQB(20) + 2;
}

float hintSize()
{
    return QbFunc::getFFontSizeQB(20) - 2;
}

} // namespace

bool QbSetSceneV2::init()
{
    if (!PopupScreen::init())
        return false;
    m_restartPending = false;
    m_inputEnabled = true;
    // The choice starts at the language in force, so a save without a tap on the language button
    // finds no language change.
    m_chosenLanguage = QbFunc::getGInt(IntSlot::Language);
    return true;
}

void QbSetSceneV2::onEnter()
{
    Layer::onEnter();
    // A node can enter a scene more than once; without the flag a second entry would add every
    // part again.
    if (!m_built) {
        m_built = true;
        build();
    }
}

platform::Label* QbSetSceneV2::addLabel(const std::string& text, float size, platform::Color3B color,
    platform::Vec2 anchor, platform::Vec2 position)
{
    platform::Label* label = screens::makeLabel(text, size, color, anchor, position);
    if (label)
        addChild(label, 3);
    return label;
}

// Each part is anchored at its left edge and placed from the one before. With the password's width
// of 125, the caption starts 15, the box 90 and the hint 225 to the right of the dialog's left
// edge.
platform::EditBox* QbSetSceneV2::addInputRow(int captionRow, float top, float boxWidth, const char* storedKey,
    int maxLength, platform::EditBox::InputMode mode, int depth, int hintRow)
{
    platform::Label* caption = addLabel(QbFunc::getDataEnv(captionRow), captionSize(), kCaptionColour,
        { 0.0f, 0.5f }, QbFunc::ccpAddQb(m_topLeft, { 15.0f, top }));
    platform::EditBox* box = platform::EditBox::create(platform::Size(boxWidth, 30.0f), "backi1.png");
    box->setAnchorPoint({ 0.0f, 0.5f });
    box->setPosition(QbFunc::ccpAddQb(caption->getPosition(), { 75.0f, 0.0f }));
    box->setFontColor(platform::Color3B::Black);
    box->setText(shQbEvn.getStringForKey(storedKey));
    box->setMaxLength(maxLength);
    box->setInputMode(mode);
    box->setReturnType(platform::EditBox::KeyboardReturnType::Done);
    // Lets editBoxTextChanged hear of typing in this box, which clears an old message.
    box->setDelegate(this);
    addChild(box, depth);
    addLabel(QbFunc::getDataEnv(hintRow), hintSize(), kHintColour, { 0.0f, 0.5f },
        QbFunc::ccpAddQb(box->getPosition(), { boxWidth + 10, 0.0f }));
    return box;
}

void QbSetSceneV2::build()
{
    background() = pictureSprite("mg114.png");
    background()->setPosition(QbFunc::getCenterDesion());
    addChild(background().get(), 2);
    // The picture has to be placed first, because the corner points below come from its size and
    // position, taken as its centre. They are in the dialog's coordinates, since the labels and
    // boxes are children of the dialog and not of the picture.
    m_boxSize = background()->getContentSize();
    m_boxPosition = background()->getPosition();
    const float halfW = m_boxSize.width / 2;
    const float halfH = m_boxSize.height / 2;
    m_bottomLeft = m_boxPosition + platform::Vec2(-halfW, -halfH);
    m_topRight = m_boxPosition + platform::Vec2(halfW, halfH);
    m_topLeft = m_boxPosition + platform::Vec2(-halfW, halfH);
    m_topCentre = m_boxPosition + platform::Vec2(0.0f, halfH);
    m_bottomRight = m_boxPosition + platform::Vec2(halfW, -halfH);
    m_bottomCentre = m_boxPosition + platform::Vec2(0.0f, -halfH);

    const float titleSize = QbFunc::getFFontSizeQB(22);
    platform::Label* title = addLabel(QbFunc::getDataEnv(117), titleSize, { 255, 255, 102 }, { 0.0f, 1.0f },
        QbFunc::ccpAddQb(m_topLeft, { 10.0f, -10.0f }));
    const float titleWidth = title->getContentSize().width;

    m_messageLabel = addLabel({}, titleSize - 2, { 255, 0, 0 }, { 0.0f, 1.0f },
        QbFunc::ccpAddQb(title->getPosition(), { titleWidth + 8, 0.0f }));
    m_messageLabel->setLineHeight(18.0f);
    m_messageLabel->setAlignment(platform::TextHAlignment::Left, platform::TextVAlignment::Top);
    // The label starts 10 + titleWidth + 8 from the left edge, so taking off 28 leaves a margin of
    // 10 on the right. In a box 400 wide with a title of 100 it runs from 118 to 390.
    m_messageLabel->setDimensions(m_boxSize.width - titleWidth - 28, 0.0f);

    m_menu = platform::Menu::create();
    // With the menu at the origin, its items can be placed by the dialog's corner points.
    m_menu->setPosition(0.0f, 0.0f);
    addChild(m_menu.get(), 3);

    const float buttonText = QbFunc::getFFontSizeQB(20);
    platform::MenuItemSprite* previous = nullptr;
    // The buttons are laid out from right to left: Save takes the corner, and Cancel's right edge
    // lies 12 beyond Save's left edge. The anchor at the bottom right makes this sum work for any
    // button width.
    for (int tag : { kTagSave, kTagCancel }) {
        platform::MenuItemSprite* button = screens::frameButton("btn_jiaowen_64_32.png",
            "btn_jiaowen_p_64_32.png", "btn_jiaowen_d_64_32.png", this, &QbSetSceneV2::menuCallback);
        button->setTag(tag);
        button->setAnchorPoint({ 1.0f, 0.0f });
        if (!previous)
            button->setPosition(QbFunc::ccpAddQb(m_bottomRight, { -10.0f, 6.0f }));
        else
            button->setPosition(
                previous->getPositionX() - previous->getContentSize().width - 12, previous->getPositionY());
        screens::addButtonCaption(button, QbFunc::getDataEnv(tag == kTagSave ? 50 : 51), buttonText,
            platform::Color3B::White, platform::Node::InvalidTag, 4.0f, 1);
        m_menu->addChild(button);
        previous = button;
    }

    // Language: caption, the cycling button and the chosen language's name.
    platform::Label* languageCaption = addLabel(QbFunc::getDataEnv(574), captionSize(), kCaptionColour,
        { 0.0f, 0.5f }, QbFunc::ccpAddQb(m_topLeft, { 15.0f, -70.0f }));
    platform::MenuItemSprite* languageButton = screens::frameButton(
        "btntonext.png", "btntonextp.png", "btntonextd.png", this, &QbSetSceneV2::btnToNextClicked);
    languageButton->setTag(kTagLanguage);
    languageButton->setAnchorPoint({ 0.0f, 0.5f });
    languageButton->setPosition(QbFunc::ccpAddQb(languageCaption->getPosition(), { 75.0f, 0.0f }));
    m_menu->addChild(languageButton);
    m_languageLabel = addLabel({}, captionSize(), { 9, 117, 168 }, { 0.0f, 0.5f },
        QbFunc::ccpAddQb(languageButton->getPosition(), { 35.0f, 0.0f }));
    m_languageLabel->setHorizontalAlignment(platform::TextHAlignment::Center);
    // Has to follow the creation of the label, as setLangName does nothing without one.
    setLangName();

    // Password and e-mail: caption, box, hint.
    m_passBox = addInputRow(
        526, -120.0f, 125.0f, "ARMY_PASS", 10, platform::EditBox::InputMode::SingleLine, 10, 1276);
    m_emailBox = addInputRow(
        485, -170.0f, 240.0f, "AM_HPEMAIL", 30, platform::EditBox::InputMode::EmailAddress, 3, 1277);

    // The box is anchored at half its height, so half the height reaches its lower edge and 5 more
    // gives the gap. For a height of 30 the note's top is 20 below the box's middle.
    platform::Label* note = addLabel(QbFunc::getDataEnv(1278), hintSize(), { 153, 255, 204 }, { 0.0f, 1.0f },
        QbFunc::ccpAddQb(
            m_emailBox->getPosition(), { 5.0f, -(m_emailBox->getContentSize().height / 2) - 5 }));
    note->setHorizontalAlignment(platform::TextHAlignment::Left);
    note->setDimensions(m_boxSize.width - 120, 0.0f);

    // Entry: grows from a vertical line.
    setScaleX(0.0f);
    setScaleY(1.0f);
    // Takes half a second; the height is at full scale already, so just the width changes.
    runAction(platform::ScaleTo::create(0.5f, 1.0f, 1.0f));
}

void QbSetSceneV2::setLangName()
{
    // A value outside 1 to 3 shows an empty name; 0, for one, would otherwise read row 575, which
    // is no language row.
    const bool known = m_chosenLanguage >= 1 && m_chosenLanguage <= 3;
    if (m_languageLabel)
        m_languageLabel->setString(QbFunc::shownText(
            known ? QbFunc::getDataEnv(kLanguageNameRow + m_chosenLanguage) : std::string()));
}

void QbSetSceneV2::btnToNextClicked(platform::Ref*)
{
    // Runs 1, 2, 3 and back to 1. Any other value also goes to 1, so one tap is enough to reach a
    // known language. The choice stays in the dialog until Save.
    m_chosenLanguage = m_chosenLanguage == 1 ? 2 : m_chosenLanguage == 2 ? 3 : 1;
    setLangName();
}

void QbSetSceneV2::editBoxTextChanged(platform::EditBox*, const std::string&)
{
    // Both boxes report here, so a change in either one clears the message of an earlier failed
    // save.
    if (m_messageLabel)
        m_messageLabel->setString({});
}

void QbSetSceneV2::menuCallback(platform::Ref* sender)
{
    auto* node = dynamic_cast<platform::Node*>(sender);
    if (!node)
        return;
    if (node->getTag() == kTagSave)
        saveSetting();
    else if (node->getTag() == kTagCancel)
        keyBackClicked();
}

void QbSetSceneV2::keyBackClicked()
{
    // The back key does not pass through the menu, so disabling the menu would not stop it. These
    // flags keep the dialog open while a request is out or the restart notice is up.
    if (!m_inputEnabled || m_restartPending)
        return;
    if (m_menu)
        m_menu->setEnabled(false);
    closeQb(kResultClosed);
}

void QbSetSceneV2::closeQb(int tag)
{
    answerAndClose(tag);
}

void QbSetSceneV2::setMenuEnabled(bool enabled)
{
    if (m_menu) {
        // The items are switched along with the menu so that they show their disabled frame; a
        // child that is no menu item is passed over.
        m_menu->setEnabled(enabled);
        for (platform::Node* child : m_menu->getChildren())
            if (auto* item = dynamic_cast<platform::MenuItem*>(child))
                item->setEnabled(enabled);
    }
    // Set even without a menu, because keyBackClicked relies on it.
    m_inputEnabled = enabled;
}

// A path that locks the dialog and then leaves it open for another try must unlock it again, or
// the buttons, the boxes and the back key all stay dead.
void QbSetSceneV2::setInputable(bool enabled)
{
    setMenuEnabled(enabled);
    if (m_passBox)
        m_passBox->setEnabled(enabled);
    if (m_emailBox)
        m_emailBox->setEnabled(enabled);
}

void QbSetSceneV2::setNewPass()
{
    // Fills the box without storing or sending; the next Save then treats the text as a changed
    // password.
    if (m_passBox)
        m_passBox->setText(QbFunc::getRandomPass(8));
}

bool QbSetSceneV2::checkInputs()
{
    // Both values are checked even when just one has changed, since the request carries both. The
    // boxes must exist, which the caller has tested.
    const std::string& pass = m_passBox->getText();
    const std::string& email = m_emailBox->getText();
    // The login screen refuses what isCanInput2 refuses; a password it would refuse could
    // never be used to log in again, so it is refused here too.
    const bool passOk = pass.size() >= 8 && pass.size() <= 10 && QbFunc::isCanInput(pass.c_str())
        && QbFunc::isCanInput2(pass.c_str());
    // The length is counted in bytes: 7 and 11 fail, 8 to 10 can pass. With both boxes wrong, the
    // password's message is the one shown.
    if (!passOk) {
        m_messageLabel->setString(QbFunc::getShownRow(kPassErrorRow));
        return false;
    }
    // An empty e-mail passes, so the player can take the address away again.
    const bool emailOk = email.empty() || (email.size() <= 30 && QbFunc::isCanInput(email.c_str()));
    if (!emailOk) {
        m_messageLabel->setString(QbFunc::getShownRow(kEmailErrorRow));
        return false;
    }
    m_messageLabel->setString({});
    return true;
}

void QbSetSceneV2::saveSetting()
{
    if (!m_passBox || !m_emailBox)
        return;
    // Locked before the comparison, so that neither typing nor a second tap can interfere while
    // the save runs.
    setInputable(false);
    // Kept in a member because the reply handler needs it to decide whether the language step
    // follows.
    m_languageChanged = m_chosenLanguage != QbFunc::getGInt(IntSlot::Language);
    m_passChanged = m_passBox->getText() != shQbEvn.getStringForKey("ARMY_PASS");
    m_emailChanged = m_emailBox->getText() != shQbEvn.getStringForKey("AM_HPEMAIL");
    if (!m_languageChanged && !m_passChanged && !m_emailChanged) {
        closeQb(kResultClosed);
        return;
    }
    // The account goes before the language: a refused password or e-mail leaves the language as it
    // was, and an accepted one continues to changeLang from the reply.
    if (m_passChanged || m_emailChanged) {
        toChangePassEmail();
        return;
    }
    changeLang();
}

void QbSetSceneV2::toChangePassEmail()
{
    if (!m_passBox || !m_emailBox)
        return;
    // On failure checkInputs has already put the reason on the message label, so unlocking is all
    // that is left to do.
    if (checkInputs())
        sendSavePm();
    else
        setInputable(true);
}

void QbSetSceneV2::sendSavePm()
{
    // The reply handler stores these copies and not the box texts, so the phone keeps exactly what
    // was sent.
    m_sentPass = m_passBox->getText();
    m_sentEmail = m_emailBox->getText();
    QbFunc::RequestBody body;
    // The values are added without names, so their order matters. The stored password and the
    // language in force come early, the new password, e-mail and chosen language near the end;
    // swapping a pair would mix old with new.
    body.add(shQbEvn.getStringForKey("ARMY_EMAIL"))
        .add(shQbEvn.getStringForKey("ARMY_PASS"))
        .add(shQbEvn.getStringForKey("ARMY_NAME"))
        .add(QbFunc::getGInt(IntSlot::Channel))
        .add(QbFunc::getVerNo())
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(m_sentPass)
        .add(m_sentEmail)
        .add(m_chosenLanguage)
        .add(QbFunc::G_nFmMode)
        .addEnd();
    QbFunc::sendRequest(QbFunc::getUrlQB(kSavePmPathRow), body.text(), "qb_sh_savepm", this,
        &QbSetSceneV2::onHttpRequestCompletedSavePm);
}

void QbSetSceneV2::onHttpRequestCompletedSavePm(platform::HttpClient*, platform::HttpResponse* response)
{
    const QbFunc::Reply reply = QbFunc::readReply(response, false);
    if (reply.readable && reply.code == 0) {
        // The server uses the new password from now on, so the phone must keep it even
        // when the dialog is gone by now.
        const QbEnv before = shQbEvn;
        // Compared with the copy taken before the two stores below; against the live values after
        // them, both tests would find no change.
        const bool passChanged = m_sentPass != before.getStringForKey("ARMY_PASS");
        const bool emailChanged = m_sentEmail != before.getStringForKey("AM_HPEMAIL");
        shQbEvn.setStringForKey("ARMY_PASS", m_sentPass.c_str());
        shQbEvn.setStringForKey("AM_HPEMAIL", m_sentEmail.c_str());
        // A new password that cannot be kept stays in use all the same: the server refuses
        // the old one from now on. Only a new e-mail alone goes back to the stored values.
        const bool kept = passChanged ? shQbEvn.saveEnvData() == 1 : shQbEvn.saveOrRestore(before);
        // From here on the work concerns the screen, so a dialog already closed stops here, and a
        // language chosen in it is dropped.
        if (!isOnScreen())
            return;
        if (!kept) {
            // Shown, so that the player can still log in with it after the next start. The
            // server has a new e-mail too, though the phone goes back to the old one.
            const char* what = passChanged ? m_sentPass.c_str() : m_sentEmail.c_str();
            // Must choose in the same order as the value above, so that text and value match. When
            // both changed, the password wins.
            const int row = passChanged ? kPassNotKeptRow : emailChanged ? kEmailNotKeptRow : kNotKeptRow;
            m_messageLabel->setString(
                QbFunc::shownText(QbFunc::formatChecked(QbFunc::getDataEnv(row), { what })));
            // The dialog stays open so that the value can be read. A changed language is not
            // stored in this pass and waits for another Save.
            setInputable(true);
            return;
        }
        // The language step comes last because it ends the game; the opener gets tag 8 just when
        // no language change follows.
        if (m_languageChanged)
            changeLang();
        else
            closeQb(kResultSaved);
        return;
    }
    // Tested before the on-screen check, so the notice comes up even if the dialog has been closed
    // meanwhile.
    if (reply.readable && (reply.code == 8055 || reply.code == 9136)) {
        // The re-login notice ends the game; the dialog stays disabled until then.
        QbFunc::toRelogin(reply.code);
        return;
    }
    if (!isOnScreen())
        return;
    // A refusal shows the server's own text, an unreadable reply a fixed row; the stored values
    // stay as they were in both cases.
    m_messageLabel->setString(
        QbFunc::shownText(reply.readable ? reply.message() : QbFunc::getDataEnv(kNoReplyRow)));
    setInputable(true);
}

void QbSetSceneV2::changeLang()
{
    // The notice promises the language at the next start: only once it is kept.
    if (QbFunc::setIntegerForKey("QB_LANGUAGE_CODE_SET", m_chosenLanguage) != 1) {
        m_messageLabel->setString(QbFunc::getShownRow(kNotKeptRow));
        setInputable(true);
        return;
    }
    // Set after the store has worked. On a failure the slot still holds the old language, so the
    // next Save sees the change again and retries.
    QbFunc::setGInt(IntSlot::Language, m_chosenLanguage);
    // The controls are still locked from saveSetting, and this flag holds off the back key as well
    // while the notice is up.
    m_restartPending = true;
    PopMsgLayer* popup
        = PopMsgLayer::createNotice(QbFunc::getDataEnv(kRestartNoticeRow + m_chosenLanguage), 24);
    if (!popup)
        return;
    popup->setCallbackFunc(this, &QbSetSceneV2::changeLangCallback);
    addChild(popup, 10);
}

void QbSetSceneV2::changeLangCallback(platform::Node*)
{
    // Nothing needs saving before the game ends, as changeLang stored the language before it
    // showed the notice.
    m_restartPending = false;
    // The next start reads the new language.
    platform::Director::getInstance()->end();
}
