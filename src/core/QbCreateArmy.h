// The registration and login scene: a new army on the server, or the name and password of one it knows.
#pragma once

#include "core/FieldList.h"
#include "core/QbRichText.h"
#include "platform/EditBox.h"
#include "platform/EditBoxDelegate.h"
#include "platform/Label.h"
#include "platform/Layer.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"

#include <string>
#include <vector>

namespace platform {
class HttpClient;
class HttpResponse;
class Node;
class Ref;
class Scene;
} // namespace platform

// Two modes, chosen by m_LoginRegFlag before scene() is called: registration (1) types an
// army name and a home name and picks a main and a defence role from the fixed lists of
// text rows 1108/1116 and 1109/1117; login (0) types an army name and a password. Button
// 101 checks the texts of the mode and sends "qb_sh_createarmy" or "qb_sh_login"; 102
// switches the mode; 103 (and the back key) returns to the start scene. A registration
// shows the generated password in a popup whose button enters the home scene after
// 0.1 s; a login returns to the start scene.
//
// While a request is out the menu and the boxes of the mode are disabled; every failure
// is told on the status label and enables them again. The request keeps the scene alive
// until its reply ran; a reply that comes after the player left touches no node (a
// registration the server accepted is still stored, since the army now exists there).
// Everything runs on the main thread.
class QbCreateArmy : public platform::Layer, public platform::EditBoxDelegate {
public:
    // Tags of the menu items.
    static constexpr int kTagConfirm = 101;
    static constexpr int kTagSwitch = 102;
    static constexpr int kTagBack = 103;
    static constexpr int kTagMainFrame = 200;
    static constexpr int kTagMainPrev = 201;
    static constexpr int kTagMainNext = 202;
    static constexpr int kTagDefFrame = 300;
    static constexpr int kTagDefPrev = 301;
    static constexpr int kTagDefNext = 302;
    // Children of the role frames: the caption label and the portrait.
    static constexpr int kTagMainText = 9801;
    static constexpr int kTagMainPortrait = 9809;
    static constexpr int kTagDefText = 9901;
    static constexpr int kTagDefPortrait = 9909;

    // 1 registration, 0 login; outlives the scene. Button 102 flips it.
    static int m_LoginRegFlag;

    // A new scene holding a new layer at z-order 1.
    static platform::Scene* scene();
    static QbCreateArmy* create();
    bool init() override;

    void keyBackClicked() override;
    void keyMenuClicked() override { }
    void editBoxEditingDidBegin(platform::EditBox*) override { }
    void editBoxEditingDidEnd(platform::EditBox*) override { }
    void editBoxTextChanged(platform::EditBox* editBox, const std::string& text) override;
    void editBoxReturn(platform::EditBox*) override { }

    // Buttons 101 to 103; the role frames and arrows.
    void menuCallback(platform::Ref* sender);
    void btnClicked(platform::Ref* sender);
    void setLoginReg101();
    void setRoleMainBtn();
    void setRoleDefBtn();
    // 0 when the texts of the mode pass, else 4 (army name), 5 (home name) or 3 (password),
    // with the failure's text on the status label.
    int chkInput();
    void connectRegURL();
    void showPasswd();
    void showPasswdCallback(platform::Node* node);
    void scheduledWorkQb(float dt);

    // The two requests (QbCreateArmyRequests.cpp) and their reply handlers, which run on
    // the main thread with the response (null or failed ones included).
    void getHttpInfoReg();
    void getHttpLogin();
    void onHttpRequestCompletedReg(platform::HttpClient* client, platform::HttpResponse* response);
    void onHttpRequestCompletedLogin(platform::HttpClient* client, platform::HttpResponse* response);

    // For tests and the desktop host.
    [[nodiscard]] platform::Label* getStatusLabel() const { return m_statusLabel.get(); }
    [[nodiscard]] platform::Label* getTitleLabel() const { return m_titleLabel.get(); }
    [[nodiscard]] platform::Menu* getMenu() const { return m_menu.get(); }
    [[nodiscard]] platform::EditBox* getRegNameBox() const { return m_regNameBox.get(); }
    [[nodiscard]] platform::EditBox* getRegHomeBox() const { return m_regHomeBox.get(); }
    [[nodiscard]] platform::EditBox* getLoginNameBox() const { return m_loginNameBox.get(); }
    [[nodiscard]] platform::EditBox* getLoginPassBox() const { return m_loginPassBox.get(); }
    [[nodiscard]] QbRichText* getLoginNote() const { return m_loginNote.get(); }
    [[nodiscard]] int getMainRoleIndex() const { return m_mainRoleIndex; }
    [[nodiscard]] int getDefRoleIndex() const { return m_defRoleIndex; }
    [[nodiscard]] bool isLeaving() const { return m_leaving; }

    [[nodiscard]] std::string describe() const override { return describeAs("QbCreateArmy"); }

protected:
    ~QbCreateArmy() override = default;

private:
    // Building (QbCreateArmy.cpp).
    void buildBackdrop();
    void buildMenu();
    void buildInputArea();
    platform::Label* addCaption(int row, platform::Vec2 position);
    platform::Sprite* addInputFrame(platform::Label* caption);
    platform::EditBox* addEditBox(platform::Sprite* frame, int maxLength, platform::EditBox::InputMode mode);
    platform::MenuItemSprite* addRoleFrame(platform::Label* caption, int tag, int textTag);
    void addRoleArrows(platform::MenuItemSprite* frame, int prevTag, int nextTag);
    void showRole(platform::MenuItemSprite* frame, const std::vector<std::string>& ids,
        const std::vector<std::string>& texts, int index, int kind, int portraitTag, int textTag);

    // The menu and the boxes of the mode, together.
    void setModeInputsEnabled(bool enabled);
    void setStatus(const std::string& text);
    // Still the running scene's layer, so a reply may touch its nodes.
    [[nodiscard]] bool isOnScreen() const;
    // The account values of an accepted registration and the slots that go with a login;
    // false (store and slots unchanged) when the store could not be saved.
    [[nodiscard]] bool storeRegistration(const FieldList& fields, const std::string& homeName);
    static void setLoggedInSlots();

    platform::RefPtr<platform::Menu> m_menu;
    platform::RefPtr<platform::Sprite> m_backdrop;
    platform::RefPtr<platform::Sprite> m_panel;
    platform::RefPtr<platform::EditBox> m_regNameBox;
    platform::RefPtr<platform::EditBox> m_regHomeBox;
    platform::RefPtr<platform::EditBox> m_loginNameBox;
    platform::RefPtr<platform::EditBox> m_loginPassBox;
    platform::RefPtr<platform::Sprite> m_regNameFrame;
    platform::RefPtr<platform::Sprite> m_regHomeFrame;
    platform::RefPtr<platform::Sprite> m_loginNameFrame;
    platform::RefPtr<platform::Sprite> m_loginPassFrame;
    platform::RefPtr<platform::Label> m_titleLabel;
    platform::RefPtr<platform::Label> m_statusLabel;
    platform::RefPtr<platform::Label> m_regNameCaption;
    platform::RefPtr<platform::Label> m_regHomeCaption;
    platform::RefPtr<platform::Label> m_mainRoleCaption;
    platform::RefPtr<platform::Label> m_defRoleCaption;
    platform::RefPtr<platform::Label> m_loginNameCaption;
    platform::RefPtr<platform::Label> m_loginPassCaption;
    platform::RefPtr<platform::MenuItemSprite> m_btnConfirm;
    platform::RefPtr<platform::MenuItemSprite> m_btnSwitch;
    platform::RefPtr<platform::MenuItemSprite> m_btnBack;
    platform::RefPtr<platform::MenuItemSprite> m_mainFrame;
    platform::RefPtr<platform::MenuItemSprite> m_defFrame;
    platform::RefPtr<platform::MenuItemSprite> m_mainPrev;
    platform::RefPtr<platform::MenuItemSprite> m_mainNext;
    platform::RefPtr<platform::MenuItemSprite> m_defPrev;
    platform::RefPtr<platform::MenuItemSprite> m_defNext;
    platform::RefPtr<QbRichText> m_loginNote;
    bool m_leaving = false;

    std::vector<std::string> m_mainRoleIds;
    std::vector<std::string> m_defRoleIds;
    std::vector<std::string> m_mainRoleTexts;
    std::vector<std::string> m_defRoleTexts;
    int m_mainRoleIndex = 0;
    int m_defRoleIndex = 0;
    int m_mainRoleId = 0;
    int m_defRoleId = 0;
    int m_reserved = 0;
    std::string m_password;
};
