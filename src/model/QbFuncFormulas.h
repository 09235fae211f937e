// The records layer's part of QbFunc: the game formulas, the army's values, cities and experience.
#pragma once

#include "core/QbFunc.h"

namespace QbFunc {

// Game formulas (QbFuncFormulas.cpp). Computed in 64 bits, clamped to their ranges.
// Damage of one hit, 1 to 9999.
[[nodiscard]] int Fu_getDamage(int attack, int defence, int skillPower, int attackerLevel, int defenderLevel,
    int attackerBonus, int defenderBonus);
// value when skillCode and kind share their units digit, else value / 2.
[[nodiscard]] int Fu_adjustFriendship(int value, int skillCode, int kind, int level, int oldId);
[[nodiscard]] int Fu_getDefWithCityDef(int defence, int cityDefence);
[[nodiscard]] int getSuccessPlus(int attackerLuck, int defenderLuck); // 6, 8, 12, 20 or 25
[[nodiscard]] int getBaojiPlus(int attackerLuck, int defenderLuck, int c, int d, int e); // -15 to 60
[[nodiscard]] int Fu_getMaxLv(int vipFlag); // 199, 149 or 99
[[nodiscard]] inline int Fu_isMainRole(int)
{
    return 0;
}
// Closeness values 1-6 ("ARMY_P12" to "ARMY_P17"), kept within 0 to 99999999.
[[nodiscard]] int Fu_getCloseValue(int i);
void Fu_setCloseValue(int i, int value);
int Fu_plusCloseValue(int i, int delta);
void Fu_setAllCloseValue(const char* text);
void setArmyVip(int level);
[[nodiscard]] int getVipLevel();
[[nodiscard]] int getVipRate(bool unused);
[[nodiscard]] int getArmyPt(int i); // "ARMY_P<i>", lowered to its cap
[[nodiscard]] int getArmyPtMax(int i);
[[nodiscard]] int getBaseMoney(); // IntSlot::BaseMoney, 100 when not above 0
// Cities: a city number is 1-based, 0 or less the army's own city; buildings are 0
// to 8. A city (or getCityLv index) outside G_aCityData, or a building outside 0-8,
// reads -1 for levels, prices and all three production values, and is never written.
[[nodiscard]] int getMyCityLv();
[[nodiscard]] int getCityLv(int index); // 0-based
[[nodiscard]] int getBuildingLv(int city, int building);
void setBuildingLv(int city, int building, int level);
[[nodiscard]] int getBuildingUpMoney(int city, int building);
int getCityPorduce(int city, int& second, int& third);
[[nodiscard]] int getIntWithRange(int value, int upper, int lower);
// Experience to the role at index of the code's list, then into both totals; the
// amount is clamped to 32 bits once, so the role and the totals agree.
void addExpByTool(int index, int code, long long exp, bool save);
extern long long G_lnTotalExp;
extern long long G_S_lnTotalExpPlus;
// Experience the figures gained in the current battle; the battles report it and zero it.
extern long long G_lnExpOneBattle;
[[nodiscard]] inline long long getTotalExp()
{
    return 0;
}
[[nodiscard]] inline int getAllRoleAbTotal()
{
    return 0;
}

} // namespace QbFunc
