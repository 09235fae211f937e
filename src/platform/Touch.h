// One finger (or the mouse) on the screen, in design coordinates.
#pragma once

#include "platform/Geometry.h"
#include "platform/Ref.h"

namespace platform {

// Locations are in design points (the scene's space); the host converts pixels first.
class Touch : public Ref {
public:
    Touch() = default;
    static Touch* create(int id, Vec2 location);
    bool init(int id, Vec2 location);

    [[nodiscard]] int getId() const { return m_id; }
    [[nodiscard]] Vec2 getLocation() const { return m_location; }
    [[nodiscard]] Vec2 getPreviousLocation() const { return m_previousLocation; }
    [[nodiscard]] Vec2 getStartLocation() const { return m_startLocation; }
    [[nodiscard]] Vec2 getDelta() const { return m_location - m_previousLocation; }

    // A new position of the same touch.
    void moveTo(Vec2 location);

private:
    int m_id = 0;
    Vec2 m_location;
    Vec2 m_previousLocation;
    Vec2 m_startLocation;
};

} // namespace platform
