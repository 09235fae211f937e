// Fuzz target: a duel report reply of any text is read within its piece count, for each of the three reports.
#include "battle/DuelReport.h"
#include "core/HomeExchange.h"
#include "fuzz/CoreStart.h"
#include "fuzz/RecordFuzz.h"

#include <cstddef>
#include <cstdint>
#include <string>

using recordfuzz::require;

// The texts and tables start the core up on first use: do that once here, as the game does
// before any reply, so every input meets the same state.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return recordfuzz::startCore();
}

// Reads the same text once per report kind, as an exchange first and then as a duel reply, and
// ties each filled value to the piece count it needs. The reply is then passed to the result
// texts, which have no expected wording here and only have to return.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    using battle::DuelReportKind;
    for (DuelReportKind kind : { DuelReportKind::Online, DuelReportKind::Npc, DuelReportKind::City }) {
        const battle::ReportCommand report = battle::duelReportCommand(kind);
        const ExchangeCommand command { report.tag, report.pathRow, Closing::Closed, 2, 0, 506, 506, false };
        const ExchangeReply exchange = HomeExchange::readText(command, text);
        const battle::ReportReply reply = battle::readDuelReply(kind, exchange);
        const std::size_t count = exchange.fields.size();
        using Outcome = battle::ReportReply::Outcome;
        if (reply.outcome == Outcome::Applied) {
            require(exchange.ok() && reply.code == 0);
            // Npc reports are accepted from 5 pieces, the other two from 7, so a 6-piece reply may
            // be applied for Npc only.
            require(count >= (kind == DuelReportKind::Npc ? 5u : 7u));
            // For Npc and City, 12 or 13 pieces must not end as applied. Together with the ore
            // check below, a nonzero ore count on those kinds therefore means 14 pieces or more.
            require(kind == DuelReportKind::Online || (count != 12 && count != 13));
            require(!reply.questionMode || (kind != DuelReportKind::Online && count >= 16));
            require(reply.newRoles.empty() || count >= 14);
            require(reply.oreCount == 0 || (kind != DuelReportKind::Online && count >= 12));
            require(reply.reward.empty() || count >= 9);
            require(reply.diamond == 0 || count >= 8);
            require(!reply.foodRead || kind != DuelReportKind::Npc);
        } else if (reply.outcome == Outcome::Relogin) {
            require(reply.code == 8055 || reply.code == 9136);
        } else {
            // An outcome that is neither applied nor a relogin must leave these values empty,
            // whatever the pieces held.
            require(
                !reply.questionMode && reply.newRoles.empty() && reply.money == 0 && reply.reward.empty());
        }
        battle::ResultValues values;
        values.won = reply.outcome == Outcome::Applied;
        // Gives 0 to 5 survivors, varying with the input: 13 pieces give 1.
        values.survivors = static_cast<int>(count % 6);
        values.expTotal = reply.expTotal;
        values.money = reply.money;
        values.food = reply.food;
        values.oreCount = reply.oreCount;
        values.reward = reply.reward;
        (void)battle::duelResultText(kind, values);
        // The online text is built for all three kinds, so it also meets replies read under Npc
        // and City rules.
        battle::OnlineResult online;
        online.won = values.won;
        online.opponent = exchange.message();
        online.diamond = reply.diamond;
        online.reportText = reply.reward;
        (void)battle::duelOnlineResultText(online);
    }
    return 0;
}
