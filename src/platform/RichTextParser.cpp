// The tolerant rich-text parser and the escape for plain texts.
#include "platform/RichTextParser.h"

#include "platform/AsciiCase.h"

#include <algorithm>
#include <array>
#include <optional>

namespace platform {

namespace {

// Turns markup into a flat list of text, break and image elements that each carry their complete
// style, and escapes plain text for the way back. Parser moves forward through the input, sending
// "<" to readMarkup, "&" to the entity table and everything else to appendRawText. A tag is read
// to its end before applyTag touches the stack of open styles, so a failed read changes nothing
// and its "<" becomes text. New elements take the style on top of that stack, or the defaults when
// it is empty.
enum class TagKind { Unknown, Font, Bold, Italic, Underline, Link, Break, Image };

// Both views point into the markup, which has to outlive them.
struct Attribute {
    std::string_view name;
    std::string_view value; // still holding its entities
};

struct Tag {
    TagKind kind = TagKind::Unknown;
    bool closing = false;
    // Can be set together with closing, as in "</b/>"; applyTag looks at closing first.
    bool selfClosing = false;
    std::vector<Attribute> attributes;
};

// Depends on no locale and takes any char value, including negative ones from UTF-8 bytes.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Decides whether a "<" can start a tag at all: in "<3" or "a < b" the next character fails this
// test and the "<" stays text.
bool isNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
}

// The whole name has to match, so "BR" is a break while "bold" is Unknown.
TagKind tagKindOf(std::string_view name)
{
    static constexpr std::array<std::pair<std::string_view, TagKind>, 7> kinds { {
        { "font", TagKind::Font },
        { "b", TagKind::Bold },
        { "i", TagKind::Italic },
        { "u", TagKind::Underline },
        { "a", TagKind::Link },
        { "br", TagKind::Break },
        { "img", TagKind::Image },
    } };
    for (const auto& [text, kind] : kinds) {
        if (equalsIgnoringAsciiCase(name, text))
            return kind;
    }
    return TagKind::Unknown;
}

// The five entities every XML reader knows; returns the character and the length consumed.
std::optional<std::pair<char, std::size_t>> standardEntityAt(std::string_view text, std::size_t pos)
{
    // The semicolon is part of the match and case counts, so "&amp" without it and "&AMP;" stay as
    // written.
    static constexpr std::array<std::pair<std::string_view, char>, 5> entities { {
        { "&amp;", '&' },
        { "&lt;", '<' },
        { "&gt;", '>' },
        { "&quot;", '"' },
        { "&apos;", '\'' },
    } };
    std::string_view rest = text.substr(pos);
    for (const auto& [name, character] : entities) {
        if (rest.starts_with(name))
            return std::pair { character, name.size() };
    }
    return std::nullopt;
}

// Decodes in one pass and does not look at its own output again: "&amp;lt;" becomes "&lt;", not
// "<". An "&" that starts no known entity is copied. The result is never longer than the input, so
// the reserve is enough.
std::string decodeEntities(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        if (text[pos] == '&') {
            if (auto entity = standardEntityAt(text, pos)) {
                out.push_back(entity->first);
                pos += entity->second;
                continue;
            }
        }
        out.push_back(text[pos++]);
    }
    return out;
}

// Length of the valid UTF-8 sequence at pos, or 0 for a broken one (overlong forms,
// surrogates and values past U+10FFFF count as broken).
std::size_t validSequenceLength(std::string_view text, std::size_t pos)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char first = byte(pos);
    if (first < 0x80)
        return 1;
    std::size_t length = 0;
    std::uint32_t value = 0;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms. The mask keeps the
    // payload bits of the first byte.
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        value = first & 0x1F;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        value = first & 0x0F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        value = first & 0x07;
    } else {
        return 0;
    }
    // Has to come before the loop, which reads the following bytes without a check of its own.
    if (pos + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80)
            return 0;
        // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    // The first byte alone does not rule these out: E0 80 80 is overlong, and F4 90 80 80 gives
    // 0x110000, just past the end.
    if ((length == 3 && value < 0x800) || (length == 4 && value < 0x10000) || value > 0x10FFFF
        || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return length;
}

// Takes exactly "#" and six hex digits in either case, so "#FF8000" gives 255, 128, 0. A short
// form such as "#abc" is refused.
std::optional<Color3B> parseColor(std::string_view text)
{
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        c = toAsciiLower(c);
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        // Marks a character that is no hex digit; the caller checks both digits before combining
        // them.
        return -1;
    };
    std::array<std::uint8_t, 3> parts {};
    for (std::size_t i = 0; i < 3; ++i) {
        int high = hex(text[1 + 2 * i]);
        int low = hex(text[2 + 2 * i]);
        if (high < 0 || low < 0)
            return std::nullopt;
        parts[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return Color3B { parts[0], parts[1], parts[2] };
}

// A plain decimal such as "18" or "17.5"; anything else (signs, exponents, junk) is refused.
std::optional<float> parseFontSize(std::string_view text)
{
    // The length cap also keeps scale from shrinking to 0.0, which below means that no point has
    // been seen yet.
    if (text.empty() || text.size() > 16)
        return std::nullopt;
    double value = 0.0;
    double scale = 0.0;
    bool digits = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits = true;
            // For "17.5" the value runs 1, 17, then the point sets scale to 0.1 and the 5 adds
            // 0.5. A second point finds scale nonzero and is refused.
            if (scale == 0.0) {
                value = value * 10.0 + (c - '0');
            } else {
                value += (c - '0') * scale;
                scale /= 10.0;
            }
        } else if (c == '.' && scale == 0.0) {
            scale = 0.1;
        } else {
            return std::nullopt;
        }
    }
    // Needs at least one digit, so "." fails while ".5" and "5." pass. Zero is refused like a size
    // above the limit.
    if (!digits || !(value > 0.0) || value > RichTextLimits::kMaxFontSize)
        return std::nullopt;
    return static_cast<float>(value);
}

// Bytes from 0x80 up pass, so UTF-8 names and links are not affected.
bool hasControlBytes(std::string_view text)
{
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return true;
    }
    return false;
}

// Holds a view of the markup and a reference to the defaults, so both must outlive the parser. It
// serves one run, which moves the elements out.
class Parser {
public:
    Parser(std::string_view markup, const RichTextStyle& defaults)
        : m_in(markup)
        , m_defaults(defaults)
    {
    }

    std::vector<RichTextElement> run()
    {
        while (m_pos < m_in.size()) {
            char c = m_in[m_pos];
            if (c == '<') {
                // On false nothing was consumed, so exactly one byte is taken as text here;
                // without that step the loop would not advance.
                if (!readMarkup()) {
                    appendText("<");
                    ++m_pos;
                }
            } else if (c == '&') {
                if (auto entity = standardEntityAt(m_in, m_pos)) {
                    // The decoded character goes straight to the output, so "&lt;b&gt;" shows as
                    // "<b>" and is not read as a tag.
                    appendText(std::string_view(&entity->first, 1));
                    m_pos += entity->second;
                } else {
                    appendText("&");
                    ++m_pos;
                }
            } else {
                // Stops before the next character that needs a decision; the main loop then
                // handles it.
                std::size_t end = m_in.find_first_of("<&", m_pos);
                if (end == std::string_view::npos)
                    end = m_in.size();
                appendRawText(m_in.substr(m_pos, end - m_pos));
                m_pos = end;
            }
        }
        return std::move(m_out);
    }

private:
    // The style is the full one in force inside the tag, not just what the tag changed, so closing
    // a tag needs no undo, only removal from the stack.
    struct OpenTag {
        TagKind kind;
        RichTextStyle style;
    };

    // The reference may point into m_open and dies when that vector changes; copy the style before
    // pushing.
    const RichTextStyle& currentStyle() const { return m_open.empty() ? m_defaults : m_open.back().style; }

    // Text with entities already expanded; it is cleaned here, and line feeds become breaks.
    void appendRawText(std::string_view text)
    {
        std::string clean;
        clean.reserve(text.size());
        for (std::size_t pos = 0; pos < text.size();) {
            auto byte = static_cast<unsigned char>(text[pos]);
            if (byte == '\n') {
                // Text gathered so far goes out before the break, otherwise the order would be
                // wrong.
                appendText(clean);
                clean.clear();
                appendBreak();
                ++pos;
                continue;
            }
            // Tabs stay, other control bytes vanish. A carriage return is among them, so "\r\n"
            // makes one break, not two.
            if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
                ++pos;
                continue;
            }
            std::size_t length = validSequenceLength(text, pos);
            if (length == 0) {
                // Puts in U+FFFD for one bad byte and tries again at the next, so a valid
                // character after a cut-off sequence survives.
                clean += "\xEF\xBF\xBD";
                ++pos;
                continue;
            }
            clean.append(text.substr(pos, length));
            pos += length;
        }
        appendText(clean);
    }

    // Text known to be clean.
    void appendText(std::string_view text)
    {
        if (text.empty())
            return;
        const RichTextStyle& style = currentStyle();
        // Joins neighbors of equal style, so "a&amp;b" and "a<b></b>b" each give one element even
        // though they arrive in several calls.
        if (!m_out.empty() && m_out.back().kind == RichTextElement::Kind::Text
            && m_out.back().style == style) {
            m_out.back().text.append(text);
            return;
        }
        m_out.push_back({ RichTextElement::Kind::Text, std::string(text), style });
    }

    // The break keeps the current style because the layout takes the height of an empty line from
    // its font size.
    void appendBreak() { m_out.push_back({ RichTextElement::Kind::NewLine, {}, currentStyle() }); }

    // At a "<": consumes one piece of markup and returns true, or consumes nothing and
    // returns false when the "<" is just a character.
    bool readMarkup()
    {
        std::string_view rest = m_in.substr(m_pos);
        // Comments and CDATA also start with "<!", so they are tested before the general "<!"
        // case, which would end at the first ">". The search starts after the four opening
        // characters, so "<!-->" does not close itself.
        if (rest.starts_with("<!--"))
            return skipPast(4, "-->");
        if (rest.starts_with("<![CDATA[")) {
            std::size_t end = findTerminator(m_pos + 9, "]]>");
            if (end == std::string_view::npos)
                return false;
            // Entities are not decoded in CDATA: "&lt;" stays four characters. Line feeds still
            // become breaks and bad bytes are still cleaned.
            appendRawText(m_in.substr(m_pos + 9, end - m_pos - 9));
            m_pos = end + 3;
            return true;
        }
        if (rest.starts_with("<?"))
            return skipPast(2, "?>");
        if (rest.starts_with("<!"))
            return skipPast(2, ">");

        Tag tag;
        // A local position: m_pos moves only once the whole tag has been read, which is what lets
        // a failure consume nothing.
        std::size_t pos = m_pos + 1;
        if (pos < m_in.size() && m_in[pos] == '/') {
            tag.closing = true;
            ++pos;
        }
        if (pos >= m_in.size() || !isNameStart(m_in[pos]))
            return false;
        std::size_t nameStart = pos;
        while (pos < m_in.size() && isNameChar(m_in[pos]))
            ++pos;
        tag.kind = tagKindOf(m_in.substr(nameStart, pos - nameStart));
        if (!readAttributes(pos, tag))
            return false;
        m_pos = pos;
        applyTag(tag);
        return true;
    }

    bool skipPast(std::size_t skip, std::string_view terminator)
    {
        std::size_t end = findTerminator(m_pos + skip, terminator);
        if (end == std::string_view::npos)
            return false;
        m_pos = end + terminator.size();
        return true;
    }

    // A terminator missing after some position is missing after every later one too;
    // remembering that keeps a text full of unclosed "<!--" linear to read.
    std::size_t findTerminator(std::size_t from, std::string_view terminator)
    {
        // Holds one entry per terminator. The stored views outlive the call because callers pass
        // string literals.
        for (auto& [text, missingFrom] : m_missing) {
            if (text == terminator && from >= missingFrom)
                return std::string_view::npos;
        }
        std::size_t end = m_in.find(terminator, from);
        if (end == std::string_view::npos) {
            for (auto& [text, missingFrom] : m_missing) {
                if (text == terminator) {
                    missingFrom = std::min(missingFrom, from);
                    return end;
                }
            }
            m_missing.emplace_back(terminator, from);
        }
        return end;
    }

    // Reads up to and including the ">" of a tag; false when the input ends first.
    bool readAttributes(std::size_t& pos, Tag& tag)
    {
        const std::size_t size = m_in.size();
        while (true) {
            while (pos < size && isSpace(m_in[pos]))
                ++pos;
            if (pos >= size)
                return false;
            char c = m_in[pos];
            // A "<" ends the attempt, so an unfinished tag cannot swallow the next one: in "<b
            // <i>x" the "<b " becomes text and "<i>" still works.
            if (c == '<')
                return false;
            if (c == '>') {
                ++pos;
                return true;
            }
            // A slash counts as self-closing only right before ">"; elsewhere it is skipped.
            if (c == '/') {
                if (pos + 1 < size && m_in[pos + 1] == '>') {
                    tag.selfClosing = true;
                    pos += 2;
                    return true;
                }
                ++pos;
                continue;
            }
            std::size_t nameStart = pos;
            while (pos < size && !isSpace(m_in[pos]) && m_in[pos] != '=' && m_in[pos] != '>'
                && m_in[pos] != '/' && m_in[pos] != '<')
                ++pos;
            if (pos == nameStart) {
                // A lone "=" or similar junk: step over it.
                ++pos;
                continue;
            }
            Attribute attribute { m_in.substr(nameStart, pos - nameStart), {} };
            std::size_t afterName = pos;
            while (pos < size && isSpace(m_in[pos]))
                ++pos;
            if (pos < size && m_in[pos] == '=') {
                ++pos;
                while (pos < size && isSpace(m_in[pos]))
                    ++pos;
                if (pos >= size)
                    return false;
                char quote = m_in[pos];
                if (quote == '"' || quote == '\'') {
                    // A quoted value may hold ">" but not a raw "<". That way a missing end quote
                    // fails at the next tag instead of running through the rest of the text.
                    std::size_t end = m_in.find_first_of(quote == '"' ? "\"<" : "'<", pos + 1);
                    if (end == std::string_view::npos || m_in[end] == '<')
                        return false;
                    attribute.value = m_in.substr(pos + 1, end - pos - 1);
                    pos = end + 1;
                } else {
                    std::size_t valueStart = pos;
                    // Slashes are allowed inside an unquoted value, so "href=a/b" is read whole.
                    while (pos < size && !isSpace(m_in[pos]) && m_in[pos] != '>' && m_in[pos] != '<')
                        ++pos;
                    // "src=a.png/>": the slash closes the tag, it is not part of the value.
                    std::size_t valueEnd = pos;
                    if (pos < size && m_in[pos] == '>' && valueEnd > valueStart && m_in[valueEnd - 1] == '/')
                        --valueEnd;
                    attribute.value = m_in.substr(valueStart, valueEnd - valueStart);
                    // pos still stands on the ">", which the next round of the loop consumes to
                    // end the tag.
                    if (valueEnd != pos) {
                        tag.selfClosing = true;
                    }
                }
            } else {
                pos = afterName;
            }
            // Attributes of unknown and closing tags are read only to find the end of the tag.
            if (tag.kind != TagKind::Unknown && !tag.closing)
                tag.attributes.push_back(attribute);
        }
    }

    // The first attribute of that name decides: if it is too long the result is empty, even when a
    // later duplicate would fit.
    std::optional<std::string> attribute(const Tag& tag, std::string_view name, std::size_t maxBytes) const
    {
        for (const Attribute& attribute : tag.attributes) {
            if (equalsIgnoringAsciiCase(attribute.name, name)) {
                // With maxBytes 16, a raw value over 96 bytes is refused before any decoding; the
                // longest entity takes 6 bytes for one character.
                if (attribute.value.size() > maxBytes * 6) // even all-entity values cannot fit
                    return std::nullopt;
                std::string value = decodeEntities(attribute.value);
                if (value.size() > maxBytes)
                    return std::nullopt;
                return value;
            }
        }
        return std::nullopt;
    }

    void applyTag(const Tag& tag)
    {
        switch (tag.kind) {
        // Only the tag itself disappears; the text around and inside it is kept.
        case TagKind::Unknown:
            return;
        // Comes before the closing check, so "<br>", "<br/>" and "</br>" each make a break.
        case TagKind::Break:
            appendBreak();
            return;
        case TagKind::Image:
            if (!tag.closing) {
                auto source = attribute(tag, "src", RichTextLimits::kMaxFrameNameBytes);
                // A missing or refused name drops the image without leaving text in its place.
                if (source && isSafeFrameName(*source))
                    m_out.push_back({ RichTextElement::Kind::Image, std::move(*source), currentStyle() });
            }
            return;
        default:
            break;
        }
        if (tag.closing) {
            closeTag(tag.kind);
            return;
        }
        // It encloses nothing and gets no closing tag, so pushing it would style all the text that
        // follows.
        if (tag.selfClosing)
            return;
        // Past the limit a tag is only counted, so that its closing tag does not close an outer
        // one. Text inside keeps the style of the deepest tag on the stack.
        if (m_open.size() >= RichTextLimits::kMaxDepth) {
            ++m_overflow;
            return;
        }
        // Starts from a copy of the enclosing style, so whatever this tag does not set is
        // inherited.
        RichTextStyle style = currentStyle();
        switch (tag.kind) {
        case TagKind::Font:
            // Each attribute stands alone: a refused face, size or color leaves the inherited
            // value and does not stop the others.
            if (auto face = attribute(tag, "face", RichTextLimits::kMaxFaceBytes);
                face && !face->empty() && !hasControlBytes(*face))
                style.fontFace = std::move(*face);
            if (auto size = attribute(tag, "size", 16)) {
                if (auto value = parseFontSize(*size))
                    style.fontSize = *value;
            }
            if (auto color = attribute(tag, "color", 16)) {
                if (auto value = parseColor(*color))
                    style.color = *value;
            }
            break;
        case TagKind::Bold:
            style.bold = true;
            break;
        case TagKind::Italic:
            style.italic = true;
            break;
        case TagKind::Underline:
            style.underline = true;
            break;
        case TagKind::Link:
            // An empty href is accepted, unlike an empty face, and replaces the link of an outer
            // tag; a missing one keeps it.
            if (auto href = attribute(tag, "href", RichTextLimits::kMaxLinkBytes);
                href && !hasControlBytes(*href))
                style.link = std::move(*href);
            break;
        default:
            break;
        }
        // Pushed even if no attribute was usable, so that the matching closing tag finds its own
        // entry.
        m_open.push_back({ tag.kind, std::move(style) });
    }

    void closeTag(TagKind kind)
    {
        // Tags dropped for depth are closed first, whatever their names were.
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        // Searches from the innermost tag and also drops everything opened inside the match: after
        // "<b><i>x</b>" both bold and italic are off. A closing tag without a match changes
        // nothing.
        for (std::size_t i = m_open.size(); i > 0; --i) {
            if (m_open[i - 1].kind == kind) {
                m_open.resize(i - 1);
                return;
            }
        }
    }

    std::string_view m_in;
    std::size_t m_pos = 0;
    const RichTextStyle& m_defaults;
    // Innermost tag last, never more than kMaxDepth entries.
    std::vector<OpenTag> m_open;
    // Tags open beyond the depth limit. While it is above zero the stack stays full, since closing
    // tags lower this count first.
    std::size_t m_overflow = 0;
    // For each terminator, a position from which a search found none.
    std::vector<std::pair<std::string_view, std::size_t>> m_missing;
    std::vector<RichTextElement> m_out;
};

} // namespace

// The defaults apply to everything outside a style tag and are what nested tags build on.
std::vector<RichTextElement> parseRichText(std::string_view markup, const RichTextStyle& defaults)
{
    return Parser(markup, defaults).run();
}

// Covers the same five characters that standardEntityAt decodes, so parsing gives them back: "a<b"
// becomes "a&lt;b" and reads as "a<b" again. Line feeds and control bytes pass through, so the
// parser still turns the former into breaks and drops most of the latter.
std::string escapeRichText(std::string_view plain)
{
    std::string out;
    out.reserve(plain.size());
    for (char c : plain) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

// Accepts printable ASCII only, without slashes, backslashes or colons, up to the length limit. A
// single dot is fine, as in "a.png", but two in a row are refused anywhere, even in "a..png".
bool isSafeFrameName(std::string_view name)
{
    if (name.empty() || name.size() > RichTextLimits::kMaxFrameNameBytes)
        return false;
    if (name.find("..") != std::string_view::npos)
        return false;
    for (char c : name) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E || c == '/' || c == '\\' || c == ':')
            return false;
    }
    return true;
}

} // namespace platform
