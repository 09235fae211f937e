// The server request envelope: address, formatters, body encoding, account identity and the shared sender.
#include "core/QbBase64.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "platform/HttpClient.h"
#include "platform/HttpRequest.h"
#include "platform/HttpResponse.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sys/random.h>

std::string QbFunc::m_strDomain;

namespace {

constexpr int kBaseAddressRow = 366;

// One uniformly drawn index below `bound` from the kernel's random source; the
// password is the account's secret, so the C generator's guessable sequence is no use.
unsigned secureIndex(unsigned bound)
{
    // Reject the top values that would make the modulo uneven.
    const unsigned limit = 0xFFFFFFFFu - (0xFFFFFFFFu % bound);
    for (;;) {
        unsigned value = 0;
        ssize_t got = getrandom(&value, sizeof value, 0);
        if (got != static_cast<ssize_t>(sizeof value)) {
            // A kernel without the call: the library's device source, never the C generator.
            if (got < 0 && errno != EINTR)
                value = std::random_device()();
            else
                continue;
        }
        if (value < limit)
            return value % bound;
    }
}

} // namespace

std::string QbFunc::getUrlQB(int r)
{
    if (m_strDomain.size() <= 4)
        m_strDomain = getDataEnv(kBaseAddressRow);
    std::string path = getDataEnv(r);
    if (path.size() >= 4)
        path.resize(path.size() - 4);
    return m_strDomain + path;
}

std::string QbFunc::QbFormat(const char* format, ...)
{
    if (!format)
        return {};
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<std::size_t>(length));
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    }
    va_end(again);
    return text;
}

std::string QbFunc::formatChecked(std::string_view format, std::initializer_list<FormatArg> args)
{
    std::string text;
    text.reserve(format.size());
    auto next = args.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c != '%' || i + 1 == format.size()) {
            text += c;
            continue;
        }
        char kind = format[i + 1];
        if (kind == '%') {
            text += '%';
            ++i;
            continue;
        }
        // "%.Nf": a real with N decimals.
        int decimals = 6;
        std::size_t width = 1;
        if (kind == '.' && i + 3 < format.size() && format[i + 2] >= '0' && format[i + 2] <= '9'
            && format[i + 3] == 'f') {
            decimals = format[i + 2] - '0';
            kind = 'f';
            width = 3;
        }
        if (kind != 's' && kind != 'd' && kind != 'f') {
            text += c;
            continue;
        }
        // A placeholder without an argument of its kind leaves the whole text unfilled.
        if (next == args.end() || next->isText != (kind == 's') || next->isReal != (kind == 'f'))
            return std::string(format);
        if (kind == 'f') {
            char real[64];
            std::snprintf(real, sizeof real, "%.*f", decimals, next->real);
            text += real;
        } else {
            text += next->isText ? next->text : std::to_string(next->number);
        }
        ++next;
        i += width;
    }
    if (next != args.end())
        return std::string(format);
    return text;
}

int QbFunc::EncodeForHttp(const char* text, char** out)
{
    *out = nullptr;
    if (!text || !*text)
        return 0;
    QbBase64::QbBase64Encode(
        reinterpret_cast<const unsigned char*>(text), static_cast<unsigned>(std::strlen(text)), out);
    return *out ? static_cast<int>(std::strlen(*out)) : 0;
}

std::string QbFunc::encodeForHttp(std::string_view text)
{
    return QbBase64::encode(text);
}

bool QbFunc::chkQbIDPassEmail()
{
    setGString(StringSlot::AccountId, genQbID());
    bool changed = false;
    if (shQbEvn.getStringForKey("ARMY_PASS").empty()) {
        shQbEvn.setStringForKey("ARMY_PASS", getRandomPass(8).c_str());
        changed = true;
    }
    if (shQbEvn.getStringForKey("ARMY_EMAIL").empty()) {
        shQbEvn.setStringForKey("ARMY_EMAIL", getCommonEmail().c_str());
        changed = true;
    }
    // Unsaved, the identity still serves this run; the next start makes another.
    return !changed || shQbEvn.saveEnvData() == 1;
}

std::string QbFunc::genQbID()
{
    int serial = std::rand() % 999999 + 1;
    return getDateTimeQB() + QbFormat("%06d", serial);
}

std::string QbFunc::getRandomPass(int n)
{
    static constexpr char kCapitals[] = "ABCDEFGHJKMNPQRSTUVWYZ";
    static constexpr char kSmall[] = "abcdefghjkmnpqrstuvwyz";
    static constexpr unsigned kLetters = sizeof kCapitals - 1;
    static_assert(kLetters == 22 && sizeof kSmall - 1 == 22);
    if (n < 0)
        n = 0;
    if (n > 31)
        n = 31;
    std::string digits;
    for (int i = 0; i < n; ++i)
        digits += static_cast<char>('0' + secureIndex(10));
    char capital = kCapitals[secureIndex(kLetters)];
    char small = kSmall[secureIndex(kLetters)];
    return capital + digits + small;
}

std::string QbFunc::getCommonEmail()
{
    return "service@qbgame.example";
}

QbFunc::RequestBody& QbFunc::RequestBody::add(std::string_view text)
{
    if (!m_first)
        m_text += '^';
    m_first = false;
    m_text += clean(text);
    return *this;
}

QbFunc::RequestBody& QbFunc::RequestBody::add(long long n)
{
    return add(std::string_view(std::to_string(n)));
}

std::string QbFunc::RequestBody::clean(std::string_view text)
{
    std::string cleaned;
    cleaned.reserve(text.size());
    for (char c : text)
        if (c != '^')
            cleaned += c;
    return cleaned;
}

void QbFunc::sendRequest(const std::string& url, std::string_view body, const char* tag,
    platform::Ref* target, ReplyHandler handler, int connectTimeout)
{
    auto* request = new platform::HttpRequest();
    request->setRequestType(platform::HttpRequest::Type::Post);
    request->setUrl(url);
    request->setHeaders({ "Content-Type: application/json; charset=utf-8", "Expect:" });
    std::string encoded = encodeForHttp(body);
    request->setRequestData(encoded.data(), encoded.size());
    request->setTag(tag ? tag : "");
    request->setResponseCallback(target, std::move(handler));
    auto* client = platform::HttpClient::getInstance();
    client->setTimeoutForConnect(connectTimeout);
    client->setTimeoutForRead(30);
    client->sendImmediate(request);
    request->release();
}

QbFunc::Reply QbFunc::readReply(platform::HttpResponse* response, bool handToHome)
{
    if (!response || !response->isSucceed())
        return Reply {};
    const auto& data = response->getResponseData();
    Reply reply = readReplyBody(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    if (handToHome)
        handSpecialCode(reply);
    return reply;
}
