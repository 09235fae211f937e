// The home scene's enemy-team, stage-save and equipment-sync exchanges.
#include "core/HomeExchange.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "home/EnemyTeamReply.h"
#include "home/QbMyHome.h"
#include "model/GlobalArrays.h"
#include "model/QbFuncRecords.h"
#include "screens/EquListRequests.h"

namespace {

// Fetches the enemy's team for a battle against a player or a city, saves stage data and syncs
// equipment with the server. The team requests share one body and the fee in m_fee; their replies
// are applied to the game's data first, and the battle starts only if that worked. A failed team
// exchange shows a popup whose close frees the scene, while a failed equipment sync ends the game.
// The handlers leave the scene alone when it is off screen or the reply has been handed to home.
constexpr ExchangeCommand kEnemyTeam { "qb_sh_etd", 1269, Closing::Closed,
    static_cast<int>(enemyTeamMinFields(EnemyTeamKind::Army)), 651, 513 };
// The minimum field count comes from the same EnemyTeamKind that the handler passes to
// applyEnemyTeamFields(); change both together.
constexpr ExchangeCommand kEnemyTeamCity { "enemyteamdatacity", 908, Closing::Closed,
    static_cast<int>(enemyTeamMinFields(EnemyTeamKind::City)), 651, 513 };
// The handler looks at no field of the reply.
constexpr ExchangeCommand kSaveData { "qb_sh_savedata", 1190, Closing::Closed, 2, 0 };
// Whatever the server says, a failed equipment sync shows row 513 and ends the game.
constexpr ExchangeCommand kHomeEquSync { "qb_sh_equsync", 199, Closing::Closed, 2, 163, 513, 513 };

// Fields 5 to 12 of both enemy-team requests; the army's team adds the city and the cost factor.
QbFunc::RequestBody enemyTeamBody(const std::array<int, 2>& fee)
{
    // The eight values must keep this order. The army request appends two more after them, so a
    // new shared field would shift those as well.
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(QbFunc::getVerNo())
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(QbFunc::getGString(StringSlot::OpponentId))
        .add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode)
        .add(fee[0])
        .add(fee[1]);
    return body;
}

} // namespace

void QbMyHome::toGetEnemyTeamData()
{
    p_showInfo(kEnemyTeam.statusRow);
    // Boss data from an earlier fight is dropped before the new team is requested.
    clearBossData();
    // Reset here and not in the sending method, which adds one per call.
    m_send_count = 0;
    getHttpEnemyTeamData();
}

void QbMyHome::toGetEnemyTeamDataCity()
{
    p_showInfo(kEnemyTeamCity.statusRow);
    clearBossData();
    m_send_count = 0;
    getHttpEnemyTeamDataCity();
}

void QbMyHome::getHttpEnemyTeamData()
{
    m_net_status = 0;
    ++m_send_count;
    QbFunc::RequestBody body = enemyTeamBody(m_fee);
    body.add(m_city_no).add(QbFunc::getGInt(IntSlot::AttackFactor));
    // The fee is copied as sent, so clearFeeSent() gets the amount this request carried even if
    // m_fee has changed meanwhile.
    HomeExchange::send(kEnemyTeam, body, this, [this, sent = m_fee](const ExchangeReply& reply) {
        if (!isOnScreen() || reply.handedToHome())
            return;
        // The fields are applied only to an ok reply. If they cannot be applied, the exchange
        // counts as failed and takes the popup path below.
        const bool ready
            = reply.ok() && applyEnemyTeamFields(EnemyTeamKind::Army, reply.fields, m_city_no).applied;
        p_hideInfo();
        if (ready) {
            for (int item : { 0, 5, 6 })
                resetHeader(item);
            toBattleUser();
        } else {
            showExchangePopup(true, reply.failureText(kEnemyTeam), &QbMyHome::popButtonCallbackEnemyTeamData,
                10, kFailureTag);
        }
        clearFeeSent(sent);
    });
}

void QbMyHome::getHttpEnemyTeamDataCity()
{
    m_net_status = 0;
    ++m_send_count;
    // Sends the shared body alone, without the city number and attack factor that the army request
    // adds.
    HomeExchange::send(
        kEnemyTeamCity, enemyTeamBody(m_fee), this, [this, sent = m_fee](const ExchangeReply& reply) {
            if (!isOnScreen() || reply.handedToHome())
                return;
            const bool ready
                = reply.ok() && applyEnemyTeamFields(EnemyTeamKind::City, reply.fields, m_city_no).applied;
            p_hideInfo();
            if (ready) {
                for (int item : { 0, 5 })
                    resetHeader(item);
                // The target city comes from the BattleCity slot, not from m_city_no.
                toBattleCity(QbFunc::getGInt(IntSlot::BattleCity));
            } else {
                showExchangePopup(true, reply.failureText(kEnemyTeamCity),
                    &QbMyHome::popButtonCallbackEnemyTeamDataCity, 10, kFailureTag);
            }
            clearFeeSent(sent);
        });
}

// Releases the scene after a failed request; no retry is made from here.
void QbMyHome::popButtonCallbackEnemyTeamData(platform::Node*)
{
    setMenuEnabled(true);
    m_pop_msg = false;
}

void QbMyHome::popButtonCallbackEnemyTeamDataCity(platform::Node*)
{
    setMenuEnabled(true);
    m_pop_msg = false;
}

// The menus stay off from the call until the reply. A null text is sent as an empty field, so the
// fields after it keep their positions.
void QbMyHome::getHttpSaveData(int kind, const char* text)
{
    setMenuEnabled(false);
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(QbFunc::getVerNo())
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(kind)
        .add(text ? text : "")
        .add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode);
    // A lost save is not the player's concern: every outcome only gives the menus back.
    HomeExchange::send(kSaveData, body, this, [this](const ExchangeReply& reply) {
        if (!isOnScreen() || reply.handedToHome())
            return;
        setMenuEnabled(true);
    });
}

void QbMyHome::syncEquInfo(int a, int b)
{
    setMenuEnabled(false);
    m_send_count = 0;
    getHttpEquSync(a, b);
}

void QbMyHome::getHttpEquSync(int a, int b)
{
    ++m_send_count;
    m_net_status = 0;
    HomeExchange::send(
        kHomeEquSync, equlist::equSyncRequest(a, b), this, [this, sent = m_fee](const ExchangeReply& reply) {
            if (!isOnScreen() || reply.handedToHome())
                return;
            // Lists found in the reply are stored before the result is judged, so this step does
            // not depend on reply.ok().
            const equlist::SyncReply read = equlist::readSyncReply(reply);
            if (read.hasLists) {
                (void)QbFunc::readEquM(read.types.c_str());
                (void)QbFunc::readEquD(read.items.c_str());
            }
            p_hideInfo();
            if (reply.ok()) {
                setMenuEnabled(true);
            } else {
                // Records -1 when the server refused and -2 for other failures.
                m_net_status = reply.result == ExchangeResult::Refused ? -1 : -2;
                showExchangePopup(true, reply.failureText(kHomeEquSync), &QbMyHome::popButtonCallbackEquSync,
                    10, kFailureTag);
            }
            clearFeeSent(sent);
        });
}

void QbMyHome::popButtonCallbackEquSync(platform::Node*)
{
    // Reached by closing the failure popup; a successful sync gives the menus back instead.
    QbFunc::endGame();
}
