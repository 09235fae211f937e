// The player and city ranking lists against the test server: pages, cards, orders, failures, offers and
// hand-over.
#include "InfoScreensFixture.h"
#include "screens/QbCityInfoRank.h"
#include "screens/QbInfoRank.h"
#include "support/ExchangeFaults.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The player list and the city list send to this same path, so a reply scripted here serves
// whichever list is open. What tells their requests apart is the city field near the end of the
// body, 0 for the player list.
const std::string kPath = "/qb/rank.php";

// Joins nine fields with "_". The fixed 3 is what the cards show as "#3", pub1 brings the mark,
// pub2 picks the state, a non-zero pub3 brings the shield and pri0 is the value. With 1, 0, 1 and
// 99999999 for "a" and "Gold" the text is "a_Gold_3_1_0_1_99999999_0_c". An id or name holding
// "_", "#" or "^" would shift the fields.
std::string entry(
    const std::string& id, const std::string& name, int pub1 = 0, int pub2 = 9, int pub3 = 0, int pri0 = 50)
{
    return id + "_" + name + "_3_" + std::to_string(pub1) + "_" + std::to_string(pub2) + "_"
        + std::to_string(pub3) + "_" + std::to_string(pri0) + "_0_c";
}

// Numbers run from first to first + count - 1, so entries(1, 11) is the single record of Army11.
// The "#" goes before a record once the text has content, which leaves no empty record at either
// end.
std::string entries(int count, int first = 1)
{
    std::string text;
    for (int i = first; i < first + count; ++i)
        text += (text.empty() ? "" : "#") + entry("id" + std::to_string(i), "Army" + std::to_string(i));
    return text;
}

// The count is the total over the whole ranking and need not match the list: page(25, entries(10))
// is one page of ten out of 25. The page label and the Next button follow from the count, not from
// the number of records sent.
std::string page(int count, const std::string& list, const std::string& line = "line")
{
    return "0^ok^" + std::to_string(count) + "^" + list + "^" + line;
}

std::string labelOf(platform::Node* card, int tag)
{
    auto* label = dynamic_cast<platform::Label*>(card->getChildByTag(tag));
    return label ? label->getString() : "<none>";
}

// Holds one open list at a time in m_body and collects in m_tags the tags the list hands to its
// callback. A test scripts a reply, opens the list, presses or taps, and then compares the request
// bodies, the labels and m_tags.
class RankListTest : public InfoScreensFixture {
protected:
    QbInfoRank* openPlayer(const std::string& firstReply, int flag = 0)
    {
        // The reply has to be scripted before addChild, because entering the scene is what sends
        // the first request. The flag is set before that as well, since it travels in that
        // request.
        m_server.reply(kPath, reply(firstReply));
        QbInfoRank* list = QbInfoRank::create("mg110.png");
        list->setSpcShowFlag(flag);
        list->setAlignX(1);
        list->setAlignY(1);
        list->setCallbackFunc([this](platform::Node* node) { m_tags.push_back(node->getTag()); });
        m_scene->addChild(list, 11);
        m_body = &list->list();
        // A first load can end in two ways: the menu comes alive, or the list closes itself and
        // reports a tag without enabling anything. Waiting for the menu alone would time out on a
        // first reply such as 9133. A tag left over from before would end the wait at once.
        EXPECT_TRUE(waitUntil([&] { return !m_tags.empty() || m_body->isMenuEnabled(); }));
        return list;
    }

    // Works like openPlayer but waits for the menu only, so it suits first replies that leave the
    // list open. The city number is set before addChild because the first request already carries
    // it.
    QbCityInfoRank* openCity(const std::string& firstReply, int city)
    {
        m_server.reply(kPath, reply(firstReply));
        QbCityInfoRank* list = QbCityInfoRank::create("mg110.png");
        list->setCityNo(city);
        list->setAlignX(1);
        list->setAlignY(1);
        list->setCallbackFunc([this](platform::Node* node) { m_tags.push_back(node->getTag()); });
        m_scene->addChild(list, 11);
        m_body = &list->list();
        EXPECT_TRUE(waitUntil([&] { return m_body->isMenuEnabled(); }));
        return list;
    }

    // Presses the button of the tag and waits for the reply of the request it sends.
    void pressAndLoad(int tag, const std::string& next)
    {
        m_server.reply(kPath, reply(next));
        // Counted before the press, so that the wait below is for the request of this press and
        // not for an earlier one.
        const std::size_t before = bodies(kPath).size();
        ASSERT_TRUE(platform::TestDriver::pressNodeByTag(tag));
        ASSERT_TRUE(waitForRequests(kPath, before + 1));
        // Checked only after the request has arrived. Before the press the menu was still enabled
        // from the last load, and the condition would have been true at once.
        ASSERT_TRUE(waitUntil([&] { return !m_tags.empty() || m_body->isMenuEnabled(); }));
    }

    PopMsgLayer* tapCard(platform::Node* list, int card)
    {
        // The card comes from m_body but the popup is looked for under the list passed in, so both
        // must belong to the same open list. The tap goes by screen position and therefore needs
        // the card to be where it is drawn.
        platform::TestDriver::tap(m_body->card(card)->getWorldCenter());
        return popupIn(list);
    }

    // A null popup or one without messages becomes "<no offer>", so a failed expectation prints a
    // readable text instead of following a null pointer. The raw text keeps its colour codes,
    // which the refusal test looks for.
    static std::string offerText(PopMsgLayer* popup)
    {
        return popup && !popup->getMsgList().empty() ? popup->getMsgList().front()->getRawText()
                                                     : "<no offer>";
    }

    std::string pageLabel() const { return m_body->pages().label()->getString(); }

    // Points into the list opened last and is null until one is open. Tests that create a list by
    // hand set it themselves before they use a helper that reads it.
    RankList* m_body = nullptr;
};

} // namespace

TEST_F(RankListTest, PagesTenEntriesAndAsksForTheNextPage)
{
    openPlayer(page(11, entries(11)));
    // In the last five fields the second is the order, the third the page and the fourth the city.
    // The other tests change one of them at a time: 2 for the next page, 24 or 101 for another
    // order, 3 for a city.
    EXPECT_EQ(
        bodies(kPath), std::vector<std::string> { "me@x.example^Pw1^Wolves^7^236^1^ACC1^SN-42^0^1^1^0^e" });
    EXPECT_EQ(m_body->ranks().size(), 11u) << "the eleventh is held, never shown";
    EXPECT_EQ(pageLabel(), "1/2");
    EXPECT_TRUE(m_body->pages().nextButton()->isEnabled());
    EXPECT_FALSE(m_body->pages().prevButton()->isEnabled());
    // Cards count from 0, so card 9 is the tenth and last one shown. Eleven entries at ten a page
    // make two pages, hence "1/2" and an enabled Next button.
    EXPECT_EQ(labelOf(m_body->card(9), RankList::kTagName), "Army10");
    EXPECT_EQ(m_body->serverLabel()->getString(), "line");
    EXPECT_EQ(m_body->statusLabel()->getString(), "");

    pressAndLoad(RankList::kTagNext, page(11, entries(1, 11), "x"));
    EXPECT_EQ(bodies(kPath).back(), "me@x.example^Pw1^Wolves^7^236^1^ACC1^SN-42^0^1^2^0^e");
    EXPECT_EQ(pageLabel(), "2/2");
    EXPECT_FALSE(m_body->pages().nextButton()->isEnabled());
    EXPECT_TRUE(m_body->pages().prevButton()->isEnabled());
    EXPECT_TRUE(m_body->card(0)->isEnabled());
    // The cards are reused from page to page. Card 1 showed Army2 before, so a short last page has
    // to disable it and empty its labels, or the old entry would stay visible.
    EXPECT_FALSE(m_body->card(1)->isEnabled());
    EXPECT_EQ(labelOf(m_body->card(1), RankList::kTagName), "");
    EXPECT_EQ(m_body->serverLabel()->getString(), "") << "a one-byte server line shows nothing";
}

TEST_F(RankListTest, CardsShowMarksStatesBadgesAndValues)
{
    // Three good records, one that cannot be read and one good record after it. Reading stops at
    // the bad one, so "Lost" is dropped although it is well formed and the count says 5.
    const std::string list = entry("a", "Gold", 1, 0, 1, 99999999) + "#"
        + entry("b", "Plain", 0, 3, 0, 100000000) + "#" + entry("c", "Odd", 0, 4, 2, 5) + "#bad_entry#"
        + entry("d", "Lost");
    openPlayer(page(5, list));
    ASSERT_EQ(m_body->ranks().size(), 3u) << "the refused entry ends the page";
    struct Case {
        int card;
        const char* state;
        const char* protect;
        const char* mark;
        const char* value;
    };
    // The value turns to units of ten thousand at nine digits: 99999999 is written out, 100000000
    // becomes 10000w. State 3 still has a text while 4 has none, and the shield appears for 1 and
    // for 2 alike.
    for (const Case c : { Case { 0, "S0", "Shield", "Star", "Level 99999999" },
             { 1, "S3", "", "", "Level 10000w" }, { 2, "", "Shield", "", "Level 5" } }) {
        SCOPED_TRACE(c.card);
        platform::Node* card = m_body->card(c.card);
        EXPECT_EQ(labelOf(card, RankList::kTagNumber), "#3");
        EXPECT_EQ(labelOf(card, RankList::kTagState), c.state);
        EXPECT_EQ(labelOf(card, RankList::kTagProtect), c.protect);
        EXPECT_EQ(labelOf(card, RankList::kTagMark), c.mark);
        EXPECT_EQ(labelOf(card, RankList::kTagValue), c.value);
    }
    auto* gold = dynamic_cast<platform::Label*>(m_body->card(0)->getChildByTag(RankList::kTagName));
    EXPECT_EQ(gold->getColor(), (platform::Color3B { 255, 204, 0 }));
    EXPECT_FALSE(m_body->card(3)->isEnabled());

    // The name, the number and the state stand one under the other, none over the next.
    const auto boxOf
        = [card = m_body->card(0)](int tag) { return card->getChildByTag(tag)->getBoundingBox(); };
    // The y axis points upwards, so the lower edge of the name must not lie below the upper edge
    // of the number, and likewise for the number over the state.
    EXPECT_GE(boxOf(RankList::kTagName).getMinY(), boxOf(RankList::kTagNumber).getMaxY());
    EXPECT_GE(boxOf(RankList::kTagNumber).getMinY(), boxOf(RankList::kTagState).getMaxY());
}

TEST_F(RankListTest, FailedPageKeepsTheEntriesShown)
{
    openPlayer(page(2, entries(2)));
    struct Case {
        const char* name;
        std::function<void()> script;
        const char* serverLine;
    };
    // A reply that was read and carries a refusing code leaves the server line alone. A broken
    // exchange, an unreadable body or a success with too few fields clears it. In all rows the two
    // entries loaded first stay.
    const Case cases[] = {
        { "HTTP 500", [&] { m_server.reply(kPath, reply(page(9, entries(9))), 500); }, "" },
        { "connection closed", [&] { m_server.closeWithoutReply(kPath); }, "" },
        { "cut body", [&] { m_server.truncateReply(kPath, reply(page(9, entries(9))).substr(0, 8), 400); },
            "" },
        { "empty body", [&] { m_server.reply(kPath, ""); }, "" },
        { "invalid Base64", [&] { m_server.reply(kPath, "@@@@"); }, "" },
        { "one field", [&] { m_server.reply(kPath, reply("0")); }, "" },
        { "short success", [&] { m_server.reply(kPath, reply("0^ok^9^" + entries(9))); }, "" },
        { "refused", [&] { m_server.reply(kPath, reply("8100^No")); }, "line" },
        { "odd code", [&] { m_server.reply(kPath, reply("5^No")); }, "line" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Put back in each round because an earlier row may have cleared it. Without this, a row
        // that expects "line" would fail for the wrong reason.
        m_body->serverLabel()->setString("line");
        c.script();
        const std::size_t before = bodies(kPath).size();
        // Pressing the current order sends nothing, so the rounds must alternate. After the first
        // load the count is 1 and order 2 is pressed, then the count is 2 and order 1 is pressed,
        // and so on while each round adds one request.
        ASSERT_TRUE(
            platform::TestDriver::pressNodeByTag(RankList::kTagOrderFirst + (before % 2 == 0 ? 1 : 2)));
        ASSERT_TRUE(waitForRequests(kPath, before + 1));
        ASSERT_TRUE(waitUntil([&] { return m_body->isMenuEnabled(); }));
        EXPECT_EQ(m_body->statusLabel()->getString(), "Failed");
        EXPECT_EQ(m_body->serverLabel()->getString(), c.serverLine);
        EXPECT_EQ(m_body->ranks().size(), 2u);
        EXPECT_TRUE(m_body->card(1)->isEnabled());
        // The paging falls back to "0/0" on a failure although the cards still show the old
        // entries, so the label and the cards do not agree after a failed load.
        EXPECT_EQ(pageLabel(), "0/0");
        EXPECT_TRUE(m_tags.empty());
    }
}

TEST_F(RankListTest, RankRequestFaults)
{
    // Keeps the list alive by its own reference between prepare and start, so the lambdas can
    // still ask it for its parent after it has left the scene.
    platform::RefPtr<QbInfoRank> list;
    qbtest::ExchangeUnderTest rank;
    rank.path = kPath;
    rank.shortReply = "0^ok^3^" + entries(3); // no server line
    // Takes the list of the row before out of the scene, so that only one list is loading at a
    // time. The font name is fetched here so that its first caching does not happen during the
    // exchange and show up as a change of state.
    rank.prepare = [&] {
        if (list)
            list->removeFromParent();
        list = nullptr;
        (void)QbFunc::getFontName(); // cached in a slot on first use
    };
    rank.start = [&] {
        list = QbInfoRank::create("mg110.png");
        m_scene->addChild(list.get(), 11);
        m_body = &list->list();
    };
    rank.state = [] { return qbtest::coreState(); };
    // Stays empty while there is no list, while it is out of the scene or while its menu is
    // disabled. A text is therefore reported only once the load has ended and the list can be used
    // again.
    rank.shown = [&] {
        return list && list->getParent() && m_body->isMenuEnabled() ? m_body->statusLabel()->getString() : "";
    };
    rank.relogins = [&] { return m_notice.relogin; };
    rank.resyncs = [&] { return m_notice.sync; };
    std::vector<qbtest::FaultRow> rows = qbtest::standardFaultRows("Failed", "Failed");
    // Relies on the refusal being the last of the standard rows. A row appended after it would get
    // this text instead.
    rows.back().shownText = "Failed"; // a refusal's field 1 is not shown
    qbtest::runExchangeFaults(m_server, rank, rows);
}

TEST_F(RankListTest, CodeEightThousandTwoCountsAsSuccess)
{
    // The same layout as a reply with code 0, so the record is read and the status stays empty.
    openPlayer("8002^ok^1^" + entry("a", "Kept") + "^line");
    EXPECT_EQ(m_body->ranks().size(), 1u);
    EXPECT_EQ(m_body->statusLabel()->getString(), "");
}

TEST_F(RankListTest, SpecialCodesGoToTheHomeScene)
{
    QbInfoRank* list = openPlayer(page(1, entries(1)));
    m_server.reply(kPath, reply("9136^Gone"));
    ASSERT_TRUE(platform::TestDriver::pressNodeByTag(RankList::kTagOrderFirst + 1));
    ASSERT_TRUE(waitUntil([&] { return !m_notice.relogin.empty(); }));
    EXPECT_EQ(m_notice.relogin, std::vector<int> { 9136 });
    // A code that asks for a new login leaves the list in the scene but disabled, and it reports
    // no tag. The back key must not close it either, which the lines below check.
    EXPECT_FALSE(m_body->isMenuEnabled()) << "inert under the home scene's notice";
    EXPECT_NE(list->getParent(), nullptr);
    platform::TestDriver::pressBack();
    EXPECT_TRUE(m_tags.empty());

    // openPlayer stops waiting as soon as m_tags has content, so the vector must be empty before
    // the second list is opened. That list is then closed by its own first reply.
    m_tags.clear();
    openPlayer("9133^Sync");
    EXPECT_EQ(m_notice.sync, std::vector<int> { 9133 });
    EXPECT_EQ(m_tags, std::vector<int> { QbInfoRank::kResultClosed });
}

TEST_F(RankListTest, FailedFirstLoadOffersPageMinusOne)
{
    openPlayer("8100^No");
    // The page number stays 0 when the first load fails. Prev asks for the number before it, so
    // the next request carries 0 - 1 = -1 in the page field.
    EXPECT_EQ(m_body->paging().pageNo, 0);
    EXPECT_TRUE(m_body->pages().prevButton()->isEnabled());
    EXPECT_FALSE(m_body->pages().nextButton()->isEnabled());
    pressAndLoad(RankList::kTagPrev, page(1, entries(1)));
    EXPECT_EQ(bodies(kPath).back(), "me@x.example^Pw1^Wolves^7^236^1^ACC1^SN-42^0^1^-1^0^e");
}

TEST_F(RankListTest, OrdersRestartAtPageOne)
{
    openPlayer(page(25, entries(10)));
    // Moves to page 2 first, so that the 1 in the page field of the next request can only come
    // from the change of order. Order button 2 sends 24 and the cards label the value "Fame".
    pressAndLoad(RankList::kTagNext, page(25, entries(10)));
    pressAndLoad(RankList::kTagOrderFirst + 2, page(25, entries(10)));
    EXPECT_EQ(bodies(kPath).back(), "me@x.example^Pw1^Wolves^7^236^1^ACC1^SN-42^0^24^1^0^e");
    EXPECT_EQ(labelOf(m_body->card(0), RankList::kTagValue), "Fame 50");
    EXPECT_FALSE(m_body->orderButton(2)->isEnabled());
    EXPECT_TRUE(m_body->orderButton(0)->isEnabled());
    // The current order does nothing.
    const std::size_t sent = bodies(kPath).size();
    platform::TestDriver::tap(m_body->orderButton(2)->getWorldCenter());
    // There is no event to wait for when nothing should be sent, so a few frames run to give an
    // unwanted request the chance to go out before the counts are compared.
    platform::TestDriver::stepFrames(3);
    EXPECT_EQ(bodies(kPath).size(), sent);
}

TEST_F(RankListTest, SpecialFlagLeavesOneOrder)
{
    openPlayer(page(1, entries(1)), 101);
    // The flag takes the place of the order number in the request. The first button is disabled
    // like the button of a current order and the second one is hidden, so the order cannot be
    // changed.
    EXPECT_EQ(bodies(kPath).front(), "me@x.example^Pw1^Wolves^7^236^1^ACC1^SN-42^0^101^1^0^e");
    EXPECT_FALSE(m_body->orderButton(0)->isEnabled());
    EXPECT_FALSE(m_body->orderButton(1)->isVisible());
    EXPECT_EQ(labelOf(m_body->orderButton(0), -1), "<none>");
    EXPECT_EQ(labelOf(m_body->card(0), RankList::kTagValue), "Coins 50");
}

TEST_F(RankListTest, BackKeyIsInertWhileLoadingOrOffering)
{
    // The list is built by hand because openPlayer would wait for the load to finish, and here the
    // back key must be pressed while the reply is held.
    m_server.holdReply(kPath, reply(page(1, entries(1))));
    QbInfoRank* list = QbInfoRank::create("mg110.png");
    list->setCallbackFunc([this](platform::Node* node) { m_tags.push_back(node->getTag()); });
    m_scene->addChild(list, 11);
    m_body = &list->list();
    ASSERT_TRUE(waitForRequests(kPath, 1));
    platform::TestDriver::pressBack();
    EXPECT_TRUE(m_tags.empty());
    m_server.release(kPath);
    ASSERT_TRUE(waitUntil([&] { return m_body->isMenuEnabled(); }));

    // With a team present the tap leads to an offer. Without one the list would answer with the
    // "No team" refusal instead.
    addRole(G_aRoleData, 5);
    ASSERT_NE(tapCard(list, 0), nullptr);
    platform::TestDriver::pressBack();
    EXPECT_TRUE(m_tags.empty());
    EXPECT_TRUE(m_body->offerShowing());
}

TEST_F(RankListTest, OfferRefusalsComeInOrderAndLeaveTheTeamAlone)
{
    QbInfoRank* list = openPlayer(page(2, entry("w", "Wolves", 0, 0, 1) + "#" + entry("p", "Pro", 0, 0, 1)));
    struct Case {
        int card;
        int level; // 0: no fight team
        long money;
        const char* text;
    };
    // Each of the first two rows also meets the condition of a later refusal, so its text proves
    // the order. Both entries are protected, yet the own army is named first, then the missing
    // team, and protection last.
    const Case cases[] = {
        { 0, 5, 100000, "Own army" },
        { 1, 0, 100000, "No team" },
        { 1, 5, 100000, "Protected" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        G_aRoleData.clear();
        if (c.level > 0)
            addRole(G_aRoleData, c.level);
        PopMsgLayer* popup = tapCard(list, c.card);
        ASSERT_NE(popup, nullptr);
        EXPECT_NE(offerText(popup).find(c.text), std::string::npos) << offerText(popup);
        EXPECT_NE(offerText(popup).find("#FF0000"), std::string::npos);
        EXPECT_EQ(popup->getButtonCount(), 1);
        pressPopupButton(popup, 0);
        EXPECT_TRUE(m_body->isMenuEnabled());
        EXPECT_FALSE(m_body->offerShowing());
    }
    // Too poor, with the roles' HP and MP untouched by opening and cancelling offers.
    G_aRoleData.clear();
    // The first list is still in the scene, so the new one is its last child. That is why the taps
    // below pass getChildren().back() and not the old pointer.
    openPlayer(page(1, entry("x", "Foe")));
    // Level 9 counts as 1 head and level 25 as 3. Four heads at 100 make 400, and the second
    // amount is three quarters of that, 300.
    auto a = addRole(G_aRoleData, 9);
    auto b = addRole(G_aRoleData, 25);
    // One short of the second amount gives the refusal, and exactly 300 further down gives the
    // offer, so the limit itself is enough.
    shQbEvn.setIntegerForKey("ARMY_P2", 299);
    PopMsgLayer* poor = tapCard(m_scene->getChildren().back(), 0);
    EXPECT_NE(offerText(poor).find("Need 400 and 300"), std::string::npos) << offerText(poor);
    pressPopupButton(poor, 0);
    shQbEvn.setIntegerForKey("ARMY_P2", 300);
    PopMsgLayer* offer = tapCard(m_scene->getChildren().back(), 0);
    EXPECT_NE(offerText(offer).find("Pay 400 and 300?"), std::string::npos) << offerText(offer);
    pressPopupButton(offer, attack_offer::kTagCancel);
    // The offer was cancelled, so the team keeps the HP and MP it came with and the opponent slots
    // stay empty. Refilling and filling the slots belong to the confirming button.
    EXPECT_EQ(a->m_nHp, 10);
    EXPECT_EQ(b->m_nMp, 3);
    EXPECT_EQ(QbFunc::getGString(StringSlot::OpponentId), "");
    EXPECT_EQ(QbFunc::getGInt(IntSlot::OpponentCostMoney), 0);
}

TEST_F(RankListTest, ConfirmedAttackHandsOverAndRefillsTheTeam)
{
    // Level 12 counts as 2 heads, so a base of 30 gives 60, and three quarters of 60 is 45.
    QbFunc::setGInt(IntSlot::BaseMoney, 30);
    openPlayer(page(1, entry("id77", "Foe")));
    auto role = addRole(G_aRoleData, 12);
    PopMsgLayer* offer = tapCard(m_scene->getChildren().back(), 0);
    EXPECT_NE(offerText(offer).find("Pay 60 and 45?"), std::string::npos) << offerText(offer);
    pressPopupButton(offer, attack_offer::kTagConfirm);
    EXPECT_EQ(m_tags, std::vector<int> { QbInfoRank::kResultAttack });
    EXPECT_EQ(QbFunc::getGString(StringSlot::OpponentId), "id77");
    EXPECT_EQ(QbFunc::getGString(StringSlot::OpponentName), "Foe");
    EXPECT_EQ(QbFunc::getGInt(IntSlot::OpponentCostMoney), 60);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::OpponentCostSeconds), 45);
    EXPECT_EQ(role->m_nHp, 50);
    EXPECT_EQ(role->m_nMp, 9);
    EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P1"), 100000) << "nothing is paid here";
}

TEST_F(RankListTest, QuizWrongAnswerReportsAndRightAnswerConfirms)
{
    shQbEvn.setIntegerForKey("ARMY_P26", 1);
    QbInfoRank* list = openPlayer(page(1, entry("id1", "Foe")));
    addRole(G_aRoleData, 1);
    PopMsgLayer* quiz = tapCard(list, 0);
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(quiz->getButtonCount(), 8);
    EXPECT_NE(offerText(quiz).find("Quiz 100 75 "), std::string::npos) << offerText(quiz);
    const std::string slot = QbFunc::getGString(StringSlot::QuizText);
    EXPECT_NE(slot.find("#0:"), std::string::npos);
    EXPECT_NE(slot.find("#6:"), std::string::npos);
    // The right answer carries the confirm tag, so its place in 100 to 106 is missing and the
    // first tag found belongs to a wrong one. If the right answer is number 0, the loop ends with
    // 1.
    int wrong = -1;
    for (int i = 0; i < 7 && wrong < 0; ++i)
        if (quiz->getMenuButton()->getChildByTag(100 + i))
            wrong = i;
    ASSERT_GE(wrong, 0);
    pressPopupButton(quiz, 100 + wrong);
    EXPECT_EQ(m_notice.wrongAnswers, (std::vector<std::pair<int, int>> { { 2, wrong } }));
    EXPECT_TRUE(m_body->isMenuEnabled());
    EXPECT_TRUE(m_tags.empty());

    PopMsgLayer* again = tapCard(list, 0);
    pressPopupButton(again, attack_offer::kTagConfirm);
    EXPECT_EQ(m_tags, std::vector<int> { QbInfoRank::kResultAttack });
}

TEST_F(RankListTest, CityListSendsItsCityAndMultipliesTheCost)
{
    QbCityInfoRank* list = openCity(page(1, entry("c1", "Foe", 0, 0, 1)), 3);
    EXPECT_EQ(bodies(kPath).front(), "me@x.example^Pw1^Wolves^7^236^1^ACC1^SN-42^0^0^1^3^e");
    EXPECT_EQ(labelOf(m_body->card(0), RankList::kTagProtect), "") << "no protection badge in a city";
    EXPECT_EQ(labelOf(m_body->card(0), RankList::kTagValue), "LocalV 50");
    // City 3 takes its team from index 2, one less than its number. Levels 1 and 15 make 3 heads,
    // so the base cost is 300 and 225.
    for (int level : { 1, 15 })
        addRole(G_aRoleData68Att[2], level); // 1 + 2 heads
    struct Case {
        int multiplier;
        long diamonds;
        const char* text;
    };
    // A multiplier above 1 needs a diamond: 20 times 300 and 225 is 6000 and 4500, refused with 0
    // diamonds and offered with 1. At 1 no diamond is needed, yet -1 is still refused. A
    // multiplier of 0 costs the same as 1.
    const Case cases[] = {
        { 20, 0, "Need x 6000 and 4500" },
        { 20, 1, "Pay x 6000 and 4500?" },
        { 1, 0, "City pay 300 and 225?" },
        { 1, -1, "City need 300 and 225" },
        { 0, 0, "City pay 300 and 225?" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QbFunc::setGInt(IntSlot::AttackFactor, c.multiplier);
        shQbEvn.setIntegerForKey("ARMY_P6", c.diamonds);
        PopMsgLayer* offer = tapCard(list, 0);
        EXPECT_NE(offerText(offer).find(c.text), std::string::npos) << offerText(offer);
        pressPopupButton(offer, attack_offer::kTagCancel);
    }
    G_aRoleData68Att[2].clear();
    PopMsgLayer* none = tapCard(list, 0);
    EXPECT_NE(offerText(none).find("No city team"), std::string::npos);
    pressPopupButton(none, 0);
}

TEST_F(RankListTest, CityQuizReportsItsKindByMultiplier)
{
    shQbEvn.setIntegerForKey("ARMY_P26", 1);
    QbCityInfoRank* list = openCity(page(1, entry("c1", "Foe")), 68);
    addRole(G_aRoleData68Att[67], 1);
    for (int multiplier : { 1, 20 }) {
        SCOPED_TRACE(multiplier);
        QbFunc::setGInt(IntSlot::AttackFactor, multiplier);
        // Above multiplier 1 the answer tags start at 200 instead of 100 and the reported kind is
        // 204 instead of 4. The player list reports kind 2 in its own quiz test.
        const int base = multiplier > 1 ? 200 : 100;
        PopMsgLayer* quiz = tapCard(list, 0);
        int wrong = -1;
        for (int i = 0; i < 7 && wrong < 0; ++i)
            if (quiz->getMenuButton()->getChildByTag(base + i))
                wrong = i;
        ASSERT_GE(wrong, 0);
        m_notice.wrongAnswers.clear();
        pressPopupButton(quiz, base + wrong);
        EXPECT_EQ(m_notice.wrongAnswers,
            (std::vector<std::pair<int, int>> { { multiplier > 1 ? 204 : 4, wrong } }));
    }
}

TEST_F(RankListTest, ReplyAfterTheListWasTakenAwayTouchesNothing)
{
    m_server.holdReply(kPath, reply("9133^Sync"));
    // This reference keeps the list alive after it leaves the scene. The count falls to 1 once the
    // request has dropped its own, which marks the end of the reply's handling.
    platform::RefPtr<QbInfoRank> list(QbInfoRank::create("mg110.png"));
    list->setCallbackFunc([this](platform::Node* node) { m_tags.push_back(node->getTag()); });
    m_scene->addChild(list.get(), 11);
    ASSERT_TRUE(waitForRequests(kPath, 1));
    list->removeFromParent();
    m_server.release(kPath);
    ASSERT_TRUE(waitUntil([&] { return list->getReferenceCount() == 1; })) << "the request let it go";
    EXPECT_TRUE(m_tags.empty());
    EXPECT_EQ(m_notice.sync, std::vector<int> { 9133 }) << "the home scene still hears of it";
    // The text from the start of the load is still there, so the late reply did not write to the
    // list.
    EXPECT_EQ(list->list().statusLabel()->getString(), "Loading");
}
