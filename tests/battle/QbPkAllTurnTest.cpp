// The battle core's turn parts called by name: the barrier of the attack steps reported one end at a time,
// living roles, the info, order and target marks, the enemy's skill choice, reach and the group message.
#include "BattleFixture.h"
#include "battle/FigureSteps.h"
#include "screens/ScreenParts.h"
#include "support/StepUntil.h"

#include <gtest/gtest.h>

using battle::FigureStep;
using battle::stepTag;

namespace {

// A node as a figure's script or an effect sprite hands it over when it ends.
platform::RefPtr<platform::Node> endNode(int tag)
{
    platform::RefPtr<platform::Node> node(platform::Node::create());
    node->setTag(tag);
    return node;
}

// The order prompt: the framed label that shows the ordering role's row.
platform::Node* orderPrompt(platform::Node& battle)
{
    for (const auto& child : battle.getChildrenSnapshot()) {
        for (const auto& inner : child->getChildrenSnapshot()) {
            auto* label = dynamic_cast<platform::Label*>(inner.get());
            if (label && label->getString().rfind("order: ", 0) == 0)
                return child.get();
        }
    }
    return nullptr;
}

} // namespace

// Player skills Blast (kind 3, the effect on the enemy), Focus (101, on the player) and Storm
// (200, on both); enemy skills Bite (kind 3, no MP), Spit (kind 2, 10 MP) and Claw (kind 1, 20 MP).
class QbPkAllTurnTest : public BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        setRow(704, "order: %s");
        m_skills = {
            { 1, 1, 199, "Blast", 100, 0, 100, 0, 0, 3, 5, 4 },
            { 1, 1, 199, "Focus", 5, 0, 100, 0, 0, 101, 5, 4 },
            { 1, 1, 199, "Storm", 5, 0, 100, 0, 0, 200, 5, 4 },
            { 2, 1, 199, "Bite", 60, 0, 100, 0, 0, 3, 5, 4 },
            { 2, 1, 199, "Spit", 60, 0, 100, 0, 10, 2, 5, 4 },
            { 2, 1, 199, "Claw", 60, 0, 100, 0, 20, 1, 5, 4 },
        };
    }

    // A new NPC battle run to the first order phase.
    platform::RefPtr<QbPkAll> inOrderPhase()
    {
        platform::RefPtr<QbPkAll> battle(newBattle(3));
        play(
            battle.get(), [](QbPkCore&) {}, 20000, false, 14);
        EXPECT_TRUE(battle->isOrderPhase());
        return battle;
    }

    // A new battle in which the fast player's role has ordered skill button `button` against
    // enemy 0, run until its first step has started `step` (the wind-up or the strike).
    platform::RefPtr<QbPkAll> playerStepAt(int button, FigureStep step)
    {
        platform::RefPtr<QbPkAll> battle(newBattle(3));
        m_until = [&] {
            PlayerV2* player = battle->playerAt(0);
            return battle->battleState() == 27 && player != nullptr && player->getCombiTag() == stepTag(step);
        };
        play(battle.get(), [button](QbPkCore& b) {
            pressSkill(b, button);
            pressTarget(b, 0);
        });
        m_until = nullptr;
        EXPECT_EQ(battle->playerAt(0)->getCombiTag(), stepTag(step));
        return battle;
    }
};

TEST_F(QbPkAllTurnTest, EachAttackStepGoesOnOnlyOnceItsExpectedCountHasReported)
{
    addFighter(11, 1, 30, 90);
    addBoss({ 20 });
    start();
    // The effects of a skill land on the enemy (200), on the attacker (100) or on both; the hit
    // step waits for the enemy's flinch and each of them.
    struct Case {
        const char* name;
        int button;
        std::vector<int> effects;
    };
    const Case cases[] = {
        { "on the enemy", 0, { 200 } },
        { "on the attacker", 1, { 100 } },
        { "on both sides", 2, { 100, 200 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::RefPtr<QbPkAll> battle = playerStepAt(c.button, FigureStep::PlayerAttack1);
        PlayerV2* enemy = battle->enemyAt(0);
        ASSERT_EQ(enemy->getCombiTag(), stepTag(FigureStep::EnemyDefence1));

        // The strike waits for the attacker and the defender; a second report of one counts once.
        battle->roleActionEnd(endNode(stepTag(FigureStep::PlayerAttack1)).get());
        battle->roleActionEnd(endNode(stepTag(FigureStep::PlayerAttack1)).get());
        EXPECT_EQ(enemy->getCombiTag(), stepTag(FigureStep::EnemyDefence1));
        battle->roleActionEnd(endNode(stepTag(FigureStep::EnemyDefence1)).get());
        ASSERT_EQ(enemy->getCombiTag(), stepTag(FigureStep::EnemyHit1));

        // The damage waits for the flinch and every effect, whichever ends last.
        std::vector<std::function<void()>> ends { [&] {
            battle->roleActionEnd(endNode(stepTag(FigureStep::EnemyHit1)).get());
        } };
        for (int effect : c.effects)
            ends.push_back([&battle, effect] { battle->showEffEnd(endNode(effect).get()); });
        for (std::size_t i = 0; i < ends.size(); ++i) {
            EXPECT_EQ(battle->battleState(), 27) << "before end " << i;
            ends[i]();
        }
        EXPECT_EQ(battle->battleState(), 28);
        battle->removeFromParent();
    }
}

TEST_F(QbPkAllTurnTest, NamedEndsShareTheBarrierAndTheWindUpWaitsForNobody)
{
    addFighter(11, 1, 30, 90);
    addBoss({ 20 });
    start();
    platform::RefPtr<QbPkAll> battle = playerStepAt(0, FigureStep::PlayerWindUp1);
    PlayerV2* player = battle->playerAt(0);
    PlayerV2* enemy = battle->enemyAt(0);

    battle->halfAttackEnd1(0);
    EXPECT_EQ(player->getCombiTag(), stepTag(FigureStep::PlayerAttack1));
    ASSERT_EQ(enemy->getCombiTag(), stepTag(FigureStep::EnemyDefence1));
    // Actors outside the four report nothing.
    for (int actor : { -1, 4 })
        battle->attackEnd1(actor);
    battle->attackEnd1(battle::kActorPlayer);
    EXPECT_EQ(enemy->getCombiTag(), stepTag(FigureStep::EnemyDefence1));
    battle->defenceEnd1(battle::kActorEnemy);
    ASSERT_EQ(enemy->getCombiTag(), stepTag(FigureStep::EnemyHit1));

    battle->hitEnd2(battle::kActorEnemy);
    EXPECT_EQ(battle->battleState(), 27);
    battle->moveBackToBattlePosEnd(0, battle::kActorEffectEnemy, 0);
    EXPECT_EQ(battle->battleState(), 28);
    battle->removeFromParent();
    // A battle that goes resets the shared state: the next is made only after it.
    battle.reset();

    // A barrier set to one actor goes on at the first end.
    battle = playerStepAt(0, FigureStep::PlayerAttack1);
    battle->setActionStartInSameTime(1);
    battle->defenceEnd1(battle::kActorEnemy);
    EXPECT_EQ(battle->enemyAt(0)->getCombiTag(), stepTag(FigureStep::EnemyHit1));
    battle->setActionStartInSameTime(1);
    battle->hitEnd1(battle::kActorEffectPlayer);
    EXPECT_EQ(battle->battleState(), 28);
    battle->removeFromParent();
}

TEST_F(QbPkAllTurnTest, LivingRolesByFirstAndNearestLowerSlot)
{
    for (int i = 0; i < 5; ++i)
        addFighter(11 + i, 1 + i);
    addBoss({ 20, 20, 20, 20, 20 });
    start();
    platform::RefPtr<QbPkAll> battle = inOrderPhase();
    auto setAlive = [&](int side, std::initializer_list<int> living) {
        for (int slot = 0; slot < 5; ++slot) {
            PlayerV2* figure = side == 0 ? battle->playerAt(slot) : battle->enemyAt(slot);
            figure->m_nHp = std::find(living.begin(), living.end(), slot) != living.end() ? 100 : 0;
        }
    };
    setAlive(0, { 1, 3 });
    setAlive(1, { 2, 4 });
    EXPECT_EQ(battle->getFirstLiveRole(0), 1);
    EXPECT_EQ(battle->getFirstLiveRole(1), 2);
    EXPECT_EQ(battle->getFirstLiveRole(7), 2);
    struct Case {
        int side, slot, expected;
    };
    const Case cases[] = {
        { 0, 0, 1 }, // slot 0 fallen: the first living
        { 0, 1, 1 }, // nobody living below
        { 0, 3, 1 },
        { 0, 4, 3 },
        { 0, 9, 3 },
        { 0, -1, 1 },
        { 1, 2, 2 },
        { 1, 4, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " slot " << c.slot);
        EXPECT_EQ(battle->getPreLiveRole(c.side, c.slot), c.expected);
    }
    setAlive(0, { 0, 3 });
    EXPECT_EQ(battle->getPreLiveRole(0, 0), 0);
    EXPECT_EQ(battle->getPreLiveRole(0, 2), 0);

    EXPECT_FALSE(battle->isAllDeadPlayer());
    EXPECT_FALSE(battle->isAllDeadEnemy());
    setAlive(0, {});
    EXPECT_TRUE(battle->isAllDeadPlayer());
    EXPECT_EQ(battle->getFirstLiveRole(0), -1);
    EXPECT_EQ(battle->getPreLiveRole(0, 3), -1);
    setAlive(1, {});
    EXPECT_TRUE(battle->isAllDeadEnemy());

    // Only the fallen that the turn's order lists are hidden: one fallen before it stays.
    setAlive(0, { 0, 1, 2, 3 });
    setAlive(1, { 0, 1, 2, 3, 4 });
    battle->setFightOrder();
    battle->playerAt(2)->m_nHp = 0;
    battle->enemyAt(0)->m_nHp = 0;
    battle->clearDeadRole();
    for (int slot = 0; slot < 5; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(battle->playerAt(slot)->isVisible(), slot != 2);
        EXPECT_EQ(battle->enemyAt(slot)->isVisible(), slot != 0);
    }
    battle->removeFromParent();
}

TEST_F(QbPkAllTurnTest, PlayerInfoButtonsOrderPromptAndTargetMarksByName)
{
    addFighter(11, 1);
    addFighter(12, 2);
    addBoss({ 20 });
    start();
    platform::RefPtr<QbPkAll> battle = inOrderPhase();
    platform::Menu* players = battle->getPlayerInfoMenu();
    platform::Menu* enemies = battle->getEnemyInfoMenu();
    ASSERT_NE(players, nullptr);
    ASSERT_NE(enemies, nullptr);
    // Whether the menu and every item of it are enabled, or (all false) none of them.
    auto enabled = [](platform::Menu* menu, bool all) {
        bool same = menu->isEnabled() == all;
        for (platform::Node* child : menu->getChildren()) {
            auto* item = dynamic_cast<platform::MenuItem*>(child);
            same = same && item != nullptr && item->isEnabled() == all;
        }
        return same;
    };
    battle->setInfoMenuEnabled(false);
    EXPECT_TRUE(enabled(players, false));
    EXPECT_TRUE(enabled(enemies, true));
    battle->setInfoMenuEnabled(true);
    EXPECT_TRUE(enabled(players, true));

    platform::Node* prompt = orderPrompt(*battle);
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->isVisible());
    battle->showOrderSprite(false);
    EXPECT_FALSE(prompt->isVisible());
    battle->showOrderSprite(true);
    EXPECT_TRUE(prompt->isVisible());

    EXPECT_FALSE(battle->getTargetMenu()->isVisible());
    battle->setAttackTargetShow(true);
    EXPECT_TRUE(battle->getTargetMenu()->isVisible());
    battle->setAttackTargetShow(false);
    EXPECT_FALSE(battle->getTargetMenu()->isVisible());
    battle->removeFromParent();
}

TEST_F(QbPkAllTurnTest, EnemySkillOfOneSlotByOrderAndByClass)
{
    addFighter(11, 1);
    addBoss({ 20, 20 });
    start();
    platform::RefPtr<QbPkAll> battle = inOrderPhase();
    PlayerV2* enemy = battle->enemyAt(0);
    enemy->m_nMp = 99;

    // The choice of one slot, not kept: down the list from the last affordable skill.
    EXPECT_EQ(battle->getEnemyAttackSkill(0), 2);
    EXPECT_EQ(battle->enemySkillChoice(0), -1);
    battle->setOneEnemyAttackSkill(0);
    EXPECT_EQ(battle->enemySkillChoice(0), 2);
    EXPECT_EQ(battle->enemyTargetChoice(0), 0);
    EXPECT_EQ(battle->getEnemyAttackSkillByCsvOrder(0), 1);
    // Without the opponent's own skill numbers the list order has nothing to follow.
    EXPECT_EQ(battle->getEnemyAttackSkillByListOrder(0, 1), 0);

    // Nobody living, nobody there, or no such slot: no skill and no target.
    battle->enemyAt(1)->m_nHp = 0;
    for (int slot : { 1, 2, -1, 9 }) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(battle->getEnemyAttackSkill(slot), -1);
        battle->setOneEnemyAttackSkill(slot);
        EXPECT_EQ(battle->enemySkillChoice(slot), -1);
        EXPECT_EQ(battle->enemyTargetChoice(slot), -1);
        battle->setOneEnemyAttackSkill2(slot);
        EXPECT_EQ(battle->enemySkillChoice(slot), -1);
    }
    EXPECT_EQ(battle->getEnemyAttackSkillByCsvOrder(2), 0);

    // By class (m_nKind 2, 5, 7: class 2; 3, 9: class 3; 4: class 4; others class 1).
    struct Case {
        int kind, mp, expected;
    };
    const Case cases[] = {
        { 2, 99, 2 }, // any kind but 2: Claw
        { 5, 15, 0 }, // Spit is kind 2: Bite
        { 3, 99, 1 }, // kind 2: Spit
        { 9, 5, 0 }, // nothing fits: the first
        { 4, 99, 0 }, // kind 3: Bite
        { 1, 15, 1 }, // any kind
        { 6, 99, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " mp " << c.mp);
        enemy->m_nKind = c.kind;
        enemy->m_nMp = c.mp;
        battle->setOneEnemyAttackSkill2(0);
        EXPECT_EQ(battle->enemySkillChoice(0), c.expected);
        EXPECT_EQ(battle->enemyTargetChoice(0), 0);
    }
    battle->removeFromParent();
}

TEST_F(QbPkAllTurnTest, ReachBySkillKindByRoleClassAndBySlots)
{
    addFighter(11, 1);
    addBoss({ 20, 20, 20, 20 });
    start();
    platform::RefPtr<QbPkAll> battle = inOrderPhase();
    // The enemy of a slot chooses the highest skill its MP pays for (0 Bite, 10 Spit, 20 Claw),
    // then takes the class of its kind.
    auto choose = [&](int slot, int mp, int kind) {
        PlayerV2* enemy = battle->enemyAt(slot);
        enemy->m_nKind = 1;
        enemy->m_nMp = mp;
        battle->setOneEnemyAttackSkill2(slot);
        enemy->m_nKind = kind;
    };
    struct Case {
        const char* name;
        int slot, mp, kind;
        int front, back, both; // against slot 0, slot 3 and both rows
        int oldFront, oldBack, oldBoth;
    };
    const Case cases[] = {
        { "kind 1 from the front", 0, 20, 1, 1, 2, 12, 1, 2, 12 },
        { "kind 1 from the back", 3, 20, 1, 2, 4, 24, 2, 4, 24 },
        { "kind 2 from the back", 3, 10, 1, 1, 1, 11, 2, 4, 24 },
        { "kind 3 from the back", 3, 0, 1, 1, 2, 12, 2, 4, 24 },
        { "class 3 with kind 2", 3, 10, 3, 1, 1, 11, 1, 1, 11 },
        { "class 4 with kind 3", 0, 0, 4, 1, 1, 11, 1, 1, 11 },
        { "class 4 with kind 2", 3, 10, 4, 1, 1, 11, 2, 4, 24 },
        { "class 2 with kind 2 from the front", 0, 10, 2, 1, 1, 11, 1, 1, 11 },
        { "class 2 with kind 2 from the back", 3, 10, 2, 1, 1, 11, 1, 2, 12 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        choose(c.slot, c.mp, c.kind);
        EXPECT_EQ(battle->getAttackAreaPower(c.slot, 1, 0), c.front);
        EXPECT_EQ(battle->getAttackAreaPower(c.slot, 1, 3), c.back);
        EXPECT_EQ(battle->getAttackAreaPower(c.slot, 1, -1), c.both);
        EXPECT_EQ(battle->getAttackAreaPower(c.slot, 1, 5), c.both);
        EXPECT_EQ(battle->getAttackAreaPowerOld(c.slot, 1, 0), c.oldFront);
        EXPECT_EQ(battle->getAttackAreaPowerOld(c.slot, 1, 4), c.oldBack);
        EXPECT_EQ(battle->getAttackAreaPowerOld(c.slot, 1, -1), c.oldBoth);
    }
    // Without a chosen skill (the player's before its order, an empty slot) nothing reaches.
    for (auto [slot, side] : { std::pair { 0, 0 }, std::pair { 4, 1 }, std::pair { -1, 1 } }) {
        EXPECT_EQ(battle->getAttackAreaPower(slot, side, -1), 0);
        EXPECT_EQ(battle->getAttackAreaPowerOld(slot, side, -1), 0);
    }
    battle->removeFromParent();
}

TEST_F(QbPkAllTurnTest, OrderSortAndDistancePowers)
{
    EXPECT_TRUE(QbPkCore::compare_AttackSpeed({ 0, 0, 5 }, { 1, 1, 3 }));
    EXPECT_FALSE(QbPkCore::compare_AttackSpeed({ 0, 0, 3 }, { 1, 1, 3 }));
    EXPECT_FALSE(QbPkCore::compare_AttackSpeed({ -1, -1, -1 }, { 0, 0, 0 }));
    struct Case {
        int a, b, distance, power;
    };
    const Case cases[] = { { 0, 2, 1, 1 }, { 3, 0, 2, 2 }, { 2, 4, 2, 2 }, { 3, 4, 3, 4 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " against " << c.b);
        EXPECT_EQ(QbPkCore::getAttackDistance(c.a, c.b), c.distance);
        EXPECT_EQ(QbPkCore::getAttackPowerByPos(c.a, c.b), c.power);
        EXPECT_EQ(QbPkCore::getAttackPowerByDistance(c.distance), c.power);
    }
    EXPECT_EQ(QbPkCore::getAttackPowerByDistance(0), 0);
    EXPECT_EQ(QbPkCore::getAttackPowerByDistance(-5), 0);
    EXPECT_EQ(QbPkCore::getAttackPowerByDistance(40), 1 << 30);
}

TEST_F(QbPkAllTurnTest, GroupMessageShowsByItselfAndItsEndMovesTheOpeningOn)
{
    // Both fighters have identity 1.
    m_groups += "1,1-1,pals %d %d,pals,pals,15,5\n";
    addFighter(11, 1);
    addFighter(12, 2);
    addBoss({ 20 });
    start();
    platform::RefPtr<QbPkAll> battle = inOrderPhase();
    ASSERT_EQ(battle->playerAt(0)->m_nSpcGroup, 1);
    const int turn = battle->getTurn();
    battle->battleState() = 5;
    battle->showSpcGroupMsg(0);
    PopMsgLayer* popup = nullptr;
    for (PopMsgLayer* shown : screens::popupsOf(battle.get())) {
        if (shown->getUseKind() == 1)
            popup = shown;
    }
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getMsgList().front()->getRawText(), "pals 15 5");
    // Its end moves state 5 to 6, which opens the next turn.
    ASSERT_TRUE(qbtest::stepUntil([&] { return battle->battleState() == 12; }));
    EXPECT_EQ(battle->getTurn(), turn + 1);
    battle->removeFromParent();
}
