// Splitting and bounded reading of separated texts.
#include "core/FieldList.h"

#include "core/Saturate.h"

#include <climits>
#include <cstdlib>

FieldList::FieldList(std::string_view text, char separator, EmptyLast last)
{
    if (text.empty())
        return;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            if (last == EmptyLast::Keep || start < text.size())
                m_items.emplace_back(text.substr(start));
            break;
        }
        m_items.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string FieldList::text(std::size_t index, std::string_view fallback) const
{
    return has(index) ? m_items[index] : std::string(fallback);
}

int FieldList::number(std::size_t index, int fallback) const
{
    return has(index) ? toInt(m_items[index]) : fallback;
}

long long FieldList::longNumber(std::size_t index, long long fallback) const
{
    return has(index) ? toLongLong(m_items[index]) : fallback;
}

double FieldList::real(std::size_t index, double fallback) const
{
    if (!has(index))
        return fallback;
    return std::strtod(m_items[index].c_str(), nullptr);
}

long long FieldList::toLongLong(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate as a negative number so LLONG_MIN fits; clamp on overflow.
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        int digit = text[i] - '0';
        if (value < (LLONG_MIN + digit) / 10)
            return negative ? LLONG_MIN : LLONG_MAX;
        value = value * 10 - digit;
    }
    if (negative)
        return value;
    return value == LLONG_MIN ? LLONG_MAX : -value;
}

int FieldList::toInt(std::string_view text)
{
    return saturateToInt(toLongLong(text));
}
