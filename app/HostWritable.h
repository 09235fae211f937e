// The host's writable folder, which holds the saves: made the user's own, or why it cannot be.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

// Makes the folder, and the folders above it, private to the user whatever the umask; a folder
// that is there already is taken as it is. On failure, gives the reason.
[[nodiscard]] bool makePrivateFolder(const std::filesystem::path& folder, std::string& error);
// Says so when others may read or write the folder, which is then left as the user has it.
void reportOpenFolder(const std::filesystem::path& folder, std::ostream& out);
