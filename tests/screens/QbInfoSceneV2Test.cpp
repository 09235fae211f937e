// The information board against the test server: the title split, paging, failures and the content area.
#include "screens/QbInfoSceneV2.h"

#include "InfoScreensFixture.h"
#include "support/ExchangeFaults.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string kPath = "/qb/getinfo.php";

// Opens the board on m_scene with a queued reply and takes isMenuEnabled() as the sign that a page
// has finished loading. Tests then press buttons, read title, content and page label through the
// helpers, and find the closing answer in m_tags. m_board holds its own reference, which lets a
// test look at the board after it has left the scene.
class QbInfoSceneV2Test : public InfoScreensFixture {
protected:
    QbInfoSceneV2* open(const std::string& firstReply, int kind = 16)
    {
        // Queued before the board is created and added, so the first page request already finds
        // its answer.
        m_server.reply(kPath, reply(firstReply));
        m_board = QbInfoSceneV2::create("mg122.png");
        m_board->setMsgFlag(kind);
        m_board->setCallbackFunc([this](platform::Node* node) { m_tags.push_back(node->getTag()); });
        m_scene->addChild(m_board.get(), 30);
        EXPECT_TRUE(waitUntil([&] { return m_board->isMenuEnabled(); }));
        return m_board.get();
    }

    // Waits for the new request before it waits for the menu. The menu was enabled by the page
    // before, so the second wait alone could pass on that old state. An ASSERT here returns from
    // this helper and not from the calling test.
    void pressAndLoad(int tag, const std::string& next)
    {
        m_server.reply(kPath, reply(next));
        const std::size_t before = bodies(kPath).size();
        ASSERT_TRUE(press(tag));
        ASSERT_TRUE(waitForRequests(kPath, before + 1));
        ASSERT_TRUE(waitUntil([&] { return m_board->isMenuEnabled(); }));
    }

    std::string title() const { return m_board->titleLabel()->getString(); }
    std::string content() const { return m_board->richText()->getPlainText(); }
    std::string pageLabel() const { return m_board->pages().label()->getString(); }

    platform::RefPtr<QbInfoSceneV2> m_board;
};

} // namespace

// The first stop is dropped and parts the text: in "News.Castle opens. Come" it sits at offset 4,
// the title is the four characters before it and the content starts at offset 5. With no stop, or
// with one at offset 0, the content is the whole text; the title is then the whole text or empty.
TEST(QbInfoSceneV2SplitTest, TitleIsTheTextBeforeTheFirstFullStop)
{
    struct Case {
        const char* text;
        const char* title;
        const char* content;
    };
    for (const Case c : { Case { "News.Castle opens. Come", "News", "Castle opens. Come" },
             { "No stop here", "No stop here", "No stop here" },
             { ".Starts with one", "", ".Starts with one" }, { "", "", "" }, { "Ends.", "Ends", "" } }) {
        SCOPED_TRACE(c.text);
        const QbInfoSceneV2::TitledText split = QbInfoSceneV2::splitTitle(c.text);
        EXPECT_EQ(split.title, c.title);
        EXPECT_EQ(split.content, c.content);
    }
}

TEST_F(QbInfoSceneV2Test, ShowsEachPageAndPagesByFive)
{
    QbFunc::G_nFmMode = 1;
    // The last field, 6, is the number of entries; at five to a page that makes two pages, hence
    // "1/2".
    open("0^ok^Notice.<b>Hello</b> there^6");
    EXPECT_EQ(bodies(kPath),
        std::vector<std::string> { "me@x.example^Pw1^Wolves^7^ACC1^236^16^0^0^1^1^SN-42^1^e" });
    EXPECT_EQ(title(), "Notice");
    EXPECT_EQ(content(), "Hello there") << "the server's markup is parsed";
    EXPECT_EQ(pageLabel(), "1/2");
    EXPECT_TRUE(m_board->pages().nextButton()->isEnabled());
    EXPECT_FALSE(m_board->pages().prevButton()->isEnabled());

    pressAndLoad(QbInfoSceneV2::kTagNext, "0^ok^Second^6");
    // Against the first request just the tenth field differs: it is the page asked for, 1 before
    // and 2 now.
    EXPECT_EQ(bodies(kPath).back(), "me@x.example^Pw1^Wolves^7^ACC1^236^16^0^0^2^1^SN-42^1^e");
    EXPECT_EQ(title(), "Second");
    EXPECT_EQ(pageLabel(), "2/2");
    EXPECT_FALSE(m_board->pages().nextButton()->isEnabled());
    EXPECT_TRUE(m_board->pages().prevButton()->isEnabled());

    // A failed page keeps its number, reports no entries and empties the content.
    pressAndLoad(QbInfoSceneV2::kTagPrev, "8100^Busy");
    EXPECT_EQ(title(), "Busy");
    EXPECT_EQ(content(), "");
    EXPECT_EQ(pageLabel(), "0/0");
    EXPECT_EQ(m_board->pages().state().pageNo, 2);
    EXPECT_TRUE(m_board->pages().prevButton()->isEnabled());
    EXPECT_FALSE(m_board->pages().nextButton()->isEnabled());

    ASSERT_TRUE(press(QbInfoSceneV2::kTagClose));
    EXPECT_EQ(m_tags, std::vector<int> { QbInfoSceneV2::kResultClosed });
    EXPECT_EQ(m_board->getParent(), nullptr);
}

TEST_F(QbInfoSceneV2Test, ContentStandsBelowTheTopOrScrolls)
{
    open("0^ok^Short.one line^0");
    EXPECT_EQ(pageLabel(), "0/0");
    EXPECT_FALSE(m_board->pages().prevButton()->isEnabled());
    // The content area is 280 high, so a short text stands at 275, 5 below its top.
    const float areaHeight = 400 - 120;
    EXPECT_FLOAT_EQ(m_board->richText()->getPositionY(), areaHeight - 5);
    std::string lines = "Long.";
    // Sixty lines are meant to be taller than 280; the ASSERT below checks that before the
    // scrolling rules are tested.
    for (int i = 0; i < 60; ++i)
        lines += "line<br/>";
    m_board->removeFromParent();
    open("0^ok^" + lines + "^1");
    const float textHeight = m_board->richText()->getLaidOutSize().height;
    ASSERT_GT(textHeight, areaHeight);
    EXPECT_FLOAT_EQ(m_board->richText()->getPositionY(), textHeight);
    // The inner container grows to the text plus 10 while the visible area stays 280.
    EXPECT_FLOAT_EQ(m_board->scrollView()->getInnerContainerSize().height, textHeight + 10);
    EXPECT_FLOAT_EQ(m_board->scrollView()->getContentSize().height, areaHeight);
}

TEST_F(QbInfoSceneV2Test, BoardRequestFaults)
{
    qbtest::ExchangeUnderTest board;
    board.path = kPath;
    // A success code without the text and the entry count.
    board.shortReply = "0^ok";
    // The board of the row before is taken off the scene and released, so that shown() cannot read
    // its title.
    board.prepare = [&] {
        if (m_board)
            m_board->removeFromParent();
        m_board.reset();
        (void)QbFunc::getFontName();
    };
    board.start = [&] {
        m_board = QbInfoSceneV2::create("mg122.png");
        m_scene->addChild(m_board.get(), 30);
    };
    board.state = [] { return qbtest::coreState(); };
    // Reports the title once the menu is enabled, so a board still loading counts as showing
    // nothing.
    board.shown = [&] { return m_board && m_board->isMenuEnabled() ? title() : ""; };
    board.relogins = [&] { return m_notice.relogin; };
    board.resyncs = [&] { return m_notice.sync; };
    std::vector<qbtest::FaultRow> rows = qbtest::standardFaultRows("No info", "No info");
    // Re-login and resynchronisation codes are refusals like any other: field 1 shows, and
    // nothing reaches the home scene.
    for (qbtest::FaultRow& row : rows)
        if (row.expect != qbtest::Expect::Failure)
            row = { row.fault, qbtest::Expect::Failure, qbtest::kSpecialMessage };
    qbtest::runExchangeFaults(m_server, board, rows);
}

TEST_F(QbInfoSceneV2Test, BackKeyIsInertWhileAPageLoads)
{
    // A held reply keeps the board loading for as long as the test needs. The first key press must
    // leave no answer behind, not even a delayed one: after the release a second press gives
    // exactly one result.
    m_server.holdReply(kPath, reply("0^ok^a.b^1"));
    m_board = QbInfoSceneV2::create("mg122.png");
    m_board->setCallbackFunc([this](platform::Node* node) { m_tags.push_back(node->getTag()); });
    m_scene->addChild(m_board.get(), 30);
    ASSERT_TRUE(waitForRequests(kPath, 1));
    platform::TestDriver::pressBack();
    EXPECT_TRUE(m_tags.empty());
    m_server.release(kPath);
    ASSERT_TRUE(waitUntil([&] { return m_board->isMenuEnabled(); }));
    platform::TestDriver::pressBack();
    EXPECT_EQ(m_tags, std::vector<int> { QbInfoSceneV2::kResultClosed });
}
