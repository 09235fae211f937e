// The shared cache of named sprite frames, filled from frame-list (".tnc") files.
#pragma once

#include "platform/RefPtr.h"
#include "platform/SpriteFrame.h"
#include "platform/Texture.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// Frame-list file format (the game names these files "*.tnc"): UTF-8 or plain
// ASCII text, one frame a line, fields separated by spaces or tabs:
//
//     # comment lines start with '#'; blank lines are skipped
//     btn_hu_120-80.png   0   0 120 80
//     btn_hu_120-80p.png 120  0 120 80
//
// - field 1: the frame name, any bytes but blanks (names are compared exactly);
// - fields 2 to 5: x, y, width, height of the frame in the sheet's pixels,
//   decimal integers, x and y from the picture's top-left corner (y down),
//   x, y >= 0 and width, height >= 1.
// A line ending in "\r\n" is read like one ending in "\n".
//
// A malformed line (a missing, extra or non-numeric field, a negative or zero
// size, a number too large) is skipped and its line number reported; so is a
// frame that reaches outside the texture it is added with. The other lines
// still count. A name listed twice keeps its last rectangle.
struct FrameListEntry {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int line = 0; // 1-based line of the list it came from
};

struct FrameListParse {
    std::vector<FrameListEntry> frames;
    std::vector<int> badLines; // 1-based
};

// One cache for the program, main thread only. A frame belongs to the list file
// that added it last; removing a list file removes the frames it still owns, so
// a sheet that re-used a name of another keeps it. The cache retains the frames,
// and they retain their texture.
//
// Each list file has a use count: every add of it counts one use, every remove
// ends one, and its frames leave only with the last use. So a screen that loads
// a sheet another screen also holds (a battle and the home scene, say) and
// unloads it again leaves the other's frames in place; removing a list file
// that has no use left does nothing.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Reads the list through FileUtils. False when the file cannot be read or
    // the texture is null or empty (nothing is added then).
    bool addSpriteFramesWithFile(const std::string& listFile, Texture* texture);
    // The same from the list's text; listFile is the key for removal. Reports
    // the frames added and the lines skipped.
    FrameListParse addSpriteFramesWithData(
        const std::string& listFile, std::string_view text, Texture* texture);
    void removeSpriteFramesFromFile(const std::string& listFile);
    // Uses of a list file not yet removed; 0 when it is not loaded.
    [[nodiscard]] int getUseCount(const std::string& listFile) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    // Null when no frame of that name is cached.
    [[nodiscard]] SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    [[nodiscard]] std::size_t getSpriteFrameCount() const { return m_frames.size(); }
    // Empties the cache (test fixtures, the end of the game).
    void removeAllSpriteFrames();

    // Splits a frame list into entries; checks the format only, not a texture.
    [[nodiscard]] static FrameListParse parseFrameList(std::string_view text);

private:
    SpriteFrameCache() = default;

    struct Entry {
        RefPtr<SpriteFrame> frame;
        std::string listFile; // empty for frames added one by one
    };
    std::unordered_map<std::string, Entry> m_frames;
    std::unordered_map<std::string, int> m_uses;
};

} // namespace platform
