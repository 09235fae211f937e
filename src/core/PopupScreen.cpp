// The popup screens' shared frame: initialisation, answering the opener and closing.
#include "core/PopupScreen.h"

#include "core/ScreenHelpers.h"

bool PopupScreen::init()
{
    if (!Layer::init())
        return false;
    setContentSize(platform::Size());
    setKeyboardEnabled(true);
    return true;
}

void PopupScreen::answerAndClose(int tag)
{
    // Answered before the opener hears it, so a reply the opener's callback lets in finds it off screen.
    m_answered = true;
    const platform::RefPtr<platform::Node> keep(this);
    callWithTag(m_callback, tag);
    removeFromParentAndCleanup(true);
}

void PopupScreen::answerOnce(int tag)
{
    if (m_answered)
        return;
    answerAndClose(tag);
}

void PopupScreen::answerOnce(platform::Node* answer)
{
    if (m_answered)
        return;
    m_answered = true;
    const platform::RefPtr<platform::Node> keep(this);
    const platform::RefPtr<platform::Node> keepAnswer(answer);
    NodeCallback copy = m_callback;
    if (copy)
        copy(answer);
    removeFromParentAndCleanup(true);
}

bool PopupScreen::isOnScreen() const
{
    return !m_answered && screens::isShownInRunningScene(this);
}
