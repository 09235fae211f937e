// Request bodies and reply readers of the shops and the diamond store.
#include "screens/ShopRequests.h"

#include <cctype>

namespace shops {

namespace {

// The six fields every shop request starts with: the account, the channel, the account id
// and the client version.
QbFunc::RequestBody head()
{
    // Values are added without names, so the order of the add calls is the layout of every body
    // built on this one.
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(QbFunc::getGString(StringSlot::AccountId)).add(QbFunc::getVerNo());
    return body;
}

// Accepts an optional sign and at least one digit: "-12" passes, while "", "+" and "12a" do not.
// It does not check that the number fits a type.
bool isWholeNumber(const std::string& text)
{
    std::size_t i = text.size() > 1 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

// The item, tool and equipment purchases: the goods id, the level for equipment, the number.
QbFunc::RequestBody goodsPurchase(bool withLevel)
{
    QbFunc::RequestBody body = head();
    body.add(QbFunc::getGString(StringSlot::PickedGoods));
    // The level sits between the goods id and the experience values, so in an equipment purchase
    // each later field is one place further on.
    if (withLevel)
        body.add(QbFunc::getGInt(IntSlot::PickedEquipmentLevel));
    body.add(QbFunc::getTotalExpFromKey())
        .add(QbFunc::getMaxDiffExpFromKey())
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(QbFunc::getGInt(IntSlot::ChosenQuantity))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode);
    return body;
}

} // namespace

QbFunc::RequestBody listRequest(int page, ListKind kind)
{
    QbFunc::RequestBody body = head();
    body.add(page)
        .add(static_cast<int>(kind))
        .add(QbFunc::getTotalExpFromKey())
        .add(QbFunc::getMaxDiffExpFromKey())
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode)
        .add(QbFunc::getGInt(IntSlot::ShownCity));
    return body;
}

// Takes the goods id and the quantity from shared slots, so both must be set before this is
// called.
QbFunc::RequestBody buyToolRequest()
{
    return goodsPurchase(false);
}

QbFunc::RequestBody buyEquRequest()
{
    return goodsPurchase(true);
}

QbFunc::RequestBody buyOreRequest()
{
    QbFunc::RequestBody body = head();
    // Here the quantity follows the id directly, whereas goodsPurchase places it after the
    // language, so the two layouts cannot be swapped.
    body.add(QbFunc::getGInt(IntSlot::PickedOreId))
        .add(QbFunc::getGInt(IntSlot::ChosenQuantity))
        .add(QbFunc::getTotalExpFromKey())
        .add(QbFunc::getMaxDiffExpFromKey())
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode);
    return body;
}

QbFunc::RequestBody myOresRequest()
{
    QbFunc::RequestBody body = head();
    body.add(QbFunc::getGInt(IntSlot::Language))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode);
    return body;
}

QbFunc::RequestBody diamondReportRequest(
    int product, const std::string& payField2, int buyKind, const std::string& payField4)
{
    QbFunc::RequestBody body = head();
    body.add(product)
        .add(payField2)
        .add(buyKind)
        .add(payField4)
        .add(1)
        .add(QbFunc::getTotalExpFromKey())
        .add(QbFunc::getMaxDiffExpFromKey())
        .add(QbFunc::getGInt(IntSlot::Language));
    return body;
}

std::optional<ListPage> readListPage(const ExchangeReply& reply)
{
    if (!reply.ok() || !reply.fields.has(3))
        return std::nullopt;
    ListPage page;
    page.balance = reply.longNumber(2);
    page.itemCount = reply.number(3);
    // A count of 0 is a valid empty page and needs no piece 4. A count of 5 without piece 4 makes
    // the whole reply unusable, so the caller gets nothing instead of a page lacking its records.
    if (page.itemCount >= 1) {
        if (!reply.fields.has(4))
            return std::nullopt;
        page.records = reply.text(4);
    }
    return page;
}

std::optional<Purchase> readPurchase(const ExchangeReply& reply)
{
    if (!reply.ok() || !reply.fields.has(3))
        return std::nullopt;
    Purchase purchase;
    purchase.balance = reply.longNumber(2);
    purchase.goodsName = reply.text(3);
    // Piece 5 is read without a presence test, so a reply that ends at piece 3 still counts as a
    // purchase.
    purchase.pieceIds = reply.text(5);
    return purchase;
}

std::optional<DiamondReport> readDiamondReport(const ExchangeReply& reply)
{
    // ok() is not asked here: an answered reply with at least three pieces gives a report whatever
    // its code, and credited tells 9037 and 9038 from the rest.
    if (reply.result == ExchangeResult::Unanswered)
        return std::nullopt;
    if (reply.fields.size() < 3)
        return std::nullopt;
    DiamondReport report;
    report.credited = reply.code == 9037 || reply.code == 9038;
    report.message = reply.message();
    // A missing or malformed total does not undo the credit: the report still says credited, and
    // total keeps its initial value.
    if (report.credited && reply.fields.has(3) && isWholeNumber(reply.text(3)))
        report.total = reply.longNumber(3);
    return report;
}

} // namespace shops
