// The renderer's kept lines and scaled picture rows, and their bounds.
#include "platform/DrawCaches.h"

#include <algorithm>

namespace platform::detail {

namespace {

// Only alpha bytes are counted against this bound; keys and the per-row ink ranges come on top of
// it.
constexpr std::size_t kLineBytes = std::size_t { 16 } << 20;
constexpr std::size_t kPictureBytes = std::size_t { 64 } << 20;

// Nearest-column sampling: height and baseline stay, and each target column copies one whole
// source column. The width must be above zero, as it is a divisor.
FontRasterizer::LineImage squeezed(const FontRasterizer::LineImage& natural, int width)
{
    FontRasterizer::LineImage line;
    line.width = width;
    line.height = natural.height;
    line.baseline = natural.baseline;
    line.alpha.resize(static_cast<std::size_t>(width) * line.height);
    for (int column = 0; column < width; ++column) {
        // Samples at the middle of the target column. Squeezing 10 columns to 4 gives 1.25, 3.75,
        // 6.25 and 8.75, so columns 1, 3, 6 and 8 are taken. The minimum keeps rounding from
        // reaching past the last column.
        const int from
            = std::min(natural.width - 1, static_cast<int>((column + 0.5f) * natural.width / width));
        for (int y = 0; y < line.height; ++y)
            line.alpha[static_cast<std::size_t>(y) * width + column]
                = natural.alpha[static_cast<std::size_t>(y) * natural.width + from];
    }
    return line;
}

} // namespace

const LineCache::Line* LineCache::find(FontRasterizer& font, std::string_view text, int pixelSize, int width)
{
    setKey(text, pixelSize, width);
    if (auto found = m_lines.find(m_key); found != m_lines.end())
        return &found->second;
    Line line;
    if (width == 0) {
        if (!font.renderLine(text, pixelSize, line.image))
            return nullptr;
    } else {
        // The unsqueezed line is fetched through the cache, so several widths of one text share a
        // single rendering.
        const Line* natural = find(font, text, pixelSize);
        if (natural == nullptr)
            return nullptr;
        line.image = squeezed(natural->image, width);
        // The nested call overwrote m_key with the key for width 0; without this the squeezed line
        // would be stored under the wrong key.
        setKey(text, pixelSize, width);
    }
    const LineImage& image = line.image;
    line.inked.resize(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.alpha.data() + static_cast<std::size_t>(y) * image.width;
        int first = 0, end = image.width;
        while (first < end && row[first] == 0)
            ++first;
        while (end > first && row[end - 1] == 0)
            --end;
        // A row of 0 0 9 0 5 0 gives {2, 5}; a blank row gives an empty range with both ends at
        // the width.
        line.inked[static_cast<std::size_t>(y)] = { first, end };
    }
    // Clearing also destroys the natural line found above, which is why its pixels are copied out
    // first. A single line larger than the bound is still kept, alone.
    if (m_bytes + image.alpha.size() > kLineBytes) {
        m_lines.clear();
        m_bytes = 0;
    }
    m_bytes += line.image.alpha.size();
    return &m_lines.emplace(m_key, std::move(line)).first->second;
}

void LineCache::setKey(std::string_view text, int pixelSize, int width)
{
    // The two numbers come first at a fixed size, so no text can be mistaken for part of them.
    m_key.assign(reinterpret_cast<const char*>(&pixelSize), sizeof pixelSize);
    m_key.append(reinterpret_cast<const char*>(&width), sizeof width);
    m_key.append(text);
}

ScaledRows::Picture* ScaledRows::find(const Key& key)
{
    auto found = m_pictures.find(key);
    if (found == m_pictures.end())
        return nullptr;
    Picture& picture = found->second;
    const std::size_t bytes = static_cast<std::size_t>(key.h) * picture.columns.size() * 4;
    // offer() stamps the current frame, so a picture gets its buffer in a later frame at the
    // earliest. Without room it stays noted and is tried again next frame.
    if (picture.pixels.empty() && picture.frame != m_frame && m_bytes + bytes <= kPictureBytes) {
        picture.pixels.resize(bytes);
        picture.filled.assign(static_cast<std::size_t>(key.h), 0);
        picture.spans.assign(static_cast<std::size_t>(key.h), {});
        m_bytes += bytes;
    }
    picture.frame = m_frame;
    return picture.pixels.empty() ? nullptr : &picture;
}

void ScaledRows::offer(const Key& key, const std::vector<int>& columns)
{
    if (m_pictures.find(key) == m_pictures.end())
        m_pictures.emplace(key, Picture { columns, m_frame, {}, {}, {} });
}

void ScaledRows::endFrame()
{
    for (auto at = m_pictures.begin(); at != m_pictures.end();) {
        if (at->second.frame == m_frame) {
            ++at;
            continue;
        }
        // A picture that never got a buffer has zero bytes here, so the total stays exact.
        m_bytes -= at->second.pixels.size();
        at = m_pictures.erase(at);
    }
    ++m_frame;
}

// With 20 clear pixels, 5 opaque, 10 half clear and 30 opaque, the result is a blended span {20,
// 15} and an opaque span {35, 30}.
void ScaledRows::spansOf(const std::uint8_t* pixels, int count, std::vector<Span>& spans)
{
    // Below this, a stretch is not worth a copy or a skip of its own.
    constexpr int kShortest = 16;
    spans.clear();
    Span blended;
    auto flush = [&] {
        if (blended.count > 0)
            spans.push_back(blended);
        blended = {};
    };
    auto alphaAt = [&](int i) { return pixels[static_cast<std::size_t>(i) * 4 + 3]; };
    for (int i = 0; i < count;) {
        const std::uint8_t first = alphaAt(i);
        const bool whole = first == 0 || first == 255;
        int end = i + 1;
        while (end < count && (whole ? alphaAt(end) == first : alphaAt(end) != 0 && alphaAt(end) != 255))
            ++end;
        if (whole && end - i >= kShortest) {
            flush();
            if (first == 255)
                spans.push_back({ i, end - i, true });
        } else {
            if (blended.count == 0)
                blended.start = i;
            // Joined stretches always touch, because a long clear or opaque one flushes first; the
            // count can therefore run from the start to the current end.
            blended.count = end - blended.start;
        }
        i = end;
    }
    flush();
}

std::size_t ScaledRows::KeyHash::operator()(const Key& key) const
{
    // Offset, scale and flip are left out of the hash; keys that differ only there share a bucket
    // and are told apart by equality.
    std::size_t hash = std::hash<const void*>()(key.texture) ^ std::hash<std::uint64_t>()(key.serial);
    for (const int part : { key.x0, key.x1, key.rx, key.ry, key.w, key.h })
        hash = hash * 1000003u ^ static_cast<std::size_t>(part);
    return hash;
}

} // namespace platform::detail
