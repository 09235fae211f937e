// The role property sheet: opening and tabs, closing, the grid, arts, skill page, equipment slots and the
// defence-skill set.
#include "PropertyFixture.h"
#include "model/QbFuncRecords.h"
#include "screens/PropertyGrid.h"
#include "support/ExchangeFaults.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class QbPropertyV2Test : public PropertyFixture {
protected:
    void SetUp() override
    {
        PropertyFixture::SetUp();
        setRow(81, "Close");
        setRow(600, "Attack");
    }

    bool removed() const { return m_sheet->getParent() == nullptr; }
};

} // namespace

TEST_F(QbPropertyV2Test, SheetFromABattleIsViewOnly)
{
    startSheets();
    makeRole();
    // The flag -2 opens the sheet for viewing: no tabs, no equipment menu, and only the close
    // button in the main menu.
    QbPropertyV2* sheet = openSheet(0, -2);
    EXPECT_EQ(sheet->getFromFlag(), -2);
    for (int tab = 0; tab < QbPropertyV2::kTabCount; ++tab)
        EXPECT_EQ(sheet->getTab(tab), nullptr);
    ASSERT_EQ(sheet->getMainMenu()->getChildren().size(), 1u); // the close button only
    EXPECT_TRUE(sheet->getProfileView()->isVisible());
    EXPECT_EQ(sheet->getGridLabel(0)->getString(), "Li");
    EXPECT_EQ(sheet->getEquMenu(), nullptr);
    platform::TestDriver::pressBack();
    EXPECT_EQ(m_sheetTags, std::vector<int> { 9 });
    EXPECT_TRUE(removed());
    // The sheet has already left the scene, so a second back press must not report a second
    // result.
    platform::TestDriver::pressBack();
    EXPECT_EQ(m_sheetTags, std::vector<int> { 9 });
}

TEST_F(QbPropertyV2Test, EditorSheetOpensOnTheSkillTab)
{
    startSheets();
    makeRole();
    // Both values of the entered flag run through the same steps. Only the equipment tab and its
    // panel depend on it.
    for (int entered : { 1, 0 }) {
        SCOPED_TRACE(entered);
        QbFunc::setGInt(IntSlot::Entered, entered);
        QbPropertyV2* sheet = openSheet(3);
        EXPECT_EQ(sheet->getCurTab(), QbPropertyV2::Skills);
        // The tab being shown has its button disabled, and the tabs that can be chosen stay
        // enabled.
        EXPECT_FALSE(sheet->getTab(QbPropertyV2::Skills)->isEnabled());
        EXPECT_TRUE(sheet->getTab(QbPropertyV2::Profile)->isEnabled());
        EXPECT_EQ(sheet->getTab(QbPropertyV2::Equipment)->isEnabled(), entered == 1);
        EXPECT_FALSE(sheet->getTab(QbPropertyV2::Talents)->isVisible());
        EXPECT_FALSE(sheet->getTab(QbPropertyV2::DefenceSkills)->isVisible());
        EXPECT_TRUE(sheet->getSkillMenu()->isVisible());
        // Without the game entered the equipment panel never shows.
        sheet->setChangeBtnQB(QbPropertyV2::Equipment);
        EXPECT_EQ(sheet->getEquMenu()->isVisible(), entered == 1);
        // Changing tabs sets the buttons anew. The equipment button must not become enabled on the
        // way when the game has not been entered.
        sheet->setChangeBtnQB(QbPropertyV2::Profile);
        EXPECT_EQ(sheet->getTab(QbPropertyV2::Equipment)->isEnabled(), entered == 1);
        EXPECT_TRUE(sheet->getProfileView()->isVisible());
        EXPECT_FALSE(sheet->getSkillMenu()->isVisible());
        sheet->closeQb(9);
    }
}

TEST_F(QbPropertyV2Test, GridShowsValuesWithTheirBonuses)
{
    // A negative bonus brings its own minus sign, a positive one gets a plus, and zero is left
    // out.
    EXPECT_EQ(property::withBonus("120", -5), "120-5");
    EXPECT_EQ(property::withBonus("120", 0), "120");
    EXPECT_EQ(property::withBonus("120", 3), "120+3");
    startSheets();
    PlayerV2* role = makeRole();
    role->m_nHp = 20;
    role->m_nMaxHp = 50;
    role->m_anEquPlus[1] = -5; // attack
    // The last argument selects the form of the value: with 3, row 9 shows current and maximum hp,
    // with 1 only the maximum. The sheet opened with 3 below shows the first form.
    EXPECT_EQ(property::gridValue(*role, 9, 3), "20/50");
    EXPECT_EQ(property::gridValue(*role, 9, 1), "50");
    EXPECT_EQ(property::gridValue(*role, 1, 1), "100-5");
    // Rows and grid positions are numbered differently. Row 1, the attack, is at position 3, and
    // the hp of row 9 appears at position 2, so the labels must be looked up by position.
    EXPECT_EQ(property::gridPositionOfRow(1), 3);
    QbPropertyV2* sheet = openSheet(3);
    EXPECT_EQ(sheet->getGridLabel(3)->getString(), "100-5");
    EXPECT_EQ(sheet->getGridLabel(2)->getString(), "20/50");
}

TEST_F(QbPropertyV2Test, GridValuesStartPastTheWidestTitle)
{
    // The name's title is shorter than the far defence's, in the second column.
    setRow(597, "Name");
    setRow(609, "Far defence");
    startSheets();
    makeRole();
    QbPropertyV2* sheet = openSheet(3);
    // Titles are not kept by the sheet under a number the test could use, so they are found by
    // their text among the direct children. Null means that no label has this text.
    const auto titleOf = [sheet](const std::string& text) -> platform::Label* {
        for (platform::Node* child : sheet->getChildren()) {
            auto* label = dynamic_cast<platform::Label*>(child);
            if (label && label->getString() == text)
                return label;
        }
        return nullptr;
    };
    const platform::Label* far = titleOf("Far defence");
    ASSERT_NE(far, nullptr);
    const float farEnd = far->getPositionX() + far->getContentSize().width;
    // One position from each column: 0 to 7 belong to the first, later ones to the second.
    for (int position : { 0, 12 }) {
        SCOPED_TRACE(position);
        const platform::Label* value = sheet->getGridLabel(position);
        const float column = position < 8 ? titleOf("Name")->getPositionX() : far->getPositionX();
        // Both columns use the same distance, taken from the widest title, cut to a whole number
        // and widened by 4. A title 70.6 wide, for example, puts the values 74 to the right of the
        // column's start.
        EXPECT_FLOAT_EQ(value->getPositionX() - column, std::trunc(farEnd - far->getPositionX()) + 4);
    }
    EXPECT_GT(sheet->getGridLabel(12)->getPositionX(), farEnd);
}

TEST_F(QbPropertyV2Test, ProfileTalentsAndElements)
{
    // The star row is repeated once per level, so a talent of 3 reads "***" and one of 2 reads
    // "**".
    setRow(1323, "*");
    startSheets();
    shQbEvn.setStringForKey("ARMY_HOMENAME", "Riverhold");
    QbFunc::setGString(StringSlot::OpponentTitle, "Stonegate");
    for (int enemy : { 0, 1 }) {
        SCOPED_TRACE(enemy);
        // The talent labels run from tag 389 for the first to 394 for the sixth. The second
        // element has the tag 1390.
        makeRole({ { "m_nID", 1 }, { "m_nTianFu1", 3 }, { "m_nTianFu6", 2 }, { "m_nYuanSu2", 7 } });
        m_role->m_nEnemyFlag = enemy;
        QbPropertyV2* sheet = openSheet(1);
        platform::ScrollView* view = sheet->getProfileView();
        ASSERT_EQ(view->getInnerContainer()->getChildren().size(), 1u);
        auto* text = dynamic_cast<platform::Label*>(view->getInnerContainer()->getChildren().front());
        ASSERT_NE(text, nullptr);
        // The role with id 1 is the army's leader: its home stands in for a profile.
        EXPECT_EQ(text->getString(), enemy ? "Home of Stonegate" : "Home of Riverhold");
        // A short text starts 5 below the view's top.
        EXPECT_EQ(text->getPositionY(), view->getContentSize().height - 5);
        EXPECT_EQ(labelText(sheet, 389), "***");
        EXPECT_EQ(labelText(sheet, 394), "**");
        EXPECT_EQ(labelText(sheet, 395), "5");
        EXPECT_EQ(labelText(sheet, 1390), "7");
        EXPECT_FALSE(sheet->getChildByTag(389)->isVisible());
        // Talents and elements are built when the sheet opens and stay hidden, so changing the tab
        // only has to switch what is visible.
        sheet->setChangeBtnQB(QbPropertyV2::Elements);
        EXPECT_TRUE(sheet->getChildByTag(1390)->isVisible());
        EXPECT_FALSE(sheet->getProfileView()->isVisible());
        sheet->closeQb(9);
    }
}

TEST_F(QbPropertyV2Test, BackKeyClosesAnArtDescriptionFirst)
{
    startSheets();
    makeRole({ { "waza1", 1 } });
    QbPropertyV2* sheet = openSheet(3);
    sheet->setChangeBtnQB(QbPropertyV2::Profile);
    platform::Node* art = sheet->getWazaMenu()->getChildByTag(0);
    ASSERT_NE(art, nullptr);
    // The description takes the profile's place while it is up. The first back press removes it
    // and brings the profile back without a result; only the next one closes the sheet.
    sheet->buttonCallback(art);
    PopMsgLayer* popup = screentest::popupIn(sheet);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getMsgList().front()->getRawText(), "About art 1");
    EXPECT_FALSE(sheet->getProfileView()->isVisible());
    platform::TestDriver::pressBack();
    EXPECT_EQ(screentest::popupIn(sheet), nullptr);
    EXPECT_TRUE(sheet->getProfileView()->isVisible());
    EXPECT_TRUE(m_sheetTags.empty());
    platform::TestDriver::stepFrames(1);
    platform::TestDriver::pressBack();
    EXPECT_EQ(m_sheetTags, std::vector<int> { 9 });
}

TEST_F(QbPropertyV2Test, SkillPageListsEverySkillOfTheKindFourAPage)
{
    // Each pair is a skill's kind and type, and skills are numbered by their place here. Kind 4
    // leaves the numbers 1, 3, 4, 5 and 6, so page 1 ends with Skill5 and page 2 holds Skill6
    // alone.
    startSheets({ { 4, 1 }, { 2, 1 }, { 4, 6 }, { 4, 2 }, { 4, 5 }, { 4, 3 } });
    makeRole();
    QbPropertyV2* sheet = openSheet(3);
    ASSERT_EQ(sheet->getSkills().size(), 5u);
    const PagedList& pages = sheet->getSkillPages();
    EXPECT_EQ(pages.label()->getString(), "1/2");
    EXPECT_TRUE(pages.nextButton()->isEnabled());
    EXPECT_FALSE(pages.prevButton()->isEnabled());
    platform::Node* first = sheet->getSkillMenu()->getChildByTag(3001);
    EXPECT_EQ(labelText(first, 101), "Skill1");
    EXPECT_EQ(labelText(first, 103), "P10 M1");
    EXPECT_EQ(labelText(first, 105), "Lv1+");
    platform::Node* second = sheet->getSkillMenu()->getChildByTag(3002);
    EXPECT_EQ(labelText(second, 112), QbFunc::get5XingName(1, false) + " Strike"); // type 6 like type 1
    // The entries are menu items but are only there to be read, so they stay disabled.
    EXPECT_FALSE(dynamic_cast<platform::MenuItem*>(first)->isEnabled());
    platform::TestDriver::tap(pages.nextButton()->getWorldCenter());
    EXPECT_EQ(pages.label()->getString(), "2/2");
    EXPECT_EQ(labelText(first, 101), "Skill6");
    EXPECT_FALSE(sheet->getSkillMenu()->getChildByTag(3002)->isVisible());
    EXPECT_FALSE(pages.nextButton()->isEnabled());
    EXPECT_TRUE(pages.prevButton()->isEnabled());
}

TEST_F(QbPropertyV2Test, ViewOnlySheetBuildsItsSkillPageHidden)
{
    startSheets({ { 4, 1 }, { 4, 2 }, { 4, 3 }, { 4, 4 }, { 4, 5 } });
    makeRole();
    QbPropertyV2* sheet = openSheet(0, -2);
    // Read, built and filled, page one first, and out of sight: a view-only sheet has no tab for it.
    ASSERT_EQ(sheet->getSkills().size(), 5u);
    ASSERT_NE(sheet->getSkillMenu(), nullptr);
    EXPECT_EQ(labelText(sheet->getSkillMenu()->getChildByTag(3001), 101), "Skill1");
    EXPECT_EQ(sheet->getSkillPages().label()->getString(), "1/2");
    // The menu, the paging buttons and the page label are separate nodes, and each of them has to
    // be hidden.
    EXPECT_FALSE(sheet->getSkillMenu()->isVisible());
    EXPECT_FALSE(sheet->getSkillPages().menu()->isVisible());
    EXPECT_FALSE(sheet->getSkillPages().label()->isVisible());
}

TEST_F(QbPropertyV2Test, RoleWithoutSkillsHasAnEmptyPage)
{
    // The only skill is of kind 2, which this role does not use. An empty list gives "0/0" and not
    // "1/1".
    startSheets({ { 2, 1 } });
    makeRole();
    QbPropertyV2* sheet = openSheet(3);
    EXPECT_TRUE(sheet->getSkills().empty());
    EXPECT_EQ(sheet->getSkillPages().label()->getString(), "0/0");
    EXPECT_FALSE(sheet->getSkillPages().nextButton()->isEnabled());
    EXPECT_FALSE(sheet->getSkillPages().prevButton()->isEnabled());
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(sheet->getSkillMenu()->getChildByTag(3001 + k)->isVisible());
}

TEST_F(QbPropertyV2Test, EquipmentSlotOpensTheListAndTakesItsChoice)
{
    startSheets();
    QbFunc::setGInt(IntSlot::Entered, 1);
    PlayerV2* role = makeRole({ { "m_nHelmetID", 12 } });
    // The item types are read before the items, and caluEquPlus() runs after both, since the
    // role's bonuses come from the items it wears.
    ASSERT_EQ(QbFunc::readEquM(types().c_str()), 0);
    ASSERT_EQ(QbFunc::readEquD(
                  (equtest::equItem(11, 1, 0, 0, 2, 0, 7) + "#" + equtest::equItem(12, 1, 31, 12)).c_str()),
        0);
    role->caluEquPlus();
    QbPropertyV2* sheet = openSheet(3);
    sheet->setChangeBtnQB(QbPropertyV2::Equipment);
    platform::Node* helmet = sheet->getEquMenu()->getChildByTag(5000);
    EXPECT_EQ(labelText(helmet, 5002), "Lv1");
    EXPECT_EQ(labelText(sheet->getEquMenu()->getChildByTag(5001), 5001), "");

    // The sync reply repeats the two items loaded above, so a difference seen later comes from the
    // change and not from the sync.
    m_server.reply(
        kSyncPath, syncReply(equtest::equItem(11, 1, 0, 0, 2, 0, 7) + "#" + equtest::equItem(12, 1, 31, 12)));
    m_server.reply(kChangePath, reply("0^changed"));
    sheet->btnEquipCallback(helmet);
    // The counted reference keeps the list alive after it has removed itself, so its parent can
    // still be checked.
    platform::RefPtr<QbMyEquList> list(dynamic_cast<QbMyEquList*>(m_scene->getChildByTag(QbMyEquList::kTag)));
    ASSERT_NE(list.get(), nullptr); // in the sheet's parent
    EXPECT_EQ(list->getSlot().type, 7);
    EXPECT_EQ(list->getOldEquID(), 12);
    // While the list is open, the sheet's own close button is disabled, so the sheet cannot go
    // away before the list has answered it.
    EXPECT_FALSE(dynamic_cast<platform::MenuItem*>(sheet->getMainMenu()->getChildByTag(9))->isEnabled());
    platform::TestDriver::pressBack(); // the list answers first; the sheet stays
    ASSERT_TRUE(waitUntil([&] { return !list->isExchangeOut(); }));
    // Row 0 is item 11 and item 12 is the one being worn, so saving has a change to send.
    list->buttonPlayerList1Callback(list->getRow(0));
    list->doSave();
    ASSERT_TRUE(waitUntil([&] { return list->getParent() == nullptr; }));
    // The choice has to reach both the role object and its stored record, and after that the
    // slot's label and the grid are filled again.
    EXPECT_EQ(role->m_nHelmetID, 11);
    EXPECT_EQ(record()->getValueByName("m_nHelmetID"), 11);
    EXPECT_EQ(labelText(helmet, 5002), "Lv2");
    EXPECT_EQ(sheet->getGridLabel(3)->getString(), "100+7"); // the new item's attack bonus
    // The list's result goes to the sheet only. The sheet's opener hears nothing until the sheet
    // itself closes.
    EXPECT_TRUE(m_sheetTags.empty());
    platform::TestDriver::stepFrames(1);
    platform::TestDriver::pressBack();
    EXPECT_EQ(m_sheetTags, std::vector<int> { 9 });
}

TEST_F(QbPropertyV2Test, DefenceSkillSetStepsAndSavesOnlyChanges)
{
    startSheets({ { 4, 1 }, { 4, 1 }, { 4, 1 } });
    makeRole({}, "2-9");
    QbPropertyV2* sheet = openSheet(3);
    sheet->createSheFangUI();
    // Number 9 is beyond the three skills: shown empty and 0 in the edited copy only.
    EXPECT_EQ(sheet->getSheFang(), (defence::SlotNumbers { 2, 0, 0, 0, 0, 0, 0, 0 }));
    EXPECT_EQ(sheet->getSheFangSaved(), (defence::SlotNumbers { 2, 9, 0, 0, 0, 0, 0, 0 }));
    EXPECT_EQ(sheet->getSheFangName(0)->getString(), "Skill2");
    // The set counts as changed without a press, because the edited copy has 0 in the second slot
    // where the saved one has 9.
    EXPECT_TRUE(sheet->isSheFangChanged());

    // The tags count on from the first slot's, so + 2 is the third slot, index 2 in the array.
    platform::Node* back = sheet->getSheFangMenu()->getChildByTag(QbPropertyV2::kTagFirstDefencePre + 2);
    platform::Node* next = sheet->getSheFangMenu()->getChildByTag(QbPropertyV2::kTagFirstDefenceNext + 2);
    // With three skills a slot goes through 0, 1, 2 and 3 and wraps at both ends, with 0 standing
    // for empty.
    sheet->buttonCallbackSheFangPre(back); // empty -> last
    EXPECT_EQ(sheet->getSheFang()[2], 3);
    sheet->buttonCallbackSheFangNext(next); // last -> empty
    EXPECT_EQ(sheet->getSheFang()[2], 0);
    sheet->buttonCallbackSheFangNext(next);
    EXPECT_EQ(sheet->getSheFang()[2], 1);
    EXPECT_EQ(sheet->getSheFangTitle()->getString(), "Pick skills");

    m_server.reply(kSaveSfPath, reply("0^saved"));
    sheet->saveSheFang();
    ASSERT_TRUE(waitUntil([&] { return !sheet->isExchangeOut(); }));
    // The eight slots are sent joined with "-", empty ones as 0. The unusable 9 has therefore
    // become 0 in the request and, after the reply, in the role's list.
    EXPECT_EQ(
        onlyBody(kSaveSfPath), "me@x.example^A1234567b^Wolves^7^236^1^31^2-0-1-0-0-0-0-0^ACC42^SN-42^0^e");
    EXPECT_EQ(sheet->getSheFangTitle()->getString(), "Saved");
    EXPECT_EQ(m_role->getSkillList(), "2-0-1-0-0-0-0-0");
    EXPECT_FALSE(sheet->isSheFangChanged());
    // Unchanged: nothing is sent.
    sheet->saveSheFang();
    EXPECT_EQ(sheet->getSheFangTitle()->getString(), "Saved");
    EXPECT_EQ(m_server.requestCount(), 1u);
}

TEST_F(QbPropertyV2Test, OneDefenceSlotIsShownFromItsNumber)
{
    startSheets({ { 4, 1 }, { 4, 1 }, { 4, 1 } });
    makeRole({}, "2-9-3");
    QbPropertyV2* sheet = openSheet(3);
    sheet->createSheFangUI();
    // Read again, the numbers are shown one slot at a time; the others keep what they show.
    sheet->readSheFangToArray();
    // The marker text shows which labels are written again: a slot that is left alone still says
    // "old".
    for (int s = 0; s < 3; ++s)
        sheet->getSheFangName(s)->setString("old");
    sheet->initSheFangToBtn(1);
    EXPECT_EQ(sheet->getSheFang(), (defence::SlotNumbers { 2, 0, 3, 0, 0, 0, 0, 0 }));
    EXPECT_EQ(sheet->getSheFangName(1)->getString(), "");
    EXPECT_EQ(sheet->getSheFangName(0)->getString(), "old");
    // Slot 2 holds number 3, the last of the three skills, so it is still valid and shows its
    // name.
    sheet->initSheFangToBtn(2);
    EXPECT_EQ(sheet->getSheFangName(2)->getString(), "Skill3");
    EXPECT_EQ(sheet->getSheFangName(0)->getString(), "old");
    // A slot that is not one of the eight changes nothing.
    for (int slot : { -1, 8 })
        sheet->initSheFangToBtn(slot);
    EXPECT_EQ(sheet->getSheFang(), (defence::SlotNumbers { 2, 0, 3, 0, 0, 0, 0, 0 }));
    EXPECT_EQ(sheet->getSheFangName(0)->getString(), "old");
}

TEST_F(QbPropertyV2Test, DefenceSkillSaveFaults)
{
    startSheets({ { 4, 1 } });
    makeRole({}, "1");
    qbtest::ExchangeUnderTest save;
    save.path = kSaveSfPath;
    save.prepare = [&] {
        openSheet(3);
        m_sheet->createSheFangUI();
        // The second slot steps from empty to skill 1. Without this change saving would send
        // nothing and there would be no exchange to disturb.
        m_sheet->buttonCallbackSheFangNext(
            m_sheet->getSheFangMenu()->getChildByTag(QbPropertyV2::kTagFirstDefenceNext + 1));
    };
    save.start = [&] { m_sheet->saveSheFang(); };
    // The stored record and the role object each keep a skill list, so both are part of the state.
    save.state = [&] { return qbtest::coreState() + record()->getSkillList() + m_role->getSkillList(); };
    // The title doubles as the status line. "Saving..." counts as no text yet, so only the final
    // one is compared.
    save.shown = [&] {
        const std::string text = m_sheet->getSheFangTitle()->getString();
        return text == "Saving..." ? std::string() : text;
    };
    save.relogins = [&] { return m_notice.relogin; };
    save.resyncs = [&] { return m_notice.sync; };
    save.finish = [&] {
        // A refused save keeps the edited slots, so pressing save again sends them again.
        if (!m_sheetTags.empty())
            EXPECT_EQ(m_sheetTags.back(), 9);
        else
            EXPECT_TRUE(m_sheet->isSheFangChanged());
        // The sheet is taken out and the results are cleared, so the next fault starts with a new
        // sheet and its check of the last result does not see an old one.
        m_sheet->removeFromParent();
        m_sheetTags.clear();
    };
    auto rows = qbtest::standardFaultRows("No reply.", "No reply.");
    for (qbtest::FaultRow& row : rows)
        if (row.fault == qbtest::Fault::UnknownCode)
            row.shownText = "No reply."; // the server's text is not shown
    qbtest::runExchangeFaults(m_server, save, rows);
}

TEST_F(QbPropertyV2Test, DeletePathAndTheEntryModeRefusal)
{
    setRow(1220, "Delete?");
    setRow(1307, "Not in this mode");
    startSheets();
    makeRole();
    QbPropertyV2* sheet = openSheet(2);
    ASSERT_NE(sheet->getMainMenu()->getChildByTag(QbPropertyV2::kTagHidden10), nullptr);
    // In this mode a press on delete brings up a refusal, and its only effect is the popup. Once
    // that is answered and the mode is back at 0, the same call asks for confirmation.
    QbFunc::G_nFmMode = 1;
    sheet->buttonCallbackDelete(nullptr);
    PopMsgLayer* refusal = screentest::popupIn(sheet);
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->getMsgList().front()->getRawText(), "Not in this mode");
    screentest::pressPopupButton(refusal, 0);
    EXPECT_FALSE(sheet->isPopShowing());
    QbFunc::G_nFmMode = 0;
    sheet->buttonCallbackDelete(nullptr);
    EXPECT_FALSE(sheet->isBackEnabled());
    platform::TestDriver::pressBack(); // refused while the confirmation is up
    EXPECT_TRUE(m_sheetTags.empty());
    // The confirming button has the tag 88, and the sheet closes with that number as its result,
    // unlike the 9 of a normal close.
    screentest::pressPopupButton(screentest::popupIn(sheet), 88);
    EXPECT_EQ(m_sheetTags, std::vector<int> { 88 });
    EXPECT_TRUE(removed());
}
