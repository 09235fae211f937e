// The camp battle's enemy side from a camp team record.
#include "battle/CampLineUp.h"

#include "battle/OnlineOpponent.h"
#include "core/QbFunc.h"
#include "model/QbFuncRecords.h"

#include <algorithm>
#include <array>

namespace battle {

bool hasSpecialSkin(int roleRow)
{
    static constexpr std::array kSkins { 70, 71, 75, 76, 77, 78, 79, 80, 86, 92, 99, 103, 108, 117, 145, 269,
        280, 281, 282, 283, 284 };
    return std::find(kSkins.begin(), kSkins.end(), roleRow) != kSkins.end();
}

std::vector<CampEnemy> campEnemies(const QbTeam& team)
{
    std::vector<CampEnemy> enemies;
    for (const QbTeam::Slot& member : team.m_aSlot) {
        if (member.m_nRoleRow <= 0)
            continue;
        CampEnemy enemy;
        // The place is the count of enemies kept so far, which closes gaps: role rows 12, 0, 70
        // stand on places 0 and 1.
        enemy.place = static_cast<int>(enemies.size());
        enemy.roleRow = member.m_nRoleRow;
        enemy.level = member.m_nLevel;
        // Role row 70 is in the skin list and gets picture 570; a row outside it asks the role
        // table.
        enemy.picture = hasSpecialSkin(member.m_nRoleRow) ? member.m_nRoleRow + 500
                                                          : QbFunc::GetBmpNo(member.m_nRoleRow);
        // Without skill text the list stays empty.
        if (!member.m_sSkill.empty())
            enemy.skillNumbers = skillIdList(member.m_sSkill);
        enemies.push_back(std::move(enemy));
    }
    return enemies;
}

// Background 7 gives "bb007.png"; the width is a minimum, so larger numbers keep their digits.
std::string campBackground(const QbTeam& team)
{
    return QbFunc::QbFormat("bb%03d.png", team.m_nBackground);
}

} // namespace battle
