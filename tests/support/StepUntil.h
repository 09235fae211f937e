// The one wait of the tests: frames run until a condition holds.
#pragma once

#include "platform/TestDriver.h"

#include <chrono>
#include <functional>
#include <thread>

namespace qbtest {

// Runs frames until the condition holds and gives its last value. Replies come from the HTTP
// client's thread, so each frame yields a little; the wall-clock limit only ends a hang.
inline bool stepUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        platform::TestDriver::stepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace qbtest
