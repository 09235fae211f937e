// The duel's rules as plain functions.
#include "battle/DuelRules.h"

#include "core/QbFunc.h"

#include <algorithm>
#include <cstdlib>

namespace battle {

HitResult duelDamage(
    const FighterStats& attacker, const FighterStats& defender, const SkillStats& skill, const Random& random)
{
    // The slot and second critical value are changed on copies, so the caller's fighters keep
    // their own.
    FighterStats a = attacker;
    FighterStats d = defender;
    a.slot = d.slot = 0;
    a.critical2 = d.critical2 = 0;
    return calDamage(a, d, skill, HitContext {}, random);
}

std::string duelTurnText(std::string_view format, int turn)
{
    // The turns left include the current one: turn 1 shows 30, turn 30 shows 1.
    return QbFunc::formatChecked(format, { turn, kDuelTurnLimit + 1 - turn });
}

AfterAttack afterAttack(int enemyHp, int playerHp, int attacksBefore, int turn)
{
    // The enemy is tested first, so if both stand at 0 HP the pairing counts as won.
    if (enemyHp <= 0)
        return AfterAttack::EnemyBeaten;
    if (playerHp <= 0)
        return AfterAttack::PlayerBeaten;
    if (attacksBefore == 0)
        return AfterAttack::SecondAttack;
    // Reached after the turn's second attack: turn 29 still leads to another turn, turn 30 ends at
    // the limit.
    return turn < kDuelTurnLimit ? AfterAttack::NextTurn : AfterAttack::TurnLimit;
}

NextPair nextPair(int pairResult, int enemyIndex, int enemyNum, int turn, int livingPlayer)
{
    switch (pairResult) {
    case 0:
    case 4:
        // enemyIndex counts from 0: of 3 enemies, index 2 is the last. This test must stay ahead
        // of the turn limit, or beating the last enemy in turn 30 would lose.
        if (enemyIndex >= enemyNum - 1)
            return NextPair::Won;
        return turn >= kDuelTurnLimit ? NextPair::Lost : NextPair::NextEnemy;
    case 2:
        if (livingPlayer < 0 || turn >= kDuelTurnLimit)
            return NextPair::Lost;
        return NextPair::NextPlayer;
    default:
        return NextPair::None;
    }
}

PairingEnd pairingEnd(int kind, int exp, int fame, int draw)
{
    PairingEnd end { exp, fame, 0 };
    switch (kind) {
    case 0:
        end.row = 30 + draw % 10;
        break;
    case 2:
        // Integer division drops the rest: 95 experience becomes 9, and 3 fame becomes 0, which
        // the floor below lifts to 1.
        end.exp = exp / 10;
        end.fame = fame / 4;
        end.row = 40 + draw % 10;
        break;
    case 4:
        // One and a half times, rounded toward zero, so 5 gives 7. The product is taken in 64 bits
        // and clamped, because from 1431655766 up the result no longer fits an int.
        end.exp = static_cast<int>(std::clamp(exp * 3LL / 2, -2147483648LL, 2147483647LL));
        end.fame = static_cast<int>(std::clamp(fame * 3LL / 2, -2147483648LL, 2147483647LL));
        end.row = 28;
        break;
    default:
        break;
    }
    // The floor of 1 holds for fame in every kind, unknown ones included; experience may end at 0.
    end.fame = std::max(end.fame, 1);
    return end;
}

int duelExpBase(int kind, int playerLevel, int enemyLevel, int turn)
{
    if (playerLevel > 98)
        return 0;
    const long long v = 12LL * enemyLevel;
    long long base = 0;
    switch (kind) {
    case 1:
        base = v;
        break;
    case 2:
        base = 6LL * enemyLevel;
        break;
    case 3:
        // Grows with the turn, multiplying before dividing to keep precision: turn 10 against
        // level 50 gives 9 * 600 / 90 = 60, and 65 after the fixed 5. Turn 1 leaves just the 5.
        base = (static_cast<long long>(turn) - 1) * v / 90;
        break;
    default:
        break;
    }
    return static_cast<int>(std::clamp(base + 5, -2147483648LL, 2147483647LL));
}

int recodeSurrender(int value, int vipLevel)
{
    // Value -10050 becomes 50 for a VIP army and -6 otherwise. chkSurrender later turns a negative
    // value into its positive result code. The negation is done in 64 bits because the lowest int
    // has no positive counterpart.
    if (value < -10000)
        return vipLevel < 1 ? -6 : static_cast<int>(-static_cast<long long>(value) - 10000);
    if (value < 0)
        return -7;
    return value;
}

DuelShare duelShare(std::span<const ShareRole> roles, long long exp, long long fame)
{
    DuelShare share;
    for (const ShareRole& role : roles)
        share.standing += role.standing ? 1 : 0;
    for (const ShareRole& role : roles)
        share.receives.push_back(role.standing && !role.fullLevel);
    // With nobody standing both shares stay 0 and the division is avoided. A full-level role's
    // part is not handed to the others: 100 experience among three standing gives 34 each, even if
    // one of them receives nothing.
    if (share.standing > 0) {
        share.expEach = ceilingShare(exp, share.standing);
        share.fameEach = ceilingShare(fame, share.standing);
    }
    return share;
}

RecruitWay recruitWay(int way)
{
    RecruitWay w;
    if (way == 2)
        w.mpCost = 1;
    if (way >= 3 && way <= 5)
        w.moneyIndex = way - 3;
    return w;
}

int recruitRefusalRow(int hp, int mp, int way, long long money, long long promised, int offer)
{
    const RecruitWay w = recruitWay(way);
    if (hp < w.hpCost)
        return 326;
    if (mp < w.mpCost)
        return 327;
    // An offer equal to what is left passes: with 1000 money and 700 promised, 300 goes on and 301
    // is refused.
    if (static_cast<long long>(offer) > money - promised)
        return 328;
    return 0;
}

long long surrenderLimit(const SurrenderCheck& s)
{
    long long c = s.value;
    // Closeness closes at most a fifth of the gap to 10000: value 5000 with closeness 2000 gains
    // 1000, not 2000. Way 3 then doubles the 6000 to 12000, and an enemy with more HP than the
    // player cuts it to 4000.
    if (s.closeness >= 1)
        c += std::min<long long>(s.closeness, (10000 - c) / 5);
    switch (s.way) {
    case 2:
        c = c * 120 / 100;
        break;
    case 3:
        c *= 2;
        break;
    case 4:
        c *= 5;
        break;
    default:
        break;
    }
    if (s.enemyHp > s.playerHp)
        c /= 3;
    // At a quarter of full HP or less, the fewer points left the larger the raise; above 15 HP
    // there is none. The half is rounded up, so 333 becomes 500.
    if (4LL * s.enemyHp <= s.enemyMaxHp) {
        if (s.enemyHp == 1)
            c *= 5;
        else if (s.enemyHp <= 5)
            c *= 2;
        else if (s.enemyHp <= 15)
            c = c * 3 / 2 + (c * 3 % 2 != 0 ? 1 : 0);
    }
    if (s.vipLevel > 0)
        c *= 10;
    // Way 5 overrides everything computed above. The cap of 9999 on the other ways leaves draws
    // 9999 and 10000 as refusals.
    return s.way == 5 ? 10000 : std::min<long long>(c, 9999);
}

int chkSurrender(const SurrenderCheck& s, long seconds)
{
    // The checks run in order and the first that applies decides, so no draw is made and the
    // generator is not reseeded unless all of them pass.
    if (s.value <= 0)
        return -s.value;
    const long long cap = s.vipLevel > 0 ? 198 : 99;
    if (s.totalRoles >= cap)
        return 5;
    if (s.asks > 5)
        return 4;
    if (s.teamNo != -1)
        return 8;
    if (s.enemyFame > s.playerFame)
        return 3;
    const long long limit = surrenderLimit(s);
    std::srand(static_cast<unsigned>(seconds));
    const int r = std::rand() % 10000 + 1;
    return r >= limit ? 2 : 1;
}

int surrenderTalkRow(int result, int way, int fmMode)
{
    // Each result owns ten rows, each way two of them, and fmMode 0 or 1 picks within the pair:
    // result 2, way 3, mode 0 gives row 24.
    return result * 10 + way * 2 + fmMode - 2;
}

} // namespace battle
