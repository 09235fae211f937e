// A touch event: one phase of one touch.
#pragma once

#include "platform/Event.h"

namespace platform {

class Touch;

class EventTouch : public Event {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    EventTouch(Phase phase, Touch* touch)
        : Event(Type::Touch)
        , m_phase(phase)
        , m_touch(touch)
    {
    }

    [[nodiscard]] Phase getPhase() const { return m_phase; }
    [[nodiscard]] Touch* getTouch() const { return m_touch; }

private:
    Phase m_phase;
    Touch* m_touch;
};

} // namespace platform
