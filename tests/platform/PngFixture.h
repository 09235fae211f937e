// Builds small PNG files in memory for tests, through libpng's writer.
#pragma once

#include <cstdint>
#include <cstring>
#include <png.h>
#include <vector>

namespace qbtest {

// A PNG of the given RGBA pixels (width * height * 4 bytes, rows top to bottom);
// empty if libpng refuses.
inline std::vector<unsigned char> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (png_image_write_get_memory_size(image, size, 0, rgba.data(), 0, nullptr) == 0)
        return {};
    std::vector<unsigned char> bytes(size);
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr) == 0)
        return {};
    bytes.resize(size);
    return bytes;
}

// A PNG of one colour.
inline std::vector<unsigned char> solidPng(int width, int height, std::uint8_t r = 200, std::uint8_t g = 100,
    std::uint8_t b = 50, std::uint8_t a = 255)
{
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height; ++i)
        rgba.insert(rgba.end(), { r, g, b, a });
    return encodePng(width, height, rgba);
}

// The CRC-32 that PNG chunks carry, for tests that patch a chunk.
inline std::uint32_t pngCrc(const unsigned char* data, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

} // namespace qbtest
