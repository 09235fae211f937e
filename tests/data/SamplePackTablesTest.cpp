// The sample pack's tables as the game cuts them: no text is cut at a comma, no row loses a cell.
#include "core/CsvUtil.h"
#include "core/QbFunc.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Table n of the sample pack, cut by the game's own reader.
CsvUtil::Table sampleTable(int n)
{
    const std::string name = n < 10 ? "qb00" + std::to_string(n) : "qb0" + std::to_string(n);
    return CsvUtil::Table::fromText(qbtest::readFile(std::string(QB_TABLES_DIR) + "/" + name + ".txt"));
}

// The line of table 1 that holds row r, as the file has it.
std::string sampleLine(int row)
{
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> read;
        std::istringstream in(qbtest::readFile(std::string(QB_TABLES_DIR) + "/qb001.txt"));
        for (std::string line; std::getline(in, line);)
            read.push_back(line);
        return read;
    }();
    return row >= 0 && static_cast<std::size_t>(row) < lines.size() ? lines[static_cast<std::size_t>(row)]
                                                                    : std::string();
}

// The conversions of a format in order ("%d", "%s", "%.2f"; "%%" is none).
std::vector<std::string> conversionsOf(std::string_view text)
{
    std::vector<std::string> found;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        if (text[i + 1] == '%') {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < text.size()
            && (text[end] == '.' || (text[end] >= '0' && text[end] <= '9') || text[end] == 'l'))
            ++end;
        if (end < text.size())
            found.emplace_back(text.substr(i, end - i + 1));
        i = end;
    }
    return found;
}

} // namespace

TEST(SamplePackTablesTest, EveryTextRowIsItsNumberAndOneTextCell)
{
    // Cells split at "," and nothing is escaped: a comma in a text row would show only the
    // text before it.
    const CsvUtil::Table texts = sampleTable(1);
    ASSERT_GT(texts.rowCount(), 1300u);
    for (std::size_t row = 0; row < texts.rowCount(); ++row) {
        SCOPED_TRACE("row " + std::to_string(row) + ": " + sampleLine(static_cast<int>(row)));
        EXPECT_EQ(texts.cell(static_cast<int>(row), 0), std::to_string(row));
        EXPECT_LE(texts.cellCount(row), 2u);
    }
}

TEST(SamplePackTablesTest, EveryFormatRowKeepsItsFields)
{
    // What the game reads of a row holds every conversion that the row's line holds.
    const CsvUtil::Table texts = sampleTable(1);
    for (std::size_t row = 0; row < texts.rowCount(); ++row) {
        const std::string line = sampleLine(static_cast<int>(row));
        const std::size_t comma = line.find(',');
        const std::vector<std::string> written = conversionsOf(
            comma == std::string::npos ? std::string_view() : std::string_view(line).substr(comma));
        if (written.empty())
            continue;
        SCOPED_TRACE("row " + std::to_string(row) + ": " + line);
        EXPECT_EQ(conversionsOf(texts.cell(static_cast<int>(row), 1)), written);
    }

    // The formats that every battle and the settings fill, with the values their code gives:
    // each comes back filled.
    const struct {
        int row;
        std::string filled;
    } formats[] = {
        { 687, QbFunc::formatChecked(texts.cell(687, 1), { 3, 18 }) },
        { 686, QbFunc::formatChecked(texts.cell(686, 1), { "Wolf", "A1b2C3d4" }) },
        { 688, QbFunc::formatChecked(texts.cell(688, 1), { "A1b2C3d4" }) },
        { 689, QbFunc::formatChecked(texts.cell(689, 1), { "new@x.example" }) },
    };
    for (const auto& format : formats) {
        SCOPED_TRACE(format.row);
        EXPECT_EQ(format.filled.find('%'), std::string::npos) << format.filled;
    }
}

TEST(SamplePackTablesTest, EveryRecordRowKeepsItsCells)
{
    // The record tables: the role types, skills and equipment types have one width each (the
    // first row, "0", only names the table); the building menus of tables 8 and 10 give their
    // item count in cell 2, then a caption and a flag per item.
    for (int n : { 2, 4, 6 }) {
        const CsvUtil::Table table = sampleTable(n);
        const std::size_t first = n == 2 ? 0 : 1;
        ASSERT_GT(table.rowCount(), first) << n;
        for (std::size_t row = first; row < table.rowCount(); ++row) {
            SCOPED_TRACE("table " + std::to_string(n) + " row " + std::to_string(row));
            EXPECT_EQ(table.cellCount(row), table.cellCount(first));
        }
    }
    for (int n : { 8, 10 }) {
        const CsvUtil::Table table = sampleTable(n);
        for (std::size_t row = 1; row < table.rowCount(); ++row) {
            if (table.cellCount(row) <= 1)
                continue;
            SCOPED_TRACE("table " + std::to_string(n) + " row " + std::to_string(row));
            const int items = std::stoi(std::string(table.cell(static_cast<int>(row), 2)));
            EXPECT_EQ(table.cellCount(row), static_cast<std::size_t>(3 + 2 * items));
        }
    }
}
