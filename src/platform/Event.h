// Base of the events the dispatcher delivers: touches, keys and custom events.
#pragma once

namespace platform {

class Node;

class Event {
public:
    enum class Type { Touch, Keyboard, Custom };

    explicit Event(Type type)
        : m_type(type)
    {
    }
    virtual ~Event() = default;

    [[nodiscard]] Type getType() const { return m_type; }
    // Stops delivery to the listeners after the current one.
    void stopPropagation() { m_stopped = true; }
    [[nodiscard]] bool isStopped() const { return m_stopped; }
    // The node of the listener being called (null for listeners without a node).
    [[nodiscard]] Node* getCurrentTarget() const { return m_currentTarget; }
    void setCurrentTarget(Node* node) { m_currentTarget = node; }

private:
    Type m_type;
    bool m_stopped = false;
    Node* m_currentTarget = nullptr;
};

} // namespace platform
