// Base of every action: something that changes a node over frames.
#pragma once

#include "platform/Ref.h"

namespace platform {

class Node;

// Life of an action, driven by the ActionManager once per frame while its node runs:
//   startWithTarget(node)  - binds the node and resets all progress (so a kept action
//                            that is run again starts from its beginning);
//   step(dt)               - once per frame with the frame's time; interval actions turn
//                            it into update(t) with t in 0..1;
//   isDone()               - checked right after each step; a done action is stopped
//                            and released by the manager in that same frame;
//   stop()                 - unbinds the node (also on stopAction / clean-up).
// Composite actions (sequences, repeats) drive their parts through the same calls.
class Action : public Ref {
public:
    static constexpr int InvalidTag = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt);
    // Progress in 0..1; the base does nothing.
    virtual void update(float t);
    [[nodiscard]] virtual bool isDone() const;

    [[nodiscard]] Node* getTarget() const { return m_target; }
    void setTarget(Node* target) { m_target = target; }
    // The node the action was started on; composites keep it when parts retarget.
    [[nodiscard]] Node* getOriginalTarget() const { return m_originalTarget; }
    void setOriginalTarget(Node* target) { m_originalTarget = target; }

    [[nodiscard]] int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;
    ~Action() override = default;

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = InvalidTag;
};

} // namespace platform
