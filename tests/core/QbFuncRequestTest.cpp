// One real request through the shared sender to the test server, and the reply rule on what comes back.
#include "CoreFixture.h"
#include "HomeNoticeRecorder.h"
#include "core/QbBase64.h"
#include "platform/HttpClient.h"
#include "platform/HttpResponse.h"
#include "platform/Node.h"
#include "support/StepUntil.h"
#include "support/TestHttpServer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A screen that sends a request and keeps what its handler read.
class SendingScreen : public platform::Node {
public:
    static SendingScreen* create() { return platform::createAutoreleased<SendingScreen>(); }
    void onReply(platform::HttpClient*, platform::HttpResponse* response)
    {
        reply = QbFunc::readReply(response);
        answered = true;
    }
    QbFunc::Reply reply;
    bool answered = false;
};

class QbFuncRequest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        ASSERT_TRUE(m_server.isRunning());
        setRow(366, m_server.url(""));
        setRow(187, "/qb/toly.php.bak");
        start();
        QbFunc::setHomeNotice(&m_notice);
    }

    void TearDown() override
    {
        platform::HttpClient::destroyInstance();
        CoreFixture::TearDown();
    }

    // Runs frames until the screen's handler ran.
    static bool waitForReply(const SendingScreen& screen)
    {
        return qbtest::stepUntil([&screen] { return screen.answered; });
    }

    qbtest::TestHttpServer m_server;
    HomeNoticeRecorder m_notice;
};

} // namespace

TEST_F(QbFuncRequest, BodyArrivesEncodedWithTheEnvelopeHeaders)
{
    m_server.reply("/qb/toly.php", QbBase64::encode("0^done^e"));
    platform::RefPtr<SendingScreen> screen(SendingScreen::create());
    QbFunc::RequestBody body;
    body.add("me@x.example").add("Ab12345678z").add("my^army").add(1).add(236).add(2).add("12").addEnd();
    platform::Director::getInstance()->stepFrames(1); // the creation's autorelease is done
    auto countBefore = screen->getReferenceCount();
    QbFunc::sendRequest(
        QbFunc::getUrlQB(187), body.text(), "qb_sh_toly", screen.get(), &SendingScreen::onReply);
    // The screen stays alive with its request until the reply was handled.
    EXPECT_GT(screen->getReferenceCount(), countBefore);
    ASSERT_TRUE(waitForReply(*screen));
    platform::Director::getInstance()->stepFrames(1);
    EXPECT_EQ(screen->getReferenceCount(), countBefore);

    EXPECT_EQ(screen->reply.kind, QbFunc::ReplyKind::Success);
    EXPECT_EQ(screen->reply.fields.text(1), "done");
    ASSERT_EQ(m_server.requestCount(), 1u);
    qbtest::RecordedRequest request = m_server.requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/qb/toly.php");
    EXPECT_EQ(request.header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_FALSE(request.hasHeader("Expect"));
    auto decoded = QbBase64::decode(request.body);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, "me@x.example^Ab12345678z^myarmy^1^236^2^12^e");
    auto* client = platform::HttpClient::getInstance();
    EXPECT_EQ(client->getTimeoutForConnect(), std::chrono::seconds(30));
    EXPECT_EQ(client->getTimeoutForRead(), std::chrono::seconds(30));
}

TEST_F(QbFuncRequest, EachSpecialCodeReachesTheHomeNotice)
{
    struct Case {
        const char* reply;
        std::vector<int> relogin;
        std::vector<int> sync;
    };
    const Case cases[] = {
        { "9136^gone", { 9136 }, {} },
        { "8055^gone", { 8055 }, {} },
        { "9133^sync", {}, { 9133 } },
        { "9134^sync", {}, { 9134 } },
        { "8100^refused", {}, {} },
        { "0^fine", {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        m_notice = HomeNoticeRecorder();
        m_server.reply("/qb/toly.php", QbBase64::encode(c.reply));
        platform::RefPtr<SendingScreen> screen(SendingScreen::create());
        QbFunc::sendRequest(
            QbFunc::getUrlQB(187), "a^e", "qb_sh_toly", screen.get(), &SendingScreen::onReply);
        ASSERT_TRUE(waitForReply(*screen));
        EXPECT_EQ(m_notice.relogin, c.relogin);
        EXPECT_EQ(m_notice.sync, c.sync);
    }
}

TEST_F(QbFuncRequest, ServerErrorAndNoServerFail)
{
    m_server.reply("/qb/toly.php", QbBase64::encode("0^fine"), 500);
    platform::RefPtr<SendingScreen> screen(SendingScreen::create());
    QbFunc::sendRequest(QbFunc::getUrlQB(187), "a^e", "qb_sh_toly", screen.get(), &SendingScreen::onReply);
    ASSERT_TRUE(waitForReply(*screen));
    EXPECT_EQ(screen->reply.kind, QbFunc::ReplyKind::Failed);

    qbtest::RefusedPort refused;
    platform::RefPtr<SendingScreen> second(SendingScreen::create());
    QbFunc::sendRequest(refused.url("/x"), "a^e", "chk_ver_qb", second.get(), &SendingScreen::onReply, 5);
    EXPECT_EQ(platform::HttpClient::getInstance()->getTimeoutForConnect(), std::chrono::seconds(5));
    ASSERT_TRUE(waitForReply(*second));
    EXPECT_EQ(second->reply.kind, QbFunc::ReplyKind::Failed);
}
