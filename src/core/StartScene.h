// The first screen of every run: local save, account identity, version check and the start menu.
#pragma once

#include "platform/Label.h"
#include "platform/Layer.h"
#include "platform/Menu.h"
#include "platform/RefPtr.h"

#include <string>

namespace platform {
class HttpClient;
class HttpResponse;
class Node;
class Ref;
class Scene;
} // namespace platform

// Shown alone in its own scene, at launch and whenever the login screen returns. Once in
// the running scene it examines the local save, makes the account identity and sends the
// version check ("chk_ver_qb"); the reply leads to a start message or straight to the
// menu of three buttons (tags 101 start, 103 enter or quit, 102 policy page or login).
// An army is registered when the settings value "ARMY_NAME" is not empty.
//
// A broken local save (mode 14) always ends the game when its message closes: a version
// reply arriving while that message is open changes nothing, because going on would run
// the game on a default store that could then overwrite the player's stored save. For the
// same reason the account check does not save the store while the save is broken.
//
// Main thread only; the reply arrives there too, with this layer kept alive by the
// request even when it has left the screen meanwhile (it then touches nothing).
class StartScene : public platform::Layer {
public:
    // What closing the start message does.
    static constexpr int kModeNone = 0;
    static constexpr int kModeUpdateOffered = 2;
    static constexpr int kModeNotice = 3;
    // The store cannot keep what changes: told once, then the menu as usual.
    static constexpr int kModeCannotSave = 4;
    static constexpr int kModeUpdateRequired = 12;
    static constexpr int kModeBrokenSave = 14;

    // Button tags, and the tag of each button's caption label.
    static constexpr int kTagStart = 101;
    static constexpr int kTagPolicyOrLogin = 102;
    static constexpr int kTagEnterOrQuit = 103;
    static constexpr int kTagCaption = 1011;

    // A new scene holding a new start layer at z-order 1.
    static platform::Scene* scene();
    static StartScene* create();
    bool init() override;

    // Once, when first shown: hides the menu, checks the local save, makes the account
    // identity and sends the version check.
    void onEnterTransitionDidFinish() override;

    // The start message: -2 the notice text, -1 the update text, else that text row.
    void showStartMsg(int which);
    // Captions for a registered army (button 101 hidden and disabled), then the menu is
    // shown and enabled.
    void setMenuWithPolicy();
    void popButtonCallback2(platform::Node* button); // the start message closed
    void popButtonCallback(platform::Node* button); // the quit question answered (tag 1 quits)
    void menuCallback(platform::Ref* item);

    // 0 when a new save was made, 1 when a save was there (read or found broken).
    int chkSaveFileOnStart();
    // Reads the settings store; on failure (non-zero result) shows the broken-save message.
    int readSaveData();
    void getHttpInfo();
    void onHttpRequestCompleted(platform::HttpClient* client, platform::HttpResponse* response);
    void scheduledWorkQb(float dt); // replaces the running scene by the home scene
    void enterHome();
    void startReady(); // the advert calls, then setMenuWithPolicy
    // The sign-in popup over the scene (z 12), closed through popButtonCallback2; nothing when
    // the home layer has registered no maker. The argument is not used.
    void showStartMsgTest(int which);

    // The back key asks whether to quit, unless one of this screen's popups is open; the
    // menu key does nothing.
    void keyBackClicked() override;
    void keyMenuClicked() override { }

    // State, for tests and the tree dump.
    [[nodiscard]] int getMode() const { return m_mode; }
    [[nodiscard]] bool isPopupOpen() const { return m_popupOpen != 0; }
    [[nodiscard]] platform::Menu* getMenu() const { return m_menu.get(); }
    [[nodiscard]] platform::Label* getStatusLabel() const { return m_statusLabel.get(); }
    [[nodiscard]] const std::string& getUpdateText() const { return m_updateText; }
    [[nodiscard]] const std::string& getNoticeText() const { return m_noticeText; }

    [[nodiscard]] std::string describe() const override;

protected:
    ~StartScene() override = default;

private:
    void addBackground(const char* picture, int z);
    void addButton(int tag, float y, int captionRow);
    void setCaption(int tag, int row, float size);
    // The broken-save message (closing it ends the game), and the message that
    // nothing changed can be kept (closing it leads to the menu).
    void showBrokenSave();
    void showCannotSave();
    [[nodiscard]] static bool hasArmy();
    // Still on the screen: a reply that comes after the player left touches nothing.
    [[nodiscard]] bool isOnScreen() const;

    platform::RefPtr<platform::Menu> m_menu;
    platform::RefPtr<platform::Label> m_statusLabel;
    int m_mode = kModeNone;
    int m_popupOpen = 0;
    std::string m_updateText;
    std::string m_noticeText;
    bool m_shown = false;
};
