// The exchange frame over real HTTP: request texts, the reply dispatch, the status line and the fault table.
#include "core/HomeExchange.h"

#include "CoreFixture.h"
#include "HomeNoticeRecorder.h"
#include "core/QbBase64.h"
#include "core/QbEnv.h"
#include "platform/HttpClient.h"
#include "platform/Node.h"
#include "support/ExchangeFaults.h"
#include "support/ScenarioServer.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>

namespace {

constexpr ExchangeCommand kClosed { "qb_sh_closed", 187, Closing::Closed, 4 };
constexpr ExchangeCommand kOpen { "qb_sh_open", 188, Closing::Open, 2, 470 };
constexpr ExchangeCommand kOwnResync { "qb_sh_report", 187, Closing::Closed, 2, 0, 224, 506, false };
constexpr ExchangeCommand kOwnCodes { "qb_sh_report", 187, Closing::Closed, 2, 0, 224, 0, false, false };

// A screen that sends one exchange and keeps what its handler got.
class ExchangingScreen : public platform::Node {
public:
    static ExchangingScreen* create() { return platform::createAutoreleased<ExchangingScreen>(); }
    void sendWith(const ExchangeCommand& command, int own)
    {
        m_command = command;
        QbFunc::RequestBody body = HomeExchange::requestBody();
        body.add(own);
        HomeExchange::send(command, body, this, [this, own](const ExchangeReply& reply) {
            this->reply = reply;
            ownAtSend = own;
            answered = true;
            if (!reply.ok() && !reply.handedToHome())
                shownText = reply.failureText(m_command);
        });
    }
    ExchangeReply reply;
    int ownAtSend = 0;
    bool answered = false;
    std::string shownText;

private:
    ExchangeCommand m_command = kClosed;
};

class HomeExchangeTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        ASSERT_TRUE(m_server.isRunning());
        setRow(81, "OK");
        setRow(187, "/qb/closed.php.bak");
        setRow(188, "/qb/open.php.bak");
        setRow(224, "no answer");
        setRow(366, m_server.url(""));
        setRow(506, "report failed");
        start();
        shQbEvn.initData();
        shQbEvn.setStringForKey("ARMY_EMAIL", "me@x.example");
        shQbEvn.setStringForKey("ARMY_PASS", "Ab1z");
        shQbEvn.setStringForKey("ARMY_NAME", "Reds");
        QbFunc::setGInt(IntSlot::Channel, 7);
        QbFunc::setHomeNotice(&m_notice);
    }

    void TearDown() override
    {
        platform::HttpClient::destroyInstance();
        CoreFixture::TearDown();
    }

    // Sends the command once with the reply text given, and waits for its handler.
    ExchangeReply exchange(const ExchangeCommand& command, const std::string& replyText)
    {
        m_server.reply(
            command.pathRow == 187 ? "/qb/closed.php" : "/qb/open.php", QbBase64::encode(replyText));
        platform::RefPtr<ExchangingScreen> screen(ExchangingScreen::create());
        screen->sendWith(command, 5);
        EXPECT_TRUE(qbtest::stepUntil([&] { return screen->answered; }));
        return screen->reply;
    }

    qbtest::TestHttpServer m_server;
    HomeNoticeRecorder m_notice;
};

} // namespace

TEST_F(HomeExchangeTest, LeadingFieldsThenOwnFieldsClosedOrOpen)
{
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(236).add("x^y");
    EXPECT_EQ(HomeExchange::requestText(kClosed, body), "me@x.example^Ab1z^Reds^7^236^xy^e");
    EXPECT_EQ(HomeExchange::requestText(kOpen, body), "me@x.example^Ab1z^Reds^7^236^xy");

    exchange(kOpen, "0^fine");
    ASSERT_EQ(m_server.requestCount(), 1u);
    EXPECT_EQ(QbBase64::decode(m_server.requests().front().body).value_or(""), "me@x.example^Ab1z^Reds^7^5");
}

TEST_F(HomeExchangeTest, ReplyDispatchByCode)
{
    struct Case {
        const char* reply;
        ExchangeResult result;
        std::vector<int> relogin;
        std::vector<int> sync;
    };
    const Case cases[] = {
        { "0^ok^a^b", ExchangeResult::Success, {}, {} },
        { "0^ok^a", ExchangeResult::Short, {}, {} }, // kClosed needs 4 fields
        { "0", ExchangeResult::Unanswered, {}, {} }, // the code alone is no answer
        { "abc^ok^a^b", ExchangeResult::Unanswered, {}, {} }, // no code: noise, never success
        { "8055^x", ExchangeResult::Relogin, { 8055 }, {} },
        { "9136^x", ExchangeResult::Relogin, { 9136 }, {} },
        { "9133^x", ExchangeResult::Resync, {}, { 9133 } },
        { "9134^x", ExchangeResult::Resync, {}, { 9134 } },
        { "8101^no", ExchangeResult::Refused, {}, {} },
        { "17^no", ExchangeResult::Refused, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        m_notice = HomeNoticeRecorder();
        ExchangeReply reply = exchange(kClosed, c.reply);
        EXPECT_EQ(reply.result, c.result);
        EXPECT_EQ(m_notice.relogin, c.relogin);
        EXPECT_EQ(m_notice.sync, c.sync);
        // The status line went up on send; failures take it down, the home codes leave it.
        EXPECT_EQ(m_notice.infoRows, std::vector<int> { 477 });
        const bool hides = c.result == ExchangeResult::Short || c.result == ExchangeResult::Unanswered
            || c.result == ExchangeResult::Refused;
        EXPECT_EQ(m_notice.infoHidden, hides ? 1 : 0);
    }
}

TEST_F(HomeExchangeTest, CommandTakingResyncItselfGetsARefusal)
{
    ExchangeReply reply = exchange(kOwnResync, "9133^try again");
    EXPECT_EQ(reply.result, ExchangeResult::Refused);
    EXPECT_EQ(reply.failureText(kOwnResync), "report failed");
    EXPECT_TRUE(m_notice.sync.empty());
    EXPECT_TRUE(m_notice.infoRows.empty()); // no status line of its own
    reply = exchange(kOwnResync, "8055^x");
    EXPECT_EQ(m_notice.relogin, std::vector<int> { 8055 });
}

TEST_F(HomeExchangeTest, CommandTakingReloginItselfGetsARefusal)
{
    for (const char* text : { "8055^signed in elsewhere", "9136^signed in elsewhere" }) {
        SCOPED_TRACE(text);
        const ExchangeReply reply = exchange(kOwnCodes, text);
        EXPECT_EQ(reply.result, ExchangeResult::Refused);
        EXPECT_EQ(reply.failureText(kOwnCodes), "signed in elsewhere");
    }
    EXPECT_TRUE(m_notice.relogin.empty());
}

TEST_F(HomeExchangeTest, TwoExchangesOutAtOnceKeepTheirOwnValues)
{
    m_server.holdReply("/qb/closed.php", QbBase64::encode("0^ok^a^b"));
    platform::RefPtr<ExchangingScreen> first(ExchangingScreen::create());
    platform::RefPtr<ExchangingScreen> second(ExchangingScreen::create());
    first->sendWith(kClosed, 1);
    second->sendWith(kClosed, 2);
    ASSERT_TRUE(qbtest::stepUntil([&] { return m_server.requestCount() == 2; }));
    m_server.release("/qb/closed.php");
    ASSERT_TRUE(qbtest::stepUntil([&] { return first->answered && second->answered; }));
    EXPECT_EQ(first->ownAtSend, 1);
    EXPECT_EQ(second->ownAtSend, 2);
}

TEST_F(HomeExchangeTest, FaultTable)
{
    platform::RefPtr<ExchangingScreen> screen;
    qbtest::ExchangeUnderTest sample;
    sample.path = "/qb/closed.php";
    sample.shortReply = "0^ok^a";
    sample.prepare = [&] { screen = ExchangingScreen::create(); };
    sample.start = [&] { screen->sendWith(kClosed, 3); };
    sample.state = [] { return qbtest::coreState(); };
    sample.shown = [&] { return screen->shownText; };
    sample.relogins = [&] { return m_notice.relogin; };
    sample.resyncs = [&] { return m_notice.sync; };
    qbtest::runExchangeFaults(m_server, sample, qbtest::standardFaultRows("no answer", "no answer"));
}

TEST_F(HomeExchangeTest, ScenarioTellsCommandsOnOnePathApartByFields)
{
    qbtest::ScenarioServer scenario(m_server);
    scenario.on(
        "/qb/closed.php", "qb_sh_five", "0^five^a^b", [](const FieldList& f) { return f.number(4) == 5; });
    scenario.on("/qb/closed.php", "qb_sh_other", "0^other^a^b");
    platform::RefPtr<ExchangingScreen> five(ExchangingScreen::create());
    platform::RefPtr<ExchangingScreen> other(ExchangingScreen::create());
    five->sendWith(kClosed, 5);
    ASSERT_TRUE(qbtest::stepUntil([&] { return five->answered; }));
    other->sendWith(kClosed, 6);
    ASSERT_TRUE(qbtest::stepUntil([&] { return other->answered; }));
    EXPECT_EQ(five->reply.message(), "five");
    EXPECT_EQ(other->reply.message(), "other");
    EXPECT_EQ(scenario.seen(), (std::vector<std::string> { "qb_sh_five", "qb_sh_other" }));
    EXPECT_EQ(scenario.lastRequest("qb_sh_other"), "me@x.example^Ab1z^Reds^7^6^e");
}
