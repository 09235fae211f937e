// Reads a scrambled data file of the assets and turns it into lines.
#pragma once

#include "platform/Ref.h"

#include <string>
#include <string_view>
#include <vector>

// Stateless; used through one shared instance made on first use. Files come
// through platform::FileUtils; a missing or unreadable file reads as the empty
// text, so it has no lines.
class FileLoadUtil : public platform::Ref {
public:
    static FileLoadUtil* sharedFileLoadUtil();
    bool init() { return true; }

    // The lines of the unscrambled file, split at "\n" by StringUtil's rule:
    // empty inner lines stay, an empty piece after the last newline is dropped.
    [[nodiscard]] std::vector<std::string> getDataLines(const std::string& name) const;

    // The file unscrambled with mode 2 (the key walk from the file's first byte), up
    // to its first zero byte, with every carriage return and every byte 0xFF removed.
    [[nodiscard]] static std::string getDataText(std::string_view name);
    // The same steps over bytes already in memory.
    [[nodiscard]] static std::string textFromStoredBytes(const unsigned char* data, std::size_t n);
    // The same steps in place over n stored bytes; returns the length of the text.
    static std::size_t unscrambleInPlace(unsigned char* data, std::size_t n);
};
