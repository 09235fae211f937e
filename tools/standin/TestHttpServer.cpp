// The scripted test server: cpp-httplib's request handling over a connection stream of our own.
#include "standin/TestHttpServer.h"

#include "platform/AsciiCase.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <httplib.h>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <set>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace qbtest {

namespace {

// Serves scripted replies on the loopback address and records every request it handles.
// cpp-httplib accepts a connection and hands it to a worker thread, where ScriptedServer wraps the
// socket in a ConnectionStream and publishes it through t_connection. Impl::handle() then records
// the request, picks the script or responder of its path, waits out a delay or hold, and sends,
// cuts short or suppresses the reply. The test's thread changes scripts under the same mutex and
// wakes the waiting workers. RefusedPort and SilentPort stand apart and provide addresses where
// connecting fails or hangs.
std::string trimmed(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

void addressOf(const sockaddr_in& address, std::string& ip, int& port)
{
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    ip = text;
    port = ntohs(address.sin_port);
}

// The socket of one connection, as cpp-httplib's request handling sees it.
// It keeps the raw header block (the parsed headers lose their order) and can
// be silenced, so that a script can close the connection without any reply.
class ConnectionStream final : public httplib::Stream {
public:
    ConnectionStream(int socket, const std::atomic<bool>& stopping)
        : m_socket(socket)
        , m_stopping(stopping)
    {
    }

    bool is_readable() const override { return waitFor(POLLIN); }
    bool is_writable() const override { return waitFor(POLLOUT); }

    // Gives recv()'s own result, so 0 means the client closed its side. A timeout or a stopping
    // server gives -1.
    ssize_t read(char* ptr, size_t size) override
    {
        if (!waitFor(POLLIN))
            return -1;
        const ssize_t count = ::recv(m_socket, ptr, size, 0);
        if (count > 0 && !m_headComplete) {
            m_head.append(ptr, static_cast<std::size_t>(count));
            // Searches all that was gathered so far, because the blank line that ends the headers
            // may be split over two reads.
            const std::size_t end = m_head.find("\r\n\r\n");
            if (end != std::string::npos) {
                // Cuts off the blank line and any start of the body that came in the same read.
                m_head.resize(end);
                m_headComplete = true;
            }
        }
        return count;
    }

    ssize_t write(const char* ptr, size_t size) override
    {
        // Makes cpp-httplib's attempt to send its response fail, so not a byte reaches the client.
        if (m_silenced)
            return -1;
        std::size_t sent = 0;
        // send() may take only part of the data, so this loops until all is out. The result is the
        // full size or -1, never a partial count.
        while (sent < size) {
            if (!waitFor(POLLOUT))
                return -1;
            // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise
            // SIGPIPE and by default end the whole test process.
            const ssize_t count = ::send(m_socket, ptr + sent, size - sent, MSG_NOSIGNAL);
            if (count <= 0)
                return -1;
            sent += static_cast<std::size_t>(count);
        }
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_in address {};
        socklen_t length = sizeof address;
        // On failure ip and port keep the values the caller gave them.
        if (::getpeername(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            addressOf(address, ip, port);
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_in address {};
        socklen_t length = sizeof address;
        if (::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            addressOf(address, ip, port);
    }

    socket_t socket() const override { return m_socket; }

    // Called by Impl::handle() on the thread that also writes the response, so a plain bool is
    // enough.
    void silence() { m_silenced = true; }

    // The header lines after the request line, in the order they came.
    [[nodiscard]] std::vector<std::pair<std::string, std::string>> headerLines() const
    {
        std::vector<std::pair<std::string, std::string>> lines;
        // Starts at the end of the request line, which skips it. A head without a line end gives
        // an empty list.
        std::size_t start = m_head.find("\r\n");
        while (start != std::string::npos) {
            start += 2;
            const std::size_t end = m_head.find("\r\n", start);
            // The last line has no "\r\n" after it. There end is npos, substr() clamps the length
            // to the rest of the head, and the loop then stops.
            const std::string_view line = std::string_view(m_head).substr(start, end - start);
            // Only the first colon splits the line: "Host: localhost:8080" gives "Host" and
            // "localhost:8080".
            const std::size_t colon = line.find(':');
            if (colon != std::string_view::npos)
                lines.emplace_back(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
            start = end;
        }
        return lines;
    }

private:
    // Waits in short slices, so that a stopping server never hangs on a silent client.
    bool waitFor(short events) const
    {
        constexpr int sliceMs = 50;
        constexpr int limitMs = 5000;
        // At most 100 slices of 50 ms, about five seconds in all, and a stop is noticed within
        // about one slice.
        for (int waited = 0; waited < limitMs && !m_stopping; waited += sliceMs) {
            pollfd entry { m_socket, events, 0 };
            const int ready = ::poll(&entry, 1, sliceMs);
            // poll() also reports a hang-up or an error as ready; the recv() or send() that
            // follows then tells which.
            if (ready > 0)
                return true;
            // A signal only uses up a slice; other errors end the wait.
            if (ready < 0 && errno != EINTR)
                return false;
        }
        return false;
    }

    int m_socket;
    // Refers to the flag in TestHttpServer::Impl, which has to outlive every connection.
    const std::atomic<bool>& m_stopping;
    std::string m_head;
    bool m_headComplete = false;
    bool m_silenced = false;
};

// The connection being handled on this thread, for the request handler.
thread_local ConnectionStream* t_connection = nullptr;

// cpp-httplib's server with each connection run over a ConnectionStream.
class ScriptedServer final : public httplib::Server {
public:
    explicit ScriptedServer(const std::atomic<bool>& stopping)
        : m_stopping(stopping)
    {
        // Eight connections are handled at once. A delayed or held reply occupies its worker for
        // the whole wait, so with eight of them held a ninth request is not even recorded until
        // one is let go.
        new_task_queue = [] { return new httplib::ThreadPool(8); };
    }

private:
    bool process_and_close_socket(socket_t socket) override
    {
        ConnectionStream connection(socket, m_stopping);
        // Set for this thread only, so that handle(), which gets no stream from cpp-httplib, can
        // find the connection it serves.
        t_connection = &connection;
        bool closed = false;
        // The true asks cpp-httplib to close after this reply. With one request per connection,
        // the stream's stored head belongs to that request alone.
        const bool handled = process_request(connection, true, closed, nullptr);
        // The worker thread is reused and the stream lives on this stack frame, so the pointer
        // must not stay behind.
        t_connection = nullptr;
        ::shutdown(socket, SHUT_RDWR);
        ::close(socket);
        return handled;
    }

    const std::atomic<bool>& m_stopping;
};

} // namespace

bool RecordedRequest::hasHeader(std::string_view name) const
{
    return headerIndex(name) >= 0;
}

// An absent header and one with an empty value both give an empty string; hasHeader() tells them
// apart. Of repeated headers the first counts.
std::string RecordedRequest::header(std::string_view name) const
{
    const int index = headerIndex(name);
    return index >= 0 ? headers[static_cast<std::size_t>(index)].second : std::string();
}

// Gives the position of the first header of that name, ignoring ASCII case, or -1.
int RecordedRequest::headerIndex(std::string_view name) const
{
    for (std::size_t i = 0; i < headers.size(); ++i) {
        if (platform::equalsIgnoringAsciiCase(headers[i].first, name))
            return static_cast<int>(i);
    }
    return -1;
}

struct TestHttpServer::Impl {
    // Declared before server, which is constructed with a reference to it and is destroyed first.
    std::atomic<bool> stopping { false };
    ScriptedServer server { stopping };
    std::thread listener;
    int port = -1;

    mutable std::mutex mutex; // guards scripts, held and recorded
    std::condition_variable wake; // on stopping and on a release
    std::map<std::string, ScriptedReply> scripts;
    // Guarded by the mutex as well, and called with it held: a responder must not call locking
    // methods of this server, such as requests() or reply(), or it would deadlock.
    std::map<std::string, TestHttpServer::Responder> responders;
    std::set<std::string> held; // paths whose replies wait for release()
    std::vector<RecordedRequest> recorded;

    void handle(const httplib::Request& request, httplib::Response& response);
    void stop();
};

// Runs on a worker thread. The request is recorded first, so requestCount() already counts it
// while its reply is delayed or held. The reply is fixed before the waits, so a script set
// meanwhile applies only to later requests.
void TestHttpServer::Impl::handle(const httplib::Request& request, httplib::Response& response)
{
    ConnectionStream* connection = t_connection;
    ScriptedReply reply;
    bool scripted = false;
    {
        std::unique_lock lock(mutex);
        RecordedRequest record { request.method, request.path, {}, request.body };
        if (connection != nullptr)
            record.headers = connection->headerLines();
        recorded.push_back(std::move(record));
        // Scripts go before responders. holdReply() counts on this, as it leaves a responder of
        // the path in place.
        if (auto found = scripts.find(request.path); found != scripts.end()) {
            reply = found->second;
            scripted = true;
        } else if (auto computed = responders.find(request.path); computed != responders.end()) {
            // The reference into recorded holds only while the lock is held, since another request
            // could make the vector move its elements.
            reply = computed->second(recorded.back());
            scripted = true;
        }
        // Waiting releases the mutex, so other requests go on meanwhile. Only a stop cuts the
        // delay short; other wake-ups just make it check again.
        if (reply.delay.count() > 0)
            wake.wait_for(lock, reply.delay, [this] { return stopping.load(); });
        // Every change of a hold wakes all waiters, and each looks at its own path again.
        wake.wait(lock, [this, &request] { return stopping || held.count(request.path) == 0; });
    }
    if (!scripted) {
        response.status = 404;
        return;
    }
    if (stopping || reply.ending == ScriptedReply::Ending::CloseWithoutReply) {
        // Returning alone would not do: cpp-httplib would still send a response, so the stream is
        // made to refuse it.
        if (connection != nullptr)
            connection->silence();
        return;
    }
    response.status = reply.status;
    if (reply.ending == ScriptedReply::Ending::TruncateBody) {
        // The announced length is at least one byte more than the body. A body of 10 with a
        // declared length of 0 announces 11; with 100 it announces 100.
        const std::size_t declared = std::max(reply.declaredLength, reply.body.size() + 1);
        // The provider runs after this method has returned, when reply is gone, so it captures a
        // copy of its own.
        std::string sent = reply.body;
        response.set_content_provider(
            declared, "text/plain", [sent](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                if (offset == 0 && !sent.empty())
                    sink.write(sent.data(), sent.size());
                return false; // ends the connection short of the announced length
            });
        return;
    }
    response.set_content(reply.body, "text/plain");
}

void TestHttpServer::Impl::stop()
{
    {
        std::lock_guard lock(mutex);
        // Set under the mutex so that a worker cannot test its condition, miss the change and then
        // sleep through the wake-up below.
        stopping = true;
    }
    // Workers asleep in handle() must wake first: cpp-httplib's listen call waits for its workers
    // before it returns, and join() waits for that call.
    wake.notify_all();
    server.stop();
    // There is no thread to join when the port could not be bound.
    if (listener.joinable())
        listener.join();
}

TestHttpServer::TestHttpServer(int port)
    : m_impl(std::make_unique<Impl>())
{
    Impl& impl = *m_impl;
    // The reference stays good because Impl is on the heap, and stop() joins the listener before
    // it is destroyed.
    auto handler = [&impl](const httplib::Request& request, httplib::Response& response) {
        impl.handle(request, response);
    };
    impl.server.Post(".*", handler);
    impl.server.Get(".*", handler);
    // Zero or less asks for any free port. A given port that cannot be bound leaves -1, no thread
    // is started, and isRunning() stays false.
    if (port <= 0)
        impl.port = impl.server.bind_to_any_port("127.0.0.1");
    else
        impl.port = impl.server.bind_to_port("127.0.0.1", port) ? port : -1;
    if (impl.port <= 0)
        return;
    // The port is bound before the thread starts, so port() and url() are right as soon as the
    // constructor returns.
    impl.listener = std::thread([&impl] { impl.server.listen_after_bind(); });
    // stop() only works once the accept loop runs; wait for it, within reason.
    for (int tries = 0; tries < 2000 && !impl.server.is_running(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestHttpServer::~TestHttpServer()
{
    m_impl->stop();
}

bool TestHttpServer::isRunning() const
{
    return m_impl->port > 0 && m_impl->server.is_running();
}

int TestHttpServer::port() const
{
    return m_impl->port;
}

std::string TestHttpServer::url(std::string_view path) const
{
    return "http://127.0.0.1:" + std::to_string(m_impl->port) + std::string(path);
}

void TestHttpServer::reply(const std::string& path, std::string body, int status)
{
    script(path, ScriptedReply { status, std::move(body) });
}

void TestHttpServer::replyAfter(const std::string& path, std::chrono::milliseconds delay, std::string body)
{
    script(path, ScriptedReply { 200, std::move(body), delay });
}

void TestHttpServer::closeWithoutReply(const std::string& path)
{
    ScriptedReply reply;
    reply.ending = ScriptedReply::Ending::CloseWithoutReply;
    script(path, std::move(reply));
}

void TestHttpServer::truncateReply(const std::string& path, std::string sentBody, std::size_t declaredLength)
{
    ScriptedReply reply;
    reply.body = std::move(sentBody);
    reply.ending = ScriptedReply::Ending::TruncateBody;
    reply.declaredLength = declaredLength;
    script(path, std::move(reply));
}

// Replaces whatever answered the path before and lifts a hold. A request already held then goes
// out with the reply it had picked, not with this one.
void TestHttpServer::script(const std::string& path, ScriptedReply reply)
{
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->scripts[path] = std::move(reply);
        m_impl->responders.erase(path);
        m_impl->held.erase(path);
    }
    m_impl->wake.notify_all();
}

// Erases the script too, as a script left there would hide the responder.
void TestHttpServer::respond(const std::string& path, Responder responder)
{
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->scripts.erase(path);
        m_impl->responders[path] = std::move(responder);
        m_impl->held.erase(path);
    }
    m_impl->wake.notify_all();
}

// Script and hold are set under one lock, so no request can see the new reply without its hold.
// script() is of no use here, since it lifts holds. Nothing is woken because nobody can go on
// because of this.
void TestHttpServer::holdReply(const std::string& path, std::string body, int status)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->scripts[path] = ScriptedReply { status, std::move(body) };
    m_impl->held.insert(path);
}

// The script stays, so later requests to the path are answered at once. A path that is not held is
// left as it is.
void TestHttpServer::release(const std::string& path)
{
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->held.erase(path);
    }
    m_impl->wake.notify_all();
}

// Returns a copy taken under the lock, so it does not change as further requests come in.
std::vector<RecordedRequest> TestHttpServer::requests() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->recorded;
}

std::size_t TestHttpServer::requestCount() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->recorded.size();
}

// Binds a port but never listens on it, so connecting is refused. The open socket keeps the port
// taken, so no other program can start to answer there.
RefusedPort::RefusedPort()
{
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_socket < 0)
        return;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname() then reads back which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        m_port = ntohs(address.sin_port);
}

RefusedPort::~RefusedPort()
{
    if (m_socket >= 0)
        ::close(m_socket);
}

std::string RefusedPort::url(std::string_view path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + std::string(path);
}

// Provides an address where a connect gets neither accepted nor refused. m_port is set only once a
// filler was seen to hang; on every earlier return it keeps its initial value.
SilentPort::SilentPort()
{
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0)
        return;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // A backlog of 0 asks for the shortest queue, so few fillers are needed.
    if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(m_socket, 0) != 0
        || ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    // Connections that are never accepted fill the queue; once one stays unanswered, the
    // queue is full and so is every later connection.
    for (int filler = 0; filler < 16; ++filler) {
        // Non-blocking, as the connect() that finds the queue full would otherwise hang this
        // constructor.
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            return;
        // Stored before connecting, so the destructor closes it whichever way the loop ends.
        m_fillers.push_back(fd);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            continue;
        if (errno != EINPROGRESS)
            return;
        pollfd waiting { fd, POLLOUT, 0 };
        // A result of 0 means the connect was still pending after 200 ms, the sign of a full
        // queue. If it finished instead, it took a place and the next filler tries.
        if (::poll(&waiting, 1, 200) == 0) {
            m_port = ntohs(address.sin_port);
            return;
        }
    }
}

SilentPort::~SilentPort()
{
    // The fillers stay open until here because they are what keeps the queue full.
    for (int fd : m_fillers)
        ::close(fd);
    if (m_socket >= 0)
        ::close(m_socket);
}

std::string SilentPort::url(std::string_view path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + std::string(path);
}

} // namespace qbtest
