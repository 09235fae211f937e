// Character checks of typed texts, the formatted-length query and two text replacements.
#include "core/QbFunc.h"

#include <cstdio>
#include <cstring>

namespace {

bool inRange(unsigned char c, unsigned char low, unsigned char high)
{
    return c >= low && c <= high;
}

// ASCII punctuation that names and passwords may not hold: all of it but , = ~.
bool isRefusedPunctuation(unsigned char c)
{
    return inRange(c, 0x21, 0x2B) || inRange(c, 0x2D, 0x2F) || inRange(c, 0x3A, 0x3C)
        || inRange(c, 0x3E, 0x40) || inRange(c, 0x5B, 0x60) || inRange(c, 0x7B, 0x7D);
}

} // namespace

bool QbFunc::isEmail(const char* text)
{
    if (!text)
        return false;
    const char* at = std::strchr(text, '@');
    if (!at || at == text)
        return false;
    const char* dot = std::strchr(at + 1, '.');
    return dot && dot[1] != '\0';
}

bool QbFunc::isCanInput(const char* text)
{
    if (!text)
        return true;
    for (const char* p = text; *p; ++p) {
        auto c = static_cast<unsigned char>(*p);
        bool allowed = inRange(c, 0x2C, 0x2E) || inRange(c, '0', '9') || c == '=' || inRange(c, 0x40, 0x5A)
            || c == '_' || inRange(c, 'a', 'z') || c == '~';
        if (!allowed)
            return false;
    }
    return true;
}

bool QbFunc::isCanInput2(const char* text)
{
    if (!text)
        return true;
    for (const char* p = text; *p; ++p)
        if (isRefusedPunctuation(static_cast<unsigned char>(*p)))
            return false;
    return true;
}

bool QbFunc::isCanInput3(const char* text)
{
    if (!text)
        return true;
    for (const char* p = text; *p; ++p) {
        auto c = static_cast<unsigned char>(*p);
        if (c != '.' && c != '@' && isRefusedPunctuation(c))
            return false;
    }
    return true;
}

int QbFunc::vscprintfQb(const char* format, va_list args)
{
    if (!format)
        return 0;
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    return length;
}

std::string QbFunc::replaceStrQb(const char* text, const char* from, const char* to)
{
    std::string result = text ? text : "";
    std::string_view pattern = from ? from : "";
    std::string_view replacement = to ? to : "";
    if (pattern.empty())
        return result;
    std::size_t position = 0;
    while (position <= result.size()) {
        std::size_t match = result.find(pattern, position);
        if (match == std::string::npos)
            break;
        result.replace(match, pattern.size(), replacement);
        // Resume length(from) - 1 bytes before the end of the inserted text; never before
        // the start, which a short replacement of a long pattern would otherwise ask for.
        long long next = static_cast<long long>(match) + static_cast<long long>(replacement.size()) + 1
            - static_cast<long long>(pattern.size());
        position = next > 0 ? static_cast<std::size_t>(next) : 0;
    }
    return result;
}

std::string QbFunc::replaceDeli(const char* text, char ch)
{
    std::string result;
    if (!text)
        return result;
    std::size_t length = std::strlen(text);
    result.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            // A three-byte character goes over whole; one cut off by the end only as far as it goes.
            std::size_t end = i + 3 < length ? i + 3 : length;
            result.append(text + i, end - i);
            i = end - 1;
            continue;
        }
        bool replaced = inRange(c, 0x21, 0x2D) || c == 0x2F || inRange(c, 0x3A, 0x3C) || c == 0x3E
            || c == 0x3F || c == 0x5C || inRange(c, 0x5E, 0x60) || inRange(c, 0x7B, 0x7D);
        result += replaced ? ch : static_cast<char>(c);
    }
    return result;
}
