// Saturating conversions to int: a value beyond int's range is held at its nearer end instead of overflowing.
#pragma once

#include <climits>

// A 64-bit integer, held within INT_MIN to INT_MAX.
[[nodiscard]] constexpr int saturateToInt(long long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// A double (or float) truncated toward zero as a cast does, held within int's range; NaN
// gives 0. A cast of a value out of range is undefined, and such values come from data
// files, server replies and long products.
[[nodiscard]] constexpr int saturateToInt(double value)
{
    if (value != value)
        return 0;
    if (!(value < static_cast<double>(INT_MAX)))
        return INT_MAX;
    if (!(value > static_cast<double>(INT_MIN)))
        return INT_MIN;
    return static_cast<int>(value);
}

// value + delta, computed in 64 bits and held within int's range.
[[nodiscard]] constexpr int addSaturated(int value, int delta)
{
    return saturateToInt(static_cast<long long>(value) + delta);
}
