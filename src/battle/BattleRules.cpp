// The battle rules as plain functions.
#include "battle/BattleRules.h"

#include "core/FieldList.h"
#include "core/QbFunc.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace battle {

namespace {

// The lower bound is applied first and the upper one last, so high wins if the two ever cross.
long long clampLong(long long v, long long low, long long high)
{
    return std::min(std::max(v, low), high);
}

} // namespace

// The generator state belongs to the process, so other callers of std::rand shift the sequence a
// battle sees.
Random cRandom()
{
    return [] { return std::rand(); };
}

// Kind 2 reaches both rows in full, kind 1 loses half per step of distance, and other kinds only
// lose half against the back row when the attacker stands in the back too. A kind 1 skill from
// slot 3 gives 2 against slot 0 and 4 against slot 4.
int reachCode(int skillKind, int attackerSlot, int targetSlot, int targetSlots)
{
    const bool back = isBackRow(attackerSlot);
    int front = 1;
    int rear = back ? 2 : 1;
    if (skillKind == 2) {
        rear = 1;
    } else if (skillKind == 1) {
        front = back ? 2 : 1;
        rear = back ? 4 : 2;
    }
    // calDamage divides by this result, so a real hit needs a target slot inside targetSlots.
    // Outside it the two-row code comes back, for example 24 for kind 1 from the back row.
    if (targetSlot >= 0 && targetSlot < targetSlots)
        return isBackRow(targetSlot) ? rear : front;
    return 10 * front + rear;
}

int elementAffinity(const FighterStats& fighter, int element)
{
    const int digit = element % 10;
    // Element 13 has the digit 3 and reads elements[2]. A negative element leaves a digit of 0 or
    // below and also ends here, which keeps the index within the seven values.
    if (digit < 1 || digit > 7)
        return 0;
    return QbFunc::Fu_adjustFriendship(
        fighter.elements[static_cast<std::size_t>(digit - 1)], element, fighter.kind, fighter.level, 0);
}

// The amount is built up first (base, side bonus, reach, spread, skill level), then the hit roll
// decides whether it counts, and the kind picks either a side effect or the critical and element
// multipliers.
HitResult calDamage(const FighterStats& attacker, const FighterStats& defender, const SkillStats& skill,
    const HitContext& context, const Random& random)
{
    HitResult result;
    const int kind = skill.kind;
    // These kinds read abilities 5 and 6, kind 2 reads 3 and 4, and whatever remains, kinds 1 and
    // 6 included, reads 1 and 2.
    const bool ceKind = kind == 3 || kind == 4 || kind == 5 || (kind >= 101 && kind <= 104) || kind == 201;
    int attackPower = 1;
    int defencePower = 2;
    if (kind == 2) {
        attackPower = 3;
        defencePower = 4;
        result.attackType = 1;
    } else if (ceKind) {
        attackPower = 5;
        defencePower = 6;
        result.attackType = 2;
    }

    const int ownAffinity = elementAffinity(attacker, skill.element);
    const int targetAffinity = elementAffinity(defender, skill.element);
    const int rule = QbFunc::Fu_getKeDi(defender.kind, skill.element);
    const long long criticalChance = static_cast<long long>(skill.critical)
        + QbFunc::getBaojiPlus(
            attacker.power[8], defender.power[8], attacker.critical1, defender.critical1, attacker.critical2);
    const long long hitChance
        = static_cast<long long>(skill.hit) + QbFunc::getSuccessPlus(attacker.power[8], defender.power[8]);

    const int divisor = reachCode(kind, attacker.slot, defender.slot, context.targetSlots);
    // One percentage serves both sides: 20 lets the player strike at 120 % and the enemy at 80 %.
    // It is widened before the sign changes, so the negation cannot overflow.
    const long long bonus
        = context.side == 0 ? context.bonusPercent : -static_cast<long long>(context.bonusPercent);
    const int cityDefence = context.side == 0 ? context.cityDefence : 0;
    const int base = QbFunc::Fu_getDamage(attacker.power[static_cast<std::size_t>(attackPower)],
        QbFunc::Fu_getDefWithCityDef(defender.power[static_cast<std::size_t>(defencePower)], cityDefence),
        skill.power, attacker.level, defender.level, ownAffinity, targetAffinity);
    // With base 200, bonus 20 and divisor 2 this gives 200 x 120 / 100 = 240, then 120. The bonus
    // is 64-bit, which makes the whole product 64-bit.
    long long damage = divisor == 0 ? 0 : clampLong(base * (bonus + 100) / 100, INT_MIN, INT_MAX) / divisor;

    // Spread of 95 % to 105 %, then the skill level's bonus.
    const int spread = random() % 11 + 95;
    long long n = clampLong(spread * damage / 100, INT_MIN, INT_MAX);
    // Continuing with 120, a spread of 103 gives 123 and a level bonus of 10 gives 135. The lower
    // bound of 1 means even a base of 0 enters the hit roll with one point.
    n = clampLong(n * (static_cast<long long>(attacker.skillLevelBonus) + 100) / 100, 1, INT_MAX);

    // A chance of 100 or more cannot miss, one of 0 or less cannot hit. A miss returns after two
    // draws with damage 0 and no effect, but attackType is already set.
    if (random() % 100 >= hitChance) {
        result.wordRow = 53;
        return result;
    }
    result.hit = true;

    auto ownWord = [&](int row, HitEffect effect) {
        result.wordRow = row;
        result.wordOverAttacker = true;
        result.effect = effect;
    };
    switch (kind) {
    case 4:
        result.wordRow = 56;
        result.effect = HitEffect::LowerTargetDefence;
        break;
    case 5:
        result.wordRow = 57;
        result.effect = HitEffect::LowerTargetAttack;
        break;
    case 101:
        ownWord(58, HitEffect::RaiseOwnDefence);
        break;
    case 102:
        ownWord(59, HitEffect::RaiseOwnAttack);
        break;
    case 103:
        ownWord(401, HitEffect::CureOwnSide);
        break;
    case 104:
        ownWord(401, HitEffect::RestoreAttacker);
        break;
    case 201:
        ownWord(404, HitEffect::ClearAdjusts);
        break;
    default:
        // Only kinds without a case above draw the third number. A critical replaces the element
        // word and the doubling of rule 1; rule 2 still cuts it. From 135: critical 337, critical
        // under rule 2 235, plain rule 2 67, plain rule 1 270.
        if (random() % 100 < criticalChance) {
            n = n * 250 / 100;
            if (rule == 2)
                n = n * 70 / 100;
            result.wordRow = 52;
        } else if (rule == 2) {
            n /= 2;
            result.wordRow = 55;
        } else if (rule == 1) {
            n *= 2;
            result.wordRow = 54;
        }
        break;
    }
    // A kind-6 skill never fells its target.
    if (kind == 6 && n >= defender.hp)
        n = std::max(0, defender.hp - 1);
    result.damage = static_cast<int>(clampLong(n, 0, 9999));
    return result;
}

// With maxHp 500 and talent 3 the gain is 200, but a figure at 400 HP receives only 100. HP above
// the maximum yields 0 rather than a negative cure.
int cureAmount(int hp, int maxHp, int talent)
{
    const long long factor = talent > 0 ? static_cast<long long>(talent) + 1 : 1;
    const long long gain = static_cast<long long>(maxHp) * factor / 10;
    return static_cast<int>(clampLong(gain, 0, std::max(0LL, static_cast<long long>(maxHp) - hp)));
}

int attackEffectKind(int skillKind, int effect)
{
    return skillKind >= 100 ? effect : 0;
}

int defenceEffectKind(int skillKind, int effect)
{
    return skillKind < 100 || skillKind >= 200 ? effect : 0;
}

// The subtraction relies on attackerSide being 0 or 1.
std::vector<int> effectSides(int skillKind, int attackerSide)
{
    if (skillKind >= 200)
        return { 0, 1 };
    if (skillKind >= 100)
        return { attackerSide };
    return { 1 - attackerSide };
}

// The comparison must stay strict: equal speeds then count as equivalent, which std::sort
// algorithms require and which lets the stable sort keep the player-first order.
bool compare_AttackSpeed(const AttackSpeed& a, const AttackSpeed& b)
{
    return a.speed > b.speed;
}

// Absent fighters keep the default entry of -1 values, so the result always has one entry per
// slot. Player speeds 30 and absent against enemy speeds 30 and 50 give enemy 1, player 0, enemy
// 0, empty.
std::vector<AttackSpeed> fightOrder(std::span<const SpeedEntry> players, std::span<const SpeedEntry> enemies)
{
    std::vector<AttackSpeed> order(players.size() + enemies.size());
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (players[i].present)
            order[i] = { static_cast<int>(i), 0, players[i].speed };
    }
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        if (enemies[i].present)
            order[players.size() + i] = { static_cast<int>(i), 1, enemies[i].speed };
    }
    std::stable_sort(order.begin(), order.end(), compare_AttackSpeed);
    return order;
}

// Pass -1 to start a turn. The result is an index into order, not a slot, and is meant to come
// back as the next position. Stopping at the first empty entry relies on the sorting of
// fightOrder.
int nextFighter(std::span<const AttackSpeed> order, int position, const std::function<bool(int, int)>& alive)
{
    for (int i = std::max(position + 1, 0); i < static_cast<int>(order.size()); ++i) {
        const AttackSpeed& entry = order[static_cast<std::size_t>(i)];
        if (entry.side != 0 && entry.side != 1)
            return -1;
        if (alive(entry.side, entry.slot))
            return i;
    }
    return -1;
}

namespace {

// Best candidate of one row by value: lowest or highest, a later slot only when strictly better.
struct RowPick {
    int slot = -1;
    long long value = 0;
};

} // namespace

// One pass finds the best candidate of each row, then the two winners are weighed against each
// other, so the row preference never affects the choice within a row.
int targetByTactic(int tactic, std::span<const TargetValues> players, bool frontFirst, int hpMax)
{
    if (tactic < 0 || tactic > 8)
        tactic = 0;
    const bool lowest = tactic == 0 || tactic >= 6;
    auto valueOf = [tactic](const TargetValues& t) {
        switch (tactic) {
        case 1:
            return t.speed;
        case 2:
            return t.attack;
        case 3:
            return t.farAttack;
        case 4:
            return t.ceAttack;
        case 5:
            return t.luck;
        case 6:
            return t.defence;
        case 7:
            return t.farDefence;
        case 8:
            return t.ceDefence;
        default:
            return t.hp;
        }
    };
    auto candidate = [tactic, hpMax](int value) {
        if (tactic == 0)
            return value >= 1 && value <= hpMax;
        if (tactic <= 5)
            return value >= 1;
        return value < 99999;
    };
    RowPick rows[2];
    for (std::size_t i = 0; i < players.size(); ++i) {
        const TargetValues& t = players[i];
        const int value = valueOf(t);
        if (!t.alive || !candidate(value))
            continue;
        RowPick& row = rows[isBackRow(static_cast<int>(i)) ? 1 : 0];
        // Strict comparison leaves a tie with the lower slot.
        const bool better = row.slot < 0 || (lowest ? value < row.value : value > row.value);
        if (better)
            row = { static_cast<int>(i), value };
    }
    const RowPick& front = rows[0];
    const RowPick& back = rows[1];
    if (front.slot < 0)
        return back.slot;
    if (back.slot < 0)
        return front.slot;
    // For lowest HP, frontFirst is a handicap and not a veto: against 100 HP in front, a back
    // figure with 40 is chosen (80 < 100), one with 60 is not.
    if (tactic == 0)
        return back.value * (frontFirst ? 2 : 1) < front.value ? back.slot : front.slot;
    // For tactics 1 to 8 the front candidate wins here whatever the values are.
    if (frontFirst)
        return front.slot;
    const bool backBetter = lowest ? back.value < front.value : back.value > front.value;
    return backBetter ? back.slot : front.slot;
}

// With costs 10, 20, 30 and 25 MP, previous 0 starts at the end and gives 1, and previous 1 then
// gives 0. The fallback is also 0, for an empty list or when nothing is affordable, so the caller
// cannot read 0 as proof of enough MP.
int skillByCsvOrder(std::span<const int> mpCosts, int mp, int previous)
{
    const int n = static_cast<int>(mpCosts.size());
    if (n == 0)
        return 0;
    if (previous >= n)
        previous = 0;
    const int from = previous > 0 ? previous - 1 : n - 1;
    for (int i = from; i >= 0; --i) {
        if (mpCosts[static_cast<std::size_t>(i)] <= mp)
            return i;
    }
    return 0;
}

namespace {

// The list index of the skill numbered `number` that MP can pay for, -1 when none.
int affordableByNumber(std::span<const int> numbers, std::span<const int> mpCosts, int mp, int number)
{
    for (std::size_t i = 0; i < numbers.size() && i < mpCosts.size(); ++i) {
        // The first entry with this number decides; a later duplicate is not tried when the first
        // costs too much.
        if (numbers[i] == number)
            return mpCosts[i] <= mp ? static_cast<int>(i) : -1;
    }
    return -1;
}

} // namespace

// The cursor belongs to the caller and must survive between turns. It wraps only on entry: a call
// that runs off the end returns 0 and leaves it at ids.size(), and the next call starts over.
int skillByListOrder(std::span<const int> numbers, std::span<const int> mpCosts, int mp,
    std::span<const int> ids, int& cursor, int mode)
{
    if (ids.empty() || numbers.empty())
        return 0;
    if (cursor < 0 || cursor >= static_cast<int>(ids.size()))
        cursor = 0;
    while (cursor < static_cast<int>(ids.size())) {
        const int id = ids[static_cast<std::size_t>(cursor)];
        // Moving on before the test keeps an unusable id from being tried again next turn.
        ++cursor;
        const int found = affordableByNumber(numbers, mpCosts, mp, id);
        if (found >= 0)
            return found;
        if (mode == 0)
            return 0;
        if (mode == 2) {
            // Numbers above the list's highest name nothing: start below it, never at a server number.
            const int highest = *std::max_element(numbers.begin(), numbers.end());
            // Id 9 in a list whose highest number is 5 tries 5 down to 1; id 1 or less has nothing
            // below it and falls through to 0.
            for (int lower = id <= 1 ? 0 : std::min(id - 1, highest); lower >= 1; --lower) {
                const int below = affordableByNumber(numbers, mpCosts, mp, lower);
                if (below >= 0)
                    return below;
            }
            return 0;
        }
    }
    return 0;
}

bool groupApplies(const std::vector<int>& members, const std::vector<int>& living)
{
    return QbFunc::isSubsetQB(living, members);
}

std::vector<int> groupMembers(const std::string& cell)
{
    std::vector<int> members;
    const FieldList pieces(cell, '-', FieldList::EmptyLast::Drop);
    for (std::size_t i = 0; i < pieces.size(); ++i)
        members.push_back(pieces.number(i));
    return members;
}

// The order of the tests is part of the rule, since the first that applies hides the rest: a full
// army answers 5 even when the surrender value is 0.
int armySurrender(const ArmySurrenderCheck& check, const Random& random)
{
    if (check.totalRoles >= (check.vipLevel >= 1 ? 198 : 99))
        return 5;
    if (check.checkValue >= 5)
        return 4;
    if (check.value <= 0)
        return check.value;
    if (check.playerFame < check.enemyFame)
        return 3;
    long long x = check.value;
    if (check.enemyHp > check.playerHp)
        x *= 3;
    if (static_cast<long long>(check.enemyHp) * 8 > check.enemyMaxHp)
        x *= 10;
    // With value 2, player HP 80 and enemy HP 90 of 400, x grows to 6 and then 60, so one
    // remainder in 61 joins. x is at least 1 here, so remainder 1 can always occur.
    return static_cast<long long>(random()) % (x + 1) == 1 ? 1 : 2;
}

// Damage 120 gives 3, and the cap is reached at 2400.
int hitExperience(int damage)
{
    return damage < 3 ? 0 : std::min(damage / 50 + 1, 49);
}

long long ceilingShare(long long total, int n)
{
    if (n < 1)
        n = 1;
    long long share = total / n;
    // Division truncates toward zero, which already rounds a negative total up; its remainder is
    // not positive, so nothing is added.
    if (total % n > 0)
        ++share;
    return share;
}

int pageCount(int skills)
{
    return skills <= 0 ? 0 : (skills + 4) / 5;
}

// Pages count from 1. An empty list has no pages and leads to page 1.
int nextPage(int page, int skills)
{
    const int count = pageCount(skills);
    if (count == 1)
        return page;
    return page >= count ? 1 : page + 1;
}

// Page 2, button 3 is index 8. Page 0 gives a negative index and therefore -1.
int skillIndexOnPage(int page, int button, int skills)
{
    if (button < 0 || button > 4)
        return -1;
    const int index = 5 * page - 5 + button;
    return index >= 0 && index < skills ? index : -1;
}

} // namespace battle
