// The camp battle's enemy side from one camp team record, as plain values.
#pragma once

#include "model/QbTeam.h"

#include <vector>

// A camp team has six member slots; members with a role row of 0 or less are skipped and
// the others are packed onto enemy places 0, 1, 2 ... in slot order, so a team with gaps
// stands on the first places. A role row outside the role table reads the table reader's
// empty values (name "", numbers 0), like the army battle's boss members.
namespace battle {

struct CampEnemy {
    int place = 0; // 0 to 5
    int roleRow = 0;
    int level = 1;
    int picture = 0; // the role's sheet: r + 500 for the special skins, else column 1 of the row
    std::vector<int> skillNumbers; // the member's skill text, "-"-joined numbers
};

[[nodiscard]] std::vector<CampEnemy> campEnemies(const QbTeam& team);
// Roles drawn with a special skin use picture r + 500.
[[nodiscard]] bool hasSpecialSkin(int roleRow);
// The background picture of a camp team, "bb%03d.png".
[[nodiscard]] std::string campBackground(const QbTeam& team);

} // namespace battle
