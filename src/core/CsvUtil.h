// The table store: the data files cut into rows of comma-separated cells, looked up by file, row and column.
#pragma once

#include "platform/Geometry.h"
#include "platform/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A file becomes rows: one row per non-empty line (rows numbered from 0), each
// line cut at "," with StringUtil's rule, so an empty cell between commas stays
// and an empty last cell (a line ending in ",") is dropped. There is no quoting.
// A file is read on its first look-up and then kept; loading a name again keeps
// the rows it has. A missing or unreadable file is a table without rows.
//
// Look-ups never read outside a table: a row outside it, a negative column or a
// column beyond the row's last cell give the empty text (so getInt gives 0).
// Main thread only; no lock.
class CsvUtil : public platform::Ref {
public:
    // One file's rows, kept as one text and where each row's text lies. A row is cut into
    // cells on its first look-up (main thread only, as the store): loading a table is then
    // one pass that unscrambles the file and notes its lines.
    class Table {
    public:
        Table() = default;
        // Cuts a cleaned text (FileLoadUtil::getDataText) into rows.
        [[nodiscard]] static Table fromText(std::string_view text);
        // Reads, unscrambles, cleans and cuts a data file, each piece as it is read; no rows when
        // it is missing or unreadable.
        [[nodiscard]] static Table fromFile(std::string_view name);
        // The same over the stored bytes of a data file, in one pass.
        [[nodiscard]] static Table fromStoredBytes(const std::vector<unsigned char>& bytes);

        [[nodiscard]] std::size_t rowCount() const { return m_rowCount; }
        [[nodiscard]] std::size_t cellCount(std::size_t row) const
        {
            return row < m_rowCount ? cellsOf(row).count : 0;
        }
        // Empty for a cell the table does not have.
        [[nodiscard]] std::string_view cell(int row, int col) const;

    private:
        // A row's text: from its first byte up to (not including) its newline.
        struct Line {
            std::uint32_t begin;
            std::uint32_t end;
        };
        // A cut row's cells: their ends, from m_cellEnds[first] on.
        struct Cells {
            std::uint32_t first;
            std::uint32_t count;
        };
        static constexpr std::uint32_t kNotCut = UINT32_MAX;
        // The most stored bytes a data file has: its text's offsets are 32-bit, and the walk
        // takes less than 2 GiB.
        static constexpr std::size_t kMostBytes = INT32_MAX;
        // Notes the lines while the walk over a file's bytes goes (CsvUtil.cpp).
        class Cutter;
        static Table cut(const unsigned char* bytes, std::size_t n, bool scrambled);
        const Cells& cellsOf(std::size_t row) const;
        // The arrays are malloc'd, so that they can grow with realloc (and the text is not
        // zeroed before it is written).
        struct FreeDeleter {
            void operator()(void* block) const;
        };

        using Text = std::unique_ptr<unsigned char[], FreeDeleter>;
        // Room for a text of `bytes` bytes (at least one, so that an empty file has one too).
        static Text newText(std::size_t bytes);

        Text m_text;
        std::unique_ptr<Line[], FreeDeleter> m_rows;
        std::size_t m_rowCount = 0;
        // Filled as rows are looked up: per row, where its cells are (kNotCut before); then
        // the cells' end offsets, one "," (or the row's end) each.
        mutable std::unique_ptr<Cells[], FreeDeleter> m_cells;
        mutable std::unique_ptr<std::uint32_t[], FreeDeleter> m_cellEnds;
        mutable std::size_t m_cellEndCount = 0;
        mutable std::size_t m_cellEndCapacity = 0;
    };

    CsvUtil() = default;
    // A new store, autoreleased.
    static CsvUtil* create();
    // A shared store made on first use; the game keeps its own (QbFunc::getCsv).
    static CsvUtil* sharedCsvUtil();

    // Empties the store; true.
    bool init();
    void loadFile(const std::string& name);
    void releaseFile(const std::string& name);
    // Empties the whole store; the name is not used.
    void releaseAllQB(const std::string& unused);

    [[nodiscard]] std::string get(int row, int col, const std::string& file);
    // atoi and atof of get.
    [[nodiscard]] int getInt(int row, int col, const std::string& file);
    [[nodiscard]] float getFloat(int row, int col, const std::string& file);
    // (rows, cells of row 0); loads the file first when needed.
    [[nodiscard]] platform::Size getFileRowColNum(const std::string& file);
    // The first row whose cell col equals value byte for byte, or -1.
    [[nodiscard]] int findValueInWithLine(const std::string& value, int col, const std::string& file);

    // The table of a file, loaded on first use; valid until that file is released.
    [[nodiscard]] const Table& table(const std::string& file);
    [[nodiscard]] bool hasFile(std::string_view file) const { return m_files.find(file) != m_files.end(); }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view> {}(name); }
    };
    std::unordered_map<std::string, Table, NameHash, std::equal_to<>> m_files;
};
