// What the record fuzz targets share: a check that stops the run on a broken promise.
#pragma once

#include <cstdlib>

namespace recordfuzz {

// Aborts, so libFuzzer saves the input that broke the reader's promise.
inline void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace recordfuzz
