// The item and tool shops on the shared frame against the test server: pages, reply handling, purchases,
// closing.
#include "ShopsFixture.h"
#include "screens/EquListRequests.h"
#include "screens/QbShopV2.h"
#include "screens/QbToolShopV2.h"
#include "screens/ShopRequests.h"
#include "support/ExchangeFaults.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A tool record: id, name, number, price, picture, comment, single flag, number.
std::string tool(const std::string& id, const std::string& name, int price = 10, int single = 0)
{
    // The underscore separates the fields, so no argument may contain one. tool("ti00101", "T1")
    // gives "ti00101_T1_0_10_pic1.png_T1 helps. More text_0_0".
    return id + "_" + name + "_0_" + std::to_string(price) + "_pic1.png_" + name + " helps. More text_"
        + std::to_string(single) + "_0";
}

std::string tools(int count)
{
    // Records are joined by "#" with none at the end; a count of 0 gives an empty text. The tenth
    // id is "ti001010", one character longer than the nine before it.
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += (text.empty() ? "" : "#") + tool("ti0010" + std::to_string(i), "T" + std::to_string(i));
    return text;
}

std::string listReply(int count, const std::string& records, long balance = 40)
{
    // The count is the total over all pages, not the number of records that follow: a first page
    // of 23 carries ten records and the count 23.
    return "0^ok^" + std::to_string(balance) + "^" + std::to_string(count) + "^" + records;
}

class ShopsTest : public ShopsFixture {
protected:
    QbShopV2* openItems(const std::string& firstReply)
    {
        // The reply has to be scripted before open(), which adds the shop and waits for its first
        // load to finish.
        m_server.reply(kKamiListPath, reply(firstReply));
        return open(QbShopV2::create("mg113.png"));
    }

    // Presses a page button and waits for the reply of the request it sends.
    void turn(int tag, const std::string& path)
    {
        // Page requests to one path add up, so the wait is for one body more than before the
        // press. The second wait then covers the three ways a reply can end: the shop closes, the
        // menu comes back, or a relogin is asked for.
        const std::size_t before = bodies(path).size();
        ASSERT_TRUE(platform::TestDriver::pressNodeByTag(tag));
        ASSERT_TRUE(waitUntil([&] { return bodies(path).size() > before; }));
        waitUntil([&] { return !m_tags.empty() || m_frame->isMenuEnabled() || !m_notice.relogin.empty(); });
    }

    int enabledCells() const
    {
        // Only cells that hold a record are enabled, so this counts the records shown on the page.
        int count = 0;
        for (int i = 0; i < ShopFrame::kCellCount; ++i)
            count += m_frame->cell(i)->isEnabled() ? 1 : 0;
        return count;
    }
};

} // namespace

// The counts sit on the borders of a ten-record page: 10 still fits on one page, 11 needs a second
// with next switched on, and 23 needs three.
TEST_F(ShopsTest, PagesOfTenRecords)
{
    struct Case {
        int count;
        const char* label;
        bool next;
        int cells;
    };
    for (const Case& c : { Case { 0, "0/0", false, 0 }, { 1, "1/1", false, 1 }, { 10, "1/1", false, 10 },
             { 11, "1/2", true, 10 }, { 23, "1/3", true, 10 } }) {
        SCOPED_TRACE(c.count);
        m_tags.clear();
        // A count of 0 carries no records field at all.
        QbShopV2* shop
            = openItems(c.count == 0 ? "0^ok^40^0" : listReply(c.count, tools(std::min(c.count, 10))));
        EXPECT_EQ(pageLabel(), c.label);
        EXPECT_EQ(m_frame->pages().nextButton()->isEnabled(), c.next);
        EXPECT_FALSE(m_frame->pages().prevButton()->isEnabled());
        EXPECT_EQ(enabledCells(), c.cells);
        // Cell 9 is the tenth and last, so it has a name only on a full page and must be blank
        // otherwise.
        EXPECT_EQ(cellText(9, ShopFrame::kTagName), c.cells == 10 ? "T10" : "");
        // Takes this shop out of the scene before the next case opens its own.
        shop->closeQb(9);
    }
    // The last page of 23: three records, seven empty cells, next off, previous on.
    m_tags.clear();
    openItems(listReply(23, tools(10)));
    // This one reply answers both turns, so page 2 shows three records as well; the checks look at
    // page 3 only.
    m_server.reply(kKamiListPath, reply(listReply(23, tools(3))));
    turn(ShopFrame::kTagNext, kKamiListPath);
    turn(ShopFrame::kTagNext, kKamiListPath);
    EXPECT_EQ(pageLabel(), "3/3");
    EXPECT_EQ(enabledCells(), 3);
    EXPECT_FALSE(m_frame->pages().nextButton()->isEnabled());
    EXPECT_TRUE(m_frame->pages().prevButton()->isEnabled());
    // The field after 236 is the page asked for, here 3, and the 1 after it marks the item list;
    // the tool shop sends 0 there.
    EXPECT_EQ(bodies(kKamiListPath).back(), "me@x.example^A1234567b^Wolves^7^ACC42^236^3^1^0^0^1^SN-42^0^0");
}

// Each case opens page 1 of 23 with a balance of 40, then turns the page into the scripted reply.
// Codes 8055 and 9136 ask for a relogin and leave the shop locked on "Loading"; 9133 and 9134 ask
// for a resync and close it with tag 9; every other failure shows "Failed", resets the label to
// "0/0" and gives the menu back.
TEST_F(ShopsTest, ListReplyHandlingByCode)
{
    struct Case {
        const char* name;
        std::function<void()> script;
        const char* message;
        bool enabled;
        std::vector<int> tags;
        std::vector<int> relogins;
        std::vector<int> resyncs;
        // Compared only when the shop stays open, that is when no tags are expected.
        const char* label;
        long diamonds;
    };
    const Case cases[] = {
        { "success", [&] { m_server.reply(kKamiListPath, reply(listReply(23, tools(10), 7))); }, "", true, {},
            {}, {}, "2/3", 7 },
        { "8055", [&] { m_server.reply(kKamiListPath, reply("8055^x")); }, "Loading", false, {}, { 8055 }, {},
            "1/3", 40 },
        { "9136", [&] { m_server.reply(kKamiListPath, reply("9136^x")); }, "Loading", false, {}, { 9136 }, {},
            "1/3", 40 },
        { "9133", [&] { m_server.reply(kKamiListPath, reply("9133^x")); }, "Loading", false, { 9 }, {},
            { 9133 }, "1/3", 40 },
        { "9134", [&] { m_server.reply(kKamiListPath, reply("9134^x")); }, "Loading", false, { 9 }, {},
            { 9134 }, "1/3", 40 },
        { "other code", [&] { m_server.reply(kKamiListPath, reply("8101^no")); }, "Failed", true, {}, {}, {},
            "0/0", 40 },
        // A count of 5 without its records field is a failed exchange, nothing applied.
        { "short reply", [&] { m_server.reply(kKamiListPath, reply("0^ok^7^5")); }, "Failed", true, {}, {},
            {}, "0/0", 40 },
        { "no reply", [&] { m_server.closeWithoutReply(kKamiListPath); }, "Failed", true, {}, {}, {}, "0/0",
            40 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_tags.clear();
        // Both lists are compared whole, and a relogin left from the previous case would also end
        // the wait in turn() too early.
        m_notice.relogin.clear();
        m_notice.sync.clear();
        // Held, so a shop that closed itself can still be looked at.
        platform::RefPtr<QbShopV2> shop(openItems(listReply(23, tools(2))));
        c.script();
        turn(ShopFrame::kTagNext, kKamiListPath);
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(m_frame->isMenuEnabled(), c.enabled);
        EXPECT_EQ(m_tags, c.tags);
        EXPECT_EQ(m_notice.relogin, c.relogins);
        EXPECT_EQ(m_notice.sync, c.resyncs);
        EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P6"), c.diamonds);
        if (c.tags.empty()) {
            EXPECT_EQ(pageLabel(), c.label);
            // After a failure the records shown stay, and stay buyable.
            EXPECT_EQ(shop->goods().records().size(), std::string(c.name) == "success" ? 10u : 2u);
            // The first reply brought two records, so cell 1 is the last one that a failed turn
            // must leave enabled.
            EXPECT_TRUE(m_frame->cell(1)->isEnabled());
            shop->closeQb(9);
        } else {
            EXPECT_EQ(shop->getParent(), nullptr);
        }
        // Back to the start value, so the 40 expected in the next case must come from that case's
        // own first reply.
        shQbEvn.setIntegerForKey("ARMY_P6", 50);
    }
}

// A failed first load leaves the page number at 0 and the previous button on. The button asks for
// the page one below the current one, so the request carries -1.
TEST_F(ShopsTest, FirstLoadFailureLeavesPreviousButtonOn)
{
    openItems("8101^no");
    EXPECT_EQ(m_frame->paging().pageNo, 0);
    EXPECT_TRUE(m_frame->pages().prevButton()->isEnabled());
    m_server.reply(kKamiListPath, reply(listReply(1, tools(1))));
    turn(ShopFrame::kTagPrev, kKamiListPath);
    EXPECT_EQ(bodies(kKamiListPath).back(), "me@x.example^A1234567b^Wolves^7^ACC42^236^-1^1^0^0^1^SN-42^0^0");
}

// Buying three of the second item at 7 each takes the balance from 40 to 19. The shop takes the
// new balance from the reply, stores it under ARMY_P6, and builds its message from the replied
// name and the chosen quantity.
TEST_F(ShopsTest, ItemPurchaseStoresTheDiamondBalance)
{
    QbShopV2* shop = openItems(listReply(2, tool("ti00005", "Gem", 5) + "#" + tool("ti00006", "Orb", 7)));
    EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P6"), 40) << "every list reply carries the balance";
    EXPECT_EQ(cellText(0, ShopFrame::kTagPrice), "5 gems");
    EXPECT_EQ(cellText(0, ShopFrame::kTagComment), "Gem helps");
    // Loading the list has already stored a balance, so earlier notices are dropped and the check
    // below sees only those of the purchase.
    m_notice.headers.clear();
    buy(1, 3, kBuyKamiPath, "0^ok^19^Orb^x");
    // The request names the goods and the quantity, 3, but no price.
    EXPECT_EQ(bodies(kBuyKamiPath),
        std::vector<std::string> { "me@x.example^A1234567b^Wolves^7^ACC42^236^ti00006^0^0^1^3^SN-42^0" });
    EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P6"), 19);
    EXPECT_EQ(shop->goods().balance(), 19);
    // The header notice carries 6 for the diamond balance; the tool shop's money purchase gives 0.
    EXPECT_EQ(m_notice.headers, std::vector<int> { 6 });
    EXPECT_EQ(message(), "Items Orb x3");
    EXPECT_EQ(bodies(kKamiListPath).size(), 1u) << "the list is not fetched again";
    EXPECT_EQ(shop->goods().records().size(), 2u);
    // With the shop idle again, the back key closes it with tag 9.
    platform::TestDriver::pressBack();
    EXPECT_EQ(m_tags, std::vector<int> { 9 });
}

// Follows an item from its cell into the dialog. The list holds a one-at-a-time item, an ordinary
// one and a record with too few fields.
TEST_F(ShopsTest, DialogOfAnItemShowsItsValues)
{
    openItems(
        listReply(3, tool("ti00010", "Big", 4, 1) + "#" + tool("ti000100", "Long", 3) + "#bad_record", 12));
    struct Case {
        int cell;
        float scale;
        float raise;
        int maxNum;
    };
    for (const Case& c : { Case { 0, 0.45f, 30, 1 }, { 1, 0.65f, 40, 99 } }) {
        SCOPED_TRACE(c.cell);
        platform::Node* picture = m_frame->cell(c.cell)->getChildByTag(ShopFrame::kTagPicture);
        ASSERT_NE(picture, nullptr);
        EXPECT_FLOAT_EQ(picture->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(picture->getPositionY(), 50 + c.raise);
        QbInputNum* dialog = pressCell(c.cell);
        ASSERT_NE(dialog, nullptr);
        // The label shows the balance of 12 from the list reply, not the item's price of 4 or 3.
        EXPECT_EQ(dialog->getOwnLabel()->getString(), "12 gems");
        // The goods id is stored as soon as the dialog opens, before OK; the purchase request
        // reads it from this slot.
        EXPECT_EQ(QbFunc::getGString(StringSlot::PickedGoods), c.cell == 0 ? "ti00010" : "ti000100");
        // The most the dialog allows: 1 for a one-at-a-time item.
        for (int i = 0; i < 120; ++i)
            dialog->menuCallback(dialog->getPlusBtn());
        // 120 presses go past both limits, so the number shows the cap and not the count of
        // presses.
        EXPECT_EQ(dialog->getNumber(), c.maxNum);
        // Closing the dialog gives the menu back, which the tap of the next case needs.
        dialog->closeQb(9);
        EXPECT_TRUE(m_frame->isMenuEnabled());
    }
    EXPECT_FALSE(m_frame->cell(2)->isEnabled()) << "a refused record ends the page";
}

// The tool shop follows the same steps as the item shop, but its balance is money: it is kept
// under ARMY_P1, and two hammers at 30 take it from 900 to 840.
TEST_F(ShopsTest, ToolShopPaysWithMoney)
{
    m_server.reply(kToolListPath, reply(listReply(1, tool("ti00010", "Hammer", 30), 900)));
    QbToolShopV2* shop = open(QbToolShopV2::create("mg113.png"));
    EXPECT_EQ(bodies(kToolListPath).front(), "me@x.example^A1234567b^Wolves^7^ACC42^236^1^0^0^0^1^SN-42^0^0");
    EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P1"), 900);
    EXPECT_EQ(cellText(0, ShopFrame::kTagPrice), "30 gold");
    EXPECT_FLOAT_EQ(m_frame->cell(0)->getChildByTag(ShopFrame::kTagPicture)->getScaleX(), 0.65f);
    m_notice.headers.clear();
    buy(0, 2, kBuyToolsPath, "0^ok^840^Hammer^x");
    EXPECT_EQ(
        bodies(kBuyToolsPath).front(), "me@x.example^A1234567b^Wolves^7^ACC42^236^ti00010^0^0^1^2^SN-42^0");
    EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P1"), 840);
    // Still the fixture's 50, since neither the tool list nor the purchase touches the diamonds.
    EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P6"), 50);
    EXPECT_EQ(m_notice.headers, std::vector<int> { 0 });
    EXPECT_EQ(message(), "Bought Hammer x2");
    EXPECT_EQ(shop->goods().balance(), 840);
}

TEST_F(ShopsTest, BackKeyWaitsForLoadingAndTheDialog)
{
    // The reply is held back to keep the shop loading. open() cannot be used here, as it waits
    // until the shop is idle.
    m_server.holdReply(kKamiListPath, reply(listReply(1, tools(1))));
    QbShopV2* shop = QbShopV2::create("mg113.png");
    shop->setCallbackFunc([this](platform::Node* node) { m_tags.push_back(node->getTag()); });
    m_scene->addChild(shop, 11);
    m_frame = &shop->frame();
    ASSERT_TRUE(waitUntil([&] { return bodies(kKamiListPath).size() == 1; }));
    // During loading the key must not close the shop, so no tag arrives.
    platform::TestDriver::pressBack();
    EXPECT_TRUE(m_tags.empty());
    m_server.release(kKamiListPath);
    ASSERT_TRUE(waitUntil([&] { return m_frame->isMenuEnabled(); }));

    QbInputNum* dialog = pressCell(0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(m_frame->isPopShowing());
    // The back key is the dialog's: it cancels the dialog, never the shop under it.
    platform::TestDriver::pressBack();
    EXPECT_TRUE(m_tags.empty());
    EXPECT_FALSE(m_frame->isPopShowing());
    EXPECT_TRUE(m_frame->isMenuEnabled());
    EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P6"), 40);
    // A frame passes between the two presses, so the key that cancelled the dialog is over before
    // the one meant for the shop.
    platform::TestDriver::stepFrames(1);
    platform::TestDriver::pressBack();
    EXPECT_EQ(m_tags, std::vector<int> { 9 });
}

// The first reply has an unknown code, the second a success code but no name after the balance.
// Neither may store anything: the balance stays at 40, not 99, and the shop can be used for the
// next purchase.
TEST_F(ShopsTest, FailedPurchaseChangesNothing)
{
    // Held because the resync code at the end closes the shop, and its parent is checked
    // afterwards.
    platform::RefPtr<QbShopV2> shop(openItems(listReply(1, tools(1))));
    for (const char* text : { "8101^no", "0^ok^99" }) {
        SCOPED_TRACE(text);
        buy(0, 1, kBuyKamiPath, text);
        EXPECT_EQ(message(), "Failed");
        EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P6"), 40);
        EXPECT_FALSE(m_frame->isPopShowing());
        EXPECT_TRUE(m_frame->isMenuEnabled());
    }
    // A resync code closes the shop with tag 9 during a purchase just as it does during a page
    // turn.
    buy(0, 1, kBuyKamiPath, "9133^sync");
    EXPECT_EQ(m_notice.sync, std::vector<int> { 9133 });
    EXPECT_EQ(m_tags, std::vector<int> { 9 });
    EXPECT_EQ(shop->getParent(), nullptr);
}

// Runs the same table of faults over the list and the purchase exchange of both shops. The
// closures share shop, dialog and m_frame: prepare sets the scene up, start sends the one request
// under test, and shown reads the result.
TEST_F(ShopsTest, ShopExchangeFaults)
{
    struct Shop {
        const char* name;
        const char* listPath;
        const char* buyPath;
        std::function<ShopFrame*()> make;
    };
    // Typed as a plain layer so that it can hold either shop. It also keeps the shop alive, and
    // with it the frame, after the shop has left the scene.
    platform::RefPtr<platform::Layer> shop;
    QbInputNum* dialog = nullptr;
    const Shop shops[] = {
        { "items", kKamiListPath, kBuyKamiPath,
            [&] {
                QbShopV2* s = QbShopV2::create("mg113.png");
                shop = s;
                return &s->frame();
            } },
        { "tools", kToolListPath, kBuyToolsPath,
            [&] {
                QbToolShopV2* s = QbToolShopV2::create("mg113.png");
                shop = s;
                return &s->frame();
            } },
    };
    for (const Shop& s : shops) {
        SCOPED_TRACE(s.name);
        // Does nothing when no shop is open, so it can run before the first row as well as between
        // rows.
        auto closeShop = [&] {
            if (shop)
                shop->removeFromParent();
            shop = nullptr;
        };
        // An empty text means that the shop is gone or still locked; a message counts only when
        // the shop is in the scene and idle.
        auto shown = [&] {
            return shop && shop->getParent() && m_frame->isMenuEnabled() ? message() : std::string();
        };
        qbtest::ExchangeUnderTest list;
        list.path = s.listPath;
        // Announces three records but ends before the records field.
        list.shortReply = "0^ok^7^3";
        list.prepare = closeShop;
        list.start = [&] {
            m_frame = s.make();
            m_scene->addChild(shop.get(), 11);
        };
        list.state = [] { return qbtest::coreState(); };
        list.shown = shown;
        list.relogins = [&] { return m_notice.relogin; };
        list.resyncs = [&] { return m_notice.sync; };
        std::vector<qbtest::FaultRow> rows = qbtest::standardFaultRows("Failed", "Failed");
        rows.back().shownText = "Failed";
        qbtest::runExchangeFaults(m_server, list, rows);

        // The copy keeps the state, shown, relogin and resync closures; the path, short reply,
        // prepare and start are replaced below.
        qbtest::ExchangeUnderTest purchase = list;
        purchase.path = s.buyPath;
        purchase.shortReply = "0^ok^7";
        purchase.prepare = [&] {
            closeShop();
            // The list has to load properly before an item can be bought, so its path gets a good
            // reply again here.
            m_server.reply(s.listPath, reply(listReply(1, tools(1))));
            m_frame = s.make();
            m_scene->addChild(shop.get(), 11);
            ASSERT_TRUE(waitUntil([&] { return m_frame->isMenuEnabled(); }));
            // The choice is made before: only the exchange is under test.
            QbFunc::setGInt(IntSlot::ChosenQuantity, 1);
            dialog = pressCell(0);
        };
        purchase.start = [&] {
            ASSERT_NE(dialog, nullptr);
            dialog->menuCallback(dialog->getMenu()->getChildByTag(QbInputNum::kTagOk));
        };
        qbtest::runExchangeFaults(m_server, purchase, rows);
        // Empties the scene before the next shop's turn, whose closures start with a null shop of
        // their own making.
        closeShop();
    }
}

// Builds the request texts directly, with no shop or server. The slots set first supply the goods,
// quantity, level, ore, city and mode, each given a different number where possible so that
// swapped fields show up.
TEST_F(ShopsTest, RequestTextsOfEveryShopCommand)
{
    QbFunc::setGString(StringSlot::PickedGoods, "ti^007");
    QbFunc::setGInt(IntSlot::ChosenQuantity, 3);
    QbFunc::setGInt(IntSlot::PickedEquipmentLevel, 4);
    QbFunc::setGInt(IntSlot::PickedOreId, 2);
    QbFunc::setGInt(IntSlot::ShownCity, 5);
    QbFunc::G_nFmMode = 1;
    const std::string head = "me@x.example^A1234567b^Wolves^7^ACC42^236^";
    auto text = [](const ExchangeCommand& command, const QbFunc::RequestBody& body) {
        return HomeExchange::requestText(command, body);
    };
    struct Case {
        const char* command;
        std::string body;
        std::string expected;
    };
    // Page 2 and kind 1 come from the arguments; the closing 1 and 5 are the mode and the shown
    // city set above.
    const Case cases[] = {
        { "qb_sh_kamilist", text(shops::kKamiList, shops::listRequest(2, shops::ListKind::Items)),
            "2^1^0^0^1^SN-42^1^5" },
        { "qb_sh_toollist", text(shops::kToolList, shops::listRequest(1, shops::ListKind::Others)),
            "1^0^0^0^1^SN-42^1^5" },
        { "qb_sh_equlist", text(shops::kEquList, shops::listRequest(3, shops::ListKind::Others)),
            "3^0^0^0^1^SN-42^1^5" },
        // The goods id's "^" is dropped, so it cannot shift the fields after it.
        { "qb_sh_buykami", text(shops::kBuyKami, shops::buyToolRequest()), "ti007^0^0^1^3^SN-42^1" },
        { "qb_sh_buytools", text(shops::kBuyTools, shops::buyToolRequest()), "ti007^0^0^1^3^SN-42^1" },
        { "qb_sh_buyequ", text(shops::kBuyEqu, shops::buyEquRequest()), "ti007^4^0^0^1^3^SN-42^1" },
        { "qb_sh_orebuy", text(shops::kOreBuy, shops::buyOreRequest()), "2^3^0^0^1^SN-42^1" },
        { "qb_sh_myores", text(shops::kMyOres, shops::myOresRequest()), "1^SN-42^1^e" },
        { "qb_sh_diabuy", text(shops::kDiaBuy, shops::diamondReportRequest(3, "tok", 2, "ord")),
            "3^tok^2^ord^1^0^0^1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(c.body, head + c.expected);
    }
    // This request keeps the account id near its end instead of in the head, so it is compared as
    // a whole text.
    EXPECT_EQ(text(equlist::kEquSync, equlist::equSyncRequest(2, 3)),
        "me@x.example^A1234567b^Wolves^7^236^1^2^3^ACC42^SN-42^1^e");
}
