// The world map popup: an icon and a name button for each city, a close button and a home button.
#pragma once

#include "core/NodeCallback.h"
#include "platform/Geometry.h"
#include "platform/Layer.h"

#include <string>

namespace platform {
class Menu;
class Ref;
class Sprite;
} // namespace platform

// City index i (0 to 67) is record i of G_aCityData, city number i + 1. The map shows only
// the cities that have a record (a short list shows fewer, none when the list is empty).
// Tags: icon use flag x 10000 + 1000 + i, name use flag x 10000 + 2000 + i, home 8 (hidden on
// the war map, use flag 1), close 9. A press hands the button to the callback and closes.
// Not a PopupScreen: it takes no key input, which that frame turns on, and its back key would
// close it without calling the owner, leaving the home scene's menus off.
class QbMap : public platform::Layer {
public:
    static constexpr int kCityCount = 68;

    static QbMap* create();
    bool init() override;
    void onEnter() override;

    void setUseFlag(int flag) { m_useFlag = flag; }
    template <class T> void setCallbackFunc(T* target, void (T::*handler)(platform::Node*))
    {
        m_callback = bindNodeCallback(target, handler);
    }
    void buttonCallback(platform::Ref* sender);
    void keyBackClicked() override { closeMsgLayer(); }
    void keyMenuClicked() override { }
    void closeMsgLayer();

    // Positions in the background's own coordinates; an index outside 0 to 67 gives (0, 960).
    [[nodiscard]] static platform::Vec2 getCityIconPos(int index, int level);
    [[nodiscard]] static platform::Vec2 getCityNamePos(int index, int level);
    [[nodiscard]] platform::Menu* getIconMenu() const { return m_iconMenu; }
    [[nodiscard]] platform::Menu* getNameMenu() const { return m_nameMenu; }
    [[nodiscard]] platform::Menu* getButtonMenu() const { return m_buttonMenu; }
    [[nodiscard]] std::string describe() const override { return describeAs("QbMap"); }

private:
    void initBG();
    void createCity();
    void createCityName();
    void createMenu();
    void createCloud();
    [[nodiscard]] int shownCities() const;

    NodeCallback m_callback;
    platform::Menu* m_buttonMenu = nullptr;
    platform::Sprite* m_background = nullptr;
    platform::Menu* m_iconMenu = nullptr;
    platform::Menu* m_nameMenu = nullptr;
    int m_useFlag = 0;
    bool m_built = false;
};
