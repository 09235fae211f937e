// A one-line (or free) text input: the desktop stand-in for the phone's edit box and keyboard.
#pragma once

#include "platform/EditBoxDelegate.h"
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/Label.h"
#include "platform/Node.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Look. A box of the given size: its background is a sprite of the named frame from the
// SpriteFrameCache, stretched to the box (a nine-slice picture on the phone; here only
// its size counts; a frame not cached leaves the box without a picture); over it a label
// shows the text, or the placeholder in its own colour while the text is empty, centred
// vertically and placed by the text alignment 5 points inside the edges. Defaults: no
// font name, size 20, white text, grey placeholder, left alignment. The anchor starts at
// (0.5, 0.5).
//
// Editing, as a player does it. A tap on an enabled box (touch down and up inside it; the
// touch is swallowed) opens the keyboard on it: editing begins, and a box that was being
// edited closes first, so at most one box edits at a time. While editing, typed
// characters are added at the end of the text one by one: a character the input mode
// does not take is skipped, and once the text holds the maximum length no character is
// taken. The delete key takes away the last character of the text, a whole character
// however many bytes it has. The return key, the keyboard closing or the box being
// disabled end the editing; so does the box leaving the scene, quietly (the delegate is
// not told, its owner is going). Tests and the desktop host drive this with openKeyboard,
// typeText, deleteBackward, pressReturn and closeKeyboard.
//
// Setting the text from code (setText) takes it whole, even when it is longer than the
// maximum length or holds characters the mode would refuse, and tells the delegate
// nothing. Lengths count UTF-8 characters: a well-formed sequence is one, and so is each
// byte that is not part of one.
//
// The delegate is not retained; the owner (usually the layer holding the box) outlives
// the box or clears it.
class EditBox : public Node {
public:
    // What the keyboard lets the player type. Every mode skips control characters; a line
    // feed is taken only by Any.
    enum class InputMode {
        Any, // free text, line breaks included
        EmailAddress, // one line of any characters
        Numeric, // the digits 0 to 9 only
        SingleLine, // one line of any characters
    };
    // The label of the keyboard's return key; it does not change what the key does.
    enum class KeyboardReturnType { Default, Done };

    EditBox() = default;
    static EditBox* create(const Size& size, const std::string& backgroundFrame);
    // The base's set-ups stay callable beside this one.
    using Node::init;
    bool init(const Size& size, const std::string& backgroundFrame);

    // Look.
    void setFont(const std::string& fontName, float fontSize);
    void setFontName(const std::string& fontName);
    void setFontSize(float fontSize);
    [[nodiscard]] const std::string& getFontName() const { return m_fontName; }
    [[nodiscard]] float getFontSize() const { return m_fontSize; }
    void setFontColor(const Color3B& color);
    [[nodiscard]] const Color3B& getFontColor() const { return m_fontColor; }
    void setPlaceHolder(const std::string& placeholder);
    [[nodiscard]] const std::string& getPlaceHolder() const { return m_placeholder; }
    void setPlaceholderFontColor(const Color3B& color);
    [[nodiscard]] const Color3B& getPlaceholderFontColor() const { return m_placeholderColor; }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    [[nodiscard]] TextHAlignment getTextHorizontalAlignment() const { return m_alignment; }
    [[nodiscard]] const std::string& getBackgroundFrameName() const { return m_backgroundFrame; }
    // The box's size; the background stretches with it.
    void setContentSize(const Size& size) override;

    // Text and limits. A maximum length of 0 or less means no limit.
    void setText(const std::string& text);
    [[nodiscard]] const std::string& getText() const { return m_text; }
    void setMaxLength(int maxLength) { m_maxLength = maxLength; }
    [[nodiscard]] int getMaxLength() const { return m_maxLength; }
    void setInputMode(InputMode mode) { m_inputMode = mode; }
    [[nodiscard]] InputMode getInputMode() const { return m_inputMode; }
    void setReturnType(KeyboardReturnType type) { m_returnType = type; }
    [[nodiscard]] KeyboardReturnType getReturnType() const { return m_returnType; }
    // A disabled box takes no tap and no typing; disabling it while it is edited ends the editing.
    void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    void setDelegate(EditBoxDelegate* delegate) { m_delegate = delegate; }
    [[nodiscard]] EditBoxDelegate* getDelegate() const { return m_delegate; }

    // Editing. openKeyboard begins editing as a tap does: false when the box is disabled;
    // true (and nothing new) when it is being edited already.
    bool openKeyboard();
    // Types the characters as the player would, opening the keyboard first when needed.
    // Returns how many characters were taken (0 on a disabled box). Typing stops early when
    // a delegate call ends the editing.
    std::size_t typeText(std::string_view text);
    // The delete key pressed that many times, as typeText opens the keyboard: each press
    // takes away the last character. Returns how many went (fewer when the text runs out or
    // a delegate call ends the editing; 0 on a disabled box).
    std::size_t deleteBackward(std::size_t characters = 1);
    // The return key: ends the editing, then tells the delegate of the return. False when
    // the box was not being edited.
    bool pressReturn();
    // The keyboard closes without the return key (the phone's back key).
    void closeKeyboard();
    [[nodiscard]] bool isEditing() const { return m_editing; }
    // The box the keyboard is open on, if any (the desktop host types into it).
    [[nodiscard]] static EditBox* getEditingBox();

    // UTF-8 characters of a text, counted as above.
    [[nodiscard]] static std::size_t countCharacters(std::string_view text);

    void onEnter() override;
    void onExit() override;
    // Adds the text in quotes, the placeholder when the text is empty, "editing" and
    // "disabled".
    [[nodiscard]] std::string describe() const override;

protected:
    ~EditBox() override;

private:
    bool accepts(std::string_view character) const;
    void endEditing(bool tellDelegate);
    // A character typed or deleted: shown, and told to the delegate.
    void textChangedByPlayer();
    void refreshLabel();
    void layoutChildren();
    void registerTouch();
    void unregisterTouch();

    RefPtr<Sprite> m_background;
    RefPtr<Label> m_label;
    std::string m_backgroundFrame;
    std::string m_fontName;
    float m_fontSize = 20.0f;
    Color3B m_fontColor = Color3B::White;
    std::string m_placeholder;
    Color3B m_placeholderColor { 128, 128, 128 };
    TextHAlignment m_alignment = TextHAlignment::Left;
    std::string m_text;
    int m_maxLength = 0;
    InputMode m_inputMode = InputMode::Any;
    KeyboardReturnType m_returnType = KeyboardReturnType::Default;
    bool m_enabled = true;
    bool m_editing = false;
    EditBoxDelegate* m_delegate = nullptr;
    RefPtr<EventListenerTouchOneByOne> m_touchListener;
    bool m_pressed = false;
};

} // namespace platform
