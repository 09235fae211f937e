// Scales a node to a scale over a duration.
#pragma once

#include "platform/ActionInterval.h"

namespace platform {

// Scales X and Y from the node's scales at the start to the end scales; the last
// step sets the end scales exactly.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float m_startScaleX = 1.0f;
    float m_startScaleY = 1.0f;
    float m_endScaleX = 1.0f;
    float m_endScaleY = 1.0f;
};

} // namespace platform
