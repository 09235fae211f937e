// Stopping the built host and scripts/run from outside: each ends cleanly, leaving no process,
// no fresh folder with its key store, and each run of scripts/run keeps its own server log.
#include "app/HostRun.h"
#include "platform/TempFolder.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace hosttest;

const std::string kFreshSaid = "a fresh writable folder for this run: ";

// A run names its folder before it has made everything in it: waits up to ten seconds.
bool waitForPath(const std::string& path)
{
    for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return std::filesystem::exists(path);
}

TEST(HostStopTest, AStopSignalEndsTheHostAndRemovesItsFreshFolder)
{
    struct Case {
        const char* name;
        int signal;
        std::vector<std::string> args;
    } cases[] = {
        { "SIGTERM in real time", SIGTERM, {} },
        // Frame mode waits on standard input for its next line: the signal must end the wait.
        { "SIGHUP in frame mode", SIGHUP, { "--frames", "5" } },
        { "SIGINT in real time", SIGINT, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qbtest::TempFolder folder;
        std::vector<std::string> args
            = { QB_HOST_PATH, "--assets", QB_ASSET_DIR, "--fresh", "--server", "http://127.0.0.1:1/" };
        args.insert(args.end(), c.args.begin(), c.args.end());
        Background host = startInBackground(folder, "host", args, false);
        ASSERT_GT(host.pid, 0);
        ASSERT_TRUE(waitForText(host.err, kFreshSaid)) << qbtest::readFile(host.err);
        const std::string fresh = textAfter(qbtest::readFile(host.err), kFreshSaid, " \n");
        ASSERT_FALSE(fresh.empty());
        // Stopped once the key store is there.
        ASSERT_TRUE(waitForPath(fresh + "/qb_keys.sqlite"));

        ASSERT_EQ(::kill(host.pid, c.signal), 0);
        EXPECT_EQ(endOf(host), 128 + c.signal) << qbtest::readFile(host.err);
        EXPECT_FALSE(std::filesystem::exists(fresh)) << fresh;
        EXPECT_NE(qbtest::readFile(host.err).find("stopped by signal " + std::to_string(c.signal)),
            std::string::npos)
            << qbtest::readFile(host.err);
    }
}

TEST(HostStopTest, TwoRunsAtOnceKeepTheirOwnServerLogsAndASigtermLeavesNothingBehind)
{
    qbtest::TempFolder folder;
    // The host, the server and the data pack of this build: the script builds nothing.
    const std::vector<std::string> environment = environmentWithoutDisplay({ "QB_RUN_BUILT=" QB_BUILD_DIR });
    Background runs[2] = {
        startInBackground(folder, "first", { QB_RUN_SCRIPT, "--fresh" }, false, environment),
        startInBackground(folder, "second", { QB_RUN_SCRIPT, "--fresh" }, false, environment),
    };
    std::string logs[2], fresh[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_GT(runs[i].pid, 0);
        ASSERT_TRUE(waitForText(runs[i].err, kFreshSaid)) << qbtest::readFile(runs[i].err);
        const std::string said = qbtest::readFile(runs[i].err);
        ASSERT_NE(said.find("run: the stand-in game server answers at http://127.0.0.1:"), std::string::npos)
            << said;
        logs[i] = textAfter(said, "(its log: ", ")");
        fresh[i] = textAfter(said, kFreshSaid, " \n");
        EXPECT_TRUE(std::filesystem::exists(logs[i])) << logs[i];
        // The folder is named before the store in it is made: the run is stopped once both exist.
        EXPECT_TRUE(waitForPath(fresh[i] + "/qb_keys.sqlite")) << fresh[i];
    }
    EXPECT_NE(logs[0], logs[1]);

    for (Background& run : runs) {
        ASSERT_EQ(::kill(run.pid, SIGTERM), 0);
        // The host's status, stopped by the signal.
        EXPECT_EQ(endOf(run), 128 + SIGTERM) << qbtest::readFile(run.err);
        EXPECT_FALSE(groupLeft(run.pid)) << "a process of the run is left";
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(std::filesystem::exists(fresh[i])) << fresh[i];
        std::error_code ignored;
        std::filesystem::remove(logs[i], ignored);
    }
}

TEST(HostStopTest, RunHelpPrintsItsOptionsAndTheHostsToStandardOutputAndStartsNothing)
{
    qbtest::TempFolder folder;
    Background help = startInBackground(folder, "help", { QB_RUN_SCRIPT, "--help" }, false,
        environmentWithoutDisplay({ "QB_RUN_BUILT=" QB_BUILD_DIR }));
    ASSERT_GT(help.pid, 0);
    EXPECT_EQ(endOf(help), 0);
    const std::string out = qbtest::readFile(help.out), err = qbtest::readFile(help.err);
    EXPECT_TRUE(err.empty()) << err;
    for (const char* part :
        { "usage: scripts/run [--no-server]", "  --no-server ", "usage: qb_host ", "  --fresh " })
        EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out;
    // No server, no host: nothing is left, and no server log was begun.
    EXPECT_EQ(out.find("answers at"), std::string::npos) << out;
    EXPECT_FALSE(groupLeft(help.pid));
}

} // namespace
