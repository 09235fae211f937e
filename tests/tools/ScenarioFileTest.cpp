// Scenario files: their mistakes named by line, and the replies they give over HTTP, filled from each request.
#include "core/QbBase64.h"
#include "standin/ScenarioFile.h"
#include "standin/ScenarioServer.h"
#include "standin/TestHttpServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <set>
#include <string>

namespace {

const char* kRows = "0,x\n1,qb/one.php.end\n2,qb/two.php.end\n3,\n";

// The decoded reply of a POST of the fields' text to the path; "HTTP <status>" otherwise.
std::string post(const qbtest::TestHttpServer& server, const std::string& path, const std::string& fields)
{
    httplib::Client client("127.0.0.1", server.port());
    auto result = client.Post(path, QbBase64::encode(fields), "text/plain");
    if (!result)
        return "no answer";
    if (result->status != 200)
        return "HTTP " + std::to_string(result->status);
    return QbBase64::decode(result->body).value_or("bad Base64");
}

TEST(ScenarioFileTest, MistakesAreNamedWithTheirLine)
{
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        { "# a comment\n\nfetch a 1\n", "line 3: unknown line \"fetch\"" },
        { "reply 0^x\n", "line 1: a reply without its command line" },
        { "command a 1\ncommand b 2\nreply 0\n", "line 2: the command before has no reply" },
        { "command a 1\n", "line 1: the last command has no reply" },
        { "command a 3\nreply 0\n", "line 1: row 3 of the row table holds no path" },
        { "command a 99\nreply 0\n", "line 1: row 99 of the row table holds no path" },
        { "command a x\nreply 0\n", "line 1: a command needs its name and its path row" },
        { "command a 1 5\nreply 0\n", "line 1: bad field test \"5\"" },
        { "command a 1 x=1\nreply 0\n", "line 1: bad field test \"x=1\"" },
        { "command a 1 #>=\nreply 0\n", "line 1: bad field test \"#>=\"" },
        { "command a 1\nreply 0\nkeep n 2\n", "line 3: keep needs a field number, between a command line and its reply" },
        { "command a 1\nkeep n two\nreply 0\n", "line 2: keep needs a field number, between a command line and its reply" },
        { "set n\n", "line 1: set needs a name and a value" },
        { "command a 1\nreply \n", "line 2: an empty reply" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(qbtest::ScenarioFile::parse(c.text, kRows, error));
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    EXPECT_FALSE(qbtest::ScenarioFile::load("/nonexistent/scenario.txt", QB_ROW_TABLE_FILE, error));
    EXPECT_EQ(error, "cannot read the scenario /nonexistent/scenario.txt");
}

TEST(ScenarioFileTest, RepliesFollowTheRequestAndTheValuesKeptThisRun)
{
    // Registration keeps the name, login replies with it; two commands of one path are told
    // apart by a field; a page is echoed; "{{" and an absent field or value.
    const char* text = "set army Nobody\n"
                       "command register 1 0=reg\nkeep army 2\nreply 0^Welcome^{army}\n"
                       "command login 1 0=login\nreply 0^ok^{army}^{9}^{nothing}^{{x}\n"
                       "command army-report 2 4=1 #>=5\nreply 0^army^page-{3}\n"
                       "command duel-report 2\nreply 0^duel\n";
    std::string error;
    auto scenario = qbtest::ScenarioFile::parse(text, kRows, error);
    ASSERT_TRUE(scenario) << error;
    qbtest::TestHttpServer http;
    ASSERT_TRUE(http.isRunning());
    qbtest::ScenarioServer server(http);
    scenario->install(server);

    EXPECT_EQ(post(http, "/qb/one.php", "login^x"), "0^ok^Nobody^^^{x}");
    EXPECT_EQ(post(http, "/qb/one.php", "reg^x^Wolves"), "0^Welcome^Wolves");
    EXPECT_EQ(post(http, "/qb/one.php", "login^x"), "0^ok^Wolves^^^{x}");
    EXPECT_EQ(post(http, "/qb/two.php", "a^b^c^7^1"), "0^army^page-7");
    EXPECT_EQ(post(http, "/qb/two.php", "a^b^c^7^0"), "0^duel");
    EXPECT_EQ(post(http, "/qb/two.php", "a^b^c^1"), "0^duel");
    EXPECT_EQ(post(http, "/qb/one.php", "other"), "HTTP 404");
    EXPECT_EQ(server.seen(),
        (std::vector<std::string> { "login", "register", "login", "army-report", "duel-report", "duel-report", "?" }));

    // A server stopped at a command leaves it and everything after it unanswered.
    server.stopAt("army-report");
    EXPECT_EQ(post(http, "/qb/two.php", "a^b^c^7^0"), "0^duel");
    EXPECT_EQ(post(http, "/qb/two.php", "a^b^c^7^1"), "no answer");
    EXPECT_EQ(post(http, "/qb/one.php", "login^x"), "no answer");
}

TEST(ScenarioFileTest, TheShippedScenarioReadsAndGivesEachCommandAPath)
{
    std::string error;
    auto scenario = qbtest::ScenarioFile::load(QB_SCENARIO_FILE, QB_ROW_TABLE_FILE, error);
    ASSERT_TRUE(scenario) << error;
    std::set<std::string> names;
    for (const auto& command : scenario->commands()) {
        EXPECT_EQ(command.path.rfind("/qb/", 0), 0u) << command.name;
        names.insert(command.name);
    }
    for (const char* name : { "chk_ver_qb", "qb_sh_createarmy", "qb_sh_login", "qb_sh_armysync" })
        EXPECT_EQ(names.count(name), 1u) << name;
}

} // namespace
