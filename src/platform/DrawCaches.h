// What the renderer keeps from frame to frame: rendered lines and the scaled rows of pictures.
#pragma once

#include "platform/FontRasterizer.h"
#include "platform/Texture.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::detail {

// Rendered lines by pixel size and text: labels mostly show the same text frame after frame.
// Past a bound on the bytes kept the cache starts over. Main thread only.
class LineCache {
public:
    using LineImage = FontRasterizer::LineImage;

    // A line and, per row, the first and one past the last column with any coverage, so that
    // blank rows and margins cost nothing.
    struct Line {
        LineImage image;
        std::vector<std::pair<int, int>> inked;
    };

    // The line as the font renders it, or with a width squeezed to one below its own (its
    // columns sampled, as a line too wide for its cell is drawn); null when the font is not
    // ready. The line stays valid until the next call.
    const Line* find(FontRasterizer& font, std::string_view text, int pixelSize, int width = 0);

private:
    void setKey(std::string_view text, int pixelSize, int width);

    std::unordered_map<std::string, Line> m_lines;
    std::size_t m_bytes = 0;
    std::string m_key;
};

// Rows of untinted pictures as scaled for the frame, kept while a picture is drawn frame after
// frame in the same place and scale: a kept row is copied or blended as whole spans. A picture
// is known by its texture's fill serial, its piece of texture and its horizontal placement;
// rows are kept by texture row. A picture is kept from its second frame on, dropped after a
// frame without it, and not kept past a bound on the bytes kept. Main thread only.
class ScaledRows {
public:
    // A stretch of a kept row: copied when opaque, else blended. Clear stretches are left out.
    struct Span {
        int start = 0;
        int count = 0;
        bool opaque = false;
    };

    // What decides each row's texels.
    struct Key {
        const Texture* texture = nullptr;
        std::uint64_t serial = 0;
        float offsetX = 0.0f;
        float scaleX = 0.0f;
        int x0 = 0; // the pixel columns drawn
        int x1 = 0;
        int rx = 0; // the piece of texture
        int ry = 0;
        int w = 0;
        int h = 0;
        bool flippedX = false;

        bool operator==(const Key&) const = default;
    };

    struct Picture {
        std::vector<int> columns; // texel byte offset of each pixel column
        std::uint64_t frame = 0;
        std::vector<std::uint8_t> pixels; // empty until its second frame
        std::vector<std::uint8_t> filled; // per row: 1 once its pixels and spans are there
        std::vector<std::vector<Span>> spans; // per row

        [[nodiscard]] std::uint8_t* row(int index)
        {
            return pixels.data() + static_cast<std::size_t>(index) * columns.size() * 4;
        }
    };

    // The kept rows of the picture, or null while it is not kept.
    Picture* find(const Key& key);
    // Notes a picture drawn without kept rows, so that its next frame may keep them.
    void offer(const Key& key, const std::vector<int>& columns);
    // After each frame: pictures it did not draw are dropped.
    void endFrame();

    // The stretches of a row of count pixels, by their alphas; short opaque and clear ones are
    // blended with what lies around them.
    static void spansOf(const std::uint8_t* pixels, int count, std::vector<Span>& spans);

private:
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    std::unordered_map<Key, Picture, KeyHash> m_pictures;
    std::size_t m_bytes = 0;
    std::uint64_t m_frame = 0;
};

} // namespace platform::detail
