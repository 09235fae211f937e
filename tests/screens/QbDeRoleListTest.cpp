// The defence-team editor: the list reply and its placement, the entry-mode rule, moves, take-out, the sheet
// and the save.
#include "screens/QbDeRoleList.h"

#include "TeamFixture.h"
#include "screens/QbPropertyV2.h"
#include "support/ExchangeFaults.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// Runs the defence-team editor against the test server and reads results back from getPosIndex(),
// the row labels, popups, request bodies and the tags collected in m_tags. openEditor() queues a
// list reply, adds the editor to m_opener and waits until the exchange is over; the tests then tap
// buttons on it. Roles live in the global G_aRoleDataDef and the entry mode in QbFunc::G_nFmMode,
// so a test calls startTeams() and sets the mode it depends on before it opens the editor.
class QbDeRoleListTest : public TeamFixture {
protected:
    void TearDown() override
    {
        // The fixture object outlives TearDown(), and this member with it, so the reference is
        // given up by hand before the base class takes its own state down.
        m_editor.reset();
        TeamFixture::TearDown();
    }

    // A defence record text: fight flag 2 unless given.
    static std::string defence(int id, int fightNo, int flag = 2, int oldId = 1)
    {
        // Level 12 is fixed here and comes back as "Lv12" in the placement test; oldId decides the
        // shown name.
        return roleText({ { "m_nID", id }, { "m_nFightFlag", flag }, { "m_nFightNo", fightNo },
            { "m_nOldID", oldId }, { "m_nLevel", 12 } });
    }

    // Opens the editor; with a reply, waits for the list exchange to be answered.
    QbDeRoleList* openEditor(const std::string& listReply = "")
    {
        // An empty listReply queues nothing and skips the wait below. The fault test needs that
        // form, because the exchange runner drives the server's answer itself.
        if (!listReply.empty())
            m_server.reply(kRoleListPath, reply(listReply));
        QbDeRoleList* editor = QbDeRoleList::create("mg011.png");
        editor->setAlignX(1);
        editor->setAlignY(1);
        editor->setCallbackFunc([this](platform::Node* node) { m_tags.push_back(node->getTag()); });
        m_opener->addChild(editor, 11);
        // Loops open several editors in one test; replacing the reference makes info() read the
        // latest one.
        m_editor = editor;
        if (!listReply.empty()) {
            settle();
            EXPECT_TRUE(waitUntil([editor] { return !editor->isExchangeOut(); }));
        }
        return editor;
    }

    // Two defence roles at positions 1 and 2 (ids 21 and 22).
    QbDeRoleList* openWithTwo()
    {
        // Fields are parted by ^ and records by #, with the record count, 2, in the third field.
        // Role 21 becomes list index 0 and role 22 index 1, so the positions start as { 0, 1, -1,
        // -1, -1 }.
        return openEditor("0^ok^2^" + defence(21, 1) + "#" + defence(22, 2, 2, 3));
    }

    // Needs an open editor: m_editor is dereferenced without a test, so callers that may run
    // earlier check it first.
    std::string info() const { return m_editor->getInfoLabel()->getString(); }

    platform::RefPtr<QbDeRoleList> m_editor;
};

// getPosIndex() holds for a position the index of a role in G_aRoleDataDef, or -1 when empty.
// Fight number n belongs at position n - 1: role 35 has list index 2 and number 5, so position 4
// holds 2.
TEST_F(QbDeRoleListTest, ListReplyPlacesDefenceRolesByFightNumberOneToFive)
{
    startTeams();
    // INT_MIN is the hard case for a range rule: taking 1 from it before testing the range would
    // overflow.
    const std::string roles = defence(30, 0) + "#" + defence(31, 1) + "#" + defence(35, 5) + "#"
        + defence(36, 6) + "#" + defence(43, 3, 3) + "#" + defence(41, 1, 2, 4) + "#" + defence(44, INT_MIN);
    QbDeRoleList* editor = openEditor("0^ok^7^" + roles);
    EXPECT_EQ(onlyBody(kRoleListPath), std::string(kHead) + "2^0^0^1" + kTail);
    EXPECT_EQ(editor->getTitleLabel()->getString(), "title419");
    EXPECT_EQ(ids(G_aRoleDataDef), (std::vector<int> { 30, 31, 35, 36, 43, 41, 44 }));
    // 0, 6 and the lowest number have no place, the fight flag 3 record none either; a later
    // 1 takes position 0.
    EXPECT_EQ(editor->getPosIndex(), (team::PositionIndexes { 5, -1, -1, -1, 2 }));
    // Of the seven records just number 41 carries old id 4, so this name shows that the later
    // record replaced role 31 in the row itself and not merely in the index table.
    EXPECT_EQ(rowLabel(editor->getRow(0), rolerows::kTagName), "Role 4");
    EXPECT_EQ(rowLabel(editor->getRow(0), rolerows::kTagLevel), "Lv12");
    EXPECT_EQ(rowLabel(editor->getRow(2), rolerows::kTagName), "");
    EXPECT_FALSE(editor->getRow(2)->isEnabled());
    // An empty row is disabled, yet its change button stays, since that is the way to fill the
    // place.
    EXPECT_TRUE(editor->getChangeButton(2)->isVisible());
    EXPECT_EQ(info(), "");
    // Right after filling the figure is at full HP, so both numbers are the maximum.
    const std::string hp = rowLabel(editor->getRow(4), rolerows::kTagHp);
    // Taking the maximum from the text keeps the test free of the HP formula. Without a slash,
    // npos + 1 wraps to 0, the whole text is taken and the comparison below fails as it should.
    const std::string maximum = hp.substr(hp.find('/') + 1);
    EXPECT_EQ(hp, "H" + maximum + "/" + maximum);
}

TEST_F(QbDeRoleListTest, ReloadReleasesTheOldListButNotWhatOtherListsHold)
{
    startTeams();
    QbRoleData* old = addRole(G_aRoleDataDef, 21, 2, 1, { { "m_nLevel", 23 } });
    // Both lists now refer to the same record. This second reference is also what keeps the raw
    // pointer old valid after the reload empties G_aRoleDataDef.
    G_aRoleDataTemp = G_aRoleDataDef; // the fight-team editor's working copy of code 2
    QbDeRoleList* editor = openEditor("0^ok^0");
    EXPECT_TRUE(G_aRoleDataDef.empty());
    EXPECT_EQ(info(), "row1223");
    for (int pos = 0; pos < team::kPositions; ++pos)
        EXPECT_FALSE(editor->getRow(pos)->isEnabled()) << pos;
    // Stops the test here if the list is empty, because the next line indexes it.
    ASSERT_EQ(G_aRoleDataTemp.size(), 1u);
    EXPECT_EQ(G_aRoleDataTemp[0].get(), old);
    EXPECT_EQ(old->getValueByNo(QbRoleData::kLevel), 23);
}

TEST_F(QbDeRoleListTest, OutsideEntryModeOneEveryEditRefusesWithAMessage)
{
    startTeams();
    QbFunc::G_nFmMode = 0;
    // A stored tactic of 0 gives the later step to tactic 1 a known start.
    shQbEvn.setIntegerForKey("ARMY_P11", 0);
    QbDeRoleList* editor = openWithTwo();
    const team::PositionIndexes loaded = editor->getPosIndex();
    // The buttons belong to positions 0 and 1, which hold roles, so an edit that slipped through
    // would show up as a change against loaded.
    for (platform::MenuItemSprite* button :
        { editor->getRow(0), editor->getUpButton(0), editor->getDownButton(1), editor->getChangeButton(0) }) {
        SCOPED_TRACE(button->getTag());
        tap(button);
        PopMsgLayer* popup = popupIn(editor);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getMsgList().front()->getRawText(), "Only in the other mode");
        EXPECT_TRUE(editor->isPopShowing());
        // The popup is closed before the next button is tapped, so that popupIn() finds the new
        // message and not the last one.
        pressPopupButton(popup, 0);
        EXPECT_FALSE(editor->isPopShowing());
        EXPECT_EQ(editor->getPosIndex(), loaded);
    }
    // The tactic, OK and back still work.
    tap(editor->getButton(QbDeRoleList::kTagNextTactic));
    EXPECT_EQ(editor->getTactic(), 1);
    tap(editor->getButton(QbDeRoleList::kTagBack));
    EXPECT_EQ(m_tags, (std::vector<int> { 9 }));
}

TEST_F(QbDeRoleListTest, MovesAndTakeOutInEntryModeOne)
{
    startTeams();
    QbFunc::G_nFmMode = 1;
    QbDeRoleList* editor = openWithTwo();
    // Up from the first position wraps round to the last: index 0 goes to position 4 and the -1
    // there comes back to position 0.
    tap(editor->getUpButton(0)); // position 0 with position 4
    EXPECT_EQ(editor->getPosIndex(), (team::PositionIndexes { -1, 1, -1, -1, 0 }));
    tap(editor->getDownButton(1)); // next to an empty place: the role moves there
    EXPECT_EQ(editor->getPosIndex(), (team::PositionIndexes { -1, -1, 1, -1, 0 }));
    EXPECT_FALSE(editor->getRow(1)->isEnabled());
    EXPECT_TRUE(editor->getRow(2)->isEnabled());

    tap(editor->getChangeButton(4));
    PopMsgLayer* ask = popupIn(editor);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->getMsgList().front()->getRawText(), "row1225");
    EXPECT_EQ(ask->getButtonCount(), 2);
    // Button 1 of the two confirms the question; position 4 held index 0, which is role 21.
    pressPopupButton(ask, 1);
    // Taking out sets the position to -1 and leaves the list its full length. Shortening the list
    // would shift the indexes the other positions hold, such as the 1 at position 2.
    EXPECT_EQ(editor->getPosIndex(), (team::PositionIndexes { -1, -1, 1, -1, -1 }));
    EXPECT_EQ(ids(G_aRoleDataDef), (std::vector<int> { 21, 22 })); // taken out to no list
    EXPECT_TRUE(editor->isBackEnabled());
}

TEST_F(QbDeRoleListTest, TakingOutARoleWithoutAnIdOnlyExplains)
{
    startTeams();
    QbFunc::G_nFmMode = 1;
    QbDeRoleList* editor = openEditor("0^ok^1^" + defence(0, 1));
    tap(editor->getChangeButton(0));
    PopMsgLayer* popup = popupIn(editor);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getMsgList().front()->getRawText(), "row1204");
    EXPECT_EQ(popup->getButtonCount(), 1);
    pressPopupButton(popup, 0);
    // The 0 is the list index of the role still in place; an emptied position would read -1.
    EXPECT_EQ(editor->getPosIndex()[0], 0);
}

TEST_F(QbDeRoleListTest, SheetAnswersOtherThanCloseTakeTheRoleOut)
{
    startTeams();
    QbFunc::G_nFmMode = 1;
    QbDeRoleList* editor = openWithTwo();
    // The order matters: close leaves role 22 at position 1 for the second round, while 88 empties
    // that position.
    for (int answer : { QbPropertyV2::kTagClose, 88 }) {
        SCOPED_TRACE(answer);
        tap(editor->getRow(1));
        // The sheet is a child of m_opener beside the editor, not inside it. Holding a reference
        // keeps it valid while closeQb() runs.
        platform::RefPtr<QbPropertyV2> sheet;
        for (platform::Node* child : m_opener->getChildren())
            if (auto* found = dynamic_cast<QbPropertyV2*>(child))
                sheet = found;
        ASSERT_NE(sheet.get(), nullptr);
        EXPECT_EQ(sheet->m_nSheetType, 1);
        EXPECT_EQ(sheet->getFromFlag(), 2);
        EXPECT_EQ(sheet->getRole()->m_nID, 22);
        EXPECT_FALSE(editor->isVisible());
        sheet->closeQb(answer);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_TRUE(editor->isBackEnabled());
        EXPECT_EQ(editor->getPosIndex()[1], answer == QbPropertyV2::kTagClose ? 1 : -1);
    }
}

TEST_F(QbDeRoleListTest, SaveReportsEightForALineUpAndNineForTheTacticAlone)
{
    startTeams();
    QbFunc::G_nFmMode = 1;
    shQbEvn.setIntegerForKey("ARMY_P11", 3);
    struct Case {
        const char* name;
        bool move;
        bool tactic;
        std::string fields; // fields 7 to 9 of the save
        int tag;
    };
    // The middle field lists role ids by position, -1 for an empty one. Moving position 0 down
    // turns 21, 22 into 22, 21. An unchanged line-up is sent as -1 with an empty id field, an
    // unchanged tactic as -1, and a step from tactic 3 gives 4. With both changed the line-up
    // decides the tag, 8.
    const std::vector<Case> cases {
        { "line-up", true, false, "2^22#21#-1#-1#-1^-1", 8 },
        { "tactic", false, true, "-1^^4", 9 },
        { "both", true, true, "2^22#21#-1#-1#-1^4", 8 },
    };
    // Sent by OK, or by the save request itself after the change check.
    for (const Case& c : cases) {
        for (const bool byOk : { true, false }) {
            SCOPED_TRACE(std::string(c.name) + (byOk ? " by OK" : " by the request"));
            m_tags.clear();
            // A saved tactic leaves 4 in this setting, so the start value is restored for each
            // round.
            shQbEvn.setIntegerForKey("ARMY_P11", 3);
            const std::size_t sent = requestsTo(kSaveTeamPath);
            QbDeRoleList* editor = openWithTwo();
            if (c.move)
                tap(editor->getDownButton(0));
            if (c.tactic)
                tap(editor->getButton(QbDeRoleList::kTagNextTactic));
            m_server.reply(kSaveTeamPath, reply("0^saved"));
            if (byOk) {
                tap(editor->getButton(QbDeRoleList::kTagOk));
            } else {
                ASSERT_TRUE(editor->isChanged());
                editor->getHttpSaveDefTeam();
            }
            ASSERT_TRUE(waitUntil([&] { return !m_tags.empty(); }));
            EXPECT_EQ(requestsTo(kSaveTeamPath), sent + 1);
            EXPECT_EQ(
                lastBody(kSaveTeamPath), std::string(kHead) + c.fields + "^ACC42^SN-42^1^e"); // entry mode 1
            EXPECT_EQ(m_tags, (std::vector<int> { c.tag }));
            // The stored tactic follows a successful save that carried a tactic, and stays at 3
            // after a line-up save.
            EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P11"), c.tactic ? 4 : 3);
            // Nothing is committed: the records keep the numbers they were loaded with.
            EXPECT_EQ(fightNos(G_aRoleDataDef), (std::vector<int> { 1, 2 }));
        }
    }
    // Nothing to save reports 9 and sends nothing.
    m_tags.clear();
    const std::size_t sent = requestsTo(kSaveTeamPath);
    QbDeRoleList* editor = openWithTwo();
    tap(editor->getButton(QbDeRoleList::kTagOk));
    EXPECT_EQ(m_tags, (std::vector<int> { 9 }));
    EXPECT_EQ(requestsTo(kSaveTeamPath), sent);
}

TEST_F(QbDeRoleListTest, ListAndSaveFaultsKeepTheDefenceList)
{
    startTeams();
    QbFunc::G_nFmMode = 1;
    // Adds id and fight number of the listed roles to the shared snapshot, so a fault that drops,
    // replaces or renumbers a role makes the states differ.
    auto state = [] {
        std::string text = qbtest::coreState();
        for (const auto& role : G_aRoleDataDef)
            text += "|" + std::to_string(role->getValueByNo(QbRoleData::kID)) + ":"
                + std::to_string(role->getFightNo(0));
        return text;
    };
    // "Saving..." is progress and not an outcome, so it counts as no text; before the first open
    // there is no editor to ask.
    auto shown = [&] {
        const std::string text = m_editor ? info() : std::string();
        return text == "Saving..." ? std::string() : text;
    };
    int closed = 0;
    // A fault may have closed the editor, which then answered 9, or left it open with a message.
    // The open one is removed here so that the next row starts clean, and the closed ones are
    // counted.
    auto finish = [&] {
        if (!m_tags.empty()) {
            EXPECT_EQ(m_tags, (std::vector<int> { 9 }));
            ++closed;
        } else {
            m_editor->removeFromParent();
        }
        m_tags.clear();
    };
    auto rows = qbtest::standardFaultRows("No reply.", "No reply.");
    for (qbtest::FaultRow& row : rows)
        if (row.fault == qbtest::Fault::UnknownCode)
            row.shownText = "No reply.";
    {
        SCOPED_TRACE("qb_sh_deflist");
        qbtest::ExchangeUnderTest list;
        list.path = kRoleListPath;
        // Announces two records and carries none.
        list.shortReply = "0^ok^2";
        list.prepare = [&] {
            resetGlobalArrays();
            // The role is there so that a failed load has something to lose; the snapshot must
            // still contain it.
            addRole(G_aRoleDataDef, 21, 2, 1);
        };
        list.start = [&] { openEditor(); };
        list.state = state;
        list.shown = shown;
        list.relogins = [&] { return m_notice.relogin; };
        list.resyncs = [&] { return m_notice.sync; };
        list.finish = finish;
        qbtest::runExchangeFaults(m_server, list, rows);
        EXPECT_EQ(closed, 2);
    }
    {
        SCOPED_TRACE("qb_sh_saveteam");
        closed = 0;
        qbtest::ExchangeUnderTest save;
        save.path = kSaveTeamPath;
        save.prepare = [&] {
            openWithTwo();
            // Without a change OK would answer 9 and send nothing, so there would be no exchange
            // to disturb.
            tap(m_editor->getDownButton(0));
        };
        save.start = [&] { tap(m_editor->getButton(QbDeRoleList::kTagOk)); };
        save.state = state;
        save.shown = shown;
        save.relogins = [&] { return m_notice.relogin; };
        save.resyncs = [&] { return m_notice.sync; };
        save.finish = finish;
        qbtest::runExchangeFaults(m_server, save, rows);
        EXPECT_EQ(closed, 2);
    }
}

} // namespace
