// Hides a node, at once (for sequences).
#pragma once

#include "platform/ActionInstant.h"

namespace platform {

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    void update(float t) override;
};

} // namespace platform
