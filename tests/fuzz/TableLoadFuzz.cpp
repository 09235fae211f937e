// Fuzz target: unscrambling and cutting any stored bytes into a table, then looking up its cells.
#include "core/CsvUtil.h"
#include "core/FileLoadUtil.h"
#include "core/QbFunc.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The bytes are taken both as stored (scrambled) and as the plain text.
    FileLoadUtil::SeparatorCounts counts;
    std::string text = FileLoadUtil::textFromStoredBytes(data, size, &counts);
    // The block-wise unscrambling must give what the key walk gives a byte at a time.
    std::string expected;
    std::string_view key = QbFunc::getScramblerKey(2);
    for (std::size_t i = 0; i < size; ++i) {
        unsigned char c
            = static_cast<unsigned char>(data[i] + static_cast<unsigned char>(key[i % key.size()]));
        if (c == 0)
            break;
        if (c != '\r' && c != 0xFF)
            expected.push_back(static_cast<char>(c));
    }
    if (text != expected)
        std::abort();
    if (counts.commas != static_cast<std::size_t>(std::count(text.begin(), text.end(), ','))
        || counts.newlines != static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')))
        std::abort();
    std::string plain(reinterpret_cast<const char*>(data), size);
    plain = QbFunc::scramble(plain, 2);
    std::string clean = FileLoadUtil::textFromStoredBytes(
        reinterpret_cast<const unsigned char*>(plain.data()), plain.size());

    for (const std::string* source : { &text, &clean }) {
        CsvUtil::Table table = CsvUtil::Table::fromText(*source);
        std::size_t cells = 0;
        for (std::size_t row = 0; row < table.rowCount(); ++row) {
            if (table.cellCount(row) == 0)
                std::abort();
            for (std::size_t col = 0; col <= table.cellCount(row); ++col) {
                std::string_view cell = table.cell(static_cast<int>(row), static_cast<int>(col));
                if (cell.find_first_of(",\n") != std::string_view::npos)
                    std::abort();
                cells += cell.size();
            }
        }
        if (cells > source->size())
            std::abort();
        // Outside the table: empty.
        if (!table.cell(-1, 0).empty() || !table.cell(static_cast<int>(table.rowCount()), 0).empty()
            || !table.cell(0, -1).empty())
            std::abort();
    }
    return 0;
}
