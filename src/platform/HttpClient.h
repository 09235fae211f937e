// The shared HTTP client: transfers on a worker thread, replies delivered on the main thread.
#pragma once

#include "platform/RefPtr.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

namespace platform {

class HttpRequest;

namespace detail {
class HttpWorker;
}

// Threads: getInstance, sendImmediate, the time-out setters and destroyInstance
// belong to the main thread. The transfers run on one worker thread, all at
// once (nothing waits behind another request). Each finished transfer is handed
// to the main thread through the scheduler's performFunctionInMainThread, so
// every callback runs on the main thread at the start of a frame and the game
// takes no locks. The worker never touches reference counts.
//
// Results: every send ends in exactly one callback, unless the client is shut
// down first. The response has succeeded only when the transfer completed with
// a 2xx status; a refused connection, a time-out, a cut or truncated transfer
// and any other status are failures, reported the same way.
//
// Size: a reply body is capped at kMaxReplyBytes (16 MiB, far above any reply of
// the game); a longer one, announced or arriving, ends the transfer as a failure,
// and what came of it is dropped, so a hostile server cannot fill the memory.
//
// Time-outs are client-wide, and the worker reads them afresh all the time, so
// the last value set applies at once to every request still pending, not only
// to the next one. "Connect" covers name lookup, TCP connect and the TLS
// handshake, counted from the start of the transfer. "Read" covers the rest:
// from the moment the connection is ready (the request is about to be written)
// until the whole reply has arrived; it is a limit on the exchange, not on the
// silence between two packets. curl's own time-out options are fixed when a
// transfer starts and could not follow a later setting, so the worker measures
// both itself and aborts an overdue transfer. Both default to 30 s; values of
// zero or less are ignored, so a slip can neither hang a screen nor fail it at once.
//
// Security: https addresses are always verified (certificate chain and host
// name) and nothing turns that off. Only http and https are spoken; redirects
// are not followed, so a 3xx status is a failure like any other non-2xx one.
//
// Shutdown: destroyInstance, which also runs at the end of the program, stops
// and joins the worker and releases every pending request (and so its target)
// without calling it back. The desktop host should call it before leaving main,
// while the scenes still exist. A reply callback may call it too; the replies
// not yet delivered are then dropped with the rest.
class HttpClient {
public:
    static constexpr std::size_t kMaxReplyBytes = 16u << 20;

    static HttpClient* getInstance();
    static void destroyInstance();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    ~HttpClient();

    // Starts the transfer now. The client retains the request until its
    // callback has run; the caller may release it right after this call.
    // A null request is ignored.
    void sendImmediate(HttpRequest* request);

    // Whole seconds, as the game sets them.
    void setTimeoutForConnect(int seconds);
    void setTimeoutForRead(int seconds);
    // Finer settings, for tests that need short limits.
    void setTimeoutForConnect(std::chrono::milliseconds timeout);
    void setTimeoutForRead(std::chrono::milliseconds timeout);
    [[nodiscard]] std::chrono::milliseconds getTimeoutForConnect() const;
    [[nodiscard]] std::chrono::milliseconds getTimeoutForRead() const;

    // Requests sent whose callback has not run yet.
    [[nodiscard]] std::size_t getPendingCount() const { return m_pending.size(); }

private:
    HttpClient();
    // Runs on the main thread: calls back every request whose transfer finished.
    static void deliverFinished();

    std::unique_ptr<detail::HttpWorker> m_worker;
    std::map<std::uint64_t, RefPtr<HttpRequest>> m_pending;
};

} // namespace platform
