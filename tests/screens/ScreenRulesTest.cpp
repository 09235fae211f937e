// The pure rules of the property sheet and the equipment list, and their request and reply texts.
#include "EquipmentTexts.h"
#include "ScreensFixture.h"
#include "model/ModelFixture.h"
#include "model/PlayerV2.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"
#include "screens/DefenceSkills.h"
#include "screens/EquListRequests.h"
#include "screens/EquListing.h"
#include "screens/PropertyRequests.h"
#include "screens/ToolList.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Checks functions that build request texts, read replies and work out lists, without sending
// anything. SetUp fills the slots that end up in the requests, and ownRole supplies a figure
// backed by a record in G_aRoleData.
class ScreenRulesTest : public ScreensFixture {
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        startScreens();
        // These values come back in the expected requests: 7 right after the account fields, the
        // serial near the end, and the picked tool and the quantity in the request that uses a
        // tool.
        QbFunc::setGInt(IntSlot::Channel, 7);
        QbFunc::setGString(StringSlot::Serial, "SN-42");
        QbFunc::setGString(StringSlot::PickedTool, "ti00003");
        QbFunc::setGInt(IntSlot::ChosenQuantity, 3);
        QbFunc::G_nFmMode = 1;
    }

    // A figure filled from a record of the fight team.
    PlayerV2* ownRole(std::initializer_list<std::pair<const char*, int>> values)
    {
        // Each call appends a record, and the figure is tied to it by its index, size - 1. The
        // newest figure's record is therefore G_aRoleData.back(), which the tool effect test
        // reads.
        G_aRoleData.push_back(makeRecord<QbRoleData>());
        EXPECT_GE(G_aRoleData.back()->readSaveDataFromString200(modeltest::roleText(values)), 0);
        PlayerV2* role = PlayerV2::create();
        // The scene holds the figure, so the plain pointer stays usable for the rest of the test.
        m_scene->addChild(role);
        role->setDataPlayerFromMem(static_cast<int>(G_aRoleData.size()) - 1, 1, false);
        return role;
    }

    static ExchangeReply reply(const ExchangeCommand& command, const std::string& text)
    {
        return HomeExchange::readText(command, text);
    }
};

} // namespace

TEST_F(ScreenRulesTest, RequestTextsOfEveryCommand)
{
    // The numbers differ from one another, so that two fields swapped in a request would show in
    // the comparison.
    PlayerV2* role
        = ownRole({ { "m_nID", 31 }, { "m_nOldID", 12 }, { "m_nKind", 23 }, { "m_nSkillKind", 4 } });
    role->setName("Li^Bai");
    const std::string account = "me@x.example^A1234567b^Wolves^";
    auto text = [](const ExchangeCommand& command, const QbFunc::RequestBody& body) {
        return HomeExchange::requestText(command, body);
    };
    struct Case {
        const char* command;
        std::string body;
        std::string expected;
    };
    // The rows leave out the account fields that all bodies start with, and the loop puts them in
    // front. The level-up query and the level-up itself have the same body, so the command alone
    // tells them apart.
    const Case cases[] = {
        { "qb_sh_mytools", text(property::kMyTools, property::myToolsRequest(2, 31, 12)),
            "7^ACC42^236^2^0^0^0^1^31^12^SN-42^1" },
        // The name's "^" is dropped, so it cannot shift the fields after it.
        { "qb_sh_usetool", text(property::kUseTool, property::useToolRequest(*role, 3)),
            "7^ACC42^236^ti00003^31^LiBai^12^0^0^1^23^4^3^3^SN-42^1" },
        { "qb_save_sf",
            text(property::kSaveDefenceSkills, property::saveDefenceSkillsRequest(31, "1-0-0-0-0-0-0-0")),
            "7^236^1^31^1-0-0-0-0-0-0-0^ACC42^SN-42^1^e" },
        { "qb_sh_equsync", text(equlist::kEquSync, equlist::equSyncRequest()),
            "7^236^1^1^1^ACC42^SN-42^1^e" },
        { "qb_sh_equchange", text(equlist::kEquChange, equlist::equChangeRequest(5, 0, 31, 12, 7)),
            "7^ACC42^236^5^0^31^12^0^0^1^7^SN-42^1" },
        { "qb_sh_elvin", text(equlist::kLvupInfo, equlist::lvupRequest(9)), "7^ACC42^236^9^1^SN-42^1^e" },
        { "qb_sh_equlvup", text(equlist::kLvup, equlist::lvupRequest(9)), "7^ACC42^236^9^1^SN-42^1^e" },
        { "qb_sh_msg", text(equlist::kMsg, equlist::msgRequest()), "7^ACC42^236^0^9502^0^0^1^SN-42^1^e" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(c.body, account + c.expected);
    }
}

TEST_F(ScreenRulesTest, ToolRepliesAreReadWholeOrNotAtAll)
{
    using Outcome = ExchangeResult;
    struct Case {
        const char* text;
        Outcome outcome;
        int count;
        const char* list;
        const char* message;
    };
    // A success needs five pieces. With four, the 9 is there but the count still reads 0, so a
    // caller never sees a count without its list. The message is the second piece and survives a
    // short reply and a refusal.
    const Case lists[] = {
        { "0^ok^x^9^a#b", Outcome::Success, 9, "a#b", "ok" },
        { "0^ok^x^9", Outcome::Short, 0, "", "ok" }, // no records piece
        { "8100^Closed", Outcome::Refused, 0, "", "Closed" },
        { "8055^Gone", Outcome::Relogin, 0, "", "Gone" }, { "9134^Sync", Outcome::Resync, 0, "", "Sync" },
        { "0", Outcome::Unanswered, 0, "", "" }, // one field is too short for any command
    };
    for (const Case& c : lists) {
        SCOPED_TRACE(c.text);
        property::ToolListReply read = property::readToolListReply(reply(property::kMyTools, c.text));
        EXPECT_EQ(read.result, c.outcome);
        EXPECT_EQ(read.count, c.count);
        EXPECT_EQ(read.list, c.list);
        EXPECT_EQ(read.message, c.message);
    }
    struct UseCase {
        const char* text;
        Outcome outcome;
        const char* popup;
        int kind;
        const char* list;
        const char* vipDate;
    };
    // Six pieces are enough for an ordinary tool, and the seventh, the list, may be missing. Kind
    // 52 needs the date as its eighth piece, so seven pieces are short and even the kind stays 0.
    // A refusal shows its second piece as the popup text.
    const UseCase uses[] = {
        { "0^x^Used^1^5^6^a#b", Outcome::Success, "Used", 1, "a#b", "" },
        { "0^x^Used^1^5^6", Outcome::Success, "Used", 1, "", "" }, // no list: the page is empty
        { "0^x^Used^1^5", Outcome::Short, "", 0, "", "" },
        { "0^x^Vip^52^1^6^l^20300101", Outcome::Success, "Vip", 52, "l", "20300101" },
        { "0^x^Vip^52^1^6^l", Outcome::Short, "", 0, "", "" }, // no date for the VIP tool
        { "8200^No more", Outcome::Refused, "No more", 0, "", "" },
    };
    for (const UseCase& c : uses) {
        SCOPED_TRACE(c.text);
        property::UseToolReply read = property::readUseToolReply(reply(property::kUseTool, c.text));
        EXPECT_EQ(read.result, c.outcome);
        EXPECT_EQ(read.text, c.popup);
        EXPECT_EQ(read.kind, c.kind);
        EXPECT_EQ(read.list, c.list);
        EXPECT_EQ(read.vipDate, c.vipDate);
    }
}

TEST_F(ScreenRulesTest, EquipmentRepliesCountTheirPiecesFromOne)
{
    using Outcome = ExchangeResult;
    // Sync: a success with fewer than five pieces reads no lists but is still a success.
    equlist::SyncReply sync = equlist::readSyncReply(reply(equlist::kEquSync, "0^t^types^items^x"));
    EXPECT_EQ(sync.result, Outcome::Success);
    EXPECT_TRUE(sync.hasLists);
    EXPECT_EQ(sync.types, "types");
    EXPECT_EQ(sync.items, "items");
    sync = equlist::readSyncReply(reply(equlist::kEquSync, "0^t^types^items"));
    EXPECT_EQ(sync.result, Outcome::Success);
    EXPECT_FALSE(sync.hasLists);
    EXPECT_EQ(equlist::readSyncReply(reply(equlist::kEquSync, "5^odd")).result, Outcome::Refused);

    // Level-up: a two-piece success is valid and keeps the ore counts.
    equlist::ChangeReply lvup = equlist::readChangeReply(reply(equlist::kLvup, "0^Done"));
    EXPECT_EQ(lvup.result, Outcome::Success);
    // hasOre separates "no counts sent" from counts that were sent, so the caller knows when to
    // keep the ones it already has.
    EXPECT_FALSE(lvup.hasOre);
    lvup = equlist::readChangeReply(reply(equlist::kLvup, "0^Done^1_2_3"));
    EXPECT_TRUE(lvup.hasOre);
    EXPECT_EQ(lvup.ore, "1_2_3");

    struct InfoCase {
        const char* text;
        Outcome outcome;
        int needExp;
        const char* message;
    };
    // Five pieces are needed, and with four the 120 is not taken over. Here 8055 and 9133 come
    // back as plain refusals, while the tool list reads 8055 as a call for a new login.
    const InfoCase infos[]
        = { { "0^t^120^1_2^3_4", Outcome::Success, 120, "t" }, { "0^t^120^1_2", Outcome::Short, 0, "t" },
              { "9133^Later", Outcome::Refused, 0, "Later" }, { "8055^Gone", Outcome::Refused, 0, "Gone" } };
    for (const InfoCase& c : infos) {
        SCOPED_TRACE(c.text);
        equlist::LvupInfoReply info = equlist::readLvupInfoReply(reply(equlist::kLvupInfo, c.text));
        EXPECT_EQ(info.result, c.outcome);
        EXPECT_EQ(info.needExp, c.needExp);
        EXPECT_EQ(info.message, c.message);
    }
    // The text is the third piece of a success but the second piece of a refusal, so a caller can
    // show it without looking at the code first.
    EXPECT_EQ(equlist::readMsgReply(reply(equlist::kMsg, "0^t^Hello")).text, "Hello");
    EXPECT_EQ(equlist::readMsgReply(reply(equlist::kMsg, "0^t")).result, Outcome::Short);
    EXPECT_EQ(equlist::readMsgReply(reply(equlist::kMsg, "8100^Busy")).text, "Busy");
}

TEST_F(ScreenRulesTest, EquipmentFilterByTypeOwnerAndSkillKind)
{
    // Types: 1 every kind, 2 only kind 12, 3 kinds 1 and 12, 4 another equipment type.
    ASSERT_EQ(QbFunc::readEquM((equtest::equType(1, 7, "0") + "#" + equtest::equType(2, 7, "12") + "#"
                  + equtest::equType(3, 7, "1-12") + "#" + equtest::equType(4, 9, "0"))
                                   .c_str()),
        0);
    // Items: 10 worn by another role, 11 free but for kind 12, 12 free for kind 1, 13 this role's,
    // 14 of another type, 15 the chosen one although not for the role.
    const std::string items = equtest::equItem(10, 1, 40) + "#" + equtest::equItem(11, 2) + "#"
        + equtest::equItem(12, 3) + "#" + equtest::equItem(13, 1, 31) + "#" + equtest::equItem(14, 4) + "#"
        + equtest::equItem(15, 2, 31);
    ASSERT_EQ(QbFunc::readEquD(items.c_str()), 0);
    struct Case {
        int skillKind;
        int nowEquId;
        bool onlyUsable;
        std::vector<std::pair<int, int>> rows; // eaid, state
        int nowIndex;
    };
    // State 0 is free, 1 the chosen item, 2 worn by another role and 3 not for this skill kind. In
    // the first row item 10 is worn by role 40 and item 11 admits only kind 12. Item 15 has the
    // same limit, but as the chosen one it gets state 1.
    const Case cases[] = {
        { 1, 15, false, { { 10, 2 }, { 11, 3 }, { 12, 0 }, { 13, 0 }, { 15, 1 } }, 4 },
        { 1, 15, true, { { 12, 0 }, { 13, 0 }, { 15, 1 } }, 2 },
        { 12, 0, false, { { 10, 2 }, { 11, 0 }, { 12, 0 }, { 13, 0 }, { 15, 0 } }, -1 },
        { 2, 13, true, { { 13, 1 } }, 0 }, // "12" does not admit 2, "1-12" neither
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.skillKind << " only " << c.onlyUsable);
        // The values are the equipment type, the role, its skill kind, the chosen item and the
        // filter. With the filter on, states 2 and 3 drop out, so the chosen item moves from index
        // 4 to 2. The index is -1 when no item is chosen.
        equlist::Listing listing = equlist::buildListing({ 7, 31, c.skillKind, c.nowEquId, c.onlyUsable });
        std::vector<std::pair<int, int>> rows;
        for (const auto& row : listing.rows)
            rows.emplace_back(row->m_nEaID, row->m_nState);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(listing.nowIndex, c.nowIndex);
    }
    // The list is compared number by number and not as text, so "12" does not admit 1 although it
    // begins with that digit.
    EXPECT_TRUE(equlist::canListAdmits("0", 99));
    EXPECT_FALSE(equlist::canListAdmits("12", 1));
    EXPECT_TRUE(equlist::canListAdmits("1-12", 12));
    // An item whose type record is gone is left out.
    G_aEquData[0]->setEqIndex(99);
    EXPECT_EQ(equlist::buildListing({ 7, 31, 1, 0, false }).rows.size(), 4u);
}

TEST_F(ScreenRulesTest, PagesOfTheListsAndTheBackOffAfterAUse)
{
    struct Case {
        int count;
        int equPages;
        int toolPages;
    };
    // The equipment list has five rows a page and at least one page even when empty. The tool list
    // has four a page and 0 pages when empty. Five entries therefore make 1 page in one list and 2
    // in the other.
    for (const Case& c : { Case { 0, 1, 0 }, Case { 4, 1, 1 }, Case { 5, 1, 2 }, Case { 6, 2, 2 },
             Case { 10, 2, 3 }, Case { 11, 3, 3 } }) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(equlist::pageCount(c.count), c.equPages);
        EXPECT_EQ(tools::pageCount(c.count), c.toolPages);
    }
    EXPECT_FALSE(equlist::hasNextPage(5, 1));
    EXPECT_TRUE(equlist::hasNextPage(6, 1));
    EXPECT_FALSE(equlist::hasNextPage(6, 2));
    struct Use {
        int page;
        int count;
        int after;
    };
    // Using up the last tool of a page can leave that page empty. On page 3 with 5 tools left
    // there are only 2 pages, so the list goes back to 2, while 9 tools still fill a third. With
    // none left it stays at page 1, not 0.
    for (const Use& c :
        { Use { 3, 5, 2 }, Use { 3, 9, 3 }, Use { 2, 4, 1 }, Use { 2, 5, 2 }, Use { 1, 0, 1 } }) {
        SCOPED_TRACE(::testing::Message() << c.page << " with " << c.count);
        EXPECT_EQ(tools::pageAfterUse(c.page, c.count), c.after);
    }
}

TEST_F(ScreenRulesTest, OwnedToolRecords)
{
    // Records are split at "#" and fields at "_". The comment may hold spaces and stops, and its
    // short form ends before the first stop, so "Grows. Fast" gives "Grows".
    std::vector<tools::OwnedTool> list
        = tools::readToolList("ti00010_Seed_1_5_seed.png_Grows. "
                              "Fast_k_1200_k_0#short_record#ti00002_Cake_0_2_cake.png_Sweet_k_3_k_1");
    ASSERT_EQ(list.size(), 2u); // the record of fewer than ten fields is skipped
    EXPECT_EQ(list[0].shortComment(), "Grows");
    EXPECT_EQ(list[0].rowText(), "ti00010_Seed_1_5_seed.png_Grows. Fast_k_1200_k_0");
    // Seed has 1200 in its eighth field and 0 in its tenth, and its limit is 1200. Cake has 3 and
    // 1 there, and its limit is 1.
    EXPECT_EQ(list[0].maxUse(), 1200);
    EXPECT_TRUE(list[0].isOtherKind());
    EXPECT_FLOAT_EQ(list[0].iconScale(), 0.45f);
    EXPECT_EQ(list[0].iconOffset(), 5);
    EXPECT_EQ(list[1].shortComment(), "Sweet");
    EXPECT_EQ(list[1].maxUse(), 1);
    EXPECT_FLOAT_EQ(list[1].iconScale(), 0.65f);
    EXPECT_TRUE(tools::readToolList("").empty());
}

TEST_F(ScreenRulesTest, ToolEffectsByKind)
{
    struct Case {
        int kind;
        int amount;
        const char* value; // role value name, or a settings key
        int expected;
        int gridRow;
        int headerItem;
        bool restored;
    };
    // A grid row or header item of -1 means that nothing there has to be redrawn. Kind 10 would
    // reach 100 + 9999 = 10099 and stops at 9999. Kinds 57 and 58 turn role kind 3 into 23 and 33.
    const Case cases[] = {
        { 1, 5, "m_nAttack", 105, 1, -1, false }, { 2, 5, "m_nDefence", 105, 2, -1, false },
        { 3, 5, "m_nFarAttack", 105, 3, -1, false }, { 4, 5, "m_nFarDefence", 105, 4, -1, false },
        { 5, 5, "m_nCeAttack", 105, 5, -1, false }, { 6, 5, "m_nCeDefence", 105, 6, -1, false },
        { 7, 5, "m_nSpeed", 105, 7, -1, false }, { 8, 5, "m_nKnowledge", 105, 0, -1, false },
        { 10, 9999, "m_nLucky", 9999, 8, -1, false }, // capped
        { 11, 40, "m_nExp", 140, 12, -1, false }, { 31, 50, "ARMY_P1", 150, -1, 0, false },
        { 32, 2, "ARMY_P2", 102, -1, 5, false }, { 50, 0, "vip_flag", 1, 11, -1, false },
        { 57, 0, "m_nKind", 23, 11, -1, false }, { 58, 0, "m_nKind", 33, 11, -1, false },
        { 9, 5, "m_nAttack", 100, -1, -1, false }, // nothing on the client
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Set again in each round because kinds 31 and 32 add to these settings. A fresh role is
        // made for the same reason, so that each row starts from 100.
        shQbEvn.setStringForKey("ARMY_P1", "100");
        shQbEvn.setStringForKey("ARMY_P2", "100");
        PlayerV2* role = ownRole({ { "m_nID", 2 }, { "m_nAttack", 100 }, { "m_nDefence", 100 },
            { "m_nFarAttack", 100 }, { "m_nFarDefence", 100 }, { "m_nCeAttack", 100 },
            { "m_nCeDefence", 100 }, { "m_nSpeed", 100 }, { "m_nKnowledge", 100 }, { "m_nLucky", 100 },
            { "m_nExp", 100 }, { "m_nKind", 3 } });
        tools::ToolEffect effect = tools::applyToolEffect(*role, c.kind, c.amount, "");
        EXPECT_EQ(effect.gridRow, c.gridRow);
        EXPECT_EQ(effect.headerItem, c.headerItem);
        EXPECT_EQ(effect.restored, c.restored);
        const std::string name = c.value;
        // Names that begin with ARMY_ are settings keys. The others are values of the role, read
        // from the record and not from the figure, so the check also covers writing the change
        // back.
        if (name.rfind("ARMY_", 0) == 0)
            EXPECT_EQ(shQbEvn.getIntegerForKey(c.value), c.expected);
        else // stored in the record the figure came from
            EXPECT_EQ(G_aRoleData.back()->getValueByName(c.value), c.expected);
    }
}

TEST_F(ScreenRulesTest, RestoringToolsStopAtTheMaximaAndTheVipToolSetsTheDate)
{
    PlayerV2* role = ownRole({ { "m_nID", 2 } });
    role->m_nMaxHp = 50;
    role->m_nHp = 10;
    role->m_nMaxMp = 30;
    role->m_nMp = 29;
    // 10 + 100 would pass the maximum of 50, so the HP stops there, and 29 + 5 MP stops at 30.
    // Unlike the other kinds tested, 45 and 46 report restored.
    EXPECT_TRUE(tools::applyToolEffect(*role, 45, 100, "").restored);
    EXPECT_EQ(role->m_nHp, 50);
    tools::ToolEffect mp = tools::applyToolEffect(*role, 46, 5, "");
    EXPECT_TRUE(mp.restored);
    EXPECT_EQ(mp.gridRow, 0);
    EXPECT_EQ(role->m_nMp, 30);
    // Kind 52 takes the date from the last argument and stores it under ARMY_VIPDATE, after which
    // getVipLevel reads 1.
    EXPECT_EQ(tools::applyToolEffect(*role, 52, 1, "20301231").headerItem, 9);
    EXPECT_EQ(shQbEvn.getStringForKey("ARMY_VIPDATE"), "20301231");
    EXPECT_EQ(QbFunc::getVipLevel(), 1);
}

TEST_F(ScreenRulesTest, DefenceSlotsStepThroughTheSkills)
{
    // There are always eight slots. Missing pieces and pieces that are no number read as 0, a
    // ninth is dropped, and writing a partly filled set gives all eight numbers.
    EXPECT_EQ(defence::readSlots(""), (defence::SlotNumbers {}));
    EXPECT_EQ(defence::readSlots("1-2-3-4-5-6-7-8-9"), (defence::SlotNumbers { 1, 2, 3, 4, 5, 6, 7, 8 }));
    EXPECT_EQ(defence::readSlots("3-x"), (defence::SlotNumbers { 3, 0, 0, 0, 0, 0, 0, 0 }));
    EXPECT_EQ(defence::slotsText({ 1 }), "1-0-0-0-0-0-0-0");
    struct Case {
        int n;
        int count;
        int back;
        int forward;
    };
    // Index -1 is an empty slot; number n is skill n - 1.
    for (const Case& c : { Case { 0, 3, 2, 0 }, Case { 1, 3, -1, 1 }, Case { 3, 3, 1, -1 },
             Case { 0, 0, -1, -1 }, Case { 7, 3, 5, -1 } }) {
        SCOPED_TRACE(::testing::Message() << "n " << c.n << " of " << c.count);
        EXPECT_EQ(defence::stepBack(c.n, c.count), c.back);
        EXPECT_EQ(defence::stepForward(c.n, c.count), c.forward);
    }
}

TEST_F(ScreenRulesTest, LevelUpTextsAndNeeds)
{
    EXPECT_EQ(equlist::joinFiveToALine({}), "");
    // Five names share a line with commas between them, and "^" starts the next line, so no
    // separator trails the last name.
    EXPECT_EQ(equlist::joinFiveToALine({ "a", "b", "c", "d", "e", "f" }), "a,b,c,d,e^f");
    equlist::LvupNeeds needs;
    // Set beforehand to show that readNumbers overwrites the places the text reaches and leaves
    // the rest. A caller that reuses the array has to clear it first, as is done below.
    needs.oreNeed[7] = 4;
    equlist::readNumbers("1_2_3_4_5_6_7_8_9", needs.oreNeed);
    EXPECT_EQ(needs.oreNeed[7], 8); // the ninth is ignored
    needs.oreNeed = {};
    needs.oreNeed[5] = 6;
    equlist::readNumbers("1_2", needs.oreNeed);
    EXPECT_EQ(needs.oreNeed[5], 6); // missing ones keep their value
    std::array<int, 8> old {};
    // The pieces are pairs of place and amount, with places counted from 1. "1_5" puts 5 at index
    // 0 and "8_2" puts 2 at index 7. Place 9 is outside the array and "4" has no amount, so both
    // are skipped.
    equlist::readOldOreNeeds("1_5#9_3#8_2#4", old);
    EXPECT_EQ(old, (std::array<int, 8> { 5, 0, 0, 0, 0, 0, 0, 2 }));
    // While the first number is below the second the row is 1088, and once they are equal it is
    // 1089. With the flag false it is 1087 even for equal numbers.
    EXPECT_EQ(equlist::lvupMessageRow(10, 20, true), 1088);
    EXPECT_EQ(equlist::lvupMessageRow(20, 20, true), 1089);
    EXPECT_EQ(equlist::lvupMessageRow(20, 20, false), 1087);
}
