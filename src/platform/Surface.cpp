// The RGBA surface: filling, reading and saving as PNG (libpng stays behind this file).
#include "platform/Surface.h"

#include "platform/PixelSpans.h"

#include <algorithm>
#include <cstring>
#include <png.h>

namespace platform {

// Keeps a picture as one block of bytes, four to a pixel, and fills, reads and saves it. resize()
// sets the size and the block together, and the other methods rely on that: pixel (x, y) starts at
// byte (y * width + x) * 4. savePng() hands the same block to libpng without converting it.
Surface::Surface(int width, int height)
{
    resize(width, height);
}

void Surface::resize(int width, int height)
{
    // One bad side zeroes both, so the stored size always matches the empty buffer.
    if (width < 1 || height < 1)
        width = height = 0;
    m_width = width;
    m_height = height;
    // The cast comes first so that the product is not worked out in int: 30000 x 30000 x 4 is 3.6
    // billion, too large for 32 bits.
    m_rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
}

void Surface::clear(const Color4B& color)
{
    if (m_rgba.empty())
        return;
    // One pixel, then the filled part copied onto the rest, doubling each time.
    const std::uint8_t pixel[4] = { color.r, color.g, color.b, color.a };
    std::memcpy(m_rgba.data(), pixel, 4);
    // Each copy is at most as long as the filled part, so source and target never overlap. For 12
    // bytes: 4 are copied to offset 4, then the last 4 to offset 8.
    for (std::size_t filled = 4; filled < m_rgba.size(); filled *= 2)
        std::memcpy(m_rgba.data() + filled, m_rgba.data(), std::min(filled, m_rgba.size() - filled));
}

Color4B Surface::getPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return Color4B(0, 0, 0, 0);
    const std::uint8_t* p = m_rgba.data() + (static_cast<std::size_t>(y) * m_width + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

void Surface::setPixel(int x, int y, const Color4B& color)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    std::uint8_t* p = m_rgba.data() + (static_cast<std::size_t>(y) * m_width + x) * 4;
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

void Surface::fillRect(int left, int top, int width, int height, const Color4B& color)
{
    // Clipping moves the edges, not the size: left = -10 with width = 30 fills columns 0 to 19.
    const int x0 = std::max(left, 0), y0 = std::max(top, 0);
    const int x1 = std::min(left + width, m_width), y1 = std::min(top + height, m_height);
    for (int y = y0; y < y1; ++y)
        detail::fillSpan(m_rgba.data() + (static_cast<std::size_t>(y) * m_width + x0) * 4, x1 - x0, color);
}

bool Surface::savePng(const std::string& path, std::string& error) const
{
    if (isEmpty()) {
        error = "the picture is empty";
        return false;
    }
    png_image image;
    // libpng's simplified API needs the structure zeroed, with the version set, before it is used.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(m_width);
    image.height = static_cast<png_uint_32>(m_height);
    image.format = PNG_FORMAT_RGBA;
    // The row stride of 0 tells libpng that rows are packed without gaps, as they are in m_rgba.
    // On failure the reason is left in image.message.
    if (png_image_write_to_file(&image, path.c_str(), 0, m_rgba.data(), 0, nullptr) == 0) {
        error = image.message;
        return false;
    }
    return true;
}

} // namespace platform
