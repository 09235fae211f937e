// Line breaking and placement of rich-text elements, with the same metric and wrap rule as labels.
#pragma once

#include "platform/Geometry.h"
#include "platform/RichTextParser.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::detail {

enum class RichTextAlignment { Left, Center, Right };

struct RichTextLayoutOptions {
    // Lines wider than this wrap; 0 (or less) lays every line out at its natural width.
    float wrapWidth = 0.0f;
    // Added between two lines.
    float verticalSpace = 0.0f;
    RichTextAlignment alignment = RichTextAlignment::Left;
    // Size of a sprite frame, or nothing when no frame has that name (the image is skipped).
    std::function<std::optional<Size>(const std::string& frameName)> imageSize;
};

// One placed piece: a part of a text element that sits on one line, or an image.
struct RichTextPiece {
    std::size_t element = 0; // index into the laid-out elements
    std::string text; // text pieces only
    Rect rect; // in the rich text's own space: origin bottom left, y up
};

struct RichTextLayoutResult {
    std::vector<RichTextPiece> pieces;
    // Width: the wrap width when wrapping, else the widest line; height: every line and the
    // space between them.
    Size size;
    std::size_t lineCount = 0;
};

// Glyph widths and line heights come from the label metric (TextMetric.h), so a rich text
// and a label of the same text agree. Wrapping follows the label's rule: break at the last
// space of the line (the space is dropped), else right before the glyph or image that does
// not fit; a line always keeps its first glyph or image. Every line break element starts a
// new line; an empty line is as high as the font of its break. Pieces of a line share its
// bottom edge.
[[nodiscard]] RichTextLayoutResult layoutRichText(
    const std::vector<RichTextElement>& elements, const RichTextLayoutOptions& options);

} // namespace platform::detail
