// An RGBA picture in memory that the renderer draws into, the window shows and shots save.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Pixels are 8-bit straight-alpha RGBA, rows top to bottom, as PNG files and windows hold
// them. A surface starts empty (0 x 0). Reading outside gives transparent black and
// drawing outside does nothing, so callers need no bounds checks of their own.
class Surface {
public:
    Surface() = default;
    Surface(int width, int height);

    // Sizes below 1 give an empty surface; the pixels become transparent black.
    void resize(int width, int height);
    [[nodiscard]] int getWidth() const { return m_width; }
    [[nodiscard]] int getHeight() const { return m_height; }
    [[nodiscard]] bool isEmpty() const { return m_width == 0 || m_height == 0; }
    [[nodiscard]] const std::vector<std::uint8_t>& getPixels() const { return m_rgba; }
    [[nodiscard]] std::uint8_t* data() { return m_rgba.data(); }

    void clear(const Color4B& color);
    // Column x, row y (row 0 at the top).
    [[nodiscard]] Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, const Color4B& color);
    // Draws the colour over the pixel with the colour's alpha.
    void blendPixel(int x, int y, const Color4B& color)
    {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height && color.a != 0)
            blendAt((static_cast<std::size_t>(y) * m_width + x) * 4, color.r, color.g, color.b, color.a);
    }
    // A filled rectangle of pixels (left, top, width, height), clipped to the surface.
    void fillRect(int left, int top, int width, int height, const Color4B& color);

    // Writes a PNG file; false with the reason in error when it cannot (an empty surface,
    // a folder that does not exist, a full disk).
    [[nodiscard]] bool savePng(const std::string& path, std::string& error) const;

    // The blend at a byte index: source over destination.
    void blendAt(std::size_t at, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
    {
        blendOver(m_rgba.data() + at, r, g, b, a);
    }
    // The same on a pixel of data(); loops that hold the pointer themselves use it.
    static void blendOver(std::uint8_t* p, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
    {
        if (a == 255) {
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = 255;
            return;
        }
        const unsigned keep = 255u - a;
        p[0] = static_cast<std::uint8_t>((r * a + p[0] * keep + 127) / 255);
        p[1] = static_cast<std::uint8_t>((g * a + p[1] * keep + 127) / 255);
        p[2] = static_cast<std::uint8_t>((b * a + p[2] * keep + 127) / 255);
        p[3] = static_cast<std::uint8_t>(a + (p[3] * keep + 127) / 255);
    }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_rgba;
};

} // namespace platform
