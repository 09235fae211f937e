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
    template <class T, class Base> static CallFuncN* create(T* target, void (Base::*selector)(Node*))
    {
        Base* self = target;
        return create([self, selector](Node* node) { (self->*selector)(node); });
    }
    bool init(std::function<void(Node*)> function);

    void update(float t) override;

private:
    std::function<void(Node*)> m_function;
};

} // namespace platform
