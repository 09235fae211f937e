// The game formulas: damage and its adjustments, caps, closeness, VIP and army points,
// city and building levels, production and tool experience.
#include "model/QbFuncFormulas.h"

#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/Saturate.h"
#include "model/GlobalArrays.h"
#include "model/QbFuncRecords.h"
#include "model/RecordText.h"

#include <algorithm>

namespace {

constexpr long long kCloseMax = 99999999;

// A value held within a range that lies within int's.
int clampInt(long long value, long long low, long long high)
{
    // std::clamp needs low <= high, and the cast keeps the value only because both bounds fit an
    // int; callers must respect both.
    return static_cast<int>(std::clamp(value, low, high));
}

long storedInteger(const std::string& key)
{
    return shQbEvn.getIntegerForKey(key.c_str());
}

// These keys belong to the same "ARMY_P" family that getArmyPt reads: closeness 1 is "ARMY_P12",
// so getArmyPt(12) returns the same number, but capped at 9999.
std::string closeKey(int i)
{
    return "ARMY_P" + std::to_string(i + 11);
}

// A city has nine buildings, 0 to 8. Checked before it names a key: building -1 would
// be the own city's level, building 19 a production input of another city.
bool isBuilding(int building)
{
    return building >= 0 && building <= 8;
}

// Where building b's level is kept: the settings for the own city, a field of another city's record.
std::string ownBuildingKey(int building)
{
    return "QB_CITY_LV_" + std::to_string(building + 1);
}

// Buildings 0 to 8 map to "ct_p11" to "ct_p19", between the city level in "ct_p10" and the
// production input in "ct_p20".
std::string cityBuildingField(int building)
{
    return "ct_p" + std::to_string(building + 11);
}

bool isCloseIndex(int i)
{
    return i >= 1 && i <= 6;
}

// The record of city number `city` (1-based); null outside G_aCityData.
QbCityData* cityRecord(long long city)
{
    if (city < 1 || static_cast<unsigned long long>(city) > G_aCityData.size())
        return nullptr;
    return G_aCityData[static_cast<std::size_t>(city - 1)].get();
}

// One production term: (P * k) * V in single precision, truncated toward zero.
int term(int p, float k, int v)
{
    return static_cast<int>((static_cast<float>(p) * k) * static_cast<float>(v));
}

} // namespace

int QbFunc::Fu_getDamage(int attack, int defence, int skillPower, int attackerLevel, int defenderLevel,
    int attackerBonus, int defenderBonus)
{
    // 128-bit steps: every product of 32-bit inputs fits, and the rounding is exact,
    // matching the double-precision ceiling wherever that one is exact.
    using Wide = __int128;
    Wide levelGap = static_cast<Wide>(attackerLevel) - defenderLevel;
    // Only a higher attacker level counts; a lower one does not reduce the base.
    Wide base = static_cast<Wide>(skillPower) + (levelGap > 0 ? levelGap : 0);
    Wide product = static_cast<Wide>(attack) * base;
    // This rounds up in both branches, since integer division of a negative product already
    // truncates upward. With attack 200, defence 100, power 100 and levels 12 against 10, base is
    // 102, the product 20400 and x 204. Then q is 204 * 200 / 300 = 136, and bonuses 5 and 3 make
    // the damage 138.
    Wide x = product >= 0 ? (product + 99) / 100 : product / 100;
    Wide sum = static_cast<Wide>(attack) + defence;
    // Attack and defence can cancel out to 0; the test avoids dividing by it and leaves just the
    // bonuses.
    Wide q = sum == 0 ? 0 : (x * attack) / sum;
    Wide r = q + attackerBonus - static_cast<Wide>(defenderBonus);
    if (r < 1)
        return 1;
    if (r > 9999)
        return 9999;
    return static_cast<int>(r);
}

int QbFunc::Fu_adjustFriendship(int value, int skillCode, int kind, int, int)
{
    // Only the last digits are compared, so 23 and 13 match. The halving truncates: 7 becomes 3.
    return skillCode % 10 == kind % 10 ? value : value / 2;
}

int QbFunc::Fu_getDefWithCityDef(int defence, int cityDefence)
{
    // City defence adds thousandths: 500 with a city defence of 200 gives 600. The product of two
    // 32-bit values fits 64 bits, and only the result is saturated.
    return saturateToInt(
        static_cast<long long>(defence) * (static_cast<long long>(cityDefence) + 1000) / 1000);
}

int QbFunc::getSuccessPlus(int attackerLuck, int defenderLuck)
{
    // Widened first, so adding 1 to the largest int cannot overflow. The steps below are strict:
    // luck 30 against 19 gives exactly 1.5, which misses the 20 step and returns 12.
    long long divisor = static_cast<long long>(defenderLuck) + 1;
    // A zero divisor gives +infinity (above every step) for a positive luck, else no step.
    if (divisor == 0)
        return attackerLuck > 0 ? 25 : 6;
    float r = static_cast<float>(attackerLuck) / static_cast<float>(divisor);
    if (r > 2.0f)
        return 25;
    if (r > 1.5f)
        return 20;
    if (r > 1.2f)
        return 12;
    if (r > 1.0f)
        return 8;
    return 6;
}

int QbFunc::getBaojiPlus(int attackerLuck, int defenderLuck, int c, int, int e)
{
    // This case overrides luck entirely, so it must come before the difference is looked at.
    if (c <= 20 && e > 0)
        return -15;
    long long diff = static_cast<long long>(attackerLuck) - defenderLuck;
    // The cut-offs match the truncating division below: 1219 / 20 is 60 and -319 / 20 is -15, so
    // nothing in between leaves the range -15 to 60.
    if (diff >= 1220)
        return 60;
    if (diff < -319)
        return -15;
    return static_cast<int>(diff / 20);
}

int QbFunc::Fu_getMaxLv(int vipFlag)
{
    if (vipFlag == 2)
        return 199;
    if (vipFlag == 1)
        return 149;
    return 99;
}

int QbFunc::Fu_getCloseValue(int i)
{
    if (!isCloseIndex(i))
        return -1;
    return clampInt(storedInteger(closeKey(i)), 0, kCloseMax);
}

void QbFunc::Fu_setCloseValue(int i, int value)
{
    if (isCloseIndex(i))
        shQbEvn.setIntegerForKey(closeKey(i).c_str(), clampInt(value, 0, kCloseMax));
}

int QbFunc::Fu_plusCloseValue(int i, int delta)
{
    if (!isCloseIndex(i))
        return -1;
    // The sum is made in 64 bits and clamped before it is stored, so the returned value is the
    // stored one: 99999990 plus 50 gives 99999999.
    int value = clampInt(static_cast<long long>(storedInteger(closeKey(i))) + delta, 0, kCloseMax);
    shQbEvn.setIntegerForKey(closeKey(i).c_str(), value);
    return value;
}

void QbFunc::Fu_setAllCloseValue(const char* text)
{
    FieldList pieces = model_detail::splitItems(model_detail::viewOf(text), '_');
    // k is the closeness number and its piece sits at k - 1. Fewer than six pieces leave the
    // remaining values as they were.
    for (int k = 1; k <= 6 && static_cast<std::size_t>(k) <= pieces.size(); ++k)
        Fu_setCloseValue(k, pieces.number(static_cast<std::size_t>(k - 1)));
}

void QbFunc::setArmyVip(int level)
{
    shQbEvn.setIntegerForKey("ARMY_VIPLV", level);
}

int QbFunc::getVipLevel()
{
    return static_cast<int>(shQbEvn.getIntegerForKey("ARMY_VIPLV"));
}

int QbFunc::getVipRate(bool)
{
    return getVipLevel() > 0 ? 2 : 1;
}

int QbFunc::getArmyPt(int i)
{
    long value = storedInteger("ARMY_P" + std::to_string(i));
    int cap = getArmyPtMax(i);
    // The cap applies to the returned value alone; the stored one stays. Comparing as long comes
    // before the cast, so a large stored value is not cut short. Negative values pass through.
    return value > cap ? cap : static_cast<int>(value);
}

int QbFunc::getArmyPtMax(int i)
{
    switch (i) {
    case 1:
    case 2:
        return 99999999;
    case 5:
        return 9999999;
    default:
        return 9999;
    }
}

int QbFunc::getBaseMoney()
{
    int money = getGInt(IntSlot::BaseMoney);
    return money <= 0 ? 100 : money;
}

int QbFunc::getMyCityLv()
{
    return clampInt(shQbEvn.getIntegerForKey("QB_CITY_LV_0"), 1, 9);
}

int QbFunc::getCityLv(int index)
{
    // The index is widened before 1 is added, so the largest int is refused as out of range
    // instead of overflowing.
    QbCityData* city = cityRecord(static_cast<long long>(index) + 1);
    if (city == nullptr)
        return -1;
    return clampInt(city->getIntValueByName("ct_p10"), 1, 3);
}

int QbFunc::getBuildingLv(int city, int building)
{
    if (!isBuilding(building))
        return -1;
    int level = 0;
    if (city <= 0) {
        level = static_cast<int>(storedInteger(ownBuildingKey(building)));
    } else {
        QbCityData* record = cityRecord(city);
        if (record == nullptr)
            return -1;
        level = record->getIntValueByName(cityBuildingField(building));
    }
    // Reading raises low levels to 1 but sets no upper limit; the limit of 9 is applied by
    // setBuildingLv when it writes.
    return level < 2 ? 1 : level;
}

void QbFunc::setBuildingLv(int city, int building, int level)
{
    int stored = clampInt(level, 1, 9);
    if (!isBuilding(building))
        return;
    if (city <= 0) {
        shQbEvn.setIntegerForKey(ownBuildingKey(building).c_str(), stored);
    } else if (QbCityData* record = cityRecord(city)) {
        record->setIntValueByName(cityBuildingField(building), stored);
    }
}

int QbFunc::getBuildingUpMoney(int city, int building)
{
    int level = getBuildingLv(city, building);
    // The -1 of an unknown city or building ends here together with levels of 3 and more, so a
    // caller gets -1 both for "no such building" and for "no further price".
    if (level < 0 || level >= 3)
        return -1;
    if (level == 2)
        return building == 1 ? 7500000 : 5000000;
    return building == 1 ? 1500000 : 1000000;
}

int QbFunc::getCityPorduce(int city, int& second, int& third)
{
    QbCityData* record = cityRecord(city);
    // City 0 or below has no record either, so the own city also takes this path. Both references
    // are set, so the caller never reads stale numbers.
    if (record == nullptr) {
        second = third = -1;
        return -1;
    }
    // Limiting each input keeps every term and sum below far inside int's range, so the float
    // conversions in term stay defined.
    auto value = [record](int n, long long high) {
        return clampInt(record->getIntValueByName("ct_p" + std::to_string(n)), 0, high);
    };
    int p1 = value(1, 99), p2 = value(2, 99), p30 = value(30, 99);
    int p3 = value(3, 99999), p4 = value(4, 99999), p7 = value(7, 99999), p8 = value(8, 99999);
    int p20 = value(20, 99999);
    int p5 = value(5, 9999999), p6 = value(6, 9999999);

    // Each term is truncated on its own before the adding, so merging them could change the
    // result. With p1 = 2, p3 = 1000 and the other inputs 0, first is 2000 + 500 = 2500.
    int first
        = p1 * 1000 + term(p1, 0.25f, p3) + term(p1, 0.002f, p6) + term(p1, 0.05f, p7) + term(p1, 0.05f, p20);
    second = p2 * 1000 + term(p2, 0.25f, p4) + term(p2, 0.01f, p5) + term(p2, 0.002f, p6)
        + term(p2, 0.05f, p7) + term(p2, 0.05f, p20);
    third = p30 * 100 + term(p30, 0.002f, p6) + term(p30, 0.05f, p7) + term(p30, 0.1f, p8)
        + term(p30, 0.05f, p20);
    second = clampInt(second, 0, 999999);
    third = clampInt(third, 0, 999999);
    return clampInt(first, 0, 999999);
}

// The upper bound comes before the lower one in the argument list, the reverse of clampInt. If the
// bounds are crossed, a value below lower still returns lower.
int QbFunc::getIntWithRange(int value, int upper, int lower)
{
    if (value < lower)
        return lower;
    if (value > upper)
        return upper;
    return value;
}

void QbFunc::addExpByTool(int index, int code, long long exp, bool save)
{
    RoleList& list = getRoleListByCode(code);
    // An index outside the list returns before the totals change, so they count no experience that
    // was given to nobody.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return;
    int amount = saturateToInt(exp);
    QbRoleData* role = list[static_cast<std::size_t>(index)].get();
    role->plusExp(amount);
    // Saving must follow plusExp, or the stored role would lack the new experience.
    if (save)
        role->saveRoleData();
    G_S_lnTotalExpPlus += amount;
    G_lnTotalExp += amount;
}
