// Prices and drawn amounts of the city actions.
#include "home/CityPrices.h"

#include <iterator>

namespace CityPrices {

namespace {

// Works out the prices, fix texts and picked money of the city actions from the arguments alone;
// no balance is read or changed. City war, thief hunt and teleport compute cost 1 and derive cost
// 2 from it through threeQuarters, and affordable compares such a pair with the balances.
// buildingFix and fixKind take the same kind number, one for the price and the other for the texts
// and the army key.
long long threeQuarters(long long cost1)
{
    // The cast drops the fraction: 1001 gives 750.75 and so 750.
    return static_cast<long long>(static_cast<double>(cost1) * 0.75);
}

} // namespace

bool affordable(const Cost& cost, long long points1, long long points2)
{
    return points1 >= cost.points1 && points2 >= cost.points2;
}

Cost cityWar(int cityLevel, int baseMoney, int heads)
{
    // Widening the first factor makes the whole product 64-bit. Level 10 x 50000 x 5000 is
    // 2500000000, which an int could not hold.
    const long long cost1 = static_cast<long long>(cityLevel) * baseMoney * heads;
    return { cost1, threeQuarters(cost1) };
}

Cost thiefHunt(int baseMoney, int heads)
{
    const long long cost1 = static_cast<long long>(baseMoney) * heads * 2;
    return { cost1, threeQuarters(cost1) };
}

std::optional<Cost> teleport(int kind, int heads, int baseMoney)
{
    float factor = 0.0f;
    switch (kind) {
    case 1:
        factor = 1.5f;
        break;
    case 2:
        factor = 1.2f;
        break;
    case 3:
        factor = 1.0f;
        break;
    default:
        // No value, rather than a zero cost, so an unknown kind cannot pass for a free teleport.
        return std::nullopt;
    }
    // The product is taken in single precision on purpose: it is the price the server expects,
    // units lost on large products included.
    const float product = static_cast<float>(heads * baseMoney);
    // With kind 1, 7 heads and base 333, 2331 x 1.5 = 3496.5 is cut to 3496, and cost 2 becomes
    // 2622. A float holds whole numbers exactly only up to 16777216, which is where the lost units
    // come from.
    const auto cost1 = static_cast<long long>(static_cast<double>(product) * static_cast<double>(factor));
    return Cost { cost1, threeQuarters(cost1) };
}

// Level 3 costs 4 x 4 x 1000 = 16000, level 4 costs 25 x 2000 = 50000 and level 8 costs 81 x 9000
// = 729000.
std::optional<long long> armyLevelUp(int level)
{
    int factor = 0;
    if (level <= 3)
        factor = 1000;
    else if (level <= 5)
        factor = 2000;
    else if (level == 6)
        factor = 3000;
    else if (level == 7)
        factor = 5000;
    else if (level == 8)
        factor = 9000;
    else
        return std::nullopt;
    const long long next = level + 1;
    return next * next * factor;
}

long long payTip(int roles)
{
    return static_cast<long long>(roles) * 2000;
}

long long camp(long long perHead, int heads)
{
    return perHead * heads;
}

// Any kind other than 1 and 11 reaches the last line, including one that fixKind does not know.
// Abroad costs five times the home price in each branch.
FixPrice buildingFix(int kind, bool home)
{
    if (kind == 1)
        return home ? FixPrice { { 0, 10000 }, 1188, true } : FixPrice { { 0, 50000 }, 1011, true };
    if (kind == 11)
        return FixPrice { { 0, home ? 200000 : 1000000 }, 257, true };
    return home ? FixPrice { { 10000, 0 }, 1185, false } : FixPrice { { 50000, 0 }, 1013, false };
}

FixKind fixKind(int kind)
{
    // The position in this table is the kind, so a row inserted in the middle would shift every
    // kind after it. Row 10 equals the default FixKind, so kind 10 and an unknown kind look alike
    // to the caller.
    static constexpr FixKind kKinds[] = {
        { .itemRow = 216, .nameRow = 1131, .armyKey = "ARMY_P23", .headItem = 12 },
        { .itemRow = 211, .nameRow = 1122, .armyKey = "ARMY_P24", .headItem = 3 },
        { .itemRow = 212, .nameRow = 1130, .armyKey = "ARMY_P22", .headItem = 11 },
        { .itemRow = 215, .nameRow = 1121, .armyKey = "ARMY_P3", .headItem = 2 },
        { .itemRow = 214, .nameRow = 1132, .armyKey = "ARMY_P7", .headItem = 13 },
        { .itemRow = 1138, .nameRow = 1130, .armyKey = "ARMY_P22", .headItem = 11 },
        { .itemRow = 1139, .nameRow = 1131, .armyKey = "ARMY_P22", .headItem = 11 },
        { .itemRow = 213, .nameRow = 1129, .armyKey = "ARMY_P21", .headItem = 10 },
        { .itemRow = 219, .nameRow = 1126, .armyKey = "ARMY_P4", .headItem = 7 },
        { .itemRow = 218, .nameRow = 1120, .armyKey = "ARMY_P5", .headItem = 1 },
        { .itemRow = 1133, .nameRow = 1131, .armyKey = nullptr, .headItem = -1 },
        { .itemRow = 259, .nameRow = 1122, .armyKey = "ARMY_P24", .headItem = 3 },
    };
    if (kind < 0 || kind >= static_cast<int>(std::size(kKinds)))
        return FixKind {};
    return kKinds[kind];
}

// Before the bonus, kind 1 gives 30 to 50, kind 2 gives 20 to 30 and other kinds 1 to 20. Kind 1,
// mark 1 and draw 45 give 30 + 3 + 20 = 53.
int pickMoney(int teleportKind, int which, int draw)
{
    int spread = 20;
    int base = 1;
    if (teleportKind == 1) {
        spread = 21;
        base = 30;
    } else if (teleportKind == 2) {
        spread = 11;
        base = 20;
    }
    const int bonus = which == 0 ? 15 : which == 1 ? 20 : 0;
    // A negative draw counts as 0, because % would keep its sign and pull the amount below the
    // base.
    return base + (draw < 0 ? 0 : draw % spread) + bonus;
}

} // namespace CityPrices
