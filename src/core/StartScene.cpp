// The start scene: creation, local save, account identity, version check, start message and menu.
#include "core/StartScene.h"

#include "core/HomeEntry.h"
#include "core/PictureSprite.h"
#include "core/PopMsgLayer.h"
#include "core/QbCreateArmy.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/SceneWithLayer.h"
#include "core/ScreenHelpers.h"
#include "core/TextRows.h"
#include "platform/Director.h"
#include "platform/HttpResponse.h"
#include "platform/MenuItemSprite.h"
#include "platform/Sprite.h"

namespace {

// Shown on screen only, as "1.36" through "%.2f"; the version check sends and compares getVerNo()
// instead, so changing one does not change the other.
constexpr double kDisplayVersion = 1.36;

// Day states of the version check.
constexpr int kDayFirstCheck = 1;
constexpr int kDayChecked = 2;
// The reply moves only state 1 to state 2, so without an army this state stays and "QB_LASD" is
// not written.
constexpr int kDayNoArmy = 3;

// Text rows of data file 1.
constexpr int kRowQuitQuestion = 3;
constexpr int kRowEnterCaption = 113;
constexpr int kRowStartCaptionArmy = 114;
constexpr int kRowConnecting = 161;
constexpr int kRowEntering = 163;
constexpr int kRowVersionPath = 200;
// Not a finished text: init fills the display version into this row.
constexpr int kRowVersionFormat = 566;
constexpr int kRowBrokenSave = 678;
constexpr int kRowCannotSave = 685;
constexpr int kRowPolicyPage = 679;
constexpr int kRowPolicyCaption = 681;
constexpr int kRowStartCaption = 682;
constexpr int kRowQuitCaption = 683;
constexpr int kRowLoginCaption = 1279;

// Fields of the version reply.
constexpr std::size_t kFieldNewest = 0;
// Looked at only when the newest version is above getVerNo(): 0 or 2 offers the update, 1 requires
// it.
constexpr std::size_t kFieldUpdateKind = 1;
constexpr std::size_t kFieldUpdateText = 2;
constexpr std::size_t kFieldNoticeText = 3;
constexpr std::size_t kFieldShareText = 6;
// Lies beyond the required fields, so it has its own size check: a reply of 7 to 13 fields is
// valid but carries no address.
constexpr std::size_t kFieldBaseAddress = 13;
// Field 6, the share text, is the highest one read without a further check, hence 7.
constexpr std::size_t kMinReplyFields = 7;

// Above the z-order 10 of this screen's other popups.
constexpr int kSignPopupZ = 12;

// init also measures this picture to space the buttons, so another picture moves the whole stack.
constexpr const char* kButtonNormal = "btn_hu_120-80.png";
constexpr const char* kButtonSelected = "btn_hu_120-80p.png";
constexpr const char* kButtonDisabled = "btn_hu_120-80d.png";

const platform::Color3B kWhite { 255, 255, 255 };
const platform::Color3B kRed { 255, 0, 0 };

// The date as decimal text. Both the comparison with "QB_LASD" and the writing of it use this
// form, so the two match within one day.
std::string today()
{
    return QbFunc::QbFormat("%lu", QbFunc::getDateQB());
}

} // namespace

platform::Scene* StartScene::scene()
{
    return sceneWithLayer<StartScene>();
}

StartScene* StartScene::create()
{
    return platform::createAutoreleased<StartScene>();
}

// Builds the whole screen with the menu hidden and leaves the save check and the request to
// onEnterTransitionDidFinish. A missing label or background is tolerated, but a missing menu fails
// the creation, because the later methods use m_menu without testing it.
bool StartScene::init()
{
    QbFunc::nSceneNumNow = 10;
    m_updateText.clear();
    m_noticeText.clear();
    // The home scene entered from here synchronises the army at once.
    HomeEntry::s_lastSyncSecond = 0;

    if (!platform::Layer::init())
        return false;
    m_mode = kModeNone;
    m_popupOpen = 0;

    addBackground("sg001.png", 2);
    addBackground("mg100.png", 3);

    const platform::Vec2 centre = QbFunc::getCenterDesion();
    const std::string font = QbFunc::getFontName();
    // Visible from the start until the reply or a broken save hides it; menuCallback shows it
    // again with another text.
    m_statusLabel = platform::Label::createWithTTF(
        QbFunc::getShownRow(kRowConnecting), font, QbFunc::getFFontSizeQB(22.0f));
    if (m_statusLabel) {
        m_statusLabel->setColor(kRed);
        m_statusLabel->setPosition(QbFunc::ccpAddQb(centre, platform::Vec2(0.0f, -155.0f)));
        addChild(m_statusLabel.get(), 3);
    }

    const std::string version = QbFunc::formatChecked(
        QbFunc::getDataEnv(kRowVersionFormat), { QbFunc::QbFormat("%.2f", kDisplayVersion) });
    if (platform::Label* versionLabel
        = platform::Label::createWithTTF(version, font, QbFunc::getFFontSizeQB(16.0f))) {
        versionLabel->setColor(kWhite);
        versionLabel->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
        versionLabel->setPosition(QbFunc::ccpAddQb(centre, platform::Vec2(-10.0f, -114.0f)));
        addChild(versionLabel, 4);
    }

    m_menu = platform::Menu::create();
    if (!m_menu)
        return false;
    m_menu->setPosition(0.0f, 0.0f);
    // Stacked up from the visible area's lower right corner, 5 points apart.
    const platform::Sprite* picture = QbFunc::getSpriteFromSpriteFrameCache(kButtonNormal);
    // The offsets are the buttons' lower edges. With h = 80 they are 40, 125 and 210, so the first
    // button ends at 120 and the next begins 5 points higher. Without the picture h is 0 and they
    // are 40, 45 and 50.
    const float h = picture ? picture->getContentSize().height : 0.0f;
    addButton(kTagStart, 40.0f, kRowStartCaption);
    addButton(kTagEnterOrQuit, h + 45.0f, kRowQuitCaption);
    addButton(kTagPolicyOrLogin, 2.0f * h + 50.0f, kRowPolicyCaption);
    m_menu->setVisible(false);
    addChild(m_menu.get(), 3);

    setKeyboardEnabled(true);
    return true;
}

void StartScene::addBackground(const char* picture, int z)
{
    platform::Sprite* sprite = pictureSprite(picture);
    if (!sprite)
        return;
    sprite->setPosition(QbFunc::getCenterDesion());
    addChild(sprite, z);
}

// A button whose item cannot be made is left out, and setCaption and setMenuWithPolicy cope with
// its absence. The caption gets kTagCaption so that setCaption can find it below the item.
void StartScene::addButton(int tag, float y, int captionRow)
{
    platform::MenuItemSprite* item = screens::frameButton(
        kButtonNormal, kButtonSelected, kButtonDisabled, this, &StartScene::menuCallback);
    if (!item)
        return;
    // The anchor is the item's lower right corner, so y measures up from the area's bottom and
    // captions or widths do not shift the right edge.
    item->setAnchorPoint(platform::Vec2(1.0f, 0.0f));
    item->setPosition(QbFunc::ccpAddQb(QbFunc::rightBottom(), platform::Vec2(-40.0f, y)));
    screens::addButtonCaption(
        item, QbFunc::getShownRow(captionRow), QbFunc::getFFontSizeQB(22.0f), kWhite, kTagCaption, 2.0f, 0);
    m_menu->addChild(item, 0, tag);
}

// Changes the label made by addButton in place; when the button or its caption is missing, nothing
// happens.
void StartScene::setCaption(int tag, int row, float size)
{
    platform::Node* item = m_menu->getChildByTag(tag);
    auto* caption = item ? dynamic_cast<platform::Label*>(item->getChildByTag(kTagCaption)) : nullptr;
    if (!caption)
        return;
    caption->setString(QbFunc::getShownRow(row));
    caption->setFontSize(size);
}

// Reads the settings store at each call, so the captions, the request and the button actions
// follow its present content, not a remembered answer.
bool StartScene::hasArmy()
{
    return !shQbEvn.getStringForKey("ARMY_NAME").empty();
}

bool StartScene::isOnScreen() const
{
    return screens::isShownInRunningScene(this);
}

// The order matters: the save check sets m_mode, which decides how the account identity is made,
// and the request comes last because its body carries that identity.
void StartScene::onEnterTransitionDidFinish()
{
    platform::Layer::onEnterTransitionDidFinish();
    // The scene can finish entering more than once; without this flag the save check and the
    // request would run again.
    if (m_shown)
        return;
    m_shown = true;
    m_menu->setEnabled(false);
    m_menu->setVisible(false);
    chkSaveFileOnStart();
    // The request body still needs an account id, so one is generated directly into the slot.
    if (m_mode == kModeBrokenSave) {
        // The account check would save the default store over the unreadable one.
        QbFunc::setGString(StringSlot::AccountId, QbFunc::genQbID());
    } else if (!QbFunc::chkQbIDPassEmail() && m_mode != kModeCannotSave) {
        // The mode test comes second in the condition, so the account check runs even when the
        // save check has already reported that nothing can be kept; only the second message is
        // held back.
        showCannotSave();
    }
    getHttpInfo();
}

// The marker has three outcomes: unreadable (no value) shows the broken-save message, false makes
// a new save, true loads the existing one. The caller learns of trouble through m_mode, not
// through the result.
int StartScene::chkSaveFileOnStart()
{
    // A store that cannot be read must not pass for a first start, whose new save would
    // replace the player's.
    const std::optional<bool> marker = QbFunc::readBoolForKey("QbFileXmlSaved_ZOLB");
    if (!marker) {
        showBrokenSave();
        return 1;
    }
    if (!*marker) {
        // Only a result of 1 counts as saved. After a failure the first start still goes on with
        // its starting values, and the message is shown once they are set.
        const bool saved = QbFunc::createNewSaveFile(0) == 1;
        QbFunc::initCaningValue();
        QbFunc::setIntegerForKey("QB_MAX_VERSION_NO", QbFunc::getVerNo());
        QbFunc::setGInt(IntSlot::PolicyAgreed, QbFunc::getIntegerForKey("QB_AGREE_POLICY"));
        if (!saved)
            showCannotSave();
        return 0;
    }
    QbFunc::setMusicOn(QbFunc::getBoolForKey("QbPlayMusic_ZOLB"));
    QbFunc::setEffOn(QbFunc::getBoolForKey("QbPlayEff_ZOLB"));
    QbFunc::setGInt(IntSlot::LittleHistoryShown, QbFunc::getIntegerForKey("QbOnlineLittleHisShowed_ZOLB"));
    QbFunc::setGInt(IntSlot::TipsShownCount, QbFunc::getIntegerForKey("QbOnlineTipsShowed_ZOLB"));
    QbFunc::setGInt(IntSlot::PolicyAgreed, QbFunc::getIntegerForKey("QB_AGREE_POLICY"));
    QbFunc::setGInt(IntSlot::DisplaySpeed, QbFunc::getIntegerForKey("QB_DISPLAY_SPEED"));
    // A save that can be read but not written is still played; the player hears of it once.
    if (readSaveData() == 0 && !QbFunc::canWriteKeys())
        showCannotSave();
    return 1;
}

// Any result other than 0 also switches to the broken-save mode, so a caller must not open another
// message after it.
int StartScene::readSaveData()
{
    int result = shQbEvn.readSaveData();
    if (result != 0)
        showBrokenSave();
    return result;
}

void StartScene::showBrokenSave()
{
    if (m_statusLabel)
        m_statusLabel->setVisible(false);
    // Above 10, so popButtonCallback2 ends the game, and the reply handler returns early on this
    // value.
    m_mode = kModeBrokenSave;
    showStartMsg(kRowBrokenSave);
}

void StartScene::showCannotSave()
{
    m_mode = kModeCannotSave;
    showStartMsg(kRowCannotSave);
}

// Sets the day state first, since the reply handler reads it, then sends the version request. It
// does not wait: the screen goes on when onHttpRequestCompleted is called.
void StartScene::getHttpInfo()
{
    int dayState = kDayNoArmy;
    // With an army, a stored date equal to today's gives 2, and another date or none gives 1;
    // without one the state stays 3.
    if (hasArmy())
        dayState = QbFunc::getStringForKey("QB_LASD") != today() ? kDayFirstCheck : kDayChecked;
    QbFunc::setGInt(IntSlot::DayState, dayState);

    using Body = QbFunc::RequestBody;
    // The settings value read the way the VIP helper of the records layer reads it.
    const long vipLevel = shQbEvn.getIntegerForKey("ARMY_VIPLV");
    // The body is 19 values joined by "^", and their positions carry the meaning, so unused places
    // are sent as 0 or empty. Each argument must match its format letter in type, hence 0L for %ld
    // and the casts for %d and %lld. A new value needs its place in both the format and the list.
    const std::string body = QbFunc::QbFormat("%d^%ld^%ld^%ld^%d^%d^%d^%d^%d^%d^%s^%lld^%s^%s^%s^%d^%s^%s^%s",
        QbFunc::getGInt(IntSlot::Channel), 0L, 0L, 0L, 0, 0, QbFunc::getVerNo(), static_cast<int>(vipLevel),
        0, 0, Body::clean(QbFunc::getGString(StringSlot::AccountId)).c_str(),
        static_cast<long long>(QbFunc::G_S_lnMaxExp),
        Body::clean(shQbEvn.getStringForKey("ARMY_NAME")).c_str(),
        Body::clean(shQbEvn.getStringForKey("ARMY_EMAIL")).c_str(),
        Body::clean(shQbEvn.getStringForKey("ARMY_PASS")).c_str(), QbFunc::getGInt(IntSlot::Language), "", "",
        Body::clean(QbFunc::getGString(StringSlot::PhoneInfo)).c_str());
    QbFunc::sendRequest(
        QbFunc::getUrlQB(kRowVersionPath), body, "chk_ver_qb", this, &StartScene::onHttpRequestCompleted, 5);
}

// Decides between menu, notice and update message. A failed request, an undecodable reply or one
// with too few fields leaves newest at 0 and is treated like "no update", so the player reaches
// the menu without a connection.
void StartScene::onHttpRequestCompleted(platform::HttpClient*, platform::HttpResponse* response)
{
    if (!isOnScreen())
        return;
    if (m_statusLabel)
        m_statusLabel->setVisible(false);
    // The broken-save message is open and its closing must end the game.
    if (m_mode == kModeBrokenSave)
        return;

    // The version reply carries no result code: any reply of 7 fields or more is news.
    FieldList fields;
    if (response && response->isSucceed()) {
        const auto& data = response->getResponseData();
        // A reply that cannot be decoded leaves the field list empty, which the size test below
        // then rejects.
        if (auto text = QbFunc::decodeForHttp(
                std::string_view(reinterpret_cast<const char*>(data.data()), data.size())))
            fields = FieldList(*text, '^', FieldList::EmptyLast::Drop);
    }
    int newest = 0;
    int updateKind = 0;
    if (fields.size() >= kMinReplyFields) {
        newest = fields.number(kFieldNewest);
        updateKind = fields.number(kFieldUpdateKind);
        m_updateText = fields.text(kFieldUpdateText);
        m_noticeText = fields.text(kFieldNoticeText);
        // The date is stored only after a usable reply, so after a failed check the next start on
        // the same day still counts as the first.
        if (QbFunc::getGInt(IntSlot::DayState) == kDayFirstCheck) {
            QbFunc::setStringForKey("QB_LASD", today().c_str());
            QbFunc::setGInt(IntSlot::DayState, kDayChecked);
        }
        QbFunc::setGString(StringSlot::ShareText, fields.text(kFieldShareText));
        // Index 13 needs at least 14 fields. An address of 5 bytes or fewer, an empty one
        // included, keeps the present m_strDomain.
        if (fields.size() > kFieldBaseAddress && fields.text(kFieldBaseAddress).size() > 5)
            QbFunc::m_strDomain = fields.text(kFieldBaseAddress);
    } else {
        m_updateText.clear();
        m_noticeText.clear();
    }

    // An equal or lower number means no update. Only then is the notice considered, so a pending
    // update takes precedence over it.
    if (newest <= QbFunc::getVerNo()) {
        // Counts bytes, not characters: a notice of 6 bytes goes straight to the menu, one of 7 is
        // shown.
        if (m_noticeText.size() >= 7) {
            m_mode = kModeNotice;
            showStartMsg(-2);
        } else {
            startReady();
        }
    } else if (updateKind == 0 || updateKind == 2) {
        m_mode = kModeUpdateOffered;
        showStartMsg(-1);
    } else if (updateKind == 1) {
        // Mode 12 is above the limit of 10 in popButtonCallback2, so closing this message ends the
        // game, while the offered update (2) leads on to the menu.
        m_mode = kModeUpdateRequired;
        showStartMsg(-1);
    }
    // Any other update kind leaves the menu hidden; only the quit question remains.
}

// The two negative values choose texts from the reply, so m_updateText or m_noticeText must be
// filled before the call. What closing does depends on m_mode, which callers set themselves.
void StartScene::showStartMsg(int which)
{
    std::string text;
    if (which == -2)
        text = m_noticeText;
    else if (which == -1)
        text = m_updateText;
    else
        text = QbFunc::getDataEnv(which);

    PopMsgLayer* popup = PopMsgLayer::createNotice(text, 23, true);
    if (!popup)
        return;
    popup->setShowSpeed(1);
    popup->setCallbackFunc(this, &StartScene::popButtonCallback2);
    // Blocks the back key's question until popButtonCallback2 clears it.
    m_popupOpen = 1;
    addChild(popup, 10);
}

void StartScene::popButtonCallback2(platform::Node*)
{
    m_popupOpen = 0;
    // The mode numbers are split at 10: 12 and 14 end the game, 2, 3 and 4 go on to the menu. A
    // new mode must be numbered on the side that fits.
    if (m_mode > 10) {
        QbFunc::endGame();
        return;
    }
    if (m_mode == kModeUpdateOffered || m_mode == kModeNotice || m_mode == kModeCannotSave)
        m_mode = kModeNone;
    startReady();
}

void StartScene::startReady()
{
    QbFunc::canShowAdChk();
    QbFunc::initAdBanner();
    QbFunc::hideAdBanner();
    setMenuWithPolicy();
}

void StartScene::showStartMsgTest(int)
{
    if (platform::Layer* sign = HomeEntry::signPopup(bindNodeCallback(this, &StartScene::popButtonCallback2)))
        addChild(sign, kSignPopupZ);
}

// Without an army the captions set by init stay. menuCallback makes the same hasArmy test, so each
// button does what its caption says.
void StartScene::setMenuWithPolicy()
{
    if (hasArmy()) {
        const float size = QbFunc::getFFontSizeQB(20.0f);
        setCaption(kTagPolicyOrLogin, kRowLoginCaption, size);
        setCaption(kTagStart, kRowStartCaptionArmy, size);
        setCaption(kTagEnterOrQuit, kRowEnterCaption, size);
        if (auto* start = dynamic_cast<platform::MenuItem*>(m_menu->getChildByTag(kTagStart))) {
            start->setVisible(false);
            start->setEnabled(false);
        }
    }
    // Undoes both steps of onEnterTransitionDidFinish, which hid the menu and disabled it.
    m_menu->setVisible(true);
    m_menu->setEnabled(true);
}

void StartScene::menuCallback(platform::Ref* item)
{
    auto* node = dynamic_cast<platform::Node*>(item);
    if (!node)
        return;
    // One answer for the whole press: the same tag means enter or quit, login or policy page,
    // depending on it.
    const bool army = hasArmy();
    switch (node->getTag()) {
    case kTagEnterOrQuit:
        if (!army) {
            // Branches that leave the screen disable or hide the menu first, so a second press
            // cannot start the action again. The policy page does not leave it, so there the menu
            // stays usable.
            m_menu->setEnabled(false);
            QbFunc::endGame();
            return;
        }
        if (m_statusLabel) {
            m_statusLabel->setString(QbFunc::getShownRow(kRowEntering));
            m_statusLabel->setVisible(true);
        }
        m_menu->setVisible(false);
        QbFunc::G_nFmMode = 0;
        QbFunc::setGInt(IntSlot::FootShown, 1);
        QbFunc::setGInt(IntSlot::BarMode, 0);
        QbFunc::setGInt(IntSlot::Entered, 1);
        // The short delay lets a frame with the new status text be drawn before enterHome builds
        // the home scene and holds up the main thread.
        scheduleOnce(&StartScene::scheduledWorkQb, 0.1f);
        return;
    case kTagPolicyOrLogin:
        if (!army) {
            QbFunc::openUrlQB(QbFunc::getDataEnv(kRowPolicyPage).c_str());
            return;
        }
        m_menu->setEnabled(false);
        // Set before the scene is made, so the value is in place while that scene is built: 0 from
        // the login button, 1 from the start button without an army.
        QbCreateArmy::m_LoginRegFlag = 0;
        platform::Director::getInstance()->replaceScene(QbCreateArmy::scene());
        return;
    case kTagStart:
        m_menu->setEnabled(false);
        // Pressing start counts as agreeing. The slot serves this run and the stored key the later
        // ones; a value of 1 or more is not written again.
        if (QbFunc::getGInt(IntSlot::PolicyAgreed) < 1) {
            QbFunc::setGInt(IntSlot::PolicyAgreed, 1);
            QbFunc::setIntegerForKey("QB_AGREE_POLICY", 1);
        }
        if (army) {
            QbFunc::G_nFmMode = 1;
            QbFunc::setGInt(IntSlot::FootShown, 1);
            QbFunc::setGInt(IntSlot::BarMode, 0);
            QbFunc::setGInt(IntSlot::Entered, 1);
            enterHome();
        } else {
            QbCreateArmy::m_LoginRegFlag = 1;
            platform::Director::getInstance()->replaceScene(QbCreateArmy::scene());
        }
        return;
    default:
        return;
    }
}

void StartScene::scheduledWorkQb(float)
{
    enterHome();
}

// When no home scene can be made, the start scene stays in place.
void StartScene::enterHome()
{
    if (platform::Scene* home = HomeEntry::scene())
        platform::Director::getInstance()->replaceScene(home);
}

// Builds the quit question with a callback of its own, so answering it neither reads nor changes
// m_mode and a reply arriving meanwhile is handled as usual.
void StartScene::keyBackClicked()
{
    if (m_popupOpen != 0)
        return;
    PopMsgLayer* popup = PopMsgLayer::create("popback.png");
    if (!popup)
        return;
    popup->setAlignX(1);
    popup->setAlignY(1);
    popup->setBtnBottom(25);
    popup->setTitleColor(0, 0, 0);
    popup->setTextColor(7, 101, 107);
    popup->addMsg(QbMsg::kKindButton, 3.0f, 0, QbFunc::getDataEnv(kRowQuitQuestion).c_str());
    popup->setContentText("", 25, 20, 20, 5);
    popup->setCallbackFunc(this, &StartScene::popButtonCallback);
    popup->setBtnTextAdjust(4);
    const platform::Color3B colour { 239, 233, 227 };
    // The 1 and the 0 after the captions tell the answers apart: popButtonCallback quits on tag 1
    // only.
    popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png",
        QbFunc::getDataEnv(TextRow::kYes).c_str(), 1, colour);
    popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png",
        QbFunc::getDataEnv(TextRow::kNo).c_str(), 0, colour);
    m_popupOpen = 1;
    popup->startShowMsg();
    addChild(popup, 10);
}

void StartScene::popButtonCallback(platform::Node* button)
{
    m_popupOpen = 0;
    if (button && button->getTag() == 1)
        QbFunc::endGame();
    // Enables the menu but does not show it: if the question was answered before the version
    // reply, the buttons stay hidden until setMenuWithPolicy.
    m_menu->setEnabled(true);
}

std::string StartScene::describe() const
{
    // Adds the mode as a number, for example " mode=14" for a broken save.
    return describeAs("StartScene") + " mode=" + std::to_string(m_mode);
}
