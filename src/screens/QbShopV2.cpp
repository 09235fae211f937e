// The item shop: its look and rules on the shared shop frame.
#include "screens/QbShopV2.h"

#include "screens/ShopRequests.h"

namespace {

// toolRules in QbToolShopV2.cpp fills the same fields, so a field added to ToolShopRules needs a
// value in both.
ToolShopRules itemRules()
{
    ToolShopRules rules;
    rules.listCommand = &shops::kKamiList;
    rules.purchaseCommand = &shops::kBuyKami;
    rules.listKind = 1;
    rules.balanceKey = "ARMY_P6";
    rules.headItem = 6;
    rules.dialogTitleRow = 230;
    rules.currencyKind = 11;
    rules.priceRow = 1213;
    rules.boughtRow = 1217;
    rules.smallPictureIds = true;
    return rules;
}

} // namespace

// The base is constructed before m_goods, so ShopLayer gets a reference to a member that does not
// exist yet and may only keep it during construction.
QbShopV2::QbShopV2()
    : ShopLayer(m_goods, toolShopLook(230, 0.0f, { 255, 255, 102 }, -3.0f), ShopFrame::Paging::Server, true)
    , m_goods(m_frame, itemRules())
{
}

QbShopV2* QbShopV2::create()
{
    return platform::createAutoreleased<QbShopV2>();
}

QbShopV2* QbShopV2::create(const char* file)
{
    return createShop<QbShopV2>(file, "tnools.tnc", "tools.png");
}
