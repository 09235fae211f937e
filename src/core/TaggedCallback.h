// The result a screen, popup, figure or effect hands its opener: a new node that carries a tag, through a
// node callback.
#pragma once

#include "core/NodeCallback.h"
#include "platform/Node.h"
#include "platform/RefPtr.h"

#include <utility>

// A new, empty node tagged `tag`, held by the caller (and autoreleased, so it lives until the
// end of the frame at least); receivers read only its tag. Null when no node can be made.
[[nodiscard]] inline platform::RefPtr<platform::Node> taggedNode(int tag)
{
    platform::RefPtr<platform::Node> node(platform::Node::create());
    if (node)
        node->setTag(tag);
    return node;
}

// Calls the handler, when one is set, with a new node tagged `tag`. The handler is called
// through a copy: it may replace or clear the one it was called through, or end its owner.
inline void callWithTag(const NodeCallback& handler, int tag)
{
    if (!handler)
        return;
    NodeCallback copy = handler;
    platform::RefPtr<platform::Node> node = taggedNode(tag);
    copy(node.get());
}

// A held end callback (role figure, effect sprite, popups): main thread, inside the owner's
// per-frame step or an action step. A member handler's target is not retained: it must
// outlive the owner or clear the callback.
class TaggedCallback {
public:
    using Function = NodeCallback;

    void set(Function function) { m_function = std::move(function); }
    template <class T> void set(T* target, void (T::*member)(platform::Node*))
    {
        m_function = bindNodeCallback(target, member);
    }

    void call(int tag) const { callWithTag(m_function, tag); }

private:
    Function m_function;
};
