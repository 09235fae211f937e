// The role table (data file 2) and army name look-ups shared by the records and helpers.
#include "model/RoleTable.h"

#include "core/CsvUtil.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"

namespace model_detail {

namespace {

constexpr int kRoleTable = 2;

} // namespace

std::string armyName()
{
    return shQbEvn.getStringForKey("ARMY_NAME");
}

std::string roleTableName(int row)
{
    int language = QbFunc::getGInt(IntSlot::Language);
    int column = language == 1 ? 2 : language == 2 ? 49 : 50;
    CsvUtil* csv = QbFunc::getCsv();
    // Either condition ends the look-up before the table is touched, and the caller then gets an
    // empty name rather than a fallback from another row or language.
    if (row < 0 || csv == nullptr)
        return {};
    // The cell text is copied into a string of its own, so the name does not depend on the table's
    // storage.
    return std::string(csv->table(QbFunc::getEnvFileName(kRoleTable)).cell(row, column));
}

int roleTableInt(int row, int column)
{
    CsvUtil* csv = QbFunc::getCsv();
    if (row < 0 || csv == nullptr)
        return 0;
    return csv->getInt(row, column, QbFunc::getEnvFileName(kRoleTable));
}

int roleTableRowCount()
{
    CsvUtil* csv = QbFunc::getCsv();
    if (csv == nullptr)
        return 0;
    // Row 0 counts too, so the last row a caller can ask for is this result minus one.
    return static_cast<int>(csv->table(QbFunc::getEnvFileName(kRoleTable)).rowCount());
}

} // namespace model_detail
