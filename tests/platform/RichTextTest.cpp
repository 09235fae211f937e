// Rich-text widget: sizes as labels measure them, cached frames only, replaced content, link taps.
#include "platform/RichText.h"

#include "DrawablesFixture.h"
#include "platform/AutoreleasePool.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "platform/TestDriver.h"

#include <gtest/gtest.h>

using platform::Color3B;
using platform::Label;
using platform::RichText;
using platform::Size;
using platform::Vec2;

namespace {

// popupText builds the widget the way the popup does, at a fixed width. childrenOf picks the
// children of one type out of it, because the widget shows its text as Label children and its
// images as Sprite children.
class RichTextTest : public qbtest::DrawablesTest {
protected:
    // As the popup makes it: game font, size, text colour and line space, then a fixed width.
    static RichText* popupText(const std::string& xml, float width)
    {
        RichText* text = RichText::create();
        // setXML styles its elements with the defaults in force at that call, as
        // NewMarkupReplacesContentInTheCurrentDefaults checks, so the font and colour are set
        // before the markup.
        text->setFontFace("game.ttf");
        text->setFontSize(18.0f);
        text->setFontColor(Color3B { 7, 101, 107 });
        text->setVerticalSpace(2.0f);
        text->setXML(xml);
        // While the widget adapts to its content a given size has no effect, so adapting is
        // switched off before the width is set. The height of 0 leaves the height to the laid-out
        // lines.
        text->ignoreContentAdaptWithSize(false);
        text->setContentSize(Size(width, 0.0f));
        text->formatText();
        return text;
    }

    template <class T> static std::vector<T*> childrenOf(const platform::Node* node)
    {
        // Looks at direct children only and keeps their order. The tests index the result by line,
        // so a label's place in this vector stands for its place in the text.
        std::vector<T*> found;
        for (platform::Node* child : node->getChildren()) {
            if (auto* typed = dynamic_cast<T*>(child))
                found.push_back(typed);
        }
        return found;
    }
};

TEST_F(RichTextTest, PopupTextWrapsAtItsWidthWithLabelSizes)
{
    // Messages joined by "</br>", a "^" already turned into "<br/>".
    RichText* text = popupText("You won<br/>20 gold</br>and a long trail of items", 130.0f);
    const auto labels = childrenOf<Label>(text);
    ASSERT_EQ(labels.size(), 4u);
    // Characters are half the font size wide here, 9 at size 18. "and a long trail" would need 16
    // x 9 = 144, more than 130, so the line breaks before "trail"; "trail of items" needs 14 x 9 =
    // 126 and fits.
    const std::vector<std::string> lines { "You won", "20 gold", "and a long", "trail of items" };
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(labels[i]->getString(), lines[i]);
        EXPECT_EQ(labels[i]->getFontName(), "game.ttf");
        EXPECT_EQ(labels[i]->getColor(), (Color3B { 7, 101, 107 }));
        // The same text in a label of the same font has the same size.
        Label* alone = Label::createWithTTF(lines[i], "game.ttf", 18.0f);
        EXPECT_EQ(labels[i]->getContentSize(), alone->getContentSize());
    }
    EXPECT_EQ(text->getLineCount(), 4u);
    // A line is 1.25 times the font size high, 22.5 at size 18. Four lines and the three gaps
    // between them make 96; no gap is added above the first line or below the last.
    EXPECT_EQ(text->getContentSize(), Size(130.0f, 4 * 22.5f + 3 * 2.0f));
    EXPECT_EQ(text->getLaidOutSize(), text->getContentSize());
    // Lines hang from the top: the first at the top edge, the last at the bottom.
    EXPECT_FLOAT_EQ(labels[0]->getPositionY() + 22.5f, text->getContentSize().height);
    EXPECT_FLOAT_EQ(labels[3]->getPositionY(), 0.0f);
    // Breaks from the markup come back as newlines, but the break made by wrapping does not: the
    // space it replaced on screen is still in the plain text.
    EXPECT_EQ(text->getPlainText(), "You won\n20 gold\nand a long trail of items");
}

TEST_F(RichTextTest, AdaptingToContentTakesTheLaidOutSize)
{
    RichText* text = RichText::createWithXML(
        "a b<br/><font size=24>\xE4\xB8\xAD</font>", RichText::Defaults { {}, 20.0f, {} });
    ASSERT_NE(text, nullptr);
    // The first line is three characters at size 20, so 30 wide and 25 high. The second holds one
    // three-byte UTF-8 character at size 24 and is 30 high. The wider line gives the width, and
    // the heights add up.
    EXPECT_EQ(text->getContentSize(), Size(30.0f, 25.0f + 30.0f));
    // A width given while adapting waits for fixed mode.
    text->setContentSize(Size(10.0f, 0.0f));
    EXPECT_EQ(text->getContentSize(), Size(30.0f, 55.0f));
    text->ignoreContentAdaptWithSize(false);
    EXPECT_EQ(text->getContentSize().width, 10.0f);
    // At width 10 each size 20 character fills a line, so "a", "b" and the larger character end up
    // on three lines.
    EXPECT_EQ(text->getLineCount(), 3u);
}

TEST_F(RichTextTest, FixedHeightKeepsLinesAtTheTop)
{
    RichText* text = popupText("a", 100.0f);
    text->setContentSize(Size(100.0f, 200.0f));
    const auto labels = childrenOf<Label>(text);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(text->getContentSize(), Size(100.0f, 200.0f));
    // Positions count from the bottom edge, so in a box 200 high the line sits at 177.5 and the
    // spare room is left below it.
    EXPECT_FLOAT_EQ(labels[0]->getPositionY(), 200.0f - 22.5f);
}

TEST_F(RichTextTest, ImagesComeFromCachedFramesOnly)
{
    addFrames({ { "icon.png", Size(30.0f, 40.0f) } });
    // The third source ends in the cached name icon.png and still gives no sprite, so a source has
    // to match a frame name as a whole. The 30 x 40 size checked below shows that the three
    // refused images take up no room.
    RichText* text = RichText::createWithXML(
        "<img src=icon.png/><img src=../../etc/passwd><img src=\"/tmp/icon.png\"/><img src=absent.png/>");
    const auto sprites = childrenOf<platform::Sprite>(text);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0]->getSpriteFrame(), frame("icon.png"));
    EXPECT_EQ(text->getContentSize(), Size(30.0f, 40.0f));
}

TEST_F(RichTextTest, NewMarkupReplacesContentInTheCurrentDefaults)
{
    RichText* text = RichText::createWithXML(
        "old <b>text</b>", RichText::Defaults { "game.ttf", 18.0f, Color3B::White });
    // Changes one default between two texts. The new element must be red and still use game.ttf,
    // so setXML reads the defaults as they are now and keeps those that were not touched.
    text->setFontColor(Color3B::Red);
    text->setXML("new");
    ASSERT_EQ(text->getElements().size(), 1u);
    EXPECT_EQ(text->getElements()[0].style.color, Color3B::Red);
    EXPECT_EQ(text->getElements()[0].style.fontFace, "game.ttf");
    ASSERT_EQ(childrenOf<Label>(text).size(), 1u);
    EXPECT_EQ(childrenOf<Label>(text)[0]->getString(), "new");

    // Children and size are gone straight after this call, with no formatText needed in between.
    text->removeAllElements();
    EXPECT_TRUE(text->getChildren().empty());
    EXPECT_EQ(text->getContentSize(), Size(0.0f, 0.0f));
    EXPECT_NE(text->describe().find("\"\""), std::string::npos);
}

TEST_F(RichTextTest, TappingALinkTellsTheHandlerWhichMayRemoveTheText)
{
    std::vector<std::string> opened;
    RichText* text = RichText::createWithXML("go <a href=\"http://example.invalid/help\">here</a>");
    // The handler removes the very widget that is calling it. With the pool cleared below, the
    // scene's count is the last one, so the widget has to get through the rest of the tap after
    // losing it. The url is stored before the removal.
    text->setOpenUrlHandler([&opened, text](const std::string& url) {
        opened.push_back(url);
        text->removeFromParent();
    });
    // With the anchor in the corner, the text starts exactly at (100, 100). The taps at x 105 and
    // 125 then fall 5 and 25 into the line: the first inside "go ", which ends at 18, the second
    // inside "here", which runs from 18 to 42.
    text->setAnchorPoint(Vec2(0.0f, 0.0f));
    text->setPosition(100.0f, 100.0f);
    scene()->addChild(text);
    platform::AutoreleasePool::getInstance().clear(); // the scene holds the only count now

    // Size 12: "go " is 18 wide, "here" the next 24.
    platform::TestDriver::tap(Vec2(105.0f, 105.0f));
    EXPECT_TRUE(opened.empty());
    platform::TestDriver::tap(Vec2(125.0f, 105.0f));
    EXPECT_EQ(opened, (std::vector<std::string> { "http://example.invalid/help" }));
    EXPECT_TRUE(scene()->getChildren().empty());
}

TEST_F(RichTextTest, LinksWithoutHandlerTakeNoTouch)
{
    RichText* text = RichText::createWithXML("<a href=x>link</a>");
    text->setAnchorPoint(Vec2(0.0f, 0.0f));
    scene()->addChild(text);
    // A layer beneath claims every touch that reaches it.
    struct Counting : platform::Layer {
        int touches = 0;
        // The count is above zero from the first touch on, so this one expression both counts the
        // touch and claims it.
        bool onTouchBegan(platform::Touch*, platform::Event*) override { return ++touches > 0; }
    };
    auto* below = platform::createAutoreleased<Counting>();
    below->setTouchEnabled(true);
    // Sits under the text, so the tap on the link reaches it only if the text lets the touch pass.
    // One counted touch proves that.
    scene()->addChild(below, -1);
    platform::TestDriver::tap(Vec2(5.0f, 5.0f));
    EXPECT_EQ(below->touches, 1);
}

} // namespace
