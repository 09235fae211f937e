// A touch and its movement.
#include "platform/Touch.h"

namespace platform {

// Keeps a touch's start, previous and current locations; moving shifts current into previous, so
// the delta spans only the last move.
Touch* Touch::create(int id, Vec2 location)
{
    return createAutoreleased<Touch>(id, location);
}

bool Touch::init(int id, Vec2 location)
{
    m_id = id;
    m_location = m_previousLocation = m_startLocation = location;
    return true;
}

void Touch::moveTo(Vec2 location)
{
    m_previousLocation = m_location;
    m_location = location;
}

} // namespace platform
