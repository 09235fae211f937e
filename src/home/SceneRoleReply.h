// The scene-role reply ("qb_sh_scenerole") read apart from the scene: point balances, guarded exits, boss
// records.
#pragma once

#include "core/FieldList.h"
#include "model/GlobalArrays.h"
#include "model/QbBossData.h"

#include <string>

// Field 2 and 3 are the two point balances, field 4 the guarded exits ("_"-joined area
// numbers), and every field from 5 up to the one before the last is one boss record; a record
// that does not parse is dropped. The frame has already refused a success reply under 5 fields.
struct SceneRoleReply {
    int points1 = 0;
    int points2 = 0;
    std::string exits;
    RecordArray<QbBossData> bosses;
};

[[nodiscard]] SceneRoleReply readSceneRoleReply(const FieldList& fields);
