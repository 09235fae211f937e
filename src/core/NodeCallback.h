// The callback through which popups and child screens report to their opener: a node whose tag is the result.
#pragma once

#include <functional>

namespace platform {
class Node;
} // namespace platform

using NodeCallback = std::function<void(platform::Node*)>;

// An opener object and one of its member functions as a callback; empty when either is
// null. The target is not retained: the opener must outlive whatever calls it.
template <class T> NodeCallback bindNodeCallback(T* target, void (T::*handler)(platform::Node*))
{
    if (target == nullptr || handler == nullptr)
        return nullptr;
    return [target, handler](platform::Node* node) { (target->*handler)(node); };
}
