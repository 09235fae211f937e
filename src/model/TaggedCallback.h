// The end callback of a role figure or an effect sprite: a handler told through a new node that carries a
// tag.
#pragma once

#include "core/NodeCallback.h"
#include "platform/Node.h"
#include "platform/RefPtr.h"

#include <functional>
#include <utility>

// The handler runs on the main thread, inside the owner's per-frame step or an action step.
// A member handler's target is not retained: it must outlive the owner or clear the callback.
// The node handed over is new, empty and autoreleased, and lives until the end of the frame;
// receivers read only its tag.
class TaggedCallback {
public:
    using Function = NodeCallback;

    void set(Function function) { m_function = std::move(function); }
    template <class T> void set(T* target, void (T::*member)(platform::Node*))
    {
        m_function = bindNodeCallback(target, member);
    }

    // Calls the handler, when one is set, with a new node tagged `tag`.
    void call(int tag) const
    {
        if (!m_function)
            return;
        platform::RefPtr<platform::Node> node(platform::Node::create());
        node->setTag(tag);
        // A copy: the handler may set another one, clear it or start the owner again.
        Function function = m_function;
        function(node.get());
    }

private:
    Function m_function;
};
