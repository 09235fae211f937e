// Scroll view: view and inner sizes, the clamped offset, dragging and the scroll bars.
#include "platform/ScrollView.h"

#include "platform/EventDispatcher.h"
#include "platform/Touch.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Shows a window onto a larger inner container by moving that container within a clamped range.
// Children go into the container, while the container and the two bars are the view's own direct
// children. Size changes pass through applySizes() and drags through setContentOffset(); both end
// in updateScrollBars(), which derives the bars from the current sizes and offset. init() must
// have made the container and bars before the other methods are used, setContentSize() excepted.
// The touch listener is registered on entering the scene and removed on leaving it.
float sanitizedLength(float value)
{
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

Size sanitizedSize(const Size& size)
{
    return Size(sanitizedLength(size.width), sanitizedLength(size.height));
}

} // namespace

ScrollView* ScrollView::create()
{
    return createAutoreleased<ScrollView>();
}

bool ScrollView::init()
{
    if (!Node::init())
        return false;
    Node* container = Node::create();
    Node* verticalBar = Node::create();
    Node* horizontalBar = Node::create();
    if (container == nullptr || verticalBar == nullptr || horizontalBar == nullptr)
        return false;
    m_container.reset(container);
    m_verticalBar.reset(verticalBar);
    m_horizontalBar.reset(horizontalBar);
    container->setAnchorPoint(Vec2(0.0f, 0.0f));
    verticalBar->setName("verticalScrollBar");
    horizontalBar->setName("horizontalScrollBar");
    // The Node:: qualifier matters: this class's own addChild would put the container and the bars
    // into the container.
    Node::addChild(container, 0, Node::InvalidTag);
    Node::addChild(verticalBar, 1, Node::InvalidTag);
    Node::addChild(horizontalBar, 1, Node::InvalidTag);
    // Sets a first consistent state: offset in range and, with inner and view equal, both bars
    // hidden.
    applySizes(Size(), Size());
    return true;
}

ScrollView::~ScrollView()
{
    // The listener's callbacks capture this, so it must not stay registered after the view is
    // gone.
    unregisterTouch();
}

void ScrollView::setContentSize(const Size& size)
{
    // Covers a call made before init() has created the container, when there is no inner size or
    // offset to adjust.
    if (!m_container) {
        Node::setContentSize(sanitizedSize(size));
        return;
    }
    // Passes the size that was asked for, not the widened one. With 100 requested, a view of 200
    // widens the container to 200, and shrinking the view to 50 brings it back to 100.
    applySizes(sanitizedSize(size), m_requestedInnerSize);
}

void ScrollView::setInnerContainerSize(const Size& size)
{
    applySizes(getContentSize(), sanitizedSize(size));
}

void ScrollView::applySizes(const Size& view, const Size& requestedInner)
{
    // Must be measured before any size changes. With view 100 and inner 300 the lowest offset is
    // -200, so an offset of -150 means 50 scrolled; if inner grows to 400 the lowest becomes -300
    // and the offset -250, still 50 from the top.
    const float scrolledFromTop = m_container->getPositionY() - getMinContentOffset().y;
    // Calls the base directly, since this class's setContentSize would come back here.
    Node::setContentSize(view);
    m_requestedInnerSize = requestedInner;
    m_container->setContentSize(
        Size(std::max(requestedInner.width, view.width), std::max(requestedInner.height, view.height)));
    setContentOffset(Vec2(m_container->getPositionX(), getMinContentOffset().y + scrolledFromTop));
}

void ScrollView::addChild(Node* child, int localZOrder, int tag)
{
    m_container->addChild(child, localZOrder, tag);
}

void ScrollView::removeChild(Node* child, bool cleanup)
{
    // Content lives in the container; anything else, such as a bar or null, is left to the base
    // class.
    if (child != nullptr && child->getParent() == m_container.get())
        m_container->removeChild(child, cleanup);
    else
        Node::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup)
{
    // The container and the bars stay, so the view remains usable.
    m_container->removeAllChildrenWithCleanup(cleanup);
}

void ScrollView::setDirection(Direction direction)
{
    m_direction = direction;
    updateScrollBars();
}

Vec2 ScrollView::getMinContentOffset() const
{
    const Size& view = getContentSize();
    const Size& inner = m_container->getContentSize();
    // Capping at 0 keeps the lower bound from exceeding the upper one, which std::clamp in
    // setContentOffset() requires.
    return Vec2(std::min(view.width - inner.width, 0.0f), std::min(view.height - inner.height, 0.0f));
}

void ScrollView::setContentOffset(const Vec2& offset)
{
    const Vec2 lowest = getMinContentOffset();
    Vec2 position = m_container->getPosition();
    // A NaN or infinite component leaves its axis where it was, while the other axis still moves.
    if (std::isfinite(offset.x))
        position.x = std::clamp(offset.x, lowest.x, 0.0f);
    if (std::isfinite(offset.y))
        position.y = std::clamp(offset.y, lowest.y, 0.0f);
    m_container->setPosition(position);
    updateScrollBars();
}

void ScrollView::setScrollBarEnabled(bool enabled)
{
    m_scrollBarEnabled = enabled;
    updateScrollBars();
}

void ScrollView::setScrollBarWidth(float width)
{
    m_scrollBarWidth = sanitizedLength(width);
    updateScrollBars();
}

void ScrollView::setScrollBarPositionFromCorner(const Vec2& position)
{
    m_verticalCorner = position;
    m_horizontalCorner = position;
    updateScrollBars();
}

void ScrollView::setScrollBarPositionFromCornerForVertical(const Vec2& position)
{
    m_verticalCorner = position;
    updateScrollBars();
}

void ScrollView::setScrollBarPositionFromCornerForHorizontal(const Vec2& position)
{
    m_horizontalCorner = position;
    updateScrollBars();
}

void ScrollView::setScrollBarColor(const Color3B& color)
{
    m_scrollBarColor = color;
    updateScrollBars();
}

void ScrollView::updateScrollBars()
{
    const Size& view = getContentSize();
    const Size& inner = m_container->getContentSize();
    const Vec2 offset = m_container->getPosition();
    const Vec2 lowest = getMinContentOffset();
    const bool vertical = m_direction == Direction::Vertical || m_direction == Direction::Both;
    const bool horizontal = m_direction == Direction::Horizontal || m_direction == Direction::Both;

    // The strict comparison also protects the divisions below: when it holds, inner.height is
    // positive and lowest.y is negative.
    const bool showVertical = m_scrollBarEnabled && vertical && inner.height > view.height;
    m_verticalBar->setVisible(showVertical);
    m_verticalBar->setColor(m_scrollBarColor);
    if (showVertical) {
        // With view 100, inner 400 and corner 2, the track is 96 and the bar 24 long. At the top
        // of the content (offset -300) the bar's lower edge is at 74; at the bottom (offset 0) it
        // is at 2.
        const float track = std::max(view.height - 2.0f * m_verticalCorner.y, 0.0f);
        const float length = track * view.height / inner.height;
        const float scrolled = (offset.y - lowest.y) / -lowest.y;
        const float top = view.height - m_verticalCorner.y - scrolled * (track - length);
        m_verticalBar->setContentSize(Size(m_scrollBarWidth, length));
        m_verticalBar->setPosition(view.width - m_verticalCorner.x - m_scrollBarWidth, top - length);
    }

    const bool showHorizontal = m_scrollBarEnabled && horizontal && inner.width > view.width;
    m_horizontalBar->setVisible(showHorizontal);
    m_horizontalBar->setColor(m_scrollBarColor);
    if (showHorizontal) {
        const float track = std::max(view.width - 2.0f * m_horizontalCorner.x, 0.0f);
        const float length = track * view.width / inner.width;
        // Both values are zero or negative, so the ratio runs from 0 at the left edge to 1 at the
        // right. View 100, inner 200 and offset -50 give 0.5, and with corner 2 a bar 48 long
        // starts at 26.
        const float scrolled = offset.x / lowest.x;
        m_horizontalBar->setContentSize(Size(length, m_scrollBarWidth));
        m_horizontalBar->setPosition(
            m_horizontalCorner.x + scrolled * (track - length), m_horizontalCorner.y);
    }
}

// Outside a running scene, enabling just records the flag, and onEnter() registers later.
void ScrollView::setTouchEnabled(bool enabled)
{
    m_touchEnabled = enabled;
    if (!enabled)
        unregisterTouch();
    else if (isRunning())
        registerTouch();
}

void ScrollView::onEnter()
{
    Node::onEnter();
    if (m_touchEnabled)
        registerTouch();
}

void ScrollView::onExit()
{
    unregisterTouch();
    Node::onExit();
}

void ScrollView::registerTouch()
{
    // Keeps a repeated setTouchEnabled(true) from registering a second listener.
    if (m_touchListener)
        return;
    m_touchListener.reset(EventListenerTouchOneByOne::create());
    m_touchListener->setSwallowTouches(true);
    // Tested in the view's own space, so the hit area follows the node's position and scale.
    // Returning false leaves the touch to others.
    m_touchListener->onTouchBegan = [this](Touch* touch, Event*) {
        return Rect(Vec2(), getContentSize()).containsPoint(convertTouchToNodeSpace(touch));
    };
    m_touchListener->onTouchMoved = [this](Touch* touch, Event*) {
        // Converting both points before subtracting gives the movement in the view's units, the
        // ones the offset uses: in a view drawn at scale 2, a finger moving 10 scrolls by 5.
        Vec2 delta
            = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
        // Direction None zeroes both axes here; the touch is still claimed, but the content stays
        // put.
        if (m_direction == Direction::Vertical || m_direction == Direction::None)
            delta.x = 0.0f;
        if (m_direction == Direction::Horizontal || m_direction == Direction::None)
            delta.y = 0.0f;
        // The offset is clamped at every move, so overshoot past an edge is not stored and turning
        // back scrolls at once.
        setContentOffset(getContentOffset() + delta);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener.get(), this);
}

void ScrollView::unregisterTouch()
{
    getEventDispatcher()->removeEventListener(m_touchListener);
}

std::string ScrollView::describe() const
{
    const Size& inner = m_container->getContentSize();
    const Vec2 offset = m_container->getPosition();
    return describeAs(getClassName()) + " inner=(" + formatForDump(inner.width) + ","
        + formatForDump(inner.height) + ") offset=(" + formatForDump(offset.x) + "," + formatForDump(offset.y)
        + ")";
}

} // namespace platform
