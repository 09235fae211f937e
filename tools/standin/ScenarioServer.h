// The test server in scenario form: canned replies per command, so a test or the stand-in game server walks
// the game.
#pragma once

#include "core/FieldList.h"
#include "standin/TestHttpServer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qbtest {

// Quick reference:
//
//     qbtest::TestHttpServer http;
//     qbtest::ScenarioServer scenario(http);
//     scenario.on("/qb/login.php", "qb_sh_login", "0^welcome^...");
//     scenario.on("/qb/share.php", "qb_sh_a", "0^a", [](const FieldList& f) { return f.text(5) == "1"; });
//     scenario.on("/qb/share.php", "qb_sh_b", "0^b");   // the rest of that path
//     ... run the game ...
//     EXPECT_EQ(scenario.seen(), (std::vector<std::string> { "qb_sh_login", "qb_sh_a" }));
//
// A request carries no command name, so the scenario knows a command by the path it is
// posted to and, where commands share a path, by a test on its decoded "^" fields: the
// first command of the path whose test passes (no test passes always) answers. Replies are
// given as decoded text (or computed from the request's fields) and sent in Base64, with
// status 200. A request that no command matches is recorded as "?" and answered 404. Safe to
// use while the server's threads run.
class ScenarioServer {
public:
    using Match = std::function<bool(const FieldList& fields)>;
    // Called on the server's thread under the scenario's lock: it must not call the scenario.
    using Answer = std::function<std::string(const FieldList& fields)>;

    explicit ScenarioServer(TestHttpServer& server);
    ~ScenarioServer();
    ScenarioServer(const ScenarioServer&) = delete;
    ScenarioServer& operator=(const ScenarioServer&) = delete;

    // Adds a command, or replaces the reply of a command of that name already there.
    void on(const std::string& path, const std::string& command, std::string replyText, Match match = {});
    // Adds a command whose reply is computed from each request, after those of the path
    // already there (several of one name may stand side by side, told apart by their tests).
    void answer(const std::string& path, const std::string& command, Answer answer, Match match = {});

    // From the first request of the command on, every request is read and left unanswered,
    // its connection closed, as by a server that stopped then.
    void stopAt(const std::string& command);

    // The commands recognised, in the order their requests arrived.
    [[nodiscard]] std::vector<std::string> seen() const;
    // The decoded text of the command's last request; empty when none came.
    [[nodiscard]] std::string lastRequest(const std::string& command) const;

private:
    void listenOn(const std::string& path);

    struct Impl;
    std::shared_ptr<Impl> m_impl;
    TestHttpServer& m_server;
};

} // namespace qbtest
