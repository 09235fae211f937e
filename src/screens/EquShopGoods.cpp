// The equipment shop's records, cells, purchase, the pieces bought and the reload after a failed addition.
#include "screens/EquShopGoods.h"

#include "core/FieldList.h"
#include "core/PopMsgLayer.h"
#include "model/GlobalArrays.h"
#include "model/QbFuncRecords.h"
#include "platform/Layer.h"
#include "screens/EquListRequests.h"
#include "screens/ShopRequests.h"

#include <cmath>

namespace {

// Runs the equipment shop's goods, from the server's pages of records to the pieces added to the
// army. A page reply fills the temporary records, which the cells, the dialog and later the new
// pieces are read from. A purchase reply updates the balance and appends one piece per id. If that
// fails, both equipment arrays are fetched again, and the purchase ends only when that second
// reply arrives. The selected row and the chosen quantity must therefore stay unchanged until the
// purchase reply has been handled.
constexpr int kPriceRow = 1029;
constexpr int kBoughtRow = 1048;
constexpr int kDialogTitleRow = 229;
constexpr int kCurrencyKind = 3;
constexpr int kMaxPieces = 10;
constexpr int kReloadingRow = 163;
constexpr int kReloadFailedRow = 513;
constexpr int kReloadFailedTag = 9;
constexpr int kHeadItemMoney = 0;

// Both equipment arrays from a reload, or neither: owned pieces point at their type by
// position, so new types with the old pieces (or the reverse) would mismatch them.
void applyReload(const equlist::SyncReply& read)
{
    RecordArray<QbEquDataM> oldTypes = G_aEquDataM;
    RecordArray<QbEquData> oldItems = G_aEquData;
    // The loaded flag is saved with the arrays, so that a rollback restores all three to the same
    // state.
    const int oldLoaded = QbFunc::getGInt(IntSlot::EquipmentTypesLoaded);
    if (QbFunc::readEquM(read.types.c_str()) != 0)
        return;
    // The new types are already in place here, so a refused item list must put the old types back
    // as well.
    if (QbFunc::readEquD(read.items.c_str()) != 0) {
        G_aEquDataM = std::move(oldTypes);
        G_aEquData = std::move(oldItems);
        QbFunc::setGInt(IntSlot::EquipmentTypesLoaded, oldLoaded);
    }
}

} // namespace

const ExchangeCommand* EquShopGoods::listCommand() const
{
    return &shops::kEquList;
}

const ExchangeCommand* EquShopGoods::purchaseCommand() const
{
    return &shops::kBuyEqu;
}

QbFunc::RequestBody EquShopGoods::listRequest(int page) const
{
    return shops::listRequest(page, shops::ListKind::Others);
}

QbFunc::RequestBody EquShopGoods::purchaseRequest() const
{
    return shops::buyEquRequest();
}

int EquShopGoods::readDataToTempArray(const std::string& text)
{
    // The frame's item count goes into the read, so it has to be current before this is called.
    readRecordPage(m_aTempEqu, m_frame.paging().itemCount, text);
    return 0;
}

bool EquShopGoods::applyList(const ExchangeReply& reply)
{
    // An unreadable page returns before anything is stored, leaving the balance, count and records
    // of the previous page.
    const std::optional<shops::ListPage> page = shops::readListPage(reply);
    if (!page)
        return false;
    m_nBalance = storeShopBalance("ARMY_P1", kHeadItemMoney, page->balance);
    // This comes before the records are read, because readDataToTempArray takes the count from the
    // frame's paging.
    m_frame.setItemCount(page->itemCount);
    readDataToTempArray(page->records);
    return true;
}

ShopGoods::Cell EquShopGoods::showCell(int record, platform::MenuItemSprite* cell)
{
    // A page may hold fewer records than there are cells; those left over are reported as Empty.
    if (record < 0 || static_cast<std::size_t>(record) >= m_aTempEqu.size())
        return Cell::Empty;
    const QbEqu& equ = *m_aTempEqu[static_cast<std::size_t>(record)];
    // Truncating the size, and later the half width, keeps the picture on whole coordinates: a
    // width of 151 places it at 75.
    const float w = std::trunc(cell->getContentSize().width);
    const float h = std::trunc(cell->getContentSize().height);
    ShopFrame::addCellPicture(cell, equ.getImage(), 0.8f, { 0.5f, 1.0f }, { std::trunc(w / 2), h - 30 });
    ShopFrame::setCellText(cell, ShopFrame::kTagName, equ.getName());
    // The price field is spelled "pirce" here and in choose; both must use the same key.
    ShopFrame::setCellText(cell, ShopFrame::kTagPrice,
        QbFunc::formatChecked(QbFunc::getDataEnv(kPriceRow), { equ.getValueByName("pirce") }));
    ShopFrame::setCellText(cell, ShopFrame::kTagComment, equ.getCommentS());
    return Cell::Enabled;
}

std::optional<ShopDialog> EquShopGoods::choose(int record)
{
    if (record < 0 || static_cast<std::size_t>(record) >= m_aTempEqu.size())
        return std::nullopt;
    QbEqu* equ = m_aTempEqu[static_cast<std::size_t>(record)].get();
    const std::string eqid = std::to_string(equ->getValueByName("eqid"));
    // The picked id and level also go into global slots, so the choice is available outside the
    // dialog.
    QbFunc::setGString(StringSlot::PickedGoods, eqid);
    QbFunc::setGInt(IntSlot::PickedEquipmentLevel, equ->getValueByName("lv"));
    ShopDialog dialog;
    dialog.titleRow = kDialogTitleRow;
    dialog.kind = kCurrencyKind;
    dialog.goodId = eqid;
    dialog.goodName = equ->getName();
    dialog.goodComment = equ->getCommentD();
    dialog.price = equ->getValueByName("pirce");
    dialog.maxNum = kMaxPieces;
    dialog.equ = equ;
    return dialog;
}

ShopGoods::Bought EquShopGoods::applyPurchase(const ExchangeReply& reply)
{
    const std::optional<shops::Purchase> purchase = shops::readPurchase(reply);
    if (!purchase)
        return Bought::Failed;
    // The balance is stored before the pieces are added, so it is right even when adding them
    // fails and a reload follows.
    m_nBalance = storeShopBalance("ARMY_P1", kHeadItemMoney, purchase->balance);
    // The message names the same ChosenQuantity that addNewEquBat compares with the number of ids.
    const std::string message = QbFunc::formatChecked(
        QbFunc::getDataEnv(kBoughtRow), { purchase->goodsName, QbFunc::getGInt(IntSlot::ChosenQuantity) });
    m_frame.showMessage(message);
    if (addNewEquBat(purchase->pieceIds) >= 0)
        return Bought::Done;
    // The reload shows its own waiting row, so the purchase message is kept to be shown again when
    // the reload succeeds.
    m_sSyncMsg = message;
    syncEquInfo(1, 1);
    // Continues leaves the purchase open; the sync reply ends it through purchaseEnded or by
    // closing the shop.
    return Bought::Continues;
}

int EquShopGoods::addNewEquBat(const std::string& ids)
{
    const int bought = QbFunc::getGInt(IntSlot::ChosenQuantity);
    const FieldList pieces(ids, '_', FieldList::EmptyLast::Drop);
    // A negative quantity counts as 0, since a direct cast to the unsigned size would make it
    // huge. Ids "71_72" with quantity 3 return -1 before any piece is added.
    if (pieces.size() != static_cast<std::size_t>(bought < 0 ? 0 : bought))
        return -1;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Every id uses the same selected row, so all pieces of one purchase are copies of one
        // good that differ only in eaid.
        const int result = addNewEqu(pieces.number(i));
        if (result < 0)
            return result;
    }
    return 0;
}

int EquShopGoods::addNewEqu(int id)
{
    const int row = m_frame.selRow();
    int result = 0;
    int typeIndex = -1;
    // The order of these tests matters: the row is known to be in range before its record is read
    // for the type lookup, and typeIndex is set only in that last test.
    if (id < 1)
        result = -1;
    else if (row < 0 || static_cast<std::size_t>(row) >= m_aTempEqu.size())
        result = -2;
    else if ((typeIndex
                 = QbFunc::getEquMIndex(m_aTempEqu[static_cast<std::size_t>(row)]->getValueByName("eqid")))
        < 0)
        result = -3;
    if (result < 0) {
        QbFunc::setGInt(IntSlot::EquipmentTypesLoaded, 0);
        return result;
    }
    const QbEqu& good = *m_aTempEqu[static_cast<std::size_t>(row)];
    platform::RefPtr<QbEquData> piece = makeRecord<QbEquData>();
    piece->setValueByName("eaid", id);
    piece->setValueByName("eqid", good.getValueByName("eqid"));
    piece->setValueByName("lv", good.getValueByName("lv"));
    // A new piece belongs to no role and has no experience. A roleid of 0 is what buildListing
    // treats as free.
    for (const char* name : { "roleid", "roleidb", "roleoldid", "roleoldidb", "exp" })
        piece->setValueByName(name, 0);
    for (const char* name : { "a", "d", "fara", "fard", "cea", "ced", "speed", "luck", "hp", "mp" })
        piece->setValueByName(name, good.getValueByName(name));
    // The position of the type is stored, not its id, so this piece is valid only with the current
    // order of G_aEquDataM.
    piece->setEqIndex(typeIndex);
    G_aEquData.push_back(piece);
    return 0;
}

void EquShopGoods::syncEquInfo(int arg1, int arg2)
{
    // The menu is disabled before the request goes out, so nothing else can be started from it
    // while the reload runs.
    m_frame.setMenuEnabled(false);
    m_frame.showRow(kReloadingRow);
    // The two arguments are kept in members because getHttpEquSync takes none and builds its
    // request from them.
    m_nSyncArg1 = arg1;
    m_nSyncArg2 = arg2;
    getHttpEquSync();
}

void EquShopGoods::getHttpEquSync()
{
    HomeExchange::send(equlist::kEquSync, equlist::equSyncRequest(m_nSyncArg1, m_nSyncArg2), m_frame.owner(),
        [this](const ExchangeReply& reply) { onHttpRequestCompletedEquSync(reply); });
}

void EquShopGoods::onHttpRequestCompletedEquSync(const ExchangeReply& reply)
{
    const equlist::SyncReply read = equlist::readSyncReply(reply);
    // The army's equipment follows the server even when the shop has been taken away.
    if (read.hasLists)
        applyReload(read);
    // From here on the code touches the shop's widgets, so it stops when the shop is gone. A
    // relogin code is also left alone here.
    if (!m_frame.isShown() || reply.result == ExchangeResult::Relogin)
        return;
    if (reply.result == ExchangeResult::Resync) {
        m_frame.closeQb(ShopFrame::kTagClose);
        return;
    }
    // A success without lists also ends the purchase normally; the arrays then stay as they were.
    if (reply.ok()) {
        m_frame.showMessage(m_sSyncMsg);
        m_frame.purchaseEnded();
        return;
    }
    m_frame.setPopShowing(true);
    PopMsgLayer* popup = PopMsgLayer::createNotice(
        QbFunc::getDataEnv(kReloadFailedRow), NoticeLook { .buttonTag = kReloadFailedTag });
    // Without a popup there is no button to answer, so the shop closes at once with the tag the
    // button would have given.
    if (!popup) {
        m_frame.closeQb(kAnswerReloadFailed);
        return;
    }
    popup->setCallbackFunc([this](platform::Node* node) { popButtonCallbackEquSync(node); });
    m_frame.owner()->addChild(popup, 10);
}

void EquShopGoods::popButtonCallbackEquSync(platform::Node*)
{
    m_frame.closeQb(kAnswerReloadFailed);
}

// Places the three cell texts: the name hangs from the upper left corner, the price is centred
// below the middle and the comment stands on the lower left corner. The title row is the one the
// purchase dialog uses.
ShopLook equShopLook()
{
    ShopLook look;
    look.titleRow = kDialogTitleRow;
    look.nextOffset = { -15.0f, -19.0f };
    look.name = { true, 2.0f, { 255, 204, 51 }, { 0.0f, 1.0f }, ShopCellLabel::From::Start,
        ShopCellLabel::From::End, { 5.0f, -5.0f } };
    look.price = { true, 2.0f, { 53, 225, 207 }, { 0.5f, 1.0f }, ShopCellLabel::From::Middle,
        ShopCellLabel::From::Middle, { 0.0f, -35.0f } };
    look.comment = { true, -2.0f, platform::Color3B::White, { 0.0f, 0.0f }, ShopCellLabel::From::Start,
        ShopCellLabel::From::Start, { 5.0f, 5.0f }, true };
    return look;
}
