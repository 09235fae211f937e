// The equipment list: building, the listing filter, pages, the chosen item, closing and the in-work popup.
#include "screens/QbMyEquList.h"

#include "core/FieldList.h"
#include "core/PictureSprite.h"
#include "core/PopMsgLayer.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/TextRows.h"
#include "model/GlobalArrays.h"
#include "model/QbFuncRecords.h"
#include "platform/ScaleTo.h"
#include "screens/ScreenParts.h"

namespace {

// Tags of the children of a list row. setEquList fetches the labels by tag and casts them
// unchecked, so every row must own all four labels.
constexpr int kTagIdLabel = 9900;
constexpr int kTagNameLabel = 9901;
constexpr int kTagLvLabel = 9902;
constexpr int kTagStateLabel = 9903;
// Lets setItemBox find and replace the old picture in a row or in the box of the chosen item.
constexpr int kTagPicture = 9909;

constexpr int kLevelRow = 102;
constexpr int kInWorkRow = 1083;

constexpr platform::Color3B kNameColour { 255, 204, 51 };
constexpr platform::Color3B kCaptionColour { 255, 102, 0 };

// Caption row of each slot type; any other type shows row 1078.
int slotCaptionRow(int type)
{
    // The index is the slot type: 7 gives row 988 and 16 gives row 1210, while 4 and anything
    // outside 0 to 16 give row 1078.
    static constexpr int kRows[]
        = { 1078, 989, 992, 993, 1078, 1078, 1078, 988, 991, 990, 1078, 994, 995, 996, 997, 998, 1210 };
    return type >= 0 && type < static_cast<int>(std::size(kRows)) ? kRows[type] : 1078;
}

// Turns an index into a record, with null for -1 or an index past the end, so callers test the
// pointer only. The global array keeps ownership.
const QbEquData* itemAt(int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < G_aEquData.size()
        ? G_aEquData[static_cast<std::size_t>(index)].get()
        : nullptr;
}

// The same for the item types, which live in an array of their own; an item needs one index into
// each.
const QbEquDataM* typeAt(int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < G_aEquDataM.size()
        ? G_aEquDataM[static_cast<std::size_t>(index)].get()
        : nullptr;
}

} // namespace

QbMyEquList::QbMyEquList()
{
    // The item pictures that setItemBox asks for by frame name come from the frame cache, so the
    // frames are loaded before anything is drawn.
    QbFunc::addToSpriteFrameCache("enqu.tnc", "equ.png");
}

QbMyEquList::~QbMyEquList() = default;

QbMyEquList* QbMyEquList::create(const char* picture)
{
    QbMyEquList* list = create();
    if (list)
        list->setSpriteBackGround(pictureSprite(picture));
    return list;
}

bool QbMyEquList::init()
{
    if (!PopupScreen::init())
        return false;
    initLvupNeedValue();
    m_bLvUpDone = false;
    m_bPopShowing = false;
    return true;
}

// The working state is read here once and kept. Above 0 it hides OK and makes choosing, clearing
// and levelling up answer with a popup, so the role has to be set before the list enters the
// scene.
void QbMyEquList::setRoleID(int roleId)
{
    m_nRoleID = roleId;
    m_nInWork = QbFunc::isInWork(roleId);
}

void QbMyEquList::setSlot(const Slot& slot)
{
    m_slot = slot;
    // The old id remembers what the slot held and the current id follows the choice; doSave
    // compares the two.
    m_nOldEquID = slot.equId;
    m_nNowEquID = slot.equId;
}

// 0 to 4 are the left column from top to bottom, 5 to 9 the right one; other values give null.
platform::Label* QbMyEquList::getPlusLabel(int i) const
{
    return i >= 0 && i < 10 ? m_aPlusLabel[static_cast<std::size_t>(i)].get() : nullptr;
}

// The index counts rows on the visible page, not items in the whole listing. Null before the list
// menu exists.
platform::MenuItemSprite* QbMyEquList::getRow(int i) const
{
    return m_pListMenu ? dynamic_cast<platform::MenuItemSprite*>(m_pListMenu->getChildByTag(kTagFirstRow + i))
                       : nullptr;
}

void QbMyEquList::onEnter()
{
    Layer::onEnter();
    // A second entry keeps the widgets and the choice already made.
    if (m_built)
        return;
    m_built = true;
    // An empty sprite stands in for a missing picture. Its size is 0, so all five reference points
    // below fall on its position, but the layout still has something to start from.
    if (!background())
        background() = platform::Sprite::create();
    const platform::Size size = background()->getContentSize();
    if (getContentSize().width == 0 && getContentSize().height == 0) {
        background()->setPosition(screens::placeByAlignment(size, alignX(), alignY()));
        addChild(background().get(), 0);
    }
    const platform::Vec2 centre = background()->getPosition();
    const float w = size.width / 2;
    const float h = size.height / 2;
    m_posTL = centre + platform::Vec2(-w, h);
    m_posTR = centre + platform::Vec2(w, h);
    m_posBL = centre + platform::Vec2(-w, -h);
    m_posBR = centre + platform::Vec2(w, -h);
    m_posTC = centre + platform::Vec2(0, h);
    // The order matters: createBtn writes into the info label made by createTTF, and filling the
    // rows later updates the paging buttons made by createBtn.
    createTTF();
    createBtn();
    createEquList();
    setScale(0.0f, 1.0f);
    runAction(platform::ScaleTo::create(0.5f, 1.0f, 1.0f));
}

void QbMyEquList::onExit()
{
    Layer::onExit();
}

void QbMyEquList::createTTF()
{
    const float s = QbFunc::getFFontSizeQB(22, 1);
    // Cut to a whole number for the ten ability captions and values.
    const float whole = static_cast<float>(static_cast<int>(s));
    auto add = [this](platform::Label* label) {
        addChild(label, 3);
        return label;
    };
    add(screens::makeLabel(
        QbFunc::getDataEnv(240), s - 3, { 252, 169, 51 }, { 0.5f, 0.5f }, m_posTC + platform::Vec2(0, -20)));
    // Its left edge, not its middle, stands at the point: a caption of any length then
    // stays inside the panel.
    add(screens::makeLabel(
        QbFunc::formatChecked(QbFunc::getDataEnv(1063), { QbFunc::getDataEnv(slotCaptionRow(m_slot.type)) }),
        s, { 0, 153, 255 }, { 0.0f, 0.5f }, m_posTL + platform::Vec2(24, -48)));
    // Empty unless the role is at work; createBtn then writes the reason here.
    m_pInfoLabel
        = add(screens::makeLabel({}, s - 3, { 255, 0, 0 }, { 0, 1 }, m_posTL + platform::Vec2(24, -80)));
    for (int i = 0; i < 5; ++i) {
        const float y = -120.0f - 27.0f * i;
        add(screens::makeLabel(QbFunc::getDataEnv(1064 + i), whole, kCaptionColour, { 0.5f, 0.5f },
            m_posTL + platform::Vec2(360, y)));
        m_aPlusLabel[static_cast<std::size_t>(i)] = add(screens::makeLabel(
            {}, whole, platform::Color3B::White, { 0, 1 }, m_posTL + platform::Vec2(410, y)));
        add(screens::makeLabel(QbFunc::getDataEnv(1070 + i), whole, kCaptionColour, { 0.5f, 0.5f },
            m_posTL + platform::Vec2(490, y)));
        m_aPlusLabel[static_cast<std::size_t>(5 + i)] = add(screens::makeLabel(
            {}, whole, platform::Color3B::White, { 0.5f, 0.5f }, m_posTL + platform::Vec2(540, y)));
    }
}

// Adds to m_pMainMenu, which must exist by then. The button is returned so that callers can place
// a neighbour by its width or keep it for enabling.
platform::MenuItemSprite* QbMyEquList::addMainButton(
    int tag, int captionRow, platform::Vec2 anchor, platform::Vec2 position)
{
    platform::MenuItemSprite* button
        = screens::frameButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png", "btn_jiaowen_d_64_32.png",
            [this](platform::Ref* sender) { menuCallback(sender); });
    button->setTag(tag);
    button->setAnchorPoint(anchor);
    button->setPosition(position);
    screens::addButtonCaption(button, QbFunc::getDataEnv(captionRow), QbFunc::getFFontSizeQB(18, 1));
    m_pMainMenu->addChild(button);
    return button;
}

void QbMyEquList::createBtn()
{
    const float f = QbFunc::getFFontSizeQB(18, 1);
    m_pMainMenu = platform::Menu::create();
    m_pMainMenu->setPosition({ 0, 0 });
    addChild(m_pMainMenu.get(), 3);
    platform::MenuItemSprite* close
        = addMainButton(kTagClose, 51, { 1, 1 }, m_posTR + platform::Vec2(-25, -50));
    // Placed left of the close button by that button's width.
    platform::MenuItemSprite* ok = addMainButton(
        kTagOk, 50, { 1, 1 }, m_posTR + platform::Vec2(-29 - close->getContentSize().width, -50));

    // The box shows the chosen item. It has its own handler, because a tap on it drops the choice.
    m_pBtnShowingNow = screens::frameButton("btntool.png", "btntoolp.png", "btntoold.png",
        [this](platform::Ref* sender) { menuCallbackBtnShowingNow(sender); });
    m_pBtnShowingNow->setTag(kTagBox);
    m_pBtnShowingNow->setAnchorPoint({ 0, 1 });
    m_pBtnShowingNow->setPosition(m_posTL + platform::Vec2(145, -120));
    m_pMainMenu->addChild(m_pBtnShowingNow.get());
    const platform::Size box = m_pBtnShowingNow->getContentSize();
    m_pShowIDLabel = screens::makeLabel({}, f - 4, platform::Color3B::White);
    m_pShowIDLabel->setVisible(false);
    m_pBtnShowingNow->addChild(m_pShowIDLabel.get(), 3, kTagIdLabel);
    m_pShowNameLabel = screens::makeLabel({}, f + 2, kNameColour, { 0, 1 }, { 5, box.height - 5 });
    m_pBtnShowingNow->addChild(m_pShowNameLabel.get(), 3, kTagNameLabel);
    m_pShowLvLabel = screens::makeLabel(
        {}, f - 1, platform::Color3B::White, { 1, 1 }, { box.width - 5, box.height - 5 });
    m_pBtnShowingNow->addChild(m_pShowLvLabel.get(), 3, kTagLvLabel);

    auto onPress = [this](platform::Ref* sender) { menuCallback(sender); };
    m_pBtnNext = screens::frameButton("btntonext.png", "btntonextp.png", "btntonextd.png", onPress);
    m_pBtnNext->setTag(kTagNext);
    m_pBtnNext->setAnchorPoint({ 1, 1 });
    m_pBtnNext->setPosition(m_posBR + platform::Vec2(-25, 190));
    m_pMainMenu->addChild(m_pBtnNext.get());
    m_pBtnPre = screens::frameButton("btntopre.png", "btntoprep.png", "btntopred.png", onPress);
    m_pBtnPre->setTag(kTagPre);
    m_pBtnPre->setAnchorPoint({ 1, 1 });
    // Only a first place: setSpecialBtnEnable moves the button beside the page label each time the
    // page text changes.
    m_pBtnPre->setPosition(m_posBR + platform::Vec2(-27 - m_pBtnPre->getContentSize().width, 281));
    m_pMainMenu->addChild(m_pBtnPre.get());

    m_pBtnLvUp = addMainButton(kTagLvUp, 1105, { 0, 1 }, m_posTL + platform::Vec2(62, -120));
    m_pBtnClear = addMainButton(kTagClear, 404, { 0, 1 }, m_posTL + platform::Vec2(62, -155));
    m_pBtnMsg = addMainButton(kTagMsg, 1101, { 0, 1 }, m_posTL + platform::Vec2(62, -190));
    m_pBtnAll = addMainButton(kTagAll, 1078, { 0, 1 }, m_posBL + platform::Vec2(22, 190));
    m_pBtnUsable = addMainButton(kTagUsable, 1079, { 0, 1 },
        m_pBtnAll->getPosition() + platform::Vec2(m_pBtnAll->getContentSize().width + 5, 0));

    const platform::Size next = m_pBtnNext->getContentSize();
    // The text is replaced at the first refresh. The right middle anchor makes the label grow to
    // the left, away from the next button.
    m_pPageLabel = screens::makeLabel("100/1000", f, platform::Color3B::White, { 1, 0.5f },
        m_pBtnNext->getPosition() + platform::Vec2(-next.width - 9, -next.height / 2));
    addChild(m_pPageLabel.get(), 3, kTagPageLabel);

    // Only OK is hidden for a role at work; the close, message, filter and paging buttons stay
    // usable.
    if (m_nInWork > 0) {
        ok->setVisible(false);
        m_pInfoLabel->setString(QbFunc::getShownRow(kInWorkRow));
    }
}

void QbMyEquList::createEquList()
{
    m_pListMenu = platform::Menu::create();
    m_pListMenu->setPosition({ 0, 0 });
    addChild(m_pListMenu.get(), 7);
    const float r = static_cast<float>(static_cast<int>(QbFunc::getFFontSizeQB(18, 1)));
    // One button for each place on a page, reused for every page; setEquList only changes what
    // they show.
    for (int i = 0; i < m_nPageSize; ++i) {
        platform::MenuItemSprite* row = screens::frameButton("btntool.png", "btntoolp.png", "btntoold.png",
            [this](platform::Ref* sender) { buttonPlayerList1Callback(sender); });
        // buttonPlayerList1Callback subtracts the first tag to get the place on the page, so the
        // tags have to run without gaps.
        row->setTag(kTagFirstRow + i);
        const platform::Size size = row->getContentSize();
        const float w2 = static_cast<float>(static_cast<int>(size.width / 2));
        const float h2 = static_cast<float>(static_cast<int>(size.height / 2));
        // The step is two less than the width, so neighbours overlap slightly: buttons 100 wide
        // have their middles at 69, 167 and 265 from the left edge.
        row->setPosition(m_posBL + platform::Vec2(19 + w2 + i * (2 * w2 - 2), h2 + 10));
        // Invisible, but not idle: it carries the item's id, which the tap handler reads back.
        platform::Label* id = screens::makeLabel({}, r - 4, platform::Color3B::White);
        id->setVisible(false);
        row->addChild(id, 3, kTagIdLabel);
        row->addChild(
            screens::makeLabel({}, r + 2, kNameColour, { 0, 1 }, { 5, size.height - 5 }), 3, kTagNameLabel);
        row->addChild(screens::makeLabel(
                          {}, r - 1, platform::Color3B::White, { 1, 1 }, { size.width - 5, size.height - 5 }),
            3, kTagLvLabel);
        row->addChild(
            screens::makeLabel({}, r - 4, { 255, 0, 0 }, { 0.5f, 0 }, { w2, 5 }), 3, kTagStateLabel);
        m_pListMenu->addChild(row);
    }
    // Comes last, as the rows are still blank and setEquList needs them and the buttons in place
    // to show a listing.
    getHttpEquSync();
}

// Rebuilds the whole listing for the slot, the role and the filter, then draws it. The current
// choice is passed in so that its row can be marked again.
void QbMyEquList::getUsefulList()
{
    equlist::Listing listing
        = equlist::buildListing({ m_slot.type, m_nRoleID, m_slot.skillKind, m_nNowEquID, m_bOnlyUsable });
    m_aUsefulList = std::move(listing.rows);
    // A negative index counts as nothing chosen from this listing.
    m_nNowIndex = listing.nowIndex;
    m_nEquCount = static_cast<int>(m_aUsefulList.size());
    // Back to the first page, since the page shown before may not exist in a shorter listing.
    m_nPageNo = 1;
    m_nPageCount = equlist::pageCount(m_nEquCount);
    setEquList();
}

std::string QbMyEquList::ownerName(const QbEquData& item) const
{
    // A roleid of 1 is shown under the player's army name. Otherwise roleoldid names the owner,
    // and below 1 there is no name to show.
    if (item.getValueByName("roleid") == 1)
        return shQbEvn.getStringForKey("ARMY_NAME");
    const int oldId = item.getValueByName("roleoldid");
    if (oldId < 1)
        return {};
    return QbFunc::getRoleNameFormCSV(oldId, nullptr, nullptr, nullptr);
}

void QbMyEquList::setItemBox(platform::Node* box, const QbEquDataM* type, const QbEquData* item, float scale)
{
    // Removed before the tests, so a call with null records simply clears the picture, and a
    // repeated call never stacks two.
    box->removeChildByTag(kTagPicture);
    if (!type || !item)
        return;
    platform::Sprite* picture = QbFunc::getSpriteFromSpriteFrameCache(type->getEqPic().c_str());
    if (!picture)
        return;
    const platform::Size size = box->getContentSize();
    picture->setAnchorPoint({ 0.5f, 0.5f });
    picture->setScale(scale);
    picture->setPosition({ static_cast<float>(static_cast<int>(size.width / 2)),
        static_cast<float>(static_cast<int>(size.height / 2)) });
    box->addChild(picture, 2, kTagPicture);
}

// Draws the current page from m_aUsefulList without changing the listing. It is called after each
// change of page, choice or filter.
void QbMyEquList::setEquList()
{
    if (!m_pListMenu)
        return;
    for (int i = 0; i < m_nPageSize; ++i) {
        platform::MenuItemSprite* row = getRow(i);
        if (!row)
            continue;
        // With four rows a page, the second row of page 3 is 1 + 4 x 2 = 9 in the listing. Places
        // past the end have no record and become blank rows.
        const long long p = i + static_cast<long long>(m_nPageSize) * (m_nPageNo - 1);
        const QbEquIndex* record
            = p >= 0 && p < m_nEquCount ? m_aUsefulList[static_cast<std::size_t>(p)].get() : nullptr;
        const QbEquData* item = record ? itemAt(record->m_nDataIndex) : nullptr;
        const QbEquDataM* type = record ? typeAt(record->m_nTypeIndex) : nullptr;
        auto label = [row](int tag) { return static_cast<platform::Label*>(row->getChildByTag(tag)); };
        // An entry whose item or type record cannot be found is treated like an empty place: no
        // text, no picture, no tap.
        if (!item || !type) {
            for (int tag : { kTagIdLabel, kTagNameLabel, kTagLvLabel, kTagStateLabel })
                label(tag)->setString({});
            row->setEnabled(false);
            row->removeChildByTag(kTagPicture);
            continue;
        }
        // Must match the record shown here, as a tap takes the chosen id from this label.
        label(kTagIdLabel)->setString(std::to_string(record->m_nEaID));
        label(kTagNameLabel)->setString(type->getEqName());
        label(kTagLvLabel)
            ->setString(
                QbFunc::formatChecked(QbFunc::getShownRow(kLevelRow), { item->getValueByName("lv") }));
        // Stays empty for a free item; the other states tell why the row cannot be tapped.
        std::string state;
        if (record->m_nState == equlist::Chosen)
            state = QbFunc::getDataEnv(1080);
        else if (record->m_nState == equlist::OtherRole)
            state = QbFunc::formatChecked(QbFunc::getDataEnv(1077), { ownerName(*item) });
        else if (record->m_nState == equlist::NotForRole)
            state = QbFunc::getDataEnv(1081);
        label(kTagStateLabel)->setString(state);
        // The chosen row is disabled too. It becomes free again through the box, the clear button
        // or the choice of another item.
        row->setEnabled(record->m_nState == equlist::Free);
        setItemBox(row, type, item, 0.8f);
    }
    setSpecialBtnEnable();
}

// Derives the state of the paging, filter and item buttons from the members. It has to run after
// anything that switches the whole main menu on.
void QbMyEquList::setSpecialBtnEnable()
{
    if (!m_pMainMenu)
        return;
    m_pBtnNext->setEnabled(equlist::hasNextPage(m_nEquCount, m_nPageNo));
    m_pBtnPre->setEnabled(m_nPageNo != 1);
    // An empty listing shows no page text instead of a page count.
    m_pPageLabel->setString(QbFunc::shownText(m_nEquCount > 0
            ? QbFunc::formatChecked(QbFunc::getDataEnv(400), { m_nPageNo, m_nPageCount })
            : std::string()));
    // Done after the text is set, because the place depends on the label's new width.
    m_pBtnPre->setAnchorPoint({ 1, 0.5f });
    m_pBtnPre->setPosition(
        m_pPageLabel->getPosition() + platform::Vec2(-5 - m_pPageLabel->getContentSize().width, 0));
    // The button of the filter in force is disabled, so the enabled one tells which listing can be
    // switched to.
    m_pBtnAll->setEnabled(m_bOnlyUsable);
    m_pBtnUsable->setEnabled(!m_bOnlyUsable);
    const bool chosen = m_nNowIndex >= 0;
    m_pBtnShowingNow->setEnabled(chosen);
    m_pBtnClear->setEnabled(chosen);
    m_pBtnLvUp->setEnabled(chosen);
}

void QbMyEquList::setShowingEqu()
{
    int typeIndex = -1;
    // The lookup gives the item's index and, through the pointer, that of its type. An id of 0 or
    // less is not looked up and ends in the cleared box.
    const int index = m_nNowEquID > 0 ? QbFunc::getEqu2Index(m_nNowEquID, &typeIndex) : -1;
    const QbEquData* item = itemAt(index);
    const QbEquDataM* type = typeAt(typeIndex);
    if (!item || !type) {
        // An id without both records is dropped altogether: clearShowingEqu also sets the chosen
        // id to 0.
        clearShowingEqu();
        return;
    }
    if (!m_pBtnShowingNow)
        return;
    m_pShowNameLabel->setString(type->getEqName());
    m_pShowLvLabel->setString(QbFunc::shownText(
        QbFunc::formatChecked(QbFunc::getDataEnv(kLevelRow), { item->getValueByName("lv") })));
    setItemBox(m_pBtnShowingNow.get(), type, item, 0.9f);
    setEquPlusData(index);
    initLvupNeedValue();
    m_pBtnShowingNow->setEnabled(true);
    m_pBtnClear->setEnabled(true);
    m_pBtnLvUp->setEnabled(true);
}

// Fills both ability columns; an index without an item, such as -1, sets all ten to "0".
void QbMyEquList::setEquPlusData(int dataIndex)
{
    const QbEquData* item = itemAt(dataIndex);
    // Line by line these pair up as level and exp, then a and d, and so on, matching the captions
    // set in createTTF.
    static constexpr const char* kLeft[] = { "lv", "a", "fara", "cea", "speed" };
    static constexpr const char* kRight[] = { "exp", "d", "fard", "ced", "luck" };
    for (int i = 0; i < 5; ++i) {
        platform::Label* left = m_aPlusLabel[static_cast<std::size_t>(i)].get();
        platform::Label* right = m_aPlusLabel[static_cast<std::size_t>(5 + i)].get();
        if (!left || !right)
            continue;
        if (!item) {
            left->setString("0");
            right->setString("0");
            continue;
        }
        // The first line holds plain values, the others are bonuses: a level of 3 shows "3", an a
        // of 12 shows "+12".
        const char* format = i == 0 ? "%d" : "+%d";
        left->setString(QbFunc::QbFormat(format, item->getValueByName(kLeft[i])));
        right->setString(QbFunc::QbFormat(format, item->getValueByName(kRight[i])));
    }
}

// Drops the choice, which can mean emptying the slot: if it held item 57, the id is now 0, differs
// from the old one, and doSave sends a change.
void QbMyEquList::clearShowingEqu()
{
    m_nNowEquID = 0;
    initLvupNeedValue();
    if (!m_pBtnShowingNow)
        return;
    m_pShowIDLabel->setString({});
    m_pShowNameLabel->setString({});
    m_pShowLvLabel->setString({});
    m_pBtnShowingNow->removeChildByTag(kTagPicture);
    setEquPlusData(-1);
    // The entry becomes free in the listing, so its row can be tapped again.
    if (m_nNowIndex >= 0 && static_cast<std::size_t>(m_nNowIndex) < m_aUsefulList.size()) {
        m_aUsefulList[static_cast<std::size_t>(m_nNowIndex)]->m_nState = equlist::Free;
        // Set before the redraw, because setEquList ends in setSpecialBtnEnable, which reads this
        // index.
        m_nNowIndex = -1;
        setEquList();
    }
    // Also covers an index that no longer fits the listing. The three buttons are then switched
    // off here, since no redraw has done it.
    m_nNowIndex = -1;
    m_pBtnShowingNow->setEnabled(false);
    m_pBtnClear->setEnabled(false);
    m_pBtnLvUp->setEnabled(false);
}

void QbMyEquList::buttonPlayerList1Callback(platform::Ref* sender)
{
    auto* row = dynamic_cast<platform::Node*>(sender);
    if (!row)
        return;
    if (m_nInWork > 0) {
        showInWorkPop();
        return;
    }
    // The reverse of the sum in setEquList: place on the page plus the rows of the pages before
    // it.
    const long long p = row->getTag() - kTagFirstRow + static_cast<long long>(m_nPageSize) * (m_nPageNo - 1);
    if (p < 0 || p >= m_nEquCount)
        return;
    // The menus are locked while the records, the box and the rows are brought into step.
    setAllMenuEnableQB(false);
    auto* id = static_cast<platform::Label*>(row->getChildByTag(kTagIdLabel));
    QbEquIndex* record = m_aUsefulList[static_cast<std::size_t>(p)].get();
    record->m_nState = equlist::Chosen;
    // The previous choice is freed, unless it is the same entry, which would lose the mark it has
    // just been given.
    if (m_nNowIndex >= 0 && static_cast<std::size_t>(m_nNowIndex) < m_aUsefulList.size() && m_nNowIndex != p)
        m_aUsefulList[static_cast<std::size_t>(m_nNowIndex)]->m_nState = equlist::Free;
    m_nNowEquID = id ? FieldList::toInt(id->getString()) : record->m_nEaID;
    // Set before setShowingEqu: if the item cannot be found, clearShowingEqu uses this index to
    // free the entry again.
    m_nNowIndex = static_cast<int>(p);
    setShowingEqu();
    setEquList();
    // Enabling also runs setSpecialBtnEnable, so paging and filter buttons get their proper state
    // back.
    setAllMenuEnableQB(true);
}

// OK, level up and clear answer with the popup while the role is at work; closing, messages,
// filters and paging do not depend on it.
void QbMyEquList::menuCallback(platform::Ref* sender)
{
    auto* item = dynamic_cast<platform::Node*>(sender);
    if (!item)
        return;
    switch (item->getTag()) {
    case kTagClose:
        qbExit();
        break;
    case kTagOk:
        if (m_nInWork > 0)
            showInWorkPop();
        else
            doSave();
        break;
    case kTagLvUp:
        if (m_nInWork > 0)
            showInWorkPop();
        else
            getLvUpEquInfo();
        break;
    case kTagClear:
        if (m_nInWork > 0)
            showInWorkPop();
        else
            clearShowingEqu();
        break;
    case kTagMsg:
        getHttpMsg();
        break;
    case kTagAll:
    case kTagUsable:
        // One handler for both filters: the tag gives the new setting, and the listing is built
        // afresh.
        m_bOnlyUsable = item->getTag() == kTagUsable;
        getUsefulList();
        break;
    case kTagNext:
        // The limits are tested here as well as through the buttons' enabled state, so the page
        // number stays within 1 and the page count.
        if (m_nPageNo < m_nPageCount) {
            ++m_nPageNo;
            setEquList();
        }
        break;
    case kTagPre:
        if (m_nPageNo > 1) {
            --m_nPageNo;
            setEquList();
        }
        break;
    default:
        break;
    }
}

void QbMyEquList::menuCallbackBtnShowingNow(platform::Ref*)
{
    if (m_nInWork > 0)
        showInWorkPop();
    else
        clearShowingEqu();
}

// Sends a change only when the choice differs from what the slot held; otherwise OK just closes
// the list.
void QbMyEquList::doSave()
{
    if (m_nNowEquID != m_nOldEquID)
        getHttpEquChange();
    else
        qbExit();
}

void QbMyEquList::keyBackClicked()
{
    // The back key answers a popup of the list as the popup's only or cancelling button does.
    const Popup up = m_popup;
    if (up != Popup::None) {
        // The popup's button was not pressed, so the popup is removed by hand and its callback is
        // called directly below with a null node.
        for (PopMsgLayer* popup : screens::popupsOf(this))
            popup->removeFromParent();
        // Cleared before the callback, which may open another popup and record its kind. The local
        // copy keeps the kind for the switch.
        m_popup = Popup::None;
        switch (up) {
        case Popup::InWork:
            popButtonCallbackInWork(nullptr);
            break;
        case Popup::SyncError:
            popButtonCallbackEquSyncErr(nullptr);
            break;
        default:
            popButtonCallbackOnlyOK(nullptr);
            break;
        }
        return;
    }
    qbExit();
}

// Records the kind so that the back key can pick the matching callback. It does not set
// m_bPopShowing; showInWorkPop does that itself.
void QbMyEquList::addPopup(PopMsgLayer* popup, int depth, Popup kind)
{
    popup->setTyping(false, kind != Popup::Message, 0);
    addChild(popup, depth);
    m_popup = kind;
}

void QbMyEquList::qbExit()
{
    // A popup or an exchange in flight must be answered first.
    if (m_bPopShowing || m_bExchangeOut)
        return;
    if (m_pMainMenu)
        QbFunc::setMenuChildrenEnable(m_pMainMenu.get(), false);
    // The tag tells the owner whether an item was levelled up while the list was open, even if the
    // choice itself did not change.
    closeQb(m_bLvUpDone ? kClosedAfterLvUp : kClosed);
}

void QbMyEquList::closeQb(int tag)
{
    answerOnce(tag);
}

void QbMyEquList::setAllMenuEnableQB(bool enabled)
{
    // The list menu is switched as a whole, so each row keeps the enabled state setEquList gave
    // it.
    if (m_pListMenu)
        m_pListMenu->setEnabled(enabled);
    if (m_pMainMenu)
        screens::setItemsEnabled(m_pMainMenu.get(), enabled);
    // The line above enabled every main button, even those that have nothing to act on, so their
    // individual rules are applied again.
    if (enabled)
        setSpecialBtnEnable();
}

// Tells the player that the role is at work. If the popup cannot be created nothing is recorded,
// and the list stays usable.
void QbMyEquList::showInWorkPop()
{
    PopMsgLayer* popup = PopMsgLayer::create("popback.png");
    if (!popup)
        return;
    popup->setTag(100);
    popup->setAlignX(1);
    popup->setAlignY(1);
    popup->setTitleColor(0, 0, 0);
    popup->setTextColor(7, 101, 107);
    popup->addMsg(1, 3, 18, QbFunc::getDataEnv(kInWorkRow).c_str());
    popup->setBtnBottom(20);
    popup->setContentText("", 22, 15, 25, -1);
    popup->setCallbackFunc(this, &QbMyEquList::popButtonCallbackInWork);
    popup->setBtnTextAdjust(4);
    popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png",
        QbFunc::getDataEnv(TextRow::kOk).c_str(), 0, platform::Color3B { 239, 233, 227 });
    addPopup(popup, 12, Popup::InWork);
    // Keeps qbExit from closing the list until popButtonCallbackInWork clears the flag.
    m_bPopShowing = true;
}

// Reached from the popup's button and from the back key. Both marks go together: the flag would
// block closing, and the kind would make the next back key answer a popup that is gone.
void QbMyEquList::popButtonCallbackInWork(platform::Node*)
{
    m_popup = Popup::None;
    m_bPopShowing = false;
}

// A null text is read as an empty one.
void QbMyEquList::setLvupNeedOre(const char* text)
{
    equlist::readNumbers(text ? text : "", m_lvup.oreNeed);
}

void QbMyEquList::setLvupAbPlus(const char* text)
{
    equlist::readNumbers(text ? text : "", m_lvup.abilityPlus);
}

// Fills the same m_lvup.oreNeed as setLvupNeedOre, through another reader, so the two do not keep
// separate values.
void QbMyEquList::setLvupNeedOreOld(const char* text)
{
    equlist::readOldOreNeeds(text ? text : "", m_lvup.oreNeed);
}
