// Base of actions that run over a duration, with frame-exact timing.
#pragma once

#include "platform/FiniteTimeAction.h"

namespace platform {

// Timing rules:
// - The first step after startWithTarget counts its whole dt (no frame is lost), so an
//   action run before a frame and lasting 0.5 s ends on exactly the 30th frame of 1/60 s.
// - Elapsed time is summed in double; an action counts as done once it is within
//   TimeEpsilon of its duration, so summing 1/60 thirty times cannot leave it a hair short.
// - update(t) gets t = elapsed / duration clamped to 0..1, and exactly 1 on the last step.
//   A duration of 0 (or below) gives update(1) on the first step.
// - startWithTarget resets the elapsed time: a kept action run again starts from t = 0.
// Subclasses override update(t), and startWithTarget to read the node's start values
// (calling this class's version first).
class ActionInterval : public FiniteTimeAction {
public:
    static constexpr double TimeEpsilon = 1e-4;

    bool initWithDuration(float duration);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override;

    [[nodiscard]] double getElapsed() const { return m_elapsed; }
    // True until the first step after the start.
    [[nodiscard]] bool isFirstTick() const { return m_firstTick; }

    // Progress 0..1 of an elapsed time within a duration, with the end snapped to 1 within
    // TimeEpsilon. Composite actions use it to split their time among their parts.
    [[nodiscard]] static float progressFor(double elapsed, double duration);
    [[nodiscard]] static bool reached(double elapsed, double duration)
    {
        return elapsed + TimeEpsilon >= duration;
    }

protected:
    ActionInterval() = default;
    ~ActionInterval() override = default;

    double m_elapsed = 0.0;
    bool m_firstTick = true;
};

} // namespace platform
