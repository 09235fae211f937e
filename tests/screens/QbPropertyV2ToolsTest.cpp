// The property sheet's tools tab against the test server: the page, the quantity dialog, using a tool and its
// effects, failures, late replies and the exchange faults.
#include "PropertyFixture.h"
#include "screens/QbInputNum.h"
#include "support/ExchangeFaults.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Builds one tool record with fields joined by "_". tool("ti00001", "Tool1", 1198) gives
// "ti00001_Tool1_0_5_ti00001.png_Tool1 heals. More_k_1198_k_0". The description holds two
// sentences on purpose, because a row shows only the part before the full stop, "Tool1 heals".
std::string tool(const std::string& id, const std::string& name, int count, int single = 0, int flag = 0)
{
    return QbFunc::QbFormat("%s_%s_%d_5_%s.png_%s heals. More_k_%d_k_%d", id.c_str(), name.c_str(), flag,
        id.c_str(), name.c_str(), count, single);
}

// The total and the number of records are separate arguments, since a page carries only some of
// the tools owned. toolPage(5, 4) claims five tools and lists four, owned 1200, 1199, 1198 and
// 1197 times.
std::string toolPage(int count, int records)
{
    std::string list;
    for (int i = 0; i < records; ++i)
        list += (i ? "#" : "")
            + tool("ti0000" + std::to_string(i + 1), "Tool" + std::to_string(i + 1), 1200 - i);
    return "0^ok^x^" + std::to_string(count) + "^" + list;
}

class QbPropertyV2ToolsTest : public PropertyFixture {
protected:
    void SetUp() override
    {
        PropertyFixture::SetUp();
        setRow(985, "Profile");
        setRow(986, "Use");
        setRow(1284, "Out of range");
        // The quantity dialog formats its limit with this row, so a limit of 1 reads "up to 1".
        setRow(431, "up to %d");
        startSheets();
        makeRole({ { "m_nKind", 3 } });
    }

    // A sheet of the fight-team editor on its tools tab, once the page has come.
    QbPropertyV2* openTools(const std::string& page)
    {
        // The reply has to be in place before the tab is pressed, because pressing the tab sends
        // the request.
        m_server.reply(kMyToolsPath, reply(page));
        QbPropertyV2* sheet = openSheet(3);
        sheet->buttonCallback4(sheet->getTab(QbPropertyV2::Tools));
        // This is an EXPECT because ASSERT macros need a function that returns void. After a
        // timeout the sheet is still returned and the caller's own checks fail.
        EXPECT_TRUE(waitUntil([sheet] { return !sheet->isExchangeOut(); }));
        return sheet;
    }

    // Gives null when the tag is absent or belongs to another kind of node, so i must name a row
    // that exists before the result is used.
    platform::MenuItem* row(int i) const
    {
        return dynamic_cast<platform::MenuItem*>(
            m_sheet->getMenuButtonTools()->getChildByTag(QbPropertyV2::kTagFirstToolRow + i));
    }
    // Searches the sheet's children by type. A null result is how the tests tell that the dialog
    // has closed, so it must be checked before use.
    QbInputNum* dialog() const
    {
        for (platform::Node* child : m_sheet->getChildren())
            if (auto* found = dynamic_cast<QbInputNum*>(child))
                return found;
        return nullptr;
    }
    // An absent popup and one without messages both give an empty string, which lets use() poll
    // this until the answer is on screen.
    std::string resultText() const
    {
        PopMsgLayer* popup = screentest::popupIn(m_sheet.get());
        return popup && !popup->getMsgList().empty() ? popup->getMsgList().front()->getRawText()
                                                     : std::string();
    }
    // Uses the tool of row i, n at a time, and waits for the result popup.
    void use(int i, int n, const std::string& answer)
    {
        m_server.reply(kUseToolPath, reply(answer));
        m_sheet->buttonToolsListCallback(row(i));
        ASSERT_NE(dialog(), nullptr);
        settle();
        // The dialog starts at a quantity of 1, so n needs n - 1 presses: use(0, 2, ...) presses
        // plus once.
        for (int k = 1; k < n; ++k)
            dialog()->menuCallback(dialog()->getPlusBtn());
        dialog()->toOK();
        ASSERT_TRUE(waitUntil([&] { return !resultText().empty(); }));
    }
    void closeResult() { screentest::pressPopupButton(screentest::popupIn(m_sheet.get()), 0); }
};

} // namespace

// Follows one tool from the list through the dialog to the role, the record and the refreshed
// list, using the reply "1^5^5": effect 1, amount 5, five tools left in total.
TEST_F(QbPropertyV2ToolsTest, PageOfToolsAndUsingOne)
{
    QbPropertyV2* sheet = openTools(toolPage(5, 4));
    EXPECT_EQ(onlyBody(kMyToolsPath), "me@x.example^A1234567b^Wolves^7^ACC42^236^1^0^0^0^1^31^12^SN-42^0");
    EXPECT_EQ(labelText(row(0), 9901), "Tool1");
    EXPECT_EQ(labelText(row(0), 9902), "Tool1 heals");
    // The label stops at 999 however many are owned.
    EXPECT_EQ(labelText(row(0), 9903), "x999"); // 1200 owned
    EXPECT_TRUE(row(3)->isEnabled());
    // Four rows to a page, so five tools need two pages.
    EXPECT_EQ(sheet->getToolPages().label()->getString(), "1/2");
    EXPECT_TRUE(sheet->getToolPages().nextButton()->isEnabled());
    EXPECT_FALSE(sheet->getToolPages().prevButton()->isEnabled());
    EXPECT_TRUE(sheet->getMenuButtonTools()->isVisible());

    use(0, 2, "0^x^Stronger^1^5^5^" + tool("ti00001", "Tool1", 1198));
    EXPECT_EQ(QbFunc::getGString(StringSlot::PickedTool), "ti00001");
    // One request for the page and one for the use. The list is not asked for again, because the
    // answer to the use carries the new page.
    EXPECT_EQ(m_server.requests().size(), 2u);
    // Bodies travel as Base64. A body that fails to decode becomes an empty string and so fails
    // the comparison below.
    const std::string body = QbBase64::decode(m_server.requests().back().body).value_or("");
    EXPECT_EQ(body, "me@x.example^A1234567b^Wolves^7^ACC42^236^ti00001^31^Li^12^0^0^1^3^4^1^2^SN-42^0");
    EXPECT_EQ(resultText(), "Stronger");
    // Attack rises by the 5 in the reply to 105. The role on screen and the stored record are
    // checked separately, because both have to receive the change.
    EXPECT_EQ(m_role->m_nAttack, 105);
    EXPECT_EQ(record()->getValueByName("m_nAttack"), 105);
    EXPECT_EQ(sheet->getGridLabel(3)->getString(), "105");
    EXPECT_EQ(sheet->getGridLabel(3)->getColor(), (platform::Color3B { 255, 0, 0 }));
    // While the result popup is up the sheet refuses the back key; closing the popup gives it
    // back.
    EXPECT_FALSE(sheet->isBackEnabled());
    closeResult();
    // The new count of 1198 is still above the display limit, so the text does not change.
    EXPECT_EQ(labelText(row(0), 9903), "x999");
    EXPECT_FALSE(row(1)->isEnabled()); // the reply's page has one tool
    EXPECT_TRUE(sheet->isBackEnabled());
    platform::TestDriver::pressBack();
    EXPECT_EQ(m_sheetTags, std::vector<int> { 9 });
}

// Nine tools at four a page fill three pages, with a single tool on the third. The answer then
// reports five tools, which is two pages, so page 3 no longer exists and the sheet has to step
// back to page 2.
TEST_F(QbPropertyV2ToolsTest, UsingTheLastToolsOfAPageGoesBackAPage)
{
    QbPropertyV2* sheet = openTools(toolPage(9, 4));
    // Set once and used for both page 2 and page 3. Only the page number matters on the way, so
    // page 2 may list a single tool too.
    m_server.reply(kMyToolsPath, reply(toolPage(9, 1)));
    for (int page = 2; page <= 3; ++page) {
        platform::TestDriver::tap(sheet->getToolPages().nextButton()->getWorldCenter());
        // Each page must have arrived before the next tap, so that two page requests are never out
        // together.
        ASSERT_TRUE(waitUntil([&] { return !sheet->isExchangeOut(); }));
    }
    EXPECT_EQ(sheet->getToolPageNo(), 3);
    EXPECT_EQ(sheet->getToolPages().label()->getString(), "3/3");
    use(0, 1, "0^x^Used^11^3^5^" + tool("ti00005", "Tool5", 1));
    // Effect 11 adds its amount to the experience: the 3 in the reply brings it to 43.
    EXPECT_EQ(m_role->m_nExp, 43);
    closeResult();
    EXPECT_EQ(sheet->getToolPageNo(), 2);
    EXPECT_EQ(sheet->getToolPages().label()->getString(), "2/2");
}

TEST_F(QbPropertyV2ToolsTest, FailedPageKeepsItsText)
{
    struct Case {
        const char* reply;
        const char* text;
    };
    // The first reply is a refusal whose own text is shown. The second reports success but ends
    // before the count and the list, so it is treated as no reply at all.
    for (const Case& c : { Case { "8100^Closed today", "Closed today" }, Case { "0^ok^x", "No reply." } }) {
        SCOPED_TRACE(c.reply);
        QbPropertyV2* sheet = openTools(c.reply);
        EXPECT_EQ(sheet->getToolMsgLabel()->getString(), c.text);
        EXPECT_EQ(sheet->getToolPages().label()->getString(), "0/0");
        EXPECT_FALSE(row(0)->isEnabled());
        EXPECT_FALSE(sheet->getToolPages().nextButton()->isEnabled());
        // Closes this sheet so that the next case starts from a newly opened one.
        sheet->closeQb(9);
    }
}

TEST_F(QbPropertyV2ToolsTest, CancellingTheDialogSendsNothing)
{
    QbPropertyV2* sheet = openTools(toolPage(2, 2));
    // Seven are owned, but the last field marks the tool as single-use, and that must win over the
    // count when the dialog sets its limit.
    const std::string single = "0^ok^x^1^" + tool("ti00009", "Once", 7, 1, 1);
    sheet->buttonToolsListCallback(row(0));
    ASSERT_NE(dialog(), nullptr);
    settle();
    // The rows are locked while the dialog is up, so a second tool cannot be chosen behind it.
    EXPECT_FALSE(row(1)->isEnabled());
    // The back key cancels the dialog only; the sheet stays.
    platform::TestDriver::pressBack();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(m_sheetTags.empty());
    EXPECT_TRUE(row(0)->isEnabled());
    EXPECT_TRUE(row(1)->isEnabled());
    // The page lists two tools, so the third row stays disabled even after the dialog has gone.
    EXPECT_FALSE(row(2)->isEnabled());
    // The only request so far is the one for the page.
    EXPECT_EQ(m_server.requestCount(), 1u);

    // A single-use tool of the other kind offers one at a time.
    m_server.reply(kMyToolsPath, reply(single));
    // Choosing the tab that is already open asks for its page again, which brings in the
    // single-use tool.
    sheet->setChangeBtnQB(QbPropertyV2::Tools);
    ASSERT_TRUE(waitUntil([&] { return !sheet->isExchangeOut(); }));
    sheet->buttonToolsListCallback(row(0));
    settle();
    EXPECT_FALSE(dialog()->getPlusBtn()->isEnabled());
    EXPECT_EQ(dialog()->getOwnLabel()->getString(), "up to 1");
}

// Effect 31 adds to a stored army value, 100 + 50 = 150, and tells the head bar. Effect 45 heals
// the role instead, 10 + 30 = 40, which stays below the maximum of 80 set here.
TEST_F(QbPropertyV2ToolsTest, ArmyToolsReachTheSettingsAndTheHeadBar)
{
    shQbEvn.setStringForKey("ARMY_P1", "100");
    QbPropertyV2* sheet = openTools(toolPage(2, 2));
    use(0, 1, "0^x^Rich^31^50^2^" + tool("ti00001", "Tool1", 3));
    EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P1"), 150);
    EXPECT_EQ(m_notice.headers, std::vector<int> { 0 });
    // Has to come before the next use(), which takes any popup text as its own answer.
    closeResult();
    m_role->m_nMaxHp = 80;
    m_role->m_nHp = 10;
    use(0, 1, "0^x^Healed^45^30^2^" + tool("ti00001", "Tool1", 2));
    EXPECT_EQ(QbFunc::getGInt(IntSlot::ToolRestored), 1);
    EXPECT_EQ(m_role->m_nHp, 40);
    // The back key closes the result popup as its button does.
    platform::TestDriver::pressBack();
    EXPECT_EQ(screentest::popupIn(sheet), nullptr);
    EXPECT_TRUE(sheet->isBackEnabled());
    EXPECT_TRUE(m_sheetTags.empty());
}

// Each block takes the sheet away while a request is out and then lets the answer through. Changes
// the server has made must reach the record, while labels, popups and the close callback stay as
// they were.
TEST_F(QbPropertyV2ToolsTest, LateRepliesApplyWhatTheServerDidAndTouchNothing)
{
    {
        SCOPED_TRACE("qb_sh_usetool");
        QbPropertyV2* sheet = openTools(toolPage(2, 2));
        m_server.holdReply(kUseToolPath, reply("0^x^Stronger^1^5^2^"));
        sheet->buttonToolsListCallback(row(0));
        settle();
        dialog()->toOK();
        // The request must have reached the server before the sheet goes, otherwise this would
        // test a cancelled use and not a late answer.
        ASSERT_TRUE(waitUntil([&] { return m_server.requestCount() == 2; }));
        sheet->removeFromParent();
        m_server.release(kUseToolPath);
        ASSERT_TRUE(waitUntil([&] { return !sheet->isExchangeOut(); }));
        EXPECT_EQ(record()->getValueByName("m_nAttack"), 105);
        EXPECT_EQ(screentest::popupIn(sheet), nullptr);
        // The text set when the request went out is still there, which shows that the late answer
        // did not write to the sheet.
        EXPECT_EQ(sheet->getToolMsgLabel()->getString(), "Waiting...");
        EXPECT_TRUE(m_sheetTags.empty());
    }
    {
        SCOPED_TRACE("qb_sh_mytools");
        m_server.holdReply(kMyToolsPath, reply(toolPage(2, 2)));
        QbPropertyV2* sheet = openSheet(3);
        sheet->setChangeBtnQB(QbPropertyV2::Tools);
        sheet->removeFromParent();
        m_server.release(kMyToolsPath);
        ASSERT_TRUE(waitUntil([&] { return !sheet->isExchangeOut(); }));
        EXPECT_EQ(labelText(row(0), 9901), "");
        EXPECT_TRUE(m_sheetTags.empty());
    }
    {
        SCOPED_TRACE("qb_save_sf");
        // A number beyond the role's skills is edited to an empty slot, which is a change.
        m_role->setSkillList("5", false);
        QbPropertyV2* sheet = openSheet(3);
        sheet->createSheFangUI();
        m_server.holdReply(kSaveSfPath, reply("0^ok"));
        sheet->saveSheFang();
        sheet->removeFromParent();
        m_server.release(kSaveSfPath);
        ASSERT_TRUE(waitUntil([&] { return !sheet->isExchangeOut(); }));
        // All eight slots come out as 0, because the lone 5 was not one of the role's skills.
        EXPECT_EQ(record()->getSkillList(), "0-0-0-0-0-0-0-0");
        EXPECT_EQ(sheet->getSheFangTitle()->getString(), "Saving...");
        EXPECT_TRUE(m_sheetTags.empty());
    }
    {
        SCOPED_TRACE("qb_sh_equchange with the sheet gone");
        QbFunc::setGInt(IntSlot::Entered, 1);
        m_role->m_nHelmetID = 12;
        m_server.reply(
            kSyncPath, syncReply(equtest::equItem(11, 1, 0, 0, 2) + "#" + equtest::equItem(12, 1, 31, 12)));
        QbPropertyV2* sheet = openSheet(3);
        sheet->setChangeBtnQB(QbPropertyV2::Equipment);
        sheet->btnEquipCallback(sheet->getEquMenu()->getChildByTag(5000));
        // The list leaves the scene once its save is answered. This reference keeps it alive so
        // that its parent can still be read in the wait below.
        platform::RefPtr<QbMyEquList> list(
            dynamic_cast<QbMyEquList*>(m_scene->getChildByTag(QbMyEquList::kTag)));
        ASSERT_NE(list.get(), nullptr);
        ASSERT_TRUE(waitUntil([&] { return !list->isExchangeOut(); }));
        list->buttonPlayerList1Callback(list->getRow(0));
        m_server.holdReply(kChangePath, reply("0^ok"));
        list->doSave();
        sheet->removeFromParent(); // the sheet's opener closed it; the list is still up
        m_server.release(kChangePath);
        ASSERT_TRUE(waitUntil([&] { return list->getParent() == nullptr; }));
        // Row 0 is item 11, which replaces the helmet 12 worn at the start, on the role as well as
        // in the record.
        EXPECT_EQ(m_role->m_nHelmetID, 11);
        EXPECT_EQ(record()->getValueByName("m_nHelmetID"), 11);
        EXPECT_EQ(labelText(sheet->getEquMenu()->getChildByTag(5000), 5002), ""); // untouched
        EXPECT_TRUE(m_sheetTags.empty());
    }
}

TEST_F(QbPropertyV2ToolsTest, ExchangeFaults)
{
    // Runs after each fault. It drops the sheet and the recorded close tags so that one fault
    // cannot colour the next.
    auto finish = [&] {
        m_sheet->removeFromParent();
        m_sheetTags.clear();
    };
    {
        SCOPED_TRACE("qb_sh_mytools");
        qbtest::ExchangeUnderTest page;
        page.path = kMyToolsPath;
        page.shortReply = "0^ok^x^5";
        page.prepare = [&] { openSheet(3); };
        page.start = [&] { m_sheet->setChangeBtnQB(QbPropertyV2::Tools); };
        page.state = [] { return qbtest::coreState(); };
        // The waiting text counts as nothing shown, so only a text that replaces it is taken as
        // the outcome.
        page.shown = [&] {
            const std::string text = m_sheet->getToolMsgLabel()->getString();
            return text == "Waiting..." ? std::string() : text;
        };
        page.relogins = [&] { return m_notice.relogin; };
        page.resyncs = [&] { return m_notice.sync; };
        page.finish = finish;
        qbtest::runExchangeFaults(m_server, page, qbtest::standardFaultRows("No reply.", "No reply."));
    }
    {
        SCOPED_TRACE("qb_sh_usetool");
        // This name hides the fixture's use() inside the block, so the steps are written out in
        // prepare and start.
        qbtest::ExchangeUnderTest use;
        use.path = kUseToolPath;
        use.shortReply = "0^x^Used^1^5";
        use.prepare = [&] {
            openTools(toolPage(2, 2));
            m_sheet->buttonToolsListCallback(row(0));
            settle();
            // Set ahead of the press so that OK writes a number that is already there and does not
            // itself alter the compared state.
            QbFunc::setGInt(IntSlot::ChosenQuantity, 1); // what the dialog's OK writes
        };
        use.start = [&] { dialog()->toOK(); };
        // The record's save string is added so that a failed use which still changed the role
        // would be noticed.
        use.state = [&] { return qbtest::coreState() + record()->genSaveString(); };
        use.shown = [&] { return resultText(); };
        use.relogins = [&] { return m_notice.relogin; };
        use.resyncs = [&] { return m_notice.sync; };
        use.finish = finish;
        qbtest::runExchangeFaults(m_server, use, qbtest::standardFaultRows("No reply.", "No reply."));
    }
}
