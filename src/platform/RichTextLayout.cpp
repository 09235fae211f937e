// Greedy line breaking of rich-text elements over the label metric, then placement by line.
#include "platform/RichTextLayout.h"

#include "platform/TextMetric.h"

#include <algorithm>
#include <cmath>

namespace platform::detail {

namespace {

// Breaks a list of text, image and line-break elements into lines, then turns the lines into
// placed rectangles. LineBreaker keeps a read position (element and byte offset) and the line
// being built; a glyph or image that overflows ends that line without being consumed, so the main
// loop offers it again on the next one. Breaking at an earlier mark also moves the read position
// back. Only when all lines are known can layoutRichText compute the total size and place pieces
// from the top down.
struct LinePiece {
    std::size_t element = 0;
    std::size_t begin = 0; // bytes of the element's text, text pieces only
    std::size_t end = 0;
    bool image = false;
    float x = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

struct Line {
    std::vector<LinePiece> pieces;
    float width = 0.0f;
    float height = 0.0f;
};

// Where the current line may still be broken: at its last space (dropped there) or before
// the glyph after a wide character or an image, or before a wide character.
struct SpaceMark {
    // Index into the current line's pieces; it stays valid because pieces are only appended until
    // the line ends.
    std::size_t piece = 0;
    std::size_t element = 0;
    std::size_t offset = 0;
    // Width of the line if it is broken here.
    float xBefore = 0.0f;
    bool dropsSpace = true;
};

float lineHeightOf(const RichTextStyle& style)
{
    return style.fontSize * kLineHeightFactor;
}

class LineBreaker {
public:
    LineBreaker(const std::vector<RichTextElement>& elements, const RichTextLayoutOptions& options)
        : m_elements(elements)
        , m_options(options)
        , m_wrap(options.wrapWidth > 0.0f ? options.wrapWidth : 0.0f)
    {
    }

    // Good for one call, since it moves the lines out. No elements give no lines.
    std::vector<Line> run()
    {
        while (m_element < m_elements.size()) {
            const RichTextElement& element = m_elements[m_element];
            switch (element.kind) {
            case RichTextElement::Kind::NewLine:
                if (!m_lineOpen)
                    m_emptyHeight = lineHeightOf(element.style);
                finishLine(m_x);
                // A break opens the line after it, so text ending in a break yields one more,
                // empty line with the height of that break.
                m_lineOpen = true;
                m_emptyHeight = lineHeightOf(element.style);
                next();
                break;
            case RichTextElement::Kind::Image:
                placeImage(element);
                break;
            case RichTextElement::Kind::Text:
                placeGlyph(element);
                break;
            }
        }
        if (m_lineOpen)
            finishLine(m_x);
        return std::move(m_lines);
    }

private:
    void next()
    {
        ++m_element;
        m_offset = 0;
    }

    // The empty-line test makes the first glyph or image fit at any width; without it an item
    // wider than the wrap width would be retried forever. An exact fit stays: 90 + 10 does not
    // overflow 100.
    bool overflows(float advance) const
    {
        return m_wrap > 0.0f && !m_line.pieces.empty() && m_x + advance > m_wrap;
    }

    void placeImage(const RichTextElement& element)
    {
        std::optional<Size> size;
        if (m_options.imageSize)
            size = m_options.imageSize(element.text);
        // The negated comparisons also reject NaN, which would spoil every later x position.
        if (!size || !(size->width >= 0.0f) || !(size->height >= 0.0f)) {
            next();
            return;
        }
        // The image is not consumed here. After a break at a mark, the text behind the mark is
        // laid out again before the image gets its next try.
        if (overflows(size->width)) {
            wrapLine();
            return;
        }
        m_line.pieces.push_back({ m_element, 0, 0, true, m_x, size->width, size->height });
        m_x += size->width;
        m_lineOpen = true;
        m_afterBreakable = true;
        next();
    }

    void placeGlyph(const RichTextElement& element)
    {
        if (m_offset >= element.text.size()) {
            next();
            return;
        }
        const Glyph glyph = glyphAt(element.text, m_offset, element.style.fontSize);
        // A word is never cut: without a place to break at, it runs on past the width.
        const bool breaksBefore = !m_line.pieces.empty() && (m_afterBreakable || isWide(glyph));
        if (overflows(glyph.advance) && breaksBefore) {
            finishLine(m_x);
            return;
        }
        if (overflows(glyph.advance) && m_space) {
            wrapLine();
            return;
        }
        // A space at the start of a line is no place to break, as that would leave an empty line
        // behind.
        const bool breakable = element.text[m_offset] == ' ' && !m_line.pieces.empty();
        const float xBefore = m_x;
        // Glyphs that continue the last piece extend it, so a text element gives one piece per
        // line rather than one per glyph.
        if (!m_line.pieces.empty() && !m_line.pieces.back().image && m_line.pieces.back().element == m_element
            && m_line.pieces.back().end == m_offset) {
            m_line.pieces.back().end += glyph.length;
            m_line.pieces.back().width += glyph.advance;
        } else {
            m_line.pieces.push_back({ m_element, m_offset, m_offset + glyph.length, false, m_x, glyph.advance,
                lineHeightOf(element.style) });
        }
        // Set after the glyph is stored, so the last piece is the one holding it. The line already
        // had content before it, so breaking here leaves something on the line.
        if (breakable || breaksBefore)
            m_space = SpaceMark { m_line.pieces.size() - 1, m_element, m_offset, xBefore, breakable };
        m_x += glyph.advance;
        m_offset += glyph.length;
        m_lineOpen = true;
        m_afterBreakable = isWide(glyph);
    }

    // The current line is full: end it at its last space, or before what did not fit.
    void wrapLine()
    {
        if (!m_space) {
            finishLine(m_x);
            return;
        }
        // Copied because finishLine clears m_space. With glyphs 10 wide and a wrap width of 50,
        // "ab cde" overflows at "e": the mark has offset 2 and xBefore 20, so the line keeps "ab"
        // with width 20 and reading resumes at offset 3, the "c".
        const SpaceMark space = *m_space;
        m_line.pieces.resize(space.piece + 1);
        LinePiece& piece = m_line.pieces.back();
        piece.end = space.offset;
        piece.width = space.xBefore - piece.x;
        // The marked glyph began this piece, so nothing of it is left.
        if (piece.end == piece.begin)
            m_line.pieces.pop_back();
        finishLine(space.xBefore);
        m_element = space.element;
        m_offset = space.offset + (space.dropsSpace ? 1 : 0);
    }

    void finishLine(float width)
    {
        m_line.width = width;
        // The stored empty height counts only when there are no pieces; otherwise the tallest
        // piece decides.
        m_line.height = m_line.pieces.empty() ? m_emptyHeight : 0.0f;
        for (const LinePiece& piece : m_line.pieces)
            m_line.height = std::max(m_line.height, piece.height);
        m_lines.push_back(std::move(m_line));
        m_line = {};
        m_x = 0.0f;
        m_space.reset();
        m_afterBreakable = false;
        m_lineOpen = false;
        m_emptyHeight = 0.0f;
    }

    const std::vector<RichTextElement>& m_elements;
    const RichTextLayoutOptions& m_options;
    const float m_wrap;
    std::size_t m_element = 0;
    std::size_t m_offset = 0;
    std::vector<Line> m_lines;
    Line m_line;
    // True while a line is due even if it has no pieces, as after a break.
    bool m_lineOpen = false;
    float m_emptyHeight = 0.0f;
    float m_x = 0.0f;
    std::optional<SpaceMark> m_space;
    bool m_afterBreakable = false; // the line ends in a wide character or an image
};

} // namespace

RichTextLayoutResult layoutRichText(
    const std::vector<RichTextElement>& elements, const RichTextLayoutOptions& options)
{
    const std::vector<Line> lines = LineBreaker(elements, options).run();
    // A negative space is kept and pulls lines together; NaN or infinity would ruin every
    // position.
    const float space = std::isfinite(options.verticalSpace) ? options.verticalSpace : 0.0f;

    RichTextLayoutResult result;
    result.lineCount = lines.size();
    float widest = 0.0f;
    float height = 0.0f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        widest = std::max(widest, lines[i].width);
        height += lines[i].height + (i > 0 ? space : 0.0f);
    }
    result.size = Size(options.wrapWidth > 0.0f ? options.wrapWidth : widest, height);

    float top = height;
    for (const Line& line : lines) {
        const float bottom = top - line.height;
        // A line that a long word makes wider than the width starts at the left edge.
        float shift = 0.0f;
        // In a width of 100, a line of 60 moves by 20 when centered and by 40 when right-aligned.
        if (options.alignment == RichTextAlignment::Center)
            shift = std::max(0.0f, (result.size.width - line.width) / 2.0f);
        else if (options.alignment == RichTextAlignment::Right)
            shift = std::max(0.0f, result.size.width - line.width);
        for (const LinePiece& piece : line.pieces) {
            RichTextPiece placed;
            placed.element = piece.element;
            if (!piece.image)
                placed.text = elements[piece.element].text.substr(piece.begin, piece.end - piece.begin);
            placed.rect = Rect(shift + piece.x, bottom, piece.width, piece.height);
            result.pieces.push_back(std::move(placed));
        }
        top = bottom - space;
    }
    return result;
}

} // namespace platform::detail
