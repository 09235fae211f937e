// The rich-text markup: its element records, the tolerant parser and the escape for plain texts.
#pragma once

#include "platform/Geometry.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Pure code, apart from the scene graph, so it can be fuzzed and tested on its own.

// The look of one run of text; every field is resolved (defaults already applied).
struct RichTextStyle {
    std::string fontFace;
    float fontSize = 20.0f;
    Color3B color;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::string link; // href of the enclosing <a>, empty outside links
    bool operator==(const RichTextStyle&) const = default;
};

// One piece of content, in reading order.
struct RichTextElement {
    enum class Kind { Text, Image, NewLine };
    Kind kind = Kind::Text;
    // Text: valid UTF-8 without line breaks. Image: the sprite frame name.
    std::string text;
    // Image and NewLine use it too: an image may sit in a link, a break sets the height of an empty line.
    RichTextStyle style;
    bool operator==(const RichTextElement&) const = default;
};

// The dialect, and how bad input is taken (it never fails; the worst outcome is plain text):
// - text; "<font face= size= color=#RRGGBB>", "<b>", "<i>", "<u>", "<a href=>" and their
//   closing tags; "<img src=>" names a sprite frame; "<br/>", "<br>" and "</br>" each break
//   a line, and so does a line feed in the text.
// - Attribute values may be double-quoted, single-quoted or bare; names are case-insensitive.
// - Unknown tags are dropped and their text kept; a closing tag closes the innermost open tag
//   of its name and every tag opened inside it; a stray closing tag is dropped; open tags
//   still open at the end simply end there.
// - Only &amp; &lt; &gt; &quot; &apos; are expanded; any other "&...;" (numeric references
//   included) stays as it is written.
// - A "<" that does not begin a well-formed tag stays text: so does markup never closed by
//   ">", and a tag holding another "<" (not even a quoted value may, as in XML). Reading is
//   therefore linear in the length of the input, whatever it holds.
//   Comments "<!-- -->", "<?...?>" and "<!...>" are dropped; CDATA content is kept as text.
// - Text is cleaned to valid UTF-8: a broken sequence becomes U+FFFD, carriage returns and
//   other control characters except the tab are dropped.
// - An image whose src is empty, too long, or looks like a path (a slash, a backslash, a
//   colon or "..") is dropped: frames are looked up by name, never read from a file.
// - A face longer than kMaxFaceBytes, a size outside (0, kMaxFontSize], a malformed colour
//   and an href longer than kMaxLinkBytes are ignored (the enclosing value stays). Tags
//   nested deeper than kMaxDepth keep the deepest style, so hostile nesting costs no memory.
struct RichTextLimits {
    static constexpr std::size_t kMaxDepth = 64;
    static constexpr std::size_t kMaxFaceBytes = 128;
    static constexpr std::size_t kMaxFrameNameBytes = 128;
    static constexpr std::size_t kMaxLinkBytes = 2048;
    static constexpr float kMaxFontSize = 512.0f;
};

// Parses markup into elements; adjacent text of the same style comes out as one element.
[[nodiscard]] std::vector<RichTextElement> parseRichText(
    std::string_view markup, const RichTextStyle& defaults);

// Makes a plain text (a server message, a player's name) safe to place in markup: the five
// special characters become their entities, so parsing gives the same text back.
[[nodiscard]] std::string escapeRichText(std::string_view plain);

// True for a name that may be looked up as a sprite frame (see the image rule above).
[[nodiscard]] bool isSafeFrameName(std::string_view name);

} // namespace platform
