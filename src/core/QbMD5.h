// The MD5 message digest of RFC 1321.
#pragma once

#include <cstdint>

// Incremental use: MD5Init, then MD5Update as often as needed, then MD5Final,
// which writes the 16-byte digest and clears the state. getMD5 does the three
// in one call. MD5Transform, MD5Encode and MD5Decode are the document's block
// step and its little-endian packing helpers.
class QbMD5 {
public:
    QbMD5() { MD5Init(); }

    void MD5Init();
    void MD5Update(const unsigned char* input, unsigned length);
    void MD5Final(unsigned char digest[16]);

    static void MD5Transform(std::uint32_t state[4], const unsigned char block[64]);
    static void MD5Encode(unsigned char* output, const std::uint32_t* input, unsigned length);
    static void MD5Decode(std::uint32_t* output, const unsigned char* input, unsigned length);

    // The digest of length bytes; a length of 0 or less is the empty input.
    static void getMD5(unsigned char* digest, const unsigned char* data, int length);

private:
    std::uint32_t m_state[4] {};
    std::uint32_t m_count[2] {}; // number of bits, modulo 2^64, low word first
    unsigned char m_buffer[64] {};
};
