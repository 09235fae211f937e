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

        // Greedy wrapping: break at the last space of the line (dropping it), or
        // right before the glyph that does not fit. A line keeps at least one glyph.
        std::size_t lineStart = 0;
        std::size_t at = 0;
        float width = 0.0f;
        std::size_t lastSpace = std::string_view::npos;
        float widthBeforeSpace = 0.0f;
        while (at < paragraph.size()) {
            const Glyph glyph = glyphAt(paragraph, at, fontSize);
            if (wrapWidth > 0.0f && at > lineStart && width + glyph.advance > wrapWidth) {
                if (lastSpace != std::string_view::npos && lastSpace > lineStart) {
                    finishLine(paragraph.substr(lineStart, lastSpace - lineStart), widthBeforeSpace);
                    lineStart = lastSpace + 1;
                    at = lineStart;
                } else {
                    finishLine(paragraph.substr(lineStart, at - lineStart), width);
                    lineStart = at;
                }
                width = 0.0f;
                lastSpace = std::string_view::npos;
                continue;
            }
            if (paragraph[at] == ' ') {
                lastSpace = at;
                widthBeforeSpace = width;
            }
            width += glyph.advance;
            at += glyph.length;
        }
        finishLine(paragraph.substr(lineStart), width);
    }
    return layout;
}

} // namespace platform::detail
