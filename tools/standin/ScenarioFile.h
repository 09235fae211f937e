// A scenario file: the canned reply of each command the game sends, read into a scenario server.
#pragma once

#include "standin/ScenarioServer.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qbtest {

// The file is lines; "#" starts a comment line, blank lines are skipped:
//
//     set army Wolves                       a value kept for the run, before any request
//     command qb_sh_login 466 8=e           a command: its name, the data row of its path,
//                                           then tests on the request's "^" fields
//     keep army 2                           on each request of it: field 2 becomes "army"
//     reply 0^ok^{army}^{5}^e               its reply: {N} is the request's field N, {name}
//                                           a kept value; "{{" is a "{"
//
// Field tests are N=TEXT (field N is TEXT), N!=TEXT and #>=N (at least N fields); the first
// command of a path whose tests all pass answers. Several commands of one name (a reply per
// area or per page) stand side by side. The kept values are the run's state, in memory only.
// Reading fails, with the line and what is wrong, on an unknown line, a command whose path row
// the row table does not give, a command without a reply, or a bad field test.
class ScenarioFile {
public:
    struct Command {
        std::string name;
        int pathRow = 0;
        std::string path; // from the row table: "/" + the row's text without its last 4 characters
        struct Test {
            enum class Kind { Equal, NotEqual, AtLeast } kind;
            std::size_t field;
            std::string text;
        };
        std::vector<Test> tests;
        std::vector<std::pair<std::string, std::size_t>> keeps;
        std::string reply;
    };

    // rowTable is the text of the data table that holds the address paths ("row,text" lines).
    [[nodiscard]] static std::optional<ScenarioFile> parse(
        std::string_view text, std::string_view rowTable, std::string& error);
    [[nodiscard]] static std::optional<ScenarioFile> load(
        const std::string& file, const std::string& rowTableFile, std::string& error);

    [[nodiscard]] const std::vector<Command>& commands() const { return m_commands; }
    // Adds every command to the scenario; the kept values are shared by them, for this run.
    void install(ScenarioServer& scenario) const;

    // The reply text with its {N} and {name} filled in; an absent field or value is empty.
    [[nodiscard]] static std::string fill(const std::string& reply, const FieldList& fields,
        const std::vector<std::pair<std::string, std::string>>& values);

private:
    std::vector<Command> m_commands;
    std::vector<std::pair<std::string, std::string>> m_initial;
};

} // namespace qbtest
