// The figure scripts' step kinds and the tags their ends report, shared by every battle.
#pragma once

namespace battle {

// What a step of a figure's script does (RoleV2::addCombiAction's kind).
enum class ScriptStep : int {
    Walk = 1, // to (a, b)
    Attack = 2, // with effect kind c
    Defence = 3, // with effect kind c
    Face = 4, // direction a
    WindUp = 8,
    Hit = 10,
};

[[nodiscard]] constexpr int scriptKind(ScriptStep step)
{
    return static_cast<int>(step);
}

// The actors that a step of several waits for: the two figures, then the effect sprites on the
// player's side and on the enemy's.
inline constexpr int kActorPlayer = 0;
inline constexpr int kActorEnemy = 1;
inline constexpr int kActorEffectPlayer = 2;
inline constexpr int kActorEffectEnemy = 3;

// The tag a figure's script reports when it ends (RoleV2::setCombiTag). The player's figure
// reports 1001 to 1013, the enemy's the same step + 1000; a step numbered 1 belongs to the turn's
// first attack, 2 to its second. The walks of a pairing's change report 100, 110 and 120.
enum class FigureStep : int {
    WalkOff = 100, // the player's fighter leaves the field
    PlayerWalkIn = 110,
    EnemyWalkIn = 120,

    PlayerToBattlePos = 1001, // the pairing's first walk to the battle places
    PlayerToHand1 = 1002, // a melee attacker's walk up to the defender
    PlayerToHand2 = 1003,
    PlayerAttack1 = 1004,
    PlayerDefence1 = 1005,
    PlayerBack1 = 1006, // the walk back to the battle place
    PlayerAttack2 = 1007,
    PlayerDefence2 = 1008,
    PlayerBack2 = 1009,
    PlayerWindUp1 = 1010,
    PlayerWindUp2 = 1011,
    PlayerHit1 = 1012, // the defender's flinch
    PlayerHit2 = 1013,

    EnemyToBattlePos = 2001,
    EnemyToHand1 = 2002,
    EnemyToHand2 = 2003,
    EnemyAttack1 = 2004,
    EnemyDefence1 = 2005,
    EnemyBack1 = 2006,
    EnemyAttack2 = 2007,
    EnemyDefence2 = 2008,
    EnemyBack2 = 2009,
    EnemyWindUp1 = 2010,
    EnemyWindUp2 = 2011,
    EnemyHit1 = 2012,
    EnemyHit2 = 2013,
};

[[nodiscard]] constexpr int stepTag(FigureStep step)
{
    return static_cast<int>(step);
}

// The tag of a player step (1001 to 1013) as the player's figure reports it, or as the enemy's.
[[nodiscard]] constexpr int stepTag(FigureStep playerStep, bool player)
{
    return static_cast<int>(playerStep) + (player ? 0 : 1000);
}

} // namespace battle
