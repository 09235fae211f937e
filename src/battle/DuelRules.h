// The duel's rules as plain functions: damage, the turn limit, what follows an attack and a pairing,
// rewards, recruiting.
#pragma once

#include "battle/BattleRules.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Like BattleRules.h, nothing here touches a figure, a popup or a slot: QbPkOne copies the
// values in and applies what comes back. Where the duel's rule is the army battle's, the
// army battle's function is used directly (cure, shares, skill pages, the enemy's skill
// choice); the functions here say in one line how the duel's rule differs.
namespace battle {

inline constexpr int kDuelTurnLimit = 30;

// Damage: the army battle's hit with both fighters on one front slot (no reach divisor), no
// bonus percent, no city defence and no critical marks, which is the duel's rule exactly.
[[nodiscard]] HitResult duelDamage(const FighterStats& attacker, const FighterStats& defender,
    const SkillStats& skill, const Random& random = cRandom());

// The turn popup's text: the format filled with the turn and the turns left (30 limit).
[[nodiscard]] std::string duelTurnText(std::string_view format, int turn);

// What follows an attack, from the HP after it and the attacks finished in the turn before it.
enum class AfterAttack { EnemyBeaten, PlayerBeaten, SecondAttack, NextTurn, TurnLimit };
[[nodiscard]] AfterAttack afterAttack(int enemyHp, int playerHp, int attacksBefore, int turn);

// What follows a pairing (pairing kinds 0 enemy beaten, 2 player beaten, 4 recruited): the
// last enemy beaten wins even at the turn limit; otherwise 30 turns lose. livingPlayer is the
// first player place with HP left, -1 for none.
enum class NextPair { None, Won, Lost, NextEnemy, NextPlayer };
[[nodiscard]] NextPair nextPair(int pairResult, int enemyIndex, int enemyNum, int turn, int livingPlayer);

// The end of a pairing before the full-level rule: experience and fame of the player fighter
// and the data row of its message. draw is one rand() value (kinds 0 and 2 pick one of ten rows).
struct PairingEnd {
    int exp = 0;
    int fame = 0;
    int row = 0;
};
[[nodiscard]] PairingEnd pairingEnd(int kind, int exp, int fame, int draw);

// The experience value of calExp before the waza11 raise: 0 above level 98.
[[nodiscard]] int duelExpBase(int kind, int playerLevel, int enemyLevel, int turn);

// An enemy member's surrender value as the duel keeps it: below -10000 a VIP army gets back
// -value - 10000 (else -6), -10000 to -1 become -7, the rest stay.
[[nodiscard]] int recodeSurrender(int value, int vipLevel);

// The share of a won duel: the totals divided among the standing roles, rounded up per head;
// a standing role at full level gets nothing but still counts.
struct ShareRole {
    bool standing = false;
    bool fullLevel = false;
};
struct DuelShare {
    int standing = 0;
    long long expEach = 0;
    long long fameEach = 0;
    std::vector<bool> receives; // per role, in the order given
};
[[nodiscard]] DuelShare duelShare(std::span<const ShareRole> roles, long long exp, long long fame);

// Recruiting. Ways 1 to 5 cost 10 HP (way 2 also 1 MP); ways 3 to 5 offer contract money
// amount 0, 1 or 2 of the enemy.
struct RecruitWay {
    int hpCost = 10;
    int mpCost = 0;
    int moneyIndex = -1; // -1: no money offered
};
[[nodiscard]] RecruitWay recruitWay(int way);
// The panel's refusal row before a demand: 326 too little HP, 327 too little MP, 328 money
// that does not cover this offer on top of what earlier recruits were promised; 0 to go on.
[[nodiscard]] int recruitRefusalRow(int hp, int mp, int way, long long money, long long promised, int offer);

// The values a demand is decided on.
struct SurrenderCheck {
    int value = 0; // the enemy's surrender value
    int vipLevel = 0;
    long long totalRoles = 0; // AM_TOTALROLE
    int asks = 0; // demands in this pairing, this one included
    int teamNo = -1; // getTeamNo of the enemy's m_nOldID
    int enemyFame = 0;
    int playerFame = 0;
    int closeness = 0; // Fu_getCloseValue of the enemy's kind (below 1: none)
    int way = 1;
    int enemyHp = 0;
    int enemyMaxHp = 0;
    int playerHp = 0;
};
// The chance limit L in ten-thousandths (step 6 of the decision), computed in 64 bits.
[[nodiscard]] long long surrenderLimit(const SurrenderCheck& check);
// The result code: -v (v <= 0), 5 the role cap, 4 past five demands, 8 already owned, 3 more
// famous, else a draw r = rand() % 10000 + 1 after srand(seconds): 2 when r >= L, 1 success.
// The reseed is kept: two demands in the same second draw the same r.
[[nodiscard]] int chkSurrender(const SurrenderCheck& check, long seconds);
// Row of the fifth data table holding the two lines of a demand's outcome.
[[nodiscard]] int surrenderTalkRow(int result, int way, int fmMode);

} // namespace battle
