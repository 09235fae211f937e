// Glyphs of the one font the renderer draws labels with, turned into coverage (FreeType stays behind this
// file).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::detail {

// The font file is opened on first use; when it is missing or unreadable, isReady() is
// false, getError() says why, and nothing is drawn with it (the renderer then shows the
// label's box). Glyphs are kept per pixel size, up to a bound past which the cache starts
// over. Main thread only.
class FontRasterizer {
public:
    // A line of text as 8-bit coverage, rows top to bottom; the baseline is a row index.
    struct LineImage {
        int width = 0;
        int height = 0;
        int baseline = 0;
        std::vector<std::uint8_t> alpha;
    };

    // Pixel sizes are clamped to this range so that a huge label cannot take much memory.
    static constexpr int MinPixelSize = 1;
    static constexpr int MaxPixelSize = 512;

    explicit FontRasterizer(std::string fontPath);
    ~FontRasterizer();
    FontRasterizer(const FontRasterizer&) = delete;
    FontRasterizer& operator=(const FontRasterizer&) = delete;

    [[nodiscard]] bool isReady();
    [[nodiscard]] const std::string& getError() const { return m_error; }
    [[nodiscard]] const std::string& getFontPath() const { return m_fontPath; }

    // UTF-8 text (a malformed byte shows as the replacement character) at a pixel size.
    // False when the font is not ready; an empty text gives an empty-width line.
    bool renderLine(std::string_view text, int pixelSize, LineImage& out);

private:
    struct Impl;
    std::string m_fontPath;
    std::string m_error;
    bool m_tried = false;
    std::unique_ptr<Impl> m_impl;
};

// The DejaVu font the build found (a setting of the build, QB_FONT_FILE).
[[nodiscard]] std::string defaultFontPath();

// Decodes the UTF-8 character at byte `at` into a code point, moving `at` past it; a byte
// that does not start a well-formed sequence gives U+FFFD and moves one byte.
[[nodiscard]] char32_t nextCodePoint(std::string_view text, std::size_t& at);

} // namespace platform::detail
