// Base of actions that take effect at once (show, hide, call a function).
#pragma once

#include "platform/FiniteTimeAction.h"

namespace platform {

// An instant action does its work in update(1), called from its first step (the frame
// after it was run, or the frame in which a sequence reaches it), and is then done.
// Starting it again makes it not done, so a kept instant action can be re-run.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return m_done; }

protected:
    ActionInstant() = default;
    ~ActionInstant() override = default;

    bool m_done = false;
};

} // namespace platform
