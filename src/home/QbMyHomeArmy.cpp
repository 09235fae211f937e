// The army actions: level-up, sign-in, rest, account deletion, pay tip, chat and occupation figures.
#include "core/HomeExchange.h"
#include "core/PopMsgLayer.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "core/TextRows.h"
#include "home/CityPrices.h"
#include "home/QbHeadV2.h"
#include "home/QbMyHome.h"
#include "home/QbMyHomeShared.h"
#include "home/QbSign.h"
#include "model/GlobalArrays.h"
#include "model/PlayerV2.h"
#include "model/QbEffect.h"
#include "model/QbRoleData.h"
#include "platform/Node.h"
#include "screens/InfoRequest.h"

#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <utility>

namespace {

constexpr int kArmyTopLevelRow = 464;
constexpr int kLevelUpTooPoorRow = 465;
constexpr int kLevelUpOfferRow = 466;
constexpr int kLevelUpDoneRow = 469;
// The rest refusals of area 4 (a women's army) and area 18 (a men's army).
constexpr int kNoBedsRow = 340;
constexpr int kNoRestRow = 341;
constexpr int kDeleteQuestionRow = 91;
constexpr int kDeletedRow = 93;
constexpr int kNoRolesToTrainRow = 179;
constexpr int kPayTipOfferRow = 1303;
constexpr int kPayTipTooPoorRow = 1304;
constexpr int kPayTipDoneRow = 1305;
// The element names, by element number (0 none).
constexpr int kElementRow = 1166;
constexpr int kOccupationRow = 372;
constexpr int kLevelUpPathRow = 468;
constexpr ExchangeCommand kLevelUp {
    .tag = "qb_sh_levelup", .pathRow = kLevelUpPathRow, .closing = Closing::Open, .minFields = 5
};

constexpr int kSignInPathRow = 462;
// getHttpSignIn reads up to reply.number(14), so 15 is the smallest minFields that covers it.
constexpr ExchangeCommand kSignIn {
    .tag = "qb_sh_signin", .pathRow = kSignInPathRow, .closing = Closing::Open, .minFields = 15
};

// The chat shows the unanswered text for refusals too.
constexpr ExchangeCommand kChat { .tag = "qb_sh_getinfo",
    .pathRow = homescene::kMessagePathRow,
    .closing = Closing::Closed,
    .minFields = 3,
    .statusRow = TextRow::kLoading,
    .unansweredRow = TextRow::kUnanswered,
    .refusedRow = TextRow::kUnanswered };

constexpr int kPayTipPathRow = 195;
constexpr ExchangeCommand kPayTip {
    .tag = "qb_sh_paytip", .pathRow = kPayTipPathRow, .closing = Closing::Closed, .minFields = 5
};

constexpr int kOccuRatePathRow = 189;
// getHttpOccuRate reads up to f(10), so 11 fields are the least it can work with.
constexpr ExchangeCommand kOccuRate {
    .tag = "qb_sh_occurate", .pathRow = kOccuRatePathRow, .closing = Closing::Closed, .minFields = 11
};

constexpr int kDelAccountPathRow = 92;
constexpr ExchangeCommand kDelAccount {
    .tag = "qb_sh_delaccount", .pathRow = kDelAccountPathRow, .closing = Closing::Closed, .minFields = 2
};

constexpr NoticeLook kPaidResultLook { .useXml = true, .btnBottom = 20, .buttonColor = { 239, 233, 227 } };

constexpr NoticeLook kOccupationLook { .fontSize = 22, .useXml = true };

// The element row and number of the areas that train an element; {0, 0} elsewhere.
std::pair<int, int> payTipElement(int area)
{
    switch (area) {
    case 21:
        return { 1167, 1 };
    case 3:
        return { 1168, 2 };
    case 20:
        return { 1169, 3 };
    case 25:
        return { 1170, 4 };
    case 39:
        return { 1171, 5 };
    default:
        return { 0, 0 };
    }
}

// Said when the pay tip is refused because a figure of the area is still visible.
constexpr int kFigureStandsRow = 1311;

// The rest plays three effects on the army's own figure: kind and scale by the counter.
struct RestEffect {
    int kind;
    float scale;
};

// Indexed by m_eff_count. The length must match the limit of 3 set in toSleepQB.
constexpr RestEffect kRestEffects[] = { { 17, 0.7f }, { 18, 0.7f }, { 12, 1.5f } };

// The army level-up and the sign-in send the same fields: the account, the version, the
// experience totals, the language, the serial and the mode.
QbFunc::RequestBody armyProgressBody()
{
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getVerNo())
        .add(std::to_string(QbFunc::getTotalExpFromKey()))
        .add(std::to_string(QbFunc::getMaxDiffExpFromKey()))
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode);
    return body;
}

} // namespace

using namespace homescene;

// Shows one of three texts: top level reached when no price exists for the level, too poor, or the
// offer. A balance equal to the price is enough: 500 points against a price of 500 gives the
// offer. The text names the level to come, so an army at level 4 reads 5.
void QbMyHome::showArmyLvUp()
{
    const int level = static_cast<int>(balance("ARMY_LV"));
    const std::optional<long long> price = CityPrices::armyLevelUp(level);
    if (!price) {
        showCityQuestion(row(kArmyTopLevelRow), false, &QbMyHome::popShowArmyLvUpCallBack, false);
        return;
    }
    // Set before the answer is known, even when the army is too poor, so the callback has to zero
    // it when the player does not go ahead.
    m_fee[0] = static_cast<int>(*price);
    const bool offer = *price <= balance("ARMY_P1");
    showCityQuestion(
        QbFunc::formatChecked(row(offer ? kLevelUpOfferRow : kLevelUpTooPoorRow), { level + 1, *price }),
        offer, &QbMyHome::popShowArmyLvUpCallBack, false, 467, 649);
}

// Tag 1 means go ahead. That path returns without giving the menus back, since the reply's popup
// does so through popButtonCallbackLvup. Every other answer drops the cost and frees both the
// head's menu and the scene's.
void QbMyHome::popShowArmyLvUpCallBack(platform::Node* node)
{
    if (tagOf(node) == 1) {
        getHttpArmyLevelUp();
        return;
    }
    m_pop_msg = false;
    m_fee[0] = 0;
    if (m_head)
        m_head->setMenuEnable(true);
    setMenuEnabled(true);
}

// The same choice as popShowArmyLvUpCallBack, but a refusal here leaves m_fee and the head's menu
// as they are. A null node counts as a refusal.
void QbMyHome::popButtonCallback3(platform::Node* node)
{
    m_pop_msg = false;
    if (node && node->getTag() == 1) {
        getHttpArmyLevelUp();
        return;
    }
    setMenuEnabled(true);
}

// The reply's points and level replace the stored ones and are not added to them. The cost is
// copied at sending because m_fee may hold another one by the time the reply comes.
void QbMyHome::getHttpArmyLevelUp()
{
    HomeExchange::send(kLevelUp, armyProgressBody(), this, [this, sent = m_fee](const ExchangeReply& reply) {
        if (!sceneTakesReply(*this, reply))
            return;
        // The failure text is the starting value, so success only has to overwrite it and one
        // popup call serves both results.
        std::string message = reply.failureText(kLevelUp);
        if (reply.ok()) {
            shQbEvn.setIntegerForKey("ARMY_P1", reply.number(2));
            resetHeader(0);
            shQbEvn.setIntegerForKey("ARMY_LV", reply.number(4));
            resetHeader(3);
            message = QbFunc::formatChecked(row(kLevelUpDoneRow), { reply.number(4) });
        }
        p_hideInfo();
        showExchangePopup(false, message, &QbMyHome::popButtonCallbackLvup, 10);
        clearFeeSent(sent);
    });
}

// Also the end of a failed level-up, so it must free the head's menu as well as the scene's.
void QbMyHome::popButtonCallbackLvup(platform::Node*)
{
    m_pop_msg = false;
    if (m_head)
        m_head->setMenuEnable(true);
    setMenuEnabled(true);
}

void QbMyHome::signIn()
{
    p_showInfo(TextRow::kLoading);
    getHttpSignIn();
}

// Unlike the level-up, fields 2 to 5 are amounts to add: a balance of 100 and a field of 20 give
// 120. Handling the same reply twice would add them twice.
void QbMyHome::getHttpSignIn()
{
    HomeExchange::send(kSignIn, armyProgressBody(), this, [this, sent = m_fee](const ExchangeReply& reply) {
        if (!sceneTakesReply(*this, reply))
            return;
        std::string message = reply.failureText(kSignIn);
        bool showSign = false;
        if (reply.ok()) {
            // A full copy taken before the first of the four additions, so that a failed save can
            // put all four balances back together and not just some of them.
            const QbEnv before = shQbEvn;
            shQbEvn.plusValueByKey("ARMY_P1", reply.number(2));
            shQbEvn.plusValueByKey("ARMY_P2", reply.number(3));
            shQbEvn.plusValueByKey("ARMY_P5", reply.number(4));
            shQbEvn.plusValueByKey("ARMY_P6", reply.number(5));
            // The server has given the rewards: when this phone cannot keep them it goes on with
            // what it holds and says so; the next sync brings the server's values.
            const bool kept = shQbEvn.saveOrRestore(before);
            // The texts are joined in the order 9, 7, 8, and this has to happen before
            // showSignResult opens the screen.
            QbFunc::setGString(StringSlot::SignInMessage,
                reply.text(9) + "<br/><br/>" + reply.text(7) + "<br/><br/>" + reply.text(8));
            QbFunc::setGString(StringSlot::SignInPresents, reply.text(12));
            QbFunc::setGInt(IntSlot::SignedDays, reply.number(13));
            QbFunc::setGInt(IntSlot::SignInNumber, reply.number(14));
            for (int item : { 0, 5, 6, 1 })
                resetHeader(item);
            // The sign-in screen opens only when the rewards were kept and field 13 is at least 1.
            // With a day count of 0, or after a failed save, the player gets a plain popup.
            showSign = kept && reply.number(13) >= 1;
            message = kept ? reply.message() : QbFunc::getDataEnv(TextRow::kNotKept);
        }
        p_hideInfo();
        if (showSign)
            showSignResult();
        else
            showExchangePopup(true, message, &QbMyHome::popButtonCallback2, 10);
        clearFeeSent(sent);
    });
}

// The screen closes through popButtonCallback2, the same callback the plain popup uses, so both
// results of a sign-in end alike.
void QbMyHome::showSignResult()
{
    QbSign* sign = QbSign::create();
    if (!sign)
        return;
    sign->setCallbackFunc(this, &QbMyHome::popButtonCallback2);
    addChild(sign, 12);
}

void QbMyHome::popShowInfoCallBack(platform::Node*)
{
    freeFromScreen();
}

// Refuses mode 1 in area 4 and mode 0 in area 18; other combinations rest. The refusals come
// first, so a refused rest leaves the roles' values and the effect counter untouched.
void QbMyHome::toSleepQB(int area)
{
    if (area == 4 && QbFunc::G_nFmMode == 1) {
        showInFoMsg(kNoBedsRow);
        return;
    }
    if (area == 18 && QbFunc::G_nFmMode == 0) {
        showInFoMsg(kNoRestRow);
        return;
    }
    setMenuEnabled(false);
    // -1 marks a figure for a full recovery when it is next computed.
    for (const auto& role : G_aRoleData) {
        role->m_nHp = -1;
        role->m_nMaxHp = -1;
        role->m_nMp = -1;
        role->m_nMaxMp = -1;
    }
    // Three effects, counted from 0. The limit must equal the length of kRestEffects, because a
    // counter past the table gets the fallback effect.
    m_eff_limit = 3;
    m_eff_count = 0;
    toSleepEff();
}

void QbMyHome::toSleepEff()
{
    playRestEffect();
}

// Plays the one effect that m_eff_count points at: 0 gives kind 17 at 0.7, 1 gives kind 18 at 0.7,
// 2 gives kind 12 at 1.5. The counter is not advanced here, and one outside the table gives kind 0
// at scale 1.
void QbMyHome::playRestEffect()
{
    const bool known = m_eff_count >= 0 && m_eff_count < static_cast<int>(std::size(kRestEffects));
    const RestEffect effect = known ? kRestEffects[m_eff_count] : RestEffect { 0, 1.0f };
    // Without the army's own figure the effect plays at the scene's centre, so that its end
    // still comes back and the rest gives the menus back.
    if (m_stage.figure(0)) {
        // With a figure, 0 names it and both positions are -1; without one the figure is -1 and
        // the centre's coordinates are passed.
        setEff(effect.kind, 0, -1, -1);
    } else {
        const platform::Vec2 centre = QbFunc::getCenterDesion();
        setEff(effect.kind, -1, static_cast<int>(centre.x), static_cast<int>(centre.y));
        if (m_effect)
            m_effect->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
    }
    // The scale belongs to the effect that setEff has just prepared, so it is set after that call
    // and before showEff.
    if (m_effect)
        m_effect->setScale(effect.scale);
    showEff();
}

void QbMyHome::askDeleteAccount()
{
    showCityQuestion(row(kDeleteQuestionRow), true, &QbMyHome::popShowDeleteAccountCallBack);
}

// Only tag 1 sends the deletion. Any other answer closes the question and gives the menus back.
void QbMyHome::popShowDeleteAccountCallBack(platform::Node* node)
{
    if (tagOf(node) == 1) {
        getHttpDeleteAccount();
        return;
    }
    m_pop_msg = false;
    setMenuEnabled(true);
}

// Success and failure differ only in the text shown. Both popups close through
// popDeletedAccountCallBack.
void QbMyHome::getHttpDeleteAccount()
{
    QbFunc::RequestBody body = versionBody();
    body.add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode);
    HomeExchange::send(kDelAccount, body, this, [this](const ExchangeReply& reply) {
        if (!sceneTakesReply(*this, reply))
            return;
        p_hideInfo();
        showCityResult(reply.ok() ? row(kDeletedRow) : reply.failureText(kDelAccount),
            &QbMyHome::popDeletedAccountCallBack, 10, kPaidResultLook);
    });
}

void QbMyHome::popDeletedAccountCallBack(platform::Node*)
{
    // Whatever the server said, the game ends; the account's fate is the server's.
    QbFunc::endGame();
}

// Offers training in the element of the current area, at a price worked out from the number of
// roles. In area 21 the text names row 1167.
void QbMyHome::askPayTip()
{
    const auto [elementRow, element] = payTipElement(m_now_scene);
    // No popup follows in an area without an element, so the menus are given back here; nothing
    // later would do it.
    if (element == 0) {
        m_pop_msg = false;
        setMenuEnabled(true);
        return;
    }
    const int roles = static_cast<int>(G_aRoleData.size());
    const long long price = CityPrices::payTip(roles);
    // The cost is noted before the tests for an empty army and a short balance. Those two
    // questions also close through popAskPayTipCallback, which zeroes it.
    m_fee[0] = static_cast<int>(price);
    if (roles == 0) {
        showCityQuestion(row(kNoRolesToTrainRow), false, &QbMyHome::popAskPayTipCallback);
        return;
    }
    const bool offer = price <= balance("ARMY_P1");
    showCityQuestion(
        QbFunc::formatChecked(row(offer ? kPayTipOfferRow : kPayTipTooPoorRow), { row(elementRow), price }),
        offer, &QbMyHome::popAskPayTipCallback);
}

// On tag 1 the cost must stay in m_fee[0], because getHttpPayTip sends it from there. Any other
// answer zeroes it, so that no later request carries a tip the player declined.
void QbMyHome::popAskPayTipCallback(platform::Node* node)
{
    if (tagOf(node) == 1) {
        getHttpPayTip();
        return;
    }
    m_pop_msg = false;
    m_fee[0] = 0;
    setMenuEnabled(true);
}

void QbMyHome::askPayTipUnlessFigureStands()
{
    // Nobody is paid while a figure of the area still stands.
    for (const auto& figure : m_scene_role) {
        // A hidden figure does not count as standing, the same rule isLimitGoTo uses for the
        // exits.
        if (figure && figure->isVisible()) {
            showLimitGoTo(kFigureStandsRow);
            return;
        }
    }
    askPayTip();
}

void QbMyHome::popButtonCallback4(platform::Node*)
{
    m_pop_msg = false;
    setMenuEnabled(true);
}

// Sends the noted cost with the area, and trains the element the reply names, not the one the
// question showed.
void QbMyHome::getHttpPayTip()
{
    QbFunc::RequestBody body = versionBody();
    body.add(m_fee[0])
        .add(m_now_scene)
        .add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode);
    HomeExchange::send(kPayTip, body, this, [this, sent = m_fee](const ExchangeReply& reply) {
        if (!sceneTakesReply(*this, reply))
            return;
        std::string message = reply.failureText(kPayTip);
        if (reply.ok()) {
            const int element = reply.number(2);
            const int amount = reply.number(3);
            std::string elementText;
            // Only the five element values exist: another number trains nothing.
            if (element >= 1 && element <= 5) {
                // The field is chosen by its name: element 3 with amount 5 adds 5 to m_nYuanSu3 of
                // every role in the army. The names must stay numbered like the elements.
                const std::string name = "m_nYuanSu" + std::to_string(element);
                for (const auto& role : G_aRoleData)
                    role->plusValueByName(name, amount);
                elementText = row(kElementRow + element);
            } else {
                std::fprintf(stderr, "pay tip: element %d outside 1-5, no value trained\n", element);
            }
            // The balance is taken from the reply even when the element was out of range, so it
            // agrees with the server's figure. The text then names no element.
            shQbEvn.setIntegerForKey("ARMY_P1", reply.number(4));
            resetHeader(0);
            message = QbFunc::formatChecked(row(kPayTipDoneRow), { elementText, amount });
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

void QbMyHome::getHttpChat(int kind)
{
    // A chat is the information request of its kind, first page.
    HomeExchange::send(
        kChat, infoRequestBody(kind, 1), this, [this, sent = m_fee](const ExchangeReply& reply) {
            if (!sceneTakesReply(*this, reply))
                return;
            p_hideInfo();
            // The selected figure is looked up when the reply arrives, not when the question is
            // sent, since an area switch in between empties m_scene_role. An index that is
            // negative or past the end gives null.
            PlayerV2* figure = m_sel_role >= 0 && static_cast<std::size_t>(m_sel_role) < m_scene_role.size()
                ? m_scene_role[static_cast<std::size_t>(m_sel_role)].get()
                : nullptr;
            if (reply.ok() && figure) {
                // This path opens no popup and turns no menus on here; the answer is handed to
                // talk with kChatAnswer.
                talk(figure, reply.text(2).c_str(), kChatAnswer);
            } else {
                // A figure gone meanwhile says nothing; the player sees why as for a failure.
                showExchangePopup(false, reply.ok() ? row(TextRow::kUnanswered) : reply.failureText(kChat),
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

// Menus go off and m_pop_msg goes up before the request is sent, so the wait already counts as an
// open popup. popButtonCallbackOccuRate undoes both, after a failure too.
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
        if (!sceneTakesReply(*this, reply))
            return;
        std::string message = reply.failureText(kOccuRate);
        if (reply.ok()) {
            const auto f = [&reply](std::size_t i) { return reply.longNumber(i); };
            // The order is that of the places in the text row, not of the reply. Field 2 comes
            // last and is held in hundredths: 1234 is shown as 12.34. Reordering these values
            // means changing the text row with them.
            message = QbFunc::formatChecked(row(kOccupationRow),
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

// Mode 1 is also the one that toSleepQB refuses in area 4.
bool QbMyHome::chkCanDoByWomen()
{
    return QbFunc::G_nFmMode == 1;
}
