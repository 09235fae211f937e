// The reserve-role list: the roles of G_aRoleDataYobi ten a page, in twelve orders, moved, deleted or picked.
#pragma once

#include "core/HomeExchange.h"
#include "core/PopupScreen.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"
#include "screens/LayoutPoints.h"
#include "screens/PagedList.h"
#include "screens/ScreenParts.h"
#include "screens/TeamEditing.h"

#include <array>
#include <string>

class QbRoleData;

// Opening. The opener fills G_aRoleDataYobi first, then:
//
//     QbYobiRoleList* list = QbYobiRoleList::create("mg104.png");
//     list->setFromFlag(0);        // 0 the committed reserve, 9 the roles of G_aRoleDataLy,
//                                  // 68 the city teams (view only), any other: a pick for
//                                  // the fight-team editor
//     list->setTargetPosNo(pos);   // the editor's position being filled (pick only)
//     list->setAlignX(1);
//     list->setAlignY(1);
//     list->setCallbackFunc(this, &Opener::onYobiList);
//     addChild(list, 11);
//
// Entering the scene unfolds it (0.5 s, input off) and shows page 1. The order buttons sort
// the list (the same order twice turns the direction); a row opens the role's property
// sheet beside the list. From-flags 0 and 9 move a role between the committed reserve and
// G_aRoleDataLy through "qb_sh_toly" after a confirmation, 9 also deletes one through
// "qb_sh_delrole"; the pick moves the role into the editor's working list at once.
//
// It ends once, calling the opener with a node tagged 7 (a role was picked) or 9 (closed,
// or after a resync), then removes itself. While an exchange, a popup or the sheet is out
// its input is off and the back key does nothing; a reply that comes after the list left
// the scene is ignored. The home scene is reached through QbFunc::getHomeNotice(). Main
// thread only.
class QbYobiRoleList : public PopupScreen {
public:
    static constexpr int kTagClose = 9;
    static constexpr int kTagPicked = 7;
    static constexpr int kTagFirstOrder = 1000;
    static constexpr int kTagFirstRow = 6000;
    static constexpr int kTagFirstMove = 8000;
    static constexpr int kTagFirstDelete = 10000;
    static constexpr int kTagPre = 7100;
    static constexpr int kTagNext = 7300;
    static constexpr int kRows = 10;
    static constexpr int kOrders = 12;

    static QbYobiRoleList* create() { return platform::createAutoreleased<QbYobiRoleList>(); }
    static QbYobiRoleList* create(const char* background)
    {
        return createWithBackground<QbYobiRoleList>(background);
    }
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void setFromFlag(int flag) { m_nFromFlag = flag; }
    void setTargetPosNo(int pos) { m_nTargetPosNo = pos; }
    void closeQb(int tag);

    virtual void keyBackClicked() override;

    // Filling.
    void actionFinished();
    void getRoleList();
    void getRoleListFromMem() { getRoleList(); }
    void setPlayerList2();
    void setListBtn2(int row);
    void setListBtn2Enable(int row, bool on);
    void setListBtn2EnableAuto(int row);
    void setPageNoInfo();
    void showOrderText();
    void setMenuEnabled(bool on);

    // Buttons and answers.
    void menuCallback(platform::Ref* sender);
    void pageCallback(platform::Ref* sender);
    void buttonPlayerList2Callback(platform::Ref* sender);
    void btnMoveClicked(platform::Ref* sender);
    void btnDeleteClicked(platform::Ref* sender);
    void popbuttonPlayerList2Callback(platform::Node* node);
    void popToLyBtnCallback(platform::Node* node);
    void popSub2BtnCallback(platform::Node* node);

    // Exchanges and what their success applies.
    void getRoleListFromNet();
    void setRoleToLyByNet();
    void delRoleByNet();
    void setRoleToLyMem();
    void delRoleMem();
    void readDataToTempArray(const std::string& text);

    // For the openers and tests.
    [[nodiscard]] int getFromFlag() const { return m_nFromFlag; }
    [[nodiscard]] int getPageNo() const { return m_pages.state().pageNo; }
    [[nodiscard]] int getPageCount() const { return m_pages.state().pageCount; }
    [[nodiscard]] int getRoleCount() const { return m_pages.state().itemCount; }
    [[nodiscard]] int getSelRow() const { return m_nSelRow; }
    [[nodiscard]] int getOrderDesc() const { return m_order.desc; }
    [[nodiscard]] int getOrderNo() const { return m_order.order; }
    [[nodiscard]] int getOrderKey() const { return m_order.key; }
    [[nodiscard]] bool isPopShowing() const { return m_bPopShowing; }
    [[nodiscard]] bool isBackEnabled() const { return m_bBackEnabled; }
    [[nodiscard]] bool isExchangeOut() const { return m_bExchangeOut; }
    [[nodiscard]] platform::Label* getInfoLabel() const { return m_pInfoLabel.get(); }
    [[nodiscard]] platform::Label* getOrderLabel() const { return m_pOrderLabel.get(); }
    [[nodiscard]] platform::Label* getTitleLabel() const { return m_pTitleLabel.get(); }
    [[nodiscard]] const PagedList& getPages() const { return m_pages; }
    [[nodiscard]] platform::Menu* getMainMenu() const { return m_pMainMenu.get(); }
    [[nodiscard]] platform::Menu* getListMenu() const { return m_pListMenu.get(); }
    [[nodiscard]] platform::MenuItemSprite* getRow(int row) const { return itemAt(m_aRowBtn, row); }
    [[nodiscard]] platform::MenuItemSprite* getMoveButton(int row) const { return itemAt(m_aMoveBtn, row); }
    [[nodiscard]] platform::MenuItemSprite* getDeleteButton(int row) const { return itemAt(m_aDelBtn, row); }

    [[nodiscard]] std::string describe() const override { return describeAs("QbYobiRoleList"); }

protected:
    ~QbYobiRoleList() override;

private:
    using Rows = std::array<platform::RefPtr<platform::MenuItemSprite>, kRows>;
    [[nodiscard]] static platform::MenuItemSprite* itemAt(const Rows& items, int row);
    [[nodiscard]] static int rowOf(platform::Ref* sender, int firstTag);
    [[nodiscard]] int entryOf(int row) const;
    [[nodiscard]] QbRoleData* roleAt(int entry) const;
    [[nodiscard]] std::string rowName(const QbRoleData& record, const std::string& name) const;
    void createTTF();
    void createBtn();
    void createPlayerList2();
    void showConfirm(const std::string& text, bool withYes, void (QbYobiRoleList::*handler)(platform::Node*));
    // Menus off (the close button, orders, pages and rows), with the waiting text when waiting.
    void inputOff(bool waiting);
    void reEnable();
    // After a move or delete: the page still shown, the rows refilled, input on.
    void afterListChange();
    // The move or delete request for the selected role, and its reply; its success applies to the role that
    // was sent, which must still be the one selected.
    void sendReserveChange(
        const ExchangeCommand& command, const QbFunc::RequestBody& body, void (QbYobiRoleList::*apply)());
    void onReserveChange(const ExchangeReply& reply, const platform::RefPtr<QbRoleData>& role,
        void (QbYobiRoleList::*apply)());
    void onYobiData(const ExchangeReply& reply);
    [[nodiscard]] bool isSelected(const QbRoleData* role) const;

    bool m_built = false;
    bool m_bExchangeOut = false;
    screens::ChildAnswerFrame m_childAnswered;

    platform::RefPtr<platform::Menu> m_pMainMenu;
    bool m_bPopShowing = false;
    bool m_bBackEnabled = true;
    LayoutPoints m_layout; // the background's size, centre and corners
    platform::RefPtr<platform::Menu> m_pListMenu;
    Rows m_aRowBtn;
    Rows m_aMoveBtn;
    Rows m_aDelBtn;
    // The page buttons and label; the page shown, the page asked for and the role count.
    PagedList m_pages { PageState(kRows, PageState::PrevRule::NotFirst, 0) };
    platform::RefPtr<platform::Label> m_pInfoLabel;
    platform::RefPtr<platform::Label> m_pTitleLabel;
    platform::RefPtr<platform::Label> m_pOrderLabel;
    int m_nSelRow = -1;
    int m_nTargetPosNo = 0;
    team::OrderState m_order;
    int m_nFromFlag = 0;
};
