// The camps: the camp information and detail requests, their offers and the camp battle they lead to.
#include "core/HomeExchange.h"
#include "core/PopMsgLayer.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "core/TextRows.h"
#include "home/CityPrices.h"
#include "home/CityReplies.h"
#include "home/QbMyHome.h"
#include "home/QbMyHomeShared.h"
#include "model/GlobalArrays.h"
#include "model/QbFuncRecords.h"
#include "model/QbTeam.h"
#include "platform/Node.h"

namespace {

// The camp offer's closing line: it can be paid, the army has no one, or it cannot be paid.
constexpr int kCampOfferRow = 156;
// An army with no heads gets this line even when the balances would also fall short, because the
// head count is tested first.
constexpr int kCampNoArmyRow = 157;
constexpr int kCampTooPoorRow = 155;
constexpr int kCampInfoPathRow = 490;
// The reply handler reads fields 2, 3 and 4, so five is the smallest count that covers index 4.
// Raise minFields together with the highest index the handler reads.
constexpr ExchangeCommand kCampInfo { .tag = "qb_sh_campinfo",
    .pathRow = kCampInfoPathRow,
    .closing = Closing::Closed,
    .minFields = 5,
    .statusRow = TextRow::kLoading,
    .unansweredRow = TextRow::kShortReply };

constexpr int kCampDetailPathRow = 491;
// The handler reads fields 2 to 6 itself and passes the whole field list on to readCampTeams.
constexpr ExchangeCommand kCampDetail { .tag = "qb_sh_campdinfo",
    .pathRow = kCampDetailPathRow,
    .closing = Closing::Closed,
    .minFields = 8,
    .statusRow = TextRow::kLoading,
    .unansweredRow = TextRow::kShortReply };

} // namespace

using namespace homescene;

// Starts the camp flow. The camp number goes into a slot because the offer's callback receives
// just a node and has to find the camp again once the player agrees.
void QbMyHome::preCampaign(int camp)
{
    setMenuEnabled(false);
    p_showInfo(TextRow::kLoading);
    QbFunc::setGInt(IntSlot::CampNo, camp);
    getHttpCampInfo(camp);
}

void QbMyHome::getHttpCampInfo(int camp)
{
    m_sync_status = 0;
    // Teams of an earlier camp are dropped before sending, so a refused request leaves none of
    // them behind.
    G_aTeamData.clear();
    ++m_send_count;
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getVerNo())
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(camp)
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::getMaxLvInTeam(G_aRoleData))
        .add(QbFunc::G_nFmMode);
    // The fee is captured at sending, so clearFeeSent receives the amount this request went out
    // with even if m_fee changes before the reply comes.
    HomeExchange::send(kCampInfo, body, this, [this, sent = m_fee](const ExchangeReply& reply) {
        if (!isOnScreen())
            return;
        clearFeeSent(sent);
        if (reply.handedToHome())
            return;
        p_hideInfo();
        if (!reply.ok()) {
            showExchangePopup(
                true, reply.failureText(kCampInfo), &QbMyHome::popShowCampInfoCallback, 10, kFailureTag);
            return;
        }
        const int heads = QbFunc::getTotalHeadNum(G_aRoleData, true);
        // One total serves for two balances: ARMY_P1 and ARMY_P2 must each cover it, while ARMY_P6
        // is held against field 4.
        const long long total = CityPrices::camp(reply.longNumber(3), heads);
        const long long p1 = shQbEvn.getIntegerForKey("ARMY_P1");
        const long long p2 = shQbEvn.getIntegerForKey("ARMY_P2");
        const long long p6 = shQbEvn.getIntegerForKey("ARMY_P6");
        int statusRow = kCampOfferRow;
        // The order decides the closing line. With a total of 300, P1 at 500 and P2 at 200 the row
        // is 155; with no heads it is 157 whatever the balances are. Balances exactly equal to the
        // price are enough.
        if (heads == 0)
            statusRow = kCampNoArmyRow;
        else if (p1 < total || p2 < total || p6 < reply.longNumber(4))
            statusRow = kCampTooPoorRow;
        // The template is the server's: only two whole numbers and a text may fill it.
        const std::string text = CityReplies::campOfferText(reply.text(2), total, total, row(statusRow));
        PopMsgLayer* popup
            = openCityQuestion(text, statusRow == 156, &QbMyHome::popShowCampInfoCallback, true, 70);
        if (!popup)
            return;
        const platform::Color3B label { 10, 76, 67 };
        // Tag 1 on the yes button is what popShowCampInfoCallback looks for. The other two buttons
        // carry 0, so cancelling and acknowledging a refusal end the same way.
        if (statusRow == 156) {
            popup->addButton(
                "btn_guajian_66_86.png", "btn_guajian_p_66_86.png", row(TextRow::kYes).c_str(), 1, label);
            popup->addButton(
                "btn_guajian_66_86.png", "btn_guajian_p_66_86.png", row(TextRow::kCancel).c_str(), 0, label);
        } else {
            popup->addButton(
                "btn_guajian_66_86.png", "btn_guajian_p_66_86.png", row(TextRow::kOk).c_str(), 0, label);
        }
        popup->setTyping(false, true, 0);
        addChild(popup, 10);
    });
}

// Tag 1 continues with the camp kept by preCampaign. Another tag or a null node ends the flow and
// gives the menu back.
void QbMyHome::popShowCampInfoCallback(platform::Node* node)
{
    m_pop_msg = false;
    if (node && node->getTag() == 1)
        toCampaign(QbFunc::getGInt(IntSlot::CampNo));
    else
        setMenuEnabled(true);
}

void QbMyHome::toCampaign(int camp)
{
    setMenuEnabled(false);
    p_showInfo(TextRow::kLoading);
    getHttpCampDetailInfo(camp);
}

void QbMyHome::getHttpCampDetailInfo(int camp)
{
    m_sync_status = 0;
    G_aTeamData.clear();
    ++m_send_count;
    // The fields go by position. This body matches the camp information request except for the
    // total head count, which stands before the mode.
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getVerNo())
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(camp)
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::getMaxLvInTeam(G_aRoleData))
        .add(QbFunc::getTotalHeadNum(G_aRoleData, true))
        .add(QbFunc::G_nFmMode);
    HomeExchange::send(kCampDetail, body, this, [this, sent = m_fee](const ExchangeReply& reply) {
        if (!isOnScreen())
            return;
        clearFeeSent(sent);
        if (reply.handedToHome())
            return;
        p_hideInfo();
        if (!reply.ok()) {
            showExchangePopup(true, reply.failureText(kCampDetail), &QbMyHome::popShowCampDetailInfoCallback,
                10, kFailureTag);
            return;
        }
        // Fields 2 to 4 are new balances that replace the stored ones, not differences to add.
        // Each value is stored before its header item is reset.
        shQbEvn.setIntegerForKey("ARMY_P1", reply.number(2));
        resetHeader(0);
        shQbEvn.setIntegerForKey("ARMY_P2", reply.number(3));
        resetHeader(5);
        shQbEvn.setIntegerForKey("ARMY_P6", reply.number(4));
        resetHeader(6);
        QbFunc::setGString(StringSlot::OpponentText, reply.text(5));
        QbFunc::setGString(StringSlot::OpponentTitle, reply.text(6));
        // The opponent texts and the teams must be in place before toBattleCamp runs, since it
        // takes no arguments.
        G_aTeamData = CityReplies::readCampTeams(reply.fields);
        // Without a team the launch refuses with its own popup and the scene stays usable.
        toBattleCamp();
    });
}

void QbMyHome::popShowCampDetailInfoCallback(platform::Node* node)
{
    popShowCampInfoCallback(node);
}
