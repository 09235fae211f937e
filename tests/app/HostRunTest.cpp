// The built desktop host run as a player runs it: options, a script or standard input, tree, quit,
// and a registration against the test server in frame mode.
#include "app/HostRun.h"

#include "app/PictureCheck.h"
#include "core/QbBase64.h"
#include "platform/PngDecoder.h"
#include "platform/TempFolder.h"
#include "support/ScenarioServer.h"
#include "support/TestHttpServer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

using namespace hosttest;

// The one registration the server was sent names the army and the home.
void expectRegisteredAs(
    const qbtest::TestHttpServer& server, const std::string& army, const std::string& home)
{
    std::vector<std::string> bodies;
    for (const qbtest::RecordedRequest& request : server.requests())
        if (request.path == "/qb/qb_sh_createarmy.php")
            bodies.push_back(QbBase64::decode(request.body).value_or(""));
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_NE(bodies[0].find("^" + army + "^"), std::string::npos) << bodies[0];
    EXPECT_NE(bodies[0].find("^" + home + "^"), std::string::npos) << bodies[0];
}

// The test server's replies to the version check and a registration.
void answerStartAndRegistration(qbtest::TestHttpServer& server)
{
    server.reply("/qb/chk_ver_qb.php", QbBase64::encode("236^0^^^x^y^share"));
    server.reply("/qb/qb_sh_createarmy.php", QbBase64::encode("0^Welcome^Wolves^3^1^100^2^3^4^5^6^7^8^9"));
}

TEST(HostRunTest, ScriptedFramesShowTheFirstSceneAtTheFrameSizeGiven)
{
    qbtest::TempFolder folder;
    folder.put("input.txt",
        "tree\n"
        "wait 0.25\n"
        "tap 10 10\n"
        "back\n"
        "menu\n"
        "press 987654\n"
        "jump\n"
        "wait 1e9\n"
        "wait 5\n"
        "tree\n");
    // Under an open umask the writable folder, which holds the saves, is still the user's only.
    const mode_t umaskBefore = ::umask(0);
    HostRun run
        = runHost(folder, { "--size", "1024x768", "--frames", "30", "--script", folder / "input.txt" });
    ::umask(umaskBefore);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    struct stat info { };
    ASSERT_EQ(::stat((folder / "writable").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // Both dumps; the scene covers the design area that a 1024 x 768 frame gives.
    std::vector<std::string> roots = treeRoots(run.out);
    ASSERT_EQ(roots.size(), 2u) << run.out;
    for (const std::string& root : roots)
        EXPECT_NE(root.find(" size=(810,540)"), std::string::npos) << root;
    EXPECT_NE(run.out.find("press: no visible node with tag 987654\n"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("unknown command: jump"), std::string::npos) << run.err;
    // A wait past the limit would never end in frame mode: it is refused, and the run goes on.
    EXPECT_NE(run.err.find("wait needs SECONDS from 0 to 3600"), std::string::npos) << run.err;

    // The desktop activity was installed on the writable folder given.
    EXPECT_TRUE(std::filesystem::exists(folder / "writable/qb_keys.sqlite"));
}

TEST(HostRunTest, QuitEndsTheRunWhetherRealTimeOrWithinAFrameBudget)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* input;
    } cases[] = {
        { "real time, standard input", {}, "tree\nwait 0.1\nquit\ntree\n" },
        // Without the quit this would run for hours.
        { "frame budget, standard input", { "--frames", "2000000000" }, "tree\nwait 0.1\nquit\ntree\n" },
        // The end of standard input is a quit, once its last wait has passed.
        { "real time, input ends", {}, "wait 0.1\ntree\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qbtest::TempFolder folder;
        HostRun run = runHost(folder, c.args, c.input);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(treeRoots(run.out).size(), 1u) << run.out;
    }
}

TEST(HostRunTest, BadOptionsAndAMissingScriptStopWithAMessage)
{
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    } cases[] = {
        { { "--size", "0x10" }, 2, "bad value for --size" },
        { { "--frames" }, 2, "missing value for --frames" },
        { { "--frames", "1", "--script", "/nonexistent/input.txt" }, 1, "cannot read the script" },
        { { "--frames", "1", "--assets", "/nonexistent/assets" }, 1,
            "asset folder /nonexistent/assets is missing" },
        { { "--frames", "1", "--assets", "EMPTY" }, 1, "is missing or empty" },
        // Files, but not a data pack; a pack without one of its tables; one whose text table is empty.
        { { "--frames", "1", "--assets", "NOTAPACK" }, 1,
            "is not a data pack: it has none of its ten data tables (dvqafqb001.pge to dvqafqb010.pge)" },
        { { "--frames", "1", "--assets", "LACKING" }, 1, "lacks 1 data table: dvqaqb003.pge" },
        { { "--frames", "1", "--assets", "NOTEXT" }, 1, "has no rows in its text table dvqafqb001.pge" },
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.message);
        qbtest::TempFolder folder;
        std::filesystem::create_directories(folder / "empty");
        folder.put("notapack/readme.txt", "not a table");
        std::filesystem::copy(QB_ASSET_DIR, folder / "lacking");
        std::filesystem::remove(folder / "lacking/dvqaqb003.pge");
        std::filesystem::copy(QB_ASSET_DIR, folder / "notext");
        folder.put("notext/dvqafqb001.pge", "");
        for (std::string& arg : c.args)
            if (arg == "EMPTY" || arg == "NOTAPACK" || arg == "LACKING" || arg == "NOTEXT") {
                std::transform(arg.begin(), arg.end(), arg.begin(), [](char ch) { return std::tolower(ch); });
                arg = folder / arg;
            }
        HostRun run = runHost(folder, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

TEST(HostRunTest, HelpNamesTheSaveFolderAndFreshPlaysInANewOneRemovedAtExit)
{
    qbtest::TempFolder folder;
    HostRun help = runHost(folder, { "--help" });
    EXPECT_EQ(help.exitCode, 0);
    // Asked for, so on standard output.
    EXPECT_TRUE(help.err.empty()) << help.err;
    const char* home = std::getenv("HOME");
    const std::string saves
        = home != nullptr && *home != '\0' ? std::string(home) + "/.local/share/qb" : "qb-data";
    EXPECT_NE(help.out.find("default: " + saves + "\n"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("saves of this run: " + (folder / "writable") + "\n"), std::string::npos)
        << help.out;

    HostRun fresh = runHost(folder, { "--fresh", "--frames", "1" }, "tree\n");
    ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
    const std::string said = "a fresh writable folder for this run: ";
    const std::size_t at = fresh.err.find(said);
    ASSERT_NE(at, std::string::npos) << fresh.err;
    const std::string used = fresh.err.substr(at + said.size(), fresh.err.find(" (", at) - at - said.size());
    EXPECT_NE(used, folder / "writable");
    EXPECT_FALSE(std::filesystem::exists(used)) << used;
    EXPECT_FALSE(std::filesystem::exists(folder / "writable"));
    EXPECT_EQ(treeRoots(fresh.out).size(), 1u) << fresh.out;
}

TEST(HostRunTest, DamagedKeyStoreIsKeptAsideAndTheHostSaysWhere)
{
    qbtest::TempFolder folder;
    std::string garbage;
    for (int i = 0; i < 8192; ++i)
        garbage += static_cast<char>((i * 131) & 0xFF);
    folder.put("writable/qb_keys.sqlite", garbage);
    HostRun run = runHost(folder, { "--frames", "1", "--server", "http://127.0.0.1:1/" }, "tree\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string kept = folder / "writable/qb_keys.sqlite.damaged-";
    EXPECT_NE(run.err.find("was damaged: it is kept as " + kept), std::string::npos) << run.err;
    // The game's own message about it; its popup is not echoed where no one types.
    EXPECT_NE(run.out.find("The saved data on this phone cannot be read."), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("popup:"), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find("reads input lines here"), std::string::npos) << run.err;
    bool found = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "writable"))
        found = found
            || (entry.path().string().rfind(kept, 0) == 0 && qbtest::readFile(entry.path()) == garbage);
    EXPECT_TRUE(found);
}

TEST(HostRunTest, AWritableFolderThatCannotBeMadeStopsTheHostWithTheReason)
{
    struct Case {
        const char* name;
        const char* writable;
        const char* reason;
    } cases[] = {
        { "a link to nowhere", "dangling", "it is a link to NOWHERE, which does not exist" },
        { "a link to a file", "tofile", "it is a link to FILE, which is not a folder" },
        { "a file", "file", "it is a file, not a folder" },
        { "below a file", "file/saves", "Not a directory" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qbtest::TempFolder folder;
        folder.put("file", "not a folder");
        std::filesystem::create_symlink(folder / "nowhere", folder / "dangling");
        std::filesystem::create_symlink(folder / "file", folder / "tofile");
        const std::string writable = folder / c.writable;
        HostRun run = runHost(folder, { "--frames", "1", "--writable", writable });
        EXPECT_EQ(run.exitCode, 1);
        std::string reason = c.reason;
        for (const std::string mark : { "NOWHERE", "FILE" })
            if (const std::size_t at = reason.find(mark); at != std::string::npos)
                reason.replace(at, mark.size(), folder / (mark == "FILE" ? "file" : "nowhere"));
        EXPECT_EQ(run.err, "cannot make the writable folder " + writable + ": " + reason + "\n");
        // Nothing was made in its place.
        EXPECT_FALSE(std::filesystem::exists(folder / "nowhere"));
    }
}

// A folder the user chose may be shared on purpose: it keeps its rights, and the host says it is open.
TEST(HostRunTest, AWritableFolderThatOthersMayOpenIsNamedAndKeepsItsRights)
{
    for (const mode_t rights : { 0700, 0750, 0777 }) {
        SCOPED_TRACE(rights);
        qbtest::TempFolder folder;
        const std::string writable = folder / "writable";
        std::filesystem::create_directories(writable);
        ASSERT_EQ(::chmod(writable.c_str(), rights), 0);
        HostRun run = runHost(folder, { "--frames", "1", "--server", "http://127.0.0.1:1/" });
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string open = "the writable folder " + writable + " is open to others (rights 0"
            + (rights == 0750 ? "750" : "777") + ", not 0700), left as it is; chmod 700 " + writable
            + " makes it the user's own\n";
        if (rights == 0700)
            EXPECT_EQ(run.err.find("is open to others"), std::string::npos) << run.err;
        else
            EXPECT_NE(run.err.find(open), std::string::npos) << run.err;
        struct stat info { };
        ASSERT_EQ(::stat(writable.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, rights);
        // The game played on it.
        EXPECT_TRUE(std::filesystem::exists(writable + "/qb_keys.sqlite"));
    }
}

TEST(HostRunTest, ReportMissingNamesWhatTheDataPackLacksAndWithoutItOneLineCountsThem)
{
    // The data pack without the start scene's background, and with its panel not a picture.
    qbtest::TempFolder folder;
    std::filesystem::copy(QB_ASSET_DIR, folder / "assets");
    std::filesystem::remove(folder / "assets/dvqasg001.pge");
    folder.put("assets/dvqamg100.pge", "not a picture");
    HostRun lacking = runHost(folder, { "--assets", folder / "assets", "--frames", "2", "--report-missing" });
    ASSERT_EQ(lacking.exitCode, 0) << lacking.err;
    EXPECT_NE(lacking.err.find("missing from the data pack: file dvqasg001.pge\n"), std::string::npos)
        << lacking.err;
    EXPECT_NE(lacking.err.find("broken in the data pack: dvqamg100.pge\n"), std::string::npos) << lacking.err;
    EXPECT_EQ(lacking.err.find("--report-missing names them"), std::string::npos) << lacking.err;

    // Without the option one line counts them; nothing is said when the pack has it all.
    HostRun quiet = runHost(folder, { "--assets", folder / "assets", "--frames", "2" });
    EXPECT_EQ(quiet.err.find("missing from the data pack"), std::string::npos) << quiet.err;
    EXPECT_NE(quiet.err.find(
                  "the data pack: 1 picture, frame, file or text row that the game looked up was missing "
                  "and 1 picture could not be decoded, so not drawn or shown; --report-missing names them\n"),
        std::string::npos)
        << quiet.err;
    for (const std::vector<std::string>& args :
        { std::vector<std::string> { "--frames", "2", "--report-missing" },
            std::vector<std::string> { "--frames", "2" } }) {
        HostRun whole = runHost(folder, args);
        EXPECT_EQ(whole.err.find("the data pack"), std::string::npos) << whole.err;
    }
}

TEST(HostRunTest, AWindowWithoutADisplayIsReportedAndTheGameRunsWithoutOne)
{
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    qbtest::TempFolder folder;
    HostRun run = runHost(folder, { "--window", "--server", "http://127.0.0.1:1/" }, "wait 0.2\ntree\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("no window (no display: neither DISPLAY nor WAYLAND_DISPLAY names one)"),
        std::string::npos)
        << run.err;
    // SDL's off-screen stand-in is not opened, and nothing complains of a runtime folder.
    EXPECT_EQ(run.err.find("XDG_RUNTIME_DIR"), std::string::npos) << run.err;
    EXPECT_EQ(treeRoots(run.out).size(), 1u) << run.out;
}

TEST(HostRunTest, ATapAtTheTreesViewPointOfAButtonAnchoredAtACornerPressesIt)
{
    qbtest::TempFolder folder;
    const std::vector<std::string> frameMode = { "--frames", "2", "--server", "http://127.0.0.1:1/" };
    HostRun look = runHost(folder, frameMode, "settle\ntree\n");
    std::string start;
    for (const std::string& line : linesOf(look.out, "MenuItemSprite"))
        if (line.find(" tag=101 ") != std::string::npos)
            start = line;
    // The start button hangs from its lower right corner.
    ASSERT_NE(start.find("anchor=(1,0)"), std::string::npos) << look.out;
    HostRun run = runHost(folder, frameMode, "settle\ntap " + viewPoint(start) + "\nwait 0.5\ntree\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The registration scene, with its edit boxes.
    EXPECT_FALSE(visibleBoxes(run.out).empty()) << run.out;
}

TEST(HostRunTest, AtATerminalTheHostSaysWhatToTypeAndPrintsEachPopupWithHowItCloses)
{
    // A damaged store: the game's popup says so and waits for its button.
    qbtest::TempFolder folder;
    folder.put("writable/qb_keys.sqlite", std::string(8192, '\x5a'));
    Background host = startInBackground(folder, "host",
        { QB_HOST_PATH, "--assets", QB_ASSET_DIR, "--writable", folder / "writable", "--frames", "2",
            "--server", "http://127.0.0.1:1/" },
        true);
    ASSERT_GT(host.pid, 0);
    const std::string input = "settle\nwait 1\nquit\n";
    ASSERT_EQ(::write(host.input, input.data(), input.size()), static_cast<ssize_t>(input.size()));
    EXPECT_EQ(endOf(host), 0) << qbtest::readFile(host.err);
    const std::string err = qbtest::readFile(host.err), out = qbtest::readFile(host.out);
    EXPECT_NE(err.find("qb_host reads input lines here: tap X Y, press TAG,"), std::string::npos) << err;
    EXPECT_NE(out.find("popup:\n"
                       "  The saved data on this phone cannot be read.\n"
                       "  The game ends now.\n"
                       "  (it waits for a button: \"OK\" (tap 578 180))\n"),
        std::string::npos)
        << out;
    // Once only, though it stays up for many frames.
    EXPECT_EQ(out.find("popup:", out.find("popup:") + 1), std::string::npos) << out;
}

TEST(HostRunTest, RegistrationThroughSettleInFrameModeReachesTheHomeScene)
{
    qbtest::TestHttpServer server;
    ASSERT_TRUE(server.isRunning());
    answerStartAndRegistration(server);
    qbtest::TempFolder folder;
    const std::vector<std::string> frameMode = { "--frames", "5", "--server", server.url("/") };

    // A first look, as a newcomer takes it: where the registration's boxes are.
    HostRun look = runHost(folder, frameMode, "press 101\nsettle\ntree\npress 101\ntree\n");
    ASSERT_EQ(look.exitCode, 0) << look.err;
    // Before the version reply the menu is hidden, and the press says so.
    EXPECT_NE(look.out.find("press: the item with tag 101 is hidden\n"), std::string::npos) << look.out;
    std::vector<std::string> boxes;
    for (const std::string& line : linesOf(look.out, "EditBox"))
        if (line.find(" hidden") == std::string::npos)
            boxes.push_back(line);
    ASSERT_GE(boxes.size(), 2u) << look.out;

    // Then the registration itself: type the names, confirm, and settle on the reply.
    const std::string script = "settle\npress 101\n"
                               "tap "
        + viewPoint(boxes[0])
        + "\ntype Wolf\ndone\n"
          "tap "
        + viewPoint(boxes[1])
        + "\ntype Den\ndone\n"
          "press 101\nsettle\nwait 1\ntree\npress 0\nwait 0.5\ntree\n";
    HostRun run = runHost(folder, frameMode, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    expectRegisteredAs(server, "Wolf", "Den");

    // The password popup names the army the server gave; its button leads to the home scene.
    const std::vector<std::string> roots = treeRoots(run.out);
    ASSERT_EQ(roots.size(), 2u) << run.out;
    const std::size_t second = run.out.find(roots[1], run.out.find(roots[0]) + 1);
    const std::string popupTree = run.out.substr(0, second);
    EXPECT_NE(popupTree.find("Your army Wolves is registered."), std::string::npos) << popupTree;
    EXPECT_NE(run.out.substr(second).find("QbMyHome"), std::string::npos) << run.out.substr(second);
}

TEST(HostRunTest, LookListsWhatATapReachesAndEraseMendsWhatWasTyped)
{
    qbtest::TestHttpServer server;
    ASSERT_TRUE(server.isRunning());
    answerStartAndRegistration(server);
    qbtest::TempFolder folder;
    const std::vector<std::string> frameMode = { "--frames", "5", "--server", server.url("/") };

    // Before the version reply nothing is there to tap; then the start scene's buttons, and the
    // registration's, its boxes named by their captions, at the points the tree gives.
    HostRun look = runHost(folder, frameMode, "look\nsettle\nlook\npress 101\nsettle\nlook\ntree\n");
    ASSERT_EQ(look.exitCode, 0) << look.err;
    EXPECT_EQ(look.out.rfind("look: nothing to tap\nlook:\n  button 101 \"Agree and start\" (tap ", 0), 0u)
        << look.out;
    const std::string registration = look.out.substr(look.out.rfind("look:\n"));
    EXPECT_NE(registration.find("  button 101 \"Register\" (tap 426.67 114.44)\n"), std::string::npos)
        << registration;
    EXPECT_NE(registration.find("  button 201 picture BtnToPre48.png (tap "), std::string::npos)
        << registration;
    // The login's boxes are hidden, so only the two of the registration are listed.
    const std::vector<std::string> boxes = visibleBoxes(look.out);
    ASSERT_EQ(boxes.size(), 2u) << look.out;
    EXPECT_EQ(lookPoint(registration, "box \"\" by \"Army name\""), boxes[0]) << registration;
    EXPECT_EQ(lookPoint(registration, "box \"\" by \"Home name\""), boxes[1]) << registration;

    // A typing slip mended: erase takes back the last characters of the box being edited.
    const std::string script = "settle\npress 101\nerase\ntap " + lookPoint(registration, "Army name")
        + "\ntype Woxx\nerase 2\ntype lf\nlook\ndone\ntap " + lookPoint(registration, "Home name")
        + "\ntype Dex\nerase\ntype n\ndone\npress 101\nsettle\nwait 1\nlook\n";
    HostRun run = runHost(folder, frameMode, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.find("erase: no edit box is being edited\n"), 0u) << run.out;
    EXPECT_NE(run.out.find("  box \"Wolf\" by \"Army name\" editing (tap "), std::string::npos) << run.out;
    expectRegisteredAs(server, "Wolf", "Den");
    // The password popup that follows is read out with its button, as a script sees it.
    const std::string popup = run.out.substr(run.out.rfind("look:\n"));
    EXPECT_NE(popup.find("  popup: \""), std::string::npos) << popup;
    EXPECT_NE(popup.find("Your army Wolves is registered."), std::string::npos) << popup;
    EXPECT_NE(popup.find("\"; it waits for a button\n  button 0 \"OK\" (tap "), std::string::npos) << popup;
}

TEST(HostRunTest, TheSettingsReadOutAndTheirFullPasswordBoxTakesANewOneOnceErased)
{
    qbtest::TestHttpServer server;
    ASSERT_TRUE(server.isRunning());
    qbtest::ScenarioServer scenario(server);
    scenario.on("/qb/chk_ver_qb.php", "chk_ver_qb", "236^0^^^x^y^share");
    scenario.on("/qb/qb_sh_createarmy.php", "qb_sh_createarmy", "0^Welcome^Wolves^3^1^100^2^3^4^5^6^7^8^9");
    std::string roles;
    for (int i = 0; i < 124; ++i)
        roles += "1_";
    scenario.on("/qb/qb_sh_armysync.php", "qb_sh_armysync",
        "0^ok^500^600^3^4^5^6^0^Welcome-back^a^b^1_2^^^^" + roles + "d_1-2^100^^^1^1234^e");
    scenario.on("/qb/qb_sh_savepm.php", "qb_sh_savepm", "0^ok");
    qbtest::TempFolder folder;
    const std::vector<std::string> frameMode = { "--frames", "5", "--server", server.url("/") };

    // Registered, in the home scene, the settings opened from the side bar: the look reads
    // the screen's texts and names the password box, full with the password of ten characters.
    HostRun look = runHost(folder, frameMode, "settle\npress 101\nsettle\nlook\n");
    const std::string points = look.out.substr(look.out.rfind("look:"));
    HostRun home = runHost(folder, frameMode,
        "settle\npress 101\ntap " + lookPoint(points, "Army name") + "\ntype Wolf\ndone\ntap "
            + lookPoint(points, "Home name")
            + "\ntype Den\ndone\npress 101\nsettle\nwait 1\npress 0\nwait 0.5\nsettle\nwait 1\npress "
              "0\nwait 0.5\npress 9904\nwait 1\nlook\n");
    ASSERT_EQ(home.exitCode, 0) << home.err;
    const std::string settings = home.out.substr(home.out.rfind("look:"));
    EXPECT_NE(settings.find("  reads: Settings\n"), std::string::npos) << settings;
    const std::size_t passBox = settings.find("\" by \"Pass\" (tap ");
    ASSERT_NE(passBox, std::string::npos) << settings;
    const std::size_t from = settings.rfind("  box \"", passBox) + 7;
    EXPECT_EQ(settings.substr(from, passBox - from).size(), 10u) << settings;

    // The next start: the old password erased, a new one typed and saved.
    HostRun run = runHost(folder, frameMode,
        "settle\npress 103\nwait 0.5\nsettle\nwait 1\npress 0\nwait 0.5\npress 9904\nwait 1\ntap "
            + lookPoint(settings, "by \"Pass\"")
            + "\ntype X\nerase 10\ntype NewPass12\ndone\npress 9998\nsettle\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(scenario.lastRequest("qb_sh_savepm").find("^NewPass12^"), std::string::npos)
        << scenario.lastRequest("qb_sh_savepm");
}

TEST(HostRunTest, AtATerminalWhatCanBeTappedIsListedAsEachScreenComes)
{
    qbtest::TestHttpServer server;
    ASSERT_TRUE(server.isRunning());
    server.reply("/qb/chk_ver_qb.php", QbBase64::encode("236^0^^^x^y^share"));
    qbtest::TempFolder folder;
    Background host = startInBackground(folder, "host",
        { QB_HOST_PATH, "--assets", QB_ASSET_DIR, "--writable", folder / "writable", "--frames", "2",
            "--server", server.url("/") },
        true);
    ASSERT_GT(host.pid, 0);
    const std::string input = "settle\nwait 1\npress 101\nwait 1\nquit\n";
    ASSERT_EQ(::write(host.input, input.data(), input.size()), static_cast<ssize_t>(input.size()));
    EXPECT_EQ(endOf(host), 0) << qbtest::readFile(host.err);
    const std::string out = qbtest::readFile(host.out);
    // Each list once, as its screen stands, without a "look" typed.
    const std::size_t start = out.find("look:\n  button 101 \"Agree and start\" (tap ");
    ASSERT_NE(start, std::string::npos) << out;
    EXPECT_EQ(out.find("\"Agree and start\"", start + 20), std::string::npos) << out;
    const std::size_t registration = out.find("look:\n  button 101 \"Register\" (tap ", start);
    ASSERT_NE(registration, std::string::npos) << out;
    EXPECT_NE(out.find("  box \"\" by \"Army name\" (tap ", registration), std::string::npos) << out;
    EXPECT_EQ(out.find("look:", registration + 1), std::string::npos) << out;
    EXPECT_NE(qbtest::readFile(host.err).find("erase [N]"), std::string::npos);
}

TEST(HostRunTest, LoginThenEnterShowsTheHomeSceneWithItsBars)
{
    qbtest::TestHttpServer server;
    ASSERT_TRUE(server.isRunning());
    qbtest::ScenarioServer scenario(server);
    scenario.on("/qb/chk_ver_qb.php", "chk_ver_qb", "236^0^^^x^y^share");
    scenario.on("/qb/qb_sh_createarmy.php", "qb_sh_createarmy", "0^Welcome^Wolves^3^1^100^2^3^4^5^6^7^8^9");
    scenario.on("/qb/qb_sh_login.php", "qb_sh_login", "0^ok^3^1^e");
    std::string roles;
    for (int i = 0; i < 124; ++i)
        roles += "1_";
    scenario.on("/qb/qb_sh_armysync.php", "qb_sh_armysync",
        "0^ok^500^600^3^4^5^6^0^Welcome-back^a^b^1_2^^^^" + roles + "d_1-2^100^^^1^1234^e");
    qbtest::TempFolder folder;
    const std::vector<std::string> frameMode = { "--frames", "5", "--server", server.url("/") };

    // An army to log in to: registered first, as a newcomer does.
    HostRun registration = runHost(folder, frameMode, "settle\npress 101\nsettle\ntree\n");
    std::vector<std::string> boxes;
    for (const std::string& line : linesOf(registration.out, "EditBox"))
        if (line.find(" hidden") == std::string::npos)
            boxes.push_back(line);
    ASSERT_GE(boxes.size(), 2u) << registration.out;
    registration = runHost(folder, frameMode,
        "settle\npress 101\ntap " + viewPoint(boxes[0]) + "\ntype Wolf\ndone\ntap " + viewPoint(boxes[1])
            + "\ntype Den\ndone\npress 101\nsettle\n");
    ASSERT_EQ(registration.exitCode, 0) << registration.err;

    // Login: the start scene's login button, the two boxes, confirm; back at the start scene,
    // its enter button leads into the home scene, which syncs the army on entry.
    HostRun look = runHost(folder, frameMode, "settle\npress 102\nsettle\ntree\n");
    boxes.clear();
    for (const std::string& line : linesOf(look.out, "EditBox"))
        if (line.find(" hidden") == std::string::npos)
            boxes.push_back(line);
    ASSERT_GE(boxes.size(), 2u) << look.out;
    HostRun run = runHost(folder, frameMode,
        "settle\npress 102\nsettle\ntap " + viewPoint(boxes[0]) + "\ntype Wolves\ndone\ntap "
            + viewPoint(boxes[1])
            + "\ntype Pass12\ndone\npress 101\nsettle\nwait 1\npress 103\nwait 0.5\nsettle\nwait 1\ntree\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> seen = scenario.seen();
    const auto login = std::find(seen.begin(), seen.end(), "qb_sh_login");
    ASSERT_NE(login, seen.end());
    EXPECT_NE(std::find(login, seen.end(), "qb_sh_armysync"), seen.end());
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "?"), 0);
    EXPECT_NE(scenario.lastRequest("qb_sh_armysync").find("^Pass12^"), std::string::npos);

    const std::string home = run.out.substr(run.out.rfind("QbMyHome tag="));
    for (const char* part : { "QbHeadV2 tag=", "QbSideBar tag=", "QbFoot tag=", "Menu tag=6002",
             "Menu tag=6000", "text=\"500\"", "text=\"Hall\"" })
        EXPECT_NE(home.find(part), std::string::npos) << part << "\n" << home;
}

} // namespace

// A decoded picture the host wrote, or an empty one.
platform::detail::DecodedImage readPicture(const std::string& path)
{
    return hosttest::readPng(path).value_or(platform::detail::DecodedImage {});
}

std::array<std::uint8_t, 4> pixelOf(const platform::detail::DecodedImage& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return {};
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return { image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3] };
}

// A number of a tree line's field, e.g. "size=(" gives its first or second value.
float fieldOf(const std::string& line, const std::string& field, int index)
{
    const std::size_t at = line.find(" " + field);
    if (at == std::string::npos)
        return -1;
    std::istringstream in(line.substr(at + field.size() + 1));
    float first = 0, second = 0;
    char comma = 0;
    in >> first >> comma >> second;
    return index == 0 ? first : second;
}

TEST(HostRunTest, ShotsShowTheStartSceneAtTheFrameSizeWithItsThreeButtons)
{
    qbtest::TempFolder folder;
    folder.put("input.txt", "wait 0.5\ntree\nshot " + (folder / "line.png") + "\n");
    HostRun run = runHost(folder,
        { "--frames", "0", "--script", folder / "input.txt", "--shot-at", "30:" + (folder / "start.png"),
            "--shot-at", "1:" + (folder / "first.png") });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(folder / "first.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "line.png")) << run.out;

    const platform::detail::DecodedImage image = readPicture(folder / "start.png");
    ASSERT_EQ(image.width, 1280) << run.err;
    ASSERT_EQ(image.height, 720);

    // Where the design area lies in the frame (it covers the frame, centred).
    const std::vector<std::string> roots = treeRoots(run.out);
    ASSERT_EQ(roots.size(), 1u) << run.out;
    const float designW = fieldOf(roots[0], "size=(", 0), designH = fieldOf(roots[0], "size=(", 1);
    const float scale = std::max(1280 / designW, 720 / designH);
    auto toPixel = [&](float x, float y) {
        return std::pair<int, int>(static_cast<int>((1280 - designW * scale) / 2 + x * scale),
            static_cast<int>(720 - (720 - designH * scale) / 2 - y * scale));
    };

    // Each button shows its normal frame at its place: the same colour just inside each
    // one's lower-left corner (clear of its name and caption), and not the background's
    // just left of it.
    const std::vector<std::string> buttons = linesOf(run.out, "MenuItemSprite");
    ASSERT_EQ(buttons.size(), 3u) << run.out;
    std::vector<std::array<std::uint8_t, 4>> insides;
    for (const std::string& button : buttons) {
        SCOPED_TRACE(button);
        const float w = fieldOf(button, "size=(", 0), h = fieldOf(button, "size=(", 1);
        const float x = fieldOf(button, "view=(", 0), y = fieldOf(button, "view=(", 1);
        const auto [left, bottom] = toPixel(x - w / 2, y - h / 2);
        const auto inside = pixelOf(image, left + 6, bottom - 6);
        EXPECT_EQ(inside[3], 255);
        EXPECT_NE(inside, pixelOf(image, left - 6, bottom - 6)) << "the background beside the button";
        insides.push_back(inside);
    }
    EXPECT_EQ(insides[0], insides[1]);
    EXPECT_EQ(insides[1], insides[2]);
}

TEST(HostRunTest, AShotThatCannotBeTakenFailsTheRunWithAMessage)
{
    qbtest::TempFolder folder;
    HostRun run = runHost(folder,
        { "--frames", "2", "--shot-at", "50:" + (folder / "late.png"), "--shot-at",
            "1:" + (folder / "no/such/folder/x.png") });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("no picture of frame 50"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "late.png"));
}
