// The duel's three reports as pure pieces: request fields, reply reading with its piece gates, what a reply
// changes, result texts.
#pragma once

#include "battle/BattleReport.h"
#include "core/HomeExchange.h"

#include <string>

// The duel reports mode 3 with the NPC report, modes 1, 2 and 4 with the city report; the
// online report exists for a battle against another player but nothing sends it. QbPkOne
// gathers a DuelReportRequest, reads the reply with readDuelReply (every piece only after
// its count is checked), applies it with applyDuelReply and shows duelResultText. The army
// battle's ReportReply and ResultValues carry the values: the duel reads the same pieces
// under its own gates.
namespace battle {

enum class DuelReportKind { Online, Npc, City };

// "qb_sh_btre" (row 505), "qb_sh_btrenpc" (1195), "qb_sh_btrecity" (909).
[[nodiscard]] ReportCommand duelReportCommand(DuelReportKind kind);
// Mode 3 the NPC report, modes 1, 2 and 4 the city report; nullopt for any other mode.
[[nodiscard]] std::optional<DuelReportKind> duelReportKindOfMode(int mode);

// What a duel report carries after the four leading fields.
struct DuelReportRequest {
    DuelReportKind kind = DuelReportKind::Npc;
    std::string accountId; // string slot 12
    int version = 236;
    std::string opponent; // field 7
    int result = 2;
    long long totalExp = 0, maxDiffExp = 0;
    int language = 1;
    std::string ticket; // string slot 8
    std::string surrenderList;
    int turn = 0;
    int headNum = 0;
    long long battleExp = 0;
    int openingValue1 = 0, openingValue2 = 0; // int slots 32 and 33
    int place = 0; // field 19: the NPC area, or the target number of the city report
    std::string teamName;
    std::string gains; // "#"-joined
    std::string standing; // "_"-joined ids, empty when lost
    std::string serial; // string slot 21
    std::string roleData;
    std::string vipLevel; // the setting as stored
    int fmMode = 0;
    std::string abilitySum;
    int recruitMoney = 0;
    std::string opponentText; // city only
};
// Fields 5 to the last (the online report's 21, the NPC report's 29, the city report's 31).
void addDuelReportFields(QbFunc::RequestBody& body, const DuelReportRequest& request);
[[nodiscard]] std::string duelReportFields(const DuelReportRequest& request);

// The reply as the exchange frame took it apart. Relogin for 8055 and 9136; Applied for code
// 0 with the pieces the report must read (online 7, NPC 5, city 7; 12 or 13 pieces, where
// piece 13 would be missing, fail); Failed for everything else, 9133 and 9134 included.
// The failure text is left to the caller (row 506 for all three).
[[nodiscard]] ReportReply readDuelReply(DuelReportKind kind, const ExchangeReply& exchange);

// Applies an NPC or city reply to the settings store, the ore counts and the role arrays, and
// refreshes the home scene's bars. Money of 0 or more adds money - recruitMoney; the online
// report adds money, P2 and P5 as they come and refreshes nothing. The equipment experience
// is the caller's (it needs the standing figures).
struct DuelApplyContext {
    bool won = false;
    int headNum = 0;
    int recruitMoney = 0;
};
void applyDuelReply(DuelReportKind kind, const ReportReply& reply, const DuelApplyContext& context);

// The result text of the NPC and city reports (the army battle's city text; the NPC report
// has no P2 line).
[[nodiscard]] std::string duelResultText(DuelReportKind kind, const ResultValues& values);
// The online report's: row 503 lost, 634 won with diamonds, 502 won without; the server's
// text as a further line of a win. Names are escaped for the rich-text popup.
struct OnlineResult {
    bool won = false;
    std::string army, opponent;
    long long exp = 0, fame = 0;
    int money = 0, p2 = 0, p5 = 0, diamond = 0;
    std::string reportText;
};
[[nodiscard]] std::string duelOnlineResultText(const OnlineResult& result);

} // namespace battle
