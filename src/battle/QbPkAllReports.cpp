// The army battle's reports on the home exchange frame: the request of the mode, the reply, the result.
#include "battle/BattleRows.h"
#include "battle/QbPkAll.h"
#include "core/HomeExchange.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "model/GlobalArrays.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"

namespace {

} // namespace

// Sends an army battle's report and turns the reply into the closing text. The core's endBattle
// calls sendReport, which maps the mode to a report kind; sendReportOf builds the request and
// posts it, and onReportReply applies the answer and shares out the gains. A mode without a
// report, a missing team record and a reply that is not applied end in showReportFailure, while a
// re-login ends the handling without any text. The battle result has to be set before a request is
// built, because the request copies it.
std::optional<battle::ReportRequest> QbPkAll::reportRequest() const
{
    const std::optional<battle::ReportKind> kind = battle::reportKindOfMode(m_nOnline);
    return kind ? reportRequest(*kind) : std::nullopt;
}

std::optional<battle::ReportRequest> QbPkAll::reportRequest(battle::ReportKind kind) const
{
    QbBossData* boss = bossRecord();
    // The request carries the enemy team's key and title: without the record there is none.
    if (boss == nullptr)
        return std::nullopt;
    battle::ReportRequest r = commonReportRequest();
    r.kind = kind;
    r.mode = m_nOnline;
    // A city report goes two ways: in mode 4 the opponent is a player and sent by id, in mode 1 it
    // is the record's m_sName.
    if (kind == battle::ReportKind::Online || (kind == battle::ReportKind::City && m_nOnline == 4))
        r.opponent = QbFunc::getGString(StringSlot::OpponentId);
    else
        r.opponent = boss->m_sName;
    r.ticket = QbFunc::getGString(StringSlot::BattleTicket);
    r.surrenderList = m_sSurrendList;
    r.place = kind == battle::ReportKind::City ? m_nOpponentNo : m_nHomeArea;
    r.bossTitle = boss->m_sTitle;
    r.findKind = QbFunc::getGInt(IntSlot::OpponentSource);
    r.opponentText = m_sOpponentText;
    r.costFactor = QbFunc::getGInt(IntSlot::AttackFactor);
    return r;
}

void QbPkAll::sendReport()
{
    const std::optional<battle::ReportKind> kind = battle::reportKindOfMode(m_nOnline);
    if (!kind) {
        // Shows the failure text instead of leaving a decided battle to wait for a reply that was
        // never asked for.
        showReportFailure(QbFunc::getDataEnv(battle::kFailureRow));
        return;
    }
    sendReportOf(*kind);
}

void QbPkAll::getHttpBattleReportOnline()
{
    sendReportOf(battle::ReportKind::Online);
}

void QbPkAll::sendReportOf(battle::ReportKind kind)
{
    const std::optional<battle::ReportRequest> request = reportRequest(kind);
    if (!request) {
        showReportFailure(QbFunc::getDataEnv(battle::kFailureRow));
        return;
    }
    const battle::ReportCommand report = battle::reportCommand(request->kind);
    // The status line is the battle's own (row 504); these reports take 9133 and 9134 themselves.
    const ExchangeCommand command { report.tag, report.pathRow, Closing::Closed, 2, 0, battle::kFailureRow, 0,
        false };
    QbFunc::RequestBody body = HomeExchange::requestBody();
    battle::addReportFields(body, *request);
    ++m_nSendCount;
    // The kind travels with the callback, because the single-kind calls may send a report that
    // does not belong to the current mode.
    HomeExchange::send(
        command, body, this, [this, kind](const ExchangeReply& reply) { onReportReply(kind, reply); });
}

void QbPkAll::onReportReply(battle::ReportKind kind, const ExchangeReply& exchange)
{
    // Clears diamonds, both ore values and equipment experience, indexes 3 to 6, on every reply, a
    // re-login included.
    for (std::size_t i = 3; i < m_anReport.size(); ++i)
        m_anReport[i] = 0;
    if (exchange.result == ExchangeResult::Relogin)
        return;
    std::optional<FieldList> fields;
    if (exchange.result != ExchangeResult::Unanswered)
        fields = exchange.fields;
    const battle::ReportReply reply
        = battle::readReportReply(kind, fields, QbFunc::getDataEnv(battle::kFailureRow));
    // Only the online report overwrites this slot, and it does so whether the reply is applied or
    // not.
    if (kind == battle::ReportKind::Online)
        QbFunc::setGString(StringSlot::OpponentText, "");
    if (reply.outcome != battle::ReportReply::Outcome::Applied) {
        showReportFailure(reply.failureText);
        return;
    }
    const bool won = m_nBattleResult == 0;
    m_lnExpTotal = reply.expTotal;
    m_lnFameTotal = reply.fameTotal;
    // The order is fixed by the indexes read below: 0 money, 1 food, 3 diamonds, 4 ore kind, 5 ore
    // count, 6 equipment experience. Index 2 does not reach the result text.
    m_anReport = { reply.money, reply.food, reply.points5, reply.diamond, reply.oreKind, reply.oreCount,
        reply.equExp };
    // A reply without a reward text leaves the one already held in place.
    if (!reply.reward.empty())
        m_sReward = reply.reward;
    battle::applyReportReply(kind, reply, { won, m_nHeadTotal, QbFunc::getGInt(IntSlot::AttackFactor) });
    // Equipment experience and shares are handed out before showResult, which saves the figures;
    // later gains would miss that save.
    if (won)
        giveEquipmentExperience(reply.equExp);
    battle::ResultValues values = shareAmongSurvivors(won, m_lnExpTotal, m_lnFameTotal);
    values.money = m_anReport[0];
    // The NPC result shows food as 0 even when the reply brings some.
    values.food = kind == battle::ReportKind::Npc ? 0 : m_anReport[1];
    values.diamond = m_anReport[3];
    values.oreCount = m_anReport[5];
    values.oreName = QbFunc::G_getOreName(battle::oreIndexOf(m_anReport[4]));
    values.reward = m_sReward;
    values.equExp = m_anReport[6];
    showResult(battle::reportResultText(kind, values));
}
