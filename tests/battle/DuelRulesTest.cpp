// The duel's rules by table: damage with controlled draws, turn and pairing ends, rewards, the enemy's skill
// choice, recruiting.
#include "battle/DuelRules.h"

#include "core/QbFunc.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

using namespace battle;

namespace {

// Draws in the order given, then 0.
Random draws(std::vector<int> values)
{
    // The list and the position sit behind shared pointers, so copies of the returned function
    // draw on from one common place. With the index captured by value, a copy made while passing
    // it on would start again at the first draw.
    auto list = std::make_shared<std::vector<int>>(std::move(values));
    auto next = std::make_shared<std::size_t>(0);
    // A rule that draws more often than the case lists gets 0. In these tests that is a hit and a
    // critical, so a case that must miss or stay uncritical has to spell out its 99.
    return [list, next] { return *next < list->size() ? (*list)[(*next)++] : 0; };
}

// Both sides get the same level and powers; kind and HP are the figures a case may vary, so a
// difference in damage comes from the skill, the element or the draws.
FighterStats fighter(int kind, int hp)
{
    FighterStats f;
    f.level = 10;
    f.kind = kind;
    f.hp = hp;
    f.power = { 0, 200, 50, 200, 50, 200, 50, 20, 10 };
    f.critical1 = 99; // marks the army battle reads; the duel has none
    f.critical2 = 7;
    return f;
}

} // namespace

TEST(DuelDamage, MissCriticalElementAndSkillTypes)
{
    // Spread draw 5 is 100 %; hit draw 0 hits and 99 misses; critical draw 0 is critical.
    const FighterStats attacker = fighter(1, 500);
    // The cases below show the places: the second number is the hit chance (0 in the miss case),
    // the third the critical chance (100 in the critical cases), the fourth the skill type and the
    // fifth the element.
    const SkillStats plain { 100, 100, 0, 1, 4 }; // element 4 against kind 1: no element rule
    // The table's damages are written as multiples of this plain hit, so they hold whatever
    // absolute number the damage formula gives for these fighters.
    const int reference = duelDamage(attacker, fighter(1, 500), plain, draws({ 5, 0, 99 })).damage;
    // With a tiny reference, halving, doubling and the percentages would be cut to nearly the same
    // whole numbers, and the cases could no longer tell the rules apart.
    ASSERT_GT(reference, 10);
    struct Case {
        const char* what;
        int defenderKind, defenderHp;
        SkillStats skill;
        std::vector<int> drawn;
        // A negative number stands for "at least 1": the three self skills are checked for some
        // damage, not for its exact size.
        int damage;
        int wordRow;
        HitEffect effect;
        bool overAttacker;
    };
    // Whole-number steps must be cut in the same order as in the rule. A reference of 103 gives
    // 257 at 250 % and then 179 at 70 %, while 175 % in one step would give 180. The critical
    // cases also expect word row 52 although an element result applies, so the critical's word
    // goes before rows 54 and 55.
    const Case cases[] = {
        { "a miss does nothing", 1, 500, { 100, 0, 0, 1, 4 }, { 5, 99, 0 }, 0, 53, HitEffect::None, false },
        { "critical with element result 2 is 175 %", 1, 500, { 100, 100, 100, 1, 2 }, { 5, 0, 0 },
            reference * 250 / 100 * 70 / 100, 52, HitEffect::None, false },
        { "critical with element result 1 is 250 %", 3, 500, { 100, 100, 100, 1, 2 }, { 5, 0, 0 },
            reference * 250 / 100, 52, HitEffect::None, false },
        { "element result 2 halves", 1, 500, { 100, 100, 0, 1, 2 }, { 5, 0, 99 }, reference / 2, 55,
            HitEffect::None, false },
        { "element result 1 doubles", 3, 500, { 100, 100, 0, 1, 2 }, { 5, 0, 99 }, reference * 2, 54,
            HitEffect::None, false },
        { "type 6 never fells a 1 HP target", 1, 1, { 100, 100, 0, 6, 4 }, { 5, 0, 99 }, 0, 0,
            HitEffect::None, false },
        { "type 103 cures the own side", 1, 500, { 100, 100, 0, 103, 4 }, { 5, 0, 0 }, -1, 401,
            HitEffect::CureOwnSide, true },
        { "type 104 restores the attacker", 1, 500, { 100, 100, 0, 104, 4 }, { 5, 0, 0 }, -1, 401,
            HitEffect::RestoreAttacker, true },
        { "type 201 clears the adjusts", 1, 500, { 100, 100, 0, 201, 4 }, { 5, 0, 0 }, -1, 404,
            HitEffect::ClearAdjusts, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The draws are built anew for each case, so no case starts in the middle of another's
        // list.
        const HitResult hit
            = duelDamage(attacker, fighter(c.defenderKind, c.defenderHp), c.skill, draws(c.drawn));
        if (c.damage >= 0)
            EXPECT_EQ(hit.damage, c.damage);
        else
            EXPECT_GE(hit.damage, 1); // self skills still return their damage
        EXPECT_EQ(hit.wordRow, c.wordRow);
        EXPECT_EQ(hit.effect, c.effect);
        EXPECT_EQ(hit.wordOverAttacker, c.overAttacker);
    }
}

TEST(DuelTurns, TurnTextAttackEndsAndPairEnds)
{
    // The second number counts the turns left with the current one included: 30 - 1 + 1 = 30 in
    // the first turn and 30 - 30 + 1 = 1 in the last.
    EXPECT_EQ(duelTurnText("%d of %d", 1), "1 of 30");
    EXPECT_EQ(duelTurnText("%d of %d", 30), "30 of 1");
    // A text whose places do not fit two whole numbers comes back as it is. Formatting it anyway
    // would read a number as a string pointer.
    EXPECT_EQ(duelTurnText("%s bad", 3), "%s bad");

    // With both leading numbers at 0 the answer is the enemy's fall, so that question must be
    // asked before the player's.
    EXPECT_EQ(afterAttack(0, 0, 0, 1), AfterAttack::EnemyBeaten);
    EXPECT_EQ(afterAttack(5, 0, 1, 1), AfterAttack::PlayerBeaten);
    EXPECT_EQ(afterAttack(5, 5, 0, 30), AfterAttack::SecondAttack); // the 30th turn is played out
    // The third number tells the first attack of a turn, 0, from the second, 1. The turn limit is
    // looked at after the second: turn 29 leads on to the next turn, turn 30 ends the pairing.
    EXPECT_EQ(afterAttack(5, 5, 1, 29), AfterAttack::NextTurn);
    EXPECT_EQ(afterAttack(5, 5, 1, 30), AfterAttack::TurnLimit);

    struct Case {
        // The last number is the index of a living player who can step in, or -1 if there is none.
        int pairResult, enemyIndex, enemyNum, turn, living;
        NextPair next;
    };
    // Results 0 and 4 go on along the enemies, 2 along the players. Index 2 of 3 enemies is the
    // last, so it wins even in turn 35. With enemies left, turn 30 loses and turn 29 brings the
    // next one. After result 2 the duel is lost if nobody is living or the limit is reached.
    const Case cases[] = {
        { 0, 2, 3, 35, -1, NextPair::Won }, // the last enemy wins even past the limit
        { 4, 2, 3, 5, 0, NextPair::Won }, { 0, 0, 3, 30, 0, NextPair::Lost },
        { 0, 0, 3, 29, 0, NextPair::NextEnemy }, { 2, 0, 3, 5, -1, NextPair::Lost },
        { 2, 0, 3, 30, 1, NextPair::Lost }, { 2, 0, 3, 5, 3, NextPair::NextPlayer },
        { -1, 0, 3, 5, 1, NextPair::None },
        { 0, 0, 0, 1, 0, NextPair::Won }, // no enemy at all cannot go past index 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pairResult << " " << c.enemyIndex << " " << c.turn);
        EXPECT_EQ(nextPair(c.pairResult, c.enemyIndex, c.enemyNum, c.turn, c.living), c.next);
    }
}

TEST(DuelRewards, PairingEndExperienceAndSurrenderValues)
{
    struct Case {
        int kind, exp, fame, draw;
        PairingEnd end;
    };
    // Kind 2 pays a tenth of the experience and a quarter of the fame, both cut: 100 and 8 become
    // 10 and 2. From 5 and 3 both would be 0, and the fame alone is lifted to 1. Kind 4 pays one
    // and a half times both. For kind 2 the text row is 40 plus the draw, so 7 gives 47.
    const Case cases[] = {
        { 0, 100, 8, 13, { 100, 8, 33 } },
        { 2, 100, 8, 7, { 10, 2, 47 } },
        { 2, 5, 3, 0, { 0, 1, 40 } }, // fame at least 1
        { 4, 100, 8, 0, { 150, 12, 28 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const PairingEnd end = pairingEnd(c.kind, c.exp, c.fame, c.draw);
        EXPECT_EQ(end.exp, c.end.exp);
        EXPECT_EQ(end.fame, c.end.fame);
        EXPECT_EQ(end.row, c.end.row);
    }
    EXPECT_EQ(duelExpBase(1, 98, 10, 1), 125);
    EXPECT_EQ(duelExpBase(2, 10, 10, 1), 65);
    EXPECT_EQ(duelExpBase(3, 10, 10, 46), 65);
    EXPECT_EQ(duelExpBase(9, 10, 10, 1), 5);
    // A second number of 99 ends the gain altogether, while 98 in the first check still earns 125.
    EXPECT_EQ(duelExpBase(1, 99, 10, 1), 0);

    // Below -10000 the rest is kept for VIP: -10003 gives 3 with VIP and -6 without. -10000 itself
    // leaves no rest and becomes -7, as does the plain -3. Zero and positive values pass
    // unchanged. The negative results are refusals, which chkSurrender turns into a code by
    // dropping the sign.
    const std::tuple<int, int, int> values[] = { { -10003, 1, 3 }, { -10003, 0, -6 }, { -10000, 1, -7 },
        { -3, 0, -7 }, { 0, 0, 0 }, { 500, 0, 500 } };
    for (const auto& [value, vip, kept] : values) {
        SCOPED_TRACE(value);
        EXPECT_EQ(recodeSurrender(value, vip), kept);
    }
}

TEST(DuelEnemySkills, FixedOrderAndListPosition)
{
    // Without a fixed order: costs 0, 10, 20, 30 and 25 MP give 2, 1, 0, 2, 1, 0.
    const int costs[] = { 0, 10, 20, 30 };
    // -1 stands for no earlier choice, so the first call begins at the dearest skill that can be
    // paid.
    int previous = -1;
    std::vector<int> used;
    // Each answer goes into the next call as the previous choice. 25 MP pay for costs 0, 10 and 20
    // but not 30, so the walk runs from index 2 down to 0 and then starts at 2 again.
    for (int turn = 0; turn < 6; ++turn)
        used.push_back(previous = skillByCsvOrder(costs, 25, previous));
    EXPECT_EQ(used, (std::vector<int> { 2, 1, 0, 2, 1, 0 }));

    // The fixed order names order numbers, which count every row of the kind: here the list
    // holds rows 1, 2, 3 and 5 of it; number 5 is too dear.
    const int orders[] = { 1, 2, 3, 5 };
    // Costs and order numbers run in parallel; the answers are positions in these lists, not order
    // numbers. Number 5 stands at position 3 and costs 90.
    const int orderCosts[] = { 0, 5, 5, 90 };
    struct Case {
        const char* what;
        std::vector<int> fixed;
        int mp;
        std::vector<int> expected;
    };
    // In the first case number 5 is position 3, which 20 MP cannot pay, so position 2 is taken.
    // The next entry, 3, is position 2 itself, and then the order starts over with 5. The numbers
    // at the ends of the int range make sure that no step of the search overflows or reads outside
    // the lists.
    const Case cases[] = {
        { "too dear steps down, then the next entry, then round", { 5, 3 }, 20, { 2, 2, 2 } },
        { "affordable entries in turn", { 1, 2, 3 }, 20, { 0, 1, 2, 0 } },
        { "nothing affordable below gives 0", { 3 }, 0, { 0 } },
        { "a server number past every row starts at the highest", { 2147483647 }, 100, { 3 } },
        { "a server number past every row, highest too dear", { 1000000000 }, 20, { 2 } },
        { "order number 0 and below name nothing", { 0, -2147483647 - 1 }, 20, { 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cursor lives outside the turn loop because it carries the place in the fixed order
        // from call to call. Set back each turn, it would give the first entry every time.
        int cursor = -1;
        std::vector<int> chosen;
        for (std::size_t turn = 0; turn < c.expected.size(); ++turn)
            chosen.push_back(skillByListOrder(orders, orderCosts, c.mp, c.fixed, cursor, 2));
        EXPECT_EQ(chosen, c.expected);
    }
}

TEST(DuelRecruiting, DecisionCodesChanceAndDraw)
{
    // The starting point passes every refusal check, so a case that changes one figure shows that
    // one rule. Its HP of 50 out of 100 brings no bonus, which leaves the limit at the plain
    // value, 500.
    SurrenderCheck base;
    base.value = 500;
    base.asks = 1;
    base.enemyHp = 50;
    base.enemyMaxHp = 100;
    base.playerHp = 60;
    base.enemyFame = 1;
    base.playerFame = 10;
    base.totalRoles = 10;
    struct Case {
        const char* what;
        SurrenderCheck check;
        int code; // 0 here means: decided by the draw
    };
    auto with = [&base](auto change) {
        // The copy keeps a case's change out of base and so out of the cases after it.
        SurrenderCheck c = base;
        change(c);
        return c;
    };
    const Case cases[] = {
        { "a refusal value is its code", with([](SurrenderCheck& c) { c.value = -7; }), 7 },
        { "value 0 gives 0", with([](SurrenderCheck& c) { c.value = 0; }), 0 },
        { "99 roles without VIP", with([](SurrenderCheck& c) { c.totalRoles = 99; }), 5 },
        { "VIP raises the cap to 198", with([](SurrenderCheck& c) {
             // 197 roles are one below the doubled cap, so the check goes on to the draw. Way 5
             // has a limit of 10000, which just one draw out of 10000 misses.
             c.totalRoles = 197;
             c.vipLevel = 1;
             c.way = 5;
         }),
            1 },
        { "VIP at 198 roles", with([](SurrenderCheck& c) {
             c.totalRoles = 198;
             c.vipLevel = 1;
         }),
            5 },
        { "the sixth demand", with([](SurrenderCheck& c) { c.asks = 6; }), 4 },
        { "already owned", with([](SurrenderCheck& c) { c.teamNo = 0; }), 8 },
        { "more famous", with([](SurrenderCheck& c) { c.enemyFame = 11; }), 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(chkSurrender(c.check, 1000), c.code);
    }

    // The example: 1 HP of 100, value 500, way 1, player stronger, no VIP: 2500.
    SurrenderCheck example = base;
    // The HP left sets the factor: 1 of 100 gives 5, and the rows below show 2 at 5 HP and 1.5 at
    // 15 HP.
    example.enemyHp = 1;
    EXPECT_EQ(surrenderLimit(example), 2500);
    struct Limit {
        const char* what;
        SurrenderCheck check;
        long long limit;
    };
    // From the base limit of 500, way 2 makes 600, way 3 doubles and way 4 takes five times.
    // Closeness is added, 500 + 300 = 800, but the huge one adds no more than 1900, a fifth of the
    // 9500 left up to 10000.
    const Limit limits[] = {
        { "way 2", with([](SurrenderCheck& c) { c.way = 2; }), 600 },
        { "way 3", with([](SurrenderCheck& c) { c.way = 3; }), 1000 },
        { "way 4", with([](SurrenderCheck& c) { c.way = 4; }), 2500 },
        { "way 5 always 10000", with([](SurrenderCheck& c) { c.way = 5; }), 10000 },
        { "enemy stronger", with([](SurrenderCheck& c) {
             // 70 HP against the player's 60 makes the enemy the stronger one, which leaves a
             // third of the value: 500 / 3 is cut to 166.
             c.enemyHp = 70;
             c.enemyMaxHp = 100;
         }),
            166 },
        { "closeness", with([](SurrenderCheck& c) { c.closeness = 300; }), 800 },
        { "closeness capped by the room left", with([](SurrenderCheck& c) { c.closeness = 99999999; }),
            2400 },
        { "5 HP doubles", with([](SurrenderCheck& c) { c.enemyHp = 5; }), 1000 },
        { "15 HP times 1.5 rounded up", with([](SurrenderCheck& c) {
             // 333 times 1.5 is 499.5, so this value tells rounding up from cutting; 500 would
             // give a whole 750 either way.
             c.value = 333;
             c.enemyHp = 15;
         }),
            500 },
        { "VIP times 10, at most 9999", with([](SurrenderCheck& c) { c.vipLevel = 2; }), 5000 },
        { "huge values clamp", with([](SurrenderCheck& c) {
             // The largest int times the VIP and way factors does not fit 32 bits. The limit must
             // come out as the cap, not as a wrapped number.
             c.value = 2147483647;
             c.vipLevel = 1;
             c.way = 4;
         }),
            9999 },
    };
    for (const Limit& l : limits) {
        SCOPED_TRACE(l.what);
        EXPECT_EQ(surrenderLimit(l.check), l.limit);
    }

    // The draw after srand(seconds): the same second draws the same number.
    std::srand(77);
    // The test repeats the draw itself, from 1 to 10000, so the expected codes do not depend on
    // the number sequence of one library's rand.
    const int r = std::rand() % 10000 + 1;
    SurrenderCheck below = base;
    below.way = 5;
    EXPECT_EQ(chkSurrender(below, 77), r >= 10000 ? 2 : 1);
    SurrenderCheck exact = base;
    exact.value = r; // L = r: r >= L fails
    EXPECT_EQ(chkSurrender(exact, 77), 2);
    // One above the draw is the smallest limit that succeeds: a draw of 4000 fails against 4000
    // and passes against 4001.
    exact.value = r + 1;
    EXPECT_EQ(chkSurrender(exact, 77), 1);
}

TEST(DuelRecruiting, CostsAndContractMoney)
{
    struct Case {
        const char* what;
        int hp, mp, way;
        long long money, promised;
        int offer, row;
    };
    // Row 0 lets the demand through, any other row is the refusal's text. Money promised earlier
    // is taken off first: 1200 - 200 leaves 1000, which covers an offer of 1000 but not 1001.
    const Case cases[] = {
        { "exactly 10 HP may demand", 10, 0, 1, 0, 0, 0, 0 },
        { "9 HP", 9, 5, 1, 0, 0, 0, 326 },
        { "way 2 needs 1 MP", 50, 0, 2, 0, 0, 0, 327 },
        { "money covers the offer", 50, 0, 3, 200, 0, 200, 0 },
        { "money short", 50, 0, 3, 199, 0, 200, 328 },
        { "earlier promises count", 50, 0, 4, 1200, 200, 1001, 328 },
        { "earlier promises leave enough", 50, 0, 4, 1200, 200, 1000, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(recruitRefusalRow(c.hp, c.mp, c.way, c.money, c.promised, c.offer), c.row);
    }
    EXPECT_EQ(recruitWay(3).moneyIndex, 0);
    EXPECT_EQ(recruitWay(5).moneyIndex, 2);
    // Way 1 offers no money, so its index is -1 and must be tested before it is used to pick an
    // amount.
    EXPECT_EQ(recruitWay(1).moneyIndex, -1);
    EXPECT_EQ(surrenderTalkRow(1, 3, 0), 14);
    EXPECT_EQ(surrenderTalkRow(2, 1, 1), 21);
}

TEST(DuelShares, StandingRolesShareRoundedUpAndFullLevelCounts)
{
    struct Case {
        const char* what;
        std::vector<ShareRole> roles;
        long long exp, fame;
        int standing;
        long long expEach, fameEach;
        std::vector<bool> receives;
    };
    // The first flag of a role is standing, the second full level. Shares are rounded up, so three
    // times 34 pays out 102 of 100. A full-level role stays in the divisor: 101 / 2 gives 51 and 7
    // / 2 gives 4, though one role alone receives them. With nobody standing the shares are 0,
    // without a division by zero.
    const Case cases[] = {
        { "one standing role takes all", { { true, false }, { false, false } }, 90, 9, 1, 90, 9,
            { true, false } },
        { "three share 100 as 34 each", { { true, false }, { true, false }, { true, false } }, 100, 0, 3, 34,
            0, { true, true, true } },
        { "a full-level role counts but gets nothing", { { true, true }, { true, false } }, 101, 7, 2, 51, 4,
            { false, true } },
        { "nobody standing", { { false, false } }, 100, 10, 0, 0, 0, { false } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DuelShare share = duelShare(c.roles, c.exp, c.fame);
        EXPECT_EQ(share.standing, c.standing);
        EXPECT_EQ(share.expEach, c.expEach);
        EXPECT_EQ(share.fameEach, c.fameEach);
        EXPECT_EQ(share.receives, c.receives);
    }
}
