// The label's text metric: sizes, wrapping and broken UTF-8.
#include "platform/Label.h"

#include "RuntimeFixture.h"
#include "platform/TestDriver.h"

#include <gtest/gtest.h>

using platform::Label;
using platform::Size;

namespace {

// Pins down the label's text metric with exact numbers, so layout can be checked without a real
// font. An ASCII byte is half the font size wide, any other character the full size, and a line is
// 1.25 times the size high. The tests build a label, change its text, width, size or line height,
// and read the layout back after each change; the last one finds the label in the scene's tree
// dump.
class LabelTest : public qbtest::RuntimeTest { };

const char* const kHan = "\xE4\xB8\xAD"; // one three-byte character

std::string repeat(const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

} // namespace

TEST_F(LabelTest, ContentSizeFollowsTheMetric)
{
    // A zero dimension is worked out from the text, while one that is set is reported as given.
    // "ab cdefgh ij" at size 20 and width 30 gives "ab", then "cdefgh", 60 wide but never split,
    // then "ij": three lines of 25 make 75, and the width stays 30. Three-byte characters may
    // break between any two: at width 50 two of them take 40 and a third would need 60.
    const struct {
        const char* name;
        std::string text;
        float fontSize;
        Size dimensions;
        Size expected;
        int lines;
    } cases[] = {
        { "ascii", "ab", 20, {}, { 20, 25 }, 1 },
        { "three-byte character", kHan, 20, {}, { 20, 25 }, 1 },
        { "mixed", std::string("a") + kHan + "b", 20, {}, { 40, 25 }, 1 },
        { "two-byte character", "\xC3\xA9", 10, {}, { 10, 12.5f }, 1 },
        { "four-byte character", "\xF0\x9F\x98\x80", 10, {}, { 10, 12.5f }, 1 },
        { "line breaks", "abcd\nab", 20, {}, { 40, 50 }, 2 },
        { "trailing line break", "ab\n", 20, {}, { 20, 50 }, 2 },
        { "carriage return has no width", "ab\r\ncd", 20, {}, { 20, 50 }, 2 },
        { "empty", "", 20, {}, { 0, 0 }, 0 },
        { "empty with a width", "", 20, { 100, 0 }, { 100, 0 }, 0 },
        { "fixed box", "ab", 20, { 100, 40 }, { 100, 40 }, 1 },
        { "wraps at the last space", "aaaa bbbb", 20, { 60, 0 }, { 60, 50 }, 2 },
        { "a long word stays whole", "abcdefg", 20, { 30, 0 }, { 30, 25 }, 1 },
        { "a long word gets a line of its own", "ab cdefgh ij", 20, { 30, 0 }, { 30, 75 }, 3 },
        { "breaks next to a character", std::string("abcd") + kHan + "ef", 20, { 30, 0 }, { 30, 75 }, 3 },
        { "characters wrap anywhere", repeat(kHan, 4), 20, { 50, 0 }, { 50, 50 }, 2 },
        { "fits exactly", "abcdef", 20, { 60, 0 }, { 60, 25 }, 1 },
        { "wider than the width keeps one per line", kHan, 20, { 5, 0 }, { 5, 25 }, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Label* label = Label::createWithTTF(c.text, "font.ttf", c.fontSize, c.dimensions);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), c.expected);
        EXPECT_EQ(label->getStringNumLines(), c.lines);
    }
}

TEST_F(LabelTest, WrappedLinesDropTheSpaceTheyBreakAt)
{
    // Size 10: 5 per ASCII byte, 10 per character.
    Label* label = Label::createWithTTF("one two three", "f.ttf", 10, Size(30, 0));
    // "one two" would take 7 times 5, or 35, which is over 30, so each word stands alone and
    // without its space.
    EXPECT_EQ(label->getLines(), (std::vector<std::string> { "one", "two", "three" }));
    // The experience line of a battle in a box too narrow for its word.
    label->setString("+19 experience");
    // "experience" needs 50 and the box has 40, so the word moves to its own line and sticks out
    // there.
    label->setWidth(40);
    EXPECT_EQ(label->getLines(), (std::vector<std::string> { "+19", "experience" }));
    label->setString(repeat(kHan, 3));
    label->setWidth(25);
    EXPECT_EQ(label->getLines(), (std::vector<std::string> { repeat(kHan, 2), kHan }));
}

TEST_F(LabelTest, BrokenUtf8CountsEachStrayByteAndStaysInsideTheText)
{
    // Each byte that belongs to no whole character is as wide as a full one, 20 here, so "a" and a
    // lone lead byte make 10 + 20 = 30. The literal with "ab" is split because a and b are hex
    // digits and would otherwise be read as part of the escape.
    const struct {
        const char* name;
        std::string text;
        float width;
    } cases[] = {
        { "sequence cut by the end", "\xE4\xB8", 40 },
        { "stray continuation byte", "\x80", 20 },
        { "lead byte then ascii",
            "\xE4"
            "ab",
            40 },
        { "invalid lead byte", "\xFF\xC0", 40 },
        { "four-byte lead at the end", "a\xF0", 30 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy in a buffer of its exact size, so a read past it is caught.
        std::string text(c.text);
        Label* label = Label::createWithTTF(text, "f.ttf", 20);
        EXPECT_EQ(label->getContentSize().width, c.width);
    }
}

TEST_F(LabelTest, LineHeightAndChangesRelayout)
{
    Label* label = Label::createWithTTF("ab\ncd", "f.ttf", 20);
    label->setLineHeight(18);
    EXPECT_EQ(label->getContentSize(), Size(20, 36));
    // Zero drops the fixed height and goes back to the metric, 20 times 1.25.
    label->setLineHeight(0);
    EXPECT_EQ(label->getLineHeight(), 25);
    // The line height follows the new size: two lines of 12.5 make 25.
    label->setFontSize(10);
    EXPECT_EQ(label->getContentSize(), Size(10, 25));
    label->setString("abc def");
    EXPECT_EQ(label->getContentSize(), Size(35, 12.5f));
    // Now "abc def", 35 wide, no longer fits and breaks in two; the reported width is the 20 that
    // was set, not the 15 of the longest line.
    label->setWidth(20);
    EXPECT_EQ(label->getLines(), (std::vector<std::string> { "abc", "def" }));
    EXPECT_EQ(label->getContentSize(), Size(20, 25));
}

TEST_F(LabelTest, TreeDumpShowsTheText)
{
    Label* label = Label::createWithTTF("Hi \"you\"\nthere", "f.ttf", 20);
    label->setTag(990);
    // The dump walks the scene, so the label has to be added first; the 15 given here comes back
    // as z.
    scene()->addChild(label, 15);
    const std::string tree = platform::TestDriver::dumpTree();
    EXPECT_NE(tree.find("Label tag=990 z=15"), std::string::npos) << tree;
    // Quotes and line breaks appear in the dump as backslash sequences, so a text with several
    // lines stays on one line of the dump.
    EXPECT_NE(tree.find("text=\"Hi \\\"you\\\"\\nthere\""), std::string::npos) << tree;
}
