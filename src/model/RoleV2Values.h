// The role figure's named role values, in the order a record fills them, and the runs of them the rules
// index.
#pragma once

#include "model/RoleV2.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace model_detail {

struct RoleValue {
    const char* name;
    int RoleV2::*member;
};

// Every role value a figure takes from a role record, by the record's names, in filling order.
inline constexpr RoleValue kRoleValues[] = {
    { "m_nFightFlag", &RoleV2::m_nFightFlag },
    { "m_nFightNo", &RoleV2::m_nFightNo },
    { "m_nSkillKind", &RoleV2::m_nSkillKind },
    { "m_nLevel", &RoleV2::m_nLevel },
    { "m_nKind", &RoleV2::m_nKind },
    { "m_nAttack", &RoleV2::m_nAttack },
    { "m_nDefence", &RoleV2::m_nDefence },
    { "m_nCeAttack", &RoleV2::m_nCeAttack },
    { "m_nCeDefence", &RoleV2::m_nCeDefence },
    { "m_nFarAttack", &RoleV2::m_nFarAttack },
    { "m_nFarDefence", &RoleV2::m_nFarDefence },
    { "m_nKnowledge", &RoleV2::m_nKnowledge },
    { "m_nSpeed", &RoleV2::m_nSpeed },
    { "m_nLucky", &RoleV2::m_nLucky },
    { "m_nWeaponID", &RoleV2::m_nWeaponID },
    { "m_nArmorID", &RoleV2::m_nArmorID },
    { "m_nShieldID", &RoleV2::m_nShieldID },
    { "m_nHelmetID", &RoleV2::m_nHelmetID },
    { "m_nAcceID", &RoleV2::m_nAcceID },
    { "m_nShoeID", &RoleV2::m_nShoeID },
    { "m_nLegID", &RoleV2::m_nLegID },
    { "m_nAcce2ID", &RoleV2::m_nAcce2ID },
    { "m_nAcce3ID", &RoleV2::m_nAcce3ID },
    { "m_nAcce4ID", &RoleV2::m_nAcce4ID },
    { "m_nAcce5ID", &RoleV2::m_nAcce5ID },
    { "m_nAcce6ID", &RoleV2::m_nAcce6ID },
    { "m_nYubei1", &RoleV2::m_nYubei1 },
    { "m_nYubei2", &RoleV2::m_nYubei2 },
    { "m_nYubei3", &RoleV2::m_nYubei3 },
    { "m_nYubei4", &RoleV2::m_nYubei4 },
    { "m_nTianFu1", &RoleV2::m_nTianFu1 },
    { "m_nTianFu2", &RoleV2::m_nTianFu2 },
    { "m_nTianFu3", &RoleV2::m_nTianFu3 },
    { "m_nTianFu4", &RoleV2::m_nTianFu4 },
    { "m_nTianFu5", &RoleV2::m_nTianFu5 },
    { "m_nTianFu6", &RoleV2::m_nTianFu6 },
    { "m_nTianFu7", &RoleV2::m_nTianFu7 },
    { "m_nTianFu8", &RoleV2::m_nTianFu8 },
    { "m_nTianFu9", &RoleV2::m_nTianFu9 },
    { "m_nYuanSu1", &RoleV2::m_nYuanSu1 },
    { "m_nYuanSu2", &RoleV2::m_nYuanSu2 },
    { "m_nYuanSu3", &RoleV2::m_nYuanSu3 },
    { "m_nYuanSu4", &RoleV2::m_nYuanSu4 },
    { "m_nYuanSu5", &RoleV2::m_nYuanSu5 },
    { "m_nYuanSu6", &RoleV2::m_nYuanSu6 },
    { "m_nYuanSu7", &RoleV2::m_nYuanSu7 },
    { "m_nAttackType", &RoleV2::m_nAttackType },
    { "m_nExp", &RoleV2::m_nExp },
    { "m_nMingSheng", &RoleV2::m_nMingSheng },
    { "m_nOldID", &RoleV2::m_nOldID },
    { "m_nPartyID", &RoleV2::m_nPartyID },
    { "m_nSurrend1", &RoleV2::m_nSurrend1 },
    { "m_nSurrend2", &RoleV2::m_nSurrend2 },
    { "m_nSurrend3", &RoleV2::m_nSurrend3 },
    { "m_nSurrend4", &RoleV2::m_nSurrend4 },
    { "m_nSound1", &RoleV2::m_nSound1 },
    { "m_nSound2", &RoleV2::m_nSound2 },
    { "waza1", &RoleV2::waza1 },
    { "waza2", &RoleV2::waza2 },
    { "waza3", &RoleV2::waza3 },
    { "waza4", &RoleV2::waza4 },
    { "waza5", &RoleV2::waza5 },
    { "waza6", &RoleV2::waza6 },
    { "waza7", &RoleV2::waza7 },
    { "waza8", &RoleV2::waza8 },
    { "waza9", &RoleV2::waza9 },
    { "waza10", &RoleV2::waza10 },
    { "waza11", &RoleV2::waza11 },
    { "waza12", &RoleV2::waza12 },
    { "m_nSingleExp1", &RoleV2::m_nSingleExp1 },
    { "m_nSingleExp2", &RoleV2::m_nSingleExp2 },
    { "m_nSingleExp3", &RoleV2::m_nSingleExp3 },
    { "m_nSingleExp4", &RoleV2::m_nSingleExp4 },
    { "m_nSingleExp5", &RoleV2::m_nSingleExp5 },
    { "m_nSingleExp6", &RoleV2::m_nSingleExp6 },
    { "m_nWin", &RoleV2::m_nWin },
    { "m_nFail", &RoleV2::m_nFail },
    { "m_nSkillCount1", &RoleV2::m_nSkillCount1 },
    { "m_nSkillCount2", &RoleV2::m_nSkillCount2 },
    { "m_nSkillCount3", &RoleV2::m_nSkillCount3 },
    { "m_nSkillCount4", &RoleV2::m_nSkillCount4 },
    { "m_nSkillCount5", &RoleV2::m_nSkillCount5 },
    { "m_nSkillCount6", &RoleV2::m_nSkillCount6 },
    { "m_nSkillCount7", &RoleV2::m_nSkillCount7 },
    { "m_nSkillCount8", &RoleV2::m_nSkillCount8 },
    { "m_nSkillCount9", &RoleV2::m_nSkillCount9 },
    { "m_nSkillCount10", &RoleV2::m_nSkillCount10 },
    { "m_nSkillCount11", &RoleV2::m_nSkillCount11 },
    { "m_nSkillCount12", &RoleV2::m_nSkillCount12 },
    { "m_nSkillCount13", &RoleV2::m_nSkillCount13 },
    { "m_nSkillCount14", &RoleV2::m_nSkillCount14 },
    { "m_nSkillCount15", &RoleV2::m_nSkillCount15 },
    { "m_nSkillCount16", &RoleV2::m_nSkillCount16 },
    { "m_nSkillCount17", &RoleV2::m_nSkillCount17 },
    { "m_nSkillCount18", &RoleV2::m_nSkillCount18 },
    { "m_nSkillCount19", &RoleV2::m_nSkillCount19 },
    { "m_nSkillCount20", &RoleV2::m_nSkillCount20 },
};

// `count` values of kRoleValues from the named one; a name or length the table lacks does not compile.
consteval std::span<const RoleValue> roleValues(std::string_view first, std::size_t count)
{
    for (std::size_t i = 0; i < std::size(kRoleValues); ++i) {
        if (first == kRoleValues[i].name) {
            if (i + count > std::size(kRoleValues))
                throw "run past the end of the role values";
            return std::span<const RoleValue>(kRoleValues).subspan(i, count);
        }
    }
    throw "no role value of that name";
}

// The runs the write-back and the rules use.
inline constexpr std::span<const RoleValue> kNineAbilities = roleValues("m_nAttack", 9); // attack ... luck
inline constexpr std::span<const RoleValue> kTechniques = roleValues("waza1", 12);
inline constexpr std::span<const RoleValue> kTechniquesAndTraining = roleValues("waza1", 18);
inline constexpr std::span<const RoleValue> kTrainingCounters = roleValues("m_nSingleExp1", 6);
inline constexpr std::span<const RoleValue> kFightRecord
    = roleValues("m_nWin", 22); // wins, fails, skill uses
inline constexpr std::span<const RoleValue> kSkillCounts = roleValues("m_nSkillCount1", 20);

// The member at `index` of a run; null outside it.
inline int RoleV2::*memberAt(std::span<const RoleValue> run, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < run.size()
        ? run[static_cast<std::size_t>(index)].member
        : nullptr;
}

} // namespace model_detail
