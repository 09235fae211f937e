// A role figure's gains since its last reset, and the text the battle reports carry.
#pragma once

#include "platform/Ref.h"

#include <string>

// Gain positions, 1 to 52: 1 levels, 2 battle experience, 3 fame, 4 wins, 5 defeats,
// 6-14 ability points (knowledge, attack, defence, far attack, far defence, ce attack,
// ce defence, speed, luck), 15-26 technique levels, 27-32 training counters,
// 33-52 skill uses. A position outside 1 to 52 reads as 0 and is never written.
class QbRDataPlus : public platform::Ref {
public:
    static constexpr int kGainCount = 52;

    QbRDataPlus() = default;
    ~QbRDataPlus() override = default;

    // Database id and every gain back to 0.
    virtual bool init();

    void setIDInDB(int id) { m_idInDB = id; }
    [[nodiscard]] int getIDInDB() const { return m_idInDB; }

    [[nodiscard]] int getGain(int position) const;
    // Adds without overflowing; returns the new gain (0 for a position outside).
    int plusGain(int position, int delta);

    // Empty when every gain is 0; else the id, the 52 gains, all "_"-joined, then "_e".
    [[nodiscard]] std::string genSaveString() const;

private:
    int m_idInDB = 0;
    int m_gains[kGainCount] = {};
};
