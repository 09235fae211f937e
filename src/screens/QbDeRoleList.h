// The defence-team editor: the defence team loaded from the server, rearranged and saved, in entry mode 1
// only.
#pragma once

#include "screens/TeamEditor.h"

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
class QbDeRoleList : public TeamEditor {
public:
    static constexpr int kTagFirstChange = 7200;

    static QbDeRoleList* create() { return platform::createAutoreleased<QbDeRoleList>(); }
    static QbDeRoleList* create(const char* background)
    {
        return createWithBackground<QbDeRoleList>(background);
    }
    // The editor of list code 2.
    bool init() override;

    // Loading and the rows.
    void actionFinished();
    void initArray();
    void getRoleListFromNet();
    void getHttpData();
    void readDataToTempArray(const std::string& text);
    void removeTempArray();
    void setPlayerList1();
    void setListBtn1(int pos) override;
    void setListBtn1Enable(int pos, bool on);
    void setListBtn1EnableAuto(int pos);
    // m_nID of the role at the position; -1 outside 0-4 or empty.
    [[nodiscard]] int getRoleIDFromTempMem(int pos) const;

    // Buttons and answers: a row opens the sheet, the change button asks before it takes
    // the role out, and outside entry mode 1 each refuses with a popup.
    void buttonPlayerList1Callback(platform::Ref* sender) override;
    void btnToYobiClicked(platform::Ref* sender) override;
    void popToYobiBtnCallback(platform::Node* node);
    void removeRoleFromTeam();
    [[nodiscard]] static bool chkCanDoByMen();
    void showNoExeByMen();
    void popNoExeByMenCallback(platform::Node* node);

    // The save's request of what isChanged() found (the one saveChangeByNet sends).
    void getHttpSaveDefTeam() { sendSaveTeam(); }

    // For owners and tests.
    [[nodiscard]] int getDefRoleNum() const { return m_nDefRoleNum; }
    [[nodiscard]] const team::PositionIndexes& getPosIndex() const { return m_aPosIndex; }
    [[nodiscard]] platform::MenuItemSprite* getChangeButton(int pos) const
    {
        return itemAt(m_aChangeBtn, pos);
    }

    [[nodiscard]] std::string describe() const override { return describeAs("QbDeRoleList"); }

protected:
    ~QbDeRoleList() override = default;

private:
    // Always list code 2.
    using TeamEditor::setUseFlag;

    // The list exchange and the line-up, kept as indices into G_aRoleDataDef.
    void buildOnEnter() override;
    void onData(const ExchangeReply& reply);
    [[nodiscard]] QbRoleData* roleAt(int pos) const;
    bool swapRoles(int a, int b) override;
    void sheetAnswered(platform::Node* node) override;
    // False (after the refusal popup) outside entry mode 1, or while busy.
    [[nodiscard]] bool canEdit() override;

    // The save: the line-up by role numbers; nothing to save reports "back", not "saved",
    // and a saved line-up commits nothing in memory.
    [[nodiscard]] team::Changes checkChanges() override;
    [[nodiscard]] std::string lineUpIds() const override;
    [[nodiscard]] int okUnchangedTag() const override { return kTagBack; }
    void saveFailed(const ExchangeReply& reply) override;
    void saved(team::Changes changes) override;
    void sendSave() override { getHttpSaveDefTeam(); }

    Row m_aChangeBtn;
    team::PositionIndexes m_aPosIndexOld {};
    team::PositionIndexes m_aPosIndex {};
    bool m_bChanged = false;
    int m_nDefRoleNum = 0;
};
