// The diamond store through the desktop store and the test server: store message codes, products, a purchase
// from press to consumption, messages that wait, a store closed mid-purchase, the report's faults.
#include "screens/QbBuyDiamond.h"

#include "ShopsFixture.h"
#include "platform/EventCustom.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListenerCustom.h"
#include "screens/StoreMessage.h"
#include "support/ExchangeFaults.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class QbBuyDiamondTest : public ShopsFixture {
protected:
    void SetUp() override
    {
        ShopsFixture::SetUp();
        QbFunc::setGInt(IntSlot::DiamondProducts, 6);
        QbFunc::setGString(StringSlot::DiamondList, "120_240_360_480_600_720");
    }

    // Opens the store and waits until the store's set-up answer gave the buttons.
    QbBuyDiamond* openStore(bool waitReady = true)
    {
        m_tags.clear();
        m_store = QbBuyDiamond::create();
        m_store->setCallbackFunc([this](platform::Node* node) { m_tags.push_back(node->getTag()); });
        m_scene->addChild(m_store.get(), 30);
        if (waitReady) {
            EXPECT_TRUE(waitUntil([&] { return closeEnabled(); }));
        }
        return m_store.get();
    }

    bool closeEnabled() const
    {
        platform::Menu* menu = m_store ? m_store->getMenu() : nullptr;
        auto* close = menu ? dynamic_cast<platform::MenuItem*>(menu->getChildByTag(QbBuyDiamond::kTagClose))
                           : nullptr;
        return close && close->isEnabled();
    }

    std::string storeMessage() const { return m_store->getMsgLabel()->getString(); }

    void pressProduct(int product) { m_store->menuCallback(m_store->productButton(product)); }

    // The store calls of one method, each as its arguments joined by ",".
    std::vector<std::string> calls(const char* method)
    {
        std::vector<std::string> found;
        for (const auto& call : activity().getRecordedCalls(method)) {
            std::string text;
            for (const platform::JniValue& value : call.arguments)
                text += (text.empty() ? "" : ",")
                    + (value.asString() ? *value.asString() : std::to_string(value.asInt().value_or(-1)));
            found.push_back(text);
        }
        return found;
    }

    std::string storedMessage() { return QbFunc::getStringForKey(QbFunc::kPaymentMessageKey); }

    platform::RefPtr<QbBuyDiamond> m_store;
};

const std::string kHead = "me@x.example^A1234567b^Wolves^7^ACC42^236^";

} // namespace

TEST_F(QbBuyDiamondTest, StoreMessageCodes)
{
    using B = StoreStep::Buttons;
    using A = StoreStep::Action;
    struct Case {
        const char* message;
        const char* shown; // nullptr: unchanged
        B buttons;
        A action;
        int kind;
        const char* field2;
        const char* field4;
    };
    const Case cases[] = {
        { "-1050^x", "[-1050]Store error", B::CloseOnly, A::None, 0, "", "" },
        { "-1100^x^card refused", "[-1100]card refused", B::AllOn, A::None, 0, "", "" },
        { "-1^x^gone", "[-1]gone", B::AllOn, A::None, 0, "", "" },
        { "500^x", nullptr, B::Unchanged, A::None, 0, "", "" },
        { "", nullptr, B::Unchanged, A::None, 0, "", "" },
        { "1000^ready", "Ready", B::AllOn, A::None, 0, "", "" },
        { "1099", "Ready", B::AllOn, A::None, 0, "", "" },
        { "1101^p^tok^q^ord", nullptr, B::Unchanged, A::Report, 1, "tok", "ord" },
        { "1101^p^tok^q", nullptr, B::Unchanged, A::Report, 1, "", "" },
        { "1102^p", nullptr, B::Unchanged, A::Buy, 0, "", "" },
        { "1150", nullptr, B::Unchanged, A::None, 0, "", "" },
        { "1201^p^tok2^q^ord2", nullptr, B::Unchanged, A::Report, 2, "tok2", "ord2" },
        { "1202", "Ready", B::AllOn, A::None, 0, "", "" },
        { "1699", nullptr, B::Unchanged, A::None, 0, "", "" },
        { "1700", nullptr, B::Unchanged, A::Buy, 0, "", "" },
        { "1799^x", nullptr, B::Unchanged, A::Buy, 0, "", "" },
        { "1800", "Consumed", B::AllOn, A::None, 0, "", "" },
        { "1899", "Consumed", B::AllOn, A::None, 0, "", "" },
        { "1900", nullptr, B::Unchanged, A::None, 0, "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const StoreStep step = readStoreMessage(c.message);
        EXPECT_EQ(step.message.has_value(), c.shown != nullptr);
        if (c.shown) {
            EXPECT_EQ(*step.message, c.shown);
        }
        EXPECT_EQ(step.buttons, c.buttons);
        EXPECT_EQ(step.action, c.action);
        EXPECT_EQ(step.buyKind, c.kind);
        EXPECT_EQ(step.payField2, c.field2);
        EXPECT_EQ(step.payField4, c.field4);
    }
    EXPECT_EQ(QbFunc::getProductID(3), "quorbelite03");
    EXPECT_EQ(QbFunc::getMsgFromEnv(-5), QbFunc::getMsgFromEnv(7));
}

TEST_F(QbBuyDiamondTest, SendInfoStoresTheTextAndRaisesTheEventAtOnce)
{
    std::vector<std::pair<int, std::string>> heard;
    platform::EventListenerCustom* listener
        = platform::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            QbFunc::kPaymentEvent, [&](platform::EventCustom* event) {
                heard.emplace_back(*static_cast<const int*>(event->getUserData()), storedMessage());
            });
    // An empty text is stored and raised too; the store ignores it.
    for (const char* text : { "1000^x", "" })
        ASSERT_TRUE(platform::DesktopActivity::callSendInfo(text));
    platform::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    EXPECT_EQ(heard, (std::vector<std::pair<int, std::string>> { { 100, "1000^x" }, { 100, "" } }));
}

TEST_F(QbBuyDiamondTest, ProductsByTheNumberOnSaleAndThePriceList)
{
    struct Case {
        int onSale;
        const char* prices;
        const char* firstPrice;
        const char* thirdPrice;
        bool thirdOnSecondRow;
    };
    const Case cases[] = {
        { 3, "120_240_5", "Price:120", "", true }, // a one-character price is not shown
        { 6, "120_240_360", "Price:120", "Price:360", false },
        { 6, "0_240_360", "", "", false }, // a list that starts with "0" shows none
        { 6, "", "", "", false }, // an empty list shows none instead of reading a part that is not there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onSale);
        SCOPED_TRACE(c.prices);
        QbFunc::setGInt(IntSlot::DiamondProducts, c.onSale);
        QbFunc::setGString(StringSlot::DiamondList, c.prices);
        openStore();
        for (int i = 1; i <= QbBuyDiamond::kProductCount; ++i)
            EXPECT_EQ(m_store->productButton(i)->isVisible(), i <= c.onSale) << i;
        auto priceOf = [&](int i) {
            const auto& children = m_store->productButton(i)->getChildren();
            return dynamic_cast<platform::Label*>(children.back())->getString();
        };
        EXPECT_EQ(priceOf(1), c.firstPrice);
        EXPECT_EQ(priceOf(3), c.thirdPrice);
        const float row1 = m_store->productButton(1)->getPositionY();
        EXPECT_EQ(m_store->productButton(2)->getPositionY(), row1);
        EXPECT_EQ(m_store->productButton(3)->getPositionY() < row1, c.thirdOnSecondRow);
        const bool priced = *c.firstPrice != '\0' || *c.thirdPrice != '\0';
        platform::Node* name = m_store->productButton(2)->getChildByTag(8972);
        ASSERT_NE(name, nullptr);
        EXPECT_FLOAT_EQ(name->getPositionY(), 30.0f + (priced ? 10.0f : 0.0f));
        m_store->closeQb(9);
    }
}

TEST_F(QbBuyDiamondTest, PurchaseFromPressToConsumption)
{
    m_server.reply(kDiaBuyPath, reply("9037^credited^x^345"));
    openStore();
    EXPECT_EQ(calls("setupPaymentQB"), std::vector<std::string> { "set up" });
    EXPECT_EQ(storeMessage(), "Ready");
    m_notice.headers.clear();
    pressProduct(3);
    EXPECT_EQ(calls("asyncPaymentQB"), std::vector<std::string> { "quorbelite03" });
    ASSERT_TRUE(waitUntil([&] { return calls("consumePaymentQB").size() == 1; }));
    EXPECT_EQ(calls("buyPaymentQB"), std::vector<std::string> { "quorbelite03,10001" });
    EXPECT_EQ(bodies(kDiaBuyPath),
        std::vector<std::string> { kHead + "3^desktop-token-1^1^desktop-order-1^1^0^0^1" });
    EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P6"), 345);
    EXPECT_EQ(m_notice.headers, std::vector<int> { 6 });
    EXPECT_EQ(calls("consumePaymentQB"), std::vector<std::string> { "quorbelite03,0" });
    ASSERT_TRUE(waitUntil([&] { return storeMessage() == "Consumed"; }));
    EXPECT_TRUE(closeEnabled());
    EXPECT_TRUE(storedMessage().empty());
    platform::TestDriver::pressBack();
    EXPECT_EQ(m_tags, std::vector<int> { 9 });
}

TEST_F(QbBuyDiamondTest, CreditRepliesAreConsumedWithTheirKind)
{
    struct Case {
        const char* message; // the store's finished purchase
        const char* reply;
        long diamonds;
        const char* consumed;
        const char* shown; // once the reply is handled; a consumed one keeps its waiting text
    };
    const Case cases[] = {
        { "1201^p^t^q^o", "9038^credited^x^90", 90, "quorbelite02,1", "Loading" },
        // A credit without the total still consumes; the total waits for the next sync.
        { "1101^p^t^q^o", "9037^credited^x", 50, "quorbelite02,0", "Loading" },
        { "1101^p^t^q^o", "9037^credited^x^lots", 50, "quorbelite02,0", "Loading" },
        // Any other answer shows its text, gives the buttons back and consumes nothing.
        { "1101^p^t^q^o", "0^not credited^x^999", 50, nullptr, "not credited" },
        { "1101^p^t^q^o", "9133^later^x", 50, nullptr, "later" },
        // A credit of fewer than three fields is a short reply: nothing stored, nothing consumed.
        { "1101^p^t^q^o", "9037^credited", 50, nullptr, "Failed" },
        { "1201^p^t^q^o", "9038", 50, nullptr, "Failed" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        shQbEvn.setIntegerForKey("ARMY_P6", 50);
        activity().clearRecordedCalls();
        activity().getStore().setScript({});
        m_server.reply(kDiaBuyPath, reply(c.reply));
        activity().getStore().send("1000");
        openStore();
        pressProduct(2);
        activity().getStore().send(c.message);
        const std::size_t reports = bodies(kDiaBuyPath).size();
        ASSERT_TRUE(waitUntil([&] { return bodies(kDiaBuyPath).size() > reports; }));
        ASSERT_TRUE(waitUntil([&] { return !m_store->isPurchaseOut(); }));
        EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P6"), c.diamonds);
        EXPECT_EQ(calls("consumePaymentQB"),
            c.consumed ? std::vector<std::string> { c.consumed } : std::vector<std::string> {});
        EXPECT_EQ(storeMessage(), c.shown);
        EXPECT_EQ(closeEnabled(), c.consumed == nullptr) << "a consumed purchase waits for the store's word";
        EXPECT_TRUE(m_notice.relogin.empty() && m_notice.sync.empty());
        m_store->closeQb(9);
    }
}

TEST_F(QbBuyDiamondTest, MessagesWaitUntilTheKeyIsFree)
{
    activity().getStore().setScript({});
    m_server.reply(kDiaBuyPath, reply("9038^credited^x^77"));
    // Two messages while no store listens: the first waits under the key, the second with the store.
    activity().getStore().send("1102^buy");
    activity().getStore().send("1201^p^tok^q^ord");
    platform::TestDriver::stepFrames(5);
    EXPECT_EQ(storedMessage(), "1102^buy");
    EXPECT_EQ(activity().getStore().waitingCount(), 1u);
    EXPECT_TRUE(calls("buyPaymentQB").empty());

    // The store opens and handles both, in order, none lost.
    openStore(false);
    ASSERT_TRUE(waitUntil([&] { return calls("consumePaymentQB").size() == 1; }));
    EXPECT_EQ(calls("buyPaymentQB"), std::vector<std::string> { "quorbelite00,10001" });
    // With no product pressed the report carries 0, and the consumption the id made from 0.
    EXPECT_EQ(bodies(kDiaBuyPath), std::vector<std::string> { kHead + "0^tok^2^ord^1^0^0^1" });
    EXPECT_EQ(calls("consumePaymentQB"), std::vector<std::string> { "quorbelite00,1" });
    EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P6"), 77);
    EXPECT_EQ(activity().getStore().waitingCount(), 0u);
    EXPECT_TRUE(storedMessage().empty());
}

TEST_F(QbBuyDiamondTest, StoreClosedMidPurchaseStillReportsAndConsumesItsProduct)
{
    activity().getStore().setScript({});
    activity().getStore().send("1000");
    m_server.holdReply(kDiaBuyPath, reply("9037^credited^x^500"));
    openStore();
    pressProduct(4);
    // The back key waits while the purchase is with the store.
    platform::TestDriver::pressBack();
    EXPECT_TRUE(m_tags.empty());
    EXPECT_EQ(m_store->product(), 4);
    activity().getStore().send("1101^p^tok^q^ord");
    ASSERT_TRUE(waitUntil([&] { return bodies(kDiaBuyPath).size() == 1; }));
    EXPECT_EQ(bodies(kDiaBuyPath).front(), kHead + "4^tok^1^ord^1^0^0^1");
    platform::TestDriver::pressBack();
    EXPECT_TRUE(m_tags.empty()) << "and while its report is out";

    // Taken away by its owner while the report is out: the late credit is still stored and
    // consumed with its own product, and calls no owner.
    m_store->removeFromParent();
    m_server.release(kDiaBuyPath);
    ASSERT_TRUE(waitUntil([&] { return calls("consumePaymentQB").size() == 1; }));
    EXPECT_EQ(calls("consumePaymentQB"), std::vector<std::string> { "quorbelite04,0" });
    EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P6"), 500);
    EXPECT_TRUE(m_tags.empty());

    // The store's confirmation waits under the key for the next store.
    activity().getStore().send("1801^p");
    platform::TestDriver::stepFrames(3);
    EXPECT_EQ(storedMessage(), "1801^p");
    openStore(false);
    ASSERT_TRUE(waitUntil([&] { return storeMessage() == "Consumed"; }));
    EXPECT_TRUE(closeEnabled());
}

TEST_F(QbBuyDiamondTest, WithoutAStoreOnlyCloseWorks)
{
    platform::DesktopSettings settings;
    settings.storeFlag = 0;
    settings.channelNumber = kChannel;
    settings.serialNumber = kSerial;
    installActivity(settings);
    openStore();
    EXPECT_EQ(storeMessage(), "No store");
    EXPECT_FALSE(m_store->productButton(1)->isEnabled());
    EXPECT_TRUE(calls("setupPaymentQB").empty());
    EXPECT_FALSE(m_store->getMenu()->getChildByTag(QbBuyDiamond::kTagWeb)->isVisible());
    platform::TestDriver::pressBack();
    EXPECT_EQ(m_tags, std::vector<int> { 9 });
}

TEST_F(QbBuyDiamondTest, DiamondReportFaults)
{
    activity().getStore().setScript({});
    qbtest::ExchangeUnderTest report;
    report.path = kDiaBuyPath;
    report.shortReply = "0^ok";
    report.prepare = [&] {
        if (m_store)
            m_store->removeFromParent();
        activity().getStore().send("1000");
        openStore();
        pressProduct(1);
    };
    report.start = [&] { activity().getStore().send("1101^p^tok^q^ord"); };
    report.state = [] { return qbtest::coreState(); };
    report.shown = [&] {
        return m_store && !m_store->isPurchaseOut() && closeEnabled() ? storeMessage() : std::string();
    };
    report.relogins = [&] { return m_notice.relogin; };
    report.resyncs = [&] { return m_notice.sync; };
    // No code reaches the home scene; the table's refusals have two fields, under the three the
    // store reads, so they fail like a short reply (three-field refusals show field 1, above).
    std::vector<qbtest::FaultRow> rows = qbtest::standardFaultRows("Failed", "Failed");
    for (qbtest::FaultRow& row : rows) {
        row.expect = qbtest::Expect::Failure;
        row.shownText = "Failed";
    }
    qbtest::runExchangeFaults(m_server, report, rows);
    EXPECT_TRUE(calls("consumePaymentQB").empty());
    if (m_store)
        m_store->removeFromParent();
}
