// The role rules over a figure's values: experience, levels, abilities, battle power, equipment, training,
// skills.
#include "model/RoleRules.h"

#include "core/QbFunc.h"
#include "core/Saturate.h"
#include "model/GlobalArrays.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"
#include "model/QbRDataPlus.h"
#include "model/QbRoleData.h"
#include "model/RoleTable.h"
#include "model/RoleV2Values.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using model_detail::kNineAbilities;
using model_detail::kSkillCounts;
using model_detail::kTechniques;
using model_detail::kTrainingCounters;
using model_detail::memberAt;

namespace {

using Values = RoleFigureValues;
using Member = int RoleFigureValues::*;

// Computes a role figure's growth and battle strength on plain RoleFigureValues, without touching
// a sprite. Filling from a record caps the level and then derives maxima, battle values and
// equipment bonuses through setAb. Later changes to experience, abilities and counters are made
// twice, in the figure and as a difference in the QbRDataPlus gains record, so the two must be
// kept in step. Ability changes do not refresh the derived values; setAb has to run again before
// battlePower sees them. Three orders of the abilities are in use, and the place tables below
// translate between them.
constexpr int kAbilityCap = RoleFigureValues::kAbilityCap;

// Gain positions of the gains record.
constexpr int kGainLevels = 1;
constexpr int kGainBattleExp = 2;
constexpr int kGainFame = 3;
constexpr int kGainWins = 4;
constexpr int kGainDefeats = 5;
// 6-14: knowledge, attack, defence, far attack, far defence, ce attack, ce defence, speed, luck.
constexpr int kGainKnowledge = 6;
constexpr int kGainFirstTechnique = 15;
constexpr int kGainFirstTraining = 27;
constexpr int kGainFirstSkillUse = 33;

// The place of each of kNineAbilities (attack, defence, ce attack, ce defence, far attack, far defence,
// knowledge, speed, luck) among the last level-up gains, which follow gain positions 6 to 14
// (knowledge, attack, defence, far attack, far defence, ce attack, ce defence, speed, luck).
constexpr int kGainPlaceOf[9] = { 1, 2, 5, 6, 3, 4, 0, 7, 8 };
constexpr int kKnowledge = 6; // its place in kNineAbilities
// The ability types of plusSingleAbility (attack, defence, far attack, far defence, ce attack,
// ce defence, knowledge, speed, luck) as places in kNineAbilities; the first six are the training
// indices of the counters m_nSingleExp1 to m_nSingleExp6.
constexpr int kAbilityOfType[9] = { 0, 1, 4, 5, 2, 3, 6, 7, 8 };
constexpr int kTrainingCount = 6;

// Twelve techniques at 9 each make 108, so 107 is the largest sum that still leaves room for one
// point.
constexpr int kTechniqueSumLimit = 107;
constexpr int kTechniqueTop = 9;
constexpr int kSkillCountStop = 99999999;
constexpr int kSkillCountShown = 999999;
constexpr int kMaxHpCap = 9999;
constexpr int kMaxMpCap = 999;
constexpr int kAdjustMin = 50;
constexpr int kAdjustMax = 200;

// The position is the ability type used by battlePower and m_anEquPlus, so this order must match
// theirs.
constexpr const char* kEquBonusNames[10]
    = { "mp", "a", "d", "fara", "fard", "cea", "ced", "speed", "luck", "hp" };

// Entry i is the use count that gives level i + 1, and the damage table below is indexed the same
// way. Both must stay the same length, with the thresholds ascending.
constexpr int kSkillThresholds[9] = { 0, 100, 500, 2000, 10000, 50000, 200000, 500000, 999999 };
constexpr int kSkillDamagePlus[9] = { 0, 5, 10, 15, 20, 30, 45, 60, 100 };

int experienceBase(int kind)
{
    constexpr int kBases[9] = { 108, 100, 102, 104, 106, 110, 105, 107, 107 };
    // The whole kind is compared, not its units digit: kind 2 gives 100, while kind 12 falls
    // outside the table and gives 105.
    return kind >= 1 && kind <= 9 ? kBases[kind - 1] : 105;
}

void setGain(QbRDataPlus& plus, int position, int value)
{
    // The gains record is changed by differences, so a fixed value is reached by adding what is
    // missing: from 40 to 0 adds -40.
    plus.plusGain(position, saturateToInt(static_cast<long long>(value) - plus.getGain(position)));
}

// The trained ability of a training index (0 to 5); null outside.
Member trainedAbility(int index)
{
    return index >= 0 && index < kTrainingCount ? kNineAbilities[kAbilityOfType[index]].member : nullptr;
}

// A level-up gain to the ability at `place` of kNineAbilities, held at the cap, and counted
// among the last level-up gains.
void addAbility(Values& v, int place, int delta)
{
    int& value = v.*kNineAbilities[static_cast<std::size_t>(place)].member;
    long long raised = static_cast<long long>(value) + delta;
    // 9990 plus 20 stops at 9999, while 10050 plus 5 stays 10050. A negative delta skips the cap.
    if (delta > 0 && raised > kAbilityCap)
        raised = std::max<long long>(value, kAbilityCap);
    const int next = saturateToInt(raised);
    int& last = v.m_anLvUpPlus[static_cast<std::size_t>(kGainPlaceOf[place])];
    // Counts what was really added, not the requested delta, so 9990 plus 20 is reported as 9. It
    // must come before `value` is overwritten.
    last = addSaturated(last, saturateToInt(static_cast<long long>(next) - value));
    value = next;
}

// The owned equipment item worn in a slot, or null.
QbEquData* wornItem(int instanceId)
{
    if (instanceId <= 0)
        return nullptr;
    int typeIndex = -1;
    const int index = QbFunc::getEqu2Index(instanceId, &typeIndex);
    // Both the index and the type must have been found, and the index must lie inside the array,
    // before it is used. The returned pointer is borrowed from G_aEquData and must not be kept
    // past the item's stay there.
    if (index < 0 || typeIndex < 0 || static_cast<std::size_t>(index) >= G_aEquData.size())
        return nullptr;
    return G_aEquData[static_cast<std::size_t>(index)].get();
}

std::array<int, 12> equipmentSlots(const Values& v)
{
    // The order matters to sumEnemyEquipment, which reads the slots by position; the
    // owned-equipment methods treat all twelve alike.
    return { v.m_nWeaponID, v.m_nArmorID, v.m_nShieldID, v.m_nHelmetID, v.m_nAcceID, v.m_nShoeID, v.m_nLegID,
        v.m_nAcce2ID, v.m_nAcce3ID, v.m_nAcce4ID, v.m_nAcce5ID, v.m_nAcce6ID };
}

int trainingCostBase(const Values& v)
{
    if (v.m_nVipGrade >= 20)
        return 9999;
    // Grade 2 gives 1199 and grade 19 gives 2899. Grades below 2, including the -1 for none, give
    // 999.
    return v.m_nVipGrade >= 2 ? 999 + 100 * v.m_nVipGrade : 999;
}

int trainingCap(const Values& v)
{
    if (v.m_nVipGrade >= 20)
        return 9999;
    // Grade 2 gives 900 and grade 19 gives 2600; lower grades stay at 700.
    return v.m_nVipGrade >= 2 ? 700 + 100 * v.m_nVipGrade : 700;
}

int plusCounter(int& counter, QbRDataPlus& plus, int position, int n)
{
    counter = addSaturated(counter, n);
    // The gains record receives the full n even when the figure's counter saturated.
    plus.plusGain(position, n);
    return counter;
}

} // namespace

// Filling from a record.

void RoleRules::fillFromRecord(Values& v, const QbRoleData& record, bool withTypeValues)
{
    for (const model_detail::RoleValue& value : model_detail::kRoleValues) {
        const bool typeValue = value.member == &Values::m_nSkillKind || value.member == &Values::m_nKind
            || value.member == &Values::m_nOldID;
        // Skipped values keep what the figure already holds. This matters for m_nKind, which setAb
        // uses for the HP factor.
        if (typeValue && !withTypeValues)
            continue;
        v.*value.member = record.getValueByName(value.name);
    }
    // The flag must be set before the level is limited, and the level before setAb derives HP from
    // it. setAb also reads m_nEnemyFlag, so the caller sets that flag before filling.
    v.m_nVipFlag = record.getValueByName("vip_flag");
    v.m_nLevel = allowedLevel(v, v.m_nLevel);
    setAb(v, true);
}

// Experience and levels.

int RoleRules::maxLevel(const Values& v)
{
    return QbFunc::Fu_getMaxLv(v.m_nVipFlag);
}

bool RoleRules::isFullLevel(const Values& v)
{
    return v.m_nLevel >= maxLevel(v);
}

int RoleRules::allowedLevel(const Values& v, int level)
{
    return std::min(level, maxLevel(v));
}

int RoleRules::levelExp(const Values& v, int level)
{
    const double b = experienceBase(v.m_nKind);
    // A level above the figure's maximum is priced as the maximum, so the result depends on
    // m_nVipFlag as well as on the kind.
    const double L = allowedLevel(v, level);
    const double oneLessRate = 1.0 - 1.4; // -0.3999999999999999, as the curve was tuned with it
    double exp = 0.0;
    if (L <= 14) {
        // This is the geometric sum b * (1 + 1.4 + ... ) with L - 1 terms: 0 at level 1, and with
        // base 100 about 100 at level 2 and 240 at level 3.
        exp = b * (1.0 - std::pow(1.4, L - 1.0)) / oneLessRate;
    } else {
        // The long constant is 1.4 to the 13th, less 1, and 5000 * L - 70000 is 0 at level 14, so
        // this branch continues from the first one's last value. With base 100, level 14 costs
        // about 19593 and level 15 about 26620. The extra term from 51 on likewise starts from 0
        // at level 50.
        exp = (L / 37.0 + 1.0) * (5000.0 * L - 70000.0) + b * 78.37147732541432 / -oneLessRate;
        if (L >= 51)
            exp += ((L - 50.0) / 3.5 + 1.0) * (10000.0 * (L - 50.0));
    }
    return saturateToInt(exp);
}

RoleLevelGains RoleRules::levelGainsOfRow(int row)
{
    RoleLevelGains gains;
    for (int i = 0; i < 9; ++i)
        gains.perLevel[static_cast<std::size_t>(i)] = model_detail::roleTableInt(row, 52 + i);
    // Only the remainder by 15 is used: a cell of 47 gives a gain of 2. Both gain arrays follow
    // the order of kNineAbilities.
    for (int i = 0; i < 6; ++i)
        gains.special[static_cast<std::size_t>(i)] = model_detail::roleTableInt(row, 6 + i) % 15;
    return gains;
}

bool RoleRules::levelUp(
    Values& v, const RoleLevelGains& gains, QbRDataPlus& plus, bool randomTechnique, int vipFlag)
{
    if (v.m_nLevel >= QbFunc::Fu_getMaxLv(vipFlag))
        return false;
    // The level rises first, so the rules below test the level just reached. Ability gains only
    // pile up in m_anLvUpPlus here; checkLevelUp clears that array beforehand and posts it to the
    // gains record afterwards.
    ++v.m_nLevel;
    plus.plusGain(kGainLevels, 1);

    // The nine per-level gains, then the rules of the six attack and defence values.
    for (int i = 0; i < 9; ++i)
        addAbility(v, i, gains.perLevel[static_cast<std::size_t>(i)]);
    // The rules add up. Reaching level 60 gives each attack and defence value its per-level gain,
    // the special gain and 1, and gives knowledge its per-level gain plus 2.
    if (v.m_nLevel == 199 || v.m_nLevel % 15 == 0) {
        for (int i = 0; i < 6; ++i)
            addAbility(v, i, gains.special[static_cast<std::size_t>(i)]);
    }
    if (v.m_nLevel % 5 == 0) {
        addAbility(v, kKnowledge, 1);
        for (int i = 0; i < 6; ++i)
            addAbility(v, i, 1);
    }
    if (v.m_nLevel % 4 == 0)
        addAbility(v, kKnowledge, 1);
    if (v.m_nLevel >= 100) {
        // One talent in turn feeds the ability at the same place: level 100 leaves 1, so defence
        // gains m_nTianFu2. Remainders 6 to 8, as at level 105, give nothing.
        const int r = v.m_nLevel % 9;
        if (r <= 5) {
            const int talents[6]
                = { v.m_nTianFu1, v.m_nTianFu2, v.m_nTianFu3, v.m_nTianFu4, v.m_nTianFu5, v.m_nTianFu6 };
            addAbility(v, r, talents[r]);
        }
    }

    if (randomTechnique) {
        long long sum = 0;
        for (const model_detail::RoleValue& technique : kTechniques)
            sum += v.*technique.member;
        // With the sum at most 107 some technique is below 9, so the draw ends.
        while (sum <= kTechniqueSumLimit) {
            // Draws 0 to 11 unevenly: indices 0 to 10 each have 4 chances in 45, index 11 only 1.
            // A technique already at the top causes a new draw.
            const int t = (std::rand() % 45) / 4;
            int& technique = v.*kTechniques[static_cast<std::size_t>(t)].member;
            if (technique < kTechniqueTop) {
                ++technique;
                plus.plusGain(kGainFirstTechnique + t, 1);
                ++v.m_nLvUpWazaCount;
                v.m_nLvUpWazaIndex = t;
                break;
            }
        }
    }
    return true;
}

int RoleRules::checkLevelUp(Values& v, const RoleLevelGains& gains, QbRDataPlus& plus)
{
    const int top = maxLevel(v);
    if (v.m_nLevel >= top)
        return 0;
    // Cleared only below the maximum level, so a figure already at the top keeps the report of its
    // last level-up. When experience is merely short, the report ends up empty.
    v.m_anLvUpPlus.fill(0);
    v.m_nLvUpWazaIndex = -1;
    v.m_nLvUpWazaCount = 0;
    int gained = 0;
    for (int n = v.m_nLevel + 1; n <= top; ++n) {
        // `n` stays one above the current level, as each pass raises it by one. Experience is a
        // running total and is not spent, so a large gain can pass several levels in one call.
        if (v.m_nExp < levelExp(v, n))
            break;
        levelUp(v, gains, plus, true, v.m_nVipFlag);
        ++gained;
    }
    if (gained == 0)
        return 0;
    // Posted once, after the loop, because m_anLvUpPlus already holds the sum over all levels
    // gained.
    for (int i = 0; i < 9; ++i)
        plus.plusGain(kGainKnowledge + i, v.m_anLvUpPlus[static_cast<std::size_t>(i)]);
    return gained;
}

int RoleRules::addBattleExp(Values& v, QbRDataPlus& plus, int n)
{
    // Technique index 10 raises the amount first, and the raised amount is what is stored,
    // recorded and returned. Levels are not checked here; that takes a checkLevelUp call.
    n = calPower(v, n, 10);
    v.m_nExp = addSaturated(v.m_nExp, n);
    plus.plusGain(kGainBattleExp, n);
    return n;
}

// Derived values and battle power.

int RoleRules::calPower(const Values& v, int value, int slot)
{
    Member technique = memberAt(kTechniques, slot);
    const int level = technique == nullptr ? 0 : v.*technique;
    // Only levels 1 to 9 have an effect, 5 percent each and rounded up: 101 at level 5 becomes
    // 127. An unknown slot or a level of 10 returns the value unchanged.
    if (level < 1 || level > 9)
        return value;
    return saturateToInt(std::ceil(static_cast<double>(value) * (1.0 + 0.05 * level)));
}

void RoleRules::setAb(Values& v, bool refill)
{
    // The maximum-HP factor of the kind's units digit 2 to 5.
    constexpr double kHpFactor[4] = { 1.2, 1.1, 1.05, 0.9 };
    int maxHp = calPower(v, saturateToInt(10LL * v.m_nLevel + 90), 8);
    // Only the units digit counts here, so kinds 2 and 12 share the 1.2 factor. At level 20 with
    // no technique, 290 HP becomes 348.
    if (const int digit = v.m_nKind % 10; digit >= 2 && digit <= 5)
        maxHp = saturateToInt(maxHp * kHpFactor[digit - 2]);
    // Whole tens of knowledge count: 57 gives 5 MP before the technique.
    const int maxMp = calPower(v, v.m_nKnowledge / 10, 7);
    v.m_nMaxHp = maxHp >= 10000 ? kMaxHpCap : maxHp;
    v.m_nMaxMp = maxMp >= 1000 ? kMaxMpCap : maxMp;
    // Without a refill the current HP and MP are left alone, even if they now exceed a lowered
    // maximum. The maxima carry no equipment bonus; battlePower adds it when asked.
    if (refill) {
        v.m_nHp = v.m_nMaxHp;
        v.m_nMp = v.m_nMaxMp;
    }
    v.m_nBattleAttack = calPower(v, v.m_nAttack, 0);
    v.m_nBattleDefence = calPower(v, v.m_nDefence, 1);
    v.m_nBattleFarAttack = calPower(v, v.m_nFarAttack, 2);
    v.m_nBattleFarDefence = calPower(v, v.m_nFarDefence, 3);
    v.m_nBattleCeAttack = calPower(v, v.m_nCeAttack, 4);
    v.m_nBattleCeDefence = calPower(v, v.m_nCeDefence, 5);
    v.m_nBattleSpeed = calPower(v, v.m_nSpeed, 6);
    v.m_nBattleLucky = calPower(v, v.m_nLucky, 9);
    if (v.m_nEnemyFlag == 0)
        sumOwnedEquipment(v);
    else
        sumEnemyEquipment(v);
}

int RoleRules::battlePower(const Values& v, int type)
{
    long long power = 0;
    if (type >= 1 && type <= 6) {
        const int values[6] = { v.m_nBattleAttack, v.m_nBattleDefence, v.m_nBattleFarAttack,
            v.m_nBattleFarDefence, v.m_nBattleCeAttack, v.m_nBattleCeDefence };
        // Each step is brought back within 32 bits, so the next product cannot overflow.
        power = saturateToInt(static_cast<long long>(values[type - 1])
            * v.m_anBattleAdjust[static_cast<std::size_t>(type)] / 100);
        // Odd types are the three attacks, even ones the three defences. An attack of 1000 with
        // adjust 150 and plus 20 becomes 1500, then 1800, before the skin and equipment are added.
        const int spc = type % 2 == 1 ? v.m_nSpcAttackPlus : v.m_nSpcDefencePlus;
        power = saturateToInt(power * (static_cast<long long>(spc) + 100) / 100);
        power += skinPlus(v);
    } else if (type == 0) {
        power = v.m_nMaxMp;
    } else if (type == 7) {
        power = v.m_nBattleSpeed;
    } else if (type == 8) {
        power = v.m_nBattleLucky;
    } else if (type == 9) {
        power = v.m_nMaxHp;
    } else {
        // Leaves before the equipment lookup below, whose array has entries only for types 0 to 9.
        return 1;
    }
    power += v.m_anEquPlus[static_cast<std::size_t>(type)];
    return power < 2 ? 1 : saturateToInt(power);
}

void RoleRules::setBattleAdjust(Values& v, int type, int percent)
{
    if (type < 0 || type > 8)
        return;
    int& adjust = v.m_anBattleAdjust[static_cast<std::size_t>(type)];
    // The percentage applies to the current one, so changes compound: 80 twice gives 64. The
    // result is held within 50 to 200, as 150 times 150 percent gives 200 rather than 225.
    const long long p = static_cast<long long>(adjust) * percent;
    if (p >= 20100)
        adjust = kAdjustMax;
    else if (p < 5000)
        adjust = kAdjustMin;
    else
        adjust = static_cast<int>(p / 100);
}

void RoleRules::initBattleAdjust(Values& v)
{
    v.m_anBattleAdjust.fill(100);
}

int RoleRules::skinPlus(const Values& v)
{
    return v.m_nBmp >= 500 ? v.m_nLevel : 0;
}

// Equipment.

void RoleRules::sumOwnedEquipment(Values& v)
{
    // Starts from zero because setAb runs this each time; otherwise the bonuses would pile up on
    // every call.
    v.m_anEquPlus.fill(0);
    for (int slot : equipmentSlots(v)) {
        QbEquData* item = wornItem(slot);
        if (item == nullptr)
            continue;
        for (std::size_t k = 0; k < v.m_anEquPlus.size(); ++k)
            v.m_anEquPlus[k] = addSaturated(v.m_anEquPlus[k], item->getValueByName(kEquBonusNames[k]));
    }
}

void RoleRules::sumEnemyEquipment(Values& v)
{
    // Slots 1-9 hold the bonuses of types 1-9, slot 10 the MP.
    const std::array<int, 12> slots = equipmentSlots(v);
    // An enemy's slots hold bonus amounts instead of item ids, so 120 in the weapon slot is 120
    // attack. All ten entries are overwritten, so nothing needs clearing; the last two slots are
    // not read.
    for (std::size_t type = 1; type <= 9; ++type)
        v.m_anEquPlus[type] = slots[type - 1];
    v.m_anEquPlus[0] = slots[9];
}

int RoleRules::equipmentOnly(const Values& v, int type)
{
    return type >= 0 && type <= 9 ? v.m_anEquPlus[static_cast<std::size_t>(type)] : 0;
}

int RoleRules::valueWithEquipment(const Values& v, int type)
{
    if (type < 0 || type > 9)
        return 0;
    // Uses the plain abilities, without technique or battle adjust, unlike battlePower. Only the
    // MP and HP maxima already include their techniques.
    const int values[10] = { v.m_nMaxMp, v.m_nAttack, v.m_nDefence, v.m_nFarAttack, v.m_nFarDefence,
        v.m_nCeAttack, v.m_nCeDefence, v.m_nSpeed, v.m_nLucky, v.m_nMaxHp };
    return addSaturated(values[type], v.m_anEquPlus[static_cast<std::size_t>(type)]);
}

std::string RoleRules::equipmentText(const Values& v)
{
    std::string text;
    for (std::size_t k = 0; k < v.m_anEquPlus.size(); ++k) {
        if (k > 0)
            text += '_';
        text += std::to_string(v.m_anEquPlus[k]);
    }
    return text;
}

void RoleRules::addEquipmentExp(const Values& v, int n)
{
    if (n == 0)
        return;
    // The slots are looked up as owned item ids, and the enemy flag is not checked, so this is
    // meant for figures whose slots hold ids.
    for (int slot : equipmentSlots(v)) {
        if (QbEquData* item = wornItem(slot))
            item->plusExp(n);
    }
}

// Training.

int RoleRules::plusSingleExp(Values& v, QbRDataPlus& plus, int index, int n)
{
    Member counter = memberAt(kTrainingCounters, index);
    if (counter == nullptr)
        return 0;
    return plusCounter(v.*counter, plus, kGainFirstTraining + index, n);
}

int RoleRules::singleTimesNeed(const Values& v, int index)
{
    // The base cost is 150, or 100 with a VIP flag. Each point of ability above trainingCostBase
    // adds 100: at 1005 with no grade, 6 points over make 750.
    const int base = v.m_nVipFlag >= 1 ? 100 : 150;
    Member ability = trainedAbility(index);
    if (ability == nullptr)
        return base;
    const long long over = std::max<long long>(0, static_cast<long long>(v.*ability) - trainingCostBase(v));
    return saturateToInt(over * 100 + base);
}

bool RoleRules::canSingleUp(const Values& v, int index)
{
    Member ability = trainedAbility(index);
    // An index without a trained ability counts as trainable. The cap is strict: at 700 with no
    // grade the answer is false.
    return ability == nullptr || v.*ability < trainingCap(v);
}

void RoleRules::checkSingleExp(Values& v, QbRDataPlus& plus)
{
    if (isFullLevel(v))
        return;
    for (int index = 0; index < kTrainingCount; ++index) {
        int& counter = v.*kTrainingCounters[static_cast<std::size_t>(index)].member;
        // At most one point per counter and call, and the surplus is lost: a count of 400 against
        // a need of 150 gives one point and restarts at 0.
        if (counter < singleTimesNeed(v, index))
            continue;
        int& ability = v.*trainedAbility(index);
        const int raised = ability >= kAbilityCap - 1 ? kAbilityCap : ability + 1;
        plus.plusGain(kGainKnowledge + kGainPlaceOf[kAbilityOfType[index]],
            saturateToInt(static_cast<long long>(raised) - ability));
        ability = raised;
        counter = 0;
        // The recorded training gain is cleared with the counter, so the record does not carry
        // events already turned into a point.
        setGain(plus, kGainFirstTraining + index, 0);
    }
}

int RoleRules::plusSingleAbility(Values& v, QbRDataPlus& plus, int type, int n)
{
    if (type < 0 || type > 8)
        return 0;
    int& value = v.*kNineAbilities[static_cast<std::size_t>(kAbilityOfType[type])].member;
    // Adding 10 to 9995 stops at 9999, and the 4 actually gained is recorded and returned.
    // m_anLvUpPlus is left alone, as this is no level-up.
    const int next = saturateToInt(std::min<long long>(static_cast<long long>(value) + n, kAbilityCap));
    const int diff = saturateToInt(static_cast<long long>(next) - value);
    value = next;
    plus.plusGain(kGainKnowledge + kGainPlaceOf[kAbilityOfType[type]], diff);
    return diff;
}

const model_detail::RoleValue* RoleRules::singleAbility(int type)
{
    return type >= 0 && type <= 8 ? &kNineAbilities[static_cast<std::size_t>(kAbilityOfType[type])] : nullptr;
}

void RoleRules::countSingleExpEvent(Values& v)
{
    if (v.m_nEnemyFlag == 0)
        v.m_nSingleExpTotal = addSaturated(v.m_nSingleExpTotal, 1);
}

// Skills and counters.

int RoleRules::plusSkillCount(Values& v, QbRDataPlus& plus, int index, int n)
{
    Member count = memberAt(kSkillCounts, index);
    if (count == nullptr)
        return 0;
    // Checked before adding, so the addition that reaches the stop is still counted in full; later
    // ones change neither the figure nor the gains record.
    if (v.*count >= kSkillCountStop)
        return kSkillCountStop;
    return plusCounter(v.*count, plus, kGainFirstSkillUse + index, n);
}

int RoleRules::skillCount(const Values& v, int index)
{
    Member count = memberAt(kSkillCounts, index);
    return count == nullptr ? 0 : std::min(v.*count, kSkillCountShown);
}

int RoleRules::skillLevel(const Values& v, int index)
{
    Member count = memberAt(kSkillCounts, index);
    int level = 1;
    for (int i = 1; count != nullptr && i < 9; ++i) {
        // The last threshold passed decides: 2500 uses pass 100, 500 and 2000, giving level 4 and
        // a damage plus of 15. The stored count is compared, not the one limited for display. An
        // unknown index stays at level 1, whose plus is 0.
        if (v.*count >= kSkillThresholds[i])
            level = i + 1;
    }
    return level;
}

int RoleRules::skillDamagePlus(const Values& v, int index)
{
    return kSkillDamagePlus[skillLevel(v, index) - 1];
}

int RoleRules::plusFame(Values& v, QbRDataPlus& plus, int n)
{
    return plusCounter(v.m_nMingSheng, plus, kGainFame, n);
}

int RoleRules::plusWins(Values& v, QbRDataPlus& plus, int n)
{
    return plusCounter(v.m_nWin, plus, kGainWins, n);
}

int RoleRules::plusDefeats(Values& v, QbRDataPlus& plus, int n)
{
    return plusCounter(v.m_nFail, plus, kGainDefeats, n);
}

// HP, MP and kind.

int RoleRules::healHp(Values& v)
{
    // A fallen figure is not revived by this heal.
    if (v.m_nHp <= 0)
        return 0;
    const long long missing = static_cast<long long>(v.m_nMaxHp) - v.m_nHp;
    long long heal = 0;
    // Heals 5 percent of the missing HP per level, with the fraction dropped: 205 missing at level
    // 2 gives 20.
    if (v.waza12 >= 1 && v.waza12 <= 9)
        heal = static_cast<long long>(static_cast<double>(missing) * v.waza12 * 0.05);
    // A figure above its maximum is not healed down to it.
    heal = std::max<long long>(0, std::min(heal, missing));
    v.m_nHp = saturateToInt(v.m_nHp + heal);
    return static_cast<int>(heal);
}

void RoleRules::recoverHp(Values& v, int n)
{
    // Limited only from above: a negative n can take HP below 0, and HP already over the maximum
    // is brought down to it, unlike in healHp.
    v.m_nHp = saturateToInt(std::min<long long>(v.m_nMaxHp, static_cast<long long>(v.m_nHp) + n));
}

void RoleRules::recoverMp(Values& v, int n)
{
    v.m_nMp = saturateToInt(std::min<long long>(v.m_nMaxMp, static_cast<long long>(v.m_nMp) + n));
}

void RoleRules::setPin(Values& v, int pin)
{
    // Replaces everything above the units digit: kind 23 with pin 4 becomes 43. The HP factor in
    // setAb therefore stays the same, while experienceBase, which reads the whole kind, can
    // change.
    v.m_nKind = saturateToInt(static_cast<long long>(v.m_nKind % 10) + 10LL * pin);
}
