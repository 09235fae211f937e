// The army battle's reports on the home exchange frame: the request of the mode, the reply, the result.
#include "battle/QbPkAll.h"
#include "core/HomeExchange.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/Saturate.h"
#include "core/Slots.h"
#include "model/GlobalArrays.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"

namespace {

constexpr int kFailureRow = 506;

} // namespace

std::optional<battle::ReportRequest> QbPkAll::reportRequest() const
{
    const std::optional<battle::ReportKind> kind = battle::reportKindOfMode(m_nOnline);
    QbBossData* boss = bossRecord();
    // The request carries the enemy team's key and title: without the record there is none.
    if (!kind || boss == nullptr)
        return std::nullopt;
    battle::ReportRequest r;
    r.kind = *kind;
    r.mode = m_nOnline;
    r.accountId = QbFunc::getGString(StringSlot::AccountId);
    r.version = QbFunc::getVerNo();
    if (*kind == battle::ReportKind::Online || (*kind == battle::ReportKind::City && m_nOnline == 4))
        r.opponent = QbFunc::getGString(StringSlot::OpponentId);
    else
        r.opponent = boss->m_sName;
    r.result = m_nBattleResult;
    r.totalExp = QbFunc::getTotalExpFromKey();
    r.maxDiffExp = QbFunc::getMaxDiffExpFromKey();
    r.language = QbFunc::getGInt(IntSlot::Language);
    r.ticket = QbFunc::getGString(StringSlot::BattleTicket);
    r.surrenderList = m_sSurrendList;
    r.turn = m_nTurn;
    r.headTotal = m_nHeadTotal;
    r.battleExp = QbFunc::G_lnExpOneBattle;
    r.openingValue1 = QbFunc::getGInt(IntSlot::BattleResult1);
    r.openingValue2 = QbFunc::getGInt(IntSlot::BattleResult2);
    r.place = *kind == battle::ReportKind::City ? m_nOpponentNo : m_nHomeArea;
    r.bossTitle = boss->m_sTitle;
    std::string gains;
    std::string survivors;
    for (int slot = 0; slot < kPlayerSlots; ++slot) {
        PlayerV2* figure = playerAt(slot);
        if (figure == nullptr || figure->m_nID <= 0)
            continue;
        const std::string text = figure->getPlusString();
        if (!text.empty())
            gains += (gains.empty() ? "" : "#") + text;
        if (m_nBattleResult == 0 && figure->m_nHp > 0)
            survivors += (survivors.empty() ? "" : "_") + std::to_string(figure->m_nID);
    }
    r.gains = gains;
    r.survivors = survivors;
    r.findKind = QbFunc::getGInt(IntSlot::OpponentSource);
    r.serial = QbFunc::getGString(StringSlot::Serial);
    r.allRoleData = m_sAllRoleData;
    r.vipLevel = static_cast<int>(shQbEvn.getIntegerForKey("ARMY_VIPLV"));
    r.startMode = QbFunc::G_nFmMode;
    r.abilitySum = m_sAbilitySum;
    r.opponentText = m_sOpponentText;
    r.costFactor = QbFunc::getGInt(IntSlot::AttackFactor);
    return r;
}

void QbPkAll::sendReport()
{
    const std::optional<battle::ReportRequest> request = reportRequest();
    if (!request) {
        showReportFailure(QbFunc::getDataEnv(kFailureRow));
        return;
    }
    const battle::ReportCommand report = battle::reportCommand(request->kind);
    // The status line is the battle's own (row 504); these reports take 9133 and 9134 themselves.
    const ExchangeCommand command { report.tag, report.pathRow, Closing::Closed, 2, 0, kFailureRow, 0,
        false };
    QbFunc::RequestBody body = HomeExchange::requestBody();
    battle::addReportFields(body, *request);
    ++m_nSendCount;
    const battle::ReportKind kind = request->kind;
    HomeExchange::send(
        command, body, this, [this, kind](const ExchangeReply& reply) { onReportReply(kind, reply); });
}

void QbPkAll::onReportReply(battle::ReportKind kind, const ExchangeReply& exchange)
{
    for (std::size_t i = 3; i < m_anReport.size(); ++i)
        m_anReport[i] = 0;
    if (exchange.result == ExchangeResult::Relogin)
        return;
    std::optional<FieldList> fields;
    if (exchange.result != ExchangeResult::Unanswered)
        fields = exchange.fields;
    const battle::ReportReply reply = battle::readReportReply(kind, fields, QbFunc::getDataEnv(kFailureRow));
    if (kind == battle::ReportKind::Online)
        QbFunc::setGString(StringSlot::OpponentText, "");
    if (reply.outcome != battle::ReportReply::Outcome::Applied) {
        showReportFailure(reply.failureText);
        return;
    }
    const bool won = m_nBattleResult == 0;
    m_lnExpTotal = reply.expTotal;
    m_lnFameTotal = reply.fameTotal;
    m_anReport = { reply.money, reply.food, reply.points5, reply.diamond, reply.oreKind, reply.oreCount,
        reply.equExp };
    if (!reply.reward.empty())
        m_sReward = reply.reward;
    battle::applyReportReply(kind, reply, { won, m_nHeadTotal, QbFunc::getGInt(IntSlot::AttackFactor) });
    if (won && reply.equExp >= 1) {
        for (int slot = 0; slot < kPlayerSlots; ++slot) {
            if (isPlayerAlive(slot))
                playerAt(slot)->addEquExp(reply.equExp);
        }
    }

    battle::ResultValues values;
    values.won = won;
    if (won) {
        const int n = livingPlayers();
        values.survivors = n;
        values.expTotal = m_lnExpTotal;
        values.fameTotal = m_lnFameTotal;
        values.expShare = battle::ceilingShare(m_lnExpTotal, n);
        values.fameShare = battle::ceilingShare(m_lnFameTotal, n);
        for (int slot = 0; slot < kPlayerSlots; ++slot) {
            PlayerV2* figure = isPlayerAlive(slot) ? playerAt(slot) : nullptr;
            if (figure == nullptr || figure->isFullLevel())
                continue;
            figure->plusExp(saturateToInt(values.expShare), true);
            figure->plusMingSheng(saturateToInt(values.fameShare));
        }
    }
    values.money = m_anReport[0];
    values.food = kind == battle::ReportKind::Npc ? 0 : m_anReport[1];
    values.diamond = m_anReport[3];
    values.oreCount = m_anReport[5];
    values.oreName = QbFunc::G_getOreName(m_anReport[4] - 1);
    values.reward = m_sReward;
    values.equExp = m_anReport[6];
    showResult(battle::reportResultText(kind, values));
}
