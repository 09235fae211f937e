// A scripted HTTP server on 127.0.0.1 for tests of server exchanges, and a port that refuses.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qbtest {

// One request as it arrived: headers in the order sent, body as raw bytes.
struct RecordedRequest {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // Names compare without regard to case, as HTTP does.
    [[nodiscard]] bool hasHeader(std::string_view name) const;
    // The first value of the header, or empty when absent.
    [[nodiscard]] std::string header(std::string_view name) const;
    // Where the header first appears among the headers, or -1 when absent.
    [[nodiscard]] int headerIndex(std::string_view name) const;
};

// How the server answers one path.
struct ScriptedReply {
    enum class Ending {
        Complete, // status and body, then the connection closes
        CloseWithoutReply, // the request is read, then the connection closes with nothing sent
        TruncateBody, // the headers announce declaredLength bytes, fewer follow, then close
    };
    int status = 200;
    std::string body;
    std::chrono::milliseconds delay { 0 }; // waited before answering
    Ending ending = Ending::Complete;
    std::size_t declaredLength = 0; // TruncateBody only; always more than body.size()
};

// Listens on 127.0.0.1 on a free port (or the one given) from construction until destruction.
// Each connection carries one request. Paths without a script get 404. Every
// request is recorded before it is answered (also those answered by closing),
// and the methods are safe to call while the server works on its own threads.
// A delayed or held answer is cut short, unanswered, when the server stops.
class TestHttpServer {
public:
    // Port 0 takes a free one; isRunning() is false when the port cannot be had.
    explicit TestHttpServer(int port = 0);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    [[nodiscard]] bool isRunning() const;
    [[nodiscard]] int port() const;
    // "http://127.0.0.1:<port>" followed by path.
    [[nodiscard]] std::string url(std::string_view path) const;

    // Scripts: the latest one for a path answers every request to it.
    void reply(const std::string& path, std::string body, int status = 200);
    void replyAfter(const std::string& path, std::chrono::milliseconds delay, std::string body);
    void closeWithoutReply(const std::string& path);
    void truncateReply(const std::string& path, std::string sentBody, std::size_t declaredLength);
    void script(const std::string& path, ScriptedReply reply);

    // Holds the path's requests, recorded but unanswered, until release(path): a test
    // can then act before the reply exists, however slow its thread. After release
    // the held requests and all later ones get the reply at once. Scripting the
    // path again lifts the hold as well.
    // A reply computed from each request to the path (called on the server's thread, under
    // its lock: it must not call the server). Scripting the path again replaces it.
    using Responder = std::function<ScriptedReply(const RecordedRequest&)>;
    void respond(const std::string& path, Responder responder);

    void holdReply(const std::string& path, std::string body, int status = 200);
    void release(const std::string& path);

    [[nodiscard]] std::vector<RecordedRequest> requests() const;
    [[nodiscard]] std::size_t requestCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// A port on 127.0.0.1 where a connection is refused: bound for the lifetime of
// this object, so no one else takes it, but never listening.
class RefusedPort {
public:
    RefusedPort();
    ~RefusedPort();
    RefusedPort(const RefusedPort&) = delete;
    RefusedPort& operator=(const RefusedPort&) = delete;

    [[nodiscard]] int port() const { return m_port; }
    [[nodiscard]] std::string url(std::string_view path) const;

private:
    int m_socket = -1;
    int m_port = 0;
};

// A port on 127.0.0.1 where a connection never completes: it listens, never
// accepts, and its queue of waiting connections is kept full, so the system
// drops every further connection request unanswered.
class SilentPort {
public:
    SilentPort();
    ~SilentPort();
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    // 0 when the queue could not be filled.
    [[nodiscard]] int port() const { return m_port; }
    [[nodiscard]] std::string url(std::string_view path) const;

private:
    int m_socket = -1;
    int m_port = 0;
    std::vector<int> m_fillers;
};

} // namespace qbtest
