// Fades a node in to full opacity.
#pragma once

#include "platform/FadeTo.h"

namespace platform {

// From the node's opacity at the start (make it 0 first to fade from nothing) to 255.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
};

} // namespace platform
