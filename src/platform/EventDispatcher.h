// Delivers touches, keys and custom events to their listeners.
#pragma once

#include "platform/EventKeyboard.h"
#include "platform/EventTouch.h"
#include "platform/Geometry.h"
#include "platform/RefPtr.h"

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class Event;
class EventCustom;
class EventListener;
class EventListenerCustom;
class Node;
class Touch;

// Owned by the director; main thread only.
//
// Scene-graph priority (touches and keys): listeners are offered an event from the node
// drawn on top down: higher global z first, then scene-graph order (see Node.h); several
// listeners of one node go in the order they were added. Only listeners whose node is in
// the running scene hear events. For touches, a listener whose node or any ancestor is
// invisible is also skipped when a touch begins (a hidden popup blocks nothing); a touch
// already claimed keeps getting its moved / ended / cancelled calls while the node runs.
// Keys go to every key listener, whatever its visibility (each layer guards itself),
// unless one calls stopPropagation().
//
// Touch input: the host (and the test driver) hands in touch phases by touch id, in
// design coordinates. A moved / ended / cancelled with an unknown id is ignored; a began
// for an id that is already down cancels the old touch first.
//
// Adding or removing listeners while an event is being delivered is safe: the event goes
// to the listeners there were when it started, less those removed meanwhile.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Touch and key listeners tied to a node.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Custom events by name; the returned listener is owned by the dispatcher (keep it
    // only to remove it). The callback gets the event, whose getUserData() is what the
    // sender passed.
    EventListenerCustom* addCustomEventListener(
        const std::string& eventName, std::function<void(EventCustom*)> callback);
    void addCustomEventListener(EventListenerCustom* listener);

    void removeEventListener(EventListener* listener);
    // The same for a listener a node keeps, which it then lets go of (nothing when empty).
    template <class T> void removeEventListener(RefPtr<T>& held)
    {
        removeEventListener(static_cast<EventListener*>(held.get()));
        held.reset();
    }
    void removeEventListenersForTarget(const Node* node);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    [[nodiscard]] bool hasEventListener(const EventListener* listener) const;

    // Synchronous: every listener has run when it returns.
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    void dispatchEvent(Event* event);

    // Input from the host.
    void handleTouchBegan(int touchId, Vec2 location);
    void handleTouchMoved(int touchId, Vec2 location);
    void handleTouchEnded(int touchId, Vec2 location);
    void handleTouchCancelled(int touchId, Vec2 location);
    // A key press: pressed then released.
    void handleKeyPressed(KeyCode key);
    void handleKeyReleased(KeyCode key);
    [[nodiscard]] std::size_t getActiveTouchCount() const { return m_activeTouches.size(); }
    // The nodes whose touch listeners a touch beginning now is offered to, topmost first, each
    // once: what a tap can reach, before any listener claims it (the host lists it).
    [[nodiscard]] std::vector<Node*> getTouchListenerNodes() const;

private:
    // Moved, ended or cancelled of a touch that is down.
    void handleTouchPhase(int touchId, Vec2 location, EventTouch::Phase phase);
    void dispatchTouch(EventTouch& event);
    void dispatchKeyboard(Event& event);
    void dispatchCustom(EventCustom& event);
    // Scene-graph listeners of a type, topmost first, held for the delivery.
    [[nodiscard]] std::vector<RefPtr<EventListener>> sortedSceneGraphListeners(
        int type, bool visibleOnly) const;
    void collectInDrawOrder(Node* node, bool visibleOnly, std::vector<Node*>& out) const;
    // The listeners that claimed the touch and whose node is in the running scene, topmost first.
    [[nodiscard]] std::vector<RefPtr<EventListener>> claimersInOrder(int touchId) const;
    void unregister(EventListener* listener);

    std::vector<RefPtr<EventListener>> m_sceneGraphListeners;
    std::unordered_map<const Node*, std::vector<EventListener*>> m_byNode;
    std::vector<RefPtr<EventListener>> m_customListeners;
    std::map<int, RefPtr<Touch>> m_activeTouches;
};

} // namespace platform
