// The home scene's city questions: building upgrade and fix, pay tip, thief hunt, account
// deletion, army level-up, teleport offer, rest and money pick-up.
#include "core/PopMsgLayer.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/QbMsg.h"
#include "core/Slots.h"
#include "home/CityPrices.h"
#include "home/QbHeadV2.h"
#include "home/QbMyHome.h"
#include "model/GlobalArrays.h"
#include "model/PlayerV2.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"
#include "model/QbQa.h"
#include "model/QbRoleData.h"
#include "platform/Node.h"

#include <cstdlib>

namespace {

// Asks the player to confirm home-scene actions and acts on the button pressed. An ask method
// works out a price where there is one, keeps it pending in m_fee or m_fee_kind, and passes an
// offer or refusal text with a callback to showCityQuestion or showQuizQuestion. Opening the popup
// turns the menus off and raises m_pop_msg. The callback then reads the button's tag: 1 goes
// ahead, 0 declines, and 100 or more is a wrong quiz answer. Resting and picking up money ask
// nothing and act at once.
constexpr int kOkRow = 81;
constexpr platform::Color3B kLabel { 10, 76, 67 };

long long balance(const char* key)
{
    return shQbEvn.getIntegerForKey(key);
}

std::string row(int r)
{
    return QbFunc::getDataEnv(r);
}

// The name row of a building's texts, by building number.
int buildingNameRow(int building)
{
    // Row 1131 serves buildings 0 and 6 and is also the fallback below, so a number outside the
    // table still gets a name row.
    static constexpr int kRows[QbMyHome::kBuildingCount]
        = { 1131, 1122, 1130, 1121, 1132, 1130, 1131, 1129, 1126 };
    return building >= 0 && building < QbMyHome::kBuildingCount ? kRows[building] : 1131;
}

// The element row and number of the areas that train an element; {0, 0} elsewhere.
std::pair<int, int> payTipElement(int area)
{
    // askPayTip tests the second value only against 0, so a newly added area needs a nonzero
    // number or its question never opens.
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

// A null node reads as tag 0, the same as the decline button. When no popup can be made,
// openCityQuestion calls the callback with null, and this sends it down the decline path.
int tagOf(platform::Node* node)
{
    return node ? node->getTag() : 0;
}

} // namespace

// The popup returned is not yet in the scene: the caller adds the buttons, sets the typing and
// calls addChild. After a null return the callback has already run, so the caller must simply
// leave.
PopMsgLayer* QbMyHome::openCityQuestion(
    const std::string& text, bool offer, void (QbMyHome::*callback)(platform::Node*), bool xml, int margin)
{
    // Both are set before the popup is made because the callback that undoes them may run a few
    // lines below. Set later, they would leave the menus off with no popup to answer.
    setMenuEnabled(false);
    m_pop_msg = true;
    PopMsgLayer* popup = PopMsgLayer::create("popbackbig.png");
    if (!popup) {
        (this->*callback)(nullptr);
        return nullptr;
    }
    popup->setAlignX(1);
    popup->setAlignY(1);
    popup->setBtnBottom(3);
    popup->setBtnTextAdjust(-4);
    popup->setTitleColor(0, 0, 0);
    // The content takes its colour when it is made: an offer blue, a refusal red.
    if (offer)
        popup->setTextColor(0, 153, 204);
    else
        popup->setTextColor(255, 0, 0);
    popup->setUseXml(xml);
    popup->setContentText("", 24, 35, margin, 35);
    popup->setCallbackFunc(this, callback);
    popup->addMsg(QbMsg::kKindButton, 3.0f, 18, text.c_str());
    return popup;
}

// An offer gets two buttons, tagged 1 and 0, while a refusal gets a single one tagged 0. The offer
// flag therefore decides whether the action can be started at all, not just the text colour.
void QbMyHome::showCityQuestion(const std::string& text, bool offer,
    void (QbMyHome::*callback)(platform::Node*), bool xml, int yesRow, int noRow, int margin)
{
    PopMsgLayer* popup = openCityQuestion(text, offer, callback, xml, margin);
    if (!popup)
        return;
    if (offer) {
        popup->addButton("btn_guajian_66_86.png", "btn_guajian_p_66_86.png", row(yesRow).c_str(), 1, kLabel);
        popup->addButton("btn_guajian_66_86.png", "btn_guajian_p_66_86.png", row(noRow).c_str(), 0, kLabel);
    } else {
        popup->addButton("btn_guajian_66_86.png", "btn_guajian_p_66_86.png", row(kOkRow).c_str(), 0, kLabel);
    }
    popup->setTyping(false, true, 0);
    addChild(popup, 30);
}

void QbMyHome::askBuildingUp(int building)
{
    m_fee_kind = building;
    const int level = QbFunc::getBuildingLv(0, building);
    const long long price = QbFunc::getBuildingUpMoney(0, building);
    const long long money = balance("ARMY_P1");
    const std::string buildingText = row(1133 + building);
    const std::string nameText = row(buildingNameRow(building));
    // A price of zero or less would pass the balance test below, so it is refused first, with a
    // row of its own.
    if (price <= 0) {
        showCityQuestion(
            QbFunc::formatChecked(row(1180), { buildingText }), false, &QbMyHome::popAskBuildingUpCallback);
        return;
    }
    const bool offer = price <= money;
    // The row takes the next level and the price twice, in full and in whole ten-thousands. At
    // level 3, with a price of 25000 and 20000 held, row 1183 gets 4, 25000 and 2, as the integer
    // division drops the remainder.
    showCityQuestion(QbFunc::formatChecked(row(offer ? 1182 : 1183),
                         { buildingText, nameText, level + 1, price, price / 10000 }),
        offer, &QbMyHome::popAskBuildingUpCallback);
}

void QbMyHome::popAskBuildingUpCallback(platform::Node* node)
{
    // Going ahead hands over to the request with the menus still off and m_pop_msg still set; only
    // declining restores them here.
    if (tagOf(node) == 1) {
        getHttpBuildingUp();
        return;
    }
    m_pop_msg = false;
    setMenuEnabled(true);
}

void QbMyHome::askBuildingFix(int kind)
{
    m_fee_kind = kind;
    const CityPrices::FixPrice price = CityPrices::buildingFix(kind, m_city_no == 0);
    m_fee = { static_cast<int>(price.cost.points1), static_cast<int>(price.cost.points2) };
    const CityPrices::FixKind texts = CityPrices::fixKind(kind);
    // m_fee holds both parts of the cost, but only the part actually paid is compared and shown.
    // With paidInPoints2 set, points2 at 30 and 20 held, the answer is a refusal from offerRow +
    // 1.
    const long long asked = price.paidInPoints2 ? price.cost.points2 : price.cost.points1;
    const long long held = balance(price.paidInPoints2 ? "ARMY_P2" : "ARMY_P1");
    const bool offer = asked <= held;
    // A refused price must not stay pending. The text can still show the amount because asked was
    // read from price, not from m_fee.
    if (!offer)
        clearFee();
    showCityQuestion(QbFunc::formatChecked(row(offer ? price.offerRow : price.offerRow + 1),
                         { row(texts.itemRow), row(texts.nameRow), asked }),
        offer, &QbMyHome::popAskBuildingFixCallback);
}

void QbMyHome::popAskBuildingFixCallback(platform::Node* node)
{
    if (tagOf(node) == 1) {
        getHttpBuildingFix();
        return;
    }
    m_fee[0] = 0;
    m_pop_msg = false;
    setMenuEnabled(true);
}

void QbMyHome::askPayTip()
{
    const auto [elementRow, element] = payTipElement(m_now_scene);
    // No popup opens for such an area, so no callback will run to reset the flag and the menus; it
    // is done here instead.
    if (element == 0) {
        m_pop_msg = false;
        setMenuEnabled(true);
        return;
    }
    const int roles = static_cast<int>(G_aRoleData.size());
    const long long price = CityPrices::payTip(roles);
    // Stored before the outcome is known. A refusal or a decline sets it back to 0 through
    // popAskPayTipCallback.
    m_fee[0] = static_cast<int>(price);
    if (roles == 0) {
        showCityQuestion(row(179), false, &QbMyHome::popAskPayTipCallback);
        return;
    }
    const bool offer = price <= balance("ARMY_P1");
    showCityQuestion(QbFunc::formatChecked(row(offer ? 1303 : 1304), { row(elementRow), price }), offer,
        &QbMyHome::popAskPayTipCallback);
}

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

void QbMyHome::askFindThief(int kind)
{
    // Kept for the callback, which goes to area 6 for kind 1 and to area 40 for other kinds.
    m_thief_kind = kind;
    m_head_num = QbFunc::getTotalHeadNum(G_aRoleData, true);
    const CityPrices::Cost cost = CityPrices::thiefHunt(QbFunc::getBaseMoney(), m_head_num);
    m_fee = { static_cast<int>(cost.points1), static_cast<int>(cost.points2) };
    if (m_head_num == 0) {
        showCityQuestion(row(176), false, &QbMyHome::popAskFindThiefCallback);
        return;
    }
    const bool offer = CityPrices::affordable(cost, balance("ARMY_P1"), balance("ARMY_P2"));
    // Each refusal row directly follows its offer row: 174 and 175 for kind 1, 172 and 173
    // otherwise.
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

void QbMyHome::askDeleteAccount()
{
    // Passed as an offer although no price is involved, because a refusal would have no button
    // with tag 1 and could not be confirmed.
    showCityQuestion(row(91), true, &QbMyHome::popShowDeleteAccountCallBack);
}

void QbMyHome::popShowDeleteAccountCallBack(platform::Node* node)
{
    if (tagOf(node) == 1) {
        getHttpDeleteAccount();
        return;
    }
    m_pop_msg = false;
    setMenuEnabled(true);
}

void QbMyHome::showArmyLvUp()
{
    const int level = static_cast<int>(balance("ARMY_LV"));
    const std::optional<long long> price = CityPrices::armyLevelUp(level);
    // Without a price for this level the question becomes a refusal and m_fee is left untouched.
    if (!price) {
        showCityQuestion(row(464), false, &QbMyHome::popShowArmyLvUpCallBack, false);
        return;
    }
    m_fee[0] = static_cast<int>(*price);
    const bool offer = *price <= balance("ARMY_P1");
    // The offer row is the higher one here, the reverse of the tip and thief questions, so their
    // "offer row + 1" pattern does not fit. At level 4 the text names level 5.
    showCityQuestion(QbFunc::formatChecked(row(offer ? 466 : 465), { level + 1, *price }), offer,
        &QbMyHome::popShowArmyLvUpCallBack, false, 467, 649);
}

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

void QbMyHome::showChuanSongInfo()
{
    if (QbFunc::G_nFmMode == 1) {
        showInFoMsg(1308);
        return;
    }
    const std::optional<CityPrices::Cost> price = CityPrices::teleport(
        m_chuansong_kind, QbFunc::getTotalHeadNum(G_aRoleData, true), QbFunc::getBaseMoney());
    // A kind without a price ends silently, before the target, m_head_num or m_fee change and
    // before a popup turns the menus off.
    if (!price)
        return;
    m_chuansong_target = { std::string(), std::string() };
    m_head_num = QbFunc::getTotalHeadNum(G_aRoleData, true);
    m_fee = { static_cast<int>(price->points1), static_cast<int>(price->points2) };
    const auto callback = &QbMyHome::popShowChuanSongInfoCallBack;
    if (m_head_num == 0) {
        showCityQuestion(row(176), false, callback);
        return;
    }
    // Refusals and offers have separate rows for each kind: kind 2 is refused with row 1264 and
    // offered with row 1258.
    if (!CityPrices::affordable(*price, balance("ARMY_P1"), balance("ARMY_P2"))) {
        showCityQuestion(
            QbFunc::formatChecked(row(1262 + m_chuansong_kind), { price->points1, price->points2 }), false,
            callback);
        return;
    }
    // Below 1 the offer is a plain yes or no. From 1 up it comes as a quiz, where only the right
    // answer carries tag 1.
    if (balance("ARMY_P26") < 1) {
        showCityQuestion(
            QbFunc::formatChecked(row(1256 + m_chuansong_kind), { price->points1, price->points2 }), true,
            callback, true, 50, 649);
        return;
    }
    platform::RefPtr<QbQa> quiz = makeRecord<QbQa>();
    quiz->setQA();
    showQuizQuestion(QbFunc::formatChecked(row(266), { price->points1, price->points2, quiz->m_strQuestion }),
        *quiz, callback, 76);
}

void QbMyHome::showQuizQuestion(
    const std::string& text, const QbQa& quiz, void (QbMyHome::*callback)(platform::Node*), int margin)
{
    // The quiz text for a wrong-answer report: the question, then "#i:answer" for each answer.
    std::string quizText = quiz.m_strQuestion;
    for (int i = 0; i < QbQa::kAnswerCount; ++i)
        quizText += "#" + std::to_string(i) + ":" + quiz.m_strAnswer[i];
    // getHttpAnswerWrong sends this slot, so it must be filled before an answer can be pressed.
    QbFunc::setGString(StringSlot::QuizText, quizText);
    PopMsgLayer* popup = openCityQuestion(text, true, callback, true, margin);
    if (!popup)
        return;
    // The way out (row 51) first, then one button per answer: 1 for the right one, 100 + i else.
    popup->addButton("btn_guajian_66_86.png", "btn_guajian_p_66_86.png", row(51).c_str(), 0, kLabel);
    // With m_nRightIndex at 1, answer 0 gets tag 100 and answer 1 gets tag 1. The offset keeps
    // wrong answers clear of tags 0 and 1, and the callbacks subtract it to get the answer's index
    // back.
    for (int i = 0; i < QbQa::kAnswerCount; ++i)
        popup->addButton("btn_guajian_66_86.png", "btn_guajian_p_66_86.png", quiz.m_strAnswer[i].c_str(),
            i == quiz.m_nRightIndex ? 1 : 100 + i, kLabel);
    popup->setTyping(false, true, 0);
    addChild(popup, 30);
}

void QbMyHome::popShowChuanSongInfoCallBack(platform::Node* node)
{
    m_pop_msg = false;
    const int tag = tagOf(node);
    // The right answer, or a plain yes, leaves with the cost still in m_fee and the menus off.
    if (tag == 1) {
        QbFunc::setGString(StringSlot::OpponentText, "");
        prepChuanSong();
        return;
    }
    if (tag >= 100) {
        m_send_count = 0;
        // Tag 103 reports answer 3. The request copies m_fee for its reply handler, so it has to
        // be made before clearFee below.
        getHttpAnswerWrong(2, tag - 100);
    }
    clearFee();
    setMenuEnabled(true);
}

void QbMyHome::toSleepQB(int area)
{
    // Area 4 is closed in mode 1 and area 18 in mode 0. Both tests come before any role is
    // changed.
    if (area == 4 && QbFunc::G_nFmMode == 1) {
        showInFoMsg(340);
        return;
    }
    if (area == 18 && QbFunc::G_nFmMode == 0) {
        showInFoMsg(341);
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
    m_eff_limit = 3;
    m_eff_count = 0;
    toSleepEff();
}

void QbMyHome::pickMoneyFromEnemy(int which)
{
    // The range test comes first because it guards the index into m_picked. A sum already marked
    // there is ignored.
    if (which < 0 || which > 1 || m_picked[static_cast<std::size_t>(which)])
        return;
    const int amount = CityPrices::pickMoney(m_chuansong_kind, which, std::rand());
    // Marked before the request goes out, so a second press does nothing even while the reply is
    // awaited.
    m_picked[static_cast<std::size_t>(which)] = true;
    m_pop_msg = true;
    setMenuEnabled(false);
    getHttpPickThing(0, amount);
}

// Goes by visibility, not health: null entries and hidden figures count as gone, and an empty list
// gives true.
bool QbMyHome::isBossAllDied() const
{
    for (const auto& figure : m_scene_role)
        if (figure && figure->isVisible())
            return false;
    return true;
}

bool QbMyHome::chkCanDoByWomen()
{
    return QbFunc::G_nFmMode == 1;
}
