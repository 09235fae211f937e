// A text label with a deterministic text metric, so layouts can be tested exactly.
#pragma once

#include "platform/Node.h"

#include <string>
#include <vector>

namespace platform {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// The label keeps its text, font, size, colour, alignment and the content size
// from this metric (the renderer fits the drawn text into it):
// - an ASCII byte advances half the font size ('\r' advances nothing);
// - a well-formed UTF-8 sequence of 2 to 4 bytes (a CJK character, for
//   instance) advances the full font size;
// - a byte that does not start a well-formed sequence (a stray continuation
//   byte, a sequence cut short by the end of the text or by another lead byte)
//   counts as one character of the full font size; nothing reads past the text;
// - the line height is the one set with setLineHeight, else font size x 1.25.
// Lines break at '\n'. With a width set (dimensions width > 0) a line that grows
// wider breaks at its last space, the space dropped, or else right before the
// character that does not fit; a line holds at least one character.
// Content size: width = dimensions width if set, else the widest line; height =
// dimensions height if set, else lines x line height. An empty text has no lines.
// So "ab" at size 20 is 20 x 25, and a three-byte character at size 20 is 20 x 25.
//
// The font file name is kept as given: every label is drawn in the one DejaVu font.
// The alignments say where the lines sit in the content box.
// The anchor starts at (0.5, 0.5).
class Label : public Node {
public:
    Label() = default;
    static Label* create();
    // The label the game calls a TrueType label: text, font file and size, optional
    // dimensions ((w, 0) wraps at w; (w, h) also fixes the height), and alignments.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
        const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::Left,
        TextVAlignment vAlignment = TextVAlignment::Top);
    // The same with a system font name.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
        const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::Left,
        TextVAlignment vAlignment = TextVAlignment::Top);

    bool init() override;
    bool init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
        TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return m_text; }
    void setFontName(const std::string& fontName) { m_fontName = fontName; }
    [[nodiscard]] const std::string& getFontName() const { return m_fontName; }
    void setFontSize(float fontSize);
    [[nodiscard]] float getFontSize() const { return m_fontSize; }

    void setDimensions(float width, float height);
    [[nodiscard]] Size getDimensions() const { return m_dimensions; }
    void setWidth(float width) { setDimensions(width, m_dimensions.height); }
    void setHeight(float height) { setDimensions(m_dimensions.width, height); }

    void setHorizontalAlignment(TextHAlignment alignment) { m_hAlignment = alignment; }
    [[nodiscard]] TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment) { m_vAlignment = alignment; }
    [[nodiscard]] TextVAlignment getVerticalAlignment() const { return m_vAlignment; }
    void setAlignment(TextHAlignment h, TextVAlignment v)
    {
        m_hAlignment = h;
        m_vAlignment = v;
    }

    // A line height of 0 or less goes back to font size x 1.25.
    void setLineHeight(float lineHeight);
    [[nodiscard]] float getLineHeight() const;

    // The laid-out lines (wrapped as above) and their count.
    [[nodiscard]] const std::vector<std::string>& getLines() const { return m_lines; }
    [[nodiscard]] int getStringNumLines() const { return static_cast<int>(m_lines.size()); }

    // Adds the text in quotes (line breaks written as \n).
    [[nodiscard]] std::string describe() const override;

protected:
    ~Label() override = default;

private:
    void relayout();

    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 12.0f;
    Size m_dimensions;
    TextHAlignment m_hAlignment = TextHAlignment::Left;
    TextVAlignment m_vAlignment = TextVAlignment::Top;
    float m_lineHeight = 0.0f; // 0: the default factor
    std::vector<std::string> m_lines;
};

} // namespace platform
