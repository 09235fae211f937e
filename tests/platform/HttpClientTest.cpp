// Exchanges of the HTTP client with the scripted server: what arrives, when replies come, how failures end.
#include "platform/HttpClient.h"

#include "platform/AutoreleasePool.h"
#include "platform/Director.h"
#include "platform/HttpRequest.h"
#include "platform/HttpResponse.h"
#include "platform/Layer.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "support/StepUntil.h"
#include "support/TestHttpServer.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using platform::Director;
using platform::HttpClient;
using platform::HttpRequest;
using platform::HttpResponse;
using qbtest::stepUntil;

const std::vector<std::string> kEnvelopeHeaders
    = { "Content-Type: application/json; charset=utf-8", "Expect:" };

// What a callback saw, kept by value so it can be checked after the objects are gone.
struct Reply {
    bool called = false;
    int calls = 0;
    bool succeeded = false;
    long code = 0;
    std::string body;
    std::string tag;
    std::string error;
    std::thread::id thread;
};

void take(Reply& reply, HttpResponse* response)
{
    reply.called = true;
    ++reply.calls;
    reply.thread = std::this_thread::get_id();
    if (response == nullptr)
        return;
    reply.succeeded = response->isSucceed();
    reply.code = response->getResponseCode();
    reply.body.assign(response->getResponseData().begin(), response->getResponseData().end());
    reply.tag = response->getHttpRequest() ? response->getHttpRequest()->getTag() : "";
    reply.error = response->getErrorBuffer();
}

// A callback target that counts how many of its kind are alive.
struct Receiver : platform::Ref {
    static inline int s_alive = 0;
    static inline int s_calls = 0;
    Reply reply;
    Receiver() { ++s_alive; }
    ~Receiver() override { --s_alive; }
    bool init() { return true; }
    void onReply(HttpClient*, HttpResponse* response)
    {
        ++s_calls;
        take(reply, response);
    }
};

// A screen that sends a request bound to itself, as the game's layers do.
struct ReplyLayer : platform::Layer {
    static inline int s_alive = 0;
    static inline Reply* s_reply = nullptr;
    ReplyLayer() { ++s_alive; }
    ~ReplyLayer() override { --s_alive; }
    void onReply(HttpClient*, HttpResponse* response) { take(*s_reply, response); }
};

// Sends like the game: a new request, filled in, sent at once and released.
template <class Target>
void post(const std::string& url, const std::string& body, Target* target, const std::string& tag = "qb_test",
    const std::vector<std::string>& headers = kEnvelopeHeaders)
{
    auto* request = new HttpRequest();
    request->setRequestType(HttpRequest::Type::Post);
    request->setUrl(url);
    request->setHeaders(headers);
    request->setRequestData(body.data(), body.size());
    request->setTag(tag);
    request->setResponseCallback(target, &Target::onReply);
    HttpClient::getInstance()->sendImmediate(request);
    request->release();
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Director::getInstance()->reset();
        Receiver::s_alive = 0;
        Receiver::s_calls = 0;
        ReplyLayer::s_alive = 0;
        ASSERT_TRUE(server.isRunning());
    }

    void TearDown() override
    {
        HttpClient::destroyInstance();
        Director::getInstance()->reset();
    }

    // A receiver kept alive by the test until it drops it.
    static platform::RefPtr<Receiver> makeReceiver()
    {
        return platform::RefPtr<Receiver>(platform::createAutoreleased<Receiver>());
    }

    qbtest::TestHttpServer server;
};

TEST_F(HttpClientTest, BodyAndEnvelopeHeadersArriveAsSentWithoutExpect)
{
    // Above a megabyte curl would announce "Expect: 100-continue" unless told not to;
    // a zero byte inside shows the length is taken, not the text up to a terminator.
    std::string body(1'500'000, 'Q');
    body[10] = '\0';
    body += "^e";
    server.reply("/qb/sh", "0^ok^e");
    auto receiver = makeReceiver();
    post(server.url("/qb/sh"), body, receiver.get());
    ASSERT_TRUE(stepUntil([&] { return receiver->reply.called; }));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const qbtest::RecordedRequest& request = requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/qb/sh");
    EXPECT_EQ(request.body, body);
    EXPECT_EQ(request.header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(request.header("Content-Length"), std::to_string(body.size()));
    EXPECT_FALSE(request.hasHeader("Expect"));
    EXPECT_TRUE(receiver->reply.succeeded);
}

TEST_F(HttpClientTest, ExpectIsSentWhenNotSuppressed)
{
    // The counterpart of the test above: without the empty "Expect:" line the header
    // does appear, so its absence there is the suppression at work.
    server.reply("/qb/sh", "0^ok^e");
    auto receiver = makeReceiver();
    post(server.url("/qb/sh"), std::string(1'500'000, 'Q'), receiver.get(), "qb_test",
        { "Content-Type: application/json; charset=utf-8" });
    ASSERT_TRUE(stepUntil([&] { return receiver->reply.called; }));
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].header("Expect"), "100-continue");
}

TEST_F(HttpClientTest, HeadersKeepTheOrderGiven)
{
    server.reply("/qb/sh", "0^ok^e");
    auto receiver = makeReceiver();
    post(server.url("/qb/sh"), "x", receiver.get(), "qb_test",
        { "X-Zulu: 1", "X-Alpha: 2", "X-Mike: 3", "Expect:" });
    ASSERT_TRUE(stepUntil([&] { return receiver->reply.called; }));
    ASSERT_EQ(server.requestCount(), 1u);
    const qbtest::RecordedRequest request = server.requests()[0];
    ASSERT_TRUE(request.hasHeader("X-Zulu") && request.hasHeader("X-Alpha") && request.hasHeader("X-Mike"));
    EXPECT_LT(request.headerIndex("X-Zulu"), request.headerIndex("X-Alpha"));
    EXPECT_LT(request.headerIndex("X-Alpha"), request.headerIndex("X-Mike"));
}

TEST_F(HttpClientTest, ReplyArrivesOnMainThreadOnlyWhileFramesRun)
{
    server.reply("/qb/x", "0^ok^e");
    auto receiver = makeReceiver();
    post(server.url("/qb/x"), "body", receiver.get(), "qb_sh_login");

    // The transfer finishes on its own and its delivery waits in the scheduler's queue: once
    // it is queued, a reply handed over off the main thread would already have arrived.
    platform::Scheduler* scheduler = Director::getInstance()->getScheduler();
    const auto giveUp = std::chrono::steady_clock::now() + 30s;
    while (scheduler->getPendingFunctionCount() == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(1ms);
    ASSERT_GT(scheduler->getPendingFunctionCount(), 0u);
    EXPECT_FALSE(receiver->reply.called);
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 1u);

    ASSERT_TRUE(stepUntil([&] { return receiver->reply.called; }));
    const Reply& reply = receiver->reply;
    EXPECT_EQ(reply.thread, std::this_thread::get_id());
    EXPECT_EQ(reply.calls, 1);
    EXPECT_TRUE(reply.succeeded);
    EXPECT_EQ(reply.code, 200);
    EXPECT_EQ(reply.body, "0^ok^e");
    EXPECT_EQ(reply.tag, "qb_sh_login");
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 0u);
    Director::getInstance()->stepFrames(3);
    EXPECT_EQ(reply.calls, 1);
}

TEST_F(HttpClientTest, RemovedScreenStaysAliveUntilItsReplyWasHandled)
{
    Reply reply;
    ReplyLayer::s_reply = &reply;
    server.holdReply("/qb/slow", "0^ok^e");

    platform::Scene* scene = platform::Scene::create();
    Director::getInstance()->runWithScene(scene);
    auto* layer = new ReplyLayer();
    ASSERT_TRUE(layer->init());
    scene->addChild(layer);
    layer->release(); // the scene owns it now
    post(server.url("/qb/slow"), "body", layer);

    // The screen closes before the reply is sent: only the request keeps it.
    layer->removeFromParentAndCleanup(true);
    platform::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(ReplyLayer::s_alive, 1);
    EXPECT_FALSE(reply.called);

    server.release("/qb/slow");
    ASSERT_TRUE(stepUntil([&] { return reply.called; }));
    EXPECT_TRUE(reply.succeeded);
    Director::getInstance()->stepFrames(1);
    EXPECT_EQ(ReplyLayer::s_alive, 0);
    ReplyLayer::s_reply = nullptr;
}

TEST_F(HttpClientTest, OnlyTwoHundredsSucceed)
{
    struct Case {
        int status;
        bool succeeds;
    };
    const Case cases[]
        = { { 200, true }, { 201, true }, { 299, true }, { 300, false }, { 404, false }, { 500, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const std::string path = "/qb/status" + std::to_string(c.status);
        server.reply(path, "0^x^e", c.status);
        auto receiver = makeReceiver();
        post(server.url(path), "body", receiver.get());
        ASSERT_TRUE(stepUntil([&] { return receiver->reply.called; }));
        EXPECT_EQ(receiver->reply.succeeded, c.succeeds);
        EXPECT_EQ(receiver->reply.code, c.status);
        EXPECT_EQ(receiver->reply.body, "0^x^e");
        EXPECT_EQ(receiver->reply.error.empty(), c.succeeds);
    }
}

TEST_F(HttpClientTest, BrokenExchangesEndInFailedResponses)
{
    qbtest::RefusedPort refused;
    ASSERT_GT(refused.port(), 0);
    server.replyAfter("/qb/slow", 10s, "0^late^e");
    server.closeWithoutReply("/qb/cut");
    server.truncateReply("/qb/short", "0^o", 100);
    server.reply("/qb/error", "0^no^e", 500);

    struct Case {
        const char* name;
        std::string url;
    };
    const Case cases[] = {
        { "refused port", refused.url("/qb/x") },
        { "read time-out", server.url("/qb/slow") },
        { "closed without reply", server.url("/qb/cut") },
        { "truncated body", server.url("/qb/short") },
        { "status 500", server.url("/qb/error") },
        { "not an address", "::not a url::" },
        { "other protocol", "file:///etc/passwd" },
    };
    HttpClient::getInstance()->setTimeoutForConnect(5);
    HttpClient::getInstance()->setTimeoutForRead(300ms);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto receiver = makeReceiver();
        post(c.url, "body", receiver.get());
        ASSERT_TRUE(stepUntil([&] { return receiver->reply.called; }));
        EXPECT_FALSE(receiver->reply.succeeded);
        EXPECT_FALSE(receiver->reply.error.empty());
        EXPECT_EQ(receiver->reply.calls, 1);
    }
}

TEST_F(HttpClientTest, ConnectThatNeverCompletesEndsAtTheConnectLimitNotTheReadLimit)
{
    qbtest::SilentPort silent;
    ASSERT_GT(silent.port(), 0);
    HttpClient::getInstance()->setTimeoutForConnect(300ms);
    HttpClient::getInstance()->setTimeoutForRead(30s);
    auto receiver = makeReceiver();
    const auto sent = std::chrono::steady_clock::now();
    post(silent.url("/qb/x"), "body", receiver.get());
    ASSERT_TRUE(stepUntil([&] { return receiver->reply.called; }));
    const auto took = std::chrono::steady_clock::now() - sent;
    EXPECT_FALSE(receiver->reply.succeeded);
    EXPECT_NE(receiver->reply.error.find("connect timed out"), std::string::npos) << receiver->reply.error;
    EXPECT_GE(took, 300ms);
    // Far below the read limit, with room for a loaded machine.
    EXPECT_LT(took, 8s);
}

TEST_F(HttpClientTest, ReplyLongerThanTheCapIsAFailedTransfer)
{
    struct Case {
        std::size_t size;
        bool succeeds;
    };
    const Case cases[] = { { HttpClient::kMaxReplyBytes, true }, { 17u << 20, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        server.reply("/qb/big", std::string(c.size, 'x'));
        auto receiver = makeReceiver();
        post(server.url("/qb/big"), "body", receiver.get());
        ASSERT_TRUE(stepUntil([&] { return receiver->reply.called; }));
        EXPECT_EQ(receiver->reply.succeeded, c.succeeds);
        EXPECT_EQ(receiver->reply.body.size(), c.succeeds ? c.size : 0u);
        EXPECT_EQ(receiver->reply.error.empty(), c.succeeds) << receiver->reply.error;
    }
}

TEST_F(HttpClientTest, LastTimeOutSetAppliesToRequestsAlreadyPending)
{
    server.replyAfter("/qb/slow", 10s, "0^late^e");
    HttpClient* client = HttpClient::getInstance();
    client->setTimeoutForConnect(30);
    client->setTimeoutForRead(30);
    auto receiver = makeReceiver();
    post(server.url("/qb/slow"), "body", receiver.get());
    ASSERT_TRUE(stepUntil([&] { return server.requestCount() == 1; }));

    // A later screen's setting reaches the request in flight.
    client->setTimeoutForRead(200ms);
    ASSERT_TRUE(stepUntil([&] { return receiver->reply.called; }));
    EXPECT_FALSE(receiver->reply.succeeded);
    EXPECT_NE(receiver->reply.error.find("timed out"), std::string::npos) << receiver->reply.error;
}

TEST_F(HttpClientTest, SlowRequestDoesNotHoldBackALaterOne)
{
    server.holdReply("/qb/slow", "0^late^e");
    server.reply("/qb/fast", "0^ok^e");
    auto slow = makeReceiver();
    auto fast = makeReceiver();
    post(server.url("/qb/slow"), "body", slow.get());
    post(server.url("/qb/fast"), "body", fast.get());
    ASSERT_TRUE(stepUntil([&] { return fast->reply.called; }));
    EXPECT_TRUE(fast->reply.succeeded);
    EXPECT_FALSE(slow->reply.called);
}

TEST_F(HttpClientTest, ShutdownReleasesPendingRequestsWithoutCallingBack)
{
    server.holdReply("/qb/slow", "0^late^e");
    {
        auto receiver = makeReceiver();
        post(server.url("/qb/slow"), "body", receiver.get());
        ASSERT_TRUE(stepUntil([&] { return server.requestCount() == 1; }));
    }
    // Only the pending request keeps the receiver now.
    platform::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(Receiver::s_alive, 1);

    HttpClient::destroyInstance();
    EXPECT_EQ(Receiver::s_alive, 0);
    Director::getInstance()->stepFrames(3);
    EXPECT_EQ(Receiver::s_calls, 0);

    // A new client works as before.
    server.reply("/qb/fast", "0^ok^e");
    auto again = makeReceiver();
    post(server.url("/qb/fast"), "body", again.get());
    ASSERT_TRUE(stepUntil([&] { return again->reply.called; }));
    EXPECT_TRUE(again->reply.succeeded);
    EXPECT_EQ(Receiver::s_calls, 1);
}

} // namespace
