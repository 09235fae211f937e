// The home scene's world over real HTTP: signposts, figure touches and clicks, battle launches and ends,
// dialogues and their close tags, openers, effects, and the enemy-team, save and equipment exchanges.
#include "HomeFixture.h"
#include "battle/QbPk2All.h"
#include "battle/QbPkAll.h"
#include "battle/QbPkOne.h"
#include "core/QbEnv.h"
#include "home/AreaGraph.h"
#include "home/QbMap.h"
#include "model/PlayerV2.h"
#include "model/QbEffect.h"
#include "model/QbFuncRecords.h"
#include "model/QbTeam.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/TestDriver.h"
#include "screens/QbEquShopV2.h"
#include "screens/QbInfoRank.h"
#include "screens/QbMyOre.h"
#include "screens/QbOreShopV2.h"
#include "screens/QbRoleList.h"
#include "screens/QbToolShopV2.h"
#include "screens/QbYobiRoleList.h"

#include <gtest/gtest.h>

namespace {

// One boss record in its text form: the head's fields parted by "_", then after "#" one member,
// Ann, with role id 12. The third and fourth fields, 100 and 40, are the offset at which an area
// figure would stand, the ninth is the talk, and the two after it are the army flag and the vanish
// flag that addBoss fills in the same places.
const std::string kTeam = "Boss_Title_100_40_3_5_6_7_hello_1_1_4#Ann_12_20_1_300_40_cap";

// Drives one live home scene per test and reads the results back from the scene's children, the
// global lists and the integer slots. SetUp writes text rows and the role table, starts the core
// and enters the scene, in that order. A test then moves to an area, puts bosses and fighters in
// place, and calls the scene's launchers and callbacks directly. Battle layers and popups are
// mostly removed by hand, so the test itself hands over the closing tag that the layer would have
// sent.
class HomeWorldTest : public HomeFixture {
protected:
    // The paths as the test server receives them; the text rows written in SetUp hold the same
    // paths with ".bak" at the end.
    static constexpr const char* kTeamPath = "/qb/etd.php";
    static constexpr const char* kCityTeamPath = "/qb/etdcity.php";
    static constexpr const char* kSavePath = "/qb/save.php";
    static constexpr const char* kEquPath = "/qb/equsync.php";

    void SetUp() override
    {
        // The base sets the rows shared by all home tests first; the rows below add what the world
        // tests need, and both are in place before startCore.
        HomeFixture::SetUp();
        const std::pair<int, const char*> rows[]
            = { { 1269, "/qb/etd.php.bak" }, { 908, "/qb/etdcity.php.bak" }, { 1190, "/qb/save.php.bak" },
                  { 199, "/qb/equsync.php.bak" }, { 51, "Fine" }, { 163, "equipment" }, { 185, "no army" },
                  { 651, "finding" }, { 1201, "nobody stands" }, { 1268, "guard says" },
                  { 1311, "someone stands" }, { 1324, "second talk" } };
        for (const auto& [row, text] : rows)
            setRow(row, text);
        std::string roles;
        // Builds 41 role rows of 51 columns each: three named ones and 48 filled with 1. Row 3
        // reads "3,13,Role,1,1,...". The highest row is 40, which the scene role test relies on
        // when it sends role 41 as one without a row.
        for (int row = 0; row <= 40; ++row) {
            roles += std::to_string(row) + "," + std::to_string(row + 10) + ",Role";
            for (int col = 3; col < 51; ++col)
                roles += ",1";
            roles += "\n";
        }
        writeTable("dvqaqb002.pge", roles);
        startCore();
        // Marks the last sync as done this very second, so entering the scene sends no request of
        // its own. DialogueCloseTags depends on it: it expects the guard's team request to be the
        // first one the server sees.
        HomeEntry::s_lastSyncSecond = static_cast<std::uint64_t>(QbFunc::getSecondQB());
        m_home = enterHome();
        // A fatal failure in SetUp keeps the test body from running, so the tests use m_home
        // without checking it again.
        ASSERT_NE(m_home, nullptr);
    }

    // One living fighter in the fight team.
    static void addFighter()
    {
        // The record goes into the list before it is read, so the lines below reach it through
        // back(). Calling this twice adds a second fighter with the same id and fight number.
        G_aRoleData.push_back(makeRecord<QbRoleData>());
        // A fatal assert leaves just this helper, not the test that called it; the fighter would
        // then stay in the list without the hit points set below.
        ASSERT_GE(G_aRoleData.back()->readSaveDataFromString200(modeltest::roleText(
                      { { "m_nID", 5 }, { "m_nFightFlag", 1 }, { "m_nFightNo", 1 }, { "m_nLevel", 9 } })),
            0);
        // Set after the read, as the text carries no hit points. Above 0 the fighter counts as
        // standing; the refusal test sets it to 0 to get "nobody stands".
        G_aRoleData.back()->m_nHp = 50;
    }

    // An area figure standing for a new boss record of role id `roleId`, at x, y, 40 by 80 pixels.
    PlayerV2* addBoss(
        int roleId, float x, float y, const std::string& talk = "", int army = 1, int vanish = 1)
    {
        // Record and figure are added together because bossBattle, bossFigure and the hits of
        // figureAt find a boss by its index. If the area's role reply is still under way, wait for
        // it first: it fills the same two lists and would shift the indexes.
        G_aBossData.push_back(makeRecord<QbBossData>());
        // With talk empty, army 1, vanish 0 and role 4 this gives
        // "Boss_Title_0_0_3_5_6_7__1_0_4#Ann_4_20_1_300_40_cap". The talk must hold no "_", "#" or
        // "^", since these part fields, members and records.
        const std::string text = "Boss_Title_0_0_3_5_6_7_" + talk + "_" + std::to_string(army) + "_"
            + std::to_string(vanish) + "_4#Ann_" + std::to_string(roleId) + "_20_1_300_40_cap";
        EXPECT_EQ(G_aBossData.back()->createFromString(text), 0);
        platform::RefPtr<PlayerV2> figure(PlayerV2::create());
        figure->setDataEnemy(roleId, 1, false);
        // With the anchor at the lower left corner the touch box starts at the position itself: a
        // boss at 100, 100 covers x 100 to 140 and y 100 to 180.
        figure->setAnchorPoint(platform::Vec2(0.0f, 0.0f));
        figure->setContentSize(platform::Size(40.0f, 80.0f));
        figure->setPosition(platform::Vec2(x, y));
        m_home->addChild(figure.get(), 6);
        // The figure has to be both a child of the scene and in its list of area figures; touches
        // and boss lookups go through the list. The returned plain pointer holds no reference, so
        // it lasts as long as one of those two keeps the figure.
        m_home->addAreaFigure(figure);
        return figure.get();
    }

    // The first direct child of the type, or null. Tests remove a battle layer before they launch
    // the next, since otherwise this would go on finding the old one.
    template <class T> T* childOf() const
    {
        for (platform::Node* child : m_home->getChildren())
            if (auto* found = dynamic_cast<T*>(child))
                return found;
        return nullptr;
    }

    // Takes the popups away without pressing a button, so no closing tag reaches the scene and its
    // popup flag stays set. Tests follow with talkCallback or setPopupShown(false) to bring the
    // scene on.
    void closePopups()
    {
        for (PopMsgLayer* popup : screentest::popupsIn(m_home))
            popup->removeFromParentAndCleanup(true);
    }

    // The count must be at least 19, because field 18 is written without a check. The enemy-team
    // exchange accepts 24 fields and treats 23 as too short; the city one is given 21 as its short
    // reply. The last field is "1" and not empty, so the splitter keeps it.
    static std::string teamReply(std::size_t count)
    {
        std::vector<std::string> fields(count, "1");
        fields[0] = "0";
        fields[3] = kTeam;
        fields[17] = "1";
        fields[18] = "7";
        return modeltest::joined(fields, '^');
    }

    // Takes one item of menu 0 as the sign for the menus. A missing item reads as disabled, so a
    // false result alone does not show that the item exists; the checks for true do.
    bool menusEnabled() const
    {
        auto* item = dynamic_cast<platform::MenuItemSprite*>(m_home->areaMenu(0)->getChildByTag(9999));
        return item && item->isEnabled();
    }

    // A plain pointer into the running scene, which the Director holds until TearDown resets it.
    QbMyHome* m_home = nullptr;
};

} // namespace

TEST_F(HomeWorldTest, SignpostTableLeadsEveryAreaWhereItShould)
{
    // One signpost: the item tag pressed in an area and the area it leads to. With home set, the
    // expected action is Home, which carries no target to compare.
    struct Move {
        int area, tag, target;
        bool home;
    };
    // Each area's moves; twins share their twin's items.
    const Move moves[] = { { 1, 9001, 3, false }, { 1, 9002, 8, false }, { 1, 9003, 6, false },
        { 1, 9004, 4, false }, { 1, 9005, 5, false }, { 1, 9006, 18, false }, { 3, 9001, 2, false },
        { 4, 9041, 1, false }, { 5, 9001, 1, false }, { 5, 9002, 12, false }, { 6, 9001, 2, false },
        { 6, 9002, 11, false }, { 6, 9003, 10, false }, { 7, 9001, 2, true }, { 8, 9001, 2, true },
        { 8, 9002, 1, false }, { 9, 9001, 2, true }, { 9, 9002, 1, false }, { 10, 9001, 26, false },
        { 10, 9002, 31, false }, { 11, 9001, 27, false }, { 11, 9002, 32, false }, { 12, 9001, 2, false },
        { 13, 9001, 14, false }, { 13, 9004, 15, false }, { 13, 9005, 16, false }, { 14, 9001, 13, false },
        { 15, 9041, 13, false }, { 16, 9001, 13, false }, { 16, 9002, 17, false }, { 17, 9001, 16, false },
        { 18, 9001, 1, false }, { 19, 9001, 34, false }, { 19, 9002, 21, false }, { 20, 9001, 36, false },
        { 21, 9001, 30, false }, { 22, 9001, 2, true }, { 23, 9001, 2, true }, { 24, 9001, 2, true },
        { 25, 9001, 2, true }, { 26, 9003, 10, false }, { 27, 9002, 11, false }, { 28, 9002, 31, false },
        { 29, 9001, 27, false }, { 30, 9002, 21, false }, { 31, 9001, 19, false }, { 31, 9002, 28, false },
        { 32, 9001, 33, false }, { 32, 9002, 29, false }, { 33, 9001, 20, false }, { 33, 9002, 35, false },
        { 34, 9002, 28, false }, { 35, 9001, 33, false }, { 36, 9002, 35, false }, { 37, 9001, 38, false },
        { 37, 9002, 41, false }, { 38, 9001, 39, false }, { 38, 9002, 42, false }, { 39, 9001, 43, false },
        { 40, 9001, 37, false }, { 40, 9002, 2, true }, { 41, 9002, 2, true }, { 42, 9002, 41, false },
        { 43, 9001, 39, false }, { 44, 9002, 12, false } };
    for (const Move& m : moves) {
        SCOPED_TRACE(std::to_string(m.area) + "/" + std::to_string(m.tag));
        const AreaAction action = areaAction(m.area, m.tag);
        EXPECT_EQ(action.kind, m.home ? AreaActionKind::Home : AreaActionKind::Move);
        // For a Home action the action's value is left out and the row's target is compared with
        // 2, the city. For a Move the value itself is the target, so 1/9002 must give 8.
        EXPECT_EQ(m.home ? 2 : action.value, m.target);
        // A press that leaves the area has to turn the menus off first, so that a second tap
        // cannot start another move meanwhile.
        EXPECT_TRUE(disablesMenusFirst(m.area, m.tag));
    }
    // An item that does something other than a plain move, with the value its action carries and
    // whether the menus go off before it runs.
    struct Object {
        int area, tag;
        AreaActionKind kind;
        int value;
        bool disables;
    };
    // The disabling does not follow from the kind. Rest turns the menus off in area 18 but not in
    // area 4, and None leaves them on for the listed idle items of areas 1, 4 and 13 but turns
    // them off for 2/5001 and 46/9001. Teleport is the one kind here with a value, 2 in area 12
    // and 3 in area 17.
    const Object objects[] = { { 1, 9007, AreaActionKind::None, 0, false },
        { 3, 9002, AreaActionKind::PayTip, 0, true }, { 4, 9042, AreaActionKind::Rest, 0, false },
        { 4, 9043, AreaActionKind::None, 0, false }, { 4, 9044, AreaActionKind::Ranking, 0, true },
        { 7, 9002, AreaActionKind::SignIn, 0, true }, { 12, 9003, AreaActionKind::Teleport, 2, true },
        { 13, 9002, AreaActionKind::None, 0, false }, { 13, 9006, AreaActionKind::None, 0, false },
        { 15, 9042, AreaActionKind::PickMoney, 0, false },
        { 15, 9043, AreaActionKind::WriteMessage, 0, false }, { 17, 9004, AreaActionKind::Teleport, 3, true },
        { 17, 9005, AreaActionKind::HomeWithoutChecks, 0, true }, { 18, 9002, AreaActionKind::Rest, 0, true },
        { 20, 9002, AreaActionKind::PayTip, 0, true }, { 39, 9002, AreaActionKind::PayTip, 0, true },
        { 2, 5001, AreaActionKind::None, 0, true }, { 46, 9001, AreaActionKind::None, 0, true } };
    for (const Object& o : objects) {
        SCOPED_TRACE(std::to_string(o.area) + "/" + std::to_string(o.tag));
        const AreaAction action = areaAction(o.area, o.tag);
        EXPECT_EQ(action.kind, o.kind);
        EXPECT_EQ(action.value, o.value);
        EXPECT_EQ(disablesMenusFirst(o.area, o.tag), o.disables);
    }
}

TEST_F(HomeWorldTest, SignpostPressesMoveKeepOrResetTheVisitedCity)
{
    // Presses the item of the current area's own menu. An area without a menu gets a bare node
    // with the tag; that temporary lives until the end of the full expression, so it outlasts the
    // callback.
    const auto press = [&](int tag) {
        platform::Menu* menu = m_home->areaMenu(m_home->area());
        m_home->menuCallbackArea(menu ? menu->getChildByTag(tag) : hometest::tagged(tag).get());
    };
    // Area 23's item 9001 is a Home action, which clears the visited city. Area 3's item 9001 is a
    // Move to 2, which ends in the same area but keeps the 5.
    m_home->setVisitedCity(5);
    m_home->toSceneQb(23, false);
    press(9001);
    EXPECT_EQ(m_home->area(), 2);
    EXPECT_EQ(m_home->visitedCity(), 0);
    // Area 3's signpost goes to the city and keeps the visited city.
    m_home->setVisitedCity(5);
    m_home->toSceneQb(14, false);
    // Six fields: success, a text, the two balances 5 and 6, no forced exits, and "e" to close, as
    // an empty last field would be dropped by the splitter.
    m_server.reply(kRolePath, reply("0^ok^5^6^^e"));
    m_home->toSceneQb(3, false);
    // The role request sent on entering the area is answered some frames later, so the press waits
    // until the list is ready.
    ASSERT_TRUE(qbtest::stepUntil([&] { return m_home->isRoleListReady(); }));
    press(9001);
    EXPECT_EQ(m_home->area(), 2);
    EXPECT_EQ(m_home->visitedCity(), 5);
    // Area 13's idle items leave the menus on and the area as it is; area 17's way home skips the checks.
    m_home->toSceneQb(13, false);
    // Switched on by hand, so that finding them on after the press proves the idle item left them
    // alone.
    m_home->setMenuEnabled(true);
    press(9002);
    EXPECT_EQ(m_home->area(), 13);
    EXPECT_TRUE(menusEnabled());
    m_home->toSceneQb(17, false);
    m_home->setEntryMarks(m_home->lastArea(), false, true);
    press(9005);
    EXPECT_EQ(m_home->area(), 2);
    EXPECT_FALSE(m_home->isGuardBeaten());
    // A paying object with a figure standing says so instead.
    m_home->toSceneQb(14, false);
    m_home->toSceneQb(20, false);
    // Waiting first keeps the reply from filling the figure list after addBoss has put its own
    // figure there.
    ASSERT_TRUE(qbtest::stepUntil([&] { return m_home->isRoleListReady(); }));
    addBoss(3, 100, 100);
    // Item 9002 of area 20 is a PayTip; with a figure in the area it shows row 1311 in place of
    // the tip.
    press(9002);
    EXPECT_EQ(shownPopupText(), "someone stands");
}

// figureAt answers with three kinds of number: a script figure's slot as it is, kAreaFigureBase
// plus the index for an area figure, and -1 for no hit.
TEST_F(HomeWorldTest, ScriptFiguresTakeTouchesBeforeAreaFiguresAndTheFirstAreaFigureWins)
{
    m_home->toSceneQb(14, false);
    addBoss(3, 100, 100);
    addBoss(4, 120, 100);
    // The two boxes overlap from x 120 to 140. At x 130 both are hit and the lower index wins; at
    // x 150 the point lies past the first box, which ends at 140, and the second answers.
    EXPECT_EQ(m_home->figureAt(platform::Vec2(130, 150)), QbMyHome::kAreaFigureBase + 0);
    EXPECT_EQ(m_home->figureAt(platform::Vec2(150, 150)), QbMyHome::kAreaFigureBase + 1);
    EXPECT_EQ(m_home->figureAt(platform::Vec2(300, 300)), -1);
    // Makes a figure in slot 1 of the stage script; 0 means it was made. Scale, size and position
    // are then fixed by hand, so its box runs from 110 to 150 across and 110 to 190 up and covers
    // the point 130, 150 as well.
    ASSERT_EQ(m_home->stageScript().createRoleByCSV(1, -5), 0);
    PlayerV2* script = m_home->stageScript().figure(1);
    script->setScale(1.0f);
    script->setContentSize(platform::Size(40.0f, 80.0f));
    script->setPosition(platform::Vec2(110, 110));
    EXPECT_EQ(m_home->figureAt(platform::Vec2(130, 150)), 1);
    // A hidden script figure takes no touch, and the same point falls through to the first area
    // figure.
    script->setVisible(false);
    EXPECT_EQ(m_home->figureAt(platform::Vec2(130, 150)), QbMyHome::kAreaFigureBase + 0);
    // A figure whose record was skipped no longer stands for the record of its index.
    G_aBossData.front()->m_aMember[0].m_nRoleRow = 9;
    // Figure 0 was made for role 3 and its record now names role 9, so the lookup compares the
    // roles and not just the index. Index 2 has neither record nor figure and gives null too.
    EXPECT_EQ(m_home->bossFigure(0), nullptr);
    EXPECT_NE(m_home->bossFigure(1), nullptr);
    EXPECT_EQ(m_home->bossFigure(2), nullptr);
}

TEST_F(HomeWorldTest, BossClickTalksThenFightsAndAWinHidesAVanishingBoss)
{
    addFighter();
    m_home->toSceneQb(14, false);
    PlayerV2* boss = addBoss(3, 100, 100, "ready?");
    // A boss with a talk shows it first and does not fight yet; the battle waits for the talk's
    // closing tag 2000.
    m_home->bossClicked(0);
    EXPECT_TRUE(m_home->isPopupShown());
    ASSERT_NE(popupIn(m_home), nullptr);
    closePopups();
    // The talk's close starts the boss battle: an army battle by the record's flag, on its ground.
    m_home->talkCallback(hometest::tagged(2000).get());
    QbPkAll* battle = childOf<QbPkAll>();
    ASSERT_NE(battle, nullptr);
    // The static mode 3 marks a battle against a boss of the area. The kind in the slot tells army
    // battles, 5, from duels, 4, which use QbPkOne with the same mode.
    EXPECT_EQ(QbPkAll::m_nOnline, 3);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::BattleKind), 5);
    EXPECT_EQ(battle->m_nBossIndex, 0);
    EXPECT_EQ(battle->m_nHomeArea, 14);
    EXPECT_EQ(battle->getLocalZOrder(), 30);
    battle->removeFromParentAndCleanup(true);
    // Tag 8 reports a win. The boss's vanish flag is 1, so its figure is hidden and left with 0
    // hit points; the slot goes back to 1 and the scene is free again.
    m_home->popBattleAllCallBack(hometest::tagged(8).get());
    EXPECT_FALSE(boss->isVisible());
    EXPECT_EQ(boss->m_nHp, 0);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::BattleKind), 1);
    EXPECT_FALSE(m_home->isPopupShown());
    EXPECT_TRUE(menusEnabled());

    // A lost battle, or a boss that does not vanish, stays.
    PlayerV2* keeper = addBoss(4, 300, 100, "", 1, 0);
    // The same winning tag as before, but record 1 has vanish 0, so the figure must remain.
    m_home->bossBattle(1);
    ASSERT_NE(childOf<QbPkAll>(), nullptr);
    childOf<QbPkAll>()->removeFromParentAndCleanup(true);
    m_home->popBattleAllCallBack(hometest::tagged(8).get());
    EXPECT_TRUE(keeper->isVisible());

    // A boss without the army flag is fought as a duel; its end gives slot 22 back too.
    addBoss(5, 500, 100, "", 0, 0);
    m_home->bossBattle(2);
    QbPkOne* duel = childOf<QbPkOne>();
    ASSERT_NE(duel, nullptr);
    EXPECT_EQ(QbPkOne::m_nOnline, 3);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::BattleKind), 4);
    EXPECT_EQ(duel->m_nBossIndex, 2);
    EXPECT_EQ(duel->m_nNpcArea, 14);
    duel->removeFromParentAndCleanup(true);
    m_home->popBattleOneCallBack(hometest::tagged(9).get());
    EXPECT_EQ(QbFunc::getGInt(IntSlot::BattleKind), 1);
}

TEST_F(HomeWorldTest, BattlesHoldTheMenusUntilTheyEndAndTheCampLaunchStartsTheCampBattle)
{
    // Without a fighter in the team the launch would be refused with "no army" and no battle layer
    // would appear.
    addFighter();
    m_home->toSceneQb(14, false);
    platform::Node* signpost = m_home->areaMenu(14)->getChildByTag(9001);
    ASSERT_NE(signpost, nullptr);
    // A boss without words is fought at once; a tap on the signpost beneath its battle moves nothing.
    addBoss(3, 100, 100);
    m_home->bossBattle(0);
    ASSERT_NE(childOf<QbPkAll>(), nullptr);
    EXPECT_FALSE(menusEnabled());
    // A real tap and not a direct callback, so it runs into whatever blocks touches during a
    // battle. Item 9001 of area 14 leads to area 13, so a tap that got through would show in the
    // area below.
    platform::TestDriver::tap(signpost->getWorldCenter());
    platform::TestDriver::stepFrames(1);
    EXPECT_EQ(m_home->area(), 14);
    EXPECT_EQ(G_aBossData.size(), 1u);
    childOf<QbPkAll>()->removeFromParentAndCleanup(true);
    m_home->popBattleAllCallBack(hometest::tagged(9).get());
    EXPECT_TRUE(menusEnabled());

    // The camp battle, on the first team's ground, with the army's own team at home.
    G_aTeamData.push_back(makeRecord<QbTeam>());
    G_aTeamData.back()->m_nBackground = 105;
    // Set to 7 beforehand, so that the 0 read after the launch shows that the camp battle resets
    // the city.
    QbFunc::setGInt(IntSlot::BattleCity, 7);
    m_home->toBattleCamp();
    QbPk2All* camp = childOf<QbPk2All>();
    ASSERT_NE(camp, nullptr);
    EXPECT_EQ(camp->getLocalZOrder(), 30);
    EXPECT_EQ(QbPk2All::m_nOnline, 5);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::BattleKind), 6);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::BattleCity), 0);
    EXPECT_TRUE(m_home->isPopupShown());
    EXPECT_FALSE(menusEnabled());
    camp->removeFromParentAndCleanup(true);
    // The battle layer is removed first and its end reported after; this callback is what gives
    // the kind, the popup flag and the menus back.
    m_home->popBattleCampAllCallBack(hometest::tagged(9).get());
    EXPECT_EQ(QbFunc::getGInt(IntSlot::BattleKind), 1);
    EXPECT_FALSE(m_home->isPopupShown());
    EXPECT_TRUE(menusEnabled());
}

TEST_F(HomeWorldTest, BossRefusalsAndTheGuardOfArea13)
{
    m_home->toSceneQb(14, false);
    addBoss(3, 100, 100);
    struct Case {
        const char* name;
        bool fighter;
        int area;
        const char* text;
        int closeTag;
    };
    // The order matters: the first case needs an empty role list, and the fighter added for the
    // second stays for the checks after the loop. The guard of area 13 refuses although a fighter
    // stands ready.
    const Case cases[]
        = { { "no roles", false, 14, "no army", 2001 }, { "guard", true, 13, "guard says", 2002 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fighter)
            addFighter();
        m_home->placeInArea(c.area);
        m_home->bossBattle(0);
        EXPECT_EQ(childOf<QbPkAll>(), nullptr);
        PopMsgLayer* popup = popupIn(m_home);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getMsgList().front()->getRawText(), c.text);
        closePopups();
        // Taking the popup away leaves the flag on, so it is cleared here for the next case to
        // start with a free scene.
        m_home->setPopupShown(false);
    }
    // Nobody left standing in the team.
    G_aRoleData.front()->m_nHp = 0;
    m_home->placeInArea(14);
    m_home->bossBattle(0);
    EXPECT_EQ(popupIn(m_home)->getMsgList().front()->getRawText(), "nobody stands");
    closePopups();
    // A launch without its record is refused and the scene stays usable.
    G_aRoleData.front()->m_nHp = 50;
    // One boss record exists, at index 0, so index 4 has none. Row 513 appears and no battle layer
    // is made.
    m_home->toBattleNpc(4);
    EXPECT_EQ(childOf<QbPkAll>(), nullptr);
    EXPECT_EQ(shownPopupText(), "no roles");
    pressPopupButton(popupIn(m_home), 0);
    EXPECT_FALSE(m_home->isPopupShown());
    // No battle layer was made: slot 22 never said one was up.
    EXPECT_EQ(QbFunc::getGInt(IntSlot::BattleKind), 0);
}

TEST_F(HomeWorldTest, DialogueCloseTags)
{
    addFighter();
    m_home->toSceneQb(14, false);
    addBoss(3, 100, 100);
    // The closing tag carries no boss index, so tag 2000 fights the figure selected beforehand.
    m_home->selectFigure(0);
    struct Case {
        int tag;
        bool battle;
        bool popupFlag;
        bool roleList;
    };
    // 2000 starts the fight and 2004 opens the role list, both keeping the flag; 2001 and 2007
    // just close and clear it. 2999 belongs to no dialogue and changes nothing.
    const Case cases[] = { { 2000, true, true, false }, { 2001, false, false, false },
        { 2007, false, false, false }, { 2004, false, true, true }, { 2999, false, true, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Set before each tag, so that a flag left alone can be told from one that was cleared.
        m_home->setPopupShown(true);
        m_home->talkCallback(hometest::tagged(c.tag).get());
        EXPECT_EQ(childOf<QbPkAll>() != nullptr, c.battle);
        EXPECT_EQ(m_home->isPopupShown(), c.popupFlag);
        EXPECT_EQ(childOf<QbRoleList>() != nullptr, c.roleList);
        // Walks over a copy of the child list, because removing a child changes the scene's own
        // list and would upset a loop over it.
        for (platform::Node* child :
            std::vector<platform::Node*>(m_home->getChildren().begin(), m_home->getChildren().end()))
            if (dynamic_cast<QbPkAll*>(child) || dynamic_cast<QbRoleList*>(child))
                child->removeFromParentAndCleanup(true);
    }
    // 2002 asks for the guard's team; 1000 moves the script on.
    m_home->talkCallback(hometest::tagged(2002).get());
    ASSERT_TRUE(qbtest::stepUntil([&] { return m_server.requestCount() == 1; }));
    EXPECT_EQ(m_server.requests().back().path, kTeamPath);
}

TEST_F(HomeWorldTest, EnemyTeamReplyStartsTheBattleAgainstThatArmy)
{
    addFighter();
    QbFunc::setGString(StringSlot::OpponentId, "A77");
    QbFunc::setGString(StringSlot::OpponentText, "their army");
    QbFunc::setGInt(IntSlot::AttackFactor, 20);
    // The fee goes into the request as 500^375, and the attack factor set above as the 20 before
    // the closing "e". Once the battle starts the fee reads 0, 0, so it is not sent a second time.
    m_home->setPendingFee({ 500, 375 });
    m_server.reply(kTeamPath, reply(teamReply(24)));
    m_home->toGetEnemyTeamData();
    ASSERT_TRUE(qbtest::stepUntil([&] { return childOf<QbPkAll>() != nullptr; }));
    EXPECT_EQ(onlyBody(kTeamPath),
        "me@x.example^Ab1z^Reds^7^236^1^A77^ID42^" + std::string(kSerial) + "^0^500^375^0^20^e");
    QbPkAll* battle = childOf<QbPkAll>();
    // Mode 2 is the battle against another army; the same request made while visiting a city gives
    // mode 4.
    EXPECT_EQ(QbPkAll::m_nOnline, 2);
    EXPECT_EQ(battle->m_nOpponentNo, 0);
    EXPECT_EQ(battle->m_sOpponentText, "their army");
    EXPECT_EQ(G_aBossData.size(), 1u);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::BattleBackground), 7);
    EXPECT_EQ(m_home->pendingFee(), (std::array<int, 2> { 0, 0 }));
    EXPECT_FALSE(m_home->isStatusShown());
    battle->removeFromParentAndCleanup(true);
    m_home->popBattleUserAllCallBack(hometest::tagged(9).get());
    EXPECT_EQ(QbFunc::getGInt(IntSlot::BattleKind), 1);

    // Visiting a city: the city's number goes with the request and the battle runs in mode 4 with
    // that city's attackers.
    G_aRoleData68Att[2].push_back(G_aRoleData.front());
    // The attackers of city 3 were put at index 2 above, as the list counts from 0 and the cities
    // from 1. The server still holds the earlier team reply and answers this request with it too.
    m_home->setVisitedCity(3);
    m_home->toGetEnemyTeamData();
    ASSERT_TRUE(qbtest::stepUntil([&] { return childOf<QbPkAll>() != nullptr; }));
    EXPECT_EQ(QbPkAll::m_nOnline, 4);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::BattleCity), 3);
    childOf<QbPkAll>()->removeFromParentAndCleanup(true);
}

TEST_F(HomeWorldTest, ExchangeFaultTables)
{
    addFighter();
    // One exchange with a success reply that has too few fields, the call that sends the request,
    // and the popup text expected for an unanswered and for a refused request.
    struct Command {
        const char* path;
        std::string shortReply;
        std::function<void()> start;
        std::string unanswered;
        std::string refused;
    };
    const std::vector<Command> commands = {
        { kRolePath, "0^a^1^2", [&] { m_home->getHttpSceneRoleList(m_home->area()); }, "sync unanswered",
            qbtest::kRefusedMessage },
        { kTeamPath, teamReply(23), [&] { m_home->toGetEnemyTeamData(); }, "no roles",
            qbtest::kRefusedMessage },
        { kCityTeamPath, teamReply(21), [&] { m_home->toGetEnemyTeamDataCity(); }, "no roles",
            qbtest::kRefusedMessage },
        // Whatever the equipment sync's failure, row 513.
        { kEquPath, "0", [&] { m_home->syncEquInfo(1, 1); }, "no roles", "no roles" },
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.path);
        // Clears the popup and the flag before each run; a popup left from the previous fault
        // would otherwise be read as the result of this one.
        qbtest::ExchangeUnderTest exchange = homeExchange(c.path, [&] {
            closePopups();
            m_home->setPopupShown(false);
        });
        exchange.shortReply = c.shortReply;
        exchange.start = c.start;
        // Adds the number of boss records to the core's state, so a faulty reply that still put a
        // team into the list would show.
        exchange.state = [] { return qbtest::coreState() + std::to_string(G_aBossData.size()); };
        std::vector<qbtest::FaultRow> rows = qbtest::standardFaultRows(c.unanswered, c.unanswered);
        // The standard rows are filled with the text for unanswered requests; the last row is the
        // refusal and gets its own text. For the equipment sync the two are the same.
        rows.back().shownText = c.refused;
        qbtest::runExchangeFaults(m_server, exchange, rows);
    }

    // The stage save is silent: every outcome only gives the menus back.
    qbtest::ExchangeUnderTest save = homeExchange(kSavePath);
    save.start = [&] { m_home->getHttpSaveData(0, "10_7"); };
    save.state = [] { return qbtest::coreState(); };
    // The save shows no popup, so the enabled menus are turned into a text that the fault table
    // can compare like any other.
    save.shown = [&] { return menusEnabled() ? std::string("menus back") : std::string(); };
    std::vector<qbtest::FaultRow> rows = qbtest::standardFaultRows("menus back", "menus back");
    rows.back().shownText = "menus back";
    qbtest::runExchangeFaults(m_server, save, rows);
    // The stage 0 and the text "10_7" passed to the call must stand unchanged in the request,
    // followed by the account id.
    EXPECT_NE(bodies(kSavePath).back().find("^236^1^0^10_7^ID42^"), std::string::npos);
}

TEST_F(HomeWorldTest, FailedEquipmentSyncEndsTheGameAfterItsPopup)
{
    // The server's own words must not appear: row 513 is shown in their place.
    m_server.reply(kEquPath, reply("1000^server words"));
    m_home->syncEquInfo(1, 1);
    ASSERT_TRUE(qbtest::stepUntil([] { return !shownPopupText().empty(); }));
    EXPECT_EQ(shownPopupText(), "no roles");
    pressPopupButton(popupIn(m_home), 9);
    EXPECT_TRUE(qbtest::stepUntil([] { return platform::Director::getInstance()->isEnded(); }));
}

TEST_F(HomeWorldTest, OpenersAndTheirCallbacks)
{
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<bool()> opened;
        // True for the openers that switch BarMode to 1; the fight team, the reserve and the
        // ranking leave it as it was.
        bool headBarOnly;
    };
    const Case cases[] = {
        { "fight team", [&] { m_home->showRoleList(1); }, [&] { return childOf<QbRoleList>() != nullptr; },
            false },
        { "reserve", [&] { m_home->showYobiRoleList(0); },
            [&] { return childOf<QbYobiRoleList>() != nullptr; }, false },
        { "tool shop", [&] { m_home->showToolShop(); }, [&] { return childOf<QbToolShopV2>() != nullptr; },
            true },
        { "equipment shop", [&] { m_home->showEquShop(); }, [&] { return childOf<QbEquShopV2>() != nullptr; },
            true },
        { "ore shop", [&] { m_home->showOreShop(); }, [&] { return childOf<QbOreShopV2>() != nullptr; },
            true },
        { "own ore", [&] { m_home->showMyOre(); }, [&] { return childOf<QbMyOre>() != nullptr; }, true },
        { "ranking", [&] { m_home->showInfoRank(0); }, [&] { return childOf<QbInfoRank>() != nullptr; },
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set to 2 before each opener, so that a 1 afterwards can come from this opener alone and
        // not from the case before.
        QbFunc::setGInt(IntSlot::BarMode, 2);
        c.open();
        EXPECT_TRUE(c.opened());
        EXPECT_TRUE(m_home->isPopupShown());
        EXPECT_FALSE(menusEnabled());
        EXPECT_EQ(QbFunc::getGInt(IntSlot::BarMode), c.headBarOnly ? 1 : 2);
        // One callback closes for every opener in the table and gives back the popup flag and the
        // menus.
        m_home->showRoleListCallback(hometest::tagged(9).get());
        EXPECT_FALSE(m_home->isPopupShown());
        EXPECT_TRUE(menusEnabled());
    }
    // The small information popup holds the scene until its button.
    m_home->showInFoMsg(1311);
    EXPECT_EQ(shownPopupText(), "someone stands");
    EXPECT_TRUE(m_home->isPopupShown());
    pressPopupButton(popupIn(m_home), 0);
    EXPECT_FALSE(m_home->isPopupShown());
    EXPECT_TRUE(menusEnabled());
    // The equipment screens' negative tag ends the game.
    m_home->showEquShopCallback(hometest::tagged(-1).get());
    EXPECT_TRUE(qbtest::stepUntil([] { return platform::Director::getInstance()->isEnded(); }));
}

TEST_F(HomeWorldTest, ReserveListFillsByFromFlag)
{
    const auto role = [](int id) {
        platform::RefPtr<QbRoleData> record = makeRecord<QbRoleData>();
        record->setValueByName("m_nID", id);
        return record;
    };
    G_aRoleDataDbYobi.push_back(role(1));
    G_aRoleDataLy.push_back(role(2));
    G_aRoleData68Att[0].push_back(role(3));
    G_aRoleData68Def[0].push_back(role(4));
    G_aRoleData68Att[67].push_back(role(5));
    // 0 lists the reserve, 9 the second list, and 68 goes city by city with attackers before
    // defenders: 3 and 4 from index 0, then 5 from index 67. Any attackers-first order would give
    // 3, 5, 4. The unknown flag 5 falls back to the reserve.
    const std::pair<int, std::vector<int>> cases[]
        = { { 0, { 1 } }, { 9, { 2 } }, { 68, { 3, 4, 5 } }, { 5, { 1 } } };
    for (const auto& [from, ids] : cases) {
        SCOPED_TRACE(from);
        // Each call fills the list anew: the last case expects a single entry right after one with
        // three.
        QbMyHome::fillYobiRoleList(from);
        std::vector<int> listed;
        for (const auto& record : G_aRoleDataYobi)
            listed.push_back(record->getValueByName("m_nID"));
        EXPECT_EQ(listed, ids);
    }
}

TEST_F(HomeWorldTest, RestPlaysThreeEffectsThenGivesTheMenusBack)
{
    ASSERT_EQ(m_home->stageScript().createRoleByCSV(0, -5), 0);
    PlayerV2* own = m_home->stageScript().figure(0);
    own->setScale(1.0f);
    own->setContentSize(platform::Size(40.0f, 80.0f));
    own->setPosition(platform::Vec2(200, 100));
    // Kind 9 sits 10 pixels above the figure's top.
    m_home->setEff(9, 0, -1, -1);
    // The figure stands at y 100 and is 80 high, so 100 + 80 + 10 = 190. Across, the effect sits
    // at the middle: 200 + 40 / 2 = 220. Kind 6 goes 10 below the figure's foot instead, at 90.
    EXPECT_FLOAT_EQ(partOf<QbEffect>(m_home)->getPositionY(), 190.0f);
    EXPECT_FLOAT_EQ(partOf<QbEffect>(m_home)->getPositionX(), 220.0f);
    m_home->setEff(6, 0, -1, -1);
    EXPECT_FLOAT_EQ(partOf<QbEffect>(m_home)->getPositionY(), 90.0f);

    m_home->setMenuEnabled(false);
    m_home->toSleepQB(m_home->area());
    std::vector<int> kinds { partOf<QbEffect>(m_home)->getKind() };
    // Each reported end starts the next effect: the first end brings 18, the second 12. The third
    // starts none and frees the menus, which is why no kind is read after it.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(menusEnabled());
        m_home->showEffEnd(hometest::tagged(1).get());
        if (i < 2)
            kinds.push_back(partOf<QbEffect>(m_home)->getKind());
    }
    EXPECT_EQ(kinds, (std::vector<int> { 17, 18, 12 }));
    EXPECT_TRUE(menusEnabled());
}

TEST_F(HomeWorldTest, SceneRoleReplyPlacesFiguresForTheRecordsWithARole)
{
    // Goes out to area 14 first, so that each call makes a fresh entry into area 5 even when the
    // scene already stands there, and a new role request with it.
    const auto enter = [&](const std::string& replyText) {
        m_server.reply(kRolePath, reply(replyText));
        m_home->toSceneQb(14, false);
        m_home->toSceneQb(5, false);
        return qbtest::stepUntil([&] { return m_home->isRoleListReady(); });
    };
    // Six fields: the balances, no exit, no figure.
    ASSERT_TRUE(enter("0^^5000^3000^^e"));
    EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P1"), 5000);
    EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P2"), 3000);
    EXPECT_TRUE(m_home->forcedExits().empty());
    EXPECT_TRUE(m_home->areaFigures().empty());
    EXPECT_TRUE(menusEnabled());

    // Two records, each a field of its own. The first one's member has role 0 and gets no figure;
    // the second one's has role 3 and stands 50 and 60 from the corner.
    const std::string records
        = "Boss_T_0_0_3_5_6_7__1_1_4#Ann_0_20_1_300_40_cap^Bob_T_50_60_2_5_6_7__1_1_4#Bo_3_20_1_300_40_cap";
    // With ARMY_P19 at 1 the exits named in the reply are dropped; at 0 the field "14_15" becomes
    // the exits 14 and 15.
    for (int passed : { 1, 0 }) {
        SCOPED_TRACE(passed);
        shQbEvn.setIntegerForKey("ARMY_P19", passed);
        ASSERT_TRUE(enter("0^^1^2^14_15^" + records + "^e"));
        ASSERT_EQ(m_home->areaFigures().size(), 1u);
        EXPECT_EQ(m_home->areaFigures()[0]->getTag(), 3001);
        EXPECT_FLOAT_EQ(m_home->areaFigures()[0]->getPositionX(), QbFunc::leftTopDesion().x + 50.0f);
        const std::vector<int> exits = passed == 1 ? std::vector<int> {} : std::vector<int> { 14, 15 };
        EXPECT_EQ(m_home->forcedExits(), exits);
        // Figure 0 stands for record 1: it is no boss of record 0.
        EXPECT_EQ(m_home->bossFigure(0), nullptr);
    }
    // An area figure counts no training and hands the end of its actions to the stage script:
    // an action tagged 200 moves the script on one step, any other tag does not.
    PlayerV2* figure = m_home->areaFigures()[0].get();
    EXPECT_EQ(figure->m_nSingleExpTotal, -1);
    const int step = m_home->stageScript().index();
    figure->setCombiTag(5);
    figure->exeCallBackFunc();
    EXPECT_EQ(m_home->stageScript().index(), step);
    figure->setCombiTag(StageScript::kActionEndTag);
    figure->exeCallBackFunc();
    EXPECT_EQ(m_home->stageScript().index(), step + 1);
    // Roles the role table has no row for stand for nothing a player could tap or beat: their
    // records are kept, but no figure guards the exits.
    ASSERT_TRUE(
        enter("0^^1^2^14^Cid_T_0_0_3_5_6_7__1_1_4#Ci_41_20_1_300_40_cap^Dan_T_0_0_3_5_6_7__1_1_4#Da_-4_20_1_"
              "300_40_cap^e"));
    // Role 41 is one past the last row SetUp writes and -4 lies before the first, so both records
    // remain and neither gets a figure.
    EXPECT_EQ(G_aBossData.size(), 2u);
    EXPECT_TRUE(m_home->areaFigures().empty());
}

TEST_F(HomeWorldTest, MapAnswerByUseFlagAndCode)
{
    ASSERT_EQ(QbFunc::readCityM(hometest::cityList(6).c_str()), 0);
    struct Case {
        int tag;
        int area;
        int city;
    };
    // 9 and codes below 1000 only close; the war map's cities ask the city war question (its own tests).
    const Case cases[]
        = { { 2005, 45, 6 }, { 1005, 45, 6 }, { 8, 2, 0 }, { 10009, 2, 0 }, { 500, 2, 0 }, { 1068, 2, 0 } };
    m_server.reply(kCityPath, reply("0^ok^^7^8"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Back to no visited city and area 2, so that each answer is judged from the same start.
        m_home->setVisitedCity(0);
        m_home->toSceneQb(2, false);
        m_home->setPopupShown(true);
        // Codes 1005 and 2005 both lead to city 6: the part after the thousands counts from 0, so
        // 5 stands for the sixth city. For 1068 the list of six cities has no entry, and the scene
        // stays in area 2.
        m_home->popButtonCallMap(hometest::tagged(c.tag).get());
        EXPECT_EQ(m_home->area(), c.area);
        EXPECT_EQ(m_home->visitedCity(), c.city);
        EXPECT_FALSE(m_home->isPopupShown());
        // Waits for the city request to finish, so the next case does not start with an exchange
        // still under way.
        ASSERT_TRUE(qbtest::stepUntil([&] { return !m_home->isStatusShown(); }));
    }
}

TEST_F(HomeWorldTest, MapAnswerWithoutANodeClosesTheMapAndStays)
{
    ASSERT_EQ(QbFunc::readCityM(hometest::cityList(6).c_str()), 0);
    m_server.reply(kCityPath, reply("0^ok^^7^8"));
    struct Case {
        int area;
        int city;
    };
    // Going home from either would be allowed: the answer must be the close (9), not home (8).
    for (const Case c : { Case { 1, 0 }, Case { 45, 6 } }) {
        SCOPED_TRACE(c.area);
        m_home->setVisitedCity(c.city);
        m_home->toSceneQb(c.area, false);
        ASSERT_TRUE(qbtest::stepUntil([&] { return !m_home->isStatusShown(); }));
        // Settled first, since "stays where it was" proves nothing if the scene never got to the
        // area.
        ASSERT_EQ(m_home->area(), c.area);
        m_home->showMap(0);
        QbMap* map = childOf<QbMap>();
        ASSERT_NE(map, nullptr);
        ASSERT_FALSE(menusEnabled());
        // A null sender is an accepted input here and counts as the plain close. The map is gone
        // after this call, so it is looked up again and the old pointer is not touched.
        map->buttonCallback(nullptr);
        EXPECT_EQ(childOf<QbMap>(), nullptr);
        EXPECT_EQ(m_home->area(), c.area);
        EXPECT_EQ(m_home->visitedCity(), c.city);
        EXPECT_FALSE(m_home->isPopupShown());
        EXPECT_TRUE(menusEnabled());
    }
}

TEST_F(HomeWorldTest, BuildingPictureNamesByLevel)
{
    // The stored key counts buildings from 1, so this is the level of building 2. The second
    // picture set counts the same way: building 2 at level 3 is "cy02_03" in the first and
    // "ct03_03" in the second.
    shQbEvn.setIntegerForKey("QB_CITY_LV_3", 3);
    // A level below 0 is the building's current one; a level never stored reads as 1.
    struct Case {
        int building;
        int level;
        const char* name;
        const char* name02;
    };
    const Case cases[] = { { 2, -1, "cy02_03", "ct03_03" }, { 2, 0, "cy00_00", "cy00_00" },
        { 4, 2, "cy04_02", "ct05_02" }, { 5, -1, "cy05_01", "ct06_01" }, { 5, -7, "cy05_01", "ct06_01" },
        { 9, -1, nullptr, "cy00_00" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.building) + "/" + std::to_string(c.level));
        // A null name means the first set is not checked for this row; comparing a string with a
        // null pointer would be undefined.
        if (c.name) {
            EXPECT_EQ(m_home->getBuildingPicName(c.building, c.level), c.name);
        }
        EXPECT_EQ(m_home->getBuildingPicName02(c.building, c.level), c.name02);
    }
}

TEST_F(HomeWorldTest, BuildingPositionsAndSecondTitlesByLevel)
{
    shQbEvn.setIntegerForKey("QB_CITY_LV_3", 3);
    // The picture stands at the same offset at every level, the current one included.
    for (int level : { -1, 1, 2, 3 }) {
        SCOPED_TRACE(level);
        EXPECT_EQ(QbMyHome::getBuildingPos02(2, level), platform::Vec2(-298, -37));
        EXPECT_EQ(QbMyHome::getBuildingPos02(8, level), platform::Vec2(26, 45));
        EXPECT_EQ(QbMyHome::getBuildingPos02(9, level), platform::Vec2());
    }
    // The second title table: higher and warmer by level; a level below 0 is the building's
    // own (building 2 stands at 3, building 5 was never built up and reads as 1).
    struct Case {
        int building;
        int level;
        platform::Vec2 position;
        platform::Color3B colour;
    };
    const platform::Color3B white = platform::Color3B::White;
    // For building 2 the title rises 8 pixels a level: 10, 18, 26. The levels 0 and 4 and the
    // buildings 9 and -1 lie outside the table and give the zero position in white.
    const Case cases[] = { { 2, 1, { -312, 10 }, white }, { 2, 2, { -312, 18 }, { 153, 255, 153 } },
        { 2, 3, { -312, 26 }, { 255, 204, 0 } }, { 2, -1, { -312, 26 }, { 255, 204, 0 } },
        { 5, -1, { -90, -200 }, white }, { 0, 3, { 268, -108 }, { 255, 204, 0 } }, { 2, 0, {}, white },
        { 2, 4, {}, white }, { 9, 1, {}, white }, { -1, -1, {}, white } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.building) + "/" + std::to_string(c.level));
        // A colour that no row expects, so the call must write the colour itself, also for a
        // building or level outside the table.
        platform::Color3B colour { 1, 2, 3 };
        EXPECT_EQ(m_home->getTitlePos02(c.building, colour, c.level), c.position);
        EXPECT_EQ(colour, c.colour);
    }
}

TEST_F(HomeWorldTest, LocalRolesAndForcedFootDoNothing)
{
    m_home->toSceneQb(1, false);
    addBoss(7, 300, 200);
    // The foot bar hidden, as its switch leaves it.
    QbFunc::setGInt(IntSlot::FootShown, 1);
    m_home->setFootVisableByGInt();
    // Puts the core's state, the area, the figure count, the menus, the popup flag and each
    // child's visibility into one text, so a change in one of them shows as a difference between
    // two strings.
    const auto snapshot = [&] {
        std::string text = qbtest::coreState() + "|" + std::to_string(m_home->area()) + "|"
            + std::to_string(m_home->areaFigures().size()) + "|" + std::to_string(menusEnabled()) + "|"
            + std::to_string(m_home->isPopupShown()) + "|" + std::to_string(m_home->getChildrenCount());
        for (platform::Node* child : m_home->getChildren())
            text += child->isVisible() ? "v" : "h";
        return text;
    };
    const std::string before = snapshot();
    for (int area : { 1, 2, 18, 45 })
        m_home->setRolesWithLocal(area);
    // The foot bar is hidden at this point, so a call that did take effect would turn its "h" into
    // a "v".
    m_home->setFootVisableForce(true);
    m_home->setFootVisableForce(false);
    platform::TestDriver::stepFrames(1);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(HomeWorldTest, SecondMainRoleOfArea18TalksTwiceThenOpensTheTeamList)
{
    shQbEvn.setIntegerForKey("AM_OLDID2", 7);
    QbFunc::setGString(StringSlot::RoleTalk, "hello from two");
    m_home->toSceneQb(18, false);
    for (int slot : { 1, 2 }) {
        SCOPED_TRACE(slot);
        ASSERT_EQ(m_home->stageScript().createRoleByCSV(slot, -7), 0);
        m_home->roleClicked(slot);
        ASSERT_NE(popupIn(m_home), nullptr);
        EXPECT_EQ(popupIn(m_home)->getMsgList().front()->getRawText(), "hello from two");
        closePopups();
        // Tag 2003 closes the first talk. What follows depends on the slot of the role clicked,
        // which the scene remembers from roleClicked.
        m_home->talkCallback(hometest::tagged(2003).get());
        if (slot == 1) {
            // Slot 1's own second dialogue, whose close opens the fight-team list of the defence.
            ASSERT_NE(popupIn(m_home), nullptr);
            closePopups();
            m_home->talkCallback(hometest::tagged(2004).get());
            EXPECT_NE(childOf<QbRoleList>(), nullptr);
            childOf<QbRoleList>()->removeFromParentAndCleanup(true);
            // The list was removed without its own close, so the callback is run by hand to free
            // the scene for the second round.
            m_home->showRoleListCallback(hometest::tagged(9).get());
            // Makes slot 1 anew as another role, so that in the next round slot 2 alone holds the
            // second main role.
            m_home->stageScript().createRoleByCSV(1, -3);
        } else {
            // Slot 2 has no second dialogue: the scene is not left waiting for one.
            EXPECT_EQ(popupIn(m_home), nullptr);
            EXPECT_FALSE(m_home->isPopupShown());
            EXPECT_TRUE(menusEnabled());
        }
    }
    // Elsewhere the second main role opens the list at once; the own figure opens list 1.
    m_home->toSceneQb(1, false);
    m_home->stageScript().createRoleByCSV(2, -7);
    m_home->roleClicked(2);
    EXPECT_NE(childOf<QbRoleList>(), nullptr);
}
