// Stopping the built host and scripts/run from outside: each ends cleanly, leaving no process,
// no fresh folder with its key store, and each run of scripts/run keeps its own server log; a
// second signal ends a host that is still stopping.
#include "app/HostRun.h"
#include "platform/TempFolder.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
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

// A host still stopping when a second stop signal comes is ended by that signal at once. Here it
// is held in its last words by an error output that no one reads any more, as a paused terminal
// would hold it; its fresh folder is made in the test's own.
TEST(HostStopTest, ASecondStopSignalEndsAHostThatIsStillStoppingAtOnce)
{
    qbtest::TempFolder folder;
    const std::string errors = folder / "host.err";
    ASSERT_EQ(::mkfifo(errors.c_str(), 0600), 0);
    // Open before the host opens its end, which then does not wait for a reader.
    const int reader = ::open(errors.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    Background host = startInBackground(folder, "host",
        { QB_HOST_PATH, "--assets", QB_ASSET_DIR, "--fresh", "--server", "http://127.0.0.1:1/" }, false,
        environmentWithoutDisplay({ "TMPDIR=" + folder.path().string() }));
    ASSERT_GT(host.pid, 0);
    std::string said;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (said.find('\n', said.find(kFreshSaid)) == std::string::npos
        && std::chrono::steady_clock::now() < deadline) {
        char buffer[512];
        if (const ssize_t got = ::read(reader, buffer, sizeof buffer); got > 0)
            said.append(buffer, static_cast<std::size_t>(got));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::string fresh = textAfter(said, kFreshSaid, " \n");
    ASSERT_FALSE(fresh.empty()) << said;
    ASSERT_TRUE(waitForPath(fresh + "/qb_keys.sqlite"));
    // From here on nothing the host says is read: once the pipe is full, its next word waits.
    const int filler = ::open(errors.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(filler, 0);
    const std::string block(4096, '.');
    for (std::size_t size = block.size(); size > 0;)
        if (::write(filler, block.data(), size) < 0)
            size /= 2;

    ASSERT_EQ(::kill(host.pid, SIGTERM), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    int status = 0;
    ASSERT_EQ(::waitpid(host.pid, &status, WNOHANG), 0) << "the host was not held while stopping";
    ASSERT_EQ(::kill(host.pid, SIGTERM), 0);
    const std::optional<int> ended = statusOf(host, 5);
    ASSERT_TRUE(ended.has_value()) << "the second signal did not end the host";
    EXPECT_TRUE(WIFSIGNALED(*ended) && WTERMSIG(*ended) == SIGTERM) << *ended;
    EXPECT_FALSE(groupLeft(host.pid));
    ::close(filler);
    ::close(reader);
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
