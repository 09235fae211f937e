// Look-ups of the role table (data file 2) and the army name that several records share.
#pragma once

#include <string>

namespace model_detail {

// The army's name from the settings store.
std::string armyName();
// The role type's name in the current language: column 2, 49 or 50 of row `row`
// for language 1, 2 or any other. Empty for a negative row or one the table does not have.
std::string roleTableName(int row);
// An integer cell of the role table; 0 for a row or column the table does not have.
int roleTableInt(int row, int column);
// Number of rows of the role table (row 0 included).
int roleTableRowCount();

} // namespace model_detail
