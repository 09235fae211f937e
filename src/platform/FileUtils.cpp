// Asset look-up by search path, whole-file reads and atomic writes into the writable folder.
#include "platform/FileUtils.h"

#include "platform/MissingAssets.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Made absolute against the working directory once, when set, so that full
// paths handed out stay valid and can be passed back in.
std::string normalizedFolder(const std::string& path)
{
    // An empty result means no folder: the search path setters drop it, while setWritablePath
    // stores it, which turns writing off.
    if (path.empty())
        return {};
    std::error_code error;
    fs::path absolute = fs::absolute(fs::path(path), error);
    if (error)
        return {};
    // Callers append names directly, so the text must end in a slash: "/data/./ui" becomes
    // "/data/ui/".
    std::string text = absolute.lexically_normal().string();
    if (text.empty() || text.back() != '/')
        text += '/';
    return text;
}

// True when candidate (absolute, normalised) lies strictly below folder.
bool isInside(const std::string& folder, const fs::path& candidate)
{
    // A trailing slash leaves an empty last component, which would match nothing in the candidate,
    // so "/data/ui/" is cut to "/data/ui".
    fs::path root = fs::path(folder).lexically_normal();
    if (!root.has_filename())
        root = root.parent_path();
    auto rootIt = root.begin();
    auto candidateIt = candidate.begin();
    // Whole components are compared, not characters, so "/data/ui2/a.png" does not count as inside
    // "/data/ui".
    for (; rootIt != root.end(); ++rootIt, ++candidateIt) {
        if (candidateIt == candidate.end() || *candidateIt != *rootIt)
            return false;
    }
    // Something must remain after the folder's own components; the folder itself, with or without
    // a trailing slash, is not inside.
    return candidateIt != candidate.end() && !candidateIt->empty();
}

bool isRegularFile(const std::string& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The normalised form of an absolute name, or nothing for a relative or bad one.
std::optional<fs::path> absoluteName(std::string_view name)
{
    // A zero byte would end the name early once it is passed on through c_str(), so the path
    // checked and the path opened would differ.
    if (name.empty() || name.front() != '/' || name.find('\0') != std::string_view::npos)
        return std::nullopt;
    // Folding ".." here lets isInside compare plain components: "/data/ui/../x" becomes "/data/x",
    // which is outside "/data/ui".
    return fs::path(std::string(name)).lexically_normal();
}

// Reads in pieces of one buffer's size; each piece goes to the reader before the next read.
bool readPieces(const std::string& path, const std::function<void(std::size_t)>& sized,
    const std::function<void(std::span<const unsigned char>)>& piece)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info { };
    // The open descriptor is examined rather than the path, so the file checked is the one that
    // gets read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    // The size is announced once, before the first piece, and is only a hint: reading goes on to
    // the end of the file even if its length changes meanwhile.
    sized(static_cast<std::size_t>(info.st_size));
    unsigned char buffer[FileUtils::kReadPieceBytes];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            ::close(fd);
            // Pieces already delivered stay with the reader; false tells the caller that they are
            // incomplete.
            return false;
        }
        if (count == 0)
            break;
        piece(std::span<const unsigned char>(buffer, static_cast<std::size_t>(count)));
    }
    ::close(fd);
    return true;
}

template <class Bytes> std::optional<Bytes> readWholeFile(const std::string& path)
{
    Bytes bytes;
    bool read = readPieces(
        path, [&](std::size_t size) { bytes.reserve(size); },
        [&](std::span<const unsigned char> piece) {
            const auto* first = reinterpret_cast<const typename Bytes::value_type*>(piece.data());
            bytes.insert(bytes.end(), first, first + piece.size());
        });
    // Bytes gathered before a failed read are discarded. An empty file is a success and gives an
    // empty container, not nullopt.
    if (!read)
        return std::nullopt;
    return bytes;
}

bool writeAll(int fd, const unsigned char* data, std::size_t size)
{
    while (size > 0) {
        // One write may take fewer bytes than asked: of 10000 with 4096 taken, the next round
        // starts at byte 4096 with 5904 left.
        ssize_t count = ::write(fd, data, size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        data += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

// Makes the writable folder private to the user when it has to be created.
bool ensureFolder(const std::string& folder)
{
    fs::path path = fs::path(folder).lexically_normal();
    // With the slash kept, parent_path() would be the folder itself, and create_directories would
    // make it with default permissions before mkdir could apply 0700.
    if (!path.has_filename())
        path = path.parent_path();
    std::error_code error;
    if (fs::is_directory(path, error))
        return true;
    fs::create_directories(path.parent_path(), error);
    // EEXIST is accepted because another thread or process may create the folder after the check
    // above; the last check still refuses a plain file of that name.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    return fs::is_directory(path, error);
}

} // namespace

FileUtils* FileUtils::getInstance()
{
    static FileUtils instance;
    return &instance;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    std::vector<std::string> normalized;
    for (const std::string& path : paths) {
        std::string folder = normalizedFolder(path);
        if (!folder.empty())
            normalized.push_back(std::move(folder));
    }
    // Normalising is done before locking, so the lock covers only the exchange of the finished
    // list.
    std::lock_guard lock(m_mutex);
    m_searchPaths = std::move(normalized);
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    std::string folder = normalizedFolder(path);
    if (folder.empty())
        return;
    std::lock_guard lock(m_mutex);
    // Order decides look-up, since the first folder holding a file wins; a folder put in front
    // overrides the others.
    if (front)
        m_searchPaths.insert(m_searchPaths.begin(), std::move(folder));
    else
        m_searchPaths.push_back(std::move(folder));
}

std::vector<std::string> FileUtils::getSearchPaths() const
{
    // A copy is returned, so callers can walk the list without the lock while another thread
    // changes it.
    std::lock_guard lock(m_mutex);
    return m_searchPaths;
}

void FileUtils::setWritablePath(const std::string& path)
{
    std::string folder = normalizedFolder(path);
    std::lock_guard lock(m_mutex);
    m_writablePath = std::move(folder);
}

std::string FileUtils::getWritablePath() const
{
    std::lock_guard lock(m_mutex);
    return m_writablePath;
}

bool FileUtils::isSafeRelativeName(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // Each part between slashes is tested whole: "a/../b" is refused at its second part, while
    // "a..b/c" passes. Running up to and including size() also covers the empty part after a
    // trailing slash.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos)
            end = name.size();
        if (name.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

std::string FileUtils::fullPathForFilename(std::string_view name) const
{
    std::vector<std::string> folders = getSearchPaths();
    if (std::optional<fs::path> absolute = absoluteName(name)) {
        // The writable folder counts for absolute names only; a relative name is looked up in the
        // search paths alone, so a saved file is read back by its full path.
        folders.push_back(getWritablePath());
        for (const std::string& folder : folders) {
            if (!folder.empty() && isInside(folder, *absolute) && isRegularFile(absolute->string()))
                return absolute->string();
        }
        return {};
    }
    if (!isSafeRelativeName(name))
        return {};
    for (const std::string& folder : folders) {
        std::string candidate = folder + std::string(name);
        if (isRegularFile(candidate))
            return candidate;
    }
    return {};
}

std::optional<std::vector<unsigned char>> FileUtils::getDataFromFile(std::string_view name) const
{
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        noteMissing(name);
        return std::nullopt;
    }
    return readWholeFile<std::vector<unsigned char>>(path);
}

std::optional<std::string> FileUtils::getStringFromFile(std::string_view name) const
{
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        noteMissing(name);
        return std::nullopt;
    }
    return readWholeFile<std::string>(path);
}

bool FileUtils::readFilePieces(std::string_view name, const std::function<void(std::size_t)>& sized,
    const std::function<void(std::span<const unsigned char>)>& piece) const
{
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        noteMissing(name);
        return false;
    }
    // Neither callback has run when the look-up above fails; from here on, sized runs before any
    // piece.
    return readPieces(path, sized, piece);
}

void FileUtils::noteMissing(std::string_view name)
{
    // Only an asset is missing from the data pack; a saved file may not be written yet.
    if (name.empty() || name.front() != '/')
        MissingAssets::note("file", name);
}

std::string FileUtils::fullPathInWritablePath(std::string_view name) const
{
    std::string folder = getWritablePath();
    // A name ending in a slash would mean a folder, not a file to write.
    if (folder.empty() || name.empty() || name.back() == '/')
        return {};
    if (std::optional<fs::path> absolute = absoluteName(name))
        return isInside(folder, *absolute) ? absolute->string() : std::string();
    if (!isSafeRelativeName(name))
        return {};
    return folder + std::string(name);
}

bool FileUtils::writeDataToFile(std::string_view name, std::span<const unsigned char> data) const
{
    std::string target = fullPathInWritablePath(name);
    // Only the writable folder itself is created. For "a/b.txt" the folder "a" must already exist,
    // or making the temporary file fails and the result is false.
    if (target.empty() || !ensureFolder(getWritablePath()))
        return false;
    fs::path targetPath(target);
    std::string folder = targetPath.parent_path().string();
    // The temporary file sits beside the target because rename replaces a file atomically only
    // within one file system. mkostemp fills in the X's in place, so the string then holds the
    // real name.
    std::string temporary = folder + "/." + targetPath.filename().string() + ".tmp-XXXXXX";

    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // The data is flushed before the rename, so that a crash cannot leave the target's name on
    // contents that never reached the disk.
    bool written = writeAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
    // close comes first in the condition so that the descriptor is released even when writing
    // failed.
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself is made durable by flushing the folder.
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so failing to open the folder does not turn the result
    // into false.
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

bool FileUtils::writeStringToFile(std::string_view name, std::string_view text) const
{
    // The length comes from the view, so zero bytes inside the text are written and no terminator
    // is added.
    return writeDataToFile(name,
        std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
}

} // namespace platform
