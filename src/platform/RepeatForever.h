// Runs an action over and over until stopped.
#pragma once

#include "platform/ActionInterval.h"
#include "platform/RefPtr.h"

namespace platform {

// Never done. Each run restarts the inner action in the frame the previous one
// ended, with the time left over; an inner action of no duration runs once a frame.
// Null inner: create() gives null.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    [[nodiscard]] bool isDone() const override { return false; }

    [[nodiscard]] FiniteTimeAction* getInnerAction() const { return m_inner.get(); }

private:
    RefPtr<FiniteTimeAction> m_inner;
    bool m_innerStarted = false;
    double m_innerElapsed = 0.0;
    unsigned m_generation = 0;
};

} // namespace platform
