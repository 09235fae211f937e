// The army battle's operations that its flow does not call, called directly: the report of each kind, the
// surrender check and list, the newly reached skill, the entry and exit moves, the turn format.
#include "BattleFixture.h"
#include "support/StepUntil.h"

#include <gtest/gtest.h>

namespace {

const std::string kNpcReply = "0^ok^90^9^50^0^0^0";

// Every popup text of a node's ordinary popups, in child order.
std::vector<std::string> popupTexts(platform::Node* node)
{
    std::vector<std::string> texts;
    for (const auto& child : node->getChildrenSnapshot()) {
        auto* popup = dynamic_cast<PopMsgLayer*>(child.get());
        if (popup && popup->getUseKind() == 0 && !popup->getMsgList().empty())
            texts.push_back(popup->getMsgList().front()->getRawText());
    }
    return texts;
}

} // namespace

class QbPkAllEndTest : public BattleFixture {
protected:
    // An NPC battle of one fighter against one enemy, set up in the scene (not yet run).
    platform::RefPtr<QbPkAll> setUpBattle(int mode = 3)
    {
        resetGlobalArrays();
        addFighter(11, 1);
        addBoss({ 20 });
        if (!m_scene)
            start();
        platform::RefPtr<QbPkAll> battle(newBattle(mode));
        m_scene->addChild(battle.get(), 30);
        return battle;
    }
};

TEST_F(QbPkAllEndTest, EachEndingShowsTheStatusLineAndSendsItsReportWhateverTheMode)
{
    struct Case {
        void (QbPkAll::*ending)();
        const char* tag;
        const char* path;
        std::string reply;
        bool sendsSurrenderList;
        std::vector<int> status;
    };
    const std::string onlineReply = "0^ok^1^2^3^4^5^6^7^8^9^10^11";
    const Case cases[] = {
        { &QbPkAll::endingBattleOnline, "qb_sh_batreportol", "/qb/online.php", onlineReply, false, { 504 } },
        { &QbPkAll::endingBattleNpc, "qb_sh_btrenpca", "/qb/npc.php", kNpcReply, true, { 504 } },
        { &QbPkAll::endingBattleCity, "qb_sh_btrecityal", "/qb/city.php", "0^ok^1^2^3^4^5", true, { 504 } },
        // The post alone leaves the status line to whoever calls it.
        { &QbPkAll::getHttpBattleReportOnline, "qb_sh_batreportol", "/qb/online.php", onlineReply, false,
            {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        platform::RefPtr<QbPkAll> battle = setUpBattle();
        m_server.on(c.path, c.tag, c.reply);
        battle->addToSurrendList(7);
        battle->addToSurrendList(9);
        m_home.infoRows.clear();
        ((*battle).*(c.ending))();
        EXPECT_EQ(m_home.infoRows, c.status);
        ASSERT_TRUE(qbtest::stepUntil([&] { return battle->battleState() == 35; }));
        EXPECT_EQ(m_server.lastRequest(c.tag).find("^7_9^") != std::string::npos, c.sendsSurrenderList)
            << m_server.lastRequest(c.tag);
        battle->removeFromParent();
    }
}

TEST_F(QbPkAllEndTest, SurrenderListIsKeptOutsideModeZero)
{
    for (int mode : { 0, 1, 3 }) {
        SCOPED_TRACE(mode);
        platform::RefPtr<QbPkAll> battle = setUpBattle(mode);
        battle->addToSurrendList(7);
        battle->addToSurrendList(9);
        EXPECT_EQ(battle->reportRequest(battle::ReportKind::Npc)->surrenderList, mode == 0 ? "" : "7_9");
        battle->removeFromParent();
    }
}

TEST_F(QbPkAllEndTest, SurrenderCheckRefusesAtTheRoleCapElseGivesTheSetUpValue)
{
    struct Case {
        const char* roles;
        const char* vip;
        int expected;
    };
    // Every set-up leaves the surrender value at -2.
    const Case cases[] = { { "98", "", -2 }, { "99", "", 5 }, { "99", "1", -2 }, { "198", "1", 5 } };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.roles) + " roles, VIP " + c.vip);
        // The VIP level is read when the battle is made, the role count when it asks.
        shQbEvn.setStringForKey("ARMY_VIPLV", c.vip);
        platform::RefPtr<QbPkAll> battle = setUpBattle();
        shQbEvn.setStringForKey("AM_TOTALROLE", c.roles);
        EXPECT_EQ(battle->chkSurrender(), c.expected);
        EXPECT_EQ(battle->reportRequest()->surrenderList, "");
        battle->removeFromParent();
    }
    // Before the set-up there is nobody to ask.
    platform::RefPtr<QbPkAll> unset(newBattle(3));
    EXPECT_EQ(unset->chkSurrender(), 0);
}

TEST_F(QbPkAllEndTest, NewSkillIsTheFirstRowReachedWithinItsRange)
{
    m_skills.push_back({ 1, 31, 40, "Storm", 10, 0, 100, 0, 0, 3, 5, 4 });
    m_skills.push_back({ 1, 35, 99, "Flood", 10, 0, 100, 0, 0, 3, 5, 4 });
    m_skills.push_back({ 2, 32, 99, "Howl", 10, 0, 100, 0, 0, 3, 5, 4 }); // another skill kind
    platform::RefPtr<QbPkAll> battle = setUpBattle();
    struct Case {
        int from, to;
        const char* expected;
    };
    const Case cases[] = {
        { 30, 31, "Storm" },
        { 30, 35, "Storm" },
        { 31, 35, "Flood" }, // Storm's lowest level is not above 31
        { 30, 41, "Flood" }, // Storm's highest is below 41
        { 0, 30, "Blast" },
        { 40, 41, "" },
        { 35, 30, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        EXPECT_EQ(battle->getNewSkill(c.from, c.to), c.expected);
    }
    battle->removeFromParent();
    platform::RefPtr<QbPkAll> unset(newBattle(3));
    EXPECT_EQ(unset->getNewSkill(30, 31), "");
}

TEST_F(QbPkAllEndTest, EntryAndExitMovesWaitForTurnTwoOnThePlayersSide)
{
    addFighter(11, 1, 80);
    addBoss({ 20 });
    start();
    platform::RefPtr<QbPkAll> battle(newBattle(3));
    play(
        battle.get(), [](QbPkCore&) {}, 20000, false, 14);
    ASSERT_EQ(battle->getTurn(), 1);
    const platform::Vec2 corner = QbFunc::leftBottomDesion();
    const float y = static_cast<float>(static_cast<int>(corner.y + 120));
    auto expectAt = [&](PlayerV2* figure, float x) {
        ASSERT_TRUE(qbtest::stepUntil([&] { return !figure->isCombiRunning(); }));
        EXPECT_FLOAT_EQ(figure->getPosition().x, static_cast<float>(static_cast<int>(corner.x + x)));
        EXPECT_FLOAT_EQ(figure->getPosition().y, y);
    };
    PlayerV2* player = battle->playerAt(0);
    PlayerV2* enemy = battle->enemyAt(0);
    const platform::Vec2 standing = player->getPosition();

    // Turn 1: the player's role stays; the enemy's goes to its battle point.
    battle->moveToFirstPos(0);
    battle->moveToBattlePos(0, 0);
    EXPECT_EQ(player->getCombiActionCount(), 0u);
    EXPECT_EQ(player->getPosition(), standing);
    battle->moveToBattlePos(0, 1);
    EXPECT_EQ(enemy->getCombiTag(), 120);
    expectAt(enemy, 528);

    battle->roleGetOut(0, 1);
    EXPECT_FALSE(enemy->isVisible());
    battle->roleGetIn(0, 1);
    EXPECT_TRUE(enemy->isVisible());
    EXPECT_EQ(enemy->getPosition(), platform::Vec2(corner.x + 708, corner.y + 120));
    battle->roleGetOut(0, 0);
    EXPECT_FALSE(player->isVisible());
    battle->roleGetIn(0, 0);
    EXPECT_TRUE(player->isVisible());
    EXPECT_EQ(player->getPosition(), platform::Vec2(corner.x, corner.y + 120));
    // Empty slots and slots outside the side change nothing.
    for (int slot : { -1, 1, 5 }) {
        battle->roleGetIn(slot, 0);
        battle->roleGetOut(slot, 1);
        battle->moveToFirstPos(slot);
        battle->moveToBattlePos(slot, 1);
    }

    // Turn 2: the player's role moves too. The second skill never fells, so the battle goes on.
    m_until = [&] { return battle->getTurn() == 2 && battle->isOrderPhase(); };
    play(battle.get(), [](QbPkCore& b) {
        pressSkill(b, 1);
        pressTarget(b, 0);
    });
    ASSERT_EQ(battle->getTurn(), 2);
    battle->moveToBattlePos(0, 0);
    EXPECT_EQ(player->getCombiTag(), 110);
    expectAt(player, 192);
    battle->moveToFirstPos(0);
    EXPECT_EQ(player->getCombiTag(), 100);
    expectAt(player, 0);
    battle->removeFromParent();
}

TEST_F(QbPkAllEndTest, InitMsgReadsTheTurnFormat)
{
    start();
    platform::RefPtr<QbPkAll> battle(newBattle(3));
    // Not yet set up: the format is still empty.
    battle->showTurnInfo();
    battle->initMsg();
    battle->showTurnInfo();
    const std::string second = QbFunc::formatChecked(QbFunc::getDataEnv(687), { 2, 19 });
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(popupTexts(battle.get()), (std::vector<std::string> { "", second }));
}
