// The equipment list against the test server: the opening sync, listing, taking, clearing, level-up, message,
// late replies and the exchange faults.
#include "EquListFixture.h"
#include "model/QbFuncRecords.h"
#include "model/QbOre.h"
#include "support/ExchangeFaults.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Items: 11 a free cap, 12 this role's cap (level 3), 13 a cap worn by role 40, 14 a free crown
// only for skill kind 12, 15 a sword (another type).
std::string items(int exp12 = 500)
{
    // Records are joined with "#". Judging by the checks below, the third argument is the wearer's
    // role id (0 for a free item), the fifth the level, the sixth the experience and the seventh
    // the attack bonus. Only item 12's experience can be varied, so a test can put it above or
    // below what a level-up needs.
    return equtest::equItem(11, 1, 0, 0, 1, 50) + "#" + equtest::equItem(12, 1, 31, 12, 3, exp12, 4) + "#"
        + equtest::equItem(13, 1, 40, 5) + "#" + equtest::equItem(14, 2) + "#" + equtest::equItem(15, 3);
}

platform::RefPtr<QbOre> ore(const char* name, int count)
{
    auto record = makeRecord<QbOre>();
    record->setStringValueByName("or_name", name);
    record->setNum(count);
    return record;
}

std::string popupText(platform::Node* node)
{
    // A missing popup and a popup without messages both give an empty string, so a comparison
    // fails with readable text instead of dereferencing null. The raw text is read, in which
    // escaped markup is still visible as such.
    PopMsgLayer* popup = screentest::popupIn(node);
    return popup && !popup->getMsgList().empty() ? popup->getMsgList().front()->getRawText() : std::string();
}

// What the list may change of the records: every item's values and the ore counts.
std::string records()
{
    std::string text;
    // Each item adds its whole save string and each ore its count, so a change to one value
    // anywhere gives a different text. The fault test uses this as part of the state it hands to
    // the runner.
    for (const auto& item : G_aEquData)
        text += item->genSaveString() + "#";
    for (const auto& kind : G_aOreDataM)
        text += std::to_string(kind->getNum()) + ",";
    return text;
}

// The list is held in m_list by a counted reference, so the tests can still read its labels and
// parent after it has left the scene.
class QbMyEquListTest : public EquListFixture {
protected:
    void SetUp() override
    {
        EquListFixture::SetUp();
        // Row 1063 is the caption's pattern and row 988 the slot's name, which together give
        // "Slot: Helmet". The caption test at the end finds its label by exactly that text.
        setRow(1063, "Slot: %s");
        setRow(988, "Helmet");
        startScreens();
        QbFunc::setGInt(IntSlot::Channel, 7);
        // The serial comes back as the field "SN-42" in the request bodies compared below, so
        // changing it here means changing those strings too.
        QbFunc::setGString(StringSlot::Serial, "SN-42");
    }

    std::string info() const { return m_list->getInfoLabel()->getString(); }
    int itemValue(int eaid, const char* name) const
    {
        // An item that is not in the records gives -99 rather than 0, because 0 is a real answer
        // here: it is the roleid of an item nobody wears.
        const int index = QbFunc::getEquIndex(eaid);
        return index < 0 ? -99 : G_aEquData[static_cast<std::size_t>(index)]->getValueByName(name);
    }
    bool removed() const { return m_list->getParent() == nullptr; }
};

} // namespace

TEST_F(QbMyEquListTest, OpeningSyncRefillsTheRecordsAndListsTheSlotsType)
{
    QbMyEquList* list = openSynced(12, items());
    EXPECT_EQ(onlyBody(kSyncPath), "me@x.example^A1234567b^Wolves^7^236^1^1^1^ACC42^SN-42^0^e");
    ASSERT_EQ(G_aEquData.size(), 5u);
    ASSERT_EQ(list->getListed().size(), 4u); // the sword is another type
    // Indexes count from 0 within the listed items 11, 12, 13 and 14, so the slot's item 12 is at
    // 1.
    EXPECT_EQ(list->getNowIndex(), 1);
    struct Row {
        const char* name;
        const char* state;
        bool enabled;
    };
    // One line per row of the page. Item 11 is free and can be taken, 12 is the present choice, 13
    // belongs to another role and 14 does not suit this one. Four items leave the fifth row blank,
    // and a blank row must not be pressable.
    const Row rows[] = { { "Cap", "", true }, { "Cap", "Chosen", false }, { "Cap", "Worn by ", false },
        { "Crown", "Not for you", false }, { "", "", false } };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rowText(list, i, 9901), rows[i].name);
        EXPECT_EQ(rowText(list, i, 9903), rows[i].state);
        EXPECT_EQ(list->getRow(i)->isEnabled(), rows[i].enabled);
    }
    EXPECT_EQ(rowText(list, 1, 9902), "Lv3");
    EXPECT_EQ(list->getPageLabel()->getString(), "1/1");
    // The labels follow the chosen item 12 as items() built it: level 3, attack bonus 4 written
    // with its sign, and 500 experience at index 5.
    EXPECT_EQ(list->getPlusLabel(0)->getString(), "3");
    EXPECT_EQ(list->getPlusLabel(1)->getString(), "+4");
    EXPECT_EQ(list->getPlusLabel(5)->getString(), "500");
    EXPECT_TRUE(list->getBox()->isEnabled());
    EXPECT_EQ(info(), "");

    // The usable filter keeps the chosen item and the free cap, back on page 1.
    ASSERT_TRUE(press(QbMyEquList::kTagUsable));
    // Items 13 and 14 drop out, which leaves 11 and 12. Item 11 still comes first, so the chosen
    // item keeps index 1.
    ASSERT_EQ(list->getListed().size(), 2u);
    EXPECT_EQ(list->getNowIndex(), 1);
}

TEST_F(QbMyEquListTest, SixItemsMakeTwoPages)
{
    // The six ids run from 21 to 26. Each record is followed by "#", the last one too, and the
    // trailing separator adds no further row: page 2 holds item 26 alone.
    std::string six;
    for (int eaid = 21; eaid <= 26; ++eaid)
        six += equtest::equItem(eaid, 1) + "#";
    QbMyEquList* list = openSynced(0, six);
    platform::Node* next = platform::TestDriver::findByTag(QbMyEquList::kTagNext, list);
    auto* nextItem = dynamic_cast<platform::MenuItem*>(next);
    auto* preItem
        = dynamic_cast<platform::MenuItem*>(platform::TestDriver::findByTag(QbMyEquList::kTagPre, list));
    // dynamic_cast gives null both for a missing node and for one that is no menu item, so this
    // check has to come before the pointers are used.
    ASSERT_TRUE(nextItem && preItem);
    EXPECT_TRUE(nextItem->isEnabled());
    EXPECT_FALSE(preItem->isEnabled());
    EXPECT_FALSE(list->getBox()->isEnabled()); // an empty slot has nothing chosen
    ASSERT_TRUE(press(QbMyEquList::kTagNext));
    // Five rows fit on a page, so items 21 to 25 fill page 1 and 26 becomes row 0 of page 2. On
    // the last page the two paging buttons swap their states.
    EXPECT_EQ(list->getPageNo(), 2);
    EXPECT_EQ(rowText(list, 0, 9900), "26");
    EXPECT_FALSE(list->getRow(1)->isEnabled());
    EXPECT_FALSE(nextItem->isEnabled());
    EXPECT_TRUE(preItem->isEnabled());
    EXPECT_EQ(list->getPageLabel()->getString(), "2/2");
}

TEST_F(QbMyEquListTest, TakingAnotherItemMovesItOnceTheServerAgrees)
{
    QbMyEquList* list = openSynced(12, items());
    // Row 0 is item 11. Choosing it only moves the mark within the list; the records stay as they
    // are until the change request is answered.
    list->buttonPlayerList1Callback(list->getRow(0));
    EXPECT_EQ(list->getNowEquID(), 11);
    EXPECT_EQ(rowText(list, 0, 9903), "Chosen");
    EXPECT_EQ(rowText(list, 1, 9903), "");
    // The reply is held back before OK is pressed, so the test can look at the time between
    // request and answer. The expected count of 2 is the opening sync plus this change.
    m_server.holdReply(kChangePath, reply("0^changed"));
    ASSERT_TRUE(press(QbMyEquList::kTagOk));
    ASSERT_TRUE(waitUntil([&] { return m_server.requestCount() == 2; }));
    // While the change is out the back key does nothing.
    platform::TestDriver::pressBack();
    EXPECT_TRUE(m_tags.empty());
    EXPECT_EQ(itemValue(11, "roleid"), 0);
    m_server.release(kChangePath);
    ASSERT_TRUE(waitUntil([&] { return !m_tags.empty(); }));
    EXPECT_EQ(onlyBody(kChangePath), "me@x.example^A1234567b^Wolves^7^ACC42^236^12^11^31^12^0^0^1^7^SN-42^0");
    // The result is 1000 plus the new item's id, here 1000 + 11. The next test gets 1000 for a
    // slot left empty.
    EXPECT_EQ(m_tags, std::vector<int> { 1011 });
    EXPECT_TRUE(removed());
    // The old item loses its roleid but keeps the role in roleidb. The new item takes over 31 and
    // 12, the same two values item 12 was built with.
    EXPECT_EQ(itemValue(12, "roleid"), 0);
    EXPECT_EQ(itemValue(12, "roleidb"), 31);
    EXPECT_EQ(itemValue(11, "roleid"), 31);
    EXPECT_EQ(itemValue(11, "roleoldid"), 12);
}

TEST_F(QbMyEquListTest, EmptyingTheSlotFreesOnlyTheOldItem)
{
    openSynced(12, items());
    m_server.reply(kChangePath, reply("0^changed"));
    ASSERT_TRUE(press(QbMyEquList::kTagClear));
    // Clearing sets the choice to 0 and the level label to "0" at once, but nothing is sent before
    // OK.
    EXPECT_EQ(m_list->getNowEquID(), 0);
    EXPECT_EQ(m_list->getPlusLabel(0)->getString(), "0");
    ASSERT_TRUE(press(QbMyEquList::kTagOk));
    ASSERT_TRUE(waitUntil([&] { return !m_tags.empty(); }));
    EXPECT_EQ(m_tags, std::vector<int> { 1000 });
    EXPECT_EQ(itemValue(12, "roleid"), 0);
    EXPECT_EQ(itemValue(12, "roleoldid"), 12);
}

TEST_F(QbMyEquListTest, OkWithTheSameItemClosesWithoutAsking)
{
    openSynced(12, items());
    ASSERT_TRUE(press(QbMyEquList::kTagOk));
    // No wait is needed, as the list closes during the press itself. The result 9 means nothing
    // was changed, and the single request counted below is the opening sync.
    EXPECT_EQ(m_tags, std::vector<int> { 9 });
    EXPECT_EQ(m_server.requestCount(), 1u);
}

TEST_F(QbMyEquListTest, LevelUpAsksOnceThenLevelsTheItemUp)
{
    // The first name holds markup characters on purpose. Five pieces cover the two that the
    // level-up will ask for, so the popup offers the level-up instead of refusing it.
    G_aOreDataM = { ore("Iron<b>", 5), ore("Gold", 9) };
    openSynced(12, items());
    // The fields after the title are the experience needed (120), the ore needs (2 of the first, 0
    // of the second) and the gains (5 and 6). An ore with a need of 0 is left out of the popup, so
    // Gold is not named there.
    m_server.reply(kLvupInfoPath, reply("0^t^120^2_0^5_6"));
    ASSERT_TRUE(press(QbMyEquList::kTagLvUp));
    ASSERT_TRUE(waitUntil([&] { return screentest::popupIn(m_list.get()) != nullptr; }));
    EXPECT_EQ(onlyBody(kLvupInfoPath), "me@x.example^A1234567b^Wolves^7^ACC42^236^12^1^SN-42^0^e");
    // The ore's name is escaped for the popup's markup.
    EXPECT_EQ(popupText(m_list.get()), "Need 120 exp; Iron&lt;b&gt; x2; gives v0+5,v1+6");
    EXPECT_TRUE(m_list->isPopShowing());
    // The back key answers the popup as its cancel button does; the list stays.
    platform::TestDriver::pressBack();
    EXPECT_TRUE(m_tags.empty());
    EXPECT_EQ(screentest::popupIn(m_list.get()), nullptr);
    EXPECT_FALSE(m_list->isPopShowing());
    // The stored needs show the popup again without asking.
    ASSERT_TRUE(press(QbMyEquList::kTagLvUp));
    ASSERT_NE(screentest::popupIn(m_list.get()), nullptr);
    // The two requests are the sync and the first question about the needs; the second press added
    // none.
    EXPECT_EQ(m_server.requestCount(), 2u);

    // The last field holds the ore counts after the level-up. They replace the stored ones: 5 and
    // 9 become 7 and 8, and the list does not subtract the 2 needed pieces itself.
    m_server.reply(kLvupPath, reply("0^Levelled^7_8"));
    screentest::pressPopupButton(screentest::popupIn(m_list.get()), 1);
    ASSERT_TRUE(waitUntil([&] { return info() == "Levelled"; }));
    // The level rises from 3 to 4, and the gains 5 and 6 from the earlier information reply end up
    // in "a" and "d".
    EXPECT_EQ(itemValue(12, "lv"), 4);
    EXPECT_EQ(itemValue(12, "a"), 5);
    EXPECT_EQ(itemValue(12, "d"), 6);
    EXPECT_EQ(QbFunc::G_getOreNum(0), 7);
    EXPECT_EQ(QbFunc::G_getOreNum(1), 8);
    EXPECT_EQ(m_list->getPlusLabel(0)->getString(), "4");
    EXPECT_EQ(m_list->getLvupNeeds().needExp, 0); // asked again at the next press
    ASSERT_TRUE(press(QbMyEquList::kTagClose));
    // After a level-up the list closes with 19, not with the 9 of a list closed by OK without a
    // change.
    EXPECT_EQ(m_tags, std::vector<int> { 19 });
}

TEST_F(QbMyEquListTest, TooLittleExperienceOffersOnlyOk)
{
    // Both needs are missed here: 1 piece of Iron against 2, and 10 experience against 120. That
    // makes the order of the two checks visible in the popup's text.
    G_aOreDataM = { ore("Iron", 1) };
    openSynced(12, items(10));
    m_server.reply(kLvupInfoPath, reply("0^t^120^2^1"));
    ASSERT_TRUE(press(QbMyEquList::kTagLvUp));
    ASSERT_TRUE(waitUntil([&] { return screentest::popupIn(m_list.get()) != nullptr; }));
    PopMsgLayer* popup = screentest::popupIn(m_list.get());
    // Too little experience wins over the short ore.
    EXPECT_EQ(popupText(m_list.get()), "Too little exp (120); Iron x2; v0+1");
    EXPECT_EQ(popup->getButtonCount(), 1);
    screentest::pressPopupButton(popup, 0);
    EXPECT_FALSE(m_list->isPopShowing());
    EXPECT_TRUE(m_list->getMainMenu()->getChildByTag(QbMyEquList::kTagClose) != nullptr);
}

TEST_F(QbMyEquListTest, FailedSyncEndsWithMinusOneFromItsTag9Button)
{
    // The popup shows the list's own text; the server's "down" does not appear in it.
    m_server.reply(kSyncPath, reply("8101^down"));
    openList(12);
    ASSERT_TRUE(waitUntil([&] { return screentest::popupIn(m_list.get()) != nullptr; }));
    EXPECT_EQ(popupText(m_list.get()), "Sync failed.");
    ASSERT_EQ(screentest::popupIn(m_list.get())->getMenuButton()->getChildrenCount(), 1u);
    screentest::pressPopupButton(screentest::popupIn(m_list.get()), 9);
    EXPECT_EQ(m_tags, std::vector<int> { -1 });
    EXPECT_TRUE(removed());
}

TEST_F(QbMyEquListTest, LateRepliesKeepWhatTheServerAppliedAndTouchNothing)
{
    // start opens the list and sends the request under test, and check looks at the records after
    // the late reply. Both run inside the loop below, where the reply for path is already being
    // held.
    struct Case {
        const char* name;
        const char* path;
        std::string reply;
        std::function<void()> start;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        { "sync", kSyncPath, syncReply(items()), [&] { openList(12); },
            [&] { EXPECT_EQ(G_aEquData.size(), 5u); } },
        { "change", kChangePath, reply("0^ok"),
            [&] {
                openSynced(12, items());
                m_list->buttonPlayerList1Callback(m_list->getRow(0));
                m_list->doSave();
            },
            [&] {
                EXPECT_EQ(itemValue(11, "roleid"), 31);
                EXPECT_EQ(itemValue(12, "roleid"), 0);
            } },
        { "level-up", kLvupPath, reply("0^up^3_4"),
            [&] {
                G_aOreDataM = { ore("Iron", 9), ore("Gold", 9) };
                // Only the level-up reply is held in this case. The information reply is served at
                // once, since the popup it opens has the button that starts the level-up.
                m_server.reply(kLvupInfoPath, reply("0^t^1^1^9"));
                openSynced(12, items());
                m_list->getLvUpEquInfo();
                // A failed ASSERT inside a lambda leaves only that lambda, so the loop carries on
                // with its own checks.
                ASSERT_TRUE(waitUntil([&] { return screentest::popupIn(m_list.get()) != nullptr; }));
                screentest::pressPopupButton(screentest::popupIn(m_list.get()), 1);
            },
            [&] {
                EXPECT_EQ(itemValue(12, "lv"), 4);
                EXPECT_EQ(itemValue(12, "a"), 9);
                EXPECT_EQ(QbFunc::G_getOreNum(1), 4);
            } },
        { "level-up information", kLvupInfoPath, reply("0^t^1^1^9"),
            [&] {
                openSynced(12, items());
                m_list->getLvUpEquInfo();
            },
            [&] { EXPECT_EQ(m_list->getLvupNeeds().needExp, 0); } },
        { "message", kMsgPath, reply("0^t^Hello"),
            [&] {
                openSynced(12, items());
                m_list->getHttpMsg();
            },
            [] {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The records are emptied before each case, so that a check cannot pass on items left over
        // from the case before.
        resetGlobalArrays();
        m_tags.clear();
        m_server.holdReply(c.path, c.reply);
        c.start();
        ASSERT_TRUE(waitUntil([&] { return m_list->isExchangeOut(); }));
        // Closed by its opener while the request is out.
        m_list->removeFromParent();
        m_server.release(c.path);
        // m_list keeps the list alive although it has no parent any more, so the reply still finds
        // its receiver. The label must go on saying "Waiting...", as the reply may change records
        // but no longer the screen.
        ASSERT_TRUE(waitUntil([&] { return !m_list->isExchangeOut(); }));
        c.check();
        EXPECT_TRUE(m_tags.empty());
        EXPECT_EQ(m_list->getInfoLabel()->getString(), "Waiting...");
        EXPECT_EQ(screentest::popupIn(m_list.get()), nullptr);
        m_list.reset();
    }
}

TEST_F(QbMyEquListTest, ExchangeFaults)
{
    auto state = [] { return qbtest::coreState() + records(); };
    // "Waiting..." counts as no text, so only a final message is reported. The null check covers
    // the time after finish has dropped the list.
    auto shownInfo = [&] {
        const std::string text = m_list ? info() : std::string();
        return text == "Waiting..." ? std::string() : text;
    };
    auto shownPopup = [&] { return m_list ? popupText(m_list.get()) : std::string(); };
    auto finish = [&] {
        if (m_list)
            m_list->removeFromParent();
        m_list.reset();
        m_tags.clear();
    };
    auto exchange = [&](const char* path, std::function<void()> start, std::function<std::string()> shown) {
        qbtest::ExchangeUnderTest test;
        test.path = path;
        // The sync is sent by opening the list, so its prepare step must not open one. The other
        // exchanges need a synced list first. path is captured by value because this function
        // outlives the call that builds it.
        test.prepare = [this, path] {
            resetGlobalArrays();
            if (std::string(path) != kSyncPath)
                openSynced(12, items());
        };
        test.start = std::move(start);
        test.state = state;
        test.shown = std::move(shown);
        test.relogins = [this] { return m_notice.relogin; };
        test.resyncs = [this] { return m_notice.sync; };
        test.finish = finish;
        return test;
    };
    using qbtest::Expect;
    using qbtest::Fault;
    // The rows come in by value and go back changed, so the calls can be chained without touching
    // the standard table.
    auto withRow
        = [](std::vector<qbtest::FaultRow> rows, Fault fault, Expect expect, const std::string& text) {
              for (qbtest::FaultRow& row : rows)
                  if (row.fault == fault)
                      row = { fault, expect, text };
              return rows;
          };
    // The level-up information and the message show the server's text for the special codes too.
    auto ownCodes = [&](std::vector<qbtest::FaultRow> rows) {
        for (Fault fault : { Fault::Code8055, Fault::Code9136, Fault::Code9133, Fault::Code9134 })
            rows = withRow(rows, fault, Expect::Failure, qbtest::kSpecialMessage);
        return rows;
    };
    auto without = [](std::vector<qbtest::FaultRow> rows, Fault fault) {
        std::erase_if(rows, [fault](const qbtest::FaultRow& row) { return row.fault == fault; });
        return rows;
    };
    {
        SCOPED_TRACE("qb_sh_equsync");
        // Every failure shows the same popup; a short success is a success (tested above).
        qbtest::ExchangeUnderTest sync = exchange(
            kSyncPath, [&] { openList(12); }, shownPopup);
        auto rows = without(qbtest::standardFaultRows("Sync failed.", ""), Fault::ShortReply);
        rows = withRow(rows, Fault::UnknownCode, Expect::Failure, "Sync failed.");
        qbtest::runExchangeFaults(m_server, sync, rows);
    }
    {
        SCOPED_TRACE("qb_sh_equchange");
        qbtest::ExchangeUnderTest change = exchange(
            kChangePath,
            [&] {
                // The slot is cleared first because saving with item 12 still chosen would close
                // the list without a request.
                m_list->clearShowingEqu();
                m_list->doSave();
            },
            shownInfo);
        qbtest::runExchangeFaults(m_server, change, qbtest::standardFaultRows("No reply.", "No reply."));
    }
    {
        SCOPED_TRACE("qb_sh_elvin");
        qbtest::ExchangeUnderTest info = exchange(
            kLvupInfoPath, [&] { m_list->getLvUpEquInfo(); }, shownInfo);
        // This reply breaks off after the experience, so the ore needs and the gains are missing.
        info.shortReply = "0^t^120";
        qbtest::runExchangeFaults(
            m_server, info, ownCodes(qbtest::standardFaultRows("No reply.", "No reply.")));
    }
    {
        SCOPED_TRACE("qb_sh_equlvup");
        qbtest::ExchangeUnderTest lvup = exchange(
            kLvupPath, [&] { m_list->doLvUpEqu(); }, shownInfo);
        qbtest::runExchangeFaults(m_server, lvup, qbtest::standardFaultRows("No reply.", "No reply."));
    }
    {
        SCOPED_TRACE("qb_sh_msg");
        qbtest::ExchangeUnderTest msg = exchange(
            kMsgPath, [&] { m_list->getHttpMsg(); }, shownPopup);
        // The message text is the third field, as in "0^t^Hello"; this reply ends before it.
        msg.shortReply = "0^t";
        qbtest::runExchangeFaults(
            m_server, msg, ownCodes(qbtest::standardFaultRows("No message.", "No message.")));
    }
}

TEST_F(QbMyEquListTest, SlotCaptionStaysInsideThePanel)
{
    QbMyEquList* list = openSynced(12, items());
    const platform::Label* caption = nullptr;
    for (platform::Node* child : list->getChildren()) {
        auto* label = dynamic_cast<platform::Label*>(child);
        if (label && label->getString() == "Slot: Helmet")
            caption = label;
    }
    ASSERT_NE(caption, nullptr);
    const platform::Rect panel = list->getSpriteBackGround()->getBoundingBox();
    // The caption must keep at least 24 units from the panel's left edge, while on the right it
    // may reach the edge but not cross it.
    EXPECT_GE(caption->getBoundingBox().getMinX(), panel.getMinX() + 24);
    EXPECT_LE(caption->getBoundingBox().getMaxX(), panel.getMaxX());
}
