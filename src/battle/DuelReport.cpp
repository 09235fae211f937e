// The duel's reports: request fields, reply gates, what a reply changes, the result texts.
#include "battle/DuelReport.h"

#include "core/PopMsgLayer.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/QbHomeNotice.h"
#include "model/QbFuncRecords.h"

namespace battle {

namespace {

constexpr int kOnlineLostRow = 503;
constexpr int kOnlineWonRow = 502;
constexpr int kOnlineWonDiamondRow = 634;

// The stored integer plus n, set (the online report's way: negative values as they come).
void addToStored(const char* key, long long n)
{
    shQbEvn.setIntegerForKey(key, static_cast<long>(shQbEvn.getIntegerForKey(key) + n));
}

} // namespace

// City leaves the switch and shares the final return, so a value outside the enum also gets the
// city command.
ReportCommand duelReportCommand(DuelReportKind kind)
{
    switch (kind) {
    case DuelReportKind::Online:
        return { "qb_sh_btre", 505 };
    case DuelReportKind::Npc:
        return { "qb_sh_btrenpc", 1195 };
    case DuelReportKind::City:
        break;
    }
    return { "qb_sh_btrecity", 909 };
}

// An empty result means the mode has no report here, so callers must test it before use.
std::optional<DuelReportKind> duelReportKindOfMode(int mode)
{
    switch (mode) {
    case 3:
        return DuelReportKind::Npc;
    case 1:
    case 2:
    case 4:
        return DuelReportKind::City;
    default:
        return std::nullopt;
    }
}

// Fields are told apart by position, so the order of the add calls must not change. Common fields
// and six shared ones come first; Online then ends after three more, Npc adds eleven, and City
// adds two beyond those.
void addDuelReportFields(QbFunc::RequestBody& body, const DuelReportRequest& r)
{
    addCommonReportFields(body, r);
    body.add(r.surrenderList)
        .add(r.turn)
        .add(r.headNum)
        .add(r.battleExp)
        .add(r.openingValue1)
        .add(r.openingValue2);
    if (r.kind == DuelReportKind::Online) {
        body.add(r.serial).add(r.fmMode).add(r.abilitySum);
        return;
    }
    body.add(r.place)
        .add(r.teamName)
        .add(r.gains)
        .add(r.standing)
        .add(0)
        .add(r.serial)
        .add(r.roleData)
        .add(r.vipLevel)
        .add(r.fmMode)
        .add(r.abilitySum)
        .add(r.recruitMoney);
    if (r.kind == DuelReportKind::City)
        body.add(r.opponentText).add(1);
}

std::string duelReportFields(const DuelReportRequest& request)
{
    QbFunc::RequestBody body;
    addDuelReportFields(body, request);
    return body.text();
}

// The code is copied before any check, so the caller can see it even when the reply is refused.
ReportReply readDuelReply(DuelReportKind kind, const ExchangeReply& exchange)
{
    ReportReply reply;
    reply.code = exchange.code;
    if (exchange.result == ExchangeResult::Relogin) {
        reply.outcome = ReportReply::Outcome::Relogin;
        return reply;
    }
    const FieldList& f = exchange.fields;
    const std::size_t count = f.size();
    const std::size_t needed = kind == DuelReportKind::Npc ? 5 : 7;
    // Piece 13 is read from 12 pieces on: a reply of 12 or 13 pieces cannot hold it.
    const bool roleGap = kind != DuelReportKind::Online && (count == 12 || count == 13);
    // Refusal returns before any total is read and leaves the outcome at its initial value, which
    // applyDuelReply ignores. The minimum of 5 or 7 pieces covers the unconditional reads below,
    // up to index 4 or 6.
    if (exchange.result != ExchangeResult::Success || reply.code != 0 || count < needed || roleGap)
        return reply;

    reply.outcome = ReportReply::Outcome::Applied;
    // Read as int, where the army battle reads 64-bit totals: each as its own report gives them.
    reply.expTotal = f.number(2);
    reply.fameTotal = f.number(3);
    reply.money = f.number(4);
    // The two flags tell a real 0 from a value that an Npc reply does not carry.
    if (kind != DuelReportKind::Npc) {
        reply.food = f.number(5);
        reply.points5 = f.number(6);
        reply.foodRead = reply.points5Read = true;
    }
    if (count >= 8)
        reply.diamond = f.number(7);
    if (count >= 9)
        reply.reward = f.text(8);
    // Online replies stop at piece 8. For the others, counts of 12 and 13 were refused above, so
    // reaching the next lines means at least 14 pieces and index 13 exists.
    if (kind == DuelReportKind::Online || count < 12)
        return reply;
    reply.oreKind = f.number(9);
    reply.oreCount = f.number(10);
    reply.equExp = f.number(11);
    reply.newRoles = f.text(13);
    // With 14 or 15 pieces questionMode stays unset and the stored ARMY_P26 is left as it is.
    if (count >= 16)
        reply.questionMode = f.number(14);
    return reply;
}

// Amounts are added to stored values, so each reply must be applied once only; a second call would
// count it again. Online adds its three amounts unconditionally and resets no header, while the
// other kinds skip negative amounts and reset each item they change.
void applyDuelReply(DuelReportKind kind, const ReportReply& reply, const DuelApplyContext& context)
{
    if (reply.outcome != ReportReply::Outcome::Applied)
        return;
    if (kind == DuelReportKind::Online) {
        addToStored("ARMY_P1", reply.money);
        addToStored("ARMY_P2", reply.food);
        addToStored("ARMY_P5", reply.points5);
        return;
    }
    // Recruiting costs come off the same step: a reply of 500 with 200 spent adds 300, one of 100
    // adds -100. A negative reply skips the deduction as well.
    if (reply.money >= 0) {
        shQbEvn.plusValueByKey(
            "ARMY_P1", static_cast<long>(static_cast<long long>(reply.money) - context.recruitMoney));
        resetHomeHeader(HeaderItem::Money);
    }
    // Heads come from the caller's context, not from the reply.
    if (context.won) {
        shQbEvn.plusValueByKey("ARMY_P10", context.headNum);
        resetHomeHeader(HeaderItem::Heads);
    }
    if (reply.foodRead && reply.food >= 0) {
        shQbEvn.plusValueByKey("ARMY_P2", reply.food);
        resetHomeHeader(HeaderItem::Food);
    }
    if (reply.points5Read && reply.points5 >= 0) {
        shQbEvn.plusValueByKey("ARMY_P5", reply.points5);
        resetHomeHeader(HeaderItem::Points5);
    }
    if (reply.diamond >= 1) {
        shQbEvn.plusValueByKey("ARMY_P6", reply.diamond);
        resetHomeHeader(HeaderItem::Diamond);
    }
    if (reply.oreCount >= 1) {
        QbFunc::G_plusOreNum(oreIndexOf(reply.oreKind), reply.oreCount);
        resetHomeFooter(oreIndexOf(reply.oreKind));
    }
    if (!reply.newRoles.empty()) {
        addReportedRoles(reply.newRoles);
        resetHomeHeader(HeaderItem::Roles);
    }
    // This tests whether a value was read, not its size, so a mode of 0 is stored too.
    if (reply.questionMode)
        shQbEvn.setIntegerForKey("ARMY_P26", *reply.questionMode);
}

// All duel kinds use the city wording; clearing food in the copy leaves the caller's values
// intact.
std::string duelResultText(DuelReportKind kind, const ResultValues& values)
{
    ResultValues v = values;
    if (kind != DuelReportKind::City)
        v.food = 0;
    return reportResultText(ReportKind::City, v);
}

// The names are escaped because the text is shown as XML, where a "<" or "&" in a name would be
// read as markup.
std::string duelOnlineResultText(const OnlineResult& r)
{
    const std::string army = PopMsgLayer::escapeXmlText(r.army);
    const std::string opponent = PopMsgLayer::escapeXmlText(r.opponent);
    if (!r.won)
        return QbFunc::formatChecked(QbFunc::getDataEnv(kOnlineLostRow), { army, opponent, r.money, r.p2 });
    // The row and the argument list must match: the diamond row takes eight values, the plain one
    // seven, in this order.
    std::string text = r.diamond >= 1 ? QbFunc::formatChecked(QbFunc::getDataEnv(kOnlineWonDiamondRow),
                           { army, opponent, r.exp, r.fame, r.money, r.p2, r.p5, r.diamond })
                                      : QbFunc::formatChecked(QbFunc::getDataEnv(kOnlineWonRow),
                                          { army, opponent, r.exp, r.fame, r.money, r.p2, r.p5 });
    // The "^" is added only with a report text, so the result never ends in a bare separator.
    if (!r.reportText.empty())
        text += "^" + r.reportText;
    return text;
}

} // namespace battle
