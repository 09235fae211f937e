// The area graph table: every area's items and what they do.
#include "home/AreaGraph.h"

#include <initializer_list>

namespace {

using K = AreaActionKind;

// One menu item. The kind decides how value is read: the target area for Move, the teleport kind
// for Teleport; the other rows leave it at 0.
struct Item {
    int tag;
    AreaActionKind kind;
    int value = 0;
};

// The initializer_list only refers to its items and doesn't own them. They last because kAreas has
// static storage; a copied row still points at the same items.
struct AreaRow {
    int area;
    int sameAs; // 0, or the twin whose items this area has
    std::initializer_list<Item> items;
};

// Shortens the commonest entry: to(9001, 3) is the item 9001 that moves to area 3.
constexpr Item to(int tag, int area)
{
    return { tag, K::Move, area };
}

// clang-format off
const AreaRow kAreas[] = {
    { 1, 0, { to(9001, 3), to(9002, 8), to(9003, 6), to(9004, 4), to(9005, 5), to(9006, 18) } },
    { 2, 0, {} }, // building buttons: the city's building lists
    { 3, 0, { to(9001, 2), { 9002, K::PayTip } } },
    { 4, 0, { to(9041, 1), { 9042, K::Rest }, { 9044, K::Ranking } } },
    { 5, 0, { to(9001, 1), to(9002, 12) } },
    { 6, 0, { to(9001, 2), to(9002, 11), to(9003, 10) } },
    { 7, 0, { { 9001, K::Home }, { 9002, K::SignIn } } },
    { 8, 0, { { 9001, K::Home }, to(9002, 1) } },
    { 9, 8, {} },
    { 10, 0, { to(9001, 26), to(9002, 31) } },
    { 11, 0, { to(9001, 27), to(9002, 32) } },
    { 12, 0, { to(9001, 2), { 9002, K::Teleport, 1 }, { 9003, K::Teleport, 2 }, { 9004, K::Teleport, 3 } } },
    { 13, 0, { to(9001, 14), to(9004, 15), to(9005, 16) } },
    { 14, 0, { to(9001, 13) } },
    { 15, 0, { to(9041, 13), { 9042, K::PickMoney }, { 9043, K::WriteMessage } } },
    { 16, 0, { to(9001, 13), to(9002, 17) } },
    { 17, 0, { to(9001, 16), { 9002, K::Teleport, 1 }, { 9003, K::Teleport, 2 }, { 9004, K::Teleport, 3 },
                 { 9005, K::HomeWithoutChecks } } },
    { 18, 0, { to(9001, 1), { 9002, K::Rest } } },
    { 19, 0, { to(9001, 34), to(9002, 21) } },
    { 20, 0, { to(9001, 36), { 9002, K::PayTip } } },
    { 21, 0, { to(9001, 30), { 9002, K::PayTip } } },
    { 22, 0, { { 9001, K::Home } } },
    { 23, 0, { { 9001, K::Home } } },
    { 24, 0, { { 9001, K::Home } } },
    { 25, 0, { { 9001, K::Home } } },
    { 26, 6, {} },
    { 27, 6, {} },
    { 28, 10, {} },
    { 29, 11, {} },
    { 30, 19, {} },
    { 31, 0, { to(9001, 19), to(9002, 28) } },
    { 32, 0, { to(9001, 33), to(9002, 29) } },
    { 33, 0, { to(9001, 20), to(9002, 35) } },
    { 34, 31, {} },
    { 35, 32, {} },
    { 36, 33, {} },
    { 37, 0, { to(9001, 38), to(9002, 41) } },
    { 38, 0, { to(9001, 39), to(9002, 42) } },
    { 39, 0, { to(9001, 43), { 9002, K::PayTip } } },
    { 40, 0, { to(9001, 37), { 9002, K::Home } } },
    { 41, 40, {} },
    { 42, 37, {} },
    { 43, 38, {} },
    { 44, 5, {} },
    { 45, 0, {} }, // building buttons of the visited city
};
// clang-format on

const AreaRow* rowOf(int area)
{
    // A twin is resolved by searching again from the top, so it may stand before or after the row
    // that names it: 9 finds 8 above it. Each twin named now has its own items, so one extra
    // search is enough; rows that named each other would recurse without end.
    for (const AreaRow& row : kAreas)
        if (row.area == area)
            return row.sameAs > 0 ? rowOf(row.sameAs) : &row;
    return nullptr;
}

} // namespace

AreaAction areaAction(int area, int tag)
{
    // Area 26 with tag 9003 uses row 6 and gives Move to area 10. An area without a row, or one
    // with an empty list such as 2, falls through to the default action, None with value 0.
    if (const AreaRow* row = rowOf(area))
        for (const Item& item : row->items)
            if (item.tag == tag)
                return { item.kind, item.value };
    return {};
}

bool disablesMenusFirst(int area, int tag)
{
    // This tests the area number as passed, not its twin's. No row names 1, 4, 13 or 15 as its
    // twin, so the two agree; a twin added for one of them would have to be listed here too.
    if (area != 1 && area != 4 && area != 13 && area != 15)
        return true;
    // In area 4, tag 9044 (Ranking) gives true and 9042 (Rest) gives false. An unlisted tag is
    // None, so it gives false in these four areas but true in all the others.
    const AreaActionKind kind = areaAction(area, tag).kind;
    return kind == K::Move || kind == K::Ranking;
}
