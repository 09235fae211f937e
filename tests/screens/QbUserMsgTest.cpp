// The write-a-message popup: the message rule, the "qb_writemsg" request and its answers.
#include "screens/QbUserMsg.h"

#include "InfoScreensFixture.h"
#include "support/ExchangeFaults.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string kPath = "/qb/writemsg.php";

// Each test drives one popup through the fake server of the base fixture. The callback appends the
// tag of every closing node to m_tags, so an empty m_tags means the popup has not reported a
// result yet.
class QbUserMsgTest : public InfoScreensFixture {
protected:
    QbUserMsg* open()
    {
        m_popup = QbUserMsg::create();
        m_popup->setTitleNo(164);
        m_popup->setUseFlag(0);
        m_popup->setCallbackFunc([this](platform::Node* node) { m_tags.push_back(node->getTag()); });
        m_scene->addChild(m_popup.get(), 10);
        settle();
        return m_popup.get();
    }

    std::string status() const { return m_popup->statusLabel()->getString(); }

    // Holding a reference keeps the popup alive after it leaves the scene, so a test can still ask
    // for its parent and find nullptr.
    platform::RefPtr<QbUserMsg> m_popup;
};

} // namespace

TEST(QbUserMsgRuleTest, MessagesOfOneToNinetyBytesWithoutTheForbiddenPunctuation)
{
    const std::string multiByte = "\xe4\xbd\xa0"; // one character of three bytes
    std::string thirty, thirtyOne;
    // The limit counts bytes, not characters: 30 characters of three bytes make exactly 90 and
    // pass, while one more makes 93 and fails.
    for (int i = 0; i < 30; ++i)
        thirty += multiByte;
    thirtyOne = thirty + multiByte;
    struct Case {
        std::string text;
        bool sendable;
    };
    const Case cases[] = {
        { "", false },
        { "a", true },
        { std::string(90, 'a'), true },
        { std::string(91, 'a'), false },
        { thirty, true },
        { thirtyOne, false }, // 31 characters, 93 bytes
        { "hi, = ~ there\t", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QbUserMsg::isSendable(c.text), c.sendable);
    }
    int refused = 0;
    // Walks printable ASCII from the space to '~'. Letters, digits, space, comma, '=' and '~' fall
    // in the gaps between the forbidden ranges, which hold 11 + 3 + 3 + 3 + 6 + 3 = 29 bytes. '^',
    // the separator of the request fields, is among them.
    for (int byte = 0x20; byte < 0x7F; ++byte) {
        const bool forbidden = (byte >= 0x21 && byte <= 0x2B) || (byte >= 0x2D && byte <= 0x2F)
            || (byte >= 0x3A && byte <= 0x3C) || (byte >= 0x3E && byte <= 0x40)
            || (byte >= 0x5B && byte <= 0x60) || (byte >= 0x7B && byte <= 0x7D);
        SCOPED_TRACE(byte);
        // The prefix "ok" is sendable by itself, so the appended byte alone decides the result.
        EXPECT_EQ(QbUserMsg::isSendable(std::string("ok") + static_cast<char>(byte)), !forbidden);
        refused += forbidden ? 1 : 0;
    }
    EXPECT_EQ(refused, 29);
}

TEST_F(QbUserMsgTest, SendsTheMessageToTheArmyOfTheSlots)
{
    QbFunc::setGString(StringSlot::OpponentId, "army10");
    QbFunc::setGString(StringSlot::BattleTicket, "key8");
    // The held answer leaves the request pending until release(), which gives the checks below a
    // stable waiting state.
    m_server.holdReply(kPath, reply("0^sent"));
    open();
    m_popup->editBox()->typeText("Hello there");
    ASSERT_TRUE(press(QbUserMsg::kTagSend));
    ASSERT_TRUE(waitForRequests(kPath, 1));
    EXPECT_FALSE(m_popup->editBox()->isEnabled());
    EXPECT_EQ(status(), "Loading");
    platform::TestDriver::pressBack();
    EXPECT_TRUE(m_tags.empty()) << "the back key waits for the reply";
    m_server.release(kPath);
    ASSERT_TRUE(waitUntil([&] { return !m_tags.empty(); }));
    // The opponent id and the ticket put into the slots above come back as "army10" and "key8",
    // and the typed text is the field before the closing "e".
    EXPECT_EQ(bodies(kPath),
        std::vector<std::string> {
            "me@x.example^Pw1^Wolves^7^236^1^army10^15^ACC1^SN-42^0^key8^Hello there^e" });
    EXPECT_EQ(m_tags, std::vector<int> { QbUserMsg::kResultSent });
    EXPECT_EQ(m_popup->getParent(), nullptr);
}

TEST_F(QbUserMsgTest, RefusedInputIsNotSentAndTypingClearsTheStatus)
{
    open();
    // The underscore is 0x5F, inside the forbidden range 0x5B to 0x60.
    m_popup->editBox()->typeText("no_way");
    ASSERT_TRUE(press(QbUserMsg::kTagSend));
    EXPECT_EQ(status(), "Bad message");
    EXPECT_TRUE(m_popup->isMenuEnabled());
    // The edit itself clears the status, whatever was typed: '!' is forbidden too, but the rule is
    // applied on sending.
    m_popup->editBox()->typeText("!");
    EXPECT_EQ(status(), "");
    // Gives a request sent by mistake some frames to reach the server before the count is read.
    platform::TestDriver::stepFrames(2);
    EXPECT_EQ(m_server.requestCount(), 0u);
    ASSERT_TRUE(press(QbUserMsg::kTagCancel));
    EXPECT_EQ(m_tags, std::vector<int> { QbUserMsg::kResultClosed });
}

TEST_F(QbUserMsgTest, WriteMsgFaults)
{
    qbtest::ExchangeUnderTest send;
    send.path = kPath;
    send.shortReply = "0";
    // Runs before a fault row, so each starts with a new popup and a sendable text. Taking the old
    // one off its parent must add no kResultClosed, or the count at the end would exceed 2.
    send.prepare = [&] {
        if (m_popup)
            m_popup->removeFromParent();
        open();
        m_popup->editBox()->setText("hello");
    };
    send.start = [&] { ASSERT_TRUE(press(QbUserMsg::kTagSend)); };
    send.state = [] { return qbtest::coreState(); };
    // While the menu is disabled the exchange is still running, so its "Loading" text is reported
    // as empty and not mistaken for the outcome.
    send.shown = [&] { return m_popup->isMenuEnabled() ? status() : ""; };
    send.relogins = [&] { return m_notice.relogin; };
    send.resyncs = [&] { return m_notice.sync; };
    qbtest::runExchangeFaults(m_server, send, qbtest::standardFaultRows("No reply", "No reply"));
    // The last resynchronisation row closed the popup with 9; a relogin leaves it as it is.
    EXPECT_EQ(std::count(m_tags.begin(), m_tags.end(), QbUserMsg::kResultClosed), 2);
}
