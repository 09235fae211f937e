// The renderer: small scenes drawn headless, checked pixel by pixel at known points.
#include "platform/Renderer.h"

#include "DrawablesFixture.h"
#include "TempFolder.h"
#include "platform/EditBox.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/PngDecoder.h"
#include "platform/ScrollView.h"
#include "platform/Sprite.h"
#include "platform/TestDriver.h"

#include <functional>
#include <gtest/gtest.h>

using platform::Color3B;
using platform::Color4B;
using platform::Node;
using platform::Rect;
using platform::Size;
using platform::Sprite;
using platform::Vec2;

namespace {

// An untouched pixel is expected to read back as opaque black, so in these tests kBlack means that
// nothing was drawn there.
constexpr Color4B kBlack(0, 0, 0, 255);
constexpr Color4B kRed(255, 0, 0, 255);
constexpr Color4B kGreen(0, 255, 0, 255);
constexpr Color4B kBlue(0, 0, 255, 255);
constexpr Color4B kWhite(255, 255, 255, 255);

// GoogleTest builds a new fixture for each test, so a test starts with its own renderer and
// surface. Inside one test the same renderer draws frame after frame, and whatever it keeps
// between frames is therefore exercised too.
class RendererTest : public qbtest::DrawablesTest {
protected:
    // A sprite of one flat colour, w x h.
    static Sprite* flat(const Color4B& color, int w, int h)
    {
        // Four bytes per texel in the order red, green, blue, alpha; a 40 x 20 sprite gives 3200
        // bytes, the size the texture is told to expect.
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < w * h; ++i)
            rgba.insert(rgba.end(), { color.r, color.g, color.b, color.a });
        platform::Texture* texture = platform::Texture::create();
        // EXPECT rather than ASSERT, because a failed ASSERT returns without a value and so
        // compiles only in a function returning void.
        EXPECT_TRUE(texture->initWithRgbaPixels(w, h, std::move(rgba)));
        return Sprite::createWithTexture(texture);
    }
    // The same, added to the parent (the scene by default).
    Sprite* addSprite(const Color4B& color, int w, int h, Node* parent = nullptr, int z = 0)
    {
        // The sprite keeps its default place until the caller moves it. With a parent given, later
        // positions count from that parent's lower-left corner, not from the scene's.
        Sprite* sprite = flat(color, w, h);
        (parent ? parent : scene())->addChild(sprite, z);
        return sprite;
    }

    // Draws the running scene and reads the pixel under a design point (the view is 1:1).
    Color4B at(Vec2 point)
    {
        // The whole scene is drawn again on each call, so a change made to a node between two
        // checks shows in the next one without any further step.
        renderer.drawRunningScene(surface);
        // Design y grows upwards and surface rows grow downwards, hence the flip. Fractions are
        // cut off: y = 100 gives row 380, which covers 99 to 100, and y = 100.5 gives 379.5 and so
        // row 379. A y of 0 would give row 480, one past the last, so points must lie above the
        // bottom edge.
        return surface.getPixel(static_cast<int>(point.x), static_cast<int>(480.0f - point.y));
    }

    // Lit pixels inside and outside a design rectangle, of the last drawing.
    std::pair<int, int> litInsideAndOutside(const Rect& box) const
    {
        // Nothing is drawn here: the counts describe whatever the surface already holds, so
        // drawRunningScene has to come first.
        int inside = 0, outside = 0;
        for (int y = 0; y < surface.getHeight(); ++y)
            for (int x = 0; x < surface.getWidth(); ++x) {
                // Any colour but pure black counts as lit and alpha is ignored, so the count makes
                // sense only for scenes on the black background with no black parts of their own.
                const Color4B p = surface.getPixel(x, y);
                if (p.r == 0 && p.g == 0 && p.b == 0)
                    continue;
                // The pixel's middle is tested, not its corner, so a pixel on the border falls
                // clearly to one side. Pixel (0, 0) has its middle at (0.5, 479.5) in design
                // points.
                const Vec2 centre(x + 0.5f, 480.0f - y - 0.5f);
                (box.containsPoint(centre) ? inside : outside) += 1;
            }
        return { inside, outside };
    }

    // Kept for the whole test, so that at() also sees the effect of anything remembered from the
    // previous frame.
    platform::Renderer renderer;
    // Starts without a size given; drawing the running scene brings it to the 720 x 480 frame.
    platform::Surface surface;
};

} // namespace

namespace platform {
// Failures print the colour, not its bytes.
void PrintTo(const Color4B& c, std::ostream* out)
{
    *out << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
} // namespace platform

TEST_F(RendererTest, SpriteFillsItsPlacedBoxAndNothingOutside)
{
    // Inputs of one placement with the box worked out by hand, so the expected values do not come
    // from the node code under test.
    struct Case {
        const char* name;
        Vec2 anchor;
        float scaleX, scaleY;
        float parentScale;
        Rect box; // expected, in design points
    };
    // A 40 x 20 sprite at (100, 100) in each case. Scaled by 2 and 0.5 about its centre it becomes
    // 80 x 10, starting at 100 - 40 = 60 and 100 - 5 = 95. Under a parent at (200, 0) with scale
    // 0.5 its corner lands at 200 + 50 = 250 and 0 + 50 = 50, and its size halves to 20 x 10.
    const Case cases[] = {
        { "centre anchor", { 0.5f, 0.5f }, 1, 1, 1, { 80, 90, 40, 20 } },
        { "corner anchor", { 0, 0 }, 1, 1, 1, { 100, 100, 40, 20 } },
        { "scaled about its anchor", { 0.5f, 0.5f }, 2, 0.5f, 1, { 60, 95, 80, 10 } },
        { "parent scale moves and scales it", { 0, 0 }, 1, 1, 0.5f, { 250, 50, 20, 10 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one scene, and a sprite left from the case before would light pixels
        // that must be black.
        scene()->removeAllChildren();
        Node* parent = addNode();
        if (c.parentScale != 1.0f) {
            parent->setPosition(200, 0);
            parent->setScale(c.parentScale);
        }
        Sprite* sprite = addSprite(kRed, 40, 20, parent);
        sprite->setAnchorPoint(c.anchor);
        sprite->setPosition(100, 100);
        sprite->setScale(c.scaleX, c.scaleY);
        // The probes sit half a point to either side of the edges, which is the middle of the last
        // covered pixel and of the first uncovered one. A box wrong by a single pixel in place or
        // size fails at least one of them.
        const Rect& b = c.box;
        EXPECT_EQ(at({ b.getMidX(), b.getMidY() }), kRed);
        EXPECT_EQ(at({ b.getMinX() + 0.5f, b.getMinY() + 0.5f }), kRed);
        EXPECT_EQ(at({ b.getMaxX() - 0.5f, b.getMaxY() - 0.5f }), kRed);
        EXPECT_EQ(at({ b.getMinX() - 0.5f, b.getMidY() }), kBlack);
        EXPECT_EQ(at({ b.getMaxX() + 0.5f, b.getMidY() }), kBlack);
        EXPECT_EQ(at({ b.getMidX(), b.getMaxY() + 0.5f }), kBlack);
        EXPECT_EQ(at({ b.getMidX(), b.getMinY() - 0.5f }), kBlack);
    }
}

TEST_F(RendererTest, ZOrderAndVisibilityDecideWhatShows)
{
    // Red is added first but has the higher z, so drawing in plain order of adding would leave
    // blue on top and fail the first check.
    Sprite* red = addSprite(kRed, 50, 50, nullptr, 1);
    Sprite* blue = addSprite(kBlue, 50, 50, nullptr, 0);
    red->setPosition(100, 100);
    blue->setPosition(100, 100);
    EXPECT_EQ(at({ 100, 100 }), kRed) << "higher local z on top, whatever the order of adding";

    scene()->reorderChild(blue, 2);
    EXPECT_EQ(at({ 100, 100 }), kBlue);

    red->setGlobalZOrder(1.0f);
    EXPECT_EQ(at({ 100, 100 }), kRed) << "global z above any local z";
    // Back to zero, or red would go on covering blue and the parent and child checks below could
    // not see either of them.
    red->setGlobalZOrder(0.0f);

    // A child below zero is drawn under its parent, one above zero over it.
    Sprite* under = addSprite(kGreen, 10, 10, blue, -1);
    // Relative to blue's lower-left corner: the middle of its 50 x 50 box, which is the scene
    // point (100, 100) that all the checks read.
    under->setPosition(25, 25);
    EXPECT_EQ(at({ 100, 100 }), kBlue);
    // The same child now goes from under its parent to over it, with nothing else changed, so only
    // the sign of its local z can account for the new colour.
    under->setLocalZOrder(1);
    EXPECT_EQ(at({ 100, 100 }), kGreen);

    // A hidden node hides its subtree: red shows through.
    blue->setVisible(false);
    // Green belongs to the hidden subtree as well; had it still been drawn, it would show here
    // instead of red.
    EXPECT_EQ(at({ 100, 100 }), kRed);
    red->setVisible(false);
    EXPECT_EQ(at({ 100, 100 }), kBlack);
}

TEST_F(RendererTest, OpacityAndColourAreEachNodesOwn)
{
    // The parent covers 150 to 250 and the child 190 to 210 on both axes. So (170, 170) reads the
    // parent alone, and (200, 200) reads the child over it.
    Sprite* parent = addSprite(kWhite, 100, 100);
    parent->setPosition(200, 200);
    parent->setOpacity(128);
    Sprite* child = addSprite(kWhite, 20, 20, parent);
    child->setPosition(50, 50);
    child->setColor(Color3B(0, 255, 0));

    const Color4B half = at({ 170, 170 });
    // White at 128 of 255 over black gives about 128; one step either way is allowed for rounding.
    EXPECT_NEAR(half.r, 128, 1);
    EXPECT_EQ(half.r, half.g);
    EXPECT_EQ(at({ 200, 200 }), kGreen) << "the parent's opacity does not reach its child";

    child->setOpacity(0);
    // With the child at opacity 0 the middle shows the half-clear parent again, so an invisible
    // child neither covers it nor leaves a trace.
    const Color4B parentOnly = at({ 200, 200 });
    EXPECT_NEAR(parentOnly.g, 128, 1);
}

TEST_F(RendererTest, PngAlphaLetsWhatIsBeneathShowAndFlipsMirror)
{
    // Left half opaque red, right half transparent, over a blue sprite.
    std::vector<std::uint8_t> rgba;
    // Alpha depends on the column alone: x 0 to 9 opaque, 10 to 19 clear. The clear texels are
    // still red, so ignoring alpha would show up as red on the right.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            rgba.insert(rgba.end(), { 255, 0, 0, static_cast<std::uint8_t>(x < 10 ? 255 : 0) });
    platform::Texture* texture = platform::Texture::create();
    // Goes through PNG encoding and decoding instead of raw pixels, so the alpha channel has to
    // survive the decoder as well.
    ASSERT_TRUE(texture->initWithImageData(qbtest::encodePng(20, 10, rgba)));
    addSprite(kBlue, 20, 10)->setPosition(100, 100);
    // Centred like the blue one, so both cover 90 to 110. The probes at 95 and 105 lie in the
    // middle of the left and right halves.
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(100, 100);
    scene()->addChild(sprite);

    EXPECT_EQ(at({ 95, 100 }), kRed);
    EXPECT_EQ(at({ 105, 100 }), kBlue);
    // Flipping swaps the halves within the same box: the sprite does not move, and the colours at
    // the two probes change places.
    sprite->setFlippedX(true);
    EXPECT_EQ(at({ 95, 100 }), kBlue);
    EXPECT_EQ(at({ 105, 100 }), kRed);
}

TEST_F(RendererTest, LabelTextLightsPixelsInsideItsBoxOnly)
{
    struct Case {
        const char* text;
        Size dimensions;
        platform::TextHAlignment alignment;
    };
    // Empty dimensions let the label take its size from the text. The samples cover a line too
    // wide for the metric, a fixed box with centring, a line break, and non-Latin characters with
    // a byte that is not valid UTF-8.
    const Case cases[] = {
        { "Start game", {}, platform::TextHAlignment::Left },
        { "Wide text that the metric squeezes WWWWWWWW", {}, platform::TextHAlignment::Left },
        { "Centred in a wide box", { 400, 100 }, platform::TextHAlignment::Center },
        { "Two lines\nof text", {}, platform::TextHAlignment::Right },
        { "\xe6\x96\x87\xe5\xad\x97 and a broken \xff byte", {}, platform::TextHAlignment::Left },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        scene()->removeAllChildren();
        auto* label = platform::Label::createWithTTF(c.text, "font.ttf", 24, c.dimensions, c.alignment);
        label->setPosition(360, 240);
        label->setColor(Color3B(255, 255, 0));
        scene()->addChild(label);
        renderer.drawRunningScene(surface);
        // The label is a direct child of the scene, so its bounding box is already in the design
        // coordinates that the pixel count uses.
        const Rect box = label->getBoundingBox();
        const auto [inside, outside] = litInsideAndOutside(box);
        // A low bar that only shows glyphs were drawn. Counting exact pixels would tie the test to
        // one font and its smoothing, while the zero outside the box holds whatever the glyph
        // shapes.
        EXPECT_GT(inside, 50);
        EXPECT_EQ(outside, 0) << "box " << box.origin.x << "," << box.origin.y << " " << box.size.width << "x"
                              << box.size.height;
    }
}

TEST_F(RendererTest, WithoutItsFontALabelShowsItsBoxAndSaysWhy)
{
    // A renderer of its own with a path that cannot be opened, so the fixture's renderer and its
    // font stay out of it.
    platform::Renderer noFont("/nonexistent/font.ttf");
    auto* label = platform::Label::createWithTTF("text", "font.ttf", 20);
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(100, 100);
    scene()->addChild(label);
    noFont.drawRunningScene(surface);
    // Read after drawing. The message must name the path, so that whoever runs the tests can see
    // which file was looked for.
    EXPECT_NE(noFont.getFontError().find("/nonexistent/font.ttf"), std::string::npos);
    // Row 479 - 100 = 379 covers y from 100 to 101, the lowest row of a box that starts at y =
    // 100. at() with y = 100 would read row 380, just below the box.
    EXPECT_EQ(surface.getPixel(100, 479 - 100), kWhite) << "the box's lower-left corner";
    EXPECT_EQ(surface.getPixel(110, 479 - 110), kBlack) << "inside the box";
    EXPECT_TRUE(renderer.getFontError().empty()) << renderer.getFontError();
}

TEST_F(RendererTest, PressedMenuItemShowsItsSelectedFrameAndADisabledOneItsDisabledFrame)
{
    // The three sprites differ only in colour: red normal, green selected, blue disabled. One
    // pixel therefore tells which frame is on show.
    auto* item = platform::MenuItemSprite::create(
        flat(kRed, 60, 30), flat(kGreen, 60, 30), flat(kBlue, 60, 30), [](platform::Ref*) {});
    ASSERT_NE(item, nullptr);
    item->setPosition(300, 200);
    scene()->addChild(platform::Menu::create(item));

    EXPECT_EQ(at({ 300, 200 }), kRed);
    // A touch that has begun but not ended holds the item in its pressed state, so the drawing has
    // to happen between the two calls.
    platform::TestDriver::touchBegan({ 300, 200 });
    EXPECT_EQ(at({ 300, 200 }), kGreen);
    platform::TestDriver::touchEnded({ 300, 200 });
    EXPECT_EQ(at({ 300, 200 }), kRed);
    item->setEnabled(false);
    EXPECT_EQ(at({ 300, 200 }), kBlue);
}

TEST_F(RendererTest, ScrollViewClipsItsContentToTheViewAndDrawsItsBar)
{
    auto* view = platform::ScrollView::create();
    // The view shows a 100 x 100 window, from 100 to 200 on both axes, onto an inner area three
    // times as high.
    view->setContentSize(Size(100, 100));
    view->setInnerContainerSize(Size(100, 300));
    view->setPosition(100, 100);
    view->setScrollBarColor(Color3B(0, 0, 255));
    scene()->addChild(view);
    // The sprite is as large as the inner area, 300 high against 100 of view, so 200 points of it
    // always lie outside the window and must be cut.
    Sprite* content = addSprite(kRed, 100, 300, view);
    content->setAnchorPoint(Vec2(0, 0));

    EXPECT_EQ(at({ 150, 150 }), kRed);
    EXPECT_EQ(at({ 150, 90 }), kBlack) << "content scrolled below the view is cut";
    EXPECT_EQ(at({ 150, 210 }), kBlack) << "content above the view is cut";
    // Five points in from the right edge at 200. Content covers this spot too, so blue also proves
    // that the bar is drawn over the content.
    EXPECT_EQ(at({ 195, 190 }), kBlue) << "the vertical bar by the right edge";

    // The same cut must hold after scrolling, when a different part of the content fills the
    // window.
    view->setContentOffset(Vec2(0, 0));
    EXPECT_EQ(at({ 150, 150 }), kRed);
    EXPECT_EQ(at({ 150, 210 }), kBlack);
}

TEST_F(RendererTest, NodesWithNothingOfTheirOwnToShowDrawTheirBoundingBox)
{
    auto* bare = platform::MenuItem::create([](platform::Ref*) {});
    bare->setContentSize(Size(40, 20));
    bare->setPosition(100, 100);
    // The frame name matches no picture, so the edit box has no background of its own and falls
    // back to its outline.
    auto* box = platform::EditBox::create(Size(80, 30), "no such frame");
    box->setPosition(300, 100);
    scene()->addChild(platform::Menu::create(bare));
    scene()->addChild(box);

    // The item is 40 wide around x = 100, so its left edge is at 80, and 80.5 is the middle of the
    // first pixel column inside. The edit box, 80 wide around 300, likewise starts at 260. The
    // black middles show that only the outline is drawn.
    EXPECT_EQ(at({ 80.5f, 100 }), kWhite) << "left edge of the bare item";
    EXPECT_EQ(at({ 100, 100 }), kBlack);
    EXPECT_EQ(at({ 260.5f, 100 }), kWhite) << "left edge of the edit box";
    EXPECT_EQ(at({ 300, 100 }), kBlack);
}

TEST_F(RendererTest, DrawingChangesNeitherTheTreeNorTheClock)
{
    addSprite(kRed, 10, 10)->setPosition(50, 50);
    scene()->addChild(platform::Label::createWithTTF("text", "font.ttf", 20));
    // The dump and the clock are taken before the first drawing, when any work put off until a
    // node is drawn would still be outstanding and would show as a difference.
    const std::string before = platform::TestDriver::dumpTree();
    const double time = director()->getGameTime();
    renderer.drawRunningScene(surface);
    EXPECT_EQ(platform::TestDriver::dumpTree(), before);
    EXPECT_EQ(director()->getGameTime(), time);
    EXPECT_EQ(surface.getWidth(), 720);
    EXPECT_EQ(surface.getHeight(), 480);
}

TEST_F(RendererTest, DesignAreaIsFittedToTheFrameAsTouchesAreMapped)
{
    // A 480 x 320 design area in the 720 x 480 frame: scale 1.5.
    director()->getView()->setDesignResolutionSize(480, 320, platform::ResolutionPolicy::ShowAll);
    // Scaled by 1.5, the design point (100, 100) falls at 150 pixels from the left and from the
    // bottom.
    addSprite(kRed, 10, 10)->setPosition(100, 100);
    renderer.drawRunningScene(surface);
    // The frame's y runs downwards, hence 480 - 150.5. Back through the view, 150.5 / 1.5 is about
    // 100.3, within the allowed half point, so a touch on the drawn sprite reaches the sprite's
    // own position.
    const Vec2 design = director()->getView()->convertFrameToDesign(Vec2(150.5f, 480 - 150.5f));
    EXPECT_NEAR(design.x, 100, 0.5f);
    EXPECT_EQ(surface.getPixel(150, 480 - 151), kRed);
    // Scaled: the sprite's 10 points are the 15 pixels 142.5 to 157.5.
    EXPECT_EQ(surface.getPixel(143, 480 - 151), kRed);
    // Pixels 142 and 157 have their middles exactly on the edges, at 142.5 and 157.5, where
    // rounding decides. The checks therefore use 143 and 156 inside and 141 and 158 outside.
    EXPECT_EQ(surface.getPixel(156, 480 - 151), kRed);
    EXPECT_EQ(surface.getPixel(141, 480 - 151), kBlack);
    EXPECT_EQ(surface.getPixel(158, 480 - 151), kBlack);
}

TEST_F(RendererTest, SurfaceSavesAsPngAndSaysWhyWhenItCannot)
{
    platform::Surface picture(3, 2);
    picture.clear(kBlue);
    // One odd pixel, in the last column of the last row, makes mirrored rows, mirrored columns or
    // swapped channels visible in the comparison.
    picture.setPixel(2, 1, kRed);
    qbtest::TempFolder folder;
    std::string error;
    ASSERT_TRUE(picture.savePng(folder / "shot.png", error)) << error;
    const std::string bytes = qbtest::readFile(folder / "shot.png");
    const auto decoded
        = platform::detail::decodePng(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    ASSERT_TRUE(decoded.has_value());
    // Compares the full RGBA bytes, alpha included, so saving has to be lossless.
    EXPECT_EQ(decoded->rgba, picture.getPixels());

    // Missing folders are not created on the way: the save fails and fills in the error text.
    EXPECT_FALSE(picture.savePng(folder / "no/such/folder/shot.png", error));
    EXPECT_FALSE(error.empty());
    // A surface without pixels cannot be saved either, as PNG does not allow a width or height of
    // zero.
    EXPECT_FALSE(platform::Surface().savePng(folder / "empty.png", error));
}

TEST_F(RendererTest, APictureOverTheWholeFrameHidesWhatIsBelowOnlyWhereItIsOpaque)
{
    struct Case {
        const char* name;
        bool holeOverRed; // one clear texel over the red sprite
        std::uint8_t opacity;
        float cutFrom; // the piece of texture starts this far in, so its right end lies past the texture
        Color4B atRed, atRight;
    };
    // Red keeps 255 * 127 / 255 = 127 and green adds 128; the check is exact, with no allowance
    // for rounding.
    const Color4B half(127, 128, 0, 255); // green at 128 over red
    // In the last case the piece runs from 100 to 820 in a texture 720 wide, so only 620 columns
    // exist. The red sprite at 100 is covered, while the one at 700 lies past column 619 and must
    // still show.
    const Case cases[] = {
        { "opaque", false, 255, 0, kGreen, kGreen },
        { "a clear texel", true, 255, 0, kRed, kGreen },
        { "half opacity", false, 128, 0, half, half },
        { "cut past the texture's edge", false, 255, 100, kGreen, kRed },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene()->removeAllChildren();
        // Both red sprites lie below the cover. Leaving out what a full-frame picture hides is
        // right only in the first case; in each of the others at least one of them has to be
        // drawn.
        addSprite(kRed, 20, 20)->setPosition(100, 100);
        addSprite(kRed, 20, 20)->setPosition(700, 100);
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < 720 * 480; ++i)
            rgba.insert(rgba.end(), { 0, 255, 0, 255 });
        // Row 380, column 100, fourth byte of the texel: its alpha. Cover and frame match one to
        // one, so this is the very pixel that (100.5, 99.5) reads below.
        if (c.holeOverRed)
            rgba[(static_cast<std::size_t>(480 - 100) * 720 + 100) * 4 + 3] = 0;
        platform::Texture* texture = platform::Texture::create();
        ASSERT_TRUE(texture->initWithRgbaPixels(720, 480, std::move(rgba)));
        Sprite* cover = Sprite::createWithTexture(texture, Rect(c.cutFrom, 0, 720, 480));
        cover->setAnchorPoint(Vec2(0, 0));
        cover->setOpacity(c.opacity);
        scene()->addChild(cover);
        EXPECT_EQ(at({ 100.5f, 99.5f }), c.atRed);
        EXPECT_EQ(at({ 700, 100 }), c.atRight);
    }
}

TEST_F(RendererTest, WhatAPictureLeavesUncoveredIsClearedAnew)
{
    // A picture one pixel short of the frame, drawn into a surface that still holds white.
    Sprite* picture = addSprite(kGreen, 719, 479);
    picture->setAnchorPoint(Vec2(0, 0));
    picture->setPosition(1, 0);
    // Sized and whitened by hand before drawing, so a pixel that is neither cleared nor covered
    // would still be white afterwards.
    surface.resize(720, 480);
    surface.clear(kWhite);
    renderer.drawRunningScene(surface);
    EXPECT_EQ(surface.getPixel(0, 240), kBlack) << "the column left of it";
    EXPECT_EQ(surface.getPixel(360, 0), kBlack) << "the row above it";
    // The picture's top-left and bottom-right corners, to show that the cleared strip is one pixel
    // wide and no more.
    EXPECT_EQ(surface.getPixel(1, 1), kGreen);
    EXPECT_EQ(surface.getPixel(719, 479), kGreen);
}

TEST_F(RendererTest, RowsRepeatedByScalingAreEachBlendedOverWhatIsBelow)
{
    // Two rows of half-clear texels, scaled three times over blue: six rows, three alike.
    const std::vector<std::uint8_t> rgba
        = { 255, 0, 0, 100, 0, 255, 0, 200, 255, 255, 255, 30, 10, 20, 30, 255 };
    // The pixels are copied in, not moved, because the expected colours are worked out from the
    // same bytes further down.
    platform::Texture* texture = platform::Texture::create();
    ASSERT_TRUE(texture->initWithRgbaPixels(2, 2, rgba));
    addSprite(kBlue, 20, 20)->setPosition(100, 100);
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(100, 100);
    sprite->setScale(3.0f);
    scene()->addChild(sprite);
    renderer.drawRunningScene(surface);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // Whole division maps three pixels to one texel: x = 4, y = 2 gives column 1 of row 0,
            // the bytes 0, 255, 0, 200.
            const std::uint8_t* texel = rgba.data() + ((y / 3) * 2 + x / 3) * 4;
            // Begins at plain blue for each pixel. A repeated row blended over an earlier result
            // instead of over the blue beneath would come out different.
            std::uint8_t expected[4] = { 0, 0, 255, 255 };
            platform::Surface::blendOver(expected, texel[0], texel[1], texel[2], texel[3]);
            EXPECT_EQ(
                surface.getPixel(100 + x, 480 - 106 + y), Color4B(expected[0], expected[1], expected[2], 255))
                << x << "," << y;
        }
}

TEST_F(RendererTest, PictureRowsKeptFromEarlierFramesDrawAsAFreshRendererDrawsThem)
{
    // An opaque picture and one with clear, mixed and opaque rows, scaled, over several frames
    // while their pixels, places, flips and opacity change.
    auto pixels = [](int w, int h, int seed, bool opaque) {
        // Unless opaque is set, alpha goes by row in threes: clear, solid, then x * 3 along the
        // row. The casts wrap past 255, so x = 100 gives 300 - 256 = 44. The seed shifts red and
        // green only and leaves the alpha pattern alone.
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                rgba.insert(rgba.end(),
                    { static_cast<std::uint8_t>(x * 7 + seed), static_cast<std::uint8_t>(y * 5 + seed),
                        static_cast<std::uint8_t>(x ^ y),
                        static_cast<std::uint8_t>(opaque || y % 3 == 1 ? 255
                                : y % 3 == 0                           ? 0
                                                                       : x * 3) });
        return rgba;
    };
    platform::Texture* opaqueTexture = platform::Texture::create();
    platform::Texture* mixedTexture = platform::Texture::create();
    ASSERT_TRUE(opaqueTexture->initWithRgbaPixels(120, 90, pixels(120, 90, 0, true)));
    ASSERT_TRUE(mixedTexture->initWithRgbaPixels(120, 90, pixels(120, 90, 0, false)));
    Sprite* opaque = Sprite::createWithTexture(opaqueTexture);
    Sprite* mixed = Sprite::createWithTexture(mixedTexture);
    opaque->setPosition(200, 200);
    mixed->setPosition(300, 250);
    // Scaled to 180 x 135 the two overlap, with the mixed one added later and so on top. Its clear
    // and half-clear rows show the opaque picture, and a change to that one must come through
    // them.
    for (Sprite* sprite : { opaque, mixed }) {
        sprite->setScale(1.5f);
        scene()->addChild(sprite);
    }
    // The steps add up: each starts from the state the one before left. The first two change
    // nothing, so the second frame is drawn wholly from what was kept. The third puts new pixels
    // of the same size into the same texture objects, where the object and its size alone would
    // not reveal the change.
    const std::function<void()> changes[] = {
        [] {},
        [] {},
        [&] {
            ASSERT_TRUE(opaqueTexture->initWithRgbaPixels(120, 90, pixels(120, 90, 40, true)));
            ASSERT_TRUE(mixedTexture->initWithRgbaPixels(120, 90, pixels(120, 90, 40, false)));
        },
        [&] { mixed->setPositionX(300.25f); },
        [&] { opaque->setFlippedX(true); },
        [&] { opaque->setPositionY(190); },
        [&] { mixed->setFlippedY(true); },
        [&] { mixed->setOpacity(200); },
        [&] { opaque->setScale(2.0f); },
    };
    int frame = 0;
    for (const auto& change : changes) {
        SCOPED_TRACE(frame++);
        change();
        renderer.drawRunningScene(surface);
        // A renderer without earlier frames has nothing kept to reuse, so its drawing of the same
        // scene serves as the reference.
        platform::Renderer fresh;
        platform::Surface expected;
        fresh.drawRunningScene(expected);
        // Exact equality of the whole frame: reusing kept rows may save time but must not alter a
        // single byte.
        EXPECT_TRUE(surface.getPixels() == expected.getPixels());
    }
}

TEST_F(RendererTest, LinesKeptFromEarlierFramesDrawAsAFreshRendererDrawsThem)
{
    // The same text at two sizes, then a text and a size changed between frames.
    auto* small = platform::Label::createWithTTF("Keep 12", "font.ttf", 16);
    // The same text as the small label, so a line kept by its text alone would be drawn at the
    // wrong size for one of the two.
    auto* large = platform::Label::createWithTTF("Keep 12", "font.ttf", 28);
    small->setPosition(200, 300);
    large->setPosition(200, 200);
    // Wider than its metric: squeezed into its box.
    auto* squeezed = platform::Label::createWithTTF("WWWWWWWW", "font.ttf", 20);
    squeezed->setPosition(200, 100);
    scene()->addChild(small);
    scene()->addChild(large);
    scene()->addChild(squeezed);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        if (frame == 1)
            small->setString("Kept 13");
        // The large label now has the text and size that the small one had in frame 0, so a line
        // kept from then may be asked for again, at another place. The squeezed text is halved,
        // which changes how much squeezing it needs.
        if (frame == 2) {
            large->setFontSize(16);
            squeezed->setString("WWWW");
        }
        renderer.drawRunningScene(surface);
        platform::Renderer fresh;
        platform::Surface expected;
        fresh.drawRunningScene(expected);
        // All three labels are compared at once in each frame, including those left unchanged
        // since the frame before.
        EXPECT_TRUE(surface.getPixels() == expected.getPixels());
    }
}
