// Splitting and bounded reading of separated texts.
#include "core/FieldList.h"

#include "core/Saturate.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// atoi's reading of the number at the front of [p, end): leading blanks, an optional sign,
// digits up to the first other byte; clamped to the 64-bit range. p ends after what was read.
long long readLongPrefix(const char*& p, const char* end)
{
    while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r')))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    // 18 digits cannot overflow; every digit after them is checked against the limit.
    const unsigned long long limit = negative ? 0x8000000000000000ULL : 0x7FFFFFFFFFFFFFFFULL;
    unsigned long long value = 0;
    const char* unchecked = end - p > 18 ? p + 18 : end;
    for (; p < unchecked && static_cast<unsigned char>(*p - '0') <= 9; ++p)
        value = value * 10 + static_cast<unsigned>(*p - '0');
    for (; p < end && static_cast<unsigned char>(*p - '0') <= 9; ++p) {
        unsigned digit = static_cast<unsigned>(*p - '0');
        if (value > (limit - digit) / 10)
            return negative ? LLONG_MIN : LLONG_MAX;
        value = value * 10 + digit;
    }
    return negative ? static_cast<long long>(0 - value) : static_cast<long long>(value);
}

// The usual item, 1 to 7 digits with 8 bytes to read, as one 8-byte word: nothing when the item
// starts otherwise or may be longer. p ends after the digits.
std::optional<unsigned> readShortDigits(const char*& p, const char* end)
{
    if (end - p < 8)
        return std::nullopt;
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    // A byte is a digit when both its high nibble and that of byte + 6 are 3. A carry out of
    // a byte only reaches the bytes after it, which are past the first non-digit.
    constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ULL;
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    std::uint64_t off
        = ((word & kHigh) | (((word + 0x0606060606060606ULL) & kHigh) >> 4)) ^ 0x3333333333333333ULL;
    std::uint64_t notDigit = (((off & kLow7) + kLow7) | off) & ~kLow7;
    if (notDigit == 0)
        return std::nullopt;
    int length = std::countr_zero(notDigit) / 8;
    if (length == 0)
        return std::nullopt;
    p += length;
    // The digits moved to the top (the last bytes of the word, little-endian), zeros before
    // them, then the eight digits combined in pairs, fours and the whole.
    if constexpr (std::endian::native != std::endian::little) {
        unsigned value = 0;
        for (const char* d = p - length; d < p; ++d)
            value = value * 10 + static_cast<unsigned>(*d - '0');
        return value;
    }
    std::uint64_t d = (word - 0x3030303030303030ULL) << (64 - 8 * length);
    d = d * 10 + (d >> 8);
    d = (((d & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32)))
            + (((d >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32))))
        >> 32;
    return static_cast<unsigned>(d);
}

} // namespace

FieldList::FieldList(std::string_view text, char separator, EmptyLast last)
{
    FieldCursor cursor(text, separator, last);
    for (std::string_view item; cursor.next(item);)
        m_items.emplace_back(item);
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
    const char* p = text.data();
    return readLongPrefix(p, p + text.size());
}

int FieldList::toInt(std::string_view text)
{
    return saturateToInt(toLongLong(text));
}

bool FieldCursor::separatorMayBeInNumber() const
{
    const char s = m_separator;
    return s == ' ' || (s >= '\t' && s <= '\r') || s == '+' || s == '-' || (s >= '0' && s <= '9');
}

bool FieldCursor::nextNumber(int& value)
{
    // A separator that can be part of a number needs the item cut first.
    const char s = m_separator;
    if (separatorMayBeInNumber()) {
        std::string_view item;
        if (!next(item))
            return false;
        value = FieldList::toInt(item);
        return true;
    }
    if (m_done)
        return false;
    // Otherwise the number ends at the separator at the latest, so it is read straight from the
    // text and the separator is looked for from where it stopped (usually the next byte).
    const char* begin = m_text.data();
    const char* end = begin + m_text.size();
    const char* p = begin + m_start;
    long long number;
    if (std::optional<unsigned> digits = readShortDigits(p, end))
        number = *digits;
    else
        number = readLongPrefix(p, end);
    std::size_t stop = static_cast<std::size_t>(p - begin);
    std::size_t at = p < end && *p == s ? stop : m_text.find(s, stop);
    if (at == std::string_view::npos) {
        m_done = true;
        if (!m_keepEmptyLast && m_start == m_text.size())
            return false;
    } else {
        m_start = at + 1;
    }
    value = saturateToInt(number);
    return true;
}

std::size_t FieldCursor::readNumbers(int* values, std::size_t count)
{
    std::size_t read = 0;
    if (!separatorMayBeInNumber() && !m_done) {
        // Separators are found 8 bytes at a time; each one ends an item that is read at once,
        // so the items do not wait on each other. Only items with a separator after them.
        const char* text = m_text.data();
        const std::size_t size = m_text.size();
        constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
        const std::uint64_t pattern = 0x0101010101010101ULL * static_cast<unsigned char>(m_separator);
        for (std::size_t at = m_start; read < count && at + 8 <= size; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, text + at, 8);
            if constexpr (std::endian::native != std::endian::little)
                break;
            std::uint64_t x = word ^ pattern;
            // The high bit of each separator byte, without carries between bytes.
            std::uint64_t found = ~(((x & kLow7) + kLow7) | x | kLow7);
            for (; found != 0 && read < count; found &= found - 1) {
                std::size_t end = at + static_cast<std::size_t>(std::countr_zero(found)) / 8;
                const char* p = text + m_start;
                std::optional<unsigned> digits = readShortDigits(p, text + size);
                values[read++] = digits ? static_cast<int>(*digits)
                                        : FieldList::toInt(m_text.substr(m_start, end - m_start));
                m_start = end + 1;
            }
        }
    }
    // The rest, and the last item, one at a time.
    while (read < count && nextNumber(values[read]))
        ++read;
    return read;
}
