// Makes a node blink a number of times over a duration.
#pragma once

#include "platform/ActionInterval.h"

namespace platform {

// The duration is split into `times` equal blinks; in each, the node is hidden for
// the first half and shown for the second. When the action ends or is stopped the
// node gets back the visibility it had at the start, so a stopped blink never
// leaves it hidden. Blink(3 s, 2) hides it 0-0.75 s and 1.5-2.25 s.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);
    bool init(float duration, int times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    int m_times = 1;
    bool m_originalVisible = true;
};

} // namespace platform
