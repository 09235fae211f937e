// Fuzz target: the camp team reader must read at most six whole triples and never past its items.
#include "fuzz/RecordFuzz.h"
#include "model/QbTeam.h"

#include <cstddef>
#include <cstdint>
#include <string>

using recordfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    auto* team = new QbTeam();
    int result = team->readDataFromString(text);
    require(result == 0 || result == -1);
    if (result != 0)
        require(team->m_nBackground == 105 && team->m_nTactic == 1 && team->m_sName.empty());
    for (const QbTeam::Slot& slot : team->m_aSlot)
        require(slot.m_sSkill != "N");
    team->release();
    return 0;
}
