// One scripted playthrough of the built host against the built stand-in game server, and the
// same with the server stopped at the points where the game must say so and keep its saves.
#include "app/HostRun.h"
#include "app/PictureCheck.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <sstream>
#include <unistd.h>

namespace {

using namespace hosttest;

// qb_server on a free port of 127.0.0.1 from the shipped scenario (and the options given), from construction
// until stop() or destruction; it is always waited for, so no process outlives the test.
class StandInServer {
public:
    explicit StandInServer(const qbtest::TempFolder& folder, std::vector<std::string> options = {})
        : m_logFile(folder / "server.log")
    {
        std::vector<std::string> args
            = { QB_SERVER_PATH, "--scenario", QB_SCENARIO_FILE, "--rows", QB_ROW_TABLE_FILE };
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, out[1], 1);
        posix_spawn_file_actions_addopen(&files, 2, m_logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (posix_spawn(&m_pid, argv[0], &files, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&files);
        ::close(out[1]);
        m_out = out[0];
        // Its first line is the address, written once it listens; the end of its output
        // (it stopped) ends the wait too.
        std::string line;
        char c = 0;
        while (m_pid > 0 && ::read(m_out, &c, 1) == 1 && c != '\n')
            line += c;
        if (c == '\n')
            m_url = line;
    }
    ~StandInServer()
    {
        stop();
        if (m_out >= 0)
            ::close(m_out);
    }
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    [[nodiscard]] const std::string& url() const { return m_url; }
    // Stops it and gives its exit code and its log; nullopt when it had not started.
    std::optional<int> stop()
    {
        if (m_pid <= 0)
            return std::nullopt;
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        m_log = qbtest::readFile(m_logFile);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    [[nodiscard]] const std::string& log() const { return m_log; }

private:
    std::string m_logFile, m_url, m_log;
    pid_t m_pid = -1;
    int m_out = -1;
};

void expectParts(const std::string& tree, std::initializer_list<const char*> parts)
{
    for (const char* part : parts)
        EXPECT_NE(tree.find(part), std::string::npos) << part << "\n" << tree;
}

// Lines of a script: entering the home scene from the start scene and closing the sync's
// greeting, so that the scene takes touches.
const std::string kEnterHome = "settle\npress 103\nwait 0.5\nsettle\nwait 1\npress 0\nwait 0.5\n";
// Out of the home city by the fort's list: its second button leads to area 3, where the
// scenario's guard stands.
const std::string kOpenFort = "press 5001\nwait 1\n";
const std::string kToArea3 = kOpenFort + "press 9002\nsettle\nwait 1\n";
// Out of the home city by the farm's list: its first button leads to the fields, area 25.
// The army battle's Help button, in the orders' menu at the bottom right.
const std::string kBattleHelpButton = "700.67 134.44";
const std::string kToFields = "press 5004\nwait 1\npress 9001\nsettle\nwait 1\n";

// The smithy's item shop: its first good bought, one of it, in the quantity dialog.
const std::string kOpenItemShop = "press 5003\nwait 1\npress 9003\nsettle\nwait 1\n";
const std::string kPickFirstGood = "press 6000\nwait 1\n";
const std::string kBuyFirstGood = kPickFirstGood + "press 9998\nsettle\nwait 1\n";

// The diamonds the head bar shows in a tree dump.
std::string diamondsIn(const std::string& tree)
{
    const std::size_t at = tree.find("text=\"Diamonds\"");
    const std::size_t value = at == std::string::npos ? at : tree.find("text=\"", at + 16);
    return value == std::string::npos ? "?" : tree.substr(value + 6, tree.find('"', value + 6) - value - 6);
}

// The middle of an area's first figure in a tree dump of the area: area 3's guard, the fields'
// hermit ("?" when it does not stand there).
std::string figureIn(const std::string& tree)
{
    return tree.find("PlayerV2 tag=3000") == std::string::npos ? "?" : centreOfNth(tree, "PlayerV2", 0);
}

// The hermit at the point tapped offers its list; its fight makes it speak, and a tap on its
// words opens the duel (a tree). The duel's opening words and the two fighters' greetings are
// tapped on, then the turn's words: the commands come up (a tree). Then the first skill is
// pressed, and the words that wait are tapped on, until the duel has ended, its report come
// back and its result been closed; a tree after each step.
std::string fightHermit(const std::string& hermit, const std::string& opened, const std::string& commands)
{
    std::string script
        = "tap " + hermit + "\nwait 1\npress 9903\nwait 2\ntap 426 284\nwait 2\ntree\n" + opened;
    for (int words = 0; words < 4; ++words)
        script += "tap 850 565\nwait 2\n";
    script += "tree\n" + commands;
    for (int step = 0; step < 16; ++step)
        script += "press 0\nwait 2\ntap 850 565\nwait 1\ntree\n";
    return script + "settle\nwait 1\n";
}

class PlaythroughTest : public ::testing::Test {
protected:
    qbtest::TempFolder m_folder;

    // What the runs looked up in the data pack and did not find, each once.
    std::set<std::string> m_missing;
    // The texts of the runs' trees that show a caret or a field left unfilled, each once.
    std::set<std::string> m_unreadable;

    HostRun play(const StandInServer& server, const std::string& script)
    {
        HostRun run
            = runHost(m_folder, { "--frames", "5", "--report-missing", "--server", server.url() }, script);
        std::istringstream lines(run.err);
        const std::string said = "missing from the data pack: ";
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(said, 0) == 0)
                m_missing.insert(line.substr(said.size()));
        std::istringstream trees(run.out);
        for (std::string line; std::getline(trees, line);) {
            const std::size_t at = line.find(" text=\"");
            if (at == std::string::npos)
                continue;
            const std::string text = line.substr(at + 7, line.rfind('"') - at - 7);
            if (text.find('^') != std::string::npos || text.find("%d") != std::string::npos
                || text.find("%s") != std::string::npos)
                m_unreadable.insert(text);
        }
        return run;
    }
    // Every picture, frame, file and text row a screen of the runs asked for is in the data pack,
    // and no text they showed holds a caret or a field left unfilled.
    void expectNothingMissing() const
    {
        std::string unreadable;
        for (const std::string& text : m_unreadable)
            unreadable += text + "\n";
        EXPECT_TRUE(m_unreadable.empty()) << unreadable;
        std::string names;
        for (const std::string& missing : m_missing)
            names += missing + "\n";
        EXPECT_TRUE(m_missing.empty()) << names;
    }

    // "shot FILE" for a picture of the step under the build folder.
    static std::string shot(const std::string& name)
    {
        std::filesystem::create_directories(QB_SHOT_DIR);
        return "shot " + std::string(QB_SHOT_DIR) + "/" + name + ".png\n";
    }

    // The pictures the playthrough took, each compared with its reference in QB_REFERENCE_DIR
    // (a difference picture goes to diff/ beside it). With QB_ACCEPT_PICTURES=1 in the
    // environment (scripts/accept-pictures) they become the references instead, once the
    // whole playthrough has passed.
    std::set<std::string> m_pictures;
    static bool accepting()
    {
        const char* accept = std::getenv("QB_ACCEPT_PICTURES");
        return accept != nullptr && std::string(accept) == "1";
    }
    void expectShot(const std::string& name)
    {
        namespace fs = std::filesystem;
        const std::string picture = std::string(QB_SHOT_DIR) + "/" + name + ".png";
        const std::string reference = std::string(QB_REFERENCE_DIR) + "/" + name + ".png";
        ASSERT_TRUE(fs::exists(picture)) << name;
        m_pictures.insert(name + ".png");
        if (accepting())
            return;
        const std::string accept = "\nscripts/accept-pictures keeps the new pictures as the references";
        if (!fs::exists(reference)) {
            ADD_FAILURE() << "the picture " << picture << " has no reference " << reference << accept;
            return;
        }
        const auto compared
            = comparePictures(picture, reference, std::string(QB_SHOT_DIR) + "/diff/" + name + ".png");
        EXPECT_TRUE(compared.matches) << "the picture " << picture << " differs from its reference "
                                      << reference << ": " << compared.why << accept;
    }
    // Every reference was taken again, so that no step loses its picture unseen. Accepting,
    // the pictures replace the references and those no step takes any more go.
    void expectEveryReferenceTaken() const
    {
        namespace fs = std::filesystem;
        if (accepting() && HasFailure()) {
            ADD_FAILURE() << "the playthrough failed: no picture accepted";
            return;
        }
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(QB_REFERENCE_DIR, ec)) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() != ".png" || m_pictures.count(name) != 0)
                continue;
            if (accepting())
                fs::remove(entry.path(), ec);
            else
                ADD_FAILURE() << "no step took the reference picture " << entry.path().string()
                              << "\nscripts/accept-pictures removes it";
        }
        if (!accepting())
            return;
        fs::create_directories(QB_REFERENCE_DIR);
        for (const std::string& name : m_pictures)
            fs::copy_file(fs::path(QB_SHOT_DIR) / name, fs::path(QB_REFERENCE_DIR) / name,
                fs::copy_options::overwrite_existing);
    }

    // Registers the army "Wolf" of home "Den" and goes on into the home scene; with pictures,
    // of the start scene, the registration scene and the home scene.
    void registerArmy(StandInServer& server, bool pictures = false)
    {
        HostRun look = play(server,
            "settle\n" + (pictures ? shot("00-start") : "") + "press 101\nsettle\ntree\n"
                + (pictures ? shot("00-registration") : ""));
        const std::vector<std::string> boxes = visibleBoxes(look.out);
        ASSERT_GE(boxes.size(), 2u) << look.out;
        HostRun run = play(server,
            "settle\npress 101\ntap " + boxes[0] + "\ntype Wolf\ndone\ntap " + boxes[1]
                + "\ntype Den\ndone\npress 101\nsettle\nwait 1\ntree\npress 0\nwait 0.5\nsettle\nwait 1\n"
                + "tree\n" + (pictures ? shot("01-registered") : ""));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find("Your army Wolf is registered."), std::string::npos) << run.out;
        // A new army is greeted, not welcomed back.
        EXPECT_EQ(run.out.find("Welcome back"), std::string::npos) << run.out;
        EXPECT_NE(lastTree(run).find("Welcome, commander."), std::string::npos) << run.out;
        expectParts(lastTree(run), { "QbMyHome tag=", "QbSideBar tag=", "text=\"Army\"", "text=\"Wolf\"" });
    }
};

TEST_F(PlaythroughTest, OnePlaythroughFromRegistrationToQuit)
{
    // Only this run's pictures and differences stay in the build folder.
    std::filesystem::remove_all(QB_SHOT_DIR);
    StandInServer server(m_folder);
    ASSERT_FALSE(server.url().empty()) << qbtest::readFile(m_folder / "server.log");
    registerArmy(server, true);
    for (const char* step : { "00-start", "00-registration", "01-registered" })
        expectShot(step);

    // Login from the start scene, then its enter button: the home scene syncs on entry.
    HostRun look = play(server, "settle\npress 102\nsettle\ntree\n");
    const std::vector<std::string> boxes = visibleBoxes(look.out);
    ASSERT_GE(boxes.size(), 2u) << look.out;
    HostRun login = play(server,
        "settle\npress 102\nsettle\ntap " + boxes[0] + "\ntype Wolf\ndone\ntap " + boxes[1]
            + "\ntype Pass1234\ndone\npress 101\nsettle\nwait 1\npress 103\nwait 0.5\nsettle\nwait 1\ntree\n"
            + shot("02-home-synced"));
    ASSERT_EQ(login.exitCode, 0) << login.err;
    // The head bar shows the settings the sync brought: the six roles of its list, the soldiers.
    expectParts(lastTree(login),
        { "QbMyHome tag=", "QbHeadV2 tag=", "QbFoot tag=", "text=\"500\"", "text=\"Hall\"", "text=\"Wolf\"",
            "text=\"Den\"", "Welcome", "text=\"6/99\"", "text=\"1200\"" });
    expectShot("02-home-synced");

    // The information board from the side bar: page 1 of 2, the next page, closed again.
    HostRun board = play(server,
        kEnterHome + "press 9902\nwait 1\nsettle\ntree\n" + shot("03-information-board")
            + "press 9995\nwait 1\nsettle\ntree\npress 9997\nwait 1\ntree\n");
    ASSERT_EQ(board.exitCode, 0) << board.err;
    const std::vector<std::string> boards = treesOf(board);
    ASSERT_EQ(boards.size(), 3u) << board.out;
    expectParts(boards[0], { "QbInfoSceneV2 tag=", "text=\"News\"", "Page 1 of the news", "text=\"1/2\"" });
    expectParts(boards[1], { "Page 2 of the news", "text=\"2/2\"" });
    EXPECT_EQ(boards[2].find("QbInfoSceneV2"), std::string::npos) << boards[2];
    expectShot("03-information-board");

    // A setting changed: a contact e-mail, accepted by the server, kept for the next start.
    HostRun settings = play(server, kEnterHome + "press 9904\nwait 1\ntree\npress 9997\nwait 1\n");
    const std::string mailBox = centreOfNth(lastTree(settings), "EditBox", 0);
    ASSERT_NE(mailBox, "?") << settings.out;
    HostRun changed = play(server,
        kEnterHome + "press 9904\nwait 1\ntap " + mailBox + "\ntype wolf@example.org\ndone\n"
            + shot("04-setting") + "press 9998\nsettle\nwait 1\ntree\n");
    ASSERT_EQ(changed.exitCode, 0) << changed.err;
    EXPECT_EQ(lastTree(changed).find("QbSetSceneV2"), std::string::npos) << changed.out;
    expectShot("04-setting");

    // A walk out of the city to area 3, its guard fought in an army battle and beaten, the
    // battle reported, and the signpost home.
    HostRun walk = play(server,
        kEnterHome + kOpenFort + "tree\n" + shot("05-fort-list") + "press 9002\nsettle\nwait 1\ntree\n"
            + shot("05-area-3"));
    ASSERT_EQ(walk.exitCode, 0) << walk.err;
    // The map's fort opens the fort's list.
    const std::vector<std::string> walked = treesOf(walk);
    ASSERT_EQ(walked.size(), 2u) << walk.out;
    expectParts(walked[0], { "QbBigBtnList tag=", "text=\"Fort\"" });
    EXPECT_EQ(walked[0].find("Barracks"), std::string::npos) << walked[0];
    const std::string guard = figureIn(lastTree(walk));
    ASSERT_NE(guard, "?") << walk.out;
    for (const char* step : { "05-fort-list", "05-area-3" })
        expectShot(step);
    // The fighters' words over their figures, its first turn's popup, then the battle's help from
    // the orders' Help button, each read whole; the help closes on a tap.
    const std::string firstTurn = "tap 850 565\nwait 1\ntap 850 565\nwait 1\n" + shot("06-battle-words")
        + "tap 850 565\nwait 1\ntap 850 565\nwait 1\ntree\n" + shot("06-turn-popup") + "tap 850 565\nwait 1\n"
        + "tap " + kBattleHelpButton + "\nwait 1\ntree\n" + shot("06-battle-help") + "tap 426 284\nwait 1\n";
    HostRun battle = play(server,
        kEnterHome + kToArea3 + fightGuard(guard, false, shot("06-guard-battle") + firstTurn) + "tree\n"
            + shot("06-guard-beaten") + "press 9001\nsettle\nwait 1\ntree\n");
    ASSERT_EQ(battle.exitCode, 0) << battle.err;
    const std::vector<std::string> fight = treesOf(battle);
    ASSERT_EQ(fight.size(), 5u) << battle.out;
    expectParts(fight[0], { "QbPkAll tag=", "picture=\"0101_", "\"Wolf against Gate guard\"" });
    expectParts(fight[1], { "\"Turn 1 (20 left): tap to give orders\"" });
    expectParts(fight[2],
        { "Give each of your roles a skill and then the enemy it aims at. Roles act in order of their "
          "speed; a battle ends after 20 turns. Tap to close." });
    EXPECT_EQ(fight[3].find("QbPkAll tag="), std::string::npos) << fight[3];
    expectParts(fight[3], { "PlayerV2 tag=3000", "hidden picture=\"0401_" });
    expectParts(fight[4], { "Menu tag=6002", "text=\"Fort\"" });
    for (const char* step :
        { "06-guard-battle", "06-battle-words", "06-turn-popup", "06-battle-help", "06-guard-beaten" })
        expectShot(step);

    // Out by the farm to the fields, the hermit there fought in a duel: the opening words over
    // both fighters, the commands and skills, the duel won and reported, its result shown, and
    // the scene back in the fields without the hermit.
    HostRun fields = play(server, kEnterHome + kToFields + "tree\n");
    ASSERT_EQ(fields.exitCode, 0) << fields.err;
    const std::string hermit = figureIn(lastTree(fields));
    ASSERT_NE(hermit, "?") << fields.out;
    HostRun duel = play(server,
        kEnterHome + kToFields + fightHermit(hermit, shot("06-duel-opened"), shot("06-duel-commands"))
            + "tree\n" + shot("06-duel-won"));
    ASSERT_EQ(duel.exitCode, 0) << duel.err;
    const std::vector<std::string> duelling = treesOf(duel);
    ASSERT_GE(duelling.size(), 3u) << duel.out;
    expectParts(
        duelling[0], { "QbPkOne tag=", "\"Wolf against Hermit\"", "picture=\"0101_", "picture=\"0501_" });
    expectParts(duelling[1],
        { "QbPkOne tag=", "normal=\"btnskill.png\"", "text=\"Leave\"", "text=\"Swordsman\"",
            "text=\"Hermit\"" });
    const auto result = std::find_if(duelling.begin() + 2, duelling.end(),
        [](const std::string& tree) { return tree.find("You won!") != std::string::npos; });
    ASSERT_NE(result, duelling.end()) << duel.out;
    expectParts(*result, { "QbPkOne tag=", "Money +50", "The hermit bows and leaves the field." });
    const std::string& afterDuel = duelling.back();
    EXPECT_EQ(afterDuel.find("QbPkOne tag="), std::string::npos) << afterDuel;
    expectParts(afterDuel, { "PlayerV2 tag=3000", "normal=\"lubiao.png\"", "text=\"Wolf\"" });
    EXPECT_EQ(figureIn(afterDuel), "?") << afterDuel;
    for (const char* step : { "06-duel-opened", "06-duel-commands", "06-duel-won" })
        expectShot(step);

    // The item shop from the smithy's list: its page of goods, one bought for diamonds.
    HostRun shop = play(server,
        kEnterHome + kOpenItemShop + "tree\n" + shot("07-item-shop") + kPickFirstGood + shot("07-quantity")
            + "press 9998\nsettle\nwait 1\ntree\n" + shot("07-item-bought") + "press 9\nwait 1\n");
    ASSERT_EQ(shop.exitCode, 0) << shop.err;
    const std::vector<std::string> shopping = treesOf(shop);
    ASSERT_EQ(shopping.size(), 2u) << shop.out;
    expectParts(shopping[0], { "QbShopV2 tag=", "text=\"Banner\"", "text=\"10 diamonds\"", "text=\"1/1\"" });
    EXPECT_EQ(diamondsIn(shopping[0]), "40");
    expectParts(shopping[1], { "text=\"Bought Banner x1\"" });
    EXPECT_EQ(diamondsIn(shopping[1]), "30");
    for (const char* step : { "07-item-shop", "07-quantity", "07-item-bought" })
        expectShot(step);

    // The smithy's other shops: the tool shop's tools and the equipment shop's weapons for money,
    // a sword bought in the quantity dialog and added to the army's stores, and the ore shop's
    // ores for iron, which it does not sell itself.
    HostRun smithy = play(server,
        kEnterHome + "press 5003\nwait 1\npress 9002\nsettle\nwait 1\ntree\n" + shot("07-tool-shop")
            + "press 9\nwait 1\npress 5003\nwait 1\npress 9001\nsettle\nwait 1\ntree\n"
            + shot("07-equipment-shop") + "press 6000\nwait 1\ntree\n" + shot("07-quantity-dialog")
            + "press 9998\nsettle\nwait 1\ntree\n"
            + "press 9\nwait 1\npress 5003\nwait 1\npress 9004\nwait 1\ntree\n" + shot("07-ore-shop"));
    ASSERT_EQ(smithy.exitCode, 0) << smithy.err;
    const std::vector<std::string> shops = treesOf(smithy);
    ASSERT_EQ(shops.size(), 5u) << smithy.out;
    expectParts(shops[0], { "QbToolShopV2 tag=", "text=\"Herb\"", "text=\"10 money\"", "text=\"Tonic\"" });
    expectParts(
        shops[1], { "QbEquShopV2 tag=", "text=\"Iron sword\"", "text=\"120 money\"", "text=\"Long spear\"" });
    expectParts(shops[2], { "QbInputNum tag=", "text=\"Attack +25,Speed +5\"", "text=\"500 money\"" });
    expectParts(shops[3], { "text=\"Bought Iron sword x1\"", "text=\"380\"" });
    expectParts(
        shops[4], { "QbOreShopV2 tag=", "text=\"Not for sale\"", "text=\"Copper\"", "text=\"2 iron\"" });
    for (const char* step : { "07-tool-shop", "07-equipment-shop", "07-quantity-dialog", "07-ore-shop" })
        expectShot(step);

    // The world map from the hall's list, closed again; the army ranking from the gate's list;
    // the fight team from the market's list, its fighter moved to the second place and the team
    // saved.
    HostRun lists = play(server,
        kEnterHome + "press 5000\nwait 1\npress 9001\nwait 1\ntree\n" + shot("08-world-map")
            + "press 9\nwait 1\npress 5007\nwait 1\npress 9002\nsettle\nwait 1\ntree\n" + shot("09-ranking")
            + "press 9\nwait 1\npress 5002\nwait 1\npress 9001\nsettle\nwait 1\ntree\n"
            + shot("10-fight-team")
            + "press 7300\nwait 1\ntree\npress 8\nsettle\nwait 1\ntree\n"
            // The team again, its fighter's role sheet and the sheet's equipment tab.
            + "press 5002\nwait 1\npress 9001\nsettle\nwait 1\npress 6001\nwait 1\nsettle\ntree\npress "
              "13\nwait 1\ntree\n"
            + shot("10-role-sheet")
            // Its weapon slot: the army's weapons listed, the spear taken and refused, the
            // sword taken and worn.
            + "press 5001\nwait 1\nsettle\nwait 1\ntree\n" + shot("10-equipment-list")
            + "press 6001\nwait 0.5\npress 5\nsettle\nwait 1\ntree\npress 6000\nwait 0.5\npress "
              "5\nsettle\nwait 1\ntree\n"
            + shot("10-equipment-changed"));
    ASSERT_EQ(lists.exitCode, 0) << lists.err;
    const std::vector<std::string> screens = treesOf(lists);
    ASSERT_EQ(screens.size(), 10u) << lists.out;
    // The sync's six cities stand on the map by their levels, with their names.
    expectParts(screens[0],
        { "QbMap tag=", "normal=\"tohomep.png\"", "MenuItemSprite tag=1000 ", "normal=\"cityicon_01.png\"",
            "normal=\"cityicon_03.png\"", "text=\"Ashford\"", "text=\"Highmoor\"",
            "MenuItemSprite tag=2005 " });
    EXPECT_EQ(screens[0].find("MenuItemSprite tag=1006 "), std::string::npos) << screens[0];
    expectParts(screens[1],
        { "QbInfoRank tag=", "text=\"Army ranking\"", "text=\"Ravens\"",
            "The strongest armies of the season" });
    EXPECT_EQ(screens[1].find("QbMap tag="), std::string::npos);
    expectParts(screens[2],
        { "QbRoleList tag=", "text=\"Fight team\"", "text=\"Swordsman\"", "text=\"Lv 10 Metal\"" });
    const std::size_t second = screens[3].find("text=\"Second\"");
    ASSERT_NE(second, std::string::npos) << screens[3];
    EXPECT_NE(screens[3].find("text=\"Swordsman\"", second), std::string::npos) << screens[3];
    EXPECT_EQ(screens[4].find("QbRoleList tag="), std::string::npos) << screens[4];
    expectParts(screens[5], { "QbPropertyV2 tag=", "text=\"Swordsman\"", "text=\"Gear\"" });
    expectParts(screens[6], { "QbPropertyV2 tag=" });
    expectParts(screens[7],
        { "QbMyEquList tag=3333", "text=\"Slot: Weapon\"", "text=\"Iron sword\"", "text=\"Long spear\"",
            "text=\"1/1\"" });
    expectParts(screens[8], { "QbMyEquList tag=3333", "text=\"The spear needs a stronger arm.\"" });
    // The sword worn: the slot shows its picture and level, the attack its bonus.
    EXPECT_EQ(screens[9].find("QbMyEquList"), std::string::npos) << screens[9];
    expectParts(
        screens[9], { "QbPropertyV2 tag=", "picture=\"eq0001.png\"", "text=\"Lv 3\"", "text=\"900+25\"" });
    for (const char* step : { "08-world-map", "09-ranking", "10-fight-team", "10-role-sheet",
             "10-equipment-list", "10-equipment-changed" })
        expectShot(step);

    // The hall's world map: Bywater, city 2, visited, with its figures in the head bar and
    // its defence (the city information's garrison) in the hall's team list; then left again.
    HostRun visit = play(server,
        kEnterHome + "press 5000\nwait 1\npress 9001\nwait 1\npress 1001\nsettle\nwait 1\ntree\n"
            + shot("08-city-visited") + "press 5000\nwait 1\npress 9001\nsettle\nwait 1\ntree\n"
            + "press 9\nwait 1\npress 5000\nwait 1\npress 9003\nsettle\nwait 1\ntree\n");
    ASSERT_EQ(visit.exitCode, 0) << visit.err;
    const std::vector<std::string> visited = treesOf(visit);
    ASSERT_EQ(visited.size(), 3u) << visit.out;
    expectParts(visited[0], { "text=\"Bywater\"", "text=\"Output\"", "text=\"4534\"" });
    expectParts(visited[1],
        { "QbRoleList tag=", "text=\"Bywater garrison\"", "text=\"Guard\"", "text=\"Lv 12 Metal\"",
            "text=\"Swordsman\"" });
    EXPECT_EQ(visited[2].find("text=\"Bywater\""), std::string::npos) << visited[2];
    expectParts(visited[2], { "text=\"Den\"", "text=\"500\"" });
    expectShot("08-city-visited");

    // The gate's war map: Ashford, city 1, asked for; its price paid, its garrison fought by the
    // army's attack team kept at that city, the win reported (its money counted) and the battle
    // closed. The turns a battle takes vary with its random draws, so its end is read afterwards.
    HostRun war = play(server,
        kEnterHome + "press 5007\nwait 1\npress 9001\nwait 1\ntree\npress 11000\nwait 1\ntree\n"
            + shot("08-city-war") + "press 1\nsettle\nwait 2\ntree\n" + shot("08-city-battle") + battleTurns()
            + "tap 850 565\nwait 1\npress 0\nwait 1\nsettle\nwait 1\ntree\n");
    ASSERT_EQ(war.exitCode, 0) << war.err;
    const std::vector<std::string> cityWar = treesOf(war);
    ASSERT_EQ(cityWar.size(), 4u) << war.out;
    expectParts(cityWar[0], { "QbMap tag=", "MenuItemSprite tag=11000 ", "hidden normal=\"tohomep.png\"" });
    expectParts(cityWar[1],
        { "Attack Ashford? Guard at level 12 leads its garrison.",
            "The attack costs 200 money and 150 food." });
    expectParts(cityWar[2], { "QbPkAll tag=", "Wolf against Ashford garrison", "picture=\"0401_" });
    EXPECT_EQ(cityWar[3].find("QbPkAll tag="), std::string::npos) << cityWar[3];
    expectParts(cityWar[3], { "text=\"350\"", "text=\"450\"" });
    for (const char* step : { "08-city-war", "08-city-battle" })
        expectShot(step);

    // The tower's camp list: the first camp's offer, accepted, opens the camp battle on its teams.
    HostRun camp = play(server,
        kEnterHome + "press 5006\nwait 1\nsettle\ntree\n" + shot("11-camp-list")
            + "press 9001\nsettle\nwait 1\ntree\n" + shot("11-camp-offer") + "press 1\nsettle\nwait 2\ntree\n"
            + shot("11-camp-battle"));
    ASSERT_EQ(camp.exitCode, 0) << camp.err;
    const std::vector<std::string> camps = treesOf(camp);
    ASSERT_EQ(camps.size(), 3u) << camp.out;
    expectParts(camps[0], { "QbBigBtnList tag=", "text=\"Wolf camp\"", "text=\"Bear camp\"" });
    expectParts(camps[1], { "Pay 200 money and 200 food: will you attack the camp?" });
    expectParts(
        camps[2], { "QbPk2All tag=", "\"Wolf against Wolf camp. Tap to close.\"", "picture=\"0401_" });
    for (const char* step : { "11-camp-list", "11-camp-offer", "11-camp-battle" })
        expectShot(step);

    // The second camp of the list is fought as itself.
    HostRun bear = play(server,
        kEnterHome
            + "press 5006\nwait 1\nsettle\npress 9002\nsettle\nwait 1\npress 1\nsettle\nwait 2\ntree\n");
    ASSERT_EQ(bear.exitCode, 0) << bear.err;
    expectParts(lastTree(bear), { "QbPk2All tag=", "\"Wolf against Bear camp. Tap to close.\"" });

    // The camp battle fought to its end: the camp's second team takes the field once the first
    // has fallen, the last one falls, the battle is reported and its rewards shown, and the
    // scene is back in the home city with the balances the camp's payment and report left.
    HostRun campWon = play(server,
        kEnterHome + "press 5006\nwait 1\nsettle\npress 9001\nsettle\nwait 1\n" + "press 1\nsettle\nwait 2\n"
            + battleTurns(true, 24) + "tree\n" + shot("11-camp-won"));
    ASSERT_EQ(campWon.exitCode, 0) << campWon.err;
    const std::vector<std::string> campTurns = treesOf(campWon);
    const auto secondTeam = std::find_if(campTurns.begin(), campTurns.end(),
        [](const std::string& tree) { return tree.find("text=\"Bears\"") != std::string::npos; });
    ASSERT_NE(secondTeam, campTurns.end()) << campWon.out;
    expectParts(*secondTeam, { "QbPk2All tag=", "Lv 5 Metal" });
    const auto campResult = std::find_if(secondTeam, campTurns.end(),
        [](const std::string& tree) { return tree.find("You won!") != std::string::npos; });
    ASSERT_NE(campResult, campTurns.end()) << campWon.out;
    expectParts(*campResult,
        { "QbPk2All tag=", "The army gains 100 experience and 10 fame.", "Money +50 and food +7",
            "Diamonds +3", "Well fought.", "Equipment experience +5" });
    const std::string& home = campTurns.back();
    EXPECT_EQ(home.find("QbPk2All tag="), std::string::npos) << home;
    expectParts(home, { "Menu tag=6002", "text=\"Fort\"" });
    EXPECT_EQ(diamondsIn(home), "33");
    expectShot("11-camp-won");

    // The next start shows the e-mail kept, asks the way home from the city, and quits.
    HostRun again = play(server,
        kEnterHome + "press 9904\nwait 1\ntree\npress 9997\nwait 1\npress 9901\nwait 1\ntree\n"
            + shot("12-way-home") + "press 0\nwait 0.5\nquit\ntree\n");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const std::vector<std::string> last = treesOf(again);
    ASSERT_EQ(last.size(), 2u) << again.out;
    expectParts(last[0], { "QbSetSceneV2 tag=", "\"wolf@example.org\"" });
    expectParts(last[1], { "You are in your city." });
    expectShot("12-way-home");

    // The language switched from the host's second pack to the third: the notice names the pack
    // the game ends for, and the next start runs in it.
    HostRun language = play(server,
        kEnterHome + "press 9904\nwait 1\ntree\npress 9996\nwait 0.5\npress 9998\nwait 1\ntree\n"
            + shot("12-language") + "press 0\nwait 1\n");
    ASSERT_EQ(language.exitCode, 0) << language.err;
    const std::vector<std::string> languages = treesOf(language);
    ASSERT_EQ(languages.size(), 2u) << language.out;
    expectParts(languages[0], { "QbSetSceneV2 tag=", "text=\"English (pack 2)\"" });
    expectParts(languages[1], { "Next start: English (pack 3)." });
    expectShot("12-language");
    HostRun nextStart = play(server, kEnterHome + "press 9904\nwait 1\ntree\n");
    ASSERT_EQ(nextStart.exitCode, 0) << nextStart.err;
    expectParts(lastTree(nextStart), { "QbSetSceneV2 tag=", "text=\"English (pack 3)\"" });

    // Every request had its command in the scenario, each step sent its commands, and the
    // server ends when told.
    EXPECT_EQ(server.stop(), 0);
    EXPECT_EQ(server.log().find("matched no command"), std::string::npos) << server.log();
    for (const char* command : { " chk_ver_qb ", " qb_sh_createarmy ", " qb_sh_login ", " qb_sh_armysync ",
             " qb_sh_getinfo ", " qb_sh_savepm ", " qb_sh_scenerole ", " qb_sh_btrenpca ", " qb_sh_btrenpc ",
             " qb_sh_kamilist ", " qb_sh_buykami ", " qb_sh_paytip ", " qb_sh_saveteam ", " qb_getcamplist ",
             " qb_sh_campinfo ", " qb_sh_campdinfo ", " qb_sh_batreportcamp ", " qb_sh_equsync ",
             " qb_sh_equchange ", " enemyteamdatacity ", " qb_sh_btrecityal ", " qb_sh_toollist ",
             " qb_sh_equlist ", " qb_sh_buyequ " })
        EXPECT_NE((server.log() + " ").find(command), std::string::npos) << command << server.log();
    expectNothingMissing();
    expectEveryReferenceTaken();
}

TEST_F(PlaythroughTest, ServerStoppedDuringTheSyncShowsItsTextAndKeepsTheSave)
{
    {
        StandInServer server(m_folder);
        ASSERT_FALSE(server.url().empty());
        registerArmy(server);
    }
    // The version check is answered; the server stops when the sync is asked for.
    {
        StandInServer stopping(m_folder, { "--stop-at", "qb_sh_armysync" });
        ASSERT_FALSE(stopping.url().empty());
        HostRun stopped = play(stopping, "settle\npress 103\nwait 0.5\nsettle\nwait 1\ntree\n");
        ASSERT_EQ(stopped.exitCode, 0) << stopped.err;
        expectParts(lastTree(stopped), { "The army could not be synchronised. The game will close." });
    }

    // The army is whole when the server is back. A new run of the stand-in saw no registration:
    // it knows the army by the name the sync sends and gives the home name of its scenario.
    StandInServer again(m_folder);
    HostRun back = play(again, "settle\npress 103\nwait 0.5\nsettle\nwait 1\ntree\n");
    ASSERT_EQ(back.exitCode, 0) << back.err;
    expectParts(lastTree(back), { "QbMyHome tag=", "text=\"Wolf\"", "text=\"Wolfden\"", "text=\"500\"" });
    expectNothingMissing();
}

TEST_F(PlaythroughTest, ServerStoppedDuringABattleReportShowsItsTextAndKeepsTheSave)
{
    std::string guard;
    {
        StandInServer server(m_folder);
        ASSERT_FALSE(server.url().empty());
        registerArmy(server);
        HostRun walk = play(server, kEnterHome + kToArea3 + "tree\n");
        guard = figureIn(lastTree(walk));
        ASSERT_NE(guard, "?") << walk.out;
    }
    // The battle is won; the server stops when its report is sent.
    {
        StandInServer stopping(m_folder, { "--stop-at", "qb_sh_btrenpca" });
        ASSERT_FALSE(stopping.url().empty());
        HostRun stopped = play(stopping, kEnterHome + kToArea3 + fightGuard(guard, true) + "tree\n");
        ASSERT_EQ(stopped.exitCode, 0) << stopped.err;
        EXPECT_NE(stopped.out.find("The battle report could not be sent."), std::string::npos) << stopped.out;
        // Unreported, the win is not counted: the guard still stands.
        expectParts(lastTree(stopped), { "PlayerV2 tag=3000" });
        EXPECT_EQ(lastTree(stopped).find("hidden picture=\"0401_"), std::string::npos) << lastTree(stopped);
    }

    // With the server back, the army is whole and the guard is fought again.
    StandInServer again(m_folder);
    HostRun back = play(again, kEnterHome + kToArea3 + fightGuard(guard) + "tree\n");
    ASSERT_EQ(back.exitCode, 0) << back.err;
    expectParts(lastTree(back), { "text=\"Wolf\"", "hidden picture=\"0401_" });
    expectNothingMissing();
}

TEST_F(PlaythroughTest, ServerStoppedDuringAPurchaseShowsItsTextAndKeepsTheSave)
{
    {
        StandInServer server(m_folder);
        ASSERT_FALSE(server.url().empty());
        registerArmy(server);
    }
    // The shop's page comes; the server stops when the purchase is sent.
    {
        StandInServer stopping(m_folder, { "--stop-at", "qb_sh_buykami" });
        ASSERT_FALSE(stopping.url().empty());
        HostRun stopped = play(stopping, kEnterHome + kOpenItemShop + kBuyFirstGood + "tree\n");
        ASSERT_EQ(stopped.exitCode, 0) << stopped.err;
        expectParts(lastTree(stopped), { "QbShopV2 tag=", "No answer from the server. Please try again." });
        EXPECT_EQ(diamondsIn(lastTree(stopped)), "40");
    }

    // With the server back, the army is whole (the home name the new run's, as above) and the
    // good can be bought.
    StandInServer again(m_folder);
    HostRun back = play(again, kEnterHome + "tree\n" + kOpenItemShop + kBuyFirstGood + "tree\n");
    ASSERT_EQ(back.exitCode, 0) << back.err;
    const std::vector<std::string> trees = treesOf(back);
    ASSERT_EQ(trees.size(), 2u) << back.out;
    expectParts(trees[0], { "QbMyHome tag=", "text=\"Wolf\"", "text=\"Wolfden\"" });
    expectParts(trees[1], { "text=\"Bought Banner x1\"" });
    EXPECT_EQ(diamondsIn(trees[1]), "30");
    expectNothingMissing();
}

} // namespace
