// The one bounded reader of "^", "_", "#" and "," separated texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Splits a text on one separator and reads its items by index, never past the
// end: an item that is not there reads as the fallback given by the caller.
// Every item is kept, empty ones included ("a__b" has 3 items, "a_" has 2);
// an empty text has no items. Numbers read like C's atoi (leading blanks, an
// optional sign, digits up to the first other character; "12x" is 12, "x" is 0),
// clamped to the type's range instead of overflowing.
// With EmptyLast::Drop the reader splits like the game's splitter: an empty
// last item (a text ending in the separator) is dropped, so "a_" has 1 item
// and "_" has 1 empty item.
class FieldList {
public:
    enum class EmptyLast { Keep, Drop };

    FieldList() = default;
    FieldList(std::string_view text, char separator, EmptyLast last = EmptyLast::Keep);

    [[nodiscard]] std::size_t size() const { return m_items.size(); }
    [[nodiscard]] bool empty() const { return m_items.empty(); }
    [[nodiscard]] bool has(std::size_t index) const { return index < m_items.size(); }
    [[nodiscard]] const std::vector<std::string>& items() const { return m_items; }

    [[nodiscard]] std::string text(std::size_t index, std::string_view fallback = {}) const;
    [[nodiscard]] int number(std::size_t index, int fallback = 0) const;
    [[nodiscard]] long long longNumber(std::size_t index, long long fallback = 0) const;
    [[nodiscard]] double real(std::size_t index, double fallback = 0.0) const;

    // atoi-like parse of one text, clamped; used for items and for lone values.
    [[nodiscard]] static int toInt(std::string_view text);
    [[nodiscard]] static long long toLongLong(std::string_view text);

private:
    std::vector<std::string> m_items;
};

// The same split, item by item, without copying: for long texts read once from the
// front (the army's role list). The items are views into the text, which must outlive them.
class FieldCursor {
public:
    FieldCursor(std::string_view text, char separator, FieldList::EmptyLast last = FieldList::EmptyLast::Keep)
        : m_text(text)
        , m_separator(separator)
        , m_keepEmptyLast(last == FieldList::EmptyLast::Keep)
        , m_done(text.empty())
    {
    }

    // The next item; false once every item was read.
    bool next(std::string_view& item)
    {
        if (m_done)
            return false;
        std::size_t end = m_text.find(m_separator, m_start);
        if (end == std::string_view::npos) {
            m_done = true;
            if (!m_keepEmptyLast && m_start == m_text.size())
                return false;
            item = m_text.substr(m_start);
            return true;
        }
        item = m_text.substr(m_start, end - m_start);
        m_start = end + 1;
        return true;
    }
    // The next item read as FieldList::toInt reads it, in the same pass that finds its end.
    bool nextNumber(int& value);
    // Up to count next items read so into values; how many there were.
    std::size_t readNumbers(int* values, std::size_t count);

private:
    [[nodiscard]] bool separatorMayBeInNumber() const;

    std::string_view m_text;
    std::size_t m_start = 0;
    char m_separator;
    bool m_keepEmptyLast;
    bool m_done;
};
