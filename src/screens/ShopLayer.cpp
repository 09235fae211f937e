// The shop screens' layer: initialisation and entering the scene.
#include "screens/ShopLayer.h"

ShopLayer::ShopLayer(ShopGoods& goods, ShopLook look, ShopFrame::Paging paging, bool purchases)
    : m_frame(goods, std::move(look), paging, purchases)
{
}

bool ShopLayer::init()
{
    if (!Layer::init())
        return false;
    setContentSize(platform::Size());
    setKeyboardEnabled(true);
    return true;
}

void ShopLayer::onEnter()
{
    Layer::onEnter();
    m_frame.enter(this, m_pSpriteBackGround.get(), m_nAlignX, m_nAlignY);
}
