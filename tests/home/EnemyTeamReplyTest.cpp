// Enemy-team replies: field-count boundaries, the order that lets the garrison read its slots, the launch
// plans.
#include "home/EnemyTeamReply.h"

#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "home/BattleLaunch.h"
#include "model/GlobalArrays.h"
#include "model/ModelFixture.h"
#include "model/QbFuncRecords.h"

#include <gtest/gtest.h>

namespace {

// The army's team text has a head before '#' and its fighter after it, while the garrison text has
// no head of its own. The garrison's title, talk and background come from other fields of the same
// reply.
const std::string kTeam = "Boss_Title_100_40_3_5_6_7_hello_1_1_4#Ann_12_20_1_300_40_cap";
const std::string kGarrison = "31_40_1_200_30_-1_-1_1-2_9-9_nameS_nameT_nameJ";

// A code-0 reply of `count` fields: field i holds 100 + i unless given.
FieldList replyOf(std::size_t count, const std::vector<std::pair<std::size_t, std::string>>& given)
{
    // Because a field's value gives away its index, an expected 117 below means field 17. An
    // override beyond the count is dropped, so the same overrides can be passed for a reply that
    // is cut short.
    std::vector<std::string> fields(count);
    for (std::size_t i = 0; i < count; ++i)
        fields[i] = std::to_string(100 + i);
    // Field 0 is the reply code, so count has to be at least 1.
    fields[0] = "0";
    for (const auto& [i, text] : given)
        if (i < count)
            fields[i] = text;
    return FieldList(modeltest::joined(fields, '^'), '^');
}

class EnemyTeamReplyTest : public ModelFixture {
protected:
    static RoleType roleType(int row)
    {
        RoleType type;
        type.picture = row;
        type.name1 = "Role";
        return type;
    }

    void SetUp() override
    {
        ModelFixture::SetUp();
        for (int row = 1; row <= 40; ++row)
            setRoleType(row, roleType(row));
        startModel();
    }

    // What a refused reply must leave whole.
    static std::string state()
    {
        // The snapshot is one joined string, so a change in any listed value makes two snapshots
        // differ. A slot or key that applyEnemyTeamFields starts to write has to be added to these
        // lists, or a half-applied refusal would pass unnoticed.
        std::string text = std::to_string(G_aBossData.size());
        for (int slot : { 10, 26, 27, 28, 36, 59, 60, 61, 66 })
            text += "," + std::to_string(QbFunc::getGInt(static_cast<IntSlot>(slot)));
        for (int slot : { 7, 8, 9, 69, 70, 72, 73 })
            text += "," + QbFunc::getGString(static_cast<StringSlot>(slot));
        for (const char* key : { "ARMY_P1", "ARMY_P2", "ARMY_P6", "ARMY_LV", "ARMY_VIPLV" })
            text += "," + shQbEvn.getStringForKey(key);
        return text;
    }

    // A fight team of one living role.
    static void addFighter()
    {
        // The record joins the array before it is parsed. If parsing fails, the ASSERT leaves this
        // helper alone and the test goes on with a fighter whose m_nHp was not set to 50.
        G_aRoleData.push_back(makeRecord<QbRoleData>());
        ASSERT_GE(G_aRoleData.back()->readSaveDataFromString200(
                      modeltest::roleText({ { "m_nID", 5 }, { "m_nFightFlag", 1 }, { "m_nFightNo", 1 } })),
            0);
        G_aRoleData.back()->m_nHp = 50;
    }
};

} // namespace

TEST_F(EnemyTeamReplyTest, ShortRepliesChangeNothingAndFullOnesApplyEveryField)
{
    struct Case {
        EnemyTeamKind kind;
        std::size_t fields;
        bool applied;
    };
    // The boundaries follow from the last field each kind reads: the army needs field 23, so 24
    // fields, and the city needs field 21, so 22. Each limit is tried with one field too few and
    // with the exact count.
    const Case cases[] = { { EnemyTeamKind::Army, 23, false }, { EnemyTeamKind::Army, 24, true },
        { EnemyTeamKind::City, 21, false }, { EnemyTeamKind::City, 22, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fields) + " fields");
        resetGlobalArrays();
        QbFunc::initGInt();
        QbFunc::initGString();
        // City 12 and ARMY_P6 = 1 are markers: a city reply has to leave both alone, while an army
        // reply overwrites them with 4 and 123.
        QbFunc::setGInt(IntSlot::BattleCity, 12);
        shQbEvn.setIntegerForKey("ARMY_P6", 1);
        // Taken after the seeding, so that whatever an earlier case left behind is in both
        // snapshots and cannot look like a change.
        const std::string before = state();
        const bool army = c.kind == EnemyTeamKind::Army;
        const EnemyTeamApplied result
            = applyEnemyTeamFields(c.kind, replyOf(c.fields, { { 3, army ? kTeam : kGarrison } }), 4);
        EXPECT_EQ(result.applied, c.applied);
        if (!c.applied) {
            EXPECT_EQ(state(), before);
            continue;
        }
        EXPECT_TRUE(result.teamAdded);
        EXPECT_EQ(G_aBossData.size(), 1u);
        EXPECT_EQ(QbFunc::getGString(StringSlot::BattleTicket), "104");
        EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_VIPLV"), 105);
        EXPECT_EQ(QbFunc::getGString(StringSlot::EnemyFigure), "106");
        EXPECT_EQ(QbFunc::getGInt(IntSlot::PlayerCritical), 107);
        EXPECT_EQ(QbFunc::getGInt(IntSlot::EnemyCritical), 108);
        EXPECT_EQ(QbFunc::getGInt(IntSlot::DamageBonusPercent), 109);
        EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_LV"), 110);
        EXPECT_EQ(QbFunc::getGInt(IntSlot::EnemyFigure), 111);
        EXPECT_EQ(QbFunc::getGInt(IntSlot::EnemyTactic), 112);
        // The expected values jump from 112 to 117 because fields 13 to 16 are not checked here;
        // 15 and 16 form the garrison's title in the next test.
        EXPECT_EQ(QbFunc::getGInt(IntSlot::ArmyBattle), 117);
        EXPECT_EQ(QbFunc::getGInt(IntSlot::BattleBackground), 118);
        EXPECT_EQ(QbFunc::getGString(StringSlot::OpponentTalk), "119");
        EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P1"), 120);
        EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P2"), 121);
        // The army's team alone carries slot 9, fields 22 and 23 and the visited city.
        EXPECT_EQ(QbFunc::getGString(StringSlot::OpponentTeam), army ? kTeam : "");
        EXPECT_EQ(QbFunc::getGInt(IntSlot::CityDefence), army ? 122 : 0);
        EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P6"), army ? 123 : 1);
        EXPECT_EQ(QbFunc::getGInt(IntSlot::BattleCity), army ? 4 : 12);
    }
}

TEST_F(EnemyTeamReplyTest, GarrisonRecordReadsTheSlotsTheSameReplyWrote)
{
    // The old title and background 1 show the order of work: a garrison built before the reply's
    // fields were stored would carry them instead of "Red Fort" and 7.
    QbFunc::setGString(StringSlot::OpponentTitle, "old");
    QbFunc::setGInt(IntSlot::BattleBackground, 1);
    const EnemyTeamApplied result = applyEnemyTeamFields(EnemyTeamKind::City,
        replyOf(
            22, { { 3, kGarrison }, { 15, "Red " }, { 16, "Fort" }, { 17, "0" }, { 18, "7" }, { 19, "hi" } }),
        0);
    // front() on an empty array is undefined, so the test stops here if the garrison was not
    // added.
    ASSERT_TRUE(result.teamAdded);
    const QbBossData& garrison = *G_aBossData.front();
    EXPECT_EQ(garrison.m_sTitle, "Red Fort");
    EXPECT_EQ(garrison.m_nBackground, 7);
    EXPECT_EQ(garrison.m_nArmyBattle, 0);
    EXPECT_EQ(garrison.m_sTalkMsg, "hi");
}

TEST_F(EnemyTeamReplyTest, RejectedTeamTextStillAppliesTheRest)
{
    const EnemyTeamApplied result
        = applyEnemyTeamFields(EnemyTeamKind::Army, replyOf(24, { { 3, "broken" } }), 0);
    EXPECT_TRUE(result.applied);
    EXPECT_FALSE(result.teamAdded);
    EXPECT_TRUE(G_aBossData.empty());
    // Field 20 comes after the broken team in field 3, so 120 shows that reading went on past it.
    EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P1"), 120);
    // Without its opponent the battle that follows is refused.
    addFighter();
    // With a living fighter present and no visited city, the missing opponent is the reason left
    // for the refusal.
    EXPECT_EQ(planBattleLaunch(BattleLaunchKind::User, 0, 2, 0).refusalRow, kNoOpponentRow);
}

TEST_F(EnemyTeamReplyTest, LaunchTableByKind)
{
    addFighter();
    // A failed ASSERT inside addFighter does not end this test, so the fighter is checked again
    // before the plans depend on it.
    ASSERT_GE(QbFunc::getLiveFightRole(), 0);
    G_aBossData.push_back(makeRecord<QbBossData>());
    ASSERT_EQ(
        G_aBossData.back()->createFromString("Boss_Title_100_40_3_5_6_7_hello_0_1_4#Ann_12_20_1_300_40_cap"),
        0);
    G_aTeamData.push_back(makeRecord<QbTeam>());
    G_aTeamData.back()->m_nBackground = 105;
    // The slots are set against the boss record on purpose. The boss row expects a duel on
    // bb007.png although the slots say 1 and 9, and the city and player rows follow the slots with
    // an army battle on bb009.png.
    QbFunc::setGInt(IntSlot::ArmyBattle, 1);
    QbFunc::setGInt(IntSlot::BattleBackground, 9);
    struct Case {
        const char* name;
        BattleLaunchKind kind;
        int index, area, visited;
        BattleLayerKind layer;
        int mode, slot22;
        const char* background;
        int opponentNo, slot59, vanish;
    };
    // The background number is padded to three digits, so 9 becomes bb009.png, and the camp takes
    // 105 from its team record. For a player the visited city makes the difference: 0 gives mode 2
    // and opponent 0, while 5 gives mode 4 and opponent 5.
    const Case cases[] = {
        { "boss (duel by its flag)", BattleLaunchKind::Npc, 0, 20, 3, BattleLayerKind::Duel, 3, 4,
            "bb007.png", -1, 0, 1 },
        { "city", BattleLaunchKind::City, 6, 45, 6, BattleLayerKind::Army, 1, 5, "bb009.png", 6, -1, 0 },
        { "player at home", BattleLaunchKind::User, 0, 2, 0, BattleLayerKind::Army, 2, 5, "bb009.png", 0, -1,
            0 },
        { "player in a city", BattleLaunchKind::User, 0, 45, 5, BattleLayerKind::Army, 4, 5, "bb009.png", 5,
            -1, 0 },
        { "camp", BattleLaunchKind::Camp, 0, 2, 0, BattleLayerKind::Camp, 5, 6, "bb105.png", 0, 0, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BattleLaunch plan = planBattleLaunch(c.kind, c.index, c.area, c.visited);
        EXPECT_EQ(plan.refusalRow, 0);
        EXPECT_EQ(plan.layer, c.layer);
        EXPECT_EQ(plan.onlineMode, c.mode);
        EXPECT_EQ(plan.battleKind, c.slot22);
        EXPECT_EQ(plan.background, c.background);
        EXPECT_EQ(plan.opponentNo, c.opponentNo);
        EXPECT_EQ(plan.battleCitySlot, c.slot59);
        EXPECT_EQ(plan.vanish, c.vanish);
    }
    // A boss index the records do not have, or a fight team with nobody standing.
    EXPECT_EQ(planBattleLaunch(BattleLaunchKind::Npc, 1, 20, 0).refusalRow, kNoOpponentRow);
    // A negative index has to be refused before it is used to reach into the records.
    EXPECT_EQ(planBattleLaunch(BattleLaunchKind::Npc, -1, 20, 0).refusalRow, kNoOpponentRow);
    // The boss record is still there, so this refusal shows that a camp battle looks for its
    // opponent among the teams.
    G_aTeamData.clear();
    EXPECT_EQ(planBattleLaunch(BattleLaunchKind::Camp, 0, 2, 0).refusalRow, kNoOpponentRow);
    // Boss 0 exists, so the refusal comes from the fighter's 0 hit points.
    G_aRoleData.front()->m_nHp = 0;
    EXPECT_EQ(planBattleLaunch(BattleLaunchKind::Npc, 0, 20, 0).refusalRow, kNoLivingFighterRow);
    // After a city war slot 59 still names the city: an NPC battle takes the army's own team.
    G_aRoleData.front()->m_nHp = 50;
    QbFunc::setGInt(IntSlot::BattleCity, 7);
    EXPECT_EQ(planBattleLaunch(BattleLaunchKind::Npc, 0, 20, 0).refusalRow, 0);
    // The player battle still looks for fighters in city 7, where the one fighter is not
    // stationed. This also shows that planning the NPC battle before it left slot 59 unchanged.
    EXPECT_EQ(planBattleLaunch(BattleLaunchKind::User, 0, 2, 0).refusalRow, kNoLivingFighterRow);
}
