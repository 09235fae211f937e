// The numbered global slots and the few shared globals of the start scene, requests and battles.
// Filled by initStatic and by the screens; emptied by initStatic and at process end.
#include "core/QbFunc.h"
#include "core/Slots.h"

#include <utility>

int QbFunc::G_temp_Int[QbFunc::kIntSlots] = {};
std::string QbFunc::G_temp_str[QbFunc::kStringSlots];
int QbFunc::nSceneNumNow = 0;
int QbFunc::G_nFmMode = 0;
long long QbFunc::G_S_lnMaxExp = 0;

int QbFunc::getGInt(int i)
{
    if (i < 0 || i >= kIntSlots)
        return 0;
    return G_temp_Int[i];
}

void QbFunc::setGInt(int i, int v)
{
    if (i < 0 || i >= kIntSlots)
        return;
    G_temp_Int[i] = v;
}

std::string QbFunc::getGString(int i)
{
    if (i < 0 || i >= kStringSlots)
        return {};
    return G_temp_str[i];
}

void QbFunc::setGString(int i, std::string s)
{
    if (i < 0 || i >= kStringSlots)
        return;
    G_temp_str[i] = std::move(s);
}

int QbFunc::getGInt(IntSlot slot)
{
    return getGInt(static_cast<int>(slot));
}

void QbFunc::setGInt(IntSlot slot, int v)
{
    setGInt(static_cast<int>(slot), v);
}

std::string QbFunc::getGString(StringSlot slot)
{
    return getGString(static_cast<int>(slot));
}

void QbFunc::setGString(StringSlot slot, std::string s)
{
    setGString(static_cast<int>(slot), std::move(s));
}

void QbFunc::initGInt()
{
    for (int& slot : G_temp_Int)
        slot = 0;
}

void QbFunc::initGString()
{
    for (std::string& slot : G_temp_str)
        slot.clear();
}

platform::Vec2 QbFunc::ccpAddQb(platform::Vec2 a, platform::Vec2 b)
{
    return platform::Vec2 { a.x + b.x, a.y + b.y };
}
