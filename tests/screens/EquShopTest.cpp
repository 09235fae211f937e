// The equipment shop against the test server: pieces bought joining the army's equipment, the reload when
// they cannot, its failure popup, the exchange faults.
#include "EquipmentTexts.h"
#include "ShopsFixture.h"
#include "model/QbFuncRecords.h"
#include "screens/QbEquShopV2.h"
#include "support/ExchangeFaults.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A good: eqid, type, price, level, the ten bonuses from a, name, picture, comment, can-use list.
std::string good(int eqid, const std::string& name, int price = 100, int lv = 3, int a = 4)
{
    // Underscores separate the fields, so a name must not contain one. good(7, "Sword") gives
    // 7_1_100_3, the bonuses 4 to 13, then Sword_eq.png_Sword cuts_0.
    std::string text = std::to_string(eqid) + "_1_" + std::to_string(price) + "_" + std::to_string(lv);
    for (int k = 0; k < 10; ++k)
        text += "_" + std::to_string(a + k);
    return text + "_" + name + "_eq.png_" + name + " cuts_0";
}

// Type 5 is at position 0 and type 7 at position 1; the tests compare these positions. No type 9
// is loaded, which makes the "Ghost" good one the army cannot add.
const std::string kTypes = equtest::equType(5, 1) + "#" + equtest::equType(7, 2);
const std::string kOwned = equtest::equItem(11, 5);

// The army's equipment as one text: each piece's "eaid", "eqid", "lv", "exp", roles, bonuses, type position.
std::string owned()
{
    // The type position is added to each piece because equal saved fields could still point at the
    // wrong type after a reload.
    std::string text;
    for (const auto& piece : G_aEquData)
        text += piece->genSaveString() + ":" + std::to_string(piece->getEqIndex()) + ";";
    return text + "types " + std::to_string(G_aEquDataM.size());
}

// The equipment arrays are global and purchases change them, so each test starts again from two
// types and one piece.
class EquShopTest : public ShopsFixture {
protected:
    void SetUp() override
    {
        ShopsFixture::SetUp();
        // Types are read before pieces, because a piece refers to its type by position in that
        // array.
        ASSERT_EQ(QbFunc::readEquM(kTypes.c_str()), 0);
        ASSERT_EQ(QbFunc::readEquD(kOwned.c_str()), 0);
    }

    // By default the first good is of a loaded type and the second is not, so cell 0 can be added
    // and cell 1 cannot.
    QbEquShopV2* openShop(const std::string& goods = good(7, "Sword") + "#" + good(9, "Ghost"))
    {
        m_server.reply(kEquListPath, reply("0^ok^1000^2^" + goods));
        m_shop = open(QbEquShopV2::create("mg113.png"));
        return m_shop.get();
    }

    PopMsgLayer* failurePopup() const { return m_shop ? popupIn(m_shop.get()) : nullptr; }

    // No popup and a popup without messages both give an empty text, so it can be compared without
    // a null check.
    std::string failureText() const
    {
        PopMsgLayer* popup = failurePopup();
        return popup && !popup->getMsgList().empty() ? popup->getMsgList().front()->getRawText()
                                                     : std::string();
    }

    platform::RefPtr<QbEquShopV2> m_shop;
};

} // namespace

TEST_F(EquShopTest, EachIdBoughtBecomesAPieceOfTheArmy)
{
    openShop();
    EXPECT_EQ(bodies(kEquListPath).front(), "me@x.example^A1234567b^Wolves^7^ACC42^236^1^0^0^0^1^SN-42^0^0");
    EXPECT_EQ(cellText(0, ShopFrame::kTagPrice), "100 coins");
    EXPECT_EQ(cellText(0, ShopFrame::kTagComment), "Sword cuts");
    // Drops the header notices from opening the shop, so the later check sees only the one caused
    // by the purchase.
    m_notice.headers.clear();
    buy(0, 3, kBuyEquPath, "0^ok^700^Sword^x^101_102_103");
    EXPECT_EQ(bodies(kBuyEquPath).front(), "me@x.example^A1234567b^Wolves^7^ACC42^236^7^3^0^0^1^3^SN-42^0");
    ASSERT_EQ(G_aEquData.size(), 4u);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // Index 0 is the piece the army already had, so the three bought ones start at 1.
        const QbEquData& piece = *G_aEquData[static_cast<std::size_t>(k) + 1];
        // The id comes from the purchase reply; the type, level 3 and bonuses 4 to 13 come from
        // the good that was listed.
        EXPECT_EQ(piece.genSaveString(), std::to_string(101 + k) + "_7_3_0_0_0_0_0_4_5_6_7_8_9_10_11_12_13");
        EXPECT_EQ(piece.getEqIndex(), 1);
    }
    EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P1"), 700);
    EXPECT_EQ(m_notice.headers, std::vector<int> { 0 });
    EXPECT_EQ(message(), "Got Sword x3");
    // As many ids as pieces came back and the type is known, so the pieces are added locally
    // without asking for the equipment again.
    EXPECT_TRUE(bodies(kEquSyncPath).empty());
    EXPECT_EQ(bodies(kEquListPath).size(), 1u) << "the list is not fetched again";
    platform::TestDriver::pressBack();
    EXPECT_EQ(m_tags, std::vector<int> { 9 });
}

TEST_F(EquShopTest, PiecesThatCannotBeAddedStartTheReload)
{
    struct Case {
        const char* name;
        int cell;
        int number;
        const char* ids;
        std::size_t added; // pieces appended before the reload
        int typesLoaded;
    };
    // A wrong number of ids is noticed before anything is added, and the loaded flag stays 1. In
    // the other two cases adding stops at the first piece that fails and the flag drops to 0: for
    // 101_0_103 piece 101 is already in and 103 is never reached.
    const Case cases[] = {
        { "two ids for three", 0, 3, "101_102", 0, 1 },
        { "an id below 1", 0, 3, "101_0_103", 1, 0 },
        { "a type the army has not loaded", 1, 1, "104", 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(QbFunc::readEquM(kTypes.c_str()), 0);
        ASSERT_EQ(QbFunc::readEquD(kOwned.c_str()), 0);
        m_tags.clear();
        openShop();
        // Requests of earlier cases stay in the record, so the new one is recognised by the count
        // growing by one.
        const std::size_t reloads = bodies(kEquSyncPath).size();
        // The reply is held back so that the state between purchase and reload can be checked;
        // release() below lets it through.
        m_server.holdReply(kEquSyncPath,
            reply("0^ok^" + kTypes + "#" + equtest::equType(9, 3) + "^" + kOwned + "#"
                + equtest::equItem(12, 9) + "^x"));
        buy(c.cell, c.number, kBuyEquPath, std::string("0^ok^700^Thing^x^") + c.ids, false);
        ASSERT_TRUE(waitUntil([&] { return bodies(kEquSyncPath).size() == reloads + 1; }));
        EXPECT_EQ(G_aEquData.size(), 1 + c.added);
        EXPECT_EQ(QbFunc::getGInt(IntSlot::EquipmentTypesLoaded), c.typesLoaded);
        EXPECT_EQ(message(), "Reloading");
        platform::TestDriver::pressBack();
        EXPECT_TRUE(m_tags.empty()) << "the back key waits for the reload";
        m_server.release(kEquSyncPath);
        ASSERT_TRUE(waitUntil([&] { return m_frame->isMenuEnabled(); }));
        // The reply replaces the pieces, so a 101 added before the reload is gone. Type 9 is third
        // in the new list, which gives piece 12 position 2.
        EXPECT_EQ(
            owned(), "11_5_1_0_0_0_0_0_0_1_2_3_4_5_6_7_8_9:0;12_9_1_0_0_0_0_0_0_1_2_3_4_5_6_7_8_9:2;types 3");
        // The message gives the number bought, not the number of ids received.
        EXPECT_EQ(message(), std::string("Got Thing x") + std::to_string(c.number));
        EXPECT_FALSE(m_frame->isPopShowing());
        EXPECT_EQ(bodies(kEquSyncPath).back(), "me@x.example^A1234567b^Wolves^7^236^1^1^1^ACC42^SN-42^0^e");
        m_shop->closeQb(9);
    }
}

TEST_F(EquShopTest, ReloadReplyKeepsBothArraysOrReplacesBoth)
{
    struct Case {
        const char* name;
        std::string reply;
        bool replaced;
    };
    const std::string newTypes = kTypes + "#" + equtest::equType(9, 3);
    // Only the first reply has both parts readable and all five fields. Each of the others lacks
    // one thing, and then neither array may change.
    const Case cases[] = {
        { "whole", "0^ok^" + newTypes + "^" + equtest::equItem(12, 9) + "^x", true },
        { "four fields", "0^ok^" + newTypes + "^" + equtest::equItem(12, 9), false },
        // Types without pieces would leave the old pieces pointing at the wrong types.
        { "types without pieces", "0^ok^" + newTypes + "^^x", false },
        { "unreadable types", "0^ok^ab^" + equtest::equItem(12, 9) + "^x", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(QbFunc::readEquM(kTypes.c_str()), 0);
        ASSERT_EQ(QbFunc::readEquD(kOwned.c_str()), 0);
        openShop();
        // Taken before the purchase. One id for two pieces adds nothing locally, so any later
        // difference comes from the reload.
        const std::string before = owned();
        m_server.reply(kEquSyncPath, reply(c.reply));
        buy(0, 2, kBuyEquPath, "0^ok^700^Sword^x^101");
        ASSERT_TRUE(waitUntil([&] { return m_frame->isMenuEnabled(); }));
        EXPECT_EQ(owned(), c.replaced ? "12_9_1_0_0_0_0_0_0_1_2_3_4_5_6_7_8_9:2;types 3" : before);
        EXPECT_EQ(QbFunc::getGInt(IntSlot::EquipmentTypesLoaded), 1);
        // The purchase itself succeeded, so its message appears in all four cases, whether or not
        // the reload's data was used.
        EXPECT_EQ(message(), "Got Sword x2");
        m_shop->closeQb(9);
    }
}

TEST_F(EquShopTest, FailedReloadEndsTheShopWithMinusOneOnlyFromItsTag9Button)
{
    openShop();
    // An error code in place of 0 makes the reload fail after the purchase has gone through, which
    // brings up the popup.
    m_server.reply(kEquSyncPath, reply("8101^no"));
    buy(0, 2, kBuyEquPath, "0^ok^700^Sword^x^101", false);
    ASSERT_TRUE(waitUntil([&] { return failurePopup() != nullptr; }));
    EXPECT_EQ(failureText(), "Reload failed");
    platform::TestDriver::pressBack();
    settle();
    EXPECT_TRUE(m_tags.empty()) << "the back key does nothing under the popup";
    // There is a single button, so the only way out is the one pressed next.
    ASSERT_EQ(failurePopup()->getMenuButton()->getChildrenCount(), 1u);
    pressPopupButton(failurePopup(), 9);
    EXPECT_EQ(m_tags, std::vector<int> { -1 });
    EXPECT_EQ(m_shop->getParent(), nullptr);

    // A resynchronisation code closes it with 9 instead.
    m_tags.clear();
    openShop();
    // This code shows no popup: the shop closes by itself and the code is passed on to the notice.
    m_server.reply(kEquSyncPath, reply("9133^sync"));
    buy(0, 2, kBuyEquPath, "0^ok^700^Sword^x^101", false);
    ASSERT_TRUE(waitUntil([&] { return !m_tags.empty(); }));
    EXPECT_EQ(m_tags, std::vector<int> { 9 });
    EXPECT_EQ(m_notice.sync, std::vector<int> { 9133 });
}

TEST_F(EquShopTest, EquipmentExchangeFaults)
{
    // Runs before each exchange. The reference is dropped after the shop leaves the scene, and one
    // frame is stepped before the next shop opens.
    auto closeShop = [&] {
        if (m_shop)
            m_shop->removeFromParent();
        m_shop = nullptr;
        // A closing shop's later replies touch nothing.
        platform::TestDriver::stepFrames(1);
    };
    // Gives an empty text while the shop is closed or its menu is still locked, so a message shown
    // during the exchange is not taken for the result.
    auto shownMessage = [&] {
        return m_shop && m_shop->getParent() && m_frame->isMenuEnabled() ? message() : std::string();
    };
    std::vector<qbtest::FaultRow> rows = qbtest::standardFaultRows("Failed", "Failed");
    rows.back().shownText = "Failed";

    qbtest::ExchangeUnderTest list;
    list.path = kEquListPath;
    list.shortReply = "0^ok^7^3";
    list.prepare = closeShop;
    // The shop is built by hand because openShop() would register a good reply on the very path
    // being tested. m_frame is set too, since shownMessage reads it.
    list.start = [&] {
        m_shop = QbEquShopV2::create("mg113.png");
        m_frame = &m_shop->frame();
        m_scene->addChild(m_shop.get(), 11);
    };
    list.state = [] { return qbtest::coreState(); };
    list.shown = shownMessage;
    list.relogins = [&] { return m_notice.relogin; };
    list.resyncs = [&] { return m_notice.sync; };
    {
        SCOPED_TRACE("list");
        qbtest::runExchangeFaults(m_server, list, rows);
    }

    // Copies the finished list setup, so the message reader and the relogin and resync checks
    // carry over; only what differs is replaced below.
    qbtest::ExchangeUnderTest purchase = list;
    QbInputNum* dialog = nullptr;
    purchase.path = kBuyEquPath;
    // A success without the ids field is a failed exchange: nothing is stored or added.
    purchase.shortReply = "0^ok^7^Sword^x";
    // The shop is opened with a good list and the quantity dialog brought up beforehand, so only
    // pressing OK in start sends the purchase. The dialog pointer is shared by the two steps and
    // is renewed each time.
    purchase.prepare = [&] {
        closeShop();
        openShop();
        QbFunc::setGInt(IntSlot::ChosenQuantity, 1);
        dialog = pressCell(0);
    };
    purchase.start = [&] {
        ASSERT_NE(dialog, nullptr);
        dialog->menuCallback(dialog->getMenu()->getChildByTag(QbInputNum::kTagOk));
    };
    // The equipment is added to the compared state, because a failed purchase must not leave a
    // piece behind.
    purchase.state = [] { return qbtest::coreState() + owned(); };
    {
        SCOPED_TRACE("purchase");
        qbtest::runExchangeFaults(m_server, purchase, rows);
    }

    // Every failure of the reload shows its popup, whatever the server said.
    qbtest::ExchangeUnderTest reload = list;
    reload.path = kEquSyncPath;
    reload.shortReply = "0";
    reload.prepare = [&] {
        closeShop();
        openShop();
    };
    // Starts the reload directly, without a purchase before it, so the purchase exchange plays no
    // part in the outcome.
    reload.start = [&] { m_shop->goods().syncEquInfo(1, 1); };
    reload.state = [] { return qbtest::coreState() + owned(); };
    // A failed reload reports in its popup, so the text is read there and not from the frame's
    // message.
    reload.shown = [&] { return failureText(); };
    std::vector<qbtest::FaultRow> reloadRows = qbtest::standardFaultRows("Reload failed", "Reload failed");
    reloadRows.back().shownText = "Reload failed";
    {
        SCOPED_TRACE("reload");
        qbtest::runExchangeFaults(m_server, reload, reloadRows);
    }
    // The last run leaves its shop open, and prepare, which would close it, does not run again.
    closeShop();
}
