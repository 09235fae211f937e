// The keyed scrambler, the three-digit and local-save encodings, hex, URL and ASCII case functions.
#include "core/FieldList.h"
#include "core/QbBase64.h"
#include "core/QbFunc.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The key walk: byte p of the key, then p + 1, back to 0 after the last byte.
// The empty key acts as a single zero byte.
class KeyWalk {
public:
    explicit KeyWalk(int mode)
        : m_key(QbFunc::getScramblerKey(mode))
    {
    }
    unsigned char next()
    {
        if (m_key.empty())
            return 0;
        unsigned char byte = static_cast<unsigned char>(m_key[m_position]);
        m_position = m_position + 1 < m_key.size() ? m_position + 1 : 0;
        return byte;
    }

private:
    std::string_view m_key;
    std::size_t m_position = 0;
};

// out[i] = in[i] + sign * key byte for n bytes. The data files are large, so the
// key is laid out repeatedly in a block and added a block at a time (the plain
// loop over a block vectorises); the result is that of the byte-by-byte walk.
void addKey(const unsigned char* in, unsigned char* out, std::size_t n, int mode, bool subtract)
{
    std::string_view key = QbFunc::getScramblerKey(mode);
    if (key.empty()) {
        if (in != out)
            std::memmove(out, in, n);
        return;
    }
    constexpr std::size_t kBlock = 2048;
    unsigned char stream[kBlock + 128];
    std::size_t repeats = std::max<std::size_t>(1, kBlock / key.size());
    std::size_t streamLength = repeats * key.size();
    for (std::size_t r = 0; r < repeats; ++r)
        std::memcpy(stream + r * key.size(), key.data(), key.size());
    if (subtract)
        for (std::size_t i = 0; i < streamLength; ++i)
            stream[i] = static_cast<unsigned char>(-stream[i]);
    // In place (the data-file loader) the loop must not need an overlap check to vectorise.
    if (in == out) {
        for (std::size_t base = 0; base < n; base += streamLength) {
            std::size_t count = std::min(streamLength, n - base);
            unsigned char* block = out + base;
            for (std::size_t i = 0; i < count; ++i)
                block[i] = static_cast<unsigned char>(block[i] + stream[i]);
        }
        return;
    }
    for (std::size_t base = 0; base < n; base += streamLength) {
        std::size_t count = std::min(streamLength, n - base);
        for (std::size_t i = 0; i < count; ++i)
            out[base + i] = static_cast<unsigned char>(in[base + i] + stream[i]);
    }
}

// The ASCII case rule of toUpperQB and stricmpQB: only "a" to "z" change.
char upperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

char* copyToMalloc(const std::string& text)
{
    char* buffer = static_cast<char*>(std::calloc(text.size() + 1, 1));
    if (buffer != nullptr)
        std::memcpy(buffer, text.data(), text.size());
    return buffer;
}

} // namespace

void QbFunc::Encode(const char* in, char* out, int n, int mode)
{
    if (n <= 0)
        return;
    addKey(reinterpret_cast<const unsigned char*>(in), reinterpret_cast<unsigned char*>(out), n, mode, true);
}

void QbFunc::Decode(const char* in, char* out, int n, int mode)
{
    if (n <= 0)
        return;
    addKey(reinterpret_cast<const unsigned char*>(in), reinterpret_cast<unsigned char*>(out), n, mode, false);
}

std::string QbFunc::scramble(std::string_view bytes, int mode)
{
    std::string out(bytes.size(), '\0');
    addKey(reinterpret_cast<const unsigned char*>(bytes.data()), reinterpret_cast<unsigned char*>(out.data()),
        bytes.size(), mode, true);
    return out;
}

std::string QbFunc::unscramble(std::string_view bytes, int mode)
{
    std::string out(bytes.size(), '\0');
    addKey(reinterpret_cast<const unsigned char*>(bytes.data()), reinterpret_cast<unsigned char*>(out.data()),
        bytes.size(), mode, false);
    return out;
}

std::string QbFunc::Encode2(const char* text, int mode)
{
    std::string digits;
    if (text == nullptr)
        return digits;
    std::size_t length = std::strlen(text);
    digits.reserve(length * 3);
    KeyWalk key(mode);
    for (std::size_t i = 0; i < length; ++i) {
        int value = int(static_cast<signed char>(text[i])) - int(static_cast<signed char>(key.next())) + 256;
        char group[4];
        std::snprintf(group, sizeof group, "%03d", value);
        digits.append(group, 3);
    }
    return digits;
}

std::string QbFunc::Decode2(const char* digits, int mode)
{
    std::string bytes;
    if (digits == nullptr)
        return bytes;
    std::string_view text(digits);
    bytes.reserve(text.size() / 3);
    KeyWalk key(mode);
    for (std::size_t i = 0; i + 3 <= text.size(); i += 3) {
        int value = FieldList::toInt(text.substr(i, 3));
        bytes.push_back(static_cast<char>(static_cast<unsigned char>(key.next() + value)));
    }
    return bytes;
}

std::string QbFunc::encodeForLocal(std::string_view text)
{
    std::string inner = QbBase64::encode(text);
    return QbBase64::encode(Encode2(inner.c_str(), 3));
}

std::optional<std::string> QbFunc::decodeForLocal(std::string_view text)
{
    std::optional<std::string> digits = QbBase64::decode(text);
    if (!digits)
        return std::nullopt;
    // Decode2 reads a zero-terminated text, as the encoder wrote one.
    std::string inner = Decode2(digits->c_str(), 3);
    return QbBase64::decode(inner);
}

int QbFunc::EncodeForLocal(const char* text, char** out)
{
    std::string encoded = encodeForLocal(text ? text : "");
    *out = copyToMalloc(encoded);
    return *out ? static_cast<int>(encoded.size()) : 0;
}

int QbFunc::DecodeForLocal(const char* text, char* dst)
{
    std::optional<std::string> decoded = decodeForLocal(text ? text : "");
    if (!decoded) {
        dst[0] = '\0';
        return 0;
    }
    // Each of the three steps shrinks the text, so strlen(text) + 1 bytes hold it.
    std::memcpy(dst, decoded->c_str(), decoded->size() + 1);
    return static_cast<int>(decoded->size());
}

std::string QbFunc::encodeForHttp2(std::string_view text)
{
    return QbBase64::encode(scramble(text, 3));
}

std::optional<std::string> QbFunc::decodeForHttp2(std::string_view text)
{
    std::optional<std::string> bytes = QbBase64::decode(text);
    if (!bytes)
        return std::nullopt;
    return unscramble(*bytes, 3);
}

int QbFunc::EncodeForHttp2(const char* text, char** out)
{
    std::string scrambled = scramble(text ? text : "", 3);
    return QbBase64::QbBase64Encode(reinterpret_cast<const unsigned char*>(scrambled.data()),
        static_cast<unsigned>(scrambled.size()), out);
}

int QbFunc::DecodeForHttp2(const char* text, char* dst)
{
    std::optional<std::string> bytes = decodeForHttp2(text ? text : "");
    if (!bytes)
        return 0;
    std::memcpy(dst, bytes->data(), bytes->size());
    return static_cast<int>(bytes->size());
}

unsigned char QbFunc::ToHex(unsigned char v)
{
    return static_cast<unsigned char>(v > 9 ? v + 55 : v + 48);
}

unsigned char QbFunc::FromHex(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c - 55);
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 87);
    return static_cast<unsigned char>(c - 48);
}

std::string QbFunc::UrlEncode(const std::string& s)
{
    std::string out;
    out.reserve(s.size() * 3);
    for (unsigned char c : s) {
        bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-'
            || c == '.' || c == '_' || c == '~';
        if (plain)
            out += static_cast<char>(c);
        else if (c == ' ')
            out += '+';
        else {
            out += '%';
            out += static_cast<char>(ToHex(c >> 4));
            out += static_cast<char>(ToHex(c & 15));
        }
    }
    return out;
}

std::string QbFunc::UrlDecode(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+')
            out += ' ';
        else if (s[i] == '%' && i + 2 < s.size()) {
            unsigned char high = FromHex(static_cast<unsigned char>(s[i + 1]));
            unsigned char low = FromHex(static_cast<unsigned char>(s[i + 2]));
            out += static_cast<char>(static_cast<unsigned char>(high * 16 + low));
            i += 2;
        } else
            out += s[i];
    }
    return out;
}

void QbFunc::toUpperQB(const char* in, char* out, int len)
{
    for (int i = 0; i < len; ++i)
        out[i] = upperAscii(in[i]);
}

void QbFunc::toLowerQB(const char* in, char* out, int len)
{
    for (int i = 0; i < len; ++i)
        out[i] = (in[i] >= 'A' && in[i] <= 'Z') ? static_cast<char>(in[i] + 32) : in[i];
}

int QbFunc::stricmpQB(const char* a, const char* b)
{
    std::string_view left = a ? a : "";
    std::string_view right = b ? b : "";
    if (left.size() != right.size())
        return 1;
    for (std::size_t i = 0; i < left.size(); ++i)
        if (upperAscii(left[i]) != upperAscii(right[i]))
            return 1;
    return 0;
}
