// The saturating conversions to int at the ends of its range.
#include "core/Saturate.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Three tables run in turn: whole numbers, reals and sums. Each row is traced by its first value,
// which a failure then prints.
TEST(Saturate, ValuesBeyondIntAreHeldAtItsEnds)
{
    // The 1LL makes the rows one past either end long long sums; INT_MAX + 1 in int would overflow
    // before the call.
    struct IntegerCase {
        long long value;
        int expected;
    } integers[]
        = { { 0, 0 }, { -7, -7 }, { INT_MAX, INT_MAX }, { INT_MIN, INT_MIN }, { INT_MAX + 1LL, INT_MAX },
              { INT_MIN - 1LL, INT_MIN }, { LLONG_MAX, INT_MAX }, { LLONG_MIN, INT_MIN } };
    for (const IntegerCase& c : integers) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(saturateToInt(c.value), c.expected);
    }

    constexpr double kInf = std::numeric_limits<double>::infinity();
    // 2147483646.5 drops to INT_MAX - 1, still inside int, while 2147483648.0 is one past INT_MAX
    // and is held there. A plain cast of that value, an infinity or a NaN is undefined in C++, so
    // a bare cast cannot replace the function.
    struct RealCase {
        double value;
        int expected;
    } reals[] = { { 0.0, 0 }, { 2.9, 2 }, { -2.9, -2 }, // truncated toward zero, as a cast
        { 2147483646.5, INT_MAX - 1 }, { 2147483647.0, INT_MAX }, { 2147483648.0, INT_MAX },
        { 1e300, INT_MAX }, { -2147483648.0, INT_MIN }, { -2147483648.9, INT_MIN }, { -1e300, INT_MIN },
        { kInf, INT_MAX }, { -kInf, INT_MIN }, { std::nan(""), 0 } };
    for (const RealCase& c : reals) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(saturateToInt(c.value), c.expected);
    }
    // A float takes the same path (a cell or pixel of the node tree).
    EXPECT_EQ(saturateToInt(3.0e9f), INT_MAX);
    EXPECT_EQ(saturateToInt(-7.5f), -7);

    // INT_MAX + INT_MIN is -1 and needs no holding, though both operands lie at the ends.
    struct SumCase {
        int value;
        int delta;
        int expected;
    } sums[] = { { 2, 3, 5 }, { INT_MAX, 1, INT_MAX }, { INT_MAX - 1, 1, INT_MAX }, { INT_MIN, -1, INT_MIN },
        { INT_MAX, INT_MIN, -1 }, { INT_MIN, INT_MIN, INT_MIN } };
    for (const SumCase& c : sums) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(addSaturated(c.value, c.delta), c.expected);
    }
}

} // namespace
