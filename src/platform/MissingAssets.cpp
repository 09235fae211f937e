// The record of asset lookups that found nothing.
#include "platform/MissingAssets.h"

#include <mutex>
#include <set>

namespace platform {

namespace {

// Guards both sets below; each function that touches either of them holds it for the whole access.
std::mutex s_mutex;
std::set<std::string> s_missing;
std::set<std::string> s_broken;

} // namespace

void MissingAssets::note(std::string_view kind, std::string_view name)
{
    std::string entry(kind);
    entry += ' ';
    // An empty name is written as two quotes, so a lookup of kind "file" without a name is kept
    // as: file ""
    entry += name.empty() ? std::string_view("\"\"") : name;
    std::lock_guard lock(s_mutex);
    s_missing.insert(std::move(entry));
}

void MissingAssets::noteBroken(std::string_view picture)
{
    std::lock_guard lock(s_mutex);
    s_broken.emplace(picture.empty() ? std::string_view("\"\"") : picture);
}

std::vector<std::string> MissingAssets::list()
{
    std::lock_guard lock(s_mutex);
    // Copies the set while the lock is held, so the caller's list is unaffected by later notes.
    return { s_missing.begin(), s_missing.end() };
}

std::vector<std::string> MissingAssets::listBroken()
{
    std::lock_guard lock(s_mutex);
    return { s_broken.begin(), s_broken.end() };
}

void MissingAssets::clear()
{
    std::lock_guard lock(s_mutex);
    s_missing.clear();
    s_broken.clear();
}

} // namespace platform
