// Fuzz target: a report reply of any text is read within its field count, for each of the battle reports.
#include "battle/BattleReport.h"
#include "fuzz/CoreStart.h"
#include "fuzz/RecordFuzz.h"

#include <cstddef>
#include <cstdint>
#include <string>

using recordfuzz::require;

// The texts and the role table start the core up on first use: do that once here, as the game
// does before any reply, so every input meets the same state.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return recordfuzz::startCore();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const FieldList fields(text, '^', FieldList::EmptyLast::Drop);
    for (battle::ReportKind kind : { battle::ReportKind::Online, battle::ReportKind::Npc,
             battle::ReportKind::City, battle::ReportKind::Camp }) {
        const battle::ReportReply reply = battle::readReportReply(kind, fields, "unanswered");
        const std::size_t count = fields.size();
        using Outcome = battle::ReportReply::Outcome;
        if (reply.outcome == Outcome::Applied) {
            require(reply.code == 0 && count >= battle::reportMinFields(kind));
            require(!reply.questionMode || count >= 16);
            require(reply.newRoles.empty() || count >= 14);
            require(!reply.ticket || (kind == battle::ReportKind::Online && count >= 12));
            require(reply.reward.empty() || count >= 9);
            require(reply.diamond == 0 || count >= 8);
            require(!reply.foodRead || kind != battle::ReportKind::Npc);
            require(reply.propertyReward.empty() || (kind == battle::ReportKind::Camp && count >= 11));
        } else if (reply.outcome == Outcome::Relogin) {
            require(reply.code == 8055 || reply.code == 9136);
        } else {
            require(count < 2 ? reply.failureText == "unanswered" : true);
            require(!reply.questionMode && reply.newRoles.empty() && reply.money == 0);
        }
        battle::ResultValues values;
        values.won = reply.outcome == Outcome::Applied;
        values.survivors = static_cast<int>(count % 6);
        values.expTotal = reply.expTotal;
        values.fameTotal = reply.fameTotal;
        values.money = reply.money;
        values.food = reply.food;
        values.reward = reply.reward;
        (void)battle::reportResultText(kind, values);
    }
    return 0;
}
