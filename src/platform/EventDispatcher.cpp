// Delivering touches and keys in scene-graph order, and custom events by name.
#include "platform/EventDispatcher.h"

#include "platform/Director.h"
#include "platform/EventCustom.h"
#include "platform/EventListenerCustom.h"
#include "platform/EventListenerKeyboard.h"
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/EventTouch.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Touch.h"

#include <algorithm>

namespace platform {

// m_sceneGraphListeners and m_customListeners own a count on each listener, while m_byNode only
// indexes the scene-graph ones by node with plain pointers. Both sides must change together, with
// m_registered telling whether a listener is in them.
EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher()
{
    removeAllEventListeners();
}

// A listener that is already registered is ignored, so it sits in the lists at most once. Custom
// listeners are refused because they are delivered by name and kept in the other list, whose
// entries are cast without a check.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (listener == nullptr || node == nullptr || listener->m_registered
        || listener->getType() == EventListener::Type::Custom)
        return;
    // The node is not retained here; removeEventListenersForTarget is the way to drop its
    // listeners before it goes.
    listener->m_node = node;
    listener->m_registered = true;
    m_sceneGraphListeners.emplace_back(listener);
    // The order within this vector matters: among listeners of one node, the first added hears
    // first.
    m_byNode[node].push_back(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, std::function<void(EventCustom*)> callback)
{
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    addCustomEventListener(listener);
    return listener;
}

// These have no place in the scene graph and stay out of m_byNode; they hear events in the order
// they were added.
void EventDispatcher::addCustomEventListener(EventListenerCustom* listener)
{
    if (listener == nullptr || listener->m_registered)
        return;
    listener->m_registered = true;
    m_customListeners.emplace_back(listener);
}

void EventDispatcher::unregister(EventListener* listener)
{
    // Cleared first, since deliveries in progress test this flag before each call and so skip a
    // listener removed by an earlier handler.
    listener->m_registered = false;
    if (listener->getType() == EventListener::Type::TouchOneByOne)
        static_cast<EventListenerTouchOneByOne*>(listener)->m_claimedTouches.clear();
    if (Node* node = listener->m_node) {
        auto found = m_byNode.find(node);
        if (found != m_byNode.end()) {
            std::erase(found->second, listener);
            // Empty entries are removed so that an empty m_byNode means there are no scene-graph
            // listeners, which lets sorting return early.
            if (found->second.empty())
                m_byNode.erase(found);
        }
        listener->m_node = nullptr;
    }
    // Deliveries in progress hold their own counts, so this cannot pull a listener from under them.
    auto& list
        = listener->getType() == EventListener::Type::Custom ? m_customListeners : m_sceneGraphListeners;
    // This comes last because dropping the count may destroy the listener; nothing may read it
    // afterwards.
    std::erase_if(list, [listener](const RefPtr<EventListener>& held) { return held.get() == listener; });
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (listener != nullptr && listener->m_registered)
        unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(const Node* node)
{
    auto found = m_byNode.find(node);
    if (found == m_byNode.end())
        return;
    // A copy is walked because each removal edits the vector in m_byNode and the last one erases
    // it.
    const std::vector<EventListener*> listeners = found->second;
    for (EventListener* listener : listeners)
        removeEventListener(listener);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName)
{
    // The copy keeps the loop valid while removals shrink the member list, and holds each listener
    // until the loop is done.
    const std::vector<RefPtr<EventListener>> listeners = m_customListeners;
    for (const RefPtr<EventListener>& listener : listeners)
        if (static_cast<EventListenerCustom*>(listener.get())->getEventName() == eventName)
            removeEventListener(listener.get());
}

void EventDispatcher::removeAllEventListeners()
{
    const std::vector<RefPtr<EventListener>> sceneGraph = m_sceneGraphListeners;
    for (const RefPtr<EventListener>& listener : sceneGraph)
        removeEventListener(listener.get());
    const std::vector<RefPtr<EventListener>> custom = m_customListeners;
    for (const RefPtr<EventListener>& listener : custom)
        removeEventListener(listener.get());
    // Touches still down are forgotten too, so later moves or ends with their ids are ignored
    // until a new touch begins.
    m_activeTouches.clear();
}

bool EventDispatcher::hasEventListener(const EventListener* listener) const
{
    return listener != nullptr && listener->m_registered;
}

// Delivery order.

void EventDispatcher::collectInDrawOrder(Node* node, bool visibleOnly, std::vector<Node*>& out) const
{
    // A hidden node takes its whole subtree out of the order.
    if (visibleOnly && !node->isVisible())
        return;
    // Children below zero are drawn before their parent, the rest after it.
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    // Relies on the children being sorted by local z, as the loop stops at the first one that is
    // not negative. Children at -1, 0 and 2 give the order -1, parent, 0, 2.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collectInDrawOrder(children[i], visibleOnly, out);
    out.push_back(node);
    for (; i < children.size(); ++i)
        collectInDrawOrder(children[i], visibleOnly, out);
}

// Walks the running scene once, gathers the listeners of the wanted type and returns them front to
// back. Listeners on nodes outside that scene are left out, and without a running scene the result
// is empty.
std::vector<RefPtr<EventListener>> EventDispatcher::sortedSceneGraphListeners(
    int type, bool visibleOnly) const
{
    std::vector<RefPtr<EventListener>> result;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (scene == nullptr || m_byNode.empty())
        return result;
    std::vector<Node*> drawOrder;
    collectInDrawOrder(scene, visibleOnly, drawOrder);

    struct Candidate {
        float globalZ;
        std::size_t drawIndex;
        std::size_t added;
        EventListener* listener;
    };
    std::vector<Candidate> candidates;
    for (std::size_t index = 0; index < drawOrder.size(); ++index) {
        Node* node = drawOrder[index];
        auto found = m_byNode.find(node);
        if (found == m_byNode.end() || !node->isRunning())
            continue;
        for (std::size_t added = 0; added < found->second.size(); ++added) {
            EventListener* listener = found->second[added];
            if (static_cast<int>(listener->getType()) == type)
                candidates.push_back({ node->getGlobalZOrder(), index, added, listener });
        }
    }
    // Drawn last = first to hear: higher global z, then later in drawing order.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.globalZ != b.globalZ)
            return a.globalZ > b.globalZ;
        if (a.drawIndex != b.drawIndex)
            return a.drawIndex > b.drawIndex;
        return a.added < b.added;
    });
    // The result holds counts, so handlers may remove listeners while a caller is still going
    // through it.
    result.reserve(candidates.size());
    for (const Candidate& candidate : candidates)
        result.emplace_back(candidate.listener);
    return result;
}

// Applies the same order and the same tests as the delivery of a new touch, so the nodes come in
// the order they would be asked.
std::vector<Node*> EventDispatcher::getTouchListenerNodes() const
{
    std::vector<Node*> nodes;
    const auto type = static_cast<int>(EventListener::Type::TouchOneByOne);
    for (const RefPtr<EventListener>& held : sortedSceneGraphListeners(type, true)) {
        const auto* listener = static_cast<const EventListenerTouchOneByOne*>(held.get());
        // Comparing with the last node is enough to avoid duplicates, because listeners of one
        // node are always neighbours after sorting.
        if (listener->m_registered && listener->isEnabled() && listener->onTouchBegan
            && (nodes.empty() || nodes.back() != listener->m_node))
            nodes.push_back(listener->m_node);
    }
    return nodes;
}

// Finds who gets the later phases of a touch. Visibility does not count here: a node hidden after
// claiming a touch still hears it move and end.
std::vector<RefPtr<EventListener>> EventDispatcher::claimersInOrder(int touchId) const
{
    std::vector<RefPtr<EventListener>> claimers;
    for (const RefPtr<EventListener>& held : m_sceneGraphListeners)
        if (held->getType() == EventListener::Type::TouchOneByOne
            && static_cast<EventListenerTouchOneByOne*>(held.get())->hasClaimed(touchId))
            claimers.push_back(held);
    // A touch mostly has one claimer: then only its place in the running scene is to be
    // checked, and the whole scene graph need not be walked and sorted.
    if (claimers.size() == 1) {
        const Node* node = claimers.front()->m_node;
        const Node* root = node;
        while (root != nullptr && root->getParent() != nullptr)
            root = root->getParent();
        // Gives the same answer as the full sort would: a claimer that is not running, or hangs
        // under another root than the running scene, hears nothing.
        if (node == nullptr || !node->isRunning() || root != Director::getInstance()->getRunningScene())
            claimers.clear();
        return claimers;
    }
    if (claimers.empty())
        return claimers;
    // Several claimers arise when listeners in front claim the touch without swallowing it. Only
    // then is their relative order needed.
    claimers = sortedSceneGraphListeners(static_cast<int>(EventListener::Type::TouchOneByOne), false);
    std::erase_if(claimers, [touchId](const RefPtr<EventListener>& held) {
        return !static_cast<EventListenerTouchOneByOne*>(held.get())->hasClaimed(touchId);
    });
    return claimers;
}

void EventDispatcher::dispatchEvent(Event* event)
{
    if (event == nullptr)
        return;
    // The type picks the cast, so an event must report the type that matches its real class.
    switch (event->getType()) {
    case Event::Type::Touch:
        dispatchTouch(*static_cast<EventTouch*>(event));
        break;
    case Event::Type::Keyboard:
        dispatchKeyboard(*event);
        break;
    case Event::Type::Custom:
        dispatchCustom(*static_cast<EventCustom*>(event));
        break;
    }
}

// Touches.

void EventDispatcher::dispatchTouch(EventTouch& event)
{
    Touch* touch = event.getTouch();
    if (touch == nullptr)
        return;
    const int id = touch->getId();
    const auto type = static_cast<int>(EventListener::Type::TouchOneByOne);

    if (event.getPhase() == EventTouch::Phase::Began) {
        // The order is fixed before the first handler runs; listeners added by a handler do not
        // hear this touch begin.
        for (const RefPtr<EventListener>& held : sortedSceneGraphListeners(type, true)) {
            auto* listener = static_cast<EventListenerTouchOneByOne*>(held.get());
            // Tested at each turn, as an earlier handler may have removed or disabled this
            // listener.
            if (!listener->m_registered || !listener->isEnabled() || !listener->onTouchBegan)
                continue;
            // Holds the node through the call, in case the handler takes it out of the scene.
            RefPtr<Node> node(listener->m_node);
            event.setCurrentTarget(node.get());
            const bool claimed = listener->onTouchBegan(touch, &event);
            // A handler may remove its own listener and still return true; recording the claim
            // then would undo the clearing done by unregister.
            if (claimed && listener->m_registered) {
                if (!listener->hasClaimed(id))
                    listener->m_claimedTouches.push_back(id);
                // Swallowing takes effect only with a claim. A listener that returns false lets
                // the touch pass on whatever its setting.
                if (listener->isSwallowTouches())
                    break;
            }
            if (event.isStopped())
                break;
        }
        return;
    }

    // Ended and Cancelled both finish a touch; they differ only in the handler called.
    const bool finishing = event.getPhase() != EventTouch::Phase::Moved;
    for (const RefPtr<EventListener>& held : claimersInOrder(id)) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(held.get());
        // An earlier handler may have removed this listener, or finished the touch through a
        // nested call, since the claimers were gathered.
        if (!listener->m_registered || !listener->hasClaimed(id))
            continue;
        // Done before the handler and outside the enabled test, so a disabled listener gives up
        // its claim as well.
        if (finishing)
            std::erase(listener->m_claimedTouches, id);
        const EventListenerTouchOneByOne::TouchFunc* handler = &listener->onTouchMoved;
        if (event.getPhase() == EventTouch::Phase::Ended)
            handler = &listener->onTouchEnded;
        else if (event.getPhase() == EventTouch::Phase::Cancelled)
            handler = &listener->onTouchCancelled;
        if (listener->isEnabled() && *handler) {
            RefPtr<Node> node(listener->m_node);
            event.setCurrentTarget(node.get());
            // Call a copy: the handler may replace itself.
            const EventListenerTouchOneByOne::TouchFunc call = *handler;
            call(touch, &event);
        }
        // The swallowing listener stops delivery even when it is disabled or has no handler for
        // this phase.
        if (listener->isSwallowTouches() || event.isStopped())
            break;
    }
    // A finished touch is forgotten everywhere, also by listeners whose node left the scene.
    if (finishing)
        for (const RefPtr<EventListener>& held : m_sceneGraphListeners)
            if (held->getType() == EventListener::Type::TouchOneByOne)
                std::erase(static_cast<EventListenerTouchOneByOne*>(held.get())->m_claimedTouches, id);
}

void EventDispatcher::handleTouchBegan(int touchId, Vec2 location)
{
    // A second begin with an id still down means its end never arrived. Cancelling first lets the
    // old claimers clean up and frees the id.
    if (m_activeTouches.count(touchId) != 0)
        handleTouchCancelled(touchId, location);
    RefPtr<Touch> touch(Touch::create(touchId, location));
    // Stored before delivery, so a handler that ends or cancels this id at once finds it.
    m_activeTouches[touchId] = touch;
    EventTouch event(EventTouch::Phase::Began, touch.get());
    dispatchTouch(event);
}

void EventDispatcher::handleTouchMoved(int touchId, Vec2 location)
{
    handleTouchPhase(touchId, location, EventTouch::Phase::Moved);
}

void EventDispatcher::handleTouchEnded(int touchId, Vec2 location)
{
    handleTouchPhase(touchId, location, EventTouch::Phase::Ended);
}

void EventDispatcher::handleTouchCancelled(int touchId, Vec2 location)
{
    handleTouchPhase(touchId, location, EventTouch::Phase::Cancelled);
}

void EventDispatcher::handleTouchPhase(int touchId, Vec2 location, EventTouch::Phase phase)
{
    // Ids that are not down are ignored, such as a move that comes after the touch was cancelled.
    auto found = m_activeTouches.find(touchId);
    if (found == m_activeTouches.end())
        return;
    // This count keeps the touch alive after its entry is erased, until delivery is over.
    RefPtr<Touch> touch = found->second;
    // An ended or cancelled touch is up before its handlers run, so they may start a new one.
    if (phase != EventTouch::Phase::Moved)
        m_activeTouches.erase(found);
    // The position is updated before any handler runs. The same Touch object serves from the begin
    // to the end of the touch.
    touch->moveTo(location);
    EventTouch event(phase, touch.get());
    dispatchTouch(event);
}

// Keys.

void EventDispatcher::dispatchKeyboard(Event& event)
{
    auto& keyEvent = static_cast<EventKeyboard&>(event);
    const auto type = static_cast<int>(EventListener::Type::Keyboard);
    // Keys are not claimed: each enabled listener in the running scene hears them, front to back,
    // until one stops the event. Nodes that are hidden hear them too.
    for (const RefPtr<EventListener>& held : sortedSceneGraphListeners(type, false)) {
        auto* listener = static_cast<EventListenerKeyboard*>(held.get());
        if (!listener->m_registered || !listener->isEnabled())
            continue;
        // Taken as a copy, so the handler may replace itself during the call.
        const EventListenerKeyboard::KeyFunc call
            = keyEvent.isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
        if (call) {
            RefPtr<Node> node(listener->m_node);
            event.setCurrentTarget(node.get());
            call(keyEvent.getKeyCode(), &event);
        }
        if (event.isStopped())
            break;
    }
}

void EventDispatcher::handleKeyPressed(KeyCode key)
{
    EventKeyboard event(key, true);
    dispatchKeyboard(event);
}

void EventDispatcher::handleKeyReleased(KeyCode key)
{
    EventKeyboard event(key, false);
    dispatchKeyboard(event);
}

// Custom events.

void EventDispatcher::dispatchCustom(EventCustom& event)
{
    // Delivery goes through a snapshot: a listener added by a handler first hears the next event,
    // and one removed meanwhile is skipped by the test below.
    const std::vector<RefPtr<EventListener>> listeners = m_customListeners;
    for (const RefPtr<EventListener>& held : listeners) {
        auto* listener = static_cast<EventListenerCustom*>(held.get());
        if (!listener->m_registered || !listener->isEnabled()
            || listener->getEventName() != event.getEventName() || !listener->m_callback)
            continue;
        // The copy keeps the function and what it captured alive if the callback is changed while
        // it runs.
        const EventListenerCustom::CustomFunc call = listener->m_callback;
        call(&event);
        if (event.isStopped())
            break;
    }
}

// Runs the matching callbacks before it returns, so the user data may point at a local variable of
// the caller.
void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData)
{
    EventCustom event(eventName, userData);
    dispatchCustom(event);
}

} // namespace platform
