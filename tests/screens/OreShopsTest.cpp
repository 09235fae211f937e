// The ore shop and the player's ore list against the test server: local pages of the ore kinds, the ore
// purchase, the owned counts, the exchange faults.
#include "ShopsFixture.h"
#include "model/QbFuncRecords.h"
#include "screens/QbMyOre.h"
#include "screens/QbOreShopV2.h"
#include "support/ExchangeFaults.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// n ore kinds: "or_id" k + 1, price k + 1 (ore 3, the fourth, is not sold), picture by kind.
void loadOres(int n)
{
    // The fields are id, name, a fixed "rock", picture, price and two fixed numbers: k = 3 gives
    // "4_Ore3_rock_ore2.png_0_0_1".
    std::string text;
    for (int k = 0; k < n; ++k)
        text += (text.empty() ? "" : "#") + std::to_string(k + 1) + "_Ore" + std::to_string(k) + "_rock_"
            + (k % 2 == 0 ? "ore1.png" : "ore2.png") + "_" + std::to_string(k == 3 ? 0 : k + 1) + "_0_1";
    // The ore list is global and outlives a test, so it is emptied first; with n = 0 it stays
    // empty and nothing is parsed.
    G_aOreDataM.clear();
    if (n > 0) {
        // A failed ASSERT leaves this helper alone: the calling test runs on, without the counts
        // of 100.
        ASSERT_EQ(QbFunc::readOreM(text.c_str()), 0);
    }
    // Starting from 100 lets a test tell a count that was set from one that was raised.
    for (int k = 0; k < n; ++k)
        QbFunc::G_setOreNum(k, 100);
}

// Counts in list order, each followed by a comma: three fresh ores give "100,100,100,". The fault
// tests append this to the core state, so a changed ore count is noticed there too.
std::string counts()
{
    std::string text;
    for (const auto& ore : G_aOreDataM)
        text += std::to_string(ore->getNum()) + ",";
    return text;
}

// Holds a reference to the opened shop, so a test can still ask for its parent after it has left
// the scene.
class OreShopsTest : public ShopsFixture {
protected:
    template <class Shop> Shop* openShop(Shop* shop)
    {
        m_shop = shop;
        return open(shop);
    }

    int enabledCells() const
    {
        // Goes over the whole frame, so the cells a short last page leaves empty are covered as
        // well.
        int count = 0;
        for (int i = 0; i < ShopFrame::kCellCount; ++i)
            count += m_frame->cell(i)->isEnabled() ? 1 : 0;
        return count;
    }

    platform::RefPtr<platform::Layer> m_shop;
};

} // namespace

TEST_F(OreShopsTest, LocalPagesOfTheOreKinds)
{
    struct Case {
        int ores;
        int pages;
        const char* firstLabel;
        int firstCells;
    };
    // With 23 ores the pages hold 10, 10 and 3. The first has 9 enabled cells, because the ore at
    // position 3 has price 0.
    for (const Case& c : { Case { 0, 0, "0/0", 0 }, { 23, 3, "1/3", 9 } }) {
        SCOPED_TRACE(c.ores);
        loadOres(c.ores);
        openShop(QbOreShopV2::create("mg113.png"));
        EXPECT_EQ(pageLabel(), c.firstLabel);
        EXPECT_EQ(enabledCells(), c.firstCells) << "an ore without a price cannot be bought";
        if (c.ores > 0) {
            EXPECT_EQ(cellText(3, ShopFrame::kTagPrice), "Not sold");
            EXPECT_EQ(cellText(2, ShopFrame::kTagPrice), "3 ore");
            ASSERT_TRUE(press(ShopFrame::kTagNext));
            ASSERT_TRUE(press(ShopFrame::kTagNext));
            EXPECT_EQ(pageLabel(), "3/3");
            // Page 3, cell 2 is position 2 * 10 + 2 = 22, the last ore; the cell after it has no
            // ore and a blank name.
            EXPECT_EQ(cellText(2, ShopFrame::kTagName), "Ore22");
            EXPECT_EQ(cellText(3, ShopFrame::kTagName), "");
            EXPECT_EQ(enabledCells(), 3);
        }
        EXPECT_TRUE(m_server.requests().empty()) << "the ore shop sends no list request";
        platform::TestDriver::pressBack();
    }
}

TEST_F(OreShopsTest, BuyingOreSetsOreZeroAndAddsTheNumberBought)
{
    struct Case {
        const char* name;
        int page;
        int cell;
        int number;
        const char* message;
    };
    const Case cases[] = {
        // Ore "or_id" 5 at position 4: ore 0 takes field 2, position 4 gains 5.
        { "ore 5", 1, 4, 5, "Mined Ore4 x5" },
        // Ore 0 itself: set from field 2, then raised by the number bought.
        { "ore 0", 1, 0, 2, "Mined Ore0 x2" },
        // The second cell of page 2 is the ore at position 11.
        { "page 2", 2, 1, 1, "Mined Ore11 x1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadOres(23);
        m_tags.clear();
        openShop(QbOreShopV2::create("mg113.png"));
        for (int p = 1; p < c.page; ++p)
            ASSERT_TRUE(press(ShopFrame::kTagNext));
        // A page has ten cells: page 2, cell 1 is (2 - 1) * 10 + 1 = 11, and the request carries
        // that ore's "or_id", 12.
        const int position = (c.page - 1) * 10 + c.cell;
        // Field 2 of the reply, 40, is the new count of ore 0, whichever ore was bought.
        buy(c.cell, c.number, kOreBuyPath, "0^ok^40");
        // The bodies of earlier cases are still in the server's list, so the last one belongs to
        // this purchase.
        EXPECT_EQ(bodies(kOreBuyPath).back(),
            "me@x.example^A1234567b^Wolves^7^ACC42^236^" + std::to_string(position + 1) + "^"
                + std::to_string(c.number) + "^0^0^1^SN-42^0");
        // The set has to come before the raise: buying 2 of ore 0 gives 40 + 2 = 42, while the
        // other order would end at 40.
        EXPECT_EQ(QbFunc::G_getOreNum(0), position == 0 ? 40 + c.number : 40);
        if (position != 0) {
            EXPECT_EQ(QbFunc::G_getOreNum(position), 100 + c.number);
        }
        EXPECT_EQ(message(), c.message);
        EXPECT_TRUE(m_notice.headers.empty()) << "no head bar item shows ore";
        platform::TestDriver::pressBack();
        EXPECT_EQ(m_tags, std::vector<int> { 9 });
    }
}

TEST_F(OreShopsTest, OrePurchaseFaults)
{
    loadOres(3);
    QbInputNum* dialog = nullptr;
    qbtest::ExchangeUnderTest purchase;
    purchase.path = kOreBuyPath;
    purchase.shortReply = "0^ok";
    // Takes away the shop of the run before, so that one shop at most is in the scene, and stops
    // with the number dialog open. The purchase goes out when start presses the dialog's OK.
    purchase.prepare = [&] {
        if (m_shop)
            m_shop->removeFromParent();
        openShop(QbOreShopV2::create("mg113.png"));
        QbFunc::setGInt(IntSlot::ChosenQuantity, 1);
        dialog = pressCell(1);
    };
    purchase.start = [&] {
        ASSERT_NE(dialog, nullptr);
        dialog->menuCallback(dialog->getMenu()->getChildByTag(QbInputNum::kTagOk));
    };
    purchase.state = [] { return qbtest::coreState() + counts(); };
    // Gives a text only while the shop is in the scene with its menu enabled; until then the empty
    // string says there is no result to compare.
    purchase.shown = [&] {
        return m_shop && m_shop->getParent() && m_frame->isMenuEnabled() ? message() : std::string();
    };
    purchase.relogins = [&] { return m_notice.relogin; };
    purchase.resyncs = [&] { return m_notice.sync; };
    std::vector<qbtest::FaultRow> rows = qbtest::standardFaultRows("Failed", "Failed");
    rows.back().shownText = "Failed";
    qbtest::runExchangeFaults(m_server, purchase, rows);
    if (m_shop)
        m_shop->removeFromParent();
}

TEST_F(OreShopsTest, OreListTakesTheCountsOnceThenTurnsPagesLocally)
{
    loadOres(23);
    std::string all;
    for (int k = 0; k < 23; ++k)
        all += std::to_string(k * 10) + "_";
    // The numbers 0 to 220 in steps of ten for the 23 ores, then 7 and 8, which belong to no ore.
    m_server.reply(kMyOresPath, reply("0^ok^" + all + "7_8"));
    openShop(QbMyOre::create("mg113.png"));
    EXPECT_EQ(bodies(kMyOresPath),
        std::vector<std::string> { "me@x.example^A1234567b^Wolves^7^ACC42^236^1^SN-42^0^e" });
    EXPECT_EQ(QbFunc::G_getOreNum(22), 220) << "extra numbers are ignored";
    EXPECT_EQ(pageLabel(), "1/3");
    EXPECT_EQ(cellText(1, ShopFrame::kTagPrice), "Own 10");
    EXPECT_EQ(cellText(1, ShopFrame::kTagName), "Ore1");
    // Every picture 32 wide: the 64 one at half, the 16 one doubled.
    EXPECT_FLOAT_EQ(m_frame->cell(0)->getChildByTag(ShopFrame::kTagPicture)->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(m_frame->cell(1)->getChildByTag(ShopFrame::kTagPicture)->getScaleX(), 2.0f);
    ASSERT_TRUE(press(ShopFrame::kTagNext));
    ASSERT_TRUE(press(ShopFrame::kTagNext));
    EXPECT_EQ(pageLabel(), "3/3");
    EXPECT_EQ(enabledCells(), 3);
    EXPECT_EQ(cellText(2, ShopFrame::kTagPrice), "Own 220");
    // A press on a cell opens nothing and changes nothing.
    EXPECT_EQ(pressCell(0), nullptr);
    EXPECT_TRUE(m_frame->isMenuEnabled());
    EXPECT_EQ(bodies(kMyOresPath).size(), 1u) << "turning pages sends no request";
    platform::TestDriver::pressBack();
    EXPECT_EQ(m_tags, std::vector<int> { 9 });
}

TEST_F(OreShopsTest, OreListKeepsTheCountsOfAShortOrFailedReply)
{
    struct Case {
        const char* name;
        std::string reply;
        const char* message;
    };
    // Two numbers for three ores change nothing, not even the first two counts, and show no
    // message; the other two replies show "Failed". In each case the menu must be enabled again.
    const Case cases[] = {
        { "fewer numbers than ores", "0^ok^1_2", "" },
        { "refused", "8101^no", "Failed" },
        { "no counts field", "0^ok", "Failed" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadOres(3);
        m_tags.clear();
        m_server.reply(kMyOresPath, reply(c.reply));
        openShop(QbMyOre::create("mg113.png"));
        EXPECT_EQ(counts(), "100,100,100,");
        EXPECT_EQ(message(), c.message);
        EXPECT_TRUE(m_frame->isMenuEnabled());
        platform::TestDriver::pressBack();
        EXPECT_EQ(m_tags, std::vector<int> { 9 });
    }
}

TEST_F(OreShopsTest, OreListPictureWithoutAFrameIsUnscaled)
{
    G_aOreDataM.clear();
    ASSERT_EQ(QbFunc::readOreM("1_Ore0_rock_nothing.png_1_0_1"), 0);
    m_server.reply(kMyOresPath, reply("0^ok^5"));
    openShop(QbMyOre::create("mg113.png"));
    platform::Node* picture = m_frame->cell(0)->getChildByTag(ShopFrame::kTagPicture);
    ASSERT_NE(picture, nullptr);
    // Without a frame there is no width to bring to 32, so the scale stays at 1; the count is
    // shown all the same.
    EXPECT_FLOAT_EQ(picture->getScaleX(), 1.0f);
    EXPECT_EQ(cellText(0, ShopFrame::kTagPrice), "Own 5");
    platform::TestDriver::pressBack();
}

TEST_F(OreShopsTest, OreListFaults)
{
    loadOres(3);
    qbtest::ExchangeUnderTest list;
    list.path = kMyOresPath;
    list.shortReply = "0^ok";
    // Only clears up: this list sends its request on opening, so the opening is left to start. The
    // null m_shop also makes shown stop before it reads m_frame, which still points to the frame
    // of the run before.
    list.prepare = [&] {
        if (m_shop)
            m_shop->removeFromParent();
        m_shop = nullptr;
    };
    list.start = [&] {
        QbMyOre* shop = QbMyOre::create("mg113.png");
        // Set by hand because openShop is not used here; shown reads both to find the new list.
        m_shop = shop;
        m_frame = &shop->frame();
        m_scene->addChild(shop, 11);
    };
    list.state = [] { return qbtest::coreState() + counts(); };
    list.shown = [&] {
        return m_shop && m_shop->getParent() && m_frame->isMenuEnabled() ? message() : std::string();
    };
    list.relogins = [&] { return m_notice.relogin; };
    list.resyncs = [&] { return m_notice.sync; };
    std::vector<qbtest::FaultRow> rows = qbtest::standardFaultRows("Failed", "Failed");
    rows.back().shownText = "Failed";
    qbtest::runExchangeFaults(m_server, list, rows);
    if (m_shop)
        m_shop->removeFromParent();
}
