// The battle rules by table: reach, damage, cure, fight order, tactics, enemy skills, groups, shares, pages.
#include "battle/BattleRules.h"

#include <climits>
#include <deque>
#include <gtest/gtest.h>

using namespace battle;

namespace {

// A random source that hands out the given numbers in order (then 0).
Random scripted(std::deque<int> numbers)
{
    // The queue is captured by value, so `mutable` is needed to pop from it. Each call of
    // scripted() starts its own sequence, and a table row's list stays intact for the next reader.
    return [numbers]() mutable {
        // The fallback 0 is also the value of kHits and kCritical, so a rule that takes one draw
        // more than the list holds sees a hit or a critical, not a neutral number.
        if (numbers.empty())
            return 0;
        const int n = numbers.front();
        numbers.pop_front();
        return n;
    };
}

// Attack 200 against defence 0 with power 100 and equal levels: a base of 200 before reach,
// spread and bonus. Luck 10 on both sides gives a hit chance of skill hit + 6 and a critical
// chance of the skill's own value.
FighterStats fighter(int slot, int kind = 4, int hp = 1000)
{
    FighterStats f;
    f.slot = slot;
    f.level = 10;
    f.kind = kind;
    f.hp = hp;
    // The 200s stand at indexes 1, 3 and 5 and the zeros at 2, 4 and 6, so skill kinds 1, 2 and 3
    // all start from the same base. Index 6 is the ce defence that the city defence test raises.
    f.power = { 0, 200, 0, 200, 0, 200, 0, 10, 10 };
    return f;
}

// The default element 4 against the default fighter kind 4 is neither resisted nor overcome, so a
// row that names no element has a factor of 1.
SkillStats skill(int kind, int critical = 0, int element = 4)
{
    // The order is power, hit, critical, kind, element. Hit 100 becomes a chance of 106, above the
    // draws used here; the miss rows write the braces out with hit 0, which leaves a chance of 6
    // against a draw of 99.
    return { 100, 100, critical, kind, element };
}

// Spread 100 %, hit, no critical.
constexpr int kFlat = 5;
// A draw hits when it lies below the chance, so 0 passes at any chance above 0.
constexpr int kHits = 0;
// 99 is not below the 0 or 50 that the damage rows give as critical chance, so it rules a critical
// out in both.
constexpr int kNoCritical = 99;
// 0 makes a critical at chance 50 but not at chance 0: the huge bonus row draws it with chance 0
// and still expects word row 0.
constexpr int kCritical = 0;

} // namespace

// Slots 0 to 2 are the front row, 3 and 4 the back row. The code works as a divisor of damage:
// kind 1 from back to back gives 4, and the damage test expects 200 / 4 = 50 for it.
TEST(BattleReach, FrontAndBackRowsByKindAndSlot)
{
    struct Case {
        int kind, attacker, target, reach;
    };
    // With target -1 the tens digit is the code for the front row and the units digit the one for
    // the back row. Kind 1 from slot 4 has 2 to the front and 4 to the back, hence 24. Slot 5 lies
    // outside the default team size, so it is answered like -1.
    const Case cases[] = {
        { 1, 3, 4, 4 },
        { 1, 3, 0, 2 },
        { 1, 0, 0, 1 },
        { 1, 0, 3, 2 },
        { 2, 3, 4, 1 },
        { 2, 0, 4, 1 },
        { 3, 0, 4, 1 },
        { 3, 4, 3, 2 },
        { 3, 4, 1, 1 },
        // Both rows at once for the target marks.
        { 2, 0, -1, 11 },
        { 1, 4, -1, 24 },
        { 1, 1, -1, 12 },
        { 6, 3, -1, 12 },
        { 6, 0, 5, 11 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " from " << c.attacker << " to " << c.target);
        EXPECT_EQ(reachCode(c.kind, c.attacker, c.target), c.reach);
    }
    // The camp battle's sixth enemy slot is a back-row target.
    EXPECT_EQ(reachCode(1, 0, 5, 6), 2);
}

// Each row fixes the draws in the order calDamage takes them: spread, hit, critical. The spread
// draw runs from 0 for 95 % over 5 for 100 % to 10 for 105 %, so a base of 200 gives 190, 200 and
// 210.
TEST(BattleDamage, ReachSpreadCriticalAndElementRule)
{
    struct Case {
        const char* what;
        FighterStats attacker, defender;
        SkillStats skill;
        HitContext context;
        std::deque<int> random;
        // wordRow is the text row shown for the hit: 0 for none, 52 critical, 53 miss, 54
        // overcome, 55 resisted. A critical takes precedence over a resist, as the 175 % row shows
        // with 52.
        int damage, wordRow;
    };
    // The context holds the attacking side, the bonus in percent and the city defence. The same
    // bonus of 50 gives 200 x 150 % = 300 for side 0 and 200 x 50 % = 100 for side 1. INT_MIN for
    // side 1 therefore raises the damage, and negating it in plain int would overflow.
    const Case cases[] = {
        { "full power", fighter(0), fighter(0), skill(3), {}, { kFlat, kHits, kNoCritical }, 200, 0 },
        { "spread low", fighter(0), fighter(0), skill(3), {}, { 0, kHits, kNoCritical }, 190, 0 },
        { "spread high", fighter(0), fighter(0), skill(3), {}, { 10, kHits, kNoCritical }, 210, 0 },
        { "back to back quarter", fighter(3), fighter(4), skill(1), {}, { kFlat, kHits, kNoCritical }, 50,
            0 },
        { "far skill full anywhere", fighter(3), fighter(4), skill(2), {}, { kFlat, kHits, kNoCritical }, 200,
            0 },
        { "critical", fighter(0), fighter(0), skill(3, 50), {}, { kFlat, kHits, kCritical }, 500, 52 },
        // Element 2 against kind 1 is resisted, against kind 3 overcome.
        { "resisted", fighter(0), fighter(0, 1), skill(3, 0, 2), {}, { kFlat, kHits, kNoCritical }, 100, 55 },
        { "overcome", fighter(0), fighter(0, 3), skill(3, 0, 2), {}, { kFlat, kHits, kNoCritical }, 400, 54 },
        { "critical on resist is 175 %", fighter(0), fighter(0, 1), skill(3, 50, 2), {},
            { kFlat, kHits, kCritical }, 350, 52 },
        { "miss", fighter(0), fighter(0), { 100, 0, 0, 3, 4 }, {}, { kFlat, 99, kNoCritical }, 0, 53 },
        { "player bonus raises", fighter(0), fighter(0), skill(3), { 0, 50, 0 },
            { kFlat, kHits, kNoCritical }, 300, 0 },
        { "enemy bonus lowers", fighter(0), fighter(0), skill(3), { 1, 50, 0 }, { kFlat, kHits, kNoCritical },
            100, 0 },
        { "kind 6 leaves 1 HP", fighter(0), fighter(0, 4, 150), skill(6), {}, { kFlat, kHits, kNoCritical },
            149, 0 },
        { "kind 6 against 1 HP", fighter(0), fighter(0, 4, 1), skill(6), {}, { kFlat, kHits, kNoCritical }, 0,
            0 },
        { "at least 1", fighter(0), fighter(0), skill(3), { 0, -100, 0 }, { kFlat, kHits, kNoCritical }, 1,
            0 },
        { "huge bonus is clamped", fighter(0), fighter(0), skill(3), { 0, INT_MAX, 0 },
            { kFlat, kHits, kCritical }, 9999, 0 },
        { "lowest bonus is clamped", fighter(0), fighter(0), skill(3), { 1, INT_MIN, 0 },
            { kFlat, kHits, kNoCritical }, 9999, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HitResult result = calDamage(c.attacker, c.defender, c.skill, c.context, scripted(c.random));
        EXPECT_EQ(result.damage, c.damage);
        EXPECT_EQ(result.wordRow, c.wordRow);
    }
}

TEST(BattleDamage, CityDefenceGuardsOnlyTheEnemy)
{
    FighterStats defender = fighter(0);
    // The base is attack x attack / (attack + defence), which is why a defence of 0 leaves the
    // full 200.
    defender.power[6] = 200; // ce defence 200: base 200 x 200 / 400 = 100
    // 40000 / 600 is 66.67, so the expected 66 also pins that the fraction is dropped.
    const HitContext playerAttacks { 0, 0, 1000 }; // defence doubled: 200 x 200 / 600 = 66
    const HitContext enemyAttacks { 1, 0, 1000 };
    EXPECT_EQ(
        calDamage(fighter(0), defender, skill(3), playerAttacks, scripted({ kFlat, kHits, 99 })).damage, 66);
    EXPECT_EQ(
        calDamage(fighter(0), defender, skill(3), enemyAttacks, scripted({ kFlat, kHits, 99 })).damage, 100);
}

// For these kinds the word row names the effect, and wordOverAttacker tells over which fighter it
// appears: the target for kinds 4 and 5, the attacker for the kinds from 101 up.
TEST(BattleDamage, EffectKindsApplyOnlyOnAHitAndStillDamage)
{
    struct Case {
        int kind;
        HitEffect effect;
        int wordRow;
        bool overAttacker;
        int attackType;
    };
    const Case cases[] = {
        { 4, HitEffect::LowerTargetDefence, 56, false, 2 },
        { 5, HitEffect::LowerTargetAttack, 57, false, 2 },
        { 101, HitEffect::RaiseOwnDefence, 58, true, 2 },
        { 102, HitEffect::RaiseOwnAttack, 59, true, 2 },
        { 103, HitEffect::CureOwnSide, 401, true, 2 },
        { 104, HitEffect::RestoreAttacker, 401, true, 2 },
        { 201, HitEffect::ClearAdjusts, 404, true, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A critical draw is never taken for these kinds.
        const HitResult hit
            = calDamage(fighter(0), fighter(0), skill(c.kind, 100), {}, scripted({ kFlat, kHits }));
        EXPECT_EQ(hit.effect, c.effect);
        EXPECT_EQ(hit.wordRow, c.wordRow);
        EXPECT_EQ(hit.wordOverAttacker, c.overAttacker);
        EXPECT_EQ(hit.attackType, c.attackType);
        // This also proves that no critical draw is taken: the skill's critical chance is 100 and
        // the exhausted list would hand out 0, which would make the damage 500.
        EXPECT_EQ(hit.damage, 200);
        // With hit 0 the chance is 6, so the draw of 99 misses, and a miss must drop the effect
        // together with the damage.
        const HitResult miss
            = calDamage(fighter(0), fighter(0), { 100, 0, 0, c.kind, 4 }, {}, scripted({ 5, 99 }));
        EXPECT_EQ(miss.effect, HitEffect::None);
        EXPECT_EQ(miss.damage, 0);
    }
    EXPECT_EQ(calDamage(fighter(0), fighter(0), skill(2), {}, scripted({ kFlat, kHits, 99 })).attackType, 1);
    EXPECT_EQ(calDamage(fighter(0), fighter(0), skill(1), {}, scripted({ kFlat, kHits, 99 })).attackType, 0);
}

TEST(BattleDamage, ElementUnitsDigitNamesTheAffinity)
{
    FighterStats f = fighter(0, 1);
    // Units digit n reads entry n - 1 of this list. Element 7 reads 700, halved to 350 because the
    // fighter is of kind 1; element 11 has units digit 1 and gives the full 100.
    f.elements = { 100, 200, 300, 400, 500, 600, 700 };
    struct Case {
        int element, affinity;
    };
    // Kind 1: full for a units digit of 1, half for the others; 0, 8 and 9 name none.
    const Case cases[] = { { 1, 100 }, { 11, 100 }, { 2, 100 }, { 7, 350 }, { 0, 0 }, { 8, 0 }, { 9, 0 },
        { 19, 0 }, { -3, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        EXPECT_EQ(elementAffinity(f, c.element), c.affinity);
    }
}

// The amount grows by the factor 1 + talent, so talent 2 turns 100 into 300, and a negative talent
// counts as 0. The result is capped at the gap to the maximum: 1000 - 950 = 50, and 0 rather than
// a negative number when the value is already above it.
TEST(BattleCure, TalentScalesAndMaximumCaps)
{
    EXPECT_EQ(cureAmount(100, 1000, 0), 100);
    EXPECT_EQ(cureAmount(100, 1000, -3), 100);
    EXPECT_EQ(cureAmount(100, 1000, 2), 300);
    EXPECT_EQ(cureAmount(950, 1000, 2), 50);
    EXPECT_EQ(cureAmount(1200, 1000, 2), 0);
}

// Kinds below 100 play the defence step on the side attacked, 100 to 199 the attack step on the
// attacker's own side, and from 200 both. The rows sit on the bounds 99, 100, 199 and 200, where a
// shifted comparison would show.
TEST(BattleEffects, KindBoundsChooseTheSteps)
{
    struct Case {
        int kind;
        int attack, defence;
        std::vector<int> sidesWhenEnemyAttacks;
    };
    const Case cases[] = {
        { 1, 0, 7, { 0 } },
        { 99, 0, 7, { 0 } },
        { 100, 7, 0, { 1 } },
        { 199, 7, 0, { 1 } },
        { 200, 7, 7, { 0, 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(attackEffectKind(c.kind, 7), c.attack);
        EXPECT_EQ(defenceEffectKind(c.kind, 7), c.defence);
        EXPECT_EQ(effectSides(c.kind, 1), c.sidesWhenEnemyAttacks);
    }
}

TEST(BattleFightOrder, StableBySpeedWithTiesAndSpeedsBelowMinusOne)
{
    // Each entry is whether a fighter is there and its speed. Absent ones sort with speed -1,
    // whatever number stands beside them, which puts them below the enemy with speed 0 and above
    // the player with speed -5.
    const SpeedEntry players[5] = { { true, 50 }, { true, 80 }, { false, 0 }, { true, -5 }, { true, 50 } };
    const SpeedEntry enemies[5] = { { true, 50 }, { false, 0 }, { true, 90 }, { false, 0 }, { true, 0 } };
    const std::vector<AttackSpeed> order = fightOrder(players, enemies);
    ASSERT_EQ(order.size(), 10u);
    struct Expected {
        int side, slot;
    };
    // Ties: player before enemy, lower slot first; empties (-1) before the role at -5.
    const Expected expected[] = { { 1, 2 }, { 0, 1 }, { 0, 0 }, { 0, 4 }, { 1, 0 }, { 1, 4 }, { -1, -1 },
        { -1, -1 }, { -1, -1 }, { 0, 3 } };
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(order[i].side, expected[i].side);
        EXPECT_EQ(order[i].slot, expected[i].slot);
    }
    // The walk stops at the first empty entry, so the role at -5 never acts.
    auto everyoneAlive = [](int, int) { return true; };
    EXPECT_EQ(nextFighter(order, -1, everyoneAlive), 0);
    // The search begins after the given index. Index 6 is the first empty entry, so after 5 the
    // answer is -1 although a living role still stands at index 9.
    EXPECT_EQ(nextFighter(order, 5, everyoneAlive), -1);
    auto enemy0Fell = [](int side, int slot) { return !(side == 1 && slot == 0); };
    // Index 4 is enemy slot 0, which has fallen, so it is passed over and the walk goes on to 5. A
    // fallen fighter is skipped; an empty entry ends the round.
    EXPECT_EQ(nextFighter(order, 3, enemy0Fell), 5);
}

TEST(BattleTactics, TargetTable)
{
    auto role = [](int hp, int value = 0) {
        TargetValues t;
        t.alive = true;
        t.hp = hp;
        // One value fills all attack and defence fields, so a row's numbers hold whichever of them
        // its tactic reads. HP is set apart for tactic 0.
        t.attack = t.speed = t.farAttack = t.ceAttack = t.luck = value;
        t.defence = t.farDefence = t.ceDefence = value;
        return t;
    };
    const TargetValues none {};
    struct Case {
        const char* what;
        int tactic;
        std::vector<TargetValues> players;
        bool frontFirst;
        int target;
    };
    // With front preference, tactic 0 leaves the front only for a back-row HP below half of the
    // front's lowest: against 300 the limit is 150, so 160 stays in front and 149 switches.
    // Tactics 2 and 6 have no such exception: attack 900 or defence 1 in the back row still loses
    // to the front.
    const std::vector<Case> cases = {
        { "lowest HP front", 0, { role(300), role(500), none, role(160), none }, true, 0 },
        { "back below half of front", 0, { role(300), role(500), none, role(149), none }, true, 3 },
        { "without front preference plain lowest", 0, { role(300), none, none, role(160), none }, false, 3 },
        { "tie goes to the lower slot", 0, { none, role(200), role(200), none, none }, true, 1 },
        { "tactic 9 as 0", 9, { role(300), role(500), none, role(149), none }, true, 3 },
        { "negative tactic as 0", -4, { role(300), role(100), none, none, none }, true, 1 },
        { "highest attack front first", 2, { role(10, 50), none, none, role(10, 900), none }, true, 0 },
        { "highest attack better of rows", 2, { role(10, 50), none, none, role(10, 900), none }, false, 3 },
        { "lowest defence", 6, { role(10, 50), role(10, 40), none, role(10, 1), none }, true, 1 },
        { "only back row", 5, { none, none, none, role(10, 3), role(10, 7) }, true, 4 },
        { "no candidate in range", 1, { role(10, 0), role(10, 0), none, none, none }, true, -1 },
        { "defence out of range", 7, { role(10, 99999), none, none, none, none }, true, -1 },
        { "HP out of range", 0, { role(999999), none, none, none, none }, true, -1 },
        { "nobody alive", 0, { none, none, none, none, none }, true, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(targetByTactic(c.tactic, c.players, c.frontFirst), c.target);
    }
}

// The choice steps down from the previous index and wraps from 0 to the end, so the start value -1
// gives the last affordable skill first.
TEST(BattleEnemySkills, CsvOrderRotatesDownwardSkippingUnaffordable)
{
    const int costs[] = { 0, 10, 20 };
    int previous = -1;
    std::vector<int> used;
    for (int turn = 0; turn < 6; ++turn) {
        previous = skillByCsvOrder(costs, 100, previous);
        used.push_back(previous);
    }
    EXPECT_EQ(used, (std::vector<int> { 2, 1, 0, 2, 1, 0 }));
    EXPECT_EQ(skillByCsvOrder(costs, 15, -1), 1);
    EXPECT_EQ(skillByCsvOrder(costs, 15, 2), 1);
    EXPECT_EQ(skillByCsvOrder(costs, 5, 7), 0); // a previous choice past the list counts as 0
    const int dear[] = { 50, 60 };
    // Index 0 is the answer even when nothing is affordable or the list is empty, so a caller
    // can't take 0 as proof that the skill can be paid for or exists.
    EXPECT_EQ(skillByCsvOrder(dear, 10, -1), 0);
    EXPECT_EQ(skillByCsvOrder({}, 10, -1), 0);
}

// The ids are skill numbers, but the result is an index into the numbers list: number 2 gives 1.
// The cursor is passed by reference and left just behind the last id tried, so successive calls
// continue the list.
TEST(BattleEnemySkills, ListOrderFollowsTheOpponentsNumbers)
{
    // List entries numbered 1, 2, 3 costing 0, 10, 90.
    const int numbers[] = { 1, 2, 3 };
    const int costs[] = { 0, 10, 90 };
    const int ids[] = { 3, 2, 7, 1 };
    int cursor = 0;
    // Mode 1: 3 is too dear and skipped, 2 used; then 7 names no skill, 1 used; then round again.
    EXPECT_EQ(skillByListOrder(numbers, costs, 20, ids, cursor, 1), 1);
    EXPECT_EQ(cursor, 2);
    EXPECT_EQ(skillByListOrder(numbers, costs, 20, ids, cursor, 1), 0);
    // The cursor may rest at 4, the size of the list; the next call treats that as the start.
    EXPECT_EQ(cursor, 4);
    EXPECT_EQ(skillByListOrder(numbers, costs, 20, ids, cursor, 1), 1);
    EXPECT_EQ(cursor, 2);
    // Mode 0 gives up at the first unusable id; mode 2 tries the numbers below it.
    cursor = 0;
    EXPECT_EQ(skillByListOrder(numbers, costs, 20, ids, cursor, 0), 0);
    EXPECT_EQ(cursor, 1);
    cursor = 0;
    // Id 3 costs 90 against a budget of 20, so mode 2 goes down to number 2, costing 10, which is
    // index 1. Mode 0 answered 0 for the same input.
    EXPECT_EQ(skillByListOrder(numbers, costs, 20, ids, cursor, 2), 1);
    // A cursor out of range restarts; empty lists give 0.
    cursor = -3;
    EXPECT_EQ(skillByListOrder(numbers, costs, 100, ids, cursor, 1), 2);
    EXPECT_EQ(skillByListOrder({}, {}, 100, ids, cursor, 1), 0);
    EXPECT_EQ(skillByListOrder(numbers, costs, 100, {}, cursor, 1), 0);
}

// A trailing dash adds no member and text that is no number becomes 0. Order and extra fighters
// don't matter for a match, but the count does: a group of 5 and 5 needs two living fighters with
// identity 5.
TEST(BattleSpecialGroups, MembersAreAMultisetOfLivingIdentities)
{
    EXPECT_EQ(groupMembers("3-7"), (std::vector<int> { 3, 7 }));
    EXPECT_EQ(groupMembers("5-5-"), (std::vector<int> { 5, 5 }));
    EXPECT_EQ(groupMembers("x-4"), (std::vector<int> { 0, 4 }));
    EXPECT_TRUE(groupApplies({ 3, 7 }, { 1, 7, 3 }));
    EXPECT_FALSE(groupApplies({ 3, 7 }, { 1, 3 }));
    EXPECT_FALSE(groupApplies({ 5, 5 }, { 5, 2, 9 }));
    EXPECT_TRUE(groupApplies({ 5, 5 }, { 5, 2, 5 }));
}

TEST(BattleSurrender, RefusalsInOrderThenOneDrawAgainstTheScaledValue)
{
    // The player's role has fame 5 and HP 100.
    auto check = [](long long roles, int vip, int checkValue, int value, int enemyFame, int enemyHp,
                     int enemyMaxHp) {
        // The fixed 5 and 100 sit between the arguments, each just before the enemy value it is
        // compared with, so the order of this list matters.
        return ArmySurrenderCheck { roles, vip, checkValue, value, 5, enemyFame, 100, enemyHp, enemyMaxHp };
    };
    struct Case {
        const char* what;
        ArmySurrenderCheck check;
        int draw;
        int expected;
    };
    // Columns: roles, VIP level, check value, surrender value, enemy fame, HP, maximum HP.
    const Case cases[] = {
        { "99 roles without a VIP level", check(99, 0, 0, 1, 5, 200, 200), 1, 5 },
        { "99 roles with a VIP level", check(99, 1, 0, 1, 5, 200, 200), 1, 1 },
        { "198 roles with a VIP level", check(198, 1, 0, 1, 5, 200, 200), 1, 5 },
        { "the cap before the check value", check(99, 0, 5, 1, 5, 200, 200), 1, 5 },
        { "check value 5", check(10, 0, 5, 1, 5, 200, 200), 1, 4 },
        { "check value 4", check(10, 0, 4, 1, 5, 200, 200), 1, 1 },
        { "every set-up's -2, before the fame", check(10, 0, 0, -2, 9, 200, 200), 1, -2 },
        { "value 0", check(10, 0, 0, 0, 5, 200, 200), 1, 0 },
        { "a more famous enemy", check(10, 0, 0, 1, 6, 200, 200), 1, 3 },
        // More HP than the player's role and full: x = 1 x 3 x 10, one chance in 31.
        { "x 30, R 32", check(10, 0, 0, 1, 5, 200, 200), 32, 1 },
        { "x 30, R 31", check(10, 0, 0, 1, 5, 200, 200), 31, 2 },
        { "x 30, R 30", check(10, 0, 0, 1, 5, 200, 200), 30, 2 },
        // HP equal to the player's: x = 10.
        { "x 10, R 12", check(10, 0, 0, 1, 5, 100, 100), 12, 1 },
        // An eighth of its maximum left: x = 3.
        { "x 3, R 5", check(10, 0, 0, 1, 5, 125, 1000), 5, 1 },
        { "x 3, R 12", check(10, 0, 0, 1, 5, 125, 1000), 12, 2 },
        // Less HP and little left: x = 1.
        { "x 1, R 3", check(10, 0, 0, 1, 5, 1, 200), 3, 1 },
        { "x 1, R 2", check(10, 0, 0, 1, 5, 1, 200), 2, 2 },
        // x = INT_MAX x 30 does not overflow.
        { "the largest value", check(10, 0, 0, INT_MAX, 5, 200, 200), INT_MAX, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int draws = 0;
        // The draw is handed over as a callback so that the number of calls can be counted; a
        // refusal must not use up a random number.
        const int result = armySurrender(c.check, [&] {
            ++draws;
            return c.draw;
        });
        EXPECT_EQ(result, c.expected);
        // Only a check past every refusal draws.
        EXPECT_EQ(draws, c.expected == 1 || c.expected == 2 ? 1 : 0);
    }
}

TEST(BattleExperienceAndShares, HitExperienceAndCeilingShares)
{
    // Experience is damage / 50 + 1 in whole numbers, with 0 below 3 damage and a cap of 49. 2399
    // gives 47 + 1 = 48, and 2400 is the first damage to reach the cap.
    const std::pair<int, int> hits[] = { { 0, 0 }, { 2, 0 }, { 3, 1 }, { 49, 1 }, { 50, 2 }, { 100, 3 },
        { 2399, 48 }, { 2400, 49 }, { 9999, 49 } };
    for (const auto& [damage, exp] : hits) {
        SCOPED_TRACE(damage);
        EXPECT_EQ(hitExperience(damage), exp);
    }
    EXPECT_EQ(ceilingShare(100, 3), 34);
    EXPECT_EQ(ceilingShare(100, 2), 50);
    // Rounding goes up, not away from zero: -2.5 becomes -2.
    EXPECT_EQ(ceilingShare(-5, 2), -2);
    EXPECT_EQ(ceilingShare(10, 3), 4);
    // A divisor of 0 returns the whole amount instead of dividing.
    EXPECT_EQ(ceilingShare(7, 0), 7);
}

// A page holds five skills and pages count from 1, while buttons and skill indexes count from 0.
// The index is (page - 1) x 5 + button, and -1 when the page is invalid or the index lies past the
// last skill.
TEST(BattleSkillPages, FiveSixAndElevenSkills)
{
    EXPECT_EQ(pageCount(0), 0);
    EXPECT_EQ(pageCount(5), 1);
    EXPECT_EQ(pageCount(6), 2);
    EXPECT_EQ(pageCount(11), 3);
    EXPECT_EQ(nextPage(1, 5), 1);
    // The page after the last is 1 again; with a single page nextPage stays on 1.
    EXPECT_EQ(nextPage(2, 6), 1);
    EXPECT_EQ(nextPage(1, 6), 2);
    std::vector<int> pages { 3 };
    for (int i = 0; i < 3; ++i)
        pages.push_back(nextPage(pages.back(), 11));
    EXPECT_EQ(pages, (std::vector<int> { 3, 1, 2, 3 }));
    // Six skills first show page 2: one button, four empty; page 2's button 0 is index 5.
    EXPECT_EQ(skillIndexOnPage(2, 0, 6), 5);
    EXPECT_EQ(skillIndexOnPage(2, 1, 6), -1);
    EXPECT_EQ(skillIndexOnPage(1, 4, 5), 4);
    EXPECT_EQ(skillIndexOnPage(-1, 0, 6), -1);
    EXPECT_EQ(skillIndexOnPage(1, 0, 0), -1);
}
