// Fades a node out to full transparency.
#pragma once

#include "platform/FadeTo.h"

namespace platform {

// From the node's opacity at the start to 0; the node stays visible.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
};

} // namespace platform
