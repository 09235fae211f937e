// Edit box: typing as a player within the maximum length and the mode, taps, and the delegate.
#include "platform/EditBox.h"

#include "DrawablesFixture.h"
#include "platform/AutoreleasePool.h"
#include "platform/Label.h"
#include "platform/TestDriver.h"

#include <gtest/gtest.h>

using platform::EditBox;
using platform::Size;
using platform::Vec2;

namespace {

const std::string kHan = "\xE4\xB8\xAD"; // one three-byte character

// Writes down what the box tells, in order; can act on one event.
struct RecordingDelegate : platform::EditBoxDelegate {
    std::vector<std::string> events;
    std::function<void(EditBox*, const std::string&)> onEvent;

    // The event is written down before onEvent runs, so it is in the list even when the handler
    // removes the box that sent it.
    void note(EditBox* box, const std::string& event)
    {
        events.push_back(event);
        if (onEvent)
            onEvent(box, event);
    }
    void editBoxEditingDidBegin(EditBox* box) override { note(box, "began"); }
    void editBoxEditingDidEnd(EditBox* box) override { note(box, "ended"); }
    void editBoxTextChanged(EditBox* box, const std::string& text) override { note(box, "changed:" + text); }
    void editBoxReturn(EditBox* box) override { note(box, "return"); }
};

class EditBoxTest : public qbtest::DrawablesTest {
protected:
    // A box of 120 x 34 centred at (200, 100) in the running scene.
    EditBox* addBox(RecordingDelegate* delegate = nullptr)
    {
        // Centred at (200, 100), the box covers x from 140 to 260 and y from 83 to 117. The taps
        // in the tests are chosen against these edges.
        EditBox* box = EditBox::create(Size(120.0f, 34.0f), "backi2.png");
        box->setPosition(200.0f, 100.0f);
        box->setDelegate(delegate);
        scene()->addChild(box, 1);
        return box;
    }
};

TEST_F(EditBoxTest, TypingStopsAtTheMaximumLengthInCharacters)
{
    // Lengths are in characters, not bytes: the second case keeps three characters of three bytes
    // and two of one, which is 5 characters in 11 bytes. A maximum of 0 means no limit.
    const struct {
        const char* name;
        int maxLength;
        std::string typed;
        std::string expected;
    } cases[] = {
        { "password box stops at 10", 10, "A12345678bc", "A12345678b" },
        { "three-byte characters count as one", 5, kHan + kHan + kHan + "ab" + kHan,
            kHan + kHan + kHan + "ab" },
        { "no limit", 0, std::string(300, 'x'), std::string(300, 'x') },
        { "exactly the limit", 2, "12", "12" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditBox* box = EditBox::create(Size(100.0f, 30.0f), "backi1.png");
        box->setMaxLength(c.maxLength);
        // typeText returns how many characters went in, so refused ones do not count:
        // "A12345678bc" against a maximum of 10 returns 10.
        EXPECT_EQ(box->typeText(c.typed), EditBox::countCharacters(c.expected));
        EXPECT_EQ(box->getText(), c.expected);
        // Once full, nothing more goes in.
        if (c.maxLength > 0) {
            EXPECT_EQ(box->typeText("z"), 0u);
            EXPECT_EQ(box->getText(), c.expected);
        }
        // Typing opened the keyboard, and the box being edited is shared by all boxes. Closing it
        // here keeps one case from reaching into the next.
        box->closeKeyboard();
    }
}

TEST_F(EditBoxTest, InputModesSkipWhatTheirKeyboardCannotType)
{
    // Numeric drops signs, points and spaces as well as letters, and Any alone keeps the line
    // break. The last case gives its length because a plain literal would end at the zero byte.
    // The zero byte, the escape character and 0xFF, which no UTF-8 text contains, are all left
    // out.
    const struct {
        EditBox::InputMode mode;
        std::string typed;
        std::string expected;
    } cases[] = {
        { EditBox::InputMode::Numeric, "12a3.4-5 6", "123456" },
        { EditBox::InputMode::SingleLine, "ab\ncd\te", "abcde" },
        { EditBox::InputMode::EmailAddress, "me@x.org\n", "me@x.org" },
        { EditBox::InputMode::Any, "line\nnext " + kHan, "line\nnext " + kHan },
        { EditBox::InputMode::Any, std::string("a\0b\x1b\xFF", 5), "ab" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EditBox* box = EditBox::create(Size(100.0f, 30.0f), "backi1.png");
        box->setInputMode(c.mode);
        box->typeText(c.typed);
        EXPECT_EQ(box->getText(), c.expected);
        box->closeKeyboard();
    }
}

TEST_F(EditBoxTest, DelegateHearsBeginEachChangeThenEndAndReturn)
{
    RecordingDelegate delegate;
    EditBox* box = addBox(&delegate);
    // Typing opens the keyboard by itself, so "began" comes first without a tap, and each
    // character is a change of its own.
    box->typeText("ab");
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(EditBox::getEditingBox(), box);
    EXPECT_TRUE(box->pressReturn());
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(EditBox::getEditingBox(), nullptr);
    EXPECT_EQ(delegate.events,
        (std::vector<std::string> { "began", "changed:a", "changed:ab", "ended", "return" }));
    // With no editing left to end, Return is refused, so it can't report a second end.
    EXPECT_FALSE(box->pressReturn());
}

TEST_F(EditBoxTest, DeleteTakesAwayWholeCharactersFromTheEndOfAFullBox)
{
    RecordingDelegate delegate;
    EditBox* box = addBox(&delegate);
    // The text set below is exactly four characters in six bytes (1 + 3 + 1 + 1), so the box is
    // full although nothing was typed.
    box->setMaxLength(4);
    // Full from code, as the settings' password box opens; a stray byte counts as one character.
    box->setText("a" + kHan + "\xFF" + "b");
    platform::TestDriver::tap(Vec2(200.0f, 100.0f));
    ASSERT_TRUE(box->isEditing());
    // A refused character sends no event: the expected list goes straight from "began" to the
    // first deletion.
    EXPECT_EQ(box->typeText("c"), 0u);
    EXPECT_EQ(box->deleteBackward(), 1u);
    EXPECT_EQ(box->deleteBackward(), 1u);
    EXPECT_EQ(box->getText(), "a" + kHan);
    EXPECT_EQ(box->deleteBackward(), 1u);
    EXPECT_EQ(box->getText(), "a");
    // Room again for what the player types.
    EXPECT_EQ(box->typeText("xyz"), 3u);
    // Asking for more than there is empties the box and returns what was really removed, 4 for
    // "axyz". Each character removed is still told separately, down to the empty text.
    EXPECT_EQ(box->deleteBackward(9), 4u);
    EXPECT_EQ(box->getText(), "");
    EXPECT_EQ(box->deleteBackward(), 0u);
    EXPECT_EQ(delegate.events,
        (std::vector<std::string> { "began", "changed:a" + kHan + "\xFF", "changed:a" + kHan, "changed:a",
            "changed:ax", "changed:axy", "changed:axyz", "changed:axy", "changed:ax", "changed:a",
            "changed:" }));

    // A disabled box takes no delete either.
    box->setText("ab");
    box->setEnabled(false);
    EXPECT_EQ(box->deleteBackward(), 0u);
    EXPECT_EQ(box->getText(), "ab");
}

TEST_F(EditBoxTest, SetTextTakesItWholeAndTellsNobody)
{
    RecordingDelegate delegate;
    EditBox* box = addBox(&delegate);
    box->setMaxLength(2);
    box->setInputMode(EditBox::InputMode::Numeric);
    // Five characters against a maximum of two, with a letter in a numeric box: code may set what
    // a player could not type.
    box->setText("1x345");
    EXPECT_EQ(box->getText(), "1x345");
    EXPECT_TRUE(delegate.events.empty());
    // A box already past its maximum has no room at all. The room left must not be worked out as 2
    // - 5 in an unsigned type, which would wrap to a huge number.
    EXPECT_EQ(box->typeText("6"), 0u);
    EXPECT_EQ(box->getText(), "1x345");
}

TEST_F(EditBoxTest, DisabledBoxTakesNoTapAndNoTyping)
{
    RecordingDelegate delegate;
    EditBox* box = addBox(&delegate);
    box->setEnabled(false);
    platform::TestDriver::tap(Vec2(200.0f, 100.0f));
    EXPECT_EQ(box->typeText("1"), 0u);
    EXPECT_FALSE(box->isEditing());
    EXPECT_TRUE(delegate.events.empty());

    // Disabling a box being edited closes its keyboard.
    box->setEnabled(true);
    box->openKeyboard();
    box->setEnabled(false);
    EXPECT_FALSE(box->isEditing());
    // Closing the keyboard this way tells "ended" but not "return", which belongs to pressReturn.
    EXPECT_EQ(delegate.events, (std::vector<std::string> { "began", "ended" }));
}

TEST_F(EditBoxTest, TapInsideOpensTheKeyboardAndClosesAnotherBox)
{
    RecordingDelegate first;
    RecordingDelegate second;
    EditBox* firstBox = addBox(&first);
    EditBox* secondBox = addBox(&second);
    // Moved up to cover y from 283 to 317, clear of the first box, so each tap can hit only one of
    // them.
    secondBox->setPosition(200.0f, 300.0f);

    platform::TestDriver::tap(Vec2(261.0f, 100.0f)); // just right of the first box
    EXPECT_FALSE(firstBox->isEditing());
    platform::TestDriver::tap(Vec2(259.0f, 116.0f)); // inside, near its corner
    EXPECT_TRUE(firstBox->isEditing());
    platform::TestDriver::tap(Vec2(200.0f, 300.0f));
    EXPECT_FALSE(firstBox->isEditing());
    EXPECT_TRUE(secondBox->isEditing());
    // The first box hears its end although the tap was not on it: opening one box closes the
    // other, as only one can be edited at a time.
    EXPECT_EQ(first.events, (std::vector<std::string> { "began", "ended" }));
    EXPECT_EQ(second.events, (std::vector<std::string> { "began" }));
}

TEST_F(EditBoxTest, DelegateMayRemoveTheBoxWhileItIsTyped)
{
    RecordingDelegate delegate;
    EditBox* box = addBox(&delegate);
    platform::AutoreleasePool::getInstance().clear(); // the scene holds the only count now
    // Takes away the scene's count in the middle of typeText, so the box has to stay alive until
    // the call is finished with it. After typeText returns, the test no longer uses its box
    // pointer.
    delegate.onEvent = [](EditBox* changed, const std::string& event) {
        if (event == "changed:a")
            changed->removeFromParent();
    };
    box->typeText("abc");
    // The box left the scene during "a": editing ended quietly, the rest was not typed.
    EXPECT_EQ(delegate.events, (std::vector<std::string> { "began", "changed:a" }));
    // The shared pointer to the edited box has to be cleared when the box leaves, or it would go
    // on naming a box that no longer exists.
    EXPECT_EQ(EditBox::getEditingBox(), nullptr);
    EXPECT_TRUE(scene()->getChildren().empty());
}

TEST_F(EditBoxTest, ShowsPlaceholderUntilThereIsTextOnAStretchedBackground)
{
    // Half the size of the box in both directions, so the background has to be stretched by 2 to
    // fill 120 x 34.
    addFrames({ { "backi1.png", Size(60.0f, 17.0f) } });
    EditBox* box = EditBox::create(Size(120.0f, 34.0f), "backi1.png");
    box->setFontColor(platform::Color3B::Black);
    box->setPlaceHolder("name");
    box->setTextHorizontalAlignment(platform::TextHAlignment::Center);
    platform::Label* label = nullptr;
    platform::Sprite* background = nullptr;
    // The box's parts are found by their type among its children, so the test relies on one label
    // and one sprite but not on their order.
    for (platform::Node* child : box->getChildren()) {
        if (auto* asLabel = dynamic_cast<platform::Label*>(child))
            label = asLabel;
        if (auto* asSprite = dynamic_cast<platform::Sprite*>(child))
            background = asSprite;
    }
    ASSERT_NE(label, nullptr);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getSpriteFrame(), frame("backi1.png"));
    EXPECT_EQ(background->getBoundingBox(), platform::Rect(0.0f, 0.0f, 120.0f, 34.0f));
    EXPECT_EQ(label->getString(), "name");
    // The font colour set above is for typed text only. The placeholder keeps a colour of its own
    // until the first character goes in.
    EXPECT_NE(label->getColor(), platform::Color3B::Black);
    EXPECT_EQ(label->getPosition(), Vec2(60.0f, 17.0f));

    box->typeText("Bob");
    EXPECT_EQ(label->getString(), "Bob");
    EXPECT_EQ(label->getColor(), platform::Color3B::Black);
    EXPECT_NE(box->describe().find("\"Bob\" editing"), std::string::npos);
    box->closeKeyboard();
}

} // namespace
