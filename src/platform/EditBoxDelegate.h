// What an edit box tells its owner while the player edits it.
#pragma once

#include <string>

namespace platform {

class EditBox;

// All calls come on the main thread, from the player's input (or the test driver's).
// The box is not retained for the call; a delegate may remove or disable the box in any
// of them. The defaults do nothing.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;

    // The keyboard opened on the box.
    virtual void editBoxEditingDidBegin(EditBox* editBox);
    // The keyboard closed (by the return key, or otherwise).
    virtual void editBoxEditingDidEnd(EditBox* editBox);
    // The player changed the text: once per character typed or deleted, with the whole new text.
    virtual void editBoxTextChanged(EditBox* editBox, const std::string& text);
    // The player pressed the return key; comes right after editBoxEditingDidEnd.
    virtual void editBoxReturn(EditBox* editBox);
};

} // namespace platform
