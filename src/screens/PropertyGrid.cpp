// The property sheet's value grid: rows, titles and value texts.
#include "screens/PropertyGrid.h"

#include "core/QbFunc.h"
#include "model/RoleV2.h"

namespace property {

namespace {

// Maps the sixteen values of a role to places in a grid and writes their texts. A value is known
// by its row and a title by its position, and this table ties the two: the index is the position
// and the entry the row, so position 3 shows row 1. Texts are built from the role on each call and
// nothing is stored.
constexpr int kRefreshRowOfPosition[kGridRows] = { 10, 12, 9, 1, 3, 5, 7, 14, 11, 13, 0, 2, 4, 6, 8, 15 };

} // namespace

// Searches the table from entry back to index: row 9 is found at position 2. Each row occurs once,
// so the first match is the only one; a row outside 0 to 15 gives -1.
int gridPositionOfRow(int row)
{
    for (int position = 0; position < kGridRows; ++position)
        if (kRefreshRowOfPosition[position] == row)
            return position;
    return -1;
}

int gridTitleRow(int position)
{
    // Positions 7 and 15, where rows 14 and 15 are drawn, take titles from outside the run that
    // starts at 597.
    if (position == 7)
        return 613;
    if (position == 15)
        return 614;
    return 597 + position;
}

std::string withBonus(const std::string& value, int bonus)
{
    if (bonus > 0)
        return value + "+" + std::to_string(bonus);
    // The number brings its own minus sign, so "20" with -5 becomes "20-5".
    if (bonus < 0)
        return value + std::to_string(bonus);
    return value;
}

std::string gridValue(const RoleV2& role, int row, int sheetType)
{
    const int skin = role.getSkinPlus();
    // The equipment and skin bonuses are summed before the sign is chosen, so 3 and -3 cancel and
    // no bonus is shown.
    auto ability = [&](int value, int type, bool withSkin) {
        return withBonus(std::to_string(value), role.getValueOnlyEqu(type) + (withSkin ? skin : 0));
    };
    auto pool = [&](int now, int max, int type) {
        const std::string text
            = sheetType == 3 ? std::to_string(now) + "/" + std::to_string(max) : std::to_string(max);
        return withBonus(text, role.getValueOnlyEqu(type));
    };
    switch (row) {
    case 0:
        return pool(role.m_nMp, role.m_nMaxMp, 0);
    case 1:
        return ability(role.m_nAttack, 1, true);
    case 2:
        return ability(role.m_nDefence, 2, true);
    case 3:
        return ability(role.m_nFarAttack, 3, true);
    case 4:
        return ability(role.m_nFarDefence, 4, true);
    case 5:
        return ability(role.m_nCeAttack, 5, true);
    case 6:
        return ability(role.m_nCeDefence, 6, true);
    case 7:
        return ability(role.m_nSpeed, 7, false);
    case 8:
        return ability(role.m_nLucky, 8, false);
    case 9:
        return pool(role.m_nHp, role.m_nMaxHp, 9);
    case 10:
        return role.getName();
    case 11:
        return role.getLvKindName(false);
    case 12:
        return std::to_string(role.m_nExp);
    case 13:
        return std::to_string(role.m_nMingSheng);
    case 14:
        return role.getKezhiString() + QbFunc::getDataEnv(137);
    case 15:
        return role.getDiKangString() + QbFunc::getDataEnv(138);
    default:
        return {};
    }
}

} // namespace property
