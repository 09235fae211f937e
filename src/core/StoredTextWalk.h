// The one walk over a stored data file: unscrambled with mode 2 and cleaned, in place or a piece at a time,
// handed to a reader.
#pragma once

#include "core/QbFunc.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// On x86 with GCC or Clang, runs of 64 bytes go with AVX2 where the processor has it.
#if defined(__SSE2__) && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define QB_WALK_AVX2 1
#include <immintrin.h>
#else
#define QB_WALK_AVX2 0
#endif

namespace core_detail {

// Stored bytes become text: each byte plus the mode-2 key walk (from the file's first byte), up
// to the first zero, without CR and 0xFF bytes. Plain bytes are taken as they are. In place, the
// text moves down over the bytes left out (it never gets ahead of the reading). The reader sees
// the text as it is written, so a table is cut in the same pass:
//   block(bytes, mask, at)  (with SSE2) 16 bytes just written from offset `at`, of which the
//                           lanes set in `mask` (all, or the lowest few) are text;
//   group(lines, at)        (with SSE2) 64 text bytes just written from offset `at`, the bits
//                           of `lines` set where they hold a newline;
//   byte(c, at)             one text byte c written at `at`.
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

// Where a walk is: the next stored byte, the next text byte, and the key byte for the next stored byte.
struct WalkPlace {
    std::size_t read = 0;
    std::size_t write = 0;
    std::size_t keyAt = 0;
};

// Bytes go 64 at a time, a group, as long as a group leaves none out (the usual case): its
// checks joined into one branch, a CR looked at with the byte after it through the newline bits.
constexpr std::size_t kGroupBytes = 64;

#if defined(__SSE2__)
// 64 bytes as four SSE2 registers: loaded with their key bytes added, compared, stored.
struct Sse2Group {
    __m128i bytes[4];

    template <bool kScrambled> void load(const unsigned char* in, const unsigned char* key)
    {
        for (int i = 0; i < 4; ++i) {
            bytes[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * i));
            if constexpr (kScrambled)
                bytes[i]
                    = _mm_add_epi8(bytes[i], _mm_loadu_si128(reinterpret_cast<const __m128i*>(key + 16 * i)));
        }
    }
    // A bit per byte, set where the byte is c.
    std::uint64_t equal(char c) const
    {
        const __m128i wanted = _mm_set1_epi8(c);
        std::uint64_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits |= static_cast<std::uint64_t>(
                        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes[i], wanted))))
                << (16 * i);
        return bits;
    }
    bool hasZeroOrFf() const
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i ff = _mm_set1_epi8(static_cast<char>(0xFF));
        __m128i found = zero;
        for (int i = 0; i < 4; ++i)
            found = _mm_or_si128(
                found, _mm_or_si128(_mm_cmpeq_epi8(bytes[i], zero), _mm_cmpeq_epi8(bytes[i], ff)));
        return _mm_movemask_epi8(found) != 0;
    }
    void store(unsigned char* out) const
    {
        for (int i = 0; i < 4; ++i)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * i), bytes[i]);
    }
};
#endif

#if QB_WALK_AVX2
// The same as two AVX2 registers. Only code compiled for AVX2 (walkGroupsAvx2) uses it.
struct Avx2Group {
    __m256i bytes[2];

    template <bool kScrambled>
    [[gnu::target("avx2")]] void load(const unsigned char* in, const unsigned char* key)
    {
        for (int i = 0; i < 2; ++i) {
            bytes[i] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 32 * i));
            if constexpr (kScrambled)
                bytes[i] = _mm256_add_epi8(
                    bytes[i], _mm256_loadu_si256(reinterpret_cast<const __m256i*>(key + 32 * i)));
        }
    }
    [[gnu::target("avx2")]] std::uint64_t equal(char c) const
    {
        const __m256i wanted = _mm256_set1_epi8(c);
        return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes[0], wanted)))
            | static_cast<std::uint64_t>(
                  static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes[1], wanted))))
            << 32;
    }
    [[gnu::target("avx2")]] bool hasZeroOrFf() const
    {
        const __m256i zero = _mm256_setzero_si256();
        const __m256i ff = _mm256_set1_epi8(static_cast<char>(0xFF));
        const __m256i found = _mm256_or_si256(
            _mm256_or_si256(_mm256_cmpeq_epi8(bytes[0], zero), _mm256_cmpeq_epi8(bytes[0], ff)),
            _mm256_or_si256(_mm256_cmpeq_epi8(bytes[1], zero), _mm256_cmpeq_epi8(bytes[1], ff)));
        return !_mm256_testz_si256(found, found);
    }
    [[gnu::target("avx2")]] void store(unsigned char* out) const
    {
        for (int i = 0; i < 2; ++i)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 32 * i), bytes[i]);
    }
};

// Whether the walk uses AVX2 groups: when the processor has AVX2. Tests turn it off to walk the
// SSE2 groups on the same machine.
inline bool& avx2Groups()
{
    static bool on = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return on;
}
#endif

#if defined(__SSE2__)
// Walks whole groups from `at` on, up to the first group that leaves a byte out or the last
// one the bytes hold (with the byte after it, for the look at a last CR); gives where it stopped.
// `stream` holds the key bytes of any 64 stored bytes from keyAt on (keyAt within `period`).
template <StoredForm kForm, bool kLookAhead, class Group, class Reader>
[[gnu::always_inline]] inline WalkPlace walkGroups(WalkPlace at, const unsigned char* in, std::size_t n,
    unsigned char* out, const unsigned char* stream, std::size_t period, Reader& reader)
{
    constexpr bool kScrambled = kForm == StoredForm::Scrambled;
    while (at.read + kGroupBytes + (kLookAhead ? 1 : 0) <= n) {
        Group group;
        group.template load<kScrambled>(in + at.read, stream + at.keyAt);
        const std::uint64_t lines = group.equal('\n');
        if constexpr (kScrambled) {
            std::uint64_t crs = group.equal('\r');
            if constexpr (kLookAhead) {
                const bool newlineAfter
                    = static_cast<unsigned char>(in[at.read + kGroupBytes] + stream[at.keyAt + kGroupBytes])
                    == '\n';
                crs &= ~(lines >> 1 | static_cast<std::uint64_t>(newlineAfter) << 63);
            }
            if (crs != 0 || group.hasZeroOrFf())
                break;
        }
        group.store(out + at.write);
        reader.group(lines, at.write);
        at.write += kGroupBytes;
        at.read += kGroupBytes;
        at.keyAt += kGroupBytes;
        if (at.keyAt >= period)
            at.keyAt -= period;
    }
    return at;
}
#endif

#if QB_WALK_AVX2
template <StoredForm kForm, bool kLookAhead, class Reader>
[[gnu::target("avx2,popcnt,bmi")]] WalkPlace walkGroupsAvx2(WalkPlace at, const unsigned char* in,
    std::size_t n, unsigned char* out, const unsigned char* stream, std::size_t period, Reader& caller)
{
    // A local reader, as in StoredTextWalk::take; this function is not inlined into it.
    Reader reader(std::move(caller));
    at = walkGroups<kForm, kLookAhead, Avx2Group>(at, in, n, out, stream, period, reader);
    caller = std::move(reader);
    return at;
}
#endif

// One walk over a stored file, taken a piece at a time (the pieces in the file's order), the
// text written into one buffer. Each piece's bytes are read from `in` and their text written
// at `out` + length() on; `out` has room for length() plus the piece's size. `in` may be the
// same bytes as `out` for a single piece: the text never gets ahead of the reading.
template <StoredForm kForm> class StoredTextWalk {
public:
    StoredTextWalk()
    {
        // The key laid out so that the key bytes of any 64 stored bytes are loads from one place:
        // the period is the key (at most 127 bytes) repeated to at least 64 bytes, followed by 65
        // more (for the bytes after them). Plain bytes add zeros.
        std::string_view key = kScrambled ? QbFunc::getScramblerKey(2) : std::string_view();
        if (key.empty())
            key = std::string_view("\0", 1);
        m_period = key.size() * ((kGroupBytes + key.size() - 1) / key.size());
        for (std::size_t i = 0; i < m_period + kGroupBytes + 1; i += key.size())
            std::memcpy(m_stream + i, key.data(), std::min(key.size(), m_period + kGroupBytes + 1 - i));
    }

    template <class Reader>
    void take(const unsigned char* in, std::size_t n, unsigned char* out, Reader& caller);
    // The text's length so far.
    [[nodiscard]] std::size_t length() const { return m_write; }

private:
    static constexpr bool kScrambled = kForm == StoredForm::Scrambled;

    unsigned char m_stream[128 + kGroupBytes + kGroupBytes + 1];
    std::size_t m_period = 0;
    std::size_t m_keyAt = 0;
    std::size_t m_write = 0;
    // A zero byte ends the text; the pieces after it give none.
    bool m_ended = false;
};

template <StoredForm kForm>
template <class Reader>
void StoredTextWalk<kForm>::take(const unsigned char* in, std::size_t n, unsigned char* out, Reader& caller)
{
    if (m_ended || n == 0)
        return;
    // The reader works on a local copy (moved back at the end), so that its counts can stay
    // in registers instead of going through memory at every block.
    Reader reader(std::move(caller));
    struct MoveBack {
        Reader& from;
        Reader& to;
        ~MoveBack() { to = std::move(from); }
    } moveBack { reader, caller };

    // Whether each byte is looked at with the one after it, loaded as the 16 bytes from one on.
    [[maybe_unused]] constexpr bool kLookAhead = kScrambled && keepsLineCr<Reader>();
    const unsigned char* stream = m_stream;
    const std::size_t period = m_period;
    // Whether a whole store can reach past the bytes still to read.
    [[maybe_unused]] const bool inPlace = in == out + m_write;
    std::size_t read = 0;
    std::size_t write = m_write;
    std::size_t keyAt = m_keyAt;
    bool ended = false;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i ff = _mm_set1_epi8(static_cast<char>(0xFF));
    // After a group that leaves a byte out, its bytes go 16 at a time, up to here.
    std::size_t blocksUntil = 0;
    for (;;) {
        if (read >= blocksUntil) {
            WalkPlace at { read, write, keyAt };
#if QB_WALK_AVX2
            if (avx2Groups())
                at = walkGroupsAvx2<kForm, kLookAhead>(at, in, n, out, stream, period, reader);
            else
#endif
                at = walkGroups<kForm, kLookAhead, Sse2Group>(at, in, n, out, stream, period, reader);
            read = at.read;
            write = at.write;
            keyAt = at.keyAt;
            blocksUntil = read + kGroupBytes;
        }
        if (read + 16 + (kLookAhead ? 1 : 0) > n)
            break;
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + read));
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
                    = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + read + 1)),
                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(stream + keyAt + 1)));
                crs = _mm_andnot_si128(_mm_cmpeq_epi8(after, _mm_set1_epi8('\n')), crs);
            }
            stop = zeros
                | static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(crs, _mm_cmpeq_epi8(block, ff))));
        }
        // The usual block keeps all 16 bytes; a branch (not a computed step) lets the next load
        // start before this block is checked.
        if (stop == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + write), block);
            reader.block(block, 0xFFFFu, write);
            write += 16;
            read += 16;
            keyAt += 16;
            if (keyAt >= period)
                keyAt -= period;
            continue;
        }
        // Otherwise the bytes before the first zero or left-out byte are kept. A whole store
        // reaches write + 16: in place, past the bytes still to read when fewer than 15 bytes
        // were left out so far and this block is cut short.
        int keep = std::countr_zero(stop);
        if (!inPlace || read + m_write - write >= 15) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + write), block);
        } else {
            alignas(16) unsigned char bytes[16];
            _mm_store_si128(reinterpret_cast<__m128i*>(bytes), block);
            std::memcpy(out + write, bytes, static_cast<std::size_t>(keep));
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
    // The rest of the piece (or, without SSE2, all of it) a byte at a time.
    for (; !ended && read < n; ++read) {
        unsigned char c = static_cast<unsigned char>(in[read] + stream[keyAt]);
        keyAt = keyAt + 1 < period ? keyAt + 1 : 0;
        if constexpr (kScrambled) {
            if (c == 0) {
                ended = true;
                break;
            }
            if (c == '\r' || c == 0xFF)
                continue;
        }
        out[write] = c;
        reader.byte(c, write);
        ++write;
    }
    m_keyAt = keyAt;
    m_write = write;
    m_ended = ended;
}

// The walk over n stored bytes in place; the length of the text. A stored file of 2 GiB or more
// is not one of ours and has none.
template <StoredForm kForm, class Reader>
std::size_t walkStoredText(unsigned char* data, std::size_t n, Reader& reader)
{
    if (kForm == StoredForm::Scrambled && n > static_cast<std::size_t>(INT_MAX))
        return 0;
    StoredTextWalk<kForm> walk;
    walk.take(data, n, data, reader);
    return walk.length();
}

// A reader that only wants the text.
struct TextOnly {
#if defined(__SSE2__)
    void block(__m128i, unsigned, std::size_t) { }
    void group(std::uint64_t, std::size_t) { }
#endif
    void byte(unsigned char, std::size_t) { }
};

} // namespace core_detail
