// The teleport to another player's city, the money pick-up there and the thief hunt: questions, requests and
// replies.
#include "core/HomeExchange.h"
#include "core/NodeCallback.h"
#include "core/PopMsgLayer.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "core/TextRows.h"
#include "home/CityPrices.h"
#include "home/QbMyHome.h"
#include "home/QbMyHomeShared.h"
#include "model/GlobalArrays.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"
#include "model/QbQa.h"
#include "platform/Node.h"

#include <cstdlib>
#include <optional>

namespace {

// Takes the player through a teleport to another city: a priced question or a quiz, the request,
// and then the enemy team's data for the battle. It also handles picking things up there and the
// question that starts a thief hunt. The price travels in m_fee from the question to the request,
// and the reply handlers pass the amount they sent to clearFeeSent(). m_pop_msg and the menus stay
// locked while a pick-up is under way and are released when its popup closes. A successful
// teleport resets m_picked, which is what lets pickMoneyFromEnemy() work again.
constexpr int kNoRolesToSendRow = 176;
// The teleport offers and refusals, by teleport kind.
constexpr int kTeleportOfferRow = 1256;
// Indexed by teleport kind like the offers, which start six rows earlier: kind 2 is offered with
// row 1258 and refused with row 1264. A kind of 6 would make an offer read from this block.
constexpr int kTeleportTooPoorRow = 1262;
// Formatted with both prices and the quiz question, so the row needs three places to fill.
constexpr int kTeleportQuizRow = 266;
constexpr int kThiefGoneRow = 1308;
constexpr int kFoundNothingRow = 924;
constexpr int kPreChuanSongPathRow = 1267;
// The handler reads up to field 7, hence at least 8 fields.
constexpr ExchangeCommand kPreChuanSong { .tag = "qb_sh_precs",
    .pathRow = kPreChuanSongPathRow,
    .closing = Closing::Closed,
    .minFields = 8,
    .statusRow = TextRow::kLoading,
    .unansweredRow = TextRow::kShortReply };

constexpr int kPickThingPathRow = 194;
// Five fields cover the reply's kind (2), amount (3) and new balance (4).
constexpr ExchangeCommand kPickThing {
    .tag = "qb_sh_paytip", .pathRow = kPickThingPathRow, .closing = Closing::Closed, .minFields = 5
};

// The pick-up result is the small popup with its own content margins.
constexpr MessageLook kPickUpLook { .buttonTag = 0, .content = std::array<int, 4> { 28, 20, 25, 5 } };

} // namespace

using namespace homescene;

void QbMyHome::showChuanSongInfo()
{
    // In this mode the teleport is refused before any price is worked out or any state is changed.
    if (QbFunc::G_nFmMode == 1) {
        showInFoMsg(kThiefGoneRow);
        return;
    }
    const std::optional<CityPrices::Cost> price = CityPrices::teleport(
        m_chuansong_kind, QbFunc::getTotalHeadNum(G_aRoleData, true), QbFunc::getBaseMoney());
    // A kind without a price ends here quietly, with the earlier target, head count and fee
    // untouched.
    if (!price)
        return;
    clearChuanSongTargetArmyID();
    m_head_num = QbFunc::getTotalHeadNum(G_aRoleData, true);
    // The fee is recorded before the refusals below; their popups share the callback that clears
    // it again unless the answer is tag 1.
    m_fee = { static_cast<int>(price->points1), static_cast<int>(price->points2) };
    const auto callback = &QbMyHome::popShowChuanSongInfoCallBack;
    if (m_head_num == 0) {
        showCityQuestion(row(kNoRolesToSendRow), false, callback);
        return;
    }
    if (!CityPrices::affordable(*price, balance("ARMY_P1"), balance("ARMY_P2"))) {
        showCityQuestion(QbFunc::formatChecked(
                             row(kTeleportTooPoorRow + m_chuansong_kind), { price->points1, price->points2 }),
            false, callback);
        return;
    }
    // With ARMY_P26 below 1 the player gets a plain question; from 1 up the offer comes with a
    // quiz.
    if (balance("ARMY_P26") < 1) {
        showCityQuestion(QbFunc::formatChecked(
                             row(kTeleportOfferRow + m_chuansong_kind), { price->points1, price->points2 }),
            true, callback, true, 50, 649);
        return;
    }
    platform::RefPtr<QbQa> quiz = makeRecord<QbQa>();
    quiz->setQA();
    showQuizQuestion(
        QbFunc::formatChecked(row(kTeleportQuizRow), { price->points1, price->points2, quiz->m_strQuestion }),
        *quiz, callback, 76);
}

void QbMyHome::popShowChuanSongInfoCallBack(platform::Node* node)
{
    m_pop_msg = false;
    const int tag = tagOf(node);
    // Going on keeps m_fee, since getHttpPreChuanSong() sends it. The menus are not enabled here;
    // that is left to the later steps.
    if (tag == 1) {
        QbFunc::setGString(StringSlot::OpponentText, "");
        prepChuanSong();
        return;
    }
    // Tags from 100 up stand for a quiz answer to report, so 102 reports answer 2. The teleport is
    // then dropped just like any other refusal.
    if (tag >= 100) {
        m_send_count = 0;
        getHttpAnswerWrong(2, tag - 100);
    }
    clearFee();
    setMenuEnabled(true);
}

void QbMyHome::prepChuanSong()
{
    p_showInfo(TextRow::kLoading);
    m_send_count = 0;
    getHttpPreChuanSong();
}

void QbMyHome::getHttpPreChuanSong()
{
    m_sync_status = 0;
    ++m_send_count;
    QbFunc::RequestBody body = versionBody();
    // The server reads these by position: the two fees and the two target parts are deliberately
    // not adjacent, so keep the order when adding a field.
    body.add(m_chuansong_kind)
        .add(m_head_num)
        .add(m_fee[0])
        .add(m_chuansong_target[0])
        .add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(m_chuansong_target[1])
        .add(QbFunc::G_nFmMode)
        .add(m_fee[1]);
    // The kind and the fee are copied at sending time, so the handler works with what was asked
    // even if the members change before the reply.
    HomeExchange::send(
        kPreChuanSong, body, this, [this, kind = m_chuansong_kind, sent = m_fee](const ExchangeReply& reply) {
            if (!isOnScreen())
                return;
            clearFeeSent(sent);
            if (reply.handedToHome())
                return;
            p_hideInfo();
            if (!reply.ok()) {
                showExchangePopup(true, reply.failureText(kPreChuanSong),
                    &QbMyHome::popButtonCallbackPreChuanSong, 10, kFailureTag);
                return;
            }
            QbFunc::setGInt(IntSlot::OpponentSource, kind);
            m_guard_beaten = false;
            // The new balance is stored before its header item is reset; ARMY_P1 belongs to item 0
            // and ARMY_P2 to item 5.
            shQbEvn.setIntegerForKey("ARMY_P1", reply.number(2));
            resetHeader(0);
            shQbEvn.setIntegerForKey("ARMY_P2", reply.number(3));
            resetHeader(5);
            QbFunc::setGString(StringSlot::OpponentId, reply.text(4));
            QbFunc::setGString(StringSlot::OpponentName, reply.text(5));
            QbFunc::setGString(StringSlot::SpecialEnemy, reply.text(7));
            m_msg_written = false;
            // Opens both pick-ups again for the city just reached.
            m_picked = { false, false };
            // Must come last: the team request takes the opponent's ID from the slot filled above.
            toGetEnemyTeamData();
        });
}

void QbMyHome::popButtonCallbackPreChuanSong(platform::Node*)
{
    setMenuEnabled(true);
    m_pop_msg = false;
}

void QbMyHome::clearChuanSongTargetArmyID()
{
    m_chuansong_target = { std::string(), std::string() };
}

// Locks the scene until the result popup is closed by popButtonCallbackPickThing().
void QbMyHome::toPickThing(int kind, int amount)
{
    m_pop_msg = true;
    setMenuEnabled(false);
    getHttpPickThing(kind, amount);
}

void QbMyHome::getHttpPickThing(int kind, int amount)
{
    QbFunc::RequestBody body = versionBody();
    body.add(QbFunc::getGString(StringSlot::OpponentId))
        .add(m_now_scene)
        .add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(kind)
        .add(amount)
        .add(QbFunc::G_nFmMode);
    HomeExchange::send(kPickThing, body, this, [this, sent = m_fee](const ExchangeReply& reply) {
        if (!sceneTakesReply(*this, reply))
            return;
        std::string message = reply.failureText(kPickThing);
        if (reply.ok()) {
            // This is the amount the server granted, not the one asked for, which the handler does
            // not capture.
            const int amount = reply.number(3);
            struct Kind {
                int kind;
                const char* key;
                int headItem;
                int messageRow;
            };
            // Maps the reply's kind to the stored balance, header item and message row. Kind 2
            // with amount 50 and field 4 at 1200 sets ARMY_P2 to 1200, resets item 5 and shows row
            // 922 with 50. A kind not listed keeps the server's own message and stores no balance.
            static constexpr Kind kKinds[]
                = { { 1, "ARMY_P1", 0, 1310 }, { 2, "ARMY_P2", 5, 922 }, { 6, "ARMY_P6", 6, 923 } };
            message = reply.message();
            // An amount of zero or less is reported as finding nothing, and the balance in field 4
            // is not stored.
            if (amount < 1) {
                message = QbFunc::formatChecked(row(kFoundNothingRow), { amount });
            } else {
                for (const Kind& k : kKinds)
                    if (k.kind == reply.number(2)) {
                        shQbEvn.setIntegerForKey(k.key, reply.number(4));
                        resetHeader(k.headItem);
                        message = QbFunc::formatChecked(row(k.messageRow), { amount });
                    }
            }
        }
        p_hideInfo();
        m_pop_msg = true;
        if (PopMsgLayer* popup = HomeExchange::messagePopup(HomeExchange::PopupSize::Small, message,
                bindNodeCallback(this, &QbMyHome::popButtonCallbackPickThing), kPickUpLook))
            addChild(popup, 10);
        clearFeeSent(sent);
    });
}

void QbMyHome::popButtonCallbackPickThing(platform::Node*)
{
    m_pop_msg = false;
    setMenuEnabled(true);
}

void QbMyHome::pickMoneyFromEnemy(int which)
{
    // Only 0 and 1 are valid, and each can be taken once between two successful teleports.
    if (which < 0 || which > 1 || m_picked[static_cast<std::size_t>(which)])
        return;
    const int amount = CityPrices::pickMoney(m_chuansong_kind, which, std::rand());
    // Marked before the request goes out, so a failed exchange uses up the pick-up as well and a
    // second press cannot send it twice.
    m_picked[static_cast<std::size_t>(which)] = true;
    m_pop_msg = true;
    setMenuEnabled(false);
    getHttpPickThing(0, amount);
}

void QbMyHome::askFindThief(int kind)
{
    m_thief_kind = kind;
    m_head_num = QbFunc::getTotalHeadNum(G_aRoleData, true);
    const CityPrices::Cost cost = CityPrices::thiefHunt(QbFunc::getBaseMoney(), m_head_num);
    m_fee = { static_cast<int>(cost.points1), static_cast<int>(cost.points2) };
    if (m_head_num == 0) {
        showCityQuestion(row(kNoRolesToSendRow), false, &QbMyHome::popAskFindThiefCallback);
        return;
    }
    const bool offer = CityPrices::affordable(cost, balance("ARMY_P1"), balance("ARMY_P2"));
    // Each offer is followed by its refusal: 174 and 175 for kind 1, 172 and 173 for other kinds.
    const int offerRow = kind == 1 ? 174 : 172;
    showCityQuestion(
        QbFunc::formatChecked(row(offer ? offerRow : offerRow + 1), { cost.points1, cost.points2 }), offer,
        &QbMyHome::popAskFindThiefCallback);
}

void QbMyHome::popAskFindThiefCallback(platform::Node* node)
{
    m_pop_msg = false;
    if (tagOf(node) == 1) {
        // The price stays pending: the thieves' area sends it with its role request.
        toSceneQb(m_thief_kind == 1 ? 6 : 40, true);
        return;
    }
    setMenuEnabled(true);
}
