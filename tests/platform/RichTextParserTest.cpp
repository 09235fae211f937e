// Rich-text markup: the popup's forms, hostile input, escaping, and layout agreeing with labels.
#include "platform/RichTextParser.h"

#include "platform/RichTextLayout.h"
#include "platform/TextMetric.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using platform::RichTextElement;
using platform::RichTextStyle;
using Kind = platform::RichTextElement::Kind;

RichTextStyle defaultStyle()
{
    RichTextStyle style;
    style.fontFace = "game";
    style.fontSize = 20.0f;
    style.color = platform::Color3B::White;
    return style;
}

// Keeps the default style the same for all tests, so a result equal to defaultStyle() means that
// no tag had any effect on it.
std::vector<RichTextElement> parse(std::string_view markup)
{
    return platform::parseRichText(markup, defaultStyle());
}

// Content as one text: breaks as "|", images as "[frame]", styles left out.
std::string flatten(const std::vector<RichTextElement>& elements)
{
    // A "|" in the text itself would look the same as a break here, so samples passed through this
    // function should not contain one.
    std::string out;
    for (const RichTextElement& element : elements) {
        if (element.kind == Kind::NewLine)
            out += "|";
        else if (element.kind == Kind::Image)
            out += "[" + element.text + "]";
        else
            out += element.text;
    }
    return out;
}

TEST(RichTextParser, PopupBreakFormsAllBreakLines)
{
    // The popup turns "^" into "<br/>" and joins its messages with "</br>".
    const auto elements = parse("first<br/>second</br>third<br>fourth<BR />fifth");
    EXPECT_EQ(flatten(elements), "first|second|third|fourth|fifth");
    // Five texts with four breaks between them, so the breaks sit at the odd indexes 1, 3, 5 and
    // 7.
    ASSERT_EQ(elements.size(), 9u);
    for (std::size_t i = 1; i < elements.size(); i += 2)
        EXPECT_EQ(elements[i].kind, Kind::NewLine);
}

TEST(RichTextParser, FontAndFlagsApplyInsideTheirTagsOnly)
{
    // The three attributes use single quotes, double quotes and no quotes, so each way of writing
    // a value is read once.
    const auto elements = parse("a<font face='bold' size=\"24\" color=#FF8000>b<b><i><u>c</u></i></b></font>"
                                "<a href=\"http://x/?a=1&amp;b=2\">d</a>e");
    ASSERT_EQ(elements.size(), 5u);
    // The whole style is compared for the text before the tags and the text after them, so nothing
    // may leak out of a tag in either direction.
    EXPECT_EQ(elements[0].style, defaultStyle());
    EXPECT_EQ(elements[1].style.fontFace, "bold");
    EXPECT_EQ(elements[1].style.fontSize, 24.0f);
    EXPECT_EQ(elements[1].style.color, (platform::Color3B { 255, 128, 0 }));
    EXPECT_TRUE(elements[2].style.bold && elements[2].style.italic && elements[2].style.underline);
    EXPECT_EQ(elements[2].style.fontFace, "bold");
    // Entities are decoded in attribute values too: "&amp;" in the address comes back as a plain
    // "&".
    EXPECT_EQ(elements[3].style.link, "http://x/?a=1&b=2");
    EXPECT_EQ(elements[3].text, "d");
    EXPECT_EQ(elements[4].style, defaultStyle());
}

TEST(RichTextParser, BadAttributeValuesKeepTheEnclosingStyle)
{
    // Sizes that are negative, zero, far too large or not numbers, colours without exactly six hex
    // digits, and an empty face. Each is dropped by itself and the text is kept.
    for (const char* attributes : { "size=-3", "size=abc", "size=1e9", "size=0", "size=9999", "color=red",
             "color=#12345", "color=#GG0000", "face=''" }) {
        SCOPED_TRACE(attributes);
        const auto elements = parse(std::string("<font ") + attributes + ">t</font>");
        ASSERT_EQ(elements.size(), 1u);
        EXPECT_EQ(elements[0].style, defaultStyle());
    }
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits
// only. The markup is a std::string because one case contains a zero byte.
struct HostileCase {
    const char* name;
    std::string markup;
    std::string expected;
};

// Makes GoogleTest show the case by its name instead of dumping the struct's bytes.
void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << c.name;
}

class RichTextHostile : public ::testing::TestWithParam<HostileCase> { };

// One rule for all cases: parsing returns for any input, and what cannot be read as markup stays
// in the text or is dropped as the case says.
TEST_P(RichTextHostile, NeverFailsAndKeepsTheText)
{
    EXPECT_EQ(flatten(parse(GetParam().markup)), GetParam().expected);
}

// A "<" inside a tag ends the attempt to read it: in LessThanInsideTag the first part stays as
// text, the inner <b"> is dropped as a tag, and "t" follows. An image name with a slash, a drive
// or ".." yields no image. Broken UTF-8 gives one U+FFFD per bad byte, so the cut-off pair at the
// end gives two. The control case passes its length, 9, because a plain literal would end at the
// zero byte; its "\r\n" counts as one break.
INSTANTIATE_TEST_SUITE_P(Cases, RichTextHostile,
    ::testing::Values(HostileCase { "UnclosedTag", "<b>bold to the end", "bold to the end" },
        HostileCase { "TagNeverClosedByGreaterThan", "a<font color=#ffffff", "a<font color=#ffffff" },
        HostileCase { "UnclosedQuote", "<font face=\"x>t", "<font face=\"x>t" },
        HostileCase { "LessThanAsText", "1 < 2 and 3 <= 4", "1 < 2 and 3 <= 4" },
        HostileCase { "LessThanInsideTag", "<b title=\"a<b\">t", "<b title=\"at" },
        HostileCase { "UnknownTagsDroppedTextKept", "x <script src=a.js>kept</script> <p>y</p>", "x kept y" },
        HostileCase { "StrayClosingTags", "</font></b>x</a>", "x" },
        HostileCase { "PathInImage", "<img src=../../etc/passwd>", "" },
        HostileCase { "AbsolutePathInImage", "<img src=\"/etc/passwd\"/>", "" },
        HostileCase { "DriveOrUrlInImage", "<img src='C:\\boot.ini'/><img src=http://x/a.png />", "" },
        HostileCase { "DotDotInImage", "<img src=\"a..png\"/>", "" },
        HostileCase { "EmptyImage", "<img src=''/><img/>", "" },
        HostileCase { "FrameNameImage", "<img src=duihao.png/>x<img src='hd0101_01.png'></img>",
            "[duihao.png]x[hd0101_01.png]" },
        HostileCase {
            "UnknownEntitiesStay", "&nbsp;&copy;&#60;&#x3C;&unknown;&", "&nbsp;&copy;&#60;&#x3C;&unknown;&" },
        HostileCase { "StandardEntities", "&lt;b&gt;&amp;&quot;&apos;", "<b>&\"'" },
        HostileCase { "EntityInImageName", "<img src=\"a&amp;b.png\"/>", "[a&b.png]" },
        HostileCase { "CommentsAndDeclarations", "<!-- <b> -->x<?xml version='1.0'?>y<!DOCTYPE z>", "xy" },
        HostileCase { "UnclosedComment", "<!-- x", "<!-- x" },
        HostileCase { "Cdata", "<![CDATA[<b>&amp;]]>", "<b>&amp;" },
        HostileCase {
            "BrokenUtf8", "a\xFF\xC3(b\xE4\xB8", "a\xEF\xBF\xBD\xEF\xBF\xBD(b\xEF\xBF\xBD\xEF\xBF\xBD" },
        HostileCase { "ControlCharacters", std::string("a\0b\x01\tc\r\nd", 9), "ab\tc|d" }),
    [](const auto& info) { return info.param.name; });

// </b> also closes the <i> opened inside it, so the later </i> finds nothing open and is ignored.
// "y" and "z" then have the same style and are joined into one element.
TEST(RichTextParser, ClosingTagClosesWhatWasOpenedInsideIt)
{
    const auto elements = parse("<b><i>x</b>y</i>z");
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_TRUE(elements[0].style.bold && elements[0].style.italic);
    EXPECT_EQ(elements[1].text, "yz");
    EXPECT_EQ(elements[1].style, defaultStyle());
}

// 200,000 tags lie open at once inside <u>. A parser that called itself for each level could run
// out of stack here.
TEST(RichTextParser, DeepNestingKeepsTheDeepestStyleAndUnwinds)
{
    std::string markup = "<u>";
    for (int i = 0; i < 100000; ++i)
        markup += "<font size=30><b>";
    markup += "deep";
    for (int i = 0; i < 100000; ++i)
        markup += "</b></font>";
    markup += "</u>after";
    const auto elements = parse(markup);
    // Tags without text produce no element of their own, so only the two texts remain despite the
    // number of tags.
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].text, "deep");
    // The underline comes from the outermost tag, so the outer style has to last through all the
    // levels down to the text.
    EXPECT_TRUE(elements[0].style.bold && elements[0].style.underline);
    EXPECT_EQ(elements[0].style.fontSize, 30.0f);
    EXPECT_EQ(elements[1].text, "after");
    // Just as many closing tags must lead back to exactly the default style; a level lost or
    // counted twice would leave a flag or the size behind.
    EXPECT_EQ(elements[1].style, defaultStyle());
}

TEST(RichTextParser, HugeAttributesAreIgnored)
{
    // About a million characters, used in turn as a face, a link, an image name and an attribute
    // of an unknown tag.
    const std::string huge(1 << 20, 'A');
    const auto elements = parse("<font face=\"" + huge + "\" size=22>t</font><a href=" + huge
        + ">l</a><img src='" + huge + "'/>" + "<x y='" + huge + "'>k</x>");
    // The image vanishes, and "l" and "k" join into one element because, with the link dropped,
    // both have the default style.
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].style.fontFace, "game");
    // Only the oversized value is dropped: the size given in the same tag still applies.
    EXPECT_EQ(elements[0].style.fontSize, 22.0f);
    EXPECT_EQ(elements[1].text, "lk");
    EXPECT_TRUE(elements[1].style.link.empty());
}

TEST(RichTextParser, ManyUnclosedMarkupsReadInOnePass)
{
    // Each of these would rescan the rest of the text if a failed tag were searched to the end.
    std::string markup;
    // Each round opens a tag, a comment and a CDATA section and closes none, which makes 300,000
    // openings in about 1.9 million characters. Searching to the end for each would make the time
    // grow with the square of the length.
    for (int i = 0; i < 100000; ++i)
        markup += "<a x=\"<!--<![CDATA[";
    markup += ">";
    // As none of them is ever completed, the text must come back whole, down to the final ">".
    EXPECT_EQ(flatten(parse(markup)), markup);
}

TEST(RichTextEscape, EscapesTheFiveCharacters)
{
    // The "&" characters that escaping itself writes must not be escaped again: "<" becomes
    // "&lt;", not "&amp;lt;".
    EXPECT_EQ(
        platform::escapeRichText("<a href='x'>&\"</a>"), "&lt;a href=&apos;x&apos;&gt;&amp;&quot;&lt;/a&gt;");
}

TEST(RichTextEscape, ServerTextsReadBackUnchanged)
{
    // Includes text that already looks escaped: "&amp;" is escaped to "&amp;amp;" and must read
    // back as "&amp;", one level and not two.
    for (const char* plain : { "<img src=../../etc/passwd>", "&amp; is not &", "A<b>B</b>&lt;",
             "\xE4\xB8\xAD\xE6\x96\x87 <br/>", "'\"<>&", "" }) {
        SCOPED_TRACE(plain);
        const auto elements = parse(platform::escapeRichText(plain));
        EXPECT_EQ(flatten(elements), plain);
        // A tag in the plain text that survived escaping would show here as a changed style, even
        // where the text looks right.
        for (const auto& element : elements)
            EXPECT_EQ(element.style, defaultStyle());
    }
}

// Layout over the label metric.

platform::detail::RichTextLayoutResult layout(std::string_view markup, float wrap, float space = 0.0f,
    platform::detail::RichTextAlignment alignment = platform::detail::RichTextAlignment::Left)
{
    // A wrap width of 0 means no wrapping; lines then end only at breaks.
    platform::detail::RichTextLayoutOptions options;
    options.wrapWidth = wrap;
    options.verticalSpace = space;
    options.alignment = alignment;
    // Stands in for the lookup of pictures: one known name, and no size for any other, in which
    // case the image takes no room and gives no piece.
    options.imageSize = [](const std::string& name) -> std::optional<platform::Size> {
        if (name == "icon.png")
            return platform::Size(30.0f, 40.0f);
        return std::nullopt;
    };
    return platform::detail::layoutRichText(parse(markup), options);
}

// Rebuilds the lines from the pieces by their bottom edges: pieces with the same lower edge belong
// to one line. This relies on the pieces coming in reading order.
std::vector<std::string> lineTexts(const platform::detail::RichTextLayoutResult& result)
{
    std::vector<std::string> lines;
    float lastBottom = -1.0f;
    for (const auto& piece : result.pieces) {
        // The exact comparison of floats is meant to work here because pieces on one line are
        // given the same bottom, not merely a close one.
        if (lines.empty() || piece.rect.getMinY() != lastBottom)
            lines.emplace_back();
        lastBottom = piece.rect.getMinY();
        lines.back() += piece.text;
    }
    return lines;
}

TEST(RichTextLayout, WrapsLikeALabelOfTheSameText)
{
    const std::string text
        = "The army gains 20 gold \xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97 and moves on to the next city";
    // From no wrapping, through a width narrower than any glyph, to one wider than the whole text.
    // The label's own layout is the reference, so both must break at the same places and drop the
    // same spaces.
    for (float width : { 0.0f, 1.0f, 40.0f, 95.0f, 100.0f, 160.0f, 1000.0f }) {
        SCOPED_TRACE(width);
        const auto label = platform::detail::layoutText(text, 20.0f, width);
        const auto rich = layout(text, width);
        EXPECT_EQ(lineTexts(rich), label.lines);
        EXPECT_EQ(rich.lineCount, label.lines.size());
        // With a wrap width the result takes that full width, however short its lines; without one
        // it is as wide as the text.
        EXPECT_FLOAT_EQ(rich.size.width, width > 0.0f ? width : label.width);
        EXPECT_FLOAT_EQ(rich.size.height, label.lines.size() * 20.0f * platform::detail::kLineHeightFactor);
    }
}

TEST(RichTextLayout, BreaksOnlyBetweenWords)
{
    // 20-point glyphs of 10 points (a character 20) in 40: a word too long stays whole, across
    // styles too; a character may start or end a line.
    const struct {
        const char* markup;
        std::vector<std::string> lines;
    } cases[] = {
        { "+19 experience", { "+19", "experience" } },
        { "ex<b>peri</b>ence ok", { "experience", "ok" } },
        { "abc\xE4\xB8\xAD"
          "de",
            { "abc",
                "\xE4\xB8\xAD"
                "de" } },
        { "a \xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD", { "a \xE4\xB8\xAD", "\xE4\xB8\xAD\xE4\xB8\xAD" } },
    };
    // In the third case "abc" takes 30 and the character 20, together 50 and over 40, so the line
    // breaks before the character; with "de" it fills the next line to exactly 40. In the last, 10
    // + 10 + 20 also makes exactly 40, so a line that is just full still fits.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(lineTexts(layout(c.markup, 40.0f)), c.lines);
        // Samples without tags are plain text to a label too, so they are also checked against the
        // label's layout.
        if (std::string_view(c.markup).find('<') == std::string_view::npos) {
            EXPECT_EQ(platform::detail::layoutText(c.markup, 20.0f, 40.0f).lines, c.lines);
        }
    }
}

TEST(RichTextLayout, WrapsAcrossStylesAtTheLastSpace)
{
    // "aaa bb" in 20-point glyphs of 10 points: "bbb" does not fit after "aaa ", so the line
    // breaks at the space although the word is in another element.
    const auto result = layout("aaa <b>b</b>bb", 60.0f);
    // "aaa " takes 40 and "bbb" 30, together 70 and over 60. The bold "b" alone would fit, so the
    // width of a word has to be added up across its elements before deciding.
    EXPECT_EQ(lineTexts(result), (std::vector<std::string> { "aaa", "bbb" }));
    ASSERT_EQ(result.pieces.size(), 3u);
    // 30, not 40: the space at the break is not part of the piece.
    EXPECT_FLOAT_EQ(result.pieces[0].rect.size.width, 30.0f);
    // "bb" starts after the 10 points of the bold "b", so the two pieces join without a gap.
    EXPECT_FLOAT_EQ(result.pieces[2].rect.getMinX(), 10.0f);
}

TEST(RichTextLayout, BreaksSpaceAndLineHeights)
{
    // Three lines of 25, 30 (a 24-point run) and 40 (the image), two gaps of 3.
    const auto result
        = layout("a<br/><font size=24>b</font></br>c<img src=icon.png/><img src=missing.png/>", 0.0f, 3.0f);
    EXPECT_EQ(result.lineCount, 3u);
    // The total is 101: the gap of 3 comes between lines only, neither above the first nor below
    // the last.
    EXPECT_FLOAT_EQ(result.size.height, 25.0f + 30.0f + 40.0f + 6.0f);
    // The widest line is the last, with 10 for "c" and 30 for the image.
    EXPECT_FLOAT_EQ(result.size.width, 40.0f);
    // Three texts and one image; the picture without a size has no piece.
    ASSERT_EQ(result.pieces.size(), 4u);
    // y grows upwards from the bottom of the block, so the first line touches the full height and
    // the last one stands on 0.
    EXPECT_FLOAT_EQ(result.pieces[0].rect.getMaxY(), result.size.height);
    EXPECT_FLOAT_EQ(result.pieces[3].rect.getMinY(), 0.0f);
    EXPECT_FLOAT_EQ(result.pieces[3].rect.getMinX(), 10.0f);
}

TEST(RichTextLayout, EmptyLinesTakeTheHeightOfTheirBreak)
{
    // One break makes two lines, one before it and one after, both empty and 25 high. Empty markup
    // has no line at all, and so no height.
    EXPECT_FLOAT_EQ(layout("<br/>", 0.0f).size.height, 50.0f);
    EXPECT_FLOAT_EQ(layout("", 0.0f).size.height, 0.0f);
    EXPECT_EQ(layout("", 0.0f).lineCount, 0u);
}

TEST(RichTextLayout, AlignmentShiftsEachLine)
{
    using platform::detail::RichTextAlignment;
    // The free width is halved for each line by itself: "ab" is 20 wide and starts at (100 - 20) /
    // 2 = 40, "abcd" is 40 wide and starts at 30.
    const auto centre = layout("ab<br/>abcd", 100.0f, 0.0f, RichTextAlignment::Center);
    ASSERT_EQ(centre.pieces.size(), 2u);
    EXPECT_FLOAT_EQ(centre.pieces[0].rect.getMinX(), 40.0f);
    EXPECT_FLOAT_EQ(centre.pieces[1].rect.getMinX(), 30.0f);
    const auto right = layout("ab", 100.0f, 0.0f, RichTextAlignment::Right);
    // Flush right means that the line's end, not its start, meets the wrap width: "ab" runs from
    // 80 to 100.
    EXPECT_FLOAT_EQ(right.pieces[0].rect.getMaxX(), 100.0f);
}

} // namespace
