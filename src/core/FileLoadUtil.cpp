// Data files: read through the file utilities, unscrambled with mode 2, cleaned of CR and 0xFF bytes.
#include "core/FileLoadUtil.h"

#include "core/QbFunc.h"
#include "core/StringUtil.h"
#include "platform/FileUtils.h"

#include <climits>
#include <cstring>

FileLoadUtil* FileLoadUtil::sharedFileLoadUtil()
{
    static FileLoadUtil* shared = [] {
        auto* made = new FileLoadUtil();
        made->init();
        return made;
    }();
    return shared;
}

std::string FileLoadUtil::textFromStoredBytes(const unsigned char* data, std::size_t n)
{
    // Decode counts in int; a data file of 2 GiB or more is not one of ours.
    if (n == 0 || n > static_cast<std::size_t>(INT_MAX))
        return {};
    std::string text(n, '\0');
    QbFunc::Decode(reinterpret_cast<const char*>(data), text.data(), static_cast<int>(n), 2);
    if (const void* zero = std::memchr(text.data(), '\0', text.size()))
        text.resize(static_cast<const char*>(zero) - text.data());
    if (text.find_first_of("\r\xff") != std::string::npos)
        std::erase_if(text, [](char c) { return c == '\r' || c == '\xff'; });
    return text;
}

std::string FileLoadUtil::getDataText(std::string_view name)
{
    std::optional<std::vector<unsigned char>> bytes = platform::FileUtils::getInstance()->getDataFromFile(name);
    if (!bytes)
        return {};
    return textFromStoredBytes(bytes->data(), bytes->size());
}

std::vector<std::string> FileLoadUtil::getDataLines(const std::string& name) const
{
    return StringUtil::splitText(getDataText(name), "\n");
}
