// Command-line options of the desktop host.
#pragma once

#include <optional>
#include <string>
#include <vector>

// A picture of the frame with this number (the first frame is 1), written to the file.
struct ShotAt {
    long frame = 1;
    std::string path;
};

struct HostOptions {
    int frameWidth = 1280;
    int frameHeight = 720;
    std::string assetsPath; // the app's assets; default: the build tree's "assets" data pack
    std::string writablePath; // the app's writable folder (the saves); default: ~/.local/share/qb
    bool fresh = false; // a new empty writable folder for this run, removed at exit
    int frames = -1; // frame mode: no real time; the input lines step the frames they need,
                     // then this many more run and the host quits; -1 = real time
    std::string scriptPath; // input lines from this file instead of standard input
    std::string webOpener; // program that opens web pages
    int channelNumber = 1;
    int languageCode = 2;
    std::string serverAddress; // the game server's base address instead of the data pack's; empty: keep it
    std::vector<ShotAt> shots; // --shot-at, in the order given
    bool window = false; // real time: show the game in a window when there is a display
    bool reportMissing = false; // at exit, name what the game looked up in the data pack and did not find
};

// Parses argv; on a bad option, and for --help, gives nullopt and sets the message to print
// (the usage, which for --help names the folder the other options choose for the saves).
[[nodiscard]] std::optional<HostOptions> parseHostOptions(
    const std::vector<std::string>& args, std::string& message);
// With a folder, the usage ends by naming it as the one this run keeps its saves in.
[[nodiscard]] std::string hostUsage(const std::string& runFolder = {});
// The writable folder used when --writable is not given.
[[nodiscard]] std::string defaultWritablePath();
