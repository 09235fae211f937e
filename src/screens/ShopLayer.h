// The layer the five shop screens are: the frame, the opener's settings, the keys and closing.
#pragma once

#include "core/PopupScreen.h"
#include "screens/ShopFrame.h"

// The home scene creates a shop with its background picture, sets both placement codes
// (1 centres it) and its callback, and adds it (z 11); the shop builds and unfolds when it
// enters the scene and answers the callback once before it removes itself. The screens
// derive from it and hold their goods, which the frame reaches through the reference given
// here (it is used only once the screen enters the scene).
class ShopLayer : public PopupScreen {
public:
    void onEnter() override;

    void keyBackClicked() override { m_frame.keyBackClicked(); }
    void closeQb(int tag) { m_frame.closeQb(tag); }
    void setMenuEnabled(bool enabled) { m_frame.setMenuEnabled(enabled); }

    [[nodiscard]] ShopFrame& frame() { return m_frame; }

protected:
    ShopLayer(ShopGoods& goods, ShopLook look, ShopFrame::Paging paging, bool purchases);
    ~ShopLayer() override = default;

    ShopFrame m_frame;
};
