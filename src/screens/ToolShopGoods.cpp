// The item and tool shops' records, cells, list and purchase replies.
#include "screens/ToolShopGoods.h"

#include "screens/ShopRequests.h"

#include <cmath>

// Serves two shops with one class: the rules given at construction choose the list kind, the
// currency and the texts, and smallPictureIds switches the picture size. applyList fills the
// records that showCell and choose then look up by position on the page. choose leaves the picked
// id in a shared string slot and returns the dialog's contents, and applyPurchase later reads the
// chosen quantity from a shared number slot. Both reply handlers store the new balance and keep
// the result.
QbFunc::RequestBody ToolShopGoods::listRequest(int page) const
{
    return shops::listRequest(page, static_cast<shops::ListKind>(m_rules.listKind));
}

QbFunc::RequestBody ToolShopGoods::purchaseRequest() const
{
    return shops::buyToolRequest();
}

int ToolShopGoods::readDataToTempArray(const std::string& text)
{
    readRecordPage(m_aTempTool, m_frame.paging().itemCount, text);
    return 0;
}

bool ToolShopGoods::applyList(const ExchangeReply& reply)
{
    const std::optional<shops::ListPage> page = shops::readListPage(reply);
    // An unreadable reply leaves the balance, the item count and the records of the page before in
    // place.
    if (!page)
        return false;
    m_nBalance = storeShopBalance(m_rules.balanceKey, m_rules.headItem, page->balance);
    // Set before the records are read, because readDataToTempArray passes the frame's item count
    // on to the reader.
    m_frame.setItemCount(page->itemCount);
    readDataToTempArray(page->records);
    return true;
}

ShopGoods::Cell ToolShopGoods::showCell(int record, platform::MenuItemSprite* cell)
{
    // A position past the last record gives Empty and leaves the cell untouched.
    if (record < 0 || static_cast<std::size_t>(record) >= m_aTempTool.size())
        return Cell::Empty;
    const QbTool& tool = *m_aTempTool[static_cast<std::size_t>(record)];
    const bool small = m_rules.smallPictureIds && (tool.getId() == "ti00010" || tool.getId() == "ti00011");
    // Sizes and their halves are cut to whole numbers, so a width of 151 puts the picture at 75,
    // not 75.5.
    const float w = std::trunc(cell->getContentSize().width);
    const float h = std::trunc(cell->getContentSize().height);
    ShopFrame::addCellPicture(cell, tool.getImage(), small ? 0.45f : 0.65f, { 0.5f, 1.0f },
        { std::trunc(w / 2), std::trunc(h / 2) + (small ? 30.0f : 40.0f) });
    ShopFrame::setCellText(cell, ShopFrame::kTagName, tool.getName());
    ShopFrame::setCellText(cell, ShopFrame::kTagPrice,
        QbFunc::formatChecked(QbFunc::getDataEnv(m_rules.priceRow), { tool.m_nPrice }));
    ShopFrame::setCellText(cell, ShopFrame::kTagComment, tool.getCommentS());
    return Cell::Enabled;
}

std::optional<ShopDialog> ToolShopGoods::choose(int record)
{
    if (record < 0 || static_cast<std::size_t>(record) >= m_aTempTool.size())
        return std::nullopt;
    const QbTool& tool = *m_aTempTool[static_cast<std::size_t>(record)];
    // purchaseRequest passes no id itself, so the pick is also left in the shared slot.
    QbFunc::setGString(StringSlot::PickedGoods, tool.getId());
    ShopDialog dialog;
    dialog.titleRow = m_rules.dialogTitleRow;
    dialog.kind = m_rules.currencyKind;
    dialog.goodId = tool.getId();
    dialog.goodName = tool.getName();
    dialog.goodComment = tool.getCommentD();
    dialog.price = tool.m_nPrice;
    // A tool with m_nSingle of 1 is sold one at a time; for others the dialog goes up to 99,
    // whatever the balance is.
    dialog.maxNum = tool.m_nSingle == 1 ? 1 : 99;
    return dialog;
}

ShopGoods::Bought ToolShopGoods::applyPurchase(const ExchangeReply& reply)
{
    const std::optional<shops::Purchase> purchase = shops::readPurchase(reply);
    if (!purchase)
        return Bought::Failed;
    m_nBalance = storeShopBalance(m_rules.balanceKey, m_rules.headItem, purchase->balance);
    // The goods name comes from the reply but the quantity from the slot, which must therefore
    // still hold this purchase's number when the reply arrives.
    m_frame.showMessage(QbFunc::formatChecked(QbFunc::getDataEnv(m_rules.boughtRow),
        { purchase->goodsName, QbFunc::getGInt(IntSlot::ChosenQuantity) }));
    return Bought::Done;
}

ShopLook toolShopLook(int titleRow, float messageDelta, platform::Color3B nameColour, float commentDelta)
{
    ShopLook look;
    look.titleRow = titleRow;
    look.messageDelta = messageDelta;
    // The name and the comment mirror each other: anchored at the top left with an offset of 5,
    // -5, and at the bottom left with 5, 5.
    look.name = { true, 5.0f, nameColour, { 0.0f, 1.0f }, ShopCellLabel::From::Start,
        ShopCellLabel::From::End, { 5.0f, -5.0f } };
    look.price = { true, 0.0f, { 53, 225, 207 }, { 0.5f, 1.0f }, ShopCellLabel::From::Middle,
        ShopCellLabel::From::Middle, { 0.0f, -18.0f } };
    look.comment = { true, commentDelta, platform::Color3B::White, { 0.0f, 0.0f }, ShopCellLabel::From::Start,
        ShopCellLabel::From::Start, { 5.0f, 5.0f }, true };
    return look;
}
