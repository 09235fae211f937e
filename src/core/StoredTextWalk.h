// The one walk over a stored data file: unscrambled with mode 2 and cleaned in place, handed to a reader.
#pragma once

#include "core/QbFunc.h"

#include <bit>
#include <climits>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace core_detail {

// Stored bytes become text: each byte plus the mode-2 key walk (from the file's first byte), up
// to the first zero, without CR and 0xFF bytes. Plain bytes are taken as they are. The text
// moves down over the bytes left out (it never gets ahead of the reading), and the reader
// sees it as it is written, so a table is cut in the same pass:
//   block(bytes, mask, at)  (with SSE2) 16 bytes just written from offset `at`, of which the
//                           lanes set in `mask` (all, or the lowest few) are text;
//   byte(c, at)             one text byte c written at `at`.
// The length of the text is returned; a stored file of 2 GiB or more is not one of ours and has none.
//
// A reader whose kKeepsLineCr is true gets a CR that a newline follows as text (left out only
// where the walk goes a byte at a time) and drops it from the line itself. The walk then stops
// for the stray CRs, zeros and 0xFF bytes only, which the usual data file has none of, instead
// of at every line's end.
enum class StoredForm { Scrambled, Plain };

template <class Reader> constexpr bool keepsLineCr()
{
    if constexpr (requires { Reader::kKeepsLineCr; })
        return Reader::kKeepsLineCr;
    else
        return false;
}

template <StoredForm kForm, class Reader>
std::size_t walkStoredText(unsigned char* data, std::size_t n, Reader& caller)
{
    // The reader works on a local copy (moved back at the end), so that its counts can stay
    // in registers instead of going through memory at every block.
    Reader reader(std::move(caller));
    struct MoveBack {
        Reader& from;
        Reader& to;
        ~MoveBack() { to = std::move(from); }
    } moveBack { reader, caller };

    constexpr bool kScrambled = kForm == StoredForm::Scrambled;
    // Whether each byte is looked at with the one after it, loaded as the 16 bytes from one on.
    constexpr bool kLookAhead = kScrambled && keepsLineCr<Reader>();
    if (n == 0 || (kScrambled && n > static_cast<std::size_t>(INT_MAX)))
        return 0;
    // The key laid out so that the key bytes of any 16 input bytes are one load: the period is
    // the key repeated to at least 16 bytes, followed by 17 more (for the bytes after them).
    // Plain bytes add zeros.
    std::string_view key = kScrambled ? QbFunc::getScramblerKey(2) : std::string_view();
    if (key.empty())
        key = std::string_view("\0", 1);
    const std::size_t period = key.size() * ((16 + key.size() - 1) / key.size());
    unsigned char stream[128 * 2 + 16];
    for (std::size_t i = 0; i < period + 17; ++i)
        stream[i] = static_cast<unsigned char>(key[i % key.size()]);

    std::size_t read = 0;
    std::size_t write = 0;
    std::size_t keyAt = 0;
    bool ended = false;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i ff = _mm_set1_epi8(static_cast<char>(0xFF));
    while (read + 16 + (kLookAhead ? 1 : 0) <= n) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + read));
        if constexpr (kScrambled)
            block = _mm_add_epi8(block, _mm_loadu_si128(reinterpret_cast<const __m128i*>(stream + keyAt)));
        unsigned zeros = 0;
        unsigned stop = 0;
        if constexpr (kScrambled) {
            zeros = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, zero)));
            __m128i crs = _mm_cmpeq_epi8(block, cr);
            if constexpr (kLookAhead) {
                // A CR stops the walk only when no newline follows it. The bytes after these
                // are still as stored: the text written so far ends before them.
                const __m128i after
                    = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + read + 1)),
                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(stream + keyAt + 1)));
                crs = _mm_andnot_si128(_mm_cmpeq_epi8(after, _mm_set1_epi8('\n')), crs);
            }
            stop = zeros
                | static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(crs, _mm_cmpeq_epi8(block, ff))));
        }
        // The usual block keeps all 16 bytes; a branch (not a computed step) lets the next load
        // start before this block is checked.
        if (stop == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(data + write), block);
            reader.block(block, 0xFFFFu, write);
            write += 16;
            read += 16;
            keyAt += 16;
            if (keyAt >= period)
                keyAt -= period;
            continue;
        }
        // Otherwise the bytes before the first zero or left-out byte are kept. A whole store
        // reaches write + 16: past the bytes still to read only when fewer than 15 bytes were
        // left out so far and this block is cut short.
        int keep = std::countr_zero(stop);
        if (read - write >= 15) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(data + write), block);
        } else {
            alignas(16) unsigned char bytes[16];
            _mm_store_si128(reinterpret_cast<__m128i*>(bytes), block);
            std::memcpy(data + write, bytes, static_cast<std::size_t>(keep));
        }
        reader.block(block, (1u << keep) - 1u, write);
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
#endif
    // The rest (or, without SSE2, all) a byte at a time.
    for (; !ended && read < n; ++read) {
        unsigned char c = static_cast<unsigned char>(data[read] + stream[keyAt]);
        keyAt = keyAt + 1 < period ? keyAt + 1 : 0;
        if constexpr (kScrambled) {
            if (c == 0)
                break;
            if (c == '\r' || c == 0xFF)
                continue;
        }
        data[write] = c;
        reader.byte(c, write);
        ++write;
    }
    return write;
}

// A reader that only wants the text.
struct TextOnly {
#if defined(__SSE2__)
    void block(__m128i, unsigned, std::size_t) { }
#endif
    void byte(unsigned char, std::size_t) { }
};

} // namespace core_detail
