// Fuzz target: the local save decoding, the three-digit decoding and the keyed body decoding on any text.
#include "core/QbBase64.h"
#include "core/QbFunc.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The buffer forms read zero-terminated texts, so the input ends at its first zero.
    std::string text(reinterpret_cast<const char*>(data), size);
    text.resize(std::strlen(text.c_str()));

    // The room the settings store gives: the stored text's length plus a terminator.
    auto dst = std::make_unique<char[]>(text.size() + 1);
    int length = QbFunc::DecodeForLocal(text.c_str(), dst.get());
    std::optional<std::string> decoded = QbFunc::decodeForLocal(text);
    if (length < 0 || static_cast<std::size_t>(length) > text.size())
        std::abort();
    if (decoded
        && (decoded->size() != static_cast<std::size_t>(length)
            || std::memcmp(dst.get(), decoded->c_str(), decoded->size() + 1) != 0))
        std::abort();

    for (int mode : { 0, 3 }) {
        std::string bytes = QbFunc::Decode2(text.c_str(), mode);
        if (bytes.size() != text.size() / 3)
            std::abort();
    }

    auto body = std::make_unique<char[]>(QbBase64::decodedCapacity(text.size()) + 1);
    int n = QbFunc::DecodeForHttp2(text.c_str(), body.get());
    if (n < 0 || static_cast<std::size_t>(n) > QbBase64::decodedCapacity(text.size()))
        std::abort();

    // Whatever text goes in, the encodings give it back.
    if (QbFunc::decodeForLocal(QbFunc::encodeForLocal(text)) != text)
        std::abort();
    if (QbFunc::Decode2(QbFunc::Encode2(text.c_str(), 3).c_str(), 3) != text)
        std::abort();
    return 0;
}
