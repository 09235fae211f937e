// The event log against the test server: rows, failures that keep the page before, revenge offers and
// hand-over.
#include "screens/QbMyInfoSceneV2.h"

#include "InfoScreensFixture.h"
#include "support/ExchangeFaults.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string kPath = "/qb/getinfo.php";

std::string record(const std::string& name, int done = 0, int disabled = 0)
{
    // Fields are joined with "_", so a name must not contain one. record("A") gives
    // "A_keyA_FoeA_where_0_1_6_7_8_9_0_extraA_12". The key, Foe and extra fields carry the name so
    // that the revenge test can tell from which row the opponent was taken.
    return name + "_key" + name + "_Foe" + name + "_where_" + std::to_string(done) + "_1_6_7_8_9_"
        + std::to_string(disabled) + "_extra" + name + "_12";
}

class QbMyInfoSceneV2Test : public InfoScreensFixture {
protected:
    QbMyInfoSceneV2* open(const std::string& firstReply, int city = 0, int kind = 31)
    {
        // The reply has to be in place before the log enters the scene, and the kind and city are
        // set before that too, because both are part of its first request.
        m_server.reply(kPath, reply(firstReply));
        m_log = QbMyInfoSceneV2::create("mg113.png");
        m_log->setMsgFlag(kind);
        m_log->setCityNo(city);
        m_log->setCallbackFunc([this](platform::Node* node) { m_tags.push_back(node->getTag()); });
        m_scene->addChild(m_log.get(), 30);
        // The menu becomes enabled once the first reply has been dealt with, so callers get a
        // filled log. EXPECT is used because ASSERT cannot return from a function that has a
        // result.
        EXPECT_TRUE(waitUntil([&] { return m_log->isMenuEnabled(); }));
        return m_log.get();
    }

    PopMsgLayer* revenge(int row)
    {
        // The button is tapped at its place on the screen instead of calling its handler, so a
        // hidden or covered button would show up as a missing popup. The result can be null;
        // offerText() turns that into "<no offer>".
        platform::MenuItemSprite* button = m_log->revengeButton(row);
        EXPECT_TRUE(button->isVisible());
        platform::TestDriver::tap(button->getWorldCenter());
        return popupIn(m_log.get());
    }

    static std::string offerText(PopMsgLayer* popup)
    {
        return popup && !popup->getMsgList().empty() ? popup->getMsgList().front()->getRawText()
                                                     : "<no offer>";
    }

    std::string status() const { return m_log->statusLabel()->getString(); }

    platform::RefPtr<QbMyInfoSceneV2> m_log;
};

} // namespace

TEST_F(QbMyInfoSceneV2Test, ShowsRowsWithTheirButtons)
{
    // A has revenge open, B is done and C is disabled. A done record hides its button and adds
    // "(done)" to its text, while a disabled one keeps the button visible but not pressable.
    open("0^ok^" + record("A") + "#" + record("B", 1) + "#" + record("C", 0, 1) + "^3", 0, 41);
    EXPECT_EQ(bodies(kPath),
        std::vector<std::string> { "me@x.example^Pw1^Wolves^7^ACC1^236^41^0^0^1^1^SN-42^0^0^e" });
    EXPECT_EQ(status(), "");
    // The row starts with "H1" when the log is opened for city 0; the revenge test opens it for
    // city 3 and gets "C1".
    EXPECT_EQ(m_log->row(0)->getPlainText(), "H1 A FoeA where");
    EXPECT_EQ(m_log->row(1)->getPlainText(), "H1 B FoeB where (done)");
    EXPECT_TRUE(m_log->revengeButton(0)->isVisible());
    EXPECT_TRUE(m_log->revengeButton(0)->isEnabled());
    EXPECT_FALSE(m_log->revengeButton(1)->isVisible()) << "a record without revenge";
    EXPECT_TRUE(m_log->revengeButton(2)->isVisible());
    EXPECT_FALSE(m_log->revengeButton(2)->isEnabled());
    EXPECT_FALSE(m_log->row(3)->isVisible());
    EXPECT_EQ(m_log->pages().label()->getString(), "1/1");
}

TEST_F(QbMyInfoSceneV2Test, FailedPagesLayOutThePageBeforeAgain)
{
    struct Case {
        const char* reply;
        const char* status;
    };
    const Case cases[] = {
        { "8100^Busy", "Busy" }, { "9133^Sync later", "Sync later" }, // not the home scene's here
        { "0^ok", "No info" }, // a success without its text
        { "0^ok^^4", "Nothing" }, // an empty page: no entries, the old text stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        if (m_log)
            m_log->removeFromParent();
        // The last field says 6 although one record is sent, which gives the log a second page and
        // the next button something to ask for.
        open("0^ok^" + record("A") + "^6");
        m_server.reply(kPath, reply(c.reply));
        // Request bodies add up over the cases, so the new request is recognised by the count
        // growing by one and not by a fixed number.
        const std::size_t before = bodies(kPath).size();
        ASSERT_TRUE(press(QbMyInfoSceneV2::kTagNext));
        // The request is awaited before the menu, since the menu was already enabled before the
        // press and would say nothing about the new reply.
        ASSERT_TRUE(waitForRequests(kPath, before + 1));
        ASSERT_TRUE(waitUntil([&] { return m_log->isMenuEnabled(); }));
        EXPECT_EQ(status(), c.status);
        EXPECT_EQ(m_log->row(0)->getPlainText(), "H1 A FoeA where");
        EXPECT_TRUE(m_log->revengeButton(0)->isVisible());
        EXPECT_EQ(m_log->pages().label()->getString(), "0/0");
        // Only the empty page counts as a page reached, so the number moves on to 2. After the
        // other three replies it is 1 again, and the rows stay those of page 1 in each case.
        EXPECT_EQ(m_log->pages().state().pageNo, std::string(c.reply) == "0^ok^^4" ? 2 : 1);
    }
    EXPECT_TRUE(m_notice.sync.empty());
}

TEST_F(QbMyInfoSceneV2Test, EventLogRequestFaults)
{
    qbtest::ExchangeUnderTest log;
    log.path = kPath;
    // A success code with its text but without the record list.
    log.shortReply = "0^ok";
    log.prepare = [&] {
        if (m_log)
            m_log->removeFromParent();
        m_log.reset();
        (void)QbFunc::getFontName();
    };
    log.start = [&] {
        m_log = QbMyInfoSceneV2::create("mg113.png");
        m_scene->addChild(m_log.get(), 30);
    };
    log.state = [] { return qbtest::coreState(); };
    // Nothing is reported while the menu is still disabled, so a text shown during the request is
    // not taken for the outcome.
    log.shown = [&] { return m_log && m_log->isMenuEnabled() ? status() : ""; };
    log.relogins = [&] { return m_notice.relogin; };
    log.resyncs = [&] { return m_notice.sync; };
    std::vector<qbtest::FaultRow> rows = qbtest::standardFaultRows("No info", "No info");
    // Re-login and resynchronisation codes are refusals like any other: field 1 shows, and
    // nothing reaches the home scene.
    for (qbtest::FaultRow& row : rows)
        if (row.expect != qbtest::Expect::Failure)
            row = { row.fault, qbtest::Expect::Failure, qbtest::kSpecialMessage };
    qbtest::runExchangeFaults(m_server, log, rows);
}

TEST_F(QbMyInfoSceneV2Test, RevengeCostsTheCityTeamAndHandsOverOnConfirm)
{
    open("0^ok^" + record("A") + "#" + record("B") + "^2", 3);
    EXPECT_EQ(bodies(kPath).front(), "me@x.example^Pw1^Wolves^7^ACC1^236^31^0^0^1^1^SN-42^0^3^e");
    EXPECT_EQ(m_log->row(0)->getPlainText(), "C1 A FoeA where");
    // City 3 uses the team at index 2, one less than the city's number.
    auto five = addRole(G_aRoleData68Att[2], 5);
    auto twelve = addRole(G_aRoleData68Att[2], 12);
    addRole(G_aRoleData, 90); // not counted for a city
    // A value other than 1 is stored first, so that the check below proves that opening the offer
    // sets it to 1.
    QbFunc::setGInt(IntSlot::AttackFactor, 20);

    PopMsgLayer* offer = revenge(1);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::AttackFactor), 1);
    EXPECT_NE(offerText(offer).find("Revenge city 300 225?"), std::string::npos) << offerText(offer);
    // Button 0 cancels and button 1 confirms. The team's values may change only on confirming,
    // which is why hp is compared after the cancel and again at the end.
    pressPopupButton(offer, 0);
    EXPECT_EQ(five->m_nHp, 10) << "cancelling leaves the team as it was";
    EXPECT_TRUE(m_log->isMenuEnabled());

    offer = revenge(1);
    pressPopupButton(offer, 1);
    EXPECT_EQ(m_tags, std::vector<int> { QbMyInfoSceneV2::kResultRevenge });
    // The opponent comes from the tapped row 1, record B. Its key, Foe and extra fields fill the
    // id, name and text, and the cost is stored with the same 300 and 225 the offer showed.
    EXPECT_EQ(QbFunc::getGString(StringSlot::OpponentId), "keyB");
    EXPECT_EQ(QbFunc::getGString(StringSlot::OpponentName), "FoeB");
    EXPECT_EQ(QbFunc::getGString(StringSlot::OpponentText), "extraB");
    EXPECT_EQ(QbFunc::getGInt(IntSlot::OpponentCostMoney), 300);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::OpponentCostSeconds), 225);
    EXPECT_EQ(twelve->m_nHp, 50);
    EXPECT_EQ(twelve->m_nMp, 9);
}

TEST_F(QbMyInfoSceneV2Test, RevengeRefusalsAndQuiz)
{
    open("0^ok^" + record("A") + "^1");
    PopMsgLayer* none = revenge(0);
    EXPECT_NE(offerText(none).find("No team"), std::string::npos) << offerText(none);
    pressPopupButton(none, 0);

    addRole(G_aRoleData, 5);
    // One less than the price of 100 is refused. Below, exactly 100 is enough, so the limit itself
    // counts as payable.
    shQbEvn.setIntegerForKey("ARMY_P1", 99);
    PopMsgLayer* poor = revenge(0);
    EXPECT_NE(offerText(poor).find("Revenge need 100 75"), std::string::npos) << offerText(poor);
    pressPopupButton(poor, 0);

    shQbEvn.setIntegerForKey("ARMY_P1", 100);
    shQbEvn.setIntegerForKey("ARMY_P26", 1);
    // An old id is planted so that the empty id after the wrong answer is known to have been
    // cleared and not just never set.
    QbFunc::setGString(StringSlot::OpponentId, "stale");
    PopMsgLayer* quiz = revenge(0);
    EXPECT_NE(offerText(quiz).find("Revenge quiz 100 75 "), std::string::npos) << offerText(quiz);
    int wrong = -1;
    // The buttons tagged 200 to 206 are wrong answers, and not each of those tags need exist. The
    // loop stops at the first one found, and its number is then expected in the notice next to
    // 102.
    for (int i = 0; i < 7 && wrong < 0; ++i)
        if (quiz->getMenuButton()->getChildByTag(200 + i))
            wrong = i;
    ASSERT_GE(wrong, 0);
    pressPopupButton(quiz, 200 + wrong);
    EXPECT_EQ(m_notice.wrongAnswers, (std::vector<std::pair<int, int>> { { 102, wrong } }));
    EXPECT_EQ(QbFunc::getGString(StringSlot::OpponentId), "");
    EXPECT_TRUE(m_tags.empty());
    EXPECT_TRUE(m_log->isMenuEnabled());
}

TEST_F(QbMyInfoSceneV2Test, EntryModeOneOnlyRefusesRevenge)
{
    QbFunc::G_nFmMode = 1;
    open("0^ok^" + record("A") + "^1");
    // With a role in the team, the refusal cannot come from the missing-team check.
    addRole(G_aRoleData, 5);
    PopMsgLayer* refusal = revenge(0);
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(offerText(refusal), "Not in this mode");
    platform::TestDriver::pressBack();
    EXPECT_TRUE(m_tags.empty()) << "the back key waits for the refusal";
    pressPopupButton(refusal, 0);
    EXPECT_TRUE(m_log->isMenuEnabled());
    platform::TestDriver::pressBack();
    EXPECT_EQ(m_tags, std::vector<int> { QbMyInfoSceneV2::kResultClosed });
}
