// Data files: read through the file utilities, unscrambled with mode 2, cleaned of CR and 0xFF bytes.
#include "core/FileLoadUtil.h"

#include "core/QbFunc.h"
#include "core/SharedInstance.h"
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
    return sharedInstance<FileLoadUtil>();
}

std::size_t FileLoadUtil::unscrambleInPlace(unsigned char* data, std::size_t n, SeparatorCounts* counts)
{
    SeparatorCounts found;
    // Decode counts in int; a data file of 2 GiB or more is not one of ours.
    if (n == 0 || n > static_cast<std::size_t>(INT_MAX)) {
        if (counts != nullptr)
            *counts = found;
        return 0;
    }
    // The mode-2 key walk, laid out so that the key bytes of any 16 input bytes are one
    // load: the period is the key repeated to at least 16 bytes, followed by 16 more.
    std::string_view key = QbFunc::getScramblerKey(2);
    if (key.empty())
        key = std::string_view("\0", 1);
    const std::size_t period = key.size() * ((16 + key.size() - 1) / key.size());
    unsigned char stream[128 * 2 + 16];
    for (std::size_t i = 0; i < period + 16; ++i)
        stream[i] = static_cast<unsigned char>(key[i % key.size()]);

    // The text moves down over the bytes left out (write <= read): up to the first zero
    // byte, leaving out CR and 0xFF, counting separators on the way.
    std::size_t read = 0;
    std::size_t write = 0;
    std::size_t keyAt = 0;
    bool ended = false;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i ff = _mm_set1_epi8(static_cast<char>(0xFF));
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i newline = _mm_set1_epi8('\n');
    const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    // Per-lane match counts, added up before a lane can reach 255.
    __m128i commaLanes = zero;
    __m128i newlineLanes = zero;
    int blocksInLanes = 0;
    auto addLanes = [&] {
        __m128i c = _mm_sad_epu8(commaLanes, zero);
        __m128i l = _mm_sad_epu8(newlineLanes, zero);
        found.commas
            += static_cast<std::size_t>(_mm_cvtsi128_si32(c) + _mm_cvtsi128_si32(_mm_srli_si128(c, 8)));
        found.newlines
            += static_cast<std::size_t>(_mm_cvtsi128_si32(l) + _mm_cvtsi128_si32(_mm_srli_si128(l, 8)));
        commaLanes = newlineLanes = zero;
        blocksInLanes = 0;
    };
    while (read + 16 <= n) {
        __m128i block = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + read)),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(stream + keyAt)));
        unsigned zeros = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, zero)));
        unsigned skips = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, ff))));
        unsigned stop = zeros | skips;
        if (++blocksInLanes == 255)
            addLanes();
        // The usual block keeps all 16 bytes; a branch (not a computed step) lets the
        // next load start before this block is checked.
        if (stop == 0) {
            commaLanes = _mm_sub_epi8(commaLanes, _mm_cmpeq_epi8(block, comma));
            newlineLanes = _mm_sub_epi8(newlineLanes, _mm_cmpeq_epi8(block, newline));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(data + write), block);
            write += 16;
            read += 16;
            keyAt += 16;
            if (keyAt >= period)
                keyAt -= period;
            continue;
        }
        // Otherwise the bytes before the first zero or left-out byte are kept.
        int keep = std::countr_zero(stop);
        __m128i kept = _mm_cmplt_epi8(lanes, _mm_set1_epi8(static_cast<char>(keep)));
        commaLanes = _mm_sub_epi8(commaLanes, _mm_and_si128(kept, _mm_cmpeq_epi8(block, comma)));
        newlineLanes = _mm_sub_epi8(newlineLanes, _mm_and_si128(kept, _mm_cmpeq_epi8(block, newline)));
        // A whole store reaches write + 16: past the bytes still to read only when fewer
        // than 15 bytes were left out so far and this block is cut short.
        if (read - write >= 15) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(data + write), block);
        } else {
            alignas(16) unsigned char bytes[16];
            _mm_store_si128(reinterpret_cast<__m128i*>(bytes), block);
            std::memcpy(data + write, bytes, static_cast<std::size_t>(keep));
        }
        write += static_cast<std::size_t>(keep);
        if (zeros >> keep & 1u) {
            ended = true;
            break;
        }
        std::size_t advance = static_cast<std::size_t>(keep) + 1;
        read += advance;
        keyAt += advance;
        if (keyAt >= period)
            keyAt -= period;
    }
    addLanes();
#endif
    // The rest (or, without SSE2, all) a byte at a time.
    for (; !ended && read < n; ++read) {
        unsigned char c = static_cast<unsigned char>(data[read] + stream[keyAt]);
        keyAt = keyAt + 1 < period ? keyAt + 1 : 0;
        if (c == 0)
            break;
        if (c == '\r' || c == 0xFF)
            continue;
        data[write++] = c;
        found.commas += (c == ',');
        found.newlines += (c == '\n');
    }
    if (counts != nullptr)
        *counts = found;
    return write;
}

std::string FileLoadUtil::textFromStoredBytes(
    const unsigned char* data, std::size_t n, SeparatorCounts* counts)
{
    std::string text(reinterpret_cast<const char*>(data), n);
    text.resize(unscrambleInPlace(reinterpret_cast<unsigned char*>(text.data()), n, counts));
    return text;
}

std::string FileLoadUtil::getDataText(std::string_view name, SeparatorCounts* counts)
{
    std::optional<std::string> text = platform::FileUtils::getInstance()->getStringFromFile(name);
    if (!text) {
        if (counts != nullptr)
            *counts = {};
        return {};
    }
    text->resize(unscrambleInPlace(reinterpret_cast<unsigned char*>(text->data()), text->size(), counts));
    return std::move(*text);
}

std::vector<std::string> FileLoadUtil::getDataLines(const std::string& name) const
{
    return StringUtil::splitText(getDataText(name), "\n");
}
