// Data files: read through the file utilities, unscrambled with mode 2, cleaned of CR and 0xFF bytes.
#include "core/FileLoadUtil.h"

#include "core/QbFunc.h"
#include "core/StringUtil.h"
#include "platform/FileUtils.h"

#include <bit>
#include <climits>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

FileLoadUtil* FileLoadUtil::sharedFileLoadUtil()
{
    static FileLoadUtil* shared = [] {
        auto* made = new FileLoadUtil();
        made->init();
        return made;
    }();
    return shared;
}

void FileLoadUtil::cleanStoredText(std::string& text, SeparatorCounts* counts)
{
    SeparatorCounts found;
    // Decode counts in int; a data file of 2 GiB or more is not one of ours.
    if (text.size() > static_cast<std::size_t>(INT_MAX))
        text.clear();
    QbFunc::Decode(text.data(), text.data(), static_cast<int>(text.size()), 2);
    if (const void* zero = std::memchr(text.data(), '\0', text.size()))
        text.resize(static_cast<const char*>(zero) - text.data());

    // Most files have no CR or 0xFF, or one CR a line: 16-byte runs without either
    // move at once, the others a byte at a time. The separators are counted on the way.
    char* data = text.data();
    const std::size_t size = text.size();
    std::size_t read = 0;
    std::size_t write = 0;
    auto byteByByte = [&](std::size_t end) {
        for (; read < end; ++read) {
            char c = data[read];
            data[write] = c;
            write += (c != '\r' && c != '\xff');
            found.commas += (c == ',');
            found.newlines += (c == '\n');
        }
    };
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i ff = _mm_set1_epi8(static_cast<char>(0xFF));
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i newline = _mm_set1_epi8('\n');
    while (read + 16 <= size) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + read));
        int skip = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, ff)));
        if (skip != 0) {
            byteByByte(read + 16);
            continue;
        }
        found.commas += std::popcount(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, comma))));
        found.newlines += std::popcount(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, newline))));
        // write <= read and the block is already loaded, so the store loses no byte.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(data + write), block);
        write += 16;
        read += 16;
    }
#endif
    byteByByte(size);
    text.resize(write);
    if (counts != nullptr)
        *counts = found;
}

std::string FileLoadUtil::textFromStoredBytes(const unsigned char* data, std::size_t n)
{
    std::string text(reinterpret_cast<const char*>(data), n);
    cleanStoredText(text);
    return text;
}

std::string FileLoadUtil::getDataText(std::string_view name)
{
    std::optional<std::string> text = platform::FileUtils::getInstance()->getStringFromFile(name);
    if (!text)
        return {};
    cleanStoredText(*text);
    return std::move(*text);
}

std::vector<std::string> FileLoadUtil::getDataLines(const std::string& name) const
{
    return StringUtil::splitText(getDataText(name), "\n");
}
