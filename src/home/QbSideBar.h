// The side bar: music and effect toggles and six buttons stacked down the right edge of the home scene.
#pragma once

#include "core/NodeCallback.h"
#include "core/TaggedCallback.h"
#include "platform/Geometry.h"
#include "platform/Layer.h"
#include "platform/RefPtr.h"

#include <array>
#include <string>
#include <utility>

namespace platform {
class Menu;
class MenuItemSprite;
class MenuItemToggle;
class Ref;
class Sprite;
} // namespace platform

// The owner sets the alignment (x: 0 left, 2 right; y: 0 top, 1 middle, other bottom), the
// window size and the spaces between create() and adding the bar; the bar lays itself out on
// entering the scene. Buttons 9901 to 9906 (home, message, diamond, settings, share, help)
// are reported through the owner's callback (the node's tag is the button's); the diamond
// button exists but is hidden and takes no room.
class QbSideBar : public platform::Layer {
public:
    static constexpr int kButtonCount = 6;

    static QbSideBar* create(const char* picture);
    bool init() override;
    void onEnter() override;

    void setAlignX(int code) { m_alignX = code; }
    void setAlignY(int code) { m_alignY = code; }
    void setWinWidth(int width) { m_winWidth = width; }
    void setWinHeight(int height) { m_winHeight = height; }
    void setLeftSpace(int space) { m_leftSpace = space; }
    void setTopSpace(int space) { m_topSpace = space; }
    // Called with a node tagged by the pressed button, inside the menu callback.
    void setCallbackFunc(NodeCallback callback) { m_report.set(std::move(callback)); }

    void initBG();
    void createBtn();
    void setMenuEnable(bool enable);
    void menuCallback(platform::Ref* sender);
    void BtnSoundCallback(platform::Ref* sender);
    void BtnEffCallback(platform::Ref* sender);
    void sendMsgToParent(int tag);

    [[nodiscard]] platform::Sprite* getSpriteBackGround() const { return m_background.get(); }
    void setSpriteBackGround(platform::Sprite* background);
    [[nodiscard]] platform::Vec2 getOrigin() const { return m_origin; }
    [[nodiscard]] platform::Menu* getMenu() const { return m_menu; }
    [[nodiscard]] platform::MenuItemSprite* getButton(int index) const;
    [[nodiscard]] platform::MenuItemToggle* getMusicToggle() const { return m_music; }
    [[nodiscard]] platform::MenuItemToggle* getEffectToggle() const { return m_effect; }
    [[nodiscard]] std::string describe() const override { return describeAs("QbSideBar"); }

private:
    TaggedCallback m_report;
    int m_alignX = 0;
    int m_alignY = 0;
    platform::RefPtr<platform::Sprite> m_background;
    platform::Menu* m_menu = nullptr;
    std::array<platform::MenuItemSprite*, kButtonCount> m_buttons {};
    platform::MenuItemToggle* m_music = nullptr;
    platform::MenuItemToggle* m_effect = nullptr;
    platform::Vec2 m_origin;
    int m_leftSpace = 0;
    int m_topSpace = 0;
    int m_winWidth = 0;
    int m_winHeight = 0;
};
