// The equipment shop: its look and goods on the shared shop frame.
#include "screens/QbEquShopV2.h"

QbEquShopV2::QbEquShopV2()
    : ShopLayer(m_goods, equShopLook(), ShopFrame::Paging::Server, true)
    , m_goods(m_frame)
{
}

QbEquShopV2* QbEquShopV2::create()
{
    return platform::createAutoreleased<QbEquShopV2>();
}

QbEquShopV2* QbEquShopV2::create(const char* file)
{
    return createShop<QbEquShopV2>(file, "enqu.tnc", "equ.png");
}
