// The stretches of kept picture rows: what is copied, blended and left out.
#include "platform/DrawCaches.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using platform::detail::ScaledRows;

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
