// The tool shop: the item shop's look and rules with its own values.
#include "screens/QbToolShopV2.h"

#include "screens/ShopRequests.h"

namespace {

// Each rule set names its own pair of commands, and the balance key and head item must stay
// matched, since both belong to the currency that the purchase changes.
ToolShopRules toolRules()
{
    ToolShopRules rules;
    rules.listCommand = &shops::kToolList;
    rules.purchaseCommand = &shops::kBuyTools;
    rules.listKind = 0;
    rules.balanceKey = "ARMY_P1";
    rules.headItem = 0;
    rules.dialogTitleRow = 615;
    rules.currencyKind = 0;
    rules.priceRow = 618;
    rules.boughtRow = 625;
    rules.smallPictureIds = false;
    return rules;
}

} // namespace

// m_goods takes m_frame, which comes from the base and is ready by then. The base in turn may not
// use m_goods while it is being constructed.
QbToolShopV2::QbToolShopV2()
    : ShopLayer(m_goods, toolShopLook(232, -4.0f, { 156, 245, 196 }, -2.0f), ShopFrame::Paging::Server, true)
    , m_goods(m_frame, toolRules())
{
}

QbToolShopV2* QbToolShopV2::create()
{
    return platform::createAutoreleased<QbToolShopV2>();
}

QbToolShopV2* QbToolShopV2::create(const char* file)
{
    return createShop<QbToolShopV2>(file, "tnools.tnc", "tools.png");
}
