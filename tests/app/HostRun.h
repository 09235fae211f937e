// The built desktop host run as a player runs it, and reading the tree dumps it prints.
#pragma once

#include "platform/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace hosttest {

struct HostRun {
    int exitCode = -1; // -1: killed, it did not end by itself in time
    std::string out;
    std::string err;
};

// Runs qb_host on the build's data pack with the arguments (a later --assets wins), the
// input text on its standard input and its writable folder inside the temporary folder
// (unless --fresh is given); kills it after 60 s.
inline HostRun runHost(
    const qbtest::TempFolder& folder, std::vector<std::string> args, const std::string& input = "")
{
    folder.put("stdin.txt", input);
    // --fresh makes its own writable folder.
    if (std::find(args.begin(), args.end(), "--fresh") == args.end())
        args.insert(args.begin(), { "--writable", folder / "writable" });
    args.insert(args.begin(), { QB_HOST_PATH, "--assets", QB_ASSET_DIR });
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

// A program left running in the background, in a process group of its own (its id is the
// program's), its standard input held open by the test: a pipe, or a terminal's, as a player's
// is. Its output goes to the folder's files NAME.out and NAME.err.
struct Background {
    pid_t pid = -1;
    int input = -1; // the test's end of the program's standard input
    std::string out;
    std::string err;
};

// The test's environment without a display (no window opens), with the extra "KEY=VALUE"s.
inline std::vector<std::string> environmentWithoutDisplay(const std::vector<std::string>& extra = {})
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        if (variable.rfind("DISPLAY=", 0) != 0 && variable.rfind("WAYLAND_DISPLAY=", 0) != 0)
            variables.push_back(variable);
    }
    variables.insert(variables.end(), extra.begin(), extra.end());
    return variables;
}

inline Background startInBackground(const qbtest::TempFolder& folder, const std::string& name,
    std::vector<std::string> args, bool terminal,
    std::vector<std::string> environment = environmentWithoutDisplay())
{
    Background started;
    started.out = folder / (name + ".out");
    started.err = folder / (name + ".err");
    std::string inputPath;
    int pipeEnds[2] = { -1, -1 };
    if (terminal) {
        started.input = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (started.input < 0 || ::grantpt(started.input) != 0 || ::unlockpt(started.input) != 0)
            return started;
        inputPath = ::ptsname(started.input);
    } else {
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
            return started;
        started.input = pipeEnds[1];
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (terminal)
        posix_spawn_file_actions_addopen(&files, 0, inputPath.c_str(), O_RDWR | O_NOCTTY, 0);
    else
        posix_spawn_file_actions_adddup2(&files, pipeEnds[0], 0);
    posix_spawn_file_actions_addopen(&files, 1, started.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, started.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    std::vector<char*> argv, envp;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    if (::posix_spawn(&started.pid, argv[0], &files, &attributes, argv.data(), envp.data()) != 0)
        started.pid = -1;
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (pipeEnds[0] >= 0)
        ::close(pipeEnds[0]);
    return started;
}

// Whether the file comes to hold the text within the seconds.
inline bool waitForText(const std::string& path, const std::string& text, int seconds = 60)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (qbtest::readFile(path).find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// How a background program ended, as waitpid tells it, or nothing when it did not end within the
// seconds (then it is killed, with its group). Closes the test's end of its input.
inline std::optional<int> statusOf(Background& program, int seconds = 30)
{
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    bool ended = true;
    while (::waitpid(program.pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(-program.pid, SIGKILL);
            ::waitpid(program.pid, &status, 0);
            ended = false;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (program.input >= 0)
        ::close(std::exchange(program.input, -1));
    return ended ? std::optional<int>(status) : std::nullopt;
}

// How a background program ended: its exit code, or -1 when a signal ended it or it did not end
// within the seconds (then it is killed, with its group). Closes the test's end of its input.
inline int endOf(Background& program, int seconds = 30)
{
    const std::optional<int> status = statusOf(program, seconds);
    return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
}

// Whether any process of the group is left, after a grace of the seconds.
inline bool groupLeft(pid_t group, int seconds = 5)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (::kill(-group, 0) == 0) {
        if (std::chrono::steady_clock::now() > deadline)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// The text after a marker in a file, up to the first of the ends.
inline std::string textAfter(const std::string& text, const std::string& marker, const std::string& ends)
{
    const std::size_t at = text.find(marker);
    if (at == std::string::npos)
        return {};
    const std::size_t from = at + marker.size();
    return text.substr(from, text.find_first_of(ends, from) - from);
}

// The root lines of the tree dumps in the output: a node line without indent.
inline std::vector<std::string> treeRoots(const std::string& out)
{
    std::vector<std::string> roots;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != ' ' && line.find(" tag=") != std::string::npos)
            roots.push_back(line);
    return roots;
}

// The nodes of a kind that a tree dump shows, as their lines.
inline std::vector<std::string> linesOf(const std::string& out, const std::string& kind)
{
    std::vector<std::string> found;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.find(kind + " tag=") != std::string::npos)
            found.push_back(line);
    return found;
}

// "X Y" of a tree line's view=(X,Y), the node's middle, ready for a tap line.
inline std::string viewPoint(const std::string& line)
{
    const std::size_t at = line.find(" view=(");
    if (at == std::string::npos)
        return "?";
    std::string point = line.substr(at + 7, line.find(')', at) - at - 7);
    point[point.find(',')] = ' ';
    return point;
}

// "X Y" of the middle of the n-th visible node of a kind in a tree dump (its view=), ready for
// a tap line; "?" when there is none.
inline std::string centreOfNth(const std::string& tree, const std::string& kind, std::size_t n)
{
    for (const std::string& line : linesOf(tree, kind))
        if (line.find(" hidden") == std::string::npos && n-- == 0)
            return viewPoint(line);
    return "?";
}

// "X Y" of the look line that holds the text, ready for a tap line; "?" when there is none.
inline std::string lookPoint(const std::string& out, const std::string& text)
{
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.find(text) != std::string::npos && line.find(" (tap ") != std::string::npos)
            return line.substr(line.rfind(" (tap ") + 6, line.rfind(')') - line.rfind(" (tap ") - 6);
    return "?";
}

// The visible edit boxes of a tree dump, as "X Y" to tap.
inline std::vector<std::string> visibleBoxes(const std::string& out)
{
    std::vector<std::string> boxes;
    for (const std::string& line : linesOf(out, "EditBox"))
        if (line.find(" hidden") == std::string::npos)
            boxes.push_back(viewPoint(line));
    return boxes;
}

// Each tree dump of a run, in order.
inline std::vector<std::string> treesOf(const HostRun& run)
{
    std::vector<std::string> trees;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Scene tag=", 0) == 0)
            trees.emplace_back();
        if (!trees.empty())
            trees.back() += line + "\n";
    }
    return trees;
}

// The guard at the point tapped speaks; a tap on its words starts the army battle, whose turns
// go by with the words tapped on, the popups closed and the first skill pressed on the first
// target still standing, of the first two (battleTurns; the marks of the fallen are hidden);
// with trees, the scene after each turn. The opened lines run once the battle has opened.
inline std::string battleTurns(bool trees = false, int turns = 6)
{
    std::string script;
    for (int turn = 0; turn < turns; ++turn)
        script += std::string("tap 850 565\nwait 1\npress 0\nwait 0.5\npress 6000\npress 6001\nwait 3\n")
            + (trees ? "tree\n" : "");
    return script + "settle\nwait 1\n";
}
inline std::string fightGuard(const std::string& guard, bool trees = false, const std::string& opened = "")
{
    return "tap " + guard + "\nwait 2\ntap 426 284\nwait 2\ntree\n" + opened + battleTurns(trees);
}

// The last tree dump of a run.
inline std::string lastTree(const HostRun& run)
{
    const std::vector<std::string> trees = treesOf(run);
    return trees.empty() ? std::string() : trees.back();
}

} // namespace hosttest
