// The shared HTTP client: a libcurl worker thread and the hand-over of replies to the main thread.
#include "platform/HttpClient.h"

#include "platform/Director.h"
#include "platform/HttpRequest.h"
#include "platform/HttpResponse.h"
#include "platform/Scheduler.h"

#include <algorithm>
#include <atomic>
#include <curl/curl.h>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace platform {

namespace detail {

// What a transfer needs, copied off the request on the main thread.
struct HttpJob {
    // Carries the reply back to its request: it is the key in the client's pending map and returns
    // in HttpResult.
    std::uint64_t id = 0;
    std::string url;
    std::vector<std::string> headers;
    std::vector<char> body;
};

// What the worker hands back for one finished transfer.
struct HttpResult {
    std::uint64_t id = 0;
    // True only when the transfer completed with a status from 200 to 299.
    bool succeeded = false;
    // Stays 0 when no status line arrived, for example after a failed connection.
    long responseCode = 0;
    // May hold the part received so far when the transfer failed or timed out, and holds an error
    // page's body for a status outside 2xx.
    std::vector<char> body;
    // Empty on success.
    std::string error;
};

// Runs every transfer on one thread with curl's multi interface and queues the
// results; `handOver` is called on the worker after results were queued.
class HttpWorker {
public:
    using Clock = std::chrono::steady_clock;

    explicit HttpWorker(std::function<void()> handOver);
    ~HttpWorker();

    // Queues a job and wakes the worker. Results come back through takeFinished(), in the order
    // the transfers end and not the order they were submitted.
    void submit(HttpJob job);
    [[nodiscard]] std::vector<HttpResult> takeFinished();
    void setConnectTimeout(std::chrono::milliseconds timeout);
    void setReadTimeout(std::chrono::milliseconds timeout);
    [[nodiscard]] std::chrono::milliseconds connectTimeout() const
    {
        return std::chrono::milliseconds(m_connectMs);
    }
    [[nodiscard]] std::chrono::milliseconds readTimeout() const
    {
        return std::chrono::milliseconds(m_readMs);
    }

private:
    // Everything curl points into while a transfer runs. It is held by unique_ptr so that its
    // address stays the same when the map that owns it grows.
    struct Transfer {
        HttpJob job;
        CURL* easy = nullptr;
        // Curl does not take over this list; it must outlive the easy handle and be freed by hand.
        curl_slist* headers = nullptr;
        std::vector<char> reply;
        // Set by onBody() when the cap is passed, so that collectFinished() can tell this case
        // from other write errors.
        bool tooLong = false;
        char errorBuffer[CURL_ERROR_SIZE] = {};
        Clock::time_point startedAt;
        // Empty until the connection is up. It decides which of the two time limits applies.
        std::optional<Clock::time_point> connectedAt;
    };

    void run();
    void start(HttpJob job);
    void collectFinished();
    void abortOverdue();
    // Ends an active transfer, whether curl finished it or a time limit did, and publishes its
    // result.
    void finish(CURL* easy, HttpResult result);
    [[nodiscard]] int nextWaitMs() const;
    void publish(HttpResult result);

    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* transfer);
    static int onConnected(void* transfer, char*, char*, int, int);

    std::function<void()> m_handOver;
    bool m_globalReady = false;
    CURLM* m_multi = nullptr;
    // Atomic because the setters and getters run on the caller's thread while the worker reads the
    // values. The worker loads them anew on each check, so a change also applies to transfers
    // already under way.
    std::atomic<long long> m_connectMs { 30000 };
    std::atomic<long long> m_readMs { 30000 };

    std::mutex m_mutex; // guards m_incoming, m_finished and m_stopping
    std::vector<HttpJob> m_incoming;
    std::vector<HttpResult> m_finished;
    // Set once, by the destructor; the worker looks at it at the start of each round.
    bool m_stopping = false;

    // Worker thread only.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> m_active;
    // Started in the constructor's body, when all the members that run() uses already exist.
    std::thread m_thread;
};

HttpWorker::HttpWorker(std::function<void()> handOver)
    : m_handOver(std::move(handOver))
{
    m_globalReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (m_globalReady)
        m_multi = curl_multi_init();
    // Without a multi handle no thread is started, and submit() answers each job itself.
    if (m_multi != nullptr)
        m_thread = std::thread([this] { run(); });
}

// The worker is stopped and joined first, since it uses the multi handle until run() returns; only
// then are the multi handle and curl's global state released, in the reverse order of their
// creation.
HttpWorker::~HttpWorker()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    if (m_thread.joinable()) {
        // Without this the worker could sleep out its current wait, up to a second when idle,
        // before it sees the flag.
        curl_multi_wakeup(m_multi);
        m_thread.join();
    }
    if (m_multi != nullptr)
        curl_multi_cleanup(m_multi);
    if (m_globalReady)
        curl_global_cleanup();
}

void HttpWorker::submit(HttpJob job)
{
    // Without curl every send still gets its (failed) reply.
    if (m_multi == nullptr) {
        // On this path the hand-over function runs on the caller's thread, not on a worker.
        publish(HttpResult { job.id, false, 0, {}, "the HTTP library could not be started" });
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_incoming.push_back(std::move(job));
    }
    // The only curl_multi call that may be made from another thread while the worker is polling. A
    // wake-up that arrives just before the poll is kept and ends that poll at once, so the job
    // does not wait for the timeout.
    curl_multi_wakeup(m_multi);
}

std::vector<HttpResult> HttpWorker::takeFinished()
{
    std::lock_guard lock(m_mutex);
    // Takes the whole batch at once. When several results were announced separately, the first
    // call gets them all and the later ones find an empty list.
    return std::exchange(m_finished, {});
}

// Zero and negative values are ignored and the previous limit stays.
void HttpWorker::setConnectTimeout(std::chrono::milliseconds timeout)
{
    if (timeout.count() <= 0)
        return;
    m_connectMs = timeout.count();
    // The worker may be asleep on a wait computed from the old limit; waking it makes it work out
    // the deadlines again.
    if (m_multi != nullptr)
        curl_multi_wakeup(m_multi);
}

void HttpWorker::setReadTimeout(std::chrono::milliseconds timeout)
{
    if (timeout.count() <= 0)
        return;
    m_readMs = timeout.count();
    if (m_multi != nullptr)
        curl_multi_wakeup(m_multi);
}

// One round takes in new jobs, lets curl move data, reports what ended, cuts off what is overdue
// and then sleeps until there is traffic, a wake-up or a deadline. The handles and m_active are
// used only on this thread, so they need no lock.
void HttpWorker::run()
{
    for (;;) {
        std::vector<HttpJob> incoming;
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping)
                break;
            // The swap keeps the lock short: transfers are set up without it, and submit() is not
            // held up meanwhile.
            incoming.swap(m_incoming);
        }
        for (HttpJob& job : incoming)
            start(std::move(job));

        int running = 0;
        curl_multi_perform(m_multi, &running);
        collectFinished();
        // Runs after collectFinished(), so a reply that completed in this round is delivered even
        // if its limit has just passed.
        abortOverdue();
        curl_multi_poll(m_multi, nullptr, 0, nextWaitMs(), nullptr);
    }
    // Shutting down: drop whatever is still in flight; the client releases the requests.
    for (auto& [easy, transfer] : m_active) {
        curl_multi_remove_handle(m_multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(transfer->headers);
    }
    m_active.clear();
}

// Sets up one POST and adds it to the multi handle. Each failure frees what was made so far and
// publishes a failed result, so the request still gets its answer.
void HttpWorker::start(HttpJob job)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->job = std::move(job);
    transfer->startedAt = Clock::now();
    const std::uint64_t id = transfer->job.id;

    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        publish(HttpResult { id, false, 0, {}, "could not make a transfer" });
        return;
    }
    transfer->easy = easy;
    for (const std::string& line : transfer->job.headers) {
        curl_slist* grown = curl_slist_append(transfer->headers, line.c_str());
        if (grown == nullptr) {
            curl_slist_free_all(transfer->headers);
            // A failed append leaves the earlier list intact, so the lines added before are still
            // there to be freed.
            curl_easy_cleanup(easy);
            publish(HttpResult { id, false, 0, {}, "out of memory for the headers" });
            return;
        }
        transfer->headers = grown;
    }

    // An empty vector has no data pointer, and a null body would make curl read from stdin.
    static const char emptyBody[] = "";
    const std::vector<char>& body = transfer->job.body;
    curl_easy_setopt(easy, CURLOPT_URL, transfer->job.url.c_str());
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // Curl keeps this pointer and does not copy the bytes, so the body has to stay in
    // transfer->job, unmoved, until the easy handle is gone.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.empty() ? emptyBody : body.data());
    // The explicit size lets a body contain zero bytes; otherwise curl would measure it as a C
    // string.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpWorker::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    // An announced length over the cap is refused before the body comes; onBody caps the rest.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(HttpClient::kMaxReplyBytes));
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &HttpWorker::onConnected);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    // Keeps curl from using signals, which act on the whole process and do not suit a worker
    // thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed; a 302 arrives as a completed transfer and is reported as a
    // failure with its status.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Fixed on: the game has no way to weaken it.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 asks that the certificate also match the host name, not just that it have a valid chain.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);

    if (curl_multi_add_handle(m_multi, easy) != CURLM_OK) {
        curl_slist_free_all(transfer->headers);
        curl_easy_cleanup(easy);
        publish(HttpResult { id, false, 0, {}, "could not start the transfer" });
        return;
    }
    // Ownership passes to the map here; from now on finish(), or the clean-up at the end of run(),
    // releases the handle and the headers.
    m_active.emplace(easy, std::move(transfer));
}

void HttpWorker::collectFinished()
{
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        // Copy out first: the message dies with the handle.
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;
        auto found = m_active.find(easy);
        if (found == m_active.end())
            continue;
        Transfer& transfer = *found->second;

        HttpResult result;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.responseCode);
        // CURLE_OK only says that the exchange completed, so the status is still checked: 204
        // succeeds, while 404 fails with "HTTP status 404" and keeps its body.
        if (code == CURLE_OK) {
            result.succeeded = result.responseCode >= 200 && result.responseCode <= 299;
            if (!result.succeeded)
                result.error = "HTTP status " + std::to_string(result.responseCode);
        } else if (transfer.tooLong || code == CURLE_FILESIZE_EXCEEDED) {
            result.error
                = "the reply is longer than " + std::to_string(HttpClient::kMaxReplyBytes) + " bytes";
        } else {
            // The buffer holds curl's detailed text when there is one; the generic text for the
            // code is the fallback.
            result.error = transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : curl_easy_strerror(code);
        }
        finish(easy, std::move(result));
    }
}

// Applies the two limits itself. The connect limit runs from start() until the connection is
// ready, the read limit from there to the end of the reply. The read limit covers the whole time
// and not the gaps between pieces, so a slow but steady reply is cut off as well.
void HttpWorker::abortOverdue()
{
    const Clock::time_point now = Clock::now();
    const auto connectLimit = std::chrono::milliseconds(m_connectMs.load());
    const auto readLimit = std::chrono::milliseconds(m_readMs.load());
    // Gathered first and finished afterwards, because finish() erases from m_active and would
    // invalidate the iterator of the loop.
    std::vector<std::pair<CURL*, HttpResult>> overdue;
    for (const auto& [easy, transfer] : m_active) {
        HttpResult result;
        if (!transfer->connectedAt) {
            if (now - transfer->startedAt < connectLimit)
                continue;
            result.error = "connect timed out after " + std::to_string(connectLimit.count()) + " ms";
        } else {
            if (now - *transfer->connectedAt < readLimit)
                continue;
            result.error = "read timed out after " + std::to_string(readLimit.count()) + " ms";
        }
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.responseCode);
        overdue.emplace_back(easy, std::move(result));
    }
    for (auto& [easy, result] : overdue)
        finish(easy, std::move(result));
}

void HttpWorker::finish(CURL* easy, HttpResult result)
{
    auto found = m_active.find(easy);
    if (found == m_active.end())
        return;
    // Moved out of the map so that the body, the headers and the error buffer outlive the easy
    // handle that points to them.
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    m_active.erase(found);
    curl_multi_remove_handle(m_multi, easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(transfer->headers);

    result.id = transfer->job.id;
    // An overlong reply has already been thrown away; in other cases whatever arrived goes along
    // with the result.
    if (!transfer->tooLong)
        result.body = std::move(transfer->reply);
    publish(std::move(result));
}

int HttpWorker::nextWaitMs() const
{
    // Wake in time for the nearest deadline; curl shortens the wait itself for its own timers.
    constexpr long long idleMs = 1000;
    // With transfers active the worker wakes at least ten times a second, even when no deadline is
    // near.
    constexpr long long busyMs = 100;
    if (m_active.empty())
        return static_cast<int>(idleMs);
    const Clock::time_point now = Clock::now();
    long long wait = busyMs;
    for (const auto& entry : m_active) {
        const Transfer& transfer = *entry.second;
        const Clock::time_point deadline = transfer.connectedAt
            ? *transfer.connectedAt + std::chrono::milliseconds(m_readMs.load())
            : transfer.startedAt + std::chrono::milliseconds(m_connectMs.load());
        // The cast drops fractions, so 1 is added to avoid waking just before the deadline: 40.7
        // ms left gives 41.
        const long long left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() + 1;
        wait = std::min(wait, left);
    }
    // A deadline already passed gives zero or less; at least 1 ms is returned, and abortOverdue()
    // deals with that transfer in the next round.
    return static_cast<int>(std::max(wait, 1LL));
}

// The result is queued before the hand-over, so the delivery it triggers can find it. The lock is
// released first, so the callback never runs under m_mutex.
void HttpWorker::publish(HttpResult result)
{
    {
        std::lock_guard lock(m_mutex);
        m_finished.push_back(std::move(result));
    }
    m_handOver();
}

std::size_t HttpWorker::onBody(char* data, std::size_t size, std::size_t count, void* transfer)
{
    const std::size_t length = size * count;
    Transfer& target = *static_cast<Transfer*>(transfer);
    // Written as a subtraction so that the sum cannot overflow. It cannot wrap either, since the
    // reply never grows past the cap.
    if (length > HttpClient::kMaxReplyBytes - target.reply.size()) {
        // Answering less than was given makes curl end the transfer with a write error.
        target.tooLong = true;
        // The swap gives the memory back at once, which clear() would not do.
        std::vector<char>().swap(target.reply);
        return 0;
    }
    target.reply.insert(target.reply.end(), data, data + length);
    return length;
}

// Curl calls this once the connection is ready and before the request is sent, which starts the
// read limit. It runs on the worker, inside curl_multi_perform().
int HttpWorker::onConnected(void* transfer, char*, char*, int, int)
{
    static_cast<Transfer*>(transfer)->connectedAt = Clock::now();
    return CURL_PREREQFUNC_OK;
}

} // namespace detail

namespace {

// No lock guards this pointer, so creating, using and destroying the client belong on one thread.
HttpClient* g_instance = nullptr;
// Ids stay unique across client restarts, so a late reply of an old client never matches a new request.
std::uint64_t g_nextRequestId = 1;

// Shuts the client down at exit unless the host did so first.
struct ExitGuard {
    // Harmless when the client is already gone, because destroyInstance() then deletes a null
    // pointer.
    ~ExitGuard() { HttpClient::destroyInstance(); }
};

} // namespace

HttpClient* HttpClient::getInstance()
{
    if (g_instance == nullptr) {
        // The director is made first, so at exit the client goes before it.
        Director::getInstance();
        static ExitGuard exitGuard;
        // After destroyInstance() the next call comes here again and makes a fresh client with
        // default time limits.
        g_instance = new HttpClient();
    }
    return g_instance;
}

void HttpClient::destroyInstance()
{
    // The pointer is cleared before the destructor runs, so code reached from there does not see a
    // half-destroyed client through g_instance.
    delete std::exchange(g_instance, nullptr);
}

HttpClient::HttpClient()
{
    // Looked up here, on the creating thread, so the worker only uses the stored pointer. The
    // queued function captures no client and goes through g_instance, because the client may be
    // gone by the time it runs.
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    m_worker = std::make_unique<detail::HttpWorker>(
        [scheduler] { scheduler->performFunctionInMainThread([] { HttpClient::deliverFinished(); }); });
}

HttpClient::~HttpClient()
{
    // Join the worker before letting go of the requests: it may still be reading their copies.
    m_worker.reset();
    // Requests still waiting are released without a callback. They leave through a local map, so
    // m_pending is already empty while their destructors run.
    std::map<std::uint64_t, RefPtr<HttpRequest>> pending;
    pending.swap(m_pending);
}

// Keeps a reference to the request until its reply is delivered, so the caller may let go of its
// own. A null request is ignored and gets no callback.
void HttpClient::sendImmediate(HttpRequest* request)
{
    if (request == nullptr)
        return;
    const std::uint64_t id = g_nextRequestId++;
    // Must come before submit(): a result whose id is not in the map is dropped.
    m_pending.emplace(id, RefPtr<HttpRequest>(request));
    // The worker gets copies of the URL, headers and body and never touches the request object
    // itself.
    m_worker->submit(
        detail::HttpJob { id, request->getUrl(), request->getHeaders(), request->getRequestData() });
}

void HttpClient::setTimeoutForConnect(int seconds)
{
    // Seconds convert to the milliseconds overload, so 5 becomes 5000 ms and this does not call
    // itself.
    setTimeoutForConnect(std::chrono::seconds(seconds));
}

void HttpClient::setTimeoutForRead(int seconds)
{
    setTimeoutForRead(std::chrono::seconds(seconds));
}

void HttpClient::setTimeoutForConnect(std::chrono::milliseconds timeout)
{
    m_worker->setConnectTimeout(timeout);
}

void HttpClient::setTimeoutForRead(std::chrono::milliseconds timeout)
{
    m_worker->setReadTimeout(timeout);
}

std::chrono::milliseconds HttpClient::getTimeoutForConnect() const
{
    return m_worker->connectTimeout();
}

std::chrono::milliseconds HttpClient::getTimeoutForRead() const
{
    return m_worker->readTimeout();
}

// Runs as a function queued on the scheduler, once for each published result, and handles
// everything that has finished by then.
void HttpClient::deliverFinished()
{
    // A call queued before a shutdown may still run after it.
    if (g_instance == nullptr)
        return;
    std::vector<detail::HttpResult> results = g_instance->m_worker->takeFinished();
    for (detail::HttpResult& result : results) {
        // Looked up afresh each time: a callback may have shut the client down.
        HttpClient* client = g_instance;
        if (client == nullptr)
            return;
        auto found = client->m_pending.find(result.id);
        if (found == client->m_pending.end())
            continue;
        RefPtr<HttpRequest> request = std::move(found->second);
        // Removed before the callback, so the callback may send new requests or destroy the client
        // without disturbing this loop. The local reference keeps the request alive meanwhile.
        client->m_pending.erase(found);

        RefPtr<HttpResponse> response(new HttpResponse(request.get()));
        response->release(); // the holder keeps the only count
        response->setSucceed(result.succeeded);
        response->setResponseCode(result.responseCode);
        response->setResponseData(std::move(result.body));
        response->setErrorBuffer(std::move(result.error));
        // The response lives until the end of this pass; a callback that needs it longer must
        // retain it.
        request->runResponseCallback(client, response.get());
    }
}

} // namespace platform
