// Runs an action a number of times.
#pragma once

#include "platform/ActionInterval.h"
#include "platform/RefPtr.h"

namespace platform {

// Each run restarts the inner action from its beginning, in the same frame the
// previous run ended, with the time left over (as Sequence hands time on). Times
// below 1 end at the first step without running it. Null inner: create() gives null.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, int times);
    bool init(FiniteTimeAction* action, int times);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;
    [[nodiscard]] bool isDone() const override;

    [[nodiscard]] FiniteTimeAction* getInnerAction() const { return m_inner.get(); }

private:
    RefPtr<FiniteTimeAction> m_inner;
    int m_times = 1;
    int m_count = 0;
    bool m_innerStarted = false;
    double m_innerElapsed = 0.0;
    unsigned m_generation = 0;
};

} // namespace platform
