// Fuzz target: unscrambling and cutting any stored bytes into a table, then looking up its cells.
#include "core/CsvUtil.h"
#include "core/FileLoadUtil.h"
#include "core/QbFunc.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string_view>>;

// The cutting rule a step at a time: rows of the non-empty lines, cells split at "," without an
// empty last one.
Rows rowsByRule(std::string_view text)
{
    Rows rows;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (!line.empty()) {
            std::vector<std::string_view> cells;
            std::size_t from = 0;
            for (std::size_t comma; (comma = line.find(',', from)) != std::string_view::npos;
                 from = comma + 1)
                cells.push_back(line.substr(from, comma - from));
            if (from < line.size())
                cells.push_back(line.substr(from));
            rows.push_back(cells);
        }
        start = end + 1;
    }
    return rows;
}

Rows rowsOf(const CsvUtil::Table& table)
{
    Rows rows(table.rowCount());
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
        for (std::size_t col = 0; col < table.cellCount(row); ++col)
            rows[row].push_back(table.cell(static_cast<int>(row), static_cast<int>(col)));
        // Past the row's last cell: empty.
        if (!table.cell(static_cast<int>(row), static_cast<int>(table.cellCount(row))).empty())
            std::abort();
    }
    // Outside the table: empty.
    if (!table.cell(-1, 0).empty() || !table.cell(static_cast<int>(table.rowCount()), 0).empty()
        || !table.cell(0, -1).empty())
        std::abort();
    return rows;
}

// What the key walk gives a byte at a time: up to the first zero, without CR and 0xFF.
std::string unscrambledByRule(const std::uint8_t* data, std::size_t size)
{
    std::string text;
    std::string_view key = QbFunc::getScramblerKey(2);
    for (std::size_t i = 0; i < size; ++i) {
        unsigned char c
            = static_cast<unsigned char>(data[i] + static_cast<unsigned char>(key[i % key.size()]));
        if (c == 0)
            break;
        if (c != '\r' && c != 0xFF)
            text.push_back(static_cast<char>(c));
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The bytes are taken both as stored (scrambled) and as the plain text, scrambled here.
    std::string plain(reinterpret_cast<const char*>(data), size);
    std::string scrambled = QbFunc::scramble(plain, 2);
    for (const std::string* stored : { &plain, &scrambled }) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(stored->data());
        std::string text = FileLoadUtil::textFromStoredBytes(bytes, stored->size());
        if (text != unscrambledByRule(bytes, stored->size()))
            std::abort();
        // The one pass over the stored bytes, the cut of the cleaned text and the rule agree.
        Rows expected = rowsByRule(text);
        CsvUtil::Table cut = CsvUtil::Table::fromText(text);
        CsvUtil::Table loaded
            = CsvUtil::Table::fromStoredBytes(std::vector<unsigned char>(bytes, bytes + stored->size()));
        if (rowsOf(cut) != expected || rowsOf(loaded) != expected)
            std::abort();
    }
    return 0;
}
