// Fuzz target: enemy team texts and city garrisons must never read past their items.
#include "core/QbFunc.h"
#include "fuzz/CoreStart.h"
#include "fuzz/RecordFuzz.h"
#include "model/QbBossData.h"

#include <cstddef>
#include <cstdint>
#include <string>

using recordfuzz::require;

// A garrison without its own talk reads the language table, which starts the core up: do that once
// here, as the game does before any reply, so every input meets the same state.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return recordfuzz::startCore();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the language slot the garrison reads (any value, bad ones included).
    QbFunc::setGInt(IntSlot::Language, static_cast<int>(static_cast<std::int8_t>(data[0])) % 6);
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    auto* boss = new QbBossData();
    int result = boss->createFromString(text);
    require(result == 0 || result == -1 || result == -2);
    if (result != 0)
        require(boss->m_sName.empty() && boss->m_nDirection == 2
            && boss->m_aMember[0].m_sSkillList == "12-12-2-3-1");
    int edit = boss->editCommonInfoFromString(text);
    require(edit == result);
    int city = boss->createFromCityString(text);
    require(city == 0 || city == -3 || city == -4);
    boss->release();
    return 0;
}
