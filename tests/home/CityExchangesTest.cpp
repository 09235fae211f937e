// The city actions' exchanges over real HTTP: fault tables, the replies applied field by field,
// the upgrade reply's keys and building numbers, pick-up kinds, camp offers and teams, teleport,
// pay tip, occupation figures and account deletion; the questions that start them, opened by taps.
#include "HomeFixture.h"
#include "core/CsvUtil.h"
#include "core/QbEnv.h"
#include "home/CityPrices.h"
#include "home/QbBigBtnList.h"
#include "home/QbBtnList.h"
#include "home/QbHeadV2.h"
#include "home/QbSign.h"
#include "model/PlayerV2.h"
#include "model/QbRoleData.h"
#include "model/QbTeam.h"
#include "platform/KeyStore.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/ScrollView.h"
#include "platform/TestDriver.h"

#include <gtest/gtest.h>

namespace {

// Fixture for the tests below. SetUp() leaves a running core and an entered home scene in m_home.
// Most tests then go through exchange(), which sets one canned reply, starts one command and
// returns the popup text. Tests that open questions by taps call prepareTaps() and enterArea()
// first, since the tap helpers can only reach nodes that have pictures and a place on the screen.
class CityExchangesTest : public HomeFixture {
protected:
    // These are the paths on which the test server answers and records request bodies. The text
    // rows set in SetUp() hold the same paths with ".bak" appended, so a changed path has to be
    // changed in both places.
    static constexpr const char* kLevelUpPath = "/qb/lvup.php";
    static constexpr const char* kSignInPath = "/qb/signin.php";
    static constexpr const char* kPreCsPath = "/qb/precs.php";
    static constexpr const char* kPickPath = "/qb/pick.php";
    static constexpr const char* kCampPath = "/qb/camp.php";
    static constexpr const char* kCampDetailPath = "/qb/campd.php";
    static constexpr const char* kChatPath = "/qb/msg.php";
    static constexpr const char* kPayTipPath = "/qb/paytip.php";
    static constexpr const char* kOccuPath = "/qb/occu.php";
    static constexpr const char* kDeletePath = "/qb/del.php";
    static constexpr const char* kBuildUpPath = "/qb/buildup.php";
    static constexpr const char* kBuildFixPath = "/qb/buildfix.php";
    static constexpr const char* kTeamPath = "/qb/etd.php";
    // Area 21's keeper, whose list asks the pay tip.
    static constexpr int kKeeper = 26;
    // Goes into two places that must agree: cell 1 of each role row and the names of the frames
    // that prepareTaps() adds.
    static constexpr int kKeeperPicture = 12;

    void SetUp() override
    {
        // The base fixture is set up first; the text rows, the core and the scene build on it in
        // that order.
        HomeFixture::SetUp();
        const std::pair<int, const char*> rows[] = { { 468, "/qb/lvup.php.bak" },
            { 462, "/qb/signin.php.bak" }, { 1267, "/qb/precs.php.bak" }, { 194, "/qb/pick.php.bak" },
            { 490, "/qb/camp.php.bak" }, { 491, "/qb/campd.php.bak" }, { 195, "/qb/paytip.php.bak" },
            { 189, "/qb/occu.php.bak" }, { 92, "/qb/del.php.bak" }, { 202, "/qb/buildup.php.bak" },
            { 201, "/qb/buildfix.php.bak" }, { 1269, "/qb/etd.php.bak" }, { 50, "Yes" }, { 51, "Leave" },
            { 649, "No" }, { 93, "deleted" }, { 155, "too poor" }, { 156, "ready" }, { 157, "nobody" },
            { 372, "%d %d %d %d %d %d %d %d at %.2f" }, { 469, "level %d" }, { 922, "food %d" },
            { 923, "diamonds %d" }, { 924, "nothing %d" }, { 1310, "money %d" }, { 1133, "Hall" },
            { 1141, "Tower" }, { 1131, "keep" }, { 1126, "gate" }, { 1184, "%s of %s up" }, { 1169, "fire" },
            { 1305, "%s +%d" }, { 1187, "%s %s now %d" }, { 1015, "%s %s abroad %d" }, { 212, "wall" },
            { 1130, "stone" }, { 1258, "go for %d and %d" }, { 1264, "short of %d and %d" },
            { 266, "pay %d and %d, then %s" }, { 176, "no heads" }, { 1182, "%s %s to %d for %d (%d)" },
            { 1183, "short: %s %s to %d for %d (%d)" }, { 1180, "%s is at the top" }, { 1134, "Barracks" },
            { 1122, "army" }, { 1185, "fix %s %s for %d" }, { 1186, "cannot fix %s %s for %d" },
            { 1303, "train %s for %d" }, { 1304, "no training %s for %d" }, { 1167, "water" },
            { 172, "hunt for %d and %d" }, { 173, "no hunt for %d and %d" }, { 91, "delete the army?" },
            { 465, "level %d needs %d" }, { 466, "level %d for %d?" }, { 467, "Up" },
            { 908, "/qb/etdcity.php.bak" }, { 199, "/qb/equsync.php.bak" } };
        for (const auto& [row, text] : rows)
            setRow(row, text);
        startCore();
        // Set to the present second before the scene is entered, so the time since the last sync
        // counts from about zero when a test begins.
        HomeEntry::s_lastSyncSecond = static_cast<std::uint64_t>(QbFunc::getSecondQB());
        m_home = enterHome();
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so the tests may use
        // m_home without checking it again.
        ASSERT_NE(m_home, nullptr);
    }

    // Roles of level 1, one head each.
    static void addRoles(int count)
    {
        // The IDs count up from 5, so addRoles(2) gives roles 5 and 6. A second call in the same
        // test would start from 5 again and repeat IDs. A failed assertion leaves this helper at
        // once, but the calling test runs on with fewer roles.
        for (int i = 0; i < count; ++i) {
            G_aRoleData.push_back(makeRecord<QbRoleData>());
            ASSERT_GE(G_aRoleData.back()->readSaveDataFromString200(modeltest::roleText(
                          { { "m_nID", 5 + i }, { "m_nFightFlag", 1 }, { "m_nLevel", 1 } })),
                0);
        }
    }

    void closePopups()
    {
        // The popups are removed directly and not through a button, so no answer callback runs.
        // That is why the scene's popup flag is taken down by hand afterwards.
        for (PopMsgLayer* popup : screentest::popupsIn(m_home))
            popup->removeFromParentAndCleanup(true);
        m_home->setPopupShown(false);
    }

    // Answers the path with the text, runs the start and waits for the popup over the scene.
    std::string exchange(const char* path, const std::string& text, const std::function<void()>& start)
    {
        // Old popups must go first: the wait below ends as soon as any popup text is shown, so a
        // leftover would be returned as the answer to this command. The reply is likewise set
        // before the start, so that it is there when the request arrives.
        closePopups();
        m_server.reply(path, reply(text));
        start();
        // When no popup comes, this records a failure without stopping, and the caller gets an
        // empty string.
        EXPECT_TRUE(qbtest::stepUntil([] { return !shownPopupText().empty(); }));
        return shownPopupText();
    }

    // Builds a reply of the given number of fields joined by '^'. Field 0 is "0", the others are
    // "1" unless set by index: fields(4, { { 1, "ok" } }) gives "0^ok^1^1". The indexes are not
    // checked, so each must be below the count.
    static std::string fields(std::size_t count, const std::vector<std::pair<std::size_t, std::string>>& set)
    {
        std::vector<std::string> reply(count, "1");
        reply[0] = "0";
        for (const auto& [i, text] : set)
            reply[i] = text;
        return modeltest::joined(reply, '^');
    }

    static long key(const char* name) { return shQbEvn.getIntegerForKey(name); }

    // Looks through the scene's direct children and returns the first of the type, or null. The
    // tests also use it to prove that a layer is absent.
    template <class T> T* childOf() const
    {
        for (platform::Node* child : m_home->getChildren())
            if (auto* found = dynamic_cast<T*>(child))
                return found;
        return nullptr;
    }

    // What a player's taps up to the city questions need: the lists of buildings 0 to 2 with all
    // their buttons, the list 2021 of area 21's keeper (role 26), the keeper's 40 by 80 frames,
    // and the frames of the buttons and tents tapped.
    void prepareTaps()
    {
        // Builds one table row: the row number, a title, the button count and then a caption and a
        // 0 for each button. listRow(3, 2) would give "3,List3,2,B1,0,B2,0".
        const auto listRow = [](int row, int buttons) {
            std::string text
                = std::to_string(row) + ",List" + std::to_string(row) + "," + std::to_string(buttons);
            for (int i = 1; i <= buttons; ++i)
                text += ",B" + std::to_string(i) + ",0";
            return text + "\n";
        };
        // Building n's list stands in row n + 1, so rows 1 to 3 serve buildings 0 to 2. Rows 4 to
        // 20 carry just their number, which keeps the numbering unbroken up to row 21, the
        // keeper's list.
        std::string lists = "0,h\n" + listRow(1, 6) + listRow(2, 15) + listRow(3, 10);
        for (int row = 4; row < 21; ++row)
            lists += std::to_string(row) + "\n";
        writeTable("dvqaqb008.pge", lists + listRow(21, 3));
        // The release follows the write, so a copy of the table read earlier does not stand in for
        // the new rows. The role table below is handled the same way.
        QbFunc::getCsv()->releaseFile(QbFunc::getEnvFileName(8));
        std::string roles;
        // Rows 0 to 26 are filled alike, so role 26 is found at its own row number.
        for (int row = 0; row <= kKeeper; ++row) {
            std::vector<std::string> cells(61, "0");
            cells[0] = std::to_string(row);
            cells[1] = std::to_string(kKeeperPicture);
            cells[2] = "Keeper";
            cells[43] = "";
            cells[50] = "-";
            roles += modeltest::joined(cells, ',') + "\n";
        }
        writeTable("dvqaqb002.pge", roles);
        QbFunc::getCsv()->releaseFile(QbFunc::getEnvFileName(2));
        // Three stages of 18 frames make 54 names; picture 12, stage 1, frame 1 is "1201_01.png".
        for (int stage = 1; stage <= 3; ++stage)
            for (int frame = 1; frame <= 18; ++frame)
                addFrame(QbFunc::QbFormat("%02d%02d_%02d.png", kKeeperPicture, stage, frame), 40, 80);
        writePicture("mg113.png", 560, 420);
        writePicture("mg118.png", 160, 200);
        for (const char* frame : { "btn60_28or.png", "btn60_28ye.png", "btn60_28ga.png" })
            addFrame(frame, 60, 28);
        for (const char* frame : { "btn100_28or.png", "btn100_28ye.png", "btn100_28ga.png" })
            addFrame(frame, 100, 28);
        for (const char* frame : { "btnfang.png", "btnfang_p.png", "btnfang_d.png" })
            addFrame(frame, 100, 60);
        for (const char* frame : { "tet01.png", "tet01_p.png", "tet01_d.png" })
            addFrame(frame, 60, 40);
        // Answers the request for an area's figures, so it must be set before enterArea() moves
        // the scene. Two entries are separated by '#', and the second one carries the keeper's
        // role number.
        m_server.reply(kRolePath,
            reply("0^ok^5^6^^Keeper_Shop_340_200_1_5_6_7__1_1_4#Keeper_" + std::to_string(kKeeper)
                + "_1_0_300_40_cap^e"));
    }

    // Moves the scene to the area and waits for its figures.
    void enterArea(int area)
    {
        // Staying put sends no request for figures. Consecutive cases in the same area therefore
        // share one visit.
        if (m_home->area() == area)
            return;
        m_home->toSceneQb(area, false);
        // The figures come with a server reply, so a tap on them is possible only after this wait.
        // A timeout leaves just this helper, and the caller's next tap then reports the failure.
        ASSERT_TRUE(qbtest::stepUntil([&] { return m_home->isRoleListReady(); }));
    }

    // A tap at the node's middle, as a player's finger; false when it is not there to be seen.
    static bool tapOn(const platform::Node* node)
    {
        if (!platform::TestDriver::isShown(node))
            return false;
        platform::TestDriver::tap(node->getWorldCenter());
        return true;
    }

    // Taps a building of the player's city, then the button in the slot of the list it opens.
    bool tapBuildingButton(int building, int slot)
    {
        // The buildings hang in area 2's menu under tags 5000 plus their number, so the scene has
        // to be in area 2. Slots count from 0 while the button tags used in the comments below
        // start at 9001: slot 8 is button 9009.
        platform::Menu* city = m_home->areaMenu(2);
        if (!city || !tapOn(city->getChildByTag(5000 + building)))
            return false;
        // The list is looked up directly after the tap, without a step between, so it has to be
        // opened by the tap itself.
        QbBigBtnList* list = childOf<QbBigBtnList>();
        if (!list)
            return false;
        // It unfolds over half a second.
        platform::TestDriver::stepSeconds(0.6f);
        return tapOn(list->gridButton(slot));
    }

    // Taps the area's first figure, then the list's button of the tag.
    bool tapFigureButton(int tag)
    {
        // An area without figures gives false here, before front() is called on an empty list.
        if (m_home->areaFigures().empty() || !tapOn(m_home->areaFigures().front().get()))
            return false;
        QbBtnList* list = childOf<QbBtnList>();
        if (!list)
            return false;
        platform::TestDriver::stepFrames(1);
        return list->getMenu() && tapOn(list->getMenu()->getChildByTag(tag));
    }

    bool tapAreaItem(int tag)
    {
        // Uses the menu of the area the scene is in now, so enterArea() must have come first.
        platform::Menu* menu = m_home->areaMenu(m_home->area());
        return menu && tapOn(menu->getChildByTag(tag));
    }

    // Borrowed: the scene belongs to the platform, not to the test. After the director is reset
    // the pointer is stale and must be taken anew from enterHome(), as the camp detail test does.
    QbMyHome* m_home = nullptr;
};

} // namespace

// Runs the same set of faults over twelve commands. Each command names its too-short reply and the
// texts the player sees when the server stays unanswered or refuses. The short replies start with
// the success code 0 and then stop early: sign-in gets 14 fields here and 15 in the tests where it
// succeeds.
TEST_F(CityExchangesTest, ExchangeFaultTables)
{
    addRoles(2);
    // The camp starter keeps its camp number before any reply.
    QbFunc::setGInt(IntSlot::CampNo, 3);
    struct Command {
        const char* path;
        std::string shortReply;
        std::function<void()> start;
        std::string unanswered;
        // Most commands show the common refusal text; the chat command overrides it with "no
        // answer" and so shows one text for every fault.
        std::string refused = qbtest::kRefusedMessage;
    };
    const std::vector<Command> commands = {
        { kLevelUpPath, fields(4, {}), [&] { m_home->getHttpArmyLevelUp(); }, "no answer" },
        { kSignInPath, fields(14, {}), [&] { m_home->signIn(); }, "no answer" },
        { kPreCsPath, fields(7, {}), [&] { m_home->prepChuanSong(); }, "no roles" },
        { kPickPath, fields(4, {}), [&] { m_home->toPickThing(0, 10); }, "no answer" },
        { kCampPath, fields(4, {}), [&] { m_home->preCampaign(3); }, "no roles" },
        { kCampDetailPath, fields(7, {}), [&] { m_home->toCampaign(3); }, "no roles" },
        { kChatPath, fields(2, {}), [&] { m_home->toChat(34); }, "no answer", "no answer" },
        { kPayTipPath, fields(4, {}), [&] { m_home->getHttpPayTip(); }, "no answer" },
        { kOccuPath, fields(10, {}), [&] { m_home->getHttpOccuRate(4); }, "no answer" },
        { kDeletePath, "0", [&] { m_home->getHttpDeleteAccount(); }, "no answer" },
        { kBuildUpPath, fields(6, {}), [&] { m_home->getHttpBuildingUp(); }, "no answer" },
        { kBuildFixPath, fields(6, {}), [&] { m_home->getHttpBuildingFix(); }, "no answer" },
    };
    // SCOPED_TRACE puts the path into each failure message, because all commands fail on the same
    // lines.
    for (const Command& c : commands) {
        SCOPED_TRACE(c.path);
        qbtest::ExchangeUnderTest exchange = homeExchange(c.path, [&] { closePopups(); });
        exchange.shortReply = c.shortReply;
        exchange.start = c.start;
        // The number of teams is added to the core's state, so teams left behind by a failed
        // exchange count as a change too.
        exchange.state = [] { return qbtest::coreState() + std::to_string(G_aTeamData.size()); };
        // The refusal is the last of the standard rows. Its text is replaced through rows.back(),
        // so a row added after it would get the refusal text by mistake.
        std::vector<qbtest::FaultRow> rows = qbtest::standardFaultRows(c.unanswered, c.unanswered);
        rows.back().shownText = c.refused;
        qbtest::runExchangeFaults(m_server, exchange, rows);
    }
}

TEST_F(CityExchangesTest, SignInAddsTheRewardsAndShowsThePopupOrTheServersText)
{
    shQbEvn.setIntegerForKey("ARMY_P1", 50);
    // A value from before the exchange, so that the check below proves a replacement and not an
    // append.
    QbFunc::setGString(StringSlot::SignInPresents, "old");
    // The message is put together from fields 9, 7 and 8 in that order, hence "first", "second",
    // "third" below. Field 12 holds the presents, 13 the day count that chooses between the sign
    // layer and a plain popup, and 14 the sign-in number. Field 2 is added to ARMY_P1: 50 + 100 =
    // 150.
    const std::string signed3 = fields(15,
        { { 1, "welcome" }, { 2, "100" }, { 3, "7" }, { 4, "8" }, { 5, "9" }, { 7, "second" }, { 8, "third" },
            { 9, "first" }, { 12, "p1#p2#p3" }, { 13, "3" }, { 14, "44" } });
    closePopups();
    m_server.reply(kSignInPath, reply(signed3));
    m_home->signIn();
    ASSERT_TRUE(qbtest::stepUntil([&] { return childOf<QbSign>() != nullptr; }));
    EXPECT_EQ(childOf<QbSign>()->getLocalZOrder(), 12);
    // With a day count above 0 the sign layer takes the place of the popup, and the "welcome" of
    // field 1 is not shown in one.
    EXPECT_EQ(popupIn(m_home), nullptr);
    EXPECT_EQ(key("ARMY_P1"), 150);
    EXPECT_EQ(QbFunc::getGString(StringSlot::SignInMessage), "first<br/><br/>second<br/><br/>third");
    EXPECT_EQ(QbFunc::getGString(StringSlot::SignInPresents), "p1#p2#p3");
    EXPECT_EQ(QbFunc::getGInt(IntSlot::SignedDays), 3);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::SignInNumber), 44);
    // Open closing: the body ends with the start mode, no "e".
    EXPECT_EQ(bodies(kSignInPath).back().substr(bodies(kSignInPath).back().size() - 2), "^0");
    childOf<QbSign>()->removeFromParentAndCleanup(true);

    // Day count 0: the rewards are added all the same, the server's text shows.
    const std::string signed0 = fields(15, { { 1, "come back tomorrow" }, { 2, "100" }, { 13, "0" } });
    EXPECT_EQ(exchange(kSignInPath, signed0, [&] { m_home->signIn(); }), "come back tomorrow");
    // The balance goes from 150 to 250, although this reply opens no sign layer.
    EXPECT_EQ(key("ARMY_P1"), 250);
    EXPECT_EQ(childOf<QbSign>(), nullptr);

    // A phone that cannot keep the rewards goes on with what it holds and says so.
    platform::KeyStore::setFileCallHook([](platform::KeyStore::FileCall) { return false; });
    const std::string shown = exchange(kSignInPath, signed3, [&] { m_home->signIn(); });
    // The hook is static and outlives the test, so it is cleared right after the exchange, before
    // any later write to the store.
    platform::KeyStore::setFileCallHook({});
    EXPECT_EQ(shown, "not kept");
    // The 100 points of this reply are not credited: the balance stays 250 and does not become
    // 350. The day count is 3 again, but the sign layer stays away as well.
    EXPECT_EQ(key("ARMY_P1"), 250);
    EXPECT_EQ(childOf<QbSign>(), nullptr);
}

TEST_F(CityExchangesTest, SignInMessageScrollsAboveAPopupOpenedLater)
{
    // A message much taller than its view, in a popup of 600 by 300.
    writePicture("mg112.png", 600, 300);
    std::string longText;
    // Forty words, used for three of the message's fields, make the text tall enough to scroll.
    for (int i = 0; i < 40; ++i)
        longText += "word" + std::to_string(i) + " ";
    const std::string reply3 = fields(15,
        { { 1, "welcome" }, { 2, "100" }, { 7, longText }, { 8, longText }, { 9, longText }, { 12, "p1#p2" },
            { 13, "1" }, { 14, "44" } });
    closePopups();
    m_server.reply(kSignInPath, reply(reply3));
    m_home->signIn();
    ASSERT_TRUE(qbtest::stepUntil([&] { return childOf<QbSign>() != nullptr; }));
    platform::TestDriver::stepSeconds(0.6f);
    auto* view = dynamic_cast<platform::ScrollView*>(childOf<QbSign>()->getChildByTag(201));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getGlobalZOrder(), 200.0f);
    // The drag below moves by 30, so at least 40 of hidden height keeps the offset from stopping
    // at the end of the text.
    ASSERT_GT(view->getInnerContainerSize().height, view->getContentSize().height + 40.0f);

    // A popup over the whole scene at z 120 claims every touch of global z 0; the message,
    // at global z 200, still hears the drag first and scrolls.
    m_home->needSync(9133);
    ASSERT_NE(popupIn(m_home), nullptr);
    const platform::Vec2 offset = view->getContentOffset();
    const platform::Vec2 centre = view->convertToWorldSpace(
        platform::Vec2(view->getContentSize().width / 2.0f, view->getContentSize().height / 2.0f));
    // The finger is lifted where it last moved to, so the whole drag is 30 up and the offset must
    // grow by exactly 30.
    platform::TestDriver::touchBegan(centre);
    platform::TestDriver::touchMoved(centre + platform::Vec2(0.0f, 30.0f));
    platform::TestDriver::touchEnded(centre + platform::Vec2(0.0f, 30.0f));
    EXPECT_FLOAT_EQ(view->getContentOffset().y, offset.y + 30.0f);
    // The popup is still open, so the drag was taken by the message and did not count as an
    // answer.
    EXPECT_NE(popupIn(m_home), nullptr);
}

TEST_F(CityExchangesTest, LevelUpSetsBalanceAndLevelAndClearsTheCost)
{
    // Level 4 leads to a question about level 5 for 50000. The reply then names a balance of 1500
    // and level 7, which differ on purpose from 60000 - 50000 = 10000 and level 5. The test thus
    // proves that the server's numbers are taken over and nothing is calculated on the phone.
    shQbEvn.setIntegerForKey("ARMY_LV", 4);
    shQbEvn.setIntegerForKey("ARMY_P1", 60000);
    m_home->showArmyLvUp();
    EXPECT_EQ(m_home->pendingFee()[0], 50000);
    EXPECT_EQ(shownPopupText(), "level 5 for 50000?");
    PopMsgLayer* question = popupIn(m_home);
    ASSERT_NE(question, nullptr);
    m_server.reply(kLevelUpPath, reply("0^ok^1500^x^7"));
    pressPopupButton(question, 1);
    ASSERT_TRUE(qbtest::stepUntil([] { return shownPopupText() == "level 7"; }));
    EXPECT_EQ(key("ARMY_P1"), 1500);
    EXPECT_EQ(key("ARMY_LV"), 7);
    // The cost is held from the question to the answer; it must be zero afterwards, so that it
    // cannot be charged to a later command.
    EXPECT_EQ(m_home->pendingFee()[0], 0);
}

// The reply pairs a list of key endings with a list of amounts and names a building counted from
// 0. Building 0 raises QB_CITY_LV_1 and building 8 raises QB_CITY_LV_9; -1 and 9 lie just outside
// and raise nothing, though a message still appears.
TEST_F(CityExchangesTest, UpgradeReplyCreditsOnlyNumberedKeysAndChecksTheBuilding)
{
    struct Case {
        int building;
        const char* levelKey; // the level that goes up, or null
        const char* message;
    };
    const Case cases[] = {
        { -1, nullptr, "Hall of keep up" },
        { 0, "QB_CITY_LV_1", "Hall of keep up" },
        { 8, "QB_CITY_LV_9", "Tower of gate up" },
        { 9, nullptr, "Hall of keep up" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.building);
        // The credits add up, so keys and levels go back to 1 in each round.
        shQbEvn.setIntegerForKey("ARMY_P5", 1);
        shQbEvn.setIntegerForKey("ARMY_P30", 1);
        shQbEvn.setStringForKey("ARMY_PASS", "Ab1z");
        for (int i = 1; i <= 9; ++i)
            shQbEvn.setIntegerForKey(("QB_CITY_LV_" + std::to_string(i)).c_str(), 1);
        // 5 is paired with 10 and 30 with 20, giving 1 + 10 = 11 and 1 + 20 = 21. "ASS" is the
        // dangerous one: put behind "ARMY_P" it spells ARMY_PASS, so crediting it would overwrite
        // the password. Field 4 becomes the balance ARMY_P1, and the empty field 6 makes the game
        // build the message itself.
        const std::string text
            = "0^ok^5_30_31_ASS__^10_20_30_40_50^777^" + std::to_string(c.building) + "^^e";
        EXPECT_EQ(exchange(kBuildUpPath, text, [&] { m_home->getHttpBuildingUp(); }), c.message);
        EXPECT_EQ(key("ARMY_P5"), 11);
        EXPECT_EQ(key("ARMY_P30"), 21);
        EXPECT_EQ(shQbEvn.getStringForKey("ARMY_PASS"), "Ab1z");
        EXPECT_EQ(key("ARMY_P1"), 777);
        for (int i = 1; i <= 9; ++i) {
            const std::string level = "QB_CITY_LV_" + std::to_string(i);
            // Checks all nine levels, so that a raise of the wrong building is caught as well as a
            // missing one.
            EXPECT_EQ(key(level.c_str()), c.levelKey && level == c.levelKey ? 2 : 1) << level;
        }
    }
    // A message from the server is shown as it is.
    EXPECT_EQ(exchange(kBuildUpPath, "0^ok^^^5^2^Built!^e", [&] { m_home->getHttpBuildingUp(); }), "Built!");
}

TEST_F(CityExchangesTest, BuildingQuestionsByPriceAndBalance)
{
    shQbEvn.setIntegerForKey("QB_CITY_LV_2", 1);
    shQbEvn.setIntegerForKey("ARMY_P1", 1500000);
    // Reads the raw text of the popup's first message. Without a popup or message it gives an
    // empty string, so a missing question fails the comparison and does not crash.
    const auto question = [] {
        PopMsgLayer* popup = popupIn(home());
        return popup && !popup->getMsgList().empty() ? popup->getMsgList().front()->getRawText()
                                                     : std::string();
    };
    // Building 1 has its level in QB_CITY_LV_2. From level 1 the price is 1500000: exactly that
    // balance is offered the upgrade, and 1499999 is told that it is short.
    m_home->askBuildingUp(1);
    EXPECT_EQ(question(), "Barracks army to 2 for 1500000 (150)");
    closePopups();
    shQbEvn.setIntegerForKey("ARMY_P1", 1499999);
    m_home->askBuildingUp(1);
    EXPECT_EQ(question(), "short: Barracks army to 2 for 1500000 (150)");
    closePopups();
    // Level 3 is the last one, so the question turns into a notice whatever the balance.
    shQbEvn.setIntegerForKey("QB_CITY_LV_2", 3);
    m_home->askBuildingUp(1);
    EXPECT_EQ(question(), "Barracks is at the top");
    closePopups();

    // A fix abroad of kind 11 asks army points 2 only; a refused question clears the cost.
    m_home->setVisitedCity(4);
    shQbEvn.setIntegerForKey("ARMY_P2", 999999);
    m_home->askBuildingFix(11);
    // The earlier balance of ARMY_P1 plays no part here: 999999 in ARMY_P2 is one short of the
    // price, and a refused question must leave nothing to pay.
    EXPECT_EQ(m_home->pendingFee(), (std::array<int, 2> { 0, 0 }));
    closePopups();
    shQbEvn.setIntegerForKey("ARMY_P2", 1000000);
    m_home->askBuildingFix(11);
    EXPECT_EQ(m_home->pendingFee(), (std::array<int, 2> { 0, 1000000 }));
    closePopups();
    // City 0 means the player's own. Here the cost moves to the first slot of the pending fee, as
    // 10000 from ARMY_P1.
    m_home->setVisitedCity(0);
    shQbEvn.setIntegerForKey("ARMY_P1", 10000);
    m_home->askBuildingFix(2);
    EXPECT_EQ(question(), "fix wall stone for 10000");
    EXPECT_EQ(m_home->pendingFee(), (std::array<int, 2> { 10000, 0 }));
}

// In the reply, field 3 is the repaired value, 4 and 6 are the balances of ARMY_P1 and ARMY_P2,
// and 5 is the building's kind. The balances are taken over in both cases. The value is stored
// only when the building is the player's own, since ARMY_P22 describes the home city.
TEST_F(CityExchangesTest, FixReplySetsTheArmyValueOnlyAtHome)
{
    shQbEvn.setIntegerForKey("ARMY_P22", 5);
    m_home->setVisitedCity(0);
    EXPECT_EQ(exchange(kBuildFixPath, "0^ok^x^88^100^2^200^e", [&] { m_home->getHttpBuildingFix(); }),
        "wall stone now 88");
    EXPECT_EQ(key("ARMY_P22"), 88);
    EXPECT_EQ(key("ARMY_P1"), 100);
    EXPECT_EQ(key("ARMY_P2"), 200);
    m_home->setVisitedCity(4);
    EXPECT_EQ(exchange(kBuildFixPath, "0^ok^x^99^300^2^400^e", [&] { m_home->getHttpBuildingFix(); }),
        "wall stone abroad 99");
    // Still 88 from the repair at home: the 99 belongs to the foreign building and appears in the
    // message alone.
    EXPECT_EQ(key("ARMY_P22"), 88);
    EXPECT_EQ(key("ARMY_P1"), 300);
    EXPECT_EQ(key("ARMY_P2"), 400);
    // The request names the visited city, here 4, in its last fields.
    EXPECT_NE(bodies(kBuildFixPath).back().find("^4^0^e"), std::string::npos);
}

// Field 2 of the reply is the kind, 3 the amount and 4 the new balance. The balance is set, not
// added to: with 7 held and 30 picked up the result is 530, not 37. An unknown kind shows the
// server's own text, and an amount of 0 sets no balance even for a known kind.
TEST_F(CityExchangesTest, PickUpByKindAndAmount)
{
    struct Case {
        const char* reply;
        const char* shown;
        const char* key; // the balance set, or null
        long value;
    };
    const Case cases[] = {
        { "0^srv^1^30^530", "money 30", "ARMY_P1", 530 },
        { "0^srv^2^30^530", "food 30", "ARMY_P2", 530 },
        { "0^srv^6^30^530", "diamonds 30", "ARMY_P6", 530 },
        { "0^srv^3^10^530", "srv", nullptr, 0 },
        { "0^srv^2^0^530", "nothing 0", nullptr, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        for (const char* k : { "ARMY_P1", "ARMY_P2", "ARMY_P6" })
            shQbEvn.setIntegerForKey(k, 7);
        EXPECT_EQ(exchange(kPickPath, c.reply, [&] { m_home->toPickThing(0, -5); }), c.shown);
        // All three balances are compared in each case, so a credit to the wrong one is caught.
        for (const char* k : { "ARMY_P1", "ARMY_P2", "ARMY_P6" })
            EXPECT_EQ(key(k), c.key && std::string(c.key) == k ? c.value : 7) << k;
    }
    EXPECT_NE(bodies(kPickPath).back().find("^0^-5^0^e"), std::string::npos);

    // Money from an enemy: drawn once per mark until the next teleport.
    m_home->setTeleport(2, { false, false });
    // Fixes the random draw, so that a failure can be repeated; the range check below does not
    // depend on the seed.
    std::srand(3);
    const std::size_t before = bodies(kPickPath).size();
    exchange(kPickPath, "0^srv^1^45^99", [&] { m_home->pickMoneyFromEnemy(1); });
    // The first popup is closed so that the second pick-up is dropped because of its mark and not
    // because a popup is open.
    closePopups();
    m_home->pickMoneyFromEnemy(1);
    // Gives a wrongly sent request a few frames to reach the server before the bodies are counted.
    platform::TestDriver::stepFrames(3);
    ASSERT_EQ(bodies(kPickPath).size(), before + 1);
    const FieldList sent(bodies(kPickPath).back(), '^');
    // The amount is drawn from 40 to 50, both ends included.
    EXPECT_GE(sent.number(11), 40);
    EXPECT_LE(sent.number(11), 50);
}

TEST_F(CityExchangesTest, CampOfferByBalanceAndTemplate)
{
    // The server names 100 points and 5 diamonds. Points are charged for each role, 12 x 100 =
    // 1200 from both balances, but the diamonds are not multiplied: 5 are enough for 12 roles and
    // 4 are not.
    addRoles(12);
    struct Case {
        const char* name;
        std::string templ;
        long p1;
        long p2;
        long p6;
        int roles;
        const char* shown;
    };
    // The template is text from the server used as a format for two numbers and a string. One with
    // other placeholders must not reach the formatter, because a %s given a number is undefined
    // behaviour; only the verdict is shown then.
    const Case cases[] = {
        { "exact balances", "Pay %d and %d: %s", 1200, 1200, 5, 12, "Pay 1200 and 1200: ready" },
        { "one short in points 2", "Pay %d and %d: %s", 1200, 1199, 5, 12, "Pay 1200 and 1200: too poor" },
        { "diamonds short", "Pay %d and %d: %s", 1200, 1200, 4, 12, "Pay 1200 and 1200: too poor" },
        { "template with other placeholders", "Pay %s %n %d", 1200, 1200, 5, 12, "ready" },
        { "no heads", "Pay %d and %d: %s", 9999, 9999, 9, 0, "Pay 0 and 0: nobody" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The roles are not added back, so the case without heads has to stay last.
        if (c.roles == 0)
            G_aRoleData.clear();
        shQbEvn.setIntegerForKey("ARMY_P1", c.p1);
        shQbEvn.setIntegerForKey("ARMY_P2", c.p2);
        shQbEvn.setIntegerForKey("ARMY_P6", c.p6);
        EXPECT_EQ(
            exchange(kCampPath, "0^ok^" + c.templ + "^100^5^e", [&] { m_home->preCampaign(3); }), c.shown);
        EXPECT_EQ(QbFunc::getGInt(IntSlot::CampNo), 3);
    }
}

TEST_F(CityExchangesTest, CampDetailReadsTeamsAndRefusesABattleWithoutOne)
{
    addRoles(1);
    // The reply lists this team twice with the unusable "short" between them. Two teams in the
    // result prove that a bad entry is skipped and the following one is still read.
    const std::string team = "105_1_0_Wolves_3_5_N_4_6_N";
    m_server.reply(kCampDetailPath, reply("0^ok^10^20^30^keep^Wolf camp^" + team + "^short^" + team + "^e"));
    m_home->toCampaign(3);
    ASSERT_TRUE(qbtest::stepUntil([] { return G_aTeamData.size() == 2; }));
    EXPECT_EQ(key("ARMY_P1"), 10);
    EXPECT_EQ(key("ARMY_P6"), 30);
    EXPECT_EQ(QbFunc::getGString(StringSlot::OpponentText), "keep");
    EXPECT_EQ(QbFunc::getGString(StringSlot::OpponentTitle), "Wolf camp");
    // The first reply leads out of the city, so the second half starts from a fresh home scene and
    // a new m_home.
    platform::Director::getInstance()->reset();
    m_home = enterHome();

    // Every team too short: the balances stay applied, no battle starts, the player is told.
    EXPECT_EQ(exchange(kCampDetailPath, "0^ok^11^21^31^keep^Wolf camp^abc^e", [&] { m_home->toCampaign(3); }),
        "no roles");
    EXPECT_EQ(key("ARMY_P1"), 11);
    // No team from the successful first half may remain, or a battle could start against it.
    EXPECT_TRUE(G_aTeamData.empty());
    pressPopupButton(popupIn(m_home), 0);
    EXPECT_TRUE(qbtest::stepUntil([&] { return !m_home->isPopupShown(); }));
}

// Follows the teleport from its offer through the quiz to the reply. ARMY_P26 decides which
// question opens: at 0 it is the priced offer, at 1 the quiz.
TEST_F(CityExchangesTest, TeleportOfferQuizAndReply)
{
    addRoles(7);
    QbFunc::setGInt(IntSlot::BaseMoney, 100);
    m_home->setTeleport(2, m_home->pickedUp());
    // Both balances are exactly the price for 7 roles; the second offer below lowers ARMY_P2 by
    // one to 629 and is refused.
    shQbEvn.setIntegerForKey("ARMY_P1", 840);
    shQbEvn.setIntegerForKey("ARMY_P2", 630);
    shQbEvn.setIntegerForKey("ARMY_P26", 0);
    m_home->showChuanSongInfo();
    EXPECT_EQ(shownPopupText(), "go for 840 and 630");
    EXPECT_EQ(popupIn(m_home)->getMenuButton()->getChildrenCount(), 2u);
    closePopups();
    shQbEvn.setIntegerForKey("ARMY_P2", 629);
    m_home->showChuanSongInfo();
    EXPECT_EQ(shownPopupText(), "short of 840 and 630");
    closePopups();

    // The quiz: the way out and seven answers; a wrong one reports kind 2 with its index.
    shQbEvn.setIntegerForKey("ARMY_P2", 630);
    shQbEvn.setIntegerForKey("ARMY_P26", 1);
    // Fixes the draw of the quiz, so that each run gets the same question.
    std::srand(5);
    m_home->showChuanSongInfo();
    PopMsgLayer* quiz = popupIn(m_home);
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(quiz->getMenuButton()->getChildrenCount(), 8u);
    // The seven answers are numbered from 0, so the text must reach number 6.
    EXPECT_NE(QbFunc::getGString(StringSlot::QuizText).find("#6:"), std::string::npos);
    int wrong = -1;
    // Takes the first answer that carries a tag from 100 to 106. The search does not rely on which
    // place the draw gave to the right answer.
    for (int i = 0; i < 7 && wrong < 0; ++i)
        if (quiz->getMenuButton()->getChildByTag(100 + i))
            wrong = i;
    ASSERT_GE(wrong, 0);
    m_server.reply("/qb/wrong.php", reply("0^ok"));
    pressPopupButton(quiz, 100 + wrong);
    ASSERT_TRUE(qbtest::stepUntil([&] { return bodies("/qb/wrong.php").size() == 1; }));
    const FieldList report(bodies("/qb/wrong.php").front(), '^');
    EXPECT_EQ(report.number(8), 2);
    EXPECT_EQ(report.number(11), wrong);
    // The quiz must be gone before the teleport is started directly below.
    ASSERT_TRUE(qbtest::stepUntil([&] { return !m_home->isPopupShown(); }));

    // A reply of 7 fields is unanswered; of 8 it sets the balances and asks for the team.
    m_home->setPendingFee({ 840, 630 });
    EXPECT_EQ(exchange(kPreCsPath, "0^ok^1^2^army9^Foe^x", [&] { m_home->prepChuanSong(); }), "no roles");
    EXPECT_EQ(key("ARMY_P1"), 840);
    // Even an unusable reply clears the cost, while the balance keeps its 840.
    EXPECT_EQ(m_home->pendingFee(), (std::array<int, 2> { 0, 0 }));
    closePopups();
    m_home->setPendingFee({ 840, 630 });
    // Both marks are set beforehand, so that the check below proves that the teleport clears them.
    m_home->setTeleport(2, { true, true });
    // The team's reply is held back, so the state right after the teleport can be examined before
    // the next step changes it. It must be released at the end, or that request would stay open.
    m_server.holdReply(kTeamPath, reply("1^later"));
    m_server.reply(kPreCsPath, reply("0^ok^11^22^army9^Foe^x^special"));
    m_home->prepChuanSong();
    ASSERT_TRUE(qbtest::stepUntil([&] { return bodies(kTeamPath).size() == 1; }));
    EXPECT_EQ(key("ARMY_P1"), 11);
    EXPECT_EQ(key("ARMY_P2"), 22);
    EXPECT_EQ(QbFunc::getGString(StringSlot::OpponentId), "army9");
    EXPECT_EQ(QbFunc::getGString(StringSlot::OpponentName), "Foe");
    EXPECT_EQ(QbFunc::getGString(StringSlot::SpecialEnemy), "special");
    EXPECT_EQ(QbFunc::getGInt(IntSlot::OpponentSource), 2);
    EXPECT_EQ(m_home->pickedUp(), (std::array<bool, 2> { false, false }));
    // The request carries the teleport kind 2 and the pending cost 840, which is why the fee had
    // to be set before the start.
    EXPECT_NE(bodies(kPreCsPath).back().find("^2^7^840^^ID42^"), std::string::npos);
    m_server.release(kTeamPath);
}

// The element trained is the one named in the reply, not the one the question was about. Field 2
// is the element, 3 the gain and 4 the new balance. With 12 roles the question asks 24000, which
// is 2000 for each.
TEST_F(CityExchangesTest, PayTipTrainsTheServersElementOnly)
{
    addRoles(12);
    m_home->placeInArea(21);
    shQbEvn.setIntegerForKey("ARMY_P1", 24000);
    m_home->askPayTip();
    EXPECT_EQ(shownPopupText(), "train water for 24000");
    EXPECT_EQ(m_home->pendingFee()[0], 24000);
    closePopups();
    // The server raised element 3 after a question about element 1.
    EXPECT_EQ(exchange(kPayTipPath, "0^ok^3^4^100^e", [&] { m_home->getHttpPayTip(); }), "fire +4");
    EXPECT_EQ(G_aRoleData.front()->getValueByName("m_nYuanSu3"), 4);
    // The asked element stays at 0, so the gain was not given to both.
    EXPECT_EQ(G_aRoleData.front()->getValueByName("m_nYuanSu1"), 0);
    EXPECT_EQ(key("ARMY_P1"), 100);
    // An element outside 1-5 trains nothing; the balance is still the server's.
    EXPECT_EQ(exchange(kPayTipPath, "0^ok^9^4^50^e", [&] { m_home->getHttpPayTip(); }), " +4");
    // The message " +4" has an empty name because there is no element 9, yet the balance still
    // follows the server and falls to 50.
    EXPECT_EQ(key("ARMY_P1"), 50);
    EXPECT_EQ(G_aRoleData.front()->getValueByName("m_nYuanSu3"), 4);

    // Areas without an element ask nothing and leave the scene usable.
    closePopups();
    m_home->placeInArea(22);
    m_home->askPayTip();
    EXPECT_EQ(popupIn(m_home), nullptr);
    // A popup flag left standing without a popup would keep the scene blocked, with no button to
    // free it.
    EXPECT_FALSE(m_home->isPopupShown());
}

TEST_F(CityExchangesTest, OccupationFiguresAndAccountDeletion)
{
    // From field 3 on, each number equals its own field index, so the expected text shows the
    // order directly: fields 7 to 9 come first, then 3 to 6, then 10. Field 2 is in hundredths,
    // and 1234 is shown as 12.34.
    EXPECT_EQ(exchange(kOccuPath, "0^ok^1234^3^4^5^6^7^8^9^10^e", [&] { m_home->getHttpOccuRate(4); }),
        "7 8 9 3 4 5 6 10 at 12.34");
    EXPECT_NE(onlyBody(kOccuPath).find("^ID42^236^1^4^"), std::string::npos);

    // Refused or not, closing the deletion result ends the game; the credentials stay.
    exchange(kDeletePath, "1000^not now", [&] { m_home->getHttpDeleteAccount(); });
    // The code 1000 is a refusal, and its text is shown as the server sent it.
    EXPECT_EQ(shownPopupText(), "not now");
    pressPopupButton(popupIn(m_home), 0);
    EXPECT_TRUE(qbtest::stepUntil([] { return platform::Director::getInstance()->isEnded(); }));
    EXPECT_EQ(shQbEvn.getStringForKey("ARMY_PASS"), "Ab1z");
}

// Opens each question once with exactly enough and once with one point too few, and compares the
// colour of all its text. Account deletion has no price, so it is an offer even at a balance of 0.
TEST_F(CityExchangesTest, CityQuestionsShowOffersBlueAndRefusalsRed)
{
    addRoles(12);
    QbFunc::setGInt(IntSlot::BaseMoney, 100);
    shQbEvn.setIntegerForKey("QB_CITY_LV_2", 1);
    shQbEvn.setIntegerForKey("ARMY_LV", 4);
    shQbEvn.setIntegerForKey("ARMY_P26", 0);
    prepareTaps();
    constexpr const char* kOffer = "0,153,204";
    constexpr const char* kRefusal = "255,0,0";
    struct Case {
        const char* name;
        // One number serves both balances. The first price is the higher one wherever two are
        // asked, as with 2400 and 1800, so one point less always falls short on the first.
        long long points1; // the balance of both army points
        int area; // where the player stands
        std::function<bool()> open; // the player's taps up to the question
        const char* colour;
    };
    // Building 1's list (3001): 9009 upgrades it, 9015 deletes the account; building 2's (3002):
    // 9007 repairs it; building 0's (3000): 9002 hunts the thief; the keeper's list: 9902 pays.
    const auto upgrade = [&] { return tapBuildingButton(1, 8); };
    const auto repair = [&] { return tapBuildingButton(2, 6); };
    const auto payTip = [&] { return tapFigureButton(9902); };
    const auto thiefHunt = [&] { return tapBuildingButton(0, 1); };
    // Area 17's left tent: the teleport of kind 2.
    const auto teleport = [&] { return tapAreaItem(9003); };
    // Calls the scene directly and returns true, so that it fits the same table as the taps. The
    // expectation documents why no tap is used and fails if the button ever becomes visible.
    const auto levelUp = [&] {
        // The head bar's level-up button is never shown, so no tap reaches the question.
        EXPECT_FALSE(platform::TestDriver::isShown(partOf<QbHeadV2>(m_home)->getButton()));
        m_home->showArmyLvUp();
        return true;
    };
    // 12 roles of one head each: a thief hunt costs 2400 and 1800.
    const long long journey = CityPrices::teleport(2, 12, 100).value().points1;
    // The cases change area only where needed: city, keeper's area 21, city, area 17 and back to
    // the city. enterArea() skips the move when the area is unchanged.
    const Case cases[] = {
        { "upgrade offered", 1500000, 2, upgrade, kOffer },
        { "upgrade refused", 1499999, 2, upgrade, kRefusal },
        { "repair offered", 10000, 2, repair, kOffer },
        { "repair refused", 9999, 2, repair, kRefusal },
        { "pay tip offered", 24000, 21, payTip, kOffer },
        { "pay tip refused", 23999, 21, payTip, kRefusal },
        { "thief hunt offered", 2400, 2, thiefHunt, kOffer },
        { "thief hunt refused", 2399, 2, thiefHunt, kRefusal },
        { "teleport offered", journey, 17, teleport, kOffer },
        { "teleport refused", journey - 1, 17, teleport, kRefusal },
        { "account deletion", 0, 2, [&] { return tapBuildingButton(1, 14); }, kOffer },
        // The level-up question's text is a plain label.
        { "level-up offered", 50000, 2, levelUp, kOffer },
        { "level-up refused", 49999, 2, levelUp, kRefusal },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enterArea(c.area);
        // The balances are set after the move and before the tap, because the question compares
        // them when it opens.
        shQbEvn.setIntegerForKey("ARMY_P1", c.points1);
        shQbEvn.setIntegerForKey("ARMY_P2", c.points1);
        ASSERT_TRUE(c.open());
        PopMsgLayer* question = popupIn(m_home);
        ASSERT_NE(question, nullptr);
        const std::vector<std::string> colours = shownTextColours();
        // Needed because the next comparison would also hold for no text at all: two empty lists
        // are equal.
        EXPECT_FALSE(colours.empty());
        EXPECT_EQ(colours, std::vector<std::string>(colours.size(), c.colour));
        // Its no or OK button closes it and gives the menus back for the next taps.
        pressPopupButton(question, 0);
        // The popup has to be gone first, or the next case's taps would land on it and not on the
        // city.
        ASSERT_TRUE(qbtest::stepUntil([&] { return popupIn(m_home) == nullptr; }));
    }
}

// The popups differ by command in font size, text margin, height of the button row and caption
// colour. The table gives the unscaled values, and each popup is measured after a real exchange.
TEST_F(CityExchangesTest, ResultPopupsTakeTheirCommandsLook)
{
    addRoles(1);
    struct Case {
        const char* name;
        const char* path;
        const char* reply;
        std::function<void()> start;
        int fontSize;
        float marginLeft;
        int buttonBottom;
        const char* buttonColour;
    };
    const Case cases[] = {
        { "pick-up", kPickPath, "0^srv^1^30^530", [&] { m_home->toPickThing(0, -5); }, 28, 20.0f, 20,
            "239,233,227" },
        { "pay tip", kPayTipPath, "0^ok^3^4^100^e", [&] { m_home->getHttpPayTip(); }, 24, 35.0f, 20,
            "239,233,227" },
        { "account deletion", kDeletePath, "0^ok", [&] { m_home->getHttpDeleteAccount(); }, 24, 35.0f, 20,
            "239,233,227" },
        { "occupation", kOccuPath, "0^ok^1234^3^4^5^6^7^8^9^10^e", [&] { m_home->getHttpOccuRate(4); }, 22,
            35.0f, 3, "10,76,67" },
        { "repair", kBuildFixPath, "0^ok^x^88^100^2^200^e", [&] { m_home->getHttpBuildingFix(); }, 24, 35.0f,
            3, "10,76,67" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(exchange(c.path, c.reply, c.start).empty());
        PopMsgLayer* popup = popupIn(m_home);
        ASSERT_NE(popup, nullptr);
        // The text as laid out: its font size and left margin.
        const platform::Node* text = popup->getRichText()
            ? static_cast<const platform::Node*>(popup->getRichText())
            : popup->getLabelContentText();
        // The content is either rich text or a plain label, depending on the popup; without one of
        // them there is nothing to measure.
        ASSERT_NE(text, nullptr);
        const float size = popup->getRichText() ? popup->getRichText()->getFontSize()
                                                : popup->getLabelContentText()->getFontSize();
        // The table's size goes through the game's own scaling before it is compared, so the
        // numbers do not depend on the screen.
        EXPECT_FLOAT_EQ(size, QbFunc::getFFontSizeQB(static_cast<float>(c.fontSize)));
        EXPECT_FLOAT_EQ(text->getPositionX(), c.marginLeft);
        // The one OK button: its row's distance from the bottom and its caption's colour.
        ASSERT_EQ(popup->getMenuButton()->getChildrenCount(), 1u);
        platform::Node* button = popup->getMenuButton()->getChildByTag(0);
        ASSERT_NE(button, nullptr);
        // A node's position is its middle, so half the height is added to the row's bottom. The
        // halving is done on whole numbers: a button 29 high at bottom 20 would stand at 20 + 14 =
        // 34.
        EXPECT_FLOAT_EQ(button->getPositionY(),
            static_cast<float>(c.buttonBottom + static_cast<int>(button->getContentSize().height) / 2));
        std::string caption;
        // Collects the caption's colour as "r,g,b". A button without a label leaves the text empty
        // and so fails the comparison.
        for (platform::Node* child : button->getChildren())
            if (auto* label = dynamic_cast<platform::Label*>(child))
                caption = std::to_string(label->getColor().r) + "," + std::to_string(label->getColor().g)
                    + "," + std::to_string(label->getColor().b);
        EXPECT_EQ(caption, c.buttonColour);
    }
}

// The tag of the OK button decides what closing the popup does. For these commands it has to be 9,
// which gives the menus back, except after the equipment sync, where it ends the game.
TEST_F(CityExchangesTest, FailuresOfTheWayToABattleAndOfTheSyncCarryTag9)
{
    addRoles(1);
    QbFunc::setGInt(IntSlot::CampNo, 3);
    struct Case {
        const char* name;
        const char* path;
        std::function<void()> start;
        bool endsGame;
    };
    // The equipment sync must remain the last case, since the director has ended after it and no
    // scene is left to work with.
    const Case cases[] = {
        { "teleport", kPreCsPath, [&] { m_home->prepChuanSong(); }, false },
        { "enemy team", kTeamPath, [&] { m_home->toGetEnemyTeamData(); }, false },
        { "city garrison", "/qb/etdcity.php", [&] { m_home->toGetEnemyTeamDataCity(); }, false },
        { "city information", kCityPath, [&] { m_home->getHttp68CityInfo(0); }, false },
        { "camp information", kCampPath, [&] { m_home->preCampaign(3); }, false },
        { "camp detail", kCampDetailPath, [&] { m_home->toCampaign(3); }, false },
        { "equipment sync", "/qb/equsync.php", [&] { m_home->syncEquInfo(1, 1); }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The menus are switched off first, so that finding them enabled below proves that the
        // button did it.
        m_home->setMenuEnabled(false);
        ASSERT_FALSE(exchange(c.path, "1000^refused", c.start).empty());
        PopMsgLayer* popup = popupIn(m_home);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->getMenuButton()->getChildrenCount(), 1u);
        // Checked before the press, so that a wrong tag is reported as such.
        ASSERT_NE(popup->getMenuButton()->getChildByTag(9), nullptr);
        pressPopupButton(popup, 9);
        if (c.endsGame) {
            EXPECT_TRUE(qbtest::stepUntil([] { return platform::Director::getInstance()->isEnded(); }));
            continue;
        }
        EXPECT_EQ(popupIn(m_home), nullptr);
        EXPECT_FALSE(m_home->isPopupShown());
        EXPECT_TRUE(m_home->areaMenu(0)->isEnabled());
    }
}

TEST_F(CityExchangesTest, LevelUpAnswerCallbackAndTheStatusLineWithACallersText)
{
    // No flow opens this question: its callback is taken by a tagged node as a popup hands it.
    m_home->setPopupShown(true);
    // Together with the popup flag, this is the state an open question leaves the scene in. The
    // callback has to undo both, whichever answer is given.
    m_home->setMenuEnabled(false);
    m_home->popButtonCallback3(hometest::tagged(0).get());
    EXPECT_FALSE(m_home->isPopupShown());
    EXPECT_TRUE(m_home->areaMenu(0)->isEnabled());
    // Answer 0 is a no: it frees the scene and sends nothing to the server.
    EXPECT_TRUE(bodies(kLevelUpPath).empty());
    m_home->setPopupShown(true);
    m_server.reply(kLevelUpPath, reply("0^ok^1500^x^7"));
    m_home->popButtonCallback3(hometest::tagged(1).get());
    // The flag falls as soon as the answer is taken, before the server's reply opens the result
    // popup.
    EXPECT_FALSE(m_home->isPopupShown());
    ASSERT_TRUE(qbtest::stepUntil([] { return shownPopupText() == "level 7"; }));
    // This is the first request to the path in the test, so it also confirms that the no above
    // sent none even later.
    EXPECT_EQ(bodies(kLevelUpPath).size(), 1u);

    m_home->p_showInfo("On the road");
    EXPECT_EQ(m_home->statusText(), "On the road");
    EXPECT_TRUE(m_home->isStatusShown());
    // A null text empties the status line but does not hide it.
    m_home->p_showInfo(nullptr);
    EXPECT_EQ(m_home->statusText(), "");
    EXPECT_TRUE(m_home->isStatusShown());
}
