// The splitter of separated texts.
#include "core/StringUtil.h"

#include "core/SharedInstance.h"

StringUtil* StringUtil::sharedStrUtil()
{
    return sharedInstance<StringUtil>();
}

std::vector<std::string> StringUtil::split(const char* text, const char* delim) const
{
    // A null pointer can't go into a string_view, so null text becomes an empty view, which gives
    // no pieces, and a null delimiter becomes "", which gives the whole text as one piece.
    return splitText(text ? std::string_view(text) : std::string_view(), delim ? delim : "");
}

std::vector<std::string> StringUtil::split(const std::string& text, const char* delim) const
{
    return splitText(text, delim ? delim : "");
}

std::vector<std::string> StringUtil::splitText(std::string_view text, std::string_view delim)
{
    std::vector<std::string> pieces;
    if (text.empty())
        return pieces;
    if (delim.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    std::size_t start = 0;
    for (;;) {
        std::size_t found = text.find(delim, start);
        if (found == std::string_view::npos)
            break;
        // Each piece is copied into its own string, so the result doesn't depend on the caller's
        // buffer.
        pieces.emplace_back(text.substr(start, found - start));
        start = found + 1;
    }
    // For "a#b" the loop stops with start at 2 and "b" is added here; for "a#" start equals the
    // size and nothing is added.
    if (start < text.size())
        pieces.emplace_back(text.substr(start));
    return pieces;
}
