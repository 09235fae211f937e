// Fuzz target: a camp team record read from any text must give an enemy side packed onto real places.
#include "battle/CampLineUp.h"
#include "fuzz/CoreStart.h"
#include "fuzz/RecordFuzz.h"
#include "model/QbTeam.h"

#include <cstddef>
#include <cstdint>
#include <string>

using recordfuzz::require;

// The texts and the role table start the core up on first use: do that once here, as the game
// does before any reply, so every input meets the same state.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return recordfuzz::startCore();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    QbTeam team;
    (void)team.readDataFromString(text);
    const std::vector<battle::CampEnemy> enemies = battle::campEnemies(team);
    require(enemies.size() <= static_cast<std::size_t>(QbTeam::kSlotCount));
    // Every member with a role is there, in slot order, on the next free place.
    std::size_t next = 0;
    for (const QbTeam::Slot& member : team.m_aSlot) {
        if (member.m_nRoleRow <= 0)
            continue;
        require(next < enemies.size());
        const battle::CampEnemy& enemy = enemies[next];
        require(enemy.place == static_cast<int>(next));
        require(enemy.roleRow == member.m_nRoleRow && enemy.level == member.m_nLevel);
        require(!battle::hasSpecialSkin(enemy.roleRow) || enemy.picture == enemy.roleRow + 500);
        require(!member.m_sSkill.empty() || enemy.skillNumbers.empty());
        ++next;
    }
    require(next == enemies.size());
    (void)battle::campBackground(team);
    return 0;
}
