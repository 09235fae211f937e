// Fuzz target: the opponent team text read into enemy places must hold on any text.
#include "battle/OnlineOpponent.h"
#include "fuzz/CoreStart.h"
#include "fuzz/RecordFuzz.h"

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
    const std::vector<battle::OnlineEnemy> enemies = battle::readOnlineOpponent(text);
    // No role section at all gives exactly the default enemy; otherwise every entry is a
    // section that was read, in text order, standing on a real place.
    int previous = -1;
    for (const battle::OnlineEnemy& enemy : enemies) {
        require(enemy.slot >= 0 && enemy.slot < 5);
        require(enemy.section > previous || enemy.form == battle::OnlineEnemy::Form::Default);
        previous = enemy.section;
        require(enemy.vipMark == battle::vipMarkOfLevel(enemy.level)
            || enemy.form == battle::OnlineEnemy::Form::Full);
        require((enemy.form == battle::OnlineEnemy::Form::Full) == static_cast<bool>(enemy.record));
        if (enemy.form == battle::OnlineEnemy::Form::Short)
            require(enemy.type >= 0);
        if (enemy.form == battle::OnlineEnemy::Form::Default)
            require(enemies.size() == 1 && enemy.type == 4 && enemy.level == 1);
    }
    for (std::size_t cut = 0; cut <= text.size(); cut += 1 + text.size() / 8)
        (void)battle::readOnlineOpponent(std::string_view(text).substr(0, cut));
    return 0;
}
