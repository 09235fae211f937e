// The duel's flow over frames: which popups wait, the turn limit, the role change, quitting, the quiz,
// refusals and recruiting.
#include "DuelFixture.h"
#include "battle/FigureSteps.h"
#include "core/LoginFixture.h"
#include "screens/QbPropertyV2.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace dueltest;

namespace {

constexpr const char* kNpcReply = "0^ok^90^9^50^0^0";

// Command n (1 to 6) of the duel's command menu, in the order the menu holds them.
void pressCommand(QbPkOne& duel, int n)
{
    const auto& items = duel.commandMenu()->getChildren();
    ASSERT_LE(static_cast<std::size_t>(n), items.size());
    auto* item = dynamic_cast<platform::MenuItem*>(items[static_cast<std::size_t>(n - 1)]);
    ASSERT_NE(item, nullptr);
    item->activate();
}

} // namespace

class QbPkOneFlowTest : public DuelFixture {
protected:
    // Frames until the condition holds (touching waiting popups when `touch`), at most `limit`.
    bool runUntil(QbPkOne& duel, const std::function<bool()>& condition, bool touch = true, int limit = 20000)
    {
        for (int frame = 0; frame < limit; ++frame) {
            if (condition())
                return true;
            if (touch && frame % 5 == 0 && !waitingPopups(duel).empty())
                platform::TestDriver::tap(QbFunc::getCenterDesion());
            step(1);
        }
        return condition();
    }

    // Fighters 11, 12, ... at places 0, 1, ... against a level-60 enemy in an NPC duel, in the scene.
    platform::RefPtr<QbPkOne> openStrongEnemyDuel(int fighters = 1)
    {
        for (int i = 0; i < fighters; ++i)
            addFighter(11 + i, 1 + i);
        addTeam({ member(3, 60) });
        startDuel();
        platform::RefPtr<QbPkOne> duel(newDuel(3));
        m_scene->addChild(duel.get(), 30);
        return duel;
    }

    // A fast fighter with a melee (kind 1, effect 6), a far (2, effect 9), a self (101) and a
    // both-sides (200) skill on buttons 0 to 3 against a level-1 enemy of role row 4.
    void startFourSkillDuel()
    {
        m_skills = {
            { 1, 1, 199, "Slash", 5, 0, 100, 0, 0, 1, 6, 4 },
            { 1, 1, 199, "Arrow", 5, 0, 100, 0, 0, 2, 9, 4 },
            { 1, 1, 199, "Focus", 5, 0, 100, 0, 0, 101, 5, 4 },
            { 1, 1, 199, "Storm", 5, 0, 100, 0, 0, 200, 5, 4 },
            { 2, 1, 199, "Bite", 5, 0, 100, 0, 0, 1, 5, 4 },
        };
        addFighter(11, 1, 30, 90);
        addTeam({ member(4, 1) });
        startDuel();
    }
};

TEST_F(QbPkOneFlowTest, PlainPopupsWaitForATouchAndFloatingNumbersCloseByThemselves)
{
    platform::RefPtr<QbPkOne> duel = openStrongEnemyDuel();
    step(1);
    // The opening popup waits, and no fighter shows until it closes.
    EXPECT_EQ(QbPkOne::m_nBattleState, 1);
    step(600);
    EXPECT_EQ(QbPkOne::m_nBattleState, 1);
    EXPECT_FALSE(duel->player()->isVisible());
    ASSERT_TRUE(runUntil(*duel, [&] { return QbPkOne::m_nBattleState == 14 && duel->isMenuShown(); }));
    EXPECT_TRUE(duel->player()->isVisible());
    // The cards are made at the first turn.
    ASSERT_NE(duel->profile(0), nullptr);
    ASSERT_NE(duel->profile(1), nullptr);
    EXPECT_EQ(duel->profile(0)->getText(0), duel->player()->getName());
    QbProfile* firstCard = duel->profile(0);

    // An exchange of blows runs without a touch: the damage and experience numbers and the
    // status words close by themselves; the next turn popup then waits.
    pressSkill(*duel);
    ASSERT_TRUE(runUntil(
        *duel, [] { return QbPkOne::m_nBattleState == 12; }, false));
    step(600);
    EXPECT_EQ(QbPkOne::m_nBattleState, 12);
    EXPECT_EQ(duel->turn(), 2);
    ASSERT_TRUE(runUntil(*duel, [&] { return QbPkOne::m_nBattleState == 14 && duel->isMenuShown(); }));
    EXPECT_EQ(duel->profile(0), firstCard); // the cards are reused
    duel->removeFromParent();
}

TEST_F(QbPkOneFlowTest, ThirtyTurnsUndecidedLose)
{
    std::srand(5);
    addFighter(11, 1);
    addTeam({ member(3, 60) });
    startDuel();
    m_server.on(kNpcPath, kNpcTag, kNpcReply);
    platform::RefPtr<QbPkOne> duel(newDuel(3));
    // The second skill never fells its target; both fighters are kept standing.
    const DuelOutcome outcome = play(duel.get(), [](QbPkOne& d) {
        d.player()->m_nHp = 50000;
        d.enemy()->m_nHp = std::max(d.enemy()->m_nHp, 5000);
        pressSkill(d, 1);
    });
    EXPECT_EQ(duel->turn(), 30);
    EXPECT_EQ(duel->battleResult(), 2);
    EXPECT_EQ(outcome.tag, QbPkOne::kTagLost);
    EXPECT_EQ(m_server.seen(), (std::vector<std::string> { kNpcTag }));
}

TEST_F(QbPkOneFlowTest, RoleChangeBeforeTheFirstPressAndLater)
{
    setCell(1, 43, "Hello");
    platform::RefPtr<QbPkOne> duel = openStrongEnemyDuel(2);
    auto waiting = [&] { return QbPkOne::m_nBattleState == 14 && duel->isMenuShown(); };
    ASSERT_TRUE(runUntil(*duel, waiting));
    const float entryX = duel->player()->getPositionX();

    // Before the first press: the farewell comes at once, the new fighter stays at the entry.
    pressCommand(*duel, 2);
    EXPECT_TRUE(duel->isPanelOpen());
    EXPECT_FALSE(duel->profile(0)->isVisible());
    auto* other = dynamic_cast<platform::MenuItem*>(
        duel->changeRoleMenu()->getChildByTag(QbPkOne::kTagRoleButton + 1));
    auto* self
        = dynamic_cast<platform::MenuItem*>(duel->changeRoleMenu()->getChildByTag(QbPkOne::kTagRoleButton));
    auto* empty = dynamic_cast<platform::MenuItem*>(
        duel->changeRoleMenu()->getChildByTag(QbPkOne::kTagRoleButton + 2));
    ASSERT_TRUE(other && self && empty);
    EXPECT_TRUE(other->isEnabled());
    EXPECT_FALSE(self->isEnabled());
    EXPECT_FALSE(empty->isEnabled());
    other->activate();
    EXPECT_EQ(QbPkOne::m_nBattleState, 19);
    ASSERT_TRUE(runUntil(*duel, waiting));
    EXPECT_EQ(duel->playerIndex(), 1);
    EXPECT_EQ(duel->player()->getPositionX(), entryX);
    EXPECT_EQ(duel->turn(), 1);
    EXPECT_EQ(duel->profile(0)->getText(0), duel->player()->getName());

    // Later: the leaving fighter walks off first, the new one walks in, the turn goes on.
    pressSkill(*duel);
    ASSERT_TRUE(runUntil(*duel, waiting));
    const int turn = duel->turn();
    const float battleX = duel->player()->getPositionX();
    EXPECT_GT(battleX, entryX);
    pressCommand(*duel, 2);
    press(duel->changeRoleMenu(), QbPkOne::kTagRoleButton);
    EXPECT_NE(QbPkOne::m_nBattleState, 19); // walking off first
    std::vector<int> states;
    ASSERT_TRUE(runUntil(*duel, [&] {
        if (states.empty() || states.back() != QbPkOne::m_nBattleState)
            states.push_back(QbPkOne::m_nBattleState);
        return waiting();
    }));
    // Farewell, the enemy's answer, the newcomer's greeting, then its walk to the battle place.
    EXPECT_TRUE(passes({ 0, states, 0 }, { 14, 19, 21, 23, 14 })) << testing::PrintToString(states);
    EXPECT_EQ(std::count(states.begin(), states.end(), 12), 0);
    EXPECT_EQ(duel->playerIndex(), 0);
    EXPECT_EQ(duel->player()->getPositionX(), battleX);
    EXPECT_EQ(duel->turn(), turn);
    duel->removeFromParent();
}

TEST_F(QbPkOneFlowTest, QuitQuestionAndItsAnswers)
{
    platform::RefPtr<QbPkOne> duel = openStrongEnemyDuel();
    auto waiting = [&] { return QbPkOne::m_nBattleState == 14 && duel->isMenuShown(); };
    ASSERT_TRUE(runUntil(*duel, waiting));
    // Stay: the menus come back, the state is kept.
    platform::TestDriver::pressBack();
    EXPECT_FALSE(duel->isMenuShown());
    step(30);
    ASSERT_TRUE(pressPopupButton(*duel, 0));
    EXPECT_TRUE(duel->isMenuShown());
    EXPECT_EQ(QbPkOne::m_nBattleState, 14);
    // Mid-attack the back key does nothing.
    pressSkill(*duel);
    const std::size_t popups = waitingPopups(*duel).size();
    duel->keyBackClicked();
    EXPECT_EQ(waitingPopups(*duel).size(), popups);
    ASSERT_TRUE(runUntil(*duel, waiting));
    // Leave: tag 9 whatever the duel stood at, and no experience carried on.
    QbFunc::G_lnExpOneBattle = 77;
    duel->keyBackClicked();
    step(30);
    ASSERT_TRUE(pressPopupButton(*duel, 1));
    EXPECT_EQ(m_endTags, (std::vector<int> { QbPkOne::kTagLost }));
    EXPECT_EQ(QbFunc::G_lnExpOneBattle, 0);
    EXPECT_EQ(duel->getParent(), nullptr);
    EXPECT_TRUE(m_server.seen().empty());
}

TEST_F(QbPkOneFlowTest, OpeningQuizRightAnswerGoesOnAndAWrongOneEndsThroughTheHome)
{
    addFighter(11, 1);
    addTeam({ member(3, 60) });
    startDuel();
    for (bool right : { true, false }) {
        SCOPED_TRACE(right);
        shQbEvn.setIntegerForKey("ARMY_P26", 1);
        m_endTags.clear();
        platform::RefPtr<QbPkOne> duel(newDuel(3));
        m_scene->addChild(duel.get(), 30);
        step(2);
        ASSERT_EQ(QbPkOne::m_nBattleState, 1);
        const std::vector<PopMsgLayer*> popups = waitingPopups(*duel);
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0]->getButtonCount(), 8);
        EXPECT_EQ(QbFunc::getGString(StringSlot::QuizText).find("#0:") != std::string::npos, true);
        int wrong = -1;
        for (int i = 0; i < 7 && wrong < 0; ++i)
            wrong = popups[0]->getMenuButton()->getChildByTag(100 + i) ? i : -1;
        ASSERT_GE(wrong, 0);
        step(30);
        ASSERT_TRUE(pressPopupButton(*duel, right ? 1 : 100 + wrong));
        step(2);
        if (right) {
            EXPECT_TRUE(m_endTags.empty());
            EXPECT_GE(QbPkOne::m_nBattleState, 2);
            EXPECT_TRUE(m_home.wrongAnswers.empty());
            duel->removeFromParent();
        } else {
            EXPECT_EQ(m_endTags, (std::vector<int> { QbPkOne::kTagLost }));
            EXPECT_EQ(m_home.wrongAnswers, (std::vector<std::pair<int, int>> { { 3, wrong } }));
        }
    }
    EXPECT_TRUE(m_server.seen().empty());
}

TEST_F(QbPkOneFlowTest, DuelsThatCannotPairEndAtOnce)
{
    struct Case {
        const char* what;
        bool fighter;
        int fighterHp;
        int mode;
        int bossIndex;
    };
    const Case cases[] = {
        { "no fighter", false, 0, 3, 0 },
        { "no enemy team at that index", true, 100, 3, 4 },
        { "negative team index", true, 100, 1, -1 },
        { "a mode that builds no enemy", true, 100, 0, 0 },
    };
    startDuel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGlobalArrays();
        addTeam({ Member {} });
        if (c.fighter) {
            addFighter(11, 1);
        }
        m_endTags.clear();
        platform::RefPtr<QbPkOne> duel(newDuel(c.mode, c.bossIndex));
        const DuelOutcome outcome = play(
            duel.get(), [](QbPkOne&) {}, 50);
        EXPECT_EQ(outcome.tag, QbPkOne::kTagLost);
        EXPECT_LE(outcome.frames, 2);
        EXPECT_EQ(duel->getParent(), nullptr);
    }
    EXPECT_TRUE(m_server.seen().empty());
}

TEST_F(QbPkOneFlowTest, RecruitedEnemyEndsItsPairingAndPromisesCountAgainstTheMoney)
{
    addFighter(11, 1);
    addTeam({ member(3, 5, "Wolf"), member(4, 5, "Fox") });
    startDuel();
    shQbEvn.setIntegerForKey("ARMY_P1", 6000);
    m_server.on(kNpcPath, kNpcTag, kNpcReply);
    platform::RefPtr<QbPkOne> duel(newDuel(3));
    int round = 0;
    std::string refusal;
    int firstRecruit = -1;
    const DuelOutcome outcome = play(duel.get(), [&](QbPkOne& d) {
        d.player()->m_nHp = std::max(d.player()->m_nHp, 100);
        switch (round++) {
        case 0:
            // The first enemy: way 5 with 5000 of the 6000.
            firstRecruit = d.enemy()->m_nID;
            pressCommand(d, 4);
            press(d.surrendMenu(), QbPkOne::kTagSurrendClose + 5);
            break;
        case 1:
            // The second: 5000 more is not covered by the 1000 left after the promise.
            pressCommand(d, 4);
            press(d.surrendMenu(), QbPkOne::kTagSurrendClose + 5);
            refusal = d.surrendLabel()->getString();
            press(d.surrendMenu(), QbPkOne::kTagSurrendClose);
            break;
        default:
            pressSkill(d);
            break;
        }
    });
    EXPECT_EQ(refusal, "no money");
    EXPECT_EQ(outcome.tag, QbPkOne::kTagWon);
    EXPECT_TRUE(passes(outcome, { 14, 15, 17, 31, 23, 14 })) << testing::PrintToString(outcome.states);
    EXPECT_EQ(duel->surrendList(), std::to_string(firstRecruit));
    EXPECT_EQ(duel->recruitMoney(), 5000);
    EXPECT_GE(duel->attackNum(0), 1);
    const FieldList request(m_server.lastRequest(kNpcTag), '^', FieldList::EmptyLast::Drop);
    EXPECT_EQ(request.text(12), std::to_string(firstRecruit));
    EXPECT_EQ(request.number(28), 5000);
    // The settlement: money 50 less the promised 5000.
    EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P1"), 6000 + 50 - 5000);
}

TEST_F(QbPkOneFlowTest, EnemyOfARoleTypeTheArmyOwnsIsRefused)
{
    for (bool owned : { false, true }) {
        SCOPED_TRACE(owned);
        resetGlobalArrays();
        addFighter(11, 1);
        if (owned)
            QbFunc::plusRoleData(
                modeltest::roleText({ { "m_nID", 12 }, { "m_nOldID", 4 }, { "m_nFightFlag", 0 } }).c_str());
        addTeam({ member(4, 5) });
        if (!m_scene)
            startDuel();
        shQbEvn.setIntegerForKey("ARMY_P1", 6000);
        platform::RefPtr<QbPkOne> duel(newDuel(3));
        m_scene->addChild(duel.get(), 30);
        ASSERT_TRUE(runUntil(*duel, [&] { return QbPkOne::m_nBattleState == 14 && duel->isMenuShown(); }));
        pressCommand(*duel, 4);
        press(duel->surrendMenu(), QbPkOne::kTagSurrendClose + 5);
        EXPECT_EQ(duel->surrendResult(), owned ? 8 : 1);
        duel->removeFromParent();
    }
}

TEST_F(QbPkOneFlowTest, SkillPagesStartAtTheLastAndTurnOver)
{
    // Seven skills of the player's kind: page 2 holds skills 6 and 7.
    m_skills.clear();
    for (int i = 1; i <= 7; ++i)
        m_skills.push_back({ 1, 1, 199, "S" + std::to_string(i), 100, 0, 100, 0, i == 7 ? 999 : 0, 3, 5, 4 });
    m_skills.push_back({ 1, 10, 20, "Late", 100, 0, 100, 0, 0, 3, 5, 4 }); // not at level 30
    m_skills.push_back({ 2, 1, 199, "Bite", 60, 0, 100, 0, 0, 3, 5, 4 });
    platform::RefPtr<QbPkOne> duel = openStrongEnemyDuel();
    ASSERT_TRUE(runUntil(*duel, [&] { return QbPkOne::m_nBattleState == 14 && duel->isMenuShown(); }));
    auto button
        = [&](int i) { return dynamic_cast<platform::MenuItem*>(duel->getMenuButton()->getChildByTag(i)); };
    auto name = [&](int i) {
        auto* label = dynamic_cast<platform::Label*>(button(i)->getChildByTag(10 * i + 101));
        return label ? label->getString() : std::string("?");
    };
    EXPECT_EQ(duel->skillPage(), 2);
    EXPECT_EQ(name(0), "S6");
    EXPECT_EQ(name(1), "S7");
    EXPECT_TRUE(button(0)->isEnabled());
    EXPECT_FALSE(button(1)->isEnabled()); // too dear for the fighter's MP
    for (int i = 2; i < 5; ++i) {
        EXPECT_FALSE(button(i)->isVisible());
        EXPECT_FALSE(button(i)->isEnabled());
    }
    auto* paging
        = dynamic_cast<platform::MenuItem*>(duel->commandMenu()->getChildByTag(QbPkOne::kTagNextPage));
    ASSERT_NE(paging, nullptr);
    EXPECT_TRUE(paging->isEnabled());
    paging->activate();
    EXPECT_EQ(duel->skillPage(), 1);
    EXPECT_EQ(name(4), "S5");
    paging->activate();
    EXPECT_EQ(duel->skillPage(), 2);
    // The level-up lookup: the first skill of the kind whose lowest level lies in (from, to].
    EXPECT_EQ(duel->getNewSkill(9, 10), "Late");
    EXPECT_EQ(duel->getNewSkill(8, 9), "");
    EXPECT_EQ(duel->getNewSkill(20, 21), "");
    duel->removeFromParent();
}

TEST_F(QbPkOneFlowTest, FighterCardsSit42PixelsInFromTheSideAndOneBelowTheTop)
{
    writeAsset(QbFunc::getPictureFileName("mg001.png"), QbFunc::scramble(logintest::makePng(140, 80), 1));
    startDuel();
    const platform::Rect visible = QbFunc::s_visibleRect;
    for (int alignX : { 0, 2 }) {
        SCOPED_TRACE(alignX);
        QbProfile* card = QbProfile::create("mg001.png");
        ASSERT_NE(card, nullptr);
        card->setAlignX(alignX);
        card->setAlignY(0);
        m_scene->addChild(card);
        const platform::Rect box = card->getSpriteBackGround()->getBoundingBox();
        ASSERT_EQ(box.size.width, 140);
        if (alignX == 0)
            EXPECT_EQ(box.origin.x - visible.origin.x, 42);
        else
            EXPECT_EQ(visible.origin.x + visible.size.width - (box.origin.x + box.size.width), 42);
        EXPECT_EQ(visible.origin.y + visible.size.height - (box.origin.y + box.size.height), 1);
        card->removeFromParent();
    }
}

TEST_F(QbPkOneFlowTest, SidesFromTheFightListAndTheTeamRecord)
{
    // Places 1 and 3 of the fight list; place 1 starts.
    addFighter(11, 2);
    addFighter(12, 4);
    Member a = member(3, 5, "A");
    a.exp = 10;
    a.fame = 10;
    a.surrender = -10003;
    Member c = member(4, 5, "C");
    c.skillList = "5-3";
    c.money = "1-2-3-4";
    Member d = member(3, 5, "D");
    d.exp = 10;
    d.fame = 10;
    Member e = member(4, 5, "E");
    addTeam({ a, Member {}, c, d, e });
    // Member A derives its experience and fame from its rewards; the others have their own 0.
    G_aBossData.back()->m_aMember[0].m_nRoleExp = -1;
    G_aBossData.back()->m_aMember[0].m_nRoleFame = -1;
    G_aBossData.back()->m_aMember[1].m_nRoleRow = 0;
    startDuel();
    for (int mode : { 3, 1 }) {
        SCOPED_TRACE(mode);
        platform::RefPtr<QbPkOne> duel(newDuel(mode));
        m_scene->addChild(duel.get(), 30);
        EXPECT_EQ(duel->playerIndex(), 1);
        EXPECT_EQ(duel->player(), duel->playerAt(1));
        EXPECT_EQ(duel->playerAt(0), nullptr);
        ASSERT_EQ(duel->enemyNum(), 4);
        // The record's first member fights last; the NPC duel names them from the record, the
        // city duel from the role table.
        const std::vector<std::string> names = mode == 3
            ? std::vector<std::string> { "C", "D", "E", "A" }
            : std::vector<std::string> { "Foe", "Foe", "Foe", "Foe" };
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(duel->enemyAt(i)->getName(), names[static_cast<std::size_t>(i)]);
        EXPECT_EQ(duel->enemyAt(3)->m_nExp - duel->enemyAt(1)->m_nExp, 708);
        EXPECT_EQ(duel->enemyAt(3)->m_nMingSheng - duel->enemyAt(1)->m_nMingSheng, 338);
        EXPECT_EQ(duel->enemySurrend(3), -6); // no VIP level
        EXPECT_EQ(duel->enemySurrend(0), 500);
        EXPECT_EQ(duel->enemySkillOrder(0), (std::vector<int> { 5, 3 }));
        EXPECT_TRUE(duel->enemySkillOrder(1).empty());
        EXPECT_EQ(duel->contractMoney(0, 0), 1);
        EXPECT_EQ(duel->contractMoney(0, 2), 3);
        EXPECT_EQ(duel->contractMoney(1, 2), 5000);
        EXPECT_EQ(duel->headNum(), 4);
        // The modes' own set-ups built the enemy side; initEnemy changes nothing of it.
        PlayerV2* first = duel->enemyAt(0);
        duel->initEnemy();
        EXPECT_EQ(duel->enemyNum(), 4);
        EXPECT_EQ(duel->enemyAt(0), first);
        EXPECT_EQ(duel->headNum(), 4);
        duel->removeFromParent();
    }
}

TEST_F(QbPkOneFlowTest, AttackTeamOfACityFightsInModeFour)
{
    addFighter(11, 1);
    QbFunc::plusRoleData(modeltest::roleText(
        { { "m_nID", 31 }, { "m_nOldID", 1 }, { "m_nFightFlag", 1003 }, { "m_nFightNo", 1 },
            { "m_nLevel", 30 }, { "m_nBmp", figuretest::kPicture },
            { "m_nSkillKind",
                1 } }).c_str());
    addTeam({ member(3, 5) });
    startDuel();
    for (auto [target, id] : { std::pair { 3, 31 }, std::pair { 0, 11 }, std::pair { 69, 11 } }) {
        SCOPED_TRACE(target);
        platform::RefPtr<QbPkOne> duel(newDuel(4));
        duel->m_nTargetNo = target;
        m_scene->addChild(duel.get(), 30);
        ASSERT_NE(duel->player(), nullptr);
        EXPECT_EQ(duel->player()->m_nID, id);
        duel->removeFromParent();
    }
}

TEST_F(QbPkOneFlowTest, RoleWithoutHpIsListedButCannotComeInAndCancelReturns)
{
    platform::RefPtr<QbPkOne> duel = openStrongEnemyDuel(2);
    auto waiting = [&] { return QbPkOne::m_nBattleState == 14 && duel->isMenuShown(); };
    ASSERT_TRUE(runUntil(*duel, waiting));
    duel->playerAt(1)->m_nHp = 0;
    pressCommand(*duel, 2);
    auto* fallen = dynamic_cast<platform::MenuItem*>(
        duel->changeRoleMenu()->getChildByTag(QbPkOne::kTagRoleButton + 1));
    ASSERT_NE(fallen, nullptr);
    EXPECT_FALSE(fallen->isEnabled());
    EXPECT_NE(fallen->getChildByTag(9902), nullptr); // still listed
    press(duel->changeRoleMenu(), QbPkOne::kTagRoleCancel);
    EXPECT_FALSE(duel->isPanelOpen());
    EXPECT_TRUE(waiting());
    EXPECT_TRUE(duel->profile(0)->isVisible());
    EXPECT_EQ(duel->playerIndex(), 0);
    duel->removeFromParent();
}

TEST_F(QbPkOneFlowTest, LostPairingTakesAtMostTheFameThereIsAndNothingAtFullLevel)
{
    Member wolf = member(3, 60);
    wolf.exp = 40;
    wolf.fame = 40;
    addTeam({ wolf });
    addFighter(11, 1);
    startDuel();
    for (bool full : { false, true }) {
        SCOPED_TRACE(full);
        platform::RefPtr<QbPkOne> duel(newDuel(3));
        m_scene->addChild(duel.get(), 30);
        ASSERT_TRUE(runUntil(*duel, [&] { return QbPkOne::m_nBattleState == 14 && duel->isMenuShown(); }));
        PlayerV2& player = *duel->player();
        player.setName("Hero");
        player.m_nMingSheng = 3;
        if (full)
            player.m_nLevel = 99;
        ASSERT_EQ(player.isFullLevel(), full);
        const int exp = player.m_nExp;
        QbFunc::G_lnExpOneBattle = 0;
        duel->endOnePk(2);
        EXPECT_EQ(QbPkOne::m_nBattleState, 31);
        // Kind 2 takes a quarter of the fame reward (10), but never more than the 3 there are.
        EXPECT_EQ(player.m_nMingSheng, full ? 3 : 0);
        EXPECT_EQ(player.m_nExp - exp, full ? 0 : 4);
        EXPECT_EQ(QbFunc::G_lnExpOneBattle, full ? 0 : 4);
        const std::vector<PopMsgLayer*> shown = waitingPopups(*duel);
        ASSERT_FALSE(shown.empty());
        const std::string text = shown.back()->getMsgList().front()->getRawText();
        EXPECT_NE(text.find(full ? ": Hero 0 0" : ": Hero 4 10"), std::string::npos) << text;
        EXPECT_NE(text.find(full ? "Hero at full level" : "next level in"), std::string::npos) << text;
        duel->removeFromParent();
    }
}

TEST_F(QbPkOneFlowTest, SheetCommandsShowEitherFighterAndHoldTheQuitQuestion)
{
    platform::RefPtr<QbPkOne> duel = openStrongEnemyDuel();
    auto waiting = [&] { return QbPkOne::m_nBattleState == 14 && duel->isMenuShown(); };
    ASSERT_TRUE(runUntil(*duel, waiting));
    auto openSheet = [&]() -> QbPropertyV2* {
        for (const auto& child : duel->getChildrenSnapshot()) {
            auto* sheet = dynamic_cast<QbPropertyV2*>(child.get());
            if (sheet != nullptr && sheet->isRunning())
                return sheet;
        }
        return nullptr;
    };
    // Command 1 shows the enemy's sheet, command 6 the player's.
    for (auto [command, enemy] : { std::pair { 1, true }, std::pair { 6, false } }) {
        SCOPED_TRACE(command);
        pressCommand(*duel, command);
        QbPropertyV2* sheet = openSheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->getRole(), enemy ? duel->enemy() : duel->player());
        EXPECT_TRUE(duel->isPanelOpen());
        EXPECT_FALSE(duel->isMenuShown());
        EXPECT_FALSE(duel->commandMenu()->isVisible());
        // Neither the quit question nor a second sheet opens over it.
        const std::size_t popups = waitingPopups(*duel).size();
        duel->keyBackClicked();
        pressCommand(*duel, 6);
        EXPECT_EQ(waitingPopups(*duel).size(), popups);
        // The back key closes the sheet and asks nothing more.
        if (enemy)
            platform::TestDriver::pressBack();
        else
            sheet->closeQb(QbPropertyV2::kTagClose);
        step(1);
        EXPECT_EQ(waitingPopups(*duel).size(), popups);
        EXPECT_EQ(openSheet(), nullptr);
        EXPECT_FALSE(duel->isPanelOpen());
        EXPECT_TRUE(duel->isMenuShown());
        EXPECT_TRUE(duel->commandMenu()->isVisible());
        EXPECT_EQ(QbPkOne::m_nBattleState, 14);
    }
    duel->removeFromParent();
}

TEST_F(QbPkOneFlowTest, RecruitingOnlyInCityAndTeamDuels)
{
    addFighter(11, 1);
    addTeam({ member(3, 5) });
    startDuel();
    for (int mode : { 1, 2, 3, 4 }) {
        SCOPED_TRACE(mode);
        platform::RefPtr<QbPkOne> duel(newDuel(mode));
        m_scene->addChild(duel.get(), 30);
        const auto& items = duel->commandMenu()->getChildren();
        ASSERT_GE(items.size(), 4u);
        auto* recruit = dynamic_cast<platform::MenuItem*>(items[3]);
        ASSERT_NE(recruit, nullptr);
        EXPECT_EQ(recruit->isEnabled(), mode == 1 || mode == 3);
        duel->removeFromParent();
    }
}

// One turn for each of the player's skills, the player always first and the enemy answering with a
// melee skill: who walks where, which effects play where, and what the damage waits for.
TEST_F(QbPkOneFlowTest, AttackStepsWalkPlaceTheirEffectsAndWaitForEveryActor)
{
    // Effect kinds 6 (at the feet), 9 (over the head) and 5 (at the middle).
    startFourSkillDuel();
    platform::RefPtr<QbPkOne> duel(newDuel(3));
    m_scene->addChild(duel.get(), 30);
    const float x0 = QbFunc::leftBottomDesion().x;
    auto effects = [&] {
        std::vector<QbEffect*> found;
        for (const auto& child : duel->getChildrenSnapshot())
            if (auto* effect = dynamic_cast<QbEffect*>(child.get()))
                found.push_back(effect);
        return found;
    };
    ASSERT_EQ(effects().size(), 2u);

    enum Height { Feet, OverHead, Middle };
    struct Case {
        const char* name;
        bool melee;
        bool onPlayer, onEnemy;
        platform::Vec2 anchor;
        Height height;
    };
    const Case cases[] = {
        { "melee", true, false, true, { 0.5f, 0 }, Feet },
        { "far", false, false, true, { 0.5f, 1 }, OverHead },
        { "self", false, true, false, { 0.5f, 0.5f }, Middle },
        { "both sides", false, true, true, { 0.5f, 0.5f }, Middle },
    };
    for (int button = 0; button < 4; ++button) {
        const Case& c = cases[button];
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(runUntil(*duel, [&] { return QbPkOne::m_nBattleState == 14 && duel->isMenuShown(); }));
        PlayerV2* player = duel->player();
        PlayerV2* enemy = duel->enemy();
        player->m_nHp = player->m_nMaxHp = 50000;
        enemy->m_nHp = enemy->m_nMaxHp = 50000;
        pressSkill(*duel, button);

        // The player's attack, up to its damage.
        float farthest = 0;
        std::array<bool, 2> shown {};
        auto watchEffects = [&] {
            for (QbEffect* effect : effects()) {
                const int which = effect->getShowTag() == 100 ? 0 : effect->getShowTag() == 200 ? 1 : -1;
                if (which < 0 || !effect->isVisible() || shown[static_cast<std::size_t>(which)])
                    continue;
                shown[static_cast<std::size_t>(which)] = true;
                // Half the fighter's width right of its left-bottom point, at the kind's height.
                const PlayerV2& on = which == 0 ? *player : *enemy;
                const platform::Vec2 corner = on.getLeftBottomPos();
                const platform::Size size = on.getBoundingBox().size;
                const float height = c.height == Feet ? -10
                    : c.height == OverHead            ? size.height + 10
                                                      : size.height / 2;
                EXPECT_EQ(effect->getAnchorPoint(), c.anchor) << which;
                EXPECT_FLOAT_EQ(effect->getPosition().x,
                    static_cast<float>(static_cast<int>(corner.x) + static_cast<int>(size.width) / 2))
                    << which;
                EXPECT_FLOAT_EQ(effect->getPosition().y, corner.y + height) << which;
            }
        };
        ASSERT_TRUE(runUntil(
            *duel,
            [&] {
                farthest = std::max(farthest, player->getPosition().x);
                watchEffects();
                return QbPkOne::m_nBattleState == 28;
            },
            false));
        // A melee attacker walked to its hand place (tag 1002) and was back (1006) before the damage;
        // the damage waited for every effect of the skill (four actors for both sides).
        EXPECT_FLOAT_EQ(farthest, c.melee ? x0 + 288 : x0 + 192);
        EXPECT_FLOAT_EQ(player->getPosition().x, x0 + 192);
        EXPECT_EQ(shown[0], c.onPlayer);
        EXPECT_EQ(shown[1], c.onEnemy);
        // (An effect that has never played shows no picture and carries no show tag.)
        for (QbEffect* effect : effects())
            EXPECT_TRUE(effect->getShowTag() == 0 || !effect->isVisible()) << effect->getShowTag();

        // The enemy's melee answer walks to its hand place and is back (2009) before its damage.
        float nearest = 10000;
        ASSERT_TRUE(runUntil(
            *duel,
            [&] {
                nearest = std::min(nearest, enemy->getPosition().x);
                return QbPkOne::m_nBattleState == 30;
            },
            false));
        EXPECT_FLOAT_EQ(nearest, x0 + 456);
        EXPECT_FLOAT_EQ(enemy->getPosition().x, x0 + 528);
    }
    duel->removeFromParent();
}

TEST_F(QbPkOneFlowTest, EachAttackStepGoesOnOnlyOnceEveryActorHasReported)
{
    using battle::FigureStep;
    using battle::stepTag;
    startFourSkillDuel();
    // An end as a figure's script or an effect sprite reports it.
    auto end = [](QbPkOne& duel, int tag, bool effect) {
        platform::RefPtr<platform::Node> node(platform::Node::create());
        node->setTag(tag);
        if (effect)
            duel.showEffEnd(node.get());
        else
            duel.roleActionEnd(node.get());
    };
    // After the strike the damage waits for the defender's flinch (2012), a melee attacker's walk
    // back (1006; a ranged one stays and is done at once) and the effect on each side it plays on
    // (100 the player, 200 the enemy): four actors for a skill on both sides.
    struct Case {
        const char* name;
        int button;
        std::vector<std::pair<int, bool>> ends;
    };
    constexpr int kHit = stepTag(FigureStep::EnemyHit1);
    const Case cases[] = {
        { "melee", 0, { { kHit, false }, { stepTag(FigureStep::PlayerBack1), false }, { 200, true } } },
        { "far", 1, { { 200, true }, { kHit, false } } },
        { "self", 2, { { kHit, false }, { 100, true } } },
        { "both sides", 3, { { 100, true }, { kHit, false }, { 200, true } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::RefPtr<QbPkOne> duel(newDuel(3));
        m_scene->addChild(duel.get(), 30);
        ASSERT_TRUE(runUntil(*duel, [&] { return QbPkOne::m_nBattleState == 14 && duel->isMenuShown(); }));
        pressSkill(*duel, c.button);
        PlayerV2* player = duel->player();
        PlayerV2* enemy = duel->enemy();
        ASSERT_TRUE(runUntil(
            *duel,
            [&] {
                return QbPkOne::m_nBattleState == 27
                    && player->getCombiTag() == stepTag(FigureStep::PlayerAttack1);
            },
            false));

        // The strike waits for both fighters; a second report of one counts once.
        end(*duel, stepTag(FigureStep::PlayerAttack1), false);
        end(*duel, stepTag(FigureStep::PlayerAttack1), false);
        EXPECT_EQ(enemy->getCombiTag(), stepTag(FigureStep::EnemyDefence1));
        end(*duel, stepTag(FigureStep::EnemyDefence1), false);
        ASSERT_EQ(enemy->getCombiTag(), stepTag(FigureStep::EnemyHit1));

        for (std::size_t i = 0; i < c.ends.size(); ++i) {
            EXPECT_EQ(QbPkOne::m_nBattleState, 27) << "before end " << i;
            end(*duel, c.ends[i].first, c.ends[i].second);
        }
        EXPECT_EQ(QbPkOne::m_nBattleState, 28);
        duel->removeFromParent();
    }
}
