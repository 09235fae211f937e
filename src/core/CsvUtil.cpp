// Cutting data files into rows and cells, and the look-ups over them.
#include "core/CsvUtil.h"

#include "core/FieldList.h"
#include "core/FileLoadUtil.h"
#include "core/SharedInstance.h"
#include "platform/FileUtils.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

CsvUtil::Table CsvUtil::Table::fromText(std::string_view text)
{
    std::size_t commas = static_cast<std::size_t>(std::count(text.begin(), text.end(), ','));
    std::size_t newlines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    return cut(std::vector<unsigned char>(text.begin(), text.end()), commas, newlines);
}

CsvUtil::Table CsvUtil::Table::fromFile(std::string_view name)
{
    std::optional<std::vector<unsigned char>> bytes
        = platform::FileUtils::getInstance()->getDataFromFile(name);
    if (!bytes)
        return {};
    // Unscrambled where it was read: the table keeps these very bytes.
    FileLoadUtil::SeparatorCounts counts;
    bytes->resize(FileLoadUtil::unscrambleInPlace(bytes->data(), bytes->size(), &counts));
    return cut(std::move(*bytes), counts.commas, counts.newlines);
}

CsvUtil::Table CsvUtil::Table::cut(std::vector<unsigned char> text, std::size_t commas, std::size_t newlines)
{
    Table table;
    // The offsets are 32-bit; a data file of 4 GiB or more is not one of ours.
    if (text.size() >= UINT32_MAX)
        return table;
    const unsigned char* data = text.data();
    const std::uint32_t size = static_cast<std::uint32_t>(text.size());
    // Every cell but a row's last ends at a ",", and every row at a newline or the end.
    table.m_cellEnds.reset(new std::uint32_t[commas + newlines + 1]);
    table.m_rows.reset(new RowStart[newlines + 2]);
    std::uint32_t* ends = table.m_cellEnds.get();
    RowStart* rows = table.m_rows.get();
    std::uint32_t cellCount = 0;
    std::size_t rowCount = 0;

    // Cells end at ",", rows at a newline; an empty line makes no row and an empty
    // last cell is not kept. Where the line's last cell starts follows from the ends.
    std::uint32_t lineStart = 0;
    std::uint32_t lineFirstCell = 0;
    auto endOfLine = [&](std::uint32_t at) {
        if (at > lineStart) {
            std::uint32_t cellStart = cellCount > lineFirstCell ? ends[cellCount - 1] + 1 : lineStart;
            if (cellStart < at)
                ends[cellCount++] = at;
            rows[rowCount++] = { lineFirstCell, lineStart };
        }
        lineStart = at + 1;
        lineFirstCell = cellCount;
    };

    // The data files are read at every start, so separators are found 16 bytes at a time;
    // the rest (or, without SSE2, all) a byte at a time.
    std::uint32_t i = 0;
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i newline = _mm_set1_epi8('\n');
    for (; i + 16 <= size; i += 16) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        unsigned lines = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, newline)));
        unsigned found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, comma)));
        if (lines == 0) {
            for (; found != 0; found &= found - 1)
                ends[cellCount++] = i + static_cast<std::uint32_t>(std::countr_zero(found));
            continue;
        }
        for (found |= lines; found != 0; found &= found - 1) {
            std::uint32_t at = i + static_cast<std::uint32_t>(std::countr_zero(found));
            if (lines & found & (0u - found))
                endOfLine(at);
            else
                ends[cellCount++] = at;
        }
    }
#endif
    for (; i < size; ++i) {
        if (data[i] == '\n')
            endOfLine(i);
        else if (data[i] == ',')
            ends[cellCount++] = i;
    }
    endOfLine(size);
    rows[rowCount] = { cellCount, size };
    table.m_rowCount = rowCount;
    table.m_text = std::move(text);
    return table;
}

std::string_view CsvUtil::Table::cell(int row, int col) const
{
    if (row < 0 || col < 0 || static_cast<std::size_t>(row) >= m_rowCount)
        return {};
    std::size_t index = m_rows[row].firstCell + static_cast<std::size_t>(col);
    if (index >= m_rows[row + 1].firstCell)
        return {};
    std::uint32_t begin = col == 0 ? m_rows[row].textBegin : m_cellEnds[index - 1] + 1;
    return std::string_view(reinterpret_cast<const char*>(m_text.data()) + begin, m_cellEnds[index] - begin);
}

CsvUtil* CsvUtil::create()
{
    return platform::createAutoreleased<CsvUtil>();
}

CsvUtil* CsvUtil::sharedCsvUtil()
{
    return sharedInstance<CsvUtil>();
}

bool CsvUtil::init()
{
    m_files.clear();
    return true;
}

void CsvUtil::loadFile(const std::string& name)
{
    // A name already in the store keeps its rows, so there is nothing to read.
    if (hasFile(name))
        return;
    m_files.emplace(name, Table::fromFile(name));
}

void CsvUtil::releaseFile(const std::string& name)
{
    m_files.erase(name);
}

void CsvUtil::releaseAllQB(const std::string&)
{
    m_files.clear();
}

const CsvUtil::Table& CsvUtil::table(const std::string& file)
{
    auto found = m_files.find(file);
    if (found == m_files.end())
        found = m_files.emplace(file, Table::fromFile(file)).first;
    return found->second;
}

std::string CsvUtil::get(int row, int col, const std::string& file)
{
    return std::string(table(file).cell(row, col));
}

int CsvUtil::getInt(int row, int col, const std::string& file)
{
    return FieldList::toInt(table(file).cell(row, col));
}

float CsvUtil::getFloat(int row, int col, const std::string& file)
{
    return static_cast<float>(std::atof(get(row, col, file).c_str()));
}

platform::Size CsvUtil::getFileRowColNum(const std::string& file)
{
    const Table& rows = table(file);
    return { static_cast<float>(rows.rowCount()), static_cast<float>(rows.cellCount(0)) };
}

int CsvUtil::findValueInWithLine(const std::string& value, int col, const std::string& file)
{
    const Table& rows = table(file);
    if (col < 0)
        return -1;
    for (std::size_t row = 0; row < rows.rowCount(); ++row) {
        if (col < static_cast<int>(rows.cellCount(row)) && rows.cell(static_cast<int>(row), col) == value)
            return static_cast<int>(row);
    }
    return -1;
}
