// The camp battle played over frames: camp teams in succession, what it does apart from the army battle,
// its report and the report's faults.
#include "battle/QbPk2All.h"

#include "BattleFixture.h"
#include "battle/CampLineUp.h"
#include "model/QbTeam.h"
#include "platform/PngFixture.h"
#include "platform/SpriteFrameCache.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Row 492, set in SetUp, holds this path with .bak behind it. The server answers under the short
// form, so a report sent to the row's text as it stands would find no reply.
constexpr const char* kCampPath = "/qb/camp.php";
// The last field carries the speed reward: the first test finds its 99 in the role's record. The
// 100 is the experience that the reply adds to what the hits earned.
constexpr const char* kCampReply = "0^ok^100^10^50^7^0^3^well fought^5^1_13_99";

struct Member {
    // The defaults let a test write just row and level. Row 0 is an empty place, and so is a
    // negative row.
    Member(int r = 0, int l = 1, std::string s = {})
        : row(r)
        , level(l)
        , skills(std::move(s))
    {
    }
    int row;
    int level;
    std::string skills;
};

// The figures of the battle that are effect sprites.
std::vector<QbEffect*> effectsOf(platform::Node& battle)
{
    // The pointers do not own the sprites. They hold only as long as the battle keeps its
    // children, so use the list at once and do not store it.
    std::vector<QbEffect*> effects;
    for (const auto& child : battle.getChildrenSnapshot()) {
        if (auto* effect = dynamic_cast<QbEffect*>(child.get()))
            effects.push_back(effect);
    }
    return effects;
}

} // namespace

// Camp teams of enemy types 3 and 4 (skill group 2), the camp texts and its report's path.
class QbPk2AllTest : public BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        // The tests compare the filled texts of rows 253 and 260, such as "defence 300" and "Reds
        // storms Fort", so a change to these formats must be made there too.
        for (auto [row, text] : std::initializer_list<std::pair<int, const char*>> { { 99, "equipment %d" },
                 { 109, "diamonds %d" }, { 253, "defence %d" }, { 260, "%s storms %s" },
                 { 492, "/qb/camp.php.bak" }, { 910, "money %d food %d" }, { 911, "food %d" },
                 { 1222, "money %d" } })
            setRow(row, text);
    }

    void startCamp()
    {
        start();
        QbFunc::setGInt(IntSlot::BattleKind, 6);
        // The camp number 7 and the text "camp text" set here come back as fields of the report
        // that the first test compares whole.
        QbFunc::setGInt(IntSlot::CampNo, 7);
        QbFunc::setGString(StringSlot::OpponentTitle, "Fort");
        QbFunc::setGString(StringSlot::OpponentText, "camp text");
        m_server.on(kCampPath, "qb_sh_batreportcamp", kCampReply);
    }

    void addTeam(int background, const std::vector<Member>& members, int tactic = 0, int defence = 0,
        const std::string& text = "")
    {
        auto team = makeRecord<QbTeam>();
        team->m_nBackground = background;
        team->m_nTactic = tactic;
        team->m_nValue3 = defence;
        team->m_sName = text;
        // Six places is the most a team record gets here; further members are dropped. The index
        // is kept, so an empty member leaves a gap in the record, and closing that gap is the
        // battle's work.
        for (std::size_t i = 0; i < members.size() && i < 6; ++i) {
            team->m_aSlot[i].m_nRoleRow = members[i].row;
            team->m_aSlot[i].m_nLevel = members[i].level;
            team->setSkill(static_cast<int>(i), members[i].skills);
        }
        // The teams fight in the order in which they are added.
        G_aTeamData.push_back(team);
    }

    // A ground picture as the game stores it, of a width that tells it apart.
    void writeGround(int number, int width)
    {
        const std::vector<unsigned char> png = qbtest::solidPng(width, 8);
        writeAsset(QbFunc::getPictureFileName(QbFunc::QbFormat("bb%03d.png", number).c_str()),
            QbFunc::scramble(std::string(png.begin(), png.end()), 1));
    }

    QbPk2All* newCamp()
    {
        // The mode is a static value that outlives a battle, so it is set before each creation and
        // does not depend on what ran earlier.
        QbPk2All::m_nOnline = 5;
        // The battle opens on the first team's ground. Without a team a fixed number stands in, so
        // the case with no team can still create a battle.
        const int ground = G_aTeamData.empty() ? 105 : G_aTeamData[0]->m_nBackground;
        QbPk2All* battle = QbPk2All::create(QbFunc::QbFormat("bb%03d.png", ground).c_str());
        // The callback holds a pointer to the fixture, so it may run only while the test is alive.
        battle->setCallbackFunc([this](platform::Node* node) { m_endTags.push_back(node->getTag()); });
        return battle;
    }

    // Plays until the order phase opens.
    void toOrders(QbPk2All* battle)
    {
        // The empty order function presses nothing, so the battle is left waiting in state 14 and
        // a test can change its figures there.
        play(
            battle, [](QbPkCore&) {}, 20000, false, 14);
        ASSERT_EQ(battle->battleState(), 14);
    }

    static int groundWidth(const QbPk2All& battle)
    {
        // A missing ground or texture gives width 0, which fails the comparison instead of
        // crashing the test.
        const platform::Sprite* ground = battle.getSpriteBackGround();
        return ground && ground->getTexture() ? ground->getTexture()->getPixelsWide() : 0;
    }
};

TEST_F(QbPk2AllTest, ThreeTeamsComeInTurnWithTheTurnCounterRunningOnAndTheReportIsSentWhole)
{
    setCell(1, 43, "Hello");
    addFighter(11, 1);
    addTeam(105, { { 3, 1 } }, 0, 0, "Grr");
    // The first place is empty, so this team brings two enemies. With one each in the other teams
    // that makes four, the 4 that multiplies the head number in the report.
    addTeam(106, { { 0, 0 }, { 3, 1 }, { 3, 1 } }, 0, 0, "Hiss");
    addTeam(107, { { 3, 1 } }, 0, 0, "Roar");
    startCamp();
    // The widths come to 5, 6 and 7, so the ground seen in a phase must be 5 plus the team's
    // index.
    for (int n : { 105, 106, 107 })
        writeGround(n, n - 100);
    // An empty VIP level goes out as it is stored.
    shQbEvn.setStringForKey("ARMY_VIPLV", "");
    // A fixed seed makes the hits and criticals the same on each run.
    std::srand(7);
    // The test's own reference keeps the battle alive after it has ended, as turn and result are
    // still read then.
    platform::RefPtr<QbPk2All> battle(newCamp());

    // At each order phase: the team fought, the turn, the ground's width.
    std::vector<std::tuple<int, int, int>> phases;
    auto orders = [&](QbPkCore&) {
        // The phase is noted before the orders are given, so each entry shows the state in which
        // the player chooses.
        phases.emplace_back(battle->campTeam(), battle->getTurn(), groundWidth(*battle));
        firstSkillFirstTarget(*battle);
    };
    // The last argument makes play stop once the battle is decided, which leaves time to look at
    // the report before its reply changes anything.
    const Outcome decided = play(battle.get(), orders, 200000, true);
    ASSERT_EQ(battle->getBattleResult(), 0) << testing::PrintToString(decided.states);

    // The report went out when the battle was decided; compare it whole.
    PlayerV2* hero = battle->playerAt(0);
    ASSERT_NE(hero, nullptr);
    // The expected text must be built at this point. The reply adds experience and a speed reward,
    // so the same calls made after the end would give other values than those sent.
    const std::vector<std::string> fields { shQbEvn.getStringForKey("ARMY_EMAIL"),
        shQbEvn.getStringForKey("ARMY_PASS"), "Reds", std::to_string(QbFunc::getGInt(IntSlot::Channel)),
        QbFunc::getGString(StringSlot::AccountId), "236", "", "0", "0", "0", "1", "camp text", "",
        std::to_string(battle->getTurn()), std::to_string(4 * QbFunc::getHeadNum(1)),
        std::to_string(QbFunc::G_lnExpOneBattle), "0", "0", "7", "", hero->getPlusString(), "11", "1",
        QbFunc::getGString(StringSlot::Serial), QbFunc::getAllRoleDataTxt(), "",
        std::to_string(QbFunc::G_nFmMode), QbFunc::getAllAblitySumString(), "e" };
    std::string expected;
    for (std::size_t i = 0; i < fields.size(); ++i)
        expected += (i == 0 ? "" : "^") + fields[i];
    // The request reaches the server some steps after the decision, so the test waits for it
    // before it compares.
    qbtest::stepUntil([&] { return !m_server.lastRequest("qb_sh_batreportcamp").empty(); });
    EXPECT_EQ(m_server.lastRequest("qb_sh_batreportcamp"), expected);

    // This goes on with the same battle, so its list of states begins after the decision and holds
    // the report and the end.
    const Outcome end = play(battle.get());
    EXPECT_EQ(end.tag, QbPkCore::kTagWon);
    EXPECT_EQ(decided.states.front(), 7);
    // State 14 is the twelfth, so this is the whole way from the opening to the first orders. A
    // step added or moved there must be entered here.
    EXPECT_EQ(std::vector<int>(decided.states.begin(), decided.states.begin() + 12),
        (std::vector<int> { 7, 1, 2, 4, 8, 9, 10, 11, 6, 12, 13, 14 }));
    // The opening and two successions each go through the greetings of state 8.
    EXPECT_EQ(std::count(decided.states.begin(), decided.states.end(), 8), 3);
    ASSERT_FALSE(end.states.empty());
    EXPECT_NE(std::find(end.states.begin(), end.states.end(), 35), end.states.end());
    EXPECT_EQ(end.states.back(), 36);

    // Teams 0, 1, 2 in order, each on its own ground, and the turns count on across them.
    ASSERT_FALSE(phases.empty());
    for (std::size_t i = 0; i < phases.size(); ++i) {
        SCOPED_TRACE(i);
        const auto [team, turn, width] = phases[i];
        // One order phase is one turn, and the counter does not start again with a new team. The
        // third phase is turn 3 even if another team stands there by then.
        EXPECT_EQ(turn, static_cast<int>(i) + 1);
        EXPECT_EQ(width, 5 + team);
        if (i > 0) {
            EXPECT_GE(team, std::get<0>(phases[i - 1]));
        }
    }
    EXPECT_EQ(std::get<0>(phases.front()), 0);
    EXPECT_EQ(std::get<0>(phases.back()), 2);
    // No turn is begun after the last orders, so the battle's turn is still the number of phases.
    EXPECT_EQ(battle->getTurn(), static_cast<int>(phases.size()));
    // The speed reward reached the role's record through the save at the end.
    ASSERT_FALSE(G_aRoleData.empty());
    EXPECT_EQ(G_aRoleData[0]->getValueByName("m_nSpeed"), 99);
    // The opponent's text is used up by the battle; left in place, it could be sent again with a
    // later one.
    EXPECT_EQ(QbFunc::getGString(StringSlot::OpponentText), "");
}

TEST_F(QbPk2AllTest, NextTeamsGroundReplacesOnlyTheGroundAndEachTeamEmptiesTheEnemyCloseness)
{
    addFighter(11, 1);
    addTeam(105, { { 3, 1 } });
    addTeam(106, { { 3, 1 } });
    startCamp();
    QbFunc::setGString(StringSlot::EnemyCloseness, "1_2_3");
    // Made without a ground: nothing stands at tag 0 but the effect sprites.
    QbPk2All::m_nOnline = 5;
    platform::RefPtr<QbPk2All> battle(QbPk2All::create());
    battle->setCallbackFunc([this](platform::Node* node) { m_endTags.push_back(node->getTag()); });
    toOrders(battle.get());
    EXPECT_EQ(QbFunc::getGString(StringSlot::EnemyCloseness), "");
    // The slot is filled again so that the second team's clearing is seen by itself, and not just
    // the empty text left by the first.
    QbFunc::setGString(StringSlot::EnemyCloseness, "4_5_6");
    // Both conditions are needed: the team's index alone may change before the new team is ready
    // for orders.
    m_until = [&] { return battle->campTeam() == 1 && battle->battleState() == 14; };
    play(battle.get());
    // The stop condition must go before the next play. It still holds here and would end that call
    // at once, and it refers to a local variable of this test.
    m_until = nullptr;
    ASSERT_EQ(battle->campTeam(), 1);
    EXPECT_EQ(QbFunc::getGString(StringSlot::EnemyCloseness), "");
    // A swap that removed whatever stands at tag 0 would have taken the two effect sprites along.
    EXPECT_EQ(effectsOf(*battle).size(), 2u);
    EXPECT_EQ(play(battle.get()).tag, QbPkCore::kTagWon);
}

TEST_F(QbPk2AllTest, BestExperienceOfOneBattleKeepsTheLargerValue)
{
    addFighter(11, 1);
    addTeam(105, { { 3, 1 } });
    startCamp();
    // The hits earn some experience, the reply's share of 100 more; far less than a million.
    for (long long best : { 1LL, 1000000LL }) {
        SCOPED_TRACE(best);
        QbFunc::G_S_lnMaxExp = best;
        // The experience of the pass before must not count towards this battle's total.
        QbFunc::G_lnExpOneBattle = 0;
        platform::RefPtr<QbPk2All> battle(newCamp());
        long long byHits = 0;
        m_until = [&] {
            // The highest value seen on the way is kept because the counter is back at 0 when
            // state 35 is reached, as checked below.
            byHits = std::max(byHits, QbFunc::G_lnExpOneBattle);
            return battle->battleState() == 35;
        };
        play(battle.get());
        m_until = nullptr;
        ASSERT_EQ(battle->battleState(), 35);
        ASSERT_GT(byHits, 1);
        if (best == 1) {
            // The best value must lie above what the hits alone gave, which shows that the reply's
            // share is counted before the comparison. In the second pass the million is larger and
            // has to stay.
            EXPECT_GT(QbFunc::G_S_lnMaxExp, byHits);
            EXPECT_LT(QbFunc::G_S_lnMaxExp, 1000000);
        } else {
            EXPECT_EQ(QbFunc::G_S_lnMaxExp, best);
        }
        EXPECT_EQ(QbFunc::G_lnExpOneBattle, 0);
        EXPECT_EQ(play(battle.get()).tag, QbPkCore::kTagWon);
    }
}

TEST_F(QbPk2AllTest, HeadTotalOfTeamsAtTheHighestLevelStopsAtTheLargestInt)
{
    addFighter(11, 1);
    const std::vector<Member> six(6, Member { 3, INT_MAX });
    addTeam(105, six);
    addTeam(106, six);
    startCamp();
    platform::RefPtr<QbPk2All> battle(newCamp());
    // Every enemy falls to the first hit and the player outlives them, so the second team comes in.
    m_until = [&] {
        // The HP is filled up again at every step, so the hero cannot fall however hard enemies of
        // the highest level strike.
        if (PlayerV2* hero = battle->playerAt(0))
            hero->m_nHp = hero->m_nMaxHp = 900000;
        for (int i = 0; i < 6; ++i) {
            // Figures at 0 are left alone: setting them to 1 would bring a fallen enemy back and
            // the first team would never be beaten.
            if (PlayerV2* enemy = battle->enemyAt(i); enemy && enemy->m_nHp > 1)
                enemy->m_nHp = 1;
        }
        return battle->campTeam() == 1;
    };
    play(battle.get());
    m_until = nullptr;
    ASSERT_EQ(battle->campTeam(), 1);
    // Six heads at the largest level add up far beyond an int. The total must stop at the largest
    // one and not wrap to a negative number.
    EXPECT_EQ(battle->headTotal(), INT_MAX);
    // Taking the battle out of the scene ends the test here, without playing out the second team.
    battle->removeFromParent();
}

TEST_F(QbPk2AllTest, TeamFellInTheLastTurnLeavesNoTurnForTheNext)
{
    // The player's second skill never fells; the first team falls in the turn given.
    for (int fallsIn : { 19, 20 }) {
        SCOPED_TRACE(fallsIn);
        // Each pass needs its own role and teams; without the reset the second pass would find
        // four teams.
        resetGlobalArrays();
        addFighter(11, 1, 80);
        addTeam(105, { { 3, 1 } });
        addTeam(106, { { 3, 1 } });
        // The scene stays from the first pass, so it is set up once.
        if (!m_scene)
            startCamp();
        std::srand(5);
        platform::RefPtr<QbPk2All> battle(newCamp());
        int highestTurn = 0;
        const Outcome outcome = play(battle.get(), [&](QbPkCore& b) {
            highestTurn = std::max(highestTurn, b.getTurn());
            // In the chosen turn the first enemy is left with 1 HP and struck with the felling
            // skill. In the other turns the second skill is used, so no team falls early.
            if (b.getTurn() == fallsIn && battle->campTeam() == 0) {
                b.enemyAt(0)->m_nHp = 1;
                pressSkill(b, 0);
            } else {
                pressSkill(b, 1);
            }
            pressTarget(b, 0);
        });
        // Turn 20 is the last. If the first team falls in turn 19, the second comes in and fights
        // the twentieth. If it falls in turn 20, no turn is left and the second never appears.
        // Both ways the battle is lost with result 2, though a team was beaten.
        EXPECT_EQ(highestTurn, 20);
        EXPECT_EQ(battle->getTurn(), 20);
        EXPECT_EQ(battle->campTeam(), fallsIn == 19 ? 1 : 0);
        EXPECT_EQ(battle->getBattleResult(), 2);
        EXPECT_EQ(outcome.tag, QbPkCore::kTagLost);
    }
}

TEST_F(QbPk2AllTest, TeamsWithNobodyToFightAreRefusedAtTheOpeningAndPassedOverLater)
{
    struct Case {
        const char* name;
        std::vector<std::vector<Member>> teams;
        int tag;
    };
    // The first team decides whether there is a battle at all: an empty one loses at once although
    // the second could fight. Later empty teams are skipped, and after the last the battle is won.
    // Row -4 counts as nobody even with level 9.
    const Case cases[] = {
        { "no team", {}, QbPkCore::kTagLost },
        { "first team empty", { { { 0, 0 } }, { { 3, 1 } } }, QbPkCore::kTagLost },
        { "middle team empty", { { { 3, 1 } }, { { 0, 0 } }, { { 3, 1 } } }, QbPkCore::kTagWon },
        { "last team empty", { { { 3, 1 } }, { { -4, 9 } } }, QbPkCore::kTagWon },
    };
    addFighter(11, 1);
    startCamp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        G_aTeamData.clear();
        for (const auto& members : c.teams)
            addTeam(105, members);
        const Outcome outcome = play(newCamp());
        EXPECT_EQ(outcome.tag, c.tag) << testing::PrintToString(outcome.states);
        // The finished battle is taken out, so the next case starts with an empty scene.
        m_scene->removeAllChildren();
    }
}

TEST_F(QbPk2AllTest, SixPlacesPackedWithTheirInfoButtonsAndTheDefenceLine)
{
    addFighter(11, 1);
    addTeam(105, { { 3, 1 }, { 0, 0 }, { 4, 1 }, { 3, 1 }, { 0, 0 }, { 3, 1 } }, 0, 300);
    addTeam(106, { { 3, 1 }, { 3, 1 }, { 3, 1 }, { 3, 1 }, { 3, 1 }, { 3, 1 } }, 0, 450);
    startCamp();
    platform::RefPtr<QbPk2All> battle(newCamp());
    toOrders(battle.get());

    // Members 0, 2, 3 and 5 stand on places 0 to 3.
    const platform::Vec2 centre = QbFunc::getCenterDesion();
    // All places are measured from the point 100 right of and 47 below the centre: three in the
    // front column, with the middle one 12 further left, and the back column 62 to the right.
    const float c = centre.x + 100;
    const float d = centre.y - 47;
    const std::vector<platform::Vec2> places { { c, d + 77 }, { c - 12, d }, { c, d - 77 },
        { c + 62, d + 57 } };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        PlayerV2* enemy = battle->enemyAt(i);
        // Four of the six places are filled, so enemyAt must give null for 4 and 5. The two are
        // not left as gaps between the others.
        ASSERT_EQ(enemy != nullptr, i < 4);
        if (enemy == nullptr)
            continue;
        EXPECT_EQ(enemy->getPosition(), places[static_cast<std::size_t>(i)]);
        EXPECT_EQ(enemy->getTag(), QbPkCore::kTagEnemyFigure + i);
        // The one member of row 4 was third in the record, behind an empty place, and now stands
        // on place 1. This shows that the packing keeps the order.
        EXPECT_EQ(enemy->m_nID, i == 1 ? 4 : 3);
    }
    platform::Menu* info = battle->getEnemyInfoMenu();
    ASSERT_NE(info, nullptr);
    for (int i = 0; i < 6; ++i) {
        platform::Node* button = info->getChildByTag(QbPkCore::kTagEnemyInfo + 10 * i);
        // The buttons exist for all six places and are merely hidden, so a larger team later needs
        // just to show them.
        ASSERT_NE(button, nullptr) << i;
        EXPECT_EQ(button->isVisible(), i < 4) << i;
    }
    // The back column stands level with the front one.
    EXPECT_EQ(info->getChildByTag(QbPkCore::kTagEnemyInfo + 30)->getPosition().y,
        info->getChildByTag(QbPkCore::kTagEnemyInfo)->getPosition().y);
    auto defenceText = [&] {
        platform::Node* item = info->getChildByTag(3000);
        // A missing defence item gives an empty list and so an empty text, which the comparison
        // reports without reading a null pointer.
        for (const auto& child :
            item ? item->getChildrenSnapshot() : std::vector<platform::RefPtr<platform::Node>> {}) {
            if (auto* label = dynamic_cast<platform::Label*>(child.get()))
                return label->getString();
        }
        return std::string();
    };
    EXPECT_EQ(defenceText(), "defence 300");

    // The second team fills all six places; its buttons and defence line follow it.
    m_until
        = [&] { return battle->campTeam() == 1 && battle->battleState() == 14 && battle->isOrderPhase(); };
    play(battle.get());
    ASSERT_EQ(battle->campTeam(), 1);
    // The sixth place is the lower one of the back column, which the first team had left empty.
    EXPECT_EQ(battle->enemyAt(5)->getPosition(), platform::Vec2(c + 62, d - 57));
    EXPECT_TRUE(info->getChildByTag(QbPkCore::kTagEnemyInfo + 50)->isVisible());
    EXPECT_EQ(defenceText(), "defence 450");
    // The target marks stand over the new team.
    pressSkill(*battle, 0);
    platform::Node* mark = battle->getTargetMenu()->getChildByTag(QbPkCore::kTagTargetMark + 5);
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isVisible());
    const PlayerV2* last = battle->enemyAt(5);
    const platform::Rect box = last->getBoundingBox();
    // The mark is centred over the figure, 8 below its top edge. It is measured from the enemy
    // standing there now, so a mark left from the first team would be off.
    EXPECT_EQ(mark->getPosition(),
        platform::Vec2(
            last->getLeftBottomPosX() + box.size.width / 2, last->getLeftBottomPosY() + box.size.height - 8));
    battle->removeFromParent();
}

TEST_F(QbPk2AllTest, EnemiesOfATeamRecordArePackedWithTheirSkinsAndSkillNumbers)
{
    startCamp();
    auto team = makeRecord<QbTeam>();
    team->m_nBackground = 7;
    // Places 1 and 3 hold nobody, so the four others move up to 0 to 3. For rows 70 and 284 the
    // picture is the row plus 500. The skill text "N" gives no numbers, while "-" gives a single 0
    // for the empty piece before the dash.
    const std::vector<Member> members { { 70, 3, "3-1-2" }, { 0, 9, "5" }, { 2, 4, "N" }, { -3, 1, "" },
        { 72, 5, "" }, { 284, 6, "-" } };
    for (std::size_t i = 0; i < members.size(); ++i) {
        team->m_aSlot[i].m_nRoleRow = members[i].row;
        team->m_aSlot[i].m_nLevel = members[i].level;
        team->setSkill(static_cast<int>(i), members[i].skills);
    }
    const std::vector<battle::CampEnemy> enemies = battle::campEnemies(*team);
    ASSERT_EQ(enemies.size(), 4u);
    struct Want {
        int place, row, level, picture;
        std::vector<int> skills;
    };
    // Row 72 lies outside the role table: the table reader's 0 for its picture.
    const Want wants[] = { { 0, 70, 3, 570, { 3, 1, 2 } }, { 1, 2, 4, figuretest::kPicture, {} },
        { 2, 72, 5, 0, {} }, { 3, 284, 6, 784, { 0 } } };
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(enemies[i].place, wants[i].place);
        EXPECT_EQ(enemies[i].roleRow, wants[i].row);
        EXPECT_EQ(enemies[i].level, wants[i].level);
        EXPECT_EQ(enemies[i].picture, wants[i].picture);
        EXPECT_EQ(enemies[i].skillNumbers, wants[i].skills);
    }
    // The number is filled up to three digits, so background 7 names bb007.png.
    EXPECT_EQ(battle::campBackground(*team), "bb007.png");
}

TEST_F(QbPk2AllTest, TacticsCompareBattleValuesAndTakeAnyHp)
{
    struct Case {
        const char* what;
        int tactic;
        std::function<void(PlayerV2&, PlayerV2&)> set;
        int target; // the army battle would give the other slot, or -1
    };
    const Case cases[] = {
        { "lowest HP above the army's bound", 0,
            [](PlayerV2& a, PlayerV2& b) {
                a.m_nHp = 1500000;
                b.m_nHp = 1200000;
            },
            1 },
        { "highest speed by battle value", 1,
            [](PlayerV2& a, PlayerV2& b) {
                // The plain and the battle value point to opposite slots, so a selector that read
                // the plain one would answer 0 instead of 1. The defence case below works the same
                // way.
                a.m_nSpeed = 500;
                a.m_nBattleSpeed = 10;
                b.m_nSpeed = 10;
                b.m_nBattleSpeed = 500;
            },
            1 },
        { "lowest defence by battle value", 6,
            [](PlayerV2& a, PlayerV2& b) {
                a.m_nDefence = 5;
                a.m_nBattleDefence = 900;
                b.m_nDefence = 900;
                b.m_nBattleDefence = 5;
            },
            1 },
    };
    addFighter(11, 1);
    addFighter(12, 2);
    startCamp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        G_aTeamData.clear();
        addTeam(105, { { 3, 1 } }, c.tactic);
        // The tactic comes from the team record, so each case needs a battle made after its team
        // was added.
        platform::RefPtr<QbPk2All> battle(newCamp());
        toOrders(battle.get());
        // The values are changed after the order phase is reached, when the figures exist and have
        // been given their own values.
        c.set(*battle->playerAt(0), *battle->playerAt(1));
        EXPECT_EQ(battle->getTargetByTactics(true), c.target);
        battle->removeFromParent();
    }
}

TEST_F(QbPk2AllTest, EachTargetSelectorIsTheTacticOfItsCode)
{
    for (int id = 11; id <= 15; ++id)
        addFighter(id, id - 10);
    addTeam(105, { { 3, 1 } });
    startCamp();
    platform::RefPtr<QbPk2All> battle(newCamp());
    toOrders(battle.get());
    // Battle values by slot: 0 to 2 the front row, 3 and 4 the back row.
    struct Values {
        int hp, speed, attack, far, ce, luck, defence, farDefence, ceDefence;
    };
    // In speed, attack, luck, defence and far defence the back row has the better figures. A
    // selector that forgot the front row would therefore answer 3 or 4 and be caught.
    const Values values[] = {
        { 300, 10, 50, 0, 5, 3, 70, 10, 99999 },
        { 250, 30, 50, 0, 6, 9, 60, 10, 100000 },
        { 400, 20, 20, 0, 40, 3, 20, 30, 99999 },
        { 100, 99, 80, 7, 1, 50, 1, 1, 40 },
        { 200, 5, 80, 9, 1, 1, 1, 1, 30 },
    };
    for (int slot = 0; slot < 5; ++slot) {
        PlayerV2& figure = *battle->playerAt(slot);
        const Values& v = values[slot];
        figure.m_nHp = v.hp;
        figure.m_nBattleSpeed = v.speed;
        figure.m_nBattleAttack = v.attack;
        figure.m_nBattleFarAttack = v.far;
        figure.m_nBattleCeAttack = v.ce;
        figure.m_nBattleLucky = v.luck;
        figure.m_nBattleDefence = v.defence;
        figure.m_nBattleFarDefence = v.farDefence;
        figure.m_nBattleCeDefence = v.ceDefence;
    }
    struct Case {
        const char* what;
        // The selectors share one signature, so the table can hold them as member pointers and run
        // the same cases again on a fallen team.
        int (QbPk2All::*selector)(bool) const;
        int target;
    };
    const Case cases[] = {
        // 2 x 100 is below the front's lowest 250.
        { "lowest HP", &QbPk2All::getMinHpRole, 3 },
        // The front row first, however fast the back row is.
        { "highest speed", &QbPk2All::getMaxRoleSpeed, 1 },
        // The lower slot on a tie.
        { "highest attack", &QbPk2All::getMaxRoleAttack, 0 },
        // A value of 0 is no candidate: the front row has none.
        { "highest far attack", &QbPk2All::getMaxRoleFar, 4 },
        { "highest ce attack", &QbPk2All::getMaxRoleCe, 2 },
        { "highest luck", &QbPk2All::getMaxRoleLuck, 1 },
        { "lowest defence", &QbPk2All::getMinRoleDef, 2 },
        { "lowest far defence", &QbPk2All::getMinRoleFarDef, 0 },
        // 99999 and above is no candidate.
        { "lowest ce defence", &QbPk2All::getMinRoleCeDef, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ((battle.get()->*c.selector)(true), c.target);
    }
    // Without the front row first, the back row's better value wins.
    EXPECT_EQ(battle->getMaxRoleSpeed(false), 3);
    // Twice the back's 130 is not below 250: the front's lowest.
    battle->playerAt(3)->m_nHp = 130;
    // 2 x 130 = 260 is above the front's lowest 250, so slot 1 is chosen although slot 3 has fewer
    // HP.
    EXPECT_EQ(battle->getMinHpRole(true), 1);
    // A figure at 0 HP is no candidate for any selector. With all five down each must answer -1,
    // which a caller has to test before using it as a slot.
    for (int slot = 0; slot < 5; ++slot)
        battle->playerAt(slot)->m_nHp = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ((battle.get()->*c.selector)(true), -1);
    }
    battle->removeFromParent();
}

TEST_F(QbPk2AllTest, EnemySkillNumbersTryTheNumbersBelowOneItCannotPay)
{
    // With these two the enemy's group has three skills, checked below. Roar is number 3, and its
    // 50 MP are what the last round cannot pay.
    m_skills.push_back({ 2, 1, 199, "Claw", 60, 0, 100, 0, 0, 3, 5, 4 });
    m_skills.push_back({ 2, 1, 199, "Roar", 60, 0, 100, 0, 50, 3, 5, 4 });
    addFighter(11, 1);
    addTeam(105, { { 3, 1, "3-1" } });
    startCamp();
    platform::RefPtr<QbPk2All> battle(newCamp());
    toOrders(battle.get());
    PlayerV2* enemy = battle->enemyAt(0);
    ASSERT_EQ(battle->enemySkills(0).size(), 3u);
    // Numbers 3, 1, then 3 again, which 10 MP cannot pay: number 2 (the army battle would skip to 1).
    std::vector<int> chosen;
    for (int mp : { 100, 100, 10 }) {
        enemy->m_nMp = mp;
        battle->setEnemyAttackSkill();
        chosen.push_back(battle->enemySkillChoice(0));
    }
    // The choices are positions, one below the skill numbers. Number 3 is position 2 and number 1
    // is position 0. The order then starts over at 3, and with 10 MP the choice steps down to
    // number 2, position 1.
    EXPECT_EQ(chosen, (std::vector<int> { 2, 0, 1 }));
    battle->removeFromParent();
}

TEST_F(QbPk2AllTest, SkillsOfEffectNumberZeroShowNoEffectAndTheFightGoesOn)
{
    for (battletest::SkillRow& skill : m_skills)
        skill.effect = 0;
    addFighter(11, 1);
    addTeam(105, { { 3, 1 } });
    startCamp();
    platform::RefPtr<QbPk2All> battle(newCamp());
    bool effectShown = false;
    bool hit = false;
    m_until = [&] {
        // The condition serves as an observer: it looks at the sprites at each step and returns
        // false, so the battle plays on to its end.
        for (QbEffect* effect : effectsOf(*battle))
            effectShown = effectShown || effect->isVisible();
        hit = hit || battle->battleState() == 28 || battle->battleState() == 30;
        return false;
    };
    const Outcome outcome = play(battle.get());
    // Without this check a battle in which no blow landed would also show no effect and pass.
    EXPECT_TRUE(hit);
    EXPECT_FALSE(effectShown);
    EXPECT_EQ(outcome.tag, QbPkCore::kTagWon);
}

TEST_F(QbPk2AllTest, DamageAdjustmentComesFromSlot26)
{
    addFighter(11, 1);
    addTeam(105, { { 4, 1 } });
    startCamp();
    // HP the enemy loses to the player's first hit.
    auto firstHit = [&](int slot26, int slot28) {
        QbFunc::setGInt(IntSlot::PlayerCritical, slot26);
        QbFunc::setGInt(IntSlot::DamageBonusPercent, slot28);
        // The same seed for each call gives the same draws, so a change in damage can come only
        // from the two slots.
        std::srand(11);
        platform::RefPtr<QbPk2All> battle(newCamp());
        toOrders(battle.get());
        // An enemy that outlives the first hit.
        battle->enemyAt(0)->m_nMaxHp = battle->enemyAt(0)->m_nHp = 90000;
        // State 28 is where the first blow has been taken off the HP; playing on would mix in
        // further hits.
        m_until = [&] { return battle->battleState() == 28; };
        play(battle.get());
        m_until = nullptr;
        const PlayerV2* enemy = battle->enemyAt(0);
        // A vanished enemy gives -1, which the check for more than 10 turns into a clear failure.
        const int lost = enemy ? enemy->m_nMaxHp - enemy->m_nHp : -1;
        battle->removeFromParent();
        return lost;
    };
    const int plain = firstHit(0, 0);
    ASSERT_GT(plain, 10);
    // 100 in slot 26 doubles the damage. The tolerance of 2 allows for rounding inside the formula
    // before the doubling. Slot 28 must change nothing here.
    EXPECT_NEAR(firstHit(100, 0), 2 * plain, 2);
    EXPECT_EQ(firstHit(0, 100), plain);
}

TEST_F(QbPk2AllTest, OpeningPopupShowsTheCampTitle)
{
    addFighter(11, 1);
    addTeam(105, { { 3, 1 } });
    startCamp();
    QbFunc::setGString(StringSlot::OpponentTitle, "Fort <b>");
    platform::RefPtr<QbPk2All> battle(newCamp());
    // Play stops at state 1, while the opening popup is still on show.
    play(battle.get(), firstSkillFirstTarget, 200, false, 1);
    ASSERT_EQ(battle->battleState(), 1);
    // Row 260 with the army's name and the camp's title, not the army battle's row 1194; the
    // names show as written in the popup's markup.
    EXPECT_EQ(infoText(battle.get()), "Reds storms Fort &lt;b&gt;");
    battle->removeFromParent();
}

TEST_F(QbPk2AllTest, CriticalChanceLeavesTheAttackersSecondValueOut)
{
    // Critical 15 at equal luck: with the second value in, as in the army battle, the chance is 15 - 15 = 0.
    m_skills[0].critical = 15;
    setRow(52, "critical!");
    addFighter(11, 1);
    addTeam(105, { { 3, 1 } });
    startCamp();
    std::srand(3);
    platform::RefPtr<QbPk2All> battle(newCamp());
    toOrders(battle.get());
    battle->playerAt(0)->m_nCritValue2 = 1;
    // The enemy has to live through many blows, as it may take several turns until one is
    // critical.
    battle->enemyAt(0)->m_nMaxHp = battle->enemyAt(0)->m_nHp = 900000;
    bool critical = false;
    // The word is looked for at each step because the popup may be gone again by the time play
    // returns.
    m_until = [&] {
        for (const auto& child : battle->getChildrenSnapshot()) {
            auto* popup = dynamic_cast<PopMsgLayer*>(child.get());
            if (popup && !popup->getMsgList().empty()
                && popup->getMsgList().front()->getRawText() == "critical!")
                critical = true;
        }
        return critical;
    };
    play(battle.get(), [](QbPkCore& b) {
        pressSkill(b, 0);
        pressTarget(b, 0);
    });
    EXPECT_TRUE(critical);
    battle->removeFromParent();
}

TEST_F(QbPk2AllTest, SkillButtonsKindLineIsWhiteAndTheMiddleLinesAnchorAtTheirLeftMiddle)
{
    addFighter(11, 1);
    addTeam(105, { { 3, 1 } });
    startCamp();
    platform::RefPtr<QbPk2All> battle(newCamp());
    toOrders(battle.get());
    // Skill 0 is of kind 3, which the army battle colours (153, 255, 153).
    platform::Node* button = battle->getSkillMenu()->getChildByTag(0);
    ASSERT_NE(button, nullptr);
    auto* line = dynamic_cast<platform::Label*>(button->getChildByTag(102));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getColor(), platform::Color3B::White);
    // The kind, power and comment lines anchor at their left middle (the army's at their top left).
    for (int tag : { 102, 103, 104 }) {
        SCOPED_TRACE(tag);
        platform::Node* label = button->getChildByTag(tag);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getAnchorPoint(), platform::Vec2(0, 0.5f));
    }
    battle->removeFromParent();
}

TEST_F(QbPk2AllTest, SheetTheHomeSceneHoldsOutlivesTheBattle)
{
    addFighter(11, 1);
    addTeam(105, { { 3, 1 } });
    startCamp();
    // The figures' sheet, loaded by the home scene before the battle.
    const std::string list = QbFunc::QbFormat("jiao%02d.tnc", figuretest::kPicture);
    // The list and the picture go under the number that the figures use, so the battle asks for
    // the very sheet already loaded here.
    writeAsset(list, "sheet-mark.png 0 0 4 4\n");
    const std::vector<unsigned char> png = qbtest::solidPng(8, 8);
    writeAsset(QbFunc::getPictureFileName(QbFunc::QbFormat("role%02d.png", figuretest::kPicture).c_str()),
        QbFunc::scramble(std::string(png.begin(), png.end()), 1));
    ASSERT_TRUE(QbFunc::addToSpriteFrameCache(figuretest::kPicture));
    auto& cache = platform::SpriteFrameCache::getInstance();
    ASSERT_EQ(cache.getUseCount(list), 1);
    int during = 0;
    m_until = [&] {
        // The largest count is kept, since the battle has given its share back before play
        // returns.
        during = std::max(during, cache.getUseCount(list));
        return false;
    };
    const Outcome outcome = play(newCamp());
    EXPECT_EQ(outcome.tag, QbPkCore::kTagWon);
    // The battle loaded the sheet once for all its figures and unloaded it once; the home keeps it.
    EXPECT_EQ(during, 2);
    EXPECT_EQ(cache.getUseCount(list), 1);
    // The count alone could be right with the frames already gone, so the frame itself is looked
    // up as well.
    EXPECT_NE(cache.getSpriteFrameByName("sheet-mark.png"), nullptr);
}

class QbPk2AllReportFaultTest : public QbPk2AllTest { };

TEST_F(QbPk2AllReportFaultTest, CampReport)
{
    startCamp();
    // The battle is declared outside the functions below because start makes it, shown and finish
    // use it and prepare belongs to the next round.
    platform::RefPtr<QbPk2All> battle;
    qbtest::ExchangeUnderTest report;
    report.path = kCampPath;
    // This reply reports success but has ten fields where the full one has eleven, so a count that
    // is one too small must be treated as a failure.
    report.shortReply = "0^ok^1^2^3^4^5^6^7^8";
    // Each round begins with the same role and team and with empty relogin and sync records, so
    // nothing seen in one round comes from the one before.
    report.prepare = [&] {
        resetGlobalArrays();
        addFighter(11, 1);
        addTeam(105, { { 3, 1 } });
        m_home.relogin.clear();
        m_home.sync.clear();
    };
    report.start = [&] {
        battle = newCamp();
        m_scene->addChild(battle.get(), 30);
        play(battle.get(), firstSkillFirstTarget, 200000, true);
    };
    // The whole saved text is handed over, so a fault that changed any stored value can be
    // noticed.
    report.state = [] { return shQbEvn.genSaveStringEnv(); };
    report.shown = [&] {
        // Outside state 35 there is no result popup, and the empty text says so. The message of
        // another popup must not pass for the answer to the report.
        if (!battle || battle->battleState() != 35)
            return std::string();
        for (const auto& child : battle->getChildrenSnapshot()) {
            auto* popup = dynamic_cast<PopMsgLayer*>(child.get());
            if (popup && popup->getUseKind() == 0 && !popup->getMsgList().empty())
                return popup->getMsgList().front()->getRawText();
        }
        return std::string();
    };
    report.relogins = [&] { return m_home.relogin; };
    report.resyncs = [&] { return m_home.sync; };
    report.finish = [&] {
        // Some rounds may end before the result popup is up, and these have no end to play to.
        if (battle->battleState() == 35) {
            EXPECT_EQ(QbFunc::getGString(StringSlot::OpponentText), "");
            // A battle whose report failed never counts as won.
            EXPECT_EQ(play(battle.get()).tag, QbPkCore::kTagLost);
        }
        battle->removeFromParent();
        battle.reset();
        // The battle used this text up, so it is put back for the next round's report.
        QbFunc::setGString(StringSlot::OpponentText, "camp text");
    };
    std::vector<qbtest::FaultRow> rows = qbtest::standardFaultRows("report failed", "report failed");
    // The standard rows expect the shared handling of these two codes, so they are replaced before
    // the run by a failure with the server's own message.
    for (qbtest::FaultRow& row : rows) {
        // The camp report takes 9133 and 9134 itself and shows the server's text for them.
        if (row.fault == qbtest::Fault::Code9133 || row.fault == qbtest::Fault::Code9134)
            row = { row.fault, qbtest::Expect::Failure, qbtest::kSpecialMessage };
    }
    qbtest::runExchangeFaults(m_http, report, rows);
}
