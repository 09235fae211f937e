// A listener for the device's back and menu keys.
#pragma once

#include "platform/EventKeyboard.h"
#include "platform/EventListener.h"

#include <functional>

namespace platform {

class EventListenerKeyboard : public EventListener {
public:
    using KeyFunc = std::function<void(KeyCode, Event*)>;

    EventListenerKeyboard()
        : EventListener(Type::Keyboard)
    {
    }
    static EventListenerKeyboard* create();
    bool init() { return true; }

    KeyFunc onKeyPressed;
    KeyFunc onKeyReleased;
};

} // namespace platform
