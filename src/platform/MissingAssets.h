// What the game asked of its data pack and did not find, kept for the host to report.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The asset lookups that found nothing: a file of the search paths, a sprite frame, a data
// row (the game's tables note those). Each is kept once, as "KIND NAME". Beside them, the
// pictures that were found but could not be decoded, by name. Neither is drawn. Thread-safe:
// files are read on any thread.
class MissingAssets {
public:
    static void note(std::string_view kind, std::string_view name);
    static void noteBroken(std::string_view picture);
    // Sorted, each once.
    [[nodiscard]] static std::vector<std::string> list();
    [[nodiscard]] static std::vector<std::string> listBroken();
    static void clear();
};

} // namespace platform
