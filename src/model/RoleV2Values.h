// The role figure's named role values, in the order a record fills them, and the runs of them the rules
// index.
#pragma once

#include "model/RoleFigureValues.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace model_detail {

// Ties the name a record uses for a value to the figure's member that holds it. Code can then copy
// values in a loop, or write one back by name as plusSingleAbility() does, without a branch for
// each value.
struct RoleValue {
    const char* name;
    // A pointer to member, not an address: it needs a figure to give a value, as in
    // figure.*value.member, so one constant table serves all figures.
    int RoleFigureValues::*member;
};

// Every role value a figure takes from a role record, by the record's names, in filling order.
inline constexpr RoleValue kRoleValues[] = {
    { "m_nFightFlag", &RoleFigureValues::m_nFightFlag },
    { "m_nFightNo", &RoleFigureValues::m_nFightNo },
    { "m_nSkillKind", &RoleFigureValues::m_nSkillKind },
    { "m_nLevel", &RoleFigureValues::m_nLevel },
    { "m_nKind", &RoleFigureValues::m_nKind },
    { "m_nAttack", &RoleFigureValues::m_nAttack },
    { "m_nDefence", &RoleFigureValues::m_nDefence },
    { "m_nCeAttack", &RoleFigureValues::m_nCeAttack },
    { "m_nCeDefence", &RoleFigureValues::m_nCeDefence },
    { "m_nFarAttack", &RoleFigureValues::m_nFarAttack },
    { "m_nFarDefence", &RoleFigureValues::m_nFarDefence },
    { "m_nKnowledge", &RoleFigureValues::m_nKnowledge },
    { "m_nSpeed", &RoleFigureValues::m_nSpeed },
    { "m_nLucky", &RoleFigureValues::m_nLucky },
    { "m_nWeaponID", &RoleFigureValues::m_nWeaponID },
    { "m_nArmorID", &RoleFigureValues::m_nArmorID },
    { "m_nShieldID", &RoleFigureValues::m_nShieldID },
    { "m_nHelmetID", &RoleFigureValues::m_nHelmetID },
    { "m_nAcceID", &RoleFigureValues::m_nAcceID },
    { "m_nShoeID", &RoleFigureValues::m_nShoeID },
    { "m_nLegID", &RoleFigureValues::m_nLegID },
    { "m_nAcce2ID", &RoleFigureValues::m_nAcce2ID },
    { "m_nAcce3ID", &RoleFigureValues::m_nAcce3ID },
    { "m_nAcce4ID", &RoleFigureValues::m_nAcce4ID },
    { "m_nAcce5ID", &RoleFigureValues::m_nAcce5ID },
    { "m_nAcce6ID", &RoleFigureValues::m_nAcce6ID },
    { "m_nYubei1", &RoleFigureValues::m_nYubei1 },
    { "m_nYubei2", &RoleFigureValues::m_nYubei2 },
    { "m_nYubei3", &RoleFigureValues::m_nYubei3 },
    { "m_nYubei4", &RoleFigureValues::m_nYubei4 },
    { "m_nTianFu1", &RoleFigureValues::m_nTianFu1 },
    { "m_nTianFu2", &RoleFigureValues::m_nTianFu2 },
    { "m_nTianFu3", &RoleFigureValues::m_nTianFu3 },
    { "m_nTianFu4", &RoleFigureValues::m_nTianFu4 },
    { "m_nTianFu5", &RoleFigureValues::m_nTianFu5 },
    { "m_nTianFu6", &RoleFigureValues::m_nTianFu6 },
    { "m_nTianFu7", &RoleFigureValues::m_nTianFu7 },
    { "m_nTianFu8", &RoleFigureValues::m_nTianFu8 },
    { "m_nTianFu9", &RoleFigureValues::m_nTianFu9 },
    { "m_nYuanSu1", &RoleFigureValues::m_nYuanSu1 },
    { "m_nYuanSu2", &RoleFigureValues::m_nYuanSu2 },
    { "m_nYuanSu3", &RoleFigureValues::m_nYuanSu3 },
    { "m_nYuanSu4", &RoleFigureValues::m_nYuanSu4 },
    { "m_nYuanSu5", &RoleFigureValues::m_nYuanSu5 },
    { "m_nYuanSu6", &RoleFigureValues::m_nYuanSu6 },
    { "m_nYuanSu7", &RoleFigureValues::m_nYuanSu7 },
    { "m_nAttackType", &RoleFigureValues::m_nAttackType },
    { "m_nExp", &RoleFigureValues::m_nExp },
    { "m_nMingSheng", &RoleFigureValues::m_nMingSheng },
    { "m_nOldID", &RoleFigureValues::m_nOldID },
    { "m_nPartyID", &RoleFigureValues::m_nPartyID },
    { "m_nSurrend1", &RoleFigureValues::m_nSurrend1 },
    { "m_nSurrend2", &RoleFigureValues::m_nSurrend2 },
    { "m_nSurrend3", &RoleFigureValues::m_nSurrend3 },
    { "m_nSurrend4", &RoleFigureValues::m_nSurrend4 },
    { "m_nSound1", &RoleFigureValues::m_nSound1 },
    { "m_nSound2", &RoleFigureValues::m_nSound2 },
    { "waza1", &RoleFigureValues::waza1 },
    { "waza2", &RoleFigureValues::waza2 },
    { "waza3", &RoleFigureValues::waza3 },
    { "waza4", &RoleFigureValues::waza4 },
    { "waza5", &RoleFigureValues::waza5 },
    { "waza6", &RoleFigureValues::waza6 },
    { "waza7", &RoleFigureValues::waza7 },
    { "waza8", &RoleFigureValues::waza8 },
    { "waza9", &RoleFigureValues::waza9 },
    { "waza10", &RoleFigureValues::waza10 },
    { "waza11", &RoleFigureValues::waza11 },
    { "waza12", &RoleFigureValues::waza12 },
    { "m_nSingleExp1", &RoleFigureValues::m_nSingleExp1 },
    { "m_nSingleExp2", &RoleFigureValues::m_nSingleExp2 },
    { "m_nSingleExp3", &RoleFigureValues::m_nSingleExp3 },
    { "m_nSingleExp4", &RoleFigureValues::m_nSingleExp4 },
    { "m_nSingleExp5", &RoleFigureValues::m_nSingleExp5 },
    { "m_nSingleExp6", &RoleFigureValues::m_nSingleExp6 },
    { "m_nWin", &RoleFigureValues::m_nWin },
    { "m_nFail", &RoleFigureValues::m_nFail },
    { "m_nSkillCount1", &RoleFigureValues::m_nSkillCount1 },
    { "m_nSkillCount2", &RoleFigureValues::m_nSkillCount2 },
    { "m_nSkillCount3", &RoleFigureValues::m_nSkillCount3 },
    { "m_nSkillCount4", &RoleFigureValues::m_nSkillCount4 },
    { "m_nSkillCount5", &RoleFigureValues::m_nSkillCount5 },
    { "m_nSkillCount6", &RoleFigureValues::m_nSkillCount6 },
    { "m_nSkillCount7", &RoleFigureValues::m_nSkillCount7 },
    { "m_nSkillCount8", &RoleFigureValues::m_nSkillCount8 },
    { "m_nSkillCount9", &RoleFigureValues::m_nSkillCount9 },
    { "m_nSkillCount10", &RoleFigureValues::m_nSkillCount10 },
    { "m_nSkillCount11", &RoleFigureValues::m_nSkillCount11 },
    { "m_nSkillCount12", &RoleFigureValues::m_nSkillCount12 },
    { "m_nSkillCount13", &RoleFigureValues::m_nSkillCount13 },
    { "m_nSkillCount14", &RoleFigureValues::m_nSkillCount14 },
    { "m_nSkillCount15", &RoleFigureValues::m_nSkillCount15 },
    { "m_nSkillCount16", &RoleFigureValues::m_nSkillCount16 },
    { "m_nSkillCount17", &RoleFigureValues::m_nSkillCount17 },
    { "m_nSkillCount18", &RoleFigureValues::m_nSkillCount18 },
    { "m_nSkillCount19", &RoleFigureValues::m_nSkillCount19 },
    { "m_nSkillCount20", &RoleFigureValues::m_nSkillCount20 },
};

// `count` values of kRoleValues from the named one; a name or length the table lacks does not compile.
consteval std::span<const RoleValue> roleValues(std::string_view first, std::size_t count)
{
    // The search runs while compiling and costs nothing at run time. The first row with the name
    // wins. A run is simply the rows that follow it, so the order of kRoleValues matters: a row
    // inserted between m_nAttack and m_nLucky would push luck out of the nine abilities, and the
    // compiler would not object, as only the first name and the length are checked.
    for (std::size_t i = 0; i < std::size(kRoleValues); ++i) {
        if (first == kRoleValues[i].name) {
            // The run may end exactly at the table's end. The twenty skill counts do so: they are
            // the last twenty rows, and asking for 21 would stop the build.
            if (i + count > std::size(kRoleValues))
                throw "run past the end of the role values";
            // The span only views kRoleValues, which lives for the whole program, so the runs
            // below stay valid and copy no rows.
            return std::span<const RoleValue>(kRoleValues).subspan(i, count);
        }
    }
    // Reaching a throw during constant evaluation is a compile error, so a misspelt or renamed
    // value is caught by the build, not at run time.
    throw "no role value of that name";
}

// The runs the write-back and the rules use.
inline constexpr std::span<const RoleValue> kNineAbilities = roleValues("m_nAttack", 9); // attack ... luck
// Index 0 is waza1 and index 11 is waza12, so a slot counted from 0 can be used directly.
inline constexpr std::span<const RoleValue> kTechniques = roleValues("waza1", 12);
// The 12 techniques followed by the 6 training counters, which relies on m_nSingleExp1 standing
// right after waza12 in the table.
inline constexpr std::span<const RoleValue> kTechniquesAndTraining = roleValues("waza1", 18);
// The same rows as the last six of the run above: index 0 here is index 12 there.
inline constexpr std::span<const RoleValue> kTrainingCounters = roleValues("m_nSingleExp1", 6);
// Two battle counters and twenty skill counts, 2 + 20 = 22, up to the last row of the table.
inline constexpr std::span<const RoleValue> kFightRecord
    = roleValues("m_nWin", 22); // wins, fails, skill uses
// The run above without its first two rows, so a skill index starts at 0 here: index 0 is
// m_nSkillCount1, which is index 2 in kFightRecord.
inline constexpr std::span<const RoleValue> kSkillCounts = roleValues("m_nSkillCount1", 20);

// The member at `index` of a run; null outside it.
inline int RoleFigureValues::*memberAt(std::span<const RoleValue> run, int index)
{
    // The sign is tested before the index is cast to an unsigned type. For kTechniques, 11 gives
    // waza12, while 12 and -1 give null. A caller must test the result before applying it to a
    // figure, because using a null member pointer is undefined behaviour.
    return index >= 0 && static_cast<std::size_t>(index) < run.size()
        ? run[static_cast<std::size_t>(index)].member
        : nullptr;
}

} // namespace model_detail
