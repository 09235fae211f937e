// The button list the home scene pops up beside a touched figure or building.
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

// Role mode (building flag 0) reads row use flag - 2000, building mode row use flag - 2999,
// of data file 8 (city below 1) or 10: column 1 the title (building mode), column 2 the
// button count, columns 3, 5, ... the captions. The list has room for 11 buttons: a row
// asking for more shows the first 11 (10 and the close button in building mode). It stands
// beside the touched rectangle on the side with room, so it stays on the screen, reports the
// pressed tag through the owner's callback and closes.
class QbBtnList : public platform::Layer {
public:
    static constexpr int kMaxButtons = 11;

    static QbBtnList* create(const char* picture);
    bool init() override;
    void onEnter() override;

    void setRoleSize(int x, int y, int width, int height);
    void setWinWidth(int width) { m_winWidth = width; }
    void setWinHeight(int height) { m_winHeight = height; }
    void setUseFlag(int flag) { m_useFlag = flag; }
    void setCityNo(int city) { m_cityNo = city; }
    void setBuildingFlag(int flag) { m_buildingFlag = flag; }
    // Called with a node tagged by the pressed button before the list closes: the figure's list
    // through the first, the building list's (city) through the second.
    void setCallbackFunc(NodeCallback callback) { m_report.set(std::move(callback)); }
    void setCityCallbackFunc(NodeCallback callback) { m_cityReport.set(std::move(callback)); }
    [[nodiscard]] int getUseFlag() const { return m_useFlag; }

    void initBG();
    void createBtn();
    void createBulidingBtn();
    void menuCallback(platform::Ref* sender);
    void menuCallbackCity(platform::Ref* sender);
    void sendMsgToParent(int tag);
    void sendMsgToParentByCity(int tag);
    void setMenuEnable(bool enable);

    [[nodiscard]] platform::Sprite* getSpriteBackGround() const { return m_background.get(); }
    void setSpriteBackGround(platform::Sprite* background);
    [[nodiscard]] platform::Vec2 getOrigin() const { return m_origin; }
    [[nodiscard]] platform::Vec2 getTopCentre() const { return m_topCentre; }
    [[nodiscard]] int getWinWidth() const { return m_winWidth; }
    [[nodiscard]] int getWinHeight() const { return m_winHeight; }
    [[nodiscard]] platform::Menu* getMenu() const { return m_menu; }
    [[nodiscard]] std::string describe() const override { return describeAs("QbBtnList"); }

private:
    TaggedCallback m_report;
    TaggedCallback m_cityReport;
    [[nodiscard]] std::string tableName() const;
    platform::MenuItemSprite* addButton(int tag, const std::string& caption, float size, bool city);

    platform::RefPtr<platform::Sprite> m_background;
    platform::Menu* m_menu = nullptr;
    std::array<platform::MenuItemSprite*, kMaxButtons> m_buttons {};
    std::array<platform::Label*, kMaxButtons> m_labels {};
    platform::Vec2 m_origin;
    platform::Vec2 m_topCentre;
    int m_winWidth = 0;
    int m_winHeight = 0;
    int m_useFlag = 0;
    int m_cityNo = 0;
    std::array<int, 4> m_role {};
    int m_buildingFlag = 0;
};
