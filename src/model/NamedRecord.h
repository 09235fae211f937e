// Bases of the records whose values are a fixed table of named integers or named texts.
#pragma once

#include "core/FieldList.h"
#include "core/Saturate.h"
#include "model/RecordText.h"
#include "platform/Ref.h"

#include <string>
#include <string_view>

namespace model_detail {

// N integers named by a table (ASCII case-blind, first match in table order). A name
// or number outside the table reads -1; writes through it are ignored and additions
// return -1. Additions saturate instead of overflowing. The table outlives the record.
template <int N> class NamedIntRecord : public platform::Ref {
public:
    static constexpr int kSize = N;

    [[nodiscard]] int getValueByName(std::string_view name) const { return getValueByNo(indexOf(name)); }
    int setValueByName(std::string_view name, int value)
    {
        int index = indexOf(name);
        if (isNumber(index))
            m_values[index] = value;
        return value;
    }

protected:
    explicit NamedIntRecord(const char* const* names)
        : m_names(names)
    {
    }

    // Records that offer these make them public with a using-declaration.
    [[nodiscard]] int getValueByNo(int number) const { return isNumber(number) ? m_values[number] : -1; }
    int plusValueByName(std::string_view name, int delta) { return plusValueByNo(indexOf(name), delta); }
    int plusValueByNo(int number, int delta)
    {
        if (!isNumber(number))
            return -1;
        m_values[number] = addSaturated(m_values[number], delta);
        return m_values[number];
    }

    [[nodiscard]] int indexOf(std::string_view name) const { return indexOfName(m_names, N, name); }
    static constexpr bool isNumber(int number) { return number >= 0 && number < N; }
    void clearValues()
    {
        for (int& value : m_values)
            value = 0;
    }
    // Values 0 to count - 1 from items 0 to count - 1 (atoi-like; a missing item gives 0).
    void readValues(const FieldList& items, int count)
    {
        for (int i = 0; i < count && i < N; ++i)
            m_values[i] = items.number(static_cast<std::size_t>(i));
    }

    int m_values[N] = {};

private:
    const char* const* m_names;
};

// N texts named by a table, the same look-up rules; numbers are converted when read
// (atoi-like: "7a" is 7, "" is 0) and written in decimal. A name outside reads -1 or
// an empty text.
template <int N> class NamedTextRecord : public platform::Ref {
public:
    static constexpr int kSize = N;

    [[nodiscard]] int getIntValueByName(std::string_view name) const
    {
        int index = indexOf(name);
        return isField(index) ? FieldList::toInt(m_fields[index]) : -1;
    }
    [[nodiscard]] std::string getStringValueByName(std::string_view name) const
    {
        int index = indexOf(name);
        return isField(index) ? m_fields[index] : std::string();
    }
    int setIntValueByName(std::string_view name, int value)
    {
        setStringValueByName(name, std::to_string(value));
        return value;
    }
    void setStringValueByName(std::string_view name, std::string_view text)
    {
        int index = indexOf(name);
        if (isField(index))
            m_fields[index] = text;
    }
    // The field becomes its number plus delta; the new number (-1 outside the table).
    int plusValueByName(std::string_view name, int delta) { return plusValueByNo(indexOf(name), delta); }
    int plusValueByNo(int index, int delta)
    {
        if (!isField(index))
            return -1;
        int value = addSaturated(FieldList::toInt(m_fields[index]), delta);
        m_fields[index] = std::to_string(value);
        return value;
    }

protected:
    explicit NamedTextRecord(const char* const* names)
        : m_names(names)
    {
    }

    [[nodiscard]] int indexOf(std::string_view name) const { return indexOfName(m_names, N, name); }
    static constexpr bool isField(int index) { return index >= 0 && index < N; }
    void clearFields()
    {
        for (std::string& field : m_fields)
            field.clear();
    }
    // Every field from the item of its number; a missing item gives an empty field.
    void readFields(const FieldList& items)
    {
        for (int i = 0; i < N; ++i)
            m_fields[i] = items.text(static_cast<std::size_t>(i));
    }
    [[nodiscard]] std::string joinedFields(char separator) const
    {
        std::string out;
        for (int i = 0; i < N; ++i) {
            if (i > 0)
                out += separator;
            out += m_fields[i];
        }
        return out;
    }

    std::string m_fields[N];

private:
    const char* const* m_names;
};

} // namespace model_detail
