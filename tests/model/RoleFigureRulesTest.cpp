// The role figure's fillings, write-back to its record, and its rule members on its own values, gains and
// the battle totals (the rules themselves are tested in RoleRulesTest).
#include "FigureFixture.h"
#include "model/GlobalArrays.h"
#include "model/QbEquData.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"

#include <climits>
#include <gtest/gtest.h>

using modeltest::roleText;

namespace {

// One number serves as the table row and as the role type, so a figure or record with m_nOldID 7
// takes its gains, kind and name from the cells set below.
constexpr int kRow = 7;

// Gives one table row distinct values, so that an expectation fails when a value comes from the
// wrong column. Changing a cell here changes numbers worked out by hand in several tests below.
class RoleFigureRulesTest : public FigureFixture {
protected:
    void SetUp() override
    {
        FigureFixture::SetUp();
        setCell(kRow, 1, figuretest::kPicture);
        setCell(kRow, 2, "Guan");
        setCell(kRow, 49, "Kan");
        setCell(kRow, 3, 4); // skill kind
        // An enemy asked for at level 3 comes out at this level instead.
        setCell(kRow, 4, 5); // starting level
        setCell(kRow, 5, 2); // kind
        // Base abilities (attack, defence, ce attack, ce defence, far attack, far defence),
        // whose remainders by 15 are the special gains: 5, 1, 2, 1, 14, 14.
        const int bases[6] = { 20, 31, 47, 16, 29, 44 };
        // The cells put ce attack and ce defence before the far values, while the figure's gains
        // list knowledge first and the far values before the ce ones. Expected arrays in the tests
        // follow the figure's order, not this one.
        for (int i = 0; i < 6; ++i)
            setCell(kRow, 6 + i, bases[i]);
        setCell(kRow, 12, 100); // knowledge
        setCell(kRow, 23, kRow);
        // Per-level gains: attack 1, defence 2, ce attack 3, ce defence 4, far attack 5,
        // far defence 6, knowledge 7, speed 8, luck 9.
        for (int i = 0; i < 9; ++i)
            setCell(kRow, 52 + i, i + 1);
        // The level fills the first placeholder and the kind's name the second, so these two must
        // keep their order in both texts.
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
        // Flag 2 has the highest level limit, 199, so the limit does not get in the way of the
        // level-ups tested here.
        f->m_nVipFlag = 2;
        for (int* technique : { &f->waza1, &f->waza2, &f->waza3, &f->waza4, &f->waza5, &f->waza6, &f->waza7,
                 &f->waza8, &f->waza9, &f->waza10, &f->waza11, &f->waza12 })
            *technique = 9;
        // Round hundreds are far larger than the per-level gains, so a talent added by mistake
        // would stand out in an expected value.
        f->m_nTianFu1 = 100;
        f->m_nTianFu2 = 200;
        f->m_nTianFu3 = 300;
        f->m_nTianFu4 = 400;
        f->m_nTianFu5 = 500;
        f->m_nTianFu6 = 600;
        return f;
    }

    // Builds a record from named values. Names left out read as 0, and the skill list is "1-2"
    // unless roleText is given another.
    static platform::RefPtr<QbRoleData> role(std::initializer_list<std::pair<const char*, int>> values)
    {
        auto record = makeRecord<QbRoleData>();
        // ASSERT macros work only in functions returning void, so a failed read is reported here
        // but the record is still returned.
        EXPECT_EQ(record->readSaveDataFromString200(roleText(values)), 0);
        return record;
    }
};

// Checks the figure's own path: m_nOldID selects the table row, whose cells become the level
// gains. The figure then keeps the result twice, as the last gains and in its gains record.
TEST_F(RoleFigureRulesTest, FigureLevelsUpWithTheGainsOfItsTableRowIntoItsGainsRecord)
{
    PlayerV2* f = figureBefore(15); // level 14
    // One point short of the threshold must leave the level alone; the exact threshold must be
    // enough.
    f->m_nExp = f->GetLevelExp(15) - 1;
    EXPECT_EQ(f->chkLevelUp(), 0);
    EXPECT_EQ(f->m_nLevel, 14);

    f->m_nExp = f->GetLevelExp(15);
    EXPECT_EQ(f->chkLevelUp(), 1);
    EXPECT_EQ(f->m_nLevel, 15);
    // Knowledge, attack, defence, far attack, far defence, ce attack, ce defence, speed, luck.
    const int expected[9] = { 8, 7, 4, 20, 21, 6, 6, 8, 9 };
    // Level 15 is a multiple of 5 and of 15, so attack gets 1 per level, 5 special and 1 extra,
    // which makes 7. Far defence gets 6 + 14 + 1 = 21, and knowledge, without a special gain, 7 +
    // 1 = 8. Gain positions 6 to 14 run in the same order as m_anLvUpPlus.
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f->m_anLvUpPlus[static_cast<std::size_t>(i)], expected[i]);
        EXPECT_EQ(f->getRDataPlus().getGain(6 + i), expected[i]);
    }

    f->m_nExp = f->GetLevelExp(18);
    EXPECT_EQ(f->chkLevelUp(), 3);
    // Position 1 counts levels over the life of the gains record: 1 from the first check and 3
    // from this one.
    EXPECT_EQ(f->getRDataPlus().getGain(1), 4);
}

TEST_F(RoleFigureRulesTest, BattleExperienceCountsIntoTheBattlesTotal)
{
    PlayerV2* f = addFigure();
    f->waza11 = 2;
    EXPECT_EQ(f->plusExp(101, true), 112); // 101 x 1.1 rounded up
    EXPECT_EQ(f->m_nExp, 112);
    EXPECT_EQ(f->getRDataPlus().getGain(2), 112);
    EXPECT_EQ(QbFunc::G_lnExpOneBattle, 112); // the battle's report total
    // The figure still gains these 40 points and stands at 152; only the battle's total is left
    // alone.
    f->plusExp(40, false);
    EXPECT_EQ(QbFunc::G_lnExpOneBattle, 112); // experience outside battle is not counted there
    // The technique raises the amount before it is added, so the raised amount as well as the sum
    // has to stop at INT_MAX.
    f->plusExp(INT_MAX, true);
    f->plusExp(INT_MAX, false);
    EXPECT_EQ(f->m_nExp, INT_MAX);
}

TEST_F(RoleFigureRulesTest, AbilityTrainingWritesThroughToTheRecord)
{
    G_aRoleData.push_back(role({ { "m_nID", 5 }, { "m_nFightFlag", 1 }, { "m_nLucky", 9990 } }));
    PlayerV2* f = addFigure();
    // Fills the figure from list index 0 and links it to that record. Without the link the
    // write-through below would have no target.
    f->setDataPlayerFromMem(0, 1, false);
    // Type 8 is luck. From 9990 only 9 of the 20 points fit below the cap of 9999, and the return
    // value is the amount applied, not the amount asked for.
    EXPECT_EQ(f->plusSingleAbility(8, 20, true), 9);
    EXPECT_EQ(f->m_nLucky, 9999);
    EXPECT_EQ(G_aRoleData[0]->getValueByName("m_nLucky"), 9999);
    EXPECT_EQ(f->getRDataPlus().getGain(14), 9);
    // Types run from 0 to 8, so 9 changes nothing and returns 0.
    EXPECT_EQ(f->plusSingleAbility(9, 20, true), 0);
    EXPECT_EQ(f->plusSingleAbility(0, 5, false), 5); // without the flag the record keeps its value
    EXPECT_EQ(G_aRoleData[0]->getValueByName("m_nAttack"), 0);
}

// The VIP flag follows from the level: above 99 it becomes at least 1, and at 150 it becomes 2. A
// higher flag already set is kept, as level 120 with flag 2 shows. Levels are held between the
// row's starting level and 199, so 3 gives 5 and 500 gives 199.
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
        // Index -1 marks a figure that is not tied to a place in the role list.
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
    // The record's own VIP flag 1 sets the limit of 149, which cuts its level 180.
    EXPECT_EQ(f->m_nLevel, 149);
    EXPECT_EQ(f->m_nEnemyFlag, 0);
    EXPECT_EQ(f->m_nIndex, 0);
    EXPECT_EQ(f->m_nListCode, 1);
    EXPECT_EQ(f->waza3, 4);
    EXPECT_EQ(f->m_nSkillCount20, 77);
    // The record was given no name; this one comes from table row 7 through m_nOldID.
    EXPECT_EQ(f->getName(), "Guan");
    EXPECT_EQ(f->getSkillList(), "1-2");
    EXPECT_EQ(f->getRoleData(), G_aRoleData[0].get());
    EXPECT_EQ(f->getWidthQB(), 26); // stage 3

    // The list holds one record, so index 3 is out of range. The figure then has index -1 and no
    // record, rather than a link to a wrong one.
    PlayerV2* outside = addFigure();
    outside->setDataPlayerFromMem(3, 1, false);
    EXPECT_EQ(outside->m_nIndex, -1);
    EXPECT_EQ(outside->getRoleData(), nullptr);
}

// An opponent's record is a source of values only. The figure keeps no link to it, so nothing that
// happens to the figure can be written back into it.
TEST_F(RoleFigureRulesTest, EnemyFromAnotherArmysRecordTakesTheTypeFromTheTable)
{
    QbFunc::setGString(StringSlot::OpponentName, "Rival");
    auto record = role({ { "m_nID", 1 }, { "m_nOldID", 9999 }, { "m_nBmp", 44 }, { "m_nLevel", 30 } });
    PlayerV2* f = addFigure();
    f->setDataEnemyFromRoleData(record.get(), false);
    // The table has no type 9999, so the figure falls back to type 3, yet keeps the record's own
    // picture 44.
    EXPECT_EQ(f->m_nOldID, 3);
    EXPECT_EQ(f->m_nBmp, 44);
    EXPECT_EQ(f->getName(), "Rival");
    EXPECT_EQ(f->m_nEnemyFlag, 1);
    EXPECT_EQ(f->m_nLevel, 30);
    EXPECT_EQ(f->getRoleData(), nullptr);
    // The level is changed first, so that a write-back by mistake would show as 31 in the record.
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
    // The record says kind 9 and skill kind 1, the row says 2 and 4. The row wins for both, while
    // picture and attack come from the record.
    EXPECT_EQ(g->m_nKind, 2);
    EXPECT_EQ(g->m_nSkillKind, 4);
    EXPECT_EQ(g->m_nBmp, 45);
    EXPECT_EQ(g->getName(), "Guan");
    EXPECT_EQ(g->m_nAttack, 321);
    EXPECT_EQ(g->m_nLevel, 149);
    EXPECT_EQ(g->getRDataPlus().getIDInDB(), 9);
}

// A figure must write to the record it was filled from, not to whatever now sits at its index.
// Index 0 holds another role after the rebuild, so each write is checked on both records.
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
    // With the list cleared and this reference dropped, the record lives on only through the
    // figure's own counted reference. A plain pointer in the figure would dangle from here on.
    mine = platform::RefPtr<QbRoleData>(); // the figure alone keeps it now
    f->m_nLevel = 12;
    // Negative HP is written to the record as 0.
    f->m_nHp = -5;
    f->plusWin(2);
    f->plusSingleExpTotal(1);
    f->savePlayerData(true);
    EXPECT_EQ(f->getRoleData()->getValueByName("m_nLevel"), 12);
    EXPECT_EQ(f->getRoleData()->getValueByName("m_nWin"), 2);
    EXPECT_EQ(f->getRoleData()->m_nHp, 0);
    // The save clears the figure's count of training events, so a second save does not count them
    // again.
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
    // HP and MP of a new record are -1, so this value shows that the other role was never written
    // to.
    EXPECT_EQ(other->m_nMp, -1);

    // The other write-throughs reach the kept record too.
    f->m_nMaxHp = 300;
    f->m_nMaxMp = 30;
    f->m_nHp = 100;
    f->recoverHp(50, true);
    // MP stands at 3, and 500 more is held at the maximum of 30.
    f->recoverMp(500, true);
    f->setSkillList("7-8", true);
    f->plusSingleAbility(0, 4, true);
    EXPECT_EQ(f->getRoleData()->m_nHp, 150);
    EXPECT_EQ(f->getRoleData()->m_nMp, 30);
    EXPECT_EQ(f->getRoleData()->getSkillList(), "7-8");
    EXPECT_EQ(f->getRoleData()->getValueByName("m_nAttack"), f->m_nAttack);
    f->m_nHp = -7;
    // With true the maxima are written along with HP and MP.
    f->savePlayerHpMp(true);
    EXPECT_EQ(f->getRoleData()->m_nHp, 0);
    EXPECT_EQ(f->getRoleData()->m_nMaxHp, 300);
    EXPECT_EQ(f->getRoleData()->m_nMaxMp, 30);
    EXPECT_EQ(other->m_nHp, -1);
    EXPECT_EQ(other->getSkillList(), "1-2");
}

// Here the record still sits at the figure's index. The points then count into G_S_lnTotalExpPlus
// and not into gain position 2, which battle experience uses. In the rebuilt list above they went
// to G_lnTotalExp instead.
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
    // The id 8 differs from the figure's 5, yet the record receives the values: the place in the
    // list decides here, not the id.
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
    // The text starts with the role id, followed by the gains from position 1 on. Levels and
    // experience are 0, and fame is the 3 just added.
    EXPECT_EQ(f->getPlusString().substr(0, 8), "5_0_0_3_");
    f->initPlusRData();
    EXPECT_EQ(f->getPlusString(), "");
}

// Clearing a figure must also cut its link to the record. Otherwise the next save would write the
// cleared values over the player's role.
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
    // One win leaves a mark in gain position 4, which shows at the end that the gains outlive
    // initData.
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
    // The figure's level is 0 by now, so the record's 40 proves that nothing was written.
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
    // The expected name comes from the same function the figure's text is compared with, so this
    // test checks how the text is put together and not the name itself.
    const std::string element = QbFunc::get5XingName(3, false);
    // True leaves the VIP mark out even for a VIP role. False adds it only when the flag is set.
    EXPECT_EQ(f->getLvKindName(true), "Lv42 " + element);
    EXPECT_EQ(f->getLvKindName(false), "VIP Lv42 " + element);
    f->m_nVipFlag = 0;
    EXPECT_EQ(f->getLvKindName(false), "Lv42 " + element);
    EXPECT_EQ(f->getKindName(), "Wood");
    // A kind far outside the known ones gives an empty text instead of reading a row that does not
    // exist.
    f->m_nKind = INT_MAX;
    EXPECT_EQ(f->getKindName(), "");
}

} // namespace
