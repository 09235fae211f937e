// The registration and login scene: building, the two modes, the role choices, the input checks and the way
// out.
#include "core/QbCreateArmy.h"

#include "core/CsvUtil.h"
#include "core/FieldList.h"
#include "core/HomeEntry.h"
#include "core/PictureSprite.h"
#include "core/PopMsgLayer.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/QbRichText.h"
#include "core/SceneWithLayer.h"
#include "core/ScreenHelpers.h"
#include "core/StartScene.h"
#include "core/StringUtil.h"
#include "core/TextRows.h"
#include "platform/Blink.h"
#include "platform/Director.h"
#include "platform/RepeatForever.h"

// Builds the nodes of both modes once, on one panel, and then only switches which set is visible
// and takes input. m_LoginRegFlag picks the set, nonzero for registration; being static, it
// outlives the scene, so the next one opens in the mode last chosen. A confirm tap locks the
// inputs, runs chkInput and starts the request for the current mode. m_leaving is set once a scene
// change is decided, and the back key, the delayed work and isOnScreen consult it so that only one
// change happens.
int QbCreateArmy::m_LoginRegFlag = 1;

namespace {

// These tags let setLoginReg101 find a caption under its button again; buildMenu attaches the
// captions with them.
constexpr int kTagConfirmLabel = 1011;
constexpr int kTagSwitchLabel = 1021;
constexpr int kTagBackLabel = 1031;
constexpr int kBlinkActionTag = 7001;

constexpr const char* kButtonFrame = "button153-30.png";
constexpr const char* kInputFrame = "input156-38.png";
constexpr const char* kEditBoxFrame = "backi2.png";
constexpr const char* kRoleFrame = "frame140_178.png";

platform::Label* makeLabel(const std::string& text, float size, platform::Color3B color,
    platform::TextHAlignment alignment = platform::TextHAlignment::Center)
{
    // The text passes through shownText here, so callers hand over the raw row. Code that replaces
    // a label's string later has to convert it itself, as setStatus and showRole do.
    platform::Label* label = platform::Label::createWithTTF(QbFunc::shownText(text), QbFunc::getFontName(),
        size, platform::Size(), alignment, platform::TextVAlignment::Top);
    label->setColor(color);
    return label;
}

std::string itemAt(const std::vector<std::string>& items, int index)
{
    // Gives an empty string outside the list, so a text list shorter than its id list shows a
    // blank caption instead of reading past the end.
    return index >= 0 && static_cast<std::size_t>(index) < items.size() ? items[index] : std::string();
}

// The next index of a carousel of n choices, backwards or forwards, wrapping round.
int stepIndex(int index, int n, bool forward)
{
    // With no choices a backward step would otherwise give -1.
    if (n <= 0)
        return 0;
    // With n = 3, forward runs 0, 1, 2, 0 and backward from 0 gives 2. The >= and <= also bring an
    // index outside the range back into it.
    if (forward)
        return index >= n - 1 ? 0 : index + 1;
    return index <= 0 ? n - 1 : index - 1;
}

} // namespace

platform::Scene* QbCreateArmy::scene()
{
    return sceneWithLayer<QbCreateArmy>();
}

QbCreateArmy* QbCreateArmy::create()
{
    return platform::createAutoreleased<QbCreateArmy>();
}

bool QbCreateArmy::init()
{
    QbFunc::nSceneNumNow = 70;
    if (!Layer::init())
        return false;
    // The portraits' sheet is loaded once per run.
    if (QbFunc::getGInt(IntSlot::FaceSheetLoaded) == 0) {
        QbFunc::addToSpriteFrameCache("anllface.tnc", "allface.png");
        // The flag is kept outside the scene, so a later scene finds it set and skips the load.
        QbFunc::setGInt(IntSlot::FaceSheetLoaded, 1);
    }
    m_reserved = 0;
    m_password.clear();
    StringUtil* split = StringUtil::sharedStrUtil();
    // The ids and the texts are parallel lists: entry i of one describes entry i of the other, and
    // one index per role selects from both.
    m_mainRoleIds = split->split(QbFunc::getDataEnv(1108), "-");
    m_defRoleIds = split->split(QbFunc::getDataEnv(1109), "-");
    m_mainRoleTexts = split->split(QbFunc::getDataEnv(1116), "-");
    m_defRoleTexts = split->split(QbFunc::getDataEnv(1117), "-");
    m_mainRoleIndex = 0;
    m_defRoleIndex = 0;
    // The order matters: buildMenu hangs the menu on the panel, buildInputArea adds the role
    // frames and arrows to that menu, and setLoginReg101 uses nodes from both.
    buildBackdrop();
    buildMenu();
    buildInputArea();
    setLoginReg101();
    m_leaving = false;
    setKeyboardEnabled(true);
    return true;
}

// The panel lies above the backdrop and is the parent of the menu, captions and boxes, so their
// positions are measured in the panel's own space.
void QbCreateArmy::buildBackdrop()
{
    platform::Vec2 centre = QbFunc::getCenterDesion();
    m_backdrop = pictureSprite("sg001.png");
    m_backdrop->setPosition(centre);
    addChild(m_backdrop.get(), 1);
    m_panel = pictureSprite("mg103.png");
    m_panel->setPosition(centre);
    addChild(m_panel.get(), 2);
}

void QbCreateArmy::buildMenu()
{
    const platform::Size panel = m_panel->getContentSize();
    const float f = QbFunc::getFFontSizeQB(20, 1);
    m_menu = platform::Menu::create();
    // At the panel's origin, item positions in the menu equal positions in the panel. addRoleFrame
    // relies on this when it places a menu item by a caption that is a child of the panel.
    m_menu->setPosition(0.0f, 0.0f);
    m_panel->addChild(m_menu.get(), 2);

    struct ButtonPlace {
        int tag;
        platform::Vec2 anchor;
        platform::Vec2 position;
        int labelTag;
        // Points at the member that keeps the finished button, so one loop can fill three
        // different members.
        platform::RefPtr<platform::MenuItemSprite>* slot;
    };
    const ButtonPlace places[] = {
        { kTagConfirm, { 0.5f, 0.0f }, { panel.width / 2, 15.0f }, kTagConfirmLabel, &m_btnConfirm },
        { kTagSwitch, { 0.0f, 0.0f }, { 20.0f, 15.0f }, kTagSwitchLabel, &m_btnSwitch },
        { kTagBack, { 1.0f, 0.0f }, { panel.width - 20.0f, 15.0f }, kTagBackLabel, &m_btnBack },
    };
    for (const ButtonPlace& place : places) {
        platform::MenuItemSprite* button = screens::frameButton(
            kButtonFrame, kButtonFrame, kButtonFrame, this, &QbCreateArmy::menuCallback);
        button->setTag(place.tag);
        button->setAnchorPoint(place.anchor);
        button->setPosition(place.position);
        // Only the back button has a fixed text. The other two start empty because their words
        // depend on the mode, and setLoginReg101 fills them in.
        screens::addButtonCaption(button,
            place.tag == kTagBack ? QbFunc::getDataEnv(TextRow::kNo) : std::string(), f,
            platform::Color3B::White, place.labelTag, 0.0f, 1);
        m_menu->addChild(button);
        *place.slot = button;
    }
}

platform::Label* QbCreateArmy::addCaption(int row, platform::Vec2 position)
{
    platform::Label* caption
        = makeLabel(QbFunc::getDataEnv(row), QbFunc::getFFontSizeQB(20, 1) - 4, platform::Color3B::White);
    // Anchored at its top middle, so the position given is the top edge; addInputFrame and
    // addRoleFrame subtract the height from there to find the bottom.
    caption->setAnchorPoint({ 0.5f, 1.0f });
    caption->setPosition(position);
    m_panel->addChild(caption, 1);
    return caption;
}

platform::Sprite* QbCreateArmy::addInputFrame(platform::Label* caption)
{
    platform::Sprite* frame = QbFunc::getSpriteFromSpriteFrameCache(kInputFrame);
    frame->setAnchorPoint({ 0.5f, 1.0f });
    // Its top lies 2 below the caption's bottom, the offset in whole points.
    const int offset = static_cast<int>(caption->getContentSize().height + 2.0f);
    // A caption 23.5 high gives an offset of 25, not 25.5.
    frame->setPosition(caption->getPositionX(), caption->getPositionY() - static_cast<float>(offset));
    m_panel->addChild(frame, 1);
    return frame;
}

platform::EditBox* QbCreateArmy::addEditBox(
    platform::Sprite* frame, int maxLength, platform::EditBox::InputMode mode)
{
    platform::EditBox* box = platform::EditBox::create(platform::Size(120.0f, 34.0f), kEditBoxFrame);
    box->setAnchorPoint({ 0.5f, 0.5f });
    // The frame is anchored at its top and the box at its centre, hence half the frame's height
    // down.
    box->setPosition(frame->getPositionX(), frame->getPositionY() - frame->getContentSize().height / 2);
    box->setFont(QbFunc::getFontName(), 14.0f);
    box->setFontColor(platform::Color3B::White);
    box->setTextHorizontalAlignment(platform::TextHAlignment::Center);
    box->setReturnType(platform::EditBox::KeyboardReturnType::Done);
    box->setMaxLength(maxLength);
    box->setInputMode(mode);
    // As delegate, this scene hears each text change and clears the status line in
    // editBoxTextChanged.
    box->setDelegate(this);
    m_panel->addChild(box, 2);
    return box;
}

platform::MenuItemSprite* QbCreateArmy::addRoleFrame(platform::Label* caption, int tag, int textTag)
{
    platform::MenuItemSprite* frame
        = screens::frameButton(kRoleFrame, kRoleFrame, kRoleFrame, this, &QbCreateArmy::btnClicked);
    frame->setTag(tag);
    frame->setAnchorPoint({ 0.5f, 1.0f });
    frame->setPosition(
        caption->getPositionX(), caption->getPositionY() - caption->getContentSize().height - 2.0f);
    // Starts empty; showRole finds it by textTag and writes the name of the chosen role.
    platform::Label* label = makeLabel({}, QbFunc::getFFontSizeQB(20, 1), { 10, 102, 75 });
    label->setAnchorPoint({ 0.5f, 0.0f });
    label->setPosition(frame->getContentSize().width / 2, 10.0f);
    frame->addChild(label, 3, textTag);
    // The frame goes into the menu although it is placed by a caption on the panel, so disabling
    // the menu also stops the role choices.
    m_menu->addChild(frame);
    return frame;
}

void QbCreateArmy::addRoleArrows(platform::MenuItemSprite* frame, int prevTag, int nextTag)
{
    const platform::Size size = frame->getContentSize();
    // The frame's y is its top edge, so its middle lies half a height lower.
    const float middle = frame->getPositionY() - size.height / 2;
    // The previous arrow's tag alone decides which pair of members is filled; any tag but
    // kTagMainPrev fills the defence pair.
    const bool main = prevTag == kTagMainPrev;
    struct Arrow {
        int tag;
        const char* normal;
        const char* pressed;
        const char* disabled;
        float x; // the edge that lies 1 point inside the frame
        platform::Vec2 anchor;
        platform::RefPtr<platform::MenuItemSprite>* slot;
    };
    // The anchors put each arrow outside the frame with 1 point of overlap: a frame centred at x =
    // 100 and 140 wide has its left edge at 30, and the previous arrow's right edge comes to 31.
    const Arrow arrows[] = {
        { prevTag, "BtnToPre48.png", "BtnToPreP48.png", "BtnToPreD48.png",
            frame->getPositionX() - size.width / 2 + 1.0f, { 1.0f, 1.0f }, main ? &m_mainPrev : &m_defPrev },
        { nextTag, "BtnToNext48.png", "BtnToNextP48.png", "BtnToNextD48.png",
            frame->getPositionX() + size.width / 2 - 1.0f, { 0.0f, 1.0f }, main ? &m_mainNext : &m_defNext },
    };
    for (const Arrow& arrow : arrows) {
        platform::MenuItemSprite* item = screens::frameButton(
            arrow.normal, arrow.pressed, arrow.disabled, this, &QbCreateArmy::btnClicked);
        item->setTag(arrow.tag);
        item->setAnchorPoint(arrow.anchor);
        // Centred vertically on the frame.
        item->setPosition(arrow.x, middle + item->getContentSize().height / 2);
        m_menu->addChild(item);
        *arrow.slot = item;
    }
}

// Makes the nodes of both modes, which share the same area of the panel. They overlap until
// setLoginReg101 hides one set, so it has to run before the scene is shown.
void QbCreateArmy::buildInputArea()
{
    const platform::Size panel = m_panel->getContentSize();
    const float W = panel.width;
    const float H = panel.height;
    const float f = QbFunc::getFFontSizeQB(20, 1);

    platform::Label* heading = makeLabel(QbFunc::getDataEnv(239), f - 2, { 245, 202, 176 });
    heading->setPosition(W / 2, H - 20);
    m_panel->addChild(heading, 1);

    platform::Sprite* plate = QbFunc::getSpriteFromSpriteFrameCache("registTitle_200_73.png");
    plate->setAnchorPoint({ 0.0f, 1.0f });
    plate->setPosition(25.0f, H - 50);
    m_panel->addChild(plate, 1);
    m_titleLabel = makeLabel({}, f + 6, { 243, 218, 4 }, platform::TextHAlignment::Left);
    m_titleLabel->setPosition(plate->getContentSize().width / 2 - 10, plate->getContentSize().height / 2);
    plate->addChild(m_titleLabel.get(), 5);

    m_statusLabel = makeLabel({}, f - 2, { 255, 0, 0 }, platform::TextHAlignment::Left);
    m_statusLabel->setDimensions(W - 55, 0.0f);
    // With the anchor at the bottom left, a taller message grows upwards from y = 52 and stays
    // clear of the buttons' side.
    m_statusLabel->setAnchorPoint({ 0.0f, 0.0f });
    m_statusLabel->setPosition(50.0f, 52.0f);
    m_panel->addChild(m_statusLabel.get(), 1);

    // Registration: army name and home name, then the two role choices below them.
    m_regNameCaption = addCaption(1111, { W / 4 + 25, H - 130 });
    // The two columns lie evenly about the middle: for a width of 400 they are at 125 and 275.
    m_regHomeCaption = addCaption(1113, { 3 * W / 4 - 25, H - 130 });
    m_regNameFrame = addInputFrame(m_regNameCaption.get());
    m_regHomeFrame = addInputFrame(m_regHomeCaption.get());
    m_regNameBox = addEditBox(m_regNameFrame.get(), 5, platform::EditBox::InputMode::SingleLine);
    m_regHomeBox = addEditBox(m_regHomeFrame.get(), 5, platform::EditBox::InputMode::SingleLine);
    // The top of the role captions, 15 below the bottom of the home-name frame; both captions use
    // it and so stay level.
    const float roleTop = m_regHomeFrame->getPositionY() - m_regHomeFrame->getContentSize().height - 15;
    m_mainRoleCaption = addCaption(1106, { m_regNameCaption->getPositionX(), roleTop });
    m_defRoleCaption = addCaption(1107, { m_regHomeCaption->getPositionX(), roleTop });

    // Login: army name and password, with the note under the password.
    m_loginNameCaption = addCaption(1111, { W / 4 + 25, H - 200 });
    m_loginPassCaption = addCaption(526, { 3 * W / 4 - 25, H - 200 });
    m_loginNameFrame = addInputFrame(m_loginNameCaption.get());
    m_loginPassFrame = addInputFrame(m_loginPassCaption.get());
    // The same limit of 5 as the registration box, so a name that could be typed there also fits
    // here.
    m_loginNameBox = addEditBox(m_loginNameFrame.get(), 5, platform::EditBox::InputMode::SingleLine);
    m_loginPassBox = addEditBox(m_loginPassFrame.get(), 50, platform::EditBox::InputMode::EmailAddress);

    m_loginNote = QbRichText::create();
    m_loginNote->setFontFace(QbFunc::getFontName());
    m_loginNote->setFontSize(f - 1);
    m_loginNote->setHorizontalAlignment(platform::TextHAlignment::Left);
    m_loginNote->setVerticalSpace(1.0f);
    m_loginNote->ignoreContentAdaptWithSize(false);
    m_loginNote->setContentSize(platform::Size(220.0f, 0.0f));
    m_loginNote->setTextWithXML_QB(QbFunc::getDataEnv(74));
    m_loginNote->setAnchorPoint({ 0.0f, 1.0f });
    const platform::Size passFrame = m_loginPassFrame->getContentSize();
    // The password frame is anchored at its top middle, so this puts the note's left edge 20 to
    // the right of the frame's left edge and its top 5 below the frame.
    m_loginNote->setPosition(m_loginPassFrame->getPositionX() - passFrame.width / 2 + 20,
        m_loginPassFrame->getPositionY() - passFrame.height - 5);
    m_panel->addChild(m_loginNote.get(), 2);

    // Each step reads the one before: the captions place the frames, the frames place the arrows,
    // and the last two calls put the first portrait and text into the finished frames.
    m_mainFrame = addRoleFrame(m_mainRoleCaption.get(), kTagMainFrame, kTagMainText);
    m_defFrame = addRoleFrame(m_defRoleCaption.get(), kTagDefFrame, kTagDefText);
    addRoleArrows(m_mainFrame.get(), kTagMainPrev, kTagMainNext);
    addRoleArrows(m_defFrame.get(), kTagDefPrev, kTagDefNext);
    setRoleMainBtn();
    setRoleDefBtn();
}

void QbCreateArmy::showRole(platform::MenuItemSprite* frame, const std::vector<std::string>& ids,
    const std::vector<std::string>& texts, int index, int kind, int portraitTag, int textTag)
{
    const int id = FieldList::toInt(itemAt(ids, index));
    const int picture = QbFunc::getCsv()->getInt(id, 1, QbFunc::getEnvFileName(2));
    // The old portrait goes first; otherwise each step of the carousel would add another one under
    // the same tag.
    frame->removeChildByTag(portraitTag);
    // Picture 7 with kind 3 names "hd0703_01.png". The main role uses kind 3 and the defence role
    // kind 1.
    platform::Sprite* portrait
        = QbFunc::getSpriteFromSpriteFrameCache(QbFunc::QbFormat("hd%02d%02d_01.png", picture, kind).c_str());
    const platform::Size size = frame->getContentSize();
    portrait->setAnchorPoint({ 0.5f, 0.5f });
    // The casts keep the portrait on whole points: a width of 141 gives 70, not 70.5. It sits 10
    // above the middle.
    portrait->setPosition(static_cast<float>(static_cast<int>(size.width / 2)),
        static_cast<float>(static_cast<int>(size.height / 2) + 10));
    frame->addChild(portrait, 2, portraitTag);
    if (auto* label = dynamic_cast<platform::Label*>(frame->getChildByTag(textTag)))
        label->setString(QbFunc::shownText(itemAt(texts, index)));
}

void QbCreateArmy::setRoleMainBtn()
{
    showRole(m_mainFrame.get(), m_mainRoleIds, m_mainRoleTexts, m_mainRoleIndex, 3, kTagMainPortrait,
        kTagMainText);
}

void QbCreateArmy::setRoleDefBtn()
{
    showRole(m_defFrame.get(), m_defRoleIds, m_defRoleTexts, m_defRoleIndex, 1, kTagDefPortrait, kTagDefText);
}

void QbCreateArmy::btnClicked(platform::Ref* sender)
{
    auto* node = dynamic_cast<platform::Node*>(sender);
    if (!node)
        return;
    // The id lists set the length of the carousels; the text lists are not consulted.
    const int mainCount = static_cast<int>(m_mainRoleIds.size());
    const int defCount = static_cast<int>(m_defRoleIds.size());
    switch (node->getTag()) {
    case kTagMainPrev:
    case kTagMainNext:
        // Both arrows share one case, and the tag decides the direction.
        m_mainRoleIndex = stepIndex(m_mainRoleIndex, mainCount, node->getTag() == kTagMainNext);
        setRoleMainBtn();
        break;
    case kTagDefPrev:
    case kTagDefNext:
        m_defRoleIndex = stepIndex(m_defRoleIndex, defCount, node->getTag() == kTagDefNext);
        setRoleDefBtn();
        break;
    default:
        break;
    }
}

// Applies the current mode to nodes that already exist, so it can run again after each switch. The
// boxes are only hidden, and what was typed in one mode is still there on returning to it.
void QbCreateArmy::setLoginReg101()
{
    const bool registration = m_LoginRegFlag != 0;
    m_titleLabel->setString(QbFunc::addReturnChar(QbFunc::getDataEnv(registration ? 437 : 538).c_str(), 100));
    if (auto* label = dynamic_cast<platform::Label*>(m_btnConfirm->getChildByTag(kTagConfirmLabel)))
        label->setString(QbFunc::getShownRow(registration ? 439 : 438));
    if (auto* label = dynamic_cast<platform::Label*>(m_btnSwitch->getChildByTag(kTagSwitchLabel)))
        label->setString(QbFunc::getShownRow(registration ? 447 : 412));

    // Each node belonging to one mode must be in one of these two lists; one left out would show
    // in both modes.
    platform::Node* registrationNodes[] = { m_regNameCaption.get(), m_regHomeCaption.get(),
        m_regNameFrame.get(), m_regHomeFrame.get(), m_regNameBox.get(), m_regHomeBox.get(),
        m_mainRoleCaption.get(), m_defRoleCaption.get(), m_mainFrame.get(), m_defFrame.get(),
        m_mainPrev.get(), m_mainNext.get(), m_defPrev.get(), m_defNext.get() };
    platform::Node* loginNodes[]
        = { m_loginNameCaption.get(), m_loginPassCaption.get(), m_loginNameFrame.get(),
              m_loginPassFrame.get(), m_loginNameBox.get(), m_loginPassBox.get(), m_loginNote.get() };
    for (platform::Node* node : registrationNodes)
        node->setVisible(registration);
    for (platform::Node* node : loginNodes)
        node->setVisible(!registration);
    // A hidden box would still open its keyboard on a tap: only the mode's boxes take input.
    m_regNameBox->setEnabled(registration);
    m_regHomeBox->setEnabled(registration);
    m_loginNameBox->setEnabled(!registration);
    m_loginPassBox->setEnabled(!registration);
    // A message about the other mode's input would make no sense here.
    setStatus({});
}

int QbCreateArmy::chkInput()
{
    struct Check {
        bool passes;
        int row;
        int code;
    };
    // An empty name fails before isCanInput2 is asked.
    auto nameOk = [](const std::string& text) { return !text.empty() && QbFunc::isCanInput2(text.c_str()); };
    // The conditions are all worked out while the table is filled, and the loop then reports the
    // first that failed, so the order of the rows decides which message is shown.
    std::vector<Check> checks;
    if (m_LoginRegFlag != 0) {
        checks = { { nameOk(m_regNameBox->getText()), 442, 4 }, { nameOk(m_regHomeBox->getText()), 443, 5 } };
    } else {
        const std::string& password = m_loginPassBox->getText();
        // The empty test comes before the character test, so an empty password is reported with
        // row 527, not 532; the code is 3 for both.
        checks = { { nameOk(m_loginNameBox->getText()), 442, 4 }, { !password.empty(), 527, 3 },
            { QbFunc::isCanInput2(password.c_str()), 532, 3 } };
    }
    for (const Check& check : checks) {
        if (!check.passes) {
            setStatus(QbFunc::getDataEnv(check.row));
            return check.code;
        }
    }
    setStatus({});
    return 0;
}

void QbCreateArmy::setModeInputsEnabled(bool enabled)
{
    // This covers the three buttons and also the role frames and arrows, which are items of the
    // same menu. With the menu off the mode cannot be switched by a tap, so a later unlock reaches
    // the same boxes that were locked.
    m_menu->setEnabled(enabled);
    // In registration mode the home-name box stays as it is.
    if (m_LoginRegFlag != 0) {
        m_regNameBox->setEnabled(enabled);
    } else {
        m_loginNameBox->setEnabled(enabled);
        m_loginPassBox->setEnabled(enabled);
    }
}

void QbCreateArmy::setStatus(const std::string& text)
{
    m_statusLabel->setString(QbFunc::shownText(text));
}

void QbCreateArmy::menuCallback(platform::Ref* sender)
{
    auto* node = dynamic_cast<platform::Node*>(sender);
    if (!node)
        return;
    switch (node->getTag()) {
    case kTagConfirm:
        // Locked before the check, so a second tap cannot start a second request. A failed check
        // unlocks again, while a started request leaves the inputs locked on return from here.
        setModeInputsEnabled(false);
        if (chkInput() != 0) {
            setModeInputsEnabled(true);
            return;
        }
        if (m_LoginRegFlag != 0) {
            connectRegURL();
        } else {
            // Registration shows the same row from within connectRegURL, which also makes it
            // blink.
            setStatus(QbFunc::getDataEnv(350));
            getHttpLogin();
        }
        break;
    case kTagSwitch:
        m_LoginRegFlag = m_LoginRegFlag == 0 ? 1 : 0;
        setLoginReg101();
        break;
    case kTagBack:
        m_menu->setEnabled(false);
        keyBackClicked();
        break;
    default:
        break;
    }
}

void QbCreateArmy::connectRegURL()
{
    setStatus(QbFunc::getDataEnv(350));
    // One blink cycle is 2 blinks in 3 s; a second attempt does not stack a second one.
    m_statusLabel->stopActionByTag(kBlinkActionTag);
    if (platform::RepeatForever* blink = platform::RepeatForever::create(platform::Blink::create(3.0f, 2))) {
        // stopActionByTag finds the running blink only by this tag.
        blink->setTag(kBlinkActionTag);
        m_statusLabel->runAction(blink);
    }
    getHttpInfoReg();
}

void QbCreateArmy::keyBackClicked()
{
    if (m_leaving)
        return;
    // Set before the scene is replaced, so a repeated back key does not ask for a second
    // replacement and a pending scheduledWorkQb gives up.
    m_leaving = true;
    m_menu->setEnabled(false);
    platform::Director::getInstance()->replaceScene(StartScene::scene());
}

void QbCreateArmy::editBoxTextChanged(platform::EditBox*, const std::string&)
{
    setStatus({});
}

void QbCreateArmy::showPasswd()
{
    // The stored army name and password are the two values put into row 79, in that order.
    const std::string text = QbFunc::formatChecked(QbFunc::getDataEnv(79),
        { shQbEvn.getStringForKey("ARMY_NAME"), shQbEvn.getStringForKey("ARMY_PASS") });
    PopMsgLayer* popup = PopMsgLayer::createNotice(text, 24);
    if (!popup)
        return;
    popup->setCallbackFunc(this, &QbCreateArmy::showPasswdCallback);
    // Added beside this layer when it has a parent, so the popup is not one of the layer's own
    // children; the layer itself serves only when there is none.
    platform::Node* scene = getParent() ? getParent() : this;
    scene->addChild(popup, 10);
}

void QbCreateArmy::showPasswdCallback(platform::Node*)
{
    setStatus(QbFunc::getDataEnv(163));
    setModeInputsEnabled(false);
    m_menu->setVisible(false);
    // The change of scene happens 0.1 s later, outside the popup's callback, which leaves time for
    // the status text to be drawn.
    scheduleOnce(&QbCreateArmy::scheduledWorkQb, 0.1f);
}

void QbCreateArmy::scheduledWorkQb(float)
{
    // The back key may have started the return to the start scene meanwhile.
    if (m_leaving)
        return;
    platform::Scene* home = HomeEntry::scene();
    // Without a home scene m_leaving stays false, so the back key still leads to the start scene.
    if (!home)
        return;
    m_leaving = true;
    platform::Director::getInstance()->replaceScene(home);
}

bool QbCreateArmy::isOnScreen() const
{
    // m_leaving turns this false as soon as leaving is decided, even if the director still counts
    // this scene as the running one.
    return !m_leaving && screens::isShownInRunningScene(this);
}
