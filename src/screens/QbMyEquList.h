// The equipment list of one role: the items of one slot's type, taking, clearing and levelling up one.
#pragma once

#include "core/HomeExchange.h"
#include "core/PopupScreen.h"
#include "model/QbEquIndex.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"
#include "screens/EquListing.h"

#include <array>
#include <string>
#include <vector>

class PopMsgLayer;
class QbEquData;
class QbEquDataM;

// Opening. The opener (the property sheet's equipment slot, or the home scene) does:
//
//     QbMyEquList* list = QbMyEquList::create("mg110.png");
//     list->setTag(QbMyEquList::kTag);
//     list->setAlignX(1);
//     list->setAlignY(1);
//     list->setRoleID(role->m_nID);
//     list->setSlot({ role->m_nOldID, role->m_nSkillKind, type, wornEaid });
//     list->setCallbackFunc(this, &Opener::onEquList);
//     parent->addChild(list, 13);
//
// Entering the scene builds it and reloads the army's equipment ("qb_sh_equsync"). The
// player pages the items of the slot's type (five a page), filters them to the usable ones,
// takes one or empties the slot, levels the chosen item up with ore, or asks for a message.
// Every choice is local until OK, which sends "qb_sh_equchange" when the choice differs from
// what the slot held.
//
// It ends once, calling the opener with a node tagged: 9 closed (19 when an item was levelled
// up meanwhile) or after a resync; 1000 + eaid after a successful change (1000: emptied);
// -1 after the failed sync's popup. Then it removes itself.
//
// While an exchange is out its menus are off and the back key does nothing. A reply that
// arrives after the list was removed from the scene still applies what the server applied
// (equipment records, ore counts) but touches no node and calls no one. The request keeps
// the list alive until its reply has run. Main thread only.
class QbMyEquList : public PopupScreen {
public:
    static constexpr int kTag = 3333;
    static constexpr int kTagClose = 9;
    static constexpr int kTagOk = 5;
    static constexpr int kTagLvUp = 10;
    static constexpr int kTagClear = 8;
    static constexpr int kTagMsg = 4;
    static constexpr int kTagAll = 7;
    static constexpr int kTagUsable = 6;
    static constexpr int kTagNext = 9995;
    static constexpr int kTagPre = 9996;
    static constexpr int kTagFirstRow = 6000;
    static constexpr int kTagBox = 9899;
    static constexpr int kTagPageLabel = 990;
    // Answers.
    static constexpr int kClosed = 9;
    static constexpr int kClosedAfterLvUp = 19;
    static constexpr int kChangedBase = 1000;
    static constexpr int kSyncFailed = -1;

    // The slot the list is for, as the opener hands it over.
    struct Slot {
        int roleOldId = 0; // the role's m_nOldID, written into the item taken
        int skillKind = 0; // the role's skill kind, matched against the can-lists
        int type = 0; // the slot's equipment type: listed, captioned and sent with a change
        int equId = 0; // eaid the slot holds; 0 for an empty slot
    };

    // The constructor loads the equipment frames.
    QbMyEquList();
    static QbMyEquList* create() { return platform::createAutoreleased<QbMyEquList>(); }
    static QbMyEquList* create(const char* picture);
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setRoleID(int roleId);
    void setSlot(const Slot& slot);

    virtual void keyBackClicked() override;

    // Buttons.
    void menuCallback(platform::Ref* sender);
    void menuCallbackBtnShowingNow(platform::Ref* sender);
    void buttonPlayerList1Callback(platform::Ref* sender);

    // Listing and the chosen item.
    void getUsefulList();
    void setEquList();
    void setSpecialBtnEnable();
    void setShowingEqu();
    void setEquPlusData(int dataIndex);
    void clearShowingEqu();
    void initLvupNeedValue() { m_lvup = {}; }
    void setLvupNeedOre(const char* text);
    void setLvupAbPlus(const char* text);
    void setLvupNeedOreOld(const char* text);

    // Closing and state.
    void qbExit();
    void closeQb(int tag);
    void doSave();
    void setAllMenuEnableQB(bool enabled);
    void showInWorkPop();
    void popButtonCallbackInWork(platform::Node* node);

    // Exchanges.
    void getHttpEquSync();
    void getHttpEquChange();
    void getLvUpEquInfo();
    void getHttpEquLvUpInfo();
    void showLvupMsg();
    void popButtonCallback(platform::Node* node);
    void popButtonCallbackOnlyOK(platform::Node* node);
    void popButtonCallbackEquSyncErr(platform::Node* node);
    void getHttpEquLvUp();
    void doLvUpEqu() { getHttpEquLvUp(); }
    void getHttpMsg();

    // For the openers and tests.
    [[nodiscard]] const Slot& getSlot() const { return m_slot; }
    [[nodiscard]] int getRoleID() const { return m_nRoleID; }
    [[nodiscard]] int getOldEquID() const { return m_nOldEquID; }
    [[nodiscard]] int getNowEquID() const { return m_nNowEquID; }
    [[nodiscard]] int getNowIndex() const { return m_nNowIndex; }
    [[nodiscard]] int getPageNo() const { return m_nPageNo; }
    [[nodiscard]] int getPageCount() const { return m_nPageCount; }
    [[nodiscard]] bool isOnlyUsable() const { return m_bOnlyUsable; }
    [[nodiscard]] bool isLvUpDone() const { return m_bLvUpDone; }
    [[nodiscard]] bool isPopShowing() const { return m_bPopShowing; }
    [[nodiscard]] bool isExchangeOut() const { return m_bExchangeOut; }
    [[nodiscard]] const equlist::LvupNeeds& getLvupNeeds() const { return m_lvup; }
    [[nodiscard]] const std::vector<platform::RefPtr<QbEquIndex>>& getListed() const { return m_aUsefulList; }
    [[nodiscard]] platform::Label* getInfoLabel() const { return m_pInfoLabel.get(); }
    [[nodiscard]] platform::Label* getPlusLabel(int i) const;
    [[nodiscard]] platform::Label* getPageLabel() const { return m_pPageLabel.get(); }
    [[nodiscard]] platform::MenuItemSprite* getBox() const { return m_pBtnShowingNow.get(); }
    [[nodiscard]] platform::Menu* getMainMenu() const { return m_pMainMenu.get(); }
    [[nodiscard]] platform::Menu* getListMenu() const { return m_pListMenu.get(); }
    [[nodiscard]] platform::MenuItemSprite* getRow(int i) const;

    [[nodiscard]] std::string describe() const override { return describeAs("QbMyEquList"); }

protected:
    ~QbMyEquList() override;

private:
    // The popup up, so the back key can answer it as its button would.
    enum class Popup { None, InWork, Lvup, SyncError, Message };

    void createTTF();
    void createBtn();
    void createEquList();
    platform::MenuItemSprite* addMainButton(
        int tag, int captionRow, platform::Vec2 anchor, platform::Vec2 position);
    void requestStart();
    void restoreMenus();
    void setItemBox(platform::Node* box, const QbEquDataM* type, const QbEquData* item, float scale);
    [[nodiscard]] std::string ownerName(const QbEquData& item) const;
    void addPopup(PopMsgLayer* popup, int depth, Popup kind);

    // Reply handlers: each runs even when the list is gone, for what the server applied.
    void onEquSync(const ExchangeReply& reply);
    void onEquChange(const ExchangeReply& reply, int oldEquId, int nowEquId);
    void onLvupInfo(const ExchangeReply& reply);
    void onLvup(const ExchangeReply& reply, int equId, const equlist::LvupNeeds& sent);
    void onMsg(const ExchangeReply& reply);

    int m_nRoleID = 0;
    Slot m_slot;
    int m_nOldEquID = 0;
    int m_nNowEquID = 0;
    int m_nNowIndex = -1;
    std::vector<platform::RefPtr<QbEquIndex>> m_aUsefulList;
    int m_nEquCount = 0;
    int m_nPageSize = equlist::kPageSize;
    int m_nPageNo = 1;
    int m_nPageCount = 1;
    bool m_bOnlyUsable = false;
    equlist::LvupNeeds m_lvup;
    int m_nInWork = 0;
    bool m_bLvUpDone = false;
    bool m_bPopShowing = false;
    bool m_bExchangeOut = false;
    Popup m_popup = Popup::None;
    bool m_built = false;

    platform::RefPtr<platform::Menu> m_pMainMenu;
    platform::RefPtr<platform::Menu> m_pListMenu;
    platform::RefPtr<platform::MenuItemSprite> m_pBtnShowingNow;
    platform::RefPtr<platform::Label> m_pShowIDLabel;
    platform::RefPtr<platform::Label> m_pShowNameLabel;
    platform::RefPtr<platform::Label> m_pShowLvLabel;
    std::array<platform::RefPtr<platform::Label>, 10> m_aPlusLabel;
    platform::RefPtr<platform::Label> m_pInfoLabel;
    platform::RefPtr<platform::Label> m_pPageLabel;
    platform::RefPtr<platform::MenuItemSprite> m_pBtnClear;
    platform::RefPtr<platform::MenuItemSprite> m_pBtnLvUp;
    platform::RefPtr<platform::MenuItemSprite> m_pBtnMsg;
    platform::RefPtr<platform::MenuItemSprite> m_pBtnNext;
    platform::RefPtr<platform::MenuItemSprite> m_pBtnPre;
    platform::RefPtr<platform::MenuItemSprite> m_pBtnAll;
    platform::RefPtr<platform::MenuItemSprite> m_pBtnUsable;

    platform::Vec2 m_posTL;
    platform::Vec2 m_posTR;
    platform::Vec2 m_posBL;
    platform::Vec2 m_posBR;
    platform::Vec2 m_posTC;
};
