// The role figure's fillings, write-back, experience curve, level-up gains, derived values, training and
// counters.
#include "FigureFixture.h"
#include "model/GlobalArrays.h"
#include "model/QbEquData.h"

#include <climits>
#include <gtest/gtest.h>

using modeltest::roleText;

namespace {

constexpr int kRow = 7;

class RoleFigureRulesTest : public FigureFixture {
protected:
    void SetUp() override
    {
        FigureFixture::SetUp();
        setCell(kRow, 1, figuretest::kPicture);
        setCell(kRow, 2, "Guan");
        setCell(kRow, 49, "Kan");
        setCell(kRow, 3, 4); // skill kind
        setCell(kRow, 4, 5); // starting level
        setCell(kRow, 5, 2); // kind
        // Base abilities (attack, defence, ce attack, ce defence, far attack, far defence),
        // whose remainders by 15 are the special gains: 5, 1, 2, 1, 14, 14.
        const int bases[6] = { 20, 31, 47, 16, 29, 44 };
        for (int i = 0; i < 6; ++i)
            setCell(kRow, 6 + i, bases[i]);
        setCell(kRow, 12, 100); // knowledge
        setCell(kRow, 23, kRow);
        // Per-level gains: attack 1, defence 2, ce attack 3, ce defence 4, far attack 5,
        // far defence 6, knowledge 7, speed 8, luck 9.
        for (int i = 0; i < 9; ++i)
            setCell(kRow, 52 + i, i + 1);
        setRow(1196, "Lv%d %s");
        setRow(1273, "VIP Lv%d %s");
        setRow(1169, "Wood");
        startFigures();
    }

    // A figure of row 7 with every ability and technique cleared (techniques full, so no
    // random raise), at the level before `level`, with the talents 100 to 600.
    PlayerV2* figureBefore(int level)
    {
        PlayerV2* f = addFigure();
        f->m_nOldID = kRow;
        f->m_nLevel = level - 1;
        f->m_nVipFlag = 2;
        for (int* technique : { &f->waza1, &f->waza2, &f->waza3, &f->waza4, &f->waza5, &f->waza6, &f->waza7,
                 &f->waza8, &f->waza9, &f->waza10, &f->waza11, &f->waza12 })
            *technique = 9;
        f->m_nTianFu1 = 100;
        f->m_nTianFu2 = 200;
        f->m_nTianFu3 = 300;
        f->m_nTianFu4 = 400;
        f->m_nTianFu5 = 500;
        f->m_nTianFu6 = 600;
        return f;
    }

    static platform::RefPtr<QbRoleData> role(std::initializer_list<std::pair<const char*, int>> values)
    {
        auto record = makeRecord<QbRoleData>();
        EXPECT_EQ(record->readSaveDataFromString200(roleText(values)), 0);
        return record;
    }
};

TEST_F(RoleFigureRulesTest, ExperienceCurveMatchesHandComputedLevels)
{
    struct Case {
        int kind;
        int vip;
        int level;
        int exp;
    } cases[] = {
        { 0, 0, 1, 0 }, { 0, 0, 2, 105 }, // the base of kind 0
        { 2, 0, 2, 100 }, // the base of kind 2
        { 0, 0, 10, 5161 }, // 105 x (1.4^9 - 1) / 0.4
        { 0, 0, 15, 27599 }, // (15/37 + 1) x 5000 + 105 x 78.3714.. / 0.4
        { 0, 0, 51, 473429 }, // 2.3784 x 185000 + 20572.51 + (1/3.5 + 1) x 10000
        { 0, 0, 150, 8932734 }, // capped at level 99 for VIP flag 0
        { 0, 0, 99, 8932734 }, { 32, 2, 2, 105 }, // a pinned kind has the default base
    };
    PlayerV2* f = addFigure();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        f->m_nKind = c.kind;
        f->m_nVipFlag = c.vip;
        EXPECT_EQ(f->GetLevelExp(c.level), c.exp);
    }
}

TEST_F(RoleFigureRulesTest, LevelUpGivesPerLevelGainsAndTheSpecialGainsWhereTheyFall)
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
        PlayerV2* f = figureBefore(c.level);
        ASSERT_TRUE(f->levelUp(true, 2));
        EXPECT_EQ(f->m_nLevel, c.level);
        EXPECT_EQ(f->m_nAttack, c.attack);
        EXPECT_EQ(f->m_nDefence, c.defence);
        EXPECT_EQ(f->m_nFarAttack, c.farAttack);
        EXPECT_EQ(f->m_nKnowledge, c.knowledge);
        EXPECT_EQ(f->m_nSpeed, c.speed);
        EXPECT_EQ(f->m_nLucky, 9);
        EXPECT_EQ(f->getRDataPlus().getGain(1), 1);
        f->removeFromParent();
    }
}

TEST_F(RoleFigureRulesTest, LevelUpRefusesAtTheMaximumOfTheVipFlag)
{
    struct Case {
        int vip;
        int maxLevel;
    } cases[] = { { 0, 99 }, { 1, 149 }, { 2, 199 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vip);
        PlayerV2* f = figureBefore(c.maxLevel);
        EXPECT_TRUE(f->levelUp(false, c.vip));
        EXPECT_FALSE(f->levelUp(false, c.vip));
        EXPECT_EQ(f->m_nLevel, c.maxLevel);
        f->m_nVipFlag = c.vip;
        EXPECT_TRUE(f->isFullLevel());
        EXPECT_EQ(f->GetAllowLevel(500), c.maxLevel);
    }
}

TEST_F(RoleFigureRulesTest, ChkLevelUpNeedsTheWholeExperienceAndCountsTheGains)
{
    PlayerV2* f = figureBefore(15); // level 14
    f->m_nExp = f->GetLevelExp(15) - 1;
    EXPECT_EQ(f->chkLevelUp(), 0);
    EXPECT_EQ(f->m_nLevel, 14);

    f->m_nExp = f->GetLevelExp(15);
    EXPECT_EQ(f->chkLevelUp(), 1);
    EXPECT_EQ(f->m_nLevel, 15);
    // Knowledge, attack, defence, far attack, far defence, ce attack, ce defence, speed, luck.
    const int expected[9] = { 8, 7, 4, 20, 21, 6, 6, 8, 9 };
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f->m_anLvUpPlus[static_cast<std::size_t>(i)], expected[i]);
        EXPECT_EQ(f->getRDataPlus().getGain(6 + i), expected[i]);
    }

    f->m_nExp = f->GetLevelExp(18);
    EXPECT_EQ(f->chkLevelUp(), 3);
    EXPECT_EQ(f->getRDataPlus().getGain(1), 4);
}

TEST_F(RoleFigureRulesTest, TechniqueDrawRaisesOnlyTechniquesBelowNine)
{
    PlayerV2* f = figureBefore(3);
    f->levelUp(true, 2); // all twelve at 9: sum 108, nothing rises
    EXPECT_EQ(f->m_nLvUpWazaCount, 0);
    EXPECT_EQ(f->m_nLvUpWazaIndex, -1);

    f->waza12 = 8; // sum 107: the draw repeats until it names the twelfth
    f->levelUp(true, 2);
    EXPECT_EQ(f->waza12, 9);
    EXPECT_EQ(f->m_nLvUpWazaCount, 1);
    EXPECT_EQ(f->m_nLvUpWazaIndex, 11);
    EXPECT_EQ(f->getRDataPlus().getGain(26), 1);

    f->waza1 = 0;
    f->levelUp(false, 2);
    EXPECT_EQ(f->waza1, 0);
}

TEST_F(RoleFigureRulesTest, LevelUpKeepsAbilitiesWithinTheirCap)
{
    PlayerV2* f = figureBefore(2);
    f->m_nAttack = 9999;
    f->m_nKnowledge = INT_MAX - 3;
    f->levelUp(false, 2);
    EXPECT_EQ(f->m_nAttack, 9999);
    EXPECT_EQ(f->m_nKnowledge, INT_MAX - 3); // above the cap already: not raised, no overflow
    EXPECT_EQ(f->m_nDefence, 2);
}

TEST_F(RoleFigureRulesTest, ExperienceAddsUpWithoutOverflow)
{
    PlayerV2* f = addFigure();
    f->waza11 = 2;
    EXPECT_EQ(f->plusExp(101, true), 112); // 101 x 1.1 rounded up
    EXPECT_EQ(f->m_nExp, 112);
    EXPECT_EQ(f->getRDataPlus().getGain(2), 112);
    EXPECT_EQ(QbFunc::G_lnExpOneBattle, 112); // the battle's report total
    f->plusExp(40, false);
    EXPECT_EQ(QbFunc::G_lnExpOneBattle, 112); // experience outside battle is not counted there
    f->plusExp(INT_MAX, true);
    f->plusExp(INT_MAX, false);
    EXPECT_EQ(f->m_nExp, INT_MAX);
}

TEST_F(RoleFigureRulesTest, DerivedValuesFollowLevelKnowledgeKindAndTechniques)
{
    PlayerV2* f = addFigure();
    f->m_nLevel = 50;
    f->m_nKnowledge = 200;
    f->waza9 = 3;
    f->m_nKind = 12;
    f->m_nAttack = 101;
    f->waza1 = 9;
    f->setAb(true);
    EXPECT_EQ(f->m_nMaxHp, 814); // ceil(590 x 1.15) = 679, x 1.2 truncated
    EXPECT_EQ(f->m_nMaxMp, 20);
    EXPECT_EQ(f->m_nHp, 814);
    EXPECT_EQ(f->m_nMp, 20);
    EXPECT_EQ(f->m_nBattleAttack, 147); // 101 x 1.45 rounded up

    f->m_nKnowledge = 20000;
    f->m_nLevel = 5000;
    f->m_nHp = 1;
    f->setAb(false);
    EXPECT_EQ(f->m_nMaxHp, 9999);
    EXPECT_EQ(f->m_nMaxMp, 999);
    EXPECT_EQ(f->m_nHp, 1);
}

TEST_F(RoleFigureRulesTest, BattlePowerAppliesAdjustGroupSkinAndEquipment)
{
    PlayerV2* f = addFigure();
    f->m_nEnemyFlag = 1;
    f->m_nAttack = 200;
    f->m_nDefence = 1;
    f->m_nSpeed = 50;
    f->m_nWeaponID = 30; // an enemy's slots hold bonuses: attack + 30
    f->m_nAcce4ID = 7; // MP + 7
    f->m_nKnowledge = 100;
    f->setAb(true);
    EXPECT_EQ(f->getBattlePower(1), 230);
    f->setBattleAdjust(1, 150);
    EXPECT_EQ(f->m_anBattleAdjust[1], 150);
    f->setBattleAdjust(1, 150);
    EXPECT_EQ(f->m_anBattleAdjust[1], 200);
    f->m_nSpcAttackPlus = 10;
    f->m_nBmp = 500;
    f->m_nLevel = 40;
    EXPECT_EQ(f->getBattlePower(1), 200 * 200 / 100 * 110 / 100 + 40 + 30);
    EXPECT_EQ(f->getBattlePower(0), 10 + 7);
    EXPECT_EQ(f->getBattlePower(7), 50 + 0);
    f->m_nBmp = 12;
    f->m_nDefence = 0;
    f->setAb(false);
    EXPECT_EQ(f->getBattlePower(2), 1);
    EXPECT_EQ(f->getBattlePower(10), 1);
    EXPECT_EQ(f->getBattlePower(-1), 1);

    f->initBattleAdjust();
    f->setBattleAdjust(1, 40);
    EXPECT_EQ(f->m_anBattleAdjust[1], 50);
    f->setBattleAdjust(9, 40); // no such type
    EXPECT_EQ(f->m_anBattleAdjust, (std::array<int, 9> { 100, 50, 100, 100, 100, 100, 100, 100, 100 }));

    // Values far beyond any battle's stay within 32 bits instead of overflowing.
    f->m_nBattleAttack = INT_MAX;
    f->m_anBattleAdjust[1] = 200;
    f->m_nSpcAttackPlus = INT_MAX;
    EXPECT_EQ(f->getBattlePower(1), INT_MAX);
    f->m_nSpcAttackPlus = INT_MIN;
    EXPECT_EQ(f->getBattlePower(1), 1);
}

TEST_F(RoleFigureRulesTest, ArmyFigureSumsTheBonusesOfTheItemsItsRoleWears)
{
    auto item = makeRecord<QbEquData>();
    item->setValueByName("eaid", 55);
    item->setValueByName("a", 12);
    item->setValueByName("hp", 40);
    item->setEqIndex(0);
    G_aEquData.push_back(item);
    PlayerV2* f = addFigure();
    f->m_nArmorID = 55;
    f->m_nAcce6ID = 55;
    f->m_nShoeID = 99; // nothing owned with that id
    f->setAb(true);
    EXPECT_EQ(f->getValueOnlyEqu(1), 24);
    EXPECT_EQ(f->getValueOnlyEqu(9), 80);
    EXPECT_EQ(f->getEquPlusString(), "0_24_0_0_0_0_0_0_0_80");
    f->m_nAttack = 3;
    EXPECT_EQ(f->getValueWithEqu(1), 27);
    f->addEquExp(5);
    EXPECT_EQ(item->getValueByName("exp"), 10);
}

TEST_F(RoleFigureRulesTest, HealingAndRecoveryStayWithinTheMaximum)
{
    PlayerV2* f = addFigure();
    f->m_nMaxHp = 1000;
    f->m_nHp = 0;
    f->waza12 = 2;
    EXPECT_EQ(f->healthHp(), 0);
    f->m_nHp = 100;
    EXPECT_EQ(f->healthHp(), 90);
    EXPECT_EQ(f->m_nHp, 190);
    f->waza12 = 10;
    EXPECT_EQ(f->healthHp(), 0);
    f->recoverHp(5000, false);
    EXPECT_EQ(f->m_nHp, 1000);
}

TEST_F(RoleFigureRulesTest, SkillCountsStopAtTheirCapAndGiveLevels)
{
    PlayerV2* f = addFigure();
    f->m_nSkillCount1 = 99999999;
    EXPECT_EQ(f->plusSkillCount(0, 5), 99999999);
    EXPECT_EQ(f->m_nSkillCount1, 99999999);
    f->m_nSkillCount2 = 99999998;
    EXPECT_EQ(f->plusSkillCount(1, 5), 100000003);
    EXPECT_EQ(f->getSkillCount(1), 999999);
    EXPECT_EQ(f->getRDataPlus().getGain(34), 5);
    EXPECT_EQ(f->plusSkillCount(20, 5), 0);

    struct Case {
        int count;
        int level;
        int damage;
    } cases[] = { { -5, 1, 0 }, { 99, 1, 0 }, { 100, 2, 5 }, { 499, 2, 5 }, { 500, 3, 10 }, { 2000, 4, 15 },
        { 10000, 5, 20 }, { 50000, 6, 30 }, { 200000, 7, 45 }, { 500000, 8, 60 }, { 999999, 9, 100 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        f->m_nSkillCount20 = c.count;
        EXPECT_EQ(f->getSkillLv(19), c.level);
        EXPECT_EQ(f->getDamagePlusBySkillLv(19), c.damage);
    }
}

TEST_F(RoleFigureRulesTest, TrainingConvertsCountersIntoAbilityStepsBelowTheMaximumLevel)
{
    PlayerV2* f = addFigure();
    f->m_nLevel = 50;
    f->m_nAttack = 1000;
    f->plusSingleExp(0, 249);
    EXPECT_EQ(f->getSingleTimesNeed(0), 250); // (1000 - 999) x 100 + 150
    f->checkSingleExp();
    EXPECT_EQ(f->m_nAttack, 1000);
    f->plusSingleExp(0, 1);
    f->checkSingleExp();
    EXPECT_EQ(f->m_nAttack, 1001);
    EXPECT_EQ(f->m_nSingleExp1, 0);
    EXPECT_EQ(f->getRDataPlus().getGain(7), 1);
    EXPECT_EQ(f->getRDataPlus().getGain(27), 0);

    f->m_nLevel = 99;
    f->plusSingleExp(0, 100000);
    f->checkSingleExp();
    EXPECT_EQ(f->m_nAttack, 1001);

    f->m_nAttack = 699;
    EXPECT_TRUE(f->isCanSingleUp(0));
    f->m_nAttack = 700;
    EXPECT_FALSE(f->isCanSingleUp(0));
    f->m_nVipGrade = 5; // battle mark 5: cap 1200, cost base 1499
    EXPECT_TRUE(f->isCanSingleUp(0));
    f->m_nVipFlag = 1;
    EXPECT_EQ(f->getSingleTimesNeed(0), 100);
    EXPECT_EQ(f->getSingleTimesNeed(9), 100);
}

TEST_F(RoleFigureRulesTest, AbilityTrainingCapsAt9999AndWritesThroughToTheRecord)
{
    G_aRoleData.push_back(role({ { "m_nID", 5 }, { "m_nFightFlag", 1 }, { "m_nLucky", 9990 } }));
    PlayerV2* f = addFigure();
    f->setDataPlayerFromMem(0, 1, false);
    EXPECT_EQ(f->plusSingleAbility(8, 20, true), 9);
    EXPECT_EQ(f->m_nLucky, 9999);
    EXPECT_EQ(G_aRoleData[0]->getValueByName("m_nLucky"), 9999);
    EXPECT_EQ(f->getRDataPlus().getGain(14), 9);
    EXPECT_EQ(f->plusSingleAbility(9, 20, true), 0);

    f->m_nAttack = 9998;
    f->m_nSingleExp1 = INT_MAX;
    f->checkSingleExp();
    EXPECT_EQ(f->m_nAttack, 9999);
}

TEST_F(RoleFigureRulesTest, PinKeepsTheElementDigit)
{
    PlayerV2* f = addFigure();
    f->m_nKind = 12;
    f->setPin(3, false);
    EXPECT_EQ(f->m_nKind, 32);
    EXPECT_EQ(f->GetLevelExp(2), 105);
}

TEST_F(RoleFigureRulesTest, EnemyFromTheTableGetsItsColumnsAndVipFlagByLevel)
{
    struct Case {
        int level;
        int vip;
        int startVip;
        int expectedLevel;
    } cases[] = { { 120, 0, 1, 120 }, { 150, 0, 2, 150 }, { 99, 0, 0, 99 }, { 120, 2, 2, 120 },
        { 3, 0, 0, 5 }, { 500, 0, 2, 199 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        PlayerV2* f = addFigure();
        f->m_nVipFlag = c.vip;
        f->setDataEnemy(kRow, c.level, false);
        EXPECT_EQ(f->m_nVipFlag, c.startVip);
        EXPECT_EQ(f->m_nLevel, c.expectedLevel);
        EXPECT_EQ(f->m_nEnemyFlag, 1);
        EXPECT_EQ(f->m_nID, kRow);
        EXPECT_EQ(f->m_nBmp, figuretest::kPicture);
        EXPECT_EQ(f->getName(), "Guan");
        EXPECT_EQ(f->m_nSkillKind, 4);
        EXPECT_EQ(f->m_nTianFu9, 6);
        EXPECT_EQ(f->m_nYuanSu7, 6);
        EXPECT_EQ(f->m_nIndex, -1);
        EXPECT_EQ(f->m_nHp, f->m_nMaxHp);
        f->removeFromParent();
    }
}

TEST_F(RoleFigureRulesTest, OwnRecordFillsTheFigureWithItsLevelCapped)
{
    G_aRoleData.push_back(
        role({ { "m_nID", 5 }, { "m_nFightFlag", 1 }, { "m_nLevel", 180 }, { "vip_flag", 1 },
            { "m_nBmp", 12 }, { "m_nOldID", kRow }, { "waza3", 4 }, { "m_nSkillCount20", 77 } }));
    PlayerV2* f = addFigure();
    f->setDataPlayerFromMem(0, 1, true);
    EXPECT_EQ(f->m_nLevel, 149);
    EXPECT_EQ(f->m_nEnemyFlag, 0);
    EXPECT_EQ(f->m_nIndex, 0);
    EXPECT_EQ(f->m_nListCode, 1);
    EXPECT_EQ(f->waza3, 4);
    EXPECT_EQ(f->m_nSkillCount20, 77);
    EXPECT_EQ(f->getName(), "Guan");
    EXPECT_EQ(f->getSkillList(), "1-2");
    EXPECT_EQ(f->getRoleData(), G_aRoleData[0].get());
    EXPECT_EQ(f->getWidthQB(), 26); // stage 3

    PlayerV2* outside = addFigure();
    outside->setDataPlayerFromMem(3, 1, false);
    EXPECT_EQ(outside->m_nIndex, -1);
    EXPECT_EQ(outside->getRoleData(), nullptr);
}

TEST_F(RoleFigureRulesTest, EnemyFromAnotherArmysRecordTakesTheTypeFromTheTable)
{
    QbFunc::setGString(11, "Rival");
    auto record = role({ { "m_nID", 1 }, { "m_nOldID", 9999 }, { "m_nBmp", 44 }, { "m_nLevel", 30 } });
    PlayerV2* f = addFigure();
    f->setDataEnemyFromRoleData(record.get(), false);
    EXPECT_EQ(f->m_nOldID, 3);
    EXPECT_EQ(f->m_nBmp, 44);
    EXPECT_EQ(f->getName(), "Rival");
    EXPECT_EQ(f->m_nEnemyFlag, 1);
    EXPECT_EQ(f->m_nLevel, 30);
    EXPECT_EQ(f->getRoleData(), nullptr);
    f->m_nLevel = 31;
    f->savePlayerData(true); // nothing to write to
    EXPECT_EQ(record->getValueByName("m_nLevel"), 30);

    // A type the table has: skill kind, kind and name from its row, the picture and the
    // other values from the record, the level capped by the record's VIP flag.
    auto known = role({ { "m_nID", 9 }, { "m_nOldID", kRow }, { "m_nBmp", 45 }, { "m_nKind", 9 },
        { "m_nSkillKind", 1 }, { "m_nLevel", 170 }, { "vip_flag", 1 }, { "m_nAttack", 321 } });
    PlayerV2* g = addFigure();
    g->setDataEnemyFromRoleData(known.get(), false);
    EXPECT_EQ(g->m_nOldID, kRow);
    EXPECT_EQ(g->m_nKind, 2);
    EXPECT_EQ(g->m_nSkillKind, 4);
    EXPECT_EQ(g->m_nBmp, 45);
    EXPECT_EQ(g->getName(), "Guan");
    EXPECT_EQ(g->m_nAttack, 321);
    EXPECT_EQ(g->m_nLevel, 149);
    EXPECT_EQ(g->getRDataPlus().getIDInDB(), 9);
}

TEST_F(RoleFigureRulesTest, WriteBackAfterTheArraysWereRebuiltLandsOnItsOwnRecord)
{
    auto mine = role({ { "m_nID", 5 }, { "m_nFightFlag", 1 }, { "m_nLevel", 10 } });
    auto other = role({ { "m_nID", 6 }, { "m_nFightFlag", 1 }, { "m_nLevel", 40 } });
    G_aRoleData.push_back(mine);
    PlayerV2* f = addFigure();
    f->setDataPlayerFromMem(0, 1, false);

    // An army sync rebuilds the list: another role now sits at index 0.
    clearRoleArrays();
    G_aRoleData.push_back(other);
    mine = platform::RefPtr<QbRoleData>(); // the figure alone keeps it now
    f->m_nLevel = 12;
    f->m_nHp = -5;
    f->plusWin(2);
    f->plusSingleExpTotal(1);
    f->savePlayerData(true);
    EXPECT_EQ(f->getRoleData()->getValueByName("m_nLevel"), 12);
    EXPECT_EQ(f->getRoleData()->getValueByName("m_nWin"), 2);
    EXPECT_EQ(f->getRoleData()->m_nHp, 0);
    EXPECT_EQ(f->m_nSingleExpTotal, 0);
    EXPECT_EQ(other->getValueByName("m_nLevel"), 40);
    EXPECT_EQ(other->getValueByName("m_nWin"), 0);

    f->plusExp(300, false);
    EXPECT_EQ(f->getRoleData()->getValueByName("m_nExp"), 300);
    EXPECT_EQ(other->getValueByName("m_nExp"), 0);
    EXPECT_EQ(QbFunc::G_lnTotalExp, 300);

    f->setPin(2, true);
    f->setVipFlag(1, true);
    f->m_nMp = 3;
    f->savePlayerHpMp(false);
    EXPECT_EQ(f->getRoleData()->getValueByName("vip_flag"), 1);
    EXPECT_EQ(f->getRoleData()->m_nMp, 3);
    EXPECT_EQ(other->getValueByName("vip_flag"), 0);
    EXPECT_EQ(other->m_nMp, -1);

    // The other write-throughs reach the kept record too.
    f->m_nMaxHp = 300;
    f->m_nMaxMp = 30;
    f->m_nHp = 100;
    f->recoverHp(50, true);
    f->recoverMp(500, true);
    f->setSkillList("7-8", true);
    f->plusSingleAbility(0, 4, true);
    EXPECT_EQ(f->getRoleData()->m_nHp, 150);
    EXPECT_EQ(f->getRoleData()->m_nMp, 30);
    EXPECT_EQ(f->getRoleData()->getSkillList(), "7-8");
    EXPECT_EQ(f->getRoleData()->getValueByName("m_nAttack"), f->m_nAttack);
    f->m_nHp = -7;
    f->savePlayerHpMp(true);
    EXPECT_EQ(f->getRoleData()->m_nHp, 0);
    EXPECT_EQ(f->getRoleData()->m_nMaxHp, 300);
    EXPECT_EQ(f->getRoleData()->m_nMaxMp, 30);
    EXPECT_EQ(other->m_nHp, -1);
    EXPECT_EQ(other->getSkillList(), "1-2");
}

TEST_F(RoleFigureRulesTest, ExperienceOutsideBattleGoesThroughTheListWhileTheRecordIsInPlace)
{
    G_aRoleData.push_back(role({ { "m_nID", 5 }, { "m_nFightFlag", 1 } }));
    PlayerV2* f = addFigure();
    f->setDataPlayerFromMem(0, 1, false);
    EXPECT_EQ(f->plusExp(40, false), 40);
    EXPECT_EQ(G_aRoleData[0]->getValueByName("m_nExp"), 40);
    EXPECT_EQ(QbFunc::G_S_lnTotalExpPlus, 40);
    EXPECT_EQ(f->getRDataPlus().getGain(2), 0);
}

TEST_F(RoleFigureRulesTest, TemporaryWriteBackUsesTheIndexWithinTheEditorsList)
{
    G_aRoleData.push_back(role({ { "m_nID", 5 }, { "m_nFightFlag", 1 } }));
    PlayerV2* f = addFigure();
    f->setDataPlayerFromMem(0, 1, false);
    f->m_nHp = 44;
    f->savePlayerHpMpTemp(true); // the editor's list is empty: nothing
    G_aRoleDataTemp.push_back(role({ { "m_nID", 8 } }));
    f->savePlayerHpMpTemp(true);
    EXPECT_EQ(G_aRoleDataTemp[0]->m_nHp, 44);
    EXPECT_EQ(G_aRoleDataTemp[0]->m_nMaxHp, f->m_nMaxHp);
}

TEST_F(RoleFigureRulesTest, GainsTextCarriesTheRoleIdAndIsEmptyAfterReset)
{
    G_aRoleData.push_back(role({ { "m_nID", 5 }, { "m_nFightFlag", 1 } }));
    PlayerV2* f = addFigure();
    f->setDataPlayerFromMem(0, 1, false);
    EXPECT_EQ(f->getPlusString(), "");
    f->plusMingSheng(3);
    EXPECT_EQ(f->getPlusString().substr(0, 8), "5_0_0_3_");
    f->initPlusRData();
    EXPECT_EQ(f->getPlusString(), "");
}

TEST_F(RoleFigureRulesTest, InitDataClearsTheRoleButKeepsTheFiguresOwnSettings)
{
    G_aRoleData.push_back(role({ { "m_nID", 5 }, { "m_nFightFlag", 1 }, { "m_nLevel", 40 }, { "vip_flag", 2 },
        { "m_nBmp", 12 }, { "m_nOldID", kRow }, { "waza12", 3 }, { "m_nSkillCount20", 8 } }));
    PlayerV2* f = addFigure();
    f->setDataPlayerFromMem(0, 1, true);
    f->m_nVipGrade = 4;
    f->m_nSpcGroup = 2;
    f->setBattleAdjust(3, 150);
    f->plusScaleN(2.0f);
    f->plusWin(1);
    f->initData();

    EXPECT_EQ(f->m_nID, 0);
    EXPECT_EQ(f->m_nBmp, 0);
    EXPECT_EQ(f->m_nLevel, 0);
    EXPECT_EQ(f->waza12, 0);
    EXPECT_EQ(f->m_nSkillCount20, 0);
    EXPECT_EQ(f->m_nMaxHp, 0);
    EXPECT_EQ(f->m_nSpcGroup, 0);
    EXPECT_EQ(f->m_nIndex, -1);
    EXPECT_FLOAT_EQ(f->m_fScaleNormal, 1.0f);
    EXPECT_FLOAT_EQ(f->m_fScalePlus, 1.0f);
    f->savePlayerData(true); // no record any more
    EXPECT_EQ(G_aRoleData[0]->getValueByName("m_nLevel"), 40);
    // What stays: VIP flag, battle mark, list code, texts, half scale, adjusts, gains.
    EXPECT_EQ(f->m_nVipFlag, 2);
    EXPECT_EQ(f->m_nVipGrade, 4);
    EXPECT_EQ(f->m_nListCode, 1);
    EXPECT_EQ(f->getName(), "Guan");
    EXPECT_EQ(f->getSkillList(), "1-2");
    EXPECT_FLOAT_EQ(f->m_fScaleHalf, 0.375f);
    EXPECT_EQ(f->m_anBattleAdjust[3], 150);
    EXPECT_EQ(f->getRDataPlus().getGain(4), 1);
}

TEST_F(RoleFigureRulesTest, LevelAndKindTextsComeFromTheDataRows)
{
    PlayerV2* f = addFigure();
    f->m_nLevel = 42;
    f->m_nKind = 3;
    f->m_nVipFlag = 1;
    const std::string element = QbFunc::get5XingName(3, false);
    EXPECT_EQ(f->getLvKindName(true), "Lv42 " + element);
    EXPECT_EQ(f->getLvKindName(false), "VIP Lv42 " + element);
    f->m_nVipFlag = 0;
    EXPECT_EQ(f->getLvKindName(false), "Lv42 " + element);
    EXPECT_EQ(f->getKindName(), "Wood");
    f->m_nKind = INT_MAX;
    EXPECT_EQ(f->getKindName(), "");
}

} // namespace
