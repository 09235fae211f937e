// A custom event: a name and a pointer the sender passes along.
#pragma once

#include "platform/Event.h"

#include <string>

namespace platform {

// The user data is not owned; it must live until dispatchCustomEvent returns.
class EventCustom : public Event {
public:
    explicit EventCustom(std::string name, void* userData = nullptr)
        : Event(Type::Custom)
        , m_name(std::move(name))
        , m_userData(userData)
    {
    }

    [[nodiscard]] const std::string& getEventName() const { return m_name; }
    [[nodiscard]] void* getUserData() const { return m_userData; }
    void setUserData(void* userData) { m_userData = userData; }

private:
    std::string m_name;
    void* m_userData;
};

} // namespace platform
