// The role rules over a figure's values: experience, levels, abilities, battle power, equipment, training,
// skills.
#pragma once

#include "model/RoleFigureValues.h"

#include <array>
#include <string>

class QbRDataPlus;
class QbRoleData;
namespace model_detail {
struct RoleValue;
} // namespace model_detail

// The gains a role type makes by level, from its row of the role table: the per-level gains
// (columns 52 to 60, for attack, defence, ce attack, ce defence, far attack, far defence,
// knowledge, speed, luck) and the special gains (columns 6 to 11, each modulo 15, for the six
// attack and defence values in that order).
struct RoleLevelGains {
    std::array<int, 9> perLevel {};
    std::array<int, 6> special {};
};

// Functions over RoleFigureValues, so the battles, the role screens and the tests run them
// without a figure, scene, director or sound. RoleV2's members of the design's names forward
// here and add what reaches beyond the values: the write-through to the source record, the
// store and the process-wide experience totals.
//
// Gains: the rules that the design counts also add to a gains record (QbRDataPlus.h lists
// its positions). Numbers: every sum and product is held within 32 bits (core/Saturate.h).
// Indices: an index outside its range changes nothing and reads as each function says.
// Ability types: 0 MP, 1 attack, 2 defence, 3 far attack, 4 far defence, 5 ce attack,
// 6 ce defence, 7 speed, 8 luck, 9 HP. Technique slots 0 to 11 are waza1 to waza12.
namespace RoleRules {

// Filling from a role record: every role value by the record's names (without skill kind, kind
// and type row unless withTypeValues) and its VIP flag; then the level capped at the flag's
// maximum and the derived values with HP and MP full. Identity, enemy flag and picture stay.
void fillFromRecord(RoleFigureValues& v, const QbRoleData& record, bool withTypeValues);

// Experience and levels (GetLevelExp, chkLevelUp, levelUp, isFullLevel, GetAllowLevel, plusExp).
// The maximum level of the VIP flag: 99, 149 or 199.
[[nodiscard]] int maxLevel(const RoleFigureValues& v);
[[nodiscard]] bool isFullLevel(const RoleFigureValues& v);
[[nodiscard]] int allowedLevel(const RoleFigureValues& v, int level);
// Total experience at which a level is reached (level 1 needs 0, level 2 the kind's base); a
// level above the maximum counts as the maximum.
[[nodiscard]] int levelExp(const RoleFigureValues& v, int level);
// The gains of a role table row; a row or cell the table lacks gives 0.
[[nodiscard]] RoleLevelGains levelGainsOfRow(int row);
// One level up, refused (false) at the maximum of vipFlag. Every ability gain is also added
// to m_anLvUpPlus. Level-up gains raise an ability to at most kAbilityCap, the cap the role
// record sets for its abilities; one already above it is kept. With randomTechnique, one
// technique below 9 may rise by one (drawn with std::rand) while the twelve sum to 107 or less.
bool levelUp(
    RoleFigureValues& v, const RoleLevelGains& gains, QbRDataPlus& plus, bool randomTechnique, int vipFlag);
// Levels up while m_nExp reaches the next level; the levels gained (0 at the maximum, with
// nothing changed). The last gains are cleared first and added to gain positions 6 to 14.
int checkLevelUp(RoleFigureValues& v, const RoleLevelGains& gains, QbRDataPlus& plus);
// Experience won in battle: n raised by waza11, added to m_nExp and gain position 2; the
// amount added.
int addBattleExp(RoleFigureValues& v, QbRDataPlus& plus, int n);

// Derived values and battle power (setAb, CalPower, getBattlePower, setBattleAdjust, getSkinPlus).
// value raised 5 % a level by the technique of the slot, rounded up; unchanged for a technique
// level outside 1 to 9 or a slot outside 0 to 11.
[[nodiscard]] int calPower(const RoleFigureValues& v, int value, int slot);
// Maximum HP (at most 9999) and MP (at most 999), the eight battle values and the equipment
// bonus; with refill, current HP and MP become the maxima.
void setAb(RoleFigureValues& v, bool refill);
// The battle value of an ability type, at least 1 (1 for any other type).
[[nodiscard]] int battlePower(const RoleFigureValues& v, int type);
// Multiplies the adjust percentage of type 0 to 8 by percent, kept within 50 to 200.
void setBattleAdjust(RoleFigureValues& v, int type, int percent);
void initBattleAdjust(RoleFigureValues& v);
// The level for a special skin (picture 500 and above), else 0.
[[nodiscard]] int skinPlus(const RoleFigureValues& v);

// Equipment (caluEquPlus, caluEquPlusEnemy, getValueOnlyEqu, getValueWithEqu, getEquPlusString,
// addEquExp). An army role's bonus sums the owned items (G_aEquData) its twelve slots hold;
// an enemy's slots hold the bonuses themselves.
void sumOwnedEquipment(RoleFigureValues& v);
void sumEnemyEquipment(RoleFigureValues& v);
// 0 outside types 0 to 9.
[[nodiscard]] int equipmentOnly(const RoleFigureValues& v, int type);
[[nodiscard]] int valueWithEquipment(const RoleFigureValues& v, int type);
// The ten sums joined by "_" in type order.
[[nodiscard]] std::string equipmentText(const RoleFigureValues& v);
void addEquipmentExp(const RoleFigureValues& v, int n);

// Training (plusSingleExp, getSingleTimesNeed, isCanSingleUp, checkSingleExp, plusSingleAbility,
// plusSingleExpTotal). Training indices 0 to 5 are the counters m_nSingleExp1 to 6 of attack,
// defence, far attack, far defence, ce attack and ce defence.
int plusSingleExp(RoleFigureValues& v, QbRDataPlus& plus, int index, int n);
[[nodiscard]] int singleTimesNeed(const RoleFigureValues& v, int index);
[[nodiscard]] bool canSingleUp(const RoleFigureValues& v, int index);
// Below the maximum level, each counter that reached its need becomes one ability step (to at
// most kAbilityCap) and starts again.
void checkSingleExp(RoleFigureValues& v, QbRDataPlus& plus);
// Type 0 to 8 (attack, defence, far attack, far defence, ce attack, ce defence, knowledge,
// speed, luck) rises by n to at most kAbilityCap; the rise (0 for another type).
int plusSingleAbility(RoleFigureValues& v, QbRDataPlus& plus, int type, int n);
// The ability of a plusSingleAbility type, with its role record name; null for another type.
[[nodiscard]] const model_detail::RoleValue* singleAbility(int type);
// One training event of an army figure (enemies count none).
void countSingleExpEvent(RoleFigureValues& v);

// Skills and counters (plusSkillCount, getSkillCount, getSkillLv, getDamagePlusBySkillLv,
// plusMingSheng, plusWin, plusFail). Skill indices 0 to 19 are m_nSkillCount1 to 20.
// The new count; a count at 99999999 stops there.
int plusSkillCount(RoleFigureValues& v, QbRDataPlus& plus, int index, int n);
// At most 999999; 0 for another index.
[[nodiscard]] int skillCount(const RoleFigureValues& v, int index);
// 1 to 9 by the use count; 1 for another index.
[[nodiscard]] int skillLevel(const RoleFigureValues& v, int index);
// The damage bonus in percent of the skill's level: 0 to 100.
[[nodiscard]] int skillDamagePlus(const RoleFigureValues& v, int index);
int plusFame(RoleFigureValues& v, QbRDataPlus& plus, int n);
int plusWins(RoleFigureValues& v, QbRDataPlus& plus, int n);
int plusDefeats(RoleFigureValues& v, QbRDataPlus& plus, int n);

// HP, MP and kind (healthHp, recoverHp, recoverMp, setPin).
// Heals 5 % of the missing HP a waza12 level, never past the maximum; the HP healed.
int healHp(RoleFigureValues& v);
void recoverHp(RoleFigureValues& v, int n);
void recoverMp(RoleFigureValues& v, int n);
// The kind's units digit (element) stays; the pin becomes its tens.
void setPin(RoleFigureValues& v, int pin);

} // namespace RoleRules
