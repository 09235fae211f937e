// The camp team record's defaults and reader.
#include "model/QbTeam.h"

#include "model/RecordText.h"

using model_detail::splitItems;

// Restores a camp team's defaults and fills it from "_"-joined text, passing each skill through
// setSkill so that "N" is stored as empty.
bool QbTeam::init()
{
    initData();
    return true;
}

void QbTeam::initData()
{
    m_nBackground = 105;
    m_nTactic = 1;
    m_nValue3 = 0;
    m_sName.clear();
    for (Slot& slot : m_aSlot)
        slot = Slot();
}

void QbTeam::setSkill(int slot, std::string_view text)
{
    if (slot < 0 || slot >= kSlotCount)
        return;
    m_aSlot[slot].m_sSkill = text == "N" ? std::string_view() : text;
}

int QbTeam::readDataFromString(std::string_view text)
{
    FieldList items = splitItems(text, '_');
    // Four leading items plus one whole triple make 7; checking before the first write keeps a
    // short text from changing the team.
    if (items.size() < 7)
        return -1;
    m_nBackground = items.number(0);
    m_nTactic = items.number(1);
    m_nValue3 = items.number(2);
    m_sName = items.text(3);
    // Whole triples only: 9 items give (9 - 4) / 3 = 1, and 22 or more give six.
    std::size_t triples = (items.size() - 4) / 3;
    if (triples > static_cast<std::size_t>(kSlotCount))
        triples = kSlotCount;
    for (std::size_t i = 0; i < triples; ++i) {
        Slot& slot = m_aSlot[i];
        slot.m_nRoleRow = items.number(4 + 3 * i);
        slot.m_nLevel = items.number(5 + 3 * i);
        setSkill(static_cast<int>(i), items.text(6 + 3 * i));
    }
    return 0;
}
