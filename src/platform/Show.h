// Makes a node visible, at once (for sequences).
#pragma once

#include "platform/ActionInstant.h"

namespace platform {

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    void update(float t) override;
};

} // namespace platform
