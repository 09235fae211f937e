// The duel's reports on the home exchange frame: the request of the mode, the reply, the share and the
// result.
#include "battle/BattleRows.h"
#include "battle/QbPkOne.h"
#include "core/HomeExchange.h"
#include "core/PopMsgLayer.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/QbHomeNotice.h"
#include "core/Saturate.h"
#include "core/Slots.h"
#include "core/TextRows.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"
#include "screens/ScreenParts.h"

// Being alive is not enough: a role must also have attacked at least once. A role that stayed back
// with full HP gets no share and is left out of the report's standing list.
bool QbPkOne::isStanding(int place) const
{
    const PlayerV2* figure = playerAt(place);
    return figure != nullptr && m_aAttackNum[static_cast<std::size_t>(place)] >= 1 && figure->m_nHp >= 1;
}

// Gathers the report from the duel's fields and the global slots. An empty result means the enemy
// record is missing, and sendReport turns that into a failure without contacting the server.
std::optional<battle::DuelReportRequest> QbPkOne::reportRequest(battle::DuelReportKind kind) const
{
    QbBossData* boss = bossRecord();
    // The NPC and city reports carry the enemy record's name; the online report reads no record.
    if (kind != battle::DuelReportKind::Online && boss == nullptr)
        return std::nullopt;
    battle::DuelReportRequest r;
    r.kind = kind;
    r.accountId = QbFunc::getGString(StringSlot::AccountId);
    r.version = QbFunc::getVerNo();
    // The enemy record supplies the opponent's id when the kind fits the mode: NPC with mode 3,
    // city with mode 1. Otherwise the id comes from the OpponentId slot.
    const bool ownRecord = (kind == battle::DuelReportKind::Npc && m_nOnline == 3)
        || (kind == battle::DuelReportKind::City && m_nOnline == 1);
    if (kind == battle::DuelReportKind::Online)
        r.opponent = m_nOnline == 3 ? "0" : QbFunc::getGString(StringSlot::OpponentId);
    else
        r.opponent = ownRecord ? boss->m_sTeamId : QbFunc::getGString(StringSlot::OpponentId);
    r.result = m_nBattleResult;
    r.totalExp = QbFunc::getTotalExpFromKey();
    r.maxDiffExp = QbFunc::getMaxDiffExpFromKey();
    r.language = QbFunc::getGInt(IntSlot::Language);
    r.ticket = QbFunc::getGString(StringSlot::BattleTicket);
    r.surrenderList = m_sSurrendList;
    r.turn = m_nTurn;
    r.headNum = m_nEnemyHeadNum;
    r.battleExp = QbFunc::G_lnExpOneBattle;
    r.openingValue1 = QbFunc::getGInt(IntSlot::BattleResult1);
    r.openingValue2 = QbFunc::getGInt(IntSlot::BattleResult2);
    r.serial = QbFunc::getGString(StringSlot::Serial);
    r.fmMode = QbFunc::G_nFmMode;
    r.abilitySum = m_sAbilitySum;
    // The online report must leave here, because the lines below read the enemy record, which may
    // be null for this kind.
    if (kind == battle::DuelReportKind::Online)
        return r;
    r.place = kind == battle::DuelReportKind::City ? m_nTargetNo : m_nNpcArea;
    r.teamName = boss->m_sTeamName;
    for (int place = 0; place < kPlaces; ++place) {
        const PlayerV2* figure = playerAt(place);
        if (figure == nullptr || figure->m_nID < 1)
            continue;
        // Gains are collected from fallen roles as well, while the standing list is filled just
        // after a win. Empty gains add no separator. Two standing roles with ids 4 and 9 give
        // "4_9".
        const std::string gains = figure->getPlusString();
        if (!gains.empty())
            r.gains += (r.gains.empty() ? "" : "#") + gains;
        if (m_nBattleResult == 0 && isStanding(place))
            r.standing += (r.standing.empty() ? "" : "_") + std::to_string(figure->m_nID);
    }
    r.roleData = m_sRoleDataTxt;
    r.vipLevel = shQbEvn.getStringForKey("ARMY_VIPLV");
    r.recruitMoney = m_nRecruitMoney;
    r.opponentText = m_sOpponentText;
    return r;
}

// The three endings differ in the kind they send. The status is shown before the request, since
// sendReport can fail on the spot and then puts up its own message.
void QbPkOne::endingBattleCity()
{
    showReportStatus();
    getHttpBattleReportCity();
}

void QbPkOne::endingBattleNpc()
{
    showReportStatus();
    getHttpBattleReportNpc();
}

void QbPkOne::endingBattleOnline()
{
    showReportStatus();
    getHttpBattleReport();
}

void QbPkOne::getHttpBattleReport()
{
    sendReport(battle::DuelReportKind::Online);
}

void QbPkOne::getHttpBattleReportNpc()
{
    sendReport(battle::DuelReportKind::Npc);
}

void QbPkOne::getHttpBattleReportCity()
{
    sendReport(battle::DuelReportKind::City);
}

// A request that can't be built goes down the same path as a failed reply, so the duel still
// reaches its closing state.
void QbPkOne::sendReport(battle::DuelReportKind kind)
{
    const std::optional<battle::DuelReportRequest> request = reportRequest(kind);
    if (!request) {
        reportFailure();
        return;
    }
    const battle::ReportCommand report = battle::duelReportCommand(kind);
    // The status line is the duel's own (row 504); 9133 and 9134 are the reports' own failures.
    const ExchangeCommand command { report.tag, report.pathRow, Closing::Closed, 2, 0, battle::kFailureRow,
        battle::kFailureRow, false };
    QbFunc::RequestBody body = HomeExchange::requestBody();
    battle::addDuelReportFields(body, *request);
    // The kind is captured with the callback, so the reply is read by the rules of the report that
    // was sent and not by the mode at the time it arrives.
    HomeExchange::send(
        command, body, this, [this, kind](const ExchangeReply& reply) { onReportReply(kind, reply); });
}

// Turns a reply into the end of the duel: the reward fields are filled, the account is updated,
// the roles get their equipment experience, and the ending for the kind shows the result. The
// endings read the fields and not the reply, so the fields come first.
void QbPkOne::onReportReply(battle::DuelReportKind kind, const ExchangeReply& exchange)
{
    // A reply after the duel was taken away must not move the state of another duel.
    if (!screens::isShownInRunningScene(this))
        return;
    // Old rewards are cleared before the reply is read, so a failure doesn't leave those of an
    // earlier report behind. For the online kind the ore and equipment fields wait until a reply
    // is applied.
    m_nRewardDiamond = 0;
    if (kind != battle::DuelReportKind::Online) {
        m_nRewardOreKind = 0;
        m_nRewardOreNum = 0;
        m_nRewardEquExp = 0;
    }
    const battle::ReportReply reply = battle::readDuelReply(kind, exchange);
    // A relogin ends the handling here: no failure popup, and the battle state stays as it was.
    if (reply.outcome == battle::ReportReply::Outcome::Relogin)
        return;
    // The city's opponent text is dropped even when the report fails; just a relogin or a duel no
    // longer on screen keeps it.
    if (kind == battle::DuelReportKind::City)
        QbFunc::setGString(StringSlot::OpponentText, "");
    if (reply.outcome != battle::ReportReply::Outcome::Applied) {
        reportFailure();
        return;
    }
    m_nBossValue1 = reply.expTotal;
    m_nBossValue2 = reply.fameTotal;
    m_nRewardMoney = reply.money;
    m_nRewardP2 = reply.food;
    m_nRewardP5 = reply.points5;
    m_nRewardDiamond = reply.diamond;
    // An empty reward text leaves the earlier m_sReportText in place.
    if (!reply.reward.empty())
        m_sReportText = reply.reward;
    m_nRewardOreKind = reply.oreKind;
    m_nRewardOreNum = reply.oreCount;
    m_nRewardEquExp = reply.equExp;
    const bool won = m_nBattleResult == 0;
    battle::applyDuelReply(kind, reply, { won, m_nEnemyHeadNum, m_nRecruitMoney });
    // Each standing role gets the full amount; it is not divided. This has to happen before the
    // ending below, because closeResult saves the players.
    if (won && m_nRewardEquExp >= 1) {
        for (int place = 0; place < kPlaces; ++place) {
            if (isStanding(place))
                playerAt(place)->addEquExp(m_nRewardEquExp);
        }
    }
    switch (kind) {
    case battle::DuelReportKind::Online:
        endBattleOnline();
        break;
    case battle::DuelReportKind::Npc:
        endBattleNpc();
        break;
    case battle::DuelReportKind::City:
        endBattleCity();
        break;
    }
}

// Serves both a request that couldn't be built and a reply that wasn't applied. It sets the same
// state 35 as a successful ending, so the duel can close either way.
void QbPkOne::reportFailure()
{
    // Nothing of the reply is applied and nothing saved; the battle's experience is dropped.
    m_bReportFailed = true;
    QbFunc::G_lnExpOneBattle = 0;
    // The home notice may not exist, so it is checked before its line is hidden.
    if (QbHomeNotice* home = QbFunc::getHomeNotice())
        home->p_hideInfo();
    m_nBattleState = 35;
    showInfo(QbFunc::getDataEnv(battle::kFailureRow), 0, 0, 24);
}

// Works in two passes: the first marks who stands and who is at full level, the second hands out
// what duelShare decided. The number returned is the survivor count for the result text.
int QbPkOne::shareAmongStanding()
{
    std::array<battle::ShareRole, kPlaces> roles {};
    for (int place = 0; place < kPlaces; ++place) {
        if (isStanding(place))
            roles[static_cast<std::size_t>(place)] = { true, playerAt(place)->isFullLevel() };
    }
    const battle::DuelShare share = battle::duelShare(roles, m_nBossValue1, m_nBossValue2);
    for (int place = 0; place < kPlaces; ++place) {
        // playerAt is used below without a null check, so duelShare may mark a place as receiving
        // only if the first pass marked it as standing.
        if (!share.receives[static_cast<std::size_t>(place)])
            continue;
        // The share is clamped to the range of int, so a very large total can't wrap round to a
        // negative gain.
        playerAt(place)->plusExp(saturateToInt(share.expEach), true);
        playerAt(place)->plusMingSheng(saturateToInt(share.fameEach));
    }
    return share.standing;
}

void QbPkOne::endBattleNpc()
{
    endBattleReported(battle::DuelReportKind::Npc);
}

void QbPkOne::endBattleCity()
{
    endBattleReported(battle::DuelReportKind::City);
}

// Shares the reward, then collects the figures for the result text. After a defeat the experience
// and fame values keep their defaults, while money, food, diamonds and ore are still taken from
// the reply.
void QbPkOne::endBattleReported(battle::DuelReportKind kind)
{
    m_nBattleState = 35;
    battle::ResultValues v;
    v.won = m_nBattleResult == 0;
    if (v.won) {
        // The survivor count must be known before the two shares below are worked out from it.
        v.survivors = shareAmongStanding();
        v.expTotal = m_nBossValue1;
        v.fameTotal = m_nBossValue2;
        v.expShare = battle::ceilingShare(m_nBossValue1, v.survivors);
        v.fameShare = battle::ceilingShare(m_nBossValue2, v.survivors);
    }
    v.money = m_nRewardMoney;
    v.food = m_nRewardP2;
    v.diamond = m_nRewardDiamond;
    v.oreCount = m_nRewardOreNum;
    v.oreName = QbFunc::G_getOreName(battle::oreIndexOf(m_nRewardOreKind));
    v.reward = m_sReportText;
    v.equExp = m_nRewardEquExp;
    closeResult(battle::duelResultText(kind, v));
}

// Unlike the NPC and city endings, this one hands the text the reply's experience and fame after a
// defeat too. The roles themselves receive a share just after a win.
void QbPkOne::endBattleOnline()
{
    m_nBattleState = 35;
    battle::OnlineResult r;
    r.won = m_nBattleResult == 0;
    r.army = shQbEvn.getStringForKey("ARMY_NAME");
    r.opponent = QbFunc::getGString(StringSlot::OpponentName);
    if (r.won)
        shareAmongStanding();
    r.exp = m_nBossValue1;
    r.fame = m_nBossValue2;
    r.money = m_nRewardMoney;
    r.p2 = m_nRewardP2;
    r.p5 = m_nRewardP5;
    r.diamond = m_nRewardDiamond;
    r.reportText = m_sReportText;
    closeResult(battle::duelOnlineResultText(r));
}

// The last step of the endings that follow an applied reply. Experience, fame and equipment gains
// must be on the roles by now, since saving comes first and later changes would miss it.
void QbPkOne::closeResult(const std::string& text)
{
    saveAllPlayerData(true);
    closeBattleTotals();
    showInfo(text, 0, 8, 24);
}

// The kinds differ from the styles of showInfo: 0 is a small popup here but a large one there.
// This popup also starts at once, without looking at the DisplaySpeed slot.
void QbPkOne::showInfoForce(const std::string& text, int mode, int kind)
{
    const bool big = kind == 1 || kind == 2;
    const bool small = kind == 0 || kind == 3 || kind == 99;
    PopMsgLayer* popup = PopMsgLayer::create(big ? "popbackbig.png" : small ? "popback.png" : "");
    if (popup == nullptr)
        return;
    // Kept so that the popup can be reached later. If creation fails, the member still holds its
    // previous value.
    m_pPopForce = popup;
    popup->setAlignX(1);
    popup->setAlignY(1);
    popup->setTitleColor(0, 0, 0);
    float wait = 0;
    if (small) {
        popup->setTextColor(255, 0, 0);
        popup->setTextAlignX(1);
        popup->setTextAlignY(1);
        popup->setContentText("", kind == 3 ? 35 : 20, 1, 1, -1);
        if (kind == 99)
            popup->setUseKind(99);
        popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png",
            QbFunc::getDataEnv(TextRow::kOk).c_str(), 0, { 239, 233, 227 });
        // Kind 99 gets 1000 where the other small kinds get 3, so it stays up far longer unless it
        // is closed.
        wait = kind == 99 ? 1000.0f : 3.0f;
    } else if (big) {
        popup->setBtnBottom(3);
        popup->setBtnTextAdjust(-4);
        popup->setTextColor(255, 255, 255);
        popup->setContentText("", 24, 35, 76, 35);
        popup->setTextAlignX(0);
        popup->setTextAlignY(0);
        popup->setShowSpeed(3);
        popup->addButton("btn_guajian_66_86.png", "btn_guajian_p_66_86.png",
            QbFunc::getDataEnv(TextRow::kOk).c_str(), 0, { 10, 76, 67 });
        wait = kind == 2 ? 15.0f : 3.0f;
    }
    const std::string message = QbFunc::QbFormat("%s", text.c_str());
    // With a mode other than 0 the message is of the button kind and stands alone. Mode 0 uses a
    // timed message, which needs the end message after it.
    popup->addMsg(mode != 0 ? QbMsg::kKindButton : QbMsg::kKindTimed, wait, 50, message.c_str());
    if (mode == 0)
        popup->addMsg(QbMsg::kKindEnd, 0.0f, 18, "");
    popup->startShowMsg();
    addChild(popup, 10);
}
