// The popup in which the player writes a short message to another army and sends it.
#pragma once

#include "core/PopupScreen.h"
#include "platform/EditBox.h"
#include "platform/EditBoxDelegate.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"
#include "screens/LayoutPoints.h"

#include <string>
#include <string_view>

struct ExchangeReply;

// The home scene adds it (depth 10) with a title row, a use flag (1 hides the send button
// and the hint) and its callback, answered once: 8 the server accepted the message, 9
// closed (cancel, back key, or a resynchronisation code). The addressee is the army of
// string slots 10 and 8. A message is 1 to 90 bytes without the 29 punctuation bytes that
// QbFunc::isCanInput2 refuses (the request's separators among them); anything else is
// refused with data row 167 and not sent. An unanswered or short reply shows data row 224
// and a refused one the server's message; both let the player send again. Main thread only.
class QbUserMsg : public PopupScreen, public platform::EditBoxDelegate {
public:
    static constexpr int kTagSend = 9998;
    static constexpr int kTagCancel = 9997;
    static constexpr int kResultSent = 8;
    static constexpr int kResultClosed = 9;
    static constexpr std::size_t kMaxMessageBytes = 90;

    static QbUserMsg* create() { return platform::createAutoreleased<QbUserMsg>(); }
    bool init() override;
    void onEnter() override;

    void setTitleNo(int row) { m_nTitleNo = row; }
    void setUseFlag(int flag) { m_nUseFlag = flag; }

    void editBoxEditingDidBegin(platform::EditBox*) override { }
    void editBoxEditingDidEnd(platform::EditBox*) override { }
    void editBoxTextChanged(platform::EditBox* editBox, const std::string& text) override;
    void editBoxReturn(platform::EditBox*) override { }
    void keyBackClicked() override;

    void menuCallback(platform::Ref* sender);

    // 1 to 90 bytes, none of them refused by QbFunc::isCanInput2.
    [[nodiscard]] static bool isSendable(std::string_view message);

    [[nodiscard]] bool isMenuEnabled() const { return m_bMenuEnabled; }
    [[nodiscard]] platform::EditBox* editBox() const { return m_pEditBox.get(); }
    [[nodiscard]] platform::Label* statusLabel() const { return m_pLabelMsg.get(); }
    [[nodiscard]] platform::Menu* menu() const { return m_pMenu.get(); }

    [[nodiscard]] std::string describe() const override { return describeAs("QbUserMsg"); }

protected:
    ~QbUserMsg() override = default;

private:
    void build();
    void setMenuEnabled(bool enabled);
    void toWriteMsg();
    void onHttpRequestCompletedWriteMsg(const ExchangeReply& reply);
    void closeQb(int tag);

    platform::RefPtr<platform::Menu> m_pMenu;
    bool m_bMenuEnabled = true;
    LayoutPoints m_points;
    platform::RefPtr<platform::Label> m_pLabelMsg;
    platform::RefPtr<platform::EditBox> m_pEditBox;
    int m_nTitleNo = 0;
    int m_nUseFlag = 0;
    bool m_built = false;
};
