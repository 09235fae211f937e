// Cutting data files into rows and cells, and the look-ups over them.
#include "core/CsvUtil.h"

#include "core/FieldList.h"
#include "core/SharedInstance.h"
#include "core/StoredTextWalk.h"
#include "platform/FileUtils.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

void CsvUtil::Table::FreeDeleter::operator()(void* block) const
{
    std::free(block);
}

namespace {

// For each 8-bit mask, the positions of its set bits (padded) and their number: a block's
// separators become offsets by table, without a branch or a step per separator.
struct BitTables {
    unsigned char positions[256][8] = {};
    unsigned char counts[256] = {};
    constexpr BitTables()
    {
        for (int mask = 0; mask < 256; ++mask) {
            int n = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (mask >> bit & 1)
                    positions[mask][n++] = static_cast<unsigned char>(bit);
            counts[mask] = static_cast<unsigned char>(n);
        }
    }
};
constexpr BitTables kBits;

std::uint32_t bitCount16(unsigned mask)
{
    return kBits.counts[mask & 0xFFu] + kBits.counts[mask >> 8 & 0xFFu];
}

// Reallocates to exactly `capacity` entries (larger or smaller); out of memory throws as new does.
template <class T> void resize(T*& array, std::size_t& current, std::size_t capacity)
{
    void* moved = std::realloc(array, capacity * sizeof(T));
    if (moved == nullptr)
        throw std::bad_alloc();
    array = static_cast<T*>(moved);
    current = capacity;
}

} // namespace

// While the walk goes, every "," and newline becomes an end offset, in order, and each newline
// notes where its entry is. Rows come after the walk from those notes: only then is it known
// which newline ends an empty line or an empty last cell, whose entries are then dropped.
class CsvUtil::Table::Cutter {
public:
    // Sized for the usual share of separators; the arrays grow when a file has more.
    explicit Cutter(std::size_t bytes)
    {
        resize(m_ends, m_endCapacity, bytes / 4 + 32);
        resize(m_lines, m_lineCapacity, bytes / 32 + 32);
    }
    ~Cutter()
    {
        std::free(m_ends);
        std::free(m_lines);
    }
    Cutter(Cutter&& other) noexcept { *this = std::move(other); }
    Cutter& operator=(Cutter&& other) noexcept
    {
        if (this != &other) {
            std::free(m_ends);
            std::free(m_lines);
            m_ends = std::exchange(other.m_ends, nullptr);
            m_endCapacity = other.m_endCapacity;
            m_cellCount = other.m_cellCount;
            m_lines = std::exchange(other.m_lines, nullptr);
            m_lineCapacity = other.m_lineCapacity;
            m_lineCount = other.m_lineCount;
        }
        return *this;
    }

#if defined(__SSE2__)
    void block(__m128i bytes, unsigned mask, std::size_t at)
    {
        unsigned lines = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
        unsigned commas = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(','))));
        lines &= mask;
        const unsigned separators = (commas & mask) | lines;
        // A block writes at most 16 entries of each.
        if (m_cellCount + 16 > m_endCapacity)
            resize(m_ends, m_endCapacity, m_endCapacity * 2);
        if (m_lineCount + 16 > m_lineCapacity)
            resize(m_lines, m_lineCapacity, m_lineCapacity * 2);
        // The first newline noted without a branch (the note is kept only if there is one);
        // further ones in the same block are rare.
        m_lines[m_lineCount] = m_cellCount + bitCount16(separators & ((lines & (0u - lines)) - 1u));
        m_lineCount += lines != 0;
        for (unsigned more = lines & (lines - 1u); more != 0; more &= more - 1u)
            m_lines[m_lineCount++] = m_cellCount + bitCount16(separators & ((more & (0u - more)) - 1u));
        addEnds(separators & 0xFFu, static_cast<std::uint32_t>(at));
        addEnds(separators >> 8, static_cast<std::uint32_t>(at) + 8);
    }
#endif
    void byte(unsigned char c, std::size_t at)
    {
        if (c != ',' && c != '\n')
            return;
        if (m_cellCount + 1 > m_endCapacity)
            resize(m_ends, m_endCapacity, m_endCapacity * 2);
        if (c == '\n') {
            if (m_lineCount + 1 > m_lineCapacity)
                resize(m_lines, m_lineCapacity, m_lineCapacity * 2);
            m_lines[m_lineCount++] = m_cellCount;
        }
        m_ends[m_cellCount++] = static_cast<std::uint32_t>(at);
    }

    // The rows over the finished text. Cells end at ",", rows at a newline; an empty line makes
    // no row and an empty last cell is not kept. Where a line's last cell starts follows from
    // the ends. Entries after a dropped one move down over it.
    Table finish(std::vector<unsigned char> text)
    {
        const std::uint32_t size = static_cast<std::uint32_t>(text.size());
        Table table;
        std::size_t rowCapacity = 0;
        RowStart* rows = nullptr;
        resize(rows, rowCapacity, m_lineCount + 2);
        table.m_rows.reset(rows);
        std::size_t dropped = 0;
        std::uint32_t lineStart = 0;
        std::size_t first = 0; // the line's first entry, before moving down
        auto endLine = [&](std::size_t entry, std::uint32_t at) {
            // The line's comma entries are [first, entry); its own entry is at `entry`.
            if (dropped != 0)
                std::memmove(
                    m_ends + first - dropped, m_ends + first, (entry - first) * sizeof(std::uint32_t));
            const std::size_t begin = first - dropped;
            const std::size_t last = entry - dropped;
            if (at > lineStart) {
                std::uint32_t cellStart = last > begin ? m_ends[last - 1] + 1 : lineStart;
                if (cellStart < at)
                    m_ends[last] = at;
                else
                    ++dropped;
                rows[table.m_rowCount++] = { static_cast<std::uint32_t>(begin), lineStart };
            } else {
                ++dropped;
            }
            lineStart = at + 1;
            first = entry + 1;
        };
        for (std::size_t k = 0; k < m_lineCount; ++k)
            endLine(m_lines[k], m_ends[m_lines[k]]);
        // The last line ends with the text, as if a newline entry followed its commas.
        if (m_cellCount + 1 > m_endCapacity)
            resize(m_ends, m_endCapacity, m_cellCount + 1);
        endLine(m_cellCount, size);
        const std::uint32_t cellCount = static_cast<std::uint32_t>(m_cellCount + 1 - dropped);
        rows[table.m_rowCount] = { cellCount, size };
        resize(m_ends, m_endCapacity, std::max<std::size_t>(cellCount, 1));
        table.m_cellEnds.reset(std::exchange(m_ends, nullptr));
        table.m_text = std::move(text);
        return table;
    }

private:
    // The ends of up to 8 separators (a mask of 8 bytes from `base`), all 8 written and the
    // count kept; the ones past it are overwritten later.
    void addEnds(unsigned mask, std::uint32_t base)
    {
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i offsets = _mm_set1_epi32(static_cast<int>(base));
        __m128i positions = _mm_unpacklo_epi8(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kBits.positions[mask])), zero);
        std::uint32_t* out = m_ends + m_cellCount;
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(out), _mm_add_epi32(_mm_unpacklo_epi16(positions, zero), offsets));
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(out + 4), _mm_add_epi32(_mm_unpackhi_epi16(positions, zero), offsets));
#endif
        m_cellCount += kBits.counts[mask];
    }

    std::uint32_t* m_ends = nullptr;
    std::size_t m_endCapacity = 0;
    std::size_t m_cellCount = 0;
    std::uint32_t* m_lines = nullptr; // per newline, the index of its entry in m_ends
    std::size_t m_lineCapacity = 0;
    std::size_t m_lineCount = 0;
};

CsvUtil::Table CsvUtil::Table::cut(std::vector<unsigned char> bytes, bool scrambled)
{
    // The offsets are 32-bit; a data file of 4 GiB or more is not one of ours.
    if (bytes.size() >= UINT32_MAX)
        return {};
    Cutter cutter(bytes.size());
    using core_detail::StoredForm;
    std::size_t length = scrambled
        ? core_detail::walkStoredText<StoredForm::Scrambled>(bytes.data(), bytes.size(), cutter)
        : core_detail::walkStoredText<StoredForm::Plain>(bytes.data(), bytes.size(), cutter);
    bytes.resize(length);
    return cutter.finish(std::move(bytes));
}

CsvUtil::Table CsvUtil::Table::fromText(std::string_view text)
{
    return cut(std::vector<unsigned char>(text.begin(), text.end()), false);
}

CsvUtil::Table CsvUtil::Table::fromStoredBytes(std::vector<unsigned char> bytes)
{
    return cut(std::move(bytes), true);
}

CsvUtil::Table CsvUtil::Table::fromFile(std::string_view name)
{
    std::optional<std::vector<unsigned char>> bytes
        = platform::FileUtils::getInstance()->getDataFromFile(name);
    if (!bytes)
        return {};
    return fromStoredBytes(std::move(*bytes));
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
