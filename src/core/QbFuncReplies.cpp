// Taking a server reply apart: Base64 body, "^" fields, the result code and the special codes.
// Kept free of the engine so the fuzz target can build it alone.
#include "core/QbBase64.h"
#include "core/QbFunc.h"
#include "core/QbHomeNotice.h"

#include <cstring>

namespace {

QbHomeNotice* s_homeNotice = nullptr;

} // namespace

int QbFunc::DecodeForHttp(char* text, char* dst)
{
    if (!text || !dst)
        return 0;
    std::optional<std::string> decoded = QbBase64::decode(text);
    if (!decoded)
        return 0;
    // Bytes up to the first zero; the decoding is never longer than 3/4 of the text,
    // which the caller's buffer holds.
    std::size_t length = strnlen(decoded->data(), decoded->size());
    std::memcpy(dst, decoded->data(), length);
    dst[length] = '\0';
    return static_cast<int>(decoded->size());
}

std::optional<std::string> QbFunc::decodeForHttp(std::string_view base64)
{
    std::optional<std::string> decoded = QbBase64::decode(base64);
    if (!decoded)
        return std::nullopt;
    // The reply text ends at its first zero byte, as the buffer form reads it.
    std::size_t end = decoded->find('\0');
    if (end != std::string::npos)
        decoded->resize(end);
    return decoded;
}

QbFunc::Reply QbFunc::readReplyText(std::string_view decoded)
{
    Reply reply;
    // As the shared splitter: one empty last field is dropped.
    reply.fields = FieldList(decoded, '^', FieldList::EmptyLast::Drop);
    if (reply.fields.size() < 2)
        return reply;
    // The code is read as atoi reads it: leading white space, a sign, digits. But a first
    // field with no digits there is not a result code (atoi would give 0): an undecodable
    // body turned to noise must not pass as the 0 of success.
    const std::string first = reply.fields.text(0);
    std::size_t digit = 0;
    while (digit < first.size() && (first[digit] == ' ' || (first[digit] >= '\t' && first[digit] <= '\r')))
        ++digit;
    if (digit < first.size() && (first[digit] == '-' || first[digit] == '+'))
        ++digit;
    if (digit >= first.size() || first[digit] < '0' || first[digit] > '9')
        return reply;
    reply.readable = true;
    reply.code = reply.fields.number(0);
    switch (reply.code) {
    case 0:
        reply.kind = ReplyKind::Success;
        break;
    case 9136:
    case 8055:
        reply.kind = ReplyKind::Relogin;
        break;
    case 9133:
    case 9134:
        reply.kind = ReplyKind::Resync;
        break;
    default:
        reply.kind = reply.code > 7999 ? ReplyKind::Refused : ReplyKind::Failed;
        break;
    }
    return reply;
}

QbFunc::Reply QbFunc::readReplyBody(std::string_view base64Body)
{
    std::optional<std::string> decoded = decodeForHttp(base64Body);
    if (!decoded)
        return Reply {};
    return readReplyText(*decoded);
}

bool QbFunc::handSpecialCode(const Reply& reply)
{
    if (reply.kind != ReplyKind::Relogin && reply.kind != ReplyKind::Resync)
        return false;
    if (reply.kind == ReplyKind::Relogin)
        toRelogin(reply.code);
    else if (s_homeNotice)
        s_homeNotice->needSync(reply.code);
    return true;
}

void QbFunc::setHomeNotice(QbHomeNotice* notice)
{
    s_homeNotice = notice;
}

QbHomeNotice* QbFunc::getHomeNotice()
{
    return s_homeNotice;
}
