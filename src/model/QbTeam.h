// One enemy team of a camp: three numbers, a name and six member slots.
#pragma once

#include "platform/Ref.h"

#include <string>
#include <string_view>

// Held by G_aTeamData, in the order the camp battle fights them.
class QbTeam : public platform::Ref {
public:
    static constexpr int kSlotCount = 6;

    struct Slot {
        int m_nRoleRow = 0; // row of data table 2; 0 or less: empty
        int m_nLevel = 1;
        std::string m_sSkill;
    };

    QbTeam() = default;
    ~QbTeam() override = default;

    virtual bool init();
    void initData();

    // Stores a slot's skill list; the one-letter text "N" means none. A slot outside 0-5 is ignored.
    void setSkill(int slot, std::string_view text);

    // background, tactic, third value, name, then (role row, level, skill) triples,
    // "_"-joined. 0; -1 for fewer than 7 items with nothing changed. At most six
    // triples are read; one or two items left over are ignored; later slots keep
    // their values.
    [[nodiscard]] int readDataFromString(std::string_view text);

    int m_nBackground = 105; // "bb%03d.png"
    int m_nTactic = 1;
    int m_nValue3 = 0; // the camp battle shows it and uses it in its damage
    std::string m_sName;
    Slot m_aSlot[kSlotCount];
};
