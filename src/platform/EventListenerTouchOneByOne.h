// A listener that gets each touch on its own, claiming it in its began handler.
#pragma once

#include "platform/EventListener.h"

#include <functional>
#include <vector>

namespace platform {

class Event;
class Touch;

// onTouchBegan returns whether the listener claims the touch; only a claiming listener
// gets that touch's moved, ended and cancelled calls. With swallowing on, a claimed touch
// is not offered to the listeners beneath (in began, and for its later phases).
// Handlers left empty are not called; an empty began handler claims nothing.
class EventListenerTouchOneByOne : public EventListener {
public:
    using BeganFunc = std::function<bool(Touch*, Event*)>;
    using TouchFunc = std::function<void(Touch*, Event*)>;

    EventListenerTouchOneByOne()
        : EventListener(Type::TouchOneByOne)
    {
    }
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }

    void setSwallowTouches(bool swallow) { m_swallowTouches = swallow; }
    [[nodiscard]] bool isSwallowTouches() const { return m_swallowTouches; }

    BeganFunc onTouchBegan;
    TouchFunc onTouchMoved;
    TouchFunc onTouchEnded;
    TouchFunc onTouchCancelled;

    [[nodiscard]] bool hasClaimed(int touchId) const;

private:
    friend class EventDispatcher;

    bool m_swallowTouches = false;
    std::vector<int> m_claimedTouches;
};

} // namespace platform
