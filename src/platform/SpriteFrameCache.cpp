// The sprite-frame cache and the frame-list parser.
#include "platform/SpriteFrameCache.h"

#include "platform/FileUtils.h"
#include "platform/MissingAssets.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

namespace platform {

namespace {

// Turns frame-list text into named frames and keeps them in one shared map where sprites look them
// up. parseFrameList() checks the format line by line; addSpriteFramesWithData() then checks each
// entry against the texture and stores a frame for it. Every stored frame carries the list file
// that added it, and a separate count of uses for each list file decides when
// removeSpriteFramesFromFile() drops those frames.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The fields are views into the line, so the text must outlive them. Counting '\r' as a blank is
// what makes "\r\n" endings work.
std::vector<std::string_view> splitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && isBlank(line[at]))
            ++at;
        const std::size_t start = at;
        while (at < line.size() && !isBlank(line[at]))
            ++at;
        // After trailing blanks nothing is left to read and at equals start; without this test "a
        // b " would give an empty third field.
        if (at > start)
            fields.push_back(line.substr(start, at - start));
    }
    return fields;
}

// A whole field of decimal digits, within int; no sign, no spaces.
std::optional<int> parseCount(std::string_view field)
{
    int value = 0;
    const char* end = field.data() + field.size();
    auto [stop, error] = std::from_chars(field.data(), end, value);
    // from_chars stops at the first character that does not fit and reports overflow: "12a" leaves
    // stop short of end, "-5" is read but is below zero, and 3000000000 is out of range for a
    // 32-bit int.
    if (error != std::errc() || stop != end || value < 0)
        return std::nullopt;
    return value;
}

std::optional<FrameListEntry> parseFields(const std::vector<std::string_view>& fields, int line)
{
    // A name with a blank in it splits in two and makes six fields, so its line is refused.
    if (fields.size() != 5)
        return std::nullopt;
    std::optional<int> numbers[4];
    for (int i = 0; i < 4; ++i) {
        numbers[i] = parseCount(fields[static_cast<std::size_t>(i) + 1]);
        if (!numbers[i])
            return std::nullopt;
    }
    if (*numbers[2] < 1 || *numbers[3] < 1)
        return std::nullopt;
    return FrameListEntry { std::string(fields[0]), *numbers[0], *numbers[1], *numbers[2], *numbers[3],
        line };
}

bool fitsTexture(const FrameListEntry& entry, const Texture& texture)
{
    // Added in 64 bits, since x = 2147483647 with width = 1 would overflow int. Touching the edge
    // is allowed: x = 120 with width = 120 fits a texture 240 wide.
    return static_cast<std::int64_t>(entry.x) + entry.width <= texture.getPixelsWide()
        && static_cast<std::int64_t>(entry.y) + entry.height <= texture.getPixelsHigh();
}

} // namespace

SpriteFrameCache& SpriteFrameCache::getInstance()
{
    static SpriteFrameCache cache;
    return cache;
}

FrameListParse SpriteFrameCache::parseFrameList(std::string_view text)
{
    FrameListParse result;
    int lineNumber = 0;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(at, end - at);
        ++lineNumber;
        // On the last line end is the text's size, so at passes it and the loop ends. Text ending
        // in a newline gets one more pass with an empty line, which is skipped.
        at = end + 1;

        const std::vector<std::string_view> fields = splitFields(line);
        // splitFields() never returns an empty field, so front() has a character to read. Skipped
        // lines have already been counted, which keeps later line numbers right.
        if (fields.empty() || fields[0].front() == '#')
            continue;
        if (std::optional<FrameListEntry> entry = parseFields(fields, lineNumber))
            result.frames.push_back(std::move(*entry));
        else
            result.badLines.push_back(lineNumber);
    }
    return result;
}

FrameListParse SpriteFrameCache::addSpriteFramesWithData(
    const std::string& listFile, std::string_view text, Texture* texture)
{
    FrameListParse parsed = parseFrameList(text);
    // Without a usable texture the format errors are still reported, but no frame is stored and no
    // use is counted.
    if (texture == nullptr || !texture->hasImage()) {
        parsed.frames.clear();
        return parsed;
    }
    FrameListParse added;
    added.badLines = std::move(parsed.badLines);
    for (FrameListEntry& entry : parsed.frames) {
        if (!fitsTexture(entry, *texture)) {
            added.badLines.push_back(entry.line);
            continue;
        }
        const Rect rect(static_cast<float>(entry.x), static_cast<float>(entry.y),
            static_cast<float>(entry.width), static_cast<float>(entry.height));
        RefPtr<SpriteFrame> frame(SpriteFrame::create(texture, rect));
        frame->setName(entry.name);
        // Replaces the owner along with the frame, so removing the earlier list no longer touches
        // this name. Sprites showing the old frame keep it through their own RefPtr.
        m_frames[entry.name] = Entry { frame, listFile };
        added.frames.push_back(std::move(entry));
    }
    // One use is counted for each call, even if no entry fitted. Frames added without a list name
    // get no count and can leave only by name or with removeAllSpriteFrames().
    if (!listFile.empty())
        ++m_uses[listFile];
    std::sort(added.badLines.begin(), added.badLines.end());
    return added;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& listFile, Texture* texture)
{
    if (texture == nullptr || !texture->hasImage())
        return false;
    std::optional<std::string> text = FileUtils::getInstance()->getStringFromFile(listFile);
    if (!text)
        return false;
    // The report is dropped, so true means that the list was read, not that every line of it gave
    // a frame.
    addSpriteFramesWithData(listFile, *text, texture);
    return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& listFile)
{
    if (listFile.empty())
        return;
    auto uses = m_uses.find(listFile);
    if (uses == m_uses.end())
        return;
    // After two adds the first removal takes the count from 2 to 1 and stops here; the second
    // reaches 0 and erases the frames.
    if (--uses->second > 0)
        return;
    m_uses.erase(uses);
    std::erase_if(m_frames, [&](const auto& item) { return item.second.listFile == listFile; });
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (frame == nullptr)
        return;
    // The first name stays: a frame cached again under another name is found by both but still
    // gives the first in dumps.
    if (frame->getName().empty())
        frame->setName(name);
    m_frames[name] = Entry { RefPtr<SpriteFrame>(frame), std::string() };
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    m_frames.erase(name);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto found = m_frames.find(name);
    if (found == m_frames.end()) {
        // A failed look-up is also recorded, so this is not a silent way to test whether a name
        // exists.
        MissingAssets::note("frame", name);
        return nullptr;
    }
    return found->second.frame.get();
}

int SpriteFrameCache::getUseCount(const std::string& listFile) const
{
    auto found = m_uses.find(listFile);
    return found == m_uses.end() ? 0 : found->second;
}

void SpriteFrameCache::removeAllSpriteFrames()
{
    m_frames.clear();
    // The counts must go with the frames, or a list loaded again later would need extra removals
    // before its frames left.
    m_uses.clear();
}

} // namespace platform
