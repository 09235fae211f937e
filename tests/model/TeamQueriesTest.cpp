// List codes, fight positions, team numbers and the small team queries.
#include "ModelFixture.h"
#include "core/QbFunc.h"
#include "model/QbFuncRecords.h"

#include <gtest/gtest.h>

namespace {

// Sets the fields through setValueByName. Fields not named here keep what makeRecord gives them;
// later tests count on m_nHp reading -1 in such a record.
platform::RefPtr<QbRoleData> roleWith(int id, int fightNo, int level = 1, int oldId = 0, int flag = 0)
{
    auto record = makeRecord<QbRoleData>();
    record->setValueByName("m_nID", id);
    record->setValueByName("m_nFightNo", fightNo);
    record->setValueByName("m_nLevel", level);
    record->setValueByName("m_nOldID", oldId);
    record->setValueByName("m_nFightFlag", flag);
    return record;
}

class TeamQueriesTest : public RecordArraysFixture { };

TEST_F(TeamQueriesTest, ListCodesNameTheirListsAndModes)
{
    // Codes 101 to 168 pick G_aRoleData68Def[code - 101] and 1001 to 1068 pick
    // G_aRoleData68Att[code - 1001], so 168 gives index 67. The codes just outside both ranges
    // (100, 169, 1000, 1069) fall back to G_aRoleDataTemp. Of the codes here, only -2 reports mode
    // 1.
    struct Case {
        int code;
        const RoleArray* list;
        int mode;
    } cases[] = { { -2, &G_aRoleDataTemp, 1 }, { 0, &G_aRoleDataYobi, 0 }, { 1, &G_aRoleData, 0 },
        { 2, &G_aRoleDataDef, 0 }, { 3, &G_aRoleDataShang, 0 }, { 4, &G_aRoleDataNong, 0 },
        { 5, &G_aRoleDataTec, 0 }, { 9, &G_aRoleDataLy, 0 }, { 101, &G_aRoleData68Def[0], 0 },
        { 168, &G_aRoleData68Def[67], 0 }, { 1001, &G_aRoleData68Att[0], 0 },
        { 1068, &G_aRoleData68Att[67], 0 }, { -1, &G_aRoleDataTemp, 0 }, { 6, &G_aRoleDataTemp, 0 },
        { 7, &G_aRoleDataTemp, 0 }, { 8, &G_aRoleDataTemp, 0 }, { 100, &G_aRoleDataTemp, 0 },
        { 169, &G_aRoleDataTemp, 0 }, { 1000, &G_aRoleDataTemp, 0 }, { 1069, &G_aRoleDataTemp, 0 },
        { -2147483647 - 1, &G_aRoleDataTemp, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // No case expects -9, so a call that leaves the mode unwritten fails.
        int mode = -9;
        // Compares addresses: an equal copy of the list would not pass, since callers change
        // records through it.
        EXPECT_EQ(&QbFunc::getRoleListByCode(c.code, &mode), c.list);
        EXPECT_EQ(mode, c.mode);
    }
}

TEST_F(TeamQueriesTest, PositionsReadTheListsFightNumberByMode)
{
    // Code 7 and code -2 share G_aRoleDataTemp: 7 reads m_nFightNo, -2 the editing number.
    G_aRoleDataTemp = { roleWith(10, 2), roleWith(11, 1) };
    // The second argument picks the editing number. It is set opposite to m_nFightNo in both
    // records, so codes 7 and -2 must give opposite answers below.
    G_aRoleDataTemp[0]->setFightNo(1, 1);
    G_aRoleDataTemp[1]->setFightNo(2, 1);
    // Positions count from 0 and fight numbers from 1. Position 1 means number 2, held by record 0
    // under code 7 and by record 1 under code -2.
    EXPECT_EQ(QbFunc::G_getFighterGIndex(1, 7), 0);
    EXPECT_EQ(QbFunc::G_getFighterGIndex(1, -2), 1);
    EXPECT_EQ(QbFunc::G_getRoleIDFromPosIndex(0, 7), 11);
    EXPECT_EQ(QbFunc::G_getRoleIDFromPosIndex(0, -2), 10);
    EXPECT_EQ(QbFunc::G_getFighterPosIndex(0, 7), 1);
    EXPECT_EQ(QbFunc::G_getFighterPosIndex(0, -2), 0);

    // Position 4 is stored as number 5 in the editing number alone; the ordinary number stays 2.
    QbFunc::G_setFighterPos(4, 0, -2);
    EXPECT_EQ(G_aRoleDataTemp[0]->getFightNo(1), 5);
    EXPECT_EQ(G_aRoleDataTemp[0]->getFightNo(0), 2);
    QbFunc::G_setFighterPos(3, 1, 7);
    EXPECT_EQ(G_aRoleDataTemp[1]->getValueByName("m_nFightNo"), 4);
    // Positions run from 0 to 4. Outside that range the setter leaves the old number in place and
    // the lookups return -1.
    for (int pos : { 5, -1, 100 }) {
        QbFunc::G_setFighterPos(pos, 0, 7);
        EXPECT_EQ(G_aRoleDataTemp[0]->getValueByName("m_nFightNo"), 2) << pos;
        EXPECT_EQ(QbFunc::G_getFighterGIndex(pos, 7), -1) << pos;
        EXPECT_EQ(QbFunc::G_getRoleIDFromPosIndex(pos, 7), -1) << pos;
    }
    // The list holds two records, so index 2 is just past its end.
    for (int index : { 2, -1 }) {
        QbFunc::G_setFighterPos(0, index, 7); // ignored
        EXPECT_EQ(QbFunc::G_getFighterPosIndex(index, 7), -1) << index;
    }
    // Number 6 would be position 5, one past the last, so it reads as no position.
    G_aRoleDataTemp[0]->setValueByName("m_nFightNo", 6);
    EXPECT_EQ(QbFunc::G_getFighterPosIndex(0, 7), -1);
    EXPECT_EQ(QbFunc::G_getFighterGIndex(0, 1), -1) << "an empty list";
}

TEST_F(TeamQueriesTest, FirstHolderWinsLiveRoleAndEmptyPosition)
{
    // Records 0 and 1 both hold number 2, and the earlier one answers for position 1. Numbers 1, 2
    // and 4 are taken, which leaves number 3, position 2, as the first gap.
    G_aRoleData = { roleWith(1, 2), roleWith(2, 2), roleWith(3, 1), roleWith(4, 4) };
    EXPECT_EQ(QbFunc::G_getFighterGIndex(1, 1), 0);
    EXPECT_EQ(QbFunc::G_getRoleIDFromPosIndex(1, 1), 1);
    EXPECT_EQ(QbFunc::getEmptyPosInFightTeam(), 2);

    G_aRoleData[2]->m_nHp = 0; // position 0
    G_aRoleData[0]->m_nHp = 50; // position 1
    EXPECT_EQ(QbFunc::getLiveFightRole(), 1);
    // Record 1 also holds number 2 and has a valid id, yet position 1 is now passed over: only the
    // first holder is looked at. Position 2 is empty, so the search reaches position 3.
    G_aRoleData[0]->setValueByName("m_nID", 0);
    EXPECT_EQ(QbFunc::getLiveFightRole(), 3) << "an id below 1 is no fighter; HP -1 counts as alive";
    G_aRoleData[3]->m_nHp = 0;
    EXPECT_EQ(QbFunc::getLiveFightRole(), -1);
    // Numbers 3 and 5 fill the last gaps. The holders of numbers 1 and 4 have 0 HP but still
    // occupy their positions.
    G_aRoleData.push_back(roleWith(5, 3));
    G_aRoleData.push_back(roleWith(6, 5));
    EXPECT_EQ(QbFunc::getEmptyPosInFightTeam(), -1);
    G_aRoleData.clear();
    EXPECT_EQ(QbFunc::getEmptyPosInFightTeam(), 0);
    EXPECT_EQ(QbFunc::getLiveFightRole(), -1);
}

TEST_F(TeamQueriesTest, TeamNumberSearchesTheListsInOrder)
{
    EXPECT_EQ(QbFunc::getTeamNo(0), 0);
    EXPECT_EQ(QbFunc::getTeamNo(30), -1);
    // Filled from the last list searched to the first: each new holder of old id 30 is found first.
    struct Step {
        RoleArray* list;
        int flag;
    } steps[] = { { &G_aRoleData68Def[5], 106 }, { &G_aRoleData68Att[60], 1061 },
        { &G_aRoleData68Att[2], 1003 }, { &G_aRoleDataTec, 5 }, { &G_aRoleDataNong, 4 },
        { &G_aRoleDataShang, 3 }, { &G_aRoleDataLy, 9 }, { &G_aRoleDataDbYobi, 0 }, { &G_aRoleDataYobi, 77 },
        { &G_aRoleDataDef, 2 } };
    // Earlier lists stay filled, so each step proves that its list is searched before those
    // already set. Matching is by m_nOldID, and the answer is the record's own flag, as 77 for
    // G_aRoleDataYobi shows.
    for (const Step& step : steps) {
        *step.list = { roleWith(3, 1, 1, 30, step.flag) };
        EXPECT_EQ(QbFunc::getTeamNo(30), step.flag);
    }
    // The match sits second, behind old id 31. Stopping at the first record would let
    // G_aRoleDataDef answer with 2.
    G_aRoleData = { roleWith(3, 1, 1, 31, 1), roleWith(4, 1, 1, 30, 1) };
    EXPECT_EQ(QbFunc::getTeamNo(30), 1);
    G_aRoleDataTemp = { roleWith(3, 1, 1, 40, 8) };
    G_aRoleDataCityDef = { roleWith(3, 1, 1, 40, 8) };
    EXPECT_EQ(QbFunc::getTeamNo(40), -1) << "the working lists are not searched";
}

TEST_F(TeamQueriesTest, HeadCountsLevelsAndKinds)
{
    // Heads are level / 10 + 1, with division truncating toward zero: 19 gives 2, -5 gives 0 + 1 =
    // 1, and -10 gives -1 + 1 = 0.
    struct HeadCase {
        int level, heads;
    } heads[] = { { 0, 1 }, { 9, 1 }, { 10, 2 }, { 19, 2 }, { -5, 1 }, { -10, 0 }, { 199, 20 } };
    for (const HeadCase& c : heads)
        EXPECT_EQ(QbFunc::getHeadNum(c.level), c.heads) << c.level;

    // Levels 9, 25 and 10 give 1 + 3 + 2 = 6 heads.
    RoleArray team = { roleWith(1, 1, 9), roleWith(2, 2, 25), roleWith(3, 3, 10) };
    team[0]->m_nMaxHp = 80;
    team[0]->m_nMaxMp = 20;
    EXPECT_EQ(QbFunc::getTotalHeadNum(team, false), 6);
    EXPECT_EQ(team[0]->m_nHp, -1);
    // Passing true also refills HP and MP from their maximums; the call with false left HP at -1.
    EXPECT_EQ(QbFunc::getTotalHeadNum(team, true), 6);
    EXPECT_EQ(team[0]->m_nHp, 80);
    EXPECT_EQ(team[0]->m_nMp, 20);
    EXPECT_EQ(QbFunc::getTotalHeadNum(RoleArray(), true), 0);
    // These pointers are borrowed, so team must outlive them.
    std::vector<QbRoleData*> raw = { team[1].get(), team[2].get() };
    EXPECT_EQ(QbFunc::getTotalHeadNum(raw, false), 5);
    EXPECT_EQ(QbFunc::getMaxLvInTeam(team), 25);
    EXPECT_EQ(QbFunc::getMaxLvInTeam(raw), 25);
    EXPECT_EQ(QbFunc::getMaxLvInTeam(RoleArray()), 0);
    // The maximum starts from 0, so a team with only negative levels gives 0.
    EXPECT_EQ(QbFunc::getMaxLvInTeam(RoleArray { roleWith(1, 1, -3) }), 0);
    // Each record gives 214748364 + 1 heads. Eleven of them make 2362232015, above the int limit.
    RoleArray huge = { roleWith(1, 1, 2147483647), roleWith(2, 1, 2147483647), roleWith(3, 1, 2147483647),
        roleWith(4, 1, 2147483647), roleWith(5, 1, 2147483647), roleWith(6, 1, 2147483647),
        roleWith(7, 1, 2147483647), roleWith(8, 1, 2147483647), roleWith(9, 1, 2147483647),
        roleWith(10, 1, 2147483647), roleWith(11, 1, 2147483647) };
    EXPECT_EQ(QbFunc::getTotalHeadNum(huge, false), 2147483647) << "the sum saturates";

    const int classes[] = { 1, 1, 2, 3, 4, 2, 1, 2, 1, 3, 1 };
    for (int kind = 0; kind <= 10; ++kind)
        EXPECT_EQ(QbFunc::getRoleKind(kind), classes[kind]) << kind;
    EXPECT_EQ(QbFunc::getRoleKind(-2), 1);
    EXPECT_EQ(QbFunc::isInWork(5), 0);
}

TEST_F(TeamQueriesTest, SurrenderPicturesAndSubsets)
{
    // Numbers that change drop by a multiple of ten: 16 becomes 6, 48 becomes 38 and 62 becomes 2.
    // Others, such as 17, 27, 53 and 64, stay as they are, so neighbours can differ.
    struct Case {
        int n, picture;
    } cases[] = { { 11, 1 }, { 16, 6 }, { 17, 17 }, { 21, 1 }, { 26, 6 }, { 27, 27 }, { 28, 8 }, { 29, 9 },
        { 41, 31 }, { 42, 32 }, { 48, 38 }, { 49, 39 }, { 51, 1 }, { 52, 2 }, { 53, 53 }, { 61, 1 },
        { 62, 2 }, { 63, 3 }, { 64, 64 }, { 10, 10 }, { 0, 0 }, { -11, -11 } };
    for (const Case& c : cases)
        EXPECT_EQ(QbFunc::getSurrendBmpNo(c.n), c.picture) << c.n;

    // The second list must fit inside the first with repeats counted: two 2s need two 2s there.
    // Order does not matter.
    EXPECT_TRUE(QbFunc::isSubsetQB({ 3, 1, 2, 2 }, { 2, 2 }));
    EXPECT_FALSE(QbFunc::isSubsetQB({ 1, 2, 3 }, { 2, 2 }));
    EXPECT_TRUE(QbFunc::isSubsetQB({}, {}));
    EXPECT_TRUE(QbFunc::isSubsetQB({ 4 }, {}));
    EXPECT_FALSE(QbFunc::isSubsetQB({ 1 }, { 1, 1 }));
    EXPECT_TRUE(QbFunc::isSubsetMT({ 5, -1, 5 }, { 5, -1 }));
}

TEST_F(ModelFixture, UsedRoleListsJoinTheStoredListsWithOneReplaced)
{
    startModel();
    shQbEvn.setStringForKey("QB_SUNCE_LT", "3");
    // The settings have no "QbDefenceList" (nor the other role-list keys but "QB_SUNCE_LT"):
    // what is stored under it is dropped and it reads as empty.
    shQbEvn.setStringForKey("QbDefenceList", "8");
    // The given list comes first here and the stored "3" follows, joined by a dash.
    EXPECT_EQ(QbFunc::getUsedRoleList(2, "7-9", ""), "7-9-3");
    // Code 6 takes the place of the stored "QB_SUNCE_LT" list, so the "3" disappears.
    EXPECT_EQ(QbFunc::getUsedRoleList(6, "7-9", ""), "7-9");
    // An empty part adds no stray dash.
    EXPECT_EQ(QbFunc::getUsedRoleList(1, "", ""), "3");
    // With code 0 the key decides what is replaced. A key that is not accepted, such as
    // "QB_ZHOU_DEF_14" below, drops the given list altogether.
    EXPECT_EQ(QbFunc::getUsedRoleList(0, "5", "QB_ZHOU_ATT_13"), "3-5");
    EXPECT_EQ(QbFunc::getUsedRoleList(0, "5", "QB_ZHOU_DEF_1"), "3-5");
    EXPECT_EQ(QbFunc::getUsedRoleList(0, "5", "QB_ZHOU_DEF_14"), "3");
    // A null list counts as empty, and code 6 still displaces the "3", so nothing remains.
    EXPECT_EQ(QbFunc::getUsedRoleList(6, nullptr, ""), "");
}

} // namespace
