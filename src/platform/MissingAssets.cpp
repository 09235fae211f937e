// The record of asset lookups that found nothing.
#include "platform/MissingAssets.h"

#include <mutex>
#include <set>

namespace platform {

namespace {

std::mutex s_mutex;
std::set<std::string> s_missing;

} // namespace

void MissingAssets::note(std::string_view kind, std::string_view name)
{
    std::string entry(kind);
    entry += ' ';
    entry += name.empty() ? std::string_view("\"\"") : name;
    std::lock_guard lock(s_mutex);
    s_missing.insert(std::move(entry));
}

std::vector<std::string> MissingAssets::list()
{
    std::lock_guard lock(s_mutex);
    return { s_missing.begin(), s_missing.end() };
}

void MissingAssets::clear()
{
    std::lock_guard lock(s_mutex);
    s_missing.clear();
}

} // namespace platform
