// The player's ore list: its look and records on the shared shop frame.
#include "screens/QbMyOre.h"

QbMyOre::QbMyOre()
    : ShopLayer(m_goods, myOreLook(), ShopFrame::Paging::LoadOnceThenLocal, false)
{
}

QbMyOre* QbMyOre::create()
{
    return platform::createAutoreleased<QbMyOre>();
}

QbMyOre* QbMyOre::create(const char* file)
{
    return createShop<QbMyOre>(file, "tnools.tnc", "tools.png");
}
