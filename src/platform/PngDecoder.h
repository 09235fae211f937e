// Decoding of PNG bytes into 8-bit RGBA pixels (libpng stays behind this file).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::detail {

struct DecodedImage {
    int width = 0;
    int height = 0;
    // width * height * 4 bytes, rows top to bottom, non-premultiplied RGBA.
    std::vector<std::uint8_t> rgba;
};

// Largest width or height accepted; a header that claims more is refused before
// any pixel memory is taken, so a hostile file cannot exhaust memory.
inline constexpr int kMaxImageSide = 8192;

// Empty when the bytes are not a complete, valid PNG (garbage, truncated data,
// a bad checksum, a zero or oversized dimension). Never throws.
[[nodiscard]] std::optional<DecodedImage> decodePng(const unsigned char* data, std::size_t size);

} // namespace platform::detail
