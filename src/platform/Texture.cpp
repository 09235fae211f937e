// Filling textures from PNG bytes or raw pixels.
#include "platform/Texture.h"

#include "platform/PngDecoder.h"

#include <atomic>
#include <utility>

namespace platform {

// Fills a texture by decoding PNG bytes or taking raw RGBA pixels, and reads single pixels back.
// Both fills end in noteOpacity on success and clear on failure, so size, pixels, opacity and
// serial change together.
Texture* Texture::create()
{
    return createAutoreleased<Texture>();
}

void Texture::clear()
{
    m_width = 0;
    m_height = 0;
    m_rgba.clear();
    m_rgba.shrink_to_fit();
    m_opaque = false;
    m_fillSerial = 0;
}

// Runs after the pixels are in place, since it scans them. The increment comes first, so serials
// of filled textures start at 1 and 0 stays the mark of an empty one.
void Texture::noteOpacity()
{
    // Textures may be filled on any thread.
    static std::atomic<std::uint64_t> s_fills { 0 };
    m_fillSerial = ++s_fills;
    bool opaque = !m_rgba.empty();
    for (std::size_t at = 3; opaque && at < m_rgba.size(); at += 4)
        opaque = m_rgba[at] == 255;
    m_opaque = opaque;
}

bool Texture::initWithImageData(const unsigned char* data, std::size_t size)
{
    std::optional<detail::DecodedImage> image = detail::decodePng(data, size);
    if (!image) {
        clear();
        return false;
    }
    m_width = image->width;
    m_height = image->height;
    m_rgba = std::move(image->rgba);
    noteOpacity();
    return true;
}

bool Texture::initWithRgbaPixels(int width, int height, std::vector<std::uint8_t> rgba)
{
    // The range checks come before the casts, where a negative side would turn into a huge
    // unsigned one. A 2 x 3 picture needs exactly 24 bytes.
    if (width <= 0 || height <= 0 || width > detail::kMaxImageSide || height > detail::kMaxImageSide
        || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        clear();
        return false;
    }
    m_width = width;
    m_height = height;
    m_rgba = std::move(rgba);
    noteOpacity();
    return true;
}

Color4B Texture::getPixel(int x, int y) const
{
    // An empty texture has width 0, so it returns here before the index is used.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return { 0, 0, 0, 0 };
    const std::size_t at
        = (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4;
    return { m_rgba[at], m_rgba[at + 1], m_rgba[at + 2], m_rgba[at + 3] };
}

} // namespace platform
