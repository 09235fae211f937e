// The deterministic text metric and line breaking that labels use (see Label.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::detail {

// Line height of a label that was not given one: font size x this factor.
inline constexpr float kLineHeightFactor = 1.25f;

struct Glyph {
    std::size_t length = 1; // bytes, never past the end of the text
    float advance = 0.0f;
};

// The glyph that starts at byte `at` (at < text.size()).
[[nodiscard]] Glyph glyphAt(std::string_view text, std::size_t at, float fontSize);

// A character of three or four bytes (Chinese, Japanese, symbols): lines may break before or
// after it, where words of other scripts break only at spaces.
[[nodiscard]] bool isWide(const Glyph& glyph);

struct TextLayout {
    std::vector<std::string> lines;
    std::vector<float> lineWidths;
    float width = 0.0f; // widest line
};

// Splits on '\n' and, when wrapWidth > 0, wraps lines wider than it between words; a word
// wider than wrapWidth stays whole on a line of its own, wider than wrapWidth.
[[nodiscard]] TextLayout layoutText(std::string_view text, float fontSize, float wrapWidth);

} // namespace platform::detail
