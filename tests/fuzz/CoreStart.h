// What most fuzz targets do once before the first input: start the core up as the game does
// before any reply, so every input meets the same state.
#pragma once

#include "core/QbFunc.h"
#include "platform/AutoreleasePool.h"

namespace recordfuzz {

// For LLVMFuzzerInitialize: the texts and tables loaded, and what loading them made released.
inline int startCore()
{
    QbFunc::initStatic();
    platform::AutoreleasePool::getInstance().clear();
    return 0;
}

} // namespace recordfuzz
