// The army battle's reports: request fields, reply gates, what a reply changes, the result text.
#include "battle/BattleReport.h"

#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/QbHomeNotice.h"
#include "core/Slots.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"

namespace battle {

namespace {

constexpr int kFailureRow = 506;
constexpr int kLostRow = 385;
constexpr int kOneSurvivorRow = 387;
constexpr int kSurvivorsRow = 384;
constexpr int kMoneyRow = 1222;
constexpr int kFoodRow = 911;
constexpr int kMoneyAndFoodRow = 910;
constexpr int kDiamondRow = 98;
constexpr int kCampDiamondRow = 109;
constexpr int kOreRow = 1102;
constexpr int kEquExpRow = 99;

std::string row(int r)
{
    return QbFunc::getDataEnv(r);
}

} // namespace

// The switch has no default, so a compiler that warns about unhandled enum values points here when
// a kind is added. City leaves the switch for the last return, which gives every path a value.
ReportCommand reportCommand(ReportKind kind)
{
    switch (kind) {
    case ReportKind::Online:
        return { "qb_sh_batreportol", 1272 };
    case ReportKind::Npc:
        return { "qb_sh_btrenpca", 1195 };
    case ReportKind::Camp:
        return { "qb_sh_batreportcamp", 492 };
    case ReportKind::City:
        break;
    }
    return { "qb_sh_btrecityal", 909 };
}

// Modes 1 and 4 share one kind, yet the mode still counts later: addReportFields picks the city
// report's last field by it.
std::optional<ReportKind> reportKindOfMode(int mode)
{
    switch (mode) {
    case 1:
    case 4:
        return ReportKind::City;
    case 2:
        return ReportKind::Online;
    case 3:
        return ReportKind::Npc;
    default:
        return std::nullopt;
    }
}

std::string reportFields(const ReportRequest& request)
{
    QbFunc::RequestBody body;
    addReportFields(body, request);
    return body.text();
}

void resetHomeHeader(HeaderItem item)
{
    // Without a registered home notice this does nothing. The enum's value is passed on as the
    // item number, so the HeaderItem values must not be renumbered.
    if (QbHomeNotice* home = QbFunc::getHomeNotice())
        home->resetHeader(static_cast<int>(item));
}

void resetHomeFooter(int oreIndex)
{
    if (QbHomeNotice* home = QbFunc::getHomeNotice())
        home->resetFooter(oreIndex);
}

// Fields are known by position alone, so their order is the protocol. With four leading fields,
// the common ones take 4 to 11 and this chain 12 to 22. Online then adds seven (30 in all), NPC
// and camp five (28), city those five and three more (31).
void addReportFields(QbFunc::RequestBody& body, const ReportRequest& r)
{
    addCommonReportFields(body, r);
    // The online report sends an empty text instead of leaving the field out; otherwise every
    // later field would move down by one.
    body.add(r.kind == ReportKind::Online ? std::string() : r.surrenderList)
        .add(r.turn)
        .add(r.headTotal)
        .add(r.battleExp)
        .add(r.openingValue1)
        .add(r.openingValue2)
        .add(r.place)
        .add(r.bossTitle)
        .add(r.gains)
        .add(r.survivors)
        .add(1);
    if (r.kind == ReportKind::Online) {
        body.add(r.findKind)
            .add(r.serial)
            .add(r.allRoleData)
            .add(r.vipLevel)
            .add(r.startMode)
            .add(r.abilitySum)
            .add(r.opponentText);
        return;
    }
    body.add(r.serial).add(r.allRoleData).add(r.vipLevel).add(r.startMode).add(r.abilitySum);
    // Only mode 4 sends its cost factor. In mode 1 a costFactor of 3 still goes out as 1.
    if (r.kind == ReportKind::City)
        body.add(0).add(r.opponentText).add(r.mode == 4 ? r.costFactor : 1);
}

// Ore number 1 gives index 0 and 3 gives 2, while 0 and negative numbers give -1.
int oreIndexOf(int oreKind)
{
    // Also keeps the lowest int a server can send from wrapping round.
    return oreKind >= 1 ? oreKind - 1 : -1;
}

// Each minimum covers the highest field that readReportReply reads without a further count check:
// field 12 for online, 4 for NPC, 6 for city, 10 for camp. Raise it together with any new
// unconditional read.
std::size_t reportMinFields(ReportKind kind)
{
    switch (kind) {
    case ReportKind::Online:
        return 13;
    case ReportKind::Npc:
        return 5;
    case ReportKind::Camp:
        return 11;
    case ReportKind::City:
        break;
    }
    return 7;
}

// The checks run from the broadest to the narrowest: answered at all, login codes, then code and
// field count. The outcome starts as Failed, so an early return has only the failure text to set.
ReportReply readReportReply(
    ReportKind kind, const std::optional<FieldList>& fields, const std::string& unansweredText)
{
    ReportReply reply;
    // Two fields are the least that is accepted, because the failure branch below may read field
    // 1.
    if (!fields || fields->size() < 2) {
        reply.failureText = unansweredText;
        return reply;
    }
    const FieldList& f = *fields;
    reply.code = f.number(0);
    // This comes before the field count check, so a reply of just two fields can still ask for a
    // new login.
    if (reply.code == 8055 || reply.code == 9136) {
        reply.outcome = ReportReply::Outcome::Relogin;
        return reply;
    }
    const std::size_t count = f.size();
    // Code 0 alone is not enough: a city reply with code 0 and six fields fails whole, and none of
    // its values are read.
    if (reply.code != 0 || count < reportMinFields(kind)) {
        // The online report shows the server's own message for its codes; the others one text.
        const bool serverText = (kind == ReportKind::Online || kind == ReportKind::Camp) && reply.code > 7999;
        // A short reply with code 0 never shows field 1, since the code must be above 7999 for
        // that: 8000 shows the server's text, 7999 gives row 506.
        reply.failureText = serverText ? f.text(1) : row(kFailureRow);
        return reply;
    }

    reply.outcome = ReportReply::Outcome::Applied;
    reply.expTotal = f.longNumber(2);
    reply.fameTotal = f.longNumber(3);
    reply.money = f.number(4);
    // The NPC report leaves foodRead false even when field 5 is there, so applyReportReply adds no
    // food for it.
    if (kind != ReportKind::Npc) {
        reply.food = f.number(5);
        reply.foodRead = true;
    }
    if (kind == ReportKind::City) {
        reply.points5 = f.number(6);
        reply.points5Read = true;
    }
    reply.winBonus = true;
    if (kind == ReportKind::Camp) {
        // Past the gate every camp field is there: field 6 is not read.
        reply.diamond = f.number(7);
        reply.reward = f.text(8);
        reply.equExp = f.number(9);
        reply.propertyReward = f.text(10);
        return reply;
    }
    // The NPC and city replies are read in groups; a reply ends where a group is missing.
    if (count < 8)
        return reply;
    reply.diamond = f.number(7);
    if (count < 9)
        return reply;
    reply.reward = f.text(8);
    // Fields 9 to 11 are taken together or not at all: a reply of ten fields keeps its reward but
    // loses the ore kind it carries, as a kind without its count is of no use.
    if (count < 12)
        return reply;
    reply.oreKind = f.number(9);
    reply.oreCount = f.number(10);
    reply.equExp = f.number(11);
    if (kind == ReportKind::Online)
        reply.ticket = f.text(12);
    if (count < 14)
        return reply;
    reply.newRoles = f.text(13);
    // Field 14 asks for 16 fields, one more than it needs; kept as the server expects.
    if (count < 16)
        return reply;
    reply.questionMode = f.number(14);
    return reply;
}

// Call this once per reply: the gains are added to the stored values, so a second call would
// credit them again. The header item is refreshed after its value has changed, so that it can show
// the new one.
void applyReportReply(ReportKind kind, const ReportReply& reply, const ReportApplyContext& context)
{
    if (reply.outcome != ReportReply::Outcome::Applied)
        return;
    if (reply.money >= 1) {
        shQbEvn.plusValueByKey("ARMY_P1", reply.money);
        resetHomeHeader(HeaderItem::Money);
    }
    if (reply.foodRead) {
        // The city report counts a food gain of 0 too (and refreshes the bar for it).
        const int lowest = kind == ReportKind::City ? 0 : 1;
        if (reply.food >= lowest) {
            shQbEvn.plusValueByKey("ARMY_P2", reply.food);
            resetHomeHeader(HeaderItem::Food);
        }
    }
    if (reply.points5Read && reply.points5 >= 0) {
        shQbEvn.plusValueByKey("ARMY_P5", reply.points5);
        resetHomeHeader(HeaderItem::Points5);
    }
    // The heads come from the battle's own context, not from the reply. In a city report 12 heads
    // at cost factor 3 add 36, and a factor of 0 counts as 1 and adds 12; other kinds add the
    // plain 12.
    if (reply.winBonus && context.won) {
        long long bonus = context.headTotal;
        if (kind == ReportKind::City)
            bonus *= context.costFactor < 1 ? 1 : context.costFactor;
        shQbEvn.plusValueByKey("ARMY_P10", static_cast<long>(bonus));
        resetHomeHeader(HeaderItem::Heads);
    }
    if (reply.diamond >= 1) {
        shQbEvn.plusValueByKey("ARMY_P6", reply.diamond);
        resetHomeHeader(HeaderItem::Diamond);
    }
    // The city report keeps its ore for the result popup only.
    if (kind != ReportKind::City && reply.oreCount >= 1) {
        QbFunc::G_plusOreNum(oreIndexOf(reply.oreKind), reply.oreCount);
        resetHomeFooter(oreIndexOf(reply.oreKind));
    }
    // The ticket is optional rather than tested for content: an empty one that was read still
    // replaces the stored ticket, while a report without one leaves it alone.
    if (reply.ticket)
        QbFunc::setGString(StringSlot::BattleTicket, *reply.ticket);
    if (!reply.newRoles.empty()) {
        addReportedRoles(reply.newRoles);
        resetHomeHeader(HeaderItem::Roles);
    }
    // A mode of 0 is stored too; only a reply too short to hold the field leaves the setting as it
    // was.
    if (reply.questionMode)
        shQbEvn.setIntegerForKey("ARMY_P26", *reply.questionMode);
}

void addReportedRoles(const std::string& roles)
{
    // The server granted every piece it sent, whether or not this phone could read it.
    shQbEvn.plusValueByKey("AM_TOTALROLE", QbFunc::plusRoleData(roles.c_str()));
}

std::string reportResultText(ReportKind kind, const ResultValues& v)
{
    if (!v.won)
        return row(kLostRow);
    // With 0 or 1 survivors the text has no shares, since there is nobody to divide with; from 2
    // on it gives the count and both shares as well.
    std::string text = v.survivors < 2
        ? QbFunc::formatChecked(row(kOneSurvivorRow), { v.expTotal, v.fameTotal })
        : QbFunc::formatChecked(
            row(kSurvivorsRow), { v.survivors, v.expTotal, v.fameTotal, v.expShare, v.fameShare });
    // The break goes before the added text, so the result never ends in an empty line.
    auto line = [&text](const std::string& more) { text += "^" + more; };
    switch (kind) {
    case ReportKind::Online:
        if (v.money > 0)
            line(QbFunc::formatChecked(row(kMoneyRow), { v.money }));
        if (v.food > 0)
            text += QbFunc::formatChecked(row(kFoodRow), { v.food });
        break;
    case ReportKind::Npc:
        if (v.money > 0)
            line(QbFunc::formatChecked(row(kMoneyRow), { v.money }));
        break;
    case ReportKind::City:
    case ReportKind::Camp:
        // Both gains together have a row of their own. The combined case must be tested first, or
        // the food branch would take it and the money would go unmentioned.
        if (v.money > 0 && v.food > 0)
            line(QbFunc::formatChecked(row(kMoneyAndFoodRow), { v.money, v.food }));
        else if (v.food > 0)
            line(QbFunc::formatChecked(row(kFoodRow), { v.food }));
        else if (v.money > 0)
            line(QbFunc::formatChecked(row(kMoneyRow), { v.money }));
        break;
    }
    if (v.diamond > 0)
        line(QbFunc::formatChecked(
            row(kind == ReportKind::Camp ? kCampDiamondRow : kDiamondRow), { v.diamond }));
    if (v.oreCount > 0) {
        const std::string ore = QbFunc::formatChecked(row(kOreRow), { v.oreName, v.oreCount });
        // The NPC report runs the ore on after the line before it.
        if (kind == ReportKind::Npc)
            text += ore;
        else
            line(ore);
    }
    if (!v.reward.empty())
        line(v.reward);
    if (v.equExp > 0)
        line(QbFunc::formatChecked(row(kEquExpRow), { v.equExp }));
    return text;
}

// "3_13_5" gives role 3, column 13 and value 5. An empty text or one with fewer than three pieces
// leaves all three at 0, so applies() is false; pieces after the third are ignored.
PropertyReward readPropertyReward(const std::string& text)
{
    PropertyReward reward;
    const FieldList pieces(text, '_');
    if (text.empty() || pieces.size() < 3)
        return reward;
    reward.role = pieces.number(0);
    reward.column = pieces.number(1);
    reward.value = pieces.number(2);
    return reward;
}

} // namespace battle
