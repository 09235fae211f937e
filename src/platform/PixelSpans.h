// Rows of straight-alpha RGBA pixels blended, filled, copied and tinted many pixels per step.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>

namespace platform::detail {

// Each function gives, byte for byte, what Surface::blendOver gives pixel by pixel: source
// over destination, (s * a + d * (255 - a) + 127) / 255 per colour channel and
// a + (d * (255 - a) + 127) / 255 for alpha. An alpha of 0 leaves the pixel as it was and 255
// replaces it, so callers need not sort pixels out first. Counts of 0 or less do nothing.

// The source pixels over the destination pixels.
void blendSpan(std::uint8_t* out, const std::uint8_t* source, int count);
// One colour over every pixel of the span.
void fillSpan(std::uint8_t* out, int count, const Color4B& color);
// The colour over each pixel at its coverage, a source alpha of (coverage * color.a + 127) / 255,
// as text is drawn.
void blendCoverageSpan(std::uint8_t* out, const std::uint8_t* coverage, int count, const Color4B& color);
// Copies whole texels into the span, pixel i from the texel at byte offset offsets[i] of the row
// (every offset inside it), as a scaled opaque picture is copied.
void gatherSpan(std::uint8_t* out, const std::uint8_t* row, const int* offsets, int count);
// The same texels blended over the span instead, as a scaled picture with clear parts is drawn.
void blendGatheredSpan(std::uint8_t* out, const std::uint8_t* row, const int* offsets, int count);
// Scales each pixel as a sprite's tint does: r, g, b by the tint and a by the opacity, each
// (p * t + 127) / 255.
void tintSpan(std::uint8_t* pixels, int count, const Color3B& tint, std::uint8_t opacity);

} // namespace platform::detail
