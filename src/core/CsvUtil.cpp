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
#include <optional>
#include <span>
#include <utility>

void CsvUtil::Table::FreeDeleter::operator()(void* block) const
{
    std::free(block);
}

namespace {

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

CsvUtil::Table::Text CsvUtil::Table::newText(std::size_t bytes)
{
    unsigned char* block = nullptr;
    std::size_t capacity = 0;
    resize(block, capacity, std::max<std::size_t>(bytes, 1));
    return Text(block);
}

// While the walk goes, every newline's offset is noted, in order. Rows come after the walk
// from those notes: each non-empty line is one.
class CsvUtil::Table::Cutter {
public:
    // A stored file's lines may end in a CR that the walk left in (StoredTextWalk.h).
    static constexpr bool kKeepsLineCr = true;

    // Sized for the usual line length; the array grows when a file has more lines.
    explicit Cutter(std::size_t bytes) { resize(m_lines, m_lineCapacity, bytes / 32 + 32); }
    ~Cutter() { std::free(m_lines); }
    Cutter(Cutter&& other) noexcept { *this = std::move(other); }
    Cutter& operator=(Cutter&& other) noexcept
    {
        if (this != &other) {
            std::free(m_lines);
            m_lines = std::exchange(other.m_lines, nullptr);
            m_lineCapacity = other.m_lineCapacity;
            m_lineCount = other.m_lineCount;
        }
        return *this;
    }

#if defined(__SSE2__)
    void block(__m128i bytes, unsigned mask, std::size_t at)
    {
        const unsigned lines
            = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')))) & mask;
        // A block notes at most 16 lines.
        if (m_lineCount + 16 > m_lineCapacity)
            resize(m_lines, m_lineCapacity, m_lineCapacity * 2);
        // The first newline noted without a branch (the note is kept only if there is one);
        // further ones in the same block are rarer.
        const auto base = static_cast<std::uint32_t>(at);
        m_lines[m_lineCount] = base + static_cast<std::uint32_t>(std::countr_zero(lines));
        m_lineCount += lines != 0;
        for (unsigned more = lines & (lines - 1u); more != 0; more &= more - 1u)
            m_lines[m_lineCount++] = base + static_cast<std::uint32_t>(std::countr_zero(more));
    }
    void group(std::uint64_t lines, std::size_t at)
    {
        // A group notes at most 64 lines; the usual one a few, so the first four are written
        // whether or not there are that many (only the ones there are counted).
        if (m_lineCount + 64 > m_lineCapacity)
            resize(m_lines, m_lineCapacity, std::max(m_lineCapacity * 2, m_lineCount + 64));
        const auto base = static_cast<std::uint32_t>(at);
        std::uint32_t* out = m_lines + m_lineCount;
        std::size_t count = 0;
        for (int i = 0; i < 4; ++i, lines &= lines - 1u) {
            out[i] = base + static_cast<std::uint32_t>(std::countr_zero(lines));
            count += lines != 0;
        }
        for (out += 4; lines != 0; lines &= lines - 1u, ++count)
            *out++ = base + static_cast<std::uint32_t>(std::countr_zero(lines));
        m_lineCount += count;
    }
#endif
    void byte(unsigned char c, std::size_t at)
    {
        if (c != '\n')
            return;
        if (m_lineCount + 1 > m_lineCapacity)
            resize(m_lines, m_lineCapacity, m_lineCapacity * 2);
        m_lines[m_lineCount++] = static_cast<std::uint32_t>(at);
    }

    // The rows over the finished text: the non-empty lines, the last one ending with the text.
    // In a stored file's text, a CR before a newline is not part of the line.
    Table finish(Text text, std::size_t length, bool stored)
    {
        const auto size = static_cast<std::uint32_t>(length);
        Table table;
        std::size_t rowCapacity = 0;
        Line* rows = nullptr;
        resize(rows, rowCapacity, m_lineCount + 1);
        table.m_rows.reset(rows);
        std::uint32_t lineStart = 0;
        for (std::size_t k = 0; k < m_lineCount; ++k) {
            const std::uint32_t newline = m_lines[k];
            const std::uint32_t end
                = stored && newline > lineStart && text[newline - 1] == '\r' ? newline - 1 : newline;
            if (end > lineStart)
                rows[table.m_rowCount++] = { lineStart, end };
            lineStart = newline + 1;
        }
        if (size > lineStart)
            rows[table.m_rowCount++] = { lineStart, size };
        table.m_text = std::move(text);
        return table;
    }

private:
    std::uint32_t* m_lines = nullptr; // per newline, its offset in the text
    std::size_t m_lineCapacity = 0;
    std::size_t m_lineCount = 0;
};

CsvUtil::Table CsvUtil::Table::cut(const unsigned char* bytes, std::size_t n, bool scrambled)
{
    // The offsets are 32-bit, and the walk takes less than 2 GiB: a larger data file is not one
    // of ours.
    if (n > kMostBytes)
        return {};
    Text text = newText(n);
    Cutter cutter(n);
    std::size_t length = 0;
    if (scrambled) {
        core_detail::StoredTextWalk<core_detail::StoredForm::Scrambled> walk;
        walk.take(bytes, n, text.get(), cutter);
        length = walk.length();
    } else {
        core_detail::StoredTextWalk<core_detail::StoredForm::Plain> walk;
        walk.take(bytes, n, text.get(), cutter);
        length = walk.length();
    }
    return cutter.finish(std::move(text), length, scrambled);
}

// A row's cells end at each "," and at the row's end; an empty last cell after a "," is not
// kept. A row is a non-empty line, so it has at least one cell.
const CsvUtil::Table::Cells& CsvUtil::Table::cellsOf(std::size_t row) const
{
    if (!m_cells) {
        auto* cells = static_cast<Cells*>(std::malloc(std::max<std::size_t>(m_rowCount, 1) * sizeof(Cells)));
        if (cells == nullptr)
            throw std::bad_alloc();
        std::fill_n(cells, m_rowCount, Cells { kNotCut, 0 });
        m_cells.reset(cells);
    }
    Cells& cells = m_cells[row];
    if (cells.first != kNotCut)
        return cells;
    const Line line = m_rows[row];
    // At most one cell per byte and one more.
    const std::size_t most = line.end - line.begin + 1;
    if (m_cellEndCount + most > m_cellEndCapacity) {
        std::uint32_t* ends = m_cellEnds.release();
        std::size_t capacity = m_cellEndCapacity;
        resize(ends, capacity, std::max({ capacity * 2, m_cellEndCount + most, std::size_t { 64 } }));
        m_cellEnds.reset(ends);
        m_cellEndCapacity = capacity;
    }
    std::uint32_t* out = m_cellEnds.get() + m_cellEndCount;
    const unsigned char* text = m_text.get();
    std::uint32_t at = line.begin;
    std::uint32_t n = 0;
#if defined(__SSE2__)
    for (; at + 16 <= line.end; at += 16) {
        unsigned commas = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at)), _mm_set1_epi8(','))));
        for (; commas != 0; commas &= commas - 1u)
            out[n++] = at + static_cast<std::uint32_t>(std::countr_zero(commas));
    }
#endif
    for (; at < line.end; ++at)
        if (text[at] == ',')
            out[n++] = at;
    if (n == 0 || out[n - 1] + 1 < line.end)
        out[n++] = line.end;
    cells = { static_cast<std::uint32_t>(m_cellEndCount), n };
    m_cellEndCount += n;
    return cells;
}

CsvUtil::Table CsvUtil::Table::fromText(std::string_view text)
{
    return cut(reinterpret_cast<const unsigned char*>(text.data()), text.size(), false);
}

CsvUtil::Table CsvUtil::Table::fromStoredBytes(const std::vector<unsigned char>& bytes)
{
    return cut(bytes.data(), bytes.size(), true);
}

CsvUtil::Table CsvUtil::Table::fromFile(std::string_view name)
{
    // Each piece is unscrambled and its lines noted into the text as it comes, while it is still
    // in cache, instead of in a second pass over the whole file.
    Text text;
    std::size_t capacity = 0;
    std::size_t stored = 0;
    std::optional<Cutter> cutter;
    core_detail::StoredTextWalk<core_detail::StoredForm::Scrambled> walk;
    bool tooLarge = false;
    const bool read = platform::FileUtils::getInstance()->readFilePieces(
        name,
        [&](std::size_t size) {
            capacity = std::max<std::size_t>(std::min(size, kMostBytes), 1);
            text = newText(capacity);
            cutter.emplace(capacity);
        },
        [&](std::span<const unsigned char> piece) {
            if (tooLarge || piece.size() > kMostBytes - stored) {
                tooLarge = true;
                return;
            }
            // A file that grew since its size was taken gets more room.
            if (stored + piece.size() > capacity) {
                unsigned char* block = text.release();
                resize(block, capacity, std::max(capacity * 2, stored + piece.size()));
                text.reset(block);
            }
            walk.take(piece.data(), piece.size(), text.get(), *cutter);
            stored += piece.size();
        });
    if (!read || tooLarge || !cutter)
        return {};
    return cutter->finish(std::move(text), walk.length(), true);
}

std::string_view CsvUtil::Table::cell(int row, int col) const
{
    if (row < 0 || col < 0 || static_cast<std::size_t>(row) >= m_rowCount)
        return {};
    const Cells& cells = cellsOf(static_cast<std::size_t>(row));
    if (static_cast<std::uint32_t>(col) >= cells.count)
        return {};
    const std::size_t index = cells.first + static_cast<std::size_t>(col);
    const std::uint32_t begin = col == 0 ? m_rows[row].begin : m_cellEnds[index - 1] + 1;
    return std::string_view(reinterpret_cast<const char*>(m_text.get()) + begin, m_cellEnds[index] - begin);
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
