// The city war question: the price of attacking a city, its five outcomes and the slots it leaves.
#include "core/PopMsgLayer.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "home/CityPrices.h"
#include "home/QbMyHome.h"
#include "model/GlobalArrays.h"
#include "model/QbCityData.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"
#include "model/QbQa.h"
#include "platform/Node.h"

namespace {

// Prices an attack on a city, shows the player who holds it and acts on the answer. askCityWar
// leaves the chosen city in the shared slots and the cost in m_fee, then opens a refusal, a plain
// offer or a quiz. popAskCityWarCallback reads the button's tag and goes on to the enemy team,
// reports a wrong answer or gives the menus back.
constexpr int kNoHeadsRow = 176;
constexpr int kTooPoorRow = 181;
constexpr int kOfferRow = 180;
constexpr int kStrongGarrisonRow = 184;
constexpr int kQuizRow = 261;
constexpr int kInTeamNoteRow = 227;
constexpr int kNotInTeamNoteRow = 226;
constexpr int kUnknownCityRow = 182;
constexpr int kMargin = 70;
// A garrison this many levels above the best role gets the warning form of the offer.
constexpr int kStrongGarrisonLevels = 6;

std::string row(int r)
{
    return QbFunc::getDataEnv(r);
}

} // namespace

void QbMyHome::askCityWar(int city)
{
    // Drops the text of an earlier quiz, since showQuizQuestion fills this slot only when a quiz
    // is asked.
    QbFunc::setGString(StringSlot::QuizText, "");
    const auto callback = &QbMyHome::popAskCityWarCallback;
    // The question reads the city's record; a city the list does not hold is refused.
    if (city < 1 || static_cast<std::size_t>(city) > G_aCityData.size()) {
        showCityQuestion(row(kUnknownCityRow), false, callback, true, 50, 51, kMargin);
        return;
    }
    QbFunc::setGInt(IntSlot::BattleCity, city);
    QbFunc::setGString(StringSlot::OpponentId, QbFunc::QbFormat("city%d", city));
    m_sel_role = 0;
    const QbCityData& record = *G_aCityData[static_cast<std::size_t>(city - 1)];
    const std::string name = record.getCityNameWithLang(QbFunc::getGInt(IntSlot::Language));
    const int mainRole = record.getIntValueByName("ct_mainrole");
    const int mainLevel = record.getIntValueByName("ct_mainrolelv");
    const std::string roleName = QbFunc::getRoleNameFormCSV(mainRole, nullptr, nullptr, nullptr);
    const std::string note = row(QbFunc::getTeamNo(mainRole) != -1 ? kInTeamNoteRow : kNotInTeamNoteRow);

    m_head_num = QbFunc::getTotalHeadNum(G_aRoleData, true);
    const CityPrices::Cost cost
        = CityPrices::cityWar(QbFunc::getCityLv(city - 1), QbFunc::getBaseMoney(), m_head_num);
    m_fee = { static_cast<int>(cost.points1), static_cast<int>(cost.points2) };

    if (m_head_num == 0) {
        showCityQuestion(row(kNoHeadsRow), false, callback, true, 50, 51, kMargin);
        return;
    }
    if (!CityPrices::affordable(cost, shQbEvn.getIntegerForKey("ARMY_P1"), shQbEvn.getIntegerForKey("ARMY_P2"))) {
        showCityQuestion(
            QbFunc::formatChecked(row(kTooPoorRow), { name, roleName, mainLevel, note, cost.points1, cost.points2 }),
            false, callback, true, 50, 51, kMargin);
        return;
    }
    // The quiz is chosen before the garrison is looked at, so a quiz offer never uses the warning
    // row.
    if (shQbEvn.getIntegerForKey("ARMY_P26") > 0) {
        platform::RefPtr<QbQa> quiz = makeRecord<QbQa>();
        quiz->setQA();
        showQuizQuestion(QbFunc::formatChecked(row(kQuizRow),
                             { name, roleName, mainLevel, note, cost.points1, cost.points2, quiz->m_strQuestion }),
            *quiz, callback, kMargin);
        return;
    }
    // A main role at level 20 against a best of 15 is 5 above and gets the plain offer. Against 14
    // it is 6 above and gets the warning, whose row takes the city name a second time.
    const std::string text = mainLevel - QbFunc::getMaxLvInTeam(G_aRoleData) < kStrongGarrisonLevels
        ? QbFunc::formatChecked(row(kOfferRow), { name, roleName, mainLevel, note, cost.points1, cost.points2 })
        : QbFunc::formatChecked(
              row(kStrongGarrisonRow), { name, roleName, mainLevel, note, cost.points1, cost.points2, name });
    showCityQuestion(text, true, callback, true, 50, 51, kMargin);
}

void QbMyHome::popAskCityWarCallback(platform::Node* node)
{
    const int tag = node ? node->getTag() : 0;
    if (tag == 1) {
        toGetEnemyTeamDataCity();
        return;
    }
    // Returns with the menus off and m_pop_msg set, because the reply handler of
    // getHttpAnswerWrong resets both if the scene is still on screen. Tag 102 reports answer 2.
    if (tag >= 100) {
        m_send_count = 0;
        getHttpAnswerWrong(1, tag - 100);
        return;
    }
    m_pop_msg = false;
    setMenuEnabled(true);
}
