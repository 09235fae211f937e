// The page numbers, page buttons and page label of a list the server sends a page at a time.
#pragma once

#include "platform/Geometry.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/RefPtr.h"

#include <functional>
#include <utility>

namespace platform {
class Node;
class Ref;
} // namespace platform

// The numbers: the page shown, the page asked for and the item count the server gave.
// The ranking lists and the shops page by 10, the information screens by 5. The lists
// enable their previous button on any page but 1 (so after a failed first load, page 0,
// it asks for page -1, as the server expects of them); the information screens only
// above page 1.
struct PageState {
    enum class PrevRule { NotFirst, AboveFirst };

    PageState(int size, PrevRule rule, int startCount)
        : pageSize(size)
        , prevRule(rule)
        , pageCount(startCount)
    {
    }

    // 0 for no items, else (items - 1) / size + 1.
    [[nodiscard]] static int pagesFor(int items, int size);

    void recount() { pageCount = pagesFor(itemCount, pageSize); }
    [[nodiscard]] bool canGoNext() const { return pageNo < pageCount; }
    [[nodiscard]] bool canGoPrev() const { return prevRule == PrevRule::NotFirst ? pageNo != 1 : pageNo > 1; }
    // What the page label shows: the page and the count, or 0 and 0 with no items.
    [[nodiscard]] std::pair<int, int> labelNumbers() const;
    // Forgets the pages, as a new order does, and asks for page 1.
    void restart();

    int pageSize;
    PrevRule prevRule;
    int pageCount;
    int pageNo = 0;
    int pageNoReq = -1;
    int itemCount = 0;
};

// The page menu (previous and next buttons) and the page label of one screen, updated
// from its PageState. The buttons take the "btntonext" and "btntopre" frames; the label
// stands 5 left of the next button on its vertical middle and the previous button 5 left
// of the label, so both follow the label's width.
class PagedList {
public:
    struct Look {
        int nextTag = 0;
        int prevTag = 0;
        platform::Vec2 nextAnchor;
        platform::Vec2 nextPosition;
        platform::Vec2 prevAnchor; // before the first update
        platform::Vec2 prevPosition;
        float labelSize = 18.0f;
        int depth = 3;
    };
    using Request = std::function<void()>;
    using Press = platform::MenuItem::Callback;

    explicit PagedList(PageState state)
        : m_state(state)
    {
    }

    // Adds the page menu (at the origin) and the label to the parent. The buttons set the
    // page asked for to the one after or before the page shown, then call request.
    void build(platform::Node* parent, const Look& look, Request request);
    // The same with a handler of its own for each button's press (it reads the button's tag).
    void build(platform::Node* parent, const Look& look, Press onNext, Press onPrev);
    // setPageNoInfo: recounts the pages, enables the buttons by the rules, writes the
    // label (data row 400 filled with the two numbers) and moves the previous button.
    void refresh();
    // The menu and its two buttons off; on again, each button by the rules.
    void disable();
    void enable();

    [[nodiscard]] PageState& state() { return m_state; }
    [[nodiscard]] const PageState& state() const { return m_state; }
    [[nodiscard]] platform::Menu* menu() const { return m_menu.get(); }
    [[nodiscard]] platform::MenuItemSprite* nextButton() const { return m_next.get(); }
    [[nodiscard]] platform::MenuItemSprite* prevButton() const { return m_prev.get(); }
    [[nodiscard]] platform::Label* label() const { return m_label.get(); }

private:
    PageState m_state;
    platform::RefPtr<platform::Menu> m_menu;
    platform::RefPtr<platform::MenuItemSprite> m_next;
    platform::RefPtr<platform::MenuItemSprite> m_prev;
    platform::RefPtr<platform::Label> m_label;
};
