// The defence-team editor: the defence team loaded from the server, rearranged and saved, in entry mode 1 only.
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
#include <string>

// Opening (no screen of the game opens it; an owner would do as with the fight-team editor):
//
//     QbDeRoleList* editor = QbDeRoleList::create("mg011.png");
//     editor->setAlignX(1);
//     editor->setAlignY(1);
//     editor->setCallbackFunc(this, &Owner::onDefenceEditor);
//     addChild(editor, 11);
//
// Entering the scene unfolds it and then asks the server for the defence team
// ("qb_sh_deflist"), which replaces G_aRoleDataDef (the records it held are released). The
// line-up is kept as indices into G_aRoleDataDef; the player moves roles up and down, takes
// one out and picks the tactic, and OK saves with "qb_sh_saveteam" for list code 2. Every
// row, move and take-out button refuses with a message unless QbFunc::G_nFmMode is 1.
//
// It ends once, calling the owner with a node tagged 8 (a new line-up saved) or 9 (back,
// nothing to save, only the tactic saved, or after a resync), then removes itself. A save
// commits nothing in memory: the next army sync brings the new team. While an exchange,
// the sheet or a popup is out its menus are off and the back key does nothing; a reply
// after the editor left the scene is ignored. Main thread only.
class QbDeRoleList : public platform::Layer {
public:
    static constexpr int kTagOk = 8;
    static constexpr int kTagBack = 9;
    static constexpr int kTagNextTactic = 10;
    static constexpr int kTagFirstRow = 6000;
    static constexpr int kTagFirstUp = 7100;
    static constexpr int kTagFirstChange = 7200;
    static constexpr int kTagFirstDown = 7300;

    static QbDeRoleList* create();
    static QbDeRoleList* create(const char* background);
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void setAlignX(int align) { m_nAlignX = align; }
    void setAlignY(int align) { m_nAlignY = align; }
    template <class T> void setCallbackFunc(T* target, void (T::*handler)(platform::Node*))
    {
        m_callback = bindNodeCallback(target, handler);
    }
    void setCallbackFunc(NodeCallback callback) { m_callback = std::move(callback); }
    void closeQb(int tag);

    virtual void keyBackClicked() override;
    virtual void keyMenuClicked() override { }
    virtual platform::Sprite* getSpriteBackGround() const { return m_pSpriteBackGround.get(); }
    virtual void setSpriteBackGround(platform::Sprite* sprite) { m_pSpriteBackGround = sprite; }

    // Loading and the rows.
    void actionFinished();
    void initArray();
    void getRoleListFromNet();
    void getHttpData();
    void readDataToTempArray(const std::string& text);
    void removeTempArray();
    void setPlayerList1();
    void setListBtn1(int pos);
    void setListBtn1Enable(int pos, bool on);
    void setListBtn1EnableAuto(int pos);
    void setMenuEnabled(bool on);
    // m_nID of the role at the position; -1 outside 0-4 or empty.
    [[nodiscard]] int getRoleIDFromTempMem(int pos) const;

    // Buttons and answers.
    void menuCallback(platform::Ref* sender);
    void buttonPlayerList1Callback(platform::Ref* sender);
    void btnToPreClicked(platform::Ref* sender);
    void btnToNextClicked(platform::Ref* sender);
    void btnToYobiClicked(platform::Ref* sender);
    void popbuttonPlayerList1Callback(platform::Node* node);
    void popToYobiBtnCallback(platform::Node* node);
    void popNoExeByMenCallback(platform::Node* node);
    void changeRolePosList1(int a, int b);
    void removeRoleFromTeam();
    void toNextTactics();
    [[nodiscard]] bool isChanged();
    [[nodiscard]] static bool chkCanDoByMen();
    void showNoExeByMen();

    // The save.
    void saveChangeByNet();
    void getHttpSaveDefTeam();

    // For owners and tests.
    [[nodiscard]] int getTactic() const { return m_nTactic; }
    [[nodiscard]] int getDefRoleNum() const { return m_nDefRoleNum; }
    [[nodiscard]] const team::PositionIndexes& getPosIndex() const { return m_aPosIndex; }
    [[nodiscard]] bool isPopShowing() const { return m_bPopShowing; }
    [[nodiscard]] bool isBackEnabled() const { return m_bBackEnabled; }
    [[nodiscard]] bool isExchangeOut() const { return m_bExchangeOut; }
    [[nodiscard]] platform::Menu* getMainMenu() const { return m_pMainMenu.get(); }
    [[nodiscard]] platform::Label* getInfoLabel() const { return m_pInfoLabel.get(); }
    [[nodiscard]] platform::Label* getTitleLabel() const { return m_pTitleLabel.get(); }
    [[nodiscard]] platform::Label* getTacticLabel() const { return m_pTacticLabel.get(); }
    [[nodiscard]] platform::MenuItemSprite* getRow(int pos) const { return itemAt(m_aRowBtn, pos); }
    [[nodiscard]] platform::MenuItemSprite* getUpButton(int pos) const { return itemAt(m_aUpBtn, pos); }
    [[nodiscard]] platform::MenuItemSprite* getChangeButton(int pos) const { return itemAt(m_aChangeBtn, pos); }
    [[nodiscard]] platform::MenuItemSprite* getDownButton(int pos) const { return itemAt(m_aDownBtn, pos); }
    [[nodiscard]] platform::MenuItemSprite* getButton(int tag) const;

    [[nodiscard]] std::string describe() const override { return describeAs("QbDeRoleList"); }

protected:
    ~QbDeRoleList() override;

private:
    using Row = std::array<platform::RefPtr<platform::MenuItemSprite>, team::kPositions>;
    [[nodiscard]] static platform::MenuItemSprite* itemAt(const Row& items, int pos);
    [[nodiscard]] static int positionOf(platform::Ref* sender, int firstTag);
    [[nodiscard]] bool onScreen() const;
    [[nodiscard]] QbRoleData* roleAt(int pos) const;
    // False (after the refusal popup) outside entry mode 1, or while busy.
    [[nodiscard]] bool canEdit();
    void createTTF();
    void createBtn();
    void createPlayerList1();
    void onData(const ExchangeReply& reply);
    void onSaveDefTeam(const ExchangeReply& reply, team::Changes changes, int tactic);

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
    Row m_aChangeBtn;
    Row m_aDownBtn;
    team::PositionIndexes m_aPosIndexOld {};
    team::PositionIndexes m_aPosIndex {};
    bool m_bChanged = false;
    platform::RefPtr<platform::Label> m_pInfoLabel;
    int m_nSelPos = -1;
    int m_nDefRoleNum = 0;
    platform::RefPtr<platform::Label> m_pTitleLabel;
    platform::RefPtr<platform::Label> m_pTacticLabel;
    int m_nTactic = 0;
    int m_nTacticChanged = 0;
    int m_nTeamChanged = 0;
};
