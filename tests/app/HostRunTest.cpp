// The built desktop host run as a player runs it: options, a script or standard input, tree, quit.
#include "platform/TempFolder.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

struct HostRun {
    int exitCode = -1; // -1: killed, it did not end by itself in time
    std::string out;
    std::string err;
};

// Runs qb_host with the arguments, the input text on its standard input and its own
// asset and writable folders inside the temporary folder; kills it after 60 s.
HostRun runHost(
    const qbtest::TempFolder& folder, std::vector<std::string> args, const std::string& input = "")
{
    folder.put("stdin.txt", input);
    std::filesystem::create_directories(folder / "assets");
    args.insert(
        args.begin(), { QB_HOST_PATH, "--assets", folder / "assets", "--writable", folder / "writable" });
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string in = folder / "stdin.txt", out = folder / "stdout.txt", err = folder / "stderr.txt";
    posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    HostRun run;
    if (spawned != 0)
        return run;

    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    run.out = qbtest::readFile(out);
    run.err = qbtest::readFile(err);
    return run;
}

// The root lines of the tree dumps in the output: a node line without indent.
std::vector<std::string> treeRoots(const std::string& out)
{
    std::vector<std::string> roots;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != ' ' && line.find(" tag=") != std::string::npos)
            roots.push_back(line);
    return roots;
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
        "wait 5\n"
        "tree\n");
    HostRun run
        = runHost(folder, { "--size", "1024x768", "--frames", "30", "--script", folder / "input.txt" });
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // Both dumps, the last one after the frame budget; the scene covers the design area
    // that a 1024 x 768 frame gives.
    std::vector<std::string> roots = treeRoots(run.out);
    ASSERT_EQ(roots.size(), 2u) << run.out;
    for (const std::string& root : roots)
        EXPECT_NE(root.find(" size=(810,540)"), std::string::npos) << root;
    EXPECT_NE(run.out.find("press: no visible node with tag 987654\n"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("unknown command: jump"), std::string::npos) << run.err;

    // The desktop activity was installed on the writable folder given.
    EXPECT_TRUE(std::filesystem::exists(folder / "writable/qb_keys.sqlite"));
}

TEST(HostRunTest, QuitEndsTheRunWhetherRealTimeOrWithinAFrameBudget)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
    } cases[] = {
        { "real time, standard input", {} },
        // Without the quit this would run for hours.
        { "frame budget, standard input", { "--frames", "2000000000" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qbtest::TempFolder folder;
        HostRun run = runHost(folder, c.args, "tree\nwait 0.1\nquit\ntree\n");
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        qbtest::TempFolder folder;
        HostRun run = runHost(folder, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

} // namespace
