// The game formulas with their worked numbers, caps and out-of-range inputs.
#include "ModelFixture.h"
#include "core/QbFunc.h"
#include "model/QbFuncFormulas.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// Checks the game formulas against worked numbers, first those that take plain integers and need
// no fixture, then those that depend on stored state. The second group builds on
// SettingsFormulasTest, which starts the model. Its tests put values into shQbEvn or the global
// record arrays, call QbFunc and read the same keys or fields back, so a clamp on writing can be
// told from a clamp on reading. Many cases sit just beside a limit or at INT_MAX and INT_MIN,
// where 32-bit sums would overflow.
TEST(DamageFormulaTest, WorkedNumbersAndClamps)
{
    // x is attack * power / 100 rounded up, and the damage is x * attack / (attack + defence): 100
    // * 100 / 200 = 50. Standing ten levels above the defender adds a tenth, 55; standing below
    // takes nothing off. The attacker's bonus is added and the defender's subtracted, 50 - 5 - 40
    // = 5, and the result is kept within 1 to 9999. Rows whose attack and defence sum to 0 cover
    // the zero divisor.
    struct Case {
        int attack, defence, power, attackerLevel, defenderLevel, attackerBonus, defenderBonus, damage;
    } cases[] = {
        { 100, 100, 100, 10, 20, 0, 0, 50 },
        { 100, 100, 100, 30, 20, 0, 0, 55 },
        { 0, 0, 100, 10, 20, 0, 0, 1 },
        { 0, 0, 100, 10, 20, 10000, 1, 9999 },
        { 0, 0, 100, 10, 20, 9999, 0, 9999 },
        { 0, 0, 100, 10, 20, 9998, 0, 9998 },
        { 101, 50, 33, 1, 1, 0, 0, 22 }, // x = ceil(33.33) = 34; 34 * 101 / 151 = 22.7, truncated
        { 101, 0, 1, 5, 5, 0, 0, 2 }, // x = ceil(1.01) = 2, where rounding down or to nearest gives 1
        { 100, 100, 100, 10, 20, -5, 40, 5 },
        { INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MIN, INT_MAX, INT_MIN, 9999 },
        { INT_MIN, 0, INT_MAX, 0, 0, 0, 0, 1 },
        { INT_MAX, INT_MIN, 100, 0, 0, 0, 0, 1 },
        { 5, -5, 100, 0, 0, 0, 0, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.attack << " " << c.defence << " " << c.power);
        EXPECT_EQ(QbFunc::Fu_getDamage(c.attack, c.defence, c.power, c.attackerLevel, c.defenderLevel,
                      c.attackerBonus, c.defenderBonus),
            c.damage);
    }
}

TEST(DamageFormulaTest, AdjustmentsHitAndCriticalBonuses)
{
    EXPECT_EQ(QbFunc::Fu_adjustFriendship(7, 23, 13, 50, 4), 7);
    // Codes 23 and 13 share their last digit and leave the value whole, 23 and 14 do not and halve
    // it. The halving truncates toward zero, so 7 gives 3 and -7 gives -3.
    EXPECT_EQ(QbFunc::Fu_adjustFriendship(7, 23, 14, 50, 4), 3);
    EXPECT_EQ(QbFunc::Fu_adjustFriendship(-7, 23, 14, 0, 0), -3);

    EXPECT_EQ(QbFunc::Fu_getDefWithCityDef(1000, 100), 1100);
    EXPECT_EQ(QbFunc::Fu_getDefWithCityDef(999, 0), 999);
    EXPECT_EQ(QbFunc::Fu_getDefWithCityDef(INT_MAX, INT_MAX), INT_MAX) << "no 32-bit overflow";
    EXPECT_EQ(QbFunc::Fu_getDefWithCityDef(INT_MIN, 5000), INT_MIN);

    // The bonus follows attacker / (defender + 1), and each step begins only above its bound: over
    // 2 gives 25, over 1.5 gives 20, over 1.2 gives 12, over 1 gives 8, anything else 6. So 60
    // against 29 is exactly 2 and gets 20. A defender of -1 makes the divisor 0, where 5 still
    // gets 25 and 0 gets 6.
    struct Hit {
        int attacker, defender, bonus;
    } hits[] = { { 60, 29, 20 }, { 61, 29, 25 }, { 46, 29, 20 }, { 45, 29, 12 }, { 37, 29, 12 },
        { 36, 29, 8 }, { 31, 29, 8 }, { 30, 29, 6 }, { 0, 0, 6 }, { 5, -1, 25 }, { 0, -1, 6 }, { -5, -1, 6 },
        { 1, INT_MAX, 6 } };
    for (const Hit& h : hits)
        EXPECT_EQ(QbFunc::getSuccessPlus(h.attacker, h.defender), h.bonus) << h.attacker << "/" << h.defender;

    // The bonus is the difference divided by 20, truncated toward zero and kept within -15 to 60:
    // 39 gives 1, -39 gives -1, and 1220 gives 61, cut to 60. With c at 20 and e at 1 the answer
    // is -15 even for a lead of 5000.
    struct Critical {
        int attacker, defender, c, e, bonus;
    } criticals[] = { { 1219, 0, 21, 0, 60 }, { 1220, 0, 21, 0, 60 }, { 0, 319, 21, 0, -15 },
        { 0, 320, 21, 0, -15 }, { 0, 300, 21, 0, -15 }, { 39, 0, 21, 0, 1 }, { -39, 0, 21, 0, -1 },
        { 5000, 0, 20, 1, -15 }, { 5000, 0, 20, 0, 60 }, { 5000, 0, 21, 1, 60 },
        { INT_MAX, INT_MIN, 99, 0, 60 }, { INT_MIN, INT_MAX, 99, 0, -15 } };
    for (const Critical& c : criticals)
        EXPECT_EQ(QbFunc::getBaojiPlus(c.attacker, c.defender, c.c, 7, c.e), c.bonus)
            << c.attacker - c.defender;

    EXPECT_EQ(QbFunc::Fu_getMaxLv(2), 199);
    EXPECT_EQ(QbFunc::Fu_getMaxLv(1), 149);
    for (int flag : { 0, 3, -1 })
        EXPECT_EQ(QbFunc::Fu_getMaxLv(flag), 99);
    EXPECT_EQ(QbFunc::Fu_isMainRole(1), 0);
    // The results match min(second, max(first, third)): for 5, 3, 4 the larger outer value 5 is
    // cut to 3, so the second argument has the last word.
    EXPECT_EQ(QbFunc::getIntWithRange(5, 3, 4), 3);
    EXPECT_EQ(QbFunc::getIntWithRange(1, 3, 2), 2);
    EXPECT_EQ(QbFunc::getIntWithRange(2, 3, 1), 2);
}

class SettingsFormulasTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        startModel();
    }
};

TEST_F(SettingsFormulasTest, ClosenessValuesStayWithinTheirRange)
{
    // Closeness value i lives under the key ARMY_P followed by 11 + i, so 1 is ARMY_P12 and 6 is
    // ARMY_P17. It is kept within 0 to 99999999.
    EXPECT_EQ(QbFunc::Fu_getCloseValue(1), 0) << "an empty value";
    shQbEvn.setIntegerForKey("ARMY_P12", 99999998);
    EXPECT_EQ(QbFunc::Fu_plusCloseValue(1, 5), 99999999);
    EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P12"), 99999999);
    shQbEvn.setIntegerForKey("ARMY_P17", 4);
    EXPECT_EQ(QbFunc::Fu_plusCloseValue(6, -10), 0);
    // Written past the setter, so the limit has to be applied on reading as well.
    shQbEvn.setIntegerForKey("ARMY_P13", 200000000);
    EXPECT_EQ(QbFunc::Fu_getCloseValue(2), 99999999);
    QbFunc::Fu_setCloseValue(3, -7);
    EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P14"), 0);
    EXPECT_EQ(QbFunc::Fu_plusCloseValue(1, INT_MAX), 99999999);

    QbFunc::Fu_setAllCloseValue("1_2_3_4_5_6_7_8");
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(QbFunc::Fu_getCloseValue(i), i);
    EXPECT_EQ(shQbEvn.getStringForKey("ARMY_P18"), "") << "a seventh piece is not stored";
    QbFunc::Fu_setAllCloseValue("9_x");
    EXPECT_EQ(QbFunc::Fu_getCloseValue(1), 9);
    EXPECT_EQ(QbFunc::Fu_getCloseValue(2), 0);
    EXPECT_EQ(QbFunc::Fu_getCloseValue(3), 3);
    for (int outside : { 0, 7, -1 }) {
        EXPECT_EQ(QbFunc::Fu_getCloseValue(outside), -1);
        EXPECT_EQ(QbFunc::Fu_plusCloseValue(outside, 1), -1);
    }
    EXPECT_EQ(shQbEvn.getStringForKey("ARMY_P11"), "");
}

TEST_F(SettingsFormulasTest, VipAndArmyPointsWithTheirCaps)
{
    EXPECT_EQ(QbFunc::getVipRate(true), 1);
    QbFunc::setArmyVip(2);
    EXPECT_EQ(QbFunc::getVipLevel(), 2);
    EXPECT_EQ(QbFunc::getVipRate(false), 2);
    QbFunc::setArmyVip(0);
    EXPECT_EQ(QbFunc::getVipRate(false), 1);

    // The limit depends on the point: 99999999 for 1, 9999999 for 5, and 9999 for 3, 4 and 6. Only
    // the top is cut on reading, so -5 comes back as -5.
    struct Point {
        int i;
        long stored;
        int read;
    } points[] = { { 3, 12000, 9999 }, { 3, -5, -5 }, { 4, 9999, 9999 }, { 1, 150000000, 99999999 },
        { 2, 5, 5 }, { 5, 10000000, 9999999 }, { 5, 9999999, 9999999 }, { 6, 10000, 9999 },
        { 1, 2147483647, 99999999 } };
    for (const Point& p : points) {
        SCOPED_TRACE(p.i);
        shQbEvn.setIntegerForKey(("ARMY_P" + std::to_string(p.i)).c_str(), p.stored);
        EXPECT_EQ(QbFunc::getArmyPt(p.i), p.read);
    }
    EXPECT_EQ(QbFunc::getArmyPtMax(1), 99999999);
    EXPECT_EQ(QbFunc::getArmyPtMax(5), 9999999);
    EXPECT_EQ(QbFunc::getArmyPtMax(0), 9999);

    for (auto [slot, money] : { std::pair { 0, 100 }, { -3, 100 }, { 250, 250 } }) {
        QbFunc::setGInt(IntSlot::BaseMoney, slot);
        EXPECT_EQ(QbFunc::getBaseMoney(), money);
    }
}

TEST_F(SettingsFormulasTest, OwnCityAndBuildingLevelsLiveInTheSettings)
{
    // QB_CITY_LV_0 holds the own city's level, and building b sits one key further, so building 2
    // is QB_CITY_LV_3. City numbers 0 and -1 both reach the own city here.
    EXPECT_EQ(QbFunc::getMyCityLv(), 1);
    shQbEvn.setIntegerForKey("QB_CITY_LV_0", 12);
    EXPECT_EQ(QbFunc::getMyCityLv(), 9);
    EXPECT_EQ(QbFunc::getBuildingLv(0, 0), 1);
    QbFunc::setBuildingLv(0, 0, 12);
    EXPECT_EQ(shQbEvn.getIntegerForKey("QB_CITY_LV_1"), 9);
    QbFunc::setBuildingLv(-1, 1, 0);
    EXPECT_EQ(shQbEvn.getIntegerForKey("QB_CITY_LV_2"), 1);
    shQbEvn.setIntegerForKey("QB_CITY_LV_3", 2);
    EXPECT_EQ(QbFunc::getBuildingLv(0, 2), 2);
    shQbEvn.setIntegerForKey("QB_CITY_LV_4", 14);
    EXPECT_EQ(QbFunc::getBuildingLv(0, 3), 14) << "no upper clamp on reading";

    // Building 1 costs one and a half times as much as the others at the same level: 7500000
    // against 5000000 at level 2. At levels 3 and 9 there is no price, and -1 says so.
    struct Money {
        int building, level, price;
    } prices[] = { { 1, 1, 1500000 }, { 0, 1, 1000000 }, { 2, 1, 1000000 }, { 1, 2, 7500000 },
        { 0, 2, 5000000 }, { 1, 3, -1 }, { 2, 9, -1 } };
    for (const Money& m : prices) {
        SCOPED_TRACE(m.building * 10 + m.level);
        QbFunc::setBuildingLv(0, m.building, m.level);
        EXPECT_EQ(QbFunc::getBuildingUpMoney(0, m.building), m.price);
    }
}

TEST_F(SettingsFormulasTest, OtherCitiesReadTheirRecordsAndOutsideIsRefused)
{
    auto city = makeRecord<QbCityData>();
    city->setIntValueByName("ct_p10", 5);
    city->setIntValueByName("ct_p12", 2);
    auto small = makeRecord<QbCityData>();
    // getCityLv() takes the array index, while the building calls take a city number that is one
    // higher, so the second record is index 1 and number 2. Its level comes from ct_p10, where 5
    // counts as 3, and building b is read from ct_p followed by 11 + b.
    G_aCityData = { small, city };
    EXPECT_EQ(QbFunc::getCityLv(0), 1);
    EXPECT_EQ(QbFunc::getCityLv(1), 3);
    small->setIntValueByName("ct_p10", 2);
    EXPECT_EQ(QbFunc::getCityLv(0), 2);
    EXPECT_EQ(QbFunc::getBuildingLv(2, 1), 2);
    EXPECT_EQ(QbFunc::getBuildingUpMoney(2, 1), 7500000);
    QbFunc::setBuildingLv(2, 0, 30);
    EXPECT_EQ(city->getIntValueByName("ct_p11"), 9);
    EXPECT_EQ(QbFunc::getBuildingLv(2, 0), 9);

    for (int outside : { 3, 69, 1000 }) {
        SCOPED_TRACE(outside);
        EXPECT_EQ(QbFunc::getBuildingLv(outside, 0), -1);
        EXPECT_EQ(QbFunc::getBuildingUpMoney(outside, 0), -1);
        QbFunc::setBuildingLv(outside, 0, 3);
        int second = 5, third = 5;
        EXPECT_EQ(QbFunc::getCityPorduce(outside, second, third), -1);
        EXPECT_EQ(second, -1);
        EXPECT_EQ(third, -1);
    }
    for (int index : { -1, 2, 68, INT_MAX })
        EXPECT_EQ(QbFunc::getCityLv(index), -1) << index;
    int second = 0, third = 0;
    EXPECT_EQ(QbFunc::getCityPorduce(0, second, third), -1) << "production is by 1-based city number";

    // Buildings are 0 to 8: building -1 would name the own city's level (or another city's
    // "ct_p10"), 19 another city's production input "ct_p30".
    shQbEvn.setIntegerForKey("QB_CITY_LV_0", 3);
    city->setIntValueByName("ct_p30", 7);
    // The values set above are compared again after the loop, so a refused write that landed on a
    // neighbouring field would show.
    for (int building : { -1, -3, 9, 19, INT_MAX, INT_MIN }) {
        for (int cityNo : { 0, 2 }) {
            SCOPED_TRACE(testing::Message() << cityNo << " " << building);
            EXPECT_EQ(QbFunc::getBuildingLv(cityNo, building), -1);
            EXPECT_EQ(QbFunc::getBuildingUpMoney(cityNo, building), -1);
            QbFunc::setBuildingLv(cityNo, building, 2);
        }
    }
    EXPECT_EQ(QbFunc::getMyCityLv(), 3);
    EXPECT_EQ(city->getIntValueByName("ct_p10"), 5);
    EXPECT_EQ(city->getIntValueByName("ct_p30"), 7);
    EXPECT_EQ(QbFunc::getBuildingLv(2, 8), 1) << "the last building";
}

TEST_F(SettingsFormulasTest, CityProductionInSinglePrecisionWithClampedInputs)
{
    auto city = makeRecord<QbCityData>();
    const std::pair<int, int> values[] = { { 1, 150 }, { 2, 40 }, { 30, 7 }, { 3, 1000 }, { 4, 2000 },
        { 7, 200 }, { 8, 300 }, { 20, 100 }, { 5, 5000 }, { 6, 6000 }, { 10, 3 } };
    for (auto [n, value] : values)
        city->setIntValueByName("ct_p" + std::to_string(n), value);
    G_aCityData = { city };
    int second = 0, third = 0;
    // 99 * 1000 + 24750 + 1188 + 990 + 495; the 0.01 term of the second value is 1999, not 2000.
    EXPECT_EQ(QbFunc::getCityPorduce(1, second, third), 126423);
    EXPECT_EQ(second, 63079);
    EXPECT_EQ(third, 1099);
    city->setIntValueByName("ct_p1", 99);
    EXPECT_EQ(QbFunc::getCityPorduce(1, second, third), 126423) << "150 counts as 99";

    for (int n : { 1, 2, 30 })
        city->setIntValueByName("ct_p" + std::to_string(n), 99);
    for (int n : { 3, 4, 7, 8, 20 })
        city->setIntValueByName("ct_p" + std::to_string(n), 2000000000);
    for (int n : { 5, 6 })
        city->setIntValueByName("ct_p" + std::to_string(n), 2000000000);
    EXPECT_EQ(QbFunc::getCityPorduce(1, second, third), 999999);
    EXPECT_EQ(second, 999999);
    EXPECT_EQ(third, 999999);
    // Only these three inputs change and the others stay at 2000000000, yet all results drop to 0:
    // a negative input counts as 0 and leaves nothing to multiply.
    for (int n : { 1, 2, 30 })
        city->setIntValueByName("ct_p" + std::to_string(n), -5);
    EXPECT_EQ(QbFunc::getCityPorduce(1, second, third), 0);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(third, 0);
}

TEST_F(SettingsFormulasTest, ToolExperienceIsClampedOnceForTheRoleAndTheTotals)
{
    auto role = makeRecord<QbRoleData>();
    role->setValueByName("m_nExp", 10);
    G_aRoleData = { role };
    QbFunc::addExpByTool(0, 1, 90, true);
    EXPECT_EQ(role->getValueByName("m_nExp"), 100);
    EXPECT_EQ(QbFunc::G_lnTotalExp, 90);
    EXPECT_EQ(QbFunc::G_S_lnTotalExpPlus, 90);
    role->setValueByName("m_nExp", 0);
    // The sum does not fit an int, so the role stops at 2147483647, and the totals grow by what
    // the role really gained, not by the 5000000000 asked for.
    QbFunc::addExpByTool(0, 1, 5000000000LL, false);
    EXPECT_EQ(role->getValueByName("m_nExp"), INT_MAX);
    EXPECT_EQ(QbFunc::G_lnTotalExp, 90 + static_cast<long long>(INT_MAX));
    EXPECT_EQ(QbFunc::G_S_lnTotalExpPlus, QbFunc::G_lnTotalExp);
    for (int index : { -1, 1 }) {
        QbFunc::addExpByTool(index, 1, 5, false);
        EXPECT_EQ(QbFunc::G_lnTotalExp, 90 + static_cast<long long>(INT_MAX)) << index;
    }
    G_aRoleDataTemp = { role };
    // The loss takes the role from INT_MAX to exactly 0, and the total falls by the same amount,
    // back to 90.
    QbFunc::addExpByTool(0, 7, -INT_MAX, false);
    EXPECT_EQ(role->getValueByName("m_nExp"), 0);
    EXPECT_EQ(QbFunc::G_lnTotalExp, 90);
    EXPECT_EQ(QbFunc::getTotalExp(), 0);
    EXPECT_EQ(QbFunc::getTotalExpFromKey(), 0);
    EXPECT_EQ(QbFunc::getMaxDiffExpFromKey(), 0);
    EXPECT_EQ(QbFunc::getAllRoleAbTotal(), 0);
}

} // namespace
