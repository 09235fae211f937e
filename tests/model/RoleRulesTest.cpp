// The role rules on plain figure values, without a figure, scene or director: experience, levels,
// abilities, battle power, equipment, training and skills.
#include "model/RoleRules.h"

#include "model/GlobalArrays.h"
#include "model/ModelFixture.h"
#include "model/QbEquData.h"
#include "model/QbRDataPlus.h"
#include "model/RoleV2Values.h"

#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Per-level gains: attack 1, defence 2, ce attack 3, ce defence 4, far attack 5, far defence 6,
// knowledge 7, speed 8, luck 9; special gains 5, 1, 2, 1, 14, 14.
constexpr RoleLevelGains kGains { { 1, 2, 3, 4, 5, 6, 7, 8, 9 }, { 5, 1, 2, 1, 14, 14 } };

// The rules work on a plain value struct and a gains record, so the fixture needs no figure. Each
// test gets a new gains record and starts its counts at 0.
class RoleRulesTest : public RecordArraysFixture {
protected:
    void SetUp() override
    {
        RecordArraysFixture::SetUp();
        // A fixed seed keeps draws made with std::rand the same in each run.
        std::srand(7);
        m_plus = makeRecord<QbRDataPlus>();
    }

    // Values at the level before `level`, every technique full (so no random raise), VIP flag 2
    // and the talents 100 to 600.
    static RoleFigureValues valuesBefore(int level)
    {
        RoleFigureValues v;
        v.m_nLevel = level - 1;
        v.m_nVipFlag = 2;
        // With all twelve at 9 the technique draw has nothing to raise, which leaves the expected
        // ability numbers free of chance.
        for (int* technique : { &v.waza1, &v.waza2, &v.waza3, &v.waza4, &v.waza5, &v.waza6, &v.waza7,
                 &v.waza8, &v.waza9, &v.waza10, &v.waza11, &v.waza12 })
            *technique = 9;
        v.m_nTianFu1 = 100;
        v.m_nTianFu2 = 200;
        v.m_nTianFu3 = 300;
        v.m_nTianFu4 = 400;
        v.m_nTianFu5 = 500;
        v.m_nTianFu6 = 600;
        return v;
    }

    [[nodiscard]] int gain(int position) const { return m_plus->getGain(position); }

    platform::RefPtr<QbRDataPlus> m_plus;
};

// Level 180 becomes 149 because the record's VIP flag is 1. The values' own flag starts at 0,
// whose limit is 99, so the limit has to follow the flag being filled in.
TEST_F(RoleRulesTest, RecordFillsTheValuesWithTheLevelCappedAndHpFull)
{
    auto record = makeRecord<QbRoleData>();
    ASSERT_EQ(record->readSaveDataFromString200(modeltest::roleText({ { "m_nID", 5 }, { "m_nLevel", 180 },
                  { "vip_flag", 1 }, { "m_nKind", 3 }, { "m_nSkillKind", 2 }, { "m_nOldID", 40 },
                  { "waza3", 4 }, { "m_nFarAttack", 100 }, { "m_nSkillCount20", 77 } })),
        0);
    // Without type values, kind, skill kind and old id stay as the caller had set them: kind keeps
    // its 1 and the other two their 0. Everything else is filled in both ways.
    for (bool withTypeValues : { true, false }) {
        SCOPED_TRACE(withTypeValues);
        RoleFigureValues v;
        v.m_nKind = 1;
        v.m_nBmp = 12;
        RoleRules::fillFromRecord(v, *record, withTypeValues);
        EXPECT_EQ(v.m_nLevel, 149);
        EXPECT_EQ(v.m_nVipFlag, 1);
        EXPECT_EQ(v.m_nKind, withTypeValues ? 3 : 1);
        EXPECT_EQ(v.m_nSkillKind, withTypeValues ? 2 : 0);
        EXPECT_EQ(v.m_nOldID, withTypeValues ? 40 : 0);
        EXPECT_EQ(v.m_nSkillCount20, 77);
        // Technique 3 at level 4 adds 4 x 5 percent to the far attack of 100.
        EXPECT_EQ(v.m_nBattleFarAttack, 120);
        EXPECT_EQ(v.m_nHp, v.m_nMaxHp);
        EXPECT_GT(v.m_nMaxHp, 0);
        EXPECT_EQ(v.m_nID, 0); // identity and picture are the filler's
        EXPECT_EQ(v.m_nBmp, 12);
    }
}

// The curve has three pieces, with changes after levels 14 and 50. At level 2 the first piece
// gives just the base of the kind, which is why those rows show the bases directly. Each later
// piece starts from the unrounded end of the one before: level 15 is 20572.51 + 7027.03 =
// 27599.54, and only the result is truncated.
TEST_F(RoleRulesTest, ExperienceCurveMatchesHandComputedLevels)
{
    struct Case {
        int kind;
        int vip;
        int level;
        int exp;
    } cases[] = {
        { 0, 0, 1, 0 }, { 0, 0, 2, 105 }, // the base of kind 0
        { 2, 0, 2, 100 }, { 1, 0, 2, 108 }, { 9, 0, 2, 107 }, // the bases of kinds 2, 1 and 9
        { 0, 0, 10, 5161 }, // 105 x (1.4^9 - 1) / 0.4
        { 0, 0, 14, 20572 }, // the last level of the first piece
        { 0, 0, 15, 27599 }, // (15/37 + 1) x 5000 + 105 x 78.3714.. / 0.4
        { 0, 0, 51, 473429 }, // 2.3784 x 185000 + 20572.51 + (1/3.5 + 1) x 10000
        { 0, 0, 150, 8932734 }, // capped at level 99 for VIP flag 0
        { 0, 0, 99, 8932734 }, { 32, 2, 2, 105 }, // a pinned kind has the default base
    };
    RoleFigureValues v;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The kind sets the base and the VIP flag the limit, so both are set afresh for each case.
        v.m_nKind = c.kind;
        v.m_nVipFlag = c.vip;
        EXPECT_EQ(RoleRules::levelExp(v, c.level), c.exp);
    }
}

// A level-up adds up several independent parts, and the levels are chosen so that they overlap
// differently. Levels 45 and 108 both leave 0 when divided by 9, but only 108 gives a talent, so
// talents do not reach down to 45. Level 196 leaves 7 and gives none either.
TEST_F(RoleRulesTest, LevelUpGivesPerLevelGainsAndTheSpecialGainsWhereTheyFall)
{
    struct Case {
        int level;
        int attack, defence, farAttack, knowledge, speed;
    } cases[] = {
        { 2, 1, 2, 5, 7, 8 },
        { 15, 1 + 5 + 1, 2 + 1 + 1, 5 + 14 + 1, 7 + 1, 8 }, // every 15: special; every 5: +1
        { 20, 1 + 1, 2 + 1, 5 + 1, 7 + 1 + 1, 8 }, // every 5 and every 4
        { 30, 1 + 5 + 1, 2 + 1 + 1, 5 + 14 + 1, 7 + 1, 8 },
        { 45, 1 + 5 + 1, 2 + 1 + 1, 5 + 14 + 1, 7 + 1, 8 },
        { 100, 1 + 1, 2 + 1 + 200, 5 + 1, 7 + 1 + 1, 8 }, // 100 mod 9 = 1: second talent to defence
        { 105, 1 + 5 + 1, 2 + 1 + 1, 5 + 14 + 1, 7 + 1, 8 }, // 105 mod 9 = 6: no talent
        { 108, 1 + 100, 2, 5, 7 + 1, 8 }, // 108 mod 9 = 0: first talent to attack
        { 112, 1, 2, 5 + 500, 7 + 1, 8 }, // 112 mod 9 = 4: fifth talent to far attack
        { 196, 1, 2, 5, 7 + 1, 8 }, { 199, 1 + 5, 2 + 1 + 200, 5 + 14, 7, 8 }, // 199: special; 199 mod 9 = 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        RoleFigureValues v = valuesBefore(c.level);
        // The gains record is shared by the cases. Without this reset, the count of levels checked
        // at the end would grow from case to case.
        m_plus->init();
        ASSERT_TRUE(RoleRules::levelUp(v, kGains, *m_plus, true, 2));
        EXPECT_EQ(v.m_nLevel, c.level);
        EXPECT_EQ(v.m_nAttack, c.attack);
        EXPECT_EQ(v.m_nDefence, c.defence);
        EXPECT_EQ(v.m_nFarAttack, c.farAttack);
        EXPECT_EQ(v.m_nKnowledge, c.knowledge);
        EXPECT_EQ(v.m_nSpeed, c.speed);
        EXPECT_EQ(v.m_nLucky, 9);
        // The last gains follow the gain positions: knowledge, attack, defence, far attack ...
        EXPECT_EQ(v.m_anLvUpPlus[0], c.knowledge);
        EXPECT_EQ(v.m_anLvUpPlus[1], c.attack);
        EXPECT_EQ(v.m_anLvUpPlus[3], c.farAttack);
        EXPECT_EQ(gain(1), 1);
    }
}

// An unknown VIP flag such as 7 is held at 99, like flag 0.
TEST_F(RoleRulesTest, LevelUpRefusesAtTheMaximumOfTheVipFlag)
{
    struct Case {
        int vip;
        int maxLevel;
    } cases[] = { { 0, 99 }, { 1, 149 }, { 2, 199 }, { 7, 99 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vip);
        RoleFigureValues v = valuesBefore(c.maxLevel);
        // The limit comes from the last argument and not from the values: they carry flag 2 here,
        // yet the call with 0 stops at 99.
        EXPECT_TRUE(RoleRules::levelUp(v, kGains, *m_plus, false, c.vip));
        // The copy lets the refused call be checked for leaving the attack untouched.
        const RoleFigureValues atMax = v;
        EXPECT_FALSE(RoleRules::levelUp(v, kGains, *m_plus, false, c.vip));
        EXPECT_EQ(v.m_nLevel, c.maxLevel);
        EXPECT_EQ(v.m_nAttack, atMax.m_nAttack);
        // Unlike levelUp, the functions below read the flag from the values, so it has to be set
        // before they are asked.
        v.m_nVipFlag = c.vip;
        EXPECT_TRUE(RoleRules::isFullLevel(v));
        EXPECT_EQ(RoleRules::maxLevel(v), c.maxLevel);
        EXPECT_EQ(RoleRules::allowedLevel(v, 500), c.maxLevel);
        EXPECT_EQ(RoleRules::allowedLevel(v, 3), 3);
    }
}

TEST_F(RoleRulesTest, CheckLevelUpNeedsTheWholeExperienceAndCountsTheGains)
{
    RoleFigureValues v = valuesBefore(15); // level 14
    v.m_nExp = RoleRules::levelExp(v, 15) - 1;
    EXPECT_EQ(RoleRules::checkLevelUp(v, kGains, *m_plus), 0);
    EXPECT_EQ(v.m_nLevel, 14);

    v.m_nExp = RoleRules::levelExp(v, 15);
    EXPECT_EQ(RoleRules::checkLevelUp(v, kGains, *m_plus), 1);
    EXPECT_EQ(v.m_nLevel, 15);
    // Knowledge, attack, defence, far attack, far defence, ce attack, ce defence, speed, luck.
    const int expected[9] = { 8, 7, 4, 20, 21, 6, 6, 8, 9 };
    // Positions 6 to 14 of the gains record mirror places 0 to 8 of the last gains. They agree now
    // because this was the first level-up; later the record keeps adding while the last gains
    // start over.
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(v.m_anLvUpPlus[static_cast<std::size_t>(i)], expected[i]);
        EXPECT_EQ(gain(6 + i), expected[i]);
    }

    // Several levels at once; the last gains are those of this check only.
    v.m_nExp = RoleRules::levelExp(v, 18);
    // Levels 16, 17 and 18 are multiples of neither 5 nor 15, so each adds just the plain 1 to
    // attack.
    EXPECT_EQ(RoleRules::checkLevelUp(v, kGains, *m_plus), 3);
    EXPECT_EQ(gain(1), 4);
    EXPECT_EQ(v.m_anLvUpPlus[1], 3 * 1);

    // At the maximum nothing is checked or cleared.
    v.m_nLevel = 199;
    // With the level at its limit even INT_MAX points bring nothing, and the last gains of the
    // check before stay readable.
    v.m_nExp = INT_MAX;
    EXPECT_EQ(RoleRules::checkLevelUp(v, kGains, *m_plus), 0);
    EXPECT_EQ(v.m_anLvUpPlus[1], 3);
}

// A technique may rise when a level is gained, but not above 9. The sum is looked at first: at 12
// x 9 = 108 no draw is made, since one that repeats until it finds a technique below 9 would never
// end.
TEST_F(RoleRulesTest, TechniqueDrawRaisesOnlyTechniquesBelowNine)
{
    RoleFigureValues v = valuesBefore(3);
    RoleRules::levelUp(v, kGains, *m_plus, true, 2); // all twelve at 9: sum 108, nothing rises
    EXPECT_EQ(v.m_nLvUpWazaCount, 0);
    EXPECT_EQ(v.m_nLvUpWazaIndex, -1);

    v.waza12 = 8; // sum 107: the draw repeats until it names the twelfth
    RoleRules::levelUp(v, kGains, *m_plus, true, 2);
    EXPECT_EQ(v.waza12, 9);
    EXPECT_EQ(v.m_nLvUpWazaCount, 1);
    // The index counts from 0, and -1 means that nothing rose. The gain position is 15 plus the
    // index, so the twelfth technique lands on 26.
    EXPECT_EQ(v.m_nLvUpWazaIndex, 11);
    EXPECT_EQ(gain(26), 1);

    v.waza1 = 0;
    // With false the draw is left out, so a technique at 0 stays there although it could rise.
    RoleRules::levelUp(v, kGains, *m_plus, false, 2);
    EXPECT_EQ(v.waza1, 0);
}

// The reported gain is what was really added. From 9998 a gain of 5 gives 9999 and reports 1. A
// value already above the cap is left as it is, while a negative gain works on both sides of the
// cap.
TEST_F(RoleRulesTest, LevelUpGainsStopAtTheAbilityCap)
{
    struct Case {
        int attack;
        int perLevel;
        int raised;
        int lastGain;
    } cases[] = {
        { 9999, 1, 9999, 0 }, // at the cap
        { 9998, 5, 9999, 1 }, // up to it, not past
        { 20000, 3, 20000, 0 }, // above it already: kept, not lowered
        { INT_MAX - 3, 10, INT_MAX - 3, 0 }, // and no overflow
        { 10, -4, 6, -4 }, // a negative gain still applies
        { 10000, -4, 9996, -4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attack);
        RoleFigureValues v = valuesBefore(2);
        v.m_nAttack = c.attack;
        RoleLevelGains gains;
        // Attack is place 0 in the per-level gains but place 1 in the last gains, where knowledge
        // comes first.
        gains.perLevel[0] = c.perLevel;
        // Level 2 brings no special gain, no talent and no extra point, so the attack changes by
        // the given gain alone.
        RoleRules::levelUp(v, gains, *m_plus, false, 2);
        EXPECT_EQ(v.m_nAttack, c.raised);
        EXPECT_EQ(v.m_anLvUpPlus[1], c.lastGain);
    }
}

TEST_F(RoleRulesTest, BattleExperienceIsRaisedByTheTechniqueAndSaturates)
{
    RoleFigureValues v;
    v.waza11 = 2;
    EXPECT_EQ(RoleRules::addBattleExp(v, *m_plus, 101), 112); // 101 x 1.1 rounded up
    EXPECT_EQ(v.m_nExp, 112);
    EXPECT_EQ(gain(2), 112);
    // Without the technique the points count as they are, which brings the total to 152 before the
    // huge amount is added.
    v.waza11 = 0;
    EXPECT_EQ(RoleRules::addBattleExp(v, *m_plus, 40), 40);
    RoleRules::addBattleExp(v, *m_plus, INT_MAX);
    EXPECT_EQ(v.m_nExp, INT_MAX);
}

// Each level adds 5 percent, and a fraction is rounded up: 101 at level 1 gives 106.05 and so 107,
// while 100 gives exactly 105. Levels outside 1 to 9 leave the value unchanged, and results past
// the int range stop at INT_MAX.
TEST_F(RoleRulesTest, TechniquesRaiseTheirValueFivePercentALevel)
{
    struct Case {
        int value;
        int level;
        int raised;
    } cases[] = { { 101, 9, 147 }, { 100, 1, 105 }, { 101, 1, 107 }, { 100, 0, 100 }, { 100, 10, 100 },
        { 100, -1, 100 }, { -100, 2, -110 }, { INT_MAX, 9, INT_MAX } };
    RoleFigureValues v;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        v.waza4 = c.level;
        // The technique index counts from 0, so 3 means waza4.
        EXPECT_EQ(RoleRules::calPower(v, c.value, 3), c.raised);
    }
    // Technique indices outside 0 to 11 return the value unchanged.
    EXPECT_EQ(RoleRules::calPower(v, 100, 12), 100);
    EXPECT_EQ(RoleRules::calPower(v, 100, -1), 100);
}

TEST_F(RoleRulesTest, DerivedValuesFollowLevelKnowledgeKindAndTechniques)
{
    // Level 50 with waza9 3: ceil(590 x 1.15) = 679, then the kind's factor, truncated.
    struct Case {
        int kind;
        int maxHp;
    } cases[] = { { 2, 814 }, { 12, 814 }, { 3, 746 }, { 4, 712 }, { 5, 611 }, { 1, 679 }, { 6, 679 } };
    // The factors are 1.2 for kind 2, 1.1 for 3, 1.05 for 4 and 0.9 for 5; 1 and 6 have none. Kind
    // 12 counts like 2, since its last digit is the element. The technique's step is rounded up
    // but this one is cut: 679 x 1.2 = 814.8 gives 814.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        RoleFigureValues v;
        v.m_nLevel = 50;
        v.m_nKnowledge = 200;
        v.waza9 = 3;
        v.m_nKind = c.kind;
        v.m_nAttack = 101;
        v.waza1 = 9;
        v.m_nLucky = 20;
        v.waza10 = 5;
        // The battle values and maxima are worked out from the fields set above, so this call has
        // to come after them. True also fills HP and MP up to the new maxima.
        RoleRules::setAb(v, true);
        EXPECT_EQ(v.m_nMaxHp, c.maxHp);
        EXPECT_EQ(v.m_nMaxMp, 20);
        EXPECT_EQ(v.m_nHp, c.maxHp);
        EXPECT_EQ(v.m_nMp, 20);
        EXPECT_EQ(v.m_nBattleAttack, 147); // 101 x 1.45 rounded up
        EXPECT_EQ(v.m_nBattleLucky, 25); // luck is raised by waza10
    }

    RoleFigureValues v;
    v.m_nKnowledge = 20000;
    v.m_nLevel = 5000;
    v.m_nHp = 1;
    // With false the current HP stays as it is, even far below the new maximum. The maxima are
    // held at 9999 and 999.
    RoleRules::setAb(v, false);
    EXPECT_EQ(v.m_nMaxHp, 9999);
    EXPECT_EQ(v.m_nMaxMp, 999);
    EXPECT_EQ(v.m_nHp, 1);
}

// The parts apply in a fixed order: the adjust and then the group bonus as percentages, after them
// the skin and the equipment as plain additions. For type 1 this is 200 doubled to 400, raised by
// 10 percent to 440, plus 40 for the level and 30 for the item, which makes 510.
TEST_F(RoleRulesTest, BattlePowerAppliesAdjustGroupSkinAndEquipment)
{
    RoleFigureValues v;
    v.m_nEnemyFlag = 1;
    v.m_nAttack = 200;
    v.m_nDefence = 1;
    v.m_nSpeed = 50;
    v.m_nLucky = 8;
    v.m_nLevel = 40;
    v.m_nKnowledge = 100;
    // An enemy's slots hold the bonuses: slots 1 to 9 types 1 to 9, slot 10 the MP.
    v.m_nWeaponID = 30; // attack
    v.m_nAcce2ID = 4; // luck
    v.m_nAcce3ID = 6; // HP
    v.m_nAcce4ID = 7; // MP
    RoleRules::setAb(v, true);
    EXPECT_EQ(RoleRules::battlePower(v, 1), 230);
    RoleRules::setBattleAdjust(v, 1, 150);
    // The second factor applies to the 150 already reached, and the result is held at the limit.
    RoleRules::setBattleAdjust(v, 1, 150); // 225 is held at 200
    v.m_nSpcAttackPlus = 10;
    v.m_nBmp = 500; // a special skin adds the level to the six attack and defence values
    struct Case {
        int type;
        int power;
    } cases[] = {
        { 1, 200 * 200 / 100 * 110 / 100 + 40 + 30 },
        { 2, 1 + 40 }, // no defence group bonus; the skin counts
        { 0, 10 + 7 }, // maximum MP and its sum, no skin
        { 7, 50 },
        { 8, 8 + 4 },
        { 9, 490 + 6 }, // maximum HP and its sum
        { 10, 1 },
        { -1, 1 },
    };
    // Type 0 is the maximum MP and 9 the maximum HP. Types outside 0 to 9 give 1, the same floor a
    // real type has.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(RoleRules::battlePower(v, c.type), c.power);
    }

    // An adjusted value of 0 or 1 gives 1.
    v.m_nBmp = 12;
    v.m_nDefence = 0;
    // battlePower reads the values prepared by setAb, so a changed base ability has no effect
    // until setAb has run again.
    RoleRules::setAb(v, false);
    EXPECT_EQ(RoleRules::battlePower(v, 2), 1);
    v.m_nDefence = 1;
    RoleRules::setAb(v, false);
    EXPECT_EQ(RoleRules::battlePower(v, 2), 1);

    // Values far beyond any battle's stay within 32 bits instead of overflowing.
    v.m_nBattleAttack = INT_MAX;
    // Writing the prepared value and the adjust directly skips setAb and setBattleAdjust, so their
    // limits do not tame the extreme input.
    v.m_anBattleAdjust[1] = 200;
    v.m_nSpcAttackPlus = INT_MAX;
    EXPECT_EQ(RoleRules::battlePower(v, 1), INT_MAX);
    v.m_nSpcAttackPlus = INT_MIN;
    // A negative result is also raised to 1.
    EXPECT_EQ(RoleRules::battlePower(v, 1), 1);
}

// Percentages multiply and do not add: 80 and 80 give 64. The result is held between 50 and 200
// after every step, so a negative or huge percentage ends on a limit.
TEST_F(RoleRulesTest, BattleAdjustMultipliesWithinFiftyAndTwoHundred)
{
    struct Case {
        int type;
        std::initializer_list<int> percents;
        int adjust;
    } cases[] = {
        { 1, { 150 }, 150 },
        { 1, { 150, 150 }, 200 },
        { 1, { 40 }, 50 },
        { 1, { 50 }, 50 },
        { 1, { 201 }, 200 },
        { 1, { 200 }, 200 },
        { 8, { 80, 80 }, 64 },
        { 0, { -5 }, 50 },
        { 3, { INT_MAX }, 200 },
        { 3, { INT_MIN }, 50 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adjust);
        RoleFigureValues v;
        for (int percent : c.percents)
            RoleRules::setBattleAdjust(v, c.type, percent);
        EXPECT_EQ(v.m_anBattleAdjust[static_cast<std::size_t>(c.type)], c.adjust);
    }

    RoleFigureValues v;
    RoleRules::setBattleAdjust(v, 9, 40); // no such type
    RoleRules::setBattleAdjust(v, -1, 40);
    RoleRules::setBattleAdjust(v, 4, 60);
    // Types run from 0 to 8. The calls with 9 and -1 must not reach a neighbouring entry, so the
    // whole array is compared.
    EXPECT_EQ(v.m_anBattleAdjust, (std::array<int, 9> { 100, 100, 100, 100, 60, 100, 100, 100, 100 }));
    RoleRules::initBattleAdjust(v);
    EXPECT_EQ(v.m_anBattleAdjust[4], 100);
}

// For a role of the player's army the slots hold item ids, which are looked up among the owned
// items by eaid. An enemy's slots hold the bonus itself.
TEST_F(RoleRulesTest, ArmyRoleSumsTheBonusesOfTheItemsItWears)
{
    auto item = makeRecord<QbEquData>();
    item->setValueByName("eaid", 55);
    item->setValueByName("a", 12);
    item->setValueByName("hp", 40);
    item->setEqIndex(0);
    G_aEquData.push_back(item);
    RoleFigureValues v;
    v.m_nArmorID = 55;
    // The same id in two slots counts twice in all that follows: attack 12 + 12 = 24, HP 40 + 40 =
    // 80, and 5 points of experience given to each slot make 10.
    v.m_nAcce6ID = 55;
    v.m_nShoeID = 99; // nothing owned with that id
    // An id that matches no owned item, also a negative one, adds nothing.
    v.m_nLegID = -55;
    RoleRules::setAb(v, true);
    EXPECT_EQ(RoleRules::equipmentOnly(v, 1), 24);
    EXPECT_EQ(RoleRules::equipmentOnly(v, 9), 80);
    EXPECT_EQ(RoleRules::equipmentOnly(v, 10), 0);
    // The text lists types 0 to 9 in order, beginning with MP and ending with HP.
    EXPECT_EQ(RoleRules::equipmentText(v), "0_24_0_0_0_0_0_0_0_80");
    v.m_nAttack = 3;
    // This reads the plain attack, so it sees the 3 without another setAb, unlike battlePower.
    EXPECT_EQ(RoleRules::valueWithEquipment(v, 1), 27);
    EXPECT_EQ(RoleRules::valueWithEquipment(v, 9), v.m_nMaxHp + 80);
    // An unknown type gives 0 here, where battlePower gives 1.
    EXPECT_EQ(RoleRules::valueWithEquipment(v, -1), 0);
    EXPECT_EQ(RoleRules::battlePower(v, 9), v.m_nMaxHp + 80);
    RoleRules::addEquipmentExp(v, 5);
    EXPECT_EQ(item->getValueByName("exp"), 10);
}

// Healing restores 5 percent of the missing HP for each level of waza12, with fractions cut off.
// At 100 of 1000 and level 9 this is 900 x 0.45 = 405; at 999 it is 0.45 and so nothing.
TEST_F(RoleRulesTest, HealingAndRecoveryStayWithinTheMaximum)
{
    struct Case {
        int hp;
        int waza12;
        int healed;
    } cases[] = {
        { 0, 2, 0 }, // a fallen role is not healed
        { 100, 2, 90 }, // 900 x 2 x 0.05
        { 100, 9, 405 }, { 100, 10, 0 }, { 100, 0, 0 }, // levels outside 1 to 9 heal nothing
        { 999, 9, 0 }, // 0.45 truncated
        { 1200, 5, 0 }, // above the maximum: not healed down to it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        RoleFigureValues v;
        v.m_nMaxHp = 1000;
        v.m_nHp = c.hp;
        v.waza12 = c.waza12;
        EXPECT_EQ(RoleRules::healHp(v), c.healed);
        EXPECT_EQ(v.m_nHp, c.hp + c.healed);
    }

    RoleFigureValues v;
    v.m_nMaxHp = 1000;
    v.m_nMaxMp = 50;
    v.m_nHp = 10;
    v.m_nMp = 10;
    RoleRules::recoverHp(v, 5000);
    // INT_MAX on top of 10 must reach the maximum and not wrap round to a negative number.
    RoleRules::recoverMp(v, INT_MAX);
    EXPECT_EQ(v.m_nHp, 1000);
    EXPECT_EQ(v.m_nMp, 50);
    // A negative amount takes HP away.
    RoleRules::recoverHp(v, -300);
    EXPECT_EQ(v.m_nHp, 700);
}

TEST_F(RoleRulesTest, SkillCountsStopAtTheirCapAndGiveLevels)
{
    RoleFigureValues v;
    v.m_nSkillCount1 = 99999999;
    // At the cap nothing is added, and the gains record does not count the attempt either.
    EXPECT_EQ(RoleRules::plusSkillCount(v, *m_plus, 0, 5), 99999999);
    EXPECT_EQ(v.m_nSkillCount1, 99999999);
    EXPECT_EQ(gain(33), 0);
    v.m_nSkillCount2 = 99999998;
    // The cap is tested before adding. One below it, the full 5 still go in and the stored count
    // passes it.
    EXPECT_EQ(RoleRules::plusSkillCount(v, *m_plus, 1, 5), 100000003);
    // Reading the count stops at 999999, well below what is stored.
    EXPECT_EQ(RoleRules::skillCount(v, 1), 999999);
    // Skill counts use the gain positions from 33 on, so index 1 is position 34.
    EXPECT_EQ(gain(34), 5);
    EXPECT_EQ(RoleRules::plusSkillCount(v, *m_plus, 20, 5), 0);
    EXPECT_EQ(RoleRules::plusSkillCount(v, *m_plus, -1, 5), 0);
    EXPECT_EQ(RoleRules::skillCount(v, 20), 0);
    // An unknown skill has level 1, the lowest, and not 0.
    EXPECT_EQ(RoleRules::skillLevel(v, 20), 1);

    struct Case {
        int count;
        int level;
        int damage;
    } cases[] = { { -5, 1, 0 }, { 99, 1, 0 }, { 100, 2, 5 }, { 499, 2, 5 }, { 500, 3, 10 }, { 2000, 4, 15 },
        { 10000, 5, 20 }, { 50000, 6, 30 }, { 200000, 7, 45 }, { 500000, 8, 60 }, { 999998, 8, 60 },
        { 999999, 9, 100 }, { INT_MAX, 9, 100 } };
    // A level begins exactly at its threshold: 99 is still level 1 and 100 is level 2. Each
    // threshold is met from both sides or at its first value, and negative counts fall into level
    // 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        v.m_nSkillCount20 = c.count;
        EXPECT_EQ(RoleRules::skillLevel(v, 19), c.level);
        EXPECT_EQ(RoleRules::skillDamagePlus(v, 19), c.damage);
    }
}

TEST_F(RoleRulesTest, FameWinsAndDefeatsCountIntoTheirGainPositions)
{
    RoleFigureValues v;
    v.m_nWin = INT_MAX - 1;
    EXPECT_EQ(RoleRules::plusFame(v, *m_plus, 3), 3);
    EXPECT_EQ(RoleRules::plusWins(v, *m_plus, 5), INT_MAX);
    EXPECT_EQ(RoleRules::plusDefeats(v, *m_plus, 2), 2);
    EXPECT_EQ(gain(3), 3);
    // The win total could rise only by 1 before reaching INT_MAX, yet the gains record counts all
    // 5 wins.
    EXPECT_EQ(gain(4), 5);
    EXPECT_EQ(gain(5), 2);

    RoleRules::countSingleExpEvent(v);
    EXPECT_EQ(v.m_nSingleExpTotal, 1);
    v.m_nEnemyFlag = 1; // enemies count no training events
    RoleRules::countSingleExpEvent(v);
    EXPECT_EQ(v.m_nSingleExpTotal, 1);
}

// Training points collect in a counter for each ability. checkSingleExp turns a full counter into
// one ability point, as long as the role is below its maximum level.
TEST_F(RoleRulesTest, TrainingConvertsCountersIntoAbilityStepsBelowTheMaximumLevel)
{
    RoleFigureValues v;
    v.m_nLevel = 50;
    v.m_nAttack = 1000;
    EXPECT_EQ(RoleRules::plusSingleExp(v, *m_plus, 0, 249), 249);
    EXPECT_EQ(RoleRules::singleTimesNeed(v, 0), 250); // (1000 - 999) x 100 + 150
    // At 249 of the 250 points needed the ability must stay and the counter must be kept, since
    // the single point added next completes it.
    RoleRules::checkSingleExp(v, *m_plus);
    EXPECT_EQ(v.m_nAttack, 1000);
    RoleRules::plusSingleExp(v, *m_plus, 0, 1);
    RoleRules::checkSingleExp(v, *m_plus);
    EXPECT_EQ(v.m_nAttack, 1001);
    EXPECT_EQ(v.m_nSingleExp1, 0);
    EXPECT_EQ(gain(7), 1);
    EXPECT_EQ(gain(27), 0);

    // Counters of the other indices raise their own ability: index 4 is the ce attack.
    v.m_nCeAttack = 10;
    // A low ability costs the flat 150 points, without the part that grows above 999.
    RoleRules::plusSingleExp(v, *m_plus, 4, 150);
    RoleRules::checkSingleExp(v, *m_plus);
    EXPECT_EQ(v.m_nCeAttack, 11);
    EXPECT_EQ(gain(11), 1);
    // There are six counters, 0 to 5, so index 6 takes nothing.
    EXPECT_EQ(RoleRules::plusSingleExp(v, *m_plus, 6, 10), 0);

    // For VIP flag 0 level 99 is the maximum, so not even 100000 points raise the attack.
    v.m_nLevel = 99;
    RoleRules::plusSingleExp(v, *m_plus, 0, 100000);
    RoleRules::checkSingleExp(v, *m_plus);
    EXPECT_EQ(v.m_nAttack, 1001);

    v.m_nVipFlag = 1;
    // The VIP flag lowers the flat part from 150 to 100.
    EXPECT_EQ(RoleRules::singleTimesNeed(v, 0), 300); // (1001 - 999) x 100 + 100
    // An index without an ability gives only the flat part, which still depends on the VIP flag.
    EXPECT_EQ(RoleRules::singleTimesNeed(v, 9), 100);
    v.m_nVipFlag = 0;
    EXPECT_EQ(RoleRules::singleTimesNeed(v, -1), 150);
}

// From mark 2 to 19, each mark moves both limits up by 100: the value where the cost begins to
// rise is 999 + 100 x mark, and the cap is 700 + 100 x mark. Mark 5 gives 1499 and 1200. Marks up
// to 1 use 999 and 700, and from 20 on both are 9999.
TEST_F(RoleRulesTest, TrainingCostAndCapFollowTheBattleMark)
{
    struct Case {
        int mark;
        int costBase;
        int cap;
    } cases[] = { { -1, 999, 700 }, { 1, 999, 700 }, { 2, 1199, 900 }, { 5, 1499, 1200 }, { 19, 2899, 2600 },
        { 20, 9999, 9999 }, { 500, 9999, 9999 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        RoleFigureValues v;
        v.m_nVipGrade = c.mark;
        v.m_nDefence = c.costBase;
        EXPECT_EQ(RoleRules::singleTimesNeed(v, 1), 150);
        v.m_nDefence = c.costBase + 2;
        // Two points above the start of the rise cost 2 x 100 more than the flat 150.
        EXPECT_EQ(RoleRules::singleTimesNeed(v, 1), 350);
        v.m_nDefence = c.cap - 1;
        EXPECT_TRUE(RoleRules::canSingleUp(v, 1));
        // The cap itself is already refused; one below it is the last value that may be trained.
        v.m_nDefence = c.cap;
        EXPECT_FALSE(RoleRules::canSingleUp(v, 1));
        // Index 6 is not one of the trained abilities, so the defence at its cap does not block
        // it.
        EXPECT_TRUE(RoleRules::canSingleUp(v, 6));
    }
}

// The return value and the recorded gain are both the real change, which can be negative: 20000
// brought down to 9999 gives -10001, and INT_MIN + 1 lowered by 10 stops at INT_MIN and gives -1.
TEST_F(RoleRulesTest, AbilityTrainingCapsAt9999)
{
    struct Case {
        int type;
        int value;
        int n;
        int raised;
        int gainPosition;
    } cases[] = {
        { 8, 9990, 20, 9999, 14 }, // luck, up to the cap
        { 0, 5, 3, 8, 7 }, // attack
        { 2, 5, 3, 8, 9 }, // far attack
        { 4, 5, 3, 8, 11 }, // ce attack
        { 6, 5, 3, 8, 6 }, // knowledge
        { 0, 20000, 5, 9999, 7 }, // above the cap: brought down to it
        { 0, 5, -10, -5, 7 },
        { 0, INT_MIN + 1, -10, INT_MIN, 7 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        RoleFigureValues v;
        m_plus->init();
        const model_detail::RoleValue* ability = RoleRules::singleAbility(c.type);
        // The pointer is null for an unknown type, so the test has to stop here before using it.
        ASSERT_NE(ability, nullptr);
        // The table entry holds a pointer to a member, which lets one test reach a different
        // ability in each case.
        v.*ability->member = c.value;
        const int diff = RoleRules::plusSingleAbility(v, *m_plus, c.type, c.n);
        EXPECT_EQ(v.*ability->member, c.raised);
        EXPECT_EQ(diff, static_cast<int>(static_cast<long long>(c.raised) - c.value));
        EXPECT_EQ(gain(c.gainPosition), diff);
    }
    RoleFigureValues v;
    EXPECT_EQ(RoleRules::plusSingleAbility(v, *m_plus, 9, 20), 0);
    EXPECT_EQ(RoleRules::singleAbility(9), nullptr);
    EXPECT_STREQ(RoleRules::singleAbility(8)->name, "m_nLucky");

    // A training step from 9998 or more lands on the cap.
    v.m_nAttack = 9998;
    // Even a counter this full cannot carry the ability past the cap.
    v.m_nSingleExp1 = INT_MAX;
    RoleRules::checkSingleExp(v, *m_plus);
    EXPECT_EQ(v.m_nAttack, 9999);
}

// The pin becomes the tens digit in front of the element, so 12 with pin 3 gives 3 x 10 + 2 = 32.
// An earlier pin is replaced: 39 with pin 1 gives 19. A pin too large for this ends at INT_MAX
// instead of overflowing.
TEST_F(RoleRulesTest, PinKeepsTheElementDigit)
{
    struct Case {
        int kind;
        int pin;
        int pinned;
    } cases[] = { { 12, 3, 32 }, { 7, 0, 7 }, { 39, 1, 19 }, { 5, INT_MAX, INT_MAX } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        RoleFigureValues v;
        v.m_nKind = c.kind;
        RoleRules::setPin(v, c.pin);
        EXPECT_EQ(v.m_nKind, c.pinned);
    }
}

} // namespace
