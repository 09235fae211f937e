// Calls a function with the action's node, at once (for sequences).
#pragma once

#include "platform/ActionInstant.h"

#include <functional>

namespace platform {

class Node;

// As CallFunc (same rules), passing the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    template <class T>
    static CallFuncN* create(T* target, void (T::*selector)(Node*))
    {
        return create([target, selector](Node* node) { (target->*selector)(node); });
    }
    bool init(std::function<void(Node*)> function);

    void update(float t) override;

private:
    std::function<void(Node*)> m_function;
};

} // namespace platform
