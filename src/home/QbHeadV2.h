// The head bar: the army's names and fourteen title and value pairs, of the own city or of a visited one.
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
class Label;
class Menu;
class MenuItemSprite;
class Ref;
class Sprite;
} // namespace platform

// Items 0 to 13 are the pairs, 100 the army name value and 101 the home name value. Int slot
// 58 chooses what they show at each refresh: 0 the settings store's values (the own city),
// a city number the figures of that city's record; a number that names no record shows the
// own city. The one button (tag 9901) reports through the owner's callback.
class QbHeadV2 : public platform::Layer {
public:
    static constexpr int kItemCount = 14;
    static constexpr int kArmyNameItem = 100;
    static constexpr int kHomeNameItem = 101;

    static QbHeadV2* create(const char* picture);
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    // Placement, read at the next entry.
    void setAlignX(int code) { m_alignX = code; }
    // Called with a node tagged 9901 when the button is pressed, inside the menu callback.
    void setCallbackFunc(NodeCallback callback) { m_report.set(std::move(callback)); }
    void setAlignY(int code) { m_alignY = code; }
    void setLeftSpace(int space) { m_leftSpace = space; }

    // Refreshes one item (any other number: all of them) from slot 58's city.
    void resetInfo(int item);
    void setText(int item, const char* text);
    void setText(int item, long number);
    void setTitle(int item, const char* text);
    void showRoleNum();
    void showVipDate(bool show);
    void showVipDateAuto();
    // Stored colours apply to labels made later; the reset forms recolour at once.
    void setTitleColor(int item, int r, int g, int b);
    void setTextColor(int item, int r, int g, int b);
    void resetLeftTitleColor(int r, int g, int b);
    void resetRightTitleColor(int r, int g, int b);
    void setMenuEnable(bool enable);
    void menuCallback(platform::Ref* sender);

    [[nodiscard]] platform::Sprite* getSpriteBackGround() const { return m_background.get(); }
    void setSpriteBackGround(platform::Sprite* background);
    [[nodiscard]] int getShownCity() const { return m_city; }
    [[nodiscard]] platform::Label* getTitleLabel(int item) const;
    [[nodiscard]] platform::Label* getValueLabel(int item) const;
    [[nodiscard]] platform::MenuItemSprite* getButton() const { return m_button; }
    [[nodiscard]] std::string describe() const override { return describeAs("QbHeadV2"); }

private:
    TaggedCallback m_report;
    void createTtf();
    void initBG();
    void initInfo();
    void setTtfPos();
    void resetInfoMyCity(int item);
    void resetInfoSgCity(int item);
    void placeAfterTitle(int item);

    int m_alignX = 0;
    int m_alignY = 0;
    int m_leftSpace = 0;
    int m_city = 0;
    platform::RefPtr<platform::Sprite> m_background;
    std::array<platform::Color3B, kItemCount> m_titleColors {};
    std::array<platform::Color3B, kItemCount> m_valueColors {};
    std::array<platform::Label*, kItemCount> m_titles {};
    std::array<platform::Label*, kItemCount> m_values {};
    platform::Label* m_armyNameTitle = nullptr;
    platform::Label* m_armyName = nullptr;
    platform::Label* m_homeNameTitle = nullptr;
    platform::Label* m_homeName = nullptr;
    platform::Vec2 m_leftTop;
    platform::Menu* m_menu = nullptr;
    platform::MenuItemSprite* m_button = nullptr;
    bool m_placed = false;
};
