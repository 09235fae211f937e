// The role rules a figure applies to itself: experience, levels, abilities, equipment, training, skills.
#include "core/QbFunc.h"
#include "model/GlobalArrays.h"
#include "model/RecordText.h"
#include "model/RoleTable.h"
#include "model/RoleV2.h"
#include "model/RoleV2Values.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

using model_detail::addClamped;
using model_detail::kNineAbilities;
using model_detail::kSkillCounts;
using model_detail::kTechniques;
using model_detail::kTrainingCounters;
using model_detail::memberAt;

namespace {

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

constexpr int kTechniqueSumLimit = 107;
constexpr int kTechniqueTop = 9;
constexpr int kSkillCountStop = 99999999;
constexpr int kSkillCountShown = 999999;
constexpr int kMaxHpCap = 9999;
constexpr int kMaxMpCap = 999;
constexpr int kAdjustMin = 50;
constexpr int kAdjustMax = 200;

constexpr const char* kEquBonusNames[10]
    = { "mp", "a", "d", "fara", "fard", "cea", "ced", "speed", "luck", "hp" };

constexpr int kSkillThresholds[9] = { 0, 100, 500, 2000, 10000, 50000, 200000, 500000, 999999 };
constexpr int kSkillDamagePlus[9] = { 0, 5, 10, 15, 20, 30, 45, 60, 100 };

int clampToInt(long long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

int clampToInt(double value)
{
    if (!(value < static_cast<double>(INT_MAX)))
        return INT_MAX;
    if (!(value > static_cast<double>(INT_MIN)))
        return INT_MIN;
    return static_cast<int>(value);
}

int experienceBase(int kind)
{
    constexpr int kBases[9] = { 108, 100, 102, 104, 106, 110, 105, 107, 107 };
    return kind >= 1 && kind <= 9 ? kBases[kind - 1] : 105;
}

void setGain(QbRDataPlus& plus, int position, int value)
{
    plus.plusGain(position, clampToInt(static_cast<long long>(value) - plus.getGain(position)));
}

// The trained ability of a training index (0 to 5); null outside.
int RoleV2::*trainedAbility(int index)
{
    return index >= 0 && index < kTrainingCount ? kNineAbilities[kAbilityOfType[index]].member : nullptr;
}

} // namespace

// Experience and levels.

int RoleV2::GetLevelExp(int level) const
{
    const double b = experienceBase(m_nKind);
    const double L = std::min(level, QbFunc::Fu_getMaxLv(m_nVipFlag));
    const double oneLessRate = 1.0 - 1.4; // -0.3999999999999999, as the curve was tuned with it
    double exp = 0.0;
    if (L <= 14) {
        exp = b * (1.0 - std::pow(1.4, L - 1.0)) / oneLessRate;
    } else {
        exp = (L / 37.0 + 1.0) * (5000.0 * L - 70000.0) + b * 78.37147732541432 / -oneLessRate;
        if (L >= 51)
            exp += ((L - 50.0) / 3.5 + 1.0) * (10000.0 * (L - 50.0));
    }
    return clampToInt(exp);
}

int RoleV2::chkLevelUp()
{
    const int maxLevel = QbFunc::Fu_getMaxLv(m_nVipFlag);
    if (m_nLevel >= maxLevel)
        return 0;
    m_anLvUpPlus.fill(0);
    m_nLvUpWazaIndex = -1;
    m_nLvUpWazaCount = 0;
    int gained = 0;
    for (int n = m_nLevel + 1; n <= maxLevel; ++n) {
        if (m_nExp < GetLevelExp(n))
            break;
        levelUp(true, m_nVipFlag);
        ++gained;
    }
    if (gained == 0)
        return 0;
    for (int i = 0; i < 9; ++i)
        m_pRDataPlus->plusGain(kGainKnowledge + i, m_anLvUpPlus[static_cast<std::size_t>(i)]);
    return gained;
}

void RoleV2::loadLevelGains()
{
    if (m_nGainsRow == m_nOldID)
        return;
    m_nGainsRow = m_nOldID;
    for (int i = 0; i < 9; ++i)
        m_anLevelGains[static_cast<std::size_t>(i)] = model_detail::roleTableInt(m_nOldID, 52 + i);
    for (int i = 0; i < 6; ++i)
        m_anSpecialGains[static_cast<std::size_t>(i)] = model_detail::roleTableInt(m_nOldID, 6 + i) % 15;
}

void RoleV2::addAbility(int& value, int delta, int lastGainIndex)
{
    long long raised = static_cast<long long>(value) + delta;
    if (delta > 0 && raised > kAbilityCap)
        raised = std::max<long long>(value, kAbilityCap);
    int next = clampToInt(raised);
    int& last = m_anLvUpPlus[static_cast<std::size_t>(lastGainIndex)];
    last = addClamped(last, clampToInt(static_cast<long long>(next) - value));
    value = next;
}

bool RoleV2::levelUp(bool randomTechnique, int vipFlag)
{
    if (m_nLevel >= QbFunc::Fu_getMaxLv(vipFlag))
        return false;
    ++m_nLevel;
    m_pRDataPlus->plusGain(kGainLevels, 1);
    loadLevelGains();

    // The nine per-level gains, then the rules of the six attack and defence values.
    auto raise = [this](int ability, int delta) {
        addAbility(
            this->*kNineAbilities[static_cast<std::size_t>(ability)].member, delta, kGainPlaceOf[ability]);
    };
    for (int i = 0; i < 9; ++i)
        raise(i, m_anLevelGains[static_cast<std::size_t>(i)]);
    if (m_nLevel == 199 || m_nLevel % 15 == 0) {
        for (int i = 0; i < 6; ++i)
            raise(i, m_anSpecialGains[static_cast<std::size_t>(i)]);
    }
    if (m_nLevel % 5 == 0) {
        raise(kKnowledge, 1);
        for (int i = 0; i < 6; ++i)
            raise(i, 1);
    }
    if (m_nLevel % 4 == 0)
        raise(kKnowledge, 1);
    if (m_nLevel >= 100) {
        const int r = m_nLevel % 9;
        if (r <= 5) {
            const int talents[6] = { m_nTianFu1, m_nTianFu2, m_nTianFu3, m_nTianFu4, m_nTianFu5, m_nTianFu6 };
            raise(r, talents[r]);
        }
    }

    if (randomTechnique) {
        long long sum = 0;
        for (const model_detail::RoleValue& technique : kTechniques)
            sum += this->*technique.member;
        // With the sum at most 107 some technique is below 9, so the draw ends.
        while (sum <= kTechniqueSumLimit) {
            const int t = (std::rand() % 45) / 4;
            int& technique = this->*kTechniques[static_cast<std::size_t>(t)].member;
            if (technique < kTechniqueTop) {
                ++technique;
                m_pRDataPlus->plusGain(kGainFirstTechnique + t, 1);
                ++m_nLvUpWazaCount;
                m_nLvUpWazaIndex = t;
                break;
            }
        }
    }
    return true;
}

bool RoleV2::isFullLevel() const
{
    return m_nLevel >= QbFunc::Fu_getMaxLv(m_nVipFlag);
}

int RoleV2::GetAllowLevel(int level) const
{
    return std::min(level, QbFunc::Fu_getMaxLv(m_nVipFlag));
}

int RoleV2::plusExp(int n, bool inBattle)
{
    if (inBattle) {
        n = CalPower(n, 10);
        m_nExp = addClamped(m_nExp, n);
        m_pRDataPlus->plusGain(kGainBattleExp, n);
        QbFunc::G_lnExpOneBattle += n;
        return n;
    }
    m_nExp = addClamped(m_nExp, n);
    if (m_nIndex >= 0 && m_pRoleData) {
        // The same experience for the source record: through the list while the record is
        // still at its place there, else straight into the kept record (the lists were rebuilt).
        QbFunc::RoleList& list = QbFunc::getRoleListByCode(m_nListCode);
        const auto index = static_cast<std::size_t>(m_nIndex);
        if (index < list.size() && list[index].get() == m_pRoleData.get()) {
            QbFunc::addExpByTool(m_nIndex, m_nListCode, n, true);
        } else {
            m_pRoleData->plusExp(n);
            m_pRoleData->saveRoleData();
            QbFunc::G_S_lnTotalExpPlus += n;
            QbFunc::G_lnTotalExp += n;
        }
    }
    return n;
}

// Derived values.

int RoleV2::CalPower(int value, int slot) const
{
    int RoleV2::*technique = memberAt(kTechniques, slot);
    const int level = technique == nullptr ? 0 : this->*technique;
    if (level < 1 || level > 9)
        return value;
    return clampToInt(std::ceil(static_cast<double>(value) * (1.0 + 0.05 * level)));
}

void RoleV2::setAb(bool refill)
{
    // The maximum-HP factor of the kind's units digit 2 to 5.
    constexpr double kHpFactor[4] = { 1.2, 1.1, 1.05, 0.9 };
    int maxHp = CalPower(clampToInt(10LL * m_nLevel + 90), 8);
    if (const int digit = m_nKind % 10; digit >= 2 && digit <= 5)
        maxHp = clampToInt(maxHp * kHpFactor[digit - 2]);
    int maxMp = CalPower(m_nKnowledge / 10, 7);
    m_nMaxHp = maxHp >= 10000 ? kMaxHpCap : maxHp;
    m_nMaxMp = maxMp >= 1000 ? kMaxMpCap : maxMp;
    if (refill) {
        m_nHp = m_nMaxHp;
        m_nMp = m_nMaxMp;
    }
    m_nBattleAttack = CalPower(m_nAttack, 0);
    m_nBattleDefence = CalPower(m_nDefence, 1);
    m_nBattleFarAttack = CalPower(m_nFarAttack, 2);
    m_nBattleFarDefence = CalPower(m_nFarDefence, 3);
    m_nBattleCeAttack = CalPower(m_nCeAttack, 4);
    m_nBattleCeDefence = CalPower(m_nCeDefence, 5);
    m_nBattleSpeed = CalPower(m_nSpeed, 6);
    m_nBattleLucky = CalPower(m_nLucky, 9);
    if (m_nEnemyFlag == 0)
        caluEquPlus();
    else
        caluEquPlusEnemy();
}

int RoleV2::getBattlePower(int type) const
{
    long long v = 0;
    if (type >= 1 && type <= 6) {
        const int values[6] = { m_nBattleAttack, m_nBattleDefence, m_nBattleFarAttack, m_nBattleFarDefence,
            m_nBattleCeAttack, m_nBattleCeDefence };
        // Each step is brought back within 32 bits, so the next product cannot overflow.
        v = clampToInt(static_cast<long long>(values[type - 1])
            * m_anBattleAdjust[static_cast<std::size_t>(type)] / 100);
        const int plus = type % 2 == 1 ? m_nSpcAttackPlus : m_nSpcDefencePlus;
        v = clampToInt(v * (static_cast<long long>(plus) + 100) / 100);
        v += getSkinPlus();
    } else if (type == 0) {
        v = m_nMaxMp;
    } else if (type == 7) {
        v = m_nBattleSpeed;
    } else if (type == 8) {
        v = m_nBattleLucky;
    } else if (type == 9) {
        v = m_nMaxHp;
    } else {
        return 1;
    }
    v += m_anEquPlus[static_cast<std::size_t>(type)];
    return v < 2 ? 1 : clampToInt(v);
}

void RoleV2::setBattleAdjust(int type, int percent)
{
    if (type < 0 || type > 8)
        return;
    int& adjust = m_anBattleAdjust[static_cast<std::size_t>(type)];
    const long long p = static_cast<long long>(adjust) * percent;
    if (p >= 20100)
        adjust = kAdjustMax;
    else if (p < 5000)
        adjust = kAdjustMin;
    else
        adjust = static_cast<int>(p / 100);
}

void RoleV2::initBattleAdjust()
{
    m_anBattleAdjust.fill(100);
}

int RoleV2::getSkinPlus() const
{
    return m_nBmp >= 500 ? m_nLevel : 0;
}

// Equipment.

namespace {

// The owned equipment item worn in a slot, or null.
QbEquData* wornItem(int instanceId)
{
    if (instanceId <= 0)
        return nullptr;
    int typeIndex = -1;
    const int index = QbFunc::getEqu2Index(instanceId, &typeIndex);
    if (index < 0 || typeIndex < 0 || static_cast<std::size_t>(index) >= G_aEquData.size())
        return nullptr;
    return G_aEquData[static_cast<std::size_t>(index)].get();
}

} // namespace

void RoleV2::caluEquPlus()
{
    m_anEquPlus.fill(0);
    const int slots[12] = { m_nWeaponID, m_nArmorID, m_nShieldID, m_nHelmetID, m_nAcceID, m_nShoeID, m_nLegID,
        m_nAcce2ID, m_nAcce3ID, m_nAcce4ID, m_nAcce5ID, m_nAcce6ID };
    for (int slot : slots) {
        QbEquData* item = wornItem(slot);
        if (item == nullptr)
            continue;
        for (std::size_t k = 0; k < m_anEquPlus.size(); ++k)
            m_anEquPlus[k] = addClamped(m_anEquPlus[k], item->getValueByName(kEquBonusNames[k]));
    }
}

void RoleV2::caluEquPlusEnemy()
{
    // An enemy's slots hold the bonuses themselves: slots 1-9 the types 1-9, slot 10 the MP.
    const int slots[10] = { m_nWeaponID, m_nArmorID, m_nShieldID, m_nHelmetID, m_nAcceID, m_nShoeID, m_nLegID,
        m_nAcce2ID, m_nAcce3ID, m_nAcce4ID };
    for (std::size_t type = 1; type <= 9; ++type)
        m_anEquPlus[type] = slots[type - 1];
    m_anEquPlus[0] = slots[9];
}

int RoleV2::getValueOnlyEqu(int type) const
{
    return type >= 0 && type <= 9 ? m_anEquPlus[static_cast<std::size_t>(type)] : 0;
}

int RoleV2::getValueWithEqu(int type) const
{
    if (type < 0 || type > 9)
        return 0;
    const int values[10] = { m_nMaxMp, m_nAttack, m_nDefence, m_nFarAttack, m_nFarDefence, m_nCeAttack,
        m_nCeDefence, m_nSpeed, m_nLucky, m_nMaxHp };
    return addClamped(values[type], m_anEquPlus[static_cast<std::size_t>(type)]);
}

std::string RoleV2::getEquPlusString()
{
    caluEquPlus();
    std::string text;
    for (std::size_t k = 0; k < m_anEquPlus.size(); ++k) {
        if (k > 0)
            text += '_';
        text += std::to_string(m_anEquPlus[k]);
    }
    return text;
}

void RoleV2::addEquExp(int n)
{
    if (n == 0)
        return;
    const int slots[12] = { m_nWeaponID, m_nArmorID, m_nShieldID, m_nHelmetID, m_nAcceID, m_nShoeID, m_nLegID,
        m_nAcce2ID, m_nAcce3ID, m_nAcce4ID, m_nAcce5ID, m_nAcce6ID };
    for (int slot : slots) {
        if (QbEquData* item = wornItem(slot))
            item->plusExp(n);
    }
}

// Training.

int RoleV2::trainingCostBase() const
{
    if (m_nVipGrade >= 20)
        return 9999;
    return m_nVipGrade >= 2 ? 999 + 100 * m_nVipGrade : 999;
}

int RoleV2::trainingCap() const
{
    if (m_nVipGrade >= 20)
        return 9999;
    return m_nVipGrade >= 2 ? 700 + 100 * m_nVipGrade : 700;
}

int RoleV2::plusSingleExp(int index, int n)
{
    int RoleV2::*counter = memberAt(kTrainingCounters, index);
    if (counter == nullptr)
        return 0;
    this->*counter = addClamped(this->*counter, n);
    m_pRDataPlus->plusGain(kGainFirstTraining + index, n);
    return this->*counter;
}

int RoleV2::getSingleTimesNeed(int index) const
{
    const int base = m_nVipFlag >= 1 ? 100 : 150;
    int RoleV2::*ability = trainedAbility(index);
    if (ability == nullptr)
        return base;
    const long long over
        = std::max<long long>(0, static_cast<long long>(this->*ability) - trainingCostBase());
    return clampToInt(over * 100 + base);
}

bool RoleV2::isCanSingleUp(int index) const
{
    int RoleV2::*ability = trainedAbility(index);
    return ability == nullptr || this->*ability < trainingCap();
}

void RoleV2::checkSingleExp()
{
    if (isFullLevel())
        return;
    for (int index = 0; index < kTrainingCount; ++index) {
        int& counter = this->*kTrainingCounters[static_cast<std::size_t>(index)].member;
        if (counter < getSingleTimesNeed(index))
            continue;
        int& ability = this->*trainedAbility(index);
        const int raised = ability >= kAbilityCap - 1 ? kAbilityCap : ability + 1;
        m_pRDataPlus->plusGain(kGainKnowledge + kGainPlaceOf[kAbilityOfType[index]],
            clampToInt(static_cast<long long>(raised) - ability));
        ability = raised;
        counter = 0;
        setGain(*m_pRDataPlus, kGainFirstTraining + index, 0);
    }
}

int RoleV2::plusSingleAbility(int type, int n, bool store)
{
    if (type < 0 || type > 8)
        return 0;
    const model_detail::RoleValue& named = kNineAbilities[static_cast<std::size_t>(kAbilityOfType[type])];
    int& value = this->*named.member;
    const int next = clampToInt(std::min<long long>(static_cast<long long>(value) + n, kAbilityCap));
    const int diff = clampToInt(static_cast<long long>(next) - value);
    value = next;
    m_pRDataPlus->plusGain(kGainKnowledge + kGainPlaceOf[kAbilityOfType[type]], diff);
    if (store && m_nIndex >= 0 && m_pRoleData) {
        m_pRoleData->setValueByName(named.name, value);
        m_pRoleData->saveRoleData();
        QbFunc::saveCaningValue();
    }
    return diff;
}

void RoleV2::plusSingleExpTotal(int)
{
    if (m_nEnemyFlag == 0)
        m_nSingleExpTotal = addClamped(m_nSingleExpTotal, 1);
}

// Skills and counters.

int RoleV2::plusSkillCount(int index, int n)
{
    int RoleV2::*count = memberAt(kSkillCounts, index);
    if (count == nullptr)
        return 0;
    if (this->*count >= kSkillCountStop)
        return kSkillCountStop;
    this->*count = addClamped(this->*count, n);
    m_pRDataPlus->plusGain(kGainFirstSkillUse + index, n);
    return this->*count;
}

int RoleV2::getSkillCount(int index) const
{
    int RoleV2::*count = memberAt(kSkillCounts, index);
    return count == nullptr ? 0 : std::min(this->*count, kSkillCountShown);
}

int RoleV2::getSkillLv(int index) const
{
    int RoleV2::*count = memberAt(kSkillCounts, index);
    int level = 1;
    for (int i = 1; count != nullptr && i < 9; ++i) {
        if (this->*count >= kSkillThresholds[i])
            level = i + 1;
    }
    return level;
}

int RoleV2::getDamagePlusBySkillLv(int index) const
{
    return kSkillDamagePlus[getSkillLv(index) - 1];
}

int RoleV2::plusMingSheng(int n)
{
    m_nMingSheng = addClamped(m_nMingSheng, n);
    m_pRDataPlus->plusGain(kGainFame, n);
    return m_nMingSheng;
}

int RoleV2::plusWin(int n)
{
    m_nWin = addClamped(m_nWin, n);
    m_pRDataPlus->plusGain(kGainWins, n);
    return m_nWin;
}

int RoleV2::plusFail(int n)
{
    m_nFail = addClamped(m_nFail, n);
    m_pRDataPlus->plusGain(kGainDefeats, n);
    return m_nFail;
}

int RoleV2::healthHp()
{
    if (m_nHp <= 0)
        return 0;
    const long long missing = static_cast<long long>(m_nMaxHp) - m_nHp;
    long long heal = 0;
    if (waza12 >= 1 && waza12 <= 9)
        heal = static_cast<long long>(static_cast<double>(missing) * waza12 * 0.05);
    // A figure above its maximum is not healed down to it.
    heal = std::max<long long>(0, std::min(heal, missing));
    m_nHp = clampToInt(m_nHp + heal);
    return static_cast<int>(heal);
}

void RoleV2::recoverHp(int n, bool store)
{
    m_nHp = clampToInt(std::min<long long>(m_nMaxHp, static_cast<long long>(m_nHp) + n));
    if (store && m_nIndex >= 0 && m_pRoleData)
        m_pRoleData->m_nHp = m_nHp;
}

void RoleV2::recoverMp(int n, bool store)
{
    m_nMp = clampToInt(std::min<long long>(m_nMaxMp, static_cast<long long>(m_nMp) + n));
    if (store && m_nIndex >= 0 && m_pRoleData)
        m_pRoleData->m_nMp = m_nMp;
}

// Kind, pin, VIP flag and texts.

void RoleV2::setPin(int pin, bool store)
{
    m_nKind = clampToInt(static_cast<long long>(m_nKind % 10) + 10LL * pin);
    if (store)
        writeBack("m_nKind", m_nKind);
}

void RoleV2::setVipFlag(int flag, bool store)
{
    m_nVipFlag = flag;
    if (store)
        writeBack("vip_flag", flag);
}

std::string RoleV2::getKindName() const
{
    return QbFunc::getDataEnv(addClamped(1166, m_nKind));
}

std::string RoleV2::getLvKindName(bool plain) const
{
    int row = 1196;
    if (!plain && m_nVipFlag == 1)
        row = 1273;
    else if (!plain && m_nVipFlag == 2)
        row = 1274;
    return QbFunc::formatChecked(QbFunc::getDataEnv(row), { m_nLevel, QbFunc::get5XingName(m_nKind, false) });
}

std::string RoleV2::getKezhiString() const
{
    return QbFunc::get5XingUpName(m_nKind);
}

std::string RoleV2::getDiKangString() const
{
    return QbFunc::get5XingDownName(m_nKind);
}
