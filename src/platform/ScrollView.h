// A view onto a larger inner container that the player drags, with scroll bars.
#pragma once

#include "platform/EventListenerTouchOneByOne.h"
#include "platform/Node.h"
#include "platform/RefPtr.h"

#include <string>

namespace platform {

// Sizes. The scroll view's content size is the view (the visible window). Children
// added to the scroll view go into its inner container, whose size is at least the view
// on each axis (a smaller one given is widened to the view, so content placed from the
// view's top sits at the view's top). The anchor starts at (0, 0).
//
// Offset. The content offset is the inner container's lower-left corner in the view's
// space. On each axis it stays within [view - inner, 0]: it cannot show past an edge of
// the content. A new scroll view shows the top-left of its content (offset
// (0, view height - inner height)); when the view or the inner size changes, the content
// stays scrolled down by the same amount from its top, as far as the new range allows.
// setContentOffset clamps the same way, on both axes whatever the direction.
//
// Dragging. A touch that begins inside the view is claimed and swallowed; while it
// moves the container follows the finger along the scroll direction, stopping at the
// edges (no inertia, no bounce, so tests are exact). Children drawn above it (buttons in
// the content) get their touches first.
//
// Scroll bars, one per scrolling axis, shown only while the content is larger than the
// view on that axis: as long along their track as the view is of the content, and as far
// along it as the content is scrolled. The vertical bar stands by the right edge, its
// corner distance measured from the lower-right corner (x from the right, y from the
// bottom, the same at the top); the horizontal one lies by the bottom edge, measured from
// the lower-left corner. Defaults: shown, 4 wide, (2, 2) from the corner, white. The bars
// are plain nodes (so tests can read their place), drawn above the container.
class ScrollView : public Node {
public:
    enum class Direction { None, Vertical, Horizontal, Both };

    ScrollView() = default;
    static ScrollView* create();
    bool init() override;

    // The view size.
    void setContentSize(const Size& size) override;

    // Inner container. Look children up through it (getInnerContainer()->getChildByTag).
    [[nodiscard]] Node* getInnerContainer() const { return m_container.get(); }
    void setInnerContainerSize(const Size& size);
    [[nodiscard]] const Size& getInnerContainerSize() const { return m_container->getContentSize(); }
    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void setDirection(Direction direction);
    [[nodiscard]] Direction getDirection() const { return m_direction; }

    void setContentOffset(const Vec2& offset);
    [[nodiscard]] Vec2 getContentOffset() const { return m_container->getPosition(); }
    // The offset range: the lowest values (the highest are 0 on both axes).
    [[nodiscard]] Vec2 getMinContentOffset() const;

    // Scroll bars.
    void setScrollBarEnabled(bool enabled);
    [[nodiscard]] bool isScrollBarEnabled() const { return m_scrollBarEnabled; }
    void setScrollBarWidth(float width);
    [[nodiscard]] float getScrollBarWidth() const { return m_scrollBarWidth; }
    void setScrollBarPositionFromCorner(const Vec2& position);
    void setScrollBarPositionFromCornerForVertical(const Vec2& position);
    void setScrollBarPositionFromCornerForHorizontal(const Vec2& position);
    [[nodiscard]] const Vec2& getScrollBarPositionFromCornerForVertical() const { return m_verticalCorner; }
    [[nodiscard]] const Vec2& getScrollBarPositionFromCornerForHorizontal() const
    {
        return m_horizontalCorner;
    }
    void setScrollBarColor(const Color3B& color);
    [[nodiscard]] const Color3B& getScrollBarColor() const { return m_scrollBarColor; }
    [[nodiscard]] Node* getVerticalScrollBar() const { return m_verticalBar.get(); }
    [[nodiscard]] Node* getHorizontalScrollBar() const { return m_horizontalBar.get(); }

    // Dragging on or off (on by default).
    void setTouchEnabled(bool enabled);
    [[nodiscard]] bool isTouchEnabled() const { return m_touchEnabled; }

    void onEnter() override;
    void onExit() override;
    // Adds the inner size and the offset.
    [[nodiscard]] std::string describe() const override;

protected:
    ~ScrollView() override;

private:
    // Applies the sizes (view, requested inner) keeping the distance scrolled from the top.
    void applySizes(const Size& view, const Size& requestedInner);
    void updateScrollBars();
    void registerTouch();
    void unregisterTouch();

    RefPtr<Node> m_container;
    RefPtr<Node> m_verticalBar;
    RefPtr<Node> m_horizontalBar;
    Size m_requestedInnerSize;
    Direction m_direction = Direction::Vertical;
    bool m_scrollBarEnabled = true;
    float m_scrollBarWidth = 4.0f;
    Vec2 m_verticalCorner { 2.0f, 2.0f };
    Vec2 m_horizontalCorner { 2.0f, 2.0f };
    Color3B m_scrollBarColor = Color3B::White;
    bool m_touchEnabled = true;
    RefPtr<EventListenerTouchOneByOne> m_touchListener;
};

} // namespace platform
