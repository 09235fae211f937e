// A listener for custom events of one name.
#pragma once

#include "platform/EventListener.h"

#include <functional>
#include <string>

namespace platform {

// Binds one event name to one callback, both stored by init. The name can be read by anyone, while
// the callback is private and reached from outside only through the friend EventDispatcher.
class EventCustom;

class EventListenerCustom : public EventListener {
public:
    using CustomFunc = std::function<void(EventCustom*)>;

    EventListenerCustom()
        : EventListener(Type::Custom)
    {
    }
    static EventListenerCustom* create(const std::string& eventName, CustomFunc callback);
    bool init(const std::string& eventName, CustomFunc callback);

    [[nodiscard]] const std::string& getEventName() const { return m_eventName; }

private:
    friend class EventDispatcher;

    std::string m_eventName;
    CustomFunc m_callback;
};

} // namespace platform
