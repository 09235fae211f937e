// The reserve-role list: building, paging, orders, the property sheet, the pick, the move and delete
// questions and their exchanges.
#include "screens/QbYobiRoleList.h"

#include "core/PopMsgLayer.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/QbHomeNotice.h"
#include "core/TextRows.h"
#include "model/GlobalArrays.h"
#include "model/PlayerV2.h"
#include "model/QbFuncRecords.h"
#include "screens/PopupFrame.h"
#include "screens/QbPropertyV2.h"
#include "screens/RoleRows.h"
#include "screens/TeamPopups.h"

#include <cmath>

namespace {

constexpr int kOrderCaptionRow = 1233;
// The direction flag is added to this row: 1234 for flag 0 and 1235 for flag 1.
constexpr int kFirstDirectionRow = 1234;
// The order's number is added to this row, for the button captions as well as the order text.
// Order 2 reads row 1238 in both places.
constexpr int kFirstOrderRow = 1236;
constexpr int kHeaderRoleCount = 8;
constexpr platform::Color3B kTitleColour { 255, 255, 102 };
constexpr platform::Color3B kInfoColour { 153, 255, 255 };

// Flags 0 and 9 are the two role lists that a role can be moved between on the server. With
// another flag the move button is the editor's pick, or is hidden for flag 68.
bool isHomeMove(int fromFlag)
{
    return fromFlag == 0 || fromFlag == 9;
}

// Flags other than 9 and 68 share row 455, so the home list and the editor's pick have the same
// title.
int titleRow(int fromFlag)
{
    return fromFlag == 9 ? 456 : (fromFlag == 68 ? 457 : 455);
}

int emptyRow(int fromFlag)
{
    return fromFlag == 9 ? 1158 : (fromFlag == 68 ? 1157 : 1207);
}

// Holds only for a label anchored at its left edge, as those in createTTF are.
float rightEdge(const platform::Label* label)
{
    return label->getPosition().x + label->getContentSize().width;
}

} // namespace

QbYobiRoleList::~QbYobiRoleList() = default;

// Sets m_nFromFlag back to 0, so the opener must call setFromFlag after create(). It must also
// come before the list is added, because onEnter picks the texts, button pictures and places by
// it.
bool QbYobiRoleList::init()
{
    if (!PopupScreen::init())
        return false;
    m_nSelRow = -1;
    m_pages.state() = PageState(kRows, PageState::PrevRule::NotFirst, 0);
    m_order = team::OrderState {};
    m_nFromFlag = 0;
    m_bPopShowing = false;
    m_bBackEnabled = true;
    return true;
}

platform::MenuItemSprite* QbYobiRoleList::itemAt(const Rows& items, int row)
{
    return row >= 0 && row < kRows ? items[static_cast<std::size_t>(row)].get() : nullptr;
}

// Subtracts the first tag of a button group to get the row: kTagFirstMove + 3 gives 3. A sender
// that is not a node, or a tag from outside the group, gives -1, which callers must test.
int QbYobiRoleList::rowOf(platform::Ref* sender, int firstTag)
{
    auto* item = dynamic_cast<platform::Node*>(sender);
    const int row = item ? item->getTag() - firstTag : -1;
    return row >= 0 && row < kRows ? row : -1;
}

// Pages count from 1 and rows from 0, so row 2 of page 3 is entry 2 * kRows + 2. The result may
// lie past the end of the list; roleAt handles that.
int QbYobiRoleList::entryOf(int row) const
{
    return (m_pages.state().pageNo - 1) * kRows + row;
}

// Returns null for an entry outside the reserve. The pointer is borrowed from G_aRoleDataYobi, so
// code that keeps it across a change of that list needs its own reference.
QbRoleData* QbYobiRoleList::roleAt(int entry) const
{
    return entry >= 0 && static_cast<std::size_t>(entry) < G_aRoleDataYobi.size()
        ? G_aRoleDataYobi[static_cast<std::size_t>(entry)].get()
        : nullptr;
}

// Input stays off while the list unfolds. actionFinished then fills the rows, and setPlayerList2
// at its end turns the input on.
void QbYobiRoleList::onEnter()
{
    Layer::onEnter();
    if (m_built)
        return;
    m_built = true;
    m_layout = popup_frame::placeAligned(this, background(), alignX(), alignY());
    createTTF();
    createBtn();
    createPlayerList2();
    inputOff(false);
    screens::unfold(this, [this] { actionFinished(); });
}

void QbYobiRoleList::onExit()
{
    Layer::onExit();
}

void QbYobiRoleList::update(float dt)
{
    Layer::update(dt);
}

void QbYobiRoleList::actionFinished()
{
    m_pages.state().pageNo = 1;
    m_pages.state().pageNoReq = 1;
    getRoleList();
}

// Shows the reserve already held in G_aRoleDataYobi without asking the server, which
// getRoleListFromNet does. The requested page becomes the current one before the rows are drawn.
void QbYobiRoleList::getRoleList()
{
    m_pages.state().pageNo = m_pages.state().pageNoReq;
    m_pages.state().itemCount = static_cast<int>(G_aRoleDataYobi.size());
    setPlayerList2();
}

// The labels form one line from left to right, each starting at the right edge of the one before,
// so they must be created in this order.
void QbYobiRoleList::createTTF()
{
    const float s = QbFunc::getFFontSizeQB(22, 1);
    auto add = [this](platform::Label* label) {
        addChild(label, 3);
        return label;
    };
    m_pTitleLabel = add(screens::makeLabel(QbFunc::getDataEnv(titleRow(m_nFromFlag)), s, kTitleColour,
        { 0, 1 }, m_layout.leftTop + platform::Vec2(15, -15)));
    const float y = m_pTitleLabel->getPosition().y;
    platform::Label* caption = add(screens::makeLabel(QbFunc::getDataEnv(kOrderCaptionRow), s,
        platform::Color3B::White, { 0, 1 }, { rightEdge(m_pTitleLabel.get()) + 10, y }));
    // Created empty and therefore without width. showOrderText fills it later and moves the info
    // label behind it.
    m_pOrderLabel
        = add(screens::makeLabel({}, s, platform::Color3B::White, { 0, 1 }, { rightEdge(caption) + 4, y }));
    m_pInfoLabel = add(
        screens::makeLabel("test", s, kInfoColour, { 0, 1 }, { rightEdge(m_pOrderLabel.get()) + 6, y }));
}

void QbYobiRoleList::createBtn()
{
    const float b = QbFunc::getFFontSizeQB(18, 1);
    m_pMainMenu = platform::Menu::create();
    m_pMainMenu->setPosition({ 0, 0 });
    addChild(m_pMainMenu.get(), 3);
    auto onMenu = [this](platform::Ref* sender) { menuCallback(sender); };
    platform::MenuItemSprite* close = screens::frameButton(
        "btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png", "btn_jiaowen_d_64_32.png", onMenu);
    close->setTag(kTagClose);
    close->setAnchorPoint({ 1, 1 });
    close->setPosition(m_layout.rightTop + platform::Vec2(-15, -48));
    const platform::Size box = close->getContentSize();
    close->addChild(screens::makeLabel(QbFunc::getDataEnv(TextRow::kOk), b, platform::Color3B::White,
                        { 0.5f, 0.5f }, { box.width / 2, box.height / 2 + 4 }),
        3);
    m_pMainMenu->addChild(close);

    PagedList::Look look;
    look.nextTag = kTagNext;
    look.prevTag = kTagPre;
    look.nextAnchor = { 1, 1 };
    look.nextPosition = m_layout.rightTop + platform::Vec2(-15, -15);
    look.prevAnchor = { 1, 1 };
    look.prevPosition = m_layout.rightTop + platform::Vec2(-150, -15);
    look.labelSize = b;
    auto onPage = [this](platform::Ref* sender) { pageCallback(sender); };
    // Both page buttons share one callback, which tells them apart by tag.
    m_pages.build(this, look, onPage, onPage);

    float w = 0;
    for (int i = 0; i < kOrders; ++i) {
        platform::MenuItemSprite* order
            = screens::frameButton("btn_empty5030.png", "btn_empty5030p.png", "btn_empty5030d.png", onMenu);
        // The first button's width, cut to a whole number, spaces the whole line. Order 2 starts
        // at 15 + 2 * (w + 1) from the left.
        if (i == 0)
            w = std::floor(order->getContentSize().width);
        order->setTag(kTagFirstOrder + i);
        order->setAnchorPoint({ 0, 1 });
        order->setPosition(m_layout.leftTop + platform::Vec2(15 + i * (w + 1), -48));
        const platform::Size size = order->getContentSize();
        order->addChild(
            screens::makeLabel(QbFunc::getDataEnv(kFirstOrderRow + i), b + 2, platform::Color3B::White,
                { 0.5f, 0.5f }, { std::floor(size.width / 2), std::floor(size.height / 2) }),
            3);
        m_pMainMenu->addChild(order);
    }
}

// Builds the rows five to a line, each with a move and a delete button below it. These start
// hidden, and setListBtn2Enable shows them once a row has a role and the list's flag allows the
// action.
void QbYobiRoleList::createPlayerList2()
{
    const float base = QbFunc::getFFontSizeQB(15, 1);
    rolerows::Look look;
    // Names for flag 68 keep the smaller size, because rowName can add a city to them.
    look.nameSize = std::floor(m_nFromFlag == 68 ? base : base + 4);
    look.valueSize = base;
    look.dateSize = base - 1;
    m_pListMenu = platform::Menu::create();
    m_pListMenu->setPosition({ 0, 0 });
    addChild(m_pListMenu.get(), 7);
    const bool homeMove = isHomeMove(m_nFromFlag);
    for (int i = 0; i < kRows; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        platform::MenuItemSprite* row = rolerows::makeRow(
            look, i, false, [this](platform::Ref* sender) { buttonPlayerList2Callback(sender); });
        const float w = std::floor(row->getContentSize().width);
        const float h = std::floor(row->getContentSize().height);
        row->setTag(kTagFirstRow + i);
        // Row 7 stands in column 2 of the second line: 13 + 2 * (w + 3) across and 85 + (h + 35)
        // down. The extra 35 between the lines leaves room for the small buttons under each row.
        const platform::Vec2 place
            = m_layout.leftTop + platform::Vec2(13 + (i % 5) * (w + 3), -85 - (i / 5) * (h + 35));
        row->setPosition(place);
        m_pListMenu->addChild(row, 2);
        m_aRowBtn[at] = row;

        // The picture depends on the flag, but both kinds call btnMoveClicked, which decides
        // between the pick and the server move.
        platform::MenuItemSprite* move = homeMove
            ? screens::frameButton("btnchange.png", "btnchangep.png", "btnchanged.png",
                [this](platform::Ref* sender) { btnMoveClicked(sender); })
            : screens::frameButton("btndui.png", "btnduip.png", "btnduid.png",
                [this](platform::Ref* sender) { btnMoveClicked(sender); });
        move->setTag(kTagFirstMove + i);
        move->setAnchorPoint({ 0.5f, 1 });
        // With flag 9 both small buttons show, so this one moves 20 to the left and the delete
        // button stands 20 to the right. With other flags the delete button is hidden and this one
        // is centred.
        move->setPosition({ place.x + w / 2 - (m_nFromFlag == 9 ? 20 : 0), place.y - h + 1 });
        move->setVisible(false);
        m_pListMenu->addChild(move, 1);
        m_aMoveBtn[at] = move;

        platform::MenuItemSprite* del = screens::frameButton("btndel.png", "btndelp.png", "btndeld.png",
            [this](platform::Ref* sender) { btnDeleteClicked(sender); });
        del->setTag(kTagFirstDelete + i);
        del->setAnchorPoint({ 0.5f, 1 });
        del->setPosition({ place.x + w / 2 + 20, place.y - h + 1 });
        del->setVisible(false);
        m_pListMenu->addChild(del, 1);
        m_aDelBtn[at] = del;
    }
}

std::string QbYobiRoleList::rowName(const QbRoleData& record, const std::string& name) const
{
    if (m_nFromFlag != 68)
        return name;
    // The higher range is tested first, because a flag such as 1003 would also pass the test for
    // 101. It gives city index 2 with row 323, while 103 gives the same index with row 324. A
    // lower flag leaves the name as it is.
    const int flag = record.getValueByNo(QbRoleData::kFightFlag);
    int city = -1;
    int row = 0;
    if (flag >= 1001) {
        city = flag - 1001;
        row = 323;
    } else if (flag >= 101) {
        city = flag - 101;
        row = 324;
    } else {
        return name;
    }
    // A city the records do not have gives its name alone.
    const std::size_t index = static_cast<std::size_t>(city);
    if (index >= G_aCityData.size() || !G_aCityData[index])
        return name;
    return QbFunc::formatChecked(QbFunc::getDataEnv(row),
        { name, G_aCityData[index]->getCityNameWithLang(QbFunc::getGInt(IntSlot::Language)) });
}

// Redraws everything that depends on the page, the order or the list, and ends by turning the
// input on. Callers therefore set the page and the item count first, and do not call it while a
// reply is awaited.
void QbYobiRoleList::setPlayerList2()
{
    for (int row = 0; row < kRows; ++row)
        setListBtn2(row);
    m_pInfoLabel->setString(QbFunc::shownText(
        m_pages.state().itemCount <= 0 ? QbFunc::getDataEnv(emptyRow(m_nFromFlag)) : std::string()));
    setPageNoInfo();
    showOrderText();
    setMenuEnabled(true);
}

// Rows past the end of the list, as on a last page that is not full, have no record and are
// cleared and switched off. The figure lives only for this call and supplies the computed values
// for the row.
void QbYobiRoleList::setListBtn2(int row)
{
    platform::MenuItemSprite* button = getRow(row);
    if (!button)
        return;
    QbRoleData* record = roleAt(entryOf(row));
    if (record) {
        platform::RefPtr<PlayerV2> figure(PlayerV2::create());
        figure->setDataPlayerFromRoleData(record, false);
        rolerows::Content content = rolerows::contentOf(*record, *figure);
        // The name is replaced after contentOf has filled it, so rowName can build on the plain
        // name.
        content.name = rowName(*record, content.name);
        rolerows::show(button, content);
    } else {
        rolerows::clear(button);
    }
    setListBtn2Enable(row, record != nullptr);
}

// Flag 68 lists roles without any action, flag 9 offers move and delete, and the others offer move
// alone. The handlers test the flag again, so a change here must be made there too.
void QbYobiRoleList::setListBtn2Enable(int row, bool on)
{
    platform::MenuItemSprite* button = getRow(row);
    if (!button)
        return;
    button->setEnabled(on);
    getMoveButton(row)->setVisible(on && m_nFromFlag != 68);
    getDeleteButton(row)->setVisible(on && m_nFromFlag == 9);
}

void QbYobiRoleList::setListBtn2EnableAuto(int row)
{
    // The entry shown in that row on this page, so rows of absent entries stay off.
    setListBtn2Enable(row, roleAt(entryOf(row)) != nullptr);
}

void QbYobiRoleList::setPageNoInfo()
{
    m_pages.refresh();
}

void QbYobiRoleList::showOrderText()
{
    // Any non-zero direction counts as 1, which keeps the row lookup below within its two rows.
    const int desc = m_order.desc != 0 ? 1 : 0;
    m_pOrderLabel->setString(QbFunc::formatChecked("[%s%s]",
        { QbFunc::getDataEnv(kFirstOrderRow + m_order.order),
            QbFunc::getDataEnv(kFirstDirectionRow + desc) }));
    m_pOrderLabel->setColor(desc ? platform::Color3B { 255, 204, 204 } : platform::Color3B { 51, 204, 204 });
    // The order text has just changed its width, so the info label moves to stay 6 behind it.
    m_pInfoLabel->setPosition({ rightEdge(m_pOrderLabel.get()) + 6, m_pInfoLabel->getPosition().y });
}

// Switches the main menu, the page buttons, the rows and the back key together. The menus are
// tested for null, so a call before they are built does no harm to them.
void QbYobiRoleList::setMenuEnabled(bool on)
{
    if (m_pMainMenu)
        QbFunc::setMenuChildrenEnable(m_pMainMenu.get(), on);
    if (on)
        m_pages.enable();
    else
        m_pages.disable();
    if (m_pListMenu)
        m_pListMenu->setEnabled(on);
    m_bBackEnabled = on;
}

// With waiting set it also shows the loading text. onEnter passes false, since nothing is being
// fetched while the list unfolds.
void QbYobiRoleList::inputOff(bool waiting)
{
    setMenuEnabled(false);
    if (waiting)
        m_pInfoLabel->setString(QbFunc::getShownRow(TextRow::kLoading));
}

void QbYobiRoleList::reEnable()
{
    m_bPopShowing = false;
    setMenuEnabled(true);
}

// The back key is refused while a question, the sheet or a request is open, and once the list has
// answered. The last test covers a child that answers on the same key press, which would otherwise
// close the list as well.
void QbYobiRoleList::keyBackClicked()
{
    if (!m_bBackEnabled || m_bPopShowing || m_bExchangeOut || hasAnswered() || m_childAnswered.isNow())
        return;
    setMenuEnabled(false);
    closeQb(kTagClose);
}

void QbYobiRoleList::closeQb(int tag)
{
    answerOnce(tag);
}

// Handles the close button and the order buttons. An order press sorts G_aRoleDataYobi itself, so
// entry numbers taken before it no longer point to the same roles, and the list goes back to page
// 1.
void QbYobiRoleList::menuCallback(platform::Ref* sender)
{
    auto* item = dynamic_cast<platform::Node*>(sender);
    if (!item || m_bExchangeOut || m_bPopShowing || hasAnswered())
        return;
    const int tag = item->getTag();
    if (tag == kTagClose) {
        closeQb(kTagClose);
        return;
    }
    const int order = tag - kTagFirstOrder;
    if (order < 0 || order >= kOrders)
        return;
    // The new state is set before the sort, because the sort reads its direction from it.
    m_order = team::pressOrder(m_order, order);
    m_pages.state().pageNoReq = 1;
    (void)QbFunc::sortYobiRoleData(order, m_order.desc != 0);
    m_pages.state().pageNo = 1;
    m_pages.state().itemCount = static_cast<int>(G_aRoleDataYobi.size());
    setPlayerList2();
}

// Moves one page either way and redraws from the held list. The page is not limited here; rows of
// a page past either end find no entry and come out empty.
void QbYobiRoleList::pageCallback(platform::Ref* sender)
{
    auto* item = dynamic_cast<platform::Node*>(sender);
    if (!item || m_bExchangeOut || m_bPopShowing || hasAnswered())
        return;
    PageState& pages = m_pages.state();
    pages.pageNo += item->getTag() == kTagNext ? 1 : -1;
    pages.pageNoReq = pages.pageNo;
    pages.itemCount = static_cast<int>(G_aRoleDataYobi.size());
    setPlayerList2();
}

void QbYobiRoleList::buttonPlayerList2Callback(platform::Ref* sender)
{
    const int row = rowOf(sender, kTagFirstRow);
    const int k = entryOf(row);
    // The row is tested as well as the entry: on page 2, row -1 would give entry kRows - 1, the
    // last role of page 1.
    QbRoleData* record = row < 0 ? nullptr : roleAt(k);
    if (!record || m_bPopShowing || m_bExchangeOut || !getParent())
        return;
    m_bPopShowing = true;
    setMenuEnabled(false);
    m_pInfoLabel->setString({});
    m_nSelRow = row;
    // Stores the entry in the whole reserve, not the row on the page.
    QbFunc::setGInt(IntSlot::PropertyRoleIndex, k);
    platform::RefPtr<PlayerV2> figure(PlayerV2::create());
    figure->setDataPlayerFromMem(k, 0, false);
    // The record is applied after the lookup by index, so its values stand wherever both calls set
    // the same field.
    figure->setDataPlayerFromRoleData(record, false);
    QbPropertyV2* sheet = QbPropertyV2::create("mg002.png");
    sheet->setAlignX(1);
    sheet->setAlignY(1);
    sheet->m_nSheetType = 2;
    sheet->setFromFlag(0);
    // The sheet sits beside the list, so it keeps the list alive until it answers.
    sheet->setCallbackFunc([self = platform::RefPtr<QbYobiRoleList>(this)](
                               platform::Node* answer) { self->popbuttonPlayerList2Callback(answer); });
    sheet->setRole(figure.get());
    // The sheet is added to the list's parent, not to the list, so hiding the list does not hide
    // the sheet. This is why a missing parent is refused above.
    getParent()->addChild(sheet, 12);
    setVisible(false);
}

// Undoes what opening the sheet did: the list is shown again, the selection is dropped and the
// input comes back. The mark lets keyBackClicked ignore a back key that the sheet has just
// answered.
void QbYobiRoleList::popbuttonPlayerList2Callback(platform::Node*)
{
    m_childAnswered.mark();
    setVisible(true);
    m_nSelRow = -1;
    reEnable();
}

// Callers have already turned the menus off and set m_bPopShowing. If the popup cannot be made,
// both are undone here; otherwise no callback would ever release the list.
void QbYobiRoleList::showConfirm(
    const std::string& text, bool withYes, void (QbYobiRoleList::*handler)(platform::Node*))
{
    teampopup::Look look;
    look.btnBottom = 25;
    look.contentSize = 24;
    look.contentRight = 20;
    look.useXml = true;
    PopMsgLayer* popup = teampopup::make(text, look, withYes, bindNodeCallback(this, handler));
    if (!popup) {
        m_nSelRow = -1;
        reEnable();
        return;
    }
    addChild(popup, 10);
}

void QbYobiRoleList::btnMoveClicked(platform::Ref* sender)
{
    const int row = rowOf(sender, kTagFirstMove);
    if (row < 0 || m_nFromFlag == 68 || m_bPopShowing || m_bExchangeOut || hasAnswered()
        || !roleAt(entryOf(row)))
        return;
    // Kept until the question and the reply are done, because the request and the local change
    // both find the role through it.
    m_nSelRow = row;
    if (!isHomeMove(m_nFromFlag)) {
        // The pick for the fight-team editor: no question, no server.
        if (team::putIn(entryOf(row), m_nTargetPosNo))
            closeQb(kTagPicked);
        return;
    }
    setMenuEnabled(false);
    m_bPopShowing = true;
    // Only flags 0 and 9 get this far, so row 912 asks about a move out of list 0 and row 913
    // about one out of list 9.
    showConfirm(QbFunc::getDataEnv(m_nFromFlag == 0 ? 912 : 913), true, &QbYobiRoleList::popToLyBtnCallback);
}

void QbYobiRoleList::btnDeleteClicked(platform::Ref* sender)
{
    const int row = rowOf(sender, kTagFirstDelete);
    QbRoleData* record = row < 0 ? nullptr : roleAt(entryOf(row));
    if (!record || m_nFromFlag != 9 || m_bPopShowing || m_bExchangeOut || hasAnswered())
        return;
    m_nSelRow = row;
    setMenuEnabled(false);
    m_bPopShowing = true;
    // The army's first role cannot be deleted: the question only explains why.
    const bool deletable = record->getValueByNo(QbRoleData::kID) != 1;
    // For the role with ID 1 the popup is made without the yes button, so its answer leads
    // popSub2BtnCallback to release the list instead of deleting.
    showConfirm(QbFunc::getDataEnv(deletable ? 914 : 95), deletable, &QbYobiRoleList::popSub2BtnCallback);
}

// Tag 1 is the yes answer. The popup flag is cleared, but the selected row is kept for the
// request. Any other answer, or a null node, drops the selection and turns the input on.
void QbYobiRoleList::popToLyBtnCallback(platform::Node* node)
{
    if (node && node->getTag() == 1) {
        m_bPopShowing = false;
        setRoleToLyByNet();
        return;
    }
    m_nSelRow = -1;
    reEnable();
}

// As with the move, the selection survives a yes, because delRoleByNet looks the record up again
// through it.
void QbYobiRoleList::popSub2BtnCallback(platform::Node* node)
{
    if (node && node->getTag() == 1) {
        m_bPopShowing = false;
        delRoleByNet();
        return;
    }
    m_nSelRow = -1;
    reEnable();
}

// The target is the other of the two lists: a role from list 0 goes to 9, and one from 9 goes to
// 0. If the selected entry no longer exists, nothing is sent and the input comes back.
void QbYobiRoleList::setRoleToLyByNet()
{
    const QbRoleData* record = m_nSelRow < 0 ? nullptr : roleAt(entryOf(m_nSelRow));
    if (record)
        sendReserveChange(team::kToLy,
            team::toLyRequest(record->getValueByNo(QbRoleData::kID), m_nFromFlag == 0 ? 9 : 0),
            &QbYobiRoleList::setRoleToLyMem);
    else
        reEnable();
}

void QbYobiRoleList::delRoleByNet()
{
    const QbRoleData* record = m_nSelRow < 0 ? nullptr : roleAt(entryOf(m_nSelRow));
    if (record)
        sendReserveChange(team::kDelRole, team::delRoleRequest(record->getValueByNo(QbRoleData::kID)),
            &QbYobiRoleList::delRoleMem);
    else
        reEnable();
}

// Shared by move and delete. The apply method is carried along with the request and runs only
// after the server has accepted the change, so a refusal leaves the local list untouched.
void QbYobiRoleList::sendReserveChange(
    const ExchangeCommand& command, const QbFunc::RequestBody& body, void (QbYobiRoleList::*apply)())
{
    inputOff(true);
    m_bExchangeOut = true;
    // Holding a reference keeps the record alive until the reply. isSelected can then compare
    // addresses without a freed record's address being reused by another role.
    platform::RefPtr<QbRoleData> role(roleAt(entryOf(m_nSelRow)));
    HomeExchange::send(command, body, this,
        [this, role, apply](const ExchangeReply& reply) { onReserveChange(reply, role, apply); });
}

// Asks for the page in pageNoReq. The shown page, pageNo, stays as it is until onYobiData has read
// a good reply.
void QbYobiRoleList::getRoleListFromNet()
{
    inputOff(true);
    m_bExchangeOut = true;
    HomeExchange::send(team::kYobiList,
        team::yobiListRequest(m_order.desc, m_order.key, m_pages.state().pageNoReq), this,
        [this](const ExchangeReply& reply) { onYobiData(reply); });
}

// True while the selected row still shows the very record the request was about. It compares
// objects, not IDs.
bool QbYobiRoleList::isSelected(const QbRoleData* role) const
{
    return m_nSelRow >= 0 && roleAt(entryOf(m_nSelRow)) == role;
}

void QbYobiRoleList::onReserveChange(
    const ExchangeReply& reply, const platform::RefPtr<QbRoleData>& role, void (QbYobiRoleList::*apply)())
{
    // Cleared before any of the returns below, so no outcome leaves the list believing that a
    // request is still out.
    m_bExchangeOut = false;
    if (!isOnScreen())
        return;
    if (reply.result == ExchangeResult::Relogin)
        return;
    if (reply.result == ExchangeResult::Resync) {
        closeQb(kTagClose);
        return;
    }
    // An accepted change is applied only if the selected row still holds that role. Otherwise the
    // method falls through: no error is shown, the selection is dropped and the input comes back.
    // The apply methods do that themselves through afterListChange.
    if (reply.ok() && isSelected(role.get())) {
        (this->*apply)();
        return;
    }
    if (!reply.ok())
        m_pInfoLabel->setString(QbFunc::shownText(team::reserveFailureText(reply)));
    m_nSelRow = -1;
    reEnable();
}

void QbYobiRoleList::onYobiData(const ExchangeReply& reply)
{
    m_bExchangeOut = false;
    if (!isOnScreen())
        return;
    // The old count is dropped at once, and a new one is set only from a reply that could be read.
    m_pages.state().itemCount = 0;
    if (reply.result == ExchangeResult::Relogin)
        return;
    if (reply.result == ExchangeResult::Resync) {
        closeQb(kTagClose);
        return;
    }
    const team::RoleListReply read = team::readRoleListReply(reply);
    if (read.result != ExchangeResult::Success) {
        m_pInfoLabel->setString(QbFunc::getShownRow(487));
        reEnable();
        return;
    }
    // The count must be set before readDataToTempArray, which returns early when it is zero. The
    // page becomes current after the merge, just before the redraw.
    m_pages.state().itemCount = read.count;
    readDataToTempArray(read.roles);
    m_pages.state().pageNo = m_pages.state().pageNoReq;
    setPlayerList2();
}

// Adds nothing for a count of zero or an empty text. Otherwise the roles read from the text are
// merged into the reserve instead of replacing it here.
void QbYobiRoleList::readDataToTempArray(const std::string& text)
{
    if (m_pages.state().itemCount == 0 || text.empty())
        return;
    team::mergeReserveRoles(team::readRoleTexts(text));
}

// Must run while m_nSelRow is still set, since the entry comes from it. The result of the move is
// ignored; afterListChange counts and draws the list as it then is.
void QbYobiRoleList::setRoleToLyMem()
{
    if (m_nSelRow < 0)
        return;
    (void)team::applyReserveMove(m_nFromFlag, entryOf(m_nSelRow));
    afterListChange();
}

void QbYobiRoleList::delRoleMem()
{
    if (m_nSelRow < 0)
        return;
    // The home scene's role count is refreshed only when the delete took effect and a home notice
    // exists. The list itself is redrawn in either case.
    if (team::applyReserveDelete(entryOf(m_nSelRow)))
        if (QbHomeNotice* home = QbFunc::getHomeNotice())
            home->resetHeader(kHeaderRoleCount);
    afterListChange();
}

void QbYobiRoleList::afterListChange()
{
    m_nSelRow = -1;
    PageState& pages = m_pages.state();
    pages.itemCount = static_cast<int>(G_aRoleDataYobi.size());
    // Steps back when the last role of the last page has gone. On page 2 with exactly kRows roles
    // left, 1 * kRows >= kRows holds and page 1 is shown. One step is enough for the one role that
    // a move or delete takes away, and page 1 stays even when the list is empty.
    if (pages.pageNo > 1 && (pages.pageNo - 1) * kRows >= pages.itemCount)
        --pages.pageNo;
    setPlayerList2();
    m_bPopShowing = false;
}
