// The enemy side of a battle against another player's army, read from the opponent team text.
#pragma once

#include "model/QbRoleData.h"
#include "platform/RefPtr.h"

#include <string_view>
#include <vector>

// The opponent team text (string slot 9) is "#"-separated: section 0 is the side's header
// (read by the enemy team record, not here), each further section one role. A section of
// fewer than 51 "_" fields is short (name, role type, level, -, two slot values); a longer
// one is a whole role save text. Short sections are placed by their place in the text
// (the first one in the last slot, the k-th, k >= 2, in slot k - 2), full ones by their
// fight number. A section that names no slot 0 to 4, a short one of fewer than 6 fields
// and a full one the role reader refuses are skipped; a text with no role section gives
// one default enemy. Every number the text carries is range-checked before it selects
// anything: a role type outside the role table becomes type 3.
namespace battle {

struct OnlineEnemy {
    enum class Form { Default, Short, Full };
    Form form = Form::Default;
    int section = 0; // 0-based place among the role sections: the figure's tag is 4000 + it
    int slot = 0;
    int type = 4; // role table row (short and default forms)
    int level = 1;
    std::string name;
    int value1 = 10, value2 = 5; // the enemy slot values
    int vipMark = 0;
    platform::RefPtr<QbRoleData> record; // full form only
    std::vector<int> skillIds; // full form: the role's skill numbers in its order
};

// In text order; two entries may name the same slot (the later one takes it).
[[nodiscard]] std::vector<OnlineEnemy> readOnlineOpponent(std::string_view teamText);
// The VIP mark a short section's level gives: below 100 none, 100 to 149 one, 150 and up two.
[[nodiscard]] int vipMarkOfLevel(int level);
// A skill list "12-7-30": each piece read as a number; an empty piece between two "-" is 0,
// a trailing "-" adds nothing.
[[nodiscard]] std::vector<int> skillIdList(std::string_view text);

} // namespace battle
