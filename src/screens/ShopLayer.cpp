// The shop screens' layer: initialisation and entering the scene.
#include "screens/ShopLayer.h"

ShopLayer::ShopLayer(ShopGoods& goods, ShopLook look, ShopFrame::Paging paging, bool purchases)
    : m_frame(goods, std::move(look), paging, purchases)
{
}

void ShopLayer::onEnter()
{
    Layer::onEnter();
    m_frame.enter(this, background().get(), alignX(), alignY());
}
