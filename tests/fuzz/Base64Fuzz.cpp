// Fuzz target: Base64 decoding of any bytes stays within its buffers and agrees across its forms.
#include "core/QbBase64.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<std::string> decoded = QbBase64::decode(text);

    unsigned char* out = nullptr;
    int length = QbBase64::QbBase64Decode(data, static_cast<unsigned>(size), &out);
    if (decoded.has_value() != (out != nullptr))
        std::abort();
    if (out != nullptr) {
        if (static_cast<std::size_t>(length) != decoded->size()
            || std::memcmp(out, decoded->data(), length) != 0)
            std::abort();
        // The buffer holds a terminator after the decoded bytes.
        if (out[length] != 0)
            std::abort();
    }
    std::free(out);

    // The caller's buffer of exactly the stated room.
    std::vector<unsigned char> buffer(QbBase64::decodedCapacity(size));
    unsigned got = 0;
    int failed = QbBase64::QbBase64DecodeP(data, static_cast<unsigned>(size), buffer.data(), &got);
    if ((failed == 0) != decoded.has_value() || got > buffer.size())
        std::abort();

    // What decodes, encodes to a text that decodes to the same bytes again.
    if (decoded && QbBase64::decode(QbBase64::encode(*decoded)) != decoded)
        std::abort();
    return 0;
}
