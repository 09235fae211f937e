// The listener kinds: touch one by one, keyboard and custom.
#include "platform/EventListenerCustom.h"
#include "platform/EventListenerKeyboard.h"
#include "platform/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace platform {

// Creates the listener kinds through createAutoreleased, with the event name and callback of a
// custom listener handed on to it, and answers from the listener's own list of ids whether a touch
// is claimed.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    return createAutoreleased<EventListenerTouchOneByOne>();
}

bool EventListenerTouchOneByOne::hasClaimed(int touchId) const
{
    return std::find(m_claimedTouches.begin(), m_claimedTouches.end(), touchId) != m_claimedTouches.end();
}

EventListenerKeyboard* EventListenerKeyboard::create()
{
    return createAutoreleased<EventListenerKeyboard>();
}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, CustomFunc callback)
{
    return createAutoreleased<EventListenerCustom>(eventName, std::move(callback));
}

bool EventListenerCustom::init(const std::string& eventName, CustomFunc callback)
{
    m_eventName = eventName;
    // The callback came in by value, so moving it here saves another copy of its captures.
    m_callback = std::move(callback);
    return true;
}

} // namespace platform
