// Cutting data files into rows and cells, and the look-ups over them.
#include "core/CsvUtil.h"

#include "core/FieldList.h"
#include "core/FileLoadUtil.h"
#include "platform/FileUtils.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if !defined(__SSE2__)
namespace {

constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;

constexpr std::uint64_t repeated(unsigned char c)
{
    return 0x0101010101010101ULL * c;
}

// The high bit of each byte of v that is zero, exactly (no borrow between bytes).
inline std::uint64_t zeroBytes(std::uint64_t v)
{
    std::uint64_t t = (v & kLow7) + kLow7;
    return ~(t | v | kLow7);
}

} // namespace
#endif

CsvUtil::Table CsvUtil::Table::fromText(std::string text)
{
    std::size_t commas = static_cast<std::size_t>(std::count(text.begin(), text.end(), ','));
    std::size_t newlines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    return cut(std::move(text), commas, newlines);
}

CsvUtil::Table CsvUtil::Table::fromFile(std::string_view name)
{
    std::optional<std::string> text = platform::FileUtils::getInstance()->getStringFromFile(name);
    if (!text)
        return {};
    FileLoadUtil::SeparatorCounts counts;
    FileLoadUtil::cleanStoredText(*text, &counts);
    return cut(std::move(*text), counts.commas, counts.newlines);
}

CsvUtil::Table CsvUtil::Table::cut(std::string text, std::size_t commas, std::size_t newlines)
{
    Table table;
    // The offsets are 32-bit; a data file of 4 GiB or more is not one of ours.
    if (text.size() >= UINT32_MAX)
        return table;
    table.m_text = std::move(text);
    const char* data = table.m_text.data();
    const std::uint32_t size = static_cast<std::uint32_t>(table.m_text.size());
    std::vector<std::uint32_t>& ends = table.m_cellEnds;
    std::vector<RowStart>& rows = table.m_rows;
    // Every cell but a row's last ends at a ",", and every row at a newline or the end.
    ends.reserve(commas + newlines + 1);
    rows.reserve(newlines + 2);

    // Cells end at ",", rows at a newline; an empty line makes no row and an empty
    // last cell is not kept.
    std::uint32_t lineStart = 0;
    std::uint32_t cellStart = 0;
    std::uint32_t lineFirstCell = 0;
    auto separator = [&](std::uint32_t at) {
        if (data[at] == ',') {
            ends.push_back(at);
            cellStart = at + 1;
            return;
        }
        if (at > lineStart) {
            if (cellStart < at)
                ends.push_back(at);
            rows.push_back({lineFirstCell, lineStart});
        }
        lineStart = cellStart = at + 1;
        lineFirstCell = static_cast<std::uint32_t>(ends.size());
    };

    // The data files are read at every start, so separators are found 16 (or 8) bytes at a time.
    std::uint32_t i = 0;
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i newline = _mm_set1_epi8('\n');
    for (; i + 16 <= size; i += 16) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        unsigned found = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, comma), _mm_cmpeq_epi8(block, newline))));
        for (; found != 0; found &= found - 1)
            separator(i + static_cast<std::uint32_t>(std::countr_zero(found)));
    }
#else
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, data + i, 8);
            std::uint64_t found = zeroBytes(word ^ repeated(',')) | zeroBytes(word ^ repeated('\n'));
            for (; found != 0; found &= found - 1)
                separator(i + static_cast<std::uint32_t>(std::countr_zero(found)) / 8);
        }
    }
#endif
    for (; i < size; ++i)
        if (data[i] == ',' || data[i] == '\n')
            separator(i);
    if (size > lineStart) {
        if (cellStart < size)
            ends.push_back(size);
        rows.push_back({lineFirstCell, lineStart});
    }
    rows.push_back({static_cast<std::uint32_t>(ends.size()), size});
    return table;
}

std::string_view CsvUtil::Table::cell(int row, int col) const
{
    if (row < 0 || col < 0 || static_cast<std::size_t>(row) >= rowCount())
        return {};
    std::size_t index = m_rows[row].firstCell + static_cast<std::size_t>(col);
    if (index >= m_rows[row + 1].firstCell)
        return {};
    std::uint32_t begin = col == 0 ? m_rows[row].textBegin : m_cellEnds[index - 1] + 1;
    return std::string_view(m_text).substr(begin, m_cellEnds[index] - begin);
}

CsvUtil* CsvUtil::create()
{
    return platform::createAutoreleased<CsvUtil>();
}

CsvUtil* CsvUtil::sharedCsvUtil()
{
    static CsvUtil* shared = [] {
        auto* made = new CsvUtil();
        made->init();
        return made;
    }();
    return shared;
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
    return {static_cast<float>(rows.rowCount()), static_cast<float>(rows.cellCount(0))};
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
