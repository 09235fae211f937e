// Span blending with SSE2 where the processor has it, one pixel at a time elsewhere.
#include "platform/PixelSpans.h"

#include "platform/Surface.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::detail {

namespace {

std::uint8_t multiply(std::uint8_t a, std::uint8_t b)
{
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

#if defined(__SSE2__)
// (v + 127) / 255 in each 16-bit lane for v up to 65407, exactly: w / 255 is (w + 1 + (w >> 8)) >> 8
// for w up to 65534.
__m128i roundedOver255(__m128i v)
{
    v = _mm_add_epi16(v, _mm_set1_epi16(127));
    v = _mm_add_epi16(_mm_add_epi16(v, _mm_set1_epi16(1)), _mm_srli_epi16(v, 8));
    return _mm_srli_epi16(v, 8);
}

// Two pixels in 16-bit lanes.
__m128i blendHalf(__m128i source, __m128i destination)
{
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xFF), 0xFF);
    // Alpha's own lane takes its source at 255 times, so that it comes out as a + d * (255 - a) / 255.
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i weight = _mm_or_si128(_mm_and_si128(alpha, colourLanes), alphaLanes);
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return roundedOver255(_mm_add_epi16(_mm_mullo_epi16(source, weight), _mm_mullo_epi16(destination, keep)));
}

// Four pixels of source over four of destination.
__m128i blendFour(__m128i source, __m128i destination)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = blendHalf(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(destination, zero));
    const __m128i high = blendHalf(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(destination, zero));
    return _mm_packus_epi16(low, high);
}

// Four source pixels over the four at out. Runs of clear or opaque pixels (gaps between glyphs,
// the insides of pictures) need no arithmetic.
void blendFourInto(std::uint8_t* out, __m128i source)
{
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i alpha = _mm_and_si128(source, alphaMask);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xFFFF)
        return;
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), source);
        return;
    }
    const __m128i destination = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), blendFour(source, destination));
}

// The texels at four offsets of a row, as four pixels.
__m128i gatherFour(const std::uint8_t* row, const int* offsets)
{
    std::uint32_t texels[4];
    for (int k = 0; k < 4; ++k)
        std::memcpy(&texels[k], row + offsets[k], 4);
    return _mm_set_epi32(static_cast<int>(texels[3]), static_cast<int>(texels[2]),
        static_cast<int>(texels[1]), static_cast<int>(texels[0]));
}
#endif

} // namespace

void blendSpan(std::uint8_t* out, const std::uint8_t* source, int count)
{
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= count; i += 4, out += 16, source += 16)
        blendFourInto(out, _mm_loadu_si128(reinterpret_cast<const __m128i*>(source)));
#endif
    for (; i < count; ++i, out += 4, source += 4)
        Surface::blendOver(out, source[0], source[1], source[2], source[3]);
}

void fillSpan(std::uint8_t* out, int count, const Color4B& color)
{
    if (count <= 0 || color.a == 0)
        return;
    const std::uint8_t pixel[4] = { color.r, color.g, color.b, color.a };
    int i = 0;
#if defined(__SSE2__)
    std::uint32_t word = 0;
    std::memcpy(&word, pixel, 4);
    const __m128i s = _mm_set1_epi32(static_cast<int>(word));
    if (color.a == 255)
        for (; i + 4 <= count; i += 4, out += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), s);
#endif
    if (color.a == 255) {
        for (; i < count; ++i, out += 4)
            std::memcpy(out, pixel, 4);
        return;
    }
#if defined(__SSE2__)
    for (; i + 4 <= count; i += 4, out += 16) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), blendFour(s, d));
    }
#endif
    for (; i < count; ++i, out += 4)
        Surface::blendOver(out, color.r, color.g, color.b, color.a);
}

void blendCoverageSpan(std::uint8_t* out, const std::uint8_t* coverage, int count, const Color4B& color)
{
    int i = 0;
#if defined(__SSE2__)
    const std::uint32_t rgb = static_cast<std::uint32_t>(color.r) | static_cast<std::uint32_t>(color.g) << 8
        | static_cast<std::uint32_t>(color.b) << 16;
    const __m128i solid = _mm_set1_epi32(static_cast<int>(rgb | 0xFF000000u));
    const __m128i alpha = _mm_set1_epi16(color.a);
    // The colour in 16-bit lanes with 255 for alpha, so that one product per lane gives what
    // blending it at alpha a takes from it: c * a per colour, a * 255 for alpha.
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour = _mm_unpacklo_epi8(solid, zero);
    const __m128i full = _mm_set1_epi16(255);
    auto blendHalfInk = [&](__m128i weight, __m128i destination) {
        return roundedOver255(_mm_add_epi16(
            _mm_mullo_epi16(colour, weight), _mm_mullo_epi16(destination, _mm_sub_epi16(full, weight))));
    };
    // Four pixels of the colour at their coverages over the four at out.
    auto blendInk = [&](std::uint8_t* at, std::uint32_t four) {
        // Full ink of an opaque colour replaces the pixels.
        if (four == 0xFFFFFFFFu && color.a == 255) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at), solid);
            return;
        }
        const __m128i a = roundedOver255(
            _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero), alpha));
        // Each pixel's alpha in all four of its lanes.
        const __m128i pairs = _mm_unpacklo_epi16(a, a);
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i low = blendHalfInk(_mm_unpacklo_epi32(pairs, pairs), _mm_unpacklo_epi8(d, zero));
        const __m128i high = blendHalfInk(_mm_unpackhi_epi32(pairs, pairs), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_packus_epi16(low, high));
    };
    // Eight coverages to a test: the gaps between glyphs are most of a line.
    for (; i + 8 <= count; i += 8, out += 32, coverage += 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, coverage, 8);
        if (eight == 0)
            continue;
        if (const auto low = static_cast<std::uint32_t>(eight); low != 0)
            blendInk(out, low);
        if (const auto high = static_cast<std::uint32_t>(eight >> 32); high != 0)
            blendInk(out + 16, high);
    }
    for (; i + 4 <= count; i += 4, out += 16, coverage += 4) {
        std::uint32_t four = 0;
        std::memcpy(&four, coverage, 4);
        if (four != 0)
            blendInk(out, four);
    }
#endif
    for (; i < count; ++i, out += 4, ++coverage)
        Surface::blendOver(out, color.r, color.g, color.b, multiply(*coverage, color.a));
}

void gatherSpan(std::uint8_t* out, const std::uint8_t* row, const int* offsets, int count)
{
    int i = 0;
#if defined(__SSE2__)
    // Four texels to one store: the pixels, not the texture, are what the copy waits on.
    for (; i + 4 <= count; i += 4, out += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), gatherFour(row, offsets + i));
#endif
    for (; i < count; ++i, out += 4)
        std::memcpy(out, row + offsets[i], 4);
}

void blendGatheredSpan(std::uint8_t* out, const std::uint8_t* row, const int* offsets, int count)
{
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= count; i += 4, out += 16)
        blendFourInto(out, gatherFour(row, offsets + i));
#endif
    for (; i < count; ++i, out += 4) {
        const std::uint8_t* texel = row + offsets[i];
        Surface::blendOver(out, texel[0], texel[1], texel[2], texel[3]);
    }
}

void tintSpan(std::uint8_t* pixels, int count, const Color3B& tint, std::uint8_t opacity)
{
    for (int i = 0; i < count; ++i, pixels += 4) {
        pixels[0] = multiply(pixels[0], tint.r);
        pixels[1] = multiply(pixels[1], tint.g);
        pixels[2] = multiply(pixels[2], tint.b);
        pixels[3] = multiply(pixels[3], opacity);
    }
}

} // namespace platform::detail
