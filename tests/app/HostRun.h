// The built desktop host run as a player runs it, and reading the tree dumps it prints.
#pragma once

#include "platform/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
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

// "X Y" of a tree line's view=(X,Y), ready for a tap line.
inline std::string viewPoint(const std::string& line)
{
    const std::size_t at = line.find(" view=(");
    if (at == std::string::npos)
        return "?";
    std::string point = line.substr(at + 7, line.find(')', at) - at - 7);
    point[point.find(',')] = ' ';
    return point;
}

// The two numbers of a tree line's field, e.g. "size=(" gives width and height; nullopt when
// the line has no such field.
inline std::optional<std::pair<float, float>> pairOf(const std::string& line, const std::string& field)
{
    const std::size_t at = line.find(" " + field);
    if (at == std::string::npos)
        return std::nullopt;
    std::istringstream in(line.substr(at + field.size() + 1));
    float first = 0, second = 0;
    char comma = 0;
    if (!(in >> first >> comma >> second))
        return std::nullopt;
    return std::pair(first, second);
}

// "X Y" of the middle of the n-th visible node of a kind in a tree dump, ready for a tap
// line (a tap on an anchor at an edge could miss it, and so could one beside a node drawn
// smaller than its size); "?" when there is none.
inline std::string centreOfNth(const std::string& tree, const std::string& kind, std::size_t n)
{
    for (const std::string& line : linesOf(tree, kind)) {
        if (line.find(" hidden") != std::string::npos || n-- > 0)
            continue;
        const auto size = pairOf(line, "size=("), view = pairOf(line, "view=("), anchor = pairOf(line, "anchor=(");
        if (!size || !view || !anchor)
            return "?";
        const auto scale = pairOf(line, "scale=(").value_or(std::pair(1.0f, 1.0f));
        std::ostringstream point;
        point << view->first + (0.5f - anchor->first) * size->first * scale.first << ' '
              << view->second + (0.5f - anchor->second) * size->second * scale.second;
        return point.str();
    }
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
