// Making the host's writable folder, and saying what stands in its way.
#include "HostWritable.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

// What is at the path when it is there but is not a folder.
std::string whyNotAFolder(const std::filesystem::path& folder)
{
    std::error_code ec;
    if (!std::filesystem::is_symlink(folder, ec))
        return "it is a file, not a folder";
    const std::string target = std::filesystem::read_symlink(folder, ec).string();
    return std::filesystem::exists(folder, ec) ? "it is a link to " + target + ", which is not a folder"
                                               : "it is a link to " + target + ", which does not exist";
}

} // namespace

bool makePrivateFolder(const std::filesystem::path& folder, std::string& error)
{
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec))
        return true;
    if (folder.has_parent_path())
        std::filesystem::create_directories(folder.parent_path(), ec);
    if (::mkdir(folder.c_str(), 0700) == 0)
        return true;
    if (errno != EEXIST) {
        error = std::strerror(errno);
        return false;
    }
    // Something is there: a folder made meanwhile will do, anything else is named.
    if (std::filesystem::is_directory(folder, ec))
        return true;
    error = whyNotAFolder(folder);
    return false;
}

void reportOpenFolder(const std::filesystem::path& folder, std::ostream& out)
{
    struct stat info { };
    if (::stat(folder.c_str(), &info) != 0 || (info.st_mode & 077) == 0)
        return;
    char rights[8];
    std::snprintf(rights, sizeof rights, "%04o", static_cast<unsigned>(info.st_mode & 0777));
    out << "the writable folder " << folder.string() << " is open to others (rights " << rights
        << ", not 0700), left as it is; chmod 700 " << folder.string() << " makes it the user's own\n";
}
