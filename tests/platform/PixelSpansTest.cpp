// Span blending: many pixels per step give the bytes that one pixel at a time gives.
#include "platform/PixelSpans.h"

#include "platform/Surface.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::detail::blendCoverageSpan;
using platform::detail::blendSpan;
using platform::detail::fillSpan;
using platform::detail::gatherSpan;

// Deterministic bytes, with runs of clear and opaque pixels so that whole steps of each occur.
std::vector<std::uint8_t> pixelsFor(int count, unsigned seed)
{
    // Four bytes per pixel, so a caller that wants single bytes gets four times as many as it asks
    // for.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(count) * 4);
    unsigned state = seed;
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < 4; ++k) {
            // Unsigned arithmetic wraps, so one seed gives the same bytes on every platform.
            state = state * 1103515245u + 12345u;
            // Takes higher bits, because the low bits of such a generator repeat after a short
            // cycle.
            rgba[static_cast<std::size_t>(i) * 4 + k] = static_cast<std::uint8_t>(state >> 16);
        }
        // Pixels 0 to 7 are clear, 8 to 15 opaque, 16 to 23 mixed, and 24 starts again with clear.
        // Only the alpha is overwritten, so clear pixels keep arbitrary colours, and a blend that
        // let those through would be noticed.
        const int run = (i / 8) % 3; // eight clear, eight opaque, eight mixed, ...
        if (run == 0)
            rgba[static_cast<std::size_t>(i) * 4 + 3] = 0;
        else if (run == 1)
            rgba[static_cast<std::size_t>(i) * 4 + 3] = 255;
    }
    return rgba;
}

// The reference the fast spans are held to: it blends one pixel per call into its own copy of the
// destination. The source must be at least as long as the destination.
std::vector<std::uint8_t> blendedOneByOne(
    std::vector<std::uint8_t> out, const std::vector<std::uint8_t>& source)
{
    for (std::size_t at = 0; at < out.size(); at += 4)
        platform::Surface::blendOver(
            out.data() + at, source[at], source[at + 1], source[at + 2], source[at + 3]);
    return out;
}

TEST(PixelSpansTest, BlendedSpansMatchPixelByPixelAtEveryLengthAndOffset)
{
    // Lengths around the step of four, and starts off the step, so that every tail occurs.
    for (int count = 0; count <= 41; ++count)
        for (int offset = 0; offset < 4; ++offset) {
            SCOPED_TRACE("count " + std::to_string(count) + " offset " + std::to_string(offset));
            // Makes offset extra pixels in front of the span. They are not passed to the blend and
            // serve to show writes before its start.
            const std::vector<std::uint8_t> source = pixelsFor(count + offset, 7u + count);
            const std::vector<std::uint8_t> destination = pixelsFor(count + offset, 91u + count);
            std::vector<std::uint8_t> out = destination;
            blendSpan(out.data() + offset * 4, source.data() + offset * 4, count);
            std::vector<std::uint8_t> expected = destination;
            const std::vector<std::uint8_t> tail = blendedOneByOne(
                std::vector<std::uint8_t>(destination.begin() + offset * 4, destination.end()),
                std::vector<std::uint8_t>(source.begin() + offset * 4, source.end()));
            // Puts the reference result behind the untouched leading pixels. Comparing whole
            // buffers then checks both the blended bytes and that the pixels before the offset
            // kept their values.
            std::copy(tail.begin(), tail.end(), expected.begin() + offset * 4);
            EXPECT_EQ(out, expected);
        }
}

TEST(PixelSpansTest, EveryAlphaOverEveryDestinationValueBlendsExactly)
{
    // The division by 255 is done without dividing: each alpha over each byte value.
    std::vector<std::uint8_t> source, destination;
    // Makes 256 * 256 = 65536 pixels, one for each pairing of a source alpha with a destination
    // byte.
    for (int a = 0; a < 256; ++a)
        for (int d = 0; d < 256; ++d) {
            // The three colour channels meet the destination in different ways: 255 - d over d, d
            // over 255 - d, and a ^ d over d. Large, small and mixed differences are thus all
            // rounded at each alpha.
            source.insert(source.end(),
                { static_cast<std::uint8_t>(255 - d), static_cast<std::uint8_t>(d),
                    static_cast<std::uint8_t>(a ^ d), static_cast<std::uint8_t>(a) });
            // The destination's alpha varies too, so the resulting alpha is checked over partly
            // clear pixels and not just over opaque ones.
            destination.insert(destination.end(),
                { static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(255 - d),
                    static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(d) });
        }
    std::vector<std::uint8_t> out = destination;
    // The length is given in pixels, hence the division by the four bytes of each.
    blendSpan(out.data(), source.data(), static_cast<int>(source.size() / 4));
    EXPECT_EQ(out, blendedOneByOne(destination, source));
}

TEST(PixelSpansTest, CoverageSpansMatchPixelByPixel)
{
    // Coverage with runs of nothing (skipped four and eight at a time) and of full, at label
    // alphas; long enough that each half of an eight-pixel step is clear, full or mixed.
    for (const std::uint8_t alpha : { 0, 1, 128, 254, 255 })
        for (int count = 0; count <= 29; ++count) {
            SCOPED_TRACE("alpha " + std::to_string(alpha) + " count " + std::to_string(count));
            const platform::Color4B colour(200, 100, 50, alpha);
            std::vector<std::uint8_t> coverage = pixelsFor(count, 3u + count);
            // The pattern has a period of twelve: four zero, four full, four mixed. Steps of eight
            // therefore see clear and full, then mixed and clear, then full and mixed.
            for (std::size_t i = 0; i < coverage.size(); ++i)
                coverage[i] = i % 12 < 4 ? 0 : i % 12 < 8 ? 255 : coverage[i];
            const std::vector<std::uint8_t> destination = pixelsFor(count, 11u + count);
            std::vector<std::uint8_t> out = destination;
            blendCoverageSpan(out.data(), coverage.data(), count, colour);
            std::vector<std::uint8_t> expected = destination;
            // The expected alpha is coverage times label alpha over 255, rounded to nearest by the
            // added 127. At coverage 1, alpha 128 gives 255 / 255 = 1, while alpha 127 gives 254 /
            // 255 = 0. The span must round at the same place to match.
            for (int i = 0; i < count; ++i)
                platform::Surface::blendOver(expected.data() + i * 4, colour.r, colour.g, colour.b,
                    static_cast<std::uint8_t>((coverage[i] * alpha + 127) / 255));
            EXPECT_EQ(out, expected);
        }
}

TEST(PixelSpansTest, EveryCoverageOverEveryDestinationValueBlendsExactly)
{
    std::vector<std::uint8_t> coverage, destination;
    for (int c = 0; c < 256; ++c)
        for (int d = 0; d < 256; ++d) {
            // Coverage takes one byte per pixel and the destination four, so the two lists grow at
            // different rates but stay aligned by pixel.
            coverage.push_back(static_cast<std::uint8_t>(c));
            destination.insert(destination.end(),
                { static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(255 - d),
                    static_cast<std::uint8_t>(d ^ c), static_cast<std::uint8_t>(d) });
        }
    // With alpha 255 the scaled value is the coverage itself, so all 256 source alphas occur.
    // Alpha 97 adds the scaling step before the blend.
    for (const platform::Color4B colour :
        { platform::Color4B(255, 0, 77, 255), platform::Color4B(3, 250, 128, 97) }) {
        SCOPED_TRACE("alpha " + std::to_string(colour.a));
        std::vector<std::uint8_t> out = destination;
        blendCoverageSpan(out.data(), coverage.data(), static_cast<int>(coverage.size()), colour);
        std::vector<std::uint8_t> expected = destination;
        for (std::size_t i = 0; i < coverage.size(); ++i)
            platform::Surface::blendOver(expected.data() + i * 4, colour.r, colour.g, colour.b,
                static_cast<std::uint8_t>((coverage[i] * colour.a + 127) / 255));
        EXPECT_EQ(out, expected);
    }
}

TEST(PixelSpansTest, GatheredSpansCopyTheTexelsAtTheirOffsets)
{
    // Eight pixels of four bytes, so the valid offsets run from 0 to 28 in steps of four.
    const std::vector<std::uint8_t> row = pixelsFor(8, 1u);
    // Repeated, skipped and backward columns, as scaling and flipping give them.
    const std::vector<int> offsets = { 0, 0, 4, 12, 12, 28, 20, 16, 8, 4, 0 };
    for (int count = 0; count <= static_cast<int>(offsets.size()); ++count) {
        SCOPED_TRACE(count);
        // Full length whatever the count, and filled with a marker, so that writing past the
        // requested count would change a 7.
        std::vector<std::uint8_t> out(offsets.size() * 4, 7);
        gatherSpan(out.data(), row.data(), offsets.data(), count);
        // Offsets count bytes, not pixels: 12 names the fourth pixel of the row. Entries from
        // count onwards must still hold the marker.
        for (int i = 0; i < static_cast<int>(offsets.size()); ++i)
            for (int k = 0; k < 4; ++k)
                ASSERT_EQ(out[i * 4 + k], i < count ? row[offsets[i] + k] : 7) << i;
    }
}

// The same colour goes over a varied destination, at alphas that include both ends and their
// neighbours, where a shortcut for clear or opaque fills could differ from the plain blend.
TEST(PixelSpansTest, FilledSpansMatchPixelByPixel)
{
    for (const platform::Color4B colour : { platform::Color4B(10, 200, 30, 0),
             platform::Color4B(10, 200, 30, 1), platform::Color4B(250, 5, 128, 128),
             platform::Color4B(0, 0, 0, 254), platform::Color4B(7, 8, 9, 255) })
        for (int count = 0; count <= 9; ++count) {
            SCOPED_TRACE("alpha " + std::to_string(colour.a) + " count " + std::to_string(count));
            const std::vector<std::uint8_t> destination = pixelsFor(count, 5u + count);
            std::vector<std::uint8_t> out = destination;
            fillSpan(out.data(), count, colour);
            std::vector<std::uint8_t> expected = destination;
            // The reference skips a clear colour, so a fill at alpha 0 has to leave the
            // destination's bytes exactly as they were.
            for (std::size_t at = 0; at < expected.size(); at += 4)
                if (colour.a != 0)
                    platform::Surface::blendOver(
                        expected.data() + at, colour.r, colour.g, colour.b, colour.a);
            EXPECT_EQ(out, expected);
        }
}

} // namespace
