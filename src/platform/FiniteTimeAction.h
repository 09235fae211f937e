// An action with a known duration (instant actions have 0).
#pragma once

#include "platform/Action.h"

namespace platform {

class FiniteTimeAction : public Action {
public:
    [[nodiscard]] float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }

protected:
    FiniteTimeAction() = default;
    ~FiniteTimeAction() override = default;

    float m_duration = 0.0f;
};

} // namespace platform
