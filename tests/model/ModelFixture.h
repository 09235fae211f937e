// A started core with a role table and data rows, empty record arrays, and role texts built from values.
#pragma once

#include "core/CoreFixture.h"
#include "core/QbEnv.h"
#include "model/GlobalArrays.h"
#include "model/QbRoleData.h"

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace modeltest {

// A role text as the server sends it: 124 numbers (0 unless named), the
// registration date and the skill list.
inline std::string roleText(std::initializer_list<std::pair<const char*, int>> values,
    const std::string& date = "d", const std::string& skills = "1-2")
{
    std::vector<int> numbers(QbRoleData::kValueCount, 0);
    for (const auto& [name, value] : values) {
        int index = QbRoleData::indexOfValue(name);
        EXPECT_GE(index, 0) << name;
        if (index >= 0)
            numbers[static_cast<std::size_t>(index)] = value;
    }
    std::string text;
    for (int number : numbers)
        text += std::to_string(number) + "_";
    return text + date + "_" + skills;
}

// "a_b_c" from pieces.
inline std::string joined(const std::vector<std::string>& pieces, char separator)
{
    std::string text;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        text += (i > 0 ? std::string(1, separator) : std::string()) + pieces[i];
    return text;
}

} // namespace modeltest

// Record arrays that start and end empty, for tests that need no started core.
class RecordArraysFixture : public ::testing::Test {
protected:
    void SetUp() override { resetGlobalState(); }
    void TearDown() override { resetGlobalState(); }
};

// The core started on a temporary asset folder, with data table 1 rows and a role table
// (data file 2) set beforehand; every record array starts and ends empty.
class ModelFixture : public CoreFixture {
protected:
    struct RoleType {
        int picture = 0;
        std::string name1, name2, name3;
        int skillKind = 0;
        int kind = 0;
    };

    void setRoleType(int row, RoleType type) { m_roleTypes[row] = std::move(type); }

    // Starts the core, then sets the language slot (the start-up picks its own).
    void startModel(int language = 1)
    {
        writeRoleTable();
        start();
        QbFunc::setGInt(IntSlot::Language, language);
    }

private:
    void writeRoleTable()
    {
        int last = m_roleTypes.empty() ? 0 : m_roleTypes.rbegin()->first;
        std::string text;
        for (int row = 0; row <= last; ++row) {
            RoleType type;
            if (auto found = m_roleTypes.find(row); found != m_roleTypes.end())
                type = found->second;
            std::vector<std::string> cells(51, "0");
            cells[0] = std::to_string(row);
            cells[1] = std::to_string(type.picture);
            cells[2] = type.name1;
            cells[3] = std::to_string(type.skillKind);
            cells[5] = std::to_string(type.kind);
            cells[49] = type.name2;
            cells[50] = type.name3.empty() ? "-" : type.name3;
            text += modeltest::joined(cells, ',') + "\n";
        }
        writeAsset("dvqaqb002.pge", QbFunc::scramble(text, 2));
    }

    std::map<int, RoleType> m_roleTypes;
};
