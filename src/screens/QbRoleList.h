// The fight-team editor: a five-place line-up of one role list, edited on a working copy and saved on the server.
#pragma once

#include "core/HomeExchange.h"
#include "core/NodeCallback.h"
#include "platform/Label.h"
#include "platform/Layer.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"
#include "screens/LayoutPoints.h"
#include "screens/ScreenParts.h"
#include "screens/TeamEditing.h"

#include <array>

// Opening (the home scene):
//
//     QbRoleList* editor = QbRoleList::create("mg011.png");
//     editor->setAlignX(1);
//     editor->setAlignY(1);
//     editor->setUseFlag(2);       // the list code: 1 fight team, 2 defence team (with its
//                                  // tactic), 3-5 and 9 other lists, 100 + c / 1000 + c the
//                                  // defence / attack team of city c, 2000 + c the garrison of
//                                  // city c (read only); any other code starts empty
//     editor->setCallbackFunc(this, &Home::showRoleListCallback);
//     addChild(editor, 11);
//
// Entering the scene copies the code's list into G_aRoleDataTemp (the working list, where
// the line-up lives in the records' editing fight numbers) and the committed reserve into
// G_aRoleDataYobi (the reserve on offer). The player moves roles up and down, takes them
// out into the reserve, puts reserve roles in through the reserve list, opens a role's
// property sheet and, for the defence team, picks the tactic. Every edit works in both
// entry modes.
//
// It ends once, calling the opener with a node tagged 8 (saved, or nothing to save) or 9
// (back, or after a resync), then removes itself. Back commits nothing: the role lists,
// their committed fight numbers and G_aRoleDataDbYobi are as they were. OK with a change
// sends "qb_sh_saveteam"; only its success commits the working list (team::commit).
//
// While the save is out, the sheet, the reserve list or a popup is open, the menus are off
// and the back key does nothing. A save reply that comes after the editor left the scene is
// ignored. The child screens reach the home scene through QbFunc::getHomeNotice(). Main
// thread only.
class QbRoleList : public platform::Layer {
public:
    static constexpr int kTagOk = 8;
    static constexpr int kTagBack = 9;
    static constexpr int kTagNextTactic = 10;
    static constexpr int kTagFirstRow = 6000;
    static constexpr int kTagFirstUp = 7100;
    static constexpr int kTagFirstRemove = 7200;
    static constexpr int kTagFirstDown = 7300;
    static constexpr int kTagFirstAdd = 7400;
    static constexpr int kTacticCount = 9;

    static QbRoleList* create();
    static QbRoleList* create(const char* background);
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void setAlignX(int align) { m_nAlignX = align; }
    void setAlignY(int align) { m_nAlignY = align; }
    void setUseFlag(int code) { m_nUseFlag = code; }
    template <class T> void setCallbackFunc(T* target, void (T::*handler)(platform::Node*))
    {
        m_callback = bindNodeCallback(target, handler);
    }
    void setCallbackFunc(NodeCallback callback) { m_callback = std::move(callback); }

    virtual void keyBackClicked() override;
    virtual void keyMenuClicked() override { }
    virtual platform::Sprite* getSpriteBackGround() const { return m_pSpriteBackGround.get(); }
    virtual void setSpriteBackGround(platform::Sprite* sprite) { m_pSpriteBackGround = sprite; }

    // Building and filling the rows.
    void initArray();
    void setPlayerList1();
    void setListBtn1(int pos);
    void setListBtnSelf(int pos);
    void setListBtnNPC(int pos);
    void setListBtn1Enable(int pos, bool filled);
    void setListBtn1EnableAuto(int pos);
    void setMenuEnabled(bool on);

    // Buttons and the child screens' answers.
    void menuCallback(platform::Ref* sender);
    void buttonPlayerList1Callback(platform::Ref* sender);
    void btnToPreClicked(platform::Ref* sender);
    void btnToNextClicked(platform::Ref* sender);
    void btnToYobiClicked(platform::Ref* sender);
    void btnToTeamClicked(platform::Ref* sender);
    void popbuttonPlayerList1Callback(platform::Node* node);
    void showYobiRoleListCallback(platform::Node* node);
    void changeRolePosList1(int a, int b);
    void removeRoleFromTeam();
    void showYobiRoleList();
    void toNextTactics();
    [[nodiscard]] bool isChanged();
    void closeQb(int tag);

    // The save exchange.
    void saveChangeByNet();
    void getHttpSaveFightTeam();
    void saveChangeMem();
    void popButtonCallbackError(platform::Node* node);

    // For the openers and tests.
    [[nodiscard]] int getUseFlag() const { return m_nUseFlag; }
    [[nodiscard]] int getTactic() const { return m_nTactic; }
    [[nodiscard]] bool isGarrisonView() const { return m_bGarrisonView; }
    [[nodiscard]] bool isPopShowing() const { return m_bPopShowing; }
    [[nodiscard]] bool isBackEnabled() const { return m_bBackEnabled; }
    [[nodiscard]] bool isExchangeOut() const { return m_bExchangeOut; }
    [[nodiscard]] platform::Menu* getMainMenu() const { return m_pMainMenu.get(); }
    [[nodiscard]] platform::Menu* getListMenu() const { return m_pListMenu.get(); }
    [[nodiscard]] platform::Label* getInfoLabel() const { return m_pInfoLabel.get(); }
    [[nodiscard]] platform::Label* getTitleLabel() const { return m_pTitleLabel.get(); }
    [[nodiscard]] platform::Label* getTacticLabel() const { return m_pTacticLabel.get(); }
    [[nodiscard]] platform::MenuItemSprite* getRow(int pos) const { return itemAt(m_aRowBtn, pos); }
    [[nodiscard]] platform::MenuItemSprite* getUpButton(int pos) const { return itemAt(m_aUpBtn, pos); }
    [[nodiscard]] platform::MenuItemSprite* getDownButton(int pos) const { return itemAt(m_aDownBtn, pos); }
    [[nodiscard]] platform::MenuItemSprite* getRemoveButton(int pos) const { return itemAt(m_aRemoveBtn, pos); }
    [[nodiscard]] platform::MenuItemSprite* getAddButton(int pos) const { return itemAt(m_aAddBtn, pos); }
    [[nodiscard]] platform::MenuItemSprite* getButton(int tag) const;

    [[nodiscard]] std::string describe() const override { return describeAs("QbRoleList"); }

protected:
    ~QbRoleList() override;

private:
    using Row = std::array<platform::RefPtr<platform::MenuItemSprite>, team::kPositions>;
    [[nodiscard]] static platform::MenuItemSprite* itemAt(const Row& items, int pos);
    [[nodiscard]] static int positionOf(platform::Ref* sender, int firstTag);
    [[nodiscard]] bool onScreen() const;
    [[nodiscard]] std::string titleText() const;
    void createTTF();
    void createBtn();
    void createPlayerList1();
    void onSaveFightTeam(const ExchangeReply& reply, team::Changes changes, int tactic);

    NodeCallback m_callback;
    bool m_answered = false;
    bool m_built = false;
    bool m_bExchangeOut = false;
    screens::ChildAnswerFrame m_childAnswered;

    platform::RefPtr<platform::Menu> m_pMainMenu;
    platform::RefPtr<platform::Sprite> m_pSpriteBackGround;
    int m_nAlignX = 0;
    int m_nAlignY = 0;
    bool m_bPopShowing = false;
    bool m_bBackEnabled = true;
    LayoutPoints m_layout; // the background's size, centre and corners
    platform::RefPtr<platform::Menu> m_pListMenu;
    Row m_aRowBtn;
    Row m_aUpBtn;
    Row m_aDownBtn;
    Row m_aRemoveBtn;
    Row m_aAddBtn;
    platform::RefPtr<platform::Label> m_pInfoLabel;
    int m_nSelPos = -1;
    int m_nUseFlag = 1;
    platform::RefPtr<platform::Label> m_pTitleLabel;
    platform::RefPtr<platform::Label> m_pTacticLabel;
    int m_nTactic = 0;
    int m_nTacticChanged = 0;
    int m_nTeamChanged = 0;
    bool m_bGarrisonView = false;
};
