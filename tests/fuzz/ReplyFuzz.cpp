// Fuzz target: taking a server reply apart must hold on any body, never reading out of bounds.
#include "core/QbBase64.h"
#include "core/QbFunc.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void checkReply(const QbFunc::Reply& reply)
{
    if (!reply.readable) {
        require(reply.kind == QbFunc::ReplyKind::Failed);
        return;
    }
    require(reply.fields.size() >= 2);
    switch (reply.kind) {
    case QbFunc::ReplyKind::Success:
        require(reply.code == 0);
        break;
    case QbFunc::ReplyKind::Relogin:
        require(reply.code == 9136 || reply.code == 8055);
        break;
    case QbFunc::ReplyKind::Resync:
        require(reply.code == 9133 || reply.code == 9134);
        break;
    case QbFunc::ReplyKind::Refused:
        require(reply.code > 7999);
        break;
    case QbFunc::ReplyKind::Failed:
        break;
    }
    // Every index reads, in range or not.
    for (std::size_t i = 0; i < reply.fields.size() + 2; ++i) {
        (void)reply.fields.text(i);
        (void)reply.fields.number(i);
    }
    (void)reply.message();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);

    // The bytes as a reply body (Base64 as the server sends it) and as decoded text.
    checkReply(QbFunc::readReplyBody(input));
    checkReply(QbFunc::readReplyText(input));

    // The buffer form with the room its callers give: one byte more than the text.
    std::string text(input.substr(0, input.find('\0')));
    std::vector<char> dst(text.size() + 1, '\0');
    int decoded = QbFunc::DecodeForHttp(text.data(), dst.data());
    require(decoded >= 0 && static_cast<std::size_t>(decoded) <= text.size());
    require(std::strlen(dst.data()) <= static_cast<std::size_t>(decoded));

    // A text encoded as the requests are reads back with its fields intact.
    auto back = QbFunc::decodeForHttp(QbBase64::encode(text));
    require(back && *back == text);
    return 0;
}
