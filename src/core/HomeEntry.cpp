// The way into the home scene: the registered scene and sign-in popup makers, the last army sync's time.
#include "core/HomeEntry.h"

namespace {

HomeEntry::SceneMaker& maker()
{
    static HomeEntry::SceneMaker s_maker;
    return s_maker;
}

HomeEntry::PopupMaker& signMaker()
{
    static HomeEntry::PopupMaker s_maker;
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

void HomeEntry::setSignPopupMaker(PopupMaker popupMaker)
{
    signMaker() = std::move(popupMaker);
}

platform::Layer* HomeEntry::signPopup(NodeCallback onClose)
{
    return signMaker() ? signMaker()(std::move(onClose)) : nullptr;
}
