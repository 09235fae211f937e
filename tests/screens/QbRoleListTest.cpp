// The fight-team editor: working copy, moves, take-out and put-in, garrison view, the tactic and the team
// save.
#include "screens/QbRoleList.h"

#include "TeamFixture.h"
#include "screens/QbPropertyV2.h"
#include "screens/QbYobiRoleList.h"
#include "support/ExchangeFaults.h"

#include <gtest/gtest.h>

namespace {

class QbRoleListTest : public TeamFixture {
protected:
    void TearDown() override
    {
        // The editor is released before the base fixture takes down the things it was opened on.
        m_editor.reset();
        TeamFixture::TearDown();
    }

    // Opens the editor for a team code above the opener and records the tag of each close: 8 after
    // OK, 9 after back. The code and the callback are set before the editor is added.
    QbRoleList* openEditor(int code)
    {
        QbRoleList* editor = QbRoleList::create("mg011.png");
        editor->setAlignX(1);
        editor->setAlignY(1);
        editor->setUseFlag(code);
        editor->setCallbackFunc([this](platform::Node* node) { m_tags.push_back(node->getTag()); });
        m_opener->addChild(editor, 11);
        // This reference keeps the editor readable after it has left its parent, which the late
        // reply test depends on. Opening another editor replaces the reference.
        m_editor = editor;
        settle();
        return editor;
    }

    // The role number at each position of the working list.
    static team::PositionIds working() { return team::positionIds(-2); }

    // Returns at once if a tag is already recorded, so a test that opens several editors must
    // clear m_tags in between.
    void waitAnswered()
    {
        ASSERT_TRUE(waitUntil([this] { return !m_tags.empty(); }));
    }

    platform::RefPtr<QbRoleList> m_editor;
};

// Runs the same edit for nine codes and three ways of closing. Roles 21 and 22 start at positions
// 0 and 1; they swap, and then 22 is taken out. Back must leave the team as it was, while a save
// leaves 21 alone at position 1 and puts 22 behind 30 in the reserve.
TEST_F(QbRoleListTest, BackLeavesTheCommittedListsAndSaveCommitsThem)
{
    startTeams();
    struct Case {
        int code;
        RoleArray* list;
        std::vector<int> afterBack; // the code's list after back
        std::vector<int> afterSave; // the code's list after the save
        std::vector<int> reserveAfterSave; // G_aRoleDataDbYobi after the save
    };
    const std::vector<int> kept { 21, 22 };
    // In the two numbered ranges the code runs one ahead of the index: 105 belongs to entry 4 and
    // 1003 to entry 2.
    const std::vector<Case> cases {
        { 1, &G_aRoleData, kept, { 21 }, { 30, 22 } },
        { 2, &G_aRoleDataDef, kept, { 21 }, { 30, 22 } },
        { 3, &G_aRoleDataShang, kept, { 21 }, { 30, 22 } },
        { 4, &G_aRoleDataNong, kept, { 21 }, { 30, 22 } },
        { 5, &G_aRoleDataTec, kept, { 21 }, { 30, 22 } },
        { 9, &G_aRoleDataLy, kept, { 21 }, { 30, 22 } },
        { 105, &G_aRoleData68Def[4], kept, { 21 }, { 30, 22 } },
        { 1003, &G_aRoleData68Att[2], kept, { 21 }, { 30, 22 } },
        // Code 0 edits the reserve on offer itself: the saved line-up becomes the reserve.
        { 0, &G_aRoleDataYobi, { 30, 22 }, {}, { 21 } },
    };
    // Back; OK; or the save request itself after the change check, which sends what OK sends.
    enum class Close { Back, Ok, Request };
    struct Way {
        Close close;
        const char* name;
    };
    for (const Case& c : cases) {
        for (const Way way : { Way { Close::Back, " back" }, Way { Close::Ok, " save" },
                 Way { Close::Request, " save request" } }) {
            const Close close = way.close;
            const bool save = close != Close::Back;
            SCOPED_TRACE(std::to_string(c.code) + way.name);
            // The role lists are globals and outlive each pass, so they are emptied before the
            // roles are added again.
            resetGlobalArrays();
            m_tags.clear();
            // The server's count grows over all the passes, so each pass compares with the number
            // at its own start.
            const std::size_t sent = requestsTo(kSaveTeamPath);
            addRole(*c.list, 21, 1, 1);
            addRole(*c.list, 22, 1, 2);
            addRole(G_aRoleDataDbYobi, 30, 0, 0);
            QbRoleList* editor = openEditor(c.code);
            // Position 1 moves up (the roles change places), then position 0 is taken out.
            tap(editor->getUpButton(1));
            EXPECT_EQ(working(), (team::PositionIds { 22, 21, -1, -1, -1 }));
            tap(editor->getRemoveButton(0));
            EXPECT_EQ(working(), (team::PositionIds { -1, 21, -1, -1, -1 }));
            EXPECT_TRUE(editor->getAddButton(0)->isVisible());
            EXPECT_FALSE(editor->getRemoveButton(0)->isVisible());
            if (!save) {
                press(QbRoleList::kTagBack);
                waitAnswered();
                EXPECT_EQ(m_tags, (std::vector<int> { 9 }));
                // For code 0 this list is the reserve on offer, which opening refills from the
                // committed reserve. It therefore ends as 30 plus the removed 22, and not as the
                // roles added above.
                EXPECT_EQ(ids(*c.list), c.afterBack);
                if (c.code != 0) {
                    // The swap changed positions in the working copy only, so the committed roles
                    // keep their numbers after back.
                    EXPECT_EQ(fightNos(*c.list), (std::vector<int> { 1, 2 }));
                }
                EXPECT_EQ(ids(G_aRoleDataDbYobi), (std::vector<int> { 30 }));
                EXPECT_EQ(requestsTo(kSaveTeamPath), sent);
                continue;
            }
            m_server.reply(kSaveTeamPath, reply("0^saved"));
            if (close == Close::Ok) {
                press(QbRoleList::kTagOk);
            } else {
                // Calling the request directly skips the check that OK makes, so the change is
                // asserted here first.
                ASSERT_TRUE(editor->isChanged());
                editor->getHttpSaveFightTeam();
            }
            waitAnswered();
            EXPECT_EQ(requestsTo(kSaveTeamPath), sent + 1);
            // The line-up goes out as five role numbers by position, with -1 for an empty place.
            // The -1 after it says that no tactic is being saved.
            EXPECT_EQ(lastBody(kSaveTeamPath), kHead + std::to_string(c.code) + "^-1#21#-1#-1#-1^-1" + kTail);
            EXPECT_EQ(m_tags, (std::vector<int> { 8 }));
            EXPECT_EQ(ids(*c.list), c.afterSave);
            EXPECT_EQ(ids(G_aRoleDataDbYobi), c.reserveAfterSave);
            EXPECT_TRUE(G_aRoleDataYobi.empty());
            if (c.code != 0) {
                // Fight numbers count from 1, so position 1 is saved as 2.
                EXPECT_EQ(fightNos(*c.list), (std::vector<int> { 2 }));
            }
        }
    }
}

// Code 7 has no committed team to copy, so the editor must start empty and must not pick up role
// 99 from the shared working list.
TEST_F(QbRoleListTest, AnotherCodeStartsEmptyAndTakesAPickedReserveRole)
{
    startTeams();
    addRole(G_aRoleDataTemp, 99, 1, 1); // left over from an earlier editor
    addRole(G_aRoleDataDbYobi, 30, 0, 0);
    // The name comes from m_nOldID and not from the role's own number, which is why role 31 is
    // shown as "Role 4".
    addRole(G_aRoleDataDbYobi, 31, 0, 0, { { "m_nOldID", 4 } });
    QbRoleList* editor = openEditor(7);
    EXPECT_EQ(working(), (team::PositionIds { -1, -1, -1, -1, -1 }));
    EXPECT_EQ(editor->getTitleLabel()->getString(), "");
    tap(editor->getAddButton(2));
    // Picking a role closes the list, and this reference keeps it valid for the parent check that
    // follows.
    platform::RefPtr<QbYobiRoleList> list;
    for (platform::Node* child : editor->getChildren())
        if (auto* found = dynamic_cast<QbYobiRoleList*>(child))
            list = found;
    ASSERT_NE(list.get(), nullptr);
    EXPECT_FALSE(editor->isBackEnabled());
    settle();
    tap(list->getMoveButton(1));
    EXPECT_EQ(list->getParent(), nullptr);
    EXPECT_EQ(working(), (team::PositionIds { -1, -1, 31, -1, -1 }));
    // The picked role leaves the reserve on offer at once; the committed reserve is checked only
    // after the save.
    EXPECT_EQ(ids(G_aRoleDataYobi), (std::vector<int> { 30 }));
    EXPECT_EQ(rowLabel(editor->getRow(2), rolerows::kTagName), "Role 4");
    EXPECT_TRUE(editor->isBackEnabled());

    m_server.reply(kSaveTeamPath, reply("0^saved"));
    press(QbRoleList::kTagOk);
    waitAnswered();
    EXPECT_EQ(onlyBody(kSaveTeamPath), std::string(kHead) + "7^-1#-1#31#-1#-1^-1" + kTail);
    // For this code the saved line-up is found in the working list itself. Position 2 became fight
    // number 3.
    EXPECT_EQ(ids(G_aRoleDataTemp), (std::vector<int> { 31 }));
    EXPECT_EQ(fightNos(G_aRoleDataTemp), (std::vector<int> { 3 }));
    EXPECT_EQ(ids(G_aRoleDataDbYobi), (std::vector<int> { 30 }));
}

// Roles are added in the order 30, 12, 7 with fight numbers 4, 1, 3. The text must place them by
// number minus one, at positions 3, 0 and 2, with -1 in the gaps.
TEST_F(QbRoleListTest, PositionTextFollowsThePositionsNotTheListOrder)
{
    startTeams();
    addRole(G_aRoleData, 30, 1, 4);
    addRole(G_aRoleData, 12, 1, 1);
    addRole(G_aRoleData, 7, 1, 3);
    team::openWorkingCopy(1);
    EXPECT_EQ(team::positionIdsText(), "12#-1#7#30#-1");
}

// Up from position 0 goes to position 4 and down from position 4 goes to 0, so both end cases give
// the same result. A move into an empty place leaves the old place empty, as with role 2 going
// from position 1 to 0.
TEST_F(QbRoleListTest, MovesWrapAtTheEndsAndIntoEmptyPlaces)
{
    startTeams();
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> roles; // id, fight number
        int tag;
        team::PositionIds expected;
    };
    const std::vector<Case> cases {
        { "first up", { { 1, 1 }, { 5, 5 } }, QbRoleList::kTagFirstUp + 0, { 5, -1, -1, -1, 1 } },
        { "last down", { { 1, 1 }, { 5, 5 } }, QbRoleList::kTagFirstDown + 4, { 5, -1, -1, -1, 1 } },
        { "into an empty place", { { 2, 2 } }, QbRoleList::kTagFirstUp + 1, { 2, -1, -1, -1, -1 } },
        { "down past", { { 2, 2 }, { 3, 3 } }, QbRoleList::kTagFirstDown + 1, { -1, 3, 2, -1, -1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGlobalArrays();
        for (const auto& [id, no] : c.roles)
            addRole(G_aRoleData, id, 1, no);
        QbRoleList* editor = openEditor(1);
        tap(editor->getListMenu()->getChildByTag(c.tag));
        EXPECT_EQ(working(), c.expected);
        for (int pos = 0; pos < team::kPositions; ++pos) {
            const bool filled = c.expected[static_cast<std::size_t>(pos)] >= 0;
            // A row can be pressed only when it holds a role, and the add button shows only when
            // it does not.
            EXPECT_EQ(editor->getRow(pos)->isEnabled(), filled) << pos;
            EXPECT_EQ(editor->getAddButton(pos)->isVisible(), !filled) << pos;
        }
        // A move does not close the editor, so it is removed by hand before the next case opens
        // its own.
        m_editor->removeFromParent();
    }
}

// With nothing changed OK sends no request, so tag 8 is there straight after the tap and no wait
// is needed.
TEST_F(QbRoleListTest, OkWithoutAChangeClosesAtOnce)
{
    startTeams();
    addRole(G_aRoleData, 21, 1, 1);
    QbRoleList* editor = openEditor(1);
    tap(editor->getButton(QbRoleList::kTagOk));
    EXPECT_EQ(m_tags, (std::vector<int> { 8 }));
    EXPECT_EQ(m_server.requestCount(), 0u);
}

// When only the tactic has changed, the body carries -1 for the team, an empty line-up and then
// the tactic. Neither the team nor the reserve may move.
TEST_F(QbRoleListTest, TacticAloneIsSavedWithoutALineUp)
{
    startTeams();
    shQbEvn.setIntegerForKey("ARMY_P11", 8);
    addRole(G_aRoleDataDef, 21, 2, 1);
    addRole(G_aRoleDataDbYobi, 30, 0, 0);
    QbRoleList* editor = openEditor(2);
    EXPECT_EQ(editor->getTacticLabel()->getString(), "T8");
    tap(editor->getButton(QbRoleList::kTagNextTactic));
    // 8 is the last tactic, so the next one wraps round to 0.
    EXPECT_EQ(editor->getTacticLabel()->getString(), "T0");
    m_server.reply(kSaveTeamPath, reply("0^saved"));
    tap(editor->getButton(QbRoleList::kTagOk));
    waitAnswered();
    EXPECT_EQ(onlyBody(kSaveTeamPath), std::string(kHead) + "-1^^0" + kTail);
    EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P11"), 0);
    EXPECT_EQ(ids(G_aRoleDataDef), (std::vector<int> { 21 }));
    EXPECT_EQ(ids(G_aRoleDataDbYobi), (std::vector<int> { 30 }));
    // A stored tactic outside 0-8 names none and starts the cycle again at 0.
    m_tags.clear();
    shQbEvn.setIntegerForKey("ARMY_P11", 12);
    QbRoleList* odd = openEditor(2);
    EXPECT_EQ(odd->getTacticLabel()->getString(), "");
    tap(odd->getButton(QbRoleList::kTagNextTactic));
    EXPECT_EQ(odd->getTacticLabel()->getString(), "T0");
    // Only the defence team has a tactic.
    m_tags.clear();
    openEditor(1);
    EXPECT_EQ(m_editor->getButton(QbRoleList::kTagNextTactic), nullptr);
}

// The five members are shown one place on: position p shows member (p + 1) % 5. Position 0 shows
// member 1, "Role 2", position 4 shows member 0, "Role 1", and the emptied member 2 leaves
// position 1 blank.
TEST_F(QbRoleListTest, GarrisonViewShowsMembersReadOnly)
{
    startTeams();
    G_aBossDataCityDef.push_back(makeRecord<QbBossData>());
    QbBossData& garrison = *G_aBossDataCityDef.front();
    for (int k = 0; k < 5; ++k) {
        garrison.m_aMember[k].m_nRoleRow = k + 1;
        garrison.m_aMember[k].m_nRoleLevel = 30;
    }
    garrison.m_aMember[2].m_nRoleRow = 0; // an empty member
    addRole(G_aRoleDataTemp, 99, 1, 1);
    addRole(G_aRoleDataYobi, 40, 0, 0);
    QbRoleList* editor = openEditor(2003);
    EXPECT_TRUE(editor->isGarrisonView());
    // The garrison view clears the working list, so role 99 is gone, but it leaves the reserve on
    // offer alone.
    EXPECT_TRUE(G_aRoleDataTemp.empty());
    EXPECT_EQ(ids(G_aRoleDataYobi), (std::vector<int> { 40 }));
    const std::vector<std::string> names { "Role 2", "", "Role 4", "Role 5", "Role 1" };
    for (int pos = 0; pos < team::kPositions; ++pos) {
        SCOPED_TRACE(pos);
        EXPECT_EQ(rowLabel(editor->getRow(pos), rolerows::kTagName), names[static_cast<std::size_t>(pos)]);
        EXPECT_EQ(editor->getRow(pos)->isEnabled(), pos != 1);
        for (platform::MenuItemSprite* small : { editor->getUpButton(pos), editor->getDownButton(pos),
                 editor->getRemoveButton(pos), editor->getAddButton(pos) })
            EXPECT_FALSE(small->isVisible());
    }
    EXPECT_EQ(editor->getButton(QbRoleList::kTagOk), nullptr);
    platform::MenuItemSprite* back = editor->getButton(QbRoleList::kTagBack);
    ASSERT_NE(back, nullptr);
    // The row is enabled and can be tapped, yet in this view it opens no role sheet and the editor
    // stays visible.
    tap(editor->getRow(0));
    EXPECT_FALSE(editor->isPopShowing());
    EXPECT_TRUE(editor->isVisible());
    tap(back);
    EXPECT_EQ(m_tags, (std::vector<int> { 9 }));
}

TEST_F(QbRoleListTest, MaximaNeverComputedAreComputedOnceAndShownTwice)
{
    startTeams();
    QbRoleData* role = addRole(G_aRoleData, 21, 1, 1, { { "m_nLevel", 40 } });
    // A negative maximum marks one that has not been computed yet. Opening the editor fills it in
    // on the committed role itself, as the next check on the same pointer shows.
    ASSERT_LT(role->m_nMaxHp, 0);
    QbRoleList* editor = openEditor(1);
    ASSERT_GT(role->m_nMaxHp, 0);
    EXPECT_EQ(rowLabel(editor->getRow(0), rolerows::kTagHp),
        "H" + std::to_string(role->m_nMaxHp) + "/" + std::to_string(role->m_nMaxHp));
    EXPECT_EQ(rowLabel(editor->getRow(0), rolerows::kTagLevel), "Lv40 ");
    // A wounded role still shows its maximum in both places.
    role->m_nHp = 1;
    m_editor->removeFromParent();
    m_tags.clear();
    // The second opening finds the maximum already there. The label repeats it in both places even
    // though the role has 1 point left.
    QbRoleList* again = openEditor(1);
    EXPECT_EQ(rowLabel(again->getRow(0), rolerows::kTagHp),
        "H" + std::to_string(role->m_nMaxHp) + "/" + std::to_string(role->m_nMaxHp));
}

TEST_F(QbRoleListTest, RoleSheetOpensBesideTheEditorAndOneBackClosesOnlyTheSheet)
{
    startTeams();
    addRole(G_aRoleData, 21, 1, 1);
    addRole(G_aRoleData, 22, 1, 2);
    QbRoleList* editor = openEditor(1);
    tap(editor->getRow(1));
    // Back removes the sheet from its parent, so a reference is held to check that afterwards. The
    // search goes through the opener's children because the sheet is placed beside the editor, not
    // inside it.
    platform::RefPtr<QbPropertyV2> sheet;
    for (platform::Node* child : m_opener->getChildren())
        if (auto* found = dynamic_cast<QbPropertyV2*>(child))
            sheet = found;
    ASSERT_NE(sheet.get(), nullptr);
    EXPECT_EQ(sheet->m_nSheetType, 3);
    EXPECT_EQ(sheet->getFromFlag(), 1);
    EXPECT_EQ(sheet->getRole()->m_nID, 22);
    // The index passed on is the position tapped, counted from 0.
    EXPECT_EQ(QbFunc::getGInt(IntSlot::PropertyRoleIndex), 1);
    EXPECT_FALSE(editor->isVisible());
    settle();
    platform::TestDriver::pressBack();
    EXPECT_EQ(sheet->getParent(), nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->isBackEnabled());
    // The press was used up by the sheet; the editor only became visible again and was not closed
    // by it.
    EXPECT_TRUE(m_tags.empty());
    platform::TestDriver::stepFrames(1); // the next press
    platform::TestDriver::pressBack();
    EXPECT_EQ(m_tags, (std::vector<int> { 9 }));
}

// A refusal shows the server's text in a popup and leaves the edit open for another try: 22 stays
// out of the working line-up and on offer in the reserve, while the committed team still has both
// roles.
TEST_F(QbRoleListTest, RefusedSaveShowsTheServerMessageAndKeepsTheWorkingCopy)
{
    startTeams();
    addRole(G_aRoleData, 21, 1, 1);
    addRole(G_aRoleData, 22, 1, 2);
    QbRoleList* editor = openEditor(1);
    tap(editor->getRemoveButton(1));
    m_server.reply(kSaveTeamPath, reply("9047^Not while at war"));
    tap(editor->getButton(QbRoleList::kTagOk));
    PopMsgLayer* popup = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (popup = popupIn(editor)) != nullptr; }));
    ASSERT_FALSE(popup->getMsgList().empty());
    EXPECT_EQ(popup->getMsgList().front()->getRawText(), "Not while at war");
    EXPECT_TRUE(editor->isPopShowing());
    // While the popup is up the back key must not close the editor; only the popup's button leads
    // on.
    platform::TestDriver::pressBack();
    EXPECT_TRUE(m_tags.empty());
    pressPopupButton(popup, 0);
    EXPECT_FALSE(editor->isPopShowing());
    EXPECT_TRUE(editor->isBackEnabled());
    EXPECT_EQ(working(), (team::PositionIds { 21, -1, -1, -1, -1 }));
    EXPECT_EQ(ids(G_aRoleData), (std::vector<int> { 21, 22 }));
    EXPECT_EQ(ids(G_aRoleDataYobi), (std::vector<int> { 22 }));
}

TEST_F(QbRoleListTest, BackIsRefusedWhileTheSaveIsOutAndALateReplyIsIgnored)
{
    startTeams();
    addRole(G_aRoleData, 21, 1, 1);
    QbRoleList* editor = openEditor(1);
    tap(editor->getRemoveButton(0));
    m_server.holdReply(kSaveTeamPath, reply("0^saved"));
    tap(editor->getButton(QbRoleList::kTagOk));
    // Asserted because the back presses below prove nothing unless the save is still out.
    ASSERT_TRUE(editor->isExchangeOut());
    EXPECT_EQ(editor->getInfoLabel()->getString(), "Saving...");
    // Both ways back, the key and the button, are tried, and neither may close the editor before
    // the answer.
    platform::TestDriver::pressBack();
    tap(editor->getButton(QbRoleList::kTagBack));
    EXPECT_TRUE(m_tags.empty());
    // The home scene takes the editor away; the reply then commits nothing.
    editor->removeFromParent();
    m_server.release(kSaveTeamPath);
    ASSERT_TRUE(waitUntil([&] { return !editor->isExchangeOut(); }));
    EXPECT_TRUE(m_tags.empty());
    // Role 21 was taken out in the working copy only. Had the late reply been applied, it would
    // have left the team for the reserve.
    EXPECT_EQ(fightNos(G_aRoleData), (std::vector<int> { 1 }));
    EXPECT_TRUE(G_aRoleDataDbYobi.empty());
}

TEST_F(QbRoleListTest, SaveFaultsCommitNothing)
{
    startTeams();
    qbtest::ExchangeUnderTest save;
    save.path = kSaveTeamPath;
    save.prepare = [&] {
        resetGlobalArrays();
        m_tags.clear();
        addRole(G_aRoleData, 21, 1, 1);
        addRole(G_aRoleData, 22, 1, 2);
        addRole(G_aRoleDataDbYobi, 30, 0, 0);
        openEditor(1);
        // The swap is needed because OK on an unchanged team closes the editor without sending a
        // request, and there would be no exchange to disturb.
        tap(m_editor->getUpButton(1));
    };
    save.start = [&] { tap(m_editor->getButton(QbRoleList::kTagOk)); };
    // Each role adds its number and fight number, as in "|21:1|22:2". A swap committed by mistake
    // would show up even though the same roles are in the list.
    save.state = [&] {
        std::string text = qbtest::coreState();
        for (const RoleArray* list : { &G_aRoleData, &G_aRoleDataDbYobi })
            for (const auto& role : *list)
                text += "|" + std::to_string(role->getValueByNo(QbRoleData::kID)) + ":"
                    + std::to_string(role->getFightNo(0));
        return text;
    };
    // The saving text counts as nothing shown, so only what replaces it is compared with the
    // expected text.
    save.shown = [&] {
        const std::string text = m_editor->getInfoLabel()->getString();
        return text == "Saving..." ? std::string() : text;
    };
    save.relogins = [&] { return m_notice.relogin; };
    save.resyncs = [&] { return m_notice.sync; };
    int closed = 0;
    save.finish = [&] {
        // A resync closes the editor with 9; every other fault leaves it open for another try.
        if (!m_tags.empty()) {
            EXPECT_EQ(m_tags, (std::vector<int> { 9 }));
            ++closed;
            return;
        }
        EXPECT_TRUE(m_editor->getParent() != nullptr);
        m_editor->removeFromParent();
    };
    auto rows = qbtest::standardFaultRows("No reply.", "No reply.");
    // Changes a single expectation in the standard table: for an unknown code this editor shows
    // its own text.
    for (qbtest::FaultRow& row : rows)
        if (row.fault == qbtest::Fault::UnknownCode)
            row.shownText = "No reply."; // the server's text is not shown
    qbtest::runExchangeFaults(m_server, save, rows);
    // Counted over the whole run: exactly two of the faults close the editor, and the others must
    // leave it on its parent.
    EXPECT_EQ(closed, 2);
}

} // namespace
