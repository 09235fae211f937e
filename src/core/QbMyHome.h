// Stand-in for the home scene until the home layer lands: it only records that it was entered.
#pragma once

#include "platform/Layer.h"

#include <cstdint>
#include <string>

namespace platform {
class Scene;
} // namespace platform

// STAND-IN. The start scene enters the game through QbMyHome::scene() and resets
// m_time_last; this class gives it those two names and nothing else. The real home scene
// replaces this file when it lands. Main thread only.
class QbMyHome : public platform::Layer {
public:
    // The clock second at which the last army sync started; 0 makes the next entry sync.
    static std::uint64_t m_time_last;

    // A new scene holding a new home layer at z-order 1 (the scene alone when the layer
    // cannot be made).
    static platform::Scene* scene();
    static QbMyHome* create();

    // How many home layers have entered the running scene since the last reset.
    [[nodiscard]] static int getEnteredCount() { return s_enteredCount; }
    static void resetEnteredCount() { s_enteredCount = 0; }

    void onEnter() override;
    [[nodiscard]] std::string describe() const override { return describeAs("QbMyHome (stand-in)"); }

protected:
    ~QbMyHome() override = default;

private:
    static int s_enteredCount;
};
