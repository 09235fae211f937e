// Character counting, cutting, wrapping and replacing for the game's ASCII and three-byte texts.
#include "core/QbFunc.h"

#include <algorithm>
#include <cstring>

namespace {

// Bytes of the character starting at text[i]: 1 below 0x80, else 3, cut short
// by the text's end so that a broken or differently encoded text is never read
// past it.
std::size_t characterLength(std::string_view text, std::size_t i)
{
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass
    // as ASCII.
    if (static_cast<unsigned char>(text[i]) < 0x80)
        return 1;
    // With two bytes left this returns 2. The result is at least 1 while i is inside the text, so
    // loops that step by it end.
    return std::min<std::size_t>(3, text.size() - i);
}

std::string_view viewOf(const char* text)
{
    // Building a string_view from a null pointer is undefined, so null becomes the empty text
    // here.
    return text ? std::string_view(text) : std::string_view();
}

// Appends a whole character when it fits within the limit; false when it does not.
bool appendLimited(std::string& out, std::string_view piece, std::size_t limit)
{
    // The limit counts bytes, not characters, and a character that would cross it is left out
    // whole rather than split.
    if (out.size() + piece.size() > limit)
        return false;
    out.append(piece);
    return true;
}

} // namespace

int QbFunc::GetLenUnicode(const char* text)
{
    std::string_view view = viewOf(text);
    int count = 0;
    for (std::size_t i = 0; i < view.size(); i += characterLength(view, i))
        ++count;
    return count;
}

// Both start and count are in characters: start 1, count 2 on "abcd" gives "bc". The output stops
// at 1023 bytes, which is room for 341 three-byte characters.
std::string QbFunc::substrUnicode(const char* text, unsigned start, unsigned count)
{
    constexpr std::size_t kLimit = 1023;
    std::string_view view = viewOf(text);
    std::string out;
    unsigned index = 0;
    for (std::size_t i = 0; i < view.size(); ++index) {
        std::size_t length = characterLength(view, i);
        // Subtracting after the index >= start test avoids the unsigned wrap that start + count
        // could have with a very large count.
        if (index >= start && index - start < count) {
            if (!appendLimited(out, view.substr(i, length), kLimit))
                break;
        } else if (index >= start) {
            break;
        }
        i += length;
    }
    return out;
}

// Wraps after every n characters, and "#" and "^" turn into tab and newline and restart the
// column. With n = 3, "abcdef" becomes "abc\ndef\n", so a full last line also gets its newline.
std::string QbFunc::addReturnChar(const char* text, unsigned n)
{
    constexpr std::size_t kLimit = 1023;
    std::string_view view = viewOf(text);
    std::string out;
    unsigned column = 0;
    for (std::size_t i = 0; i < view.size();) {
        std::size_t length = characterLength(view, i);
        ++column;
        std::string_view piece = view.substr(i, length);
        if (piece == "#") {
            piece = "\t";
            column = 0;
        } else if (piece == "^") {
            piece = "\n";
            column = 0;
        }
        if (!appendLimited(out, piece, kLimit))
            break;
        if (column >= n) {
            if (!appendLimited(out, "\n", kLimit))
                break;
            column = 0;
        }
        i += length;
    }
    return out;
}

std::string QbFunc::replaceChar(const char* text, char from, char to)
{
    constexpr std::size_t kLimit = 2047;
    std::string_view view = viewOf(text);
    std::string out;
    out.reserve(std::min(view.size(), kLimit));
    for (std::size_t i = 0; i < view.size();) {
        std::size_t length = characterLength(view, i);
        std::string_view piece = view.substr(i, length);
        // piece may point at this local, so it has to be appended before this pass of the loop
        // ends.
        char replaced = to;
        // Comparing one-byte pieces alone keeps a byte inside a three-byte character from being
        // mistaken for from.
        if (length == 1 && piece[0] == from)
            piece = std::string_view(&replaced, 1);
        if (!appendLimited(out, piece, kLimit))
            break;
        i += length;
    }
    return out;
}

std::string QbFunc::shownText(const std::string& text)
{
    // Passing c_str means the text ends at its first zero byte, and replaceChar's 2047-byte limit
    // applies.
    return replaceChar(text.c_str(), '^', '\n');
}

std::string QbFunc::getShownRow(int r)
{
    return shownText(getDataEnv(r));
}

std::string QbFunc::delChar(const std::string& text, char c)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = characterLength(text, i);
        // Whole characters are copied or dropped, so multi-byte characters stay intact; unlike
        // replaceChar, the result has no length limit.
        if (length != 1 || text[i] != c)
            out.append(text, i, length);
        i += length;
    }
    return out;
}

void QbFunc::string_replaceQb(std::string& text, const std::string& from, const std::string& to)
{
    // An empty pattern is found at every position, so the loop below would not end.
    if (from.empty())
        return;
    // The search resumes behind the inserted text, so replacing "a" with "aa" in "aa" gives "aaaa"
    // and stops instead of matching its own output.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string QbFunc::getStarString(int n)
{
    constexpr std::size_t kStarLimit = 4;
    constexpr std::size_t kLimit = 49;
    std::string out;
    if (n <= 0)
        return out;
    std::string star = getDataEnv(1323).substr(0, kStarLimit);
    if (star.empty())
        return out;
    // The loop body is empty because the condition does the appending. A three-byte star fits 16
    // times into 49 bytes, so a larger n still gives 16.
    for (int i = 0; i < n && appendLimited(out, star, kLimit); ++i) { }
    return out;
}
