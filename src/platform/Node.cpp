// The scene-graph node: tree upkeep, placement maths, lifecycle, timers and actions.
#include "platform/Node.h"

#include "platform/ActionManager.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/Touch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <limits>
#include <typeinfo>

namespace platform {

namespace {
std::uint64_t g_nextOrderOfArrival = 1;

// Inverse of one axis of a transform; a node scaled to 0 on an axis contains no point.
float inverseAxis(float value, float offset, float scale)
{
    if (scale == 0.0f)
        return std::numeric_limits<float>::infinity();
    // With offset 10 and scale 2, the outer value 30 maps back to (30 - 10) / 2 = 10.
    return (value - offset) / scale;
}
} // namespace

Node::Node()
    : m_orderOfArrival(g_nextOrderOfArrival++)
{
}

// Releases the children without calling their exit or clean-up hooks, then takes this node out of
// the managers.
Node::~Node()
{
    for (Node* child : m_children) {
        // A child that someone else also owns outlives this node, so its parent pointer is cleared
        // before the release.
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    // Scheduled callbacks may capture this node's address, as the one in
    // scheduleUpdateWithPriority() does, so they must not outlive it.
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
}

Node* Node::create()
{
    return createAutoreleased<Node>();
}

bool Node::init()
{
    return true;
}

Scheduler* Node::getScheduler() const
{
    return Director::getInstance()->getScheduler();
}

ActionManager* Node::getActionManager() const
{
    return Director::getInstance()->getActionManager();
}

EventDispatcher* Node::getEventDispatcher() const
{
    return Director::getInstance()->getEventDispatcher();
}

// Tree.

void Node::insertChild(Node* child)
{
    // After every sibling of lower or equal z: equal z keeps insertion order.
    auto position = std::upper_bound(m_children.begin(), m_children.end(), child,
        [](const Node* a, const Node* b) { return a->m_localZOrder < b->m_localZOrder; });
    // With siblings at z 0, 0 and 5, a new child at z 0 goes to index 2, just before the 5. The
    // binary search relies on the list being sorted already.
    m_children.insert(position, child);
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    // A node has one parent; adding it a second time, or to itself, is refused.
    if (child == nullptr || child == this || child->m_parent != nullptr)
        return;
    // This reference belongs to the child list. detachChild() or the destructor gives it back.
    child->retain();
    child->m_tag = tag;
    // The z must be set before insertChild(), which compares it with the siblings' values.
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = g_nextOrderOfArrival++;
    child->m_parent = this;
    insertChild(child);
    if (m_running) {
        child->onEnter();
        // The child's onEnter() may have removed it or moved it elsewhere, so both conditions are
        // checked again before the second hook.
        if (child->m_parent == this && child->m_running)
            child->onEnterTransitionDidFinish();
    }
}

// Searches direct children only, not deeper levels. InvalidTag is compared like any other value,
// so it finds the first untagged child.
Node* Node::getChildByTag(int tag) const
{
    for (Node* child : m_children)
        if (child->m_tag == tag)
            return child;
    return nullptr;
}

std::vector<RefPtr<Node>> Node::getChildrenSnapshot() const
{
    return std::vector<RefPtr<Node>>(m_children.begin(), m_children.end());
}

void Node::detachChild(std::size_t index, bool cleanup)
{
    Node* child = m_children[index];
    // Hold it: its exit hooks may remove other children (or it) meanwhile.
    RefPtr<Node> hold(child);
    // The exit and clean-up hooks run while the child is still attached, so they can still reach
    // its parent.
    if (child->m_running)
        child->onExit();
    if (cleanup)
        child->cleanup();
    // The index may be stale once the hooks have run, so the child is looked up again. If a hook
    // already removed it, the nested call released it, and a second release here would drop
    // someone else's reference.
    auto found = std::find(m_children.begin(), m_children.end(), child);
    if (found == m_children.end() || child->m_parent != this)
        return;
    child->m_parent = nullptr;
    m_children.erase(found);
    child->release();
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (child == nullptr)
        return;
    auto found = std::find(m_children.begin(), m_children.end(), child);
    if (found != m_children.end())
        detachChild(static_cast<std::size_t>(found - m_children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    // Without a parent nothing happens at all, not even the clean-up.
    if (m_parent != nullptr)
        m_parent->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // Walks a snapshot because exit hooks may change the live list. A child that is already gone
    // is skipped by the search in removeChild(), and one added by a hook during the walk stays.
    for (const RefPtr<Node>& child : getChildrenSnapshot())
        removeChild(child.get(), cleanup);
}

void Node::reorderChild(Node* child, int localZOrder)
{
    // The search compares pointers only, so a null or a node of another parent is ignored without
    // being read.
    auto found = std::find(m_children.begin(), m_children.end(), child);
    if (found == m_children.end())
        return;
    // Takes the child out and inserts it again without touching its reference count or running
    // hooks. It lands after siblings of equal z even if its z is unchanged: from A, B, C all at 0,
    // reordering A to 0 gives B, C, A.
    m_children.erase(found);
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = g_nextOrderOfArrival++;
    insertChild(child);
}

void Node::setLocalZOrder(int localZOrder)
{
    if (m_parent != nullptr)
        m_parent->reorderChild(this, localZOrder);
    else
        m_localZOrder = localZOrder;
}

// Placement.

void Node::coverDesignArea()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
}

Vec2 Node::getAnchorPointInPoints() const
{
    return Vec2(m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height);
}

void Node::setScale(float scale)
{
    setScaleX(scale);
    setScaleY(scale);
}

void Node::setScale(float scaleX, float scaleY)
{
    setScaleX(scaleX);
    setScaleY(scaleY);
}

Node::Transform Node::nodeToParent() const
{
    // parent = position (+ anchor when it is ignored for placement) + (local - anchor) * scale
    const Vec2 anchor = getAnchorPointInPoints();
    Transform transform;
    transform.scaleX = m_scaleX;
    transform.scaleY = m_scaleY;
    // Position 100, width 40, anchor 0.5 and scale 2 give 100 - 20 * 2 = 60, so the content spans
    // 60 to 140. With the anchor ignored for placement, 20 is added back and it spans 80 to 160,
    // still scaled about its middle at 120.
    transform.offsetX = m_position.x - anchor.x * m_scaleX;
    transform.offsetY = m_position.y - anchor.y * m_scaleY;
    if (m_ignoreAnchorForPosition) {
        transform.offsetX += anchor.x;
        transform.offsetY += anchor.y;
    }
    return transform;
}

Node::Transform Node::nodeToWorld() const
{
    Transform transform = nodeToParent();
    // Folds in one ancestor at a time, from the parent up to the root. An inner offset 10 and
    // scale 2 under an outer offset 100 and scale 3 become offset 100 + 3 * 10 = 130 and scale 6.
    for (const Node* ancestor = m_parent; ancestor != nullptr; ancestor = ancestor->m_parent) {
        const Transform outer = ancestor->nodeToParent();
        transform.offsetX = outer.offsetX + outer.scaleX * transform.offsetX;
        transform.offsetY = outer.offsetY + outer.scaleY * transform.offsetY;
        transform.scaleX *= outer.scaleX;
        transform.scaleY *= outer.scaleY;
    }
    return transform;
}

Rect Node::getBoundingBox() const
{
    const Transform t = nodeToParent();
    const float x0 = t.offsetX;
    const float x1 = t.offsetX + m_contentSize.width * t.scaleX;
    const float y0 = t.offsetY;
    const float y1 = t.offsetY + m_contentSize.height * t.scaleY;
    // A negative scale swaps the two edges. Offset 100, width 40 and scale -1 give edges at 100
    // and 60, hence a rectangle from 60 with width 40.
    return Rect(std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0));
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    const Transform t = nodeToWorld();
    return Vec2(t.offsetX + nodePoint.x * t.scaleX, t.offsetY + nodePoint.y * t.scaleY);
}

// Inverts nodeToWorld() on each axis separately, which is enough because there is no rotation. An
// axis whose scale is 0, here or in an ancestor, yields infinity.
Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    const Transform t = nodeToWorld();
    return Vec2(
        inverseAxis(worldPoint.x, t.offsetX, t.scaleX), inverseAxis(worldPoint.y, t.offsetY, t.scaleY));
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    // With the anchor at (20, 10) in points, the node point (25, 10) becomes (5, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const
{
    // A null touch gives (0, 0), which is also the lower-left corner of the content.
    return touch != nullptr ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Vec2 Node::getWorldCenter() const
{
    return convertToWorldSpace(Vec2(m_contentSize.width / 2.0f, m_contentSize.height / 2.0f));
}

// Lifecycle.

void Node::onEnter()
{
    // Set before the children are visited, so a child added by one of their hooks enters through
    // addChild(). The loop then skips those already running, and none enters twice.
    m_running = true;
    resume();
    for (const RefPtr<Node>& child : getChildrenSnapshot())
        if (child->m_parent == this && !child->m_running)
            child->onEnter();
}

void Node::onEnterTransitionDidFinish()
{
    for (const RefPtr<Node>& child : getChildrenSnapshot())
        if (child->m_parent == this && child->m_running)
            child->onEnterTransitionDidFinish();
}

void Node::onExit()
{
    // Timers and actions are held, not dropped, so a node that enters again resumes them. Dropping
    // them is the task of cleanup().
    pause();
    // Cleared before the children leave, so a child added by an exit hook is not entered into a
    // scene this node is leaving.
    m_running = false;
    for (const RefPtr<Node>& child : getChildrenSnapshot())
        if (child->m_parent == this && child->m_running)
            child->onExit();
}

// Stops what is scheduled in the whole subtree but detaches nothing and leaves the running state
// alone.
void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    for (const RefPtr<Node>& child : getChildrenSnapshot())
        if (child->m_parent == this)
            child->cleanup();
}

void Node::update(float) { }

// Timers.

void Node::scheduleUpdateWithPriority(int priority)
{
    // Outside the running scene the timer starts paused, and the resume() in onEnter() sets it
    // going. The lambda calls update() virtually, so a subclass's override runs.
    getScheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, priority, !m_running, this);
}

void Node::unscheduleUpdate()
{
    getScheduler()->unscheduleUpdate(this);
}

void Node::scheduleKeyed(
    SchedulerFunc callback, float interval, unsigned repeat, float delay, const std::string& key)
{
    // The key is paired with this node as the target, so two nodes can use the same key without
    // affecting each other.
    getScheduler()->schedule(std::move(callback), this, interval, repeat, delay, !m_running, key, this);
}

void Node::unschedule(const std::string& key)
{
    getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const
{
    return getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks()
{
    getScheduler()->unscheduleAllForTarget(this);
}

// Affects this node only. onExit() reaches the children because each of them runs its own
// onExit().
void Node::pause()
{
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
}

void Node::resume()
{
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
}

// Actions.

Action* Node::runAction(Action* action)
{
    // An action started before the node enters the scene waits, paused, until onEnter() resumes
    // it.
    getActionManager()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAction(Action* action)
{
    getActionManager()->removeAction(action);
}

void Node::stopAllActions()
{
    getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopActionByTag(int tag)
{
    getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag)
{
    getActionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return getActionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const
{
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// Dumps.

bool Node::isShownWithAncestors() const
{
    // Looks at visibility only, so a node outside the running scene can also give true.
    for (const Node* node = this; node != nullptr; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

std::string Node::describe() const
{
    return describeAs(getClassName());
}

std::string Node::getClassName() const
{
    int status = 0;
    // The demangler allocates its result with malloc, hence the free() below, which accepts null.
    // If demangling fails, the raw type name is used.
    char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled != nullptr) ? demangled : typeid(*this).name();
    std::free(demangled);
    // Drop namespaces (and the enclosing functions of local classes), keep template arguments.
    const std::size_t templateStart = name.find('<');
    // Looks for the last scope mark before any template arguments, so a::Box<b::C> becomes
    // Box<b::C>. Without a '<' the start is npos and the whole name is searched.
    const std::size_t lastScope = name.rfind("::", templateStart);
    if (lastScope != std::string::npos)
        name.erase(0, lastScope + 2);
    return name;
}

std::string Node::formatForDump(float value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    std::string text(buffer);
    // Strips zeros, then a bare point: 1.50 becomes 1.5 and 2.00 becomes 2. The point stops the
    // loop, so 100.00 keeps its whole part and gives 100.
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    // A small negative such as -0.001 is rounded to -0.00 and stripped to -0, which is written as
    // 0 so that dumps do not differ by a sign.
    return text == "-0" ? "0" : text;
}

std::string Node::quoteForDump(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '\n')
            quoted += "\\n";
        else if (c == '"')
            quoted += "\\\"";
        else
            quoted += c;
    }
    return quoted + '"';
}

std::string Node::describeAs(const std::string& className) const
{
    std::string line = className;
    line += " tag=" + std::to_string(m_tag);
    line += " z=" + std::to_string(m_localZOrder);
    // Global z, scale and visibility are written only when they differ from their defaults, which
    // keeps ordinary lines short.
    if (m_globalZOrder != 0.0f)
        line += " gz=" + formatForDump(m_globalZOrder);
    line += " pos=(" + formatForDump(m_position.x) + "," + formatForDump(m_position.y) + ")";
    line += " size=(" + formatForDump(m_contentSize.width) + "," + formatForDump(m_contentSize.height) + ")";
    if (m_scaleX != 1.0f || m_scaleY != 1.0f)
        line += " scale=(" + formatForDump(m_scaleX) + "," + formatForDump(m_scaleY) + ")";
    if (!m_visible)
        line += " hidden";
    return line;
}

} // namespace platform
