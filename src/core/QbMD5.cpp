// MD5: the four rounds of RFC 1321 over 64-byte blocks.
#include "core/QbMD5.h"

#include <cstring>

namespace {

constexpr std::uint32_t rotl(std::uint32_t x, int n)
{
    // n must be 1 to 31, since a shift by 32 is undefined; the step table uses 4 to 23.
    return (x << n) | (x >> (32 - n));
}
constexpr std::uint32_t F(std::uint32_t x, std::uint32_t y, std::uint32_t z)
{
    // Bitwise choice: where x has a 1 the bit comes from y, elsewhere from z.
    return (x & y) | (~x & z);
}
constexpr std::uint32_t G(std::uint32_t x, std::uint32_t y, std::uint32_t z)
{
    // The same choice with z as the selector between x and y.
    return (x & z) | (y & ~z);
}
constexpr std::uint32_t H(std::uint32_t x, std::uint32_t y, std::uint32_t z)
{
    return x ^ y ^ z;
}
constexpr std::uint32_t I(std::uint32_t x, std::uint32_t y, std::uint32_t z)
{
    return y ^ (x | ~z);
}

// Per step: the message word, the shift, and the sine-derived constant.
struct Step {
    unsigned char word;
    unsigned char shift;
    std::uint32_t constant;
};

// Sixteen rows per round, in execution order, so the order must not change. Each round uses every
// message word once: the second starts at word 1 and steps by 5 modulo 16 (1, 6, 11, 0), the third
// at 5 by 3, the fourth at 0 by 7.
constexpr Step kSteps[64] = {
    { 0, 7, 0xd76aa478 },
    { 1, 12, 0xe8c7b756 },
    { 2, 17, 0x242070db },
    { 3, 22, 0xc1bdceee },
    { 4, 7, 0xf57c0faf },
    { 5, 12, 0x4787c62a },
    { 6, 17, 0xa8304613 },
    { 7, 22, 0xfd469501 },
    { 8, 7, 0x698098d8 },
    { 9, 12, 0x8b44f7af },
    { 10, 17, 0xffff5bb1 },
    { 11, 22, 0x895cd7be },
    { 12, 7, 0x6b901122 },
    { 13, 12, 0xfd987193 },
    { 14, 17, 0xa679438e },
    { 15, 22, 0x49b40821 },
    { 1, 5, 0xf61e2562 },
    { 6, 9, 0xc040b340 },
    { 11, 14, 0x265e5a51 },
    { 0, 20, 0xe9b6c7aa },
    { 5, 5, 0xd62f105d },
    { 10, 9, 0x02441453 },
    { 15, 14, 0xd8a1e681 },
    { 4, 20, 0xe7d3fbc8 },
    { 9, 5, 0x21e1cde6 },
    { 14, 9, 0xc33707d6 },
    { 3, 14, 0xf4d50d87 },
    { 8, 20, 0x455a14ed },
    { 13, 5, 0xa9e3e905 },
    { 2, 9, 0xfcefa3f8 },
    { 7, 14, 0x676f02d9 },
    { 12, 20, 0x8d2a4c8a },
    { 5, 4, 0xfffa3942 },
    { 8, 11, 0x8771f681 },
    { 11, 16, 0x6d9d6122 },
    { 14, 23, 0xfde5380c },
    { 1, 4, 0xa4beea44 },
    { 4, 11, 0x4bdecfa9 },
    { 7, 16, 0xf6bb4b60 },
    { 10, 23, 0xbebfbc70 },
    { 13, 4, 0x289b7ec6 },
    { 0, 11, 0xeaa127fa },
    { 3, 16, 0xd4ef3085 },
    { 6, 23, 0x04881d05 },
    { 9, 4, 0xd9d4d039 },
    { 12, 11, 0xe6db99e5 },
    { 15, 16, 0x1fa27cf8 },
    { 2, 23, 0xc4ac5665 },
    { 0, 6, 0xf4292244 },
    { 7, 10, 0x432aff97 },
    { 14, 15, 0xab9423a7 },
    { 5, 21, 0xfc93a039 },
    { 12, 6, 0x655b59c3 },
    { 3, 10, 0x8f0ccc92 },
    { 10, 15, 0xffeff47d },
    { 1, 21, 0x85845dd1 },
    { 8, 6, 0x6fa87e4f },
    { 15, 10, 0xfe2ce6e0 },
    { 6, 15, 0xa3014314 },
    { 13, 21, 0x4e0811a1 },
    { 4, 6, 0xf7537e82 },
    { 11, 10, 0xbd3af235 },
    { 2, 15, 0x2ad7d2bb },
    { 9, 21, 0xeb86d391 },
};

// The remaining 63 bytes are zero. MD5Final takes 1 to 64 bytes from here, so the array covers the
// longest padding.
const unsigned char kPadding[64] = { 0x80 };

} // namespace

void QbMD5::MD5Init()
{
    m_count[0] = m_count[1] = 0;
    m_state[0] = 0x67452301;
    m_state[1] = 0xefcdab89;
    m_state[2] = 0x98badcfe;
    m_state[3] = 0x10325476;
    std::memset(m_buffer, 0, sizeof m_buffer);
}

void QbMD5::MD5Update(const unsigned char* input, unsigned length)
{
    // Bits divided by 8, modulo 64, give the fill level of m_buffer. It must be read before the
    // count is advanced.
    unsigned index = (m_count[0] >> 3) & 0x3F;
    std::uint32_t bits = std::uint32_t(length) << 3;
    m_count[0] += bits;
    // A sum smaller than what was added means the low word wrapped, so one is carried.
    if (m_count[0] < bits)
        ++m_count[1];
    // These are the three bits lost in the shift by 3: a length of 0x20000000 adds 0 to the low
    // word and 1 to the high word.
    m_count[1] += std::uint32_t(length) >> 29;

    unsigned partLength = 64 - index;
    unsigned i = 0;
    // With 10 bytes buffered and 150 arriving, 54 complete the buffer, 64 are transformed straight
    // from the input, and the last 32 are kept for the next call.
    if (length >= partLength) {
        std::memcpy(&m_buffer[index], input, partLength);
        MD5Transform(m_state, m_buffer);
        for (i = partLength; i + 63 < length; i += 64)
            MD5Transform(m_state, &input[i]);
        // The buffered block is used up, so the tail has to start at the front of the buffer.
        index = 0;
    }
    if (length > i)
        std::memcpy(&m_buffer[index], &input[i], length - i);
}

void QbMD5::MD5Final(unsigned char digest[16])
{
    unsigned char bits[8];
    // The message length is saved first because the padding updates below also advance m_count.
    MD5Encode(bits, m_count, 8);
    unsigned index = (m_count[0] >> 3) & 0x3F;
    // Pads to 56 modulo 64, leaving 8 bytes for the length. A fill of 3 takes 53 bytes; a fill of
    // 60 takes 60 and runs into a second block.
    unsigned padLength = index < 56 ? 56 - index : 120 - index;
    MD5Update(kPadding, padLength);
    // These 8 bytes complete the last block, so its transform runs before the state is written
    // out.
    MD5Update(bits, 8);
    MD5Encode(digest, m_state, 16);
    MD5Init();
}

void QbMD5::MD5Transform(std::uint32_t state[4], const unsigned char block[64])
{
    std::uint32_t x[16];
    MD5Decode(x, block, 64);
    // The rounds work on copies, because the old state is needed for the additions at the end.
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f;
        switch (i / 16) {
        case 0:
            f = F(b, c, d);
            break;
        case 1:
            f = G(b, c, d);
            break;
        case 2:
            f = H(b, c, d);
            break;
        default:
            f = I(b, c, d);
            break;
        }
        // Unsigned sums wrap modulo 2^32, as the algorithm requires. The new value needs all four
        // old registers, so it is computed before they shift along.
        std::uint32_t next = b + rotl(a + f + x[kSteps[i].word] + kSteps[i].constant, kSteps[i].shift);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

// length is in bytes and must be a multiple of 4. The low byte goes first on any host: 0x12345678
// is written as 78 56 34 12.
void QbMD5::MD5Encode(unsigned char* output, const std::uint32_t* input, unsigned length)
{
    for (unsigned i = 0, j = 0; j < length; ++i, j += 4) {
        output[j] = static_cast<unsigned char>(input[i] & 0xFF);
        output[j + 1] = static_cast<unsigned char>((input[i] >> 8) & 0xFF);
        output[j + 2] = static_cast<unsigned char>((input[i] >> 16) & 0xFF);
        output[j + 3] = static_cast<unsigned char>((input[i] >> 24) & 0xFF);
    }
}

void QbMD5::MD5Decode(std::uint32_t* output, const unsigned char* input, unsigned length)
{
    for (unsigned i = 0, j = 0; j < length; ++i, j += 4)
        output[i] = std::uint32_t(input[j]) | (std::uint32_t(input[j + 1]) << 8)
            | (std::uint32_t(input[j + 2]) << 16) | (std::uint32_t(input[j + 3]) << 24);
}

void QbMD5::getMD5(unsigned char* digest, const unsigned char* data, int length)
{
    QbMD5 md5;
    // For an empty input data is not touched, so it may be null; the constructor has already set
    // the starting state.
    if (length > 0)
        md5.MD5Update(data, static_cast<unsigned>(length));
    md5.MD5Final(digest);
}
