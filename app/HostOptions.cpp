// Parsing of the desktop host's command line.
#include "HostOptions.h"

#include <cstdlib>
#include <limits>

namespace {

// Turns the command line into a HostOptions, or into a message and no options. One pass over the
// arguments stores each value as it is checked; the defaults for the folders and the rule between
// --fresh and --writable wait until the pass is over, as they depend on which options were given.
// The first bad argument ends the parsing with its own line followed by the whole usage. Numbers
// go through one range check that writes its result only on success.
bool parseInt(const std::string& text, int low, int high, int& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first character it can't use, so anything but the terminator there means
    // trailing text: "12x" stops at the x and is refused. The range is tested while the value is
    // still a long, before the cast to int could cut it.
    if (*end != '\0' || value < low || value > high)
        return false;
    out = static_cast<int>(value);
    return true;
}

bool isServerAddress(const std::string& text)
{
    for (const char* scheme : { "http://", "https://" }) {
        const std::string prefix = scheme;
        // The strict size comparison refuses a bare scheme with nothing after it. The prefix must
        // match in lower case, and a blank, tab or line break anywhere in the text refuses it.
        if (text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0)
            return text.find_first_of(" \t\r\n") == std::string::npos;
    }
    return false;
}

} // namespace

std::string defaultWritablePath()
{
    // An empty HOME counts as unset, since it would otherwise give a path from the root of the
    // file system. The fallback is relative, so it depends on the folder the host is started in.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::string(home) + "/.local/share/qb";
    return "qb-data";
}

std::string hostUsage(const std::string& runFolder)
{
    // Error messages call this without a folder and so end without this line; only the help text
    // passes one.
    const std::string thisRun = runFolder.empty() ? "" : "saves of this run: " + runFolder + "\n";
    // QB_DEFAULT_ASSETS is joined to its neighbours as adjacent literals, so it must be defined as
    // a string literal and not as an expression.
    return "usage: qb_host [--size WxH] [--assets DIR] [--writable DIR | --fresh] [--frames N] [--window]\n"
           "               [--script FILE] [--web-opener PROGRAM] [--channel N] [--language N]\n"
           "               [--server URL] [--shot-at FRAME:FILE ...] [--report-missing]\n"
           "  --assets DIR     the game's data pack (default: this build's " QB_DEFAULT_ASSETS ");\n"
           "                   a folder without its ten data tables is refused\n"
           "  --writable DIR   where the game keeps its saves (the key store qb_keys.sqlite);\n"
           "                   default: "
        + defaultWritablePath()
        + "\n"
          "  --fresh          start over in a new empty folder for this run, removed at exit\n"
          "                   (to start over for good, remove the writable folder)\n"
          "  --server URL     the game server's base address, e.g. http://127.0.0.1:8080/\n"
          "                   (default: the data pack's)\n"
          "  --frames N       no real time: frames run as fast as they can, the input lines\n"
          "                   step the frames they need, then N more run and the host quits\n"
          "  --window         in real time, shows the game in a window where there is a display:\n"
          "                   the mouse is a finger, Escape the back key, F1 the menu key,\n"
          "                   Backspace deletes in the edit box being edited\n"
          "  --script FILE    input lines from FILE instead of standard input\n"
          "  --web-opener PROGRAM  opens the game's web pages: run without arguments, it reads\n"
          "                   the address from its standard input\n"
          "  --shot-at FRAME:FILE  writes a PNG picture of frame FRAME (1 is the first);\n"
          "                   may be given several times\n"
          "  --report-missing at exit, names every picture, frame, file and text row the game\n"
          "                   looked up in the data pack and did not find, and every picture\n"
          "                   it could not decode (without it, one line counts them)\n"
          "input lines (from --script or standard input; its end quits):\n"
          "  tap X Y        a tap at X Y in view coordinates (a tree line's view=(x,y), the\n"
          "                 node's middle, is where a tap hits it)\n"
          "  press TAG      taps the middle of the first visible node with that tag: a menu\n"
          "                 item first (says so when it is hidden or disabled), else any node;\n"
          "                 says which it pressed when several visible nodes have the tag\n"
          "  back | menu    the device keys\n"
          "  type TEXT      types into the edit box being edited; done  its Done key\n"
          "  erase [N]      deletes the last N characters (default 1) of the box being edited,\n"
          "                 as the keyboard's delete key (Backspace in the window) does\n"
          "  wait SECONDS   lets the game run that long, at most 3600 (in frame mode, then settles)\n"
          "  settle         runs frames until no server request is pending (at most 35 s)\n"
          "  shot FILE      writes a PNG picture of the running scene as it stands\n"
          "  look           lists what a tap reaches now: buttons, edit boxes and figures with\n"
          "                 their tags, captions and points to tap, and what the screen on top\n"
          "                 reads (at a terminal, printed as each screen comes)\n"
          "  tree           prints the scene tree   |   quit\n"
        + thisRun;
}

std::optional<HostOptions> parseHostOptions(const std::vector<std::string>& args, std::string& message)
{
    HostOptions options;
    bool help = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // The other options still count: help names the folder that they choose.
        if (name == "--help" || name == "-h") {
            // Help is answered only after the loop, so a bad option elsewhere on the line gives
            // its error instead of the help.
            help = true;
            continue;
        }
        if (name == "--fresh") {
            options.fresh = true;
            continue;
        }
        if (name == "--window") {
            options.window = true;
            continue;
        }
        if (name == "--report-missing") {
            options.reportMissing = true;
            continue;
        }
        // The options without a value have all been handled above; whatever gets here needs the
        // next argument.
        if (i + 1 >= args.size()) {
            message = "missing value for " + name + "\n" + hostUsage();
            return std::nullopt;
        }
        // Moving the index here keeps the loop from reading the value as an option name.
        const std::string& value = args[++i];
        bool ok = true;
        if (name == "--size") {
            // "1280x720" splits at index 4 into 1280 and 720. Only a small x separates them, and
            // each side must lie between 1 and 16384. A width stored before a bad height does no
            // harm, as the options are then dropped.
            auto x = value.find('x');
            ok = x != std::string::npos && parseInt(value.substr(0, x), 1, 16384, options.frameWidth)
                && parseInt(value.substr(x + 1), 1, 16384, options.frameHeight);
        } else if (name == "--assets") {
            options.assetsPath = value;
        } else if (name == "--writable") {
            options.writablePath = value;
        } else if (name == "--frames") {
            // The default of -1, which means real time, can't be given here; 0 is allowed and
            // selects frame mode with no extra frames after the input.
            ok = parseInt(value, 0, std::numeric_limits<int>::max(), options.frames);
        } else if (name == "--script") {
            options.scriptPath = value;
        } else if (name == "--web-opener") {
            options.webOpener = value;
        } else if (name == "--channel") {
            ok = parseInt(value, 0, std::numeric_limits<int>::max(), options.channelNumber);
        } else if (name == "--language") {
            ok = parseInt(value, 1, 3, options.languageCode);
        } else if (name == "--shot-at") {
            // The first colon ends the frame number, so the file name may hold more of them:
            // "10:a:b.png" is frame 10 written to "a:b.png". A missing number or an empty file
            // name is refused.
            const auto colon = value.find(':');
            int frame = 0;
            ok = colon != std::string::npos && colon + 1 < value.size()
                && parseInt(value.substr(0, colon), 1, std::numeric_limits<int>::max(), frame);
            if (ok)
                options.shots.push_back({ frame, value.substr(colon + 1) });
        } else if (name == "--server") {
            // An http(s) address with a host; the request paths are appended after a "/".
            ok = isServerAddress(value);
            // The check has passed, so the value isn't empty and back() may be called. The closing
            // slash is added just once, so that request paths can be appended directly.
            if (ok)
                options.serverAddress = value.back() == '/' ? value : value + "/";
        } else {
            message = "unknown option " + name + "\n" + hostUsage();
            return std::nullopt;
        }
        if (!ok) {
            message = "bad value for " + name + ": " + value + "\n" + hostUsage();
            return std::nullopt;
        }
    }
    // An option given with an empty value ends up here as well and gets the default.
    if (options.assetsPath.empty())
        options.assetsPath = QB_DEFAULT_ASSETS;
    if (options.fresh && !options.writablePath.empty()) {
        message = "--fresh and --writable exclude each other\n" + hostUsage();
        return std::nullopt;
    }
    // With --fresh the path stays empty on purpose: the caller has to supply the new folder.
    if (options.writablePath.empty() && !options.fresh)
        options.writablePath = defaultWritablePath();
    // This comes after the defaults, so that the folder named is the one a run with the same
    // options would use. The result is nullopt just as for an error; only the message differs.
    if (help) {
        message = hostUsage(options.fresh ? "a new empty folder, removed at exit" : options.writablePath);
        return std::nullopt;
    }
    return options;
}
