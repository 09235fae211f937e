// Labels: text state and the layout that gives their content size.
#include "platform/Label.h"

#include "platform/TextMetric.h"

#include <algorithm>

namespace platform {

Label* Label::create()
{
    return createAutoreleased<Label>();
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
    const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    return createAutoreleased<Label>(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
    const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    return createAutoreleased<Label>(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

bool Label::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    relayout();
    return true;
}

bool Label::init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
    TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_text = text;
    m_fontName = fontName;
    m_fontSize = std::max(fontSize, 0.0f);
    // Zero means "not set", so negative values are clamped to it: (-5, 40) becomes (0, 40), which
    // does not wrap and fixes the height at 40.
    m_dimensions = Size(std::max(dimensions.width, 0.0f), std::max(dimensions.height, 0.0f));
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    relayout();
    return true;
}

void Label::setString(const std::string& text)
{
    // The lines and the size depend on the text only through its value, so an equal text needs no
    // new layout.
    if (text == m_text)
        return;
    m_text = text;
    relayout();
}

void Label::setFontSize(float fontSize)
{
    m_fontSize = std::max(fontSize, 0.0f);
    relayout();
}

void Label::setDimensions(float width, float height)
{
    m_dimensions = Size(std::max(width, 0.0f), std::max(height, 0.0f));
    relayout();
}

void Label::setLineHeight(float lineHeight)
{
    m_lineHeight = std::max(lineHeight, 0.0f);
    relayout();
}

// Worked out at each call, so the default follows the font size (20 gives 25, 40 gives 50), while
// a height that was set stays the same.
float Label::getLineHeight() const
{
    return m_lineHeight > 0.0f ? m_lineHeight : m_fontSize * detail::kLineHeightFactor;
}

// The one place that derives m_lines and the content size. A setter that changes the text, font
// size, dimensions or line height must end here, or both go stale; the font name and the
// alignments do not enter into it.
void Label::relayout()
{
    detail::TextLayout layout = detail::layoutText(m_text, m_fontSize, m_dimensions.width);
    m_lines = std::move(layout.lines);
    const float width = m_dimensions.width > 0.0f ? m_dimensions.width : layout.width;
    // Counts m_lines, so it must come after the move above. Three lines at font size 20 with
    // nothing set give 75; with a dimensions height of 40 the result is 40, however many lines
    // there are.
    const float height = m_dimensions.height > 0.0f ? m_dimensions.height
                                                    : static_cast<float>(m_lines.size()) * getLineHeight();
    setContentSize(Size(width, height));
}

std::string Label::describe() const
{
    return describeAs(getClassName()) + " text=" + quoteForDump(m_text);
}

} // namespace platform
