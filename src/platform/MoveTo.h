// Moves a node to a position over a duration.
#pragma once

#include "platform/MoveBy.h"

namespace platform {

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;

private:
    Vec2 m_endPosition;
};

} // namespace platform
