// Waits for a duration, doing nothing (for sequences).
#pragma once

#include "platform/ActionInterval.h"

namespace platform {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
};

} // namespace platform
