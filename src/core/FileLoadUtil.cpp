// Data files: read through the file utilities, unscrambled with mode 2, cleaned of CR and 0xFF bytes.
#include "core/FileLoadUtil.h"

#include "core/SharedInstance.h"
#include "core/StoredTextWalk.h"
#include "core/StringUtil.h"
#include "platform/FileUtils.h"

// Turns stored data files into clean text and lines. Both ways in, from a file name or from bytes
// in memory, end in the same in-place walk, which returns how long the text is. getDataLines adds
// only the split.
FileLoadUtil* FileLoadUtil::sharedFileLoadUtil()
{
    return sharedInstance<FileLoadUtil>();
}

std::size_t FileLoadUtil::unscrambleInPlace(unsigned char* data, std::size_t n)
{
    core_detail::TextOnly reader;
    return core_detail::walkStoredText<core_detail::StoredForm::Scrambled>(data, n, reader);
}

std::string FileLoadUtil::textFromStoredBytes(const unsigned char* data, std::size_t n)
{
    std::string text(reinterpret_cast<const char*>(data), n);
    // Cleaning only removes bytes, so the result is never longer than n; the resize cuts off what
    // the walk left behind the text.
    text.resize(unscrambleInPlace(reinterpret_cast<unsigned char*>(text.data()), n));
    return text;
}

std::string FileLoadUtil::getDataText(std::string_view name)
{
    std::optional<std::string> text = platform::FileUtils::getInstance()->getStringFromFile(name);
    if (!text)
        return {};
    text->resize(unscrambleInPlace(reinterpret_cast<unsigned char*>(text->data()), text->size()));
    // The text sits inside the optional, so a plain return would copy it.
    return std::move(*text);
}

std::vector<std::string> FileLoadUtil::getDataLines(const std::string& name) const
{
    return StringUtil::splitText(getDataText(name), "\n");
}
