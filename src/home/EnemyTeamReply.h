// The enemy-team replies ("qb_sh_etd", "enemyteamdatacity"): read whole, then applied in their fixed order.
#pragma once

#include "core/FieldList.h"

#include <cstddef>

// Both replies hand the coming battle's opponent to the battle layers through the numbered
// slots, the settings store and G_aBossData. A code-0 reply is read only when it has its
// fields (24 for an army's team, 22 for a city's garrison; field 22 and 23 exist only in the
// first); a shorter one changes nothing. Fields are read into locals first and then written
// in one pass: field 2, fields 4 to 19, field 3 (the team record, whose city parser reads the
// name, picture, battle kind and talk slots that 14 to 19 just wrote), then fields 20 to 23.
// A team text its parser rejects is dropped; everything else is still applied, so the battle
// starts with G_aBossData empty and refuses itself.
enum class EnemyTeamKind { Army, City };

struct EnemyTeamApplied {
    bool applied = false; // false: the reply was short and nothing changed
    bool teamAdded = false; // a record was appended to G_aBossData
    int field2 = 0; // kept, unused
};

[[nodiscard]] constexpr std::size_t enemyTeamMinFields(EnemyTeamKind kind)
{
    return kind == EnemyTeamKind::Army ? 24 : 22;
}

// fields: the whole reply, field 0 the code (not looked at). visitedCity goes to int slot 59
// after an army's team; a city garrison leaves slot 59 as the city war question set it.
EnemyTeamApplied applyEnemyTeamFields(EnemyTeamKind kind, const FieldList& fields, int visitedCity);
