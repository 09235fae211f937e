// The reserve-role list: paging, orders, the sheet, moves and deletes per from-flag and the three reserve
// exchanges.
#include "screens/QbYobiRoleList.h"

#include "TeamFixture.h"
#include "screens/QbPropertyV2.h"
#include "support/ExchangeFaults.h"

#include <gtest/gtest.h>

namespace {

// Tests of the reserve-role list as a child of m_opener. The list shows G_aRoleDataYobi, while
// moves and deletes must also reach G_aRoleDataDbYobi (the reserve) and G_aRoleDataLy (the resting
// roles), so most tests fill one of those two and copy it into the first.
class QbYobiRoleListTest : public TeamFixture {
protected:
    void TearDown() override
    {
        // Members are destroyed only after TearDown has run, so without this reset the list would
        // outlive the teardown of the base fixture.
        m_list.reset();
        TeamFixture::TearDown();
    }

    // The list as the home scene opens it, G_aRoleDataYobi filled first; open once settled.
    QbYobiRoleList* openList(int fromFlag, bool wait = true)
    {
        QbYobiRoleList* list = QbYobiRoleList::create("mg104.png");
        list->setFromFlag(fromFlag);
        list->setAlignX(1);
        list->setAlignY(1);
        list->setCallbackFunc([this](platform::Node* node) { m_tags.push_back(node->getTag()); });
        m_opener->addChild(list, 11);
        m_list = list;
        // Passing false returns while the list is still unfolding, which lets a test look at the
        // state before it accepts input.
        if (wait)
            settle();
        return list;
    }

    // n reserve roles with ids from 101, the level of each given by levelOf(i).
    static void fillReserve(RoleArray& list, int n, int flag = 0, int (*levelOf)(int) = nullptr)
    {
        // Ids follow the index, so a test can tell roles by position: n = 11 gives 101 to 111.
        // Without levelOf every role gets level 10.
        for (int i = 0; i < n; ++i)
            addRole(list, 101 + i, flag, 0, { { "m_nLevel", levelOf ? levelOf(i) : 10 } });
    }

    std::string info() const { return m_list->getInfoLabel()->getString(); }
    std::string pageText() const { return m_list->getPages().label()->getString(); }

    // The confirmation popup over the list, once its buttons show.
    PopMsgLayer* question() const { return popupIn(m_list.get()); }

    platform::RefPtr<QbYobiRoleList> m_list;
};

TEST_F(QbYobiRoleListTest, EmptyListShowsTheTextOfItsFromFlagAndNoPages)
{
    startTeams();
    const std::vector<std::pair<int, std::string>> cases { { 0, "row1207" }, { 9, "row1158" },
        { 68, "row1157" }, { 1, "row1207" } };
    // Matched to the cases by index. From-flag 1 expects the same title and the same empty text as
    // from-flag 0.
    const std::vector<std::string> titles { "row455", "row456", "row457", "row455" };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].first);
        m_tags.clear();
        QbYobiRoleList* list = openList(cases[i].first, false);
        // While it unfolds its info reads "test" and the back key does nothing.
        EXPECT_EQ(info(), "test");
        platform::TestDriver::pressBack();
        EXPECT_TRUE(m_tags.empty());
        settle();
        EXPECT_EQ(list->getTitleLabel()->getString(), titles[i]);
        EXPECT_EQ(info(), cases[i].second);
        EXPECT_EQ(pageText(), "0/0");
        EXPECT_FALSE(list->getPages().nextButton()->isEnabled());
        EXPECT_FALSE(list->getPages().prevButton()->isEnabled());
        for (int row = 0; row < QbYobiRoleList::kRows; ++row) {
            EXPECT_FALSE(list->getRow(row)->isEnabled());
            EXPECT_FALSE(list->getMoveButton(row)->isVisible());
            EXPECT_FALSE(list->getDeleteButton(row)->isVisible());
        }
        platform::TestDriver::stepFrames(1);
        platform::TestDriver::pressBack();
        // The earlier press during unfolding must leave no trace: exactly one closing tag is
        // reported, from this second press.
        EXPECT_EQ(m_tags, (std::vector<int> { 9 }));
    }
}

TEST_F(QbYobiRoleListTest, ElevenRolesMakeTwoPagesAndMovingTheLastGoesBackToPageOne)
{
    startTeams();
    fillReserve(G_aRoleDataDbYobi, 11);
    // Copying the array copies the references, so both lists hold the same eleven role objects.
    G_aRoleDataYobi = G_aRoleDataDbYobi;
    QbYobiRoleList* list = openList(0);
    // A page shows ten rows, so eleven roles need a second page holding only the role at index 10.
    EXPECT_EQ(pageText(), "1/2");
    EXPECT_TRUE(list->getPages().nextButton()->isEnabled());
    EXPECT_FALSE(list->getPages().prevButton()->isEnabled());
    tap(list->getPages().nextButton());
    EXPECT_EQ(list->getPageNo(), 2);
    EXPECT_EQ(pageText(), "2/2");
    EXPECT_TRUE(list->getRow(0)->isEnabled());
    EXPECT_TRUE(list->getMoveButton(0)->isVisible());
    for (int row = 1; row < QbYobiRoleList::kRows; ++row) {
        EXPECT_FALSE(list->getRow(row)->isEnabled()) << row;
        EXPECT_FALSE(list->getMoveButton(row)->isVisible()) << row;
    }
    // The rows of absent entries stay off when re-checked on this page.
    list->setListBtn2EnableAuto(1);
    EXPECT_FALSE(list->getRow(1)->isEnabled());

    // Row 0 of page 2 is index 10, the role with id 111. The tap only opens the question; the
    // request goes out after its button 1 is pressed.
    tap(list->getMoveButton(0));
    PopMsgLayer* popup = question();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getMsgList().front()->getRawText(), "row912");
    EXPECT_EQ(popup->getButtonCount(), 2);
    m_server.reply(kToLyPath, reply("0^moved"));
    pressPopupButton(popup, 1);
    ASSERT_TRUE(waitUntil([&] { return !list->isExchangeOut(); }));
    // The second field is the fight number the role is to get: 9 sends it to rest, and the move
    // back further down sends 0.
    EXPECT_EQ(onlyBody(kToLyPath), std::string(kHead) + "111^9^0" + kTail);
    ASSERT_EQ(G_aRoleDataLy.size(), 1u);
    EXPECT_EQ(G_aRoleDataLy[0]->getValueByNo(QbRoleData::kID), 111);
    EXPECT_EQ(G_aRoleDataLy[0]->getFightNo(0), 9);
    EXPECT_EQ(G_aRoleDataYobi.size(), 10u);
    // The role must leave the shown list and the reserve behind it, or it would come back the next
    // time the list is opened.
    EXPECT_EQ(ids(G_aRoleDataDbYobi), ids(G_aRoleDataYobi));
    // Ten roles fill one page exactly, so page 2 no longer exists and the list has to step back.
    EXPECT_EQ(list->getPageNo(), 1);
    EXPECT_EQ(pageText(), "1/1");
    EXPECT_TRUE(list->isBackEnabled());
}

TEST_F(QbYobiRoleListTest, TheSameOrderTwiceTurnsTheDirectionAndEveryOrderShowsPageOne)
{
    startTeams();
    // 7 and 11 share no factor, so the eleven levels are 1 to 11 without a tie, in the order 1, 8,
    // 4, 11, 7, 3, 10, 6, 2, 9, 5. Neither direction is in place beforehand, so each sort has to
    // do real work.
    fillReserve(G_aRoleDataYobi, 11, 0, [](int i) { return (i * 7) % 11 + 1; });
    QbYobiRoleList* list = openList(0);
    // Leaves page 1 first, so that the page check after the sort proves a jump back.
    tap(list->getPages().nextButton());
    auto levels = [] {
        std::vector<int> out;
        for (const auto& role : G_aRoleDataYobi)
            out.push_back(role->getValueByNo(QbRoleData::kLevel));
        return out;
    };
    // Builds the expected sequence from the levels the array holds at the time of the call.
    auto sorted = [&](bool descending) {
        std::vector<int> out = levels();
        std::sort(out.begin(), out.end());
        if (descending)
            std::reverse(out.begin(), out.end());
        return out;
    };
    auto order = [&](int i) { tap(list->getMainMenu()->getChildByTag(QbYobiRoleList::kTagFirstOrder + i)); };
    order(1); // a new key keeps the starting direction: descending
    EXPECT_EQ(levels(), sorted(true));
    EXPECT_EQ(list->getPageNo(), 1);
    EXPECT_EQ(list->getOrderLabel()->getString(), "[O1down]");
    order(1);
    EXPECT_EQ(levels(), sorted(false));
    EXPECT_EQ(list->getOrderLabel()->getString(), "[O1up]");
    order(2); // another order keeps the direction
    EXPECT_EQ(list->getOrderDesc(), 0);
    EXPECT_EQ(list->getOrderKey(), 6);
    // From the start, a first press on order 0 sorts ascending.
    m_list->removeFromParent();
    // The new list does not take over the direction of the removed one. Here the first press
    // already turns the starting descending direction, unlike the first press on order 1 above.
    QbYobiRoleList* fresh = openList(0);
    tap(fresh->getMainMenu()->getChildByTag(QbYobiRoleList::kTagFirstOrder));
    EXPECT_EQ(fresh->getOrderDesc(), 0);
}

TEST_F(QbYobiRoleListTest, ARoleSentToRestAndBroughtBackEndsInTheReserveOnce)
{
    startTeams();
    fillReserve(G_aRoleDataDbYobi, 2);
    QbRoleData* role = G_aRoleDataDbYobi[0].get();
    m_server.reply(kToLyPath, reply("0^moved"));
    // Each time the list is opened as the home scene opens it: from-flag 0 on a copy of the
    // reserve, 9 on a copy of the resting roles.
    for (int fromFlag : { 0, 9 }) {
        SCOPED_TRACE(fromFlag);
        // First pass: 101 leaves the reserve {101, 102} for the resting list. Second pass: the
        // resting list {101} is shown and 101 is appended to the reserve {102}, which gives {102,
        // 101}.
        G_aRoleDataYobi = fromFlag == 0 ? G_aRoleDataDbYobi : G_aRoleDataLy;
        QbYobiRoleList* list = openList(fromFlag);
        tap(list->getMoveButton(0));
        pressPopupButton(question(), 1);
        ASSERT_TRUE(waitUntil([&] { return !list->isExchangeOut(); }));
        m_list->removeFromParent();
    }
    EXPECT_TRUE(G_aRoleDataLy.empty());
    EXPECT_EQ(ids(G_aRoleDataDbYobi), (std::vector<int> { 102, 101 }));
    // Comparing addresses shows that the same object travelled both ways instead of being replaced
    // by a copy; its fight number is back at 0 as well.
    EXPECT_EQ(G_aRoleDataDbYobi[1].get(), role);
    EXPECT_EQ(role->getFightNo(0), 0);
    // The fight-team editor offers it again as a reserve role.
    team::openWorkingCopy(1);
    EXPECT_EQ(ids(G_aRoleDataYobi), (std::vector<int> { 102, 101 }));
}

TEST_F(QbYobiRoleListTest, MoveAndDeleteFromTheOtherListAndTheFirstRoleStays)
{
    startTeams();
    // Gives the role total a known start, so the single delete below must bring it to 11 while the
    // move leaves it alone.
    shQbEvn.setIntegerForKey("AM_TOTALROLE", 12);
    addRole(G_aRoleDataLy, 1, 9, 9);
    addRole(G_aRoleDataLy, 41, 9, 9);
    addRole(G_aRoleDataLy, 42, 9, 9);
    G_aRoleDataYobi = G_aRoleDataLy;
    QbYobiRoleList* list = openList(9);
    EXPECT_TRUE(list->getDeleteButton(0)->isVisible());

    // The army's first role: the question offers only the back button.
    tap(list->getDeleteButton(0));
    PopMsgLayer* refusal = question();
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->getMsgList().front()->getRawText(), "The first role stays");
    EXPECT_EQ(refusal->getButtonCount(), 1);
    pressPopupButton(refusal, 0);
    EXPECT_TRUE(list->isBackEnabled());
    // -1 means no row is selected. The refused question must give up its selection so that the
    // next tap starts afresh.
    EXPECT_EQ(list->getSelRow(), -1);

    // Row 1 is role 41. Once it has moved, 42 takes its place in row 1, which is why the delete
    // further down taps the same row number.
    tap(list->getMoveButton(1));
    m_server.reply(kToLyPath, reply("0^moved"));
    pressPopupButton(question(), 1);
    ASSERT_TRUE(waitUntil([&] { return !list->isExchangeOut(); }));
    EXPECT_EQ(lastBody(kToLyPath), std::string(kHead) + "41^0^0" + kTail);
    EXPECT_EQ(ids(G_aRoleDataDbYobi), (std::vector<int> { 41 }));
    EXPECT_EQ(G_aRoleDataDbYobi[0]->getFightNo(0), 0);
    EXPECT_EQ(ids(G_aRoleDataLy), (std::vector<int> { 1, 42 }));

    tap(list->getDeleteButton(1));
    PopMsgLayer* ask = question();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->getMsgList().front()->getRawText(), "row914");
    m_server.reply(kDelRolePath, reply("0^deleted"));
    pressPopupButton(ask, 1);
    ASSERT_TRUE(waitUntil([&] { return !list->isExchangeOut(); }));
    EXPECT_EQ(onlyBody(kDelRolePath), std::string(kHead) + "42" + kTail);
    EXPECT_EQ(ids(G_aRoleDataLy), (std::vector<int> { 1 }));
    EXPECT_EQ(ids(G_aRoleDataYobi), (std::vector<int> { 1 }));
    EXPECT_EQ(shQbEvn.getIntegerForKey("AM_TOTALROLE"), 11);
    // The move and the delete together raise a single header notice.
    EXPECT_EQ(m_notice.headers, (std::vector<int> { 8 }));
    EXPECT_FALSE(list->getRow(1)->isEnabled());
}

TEST_F(QbYobiRoleListTest, ARefusedMoveShowsTheServerTextAndKeepsEveryList)
{
    startTeams();
    fillReserve(G_aRoleDataDbYobi, 2);
    G_aRoleDataYobi = G_aRoleDataDbYobi;
    QbYobiRoleList* list = openList(0);
    tap(list->getMoveButton(0));
    // A code other than 0 refuses the move, and the second field is the text the player gets to
    // see. The lists change only on success, so both keep their two roles.
    m_server.reply(kToLyPath, reply("8100^Busy now"));
    pressPopupButton(question(), 1);
    ASSERT_TRUE(waitUntil([&] { return !list->isExchangeOut(); }));
    EXPECT_EQ(info(), "Busy now");
    EXPECT_EQ(ids(G_aRoleDataYobi), (std::vector<int> { 101, 102 }));
    EXPECT_EQ(ids(G_aRoleDataDbYobi), (std::vector<int> { 101, 102 }));
    EXPECT_TRUE(G_aRoleDataLy.empty());
    EXPECT_TRUE(list->isBackEnabled());
    EXPECT_FALSE(list->isPopShowing());
    // The list load shows its own failure text for the same code.
    m_server.reply(kRoleListPath, reply("8100^Busy now"));
    // The load has no button in this list, so the test calls it directly.
    list->getRoleListFromNet();
    ASSERT_TRUE(waitUntil([&] { return !list->isExchangeOut(); }));
    EXPECT_EQ(info(), "No reply.");
    EXPECT_EQ(pageText(), "0/0"); // the count is gone; the rows keep what they showed
    EXPECT_EQ(list->getRoleCount(), 0);
}

TEST_F(QbYobiRoleListTest, CityTeamsAreViewOnlyAndNamedWithTheirCity)
{
    startTeams();
    G_aCityData.push_back(makeRecord<QbCityData>());
    G_aCityData.push_back(makeRecord<QbCityData>());
    // The flag carries both task and city: 1002 is 1000 + 2 for an attack on city 2, and 101 is
    // 100 + 1 for a guard of city 1. 1068 names city 68, but only two records exist, so that row
    // falls back to the plain role name.
    addRole(G_aRoleDataYobi, 51, 1002, 0); // attacks city 2 (index 1)
    addRole(G_aRoleDataYobi, 52, 101, 0); // guards city 1 (index 0)
    addRole(G_aRoleDataYobi, 53, 1068, 0); // a city the records do not have
    QbYobiRoleList* list = openList(68);
    const std::string city2 = G_aCityData[1]->getCityNameWithLang(1);
    const std::string city1 = G_aCityData[0]->getCityNameWithLang(1);
    EXPECT_EQ(rowLabel(list->getRow(0), rolerows::kTagName), "Role 1 attacks " + city2);
    EXPECT_EQ(rowLabel(list->getRow(1), rolerows::kTagName), "Role 1 guards " + city1);
    EXPECT_EQ(rowLabel(list->getRow(2), rolerows::kTagName), "Role 1");
    // The rows stay enabled so a role can still be looked at; only the buttons that would change
    // it are hidden.
    for (int row = 0; row < 3; ++row) {
        EXPECT_TRUE(list->getRow(row)->isEnabled());
        EXPECT_FALSE(list->getMoveButton(row)->isVisible());
        EXPECT_FALSE(list->getDeleteButton(row)->isVisible());
    }
}

TEST_F(QbYobiRoleListTest, RowOpensTheSheetBesideTheListAndOneBackClosesOnlyTheSheet)
{
    startTeams();
    fillReserve(G_aRoleDataYobi, 11);
    QbYobiRoleList* list = openList(0);
    tap(list->getPages().nextButton());
    tap(list->getRow(0));
    // The sheet is added to m_opener as a sibling of the list, so it is found by type among the
    // children. The reference keeps it alive for the parent check after it has closed.
    platform::RefPtr<QbPropertyV2> sheet;
    for (platform::Node* child : m_opener->getChildren())
        if (auto* found = dynamic_cast<QbPropertyV2*>(child))
            sheet = found;
    ASSERT_NE(sheet.get(), nullptr);
    EXPECT_EQ(sheet->m_nSheetType, 2);
    EXPECT_EQ(sheet->getRole()->m_nID, 111);
    // The slot holds the index in the whole array, not the row: page 2, row 0 is 1 * 10 + 0 = 10.
    EXPECT_EQ(QbFunc::getGInt(IntSlot::PropertyRoleIndex), 10);
    EXPECT_FALSE(list->isVisible());
    settle();
    platform::TestDriver::pressBack();
    EXPECT_EQ(sheet->getParent(), nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(list->isBackEnabled());
    // No tag means the back key was used up by the sheet. The list must not take the same press as
    // its own and close too.
    EXPECT_TRUE(m_tags.empty());
    EXPECT_EQ(list->getPageNo(), 2);
}

TEST_F(QbYobiRoleListTest, ListLoadReadsRolesUntilOneDoesNotReadAndReplacesTheSameRole)
{
    startTeams();
    // Kept only to compare addresses later: the load must put a new object in place of this one.
    QbRoleData* old = addRole(G_aRoleDataYobi, 61, 0, 0, { { "m_nLevel", 3 } });
    QbYobiRoleList* list = openList(0);
    const std::string fresh = roleText({ { "m_nID", 61 }, { "m_nOldID", 2 }, { "m_nLevel", 33 } });
    const std::string other = roleText({ { "m_nID", 62 }, { "m_nOldID", 3 } });
    // Three roles are announced, separated by '#', but "1_2_3" does not read as a role. Reading
    // stops there and the two roles before it are kept.
    m_server.reply(kRoleListPath, reply("0^ok^3^" + fresh + "#" + other + "#1_2_3"));
    list->getRoleListFromNet();
    EXPECT_EQ(info(), "Saving...");
    ASSERT_TRUE(waitUntil([&] { return !list->isExchangeOut(); }));
    EXPECT_EQ(onlyBody(kRoleListPath), std::string(kHead) + "0^1^0^1" + kTail);
    // Role 61 is already in the array, so the loaded one takes over its position instead of being
    // appended a second time.
    EXPECT_EQ(ids(G_aRoleDataYobi), (std::vector<int> { 61, 62 }));
    EXPECT_NE(G_aRoleDataYobi[0].get(), old);
    EXPECT_EQ(G_aRoleDataYobi[0]->getValueByNo(QbRoleData::kLevel), 33);
    // This is the count the server announced, not the size of the array, which is 2 here.
    EXPECT_EQ(list->getRoleCount(), 3);
    EXPECT_EQ(rowLabel(list->getRow(1), rolerows::kTagName), "Role 3");

    // A count of 0 appends nothing and shows the empty-list text.
    m_server.reply(kRoleListPath, reply("0^ok^0"));
    list->getRoleListFromNet();
    ASSERT_TRUE(waitUntil([&] { return !list->isExchangeOut(); }));
    // The roles of the earlier load stay in the array although the list now shows its empty text.
    EXPECT_EQ(G_aRoleDataYobi.size(), 2u);
    EXPECT_EQ(info(), "row1207");
}

TEST_F(QbYobiRoleListTest, DeletingARoleOtherListsHoldLeavesThemWhole)
{
    startTeams();
    addRole(G_aRoleDataLy, 41, 9, 9, { { "m_nLevel", 17 } });
    G_aRoleDataYobi = G_aRoleDataLy;
    // All three arrays now share one role object. Deleting takes it out of the resting and the
    // shown list, but this reference must keep it alive, or reading its level through held at the
    // end would touch freed memory.
    G_aRoleDataTemp = G_aRoleDataLy; // a working list that still holds it
    QbRoleData* held = G_aRoleDataLy[0].get();
    QbYobiRoleList* list = openList(9);
    tap(list->getDeleteButton(0));
    m_server.reply(kDelRolePath, reply("0^deleted"));
    pressPopupButton(question(), 1);
    ASSERT_TRUE(waitUntil([&] { return !list->isExchangeOut(); }));
    EXPECT_TRUE(G_aRoleDataLy.empty());
    EXPECT_TRUE(G_aRoleDataYobi.empty());
    ASSERT_EQ(G_aRoleDataTemp.size(), 1u);
    EXPECT_EQ(G_aRoleDataTemp[0].get(), held);
    EXPECT_EQ(held->getValueByNo(QbRoleData::kLevel), 17);
}

TEST_F(QbYobiRoleListTest, ReserveExchangeFaultsKeepEveryList)
{
    startTeams();
    // Writes the core state and the three lists as one string, so a single comparison finds a
    // lost, added, reordered or moved role. A role with id 101 and fight number 9 appears as
    // "101:9,".
    auto lists = [] {
        std::string text = qbtest::coreState();
        for (const RoleArray* list : { &G_aRoleDataYobi, &G_aRoleDataDbYobi, &G_aRoleDataLy }) {
            text += "|";
            for (const auto& role : *list)
                text += std::to_string(role->getValueByNo(QbRoleData::kID)) + ":"
                    + std::to_string(role->getFightNo(0)) + ",";
        }
        return text;
    };
    // "Saving..." only says that the exchange is running, so it counts as nothing shown yet.
    auto shown = [&] {
        const std::string text = info();
        return text == "Saving..." ? std::string() : text;
    };
    int closed = 0;
    // Ends a row in one of two ways: the list has already closed itself with tag 9, which is
    // counted, or it is still open and is removed here. Clearing the tags keeps one row from
    // counting for the next.
    auto finish = [&] {
        if (!m_tags.empty()) {
            EXPECT_EQ(m_tags, (std::vector<int> { 9 }));
            ++closed;
        } else {
            m_list->removeFromParent();
        }
        m_tags.clear();
    };
    // Rebuilds everything for each row, so no fault starts from lists an earlier one touched. The
    // source is the resting list for from-flag 9 and the reserve otherwise.
    auto prepare = [&](int fromFlag, int tag) {
        resetGlobalArrays();
        RoleArray& source = fromFlag == 9 ? G_aRoleDataLy : G_aRoleDataDbYobi;
        fillReserve(source, 2, fromFlag);
        G_aRoleDataYobi = source;
        openList(fromFlag);
        // A tag of -1 stands for the list load, which needs no row button and no question.
        if (tag >= 0)
            tap(m_list->getListMenu()->getChildByTag(tag));
    };
    struct Exchange {
        const char* name;
        const char* path;
        int fromFlag;
        int button;
        std::string unknownText;
    };
    const std::vector<Exchange> exchanges {
        { "qb_sh_toly", kToLyPath, 0, QbYobiRoleList::kTagFirstMove, qbtest::kRefusedMessage },
        { "qb_sh_delrole", kDelRolePath, 9, QbYobiRoleList::kTagFirstDelete + 1, qbtest::kRefusedMessage },
        { "qb_sh_yobilist", kRoleListPath, 0, -1, "No reply." },
    };
    for (const Exchange& e : exchanges) {
        SCOPED_TRACE(e.name);
        closed = 0;
        qbtest::ExchangeUnderTest exchange;
        exchange.path = e.path;
        // Both replies report success but stop too early: the load announces two roles and carries
        // none, while a move or delete gets the bare code without its text field.
        exchange.shortReply = e.button < 0 ? "0^ok^2" : "0";
        exchange.prepare = [&] { prepare(e.fromFlag, e.button); };
        exchange.start = [&] {
            if (e.button < 0)
                m_list->getRoleListFromNet();
            else
                pressPopupButton(question(), 1);
        };
        exchange.state = lists;
        exchange.shown = shown;
        exchange.relogins = [&] { return m_notice.relogin; };
        exchange.resyncs = [&] { return m_notice.sync; };
        exchange.finish = finish;
        auto rows = qbtest::standardFaultRows("No reply.", "No reply.");
        // The table is shared by the three exchanges, but their answer to an unknown code differs:
        // a move or delete shows the server's text, the load its own "No reply.".
        for (qbtest::FaultRow& row : rows)
            if (row.fault == qbtest::Fault::UnknownCode)
                row.shownText = e.unknownText;
        qbtest::runExchangeFaults(m_server, exchange, rows);
        // Two rows of the fault table close the list, for each of the three exchanges; the counter
        // is reset at the top of the loop.
        EXPECT_EQ(closed, 2);
    }
}

} // namespace
