// Scenario files: their mistakes named by line, and the replies they give over HTTP, filled from each
// request.
#include "standin/ScenarioFile.h"

#include "battle/BattleReport.h"
#include "battle/DuelReport.h"
#include "core/QbBase64.h"
#include "screens/EquListRequests.h"
#include "screens/InfoRequest.h"
#include "screens/TeamEditing.h"
#include "standin/ScenarioServer.h"
#include "standin/TestHttpServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace {

// Scenario text goes through the parser, is installed on a local HTTP server and is then judged by
// the replies to posted requests and by the command names the server recorded. The first two tests
// use this small row table, where rows 1 and 2 become /qb/one.php and /qb/two.php and row 3 is
// present but empty. The last two load the shipped scenario through ShippedScenario and hold it
// against a list of names and rows, and against field text made by the game's own request
// builders.
const char* kRows = "0,x\n1,qb/one.php.end\n2,qb/two.php.end\n3,\n";

// The decoded reply of a POST of the fields' text to the path; "HTTP <status>" otherwise.
std::string post(const qbtest::TestHttpServer& server, const std::string& path, const std::string& fields)
{
    httplib::Client client("127.0.0.1", server.port());
    auto result = client.Post(path, QbBase64::encode(fields), "text/plain");
    // No response at all gets its own text, so a server that stopped answering is told apart from
    // one that answers with an error status.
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
        { "command a 1\nreply 0\nkeep n 2\n",
            "line 3: keep needs a field number, between a command line and its reply" },
        { "command a 1\nkeep n two\nreply 0\n",
            "line 2: keep needs a field number, between a command line and its reply" },
        { "set n\n", "line 1: set needs a name and a value" },
        { "command a 1\nreply \n", "line 2: an empty reply" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh string for each case, so a message from the case before cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(qbtest::ScenarioFile::parse(c.text, kRows, error));
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    // The row table is the usual one here, and the message has to name the scenario file, without
    // a line number.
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
    // Has to be fatal, because the scenario is dereferenced below.
    ASSERT_TRUE(scenario) << error;
    qbtest::TestHttpServer http;
    ASSERT_TRUE(http.isRunning());
    qbtest::ScenarioServer server(http);
    scenario->install(server);

    // No registration has happened yet, so {army} is the value from the set line. The request has
    // no field 9 and nothing defines {nothing}, so both become empty, and "{{x}" comes out as
    // "{x}".
    EXPECT_EQ(post(http, "/qb/one.php", "login^x"), "0^ok^Nobody^^^{x}");
    // Fields count from 0, so field 2 is "Wolves". The reply already contains it, which means keep
    // takes effect before the reply is filled in.
    EXPECT_EQ(post(http, "/qb/one.php", "reg^x^Wolves"), "0^Welcome^Wolves");
    // The same request as the first one now gives the kept name, so a kept value replaces the set
    // one and lasts beyond its own request.
    EXPECT_EQ(post(http, "/qb/one.php", "login^x"), "0^ok^Wolves^^^{x}");
    // Five fields with "1" in field 4 pass both tests of army-report, and {3} is "7".
    EXPECT_EQ(post(http, "/qb/two.php", "a^b^c^7^1"), "0^army^page-7");
    // Field 4 is "0", so army-report refuses the request and duel-report, which has no field
    // tests, takes it.
    EXPECT_EQ(post(http, "/qb/two.php", "a^b^c^7^0"), "0^duel");
    // Only four fields: #>=5 fails and there is no field 4.
    EXPECT_EQ(post(http, "/qb/two.php", "a^b^c^1"), "0^duel");
    // The path is known, but neither of its commands accepts this field 0. Such a request is
    // answered with 404 and recorded as "?".
    EXPECT_EQ(post(http, "/qb/one.php", "other"), "HTTP 404");
    EXPECT_EQ(server.seen(),
        (std::vector<std::string> {
            "login", "register", "login", "army-report", "duel-report", "duel-report", "?" }));

    // A server stopped at a command leaves it and everything after it unanswered.
    server.stopAt("army-report");
    // The stop waits for its command, so a duel-report request on the same path is still answered.
    EXPECT_EQ(post(http, "/qb/two.php", "a^b^c^7^0"), "0^duel");
    EXPECT_EQ(post(http, "/qb/two.php", "a^b^c^7^1"), "no answer");
    // This login was answered earlier, so the stop covers the other path too.
    EXPECT_EQ(post(http, "/qb/one.php", "login^x"), "no answer");
}

// The shipped scenario, installed on a server of its own for the test.
struct ShippedScenario {
    // Declared before the server, which is constructed from it and, as members go in reverse
    // order, destroyed before it.
    qbtest::TestHttpServer http;
    qbtest::ScenarioServer server { http };
    // Stays empty when loading fails. Tests must check it before calling commandOf, which
    // dereferences it.
    std::optional<qbtest::ScenarioFile> file;

    ShippedScenario()
    {
        std::string error;
        file = qbtest::ScenarioFile::load(QB_SCENARIO_FILE, QB_ROW_TABLE_FILE, error);
        // A fatal assertion cannot be used in a constructor, so each test asserts on the file
        // itself.
        EXPECT_TRUE(file) << error;
        if (file)
            file->install(server);
    }
    // The command that a request of the game to the path row is taken for.
    std::string commandOf(int pathRow, const std::string& fields)
    {
        // Commands on one row share its path, so the first match is enough to find where to post.
        // Which of them takes the request is left to the server.
        for (const auto& command : file->commands())
            if (command.pathRow == pathRow) {
                // Without the earlier count, an unrecorded request would be reported under the
                // name of the one before it.
                const std::size_t before = server.seen().size();
                // Four leading fields come first, so the caller's text starts at field 4, and "^e"
                // closes the request.
                post(http, command.path, "me^pass^Wolves^1^" + fields + "^e");
                const std::vector<std::string> seen = server.seen();
                return seen.size() > before ? seen.back() : "no answer";
            }
        return "no command on row " + std::to_string(pathRow);
    }
};

TEST(ScenarioFileTest, TheShippedScenarioAnswersEveryCommandOfTheGameOnItsRow)
{
    ShippedScenario shipped;
    ASSERT_TRUE(shipped.file);
    // Pairs are needed because neither half is unique: qb_sh_paytip is on rows 193, 194 and 195,
    // and row 509 carries both qb_sh_getinfo and qb_sh_msg.
    std::set<std::pair<std::string, int>> commands;
    for (const auto& command : shipped.file->commands()) {
        // Searching from position 0 backwards can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(command.path.rfind("/qb/", 0), 0u) << command.name;
        commands.insert({ command.name, command.pathRow });
    }
    // Every command the game sends, by its name and the data row of its path.
    const std::pair<const char*, int> game[] = { { "chk_ver_qb", 200 }, { "qb_sh_createarmy", 449 },
        { "qb_sh_login", 352 }, { "qb_sh_savepm", 196 }, { "qb_sh_armysync", 471 },
        { "qb_sh_scenerole", 1193 }, { "qb_sh_getinfo", 509 }, { "qb_sh_msg", 509 }, { "qb_sh_signin", 462 },
        { "qb_sh_levelup", 468 }, { "qb_sh_buildup", 202 }, { "qb_sh_buildfix", 201 },
        { "qb_sh_paytip", 195 }, { "qb_sh_paytip", 193 }, { "qb_sh_paytip", 194 }, { "qb_sh_occurate", 189 },
        { "qb_sh_delaccount", 92 }, { "qb_sh_precs", 1267 }, { "qb_sh_campinfo", 490 },
        { "qb_sh_campdinfo", 491 }, { "qb_getcamplist", 493 }, { "qb_sh_etd", 1269 },
        { "enemyteamdatacity", 908 }, { "enemyteamdatacity", 933 }, { "enemyteamdatacity", 262 },
        { "qb_sh_savedata", 1190 }, { "qb_sh_equsync", 199 }, { "qb_sh_btrenpca", 1195 },
        { "qb_sh_btrenpc", 1195 }, { "qb_sh_btrecityal", 909 }, { "qb_sh_btrecity", 909 },
        { "qb_sh_batreportol", 1272 }, { "qb_sh_btre", 505 }, { "qb_sh_batreportcamp", 492 },
        { "qb_sh_saveteam", 1203 }, { "qb_sh_deflist", 1206 }, { "qb_sh_yobilist", 1206 },
        { "qb_sh_toly", 187 }, { "qb_sh_delrole", 186 }, { "qb_sh_mytools", 628 }, { "qb_sh_usetool", 630 },
        { "qb_save_sf", 190 }, { "qb_sh_equchange", 1082 }, { "qb_sh_elvin", 1085 },
        { "qb_sh_equlvup", 1086 }, { "qb_sh_kamilist", 197 }, { "qb_sh_buykami", 198 },
        { "qb_sh_toollist", 617 }, { "qb_sh_buytools", 623 }, { "qb_sh_equlist", 1028 },
        { "qb_sh_buyequ", 1047 }, { "qb_sh_orebuy", 1056 }, { "qb_sh_myores", 188 }, { "qb_sh_diabuy", 667 },
        { "qb_writemsg", 191 } };
    // Checks one direction only: a scenario command absent from the list passes. Failures are not
    // fatal, so one run names every missing pair.
    for (const auto& [name, row] : game)
        EXPECT_EQ(commands.count({ name, row }), 1u) << name << " on row " << row;
}

TEST(ScenarioFileTest, CommandsSharingARowAreToldApartByTheFieldsTheGameSends)
{
    ShippedScenario shipped;
    ASSERT_TRUE(shipped.file);
    // The fields after the four leading ones, as the game's own request builders make them.
    const auto after4 = [](const std::string& text) {
        // Steps past four separators: "a^b^c^d^x^y" gives "x^y". With fewer than four, the
        // position becomes size + 1, which ends the loop and yields an empty text below.
        std::size_t from = 0;
        for (int i = 0; i < 4 && from <= text.size(); ++i) {
            const std::size_t at = text.find('^', from);
            from = at == std::string::npos ? text.size() + 1 : at + 1;
        }
        return from <= text.size() ? text.substr(from) : std::string();
    };
    battle::ReportRequest army;
    army.kind = battle::ReportKind::Npc;
    army.mode = 3;
    battle::DuelReportRequest duel;
    const std::string noE = "^e";
    // Drops a closing "^e", since commandOf adds its own and a second one would raise the field
    // count that scenario tests can look at. "x^y^e" becomes "x^y".
    const auto strip = [&](std::string text) {
        // The size comparison comes first so that the unsigned subtraction cannot wrap on a
        // shorter text.
        if (text.size() >= noE.size() && text.compare(text.size() - noE.size(), noE.size(), noE) == 0)
            text.erase(text.size() - noE.size());
        return text;
    };
    struct Case {
        int row;
        std::string fields;
        const char* command;
    } cases[] = {
        { 1195, battle::reportFields(army), "qb_sh_btrenpca" },
        { 1195, battle::duelReportFields(duel), "qb_sh_btrenpc" },
        { 909,
            [&] {
                // Changes the shared request while the table is being built. Entries of a braced
                // list are evaluated in order, so the row 1195 entry above already holds its Npc
                // text; moving it below this one would change what it sends.
                army.kind = battle::ReportKind::City;
                army.mode = 1;
                return battle::reportFields(army);
            }(),
            "qb_sh_btrecityal" },
        { 909,
            [&] {
                // The duel request is reused in the same way, after its default form has served
                // row 1195.
                duel.kind = battle::DuelReportKind::City;
                return battle::duelReportFields(duel);
            }(),
            "qb_sh_btrecity" },
        { 1206, strip(after4(team::defListRequest().text())), "qb_sh_deflist" },
        { 1206, strip(after4(team::yobiListRequest(0, 0, 1).text())), "qb_sh_yobilist" },
        { 509, strip(after4(infoRequestBody(15, 1).text())), "qb_sh_getinfo" },
        { 509, strip(after4(infoRequestBody(42, 1).text())), "qb_sh_getinfo" },
        { 509, strip(after4(equlist::msgRequest().text())), "qb_sh_msg" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // A request that no command on the path accepts gives "?" here, so the failure shows
        // whether it was refused or taken by the wrong command.
        EXPECT_EQ(shipped.commandOf(c.row, c.fields), c.command);
    }
}

} // namespace
