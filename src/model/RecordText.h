// Helpers the record classes share: the game's split, case-blind name tables, decimal texts.
#pragma once

#include "core/FieldList.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace model_detail {

// Splits like the game's splitter: empty inner items stay, an empty last item is dropped.
inline FieldList splitItems(std::string_view text, char separator)
{
    return FieldList(text, separator, FieldList::EmptyLast::Drop);
}

inline std::string_view viewOf(const char* text)
{
    return text == nullptr ? std::string_view() : std::string_view(text);
}

// ASCII letters compare without case; every other byte must match exactly.
inline bool sameNameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

// Linear, case-blind search of a name table in its order; -1 when the name is not there.
inline int indexOfName(const char* const* names, int count, std::string_view name)
{
    for (int i = 0; i < count; ++i) {
        if (sameNameIgnoringCase(names[i], name))
            return i;
    }
    return -1;
}

// Appends count numbers in decimal, each after a "_" unless it starts the text.
inline void appendNumbers(std::string& out, const int* values, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!out.empty())
            out += '_';
        out += std::to_string(values[i]);
    }
}

// Sum in 64 bits, clamped back to int, so adding to a stored value never overflows.
inline int addClamped(int value, int delta)
{
    long long sum = static_cast<long long>(value) + delta;
    if (sum > 2147483647LL)
        return 2147483647;
    if (sum < -2147483647LL - 1)
        return -2147483647 - 1;
    return static_cast<int>(sum);
}

} // namespace model_detail
