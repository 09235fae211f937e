// The shared splitter that every data file, save text and server reply goes through.
#pragma once

#include "platform/Ref.h"

#include <string>
#include <string_view>
#include <vector>

// A stateless object used through one shared instance that lives for the rest
// of the run once made.
//
// split rule: an empty text gives no pieces; every piece before an occurrence
// of the delimiter is kept, empty ones included, and the search goes on at the
// byte after the occurrence's first byte (for the one-byte delimiters the game
// uses: right after it); what is left at the end is kept only when it is not
// empty, so "a##b#" gives "a", "", "b" and "#" gives one empty piece. An empty
// delimiter is not a delimiter: the whole text is one piece.
class StringUtil : public platform::Ref {
public:
    static StringUtil* sharedStrUtil();
    bool init() { return true; }

    [[nodiscard]] std::vector<std::string> split(const char* text, const char* delim) const;
    [[nodiscard]] std::vector<std::string> split(const std::string& text, const char* delim) const;

    // The same rule without the shared instance; the forms above call it.
    [[nodiscard]] static std::vector<std::string> splitText(std::string_view text, std::string_view delim);
};
