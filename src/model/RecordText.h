// Helpers the record classes share: the game's split, case-blind name tables, decimal texts.
#pragma once

#include "core/FieldList.h"
#include "platform/AsciiCase.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace model_detail {

// Splits like the game's splitter: empty inner items stay, an empty last item is dropped.
inline FieldList splitItems(std::string_view text, char separator)
{
    return FieldList(text, separator, FieldList::EmptyLast::Drop);
}

// The same split read item by item without copies, for the long lists.
inline FieldCursor itemCursor(std::string_view text, char separator)
{
    return FieldCursor(text, separator, FieldList::EmptyLast::Drop);
}

inline std::string_view viewOf(const char* text)
{
    return text == nullptr ? std::string_view() : std::string_view(text);
}

// Linear, case-blind search of a name table in its order; -1 when the name is not there.
inline int indexOfName(const char* const* names, int count, std::string_view name)
{
    for (int i = 0; i < count; ++i) {
        if (platform::equalsIgnoringAsciiCase(names[i], name))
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

} // namespace model_detail
