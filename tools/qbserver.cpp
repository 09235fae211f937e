// qb_server: the stand-in game server on 127.0.0.1, answering the game from a scenario file until stopped.
#include "standin/ScenarioFile.h"
#include "standin/TestHttpServer.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace {

int usage(const char* why)
{
    std::fprintf(stderr,
        "qb_server: %s\n"
        "usage: qb_server --scenario FILE --rows FILE [--port N] [--stop-at COMMAND]\n"
        "  --scenario FILE  the canned replies per command (data/scenario.txt)\n"
        "  --rows FILE      the data table that holds the address paths (data/tables/qb001.txt)\n"
        "  --port N         the port on 127.0.0.1; 0 or none takes a free one\n"
        "  --stop-at COMMAND  from the first request of COMMAND on, every request goes\n"
        "                   unanswered, as if the server stopped there\n"
        "It prints the address it listens on as its first line and runs until SIGINT or SIGTERM.\n",
        why);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string scenarioFile, rowsFile, stopAt;
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help")
            return usage("the stand-in game server"), 0;
        if (i + 1 >= argc)
            return usage(("missing value for " + option).c_str());
        const char* value = argv[++i];
        if (option == "--scenario")
            scenarioFile = value;
        else if (option == "--rows")
            rowsFile = value;
        else if (option == "--stop-at")
            stopAt = value;
        else if (option == "--port") {
            const char* end = value + std::strlen(value);
            const auto [at, error] = std::from_chars(value, end, port);
            if (error != std::errc() || at != end || port < 0 || port > 65535)
                return usage("bad value for --port");
        } else
            return usage(("unknown option " + option).c_str());
    }
    if (scenarioFile.empty() || rowsFile.empty())
        return usage("--scenario and --rows are needed");

    std::string error;
    auto scenario = qbtest::ScenarioFile::load(scenarioFile, rowsFile, error);
    if (!scenario) {
        std::fprintf(stderr, "qb_server: %s\n", error.c_str());
        return 1;
    }
    // The signals are taken by sigwait below, not by a handler on some server thread.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    qbtest::TestHttpServer http(port);
    if (!http.isRunning()) {
        std::fprintf(stderr, "qb_server: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    qbtest::ScenarioServer server(http);
    scenario->install(server);
    server.stopAt(stopAt);
    std::printf("%s\n", http.url("/").c_str());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    // What the game asked that the scenario does not know, for whoever writes the scenario next:
    // requests to a path of no command, and those that no command of their path took.
    std::set<std::string> paths;
    for (const auto& command : scenario->commands())
        paths.insert(command.path);
    int unknown = 0;
    for (const std::string& seen : server.seen())
        unknown += seen == "?" ? 1 : 0;
    for (const qbtest::RecordedRequest& request : http.requests())
        if (paths.count(request.path) == 0) {
            ++unknown;
            std::fprintf(
                stderr, "qb_server: no command of the scenario has the path %s\n", request.path.c_str());
        }
    if (unknown > 0)
        std::fprintf(stderr, "qb_server: %d request(s) matched no command of the scenario\n", unknown);
    // And what it answered, in order, so that a run can be checked against what the game sent.
    std::string answered;
    for (const std::string& seen : server.seen())
        if (seen != "?")
            answered += " " + seen;
    std::fprintf(stderr, "qb_server: answered%s\n", answered.c_str());
    return 0;
}
