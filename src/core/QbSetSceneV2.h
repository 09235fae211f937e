// The settings popup: the language, the account password and a contact e-mail address.
#pragma once

#include "core/PopupScreen.h"
#include "platform/EditBox.h"
#include "platform/EditBoxDelegate.h"
#include "platform/Geometry.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"

#include <string>

namespace platform {
class HttpClient;
class HttpResponse;
class Node;
class Ref;
} // namespace platform

// The home scene adds it over itself (depth 10) with a callback, and disables its own
// menus meanwhile. Save (tag 9998) compares the three values with those in force: nothing
// changed calls back with tag 9; a new password or e-mail is checked and sent as
// "qb_sh_savepm", and stored only once the server accepts it (then tag 8); a new language
// is stored on the Java side and, after a notice, ends the game so that the next start
// runs in it. Cancel (tag 9997) and the back key call back with tag 9. The dialog removes
// itself after calling back.
//
// A new password must pass the login screen's check too, or the player could never log
// in with it on another phone. The password box shows the password in the clear: it is
// the player's own, on the player's own phone.
//
// A new password that the server accepted but the phone cannot keep (a full disk) stays
// in use for the rest of the run, and the message line gives it to the player to note:
// the stored save still holds the old one, so after the next start the player logs in
// with the new one.
//
// The request keeps the dialog alive until its reply ran; a reply that comes after the
// dialog was removed only stores what the server accepted. Main thread only.
class QbSetSceneV2 : public PopupScreen, public platform::EditBoxDelegate {
public:
    static constexpr int kTagSave = 9998;
    static constexpr int kTagCancel = 9997;
    static constexpr int kTagLanguage = 9996;
    // Tags the opener's callback receives.
    static constexpr int kResultSaved = 8;
    static constexpr int kResultClosed = 9;

    static QbSetSceneV2* create() { return platform::createAutoreleased<QbSetSceneV2>(); }
    bool init() override;
    // The first entry builds the dialog.
    void onEnter() override;

    void editBoxEditingDidBegin(platform::EditBox*) override { }
    void editBoxEditingDidEnd(platform::EditBox*) override { }
    void editBoxTextChanged(platform::EditBox* editBox, const std::string& text) override;
    void editBoxReturn(platform::EditBox*) override { }
    void keyBackClicked() override;

    void menuCallback(platform::Ref* sender);
    void btnToNextClicked(platform::Ref* sender);
    void BtnLangCallback(platform::Ref*) { }
    void closeQb(int tag);
    void setMenuEnabled(bool enabled);
    // The menu, its items, the inputs flag and both boxes.
    void setInputable(bool enabled);
    void saveSetting();
    void toChangePassEmail();
    void setNewPass();
    void setLangName();
    void changeLang();
    void changeLangCallback(platform::Node* node);
    void onHttpRequestCompletedSavePm(platform::HttpClient* client, platform::HttpResponse* response);

    // For tests and the desktop host.
    [[nodiscard]] platform::EditBox* getPassBox() const { return m_passBox.get(); }
    [[nodiscard]] platform::EditBox* getEmailBox() const { return m_emailBox.get(); }
    [[nodiscard]] platform::Label* getMessageLabel() const { return m_messageLabel.get(); }
    [[nodiscard]] platform::Label* getLanguageLabel() const { return m_languageLabel.get(); }
    [[nodiscard]] platform::Menu* getMenu() const { return m_menu.get(); }
    [[nodiscard]] int getChosenLanguage() const { return m_chosenLanguage; }
    [[nodiscard]] bool isRestartPending() const { return m_restartPending; }
    [[nodiscard]] bool isInputEnabled() const { return m_inputEnabled; }

    [[nodiscard]] std::string describe() const override { return describeAs("QbSetSceneV2"); }

protected:
    ~QbSetSceneV2() override = default;

private:
    void build();
    platform::Label* addLabel(const std::string& text, float size, platform::Color3B color,
        platform::Vec2 anchor, platform::Vec2 position);
    // A caption at the top-left point + (15, top), its box 75 to the right showing the
    // stored value, and the hint 10 right of the box.
    platform::EditBox* addInputRow(int captionRow, float top, float boxWidth, const char* storedKey,
        int maxLength, platform::EditBox::InputMode mode, int depth, int hintRow);
    // Checks the two boxes, with the failing one's row on the message label.
    [[nodiscard]] bool checkInputs();
    void sendSavePm();

    platform::RefPtr<platform::Menu> m_menu;
    bool m_restartPending = false;
    bool m_inputEnabled = true;
    platform::Size m_boxSize;
    platform::Vec2 m_boxPosition;
    platform::Vec2 m_bottomLeft;
    platform::Vec2 m_topRight;
    platform::Vec2 m_topLeft;
    platform::Vec2 m_topCentre;
    platform::Vec2 m_bottomRight;
    platform::Vec2 m_bottomCentre;
    platform::RefPtr<platform::Label> m_messageLabel;
    platform::RefPtr<platform::Label> m_languageLabel;
    platform::RefPtr<platform::EditBox> m_emailBox;
    platform::RefPtr<platform::EditBox> m_passBox;
    bool m_languageChanged = false;
    bool m_passChanged = false;
    bool m_emailChanged = false;
    int m_chosenLanguage = 0;

    // What the request in flight asks to store once accepted.
    std::string m_sentPass;
    std::string m_sentEmail;
    bool m_built = false;
};
