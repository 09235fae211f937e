// Runs actions one after another.
#pragma once

#include "platform/ActionInterval.h"
#include "platform/RefPtr.h"

#include <cstddef>
#include <vector>

namespace platform {

// Time is handed on exactly: the frame in which one part ends gives what is left
// of its time to the next part, and instant parts reached in that frame run in
// it. So ScaleTo(0.5 s) then CallFunc, run before a frame, scales over frames 1 to
// 30 and calls on frame 30. A part is started when it is reached (it reads its
// node's state then) and stopped when it ends. A callback part may stop or re-run
// the sequence or remove its node; the sequence then does nothing more in that step.
// The duration is the sum of the parts'. Null parts or no parts: create() gives null.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Rest> static Sequence* create(FiniteTimeAction* first, Rest*... rest)
    {
        return create(std::vector<FiniteTimeAction*> { first, rest... });
    }
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
    {
        return create(std::vector<FiniteTimeAction*> { first, second });
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // For drivers that give progress instead of time: advances to t x duration.
    void update(float t) override;
    void stop() override;
    [[nodiscard]] bool isDone() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::size_t m_current = 0;
    bool m_currentStarted = false;
    double m_partElapsed = 0.0;
    unsigned m_generation = 0;
};

} // namespace platform
