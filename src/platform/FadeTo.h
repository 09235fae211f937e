// Changes a node's opacity to a value over a duration.
#pragma once

#include "platform/ActionInterval.h"

#include <cstdint>

namespace platform {

// Opacity goes from the node's opacity at the start to the end value, rounded to
// the nearest step; the last step sets the end value exactly.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool init(float duration, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    std::uint8_t m_startOpacity = 255;
    std::uint8_t m_endOpacity = 255;
};

} // namespace platform
