// The kept lines at their widths, and the stretches of kept picture rows: what is copied, blended
// and left out.
#include "platform/DrawCaches.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using platform::detail::FontRasterizer;
using platform::detail::LineCache;
using platform::detail::ScaledRows;

// A line squeezed into a narrower cell is kept at that width and the natural line at its own,
// whichever is asked for first, and a kept line comes back as it was made.
TEST(DrawCachesTest, ASqueezedLineIsKeptAtItsWidthBesideTheNaturalLine)
{
    FontRasterizer font(platform::detail::defaultFontPath());
    FontRasterizer::LineImage natural;
    ASSERT_TRUE(font.renderLine("Wolf against Gate", 20, natural));
    ASSERT_GT(natural.width, 40);
    const int half = natural.width / 2, third = natural.width / 3;
    struct Case {
        const char* name;
        std::vector<int> widths; // asked for in this order; 0 is the natural line
    } cases[] = {
        { "natural first", { 0, half, half, 0, third, half } },
        { "squeezed first", { half, 0, half, third, 0, third } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineCache lines;
        for (const int width : c.widths) {
            SCOPED_TRACE(width);
            const LineCache::Line* line = lines.find(font, "Wolf against Gate", 20, width);
            ASSERT_NE(line, nullptr);
            const FontRasterizer::LineImage& image = line->image;
            ASSERT_EQ(image.width, width == 0 ? natural.width : width);
            EXPECT_EQ(image.height, natural.height);
            ASSERT_EQ(image.alpha.size(), static_cast<std::size_t>(image.width) * image.height);
            ASSERT_EQ(line->inked.size(), static_cast<std::size_t>(image.height));
            for (const auto& [first, end] : line->inked)
                EXPECT_TRUE(0 <= first && first <= end && end <= image.width) << first << " " << end;
            // Each column is the natural column under its middle.
            for (int column = 0; column < image.width; ++column) {
                const int from = width == 0 ? column : (2 * column + 1) * natural.width / (2 * width);
                for (int y = 0; y < image.height; ++y)
                    ASSERT_EQ(image.alpha[static_cast<std::size_t>(y) * image.width + column],
                        natural.alpha[static_cast<std::size_t>(y) * natural.width + from])
                        << column << "," << y;
            }
        }
    }
}

// A row from a pattern: one letter per group of four pixels, 'o' opaque, 'c' clear, 'm' mixed.
std::vector<std::uint8_t> rowOf(const std::string& pattern)
{
    std::vector<std::uint8_t> rgba;
    for (const char group : pattern)
        for (int i = 0; i < 4; ++i)
            rgba.insert(rgba.end(),
                { 9, 9, 9,
                    static_cast<std::uint8_t>(group == 'o' ? 255
                            : group == 'c'                 ? 0
                                                           : 99) });
    return rgba;
}

// Spans as text: "start+count=o" for a copy, "start+count=b" for a blend.
std::string textOf(const std::vector<ScaledRows::Span>& spans)
{
    std::string text;
    for (const ScaledRows::Span& span : spans)
        text += std::to_string(span.start) + "+" + std::to_string(span.count) + (span.opaque ? "=o " : "=b ");
    return text;
}

TEST(DrawCachesTest, KeptRowsCopyLongOpaqueStretchesSkipLongClearOnesAndBlendTheRest)
{
    struct Case {
        const char* pattern;
        const char* spans;
    };
    const Case cases[] = {
        { "oooo", "0+16=o " },
        { "cccc", "" },
        { "m", "0+4=b " },
        { "oooommcccc", "0+16=o 16+8=b " },
        { "ccccomoooo", "16+8=b 24+16=o " },
        { "ooocoooo", "0+16=b 16+16=o " }, // twelve opaque are too few to copy alone
        { "mcmcmcmc", "0+32=b " },
        { "oooommmmcccc", "0+16=o 16+16=b " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        const std::vector<std::uint8_t> row = rowOf(c.pattern);
        std::vector<ScaledRows::Span> spans = { { 5, 5, true } };
        ScaledRows::spansOf(row.data(), static_cast<int>(row.size() / 4), spans);
        EXPECT_EQ(textOf(spans), c.spans);
    }
}

} // namespace
