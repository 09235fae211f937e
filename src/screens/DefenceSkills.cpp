// Reading, writing and stepping the defence-skill slots.
#include "screens/DefenceSkills.h"

#include "core/FieldList.h"

namespace defence {

// Converts between a skill list and eight slot numbers, where zero means empty, and moves one slot
// around a ring that passes through empty.
SlotNumbers readSlots(std::string_view skillList)
{
    SlotNumbers slots {};
    if (skillList.empty())
        return slots;
    const FieldList pieces(skillList, '-', FieldList::EmptyLast::Drop);
    for (std::size_t s = 0; s < slots.size() && s < pieces.size(); ++s)
        slots[s] = pieces.number(s);
    return slots;
}

std::string slotsText(const SlotNumbers& slots)
{
    std::string text;
    for (std::size_t s = 0; s < slots.size(); ++s)
        text += (s > 0 ? "-" : "") + std::to_string(slots[s]);
    return text;
}

int stepBack(int n, int count)
{
    if (n == 1)
        return -1;
    // With no skills, count - 1 is already -1, so the slot stays empty.
    if (n <= 0)
        return count - 1;
    return n - 2;
}

int stepForward(int n, int count)
{
    if (n >= count)
        return -1;
    if (n < 0)
        return 0;
    // Number 3 is index 2, so n is already the next index.
    return n;
}

} // namespace defence
