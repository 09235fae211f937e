// Glyph coverage from FreeType, cached per code point and pixel size.
#include "platform/FontRasterizer.h"

#include "platform/TextMetric.h"

#include <algorithm>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <unordered_map>

#ifndef QB_FONT_FILE
// A build that defines QB_FONT_FILE itself replaces this path; it is only the fallback that
// defaultFontPath() returns.
#define QB_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace platform::detail {

namespace {

// Enough for every glyph of a few screens at a few sizes.
constexpr std::size_t kGlyphCacheLimit = 8192;

// One rendered glyph in whole pixels. A glyph without pixels, such as a space, keeps zero width
// and height but still has an advance, so it moves the pen and draws nothing.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0; // from the pen to the first column
    int top = 0; // from the baseline up to the first row
    int advance = 0;
    // Holds width * height bytes with no padding between rows, so the cell at (row, col) is at row
    // * width + col.
    std::vector<std::uint8_t> alpha;
};

// Whole-pixel distances from the baseline, up and down; for an ordinary font both are positive,
// and their sum is the line height.
struct SizeMetrics {
    int ascent = 0;
    int descent = 0;
};

} // namespace

// Holds the FreeType handles and both caches, so that the header needs no FreeType include. The
// single face is shared by every size, which is why setSize() has to run before anything is read
// from the face for a given size.
struct FontRasterizer::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int currentSize = 0;
    std::unordered_map<std::uint64_t, GlyphBitmap> glyphs;
    std::unordered_map<int, SizeMetrics> sizes;

    // The face belongs to the library, so it goes first. Either handle may still be null when
    // isReady() gave up halfway.
    ~Impl()
    {
        if (face != nullptr)
            FT_Done_Face(face);
        if (library != nullptr)
            FT_Done_FreeType(library);
    }

    bool setSize(int pixelSize)
    {
        if (currentSize == pixelSize)
            return true;
        // On failure currentSize keeps its old value, so the next call for this size tries again
        // instead of taking it as set.
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
            return false;
        currentSize = pixelSize;
        return true;
    }

    // Computed once per size and then served from the map. If the size cannot be set, zeros are
    // stored, and lines of that size come out with height 0.
    const SizeMetrics& metrics(int pixelSize)
    {
        auto found = sizes.find(pixelSize);
        if (found != sizes.end())
            return found->second;
        SizeMetrics m;
        if (setSize(pixelSize)) {
            // FreeType counts in 1/64 pixel, and both values round up so that no part of a row is
            // lost: 950 gives (950 + 63) >> 6 = 15. The descender is negative below the baseline,
            // hence the sign change: -242 gives 4.
            m.ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
            m.descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
        }
        return sizes.emplace(pixelSize, m).first->second;
    }

    // Returns the cached glyph or renders and stores it. A glyph that fails to load is stored too,
    // empty and with no advance, so it is not tried again while it stays cached.
    const GlyphBitmap& glyph(char32_t codePoint, int pixelSize)
    {
        // The size fills the upper 32 bits and the code point the lower ones, so two pairs cannot
        // share a key: size 16 with U+0041 gives 0x0000001000000041.
        const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | codePoint;
        auto found = glyphs.find(key);
        if (found != glyphs.end())
            return found->second;
        if (glyphs.size() >= kGlyphCacheLimit)
            glyphs.clear();
        GlyphBitmap bitmap;
        FT_UInt index = FT_Get_Char_Index(face, codePoint);
        // Index 0 means the font lacks the character, so the replacement character is tried; if
        // that is absent too, index 0 stays and loads the font's own missing-glyph shape.
        if (index == 0)
            index = FT_Get_Char_Index(face, 0xFFFD);
        if (setSize(pixelSize) && FT_Load_Glyph(face, index, FT_LOAD_RENDER) == 0) {
            const FT_GlyphSlot slot = face->glyph;
            const FT_Bitmap& source = slot->bitmap;
            // The advance rounds to the nearest pixel, unlike the ascent: 618 / 64 is about 9.7
            // and gives 10.
            bitmap.advance = static_cast<int>((slot->advance.x + 32) >> 6);
            bitmap.left = slot->bitmap_left;
            bitmap.top = slot->bitmap_top;
            if (source.pixel_mode == FT_PIXEL_MODE_GRAY && source.buffer != nullptr) {
                bitmap.width = static_cast<int>(source.width);
                bitmap.height = static_cast<int>(source.rows);
                bitmap.alpha.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height);
                // Rows are copied one by one because the source steps by its pitch, which may be
                // larger than the width.
                for (int row = 0; row < bitmap.height; ++row)
                    std::copy_n(source.buffer + static_cast<std::ptrdiff_t>(row) * source.pitch, bitmap.width,
                        bitmap.alpha.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width);
            }
        }
        return glyphs.emplace(key, std::move(bitmap)).first->second;
    }
};

FontRasterizer::FontRasterizer(std::string fontPath)
    : m_fontPath(std::move(fontPath))
{
}

FontRasterizer::~FontRasterizer() = default;

// Opens the font on the first call and only reports the outcome afterwards.
bool FontRasterizer::isReady()
{
    if (m_tried)
        return m_impl != nullptr;
    // Set before the attempt, so a failed load is final for this object and the font file is not
    // opened again for each label.
    m_tried = true;
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->library) != 0) {
        m_error = "the font engine cannot start";
        return false;
    }
    if (FT_New_Face(impl->library, m_fontPath.c_str(), 0, &impl->face) != 0) {
        m_error = "the font " + m_fontPath + " cannot be read (install fonts-dejavu-core)";
        return false;
    }
    // Stored only after both steps succeeded, so a non-null m_impl means a usable face. On the
    // earlier returns the local object frees what it had opened.
    m_impl = std::move(impl);
    return true;
}

bool FontRasterizer::renderLine(std::string_view text, int pixelSize, LineImage& out)
{
    if (!isReady())
        return false;
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    const SizeMetrics& m = m_impl->metrics(pixelSize);
    // Pen positions first, so the line is as wide as its advances.
    std::vector<std::pair<const GlyphBitmap*, int>> placed;
    int pen = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t codePoint = nextCodePoint(text, at);
        if (codePoint == U'\r')
            continue;
        const GlyphBitmap& glyph = m_impl->glyph(codePoint, pixelSize);
        placed.emplace_back(&glyph, pen);
        pen += glyph.advance;
    }
    // The width is the sum of the advances, not the extent of the ink, so a glyph that leans past
    // either end of the line is clipped below.
    out.width = pen;
    out.height = m.ascent + m.descent;
    out.baseline = m.ascent;
    out.alpha.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    for (const auto& [glyph, x] : placed)
        for (int row = 0; row < glyph->height; ++row) {
            // With the baseline at row 15 and a glyph top of 12, the glyph's first row lands on
            // row 3.
            const int y = out.baseline - glyph->top + row;
            if (y < 0 || y >= out.height)
                continue;
            for (int col = 0; col < glyph->width; ++col) {
                const int dx = x + glyph->left + col;
                if (dx < 0 || dx >= out.width)
                    continue;
                std::uint8_t& cell = out.alpha[static_cast<std::size_t>(y) * out.width + dx];
                // Where neighbouring glyphs overlap the stronger coverage wins; a sum could
                // overflow the byte, and plain assignment would let empty cells erase ink.
                cell = std::max(cell, glyph->alpha[static_cast<std::size_t>(row) * glyph->width + col]);
            }
        }
    return true;
}

std::string defaultFontPath()
{
    return QB_FONT_FILE;
}

// The caller must pass an `at` below text.size(), since the lead byte is read without a check.
char32_t nextCodePoint(std::string_view text, std::size_t& at)
{
    // The label metric says how long the character is; its bits give the code point.
    const Glyph glyph = glyphAt(text, at, 1.0f);
    const auto lead = static_cast<unsigned char>(text[at]);
    char32_t codePoint = 0xFFFD;
    if (glyph.length == 1) {
        codePoint = lead < 0x80 ? lead : 0xFFFD;
    } else {
        // The lead byte carries 5, 4 or 3 payload bits for lengths 2, 3 and 4, and each following
        // byte adds 6. For E2 82 AC: 0x2, then 0x82, then 0x20AC.
        const unsigned leadBits = glyph.length == 2 ? 0x1F : glyph.length == 3 ? 0x0F : 0x07;
        codePoint = lead & leadBits;
        for (std::size_t k = 1; k < glyph.length; ++k)
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    }
    at += glyph.length;
    return codePoint;
}

} // namespace platform::detail
