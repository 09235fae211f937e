// Fuzz target: rich-text parsing, layout and the escape round trip must hold on any bytes.
#include "platform/RichTextLayout.h"
#include "platform/RichTextParser.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using platform::RichTextElement;
using platform::RichTextLimits;

// Parses the input as markup, checks the elements, and lays them out at a width taken from the
// input. It then escapes the same input, parses that, and joins the elements back into a text to
// compare with the original. Each broken check ends in an abort through this function, which keeps
// the failing input.
void require(bool condition)
{
    if (!condition)
        std::abort();
}

// An independent check, so the parser's own decoder is not trusted to judge itself.
bool isCleanUtf8(std::string_view text, bool lineFeedsAllowed = false)
{
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t value = 0;
        if (c < 0x80) {
            // Tab is the one control character accepted everywhere; a line feed passes only when
            // the caller allows it.
            if ((c < 0x20 && c != '\t' && !(lineFeedsAllowed && c == '\n')) || c == 0x7F)
                return false;
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            value = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            value = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            value = c & 0x07;
        } else {
            return false;
        }
        // The last byte of the sequence sits at i + extra, so reaching the size means it is cut
        // off: E2 82 alone has i = 0, extra = 2 and size 2, and is refused.
        if (i + extra >= text.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            value = (value << 6) | (next & 0x3F);
        }
        // Indexed by the number of continuation bytes, this refuses overlong forms: C0 80 decodes
        // to 0, below the 0x80 a two-byte sequence must reach. Entry 0 only fills the place, as
        // single bytes have already moved on.
        static constexpr std::uint32_t kMinimum[] = { 0, 0x80, 0x800, 0x10000 };
        if (value < kMinimum[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

void checkElements(const std::vector<RichTextElement>& elements, const platform::RichTextStyle& defaults)
{
    for (const RichTextElement& element : elements) {
        const auto& style = element.style;
        // The limits bind what the markup sets; a caller's default size or face passes whatever
        // its value.
        require(style.fontSize == defaults.fontSize
            || (style.fontSize > 0.0f && style.fontSize <= RichTextLimits::kMaxFontSize));
        require(
            style.fontFace == defaults.fontFace || style.fontFace.size() <= RichTextLimits::kMaxFaceBytes);
        require(style.link.size() <= RichTextLimits::kMaxLinkBytes);
        switch (element.kind) {
        case RichTextElement::Kind::Text:
            require(!element.text.empty() && isCleanUtf8(element.text));
            break;
        case RichTextElement::Kind::Image:
            require(platform::isSafeFrameName(element.text));
            require(
                element.text.find('/') == std::string::npos && element.text.find("..") == std::string::npos);
            break;
        case RichTextElement::Kind::NewLine:
            require(element.text.empty());
            break;
        }
    }
}

// Lays the elements out with made-up image sizes, so no texture or frame cache is needed, and
// checks every piece against its source element and the total size.
void checkLayout(const std::vector<RichTextElement>& elements, float wrap)
{
    platform::detail::RichTextLayoutOptions options;
    options.wrapWidth = wrap;
    options.verticalSpace = 2.0f;
    options.imageSize = [](const std::string& name) -> std::optional<platform::Size> {
        // A five-byte name such as "a.png" has no size, which exercises the missing image path; a
        // seven-byte name is 21 wide.
        if (name.size() % 5 == 0)
            return std::nullopt; // not in the cache
        return platform::Size(static_cast<float>(name.size() * 3), 10.0f);
    };
    const auto layout = platform::detail::layoutRichText(elements, options);
    require(std::isfinite(layout.size.width) && std::isfinite(layout.size.height));
    require(layout.size.height >= 0.0f);
    for (const auto& piece : layout.pieces) {
        require(piece.element < elements.size());
        const auto& element = elements[piece.element];
        // Line breaks may move later pieces but never become pieces themselves. A text piece can
        // be part of its element after wrapping, hence the substring search.
        require(element.kind != RichTextElement::Kind::NewLine);
        if (element.kind == RichTextElement::Kind::Text)
            require(!piece.text.empty() && element.text.find(piece.text) != std::string::npos);
        // The 0.01 margin absorbs float rounding when positions are summed.
        require(piece.rect.getMinY() >= -0.01f && piece.rect.getMaxY() <= layout.size.height + 0.01f);
        require(piece.rect.getMinX() >= -0.01f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    platform::RichTextStyle defaults;
    defaults.fontFace = "game";
    defaults.fontSize = 18.0f;

    const auto elements = platform::parseRichText(input, defaults);
    checkElements(elements, defaults);
    // The first byte gives a wrap width from 0 to 159; an empty input has no first byte and uses
    // 0.
    checkLayout(elements, size > 0 ? static_cast<float>(data[0] % 160) : 0.0f);

    // Escaped plain text reads back as exactly itself, in the default style, without images.
    const auto escaped = platform::parseRichText(platform::escapeRichText(input), defaults);
    checkElements(escaped, defaults);
    std::string readBack;
    for (const RichTextElement& element : escaped) {
        require(element.kind != RichTextElement::Kind::Image);
        require(element.style == defaults);
        // Line feeds come back as separate elements without text, so they are put back here by
        // hand.
        readBack += element.kind == RichTextElement::Kind::NewLine ? std::string("\n") : element.text;
    }
    // Equality is asked only of well-formed input; for other bytes the element checks above still
    // apply.
    if (isCleanUtf8(input, true))
        require(readBack == input);
    return 0;
}
