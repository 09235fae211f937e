// One queued message of the shared popup: its text, kind, wait and typing state.
#pragma once

#include "platform/Ref.h"

#include <string>
#include <string_view>

// A message goes from pending (0) to typing (1), then either to a countdown (its wait
// + 2 down to 3) or to a button wait (-2), then to finished (2), after which the popup's
// queue moves on. Characters are counted by the game's text rule: a byte below 0x80 is
// one character, a byte of 0x80 or above starts a three-byte character.
class QbMsg : public platform::Ref {
public:
    // States.
    static constexpr int kStatePending = 0;
    static constexpr int kStateTyping = 1;
    static constexpr int kStateFinished = 2;
    static constexpr int kStateWaitButton = -2;
    // Kinds: typed then waits its frames; typed then waits for a button; end of the
    // queue. A message of any other kind is skipped.
    static constexpr int kKindTimed = 0;
    static constexpr int kKindButton = 1;
    static constexpr int kKindEnd = -1;

    QbMsg() = default;
    // Pending, with its kind, its wait in frames (below 0 counts as 0), the text, the
    // text to show ("^" becomes a line break) and both character counts. spare is unused.
    static QbMsg* createMsg(int kind, int wait, int spare, const char* text);
    // Pending, with the text and its character count only (display count 0).
    static QbMsg* createMsgSimple(const char* text);
    // Resets every field.
    bool init();
    bool init(int kind, int wait, const char* text);
    bool initSimple(const char* text);
    void releaseString() { }

    [[nodiscard]] int getState() const { return m_state; }
    void setState(int state) { m_state = state; }
    [[nodiscard]] int getKind() const { return m_kind; }
    [[nodiscard]] int getWait() const { return m_wait; }
    [[nodiscard]] const std::string& getRawText() const { return m_rawText; }
    [[nodiscard]] const std::string& getDisplayText() const { return m_displayText; }
    [[nodiscard]] int getRawLength() const { return m_rawLength; }
    [[nodiscard]] int getDisplayLength() const { return m_displayLength; }

    // The first count characters of a text (all of it when it has fewer); a character
    // cut off by the text's end is only what is left of it.
    [[nodiscard]] static std::string leadingCharacters(std::string_view text, int count);
    [[nodiscard]] static int countCharacters(std::string_view text);

protected:
    ~QbMsg() override = default;

private:
    int m_state = kStatePending;
    int m_kind = kKindTimed;
    int m_wait = 0;
    std::string m_rawText;
    std::string m_displayText;
    int m_rawLength = 0;
    int m_displayLength = 0;
};
