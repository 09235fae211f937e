// The scenario form of the test server: commands told apart by path and fields, canned Base64 replies.
#include "standin/ScenarioServer.h"

#include "core/QbBase64.h"

#include <map>
#include <mutex>
#include <set>

namespace qbtest {

// Tells the commands of a path apart and answers each request with the reply of the first that
// matches. on() and answer() add commands to a list per path, and listenOn() registers one
// responder per path with the HTTP server. That responder calls Impl::answer(), which decodes the
// body, walks the list, records what it recognised and encodes the reply. One mutex guards all
// this state. Request threads take it while holding the HTTP server's own mutex, so it must be
// released before calling into that server.
struct ScenarioServer::Impl {
    struct Command {
        std::string name;
        Answer answer;
        Match match;
    };
    mutable std::mutex mutex;
    std::map<std::string, std::vector<Command>> byPath;
    std::vector<std::string> seen;
    std::map<std::string, std::string> lastRequest;
    std::set<std::string> listened; // paths handed to the server
    std::string stopAt;
    bool stopped = false;

    ScriptedReply answer(const RecordedRequest& request)
    {
        std::lock_guard lock(mutex);
        // A body that does not decode counts as empty text, so it can still reach a command that
        // has no test.
        const std::string text = QbBase64::decode(request.body).value_or(std::string());
        const FieldList fields(text, '^', FieldList::EmptyLast::Drop);
        // The order of adding decides: a command without a test hides those added to the path
        // after it.
        for (const Command& command : byPath[request.path]) {
            if (command.match && !command.match(fields))
                continue;
            // Recorded before the stop check, so the command that stops the server still shows in
            // seen() and lastRequest().
            seen.push_back(command.name);
            lastRequest[command.name] = text;
            // Once set it stays set, even if stopAt() names another command later.
            stopped = stopped || command.name == stopAt;
            if (stopped)
                return ScriptedReply { 200, {}, {}, ScriptedReply::Ending::CloseWithoutReply };
            // The reply is computed only here, so a stopped server leaves an answer's own state,
            // such as kept values, unchanged.
            return ScriptedReply { 200, QbBase64::encode(command.answer(fields)) };
        }
        seen.push_back("?");
        return ScriptedReply { 404, {} };
    }
};

ScenarioServer::ScenarioServer(TestHttpServer& server)
    : m_impl(std::make_shared<Impl>())
    , m_server(server)
{
}

ScenarioServer::~ScenarioServer() = default;

void ScenarioServer::on(
    const std::string& path, const std::string& command, std::string replyText, Match match)
{
    {
        std::lock_guard lock(m_impl->mutex);
        auto& commands = m_impl->byPath[path];
        Answer fixed = [replyText](const FieldList&) { return replyText; };
        bool replaced = false;
        // A replaced command keeps its place in the list, and so its priority over the others of
        // the path.
        for (Impl::Command& known : commands)
            if (known.name == command) {
                known.answer = fixed;
                // Without a new test the old one stays, so a reply can be changed during a run
                // without repeating its test.
                if (match)
                    known.match = match;
                replaced = true;
            }
        if (!replaced)
            commands.push_back({ command, std::move(fixed), std::move(match) });
    }
    // Called after the lock's block has ended, as listenOn() locks the same non-recursive mutex.
    listenOn(path);
}

void ScenarioServer::answer(const std::string& path, const std::string& command, Answer answer, Match match)
{
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->byPath[path].push_back({ command, std::move(answer), std::move(match) });
    }
    listenOn(path);
}

void ScenarioServer::listenOn(const std::string& path)
{
    {
        std::lock_guard lock(m_impl->mutex);
        // Only the first command of a path registers the responder. A second respond() would also
        // drop a script or hold set on the server for that path since then.
        if (!m_impl->listened.insert(path).second)
            return;
    }
    // The responder keeps the state alive, so a server outliving this object stays safe.
    std::shared_ptr<Impl> impl = m_impl;
    m_server.respond(path, [impl](const RecordedRequest& request) { return impl->answer(request); });
}

void ScenarioServer::stopAt(const std::string& command)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->stopAt = command;
}

std::vector<std::string> ScenarioServer::seen() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->seen;
}

std::string ScenarioServer::lastRequest(const std::string& command) const
{
    std::lock_guard lock(m_impl->mutex);
    auto found = m_impl->lastRequest.find(command);
    // An empty result can also mean a request whose decoded text was empty; seen() tells the two
    // apart.
    return found == m_impl->lastRequest.end() ? std::string() : found->second;
}

} // namespace qbtest
