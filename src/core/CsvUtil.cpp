// Cutting data files into rows and cells, and the look-ups over them.
#include "core/CsvUtil.h"

#include "core/FieldList.h"
#include "core/FileLoadUtil.h"

#include <cstdlib>
#include <cstring>

CsvUtil::Table CsvUtil::Table::fromText(std::string text)
{
    Table table;
    // The offsets are 32-bit; a data file of 4 GiB or more is not one of ours.
    if (text.size() >= UINT32_MAX)
        return table;
    table.m_text = std::move(text);
    const char* data = table.m_text.data();
    const std::uint32_t size = static_cast<std::uint32_t>(table.m_text.size());
    table.m_rowStarts.push_back(0);
    std::uint32_t lineStart = 0;
    while (lineStart < size) {
        const void* newline = std::memchr(data + lineStart, '\n', size - lineStart);
        std::uint32_t lineEnd = newline ? static_cast<std::uint32_t>(static_cast<const char*>(newline) - data) : size;
        if (lineEnd > lineStart) {
            std::uint32_t cellStart = lineStart;
            for (std::uint32_t i = lineStart; i < lineEnd; ++i) {
                if (data[i] == ',') {
                    table.m_cells.push_back({cellStart, i - cellStart});
                    cellStart = i + 1;
                }
            }
            if (cellStart < lineEnd)
                table.m_cells.push_back({cellStart, lineEnd - cellStart});
            table.m_rowStarts.push_back(static_cast<std::uint32_t>(table.m_cells.size()));
        }
        lineStart = lineEnd + 1;
    }
    return table;
}

std::string_view CsvUtil::Table::cell(int row, int col) const
{
    if (row < 0 || col < 0 || static_cast<std::size_t>(row) >= rowCount())
        return {};
    std::size_t index = m_rowStarts[row] + static_cast<std::size_t>(col);
    if (index >= m_rowStarts[row + 1])
        return {};
    return std::string_view(m_text).substr(m_cells[index].begin, m_cells[index].length);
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
    m_files.emplace(name, Table::fromText(FileLoadUtil::getDataText(name)));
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
        found = m_files.emplace(file, Table::fromText(FileLoadUtil::getDataText(file))).first;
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
