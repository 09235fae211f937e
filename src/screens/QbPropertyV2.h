// The role property sheet: one role's values, arts, profile, tools, equipment, skills and defence skills.
#pragma once

#include "core/HomeExchange.h"
#include "core/PopupScreen.h"
#include "model/PlayerV2.h"
#include "model/QbSkill.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/RefPtr.h"
#include "platform/ScrollView.h"
#include "platform/Sprite.h"
#include "screens/DefenceSkills.h"
#include "screens/PagedList.h"
#include "screens/ToolList.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Opening. Every opener does the same, from a battle too:
//
//     QbPropertyV2* sheet = QbPropertyV2::create("mg002.png");
//     sheet->m_nSheetType = 0;     // 0 view only (battles, registration); 1 defence-team editor,
//                                  // 2 reserve-role list, 3 fight-team editor
//     sheet->setAlignX(1);
//     sheet->setAlignY(1);
//     sheet->setFromFlag(-2);      // where it was opened from (-2 a battle); stored, read by nothing
//     sheet->setRole(figure);      // retained while the sheet lives
//     sheet->setCallbackFunc(this, &Opener::onSheetClosed);
//     parent->addChild(sheet, 21);
//
// Entering the scene builds the sheet and unfolds it. A view-only sheet shows the value grid,
// the arts, its title and the profile. Sheets of the editors also have the tab row (profile,
// equipment, tools, elements, skills; talents and defence skills hidden) and open on the skills.
//
// It ends once, calling the opener with a node tagged 9 (the close button or the back key; 8
// and 11 from buttons only the editors show, 88 from the reserve list's delete confirmation)
// and then removing itself. The home scene is reached only through QbFunc::getHomeNotice().
//
// While a popup, the quantity dialog, the equipment list or an exchange of the sheet is out,
// its menus are off and the back key and close button do nothing. A reply that arrives after
// the sheet left the scene still applies what the server applied (the role's values, the
// army's settings) but touches no node and calls no one. Main thread only.
class QbPropertyV2 : public PopupScreen {
public:
    // Tags.
    static constexpr int kTagClose = 9;
    static constexpr int kTagHidden8 = 8;
    static constexpr int kTagHidden10 = 10;
    static constexpr int kTagHidden11 = 11;
    static constexpr int kTagFirstTab = 11; // tab n is item tag 11 + n
    static constexpr int kTagPopup = 100;
    static constexpr int kTagProfile = 201;
    static constexpr int kTagFirstGrid = 597;
    static constexpr int kTagFirstEquSlot = 5000;
    static constexpr int kTagFirstToolRow = 6001;
    static constexpr int kTagFirstSkill = 3001;
    static constexpr int kTagToolNext = 9995;
    static constexpr int kTagToolPre = 9996;
    static constexpr int kTagDefenceSave = 7000;
    static constexpr int kTagFirstDefenceSlot = 7001;
    static constexpr int kTagFirstDefenceNext = 7501;
    static constexpr int kTagFirstDefencePre = 7601;
    // Tabs.
    enum Tab : int {
        Profile = 0,
        Tools = 1,
        Equipment = 2,
        Talents = 3,
        Skills = 4,
        DefenceSkills = 5,
        Elements = 6
    };
    static constexpr int kTabCount = 7;
    static constexpr int kEquSlotButtons = 8;
    static constexpr int kEquSlots = 12;

    static QbPropertyV2* create() { return platform::createAutoreleased<QbPropertyV2>(); }
    static QbPropertyV2* create(const char* background);
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Configuration, before the sheet enters the scene.
    int m_nSheetType = 0;
    void setRole(PlayerV2* role) { m_pRole = role; }
    void setFromFlag(int flag) { m_nFromFlag = flag; }

    virtual void keyBackClicked() override;
    virtual platform::Menu* getMenuButtonTools() const { return m_pMenuButtonTools.get(); }
    virtual void setMenuButtonTools(platform::Menu* menu) { m_pMenuButtonTools = menu; }

    // Frame: tabs, buttons, closing.
    void setChangeBtnQB(int tab);
    void setChangeBtnEnableQB();
    void setMainMenuEnableQB(bool enabled);
    void menuCallback(platform::Ref* sender);
    void buttonCallback4(platform::Ref* sender);
    void closeQb(int tag);
    void buttonCallbackDelete(platform::Ref* sender);
    void popCallbackDelete(platform::Node* node);
    [[nodiscard]] static bool chkCanDoByWomen();
    void showNoExeByWomen();
    void popNoExeByWomenCallback(platform::Node* node);
    void popButtonCallback(platform::Node* node);
    void showJianJieVisibleQB(bool visible);
    void setToolsMenuVisibleQB(bool visible);
    void showTianFuVisibleQB(bool visible);
    void showYuanSuVisibleQB(bool visible);
    void showSheFangVisibleQB(bool visible);
    void showZhaoShiVisibleQB(bool visible);

    // Information panels.
    void showPlayerInfo();
    void reShowPlayerSingleInfo(int row, bool mark);
    void reShowPlayerInfo();
    void reShowPlayerAblity();
    void showPlayerWaza();
    void buttonCallback(platform::Ref* sender);
    void createTTF();
    void createPlayerJianJie();
    void createTianFu();
    void createYuanSu();

    // Equipment slots.
    void initZhuangBei();
    void resetEquBtn(int slot);
    void btnEquipCallback(platform::Ref* sender);
    void popButtonCallbackSetEqu(platform::Node* node);
    void showInWorkPop();
    void showZhuangBei(bool visible);
    void setEquMenuEnableQB(bool enabled);

    // Tools tab.
    void createToolList();
    void getHttpMyTools();
    void setToolList();
    void setPageNoInfo();
    void setToolsMenuEnableQB(bool enabled);
    void setWazaMenuEnableQB(bool enabled);
    void buttonToolsListCallback(platform::Ref* sender);
    void showInputNumDia(const tools::OwnedTool& tool);
    void popShowInputNumCallback(platform::Node* node);
    void getHttpUseTool();
    void popCallbackUsedTool(platform::Node* node);

    // Skill page: createZhaoShi builds it whole (read, build, fill), hidden until its tab.
    void createZhaoShi();
    void readSkillToArray();
    void createZhaoShiBtn();
    void setSkillToBtn();
    void setSkillPageNoInfo();
    void menuSkillCallback(platform::Ref* sender);
    void buttonCallbackZhaoShi(platform::Ref*) { }

    // Defence-skill set.
    void createSheFangUI();
    void readSheFangToArray();
    void createSheFangBtn();
    void initSheFangToAllBtn();
    // Shows the slot's number from m_aSheFang (a slot outside 0 to 7 does nothing).
    void initSheFangToBtn(int slot);
    void setSheFangToBtn(int slot, int index);
    void buttonCallbackSheFang(platform::Ref* sender);
    void buttonCallbackSheFangPre(platform::Ref* sender);
    void buttonCallbackSheFangNext(platform::Ref* sender);
    [[nodiscard]] bool isSheFangChanged() const { return m_aSheFang != m_aSheFangSaved; }
    void saveSheFang();
    [[nodiscard]] std::string genSheFangSkillList() const { return defence::slotsText(m_aSheFang); }
    void getHttpSaveSheFang();
    void saveSheFangToArray();
    void setSheFangMenuEnableQB(bool enabled);

    // For the openers and tests.
    [[nodiscard]] PlayerV2* getRole() const { return m_pRole.get(); }
    [[nodiscard]] int getCurTab() const { return m_nCurTab; }
    [[nodiscard]] int getFromFlag() const { return m_nFromFlag; }
    [[nodiscard]] bool isPopShowing() const { return m_bPopShowing; }
    [[nodiscard]] bool isBackEnabled() const { return m_bBackEnabled; }
    [[nodiscard]] bool isExchangeOut() const { return m_bExchangeOut; }
    [[nodiscard]] platform::Menu* getMainMenu() const { return m_pMainMenu.get(); }
    [[nodiscard]] platform::Menu* getWazaMenu() const { return m_pWazaMenu.get(); }
    [[nodiscard]] platform::Menu* getEquMenu() const { return m_pEquMenu.get(); }
    [[nodiscard]] platform::MenuItemSprite* getTab(int tab) const;
    [[nodiscard]] platform::Label* getGridLabel(int position) const;
    [[nodiscard]] platform::Label* getToolMsgLabel() const { return m_pToolMsgLabel.get(); }
    [[nodiscard]] const PagedList& getToolPages() const { return m_toolPages; }
    [[nodiscard]] int getToolPageNo() const { return m_toolPages.state().pageNo; }
    [[nodiscard]] int getToolCount() const { return m_toolPages.state().itemCount; }
    [[nodiscard]] int getUseToolResult() const { return m_nUseToolResult; }
    [[nodiscard]] const PagedList& getSkillPages() const { return m_skillPages; }
    [[nodiscard]] const std::vector<platform::RefPtr<QbSkill>>& getSkills() const { return m_aSkill; }
    [[nodiscard]] platform::Menu* getSkillMenu() const { return m_pSkillMenu.get(); }
    [[nodiscard]] const defence::SlotNumbers& getSheFang() const { return m_aSheFang; }
    [[nodiscard]] const defence::SlotNumbers& getSheFangSaved() const { return m_aSheFangSaved; }
    [[nodiscard]] platform::Label* getSheFangTitle() const { return m_pSheFangTitle.get(); }
    [[nodiscard]] platform::Label* getSheFangName(int slot) const;
    [[nodiscard]] platform::Menu* getSheFangMenu() const { return m_pSheFangMenu.get(); }
    [[nodiscard]] platform::ScrollView* getProfileView() const { return m_pProfileView.get(); }

    [[nodiscard]] std::string describe() const override { return describeAs("QbPropertyV2"); }

protected:
    ~QbPropertyV2() override;

private:
    void createBtn();
    // The page buttons and label of the tools and the skill page, which share one place.
    [[nodiscard]] PagedList::Look pageLook(float labelSize) const;
    platform::MenuItemSprite* addButton(int tag, const std::string& caption, platform::Color3B colour,
        platform::Vec2 anchor, platform::Vec2 position, platform::MenuItem::Callback callback,
        int captionTag = -1);
    // The sheet's small popups (tag 100 unless none): the frame they share.
    PopMsgLayer* sheetPopup(const std::string& text, int a, int b, int c, int d, bool titleColour);
    void showPopup(PopMsgLayer* popup, int depth, bool tagged);
    void setToolRowsEnabledAsDrawn();
    void requestStart();
    void onMyTools(const ExchangeReply& reply);
    void onUseTool(const ExchangeReply& reply);
    void onSaveSheFang(const ExchangeReply& reply, const std::string& sent);
    [[nodiscard]] std::string gridText(int row) const;

    bool m_built = false;
    platform::RefPtr<PlayerV2> m_pRole;
    platform::RefPtr<platform::Menu> m_pMainMenu;
    platform::RefPtr<platform::Menu> m_pWazaMenu;
    std::array<platform::RefPtr<platform::MenuItemSprite>, kTabCount> m_aBtnTab;
    int m_nCurTab = 0;
    int m_nFromFlag = 0;
    bool m_bPopShowing = false;
    bool m_bBackEnabled = true;
    bool m_bChildOpen = false; // the equipment list or the quantity dialog answers first
    bool m_bExchangeOut = false;
    bool m_bResultPopup = false; // the tool-use result popup is up
    // Every layer hears a key press: one that a child already answered is not the sheet's.
    std::uint64_t m_childAnsweredFrame = ~std::uint64_t { 0 };
    void childAnswered();

    platform::Size m_sizeBack;
    platform::Vec2 m_posCenter;
    platform::Vec2 m_posLeftBottom;
    platform::Vec2 m_posRightTop;
    platform::Vec2 m_posLeftTop;
    platform::Vec2 m_posTopCenter;
    platform::Vec2 m_posRightBottom;

    // Information panels.
    std::array<platform::RefPtr<platform::Label>, 16> m_aGridValue;
    platform::RefPtr<platform::ScrollView> m_pProfileView;
    std::array<platform::RefPtr<platform::Label>, 7> m_aTianFuName;
    std::array<platform::RefPtr<platform::Label>, 7> m_aTianFuValue;
    std::array<platform::RefPtr<platform::Label>, 6> m_aYuanSuName;
    std::array<platform::RefPtr<platform::Label>, 6> m_aYuanSuValue;

    // Equipment slots.
    platform::RefPtr<platform::Sprite> m_pEquBack;
    platform::RefPtr<platform::Menu> m_pEquMenu;
    std::array<platform::RefPtr<platform::MenuItemSprite>, kEquSlotButtons> m_aEquBtn;
    int m_nEquSlot = -1;
    int m_nNewEquID = 0;
    int m_nInWork = 0;

    // Tools tab.
    platform::RefPtr<platform::Menu> m_pMenuButtonTools;
    platform::RefPtr<platform::Label> m_pToolMsgLabel;
    PagedList m_toolPages { PageState(tools::kToolsPerPage, PageState::PrevRule::NotFirst, 0) };
    std::string m_sToolList;
    int m_nUseToolResult = 0;

    // Skill page.
    std::vector<platform::RefPtr<QbSkill>> m_aSkill;
    platform::RefPtr<platform::Menu> m_pSkillMenu;
    PagedList m_skillPages { PageState(4, PageState::PrevRule::NotFirst, 0) };

    // Defence-skill set.
    defence::SlotNumbers m_aSheFang {};
    defence::SlotNumbers m_aSheFangSaved {};
    std::array<platform::RefPtr<platform::Label>, defence::kSlotCount> m_aSheFangName;
    platform::RefPtr<platform::Menu> m_pSheFangMenu;
    platform::RefPtr<platform::Label> m_pSheFangTitle;
};
