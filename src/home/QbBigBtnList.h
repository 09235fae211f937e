// The big button list of a city building: a 4x4 grid from a data row, or the camps of the camp list.
#pragma once

#include "core/NodeCallback.h"
#include "core/TaggedCallback.h"
#include "platform/Layer.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"
#include "screens/LayoutPoints.h"

#include <array>
#include <string>
#include <utility>

namespace platform {
class Label;
class Menu;
class MenuItemSprite;
class Ref;
} // namespace platform
struct ExchangeReply;

// Opened by the home scene for building n with use flag 3000 + n. Every list but 3006 reads
// row (use flag - 2999) of data file 8 (city number below 1) or 10: column 1 the title, 2 the
// button count, 3 + 2i the text and 4 + 2i the icon frame ("0" none) of button i; a row with
// more than 16 buttons shows the first 16. List 3006 shows the camps of G_aCampData, asking
// the server ("qb_getcamplist") only while that array is empty; a failed request shows row
// 224 in the list's own message line and leaves the array empty, so the next opening asks
// again.
//
// A choice reports 9001 + slot, the close button and the back key 9099, through the city
// callback, and the list removes itself. A resync code during the camp request reports 9904
// through the other callback and removes the list; a re-login code leaves it open with
// its menus off under the home scene's popup. Main thread only.
class QbBigBtnList : public platform::Layer {
public:
    static constexpr int kSlotCount = 16;
    static constexpr int kCampList = 3006;
    static constexpr int kCloseCode = 9099;
    static constexpr int kFirstCode = 9001;

    static QbBigBtnList* create(const char* picture);
    bool init() override;
    void onEnter() override;
    void registerWithTouchDispatcher() override { }
    void keyBackClicked() override;
    void keyMenuClicked() override { }
    void onenterTransitionFinish() { }

    // Set before the list enters the scene.
    void setAlignX(int code) { m_alignX = code; }
    void setAlignY(int code) { m_alignY = code; }
    void setUseFlag(int list) { m_useFlag = list; }
    void setCityNo(int city) { m_cityNo = city; }
    void setBuildingFlag(int flag) { m_buildingFlag = flag; }
    // Called with a node tagged by the code before the list removes itself.
    void setCallbackFunc(NodeCallback callback) { m_report.set(std::move(callback)); }
    void setCityCallbackFunc(NodeCallback callback) { m_cityReport.set(std::move(callback)); }

    // Menus and pages.
    void setMenuEnabled(bool enable);
    void setListBtnEnable(int slot, bool enable);
    void btnToNextClicked(platform::Ref* sender);
    void btnToPreClicked(platform::Ref* sender);
    void setPageNoInfo();
    void setBtnList();
    void setBtnListCamp();

    // The camp list request and its reply.
    void toGetCampList();
    void getHttpCampList();
    void onCampListReply(const ExchangeReply& reply);

    // Choices to the home scene.
    void menuCallbackCity(platform::Ref* sender);
    void sendMsgToParentByCity(int code);
    void sendMsgToParent(int code);
    void closeQb(int code) { sendMsgToParent(code); }

    [[nodiscard]] platform::Sprite* getSpriteBackGround() const { return m_background.get(); }
    void setSpriteBackGround(platform::Sprite* background);
    [[nodiscard]] int getUseFlag() const { return m_useFlag; }
    [[nodiscard]] int getBtnNum() const { return m_btnNum; }
    [[nodiscard]] bool isMenuEnabled() const { return m_menuEnabled; }
    [[nodiscard]] platform::MenuItemSprite* gridButton(int slot) const;
    [[nodiscard]] std::string buttonText(int slot) const;
    [[nodiscard]] platform::Label* getTitleLabel() const { return m_title; }
    [[nodiscard]] platform::Label* getMsgLabel() const { return m_message; }
    [[nodiscard]] std::string describe() const override { return describeAs("QbBigBtnList"); }

private:
    TaggedCallback m_report;
    TaggedCallback m_cityReport;
    void build();
    void createTTF();
    void createBtn();
    void createBtnList();
    void setListBtnAll();
    void setListBtnAllCamp();
    // Shows slot i with the text (a long one in the smaller size), or hides it.
    void showSlot(int slot, bool used, const std::string& text);
    void setMenusOnly(bool enable);

    platform::RefPtr<platform::Sprite> m_background;
    LayoutPoints m_points;
    int m_alignX = 0;
    int m_alignY = 0;
    int m_useFlag = 0;
    int m_cityNo = 0;
    int m_buildingFlag = 0;
    bool m_menuEnabled = true;
    bool m_built = false;
    int m_btnNum = 0;
    int m_pageNo = 0;
    int m_pageCount = 0;
    platform::Menu* m_closeMenu = nullptr;
    platform::Menu* m_pageMenu = nullptr;
    platform::Menu* m_gridMenu = nullptr;
    platform::MenuItemSprite* m_next = nullptr;
    platform::MenuItemSprite* m_prev = nullptr;
    platform::Label* m_pageLabel = nullptr;
    platform::Label* m_message = nullptr;
    platform::Label* m_title = nullptr;
    std::array<platform::MenuItemSprite*, kSlotCount> m_grid {};
    float m_gridFont = 0.0f;
};
