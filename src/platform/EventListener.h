// Base of the listeners kept by the event dispatcher.
#pragma once

#include "platform/Ref.h"

namespace platform {

class Node;

// A listener is either tied to a node (scene-graph priority: it hears events only while
// that node is in the running scene, in the node's drawing order) or free (custom events).
// The dispatcher holds one count of each registered listener.
class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard, Custom };

    [[nodiscard]] Type getType() const { return m_type; }
    // A disabled listener is skipped but stays registered.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    [[nodiscard]] Node* getSceneGraphNode() const { return m_node; }
    [[nodiscard]] bool isRegistered() const { return m_registered; }

protected:
    explicit EventListener(Type type)
        : m_type(type)
    {
    }
    ~EventListener() override = default;

private:
    friend class EventDispatcher;

    Type m_type;
    bool m_enabled = true;
    bool m_registered = false;
    Node* m_node = nullptr;
};

} // namespace platform
