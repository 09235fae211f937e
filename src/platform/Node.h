// The scene-graph node: tree, placement, lifecycle, timers and actions.
#pragma once

#include "platform/Geometry.h"
#include "platform/RefPtr.h"
#include "platform/Scheduler.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class Action;
class ActionManager;
class EventDispatcher;
class Touch;

namespace detail {
// A timer key for a member-function selector: its bytes, behind a NUL so that it never
// equals a key a caller spells out.
template <class Selector> std::string selectorKey(Selector selector)
{
    std::string key(1 + sizeof(Selector), '\0');
    std::memcpy(key.data() + 1, &selector, sizeof(Selector));
    return key;
}
} // namespace detail

// Placement. A node has a position in its parent's space, a content size (zero allowed),
// an anchor point (fractions of the content size, default (0, 0)) and an X and Y scale.
// The anchor is the point of the content that sits on the position, and the node scales
// about its anchor point within its content size; so a node (a layer) whose content size
// is (0, 0) scales about its own position. Layers and scenes ignore the anchor for
// placement (their position is their lower-left corner) but still scale about it.
// There is no rotation.
//
// Tree. Children are kept in local z order, and in insertion order among equal z; adding
// retains the child, removing releases it (which may destroy it right there). Removing
// with clean-up also stops the child's actions and timers (and its subtree's). A node
// that removes itself from its own timer, update, action or touch handler is held until
// that call returns, and dies then if nothing else owns it. Tags may repeat;
// getChildByTag returns the first in child order. getChildren() is the live list: code
// that may remove children while walking them walks getChildrenSnapshot().
//
// Lifecycle. init() runs in create(). onEnter runs when the node joins the running scene
// (the node, then its children), onEnterTransitionDidFinish right after, onExit when it
// leaves (the node, then its children). A node's timers, per-frame update and actions
// only run while it is in the running scene (isRunning()); scheduled before that, they
// wait, paused. The destructor stops whatever is still scheduled or running for the node.
//
// Global z order. Touch and key dispatch go from the node drawn on top down: higher
// global z first, then the scene-graph order (a later sibling and its subtree above an
// earlier one, a higher local z above a lower one, children with z >= 0 above the parent,
// children with z < 0 below it).
class Node : public Ref {
public:
    static constexpr int InvalidTag = -1;

    // Prefer create(); game classes built with new start with a count of 1 like any Ref.
    Node();
    static Node* create();
    virtual bool init();

    // Tree.
    virtual void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder = 0)
    {
        addChild(child, localZOrder, child ? child->m_tag : 0);
    }
    [[nodiscard]] Node* getChildByTag(int tag) const;
    [[nodiscard]] const std::vector<Node*>& getChildren() const { return m_children; }
    // The children at this moment, each held until the snapshot goes.
    [[nodiscard]] std::vector<RefPtr<Node>> getChildrenSnapshot() const;
    [[nodiscard]] std::size_t getChildrenCount() const { return m_children.size(); }
    [[nodiscard]] Node* getParent() const { return m_parent; }
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void reorderChild(Node* child, int localZOrder);

    void setTag(int tag) { m_tag = tag; }
    [[nodiscard]] int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    [[nodiscard]] const std::string& getName() const { return m_name; }

    // Z orders. Setting the local z reorders the node among its siblings.
    void setLocalZOrder(int localZOrder);
    [[nodiscard]] int getLocalZOrder() const { return m_localZOrder; }
    void setGlobalZOrder(float globalZOrder) { m_globalZOrder = globalZOrder; }
    [[nodiscard]] float getGlobalZOrder() const { return m_globalZOrder; }

    // Placement (see above).
    virtual void setPosition(const Vec2& position) { m_position = position; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    [[nodiscard]] const Vec2& getPosition() const { return m_position; }
    [[nodiscard]] float getPositionX() const { return m_position.x; }
    [[nodiscard]] float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    virtual void setAnchorPoint(const Vec2& anchor) { m_anchorPoint = anchor; }
    [[nodiscard]] const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    // The anchor in points: anchor point times content size.
    [[nodiscard]] Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size) { m_contentSize = size; }
    [[nodiscard]] const Size& getContentSize() const { return m_contentSize; }
    void setIgnoreAnchorPointForPosition(bool ignore) { m_ignoreAnchorForPosition = ignore; }
    [[nodiscard]] bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorForPosition; }

    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX) { m_scaleX = scaleX; }
    virtual void setScaleY(float scaleY) { m_scaleY = scaleY; }
    // The X scale (the uniform scale when both are equal).
    [[nodiscard]] float getScale() const { return m_scaleX; }
    [[nodiscard]] float getScaleX() const { return m_scaleX; }
    [[nodiscard]] float getScaleY() const { return m_scaleY; }

    // Display state. Opacity and colour are each node's own: a parent's do not reach its
    // children.
    virtual void setVisible(bool visible) { m_visible = visible; }
    [[nodiscard]] bool isVisible() const { return m_visible; }
    // Visible, and so is every node above it: what a player can see and touch.
    [[nodiscard]] bool isShownWithAncestors() const;
    virtual void setOpacity(std::uint8_t opacity) { m_opacity = opacity; }
    [[nodiscard]] std::uint8_t getOpacity() const { return m_opacity; }
    virtual void setColor(const Color3B& color) { m_color = color; }
    [[nodiscard]] const Color3B& getColor() const { return m_color; }

    // The node's content rectangle in its parent's space, scaled (negative scales give a
    // rectangle with positive size).
    [[nodiscard]] Rect getBoundingBox() const;
    // Between the node's own space (origin at the lower-left of its content) and the world
    // (the scene's space, which is design coordinates).
    [[nodiscard]] Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, relative to the anchor point.
    [[nodiscard]] Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    [[nodiscard]] Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The centre of the content in world space (where a test taps to press the node).
    [[nodiscard]] Vec2 getWorldCenter() const;

    // Lifecycle (see above). Overrides call the base version.
    [[nodiscard]] bool isRunning() const { return m_running; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops actions and timers of this node and its subtree.
    virtual void cleanup();
    // The per-frame update, called while scheduleUpdate() is on.
    virtual void update(float dt);

    // Per-frame update.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();

    // Timers (rules in Scheduler.h): member functions of this node's class, e.g.
    // schedule(&MyLayer::tick, 0.1f), scheduleOnce(&MyLayer::go, 0.1f), unschedule(&MyLayer::tick).
    template <class T>
    void schedule(void (T::*selector)(float), float interval = 0.0f,
        unsigned repeat = Scheduler::RepeatForever, float delay = 0.0f)
    {
        T* self = static_cast<T*>(this);
        scheduleKeyed([self, selector](float dt) { (self->*selector)(dt); }, interval, repeat, delay,
            detail::selectorKey(selector));
    }
    template <class T> void scheduleOnce(void (T::*selector)(float), float delay)
    {
        schedule(selector, 0.0f, 0, delay);
    }
    template <class T> void unschedule(void (T::*selector)(float))
    {
        unschedule(detail::selectorKey(selector));
    }
    template <class T> [[nodiscard]] bool isScheduled(void (T::*selector)(float)) const
    {
        return isScheduled(detail::selectorKey(selector));
    }
    // The same with a function and a key naming it.
    void schedule(SchedulerFunc callback, float interval, const std::string& key)
    {
        scheduleKeyed(std::move(callback), interval, Scheduler::RepeatForever, 0.0f, key);
    }
    void schedule(
        SchedulerFunc callback, float interval, unsigned repeat, float delay, const std::string& key)
    {
        scheduleKeyed(std::move(callback), interval, repeat, delay, key);
    }
    void scheduleOnce(SchedulerFunc callback, float delay, const std::string& key)
    {
        scheduleKeyed(std::move(callback), 0.0f, 0, delay, key);
    }
    void unschedule(const std::string& key);
    [[nodiscard]] bool isScheduled(const std::string& key) const;
    // Timers and the per-frame update of this node (not of its children).
    void unscheduleAllCallbacks();

    // Actions (rules in ActionManager.h). runAction returns the action.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    [[nodiscard]] Action* getActionByTag(int tag) const;
    [[nodiscard]] std::size_t getNumberOfRunningActions() const;

    // Holds (or lets go) this node's timers and actions, as leaving the scene does.
    void pause();
    void resume();

    [[nodiscard]] Scheduler* getScheduler() const;
    [[nodiscard]] ActionManager* getActionManager() const;
    [[nodiscard]] EventDispatcher* getEventDispatcher() const;

    // One line for tree dumps: class name, tag, local z, position, content size and
    // "hidden" when invisible. Subclasses add their own state (a label its text).
    [[nodiscard]] virtual std::string describe() const;
    // The most derived class's name without namespaces ("PopMsgLayer", "Sprite").
    [[nodiscard]] std::string getClassName() const;

    // A number of describe() and tree lines: at most two decimals and no trailing zeros.
    [[nodiscard]] static std::string formatForDump(float value);

    // Affine map without rotation: parent = offset + local * scale. The renderer composes
    // these down the tree instead of walking up from every node.
    struct Transform {
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        float offsetX = 0.0f;
        float offsetY = 0.0f;
    };
    [[nodiscard]] Transform nodeToParent() const;

protected:
    ~Node() override;

    // The placement of scenes and layers: the design size as content size, anchor
    // (0.5, 0.5), and the position is the lower-left corner.
    void coverDesignArea();

    // The standard describe() line with the given class name (overrides pass getClassName(),
    // so a game's subclass shows its own name).
    [[nodiscard]] std::string describeAs(const std::string& className) const;
    // A text in double quotes with its quotes and line breaks escaped (one node a line).
    [[nodiscard]] static std::string quoteForDump(const std::string& text);

private:
    void scheduleKeyed(
        SchedulerFunc callback, float interval, unsigned repeat, float delay, const std::string& key);
    void insertChild(Node* child);
    void detachChild(std::size_t index, bool cleanup);
    [[nodiscard]] Transform nodeToWorld() const;

    std::vector<Node*> m_children;
    Node* m_parent = nullptr;
    int m_tag = InvalidTag;
    std::string m_name;
    int m_localZOrder = 0;
    std::uint64_t m_orderOfArrival = 0;
    float m_globalZOrder = 0.0f;
    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    bool m_ignoreAnchorForPosition = false;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    bool m_visible = true;
    std::uint8_t m_opacity = 255;
    Color3B m_color;
    bool m_running = false;
};

} // namespace platform
