// Page counting and the two rules for the previous-page button.
#include "screens/PagedList.h"

#include <gtest/gtest.h>

TEST(PageStateTest, PagesCountWholePagesOfTheSize)
{
    struct Case {
        int items, size, pages;
    };
    for (const Case c : { Case { -3, 10, 0 }, { 0, 10, 0 }, { 1, 10, 1 }, { 10, 10, 1 }, { 11, 10, 2 },
             { 5, 5, 1 }, { 6, 5, 2 }, { 2147483647, 10, 214748365 } }) {
        SCOPED_TRACE(c.items);
        EXPECT_EQ(PageState::pagesFor(c.items, c.size), c.pages);
    }
}

TEST(PageStateTest, ButtonsFollowThePageAndTheRule)
{
    struct Case {
        PageState::PrevRule rule;
        int items, page;
        bool next, prev;
        std::pair<int, int> label;
    };
    using R = PageState::PrevRule;
    const Case cases[] = {
        { R::NotFirst, 0, 1, false, false, { 0, 0 } },
        { R::NotFirst, 11, 1, true, false, { 1, 2 } },
        { R::NotFirst, 11, 2, false, true, { 2, 2 } },
        // A failed first load leaves page 0: the lists still offer the page before it.
        { R::NotFirst, 0, 0, false, true, { 0, 0 } },
        { R::AboveFirst, 0, 0, false, false, { 0, 0 } },
        { R::AboveFirst, 6, 1, true, false, { 1, 2 } },
        { R::AboveFirst, 6, 2, false, true, { 2, 2 } },
        // A failed later page keeps its number but reports no items.
        { R::AboveFirst, 0, 3, false, true, { 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.items << " items, page " << c.page);
        PageState state(c.rule == R::NotFirst ? 10 : 5, c.rule, 0);
        state.itemCount = c.items;
        state.pageNo = c.page;
        state.recount();
        EXPECT_EQ(state.canGoNext(), c.next);
        EXPECT_EQ(state.canGoPrev(), c.prev);
        EXPECT_EQ(state.labelNumbers(), c.label);
    }
}
