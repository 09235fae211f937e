// The text rows (the data file of the language in int slot 2) that several battle files show.
#pragma once

namespace battle {

inline constexpr int kMainRoleHelloRow = 96; // the main role's greeting
inline constexpr int kTurnFormatRow = 687; // "turn %d, %d left"
inline constexpr int kStatusRow = 504; // the home scene's status line while a report runs
inline constexpr int kFailureRow = 506; // a report that failed
inline constexpr int kNoEnemyRow = kFailureRow; // a battle without an enemy: the same text
inline constexpr int kNpcTitleRow = 1194; // the title of a battle against an NPC team
inline constexpr int kDefenceTitleRow = 253; // the enemy's defence line
inline constexpr int kSpeedRow = 1199; // a reward of speed
inline constexpr int kLuckRow = 1200; // a reward of luck
// The skill buttons' lines.
inline constexpr int kSkillLevelRow = 1197;
inline constexpr int kUseCountRow = 1198;
inline constexpr int kPowerRow = 1321; // power and MP cost
inline constexpr int kElementRow = 1322; // element and kind

} // namespace battle
