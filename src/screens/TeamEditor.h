// What the fight-team and defence-team editors share: five rows of one list code, moves, the tactic, the
// property sheet, the menus, the save and closing.
#pragma once

#include "core/HomeExchange.h"
#include "core/PopupScreen.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/RefPtr.h"
#include "screens/LayoutPoints.h"
#include "screens/RoleRows.h"
#include "screens/ScreenParts.h"
#include "screens/TeamEditing.h"

#include <array>
#include <functional>
#include <string>

class PlayerV2;

// The editor of the line-up of one list code (QbRoleList, QbDeRoleList). It places the
// background on its first entry and lets the derived editor build; OK with a change saves
// with "qb_sh_saveteam", OK without one closes with the tag okUnchangedTag() gives, back
// and the back key close with 9. While an exchange, the sheet or a popup is out its menus
// are off and the back key does nothing; a reply after the editor left the scene is
// ignored. It answers its opener once. Main thread only.
class TeamEditor : public PopupScreen {
public:
    static constexpr int kTagOk = 8;
    static constexpr int kTagBack = 9;
    static constexpr int kTagNextTactic = 10;
    static constexpr int kTagFirstRow = 6000;
    static constexpr int kTagFirstUp = 7100;
    static constexpr int kTagFirstDown = 7300;

    // The tactic starts as the one in force ("ARMY_P11"), with nothing selected or open.
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // The list code edited (QbRoleList names them), given before the editor enters the scene.
    void setUseFlag(int code) { m_nUseFlag = code; }
    void keyBackClicked() override;
    void closeQb(int tag);
    void setMenuEnabled(bool on);

    // Buttons and the sheet's answer.
    void menuCallback(platform::Ref* sender);
    virtual void buttonPlayerList1Callback(platform::Ref* sender) = 0;
    void btnToPreClicked(platform::Ref* sender);
    void btnToNextClicked(platform::Ref* sender);
    virtual void btnToYobiClicked(platform::Ref* sender) = 0;
    void popbuttonPlayerList1Callback(platform::Node* node);
    // Exchanges the roles at two positions and redraws both rows.
    void changeRolePosList1(int a, int b);
    virtual void setListBtn1(int pos) = 0;
    void toNextTactics();
    // Compares the line-up and the tactic with what is committed, and keeps the result for the save.
    [[nodiscard]] bool isChanged();

    // The save.
    void saveChangeByNet();

    // For the openers and tests.
    [[nodiscard]] int getUseFlag() const { return m_nUseFlag; }
    [[nodiscard]] int getTactic() const { return m_nTactic; }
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
    [[nodiscard]] platform::MenuItemSprite* getButton(int tag) const;

protected:
    using Row = std::array<platform::RefPtr<platform::MenuItemSprite>, team::kPositions>;

    // What the editors' pieces look like: the title, the main buttons' captions and the rows.
    struct Look {
        std::string title;
        float titleDelta = 0; // on the info line's size (base 22)
        float captionDelta = 0; // on base 18
        float captionRaise = 2.0f;
        rolerows::Look rows;
    };

    ~TeamEditor() override = default;

    [[nodiscard]] static platform::MenuItemSprite* itemAt(const Row& items, int pos);
    [[nodiscard]] static int positionOf(platform::Ref* sender, int firstTag);
    // The position of the pressed button when an edit is allowed now (canEdit), with the
    // info line cleared; -1 otherwise.
    [[nodiscard]] int editedPosition(platform::Ref* sender, int firstTag);
    // The same position made the selected one (m_nSelPos); false, leaving it, when refused.
    [[nodiscard]] bool selectEdited(platform::Ref* sender, int firstTag);

    // Building: the info and title labels; the OK button (for a code that saves), the back
    // button and, for the defence team (code 2), the tactic controls; then the five rows,
    // where addMiddle adds a row's buttons between its up and down buttons, given the
    // row's place, width and the buttons' top.
    void createTTF(const Look& look);
    void createBtn(const Look& look);
    void createPlayerList1(const Look& look, bool readOnly,
        const std::function<void(int pos, platform::Vec2 place, float width, float below)>& addMiddle);
    // A small button of a row, added to the list menu.
    platform::MenuItemSprite* addSmallButton(int tag, const char* normal, const char* pressed,
        const char* disabled, platform::Vec2 anchor, platform::Vec2 position,
        platform::MenuItem::Callback callback);

    // Opens the property sheet of the role at the position over the editor's parent and
    // hides the editor; fill gives the figure its role.
    void openSheet(int pos, int sheetType, const std::function<void(PlayerV2&)>& fill);

    // Sends the save of what isChanged() found; the reply commits through saved().
    void sendSaveTeam();

    // Hooks of the derived editor.
    virtual void buildOnEnter() = 0;
    [[nodiscard]] virtual int okUnchangedTag() const = 0;
    // Whether a move is allowed now (after any refusal it shows).
    [[nodiscard]] virtual bool canEdit() = 0;
    // Exchanges the roles at two positions of the line-up; false when nothing is to redraw.
    virtual bool swapRoles(int a, int b) = 0;
    [[nodiscard]] virtual team::Changes checkChanges() = 0;
    // The "#"-joined role numbers a changed line-up is saved as.
    [[nodiscard]] virtual std::string lineUpIds() const = 0;
    virtual void sheetAnswered(platform::Node* node) = 0;
    virtual void saved(team::Changes changes) = 0;
    virtual void saveFailed(const ExchangeReply& reply) = 0;
    // The editor's own save request, which saveChangeByNet sends.
    virtual void sendSave() = 0;

    bool m_bExchangeOut = false;
    screens::ChildAnswerFrame m_childAnswered;
    platform::RefPtr<platform::Menu> m_pMainMenu;
    bool m_bPopShowing = false;
    bool m_bBackEnabled = true;
    LayoutPoints m_layout; // the background's size, centre and corners
    platform::RefPtr<platform::Menu> m_pListMenu;
    Row m_aRowBtn;
    Row m_aUpBtn;
    Row m_aDownBtn;
    platform::RefPtr<platform::Label> m_pInfoLabel;
    int m_nSelPos = -1;
    int m_nUseFlag = 1;
    platform::RefPtr<platform::Label> m_pTitleLabel;
    platform::RefPtr<platform::Label> m_pTacticLabel;
    int m_nTactic = 0;
    int m_nTacticChanged = 0;
    int m_nTeamChanged = 0;

private:
    void onSaveTeam(const ExchangeReply& reply, team::Changes changes, int tactic);

    bool m_built = false;
};
