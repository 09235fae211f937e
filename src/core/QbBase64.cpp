// Base64 encoding and decoding, with bounded writers under the buffer forms.
#include "core/QbBase64.h"

#include <array>
#include <cstdint>
#include <cstdlib>

// Converts between bytes and Base64 text through two internal workers, encodeInto and decodeInto,
// on which the public forms are built. The public forms differ in who owns the buffer and in how
// size and failure are reported. encodeInto trusts the caller's room and ends with a zero, while
// decodeInto is given a capacity and stops storing there. Both directions rely on the same 64
// characters, spelled out here and again in makeDecodeTable, so the two copies must stay equal.
const char qb_alphabet[65] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

namespace {

// Digit values run from 0 to 63, so 0xFF cannot be mistaken for one.
constexpr unsigned char kNotInAlphabet = 0xFF;

// Digit value of each byte, or kNotInAlphabet; made from the same alphabet.
constexpr std::array<unsigned char, 256> makeDecodeTable()
{
    std::array<unsigned char, 256> table {};
    for (auto& entry : table)
        entry = kNotInAlphabet;
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<unsigned char>(i);
    return table;
}
constexpr std::array<unsigned char, 256> kDecodeTable = makeDecodeTable();

// Writes the encoding of n bytes and a terminator; out has encodedSize(n) + 1 bytes.
void encodeInto(const unsigned char* data, std::size_t n, char* out)
{
    // Testing i + 3 against n, not i against n - 3, keeps the unsigned arithmetic from wrapping
    // when n is below 3. Bytes 1, 2, 3 give the digits 0, 16, 8, 3, which is "AQID".
    std::size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        std::uint32_t group
            = (std::uint32_t(data[i]) << 16) | (std::uint32_t(data[i + 1]) << 8) | data[i + 2];
        *out++ = qb_alphabet[(group >> 18) & 63];
        *out++ = qb_alphabet[(group >> 12) & 63];
        *out++ = qb_alphabet[(group >> 6) & 63];
        *out++ = qb_alphabet[group & 63];
    }
    std::size_t rest = n - i;
    if (rest > 0) {
        // The missing bytes count as zero bits: a single byte 1 gives the digits 0 and 16, so
        // "AQ==".
        std::uint32_t group = std::uint32_t(data[i]) << 16;
        if (rest == 2)
            group |= std::uint32_t(data[i + 1]) << 8;
        *out++ = qb_alphabet[(group >> 18) & 63];
        *out++ = qb_alphabet[(group >> 12) & 63];
        *out++ = rest == 2 ? qb_alphabet[(group >> 6) & 63] : '=';
        *out++ = '=';
    }
    *out = '\0';
}

// Decodes into out, which holds at least capacity bytes, never writing past it.
// Returns false in the failure case; *written counts the bytes written anyway.
bool decodeInto(
    const unsigned char* text, std::size_t n, unsigned char* out, std::size_t capacity, std::size_t* written)
{
    std::size_t count = 0;
    std::uint32_t accumulator = 0;
    int inGroup = 0;
    // Surplus bytes are dropped, so count never exceeds capacity.
    auto put = [&](std::uint32_t byte) {
        if (count < capacity)
            out[count++] = static_cast<unsigned char>(byte);
    };
    bool ok = true;
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] == '=') {
            if (inGroup == 1)
                ok = false;
            else if (inGroup == 2)
                put(accumulator >> 4);
            else if (inGroup == 3) {
                // Three digits hold 18 bits, the low 2 being padding: "AQI=" gives 1032, so 1032
                // >> 10 is 1 and 258 & 0xFF is 2.
                put(accumulator >> 10);
                put((accumulator >> 2) & 0xFF);
            }
            break;
        }
        unsigned char value = kDecodeTable[text[i]];
        // A skipped byte does not count towards the group, so line breaks may fall inside one.
        if (value == kNotInAlphabet)
            continue;
        accumulator = (accumulator << 6) | value;
        if (++inGroup == 4) {
            put(accumulator >> 16);
            put((accumulator >> 8) & 0xFF);
            put(accumulator & 0xFF);
            accumulator = 0;
            inGroup = 0;
        }
    }
    *written = count;
    return ok;
}

} // namespace

int QbBase64::QbBase64Encode(const unsigned char* data, unsigned n, char** out)
{
    // This is the allocation, not the text length: n = 3 gives 9 for 4 characters and their
    // terminator.
    int size = static_cast<int>((n / 3 * 12 + 12) / 3 + 1);
    *out = static_cast<char*>(std::calloc(size, 1));
    if (*out != nullptr)
        encodeInto(data, n, *out);
    return size;
}

void QbBase64::QbBase64EncodeP(const unsigned char* data, unsigned n, char* buf)
{
    encodeInto(data, n, buf);
}

int QbBase64::QbBase64Encode2(const unsigned char* data, unsigned n, char* buf)
{
    encodeInto(data, n, buf);
    return static_cast<int>((4 * n) / 3 + (n % 3 != 0 ? 4 : 0));
}

int QbBase64::QbBase64Decode(const unsigned char* text, unsigned n, unsigned char** out)
{
    // n*3/4 + 1 bytes, with room for a terminator after the decoded bytes.
    std::size_t size = std::size_t(n) * 3 / 4 + 1;
    *out = static_cast<unsigned char*>(std::calloc(size, 1));
    // An empty decoding returns 0 as well; only *out, null or not, tells it from a failure.
    if (*out == nullptr)
        return 0;
    std::size_t written = 0;
    // Passing size - 1 keeps the last zeroed byte as terminator.
    if (!decodeInto(text, n, *out, size - 1, &written)) {
        std::free(*out);
        *out = nullptr;
        return 0;
    }
    return static_cast<int>(written);
}

int QbBase64::QbBase64DecodeP(const unsigned char* text, unsigned n, unsigned char* buf, unsigned* outLen)
{
    std::size_t written = 0;
    bool ok = decodeInto(text, n, buf, decodedCapacity(n), &written);
    *outLen = static_cast<unsigned>(written);
    return ok ? 0 : 1;
}

std::string QbBase64::encode(std::string_view bytes)
{
    // encodeInto writes a terminator, so the string is made one longer and the extra character is
    // removed afterwards.
    std::string text(encodedSize(bytes.size()) + 1, '\0');
    encodeInto(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), text.data());
    text.pop_back();
    return text;
}

std::optional<std::string> QbBase64::decode(std::string_view text)
{
    std::string bytes(decodedCapacity(text.size()), '\0');
    std::size_t written = 0;
    if (!decodeInto(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
            reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), &written))
        return std::nullopt;
    // The buffer was sized for the largest result, so the unused tail is cut off.
    bytes.resize(written);
    return bytes;
}
