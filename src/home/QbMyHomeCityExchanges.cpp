// The home scene's city exchanges: level-up, sign-in, teleport, pick-up, camps, chat, pay tip,
// occupation figures, account deletion, building upgrade and fix.
#include "core/HomeExchange.h"
#include "core/PopMsgLayer.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "home/CityPrices.h"
#include "home/CityReplies.h"
#include "home/QbMyHome.h"
#include "model/GlobalArrays.h"
#include "model/PlayerV2.h"
#include "model/QbFuncRecords.h"
#include "model/QbRoleData.h"
#include "model/QbTeam.h"

#include <cstdio>

namespace {

// Said when this phone cannot keep what an exchange changed.
constexpr int kNotKeptRow = 685;
// The values of these commands go by position: tag, path row, closing, minimum field count, then
// the optional status and unanswered rows. The minimum covers the highest index its handler reads;
// here that is field 4, so 5.
constexpr ExchangeCommand kLevelUp { "qb_sh_levelup", 468, Closing::Open, 5 };
// The sign-in handler reads up to field 14, the highest index in this group, which is why it asks
// for 15 fields.
constexpr ExchangeCommand kSignIn { "qb_sh_signin", 462, Closing::Open, 15 };
constexpr ExchangeCommand kPreChuanSong { "qb_sh_precs", 1267, Closing::Closed, 8, 477, 513 };
constexpr ExchangeCommand kPickThing { "qb_sh_paytip", 194, Closing::Closed, 5 };
constexpr ExchangeCommand kCampInfo { "qb_sh_campinfo", 490, Closing::Closed, 5, 477, 513 };
constexpr ExchangeCommand kCampDetail { "qb_sh_campdinfo", 491, Closing::Closed, 8, 477, 513 };
// The chat shows the unanswered text for refusals too.
constexpr ExchangeCommand kChat { "qb_sh_getinfo", 509, Closing::Closed, 3, 477, 224, 224 };
constexpr ExchangeCommand kPayTip { "qb_sh_paytip", 195, Closing::Closed, 5 };
constexpr ExchangeCommand kOccuRate { "qb_sh_occurate", 189, Closing::Closed, 11 };
// The deletion handler reads no numbered field; it needs just the reply's verdict.
constexpr ExchangeCommand kDelAccount { "qb_sh_delaccount", 92, Closing::Closed, 2 };
constexpr ExchangeCommand kBuildUp { "qb_sh_buildup", 202, Closing::Closed, 7 };
constexpr ExchangeCommand kBuildFix { "qb_sh_buildfix", 201, Closing::Closed, 7 };

std::string row(int r)
{
    return QbFunc::getDataEnv(r);
}

// The four leading fields, then the version and the language, as most city commands begin.
QbFunc::RequestBody versionBody()
{
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(QbFunc::getVerNo()).add(QbFunc::getGInt(IntSlot::Language));
    return body;
}

// The result popups: rich text; the pay tip's and the deletion's take their button row 20 from the
// bottom with a light caption, the occupation figures a smaller font.
constexpr NoticeLook kResultLook { .useXml = true };
constexpr NoticeLook kPaidResultLook { .useXml = true, .btnBottom = 20, .buttonColor = { 239, 233, 227 } };
constexpr NoticeLook kOccupationLook { .fontSize = 22, .useXml = true };
// The pick-up result is the small popup with its own content margins.
constexpr MessageLook kPickUpLook { .buttonTag = 0, .content = std::array<int, 4> { 28, 20, 25, 5 } };

// Gives the text row of a building's name: building 3 gives 1121, while -1 or 9 falls back to
// 1131. If kBuildingCount grows without a new entry here, the language fills the missing places
// with 0.
int buildingNameRow(int building)
{
    static constexpr int kRows[QbMyHome::kBuildingCount]
        = { 1131, 1122, 1130, 1121, 1132, 1130, 1131, 1129, 1126 };
    return building >= 0 && building < QbMyHome::kBuildingCount ? kRows[building] : 1131;
}

} // namespace

// Shared by the pay tip, occupation, deletion, upgrade and fix replies, for success and failure
// alike. The callback passed in has to release what the exchange locked, because nothing here does
// so.
void QbMyHome::showCityResult(
    const std::string& text, void (QbMyHome::*callback)(platform::Node*), int z, const NoticeLook& look)
{
    m_pop_msg = true;
    PopMsgLayer* popup = PopMsgLayer::createNotice(text, look);
    if (!popup)
        return;
    popup->setCallbackFunc(this, callback);
    addChild(popup, z);
}

// Asks the server for an army level-up. Total experience and the largest experience difference are
// sent as text made with std::to_string, and the result popup is shown for both outcomes.
void QbMyHome::getHttpArmyLevelUp()
{
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getVerNo())
        .add(std::to_string(QbFunc::getTotalExpFromKey()))
        .add(std::to_string(QbFunc::getMaxDiffExpFromKey()))
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode);
    HomeExchange::send(kLevelUp, body, this, [this, sent = m_fee](const ExchangeReply& reply) {
        if (!isOnScreen() || reply.handedToHome())
            return;
        // The text starts as the failure message and is replaced only on success, so one popup
        // call serves both outcomes. The other handlers that keep a message variable work the same
        // way.
        std::string message = reply.failureText(kLevelUp);
        if (reply.ok()) {
            // Field 2 is the new balance and field 4 the new level; both overwrite the stored
            // values. A reply with 7 in field 4 stores level 7 and puts 7 into the text of row
            // 469.
            shQbEvn.setIntegerForKey("ARMY_P1", reply.number(2));
            resetHeader(0);
            shQbEvn.setIntegerForKey("ARMY_LV", reply.number(4));
            resetHeader(3);
            message = QbFunc::formatChecked(row(469), { reply.number(4) });
        }
        p_hideInfo();
        showExchangePopup(false, message, &QbMyHome::popButtonCallbackLvup, 10);
        clearFeeSent(sent);
    });
}

void QbMyHome::signIn()
{
    p_showInfo(477);
    getHttpSignIn();
}

void QbMyHome::getHttpSignIn()
{
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getVerNo())
        .add(std::to_string(QbFunc::getTotalExpFromKey()))
        .add(std::to_string(QbFunc::getMaxDiffExpFromKey()))
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode);
    HomeExchange::send(kSignIn, body, this, [this, sent = m_fee](const ExchangeReply& reply) {
        if (!isOnScreen() || reply.handedToHome())
            return;
        std::string message = reply.failureText(kSignIn);
        bool showSign = false;
        if (reply.ok()) {
            // A full copy is taken before the four additions, because saveOrRestore needs the
            // earlier state to go back to if saving fails.
            const QbEnv before = shQbEvn;
            // Sign-in fields are rewards to add, unlike the level-up's balance. With ARMY_P1 at
            // 100 and field 2 at 50 the value becomes 150, and a failed save puts it back to 100.
            shQbEvn.plusValueByKey("ARMY_P1", reply.number(2));
            shQbEvn.plusValueByKey("ARMY_P2", reply.number(3));
            shQbEvn.plusValueByKey("ARMY_P5", reply.number(4));
            shQbEvn.plusValueByKey("ARMY_P6", reply.number(5));
            // The server has given the rewards: when this phone cannot keep them it goes on with
            // what it holds and says so; the next sync brings the server's values.
            const bool kept = shQbEvn.saveOrRestore(before);
            // The message is put together as field 9, then 7, then 8, with a blank line between
            // them. These slots are filled even when the save failed, as they describe what the
            // server granted.
            QbFunc::setGString(StringSlot::SignInMessage,
                reply.text(9) + "<br/><br/>" + reply.text(7) + "<br/><br/>" + reply.text(8));
            QbFunc::setGString(StringSlot::SignInPresents, reply.text(12));
            QbFunc::setGInt(IntSlot::SignedDays, reply.number(13));
            QbFunc::setGInt(IntSlot::SignInNumber, reply.number(14));
            // The header is reset after the save attempt, so it shows the values that were really
            // kept.
            for (int item : { 0, 5, 6, 1 })
                resetHeader(item);
            // The sign-in result view needs both a kept save and at least one signed day.
            // Otherwise the plain popup appears, with the server's message or the text saying that
            // the values could not be kept.
            showSign = kept && reply.number(13) >= 1;
            message = kept ? reply.message() : QbFunc::getDataEnv(kNotKeptRow);
        }
        p_hideInfo();
        if (showSign)
            showSignResult();
        else
            showExchangePopup(true, message, &QbMyHome::popButtonCallback2, 10);
        clearFeeSent(sent);
    });
}

// Starts a fresh teleport request: the send counter is zeroed here and getHttpPreChuanSong raises
// it to 1. Calling that method directly raises the counter from where it stands.
void QbMyHome::prepChuanSong()
{
    p_showInfo(477);
    m_send_count = 0;
    getHttpPreChuanSong();
}

void QbMyHome::getHttpPreChuanSong()
{
    m_sync_status = 0;
    ++m_send_count;
    QbFunc::RequestBody body = versionBody();
    // The two target values and the two fees are not neighbours in the body: the second target
    // follows the serial and the second fee comes last. Keep this order, since the fields carry no
    // names.
    body.add(m_chuansong_kind)
        .add(m_head_num)
        .add(m_fee[0])
        .add(m_chuansong_target[0])
        .add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(m_chuansong_target[1])
        .add(QbFunc::G_nFmMode)
        .add(m_fee[1]);
    // Kind and fee are captured at sending, so the reply is handled with the values of its own
    // request even if the members change meanwhile.
    HomeExchange::send(
        kPreChuanSong, body, this, [this, kind = m_chuansong_kind, sent = m_fee](const ExchangeReply& reply) {
            if (!isOnScreen())
                return;
            // The fee is cleared before the check for a reply handed to the home scene, so such a
            // reply clears it too.
            clearFeeSent(sent);
            if (reply.handedToHome())
                return;
            p_hideInfo();
            if (!reply.ok()) {
                showExchangePopup(true, reply.failureText(kPreChuanSong),
                    &QbMyHome::popButtonCallbackPreChuanSong, 10, kFailureTag);
                return;
            }
            // From here the reply sets up the visit: source, balances, opponent id and name,
            // special enemy. The per-visit marks for the guard, the message and the two pick-ups
            // are reset as well, so nothing carries over from the last visit. All of it precedes
            // toGetEnemyTeamData, which takes no arguments.
            QbFunc::setGInt(IntSlot::OpponentSource, kind);
            m_guard_beaten = false;
            shQbEvn.setIntegerForKey("ARMY_P1", reply.number(2));
            resetHeader(0);
            shQbEvn.setIntegerForKey("ARMY_P2", reply.number(3));
            resetHeader(5);
            QbFunc::setGString(StringSlot::OpponentId, reply.text(4));
            QbFunc::setGString(StringSlot::OpponentName, reply.text(5));
            QbFunc::setGString(StringSlot::SpecialEnemy, reply.text(7));
            m_msg_written = false;
            m_picked = { false, false };
            toGetEnemyTeamData();
        });
}

// Releases the scene after a refused teleport. A successful one does not pass through here, as it
// goes straight on to the enemy team request.
void QbMyHome::popButtonCallbackPreChuanSong(platform::Node*)
{
    setMenuEnabled(true);
    m_pop_msg = false;
}

// Locks the scene and sends the pick-up; the result popup's callback unlocks it. Callers that use
// getHttpPickThing directly must do the locking themselves.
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
        if (!isOnScreen() || reply.handedToHome())
            return;
        std::string message = reply.failureText(kPickThing);
        if (reply.ok()) {
            // This amount comes from the reply and is the one reported to the player; the amount
            // requested is not captured by the handler.
            const int amount = reply.number(3);
            struct Kind {
                int kind;
                const char* key;
                int headItem;
                int messageRow;
            };
            // Ties the reply's kind to a stored value, its header item and its message row. A kind
            // outside 1, 2 and 6 matches no entry, so no balance changes and the server's own
            // message stays.
            static constexpr Kind kKinds[]
                = { { 1, "ARMY_P1", 0, 1310 }, { 2, "ARMY_P2", 5, 922 }, { 6, "ARMY_P6", 6, 923 } };
            message = reply.message();
            // An amount below 1 means nothing was gained: the text of row 924 is shown and the
            // balances are left alone.
            if (amount < 1) {
                message = QbFunc::formatChecked(row(924), { amount });
            } else {
                for (const Kind& k : kKinds)
                    if (k.kind == reply.number(2)) {
                        // Field 4 is the resulting balance, not the gain. Kind 2 with amount 30
                        // and field 4 at 530 sets ARMY_P2 to 530, resets header item 5 and shows
                        // 30 in the text of row 922.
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

// Entry to the camp flow: offer, answer, details, battle. The chosen number waits in CampNo until
// the player answers the offer.
void QbMyHome::preCampaign(int camp)
{
    setMenuEnabled(false);
    p_showInfo(477);
    QbFunc::setGInt(IntSlot::CampNo, camp);
    getHttpCampInfo(camp);
}

void QbMyHome::getHttpCampInfo(int camp)
{
    m_sync_status = 0;
    // The team list is emptied at both camp requests and filled only by a successful detail reply,
    // so old opponents cannot reach the launch.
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
    HomeExchange::send(kCampInfo, body, this, [this, sent = m_fee](const ExchangeReply& reply) {
        if (!isOnScreen())
            return;
        // The fee goes first, then the handed-over check, then the loading notice; a reply handed
        // to the home scene leaves that notice to whoever took it.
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
        // The price depends on field 3 and on the current head count, so it is worked out when the
        // reply arrives and not when the camp is picked.
        const long long total = CityPrices::camp(reply.longNumber(3), heads);
        const long long p1 = shQbEvn.getIntegerForKey("ARMY_P1");
        const long long p2 = shQbEvn.getIntegerForKey("ARMY_P2");
        const long long p6 = shQbEvn.getIntegerForKey("ARMY_P6");
        int statusRow = 156;
        // Having no heads outranks lack of money. For a total of 120 with P1 and P2 both at 120,
        // the outcome rests on ARMY_P6: one below field 4 gives 155, equal to it keeps 156.
        if (heads == 0)
            statusRow = 157;
        else if (p1 < total || p2 < total || p6 < reply.longNumber(4))
            statusRow = 155;
        // The template is the server's: only two whole numbers and a text may fill it.
        const std::string text = CityReplies::campOfferText(reply.text(2), total, total, row(statusRow));
        PopMsgLayer* popup
            = openCityQuestion(text, statusRow == 156, &QbMyHome::popShowCampInfoCallback, true, 70);
        if (!popup)
            return;
        const platform::Color3B label { 10, 76, 67 };
        // Only a payable offer gets two buttons. Their tags, 1 to go on and 0 to leave, are the
        // whole contract with popShowCampInfoCallback.
        if (statusRow == 156) {
            popup->addButton("btn_guajian_66_86.png", "btn_guajian_p_66_86.png", row(50).c_str(), 1, label);
            popup->addButton("btn_guajian_66_86.png", "btn_guajian_p_66_86.png", row(649).c_str(), 0, label);
        } else {
            popup->addButton("btn_guajian_66_86.png", "btn_guajian_p_66_86.png", row(81).c_str(), 0, label);
        }
        popup->setTyping(false, true, 0);
        addChild(popup, 10);
    });
}

// Serves the offer and the failure popups of both camp requests. m_pop_msg is cleared either way,
// but the menu returns only if the camp is not entered, since toCampaign locks it again at once.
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
    p_showInfo(477);
    getHttpCampDetailInfo(camp);
}

// Requests the opponents of an accepted camp. The head count is sent along with the top level,
// taken afresh at this point and not carried over from the offer.
void QbMyHome::getHttpCampDetailInfo(int camp)
{
    m_sync_status = 0;
    G_aTeamData.clear();
    ++m_send_count;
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
        // The server's balances replace the local ones. The offer's price is not subtracted here,
        // so adding a subtraction would count it twice.
        shQbEvn.setIntegerForKey("ARMY_P1", reply.number(2));
        resetHeader(0);
        shQbEvn.setIntegerForKey("ARMY_P2", reply.number(3));
        resetHeader(5);
        shQbEvn.setIntegerForKey("ARMY_P6", reply.number(4));
        resetHeader(6);
        QbFunc::setGString(StringSlot::OpponentText, reply.text(5));
        QbFunc::setGString(StringSlot::OpponentTitle, reply.text(6));
        G_aTeamData = CityReplies::readCampTeams(reply.fields);
        // Without a team the launch refuses with its own popup and the scene stays usable.
        toBattleCamp();
    });
}

// Forwards to the offer's callback, so closing a failed detail request frees the scene by the same
// rule.
void QbMyHome::popShowCampDetailInfoCallback(platform::Node* node)
{
    popShowCampInfoCallback(node);
}

// Asks for a line of chat for the selected figure. Only the kind varies; the 0, 0 and 1 after it
// are fixed.
void QbMyHome::getHttpChat(int kind)
{
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getVerNo())
        .add(kind)
        .add(0)
        .add(0)
        .add(1)
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode);
    HomeExchange::send(kChat, body, this, [this, sent = m_fee](const ExchangeReply& reply) {
        if (!isOnScreen() || reply.handedToHome())
            return;
        p_hideInfo();
        // The figure is looked up when the reply arrives and not captured at sending, because the
        // scene's figures can change in between and a stored pointer could outlive its figure. An
        // index of -1 or one past the end gives null.
        PlayerV2* figure = m_sel_role >= 0 && static_cast<std::size_t>(m_sel_role) < m_scene_role.size()
            ? m_scene_role[static_cast<std::size_t>(m_sel_role)].get()
            : nullptr;
        if (reply.ok() && figure) {
            talk(figure, reply.text(2).c_str(), 2007);
        } else {
            // A figure gone meanwhile says nothing; the player sees why as for a failure.
            showExchangePopup(false, reply.ok() ? row(224) : reply.failureText(kChat),
                &QbMyHome::popButtonCallbackChat, 10);
        }
        clearFeeSent(sent);
    });
}

void QbMyHome::popButtonCallbackChat(platform::Node*)
{
    m_pop_msg = false;
    setMenuEnabled(true);
}

// Pays the tip in m_fee[0] at the current scene. The reply names one element and an amount, and
// every role in the army gains it.
void QbMyHome::getHttpPayTip()
{
    QbFunc::RequestBody body = versionBody();
    body.add(m_fee[0])
        .add(m_now_scene)
        .add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode);
    HomeExchange::send(kPayTip, body, this, [this, sent = m_fee](const ExchangeReply& reply) {
        if (!isOnScreen() || reply.handedToHome())
            return;
        std::string message = reply.failureText(kPayTip);
        if (reply.ok()) {
            const int element = reply.number(2);
            const int amount = reply.number(3);
            std::string elementText;
            // Only the five element values exist: another number trains nothing.
            if (element >= 1 && element <= 5) {
                // The value's name is built from the number: element 3 gives m_nYuanSu3 for each
                // role and text row 1169. Renaming those values in the role data would break this
                // lookup without a compile error.
                const std::string name = "m_nYuanSu" + std::to_string(element);
                for (const auto& role : G_aRoleData)
                    role->plusValueByName(name, amount);
                elementText = row(1166 + element);
            } else {
                std::fprintf(stderr, "pay tip: element %d outside 1-5, no value trained\n", element);
            }
            // The balance is taken over even if the element was out of range, since the server
            // states what is left after the payment.
            shQbEvn.setIntegerForKey("ARMY_P1", reply.number(4));
            resetHeader(0);
            message = QbFunc::formatChecked(row(1305), { elementText, amount });
        }
        p_hideInfo();
        showCityResult(message, &QbMyHome::popButtonCallbackPayTip, 10, kPaidResultLook);
        clearFeeSent(sent);
    });
}

void QbMyHome::popButtonCallbackPayTip(platform::Node*)
{
    m_pop_msg = false;
    setMenuEnabled(true);
}

// Locks the scene itself, so the dispatcher can call it directly; the result popup's callback
// unlocks it.
void QbMyHome::getHttpOccuRate(int city)
{
    setMenuEnabled(false);
    m_pop_msg = true;
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getVerNo())
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(city)
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode);
    HomeExchange::send(kOccuRate, body, this, [this, sent = m_fee](const ExchangeReply& reply) {
        if (!isOnScreen() || reply.handedToHome())
            return;
        std::string message = reply.failureText(kOccuRate);
        if (reply.ok()) {
            const auto f = [&reply](std::size_t i) { return reply.longNumber(i); };
            // The order of the values follows the placeholders of row 372, not the reply. Field 2
            // comes last and holds hundredths: 1234 is shown as 12.34. Dividing by 100.0 keeps the
            // fraction that a whole-number division would drop.
            message = QbFunc::formatChecked(row(372),
                { f(7), f(8), f(9), f(3), f(4), f(5), f(6), f(10),
                    QbFunc::FormatReal { static_cast<double>(f(2)) / 100.0 } });
        }
        p_hideInfo();
        showCityResult(message, &QbMyHome::popButtonCallbackOccuRate, 30, kOccupationLook);
        clearFeeSent(sent);
    });
}

void QbMyHome::popButtonCallbackOccuRate(platform::Node*)
{
    m_pop_msg = false;
    setMenuEnabled(true);
}

// Sends the deletion request. No fee takes part, so the handler captures none. The popup shows the
// confirmation or the failure text, and closing either one leads to popDeletedAccountCallBack.
void QbMyHome::getHttpDeleteAccount()
{
    QbFunc::RequestBody body = versionBody();
    body.add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode);
    HomeExchange::send(kDelAccount, body, this, [this](const ExchangeReply& reply) {
        if (!isOnScreen() || reply.handedToHome())
            return;
        p_hideInfo();
        showCityResult(reply.ok() ? row(93) : reply.failureText(kDelAccount),
            &QbMyHome::popDeletedAccountCallBack, 10, kPaidResultLook);
    });
}

void QbMyHome::popDeletedAccountCallBack(platform::Node*)
{
    // Whatever the server said, the game ends; the account's fate is the server's.
    QbFunc::endGame();
}

// Upgrades the building given by m_fee_kind for the fee in m_fee[0]. The reply names the building
// again, and the local level follows that number, not the one sent.
void QbMyHome::getHttpBuildingUp()
{
    QbFunc::RequestBody body = versionBody();
    body.add(m_fee[0])
        .add(m_fee_kind)
        .add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode);
    HomeExchange::send(kBuildUp, body, this, [this, sent = m_fee](const ExchangeReply& reply) {
        if (!isOnScreen() || reply.handedToHome())
            return;
        std::string message = reply.failureText(kBuildUp);
        if (reply.ok()) {
            // Fields 2 and 3 are read together into credits. Entries that name a known army value
            // are added; the rest are only logged, so one bad entry does not stop the others.
            const CityReplies::Credits read = CityReplies::readUpgradeCredits(reply.text(2), reply.text(3));
            for (const CityReplies::Credit& credit : read.credits)
                shQbEvn.plusValueByKey(credit.key.c_str(), static_cast<long>(credit.amount));
            for (const std::string& entry : read.skipped)
                std::fprintf(stderr, "building upgrade: credit entry \"%s\" names no army value, skipped\n",
                    entry.c_str());
            // The balance is set after the credits are added, so if a credit also names ARMY_P1,
            // the server's final figure stands and is not counted twice.
            shQbEvn.setIntegerForKey("ARMY_P1", reply.number(4));
            // The server has upgraded and charged; a building number outside 0-8 selects nothing.
            const int building = reply.number(5);
            const bool known = building >= 0 && building < kBuildingCount;
            if (known) {
                char key[32];
                // Keys count from 1 while buildings count from 0: building 0 raises QB_CITY_LV_1
                // and building 8 raises QB_CITY_LV_9. The range check above keeps the number to
                // one digit, well within the buffer.
                std::snprintf(key, sizeof key, "QB_CITY_LV_%d", building + 1);
                shQbEvn.plusValueByKey(key, 1);
                // The level is raised first, so that the building is shown again with its new
                // level.
                reShowBuilding(building);
            } else {
                std::fprintf(
                    stderr, "building upgrade: building %d outside 0-8, level left alone\n", building);
            }
            resetHeader(0);
            message = reply.text(5 + 1);
            // Without a server text the message is built locally: building 4 uses rows 1137 and
            // 1132, and an unknown building uses 1133 and 1131.
            if (message.empty())
                message = QbFunc::formatChecked(row(1184),
                    { row(known ? 1133 + building : 1133), row(buildingNameRow(known ? building : -1)) });
        }
        p_hideInfo();
        showCityResult(message, &QbMyHome::popButtonCallbackBuildingUp, 30, kResultLook);
        clearFeeSent(sent);
    });
}

void QbMyHome::popButtonCallbackBuildingUp(platform::Node*)
{
    m_pop_msg = false;
    setMenuEnabled(true);
}

// Repairs the value given by m_fee_kind, at home or in another city. The city number and the
// second fee stand at the end of the body, after the mode.
void QbMyHome::getHttpBuildingFix()
{
    QbFunc::RequestBody body = versionBody();
    body.add(m_fee[0])
        .add(m_fee_kind)
        .add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode)
        .add(m_city_no)
        .add(m_fee[1]);
    // Whether this is the home city is settled at sending, so a change of m_city_no before the
    // reply cannot apply another city's figure to the player's own values.
    HomeExchange::send(
        kBuildFix, body, this, [this, sent = m_fee, home = m_city_no == 0](const ExchangeReply& reply) {
            if (!isOnScreen() || reply.handedToHome())
                return;
            std::string message = reply.failureText(kBuildFix);
            if (reply.ok()) {
                const int kind = reply.number(5);
                // The reply's kind selects the stored value, the header item and the two text rows
                // in one lookup, so these cannot drift apart.
                const CityPrices::FixKind texts = CityPrices::fixKind(kind);
                const long long figure = reply.longNumber(3);
                shQbEvn.setIntegerForKey("ARMY_P1", reply.number(4));
                shQbEvn.setIntegerForKey("ARMY_P2", reply.number(6));
                // Abroad the head bar shows the other city's values: only the balances change.
                if (home) {
                    // A kind without an army key has no local value to update, so both the store
                    // and its header reset are skipped. Otherwise the figure replaces the old
                    // value; it is not added.
                    if (texts.armyKey) {
                        shQbEvn.setIntegerForKey(texts.armyKey, static_cast<long>(figure));
                        resetHeader(texts.headItem);
                    }
                    resetHeader(0);
                    resetHeader(5);
                }
                message = QbFunc::formatChecked(
                    row(home ? 1187 : 1015), { row(texts.itemRow), row(texts.nameRow), figure });
            }
            p_hideInfo();
            showCityResult(message, &QbMyHome::popButtonCallbackBuildingFix, 30, kResultLook);
            clearFeeSent(sent);
        });
}

// Like the upgrade's callback, this only gives the scene back; the values were already applied
// when the reply came.
void QbMyHome::popButtonCallbackBuildingFix(platform::Node*)
{
    m_pop_msg = false;
    setMenuEnabled(true);
}
