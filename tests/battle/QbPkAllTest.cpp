// The army battle played over frames: the opening walk, the turn limit, refusals, repeatability, report
// faults.
#include "BattleFixture.h"
#include "battle/BattleFigures.h"
#include "screens/QbPropertyV2.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Mode 3 battles send their report to this path. The tests key the request by the command
// qb_sh_btrenpca.
constexpr const char* kNpcPath = "/qb/npc.php";
// The fifth field is 50, the value the opening test expects to read back under ARMY_P1 once the
// report is answered.
constexpr const char* kNpcReply = "0^ok^90^9^50^0^0^0";

} // namespace

class QbPkAllTest : public BattleFixture {
protected:
    // Shared body of the two tests with an idle enemy. With enemySkill false the last skill row is
    // turned to kind 6 before the battle is made; tactic is handed on to addBoss.
    void expectUntouchedWin(bool enemySkill, int tactic);
};

TEST_F(QbPkAllTest, OpeningWalksItsStatesAndAWonBattleIsReported)
{
    setCell(1, 43, "Hello");
    addFighter(11, 1);
    addBoss({ 20 }, 0, "Grr");
    start();
    m_server.on(kNpcPath, "qb_sh_btrenpca", kNpcReply);
    const Outcome outcome = play(newBattle(3));
    // The list is cut at the first 14, the first order phase, because the states after it depend
    // on how the fight goes. The assertion below also protects the range: orders + 1 would run
    // past the end if 14 were missing.
    const auto orders = std::find(outcome.states.begin(), outcome.states.end(), 14);
    ASSERT_NE(orders, outcome.states.end())
        << testing::PrintToString(outcome.states) << " tag " << outcome.tag;
    // The numbers are identifiers, not a rising count: the walk begins at 7 and visits 6 after 11.
    // State 3 is absent because no special group is formed here; the group test expects it.
    EXPECT_EQ(std::vector<int>(outcome.states.begin(), orders + 1),
        (std::vector<int> { 7, 1, 2, 4, 8, 9, 10, 11, 6, 12, 13, 14 }));
    EXPECT_EQ(outcome.tag, QbPkCore::kTagWon);
    EXPECT_EQ(m_server.seen(), (std::vector<std::string> { "qb_sh_btrenpca" }));
    EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P1"), 50);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::BattleKind), 5);
    EXPECT_EQ(QbFunc::nSceneNumNow, 0);
}

TEST_F(QbPkAllTest, TwentyTurnsUndecidedLoseAndAWinInTheLastStepWins)
{
    // The player's second skill never fells its target; the enemy is faster, so the player's
    // step is the last of each turn.
    for (bool finishInTurn20 : { false, true }) {
        SCOPED_TRACE(finishInTurn20);
        // Both rounds share one fixture, so the fighter and boss of the first round must go before
        // the second adds its own.
        resetGlobalArrays();
        // The same seed for both rounds leaves the presses of turn 20 as the difference between
        // them.
        std::srand(5);
        addFighter(11, 1, 80);
        addBoss({ 20 });
        if (!m_scene)
            start();
        m_server.on(kNpcPath, "qb_sh_btrenpca", kNpcReply);
        // The reference keeps the battle readable after play, when its turn and result are
        // checked.
        platform::RefPtr<QbPkAll> battle(newBattle(3));
        const Outcome outcome = play(battle.get(), [finishInTurn20](QbPkCore& b) {
            if (finishInTurn20 && b.getTurn() == 20) {
                // With 1 HP left, one hit of the first skill fells the enemy. This happens in the
                // last step of turn 20, so the win has to be noticed before the turn limit is
                // applied.
                b.enemyAt(0)->m_nHp = 1;
                pressSkill(b, 0);
            } else {
                pressSkill(b, 1);
            }
            pressTarget(b, 0);
        });
        EXPECT_EQ(battle->getTurn(), 20);
        // Result 0 is a win and 2 the loss by the turn limit. A battle that is left undecided
        // keeps -1, as the test of the leave question shows.
        EXPECT_EQ(battle->getBattleResult(), finishInTurn20 ? 0 : 2);
        EXPECT_EQ(outcome.tag, finishInTurn20 ? QbPkCore::kTagWon : QbPkCore::kTagLost);
    }
}

TEST_F(QbPkAllTest, BattlesThatCannotStartEndAtOnce)
{
    struct Case {
        const char* what;
        bool fighter;
        bool boss;
        int bossIndex;
    };
    // One call of addBoss gives one team, so 0 is the valid index. Indexes 4 and -1 probe both
    // sides of the range, and the other two rows leave out one army altogether.
    const Case cases[] = {
        { "no enemy team", true, false, 0 },
        { "boss index outside the teams", true, true, 4 },
        { "negative boss index", true, true, -1 },
        { "no fighter", false, true, 0 },
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGlobalArrays();
        if (c.fighter)
            addFighter(11, 1);
        if (c.boss)
            addBoss({ 20 });
        platform::RefPtr<QbPkAll> battle(newBattle(3));
        // The index has to be in place before play, where the battle enters the scene and looks
        // for its team.
        battle->m_nBossIndex = c.bossIndex;
        // The low frame limit turns a battle that hangs into a quick failure of the tag check.
        const Outcome outcome = play(battle.get(), firstSkillFirstTarget, 50);
        EXPECT_EQ(outcome.tag, QbPkCore::kTagLost);
        EXPECT_LE(outcome.frames, 2);
        EXPECT_TRUE(m_server.seen().empty());
        // A refused battle also has to take itself out of the scene, not merely report its tag.
        EXPECT_EQ(battle->getParent(), nullptr);
    }
}

TEST_F(QbPkAllTest, FighterWhoseSheetIsMissingDoesNotHoldTheOpening)
{
    // Picture 77 has no sheet: the figure is never drawn, and the opening must not wait for it.
    addFighter(11, 1);
    // The picture is changed in the stored role, before newBattle builds figures from it.
    G_aRoleData[0]->setValueByName("m_nBmp", 77);
    addBoss({ 20 });
    start();
    m_server.on(kNpcPath, "qb_sh_btrenpca", kNpcReply);
    // An opening that waits for the undrawn figure would run into the frame limit and miss the win
    // tag; the printed states then show where it stopped.
    const Outcome outcome = play(newBattle(3), firstSkillFirstTarget, 20000);
    EXPECT_EQ(outcome.tag, QbPkCore::kTagWon) << testing::PrintToString(outcome.states);
}

TEST_F(QbPkAllTest, SkillTableExtremesNeitherWrapTheSpeedNorTheMp)
{
    // The players' first skill and the enemies' skill: the highest speed value, the lowest MP cost.
    for (std::size_t i : { 0u, 2u }) {
        // Adding even 1 to this value overflows an int, so a sum of the skill's speed and the
        // figure's speed needs a wider type or a limit.
        m_skills[i].speed = INT_MAX;
        // Paying this cost by plain subtraction overflows as well: 0 - INT_MIN is 2147483648, one
        // more than an int can hold.
        m_skills[i].mp = INT_MIN;
    }
    addFighter(11, 1);
    addBoss({ 20 });
    start();
    m_server.on(kNpcPath, "qb_sh_btrenpca", kNpcReply);
    platform::RefPtr<QbPkAll> battle(newBattle(3));
    const Outcome outcome = play(battle.get());
    EXPECT_EQ(outcome.tag, QbPkCore::kTagWon);
    ASSERT_NE(battle->playerAt(0), nullptr);
    // A wrapped result would show as a negative number: 99 MP less INT_MIN wraps to -2147483549 in
    // 32 bits.
    EXPECT_GE(battle->playerAt(0)->m_nMp, 0);
}

TEST_F(QbPkAllTest, SameSeedAndPressesGiveTheSameBattle)
{
    addFighter(11, 1);
    addFighter(12, 2);
    addFighter(13, 4);
    addBoss({ 25, 22, 18, 0, 24 }, 0);
    start();
    m_server.on(kNpcPath, "qb_sh_btrenpca", "0^ok^300^30^0^0^0^0");
    // What two runs are compared by: the end tag, the text of the report, and a flat list of HP,
    // experience and turn count.
    struct Run {
        int tag = 0;
        std::string request;
        std::vector<int> values;
    };
    auto run = [&] {
        // Roles carry HP and experience out of a battle, so each run rebuilds the armies. Without
        // this the second run would start from the results of the first.
        resetGlobalArrays();
        addFighter(11, 1);
        addFighter(12, 2);
        addFighter(13, 4);
        addBoss({ 25, 22, 18, 0, 24 }, 0);
        // Seeding before newBattle puts random draws made while the battle is set up under the
        // seed too, not just those of the fight.
        std::srand(42);
        QbPkAll* battle = newBattle(3);
        // The raw pointer is read after play, when the scene may have let go of the battle, so a
        // reference is held until the values are collected.
        platform::RefPtr<QbPkAll> keep(battle);
        Run r;
        r.tag = play(battle, [](QbPkCore& b) {
            pressSkill(b, -1);
            pressTarget(b, -1);
        }).tag;
        r.request = m_server.lastRequest("qb_sh_btrenpca");
        for (const auto& role : G_aRoleData) {
            r.values.push_back(role->m_nHp);
            r.values.push_back(role->getValueByName("m_nExp"));
        }
        // An empty slot is recorded as -1, which keeps the list the same length and tells an empty
        // place from a fallen enemy. Member 3 has level 0 here, so four members fill slots 0 to 3
        // and slot 4 gives -1.
        for (int slot = 0; slot < 5; ++slot)
            r.values.push_back(battle->enemyAt(slot) ? battle->enemyAt(slot)->m_nHp : -1);
        r.values.push_back(battle->getTurn());
        return r;
    };
    const Run first = run();
    const Run second = run();
    // Two runs that both failed to finish would also be equal. These two checks make sure there
    // was a finished battle and a report to compare.
    EXPECT_NE(first.tag, -1);
    EXPECT_FALSE(first.request.empty());
    EXPECT_EQ(first.tag, second.tag);
    EXPECT_EQ(first.request, second.request);
    EXPECT_EQ(first.values, second.values);
}

TEST_F(QbPkAllTest, OnlineOpponentTakesItsPlacesAndADuplicateSlotReplacesTheEarlierFigure)
{
    addFighter(11, 1);
    addBoss({ 20 });
    start();
    // Sections are split by # and the first piece, head, is no role. A and C differ in nothing but
    // their names and still land in slots 2 and 1, so the place does not follow from a section's
    // own fields alone.
    QbFunc::setGString(StringSlot::OpponentTeam, "head#A_3_5_0_1_2#B_4_5_0_1_2#C_3_5_0_1_2");
    QbFunc::setGString(StringSlot::OpponentName, "Blues");
    QbPkAll* battle = newBattle(2);
    platform::RefPtr<QbPkAll> keep(battle);
    // Entering the scene builds the enemy figures; they are read below without a frame having run.
    m_scene->addChild(battle, 30);
    // Three short sections: slots 2, 0, 1.
    ASSERT_NE(battle->enemyAt(2), nullptr);
    EXPECT_EQ(battle->enemyAt(2)->getName(), "A");
    EXPECT_EQ(battle->enemyAt(0)->getName(), "B");
    EXPECT_EQ(battle->enemyAt(1)->getName(), "C");
    EXPECT_EQ(battle->enemyAt(2)->getTag(), QbPkCore::kTagEnemyFigure);
    // The current slot is 2, where the first section stands, and not the lowest filled slot.
    EXPECT_EQ(battle->currentEnemySlot(), 2);
    EXPECT_EQ(battle->headTotal(), 3);
    battle->removeFromParent();

    // Two full sections for fight number 2: the later one stands, the earlier left the scene.
    auto full = [](int id) {
        return modeltest::roleText(
            { { "m_nID", id }, { "m_nOldID", 3 }, { "m_nFightNo", 2 }, { "m_nLevel", 15 },
                { "m_nBmp", figuretest::kPicture }, { "m_nSkillKind", 2 } },
            "d", "1");
    };
    QbFunc::setGString(StringSlot::OpponentTeam, "head#" + full(71) + "#" + full(72));
    QbPkAll* second = newBattle(4);
    platform::RefPtr<QbPkAll> keepSecond(second);
    m_scene->addChild(second, 30);
    ASSERT_NE(second->enemyAt(1), nullptr);
    EXPECT_EQ(second->enemyAt(1)->m_nID, 72);
    int figures = 0;
    // Figures are counted among the children, since enemyAt shows just the one that holds the
    // slot. A replaced figure still attached to the battle would make the count 2.
    for (const auto& child : second->getChildrenSnapshot())
        figures
            += dynamic_cast<PlayerV2*>(child.get()) && child->getTag() >= QbPkCore::kTagEnemyFigure ? 1 : 0;
    EXPECT_EQ(figures, 1);
    EXPECT_EQ(second->headTotal(), 4); // both sections count
    EXPECT_EQ(second->enemySkillIds(1), (std::vector<int> { 1, 1 }));
    second->removeFromParent();
}

TEST_F(QbPkAllTest, BossMembersStandInTheOrderOneTwoThreeFourZeroWithoutGaps)
{
    struct Case {
        std::vector<int> memberLevels; // members 0 to 4, 0 for none
        std::vector<int> slotLevels; // enemy slots 0 to 4, 0 for empty
    };
    // In the second row members 1 and 3 are missing: member 2 (22) takes slot 0, member 4 (24)
    // slot 1, and member 0 (21) comes last in slot 2. In the third row member 0 is alone and moves
    // up to slot 0.
    const Case cases[] = {
        { { 21, 22, 23, 24, 25 }, { 22, 23, 24, 25, 21 } },
        { { 21, 0, 22, 0, 24 }, { 22, 24, 21, 0, 0 } },
        { { 0, 0, 0, 0, 21 }, { 21, 0, 0, 0, 0 } },
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.memberLevels));
        resetGlobalArrays();
        addFighter(11, 1);
        addBoss(c.memberLevels);
        platform::RefPtr<QbPkAll> battle(newBattle(3));
        m_scene->addChild(battle.get(), 30);
        std::vector<int> levels;
        std::vector<int> tags;
        for (int slot = 0; slot < 5; ++slot) {
            PlayerV2* enemy = battle->enemyAt(slot);
            // Empty slots are written as level 0 and tag -1, so the lists can be compared whole
            // with the expected row.
            levels.push_back(enemy ? enemy->m_nLevel : 0);
            tags.push_back(enemy ? enemy->getTag() - QbPkCore::kTagEnemyFigure : -1);
        }
        EXPECT_EQ(levels, c.slotLevels);
        // Each filled slot is tagged by its place.
        for (std::size_t slot = 0; slot < tags.size(); ++slot)
            EXPECT_EQ(tags[slot], c.slotLevels[slot] > 0 ? static_cast<int>(slot) : -1);
        EXPECT_EQ(battle->currentEnemySlot(), 0);
        battle->removeFromParent();
    }
}

TEST_F(QbPkAllTest, CityMembersGainTheirExperienceAndFameOrTheirValuesShare)
{
    // Members 1 to 3 at one level: their own values 0, none (from the values 15 and 20), their own
    // values 500 and 7. Only the city battle gives them.
    start();
    for (int mode : { 1, 3 }) {
        SCOPED_TRACE(mode);
        resetGlobalArrays();
        addFighter(11, 1);
        // Member 0 has level 0 and is left out, so members 1, 2 and 3 stand in slots 0, 1 and 2.
        // That is why the figures below are read one slot lower than their member numbers.
        addBoss({ 0, 20, 20, 20 });
        // The reference edits the stored team in place, and must do so before the battle builds
        // its figures from it.
        QbBossData& boss = *G_aBossData[0];
        for (int m : { 1, 2, 3 }) {
            boss.m_aMember[m].m_nSurrender = 15;
            boss.m_aMember[m].m_nExpReward = 20;
            boss.m_aMember[m].m_sRoleName = "Named";
        }
        // Here -1 stands for "no value of its own" and leads to the derived share, while a stored
        // 0 counts as a real value and adds nothing.
        boss.m_aMember[2].m_nRoleExp = boss.m_aMember[2].m_nRoleFame = -1;
        boss.m_aMember[3].m_nRoleExp = 500;
        boss.m_aMember[3].m_nRoleFame = 7;
        platform::RefPtr<QbPkAll> battle(newBattle(mode));
        m_scene->addChild(battle.get(), 30);
        PlayerV2* own = battle->enemyAt(0);
        PlayerV2* derived = battle->enemyAt(1);
        PlayerV2* given = battle->enemyAt(2);
        ASSERT_TRUE(own && derived && given);
        const bool city = mode == 1;
        // The three enemies have the same level, so subtracting the figure whose own values are 0
        // removes what the level itself gives and leaves the gain.
        EXPECT_EQ(derived->m_nExp - own->m_nExp, city ? 1062 : 0); // 15 x 708 / 10
        EXPECT_EQ(derived->m_nMingSheng - own->m_nMingSheng, city ? 676 : 0); // 20 x 338 / 10
        EXPECT_EQ(given->m_nExp - own->m_nExp, city ? 500 : 0);
        EXPECT_EQ(given->m_nMingSheng - own->m_nMingSheng, city ? 7 : 0);
        // The city battle names its members from the role table.
        EXPECT_EQ(own->getName(), city ? "Foe" : "Named");
        battle->removeFromParent();
    }
}

TEST_F(QbPkAllTest, ClosenessValuesOfBothSidesAreKeptFromTheArmyAndStringSlot69)
{
    start();
    // Fills ARMY_P12 to ARMY_P17 with 10, 20, 30, 40, 50 and -4.
    for (int i = 1; i <= 6; ++i)
        shQbEvn.setIntegerForKey(QbFunc::QbFormat("ARMY_P%d", i + 11).c_str(), i == 6 ? -4 : 10 * i);
    struct Case {
        const char* slot69;
        std::array<int, 6> enemy;
    };
    // A piece that is no number counts as 0 but keeps its place, so the 8 of the first row stays
    // fourth. Missing pieces are 0, and a seventh piece is dropped.
    const Case cases[] = {
        { "5_6_x_8", { 5, 6, 0, 8, 0, 0 } },
        { "1_2_3_4_5_6_7", { 1, 2, 3, 4, 5, 6 } },
        { "", { 0, 0, 0, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot69);
        resetGlobalArrays();
        addFighter(11, 1);
        addBoss({ 20 });
        QbFunc::setGString(StringSlot::EnemyCloseness, c.slot69);
        platform::RefPtr<QbPkAll> battle(newBattle(3));
        m_scene->addChild(battle.get(), 30);
        // A negative closeness counts as 0.
        EXPECT_EQ(battle->friendShipPlayer(), (std::array<int, 6> { 10, 20, 30, 40, 50, 0 }));
        EXPECT_EQ(battle->friendShipEnemy(), c.enemy);
        battle->removeFromParent();
    }
}

TEST_F(QbPkAllTest, SpecialGroupNeedsEveryMemberAliveAndLeavingTheBattleGivesTagNine)
{
    // Row 1 lists identity 1 twice: both fighters (role type 1) belong to it.
    m_groups += "1,1-1,pair %d %d,pair,pair,15,5\n2,1,solo %d %d,solo,solo,50,50\n";
    addFighter(11, 1);
    addFighter(12, 2);
    addBoss({ 20 });
    start();
    platform::RefPtr<QbPkAll> battle(newBattle(3));
    // The back key is pressed in place of orders, so no turn is fought and play runs to its frame
    // limit with the battle still open. This is why the tag is -1 afterwards.
    const Outcome outcome = play(
        battle.get(), [](QbPkCore& b) { b.keyBackClicked(); }, 20000);
    // The group's popup holds the opening in state 3 until it has shown.
    EXPECT_NE(std::find(outcome.states.begin(), outcome.states.end(), 3), outcome.states.end());
    EXPECT_EQ(battle->playerAt(0)->m_nSpcGroup, 1);
    EXPECT_EQ(battle->playerAt(1)->m_nSpcAttackPlus, 15);
    EXPECT_EQ(battle->enemyAt(0)->m_nSpcGroup, 0);
    // The leave question is open in the order phase: its first button leaves.
    ASSERT_EQ(outcome.tag, -1);
    bool pressed = false;
    // The loop walks a snapshot, because activating the button can change the battle's children
    // while they are being visited.
    for (const auto& child : battle->getChildrenSnapshot()) {
        auto* popup = dynamic_cast<PopMsgLayer*>(child.get());
        // Most children are no popups and a popup can be without a button menu, so both are tested
        // before the lookup by tag.
        auto* leave = popup && popup->getMenuButton()
            ? dynamic_cast<platform::MenuItem*>(popup->getMenuButton()->getChildByTag(1))
            : nullptr;
        if (leave) {
            leave->activate();
            pressed = true;
            break;
        }
    }
    ASSERT_TRUE(pressed);
    ASSERT_FALSE(m_endTags.empty());
    EXPECT_EQ(m_endTags.back(), QbPkCore::kTagLost);
    // Leaving ends with the lost tag, but the fight itself stays undecided: the result is still -1
    // and no report goes out.
    EXPECT_EQ(battle->getBattleResult(), -1);
    EXPECT_TRUE(m_server.seen().empty());
}

// An enemy that cannot act (no skill left by the kind filter, or no target its tactic takes)
// passes its turns; the battle neither locks nor reads outside a list.
void QbPkAllTest::expectUntouchedWin(bool enemySkill, int tactic)
{
    // The last row holds the enemies' skill. It has to change before the battle is made, which is
    // when the kind filter picks the skills.
    if (!enemySkill)
        m_skills.back().kind = 6;
    addFighter(11, 1, 30, 0);
    addBoss({ 20 }, tactic);
    start();
    m_server.on(kNpcPath, "qb_sh_btrenpca", kNpcReply);
    platform::RefPtr<QbPkAll> battle(newBattle(3));
    EXPECT_EQ(play(battle.get()).tag, QbPkCore::kTagWon);
    // Full HP at the end shows that no enemy attack landed in the whole battle, while the win
    // shows that the turns went on without one.
    EXPECT_EQ(battle->playerAt(0)->m_nHp, battle->playerAt(0)->m_nMaxHp);
}

TEST_F(QbPkAllTest, EnemyWhoseSkillsTheKindFilterTookDoesNotAct)
{
    expectUntouchedWin(false, 0);
}

// Tactic 1 takes only a speed of 1 or more; the fighter's plain speed is 0.
TEST_F(QbPkAllTest, EnemyWhoseTacticFindsNoTargetDoesNotAct)
{
    expectUntouchedWin(true, 1);
}

TEST_F(QbPkAllTest, InfoButtonOpensTheRoleSheetAndItsCloseReturnsToTheOrders)
{
    addFighter(11, 1);
    addBoss({ 20 });
    start();
    platform::RefPtr<QbPkAll> battle(newBattle(3));
    // Nothing is ordered; play stops as soon as state 14, the order phase, is reached.
    play(
        battle.get(), [](QbPkCore&) {}, 20000, false, 14);
    ASSERT_EQ(battle->battleState(), 14);
    auto* button = dynamic_cast<platform::MenuItem*>(
        battle->getPlayerInfoMenu()->getChildByTag(QbPkCore::kTagPlayerInfo));
    ASSERT_NE(button, nullptr);
    button->activate();
    QbPropertyV2* sheet = nullptr;
    for (const auto& child : battle->getChildrenSnapshot())
        sheet = sheet ? sheet : dynamic_cast<QbPropertyV2*>(child.get());
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(battle->isOrderPhase());
    // The leave question stays shut while the sheet is open.
    auto popups = [&] {
        int n = 0;
        for (const auto& child : battle->getChildrenSnapshot())
            n += dynamic_cast<PopMsgLayer*>(child.get()) ? 1 : 0;
        return n;
    };
    // The popups are counted before and after, so the check holds whatever popups the battle
    // already has open.
    const int before = popups();
    battle->exitBattle();
    EXPECT_EQ(popups(), before);
    sheet->closeQb(QbPropertyV2::kTagClose);
    // The return to the order phase is checked after one more frame, not directly after the close.
    step(1);
    EXPECT_TRUE(battle->isOrderPhase());
    EXPECT_TRUE(battle->getPlayerInfoMenu()->isVisible());
    battle->removeFromParent();
}

// Runs the three kinds of report through one shared table of faults. The callbacks given to the
// runner make a fresh battle for each fault, bring it to its report, read what the player sees and
// clear it away.
class QbPkAllReportFaultTest : public BattleFixture {
protected:
    // One report: plays a fresh battle of the mode until its report is out.
    void runFaults(
        int mode, const std::string& path, std::vector<qbtest::FaultRow> rows, const std::string& shortReply)
    {
        start();
        platform::RefPtr<QbPkAll> battle;
        qbtest::ExchangeUnderTest report;
        report.path = path;
        report.shortReply = shortReply;
        // The opponent text is set for each mode although mode 2 is the one here that fights it;
        // modes 1 and 3 fight the boss team. Clearing the relogin and sync records keeps one
        // fault's entries out of the next.
        report.prepare = [&] {
            resetGlobalArrays();
            addFighter(11, 1);
            addBoss({ 20 });
            QbFunc::setGString(StringSlot::OpponentTeam, "head#A_3_5_0_1_2");
            m_home.relogin.clear();
            m_home.sync.clear();
        };
        report.start = [&] {
            battle = newBattle(mode);
            m_scene->addChild(battle.get(), 30);
            // Plays until the battle is decided and its report sent.
            play(battle.get(), firstSkillFirstTarget, 200000, true);
        };
        report.state = [] { return shQbEvn.genSaveStringEnv(); };
        // The message counts as shown just in state 35. The test of battle covers the time when no
        // battle exists, before the first start and after a finish.
        report.shown = [&] { return battle && battle->battleState() == 35 ? infoText(battle.get()) : ""; };
        report.relogins = [&] { return m_home.relogin; };
        report.resyncs = [&] { return m_home.sync; };
        report.finish = [&] {
            // State 35 means the failure message is still open, so the battle is played on to its
            // end tag. In other states there is nothing left to play and the battle is simply
            // removed.
            if (battle->battleState() == 35) {
                const Outcome end = play(battle.get());
                // A battle whose report failed never counts as won.
                EXPECT_EQ(end.tag, QbPkCore::kTagLost);
            }
            battle->removeFromParent();
            // Dropping the reference here lets the old battle go before the next fault prepares
            // its own.
            battle.reset();
        };
        qbtest::runExchangeFaults(m_http, report, rows);
    }

    // Fits the standard rows to these reports. With serverText set, as for the online report, the
    // special message is expected for codes 9133 and 9134; without it the fixed text "report
    // failed" takes its place.
    static std::vector<qbtest::FaultRow> ownRows(bool serverText)
    {
        std::vector<qbtest::FaultRow> rows = qbtest::standardFaultRows("report failed", "report failed");
        for (qbtest::FaultRow& row : rows) {
            // These reports take 9133 and 9134 themselves.
            if (row.fault == qbtest::Fault::Code9133 || row.fault == qbtest::Fault::Code9134)
                row = { row.fault, qbtest::Expect::Failure,
                    serverText ? qbtest::kSpecialMessage : "report failed" };
            // The unknown code keeps the text of the standard row when the server's text is shown,
            // so it changes just for the reports with a fixed text.
            if (row.fault == qbtest::Fault::UnknownCode && !serverText)
                row.shownText = "report failed";
        }
        return rows;
    }
};

TEST_F(QbPkAllReportFaultTest, OnlineReport)
{
    runFaults(2, "/qb/online.php", ownRows(true), "0^ok^1^2^3^4^5^6^7^8^9^10");
}

TEST_F(QbPkAllReportFaultTest, NpcReport)
{
    // The good NPC reply has six fields after ok; this short one breaks off after two.
    runFaults(3, kNpcPath, ownRows(false), "0^ok^1^2");
}

TEST_F(QbPkAllReportFaultTest, CityReport)
{
    runFaults(1, "/qb/city.php", ownRows(false), "0^ok^1^2^3^4");
}

TEST_F(QbPkAllTest, ReportSendsTheStoredVipTextAndCountsEveryRolePieceTheServerSent)
{
    addFighter(11, 1);
    addBoss({ 20 });
    start();
    shQbEvn.setStringForKey("ARMY_VIPLV", "");
    // The count starts at 10 and must reach 13, since the three pieces sent are counted and not
    // the two that are stored.
    shQbEvn.setIntegerForKey("AM_TOTALROLE", 10);
    // Field 13: three pieces, of which the arrays refuse the second; the army owns all three.
    const std::string roles = modeltest::roleText({ { "m_nID", 40 }, { "m_nFightFlag", 0 } }) + "#refused#"
        + modeltest::roleText({ { "m_nID", 41 }, { "m_nFightFlag", 0 } });
    // Counted from 0: eight zeros follow the 50 and fill fields 5 to 12, so the roles land in
    // field 13.
    m_server.on(kNpcPath, "qb_sh_btrenpca", "0^ok^90^9^50^0^0^0^0^0^0^0^0^" + roles);
    EXPECT_EQ(play(newBattle(3)).tag, QbPkCore::kTagWon);
    // Keeping an empty last field makes the size below the true number of fields sent.
    const FieldList sent(m_server.lastRequest("qb_sh_btrenpca"), '^', FieldList::EmptyLast::Keep);
    // Guards the read of index 25, which is field 26 when counted from 1.
    ASSERT_GE(sent.size(), 28u);
    // Field 26 of the NPC report: the VIP level as stored, not the -1 its integer read gives.
    EXPECT_EQ(sent.text(25), "");
    EXPECT_EQ(G_aRoleDataDbYobi.size(), 2u);
    EXPECT_EQ(shQbEvn.getIntegerForKey("AM_TOTALROLE"), 13);
}

TEST_F(QbPkAllTest, FirstCriticalValueIsTheVipGradeAndTheSecondTheFiguresOwn)
{
    start();
    platform::RefPtr<PlayerV2> attacker(PlayerV2::create());
    platform::RefPtr<PlayerV2> defender(PlayerV2::create());
    // Both figures get the same values, so their luck cancels out and the two critical values are
    // what differs between the cases.
    for (PlayerV2* figure : { attacker.get(), defender.get() }) {
        figure->m_nBattleAttack = figure->m_nBattleCeAttack = 100;
        figure->m_nBattleLucky = 10;
        figure->m_nHp = figure->m_nMaxHp = 1000;
    }
    struct Case {
        int vipGrade, second;
        bool critical;
    };
    // At equal luck a skill of critical 15 keeps its 15 points unless the first value is 20 or
    // less while the second is above 0, which takes 15 away.
    const Case cases[]
        = { { 30, 0, true }, { 0, 30, false }, { 21, 1, true }, { 20, 1, false }, { 20, 0, true } };
    // With 21 and 1 the skill keeps its 15 points and a roll of 14 is below them: critical. With
    // 20 and 1 the 15 are taken away, 0 remain, and the same roll fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "VIP grade " << c.vipGrade << ", second value " << c.second);
        attacker->m_nVipGrade = c.vipGrade;
        attacker->m_nCritValue2 = c.second;
        const battle::FighterStats stats = battle::figureStats(*attacker, 0, -1);
        EXPECT_EQ(stats.critical1, c.vipGrade);
        EXPECT_EQ(stats.critical2, c.second);
        // Spread 100 %, a hit, then a critical roll of 14.
        std::vector<int> rolls { 5, 0, 14 };
        const battle::HitResult hit = battle::calDamage(
            stats, battle::figureStats(*defender, 0, -1), { 100, 100, 15, 3, 4 }, {}, [&rolls] {
                // Hands out the prepared rolls in order and then 0, so a draw beyond the third
                // does not read an empty list.
                const int n = rolls.empty() ? 0 : rolls.front();
                if (!rolls.empty())
                    rolls.erase(rolls.begin());
                return n;
            });
        EXPECT_TRUE(hit.hit);
        // Word row 52 is how a critical hit shows in the result.
        EXPECT_EQ(hit.wordRow == 52, c.critical);
    }
}

TEST_F(QbPkAllTest, OpeningTitlesShowTheNamesAsWritten)
{
    addFighter(11, 1);
    addBoss({ 20 });
    start();
    // The names hold &, < and >, which the info text would read as markup unless they are escaped.
    shQbEvn.setStringForKey("ARMY_NAME", "R&D");
    G_aBossData.front()->m_sTitle = "<b>Wolves";
    QbFunc::setGString(StringSlot::OpponentTeam, "head#A_3_5_0_1_2");
    QbFunc::setGString(StringSlot::OpponentName, "Blue<s>");
    struct Case {
        int mode;
        const char* title;
    };
    // Modes 3 and 1 take the title of the boss team, mode 2 the stored opponent name, so both
    // sources of a name are covered.
    for (const Case& c : { Case { 3, "R&amp;D against &lt;b&gt;Wolves" },
             Case { 1, "R&amp;D against &lt;b&gt;Wolves" }, Case { 2, "R&amp;D meets Blue&lt;s&gt;" } }) {
        SCOPED_TRACE(c.mode);
        platform::RefPtr<QbPkAll> battle(newBattle(c.mode));
        // Stops at state 1, where the title is on show, long before any order is asked for.
        play(battle.get(), firstSkillFirstTarget, 200, false, 1);
        ASSERT_EQ(battle->battleState(), 1);
        EXPECT_EQ(infoText(battle.get()), c.title);
        battle->removeFromParent();
    }
}

TEST_F(QbPkAllTest, CureAndTheAdjustResetPassOverRolesThatAreNotPresent)
{
    // The opponent's role of fight number 1 has role id 0; the short section takes slot 1.
    const std::string nobody
        = modeltest::roleText({ { "m_nID", 0 }, { "m_nOldID", 3 }, { "m_nFightNo", 1 }, { "m_nLevel", 15 },
                                  { "m_nBmp", figuretest::kPicture }, { "m_nSkillKind", 2 } },
            "d", "1");
    m_skills.push_back({ 1, 1, 199, "Weaken", 5, 0, 100, 0, 0, 4, 5, 4 });
    // Rows 0 and 1 are the player's and row 2 the enemies', so the two rows added here become the
    // player's skill buttons 2 and 3. Button 3, Clear, is the one pressed below.
    m_skills.push_back({ 1, 1, 199, "Clear", 5, 0, 100, 0, 0, 201, 5, 4 });
    addFighter(11, 1);
    addBoss({ 20 });
    start();
    QbFunc::setGString(StringSlot::OpponentTeam, "head#A_3_5_0_1_2#" + nobody);
    platform::RefPtr<QbPkAll> battle(newBattle(2));
    play(
        battle.get(), [](QbPkCore&) {}, 20000, false, 14);
    ASSERT_EQ(battle->battleState(), 14);
    PlayerV2* absent = battle->enemyAt(0);
    PlayerV2* present = battle->enemyAt(1);
    ASSERT_NE(absent, nullptr);
    ASSERT_NE(present, nullptr);
    ASSERT_EQ(absent->m_nID, 0);

    // The player's clearing skill leaves the adjusts of a role that is not present.
    for (PlayerV2* enemy : { absent, present })
        enemy->setBattleAdjust(2, 90);
    // The value actually stored is kept for the comparison, and it must be below 100, or a reset
    // to 100 could not be told from no change.
    const int absentAdjust = absent->m_anBattleAdjust[2];
    ASSERT_LT(absentAdjust, 100);
    // Ends the play when turn 2 begins, after one full turn with the clearing skill.
    m_until = [&] { return battle->getTurn() == 2; };
    play(battle.get(), [](QbPkCore& b) {
        pressSkill(b, 3);
        pressTarget(b, 1);
    });
    EXPECT_EQ(absent->m_anBattleAdjust[2], absentAdjust);
    EXPECT_EQ(present->m_anBattleAdjust[2], 100);

    // Only the present roles of a side are healed.
    absent->m_nHp = present->m_nHp = 1;
    // Side 1 is the enemy. Both figures start from 1 HP, so any healing shows as a rise, whatever
    // its amount.
    battle->doCure(1);
    EXPECT_EQ(absent->m_nHp, 1);
    EXPECT_GT(present->m_nHp, 1);
    battle->removeFromParent();
}

TEST_F(QbPkAllTest, RoleWithNoUsableSkillSitsOutTheOrdersAndTheBattleGoesOn)
{
    // Role type 2 takes skill group 9, which the skill table does not have: the fighter of
    // position 1 has no skill.
    setCell(2, 3, 9);
    // The role is added as text because it needs its own role type and skill kind 9. Fight number
    // 1 puts it in slot 0, and the next fighter stands in slot 1.
    QbFunc::plusRoleData(modeltest::roleText(
        { { "m_nID", 11 }, { "m_nOldID", 2 }, { "m_nFightFlag", 1 }, { "m_nFightNo", 1 }, { "m_nLevel", 30 },
            { "m_nBmp", figuretest::kPicture }, { "m_nSkillKind", 9 }, { "m_nKind", 1 }, { "m_nAttack", 120 },
            { "m_nDefence", 30 },
            { "m_nSpeed",
                20 } }).c_str());
    addFighter(12, 2, 30);
    addBoss({ 20 });
    start();
    m_server.on(kNpcPath, "qb_sh_btrenpca", kNpcReply);
    platform::RefPtr<QbPkAll> battle(newBattle(3));
    play(
        battle.get(), [](QbPkCore&) {}, 20000, false, 14);
    ASSERT_EQ(battle->battleState(), 14);
    EXPECT_TRUE(battle->playerSkills(0).empty());
    // Slot 0 has nothing to choose from, so the first order is asked of slot 1.
    EXPECT_EQ(battle->orderingSlot(), 1);
    // The kind, power and comment lines of a skill button hang from their top left.
    platform::Node* button = battle->getSkillMenu()->getChildByTag(0);
    ASSERT_NE(button, nullptr);
    for (int tag : { 102, 103, 104 })
        EXPECT_EQ(button->getChildByTag(tag)->getAnchorPoint(), platform::Vec2(0, 1)) << tag;

    std::vector<int> ordering;
    const Outcome outcome = play(battle.get(), [&](QbPkCore& b) {
        // Notes who is asked before the order is given, since giving it moves the battle on.
        ordering.push_back(b.orderingSlot());
        firstSkillFirstTarget(b);
    });
    EXPECT_EQ(outcome.tag, QbPkCore::kTagWon);
    // With an empty list the count below would compare 0 with 0 and pass without a single order
    // having been asked for.
    ASSERT_FALSE(ordering.empty());
    EXPECT_EQ(std::count(ordering.begin(), ordering.end(), 1), static_cast<long>(ordering.size()));
}
