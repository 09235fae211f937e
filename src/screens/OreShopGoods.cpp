// The ore shop's cells, the dialog of an ore and the purchase reply.
#include "screens/OreShopGoods.h"

#include "model/GlobalArrays.h"
#include "model/QbFuncRecords.h"
#include "screens/ShopRequests.h"

#include <cmath>

namespace {

// Sells the ore kinds of G_aOreDataM through the shop frame. Choosing a cell stores the ore's id
// in a global slot and describes the purchase dialog; the reply handler reads that slot and the
// chosen quantity back to credit the right ore. The slots are the link between these steps, so
// both must still hold the purchase's values when its reply is applied.
constexpr int kTitleRow = 231;
constexpr int kPriceRow = 1060;
constexpr int kNotSoldRow = 1059;
constexpr int kCommentRow = 999;
constexpr int kBoughtRow = 1055;
constexpr int kCurrencyKind = 2;
constexpr int kMaxNumber = 99;

// Gives null at both ends of the array, so callers need a single test. The array entry keeps
// ownership, and the pointer must not be held across a change of the array.
QbOre* oreAt(int position)
{
    return position >= 0 && static_cast<std::size_t>(position) < G_aOreDataM.size()
        ? G_aOreDataM[static_cast<std::size_t>(position)].get()
        : nullptr;
}

} // namespace

ShopGoods::Cell OreShopGoods::showCell(int record, platform::MenuItemSprite* cell)
{
    const QbOre* ore = oreAt(record);
    if (!ore)
        return Cell::Empty;
    const float w = std::trunc(cell->getContentSize().width);
    const float h = std::trunc(cell->getContentSize().height);
    ShopFrame::addCellPicture(cell, ore->getStringValueByName("or_pic"), 1.2f, { 0.5f, 0.5f },
        { std::trunc(w / 2), std::trunc(h / 2) + 5 });
    ShopFrame::setCellText(cell, ShopFrame::kTagName, ore->getStringValueByName("or_name"));
    const int price = ore->getIntValueByName("or_price1");
    // The picture and the name are already set here, so an ore that is not sold can still be seen;
    // only its price text and the state of its cell differ.
    if (price < 1) {
        ShopFrame::setCellText(cell, ShopFrame::kTagPrice, QbFunc::getDataEnv(kNotSoldRow));
        return Cell::Disabled;
    }
    ShopFrame::setCellText(
        cell, ShopFrame::kTagPrice, QbFunc::formatChecked(QbFunc::getDataEnv(kPriceRow), { price }));
    return Cell::Enabled;
}

std::optional<ShopDialog> OreShopGoods::choose(int record)
{
    const QbOre* ore = oreAt(record);
    if (!ore)
        return std::nullopt;
    const int id = ore->getIntValueByName("or_id");
    QbFunc::setGInt(IntSlot::PickedOreId, id);
    ShopDialog dialog;
    dialog.titleRow = kTitleRow;
    dialog.kind = kCurrencyKind;
    dialog.goodId = std::to_string(id);
    dialog.goodName = ore->getStringValueByName("or_name");
    dialog.goodComment = QbFunc::getDataEnv(kCommentRow);
    dialog.price = ore->getIntValueByName("or_price1");
    dialog.maxNum = kMaxNumber;
    return dialog;
}

const ExchangeCommand* OreShopGoods::purchaseCommand() const
{
    return &shops::kOreBuy;
}

QbFunc::RequestBody OreShopGoods::purchaseRequest() const
{
    return shops::buyOreRequest();
}

ShopGoods::Bought OreShopGoods::applyPurchase(const ExchangeReply& reply)
{
    // Without field 2 the new count of ore 0 is unknown, so no count is touched, not even that of
    // the ore bought.
    if (!reply.ok() || !reply.fields.has(2))
        return Bought::Failed;
    const int bought = QbFunc::getGInt(IntSlot::ChosenQuantity);
    // Ids count from 1 and positions from 0: id 3 is the entry at position 2, and a slot of 0
    // gives -1, which is outside the array.
    const int position = QbFunc::getGInt(IntSlot::PickedOreId) - 1;
    // Kept in this order: buying ore 0 itself sets its count, then adds the number bought.
    QbFunc::G_setOreNum(0, reply.number(2));
    QbFunc::G_plusOreNum(position, bought);
    m_frame.showMessage(
        QbFunc::formatChecked(QbFunc::getDataEnv(kBoughtRow), { QbFunc::G_getOreName(position), bought }));
    return Bought::Done;
}

ShopLook oreShopLook()
{
    ShopLook look;
    look.titleRow = kTitleRow;
    look.messageOffset = { 12.0f, 12.0f };
    look.nextOffset = { -15.0f, -19.0f };
    look.name = { true, 5.0f, { 156, 245, 196 }, { 0.5f, 1.0f }, ShopCellLabel::From::Middle,
        ShopCellLabel::From::End, { 0.0f, -10.0f } };
    look.price = { true, 0.0f, { 53, 225, 207 }, { 0.5f, 1.0f }, ShopCellLabel::From::Middle,
        ShopCellLabel::From::Middle, { 0.0f, -38.0f } };
    // The cells carry no comment label; the comment text goes into the dialog that choose fills.
    look.comment.present = false;
    return look;
}
