// Calls a function, at once (for sequences).
#pragma once

#include "platform/ActionInstant.h"

#include <functional>

namespace platform {

// The function runs on the main thread in the frame the action is reached. It may
// stop, re-run or remove anything, its own node and sequence included: the action
// keeps itself alive for the call. The member-function form does not retain the
// target: the target must outlive the action or stop it (a node's clean-up does).
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    template <class T, class Base> static CallFunc* create(T* target, void (Base::*selector)())
    {
        Base* self = target;
        return create([self, selector] { (self->*selector)(); });
    }
    bool init(std::function<void()> function);

    void update(float t) override;

private:
    std::function<void()> m_function;
};

} // namespace platform
