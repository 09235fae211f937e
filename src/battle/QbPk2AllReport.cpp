// The camp battle's report on the home exchange frame: the request, the reply, the shares and the reward.
#include "battle/BattleRows.h"
#include "battle/QbPk2All.h"
#include "core/HomeExchange.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"

namespace {

} // namespace

// Takes a decided camp battle through its report: the request joins the core's common fields with
// the camp's own, goes out over the home exchange, and the reply comes back to onReportReply. A
// reply that is not applied ends in the failure text. An applied one is kept in m_campReply, from
// which endBattleCamp shares out experience and fame, applies a property reward and shows the
// result. So m_campReply has to be stored before endBattleCamp runs.
battle::ReportRequest QbPk2All::reportRequest() const
{
    battle::ReportRequest r = commonReportRequest();
    r.kind = battle::ReportKind::Camp;
    r.mode = m_nOnline;
    r.ticket = QbFunc::getGString(StringSlot::OpponentText);
    r.place = QbFunc::getGInt(IntSlot::CampNo);
    return r;
}

void QbPk2All::getHttpBattleReportCamp()
{
    const battle::ReportCommand report = battle::reportCommand(battle::ReportKind::Camp);
    // The status line is the battle's own (row 504); this report takes 9133 and 9134 itself.
    const ExchangeCommand command { report.tag, report.pathRow, Closing::Closed, 2, 0, battle::kFailureRow, 0,
        false };
    QbFunc::RequestBody body = HomeExchange::requestBody();
    battle::addReportFields(body, reportRequest());
    HomeExchange::send(command, body, this, [this](const ExchangeReply& reply) { onReportReply(reply); });
}

void QbPk2All::onReportReply(const ExchangeReply& exchange)
{
    // The re-login popup takes over; the camp's text stays for the next attempt.
    if (exchange.result == ExchangeResult::Relogin)
        return;
    // An unanswered exchange is passed on as nullopt rather than as an empty field list, so the
    // reader can tell the two apart.
    std::optional<FieldList> fields;
    if (exchange.result != ExchangeResult::Unanswered)
        fields = exchange.fields;
    const battle::ReportReply reply
        = battle::readReportReply(battle::ReportKind::Camp, fields, QbFunc::getDataEnv(battle::kFailureRow));
    // This slot supplied the request's ticket. It is overwritten before the outcome is looked at,
    // so a refused or unanswered report uses it up too.
    QbFunc::setGString(StringSlot::OpponentText, "");
    if (reply.outcome != battle::ReportReply::Outcome::Applied) {
        showReportFailure(reply.failureText);
        return;
    }
    const bool won = m_nBattleResult == 0;
    m_campReply = reply;
    // The camp passes a fixed 1 where the army battle passes its attack factor.
    battle::applyReportReply(battle::ReportKind::Camp, reply, { won, m_nHeadTotal, 1 });
    if (won)
        giveEquipmentExperience(reply.equExp);
    endBattleCamp();
}

void QbPk2All::endBattleCamp()
{
    const bool won = m_nBattleResult == 0;
    battle::ResultValues values = shareAmongSurvivors(won, m_campReply.expTotal, m_campReply.fameTotal);
    // Has to come before showResult, which saves the player data; a speed or luck value set later
    // would miss that save.
    if (won)
        applyPropertyReward(battle::readPropertyReward(m_campReply.propertyReward));
    values.money = m_campReply.money;
    values.food = m_campReply.food;
    values.diamond = m_campReply.diamond;
    values.reward = m_campReply.reward;
    values.equExp = m_campReply.equExp;
    showResult(battle::reportResultText(battle::ReportKind::Camp, values));
}

// Sets the value outright instead of adding it, and only on living figures whose m_nOldID matches
// the reward's role. A fallen role gets nothing, and a column other than speed or luck changes
// nothing.
void QbPk2All::applyPropertyReward(const battle::PropertyReward& reward)
{
    if (!reward.applies())
        return;
    for (int slot = 0; slot < kPlayerSlots; ++slot) {
        PlayerV2* figure = isPlayerAlive(slot) ? playerAt(slot) : nullptr;
        if (figure == nullptr || figure->m_nOldID != reward.role)
            continue;
        if (reward.column == battle::PropertyReward::kSpeedColumn)
            figure->m_nSpeed = reward.value;
        else if (reward.column == battle::PropertyReward::kLuckColumn)
            figure->m_nLucky = reward.value;
    }
}
