// The ore shop: its look and goods on the shared shop frame.
#include "screens/QbOreShopV2.h"

#include "model/GlobalArrays.h"

QbOreShopV2::QbOreShopV2()
    : ShopLayer(m_goods, oreShopLook(), ShopFrame::Paging::Local, true)
    , m_goods(m_frame)
{
}

QbOreShopV2* QbOreShopV2::create()
{
    return platform::createAutoreleased<QbOreShopV2>();
}

QbOreShopV2* QbOreShopV2::create(const char* file)
{
    return createShop<QbOreShopV2>(file, "onre.tnc", "ore.png");
}

bool QbOreShopV2::init()
{
    if (!ShopLayer::init())
        return false;
    m_frame.setItemCount(static_cast<int>(G_aOreDataM.size()));
    return true;
}
