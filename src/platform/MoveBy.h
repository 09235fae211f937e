// Moves a node by an offset over a duration.
#pragma once

#include "platform/ActionInterval.h"
#include "platform/Geometry.h"

namespace platform {

// The offset is added to wherever the node stands when the action starts, so two
// MoveBy in a sequence add up.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 m_delta;
    Vec2 m_startPosition;
};

} // namespace platform
