// A key event: the device's back or menu key, pressed or released.
#pragma once

#include "platform/Event.h"

namespace platform {

enum class KeyCode { Back, Menu };

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode key, bool pressed)
        : Event(Type::Keyboard)
        , m_key(key)
        , m_pressed(pressed)
    {
    }

    [[nodiscard]] KeyCode getKeyCode() const { return m_key; }
    [[nodiscard]] bool isPressed() const { return m_pressed; }

private:
    KeyCode m_key;
    bool m_pressed;
};

} // namespace platform
