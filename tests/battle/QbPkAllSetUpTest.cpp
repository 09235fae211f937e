// The army battle's set-up operations called directly: the emptied slots, the slot positions, the ability
// texts, the skill lists, the special groups and the profile buttons of each side.
#include "BattleFixture.h"
#include "screens/QbPropertyV2.h"

#include <gtest/gtest.h>

class QbPkAllSetUpTest : public BattleFixture {
protected:
    // An NPC battle of the fighters at positions 1 to `fighters` against the boss members at the
    // levels given, set up in the scene (not yet run).
    platform::RefPtr<QbPkAll> setUpBattle(int fighters, std::vector<int> bossLevels)
    {
        resetGlobalArrays();
        for (int i = 1; i <= fighters; ++i)
            addFighter(10 + i, i);
        addBoss(std::move(bossLevels));
        if (!m_scene)
            start();
        platform::RefPtr<QbPkAll> battle(newBattle(3));
        m_scene->addChild(battle.get(), 30);
        return battle;
    }

    // The same, played to the first order phase.
    platform::RefPtr<QbPkAll> orderPhase(int fighters, std::vector<int> bossLevels)
    {
        platform::RefPtr<QbPkAll> battle = setUpBattle(fighters, std::move(bossLevels));
        play(
            battle.get(), [](QbPkCore&) {}, 20000, false, 14);
        EXPECT_EQ(battle->battleState(), 14);
        return battle;
    }

    static std::vector<std::size_t> listSizes(const QbPkCore& battle, bool enemy)
    {
        std::vector<std::size_t> sizes;
        for (int slot = 0; slot < 5; ++slot)
            sizes.push_back(enemy ? battle.enemySkills(slot).size() : battle.playerSkills(slot).size());
        return sizes;
    }

    static PlayerV2* openSheetRole(platform::Node* battle)
    {
        for (const auto& child : battle->getChildrenSnapshot()) {
            if (auto* sheet = dynamic_cast<QbPropertyV2*>(child.get()))
                return sheet->getRole();
        }
        return nullptr;
    }
};

TEST_F(QbPkAllSetUpTest, FiguresStandAtTheSlotPositionsOfTheFormation)
{
    platform::RefPtr<QbPkAll> battle = setUpBattle(5, { 20, 20, 20, 20, 20 });
    const platform::Vec2 centre = QbFunc::getCenterDesion();
    const float yc = centre.y - 47;
    // Front top, front middle, front bottom, back upper, back lower: x from the centre, y from yc.
    const float dx[2][5] = { { -112, -100, -112, -174, -174 }, { 100, 88, 100, 162, 162 } };
    const float dy[5] = { 77, 0, -77, 38.5f, -38.5f };
    for (int slot = 0; slot < 5; ++slot) {
        SCOPED_TRACE(slot);
        for (PlayerV2* figure : { battle->playerAt(slot), battle->enemyAt(slot) }) {
            ASSERT_NE(figure, nullptr);
            const int side = figure == battle->enemyAt(slot) ? 1 : 0;
            EXPECT_FLOAT_EQ(figure->getPosition().x, centre.x + dx[side][slot]);
            EXPECT_FLOAT_EQ(figure->getPosition().y, yc + dy[slot]);
        }
    }
    battle->removeFromParent();
}

TEST_F(QbPkAllSetUpTest, InitArrayEmptiesEverySlotAndReadsTheClosenessAgain)
{
    platform::RefPtr<QbPkAll> battle = setUpBattle(2, { 20, 20 });
    ASSERT_FALSE(battle->playerSkills(0).empty());
    QbFunc::setGString(StringSlot::EnemyCloseness, "9_8");
    battle->initArray();
    for (int slot = 0; slot < 5; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(battle->playerAt(slot), nullptr);
        EXPECT_EQ(battle->enemyAt(slot), nullptr);
        EXPECT_TRUE(battle->playerSkills(slot).empty());
        EXPECT_TRUE(battle->enemySkills(slot).empty());
        EXPECT_EQ(battle->skillPage(slot), -1);
    }
    EXPECT_EQ(battle->friendShipEnemy(), (std::array<int, 6> { 9, 8, 0, 0, 0, 0 }));
    battle->removeFromParent();
}

TEST_F(QbPkAllSetUpTest, CanningValueSendsAllRoleDataOnlyWhileArmyP20IsSet)
{
    platform::RefPtr<QbPkAll> battle = setUpBattle(2, { 20 });
    ASSERT_FALSE(QbFunc::getAllRoleDataTxt().empty());
    for (int mark : { 1, 0 }) {
        SCOPED_TRACE(mark);
        // Read when it is asked, not when the battle was made.
        shQbEvn.setIntegerForKey("ARMY_P20", mark);
        battle->initCanningValue();
        const std::optional<battle::ReportRequest> request = battle->reportRequest();
        ASSERT_TRUE(request);
        EXPECT_EQ(request->allRoleData, mark != 0 ? QbFunc::getAllRoleDataTxt() : "");
        EXPECT_EQ(request->abilitySum, QbFunc::getAllAblitySumString());
    }
    battle->removeFromParent();
}

TEST_F(QbPkAllSetUpTest, SkillListsAreEmptiedWithTheirChoicesAndBuiltAgainForEveryPlace)
{
    platform::RefPtr<QbPkAll> battle = orderPhase(2, { 20, 21 });
    pressSkill(*battle, 0);
    battle->setEnemyAttackSkill();
    ASSERT_EQ(battle->playerSkillChoice(0), 0);
    ASSERT_EQ(battle->enemySkillChoice(0), 0);
    // The player roles take Blast and Tap; the enemies Bite alone.
    ASSERT_EQ(listSizes(*battle, false), (std::vector<std::size_t> { 2, 2, 0, 0, 0 }));
    ASSERT_EQ(listSizes(*battle, true), (std::vector<std::size_t> { 1, 1, 0, 0, 0 }));

    battle->clearSkillArrayPlayer(0);
    battle->clearSkillArrayEnemy(0);
    EXPECT_EQ(battle->playerSkillChoice(0), -1);
    EXPECT_EQ(battle->enemySkillChoice(0), -1);
    EXPECT_EQ(listSizes(*battle, false), (std::vector<std::size_t> { 0, 2, 0, 0, 0 }));
    EXPECT_EQ(listSizes(*battle, true), (std::vector<std::size_t> { 0, 1, 0, 0, 0 }));
    // Empty places and places outside a side change nothing.
    for (int slot : { -1, 4, 5, 6 }) {
        battle->clearSkillArrayPlayer(slot);
        battle->clearSkillArrayEnemy(slot);
    }
    EXPECT_EQ(listSizes(*battle, false), (std::vector<std::size_t> { 0, 2, 0, 0, 0 }));

    battle->clearSkillArrayPlayerAll();
    battle->clearSkillArrayEnemyAll();
    EXPECT_EQ(listSizes(*battle, false), std::vector<std::size_t>(5, 0));
    EXPECT_EQ(listSizes(*battle, true), std::vector<std::size_t>(5, 0));

    // Built again from each role's level as it is now: no skill row reaches level 200.
    battle->playerAt(1)->m_nLevel = 200;
    battle->enemyAt(0)->m_nLevel = 200;
    battle->initSkillArrayPlayerA();
    battle->initSkillArrayEnemyA();
    EXPECT_EQ(listSizes(*battle, false), (std::vector<std::size_t> { 2, 0, 0, 0, 0 }));
    EXPECT_EQ(listSizes(*battle, true), (std::vector<std::size_t> { 0, 1, 0, 0, 0 }));
    EXPECT_EQ(battle->enemySkills(1).front()->m_nOrder, 1);
    battle->removeFromParent();
}

TEST_F(QbPkAllSetUpTest, EachSideFindsTheFirstGroupItsLivingRolesFill)
{
    // Fighters are identity 1, the enemies given identity 3. A side's group takes only its own
    // roles, each listed member once per role, and the first row that applies.
    m_groups += "1,1-1-1,three %d %d,t,t,10,1\n"
                "2,3-3,foes %d %d,f,f,20,2\n"
                "3,1-3,mixed %d %d,m,m,30,3\n"
                "4,1,short %d %d,s,s,35,3\n"
                "5,1-1,pair %d %d,p,p,40,4\n"
                "6,1-1,later %d %d,l,l,50,5\n";
    platform::RefPtr<QbPkAll> battle = setUpBattle(2, { 20, 20 });
    for (int slot : { 0, 1 })
        battle->enemyAt(slot)->m_nOldID = 3;
    EXPECT_EQ(battle->findSpcGroupPlayer(), 5);
    EXPECT_EQ(battle->findSpcGroupEnemy(), 2);
    for (int slot : { 0, 1 }) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(battle->playerAt(slot)->m_nSpcGroup, 5);
        EXPECT_EQ(battle->playerAt(slot)->m_nSpcAttackPlus, 40);
        EXPECT_EQ(battle->enemyAt(slot)->m_nSpcGroup, 2);
        EXPECT_EQ(battle->enemyAt(slot)->m_nSpcDefencePlus, 2);
    }
    // A fallen member breaks the group; the figures keep what they had.
    battle->playerAt(1)->m_nHp = 0;
    battle->enemyAt(0)->m_nHp = 0;
    EXPECT_EQ(battle->findSpcGroupPlayer(), -1);
    EXPECT_EQ(battle->findSpcGroupEnemy(), -1);
    EXPECT_EQ(battle->playerAt(0)->m_nSpcGroup, 5);
    EXPECT_EQ(battle->enemyAt(1)->m_nSpcGroup, 2);
    battle->removeFromParent();
}

TEST_F(QbPkAllSetUpTest, ProfileButtonsAreMadeOnceShownBySideAndOpenTheirOwnRole)
{
    platform::RefPtr<QbPkAll> battle = orderPhase(5, { 20, 20, 20, 20, 20 });
    platform::Menu* players = battle->getPlayerInfoMenu();
    platform::Menu* enemies = battle->getEnemyInfoMenu();
    ASSERT_TRUE(players && enemies);
    battle->createPlayerInfoMenu();
    battle->createEnemyInfoMenu();
    EXPECT_EQ(battle->getPlayerInfoMenu(), players);
    EXPECT_EQ(battle->getEnemyInfoMenu(), enemies);

    // The back column (slots 3 and 4) hangs half a button below the front one on both sides,
    // outside it.
    for (auto [menu, base, outward] : { std::tuple { players, QbPkCore::kTagPlayerInfo, -1 },
             std::tuple { enemies, QbPkCore::kTagEnemyInfo, 1 } }) {
        SCOPED_TRACE(base);
        platform::Node* front = menu->getChildByTag(base);
        platform::Node* back = menu->getChildByTag(base + 30);
        ASSERT_TRUE(front && back);
        const platform::Size size = front->getContentSize();
        EXPECT_FLOAT_EQ(back->getPosition().y, front->getPosition().y - static_cast<int>(size.height / 2));
        EXPECT_FLOAT_EQ(
            (back->getPosition().x - front->getPosition().x) * outward, static_cast<int>(size.width - 2));
        EXPECT_FLOAT_EQ(menu->getChildByTag(base + 40)->getPosition().y,
            static_cast<float>(static_cast<int>(-(size.height - 2) - size.height / 2)));
    }

    battle->showPlayerProfileBtn(false);
    EXPECT_FALSE(players->isVisible());
    EXPECT_TRUE(enemies->isVisible());
    battle->showEnemyProfileBtn(false);
    EXPECT_FALSE(enemies->isVisible());
    battle->showPlayerProfileBtn(true);
    EXPECT_TRUE(players->isVisible());
    EXPECT_FALSE(enemies->isVisible());
    battle->showEnemyProfileBtn(true);

    // A tap on a profile button opens the sheet of that side's role; its close brings the orders
    // back.
    for (auto [tag, role] : { std::pair { QbPkCore::kTagEnemyInfo + 20, battle->enemyAt(2) },
             std::pair { QbPkCore::kTagPlayerInfo + 10, battle->playerAt(1) } }) {
        SCOPED_TRACE(tag);
        ASSERT_TRUE(platform::TestDriver::pressNodeByTag(tag));
        EXPECT_EQ(openSheetRole(battle.get()), role);
        EXPECT_FALSE(battle->isOrderPhase());
        for (const auto& child : battle->getChildrenSnapshot()) {
            if (auto* sheet = dynamic_cast<QbPropertyV2*>(child.get()))
                sheet->closeQb(QbPropertyV2::kTagClose);
        }
        step(1);
        EXPECT_TRUE(battle->isOrderPhase());
    }
    // A button of the other side opens nothing through this side's callback.
    battle->buttonCallbackPlayerInfo(enemies->getChildByTag(QbPkCore::kTagEnemyInfo));
    EXPECT_EQ(openSheetRole(battle.get()), nullptr);
    EXPECT_TRUE(battle->isOrderPhase());
    battle->removeFromParent();
}
