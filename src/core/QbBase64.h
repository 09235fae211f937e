// Base64 of RFC 4648 (standard alphabet, "=" padding, no line breaks).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The 64 characters of the standard alphabet and a terminating zero.
extern const char qb_alphabet[65];

// Encoding takes groups of three bytes to four characters; a last group of one
// byte ends in "==", of two bytes in "=".
//
// Decoding skips every byte outside the alphabet, stops at the first "=", and
// fails only when "=" comes after a single character of a group; at the end of
// the input without "=" the characters of an incomplete group are dropped.
//
// Buffers that the game's forms allocate come from malloc and are zero-filled;
// the caller releases them with free(). The forms that write into a buffer the
// caller gives need room for it as stated; new code uses the std::string forms,
// which cannot overrun.
class QbBase64 {
public:
    // Allocates 4*(n/3) + 5 zero-filled bytes in *out, writes the text and its
    // terminator there, and returns that size (also when the allocation failed,
    // which leaves *out null).
    static int QbBase64Encode(const unsigned char* data, unsigned n, char** out);
    // buf needs encodedSize(n) + 1 bytes.
    static void QbBase64EncodeP(const unsigned char* data, unsigned n, char* buf);
    // As QbBase64EncodeP; returns (4*n)/3, plus 4 when n is not a multiple of 3.
    static int QbBase64Encode2(const unsigned char* data, unsigned n, char* buf);

    // Allocates n*3/4 + 1 zero-filled bytes in *out and returns the number of
    // bytes decoded; on failure frees them, sets *out to null and returns 0.
    static int QbBase64Decode(const unsigned char* text, unsigned n, unsigned char** out);
    // buf needs n*3/4 bytes. Returns 0, or 1 on failure with *outLen holding the
    // bytes decoded before it.
    static int QbBase64DecodeP(const unsigned char* text, unsigned n, unsigned char* buf, unsigned* outLen);

    // Bounded forms.
    [[nodiscard]] static std::string encode(std::string_view bytes);
    // nullopt in the failure case.
    [[nodiscard]] static std::optional<std::string> decode(std::string_view text);

    [[nodiscard]] static std::size_t encodedSize(std::size_t n) { return (n + 2) / 3 * 4; }
    // Room enough for the decoding of n input bytes, whatever they are.
    [[nodiscard]] static std::size_t decodedCapacity(std::size_t n) { return n / 4 * 3 + (n % 4) * 3 / 4; }
};
