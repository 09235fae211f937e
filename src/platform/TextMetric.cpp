// Glyph advances and greedy line wrapping for labels.
#include "platform/TextMetric.h"

#include <algorithm>

namespace platform::detail {

namespace {

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0u) == 0x80u;
}

// Bytes of a well-formed sequence starting at `at`, or 0 when it is broken.
std::size_t sequenceLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    if (length > text.size() - at)
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if (!isContinuation(static_cast<unsigned char>(text[at + i])))
            return 0;
    return length;
}

} // namespace

bool isWide(const Glyph& glyph)
{
    return glyph.length >= 3;
}

Glyph glyphAt(std::string_view text, std::size_t at, float fontSize)
{
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte == '\r')
        return { 1, 0.0f };
    if (byte < 0x80)
        return { 1, fontSize / 2.0f };
    const std::size_t length = sequenceLength(text, at);
    // A broken sequence shows one replacement glyph per stray byte.
    return { length == 0 ? 1 : length, fontSize };
}

TextLayout layoutText(std::string_view text, float fontSize, float wrapWidth)
{
    TextLayout layout;
    if (text.empty())
        return layout;

    auto finishLine = [&](std::string_view line, float width) {
        layout.lines.emplace_back(line);
        layout.lineWidths.push_back(width);
        layout.width = std::max(layout.width, width);
    };

    std::size_t paragraphStart = 0;
    while (paragraphStart <= text.size()) {
        std::size_t paragraphEnd = text.find('\n', paragraphStart);
        if (paragraphEnd == std::string_view::npos)
            paragraphEnd = text.size();
        const std::string_view paragraph = text.substr(paragraphStart, paragraphEnd - paragraphStart);
        paragraphStart = paragraphEnd + 1;

        // Greedy wrapping at the last place the line may break: a space (dropped), or the
        // edge of a wide character. A word is never cut, so one wider than the line runs
        // past it. A line keeps at least one glyph.
        std::size_t lineStart = 0;
        std::size_t at = 0;
        float width = 0.0f;
        std::size_t breakAt = std::string_view::npos;
        float widthBefore = 0.0f;
        bool dropsSpace = false;
        bool afterWide = false;
        while (at < paragraph.size()) {
            const Glyph glyph = glyphAt(paragraph, at, fontSize);
            if (at > lineStart && (afterWide || isWide(glyph))) {
                breakAt = at;
                widthBefore = width;
                dropsSpace = false;
            }
            if (wrapWidth > 0.0f && width + glyph.advance > wrapWidth && breakAt != std::string_view::npos
                && breakAt > lineStart) {
                finishLine(paragraph.substr(lineStart, breakAt - lineStart), widthBefore);
                lineStart = breakAt + (dropsSpace ? 1 : 0);
                at = lineStart;
                width = 0.0f;
                breakAt = std::string_view::npos;
                afterWide = false;
                continue;
            }
            if (paragraph[at] == ' ' && at > lineStart) {
                breakAt = at;
                widthBefore = width;
                dropsSpace = true;
            }
            afterWide = isWide(glyph);
            width += glyph.advance;
            at += glyph.length;
        }
        finishLine(paragraph.substr(lineStart), width);
    }
    return layout;
}

} // namespace platform::detail
