// The desktop host: makes the view, installs the desktop activity and runs the game.
#include "HostOptions.h"
#include "HostScript.h"

#include "core/AppDelegate.h"
#include "core/QbFunc.h"
#include "model/QbFuncRecords.h"

#include "platform/DesktopActivity.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/HttpClient.h"
#include "platform/View.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <poll.h>
#include <unistd.h>

namespace {

// Input lines waiting to be carried out, and the game time a "wait" holds them until.
struct InputQueue {
    std::deque<std::string> lines;
    double resumeAt = 0;
    bool quit = false;
    std::string partial;
    bool stdinOpen = false;

    void readAvailableStdin()
    {
        if (!stdinOpen)
            return;
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        while (poll(&fd, 1, 0) > 0 && (fd.revents & (POLLIN | POLLHUP))) {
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

    // Carries out lines until one waits or none is left.
    void run()
    {
        auto* director = platform::Director::getInstance();
        while (!quit && !lines.empty() && director->getGameTime() >= resumeAt) {
            std::string line = std::move(lines.front());
            lines.pop_front();
            std::string error;
            auto command = parseHostCommand(line, error);
            if (!command) {
                if (!error.empty())
                    std::cerr << error << "\n";
                continue;
            }
            if (command->kind == HostCommand::Kind::Quit) {
                quit = true;
            } else if (command->kind == HostCommand::Kind::Wait) {
                resumeAt = director->getGameTime() + command->seconds;
            } else {
                executeHostCommand(*command, std::cout);
            }
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    std::string message;
    auto options = parseHostOptions(std::vector<std::string>(argv + 1, argv + argc), message);
    if (!options) {
        std::cerr << message;
        return message.rfind("usage", 0) == 0 ? 0 : 2;
    }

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
        input.stdinOpen = true;
    }

    std::error_code ec;
    std::filesystem::create_directories(options->writablePath, ec);
    if (ec) {
        std::cerr << "cannot make the writable folder " << options->writablePath << ": " << ec.message() << "\n";
        return 1;
    }
    auto* files = platform::FileUtils::getInstance();
    files->setSearchPaths({options->assetsPath});
    files->setWritablePath(options->writablePath);

    platform::DesktopSettings settings;
    settings.channelNumber = options->channelNumber;
    settings.languageCode = options->languageCode;
    settings.webOpener = options->webOpener;
    platform::DesktopActivity activity(settings);
    if (!activity.install())
        std::cerr << "the key store could not be opened; settings will not be kept\n";

    auto* director = platform::Director::getInstance();
    auto* view = platform::View::createWithFrameSize("qb", static_cast<float>(options->frameWidth),
                                        static_cast<float>(options->frameHeight));
    director->setView(view);
    // The base address the request paths hang on; the version reply may still move it.
    if (!options->serverAddress.empty())
        QbFunc::m_strDomain = options->serverAddress;
    // At process end the shared record arrays go too, with everything the core holds.
    AppDelegate::setExitHook([] { QbFunc::removeGArray(); });
    AppDelegate app;
    app.applicationDidFinishLaunching();

    auto pump = [&] {
        input.readAvailableStdin();
        input.run();
        if (input.quit)
            director->end();
    };
    if (options->frames >= 0) {
        for (int i = 0; i < options->frames && !director->isEnded(); ++i) {
            pump();
            director->drawFrame();
        }
        // What the budget left is carried out now, waits no longer holding it, so a closing
        // "tree" prints; not once the game has ended.
        input.readAvailableStdin();
        while (!input.quit && !director->isEnded() && !input.lines.empty()) {
            input.resumeAt = 0;
            input.run();
        }
        director->end();
        director->drawFrame();
    } else {
        director->runMainLoop(pump);
    }
    // Release requests still waiting while the scenes they keep alive can still go cleanly.
    platform::HttpClient::destroyInstance();
    activity.uninstall();
    return 0;
}
