// The way into the home scene: the registered scene maker and the time of the last army sync.
#include "core/HomeEntry.h"

namespace {

HomeEntry::SceneMaker& maker()
{
    static HomeEntry::SceneMaker s_maker;
    return s_maker;
}

} // namespace

std::uint64_t HomeEntry::s_lastSyncSecond = 0;

void HomeEntry::setSceneMaker(SceneMaker sceneMaker)
{
    maker() = std::move(sceneMaker);
}

platform::Scene* HomeEntry::scene()
{
    return maker() ? maker()() : nullptr;
}
