// The battle rules as plain functions: reach, damage, cure, fight order, tactics, enemy skills, groups,
// shares.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

// Nothing here touches a sprite, label, popup or slot: the battle layers copy the values a
// rule needs out of their figures, call the rule, then apply and animate what it returns.
// That keeps every rule testable by table and measurable in a benchmark. Randomness is
// drawn from the C generator (std::rand) unless a test hands in its own source.
//
// Slots: 0 to 2 are the front row, 3 and above the back row, on both sides. The army
// battle has five slots a side; the camp battle's enemy side has six.
namespace battle {

inline constexpr int kPlayerSlots = 5;
inline constexpr int kMaxEnemySlots = 6;
inline constexpr int kTurnLimit = 20;

[[nodiscard]] constexpr bool isBackRow(int slot)
{
    return slot >= 3;
}

using Random = std::function<int()>;
// The C generator.
[[nodiscard]] Random cRandom();

// Reach: how much of a skill's power arrives, as a divisor (1 full, 2 half, 4 a quarter).
// A target slot outside 0 to 4 (-1 in the target marks) asks for both rows at once:
// 10 x front + back. targetSlots is the number of slots on the target's side.
[[nodiscard]] int reachCode(int skillKind, int attackerSlot, int targetSlot, int targetSlots = 5);

// One hit.
// The values of one figure that a hit reads; the layer fills it from the figure.
struct FighterStats {
    int slot = 0;
    int level = 0;
    int kind = 0; // m_nKind
    int hp = 0;
    std::array<int, 7> elements {}; // m_nYuanSu1 to m_nYuanSu7
    std::array<int, 9> power {}; // battle power by ability type 1 to 8 (index 0 unused)
    int critical1 = -1; // the first critical value (the battle mark)
    int critical2 = 0; // the second critical value
    int skillLevelBonus = 0; // percent, for the skill being used (attacker only)
};
struct SkillStats {
    int power = 0;
    int hit = 0;
    int critical = 0;
    int kind = 0;
    int element = 0;
};
struct HitContext {
    int side = 0; // 0 the player attacks, 1 the enemy attacks
    int bonusPercent = 0; // int slot 28: + for the player, - for the enemy
    int cityDefence = 0; // thousandths, on the enemy's defence only
    int targetSlots = 5; // slots on the defender's side
};
// What a hit does beyond its damage; applied by the layer only when the skill hit.
enum class HitEffect {
    None,
    LowerTargetDefence, // kind 4: defence adjusts x 90 %
    LowerTargetAttack, // kind 5: attack adjusts x 90 %
    RaiseOwnDefence, // kind 101: x 110 %
    RaiseOwnAttack, // kind 102: x 110 %
    CureOwnSide, // kind 103
    RestoreAttacker, // kind 104: full HP
    ClearAdjusts, // kind 201: every adjust back to 100 %
};
struct HitResult {
    int damage = 0; // 0 to 9999
    bool hit = false;
    int wordRow = 0; // data-table row of the word to show, 0 for none
    bool wordOverAttacker = false; // else over the target
    HitEffect effect = HitEffect::None;
    int attackType = 0; // 0 attack, 1 far, 2 ce: the use counters it counts in
};
// Draws three random numbers in the order spread, hit, critical. Products are taken in
// 64 bits and clamped, so a large server percent cannot overflow.
[[nodiscard]] HitResult calDamage(const FighterStats& attacker, const FighterStats& defender,
    const SkillStats& skill, const HitContext& context, const Random& random = cRandom());
// The affinity of a figure for a skill element: the element value its units digit names
// (0 for a units digit of 0, 8 or 9, which name none), halved unless the digit matches kind's.
[[nodiscard]] int elementAffinity(const FighterStats& fighter, int element);

// Cure and recovery.
// HP a cure gives one living figure: maxHp x (talent + 1) / 10 (talent below 1 counts as 0),
// never past the maximum.
[[nodiscard]] int cureAmount(int hp, int maxHp, int talent);

// A skill's effect by its kind: below 100 it strikes the other side, from 100 it serves the
// attacker's own, from 200 both. The effect plays with the attacker's attack (kind 100 or more),
// with the defender's defence (below 100 or from 200), and on the sides named (0 the player's).
[[nodiscard]] int attackEffectKind(int skillKind, int effect);
[[nodiscard]] int defenceEffectKind(int skillKind, int effect);
[[nodiscard]] std::vector<int> effectSides(int skillKind, int attackerSide);

// Fight order.
struct AttackSpeed {
    int slot = -1;
    int side = -1; // 0 player, 1 enemy, -1 empty
    int speed = -1;
};
[[nodiscard]] bool compare_AttackSpeed(const AttackSpeed& a, const AttackSpeed& b);
// One slot of a side: present when a living role stands there, with its battle speed plus
// its chosen skill's speed value. The player's slots take the first entries, the enemy's
// the following; the sort is stable, so on a tie the player goes first and a lower slot
// before a higher. Empty entries carry speed -1, so a role whose speed is below -1 sorts
// behind them and does not act in that turn.
struct SpeedEntry {
    bool present = false;
    int speed = 0;
};
[[nodiscard]] std::vector<AttackSpeed> fightOrder(
    std::span<const SpeedEntry> players, std::span<const SpeedEntry> enemies);
// The next entry after `position` whose role lives (alive(side, slot)); -1 when the walk
// reaches an empty entry or the end.
[[nodiscard]] int nextFighter(
    std::span<const AttackSpeed> order, int position, const std::function<bool(int side, int slot)>& alive);

// Enemy tactics.
// The plain values a tactic compares, of one player slot.
struct TargetValues {
    bool alive = false; // present and HP above 0
    int hp = 0;
    int attack = 0, defence = 0, farAttack = 0, farDefence = 0, ceAttack = 0, ceDefence = 0;
    int speed = 0, luck = 0;
};
// Tactic 0 lowest HP (1 to 999998), 1 to 5 highest speed, attack, far attack, ce attack,
// luck (1 and above), 6 to 8 lowest defence, far defence, ce defence (below 99999); any
// other number is 0. The front row is preferred; -1 when no slot is a candidate. hpMax is the
// highest HP tactic 0 takes (999998 in the army battle).
[[nodiscard]] int targetByTactic(
    int tactic, std::span<const TargetValues> players, bool frontFirst, int hpMax = 999998);

// Enemy skill choice.
// Walks the list from its last skill down to its first, skipping what MP cannot pay for;
// previous is the skill chosen last time.
[[nodiscard]] int skillByCsvOrder(std::span<const int> mpCosts, int mp, int previous);
// Follows the opponent's own skill numbers (ids) from the cursor on; numbers[i] is the
// skill number of list entry i. Mode 1 skips an id it cannot use, mode 0 gives 0 at once,
// mode 2 tries the numbers below it (from at most the list's highest number). The cursor
// moves past every id it looks at.
[[nodiscard]] int skillByListOrder(std::span<const int> numbers, std::span<const int> mpCosts, int mp,
    std::span<const int> ids, int& cursor, int mode);

// Special groups: every member value must be among the living identities, counting repeats.
[[nodiscard]] bool groupApplies(const std::vector<int>& members, const std::vector<int>& living);
// Member identities of a group cell: "-"-joined, each read as a leading number.
[[nodiscard]] std::vector<int> groupMembers(const std::string& cell);

// Surrender of the army battle's current enemy.
struct ArmySurrenderCheck {
    long long totalRoles = 0; // AM_TOTALROLE
    int vipLevel = 0;
    int checkValue = 0; // the battle's surrender check value
    int value = 0; // the enemy slot's surrender value
    int playerFame = 0;
    int enemyFame = 0;
    int playerHp = 0;
    int enemyHp = 0;
    int enemyMaxHp = 0;
};
// 5 once the army holds its most roles (198 with a VIP level, else 99), 4 for a check value of
// 5 or more, the surrender value itself when it is 0 or below, 3 when the enemy is more famous;
// else one draw R: 1 (joins) when R mod (x + 1) is 1, 2 otherwise, with x the surrender value
// x 3 when the enemy has more HP than the player's role, x 10 when more than an eighth of its
// maximum HP is left. Computed in 64 bits.
[[nodiscard]] int armySurrender(const ArmySurrenderCheck& check, const Random& random = cRandom());

// Experience of one hit: damage / 50 + 1 (at most 49), none below 3 damage.
[[nodiscard]] int hitExperience(int damage);
// A total shared by n, rounded up (100 / 3 gives 34, -5 / 2 gives -2); n below 1 counts as 1.
[[nodiscard]] long long ceilingShare(long long total, int n);

// Skill pages of five buttons.
[[nodiscard]] int pageCount(int skills);
// The page after `page` of a list of that many skills: 1 after the last, unchanged for one page.
[[nodiscard]] int nextPage(int page, int skills);
// The list index shown on button i of a page, or -1 when that button is empty.
[[nodiscard]] int skillIndexOnPage(int page, int button, int skills);

} // namespace battle
