// The fight-team editor: a five-place line-up of one role list, edited on a working copy and saved on the
// server.
#pragma once

#include "screens/TeamEditor.h"

#include <string>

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
class QbRoleList : public TeamEditor {
public:
    static constexpr int kTagFirstRemove = 7200;
    static constexpr int kTagFirstAdd = 7400;

    static QbRoleList* create() { return platform::createAutoreleased<QbRoleList>(); }
    static QbRoleList* create(const char* background) { return createWithBackground<QbRoleList>(background); }

    // Building and filling the rows.
    void initArray();
    void setPlayerList1();
    void setListBtn1(int pos) override;
    void setListBtnSelf(int pos);
    void setListBtnNPC(int pos);
    void setListBtn1Enable(int pos, bool filled);
    void setListBtn1EnableAuto(int pos);

    // Buttons and the child screens' answers.
    void buttonPlayerList1Callback(platform::Ref* sender) override;
    void btnToYobiClicked(platform::Ref* sender) override;
    void btnToTeamClicked(platform::Ref* sender);
    void showYobiRoleListCallback(platform::Node* node);
    void removeRoleFromTeam();
    void showYobiRoleList();

    // The save: its request of what isChanged() found (the one saveChangeByNet sends), its
    // local commit, and the close of its refusal.
    void getHttpSaveFightTeam() { sendSaveTeam(); }
    void saveChangeMem();
    void popButtonCallbackError(platform::Node* node);

    // For the openers and tests.
    [[nodiscard]] bool isGarrisonView() const { return m_bGarrisonView; }
    [[nodiscard]] platform::MenuItemSprite* getRemoveButton(int pos) const
    {
        return itemAt(m_aRemoveBtn, pos);
    }
    [[nodiscard]] platform::MenuItemSprite* getAddButton(int pos) const { return itemAt(m_aAddBtn, pos); }

    [[nodiscard]] std::string describe() const override { return describeAs("QbRoleList"); }

protected:
    ~QbRoleList() override = default;

private:
    [[nodiscard]] std::string titleText() const;
    void buildOnEnter() override;
    [[nodiscard]] int okUnchangedTag() const override { return kTagOk; }
    [[nodiscard]] bool canEdit() override { return !m_bGarrisonView; }
    bool swapRoles(int a, int b) override;
    [[nodiscard]] team::Changes checkChanges() override;
    [[nodiscard]] std::string lineUpIds() const override;
    void sheetAnswered(platform::Node* node) override;
    void saved(team::Changes changes) override;
    void sendSave() override { getHttpSaveFightTeam(); }
    void saveFailed(const ExchangeReply& reply) override;

    Row m_aRemoveBtn;
    Row m_aAddBtn;
    bool m_bGarrisonView = false;
};
