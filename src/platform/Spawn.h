// Runs actions side by side.
#pragma once

#include "platform/ActionInterval.h"
#include "platform/RefPtr.h"

#include <vector>

namespace platform {

// All parts start together and each gets every frame's time until it ends (then it
// is stopped); the spawn ends with its longest part. Callback parts may stop or
// re-run the spawn, as in Sequence. Null parts or no parts: create() gives null.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Rest> static Spawn* create(FiniteTimeAction* first, Rest*... rest)
    {
        return create(std::vector<FiniteTimeAction*> { first, rest... });
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;
    [[nodiscard]] bool isDone() const override;

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        bool finished = false;
    };
    std::vector<Part> m_parts;
    unsigned m_generation = 0;
};

} // namespace platform
