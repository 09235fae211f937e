// The city action dispatch: the tables by list, code and city, the screens they really open, the slot-69
// rule, the close callbacks, and the city war question's prices, outcomes, quiz and answers over real HTTP.
#include "home/CityDispatch.h"

#include "HomeFixture.h"
#include "core/QbEnv.h"
#include "core/QbSetSceneV2.h"
#include "home/QbMap.h"
#include "model/QbCampData.h"
#include "model/QbCityData.h"
#include "model/QbFuncRecords.h"
#include "model/QbRoleData.h"
#include "screens/QbCityInfoRank.h"
#include "screens/QbInfoRank.h"
#include "screens/QbInfoSceneV2.h"
#include "screens/QbMyInfoSceneV2.h"
#include "screens/QbRoleList.h"
#include "screens/QbShopV2.h"
#include "screens/QbToolShopV2.h"
#include "screens/QbYobiRoleList.h"

#include <algorithm>
#include <gtest/gtest.h>

using K = CityActionKind;

// Checks buildingAction as a pure table, without a scene. Whole actions are compared, so a row
// also fixes the members it leaves out at their defaults, and an empty action means that nothing
// is to be done.
TEST(CityDispatchTable, EachListCodeAndCityGivesOneAction)
{
    struct Case {
        int list;
        int code;
        bool abroad;
        CityAction action;
    };
    const Case cases[] = {
        // The same list and code at home and abroad.
        { 3001, 9001, false, { K::SignIn } },
        { 3001, 9001, true, { K::Occupation } },
        { 3000, 9001, false, { K::WorldMap, 0 } },
        { 3000, 9001, true, { K::RoleList, 2000, true } },
        { 3000, 9003, true, { K::LeaveCity } },
        { 3000, 9006, false, { K::EndGame } },
        { 3001, 9002, false, { K::Move, 3 } },
        { 3001, 9015, false, { K::DeleteAccountQuestion } },
        { 3001, 9016, false, {} },
        // List 3002 ends at 9010; 9008 and 9009 are both the account page.
        { 3002, 9008, false, { K::AccountWeb } },
        { 3002, 9009, false, { K::AccountWeb } },
        { 3002, 9010, false, { K::ArmySync } },
        { 3002, 9011, false, {} },
        { 3002, 9001, true, {} },
        { 3003, 9001, false, { K::EquShop } },
        { 3003, 9004, false, { K::OreShop } },
        { 3003, 9001, true, { K::FixQuestion, 3 } },
        { 3004, 9001, false, { K::Move, 25 } },
        { 3005, 9002, false, { K::FixQuestion, 5 } },
        { 3005, 9001, true, {} },
        // The camp list's buttons are camps in order, at home only.
        { 3006, 9001, false, { K::Camp, 0 } },
        { 3006, 9016, false, { K::Camp, 15 } },
        { 3006, 9000, false, {} },
        { 3006, 9001, true, {} },
        { 3007, 9001, false, { K::WorldMap, 1 } },
        { 3007, 9006, false, { K::Ranking, 101 } },
        { 3007, 9003, true, { K::CityRanking, 1 } },
        { 3007, 9004, true, { K::CityRanking, 20 } },
        { 3007, 9002, true, { K::RoleList, 100, true } },
        { 3008, 9004, false, { K::PickThing } },
        { 3008, 9002, true, { K::FixQuestion, 9 } },
        { 3009, 9001, false, {} },
        { 2999, 9001, true, {} },
    };
    for (const Case& c : cases) {
        // Names the failing row in the output, since all rows share one expectation.
        SCOPED_TRACE(testing::Message() << c.list << " " << c.code << (c.abroad ? " abroad" : " home"));
        EXPECT_EQ(buildingAction(c.list, c.code, c.abroad), c.action);
    }
}

// The figure lists, side bar and head bar reuse the same codes, so the function asked decides the
// meaning: 9901 is a sign-in in list 2007, the go-home question on the side bar and the level-up
// question on the head bar.
TEST(CityDispatchTable, FigureListsAndBars)
{
    struct Case {
        int list;
        int code;
        CityAction action;
    };
    const Case lists[] = {
        { 2007, 9901, { K::SignIn } },
        { 2020, 9901, { K::Chat, 34 } },
        { 2021, 9901, { K::Chat, 33 } },
        { 2039, 9901, { K::Chat, 33 } },
        { 2022, 9901, { K::KamiShop } },
        { 2024, 9901, { K::EquShop } },
        { 2025, 9902, { K::PayTipQuestion } },
        { 2021, 9903, { K::BossBattle } },
        { 2007, 9905, {} },
        { 2030, 9901, {} },
        // Closing works on any list, a building list too.
        { 2030, 9904, { K::Close } },
        { 3001, 9904, { K::Close } },
    };
    for (const Case& c : lists) {
        SCOPED_TRACE(testing::Message() << c.list << " " << c.code);
        EXPECT_EQ(figureListAction(c.list, c.code), c.action);
    }
    // The last row, 9907, is one past the side bar's codes and must give the empty action, as 9902
    // does for the head bar below.
    const std::pair<int, CityAction> side[] = { { 9901, { K::GoHomeQuestion } },
        { 9902, { K::InfoBoard, 15 } }, { 9903, { K::DiamondStore } }, { 9904, { K::Settings } },
        { 9905, { K::Share } }, { 9906, { K::WebPage, 703 } }, { 9907, {} } };
    for (const auto& [code, action] : side)
        EXPECT_EQ(sideBarAction(code), action) << code;
    EXPECT_EQ(headBarAction(9901), (CityAction { K::ArmyLevelUpQuestion }));
    EXPECT_EQ(headBarAction(9902), CityAction {});
}

namespace {

// A city record whose garrison's main role and its level are given.
std::string garrisonCity(int id, int level, int mainRole, int mainLevel)
{
    // Every field starts as "1", so the record has its forty fields and the lines below replace
    // only those that the tests look at.
    std::vector<std::string> fields(40, "1");
    fields[0] = std::to_string(id);
    // The three fields get the same text, so a message shows "Town2" for city 2 whichever of them
    // it uses.
    fields[1] = fields[2] = fields[3] = "Town" + std::to_string(id);
    fields[17] = std::to_string(level);
    fields[38] = std::to_string(mainRole);
    fields[39] = std::to_string(mainLevel);
    return modeltest::joined(fields, '_');
}

// Enters the home scene with known texts for each test. A test usually takes children() as a
// snapshot, sends a code to the scene, looks at what was added through takeOpened() or openedOf(),
// and calls free() before the next step.
class CityDispatchTest : public HomeFixture {
protected:
    static constexpr const char* kCityTeamPath = "/qb/etdcity.php";
    static constexpr const char* kWrongPath = "/qb/wrong.php";

    void SetUp() override
    {
        HomeFixture::SetUp();
        // The path rows end in ".bak" while the test server answers at the same paths without it,
        // so a request arrives only if that ending is cut. The message rows are short and
        // distinct, so the text shown tells which message was chosen and what was filled in.
        const std::pair<int, const char*> rows[] = { { 908, "/qb/etdcity.php.bak" },
            { 1269, "/qb/etd.php.bak" }, { 490, "/qb/camp.php.bak" }, { 50, "Attack" }, { 51, "Cancel" },
            { 651, "finding" }, { 176, "no heads" }, { 182, "unknown city" }, { 226, "outsider" },
            { 227, "one of ours" }, { 180, "take %s from %s lv%d (%s) for %d and %d" },
            { 181, "short for %s %s lv%d (%s): %d and %d" }, { 184, "beware %s: %s lv%d (%s) %d %d then %s" },
            { 261, "quiz %s %s %d %s %d %d: %s" } };
        for (const auto& [row, text] : rows)
            setRow(row, text);
        startCore();
        // Set to the current second before the home is entered, so the last sync counts as just
        // done.
        HomeEntry::s_lastSyncSecond = static_cast<std::uint64_t>(QbFunc::getSecondQB());
        m_home = enterHome();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use m_home
        // without checking it.
        ASSERT_NE(m_home, nullptr);
    }

    // Replaces the roles with one per level, with ids from 5 upwards and the fight flag at 1. An
    // empty list leaves no roles at all.
    static void setRoles(const std::vector<int>& levels)
    {
        G_aRoleData.clear();
        for (std::size_t i = 0; i < levels.size(); ++i) {
            G_aRoleData.push_back(makeRecord<QbRoleData>());
            // A failed assertion here leaves only this helper, not the test that called it; the
            // test is still marked as failed.
            ASSERT_GE(G_aRoleData.back()->readSaveDataFromString200(
                          modeltest::roleText({ { "m_nID", 5 + static_cast<int>(i) }, { "m_nFightFlag", 1 },
                              { "m_nLevel", levels[i] } })),
                0);
        }
    }

    // Replaces the cities with ids 1 to 3, alike in level and in their main role's level, so a
    // test may ask for any of them and city 4 is the first unknown one.
    static void setCity(int level, int mainLevel)
    {
        G_aCityData.clear();
        for (int id = 1; id <= 3; ++id) {
            G_aCityData.push_back(makeRecord<QbCityData>());
            ASSERT_EQ(G_aCityData.back()->readDataFromString(garrisonCity(id, level, 3, mainLevel)), 0);
        }
    }

    // Brings the scene back to its usable state between steps: no popups, popup flag down, menu
    // on. Screens that are not popups stay, so they have to be removed first.
    void free()
    {
        for (PopMsgLayer* popup : screentest::popupsIn(m_home))
            popup->removeFromParentAndCleanup(true);
        m_home->setPopupShown(false);
        m_home->setMenuEnabled(true);
    }

    // A copy of the pointers, not the live list, so it still shows the former state after a screen
    // was added. It holds no references and serves only for comparing.
    std::vector<platform::Node*> children() const
    {
        return { m_home->getChildren().begin(), m_home->getChildren().end() };
    }

    // The child that was not there before, removed again, described by its class name.
    std::string takeOpened(const std::vector<platform::Node*>& before)
    {
        // Only the first new child is reported. Removing it changes the list being walked, which
        // is why the function returns straight afterwards.
        for (platform::Node* child : m_home->getChildren()) {
            if (std::find(before.begin(), before.end(), child) != before.end())
                continue;
            // Holds a reference of its own, so the node stays alive through its removal from the
            // parent.
            platform::RefPtr<platform::Node> opened(child);
            const std::string described = opened->describe();
            opened->removeFromParentAndCleanup(true);
            // Keeps the text up to the first space or bracket, which is the class name; a
            // description with neither is returned whole.
            return described.substr(0, described.find_first_of(" ("));
        }
        return "nothing";
    }

    // The child of the type that was not there before.
    template <class T> T* openedOf(const std::vector<platform::Node*>& before) const
    {
        // Unlike takeOpened(), this skips new children of other types and leaves the one found in
        // the scene, so the caller has to remove it.
        for (platform::Node* child : m_home->getChildren())
            if (std::find(before.begin(), before.end(), child) == before.end())
                if (auto* found = dynamic_cast<T*>(child))
                    return found;
        return nullptr;
    }

    QbMyHome* m_home = nullptr;
};

} // namespace

// Sends codes to the live scene and checks three things for each: the class of the screen that was
// added, the popup flag, and the menu, which must be off exactly while something is open.
TEST_F(CityDispatchTest, BuildingAndFigureCodesOpenTheRealScreens)
{
    struct Case {
        int list;
        int code;
        int city; // 0 at home
        const char* screen;
        // True for all rows that open something; only the two "nothing" rows turn it off.
        bool busy = true;
    };
    const Case cases[] = {
        { 3000, 9001, 0, "QbMap" },
        { 3002, 9001, 0, "QbRoleList" },
        { 3002, 9003, 0, "QbYobiRoleList" },
        { 3001, 9003, 0, "QbInfoSceneV2" },
        { 3007, 9002, 0, "QbInfoRank" },
        { 3007, 9004, 0, "QbMyInfoSceneV2" },
        { 3003, 9002, 0, "QbToolShopV2" },
        { 3003, 9003, 0, "QbShopV2" },
        { 3003, 9001, 0, "QbEquShopV2" },
        { 3003, 9004, 0, "QbOreShopV2" },
        { 3001, 9012, 0, "QbMyOre" },
        { 3001, 9013, 0, "QbBuyDiamond" },
        { 3001, 9015, 0, "PopMsgLayer" },
        { 3005, 9001, 0, "PopMsgLayer" },
        { 3000, 9001, 2, "QbRoleList" },
        { 3007, 9003, 2, "QbCityInfoRank" },
        { 3007, 9005, 2, "QbMyInfoSceneV2" },
        { 3001, 9002, 2, "PopMsgLayer" },
        // Nothing to open: the scene stays usable.
        { 3002, 9011, 0, "nothing", false },
        { 3005, 9001, 2, "nothing", false },
    };
    // The cities have to be known before the rows that visit city 2.
    ASSERT_EQ(QbFunc::readCityM(hometest::cityList(3).c_str()), 0);
    std::vector<platform::Node*> before;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.list << " " << c.code << " city " << c.city);
        m_home->setVisitedCity(c.city);
        // Raised beforehand, as it is while the list is open. A code that opens nothing must
        // therefore lower the flag itself, or the scene would stay blocked.
        m_home->setPopupShown(true);
        before = children();
        m_home->getMsgFromListBtnCity(c.list, c.code);
        // The flag and the menu are read while the new screen is still there, before takeOpened()
        // removes it.
        EXPECT_EQ(m_home->isPopupShown(), c.busy);
        EXPECT_EQ(m_home->areaMenu(0)->isEnabled(), !c.busy);
        EXPECT_EQ(takeOpened(before), c.screen);
        free();
    }
    // The role list abroad carries the visited city in its use flag.
    m_home->setVisitedCity(2);
    before = children();
    m_home->getMsgFromListBtnCity(3007, 9002);
    auto* roles = openedOf<QbRoleList>(before);
    ASSERT_NE(roles, nullptr);
    // 102 is the 100 that the table gives for this entry plus the visited city, 2.
    EXPECT_EQ(roles->getUseFlag(), 102);
    roles->removeFromParentAndCleanup(true);
    free();
    // A figure's shop opens the same shop; its close code only frees the scene.
    m_home->setVisitedCity(0);
    before = children();
    m_home->getMsgFromListBtn(2022, 9901);
    EXPECT_EQ(takeOpened(before), "QbShopV2");
    free();
    // Put into the busy state by hand, so the checks below show that the close code really undoes
    // it.
    m_home->setPopupShown(true);
    m_home->setMenuEnabled(false);
    before = children();
    m_home->getMsgFromListBtn(2022, 9904);
    EXPECT_EQ(takeOpened(before), "nothing");
    EXPECT_FALSE(m_home->isPopupShown());
    EXPECT_TRUE(m_home->areaMenu(0)->isEnabled());
    // The side bar's store and the head bar's level-up question.
    before = children();
    m_home->getMsgFromSideBar(9903);
    // free() had lowered the flag, so the side bar's own handling must have raised it.
    EXPECT_TRUE(m_home->isPopupShown());
    EXPECT_EQ(takeOpened(before), "QbBuyDiamond");
    free();
    before = children();
    m_home->getMsgFromHeader(9901);
    EXPECT_EQ(takeOpened(before), "PopMsgLayer");
    free();
}

TEST_F(CityDispatchTest, BuildingActionsRunWithSlot69AtOneAndCloseOnlyFrees)
{
    ASSERT_EQ(QbFunc::readCityM(hometest::cityList(3).c_str()), 0);
    struct Case {
        int list;
        int code;
        int slot69;
    };
    // Only the city ranking's second entry abroad leaves it at 20; a code no table names still sets 1.
    const Case cases[] = { { 3007, 9003, 1 }, { 3007, 9004, 20 }, { 3001, 9002, 1 }, { 3002, 9001, 1 } };
    m_home->setVisitedCity(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // 7 is neither of the expected values, so a code that leaves the slot untouched cannot
        // pass.
        QbFunc::setGInt(IntSlot::AttackFactor, 7);
        const std::vector<platform::Node*> before = children();
        m_home->getMsgFromListBtnCity(c.list, c.code);
        EXPECT_EQ(QbFunc::getGInt(IntSlot::AttackFactor), c.slot69);
        (void)takeOpened(before);
        free();
    }
    // 9099 frees the scene and touches nothing else.
    QbFunc::setGInt(IntSlot::AttackFactor, 7);
    m_home->setPopupShown(true);
    m_home->setMenuEnabled(false);
    const std::vector<platform::Node*> before = children();
    m_home->getMsgFromListBtnCity(3001, 9099);
    // An equal number of children is enough to show that no screen was added.
    EXPECT_EQ(m_home->getChildren().size(), before.size());
    EXPECT_FALSE(m_home->isPopupShown());
    EXPECT_TRUE(m_home->areaMenu(0)->isEnabled());
    EXPECT_EQ(QbFunc::getGInt(IntSlot::AttackFactor), 7);
}

// With a single camp in the list, 9002 means index 1 and lies past its end, so the number stays 0.
// 9001 means index 0 and stores that record's own number, 41, not the index.
TEST_F(CityDispatchTest, CampButtonPicksOnlyACampTheListHas)
{
    G_aCampData.push_back(makeRecord<QbCampData>());
    ASSERT_EQ(G_aCampData.back()->readDataFromString("41_North camp"), 0);
    // The camp request is answered with a refusal, as the test is only about which number gets
    // stored.
    m_server.reply("/qb/camp.php", reply("1201^closed"));
    m_home->setVisitedCity(0);
    m_home->getMsgFromListBtnCity(3006, 9002);
    // Checked before the valid button is pressed, as afterwards the slot would hold 41 either way.
    EXPECT_EQ(QbFunc::getGInt(IntSlot::CampNo), 0);
    m_home->getMsgFromListBtnCity(3006, 9001);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::CampNo), 41);
}

TEST_F(CityDispatchTest, RevengeAndCityRankingChoicesFetchTheEnemyWithTheScreensCosts)
{
    m_server.reply("/qb/etd.php", reply("1201^gone"));
    // Two different figures, so the pending fee below also proves their order: money first, then
    // seconds.
    QbFunc::setGInt(IntSlot::OpponentCostMoney, 300);
    QbFunc::setGInt(IntSlot::OpponentCostSeconds, 40);
    // The player information's revenge (88) waits 0.1 s; any other tag only frees the scene.
    m_home->setPopupShown(true);
    m_home->popShowInfoMySelfCallBack(hometest::tagged(87).get());
    EXPECT_FALSE(m_home->isPopupShown());
    EXPECT_TRUE(bodies("/qb/etd.php").empty());
    m_home->popShowInfoMySelfCallBack(hometest::tagged(88).get());
    // The extra brackets keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(m_home->pendingFee(), (std::array<int, 2> { 300, 40 }));
    EXPECT_EQ(QbFunc::getGInt(IntSlot::OpponentSource), 8);
    // The fee and source are set at once, but no request may have gone out yet; it leaves only
    // when the steps below let the wait run out.
    EXPECT_TRUE(bodies("/qb/etd.php").empty());
    ASSERT_TRUE(qbtest::stepUntil([&] { return bodies("/qb/etd.php").size() == 1; }));
    // Waits for the refusal to be shown, so its popup is there for free() to remove and does not
    // turn up during the next part.
    ASSERT_TRUE(qbtest::stepUntil([] { return !shownPopupText().empty(); }));
    free();
    // The city ranking's fight (89) asks at once.
    m_home->popShowCityInfoRankCallBack(hometest::tagged(89).get());
    EXPECT_EQ(QbFunc::getGInt(IntSlot::OpponentSource), 9);
    // The server's list still holds the revenge request, so the second entry is this one.
    EXPECT_TRUE(qbtest::stepUntil([&] { return bodies("/qb/etd.php").size() == 2; }));
}

// The price is base money times city level times heads, 100 * 2 * 6 = 1200, and food is three
// quarters of it, 900. The rows then change one condition at a time to reach each outcome.
TEST_F(CityDispatchTest, CityWarPriceAndOutcomeByHeadsBalanceQuizMarkAndLevels)
{
    QbFunc::setGInt(IntSlot::BaseMoney, 100);
    struct Case {
        const char* name;
        std::vector<int> levels;
        int mainLevel;
        long long money;
        long long food;
        int quizMark;
        std::string text;
        // A refusal has one button and an offer two. The quiz has eight, one more than its
        // answers, which are numbered 0 to 6.
        int buttons;
        const char* colour; // of every laid-out piece: an offer blue, a refusal red
    };
    constexpr const char* kOffer = "0,153,204";
    constexpr const char* kRefusal = "255,0,0";
    // Levels 9, 10 and 25 are 1 + 2 + 3 heads: at city level 2, 1200 and 900.
    const Case cases[] = {
        { "no roles", {}, 20, 5000, 5000, 0, "no heads", 1, kRefusal },
        { "exact balance", { 9, 10, 25 }, 30, 1200, 900, 0,
            "take Town2 from  lv30 (outsider) for 1200 and 900", 2, kOffer },
        { "money short by one", { 9, 10, 25 }, 30, 1199, 900, 0,
            "short for Town2  lv30 (outsider): 1200 and 900", 1, kRefusal },
        { "food short by one", { 9, 10, 25 }, 30, 1200, 899, 0,
            "short for Town2  lv30 (outsider): 1200 and 900", 1, kRefusal },
        { "six levels above", { 9, 10, 25 }, 31, 1200, 900, 0,
            "beware Town2:  lv31 (outsider) 1200 900 then Town2", 2, kOffer },
        { "quiz before the level check", { 9, 10, 25 }, 31, 1200, 900, 1,
            "quiz Town2  31 outsider 1200 900: ", 8, kOffer },
    };
    // A balance equal to the price is enough. Level 31 is six above the strongest role, 25, and
    // brings the warning, while 30 is five above and does not. The double space in the expected
    // texts is where the main role's name comes out empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setRoles(c.levels);
        setCity(2, c.mainLevel);
        shQbEvn.setIntegerForKey("ARMY_P1", c.money);
        shQbEvn.setIntegerForKey("ARMY_P2", c.food);
        shQbEvn.setIntegerForKey("ARMY_P26", c.quizMark);
        // A figure is selected first, so the 0 expected below shows that the question cleared it.
        m_home->selectFigure(4);
        m_home->askCityWar(2);
        EXPECT_TRUE(m_home->isPopupShown());
        EXPECT_EQ(QbFunc::getGInt(IntSlot::BattleCity), 2);
        EXPECT_EQ(QbFunc::getGString(StringSlot::OpponentId), "city2");
        EXPECT_EQ(m_home->selectedFigure(), 0);
        const std::string shown = shownPopupText();
        // Only the beginning is compared, because the quiz message goes on with the question and
        // its answers.
        EXPECT_EQ(shown.substr(0, c.text.size()), c.text);
        ASSERT_NE(popupIn(m_home), nullptr);
        EXPECT_EQ(popupIn(m_home)->getButtonCount(), c.buttons);
        const std::vector<std::string> colours = shownTextColours();
        EXPECT_FALSE(colours.empty());
        // Compares all pieces with a list of equal length filled with the expected colour. An
        // empty list would pass this, hence the check before it.
        EXPECT_EQ(colours, std::vector<std::string>(colours.size(), c.colour));
        // The fee is stored for refusals over money or food too. Without roles there is no price
        // to compare, so that row is left out.
        if (!c.levels.empty()) {
            EXPECT_EQ(m_home->pendingFee(), (std::array<int, 2> { 1200, 900 }));
        }
        const std::string quiz = QbFunc::getGString(StringSlot::QuizText);
        // With the mark at 0 the slot must be empty; otherwise it holds the quiz, whose last
        // answer is marked "#6:".
        EXPECT_EQ(quiz.empty(), c.quizMark == 0);
        if (c.quizMark > 0) {
            EXPECT_NE(quiz.find("#6:"), std::string::npos);
        }
        free();
    }
    // Cost 1 of 1001 gives 750: one head at base 1001, city level 1.
    QbFunc::setGInt(IntSlot::BaseMoney, 1001);
    setRoles({ 1 });
    setCity(1, 1);
    shQbEvn.setIntegerForKey("ARMY_P26", 0);
    m_home->askCityWar(1);
    EXPECT_EQ(m_home->pendingFee(), (std::array<int, 2> { 1001, 750 }));
    free();
}

// Follows the question through to its answers: an unknown city, an accepted attack and a wrong
// quiz answer, each ending with the scene freed for the next part.
TEST_F(CityDispatchTest, CityWarAnswersAndAnUnknownCity)
{
    QbFunc::setGInt(IntSlot::BaseMoney, 100);
    setRoles({ 9, 10, 25 });
    setCity(2, 30);
    shQbEvn.setIntegerForKey("ARMY_P1", 5000);
    shQbEvn.setIntegerForKey("ARMY_P2", 5000);
    // A city past the records is refused before anything is read or written.
    QbFunc::setGInt(IntSlot::BattleCity, 0);
    m_home->askCityWar(4);
    EXPECT_EQ(shownPopupText(), "unknown city");
    EXPECT_EQ(QbFunc::getGInt(IntSlot::BattleCity), 0);
    pressPopupButton(popupIn(m_home), 0);
    EXPECT_FALSE(m_home->isPopupShown());
    EXPECT_TRUE(m_home->areaMenu(0)->isEnabled());

    // The war map's answer for city 2 is the question; attacking asks for the city's team with its cost.
    m_server.reply(kCityTeamPath, reply("1201^closed"));
    // The flag is up as it is while the map is open, so the question has to appear although the
    // scene counts as busy.
    m_home->setPopupShown(true);
    m_home->popButtonCallMap(hometest::tagged(11001).get());
    EXPECT_EQ(shownPopupText().substr(0, 10), "take Town2");
    pressPopupButton(popupIn(m_home), 1);
    ASSERT_TRUE(qbtest::stepUntil([&] { return bodies(kCityTeamPath).size() == 1; }));
    // The carets on both sides make sure that these are whole neighbouring fields, money before
    // food, and not parts of longer numbers.
    EXPECT_NE(bodies(kCityTeamPath).front().find("^1200^900^"), std::string::npos);
    // Either text may end the request. Waiting for it keeps a late popup out of the quiz part
    // below.
    ASSERT_TRUE(qbtest::stepUntil(
        [] { return shownPopupText() == qbtest::kRefusedMessage || shownPopupText() == "closed"; }));
    free();

    // A wrong quiz answer reports kind 1 and the answer; at quiz mark 1 the game goes on.
    shQbEvn.setIntegerForKey("ARMY_P26", 1);
    m_server.reply(kWrongPath, reply("0^ok"));
    m_home->askCityWar(2);
    PopMsgLayer* popup = popupIn(m_home);
    ASSERT_NE(popup, nullptr);
    int wrong = -1;
    // Wrong answers are tagged 100 plus their number and the right one is not, so the first tag
    // found is a wrong answer: if answer 0 is right, the search goes on to 101.
    for (int i = 0; i < 7 && wrong < 0; ++i)
        if (popup->getMenuButton()->getChildByTag(100 + i))
            wrong = i;
    ASSERT_GE(wrong, 0);
    // Copied before the press, because the slot is emptied once the answer has been handled.
    const std::string quiz = QbFunc::getGString(StringSlot::QuizText);
    pressPopupButton(popup, 100 + wrong);
    ASSERT_TRUE(qbtest::stepUntil([&] { return bodies(kWrongPath).size() == 1; }));
    const FieldList report(bodies(kWrongPath).front(), '^');
    EXPECT_EQ(report.text(8), "1");
    EXPECT_EQ(report.text(10), quiz);
    // The report carries the answer's number, not the button's tag: tag 101 is sent as "1".
    EXPECT_EQ(report.text(11), std::to_string(wrong));
    // The reply has to arrive before the scene is freed, so the flag is waited for and the menu
    // and quiz text are checked after it.
    ASSERT_TRUE(qbtest::stepUntil([&] { return !m_home->isPopupShown(); }));
    EXPECT_TRUE(m_home->areaMenu(0)->isEnabled());
    EXPECT_TRUE(QbFunc::getGString(StringSlot::QuizText).empty());
}
