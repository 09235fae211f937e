// Geometry helpers that need the maths library.
#include "platform/Geometry.h"

#include <cmath>

namespace platform {

float Vec2::distance(const Vec2& other) const
{
    return std::hypot(x - other.x, y - other.y);
}

} // namespace platform
