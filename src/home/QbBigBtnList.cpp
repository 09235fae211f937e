// The big button list: building the grid, filling it from a data row or the camp list, the camp request.
#include "home/QbBigBtnList.h"

#include "core/CsvUtil.h"
#include "core/HomeExchange.h"
#include "core/PictureSprite.h"
#include "core/QbFunc.h"
#include "core/ScreenHelpers.h"
#include "core/Slots.h"
#include "core/TextRows.h"
#include "model/GlobalArrays.h"
#include "model/QbCampData.h"
#include "platform/Geometry.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/Node.h"
#include "platform/SpriteFrame.h"
#include "platform/SpriteFrameCache.h"
#include "screens/ScreenParts.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Shows a grid of buttons, reports the code of the chosen one to the home scene and then removes
// itself. The use flag and city number have to be set after create, since init resets them, and
// before onEnter, which builds the children once and fills them. Ordinary lists come from a
// data-table row; the camp list comes from G_aCampData, or from the server while that array is
// empty. Both paths end in showSlot, setPageNoInfo and setMenusOnly. The menus are off while a
// request is pending or a choice is being reported, so a list yields one choice.
constexpr int kCampListPathRow = 493;
// Three fields are enough because the camps lie between field 1 and the last one; a reply of
// exactly three holds no camps and still counts as complete.
constexpr ExchangeCommand kCampListCommand { .tag = "qb_getcamplist",
    .pathRow = kCampListPathRow,
    .closing = Closing::Closed,
    .minFields = 3,
    .statusRow = 0,
    .unansweredRow = TextRow::kUnanswered,
    .refusedRow = TextRow::kUnanswered };
constexpr int kCloseRow = TextRow::kOk;
constexpr int kPageRow = 400;
constexpr int kCampTitleRow = 1139;
constexpr int kLoadingRow = TextRow::kLoading;
constexpr int kFailedRow = TextRow::kUnanswered;
// Sent through m_report, not m_cityReport. The caption tag 9904 in createBtnList is a child tag
// inside a button and never meets this code.
constexpr int kResyncCode = 9904;
constexpr int kTextTag = 9902;
constexpr int kIconTag = 9901;
// A text this long gets the smaller font.
constexpr std::size_t kLongText = 21;
// A camp field needs more than an id, "_" and a letter's worth.
constexpr std::size_t kShortestCamp = 3;

// Gives null for a null button, a missing child or a child that is not a label, so callers need
// just one test.
platform::Label* labelOn(platform::Node* button, int tag)
{
    return button ? dynamic_cast<platform::Label*>(button->getChildByTag(tag)) : nullptr;
}

} // namespace

QbBigBtnList* QbBigBtnList::create(const char* picture)
{
    QbBigBtnList* list = platform::createAutoreleased<QbBigBtnList>();
    if (!list)
        return nullptr;
    list->setSpriteBackGround(pictureSprite(picture));
    // Registers the frames before the grid is filled, because setListBtnAll looks icons up by
    // frame name.
    QbFunc::addToSpriteFrameCache("onre.tnc", "ore.png");
    return list;
}

bool QbBigBtnList::init()
{
    if (!platform::Layer::init())
        return false;
    setContentSize(platform::Size());
    setKeyboardEnabled(true);
    m_pageNo = 0;
    m_pageCount = 0;
    m_menuEnabled = true;
    m_useFlag = 0;
    m_cityNo = 0;
    m_buildingFlag = 0;
    return true;
}

// Must be called before onEnter, which places the background and measures the layout from it; a
// later change would not move anything.
void QbBigBtnList::setSpriteBackGround(platform::Sprite* background)
{
    if (background != m_background.get())
        m_background = background;
}

void QbBigBtnList::onEnter()
{
    platform::Layer::onEnter();
    // A node can enter a scene more than once. Without this guard each entry would add a second
    // set of labels and menus.
    if (m_built)
        return;
    m_built = true;
    if (!m_background)
        m_background = platform::Sprite::create();
    if (!m_background)
        return;
    // Starts at zero width; unfold at the end of this method opens the list once it has content.
    setScale(0.0f, 1.0f);
    m_background->setPosition(
        screens::placeByAlignment(m_background->getContentSize(), m_alignX, m_alignY, -12.0f));
    addChild(m_background.get(), 0, 0);
    // The corner points come from the background's final position, so this has to follow
    // setPosition and precede build, which places everything by them.
    m_points = LayoutPoints::around(m_background->getPosition(), m_background->getContentSize());
    build();
    // The camp list may only send its request here. It then unfolds with the loading text and is
    // filled when the reply comes.
    if (m_useFlag == kCampList)
        toGetCampList();
    else
        setBtnList();
    screens::unfold(this);
}

void QbBigBtnList::build()
{
    createTTF();
    createBtn();
    createBtnList();
}

void QbBigBtnList::createTTF()
{
    // The camp title is a fixed text. For other lists the label starts empty, and setListBtnAll
    // writes the title from the data row.
    const float t = QbFunc::getFFontSizeQB(22, 1);
    m_title = screens::makeLabel(m_useFlag == kCampList ? QbFunc::getDataEnv(kCampTitleRow) : std::string(),
        t - 4, { 194, 233, 225 }, { 0.5f, 0.5f }, QbFunc::ccpAddQb(m_points.topCenter, { 0.0f, -22.0f }));
    if (m_title)
        addChild(m_title, 3);
    m_message = screens::makeLabel(
        "", t, { 255, 0, 0 }, { 0.0f, 0.0f }, QbFunc::ccpAddQb(m_points.leftBottom, { 18.0f, 12.0f }));
    if (m_message)
        addChild(m_message, 3);
}

void QbBigBtnList::createBtn()
{
    const float s = QbFunc::getFFontSizeQB(18, 1);
    m_closeMenu = platform::Menu::create();
    platform::MenuItemSprite* close = screens::frameButton("btnfang.png", "btnfang_p.png", "btnfang_d.png",
        [this](platform::Ref* sender) { menuCallbackCity(sender); });
    if (close) {
        // Close shares menuCallbackCity with the grid buttons; the tag alone tells them apart.
        close->setTag(kCloseCode);
        close->setAnchorPoint({ 1.0f, 0.0f });
        close->setPosition(QbFunc::ccpAddQb(m_points.rightBottom, { -18.0f, 8.0f }));
        screens::addButtonCaption(close, QbFunc::getDataEnv(kCloseRow), s + 6);
        m_closeMenu->addChild(close);
    }
    m_closeMenu->setPosition(0.0f, 0.0f);
    addChild(m_closeMenu, 3);

    m_pageMenu = platform::Menu::create();
    m_next = screens::frameButton("btntonext.png", "btntonextp.png", "btntonextd.png",
        [this](platform::Ref* sender) { btnToNextClicked(sender); });
    m_prev = screens::frameButton("btntopre.png", "btntoprep.png", "btntopred.png",
        [this](platform::Ref* sender) { btnToPreClicked(sender); });
    if (m_next && m_prev) {
        m_next->setTag(7300);
        m_next->setAnchorPoint({ 1.0f, 1.0f });
        m_next->setPosition(QbFunc::ccpAddQb(m_points.rightTop, { -15.0f, -19.0f }));
        m_prev->setTag(7100);
        m_prev->setAnchorPoint({ 1.0f, 1.0f });
        m_prev->setPosition(QbFunc::ccpAddQb(m_points.rightTop, { -150.0f, -19.0f }));
        m_pageMenu->addChild(m_next);
        m_pageMenu->addChild(m_prev);
        // The next button is anchored at its top right corner, so subtracting its width and half
        // its height reaches the middle of its left edge. The label ends 5 units further left: for
        // a 40 x 30 button the offset is -45, -15.
        const platform::Size next = m_next->getContentSize();
        m_pageLabel = screens::makeLabel("", s, platform::Color3B::White, { 1.0f, 0.5f },
            QbFunc::ccpAddQb(m_next->getPosition(), { -5.0f - next.width, -next.height / 2 }));
        if (m_pageLabel) {
            addChild(m_pageLabel, 3);
            m_pageLabel->setVisible(false);
        }
        // The grid always shows the first sixteen entries: the pages stay out of sight.
        m_next->setVisible(false);
        m_prev->setVisible(false);
    }
    m_pageMenu->setPosition(0.0f, 0.0f);
    addChild(m_pageMenu, 3);
}

void QbBigBtnList::createBtnList()
{
    // Kept in a member because showSlot picks the text size from it at every refill.
    m_gridFont = QbFunc::getFFontSizeQB(20, 1);
    const float f = m_gridFont;
    m_gridMenu = platform::Menu::create();
    for (int i = 0; i < kSlotCount; ++i) {
        platform::MenuItemSprite* button = screens::frameButton("btnfang.png", "btnfang_p.png",
            "btnfang_d.png", [this](platform::Ref* sender) { menuCallbackCity(sender); });
        if (!button)
            continue;
        // The tag is the code reported on a tap, so slot 0 reports kFirstCode and the slot order
        // must match the order of the dispatch tables.
        button->setTag(kFirstCode + i);
        button->setAnchorPoint({ 0.0f, 1.0f });
        const int bw = static_cast<int>(button->getContentSize().width);
        const int bh = static_cast<int>(button->getContentSize().height);
        // Four buttons to a row with gaps of 25. For a 100 x 40 button, slot 6 is column 2 of row
        // 1: x = 2 x 125 + 37 = 287 and y = -46 - 65 = -111 from the top left point.
        button->setPosition(QbFunc::ccpAddQb(m_points.leftTop,
            { static_cast<float>((i % 4) * (bw + 25) + 37), static_cast<float>(-46 - (i / 4) * (bh + 25)) }));
        // Hidden and disabled until showSlot gives the slot an entry, so an unfilled grid cannot
        // be tapped.
        button->setEnabled(false);
        button->setVisible(false);
        const float cx = static_cast<float>(bw / 2);
        const float cy = static_cast<float>(bh / 2);
        struct Caption {
            int tag;
            float size;
            platform::Color3B colour;
            platform::Vec2 anchor;
            platform::Vec2 position;
        };
        const Caption captions[] = { { kTextTag, f + 5, { 156, 245, 196 }, { 0.5f, 0.5f }, { cx, cy } },
            { 9903, f, { 53, 225, 207 }, { 0.5f, 0.5f }, { cx + 25, cy + 5 } },
            { 9904, f, { 53, 225, 207 }, { 0.5f, 1.0f }, { cx, cy - 38 } } };
        for (const Caption& c : captions)
            if (platform::Label* label = screens::makeLabel("", c.size, c.colour, c.anchor, c.position))
                button->addChild(label, 3, c.tag);
        m_gridMenu->addChild(button);
        m_grid[static_cast<std::size_t>(i)] = button;
    }
    m_gridMenu->setPosition(0.0f, 0.0f);
    addChild(m_gridMenu, 7);
}

// Gives null for a slot outside the grid, and callers test for null, so they need no range check
// of their own.
platform::MenuItemSprite* QbBigBtnList::gridButton(int slot) const
{
    return slot >= 0 && slot < kSlotCount ? m_grid[static_cast<std::size_t>(slot)] : nullptr;
}

// An unused slot gives an empty string, because showSlot blanks its text as well as hiding it.
std::string QbBigBtnList::buttonText(int slot) const
{
    platform::Label* label = labelOn(gridButton(slot), kTextTag);
    return label ? label->getString() : std::string();
}

// Brings a slot back to a plain state before new content goes in: the old icon is removed and the
// text is centred again. Without that, refilling would stack icons and keep the shift that
// setListBtnAll gives a text beside an icon.
void QbBigBtnList::showSlot(int slot, bool used, const std::string& text)
{
    platform::MenuItemSprite* button = gridButton(slot);
    if (!button)
        return;
    button->setVisible(used);
    button->setEnabled(used);
    if (platform::Node* icon = button->getChildByTag(kIconTag))
        icon->removeFromParentAndCleanup(true);
    const float cx = static_cast<float>(static_cast<int>(button->getContentSize().width) / 2);
    const float cy = static_cast<float>(static_cast<int>(button->getContentSize().height) / 2);
    if (platform::Label* label = labelOn(button, kTextTag)) {
        label->setPosition(cx, cy);
        label->setString(QbFunc::shownText(used ? text : std::string()));
        // The length counts bytes, not characters, so seven characters of three bytes each already
        // reach the limit of 21.
        label->setFontSize(text.size() >= kLongText ? m_gridFont : m_gridFont + 5);
    }
    if (!used)
        for (int tag : { 9903, 9904 })
            if (platform::Label* label = labelOn(button, tag))
                label->setString("");
}

void QbBigBtnList::setListBtnAll()
{
    CsvUtil* tables = QbFunc::getCsv();
    // A city number below 1 means home and picks file 8; a visited city picks file 10, whose lists
    // differ in the same way as the dispatch tables.
    const std::string file = QbFunc::getEnvFileName(m_cityNo < 1 ? 8 : 10);
    // List 3000 is row 1 and list 3008 is row 9.
    const int row = m_useFlag - 2999;
    if (m_title)
        m_title->setString(QbFunc::shownText(tables ? tables->get(row, 1, file) : std::string()));
    // A missing table or a negative count gives an empty list. The count may exceed the grid,
    // since the loop below runs over the slots only.
    m_btnNum = tables ? std::max(tables->getInt(row, 2, file), 0) : 0;
    for (int i = 0; i < kSlotCount; ++i) {
        const bool used = i < m_btnNum;
        showSlot(i, used, used && tables ? tables->get(row, 3 + 2 * i, file) : std::string());
        if (!used || !tables)
            continue;
        // Texts and icons alternate from column 3 on: slot 0 uses columns 3 and 4, slot 2 uses 7
        // and 8.
        const std::string icon = tables->get(row, 4 + 2 * i, file);
        platform::MenuItemSprite* button = gridButton(i);
        // An icon frame that is not loaded is left out, the text stays centred.
        platform::SpriteFrame* frame = icon == "0" || icon.empty()
            ? nullptr
            : platform::SpriteFrameCache::getInstance().getSpriteFrameByName(icon);
        if (!button || !frame)
            continue;
        platform::Sprite* sprite = platform::Sprite::createWithSpriteFrame(frame);
        // The width is a divisor below, so a sprite without width has to be left out.
        if (!sprite || sprite->getContentSize().width <= 0.0f)
            continue;
        const float bh = static_cast<float>(static_cast<int>(button->getContentSize().height) / 2);
        // Brings any icon to a width of 26: a frame 52 wide is scaled by 0.5. The height follows
        // in proportion.
        sprite->setScale(26.0f / sprite->getContentSize().width);
        sprite->setAnchorPoint({ 0.0f, 0.5f });
        sprite->setPosition(6.0f, bh);
        button->addChild(sprite, 2, kIconTag);
        // Moves the text 6 to the right of centre to make room for the icon; showSlot undoes this
        // at the next fill.
        if (platform::Label* label = labelOn(button, kTextTag))
            label->setPosition(
                static_cast<float>(static_cast<int>(button->getContentSize().width) / 2 + 6), bh);
    }
}

// Slot i shows camp i, which buildingAction relies on when it turns 9001 + i into a camp index.
// The array size is tested besides m_btnNum, as the global array can change after the count was
// taken.
void QbBigBtnList::setListBtnAllCamp()
{
    const int shown = std::min(m_btnNum, kSlotCount);
    for (int i = 0; i < kSlotCount; ++i) {
        const bool used = i < shown && static_cast<std::size_t>(i) < G_aCampData.size();
        showSlot(i, used, used ? G_aCampData[static_cast<std::size_t>(i)]->m_sName : std::string());
    }
}

void QbBigBtnList::setPageNoInfo()
{
    // Rounds up: with sixteen slots, 16 entries make one page and 17 make two. Zero is handled
    // apart, because (0 - 1) / 16 + 1 would give one page.
    m_pageCount = m_btnNum < 1 ? 0 : (m_btnNum - 1) / kSlotCount + 1;
    if (m_next)
        m_next->setEnabled(m_pageNo < m_pageCount);
    if (m_prev)
        m_prev->setEnabled(m_pageNo != 1);
    if (m_pageLabel) {
        const bool none = m_btnNum < 1;
        m_pageLabel->setString(QbFunc::shownText(QbFunc::formatChecked(
            QbFunc::getDataEnv(kPageRow), { none ? 0 : m_pageNo, none ? 0 : m_pageCount })));
        // The label is right-aligned and its width changes with the text, so the previous button
        // is placed again after each new text.
        if (m_prev)
            m_prev->setPosition(QbFunc::ccpAddQb(
                m_pageLabel->getPosition(), { -5.0f - m_pageLabel->getContentSize().width, 0.0f }));
    }
}

// Switches the menus as a whole, and single items only in the close menu. The grid items are left
// alone because showSlot decides which are enabled; enabling them all here would open the empty
// slots.
void QbBigBtnList::setMenusOnly(bool enable)
{
    for (platform::Menu* menu : { m_closeMenu, m_gridMenu })
        if (menu)
            menu->setEnabled(enable);
    if (m_closeMenu)
        screens::setItemsEnabled(m_closeMenu, enable);
    if (m_pageMenu)
        m_pageMenu->setEnabled(enable);
    // keyBackClicked reads this flag, so the back key is blocked together with the buttons.
    m_menuEnabled = enable;
}

void QbBigBtnList::setMenuEnabled(bool enable)
{
    setMenusOnly(enable);
    if (enable) {
        // Enabling goes through the page state, so the page buttons return according to the page
        // number and not simply switched on.
        setPageNoInfo();
    } else {
        for (platform::MenuItemSprite* button : { m_next, m_prev })
            if (button)
                button->setEnabled(false);
    }
}

void QbBigBtnList::setListBtnEnable(int slot, bool enable)
{
    if (platform::MenuItemSprite* button = gridButton(slot))
        button->setEnabled(enable);
}

void QbBigBtnList::btnToNextClicked(platform::Ref*)
{
    ++m_pageNo;
    setBtnList();
}

void QbBigBtnList::btnToPreClicked(platform::Ref*)
{
    --m_pageNo;
    setBtnList();
}

// The fill comes first because it sets m_btnNum, from which setPageNoInfo counts the pages. The
// menus open last, when the content is in place.
void QbBigBtnList::setBtnList()
{
    setListBtnAll();
    if (m_message)
        m_message->setString("");
    setPageNoInfo();
    setMenusOnly(true);
}

// Unlike setBtnList, this relies on the caller to have set m_btnNum from G_aCampData, as
// toGetCampList and onCampListReply do.
void QbBigBtnList::setBtnListCamp()
{
    setListBtnAllCamp();
    if (m_message)
        m_message->setString("");
    setPageNoInfo();
    setMenusOnly(true);
}

// Camps already loaded are shown without a new request. Otherwise the menus, and with them the
// back key, stay off until the reply arrives.
void QbBigBtnList::toGetCampList()
{
    m_btnNum = static_cast<int>(G_aCampData.size());
    if (m_btnNum != 0) {
        setBtnListCamp();
        return;
    }
    setMenuEnabled(false);
    if (m_message)
        m_message->setString(QbFunc::getShownRow(kLoadingRow));
    getHttpCampList();
}

void QbBigBtnList::getHttpCampList()
{
    // Emptied before sending, so a failed request leaves no old camps behind and the next opening
    // asks again.
    G_aCampData.clear();
    m_btnNum = 0;
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getVerNo())
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(m_cityNo)
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode);
    HomeExchange::send(
        kCampListCommand, body, this, [this](const ExchangeReply& reply) { onCampListReply(reply); });
}

// Relogin, resync and failure each leave before any camp is read, so G_aCampData changes only on a
// good reply. What touches the screen depends on shown, while storing the camps does not.
void QbBigBtnList::onCampListReply(const ExchangeReply& reply)
{
    // A list closed meanwhile takes nothing; the camps stay for the next opening all the same.
    const bool shown = screens::isShownInRunningScene(this);
    if (reply.result == ExchangeResult::Relogin)
        return;
    if (reply.result == ExchangeResult::Resync) {
        // Reports the resync code, which also removes this list.
        if (shown)
            sendMsgToParent(kResyncCode);
        return;
    }
    if (!reply.ok()) {
        if (shown) {
            if (m_message)
                m_message->setString(QbFunc::getShownRow(kFailedRow));
            // Lets the player close the list after a failure. The grid slots were never filled, so
            // they stay hidden and disabled.
            setMenuEnabled(true);
        }
        return;
    }
    // Fields 2 up to the one before the last are camps; the last closes the reply.
    RecordArray<QbCampData> camps;
    // A reply of six fields holds camps in fields 2, 3 and 4.
    for (std::size_t i = 2; i + 1 < reply.fields.size(); ++i) {
        const std::string field = reply.text(i);
        if (field.size() <= kShortestCamp)
            continue;
        platform::RefPtr<QbCampData> camp = makeRecord<QbCampData>();
        // A refused record is dropped and later camps move up, so a button's index follows the
        // accepted camps and not the field number.
        if (camp->readDataFromString(field) == 0)
            camps.push_back(camp);
    }
    // The camps are collected apart and moved in at once, so the global array never holds a
    // half-read list.
    G_aCampData = std::move(camps);
    m_btnNum = static_cast<int>(G_aCampData.size());
    if (shown)
        setBtnListCamp();
}

void QbBigBtnList::keyBackClicked()
{
    // Ignores the key while a request or a report is under way, and when the list is not in the
    // running scene.
    if (!m_menuEnabled || !screens::isShownInRunningScene(this))
        return;
    setMenuEnabled(false);
    sendMsgToParentByCity(kCloseCode);
}

void QbBigBtnList::menuCallbackCity(platform::Ref* sender)
{
    // Switched off before the report, because the report may take a while or open something else
    // and a second tap must not send a second code.
    setMenuEnabled(false);
    if (m_gridMenu)
        screens::setItemsEnabled(m_gridMenu, false);
    auto* button = dynamic_cast<platform::Node*>(sender);
    // A sender that is not a node has no tag and counts as closing.
    sendMsgToParentByCity(button ? button->getTag() : kCloseCode);
}

void QbBigBtnList::sendMsgToParentByCity(int code)
{
    // Held while the report runs: the home scene may open something that replaces the list.
    platform::RefPtr<QbBigBtnList> self(this);
    // The report runs before the removal, so the list is still in place while the home scene
    // handles the code.
    m_cityReport.call(code);
    removeFromParentAndCleanup(true);
}

// Works like sendMsgToParentByCity but calls the other callback; the resync case uses it. The list
// is held here for the same reason.
void QbBigBtnList::sendMsgToParent(int code)
{
    platform::RefPtr<QbBigBtnList> self(this);
    m_report.call(code);
    removeFromParentAndCleanup(true);
}
