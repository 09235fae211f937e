// A picture in memory: its pixel size and decoded RGBA pixels.
#pragma once

#include "platform/Geometry.h"
#include "platform/Ref.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// A texture starts empty (0 x 0, no pixels) and is filled once from PNG bytes or
// from raw pixels; the renderer draws sprites from these pixels. A failed fill leaves the texture empty,
// whatever it held before, so a caller that ignores the result sees no stale picture.
class Texture : public Ref {
public:
    static Texture* create();
    bool init() { return true; }

    // Decodes PNG bytes (see PngDecoder.h for what is refused). False, and an
    // empty texture, on any failure.
    [[nodiscard]] bool initWithImageData(const unsigned char* data, std::size_t size);
    [[nodiscard]] bool initWithImageData(const std::vector<unsigned char>& data)
    {
        return initWithImageData(data.data(), data.size());
    }
    // Takes width * height * 4 bytes of RGBA, rows top to bottom. False, and an
    // empty texture, when the sizes do not match or are not positive.
    [[nodiscard]] bool initWithRgbaPixels(int width, int height, std::vector<std::uint8_t> rgba);

    [[nodiscard]] bool hasImage() const { return m_width > 0 && m_height > 0; }
    [[nodiscard]] int getPixelsWide() const { return m_width; }
    [[nodiscard]] int getPixelsHigh() const { return m_height; }
    // The size in points, which here equals the size in pixels.
    [[nodiscard]] Size getContentSize() const
    {
        return { static_cast<float>(m_width), static_cast<float>(m_height) };
    }
    [[nodiscard]] const std::vector<std::uint8_t>& getPixels() const { return m_rgba; }
    // Every pixel has alpha 255, so what the texture covers hides what lies below it;
    // false when empty. Set when the texture is filled.
    [[nodiscard]] bool isOpaque() const { return m_opaque; }
    // Differs after every fill, and between any two textures, so that what was drawn from the
    // pixels can be kept and known to be still theirs.
    [[nodiscard]] std::uint64_t getFillSerial() const { return m_fillSerial; }
    // The pixel at column x, row y (row 0 at the top); transparent black outside.
    [[nodiscard]] Color4B getPixel(int x, int y) const;

private:
    void clear();
    void noteOpacity();

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_rgba;
    bool m_opaque = false;
    std::uint64_t m_fillSerial = 0;
};

} // namespace platform
