// The app's files: read-only assets found through search paths, and a private writable folder.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One instance for the program. The host (or a test) sets the asset search
// paths and the writable folder; nothing is set at start, so nothing is found
// and nothing can be written until then.
//
// Name rule. Asset names come from data tables and server replies, so a name
// must not reach outside the folders it is meant for:
// - A relative name ("qb001.pge", "sheets/a.tnc") is looked up in each search
//   path in order; the first regular file wins. It is refused outright (not
//   found, nothing written) when it is empty, holds a NUL byte or has a ".."
//   component anywhere, even one that would stay inside ("a/../b").
// - An absolute name ("/...") is accepted only when, with "." and ".." resolved
//   as text, it lies inside one of the search paths or the writable folder.
//   That lets code pass back a full path it got from here or built from
//   getWritablePath() + name, and refuses every other absolute path.
// - The writable folder is not searched for relative names: assets and saved
//   files do not shadow each other.
// Symbolic links inside the folders are followed; the folders themselves are
// trusted.
//
// Thread-safe: the paths are guarded; reads and writes touch only the file.
class FileUtils {
public:
    static FileUtils* getInstance();

    // Where files are.
    // Each path is kept with a trailing "/"; empty entries are dropped.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    [[nodiscard]] std::vector<std::string> getSearchPaths() const;
    // The folder for files the game writes (key store, saved texts). Kept with
    // a trailing "/"; an empty path unsets it. getWritablePath() is empty while
    // unset, and every write fails then.
    void setWritablePath(const std::string& path);
    [[nodiscard]] std::string getWritablePath() const;

    // Reading.
    // The path of an existing regular file for the name under the rule above;
    // empty when it is absent or the name is refused.
    [[nodiscard]] std::string fullPathForFilename(std::string_view name) const;
    [[nodiscard]] bool isFileExist(std::string_view name) const { return !fullPathForFilename(name).empty(); }
    // The whole file; nothing when it is absent, refused or unreadable.
    [[nodiscard]] std::optional<std::vector<unsigned char>> getDataFromFile(std::string_view name) const;
    [[nodiscard]] std::optional<std::string> getStringFromFile(std::string_view name) const;
    // The whole file a piece at a time (the reads the two above are made of), for a reader that
    // works on the bytes as they come, while they are still in cache: `sized` gets the file's
    // size first (to size where the bytes go; the file may still turn out shorter or longer),
    // then `piece` each piece read, in order, on the calling thread. False when the file is
    // absent, refused or unreadable, with nothing or only the pieces read until then handed over.
    static constexpr std::size_t kReadPieceBytes = 64 * 1024;
    [[nodiscard]] bool readFilePieces(std::string_view name, const std::function<void(std::size_t)>& sized,
        const std::function<void(std::span<const unsigned char>)>& piece) const;

    // Writing, into the writable folder only.
    // The path in the writable folder for a relative name (or an absolute name
    // already inside it); empty when the name is refused or no folder is set.
    // The file need not exist.
    [[nodiscard]] std::string fullPathInWritablePath(std::string_view name) const;
    // Replaces the file atomically: the bytes go to a temporary file in the same
    // folder, are flushed to disk, and the temporary file is renamed over the
    // old one, so a reader or a crash sees either the old or the new content.
    // The file is readable by the user only (0600). Subfolders named in the
    // name must exist; the writable folder itself is made (0700) if missing.
    // False on any failure, with the old file left as it was.
    bool writeDataToFile(std::string_view name, std::span<const unsigned char> data) const;
    bool writeStringToFile(std::string_view name, std::string_view text) const;

    // True for a relative name that passes the rule above.
    [[nodiscard]] static bool isSafeRelativeName(std::string_view name);

private:
    FileUtils() = default;
    static void noteMissing(std::string_view name);

    mutable std::mutex m_mutex;
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
};

} // namespace platform
