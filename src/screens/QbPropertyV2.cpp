// The role property sheet's frame: creation, the build order, buttons, tabs, closing, popups and the delete
// path.
#include "screens/QbPropertyV2.h"

#include "core/PictureSprite.h"
#include "core/PopMsgLayer.h"
#include "core/QbFunc.h"
#include "core/TextRows.h"
#include "platform/Director.h"
#include "platform/ScaleTo.h"
#include "screens/ScreenParts.h"

namespace {

// Builds a tabbed sheet over a background and decides which panel shows, which buttons react and
// when the sheet may answer its opener. onEnter measures the background first, since the buttons
// and pagers are placed from its corner points, then builds the panels and selects a tab. Tab
// presses go through setChangeBtnQB, which hides the other panels, and popups lock and unlock the
// menus around their callbacks. The back key follows shared flags for a running exchange, an open
// child, a result popup and an ordinary popup. Answers leave through answerOnce, from a button,
// the back key or a confirmed deletion.
constexpr platform::Color3B kHiddenButtonColour { 255, 255, 0 };
constexpr platform::Color3B kPopupButtonColour { 239, 233, 227 };

// Gates the equipment tab: while this slot is 0 that tab stays disabled, whatever tab is current.
bool entered()
{
    return QbFunc::getGInt(IntSlot::Entered) != 0;
}

} // namespace

QbPropertyV2* QbPropertyV2::create(const char* background)
{
    QbPropertyV2* sheet = create();
    if (sheet)
        sheet->setSpriteBackGround(pictureSprite(background));
    return sheet;
}

QbPropertyV2::~QbPropertyV2() = default;

// Loads the sprite frames and resets the flags and both page counters before any panel exists; the
// panels themselves are built in onEnter. If the base init fails, none of this is done.
bool QbPropertyV2::init()
{
    if (!PopupScreen::init())
        return false;
    m_nCurTab = Profile;
    QbFunc::setGInt(IntSlot::ToolRestored, 0);
    QbFunc::addToSpriteFrameCache("enqu.tnc", "equ.png");
    QbFunc::addToSpriteFrameCache("tnools.tnc", "tools.png");
    m_pMenuButtonTools = platform::Menu::create();
    m_pMenuButtonTools->setPosition({ 0, 0 });
    m_toolPages.state().pageNo = 1;
    m_skillPages.state().pageNo = 1;
    m_bPopShowing = false;
    m_bBackEnabled = true;
    return true;
}

void QbPropertyV2::onEnter()
{
    Layer::onEnter();
    if (m_built)
        return;
    m_built = true;
    // A sheet opened without a figure shows an empty one of its own.
    if (!m_pRole)
        m_pRole = PlayerV2::create();
    if (!background())
        background() = platform::Sprite::create();
    const platform::Size size = background()->getContentSize();
    // Only a sheet without a size of its own is squeezed to zero width and gets its background
    // placed and added here. Otherwise the background keeps its position.
    if (getContentSize().width == 0 && getContentSize().height == 0) {
        setScale(0.0f, 1.0f);
        background()->setPosition(screens::placeByAlignment(size, alignX(), alignY()));
        addChild(background().get(), 0, 0);
    }
    m_sizeBack = size;
    // Read after the placement above, because every corner is derived from it. The position is
    // taken as the centre: a 600 by 400 background at (400, 240) gives a left top of (100, 440).
    m_posCenter = background()->getPosition();
    const float w = size.width / 2;
    const float h = size.height / 2;
    m_posLeftBottom = m_posCenter + platform::Vec2(-w, -h);
    m_posRightTop = m_posCenter + platform::Vec2(w, h);
    m_posLeftTop = m_posCenter + platform::Vec2(-w, h);
    m_posTopCenter = m_posCenter + platform::Vec2(0, h);
    m_posRightBottom = m_posCenter + platform::Vec2(w, -h);

    showPlayerInfo();
    showPlayerWaza();
    createBtn();
    createTTF();
    createZhaoShi();
    createPlayerJianJie();
    // Sheets of type 0 or below get no tabs and none of these panels; createBtn stops at the same
    // condition. The tab is chosen last, when the panels it shows and hides have been built.
    if (m_nSheetType > 0) {
        initZhuangBei();
        createTianFu();
        createYuanSu();
        setChangeBtnQB(Skills);
    }
    runAction(platform::ScaleTo::create(0.5f, 1.0f, 1.0f));
}

void QbPropertyV2::onExit()
{
    Layer::onExit();
}

void QbPropertyV2::update(float dt)
{
    Layer::update(dt);
}

// Makes a button with the common frames and hangs it into m_pMainMenu, which must therefore exist
// already. The menu holds the button; the returned pointer is for placing neighbours and changing
// its state.
platform::MenuItemSprite* QbPropertyV2::addButton(int tag, const std::string& caption,
    platform::Color3B colour, platform::Vec2 anchor, platform::Vec2 position,
    platform::MenuItem::Callback callback, int captionTag)
{
    platform::MenuItemSprite* button = screens::frameButton(
        "btn_jiaowen_56_32.png", "btn_jiaowen_p_56_32.png", "btn_jiaowen_d_56_32.png", std::move(callback));
    button->setTag(tag);
    button->setAnchorPoint(anchor);
    button->setPosition(position);
    screens::addButtonCaption(button, caption, QbFunc::getFFontSizeQB(18, 3) - 2, colour, captionTag);
    m_pMainMenu->addChild(button);
    return button;
}

void QbPropertyV2::createBtn()
{
    m_pMainMenu = platform::Menu::create();
    m_pMainMenu->setPosition({ 0, 0 });
    addChild(m_pMainMenu.get(), 3);
    auto onMenu = [this](platform::Ref* sender) { menuCallback(sender); };
    platform::MenuItemSprite* close = addButton(kTagClose, QbFunc::getDataEnv(TextRow::kOk),
        platform::Color3B::White, { 1, 0.5f }, m_posLeftTop + platform::Vec2(564, -35), onMenu);
    if (m_nSheetType <= 0)
        return;

    // Gives the point for a right-anchored neighbour with a gap of 1: if a button is 56 wide and
    // its right edge is at 564, the next right edge is at 564 - 57 = 507.
    auto leftOf = [](platform::Node* button) {
        return button->getPosition() - platform::Vec2(button->getContentSize().width + 1, 0);
    };
    platform::MenuItemSprite* eight
        = addButton(kTagHidden8, QbFunc::getDataEnv(m_nSheetType == 2 ? 381 : 382), kHiddenButtonColour,
            { 1, 0 }, leftOf(close), onMenu);
    eight->setVisible(false);
    // Type 2 has two more buttons, which share one place and both start hidden; one answers the
    // sheet, the other starts the delete path.
    if (m_nSheetType == 2) {
        addButton(
            kTagHidden11, QbFunc::getDataEnv(1224), kHiddenButtonColour, { 1, 0 }, leftOf(eight), onMenu)
            ->setVisible(false);
        addButton(kTagHidden10, QbFunc::getDataEnv(1219), { 153, 255, 255 }, { 1, 0 }, leftOf(eight),
            [this](platform::Ref* sender) { buttonCallbackDelete(sender); })
            ->setVisible(false);
    }

    auto onTab = [this](platform::Ref* sender) { buttonCallback4(sender); };
    auto tab = [&](int index, int row, platform::Vec2 position, int captionTag) {
        // The tag is the base plus the tab index, and buttonCallback4 subtracts the base to get
        // the index back.
        platform::MenuItemSprite* button = addButton(kTagFirstTab + index, QbFunc::getDataEnv(row),
            platform::Color3B::White, { 0.5f, 0.5f }, position, onTab, captionTag);
        m_aBtnTab[static_cast<std::size_t>(index)] = button;
        return button;
    };
    platform::MenuItemSprite* profile = tab(Profile, 985, m_posLeftTop + platform::Vec2(220, -35), 110);
    // The width is cut to a whole number before the gap of 2 is added, so 56.7 gives a step of 58
    // and the tabs stay on whole offsets from each other.
    const platform::Vec2 step(static_cast<float>(static_cast<int>(profile->getContentSize().width) + 2), 0);
    platform::MenuItemSprite* equipment = tab(Equipment, 987, profile->getPosition() + step, 112);
    platform::MenuItemSprite* toolTab = tab(Tools, 986, equipment->getPosition() + step, 111);
    platform::MenuItemSprite* talents = tab(Talents, 85, toolTab->getPosition() + step, 111);
    // Elements takes the place of Talents, and DefenceSkills that of Skills. Talents and
    // DefenceSkills are hidden below, so one button of each pair is seen.
    tab(Elements, 129, talents->getPosition(), 111);
    platform::MenuItemSprite* skills = tab(Skills, 86, talents->getPosition() + step, 111);
    tab(DefenceSkills, 87, skills->getPosition(), 111);
    profile->setEnabled(false);
    equipment->setEnabled(entered());
    talents->setVisible(false);
    m_aBtnTab[DefenceSkills]->setVisible(false);
}

// Needs m_posRightTop, so it is valid only after onEnter has measured the background. The previous
// button stands 100 left of the next one, at -158 from the right edge.
PagedList::Look QbPropertyV2::pageLook(float labelSize) const
{
    PagedList::Look look;
    look.nextTag = kTagToolNext;
    look.prevTag = kTagToolPre;
    look.nextAnchor = { 1, 1 };
    look.nextPosition = m_posRightTop + platform::Vec2(-58, -70);
    look.prevAnchor = { 1, 1 };
    look.prevPosition = look.nextPosition + platform::Vec2(-100, 0);
    look.labelSize = labelSize;
    look.depth = 7;
    return look;
}

// Gives nullptr for an index out of range and for a tab that was not built, so callers have to
// test the result.
platform::MenuItemSprite* QbPropertyV2::getTab(int tab) const
{
    return tab >= 0 && tab < kTabCount ? m_aBtnTab[static_cast<std::size_t>(tab)].get() : nullptr;
}

// The current tab is the one that can't be pressed. The equipment rule comes after the loop
// because the loop would otherwise enable that tab.
void QbPropertyV2::setChangeBtnEnableQB()
{
    for (int i = 0; i < kTabCount; ++i)
        if (platform::MenuItemSprite* button = getTab(i))
            button->setEnabled(i != m_nCurTab);
    if (!entered())
        if (platform::MenuItemSprite* equipment = getTab(Equipment))
            equipment->setEnabled(false);
}

void QbPropertyV2::setChangeBtnQB(int tab)
{
    m_nCurTab = tab;
    setChangeBtnEnableQB();
    // An index out of range is still stored, and no tab counts as current then, but the panels
    // stay as they are.
    if (tab < 0 || tab >= kTabCount)
        return;
    // Every other panel goes; the chosen one comes (the tools once their page has come).
    showJianJieVisibleQB(tab == Profile);
    setToolsMenuVisibleQB(false);
    showZhuangBei(tab == Equipment);
    showTianFuVisibleQB(tab == Talents);
    showZhaoShiVisibleQB(tab == Skills);
    showSheFangVisibleQB(tab == DefenceSkills);
    showYuanSuVisibleQB(tab == Elements);
    if (tab == Tools) {
        // Choosing the tools tab always starts again from page 1, wherever the player had paged to
        // before.
        m_toolPages.state().pageNo = 1;
        getHttpMyTools();
    }
}

void QbPropertyV2::setMainMenuEnableQB(bool enabled)
{
    screens::setItemsEnabled(m_pMainMenu.get(), enabled);
    // Enabling every item also enables the current tab and the equipment tab, so the tab rules
    // have to be applied again.
    if (enabled)
        setChangeBtnEnableQB();
}

void QbPropertyV2::buttonCallback4(platform::Ref* sender)
{
    if (auto* item = dynamic_cast<platform::Node*>(sender))
        setChangeBtnQB(item->getTag() - kTagFirstTab);
}

void QbPropertyV2::menuCallback(platform::Ref* sender)
{
    auto* item = dynamic_cast<platform::Node*>(sender);
    if (!item)
        return;
    switch (item->getTag()) {
    case kTagHidden8:
    case kTagClose:
    case kTagHidden11: {
        // The sheet can't be closed while an exchange is running or a child is open, and it
        // answers only once.
        if (m_bExchangeOut || m_bChildOpen || hasAnswered())
            return;
        answerOnce(item);
        return;
    }
    case kTagToolNext:
    case kTagToolPre:
        // The page number changes before the request: from page 2, next asks for page 3 and
        // previous for page 1.
        m_toolPages.state().pageNo += item->getTag() == kTagToolNext ? 1 : -1;
        getHttpMyTools();
        return;
    default:
        return;
    }
}

void QbPropertyV2::closeQb(int tag)
{
    answerOnce(tag);
}

// Remembers the frame in which the child answered. The same back key press may reach the sheet in
// that frame too, and keyBackClicked uses this to ignore it, so one press doesn't close both.
void QbPropertyV2::childAnswered()
{
    m_bChildOpen = false;
    m_childAnsweredFrame = platform::Director::getInstance()->getTotalFrames();
}

// The order of the tests sets the priority: nothing happens during an exchange or after the
// answer, then the result popup goes, then children and the delete question block the key, then an
// ordinary popup closes, and only with nothing open does the sheet itself close.
void QbPropertyV2::keyBackClicked()
{
    if (hasAnswered() || m_bExchangeOut)
        return;
    // The result popup closes as its button does.
    if (m_bResultPopup) {
        for (PopMsgLayer* popup : screens::popupsOf(this))
            popup->removeFromParent();
        popCallbackUsedTool(nullptr);
        return;
    }
    // Whatever is open over the sheet answers first.
    if (!m_bBackEnabled || m_bChildOpen
        || m_childAnsweredFrame == platform::Director::getInstance()->getTotalFrames())
        return;
    if (!m_bPopShowing) {
        screens::setItemsEnabled(m_pMainMenu.get(), false);
        closeQb(kTagClose);
        return;
    }
    // Removing the popup does not run its callback here, so popButtonCallback is called by hand to
    // reset the popup flag.
    removeChildByTag(kTagPopup);
    popButtonCallback(nullptr);
}

// Prepares a popup but neither attaches it nor gives it buttons or a callback: the caller adds
// those and then calls showPopup. The numbers a to d go straight to setContentText. Returns
// nullptr if the popup can't be created.
PopMsgLayer* QbPropertyV2::sheetPopup(const std::string& text, int a, int b, int c, int d, bool titleColour)
{
    PopMsgLayer* popup = PopMsgLayer::create("popback.png");
    if (!popup)
        return nullptr;
    popup->setAlignX(1);
    popup->setAlignY(1);
    popup->setBtnBottom(20);
    if (titleColour)
        popup->setTitleColor(0, 0, 0);
    popup->setTextColor(7, 101, 107);
    popup->addMsg(1, 3.0f, 18, text.c_str());
    popup->setContentText("", a, b, c, d);
    popup->setBtnTextAdjust(4);
    return popup;
}

void QbPropertyV2::showPopup(PopMsgLayer* popup, int depth, bool tagged)
{
    popup->setTyping(false, true, 0);
    // A tagged popup is added under kTagPopup, by which keyBackClicked finds and removes it;
    // otherwise it keeps the tag it has.
    addChild(popup, depth, tagged ? kTagPopup : popup->getTag());
    m_bPopShowing = true;
}

// The node isn't used, so the back key can pass nullptr.
void QbPropertyV2::popButtonCallback(platform::Node*)
{
    m_bPopShowing = false;
    if (m_nCurTab == Profile)
        showJianJieVisibleQB(true);
}

void QbPropertyV2::showInWorkPop()
{
    PopMsgLayer* popup = sheetPopup(QbFunc::getDataEnv(1083), 22, 15, 25, 5, true);
    if (!popup)
        return;
    popup->setCallbackFunc(this, &QbPropertyV2::popButtonCallback);
    popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png",
        QbFunc::getDataEnv(TextRow::kOk).c_str(), 0, kPopupButtonColour);
    showPopup(popup, 12, true);
}

// Asks before deleting. Yes carries tag 88 and No tag 0, which is how popCallbackDelete tells them
// apart.
void QbPropertyV2::buttonCallbackDelete(platform::Ref*)
{
    if (chkCanDoByWomen()) {
        showNoExeByWomen();
        return;
    }
    screens::setItemsEnabled(m_pMainMenu.get(), false);
    setWazaMenuEnableQB(false);
    PopMsgLayer* popup = sheetPopup(QbFunc::getDataEnv(1220), 25, 15, 25, -1, false);
    if (!popup)
        return;
    popup->setCallbackFunc(this, &QbPropertyV2::popCallbackDelete);
    popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png",
        QbFunc::getDataEnv(TextRow::kYes).c_str(), 88, kPopupButtonColour);
    popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png",
        QbFunc::getDataEnv(TextRow::kNo).c_str(), 0, kPopupButtonColour);
    // Switches the back key off while the question is open, so it has to be answered with one of
    // its two buttons.
    m_bBackEnabled = false;
    showPopup(popup, 30, true);
}

void QbPropertyV2::popCallbackDelete(platform::Node* node)
{
    // Passes the pressed node on as the sheet's answer and leaves the menus locked. Anything else,
    // a null node included, counts as No and restores what the question had locked.
    if (node && node->getTag() == 88) {
        answerOnce(node);
        return;
    }
    m_bBackEnabled = true;
    setMainMenuEnableQB(true);
    setWazaMenuEnableQB(true);
    m_bPopShowing = false;
}

bool QbPropertyV2::chkCanDoByWomen()
{
    return QbFunc::G_nFmMode == 1;
}

void QbPropertyV2::showNoExeByWomen()
{
    screens::setItemsEnabled(m_pMainMenu.get(), false);
    setWazaMenuEnableQB(false);
    PopMsgLayer* popup = sheetPopup(QbFunc::getDataEnv(1307), 28, 20, 20, 5, true);
    if (!popup)
        return;
    popup->setShowSpeed(1);
    popup->setCallbackFunc(this, &QbPropertyV2::popNoExeByWomenCallback);
    popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png",
        QbFunc::getDataEnv(TextRow::kNo).c_str(), 0, kPopupButtonColour);
    showPopup(popup, 20, false);
}

// Undoes the lock from showNoExeByWomen; m_bBackEnabled isn't touched because the refusal never
// changes it.
void QbPropertyV2::popNoExeByWomenCallback(platform::Node*)
{
    m_bPopShowing = false;
    setMainMenuEnableQB(true);
    setWazaMenuEnableQB(true);
}

void QbPropertyV2::showJianJieVisibleQB(bool visible)
{
    if (m_pProfileView)
        m_pProfileView->setVisible(visible);
}

void QbPropertyV2::setToolsMenuVisibleQB(bool visible)
{
    if (m_pMenuButtonTools)
        m_pMenuButtonTools->setVisible(visible);
    if (m_pToolMsgLabel)
        m_pToolMsgLabel->setVisible(visible);
    // The menu stands for the whole pager here: its label is used without a test of its own, so
    // both must be built together.
    if (m_toolPages.menu()) {
        m_toolPages.menu()->setVisible(visible);
        m_toolPages.label()->setVisible(visible);
    }
}

// Each name and its value share an index, so the value array must be at least as long as the name
// array. Slots that were never filled are skipped.
void QbPropertyV2::showTianFuVisibleQB(bool visible)
{
    for (std::size_t i = 0; i < m_aTianFuName.size(); ++i) {
        if (m_aTianFuName[i])
            m_aTianFuName[i]->setVisible(visible);
        if (m_aTianFuValue[i])
            m_aTianFuValue[i]->setVisible(visible);
    }
}

void QbPropertyV2::showYuanSuVisibleQB(bool visible)
{
    for (std::size_t i = 0; i < m_aYuanSuName.size(); ++i) {
        if (m_aYuanSuName[i])
            m_aYuanSuName[i]->setVisible(visible);
        if (m_aYuanSuValue[i])
            m_aYuanSuValue[i]->setVisible(visible);
    }
}

void QbPropertyV2::showSheFangVisibleQB(bool visible)
{
    if (m_pSheFangMenu) {
        setSheFangMenuEnableQB(visible);
        // Hidden as well outside its tab, so its buttons never stand over another panel.
        m_pSheFangMenu->setVisible(visible);
    }
    if (m_pSheFangTitle) {
        // The title is read again each time the panel is shown; when it is being hidden, the text
        // stays as it was.
        if (visible)
            m_pSheFangTitle->setString(QbFunc::getShownRow(89));
        m_pSheFangTitle->setVisible(visible);
    }
}

// The skill buttons and their pager are tested separately, so this also works when only one of
// them has been built.
void QbPropertyV2::showZhaoShiVisibleQB(bool visible)
{
    if (m_pSkillMenu)
        m_pSkillMenu->setVisible(visible);
    if (m_skillPages.menu()) {
        m_skillPages.menu()->setVisible(visible);
        m_skillPages.label()->setVisible(visible);
    }
}
