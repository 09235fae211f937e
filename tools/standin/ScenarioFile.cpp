// Reading a scenario file into commands, and the replies it fills from each request.
#include "standin/ScenarioFile.h"

#include "core/CsvUtil.h"
#include "core/FieldList.h"

#include <charconv>
#include <fstream>
#include <mutex>
#include <sstream>

namespace qbtest {

namespace {

// Turns scenario text into commands and installs them as answers on a scenario server. load()
// reads both files whole and passes them to parse(), which goes line by line and keeps the last
// command open until its reply arrives. install() then gives the server two closures per command:
// a test built on passes(), and an answer that stores the kept fields and runs fill(). The kept
// values sit in one shared, locked state made by each install() call, so a value taken from one
// command's request can appear in another command's reply.
std::optional<std::size_t> fieldIndex(std::string_view text)
{
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be digits: "12" gives 12, while "", "12a" and "-1" fail. The upper bound
    // also keeps the value within an int, which the cast of the path row in parse() relies on.
    if (error != std::errc() || end != text.data() + text.size() || value > 10000)
        return std::nullopt;
    return value;
}

// Reads one test word: "8=e" gives Equal on field 8 with text "e", "8!=e" gives NotEqual, "#>=3"
// gives AtLeast 3. The words were split at white space, so a test's text cannot hold a space.
std::optional<ScenarioFile::Command::Test> parseTest(std::string_view word)
{
    using Test = ScenarioFile::Command::Test;
    // This form comes first because it holds a '=' too: the split below would take "#>" for the
    // field number and refuse the word.
    if (word.rfind("#>=", 0) == 0) {
        auto count = fieldIndex(word.substr(3));
        return count ? std::optional<Test>(Test { Test::Kind::AtLeast, *count, {} }) : std::nullopt;
    }
    // The first '=' splits the word, so "8=a=b" compares field 8 with "a=b". "8=" is accepted and
    // asks for a field that is there but empty.
    const std::size_t at = word.find('=');
    if (at == std::string_view::npos || at == 0)
        return std::nullopt;
    // For "8!=e" the '=' is at 2 and the '!' at 1, so the number is the text before 1. "!=e"
    // leaves an empty number, which fieldIndex() refuses.
    const bool notEqual = word[at - 1] == '!';
    auto field = fieldIndex(word.substr(0, notEqual ? at - 1 : at));
    if (!field)
        return std::nullopt;
    return Test { notEqual ? Test::Kind::NotEqual : Test::Kind::Equal, *field,
        std::string(word.substr(at + 1)) };
}

// All tests must hold, so a command without tests passes. An absent field fails Equal but passes
// NotEqual.
bool passes(const ScenarioFile::Command& command, const FieldList& fields)
{
    using Kind = ScenarioFile::Command::Test::Kind;
    for (const auto& test : command.tests) {
        const bool ok = test.kind == Kind::AtLeast ? fields.size() >= test.field
            : test.kind == Kind::Equal ? fields.has(test.field) && fields.text(test.field) == test.text
                                       : !(fields.has(test.field) && fields.text(test.field) == test.text);
        if (!ok)
            return false;
    }
    return true;
}

// Gives nullopt only when the file cannot be opened; an empty file gives an empty string. Binary
// mode leaves line ends as they are, so parse() has to cope with "\r\n" itself.
std::optional<std::string> readWhole(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Stops at the first bad line and returns nothing, with the reason in error; on success error is
// left untouched. Text without any command is a valid, empty scenario.
std::optional<ScenarioFile> ScenarioFile::parse(
    std::string_view text, std::string_view rowTable, std::string& error)
{
    std::string rows(rowTable);
    std::erase(rows, '\r');
    const CsvUtil::Table table = CsvUtil::Table::fromText(rows);
    ScenarioFile scenario;
    std::istringstream lines { std::string(text) };
    int number = 0;
    // Returns nullopt so that a caller can set the message and leave in one statement. The number
    // counts every line, comments and blank ones included, so it matches what an editor shows.
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    // An empty reply marks a command that still waits for its reply line. This works only because
    // an empty reply is refused below.
    auto unfinished
        = [&scenario] { return !scenario.m_commands.empty() && scenario.m_commands.back().reply.empty(); };
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // The reply is cut from the raw line, so a '\r' left here would be sent as part of it.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (keyword == "reply") {
            if (scenario.m_commands.empty() || !scenario.m_commands.back().reply.empty())
                return fail("a reply without its command line");
            // Taken from the line and not from the split words, so spaces inside the reply
            // survive. The min() covers a bare "reply", which is shorter than the prefix and ends
            // up as an empty reply.
            std::string reply = line.substr(std::min(line.size(), std::string("reply ").size()));
            if (reply.empty())
                return fail("an empty reply");
            scenario.m_commands.back().reply = std::move(reply);
            continue;
        }
        if (keyword == "keep" || keyword == "set") {
            std::string name, value;
            words >> name >> value;
            if (name.empty() || value.empty())
                return fail(keyword + " needs a name and a " + (keyword == "keep" ? "field" : "value"));
            if (keyword == "set") {
                // Not tied to a command, so a set line may stand anywhere in the file.
                scenario.m_initial.emplace_back(name, value);
                continue;
            }
            auto field = fieldIndex(value);
            // A keep belongs to the command still open, so it is refused before the first command
            // and after that command's reply.
            if (!field || scenario.m_commands.empty() || !scenario.m_commands.back().reply.empty())
                return fail("keep needs a field number, between a command line and its reply");
            scenario.m_commands.back().keeps.emplace_back(name, *field);
            continue;
        }
        if (keyword != "command")
            return fail("unknown line \"" + keyword + "\"");
        if (unfinished())
            return fail("the command before has no reply");
        Command command;
        std::string row;
        words >> command.name >> row;
        auto pathRow = fieldIndex(row);
        if (command.name.empty() || !pathRow)
            return fail("a command needs its name and its path row");
        command.pathRow = static_cast<int>(*pathRow);
        // The path is looked up while reading, so a wrong row number fails here with its line and
        // not later as a request nobody answers.
        std::string path(table.cell(command.pathRow, 1));
        if (path.size() <= 4)
            return fail("row " + row + " of the row table holds no path");
        // A cell "qb/a.phpWXYZ" has 12 characters; the first 8 are kept and the path becomes
        // "/qb/a.php". The size check above keeps the subtraction from wrapping around.
        command.path = "/" + path.substr(0, path.size() - 4);
        for (std::string word; words >> word;) {
            auto test = parseTest(word);
            if (!test)
                return fail("bad field test \"" + word + "\"");
            command.tests.push_back(*test);
        }
        scenario.m_commands.push_back(std::move(command));
    }
    // The check in the loop runs only when another command follows, so the last one needs its own.
    if (unfinished())
        return fail("the last command has no reply");
    return scenario;
}

std::optional<ScenarioFile> ScenarioFile::load(
    const std::string& file, const std::string& rowTableFile, std::string& error)
{
    auto text = readWhole(file);
    if (!text) {
        error = "cannot read the scenario " + file;
        return std::nullopt;
    }
    auto rows = readWhole(rowTableFile);
    if (!rows) {
        error = "cannot read the row table " + rowTableFile;
        return std::nullopt;
    }
    auto scenario = parse(*text, *rows, error);
    // parse() knows only line numbers; the file name is put in front here.
    if (!scenario)
        error = file + ": " + error;
    return scenario;
}

// Makes one pass over the reply. Text put in for a placeholder is not scanned again, so a brace
// inside a request field stays plain text.
std::string ScenarioFile::fill(const std::string& reply, const FieldList& fields,
    const std::vector<std::pair<std::string, std::string>>& values)
{
    std::string out;
    for (std::size_t i = 0; i < reply.size(); ++i) {
        const std::size_t close = reply[i] == '{' ? reply.find('}', i + 1) : std::string::npos;
        // Must come before the placeholder case, since "{{" may well have a '}' further on. "{{a}"
        // gives "{a}".
        if (reply.compare(i, 2, "{{") == 0) {
            out += '{';
            ++i;
            continue;
        }
        // Plain characters end up here, and so does a '{' that is never closed; both are copied as
        // they are.
        if (close == std::string::npos) {
            out += reply[i];
            continue;
        }
        const std::string name = reply.substr(i + 1, close - i - 1);
        // A number within fieldIndex()'s range means a request field; anything else is looked up
        // as a kept name. A kept value named "5" can therefore not be reached. An unknown name
        // adds nothing.
        if (auto field = fieldIndex(name))
            out += fields.text(*field);
        else
            for (const auto& [key, value] : values)
                if (key == name)
                    out += value;
        i = close;
    }
    return out;
}

void ScenarioFile::install(ScenarioServer& scenario) const
{
    // The run's kept values: one set for all commands, guarded apart from the scenario's lock.
    struct State {
        std::mutex mutex;
        std::vector<std::pair<std::string, std::string>> values;
    };
    // Held by every answer closure, so the values live as long as the last of them. Each install()
    // starts from a fresh copy of the set values.
    auto state = std::make_shared<State>();
    state->values = m_initial;
    for (const Command& command : m_commands) {
        // The command is copied into the closure, so the ScenarioFile may be destroyed while the
        // server still answers.
        auto answer = [state, command](const FieldList& fields) {
            std::lock_guard lock(state->mutex);
            // Keeps run before fill(), so a reply can already use a value from its own request. A
            // known name is overwritten, a new one appended.
            for (const auto& [name, field] : command.keeps) {
                bool found = false;
                for (auto& [key, value] : state->values)
                    if (key == name) {
                        value = fields.text(field);
                        found = true;
                    }
                if (!found)
                    state->values.emplace_back(name, fields.text(field));
            }
            return fill(command.reply, fields, state->values);
        };
        // Left empty for a command without tests, which the scenario server takes as matching
        // every request of the path.
        ScenarioServer::Match match;
        if (!command.tests.empty())
            match = [command](const FieldList& fields) { return passes(command, fields); };
        scenario.answer(command.path, command.name, std::move(answer), std::move(match));
    }
}

} // namespace qbtest
