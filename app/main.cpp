// The desktop host: makes the view, installs the desktop activity and runs the game.
#include "HostDataPack.h"
#include "HostLook.h"
#include "HostOptions.h"
#include "HostPopups.h"
#include "HostScript.h"
#include "HostShots.h"
#include "HostSignals.h"
#include "HostWritable.h"
#include "core/AppDelegate.h"
#include "core/QbFunc.h"
#include "home/QbMyHome.h"
#include "model/QbFuncRecords.h"
#include "platform/DesktopActivity.h"
#include "platform/DesktopWindow.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/HttpClient.h"
#include "platform/MissingAssets.h"
#include "platform/Scene.h"
#include "platform/View.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// How long a settle waits at most: longer than any request's time-outs, so a request
// always ends within it.
constexpr auto kSettleLimit = std::chrono::seconds(35);

bool requestsPending()
{
    return platform::HttpClient::getInstance()->getPendingCount() > 0;
}

void reportUnsettled()
{
    std::cout << "settle: " << platform::HttpClient::getInstance()->getPendingCount()
              << " request(s) still pending after " << kSettleLimit.count() << " s\n";
}

// Input lines waiting to be carried out, and what holds them: a "wait" until a game
// time, a "settle" until no request is pending.
struct InputQueue {
    std::deque<std::string> lines;
    double resumeAt = 0;
    std::optional<Clock::time_point> settleUntil;
    bool quit = false;
    std::string partial;
    bool fromStdin = false;
    bool stdinOpen = false;

    // Takes what standard input has; with block, waits until a line, the end or a stop
    // signal comes.
    void readStdin(bool block)
    {
        while (stdinOpen && stopSignal() == 0) {
            pollfd fds[2] = { { STDIN_FILENO, POLLIN, 0 }, { stopSignalDescriptor(), POLLIN, 0 } };
            const bool waitForIt = block && lines.empty();
            const int ready = poll(fds, 2, waitForIt ? -1 : 0);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0 || !(fds[0].revents & (POLLIN | POLLHUP)))
                return;
            char buffer[4096];
            ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
            if (got <= 0) {
                stdinOpen = false;
                if (!partial.empty())
                    lines.push_back(std::exchange(partial, {}));
                return;
            }
            partial.append(buffer, static_cast<std::size_t>(got));
            for (std::size_t nl; (nl = partial.find('\n')) != std::string::npos;) {
                lines.push_back(partial.substr(0, nl));
                partial.erase(0, nl + 1);
            }
        }
    }

    // The next command, or nothing when the line was blank or bad (told on stderr).
    std::optional<HostCommand> take()
    {
        std::string line = std::move(lines.front());
        lines.pop_front();
        std::string error;
        auto command = parseHostCommand(line, error);
        if (!command && !error.empty())
            std::cerr << error << "\n";
        return command;
    }

    // Real time: carries out lines until one holds or none is left.
    void run()
    {
        auto* director = platform::Director::getInstance();
        while (!quit && !lines.empty() && director->getGameTime() >= resumeAt && !settling()) {
            auto command = take();
            if (!command)
                continue;
            if (command->kind == HostCommand::Kind::Quit)
                quit = true;
            else if (command->kind == HostCommand::Kind::Wait)
                resumeAt = director->getGameTime() + command->seconds;
            else if (command->kind == HostCommand::Kind::Settle)
                settleUntil = Clock::now() + kSettleLimit;
            else
                executeHostCommand(*command, std::cout);
        }
        // The end of standard input ends the host as "quit" does, once every line has run.
        if (fromStdin && !stdinOpen && lines.empty() && director->getGameTime() >= resumeAt && !settling())
            quit = true;
    }

    bool settling()
    {
        if (!settleUntil)
            return false;
        if (!requestsPending()) {
            settleUntil.reset();
            return false;
        }
        if (Clock::now() < *settleUntil)
            return true;
        reportUnsettled();
        settleUntil.reset();
        return false;
    }
};

// Frame mode: frames until no request is pending, at full speed but for the replies.
void settleFrames(platform::Director* director)
{
    const Clock::time_point limit = Clock::now() + kSettleLimit;
    while (requestsPending() && !director->isEnded() && stopSignal() == 0) {
        if (Clock::now() >= limit) {
            reportUnsettled();
            return;
        }
        director->drawFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Frame mode: each line in turn, then a frame so that what it did shows; waits step
// their frames and then settle.
void runFrameMode(InputQueue& input, int extraFrames)
{
    auto* director = platform::Director::getInstance();
    const float frame = static_cast<float>(director->getAnimationInterval());
    while (!director->isEnded()) {
        input.readStdin(true);
        if (input.lines.empty() || stopSignal() != 0)
            break;
        auto command = input.take();
        if (!command)
            continue;
        if (command->kind == HostCommand::Kind::Quit) {
            input.quit = true;
            break;
        }
        if (command->kind == HostCommand::Kind::Wait) {
            const long frames = std::lround(command->seconds / frame);
            for (long i = 0; i < frames && !director->isEnded() && stopSignal() == 0; ++i)
                director->drawFrame();
            settleFrames(director);
        } else if (command->kind == HostCommand::Kind::Settle) {
            settleFrames(director);
        } else {
            executeHostCommand(*command, std::cout);
            director->drawFrame();
        }
    }
    for (int i = 0; !input.quit && i < extraFrames && !director->isEnded() && stopSignal() == 0; ++i)
        director->drawFrame();
}

// What the player must know of the key store: where a damaged one was put, or that
// nothing will be kept.
void reportKeyStore(platform::DesktopActivity& activity, bool opened, const std::string& path)
{
    const platform::KeyStore& store = activity.getKeyStore();
    if (const std::string aside = store.getSetAsidePath(); !aside.empty())
        std::cerr << "the key store " << path << " was damaged: it is kept as " << aside
                  << "; the game cannot read its saves this time and starts a new store next time\n";
    else if (!opened)
        std::cerr << "the key store " << path << " cannot be opened (" << store.getLastError()
                  << "); nothing can be read or kept\n";
    else if (!store.isWritable())
        std::cerr << "the key store " << path << " cannot be written (" << store.getLastError()
                  << "); nothing changed in this run is kept\n";
}

} // namespace

int main(int argc, char** argv)
{
    std::string message;
    auto options = parseHostOptions(std::vector<std::string>(argv + 1, argv + argc), message);
    if (!options) {
        // What --help asks for goes to standard output; a bad option's usage to errors.
        const bool help = message.rfind("usage", 0) == 0;
        (help ? std::cout : std::cerr) << message;
        return help ? 0 : 2;
    }

    // Before the run makes anything that a stop must remove.
    installStopSignals();

    // The script is read first: a missing one starts nothing.
    InputQueue input;
    if (!options->scriptPath.empty()) {
        std::ifstream script(options->scriptPath);
        if (!script) {
            std::cerr << "cannot read the script " << options->scriptPath << "\n";
            return 1;
        }
        for (std::string line; std::getline(script, line);)
            input.lines.push_back(line);
    } else {
        input.fromStdin = true;
        input.stdinOpen = true;
    }

    std::error_code ec;
    if (!std::filesystem::is_directory(options->assetsPath, ec)
        || std::filesystem::is_empty(options->assetsPath, ec)) {
        std::cerr << "the asset folder " << options->assetsPath
                  << " is missing or empty: build the data pack (target qb_assets) or give --assets DIR\n";
        return 1;
    }
    if (options->fresh) {
        std::string pattern = (std::filesystem::temp_directory_path() / "qb-fresh-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::cerr << "cannot make a fresh writable folder: " << std::strerror(errno) << "\n";
            return 1;
        }
        options->writablePath = pattern;
        std::cerr << "a fresh writable folder for this run: " << pattern << " (removed at exit)\n";
    }
    std::string folderError;
    if (!makePrivateFolder(options->writablePath, folderError)) {
        std::cerr << "cannot make the writable folder " << options->writablePath << ": " << folderError
                  << "\n";
        return 1;
    }
    reportOpenFolder(options->writablePath, std::cerr);
    auto* files = platform::FileUtils::getInstance();
    files->setSearchPaths({ options->assetsPath });
    files->setWritablePath(options->writablePath);

    platform::DesktopSettings settings;
    settings.channelNumber = options->channelNumber;
    settings.languageCode = options->languageCode;
    settings.webOpener = options->webOpener;
    platform::DesktopActivity activity(settings);
    const bool opened = activity.install();
    reportKeyStore(activity, opened, files->fullPathInWritablePath(settings.keyStoreFileName));

    auto* director = platform::Director::getInstance();
    auto* view = platform::View::createWithFrameSize(
        "qb", static_cast<float>(options->frameWidth), static_cast<float>(options->frameHeight));
    director->setView(view);
    // The base address the request paths hang on; the version reply may still move it.
    if (!options->serverAddress.empty())
        QbFunc::m_strDomain = options->serverAddress;
    // At process end the shared record arrays go too, with everything the core holds.
    AppDelegate::setExitHook([] { QbFunc::removeGArray(); });
    // The start and login scenes enter the game through the home layer's scene.
    QbMyHome::registerHomeEntry();
    AppDelegate app;
    app.applicationDidFinishLaunching();
    // A folder that is not a data pack would show a black screen or a scene without text.
    const std::string packError = checkDataPack(options->assetsPath);
    if (!packError.empty()) {
        std::cerr << packError << "\n";
        director->end();
    }
    // A player at a terminal has no screen: what to type, and what each popup says.
    const bool atTerminal = packError.empty() && input.fromStdin && ::isatty(STDIN_FILENO) == 1;
    PopupEcho popups;
    LookEcho looks;
    setLookPrinter([](std::ostream& out) {
        out << lookText(platform::Director::getInstance()->getRunningScene()) << std::flush;
    });
    if (atTerminal)
        std::cerr
            << "qb_host reads input lines here: tap X Y, press TAG, back, menu, type TEXT, erase [N], "
               "done,\n"
               "wait SECONDS, settle, look, tree, shot FILE, quit (--help explains each); what can be "
               "tapped is\n"
               "listed as each screen comes (look lists it again), each popup's text as it appears, with "
               "how it closes\n";

    // Real time with a display: every frame is drawn into the window.
    platform::DesktopWindow window;
    if (options->window && options->frames < 0 && packError.empty()) {
        std::string windowError;
        if (!window.open("qb", options->frameWidth, options->frameHeight, windowError)) {
            std::cerr << "no window (" << windowError << "): the game runs without one\n";
        } else if (!window.isOnDisplay()) {
            std::cerr << "no window (SDL's driver \"" << window.getDriverName()
                      << "\" shows nothing on a display): the game runs without one\n";
            window.close();
        }
    }
    // --shot-at: a picture of each frame asked for, drawn as that frame is shown.
    bool shotsFailed = false;
    director->setFrameShownHandler([&] {
        if (window.isOpen()) {
            hostRenderer().drawRunningScene(hostSurface());
            window.present(hostSurface());
        }
        for (const ShotAt& shot : options->shots)
            if (static_cast<std::uint64_t>(shot.frame) == director->getTotalFrames()
                && !saveShot(shot.path, std::cerr))
                shotsFailed = true;
        if (atTerminal) {
            popups.look(director->getRunningScene(), std::cout);
            looks.look(director->getRunningScene(), std::cout);
        }
    });

    if (!packError.empty()) {
        // Nothing to play: the scenes go, then the way out removes what the run made.
        director->drawFrame();
    } else if (options->frames >= 0) {
        runFrameMode(input, options->frames);
        director->end();
        director->drawFrame();
    } else {
        director->runMainLoop([&] {
            window.pumpEvents();
            input.readStdin(false);
            input.run();
            if (input.quit || stopSignal() != 0)
                director->end();
        });
    }
    director->setFrameShownHandler(nullptr);
    window.close();
    for (const ShotAt& shot : options->shots)
        if (packError.empty() && static_cast<std::uint64_t>(shot.frame) > director->getTotalFrames()) {
            std::cerr << "shot: no picture of frame " << shot.frame << " for " << shot.path
                      << ": the run ended after frame " << director->getTotalFrames() << "\n";
            shotsFailed = true;
        }
    // Release requests still waiting while the scenes they keep alive can still go cleanly.
    platform::HttpClient::destroyInstance();
    activity.uninstall();
    if (options->fresh)
        std::filesystem::remove_all(options->writablePath, ec);
    if (options->reportMissing) {
        for (const std::string& missing : platform::MissingAssets::list())
            std::cerr << "missing from the data pack: " << missing << "\n";
        for (const std::string& broken : platform::MissingAssets::listBroken())
            std::cerr << "broken in the data pack: " << broken << "\n";
    } else if (const std::string summary = missingAssetsSummary(); !summary.empty() && packError.empty()) {
        std::cerr << summary << "\n";
    }
    if (!packError.empty())
        return 1;
    // Stopped from outside: the shell's status for a process that a signal ended.
    if (const int signal = stopSignal(); signal != 0) {
        std::cerr << "stopped by signal " << signal << " (" << strsignal(signal) << ")\n";
        return 128 + signal;
    }
    return shotsFailed ? 1 : 0;
}
