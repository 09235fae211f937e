// The quantity dialog over a stand-in owner: buttons, the OK test by currency kind, answers and layout rules.
#include "screens/QbInputNum.h"

#include "ScreensFixture.h"
#include "model/QbEqu.h"
#include "model/QbFuncRecords.h"
#include "model/QbOre.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Opens the quantity dialog in m_opener with a chosen kind, price and maximum, types or presses a
// number, and checks the answer: 8 with the number in IntSlot::ChosenQuantity, or 9 for cancel. A
// failed OK leaves the dialog open with a message. SetUp() supplies the texts and balances that
// the tests compare against, and m_dialog keeps a closed dialog readable.
class QbInputNumTest : public ScreensFixture {
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        setRow(225, "Own");
        setRow(431, "up to %d");
        setRow(618, "%d gold");
        setRow(1060, "%d ore");
        setRow(1213, "%d gems");
        setRow(1284, "Out of range");
        setRow(1285, "Too little gold");
        setRow(1062, "Too little ore");
        setRow(1287, "Too few gems");
        setRow(1328, "Everyone");
        setRow(1329, "Nobody");
        // The 40 by 40 size enters the head spacing worked out in the equipment test.
        startScreens({ { "hd0301_01.png", 40, 40 }, { "hd0401_01.png", 40, 40 } });
        shQbEvn.setStringForKey("ARMY_P1", "100");
        shQbEvn.setStringForKey("ARMY_P6", "30");
    }

    // A dialog of that kind, price and maximum in the opener, entered and unfolded.
    QbInputNum* open(int kind, int price, int maxNum, int useFlag = 0, QbEqu* equ = nullptr)
    {
        // Kind, price, maximum and texts are set before the dialog is added, so it enters the
        // scene with its final values.
        QbInputNum* dialog = QbInputNum::create();
        dialog->setCallbackFunc([this](platform::Node* node) { m_tags.push_back(node->getTag()); });
        dialog->setTitleNo(615);
        dialog->setUseFlag(useFlag);
        dialog->setKindFlag(kind);
        dialog->setPrice(price);
        dialog->setMaxNum(maxNum);
        dialog->setGoodId("ti00001");
        dialog->setGoodName("Potion");
        dialog->setGoodComment("Heals.");
        if (equ)
            dialog->setEquData(equ);
        m_opener->addChild(dialog, 10);
        m_dialog = dialog;
        settle();
        return dialog;
    }

    std::string message() const { return m_dialog->getMsgLabel()->getString(); }
    // Works after closing because m_dialog still holds a reference to the dialog.
    bool removed() const { return m_dialog->getParent() == nullptr; }

    platform::RefPtr<QbInputNum> m_dialog;
    std::vector<int> m_tags;
};

} // namespace

TEST_F(QbInputNumTest, ButtonsKeepTheNumberWithinOneAndTheMaximum)
{
    // The number starts at 1, the lower bound, so minus is off at once and two presses reach the
    // maximum of 3.
    QbInputNum* dialog = open(QbInputNum::kKindMoney, 1, 3);
    EXPECT_FALSE(dialog->getMinusBtn()->isEnabled());
    EXPECT_TRUE(dialog->getPlusBtn()->isEnabled());
    ASSERT_TRUE(press(QbInputNum::kTagPlus));
    EXPECT_EQ(dialog->getNumber(), 2);
    EXPECT_TRUE(dialog->getMinusBtn()->isEnabled());
    EXPECT_TRUE(dialog->getPlusBtn()->isEnabled());
    EXPECT_EQ(dialog->getTotalLabel()->getString(), "2 gold");
    ASSERT_TRUE(press(QbInputNum::kTagPlus));
    EXPECT_EQ(dialog->getNumber(), 3);
    EXPECT_FALSE(dialog->getPlusBtn()->isEnabled());
    // A press the disabled state would stop still cannot pass the maximum.
    dialog->menuCallback(dialog->getPlusBtn());
    EXPECT_EQ(dialog->getNumber(), 3);
}

TEST_F(QbInputNumTest, MaximumOfOneOrZeroDisablesBothButtons)
{
    // With a maximum of 1 the starting number is valid and OK answers 8. With 0 no number lies
    // between 1 and the maximum, so OK reports the range and the dialog must be closed by hand.
    for (int maxNum : { 1, 0 }) {
        SCOPED_TRACE(maxNum);
        m_tags.clear();
        QbInputNum* dialog = open(QbInputNum::kKindMoney, 1, maxNum);
        EXPECT_FALSE(dialog->getMinusBtn()->isEnabled());
        EXPECT_FALSE(dialog->getPlusBtn()->isEnabled());
        ASSERT_TRUE(press(QbInputNum::kTagOk));
        if (maxNum == 0) {
            EXPECT_EQ(message(), "Out of range");
            EXPECT_FALSE(removed());
            EXPECT_TRUE(dialog->isMenuEnabled());
            dialog->closeQb(9);
        } else {
            EXPECT_EQ(m_tags, std::vector<int> { 8 });
        }
    }
}

TEST_F(QbInputNumTest, OkTestsTheNumberAndTheBalanceOfTheCurrencyKind)
{
    platform::RefPtr<QbOre> ore(new QbOre());
    // The RefPtr takes a reference of its own, so the one that came with new is given back;
    // otherwise the record would not be freed.
    ore->release();
    G_aOreDataM.push_back(ore);
    QbFunc::G_setOreNum(0, 10);
    // Balances: 100 gold, 30 gems, 10 of ore 0.
    struct Kind {
        int kind;
        int balance;
        const char* shortText;
        const char* shown;
    };
    // Kinds 1 and 7 are tested against gold like 0 and 3, but show no balance.
    const Kind kinds[] = { { 0, 100, "Too little gold", "100 gold" }, { 2, 10, "Too little ore", "10 ore" },
        { 3, 100, "Too little gold", "100 gold" }, { 11, 30, "Too few gems", "30 gems" },
        { 1, 100, "Too little gold", "" }, { 7, 100, "Too little gold", "" } };
    struct Case {
        const char* name;
        int number; // typed
        // For gold, (100 + 0) / 2 gives price 50 and a cost of 100, which passes; a delta of -2
        // gives 49 and 98, and +2 gives 51 and 102, which fails. The even deltas divide exactly
        // for the balances 10, 30 and 100. A case with number 0 needs a fixed price, or the
        // division would be by zero.
        int price; // 0: the balance plus priceDelta, divided by the number
        int priceDelta;
        bool outOfRange;
        bool isShort;
    };
    const Case cases[] = {
        { "cost at the balance", 2, 0, 0, false, false },
        { "cost below the balance", 2, 0, -2, false, false },
        { "cost above the balance", 2, 0, 2, false, true },
        { "number above the maximum", 6, 1, 0, true, false },
        { "number 0", 0, 1, 0, true, false },
        // 4 x 2^30 wraps to 0 in 32 bits.
        { "product past 32 bits", 4, 1 << 30, 0, false, true },
    };
    for (const Kind& k : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "kind " << k.kind << ": " << c.name);
            m_tags.clear();
            // Cleared so that a failing OK which stored its number would be noticed below.
            QbFunc::setGInt(IntSlot::ChosenQuantity, 0);
            const int price = c.price != 0 ? c.price : (k.balance + c.priceDelta) / c.number;
            QbInputNum* dialog = open(k.kind, price, 5);
            EXPECT_EQ(dialog->getOwnLabel()->getString(), k.shown);
            // Typing is switched on first, because the plus and minus buttons could not reach 0 or
            // 6.
            dialog->setInputable(true);
            dialog->getNumBox()->setText(std::to_string(c.number));
            ASSERT_TRUE(press(QbInputNum::kTagOk));
            if (!c.outOfRange && !c.isShort) {
                EXPECT_EQ(m_tags, std::vector<int> { 8 });
                EXPECT_EQ(QbFunc::getGInt(IntSlot::ChosenQuantity), c.number);
                EXPECT_TRUE(removed());
                continue;
            }
            EXPECT_EQ(message(), c.outOfRange ? "Out of range" : k.shortText);
            EXPECT_TRUE(m_tags.empty());
            EXPECT_FALSE(removed());
            EXPECT_EQ(QbFunc::getGInt(IntSlot::ChosenQuantity), 0);
            // After a failing test the back key answers again.
            platform::TestDriver::pressBack();
            EXPECT_EQ(m_tags, std::vector<int> { 9 });
            EXPECT_TRUE(removed());
        }
    }
}

TEST_F(QbInputNumTest, UseModeShowsTheMaximumAndTestsNoCurrency)
{
    // Two pieces at 1000 would cost 2000 against 100 gold, yet OK answers 8: in use mode the
    // maximum of 4 is the limit and the price plays no part.
    QbInputNum* dialog = open(QbInputNum::kKindMoney, 1000, 4, 1);
    EXPECT_FALSE(dialog->getTotalLabel()->isVisible());
    EXPECT_EQ(dialog->getOwnLabel()->getString(), "up to 4");
    EXPECT_FALSE(dialog->getCanUseLabel()->isVisible());
    ASSERT_TRUE(press(QbInputNum::kTagPlus));
    ASSERT_TRUE(press(QbInputNum::kTagOk));
    EXPECT_EQ(m_tags, std::vector<int> { 8 });
    EXPECT_EQ(QbFunc::getGInt(IntSlot::ChosenQuantity), 2);
}

TEST_F(QbInputNumTest, CancelAndTypedNonsense)
{
    QbInputNum* dialog = open(QbInputNum::kKindMoney, 1, 9);
    dialog->setInputable(true);
    // Text that is no number fails the range test and leaves the dialog open, so cancel can still
    // answer.
    dialog->getNumBox()->setText("x");
    ASSERT_TRUE(press(QbInputNum::kTagOk));
    EXPECT_EQ(message(), "Out of range");
    ASSERT_TRUE(press(QbInputNum::kTagCancel));
    EXPECT_EQ(m_tags, std::vector<int> { 9 });
    EXPECT_TRUE(removed());
    // A second answer is never given.
    dialog->closeQb(8);
    EXPECT_EQ(m_tags, std::vector<int> { 9 });
}

TEST_F(QbInputNumTest, CommentLengthPicksSizeAndGap)
{
    struct Case {
        std::size_t bytes;
        bool equipment;
        float size;
        float gap;
    };
    // The upper bounds belong to the smaller class: 100 bytes keep the base size 20 and 101 drop
    // to 17, with the same step after 200 and 300. Equipment keeps 20 and 10 even at 301 bytes.
    const Case cases[]
        = { { 0, false, 20, 10 }, { 100, false, 20, 10 }, { 101, false, 17, 7 }, { 200, false, 17, 7 },
              { 201, false, 16, 5 }, { 300, false, 16, 5 }, { 301, false, 14, 3 }, { 301, true, 20, 10 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        QbInputNum::CommentLayout layout = QbInputNum::commentLayout(c.bytes, 20, c.equipment);
        EXPECT_EQ(layout.size, c.size);
        EXPECT_EQ(layout.gap, c.gap);
    }
}

TEST_F(QbInputNumTest, EquipmentModeShowsWhoMayWearIt)
{
    struct Case {
        const char* canList;
        int eqid;
        const char* text;
        std::size_t heads;
        float scale;
    };
    // A list of "0" means everyone and an empty one nobody; both are shown as text. "3-4" names
    // two wearers and shows two heads without text, scaled 0.42 for eqid 1 and 0.54 for eqid 2.
    const Case cases[] = { { "0", 5, "Everyone", 0, 0 }, { "", 5, "Nobody", 0, 0 },
        { "3-4", 1, "", 2, 0.42f }, { "3-4", 2, "", 2, 0.54f } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.canList);
        platform::RefPtr<QbEqu> equ(new QbEqu());
        equ->release();
        equ->setValueByName("eqid", c.eqid);
        equ->setCanList(c.canList);
        QbInputNum* dialog = open(QbInputNum::kKindEquipment, 1, 10, 0, equ.get());
        platform::Label* canUse = dialog->getCanUseLabel();
        EXPECT_TRUE(canUse->isVisible());
        EXPECT_EQ(canUse->getString(), c.text);
        // The heads are children of the label; a wrong count stops the test before they are
        // indexed.
        ASSERT_EQ(canUse->getChildren().size(), c.heads);
        if (c.heads == 2) {
            platform::Node* first = canUse->getChildren()[0];
            platform::Node* second = canUse->getChildren()[1];
            EXPECT_FLOAT_EQ(first->getScaleX(), c.scale);
            const float spacing = c.eqid == 1 ? 5.0f : 18.0f;
            // The position is cut to a whole number: 40 x 0.42 + 5 is 21.8 and gives 21, 40 x 0.54
            // + 18 is 39.6 and gives 39.
            EXPECT_EQ(second->getPositionX(), static_cast<float>(static_cast<int>(40 * c.scale + spacing)));
        }
        // Closed before the next case, so two dialogs do not stand in the opener together.
        dialog->closeQb(9);
    }
}
