// The battles: figure touches and clicks, the boss checks, the city war question, the enemy teams and the
// battle launches and ends.
#include "battle/QbPk2All.h"
#include "battle/QbPkAll.h"
#include "battle/QbPkCore.h"
#include "battle/QbPkOne.h"
#include "core/HomeExchange.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "core/TextRows.h"
#include "home/BattleLaunch.h"
#include "home/CityPrices.h"
#include "home/EnemyTeamReply.h"
#include "home/QbMyHome.h"
#include "home/QbMyHomeShared.h"
#include "model/GlobalArrays.h"
#include "model/PlayerV2.h"
#include "model/QbCityData.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"
#include "model/QbQa.h"
#include "platform/Node.h"

#include <cstdlib>
#include <initializer_list>

namespace {

constexpr int kEnemyTeamStatusRow = 651;
constexpr int kNoRolesRow = 185;

constexpr int kGuardTalkRow = 1268;

constexpr int kBattleZ = 30;

// Value of the BattleKind slot while no battle is up. endBattle writes it after each fight, and
// makeBattleLayer puts it back when a layer could not be created.
constexpr int kNoBattle = 1;

// Service figures open their action list instead of fighting: (area, role id) to list number;
// role id 0 stands for any figure of the area.
struct ServiceList {
    int area;
    int roleId;
    int listNumber;
};

// Area and figure must both match, except where the role id is 0. Area 20 with figure 17 gives
// 2020, area 20 with figure 18 gives no list and so a fight, and area 25 gives 2025 whoever is
// touched.
constexpr ServiceList kServiceLists[] = { { 7, 16, 2007 }, { 20, 17, 2020 }, { 21, 26, 2021 },
    { 22, 20, 2022 }, { 24, 21, 2024 }, { 25, 0, 2025 }, { 39, 29, 2039 } };

// The first matching row wins. 0 means no list, which lets bossClicked use the result directly as
// its condition.
int serviceListNumber(int area, int roleId)
{
    for (const ServiceList& row : kServiceLists)
        if (row.area == area && (row.roleId == 0 || row.roleId == roleId))
            return row.listNumber;
    return 0;
}

// A null or hidden figure counts as not touched, so a beaten boss that endBattle has hidden takes
// no more clicks.
bool contains(const PlayerV2* figure, platform::Vec2 point)
{
    return figure && figure->isVisible() && figure->getBoundingBox().containsPoint(point);
}

constexpr int kNoHeadsRow = 176;

constexpr int kTooPoorRow = 181;

constexpr int kOfferRow = 180;

// Takes the same six values as the plain offer and then the city name once more as a seventh.
constexpr int kStrongGarrisonRow = 184;

constexpr int kQuizRow = 261;

constexpr int kInTeamNoteRow = 227;

constexpr int kNotInTeamNoteRow = 226;

constexpr int kUnknownCityRow = 182;

constexpr int kMargin = 70;

// A garrison this many levels above the best role gets the warning form of the offer.
constexpr int kStrongGarrisonLevels = 6;

constexpr int kEnemyTeamPathRow = 1269;
// minFields is worked out for the same EnemyTeamKind that the reply handler gives to
// applyEnemyTeamFields. The two kinds have to stay equal, or the length check would no longer fit
// the fields being read.
constexpr ExchangeCommand kEnemyTeam { .tag = "qb_sh_etd",
    .pathRow = kEnemyTeamPathRow,
    .closing = Closing::Closed,
    .minFields = static_cast<int>(enemyTeamMinFields(EnemyTeamKind::Army)),
    .statusRow = kEnemyTeamStatusRow,
    .unansweredRow = TextRow::kShortReply };

constexpr int kEnemyTeamCityPathRow = 908;
constexpr ExchangeCommand kEnemyTeamCity { .tag = "enemyteamdatacity",
    .pathRow = kEnemyTeamCityPathRow,
    .closing = Closing::Closed,
    .minFields = static_cast<int>(enemyTeamMinFields(EnemyTeamKind::City)),
    .statusRow = kEnemyTeamStatusRow,
    .unansweredRow = TextRow::kShortReply };

// Fields 5 to 12 of both enemy-team requests; the army's team adds the city and the cost factor.
QbFunc::RequestBody enemyTeamBody(const std::array<int, 2>& fee)
{
    // The order of the adds is the request's field order: version 5, language 6, opponent 7,
    // account 8, serial 9, mode 10 and the two fees 11 and 12. A value inserted in between would
    // shift the ones behind it, so additions go at the end, as getHttpEnemyTeamData does.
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

using namespace homescene;

// Returns one number for two kinds of figure: a stage slot as it is, an area figure as
// kAreaFigureBase plus its index, or -1 for a miss. Stage figures are tried first and the lowest
// index wins where boxes overlap. The coding holds only while the slots stay below
// kAreaFigureBase.
int QbMyHome::figureAt(platform::Vec2 point) const
{
    for (int slot = 0; slot < StageScript::kSlotCount; ++slot)
        if (contains(m_stage.figure(slot), point))
            return slot;
    for (std::size_t i = 0; i < m_scene_role.size(); ++i)
        if (contains(m_scene_role[i].get(), point))
            return kAreaFigureBase + static_cast<int>(i);
    return -1;
}

// True means that a figure was hit, even when the click then has no effect, for instance because
// roleClicked finds a popup open.
bool QbMyHome::touchFigure(platform::Vec2 point)
{
    const int hit = figureAt(point);
    if (hit < 0)
        return false;
    if (hit < kAreaFigureBase)
        roleClicked(hit);
    else
        bossClicked(hit - kAreaFigureBase);
    return true;
}

// The index is checked against both arrays because it subscripts both: with three figures but two
// records, index 2 gives null. Callers take null as a click to ignore.
PlayerV2* QbMyHome::bossFigure(int index) const
{
    // A figure stands for its record only while their role ids agree (a skipped record shifts them).
    if (index < 0 || static_cast<std::size_t>(index) >= m_scene_role.size()
        || static_cast<std::size_t>(index) >= G_aBossData.size())
        return nullptr;
    PlayerV2* figure = m_scene_role[static_cast<std::size_t>(index)].get();
    return figure->m_nID == G_aBossData[static_cast<std::size_t>(index)]->m_aMember[0].m_nRoleRow ? figure
                                                                                                  : nullptr;
}

// Slot 0 opens list 1. A figure in another slot reacts only while its id equals the stored
// AM_OLDID2, and then area 18 gives a talk where other areas open list 2.
void QbMyHome::roleClicked(int slot)
{
    PlayerV2* figure = m_stage.figure(slot);
    if (m_pop_msg || !figure || !figure->isVisible())
        return;
    if (slot == 0) {
        showRoleList(1);
        return;
    }
    if (figure->m_nID != shQbEvn.getIntegerForKey("AM_OLDID2"))
        return;
    if (m_now_scene == 18) {
        m_pop_msg = true;
        setMenuEnabled(false);
        talk(figure, QbFunc::getGString(StringSlot::RoleTalk).c_str(), kSecondRoleFirst);
        return;
    }
    showRoleList(2);
}

// The index is kept in m_sel_role because endBattle later uses it to find the figure to hide.
void QbMyHome::bossClicked(int index)
{
    m_sel_role = index;
    PlayerV2* figure = bossFigure(index);
    if (!figure)
        return;
    if (const int list = serviceListNumber(m_now_scene, figure->m_nID)) {
        showListBtn(figure, list);
        return;
    }
    bossBattle(index);
}

// Visibility stands for life here: endBattle hides a beaten boss, and that is what this loop sees.
// An area without figures also counts as all died.
bool QbMyHome::isBossAllDied() const
{
    for (const auto& figure : m_scene_role)
        if (figure && figure->isVisible())
            return false;
    return true;
}

// Ends in one of three ways: a refusal talk, a talk before the fight, or the fight at once. The
// missing-fighter checks come first, so they override both the guard's talk in area 13 and the
// boss's own words.
void QbMyHome::bossBattle(int index)
{
    m_sel_role = index;
    PlayerV2* figure = bossFigure(index);
    if (!figure)
        return;
    const int heads = QbFunc::getTotalHeadNum(G_aRoleData, m_now_scene == 25);
    // bossFigure has returned a figure, so the index is known to lie inside G_aBossData and needs
    // no second check.
    const std::string& talkText = G_aBossData[static_cast<std::size_t>(index)]->m_sTalkMsg;
    int row = 0;
    int closeTag = kBossBeforeBattle;
    if (heads <= 0) {
        row = kNoRolesRow;
        closeTag = kBossRefusal;
    } else if (QbFunc::getLiveFightRole() < 0) {
        row = TextRow::kNoLivingFighter;
        closeTag = kBossRefusal;
    } else if (m_now_scene == 13) {
        row = kGuardTalkRow;
        closeTag = kGuardTalk;
    } else if (talkText.empty()) {
        // A boss with nothing to say goes straight into battle. The menus and m_pop_msg are left
        // alone here because startBattle sets them once it has a layer.
        toBattleNpc(index);
        return;
    }
    setMenuEnabled(false);
    m_pop_msg = true;
    // A row above 0 replaces the boss's own text, and closeTag tells the talk's end which case it
    // was. The c_str() call stays inside the argument list so that a string returned by value
    // would live until talk returns.
    talk(figure, row > 0 ? QbFunc::getDataEnv(row).c_str() : talkText.c_str(), closeTag);
}

// Both endings are handed over because the plan, not this method, decides whether the fight is an
// army battle or a duel.
void QbMyHome::toBattleNpc(int index)
{
    const BattleLaunch plan = planBattleLaunch(BattleLaunchKind::Npc, index, m_now_scene, m_city_no);
    startBattle(plan, &QbMyHome::popBattleAllCallBack, &QbMyHome::popBattleOneCallBack);
}

void QbMyHome::toBattleCity(int city)
{
    const BattleLaunch plan = planBattleLaunch(BattleLaunchKind::City, city, m_now_scene, m_city_no);
    startBattle(plan, &QbMyHome::popBattleCityAllCallBack, &QbMyHome::popBattleCityOneCallBack);
}

void QbMyHome::toBattleUser()
{
    const BattleLaunch plan = planBattleLaunch(BattleLaunchKind::User, 0, m_now_scene, m_city_no);
    startBattle(plan, &QbMyHome::popBattleUserAllCallBack, &QbMyHome::popBattleUserOneCallBack);
}

// The camp layer takes just the army ending, so the same callback fills both places.
void QbMyHome::toBattleCamp()
{
    const BattleLaunch plan = planBattleLaunch(BattleLaunchKind::Camp, 0, m_now_scene, m_city_no);
    startBattle(plan, &QbMyHome::popBattleCampAllCallBack, &QbMyHome::popBattleCampAllCallBack);
}

// Takes a plan to a running battle. A refusal row in the plan stops it before any layer is made or
// any slot is written; a plan without one can still fail when the layer's create returns null, and
// then kNoOpponentRow is shown.
bool QbMyHome::startBattle(const BattleLaunch& plan, void (QbMyHome::*armyEnd)(platform::Node*),
    void (QbMyHome::*duelEnd)(platform::Node*))
{
    platform::Layer* layer = plan.refusalRow == 0 ? makeBattleLayer(plan, armyEnd, duelEnd) : nullptr;
    if (!layer) {
        // No battle without its opponents or fighters: the scene says so and stays usable.
        showLimitGoTo(plan.refusalRow != 0 ? plan.refusalRow : kNoOpponentRow);
        return false;
    }
    // The menus stay under the battle layer, which takes no touch itself: off until the battle ends,
    // or a tap beneath it could leave the area the battle belongs to.
    setMenuEnabled(false);
    // While this is set roleClicked ignores touches. endBattle clears it, so each layer must
    // report its end through the callback it was given.
    m_pop_msg = true;
    // A negative value means the plan has no say, and m_boss_vanish keeps what an earlier battle
    // left in it.
    if (plan.vanish >= 0)
        m_boss_vanish = plan.vanish;
    addChild(layer, kBattleZ);
    return true;
}

// Builds and fills the layer but does not add it to the scene. The online mode and the BattleKind
// slot are written before create, so they are already in place while the layer is being built; the
// member fields can only follow afterwards and must be set before startBattle adds the layer.
platform::Layer* QbMyHome::makeBattleLayer(const BattleLaunch& plan,
    void (QbMyHome::*armyEnd)(platform::Node*), void (QbMyHome::*duelEnd)(platform::Node*))
{
    const std::string opponentText
        = plan.withOpponentText ? QbFunc::getGString(StringSlot::OpponentText) : "";
    // A negative slot value leaves BattleCity as it was, so a city number written earlier by
    // askCityWar survives.
    if (plan.battleCitySlot >= 0)
        QbFunc::setGInt(IntSlot::BattleCity, plan.battleCitySlot);
    switch (plan.layer) {
    case BattleLayerKind::Army: {
        QbPkAll::m_nOnline = plan.onlineMode;
        QbFunc::setGInt(IntSlot::BattleKind, plan.battleKind);
        QbPkAll* battle = QbPkAll::create(plan.background.c_str());
        if (!battle)
            break;
        battle->m_nBossIndex = plan.bossIndex;
        battle->m_nHomeArea = plan.homeArea;
        battle->m_nOpponentNo = plan.opponentNo;
        battle->m_sOpponentText = opponentText;
        battle->setCallbackFunc(this, armyEnd);
        return battle;
    }
    case BattleLayerKind::Duel: {
        QbPkOne::m_nOnline = plan.onlineMode;
        QbFunc::setGInt(IntSlot::BattleKind, plan.battleKind);
        QbPkOne* duel = QbPkOne::create(plan.background.c_str());
        if (!duel)
            break;
        duel->m_nBossIndex = plan.bossIndex;
        // The duel has its own names for the same plan values: the home area goes into m_nNpcArea
        // and the opponent number into m_nTargetNo.
        duel->m_nNpcArea = plan.homeArea;
        duel->m_nTargetNo = plan.opponentNo;
        duel->m_sOpponentText = opponentText;
        duel->setCallbackFunc(this, duelEnd);
        return duel;
    }
    case BattleLayerKind::Camp: {
        // The camp battle takes its teams from G_aTeamData and its camp from slot 59, set above.
        QbPk2All::m_nOnline = plan.onlineMode;
        QbFunc::setGInt(IntSlot::BattleKind, plan.battleKind);
        QbPk2All* camp = QbPk2All::create(plan.background.c_str());
        if (!camp)
            break;
        camp->setCallbackFunc(this, armyEnd);
        return camp;
    }
    }
    // Reached when a create returned null. The battle kind was already written by then and has to
    // be taken back, as no endBattle will follow.
    QbFunc::setGInt(IntSlot::BattleKind, kNoBattle);
    return nullptr;
}

// Common end of every battle kind. It lets the scene be touched again and, where mayVanish allows
// it, removes the beaten figure.
void QbMyHome::endBattle(platform::Node* node, bool mayVanish)
{
    m_pop_msg = false;
    // All the conditions must hold: a won battle, a plan that asked for vanishing, and a valid
    // selection. With m_sel_role 2 and m_boss_vanish 1, a win hides figure 2, while any other tag
    // leaves it standing.
    if (mayVanish && node && node->getTag() == QbPkCore::kTagWon && m_boss_vanish == 1 && m_sel_role >= 0
        && static_cast<std::size_t>(m_sel_role) < m_scene_role.size()) {
        PlayerV2* boss = m_scene_role[static_cast<std::size_t>(m_sel_role)].get();
        boss->m_nHp = 0;
        boss->setVisible(false);
    }
    // The scene's scales and popups read slot 22: no battle is up any more, whichever it was.
    QbFunc::setGInt(IntSlot::BattleKind, kNoBattle);
    setMenuEnabled(true);
}

void QbMyHome::popBattleOneCallBack(platform::Node* node)
{
    endBattle(node, true);
}

void QbMyHome::popBattleAllCallBack(platform::Node* node)
{
    endBattle(node, true);
}

void QbMyHome::popBattleCityOneCallBack(platform::Node* node)
{
    endBattle(node, true);
}

void QbMyHome::popBattleCityAllCallBack(platform::Node* node)
{
    endBattle(node, true);
}

void QbMyHome::popBattleUserOneCallBack(platform::Node* node)
{
    endBattle(node, true);
}

void QbMyHome::popBattleUserAllCallBack(platform::Node* node)
{
    endBattle(node, true);
}

// False matters here: m_boss_vanish may still be 1 from an earlier battle, and a won camp battle
// would then hide whichever figure was selected last.
void QbMyHome::popBattleCampAllCallBack(platform::Node* node)
{
    endBattle(node, false);
}

void QbMyHome::testFunc1()
{
    if (PlayerV2* figure = m_stage.figure(0))
        figure->knee();
    setMenuEnabled(true);
}

void QbMyHome::testFunc2()
{
    if (PlayerV2* figure = m_stage.figure(0))
        figure->attack(true);
    setMenuEnabled(true);
}

// Checks run from the hardest obstacle to the offer: unknown city, no heads, too little money,
// quiz, then the offer itself. The first one that applies shows its question and returns, and
// popAskCityWarCallback handles the answer to each.
void QbMyHome::askCityWar(int city)
{
    QbFunc::setGString(StringSlot::QuizText, "");
    const auto callback = &QbMyHome::popAskCityWarCallback;
    // The question reads the city's record; a city the list does not hold is refused.
    if (city < 1 || static_cast<std::size_t>(city) > G_aCityData.size()) {
        showCityQuestion(row(kUnknownCityRow), false, callback, true, 50, 51, kMargin);
        return;
    }
    // Both slots are read later: OpponentId goes out with the request, as "city7" for city 7, and
    // BattleCity tells the reply handler which city to attack.
    QbFunc::setGInt(IntSlot::BattleCity, city);
    QbFunc::setGString(StringSlot::OpponentId, QbFunc::QbFormat("city%d", city));
    // endBattle needs a selection of 0 or more before it hides a figure, so a city war settles on
    // the first one.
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
    // The fee is kept because the request is sent only after the player's answer, when cost is
    // long gone.
    m_fee = { static_cast<int>(cost.points1), static_cast<int>(cost.points2) };

    if (m_head_num == 0) {
        showCityQuestion(row(kNoHeadsRow), false, callback, true, 50, 51, kMargin);
        return;
    }
    if (!CityPrices::affordable(
            cost, shQbEvn.getIntegerForKey("ARMY_P1"), shQbEvn.getIntegerForKey("ARMY_P2"))) {
        showCityQuestion(QbFunc::formatChecked(row(kTooPoorRow),
                             { name, roleName, mainLevel, note, cost.points1, cost.points2 }),
            false, callback, true, 50, 51, kMargin);
        return;
    }
    // With ARMY_P26 above 0 the quiz question takes the place of the offer, and so of the strong
    // garrison warning too. The question text is the seventh value, after the six the offers
    // share.
    if (shQbEvn.getIntegerForKey("ARMY_P26") > 0) {
        platform::RefPtr<QbQa> quiz = makeRecord<QbQa>();
        quiz->setQA();
        showQuizQuestion(
            QbFunc::formatChecked(row(kQuizRow),
                { name, roleName, mainLevel, note, cost.points1, cost.points2, quiz->m_strQuestion }),
            *quiz, callback, kMargin);
        return;
    }
    // With a garrison at level 30, a best role of 25 is 5 behind and gets the plain offer; a best
    // role of 24 is 6 behind and gets the warning.
    const std::string text = mainLevel - QbFunc::getMaxLvInTeam(G_aRoleData) < kStrongGarrisonLevels
        ? QbFunc::formatChecked(
            row(kOfferRow), { name, roleName, mainLevel, note, cost.points1, cost.points2 })
        : QbFunc::formatChecked(
            row(kStrongGarrisonRow), { name, roleName, mainLevel, note, cost.points1, cost.points2, name });
    showCityQuestion(text, true, callback, true, 50, 51, kMargin);
}

// Tag 1 accepts and fetches the garrison. Tags from 100 carry a quiz answer, so 102 reports answer
// 2. Anything else, a null node included, closes the question and frees the scene; the first two
// leave it locked because a request follows.
void QbMyHome::popAskCityWarCallback(platform::Node* node)
{
    const int tag = node ? node->getTag() : 0;
    if (tag == 1) {
        toGetEnemyTeamDataCity();
        return;
    }
    if (tag >= 100) {
        m_send_count = 0;
        getHttpAnswerWrong(1, tag - 100);
        return;
    }
    m_pop_msg = false;
    setMenuEnabled(true);
}

// The old opponents are cleared before the request goes out. Clearing them after the reply was
// applied could throw away the team that had just arrived.
void QbMyHome::toGetEnemyTeamData()
{
    p_showInfo(kEnemyTeam.statusRow);
    clearBossData();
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
    // These two become fields 13 and 14. The city request goes without them, since its OpponentId
    // already names the city.
    body.add(m_city_no).add(QbFunc::getGInt(IntSlot::AttackFactor));
    // The fee is copied into the handler because m_fee can change before the reply comes;
    // clearFeeSent then learns which amounts this request carried.
    HomeExchange::send(kEnemyTeam, body, this, [this, sent = m_fee](const ExchangeReply& reply) {
        if (!sceneTakesReply(*this, reply))
            return;
        // The fields are applied only when the exchange succeeded. A good reply whose fields
        // cannot be applied still counts as not ready and ends in the failure popup.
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
    HomeExchange::send(
        kEnemyTeamCity, enemyTeamBody(m_fee), this, [this, sent = m_fee](const ExchangeReply& reply) {
            if (!sceneTakesReply(*this, reply))
                return;
            const bool ready
                = reply.ok() && applyEnemyTeamFields(EnemyTeamKind::City, reply.fields, m_city_no).applied;
            p_hideInfo();
            if (ready) {
                for (int item : { 0, 5 })
                    resetHeader(item);
                // The city comes from the slot askCityWar filled before the request, as the reply
                // handler has no city number of its own.
                toBattleCity(QbFunc::getGInt(IntSlot::BattleCity));
            } else {
                showExchangePopup(true, reply.failureText(kEnemyTeamCity),
                    &QbMyHome::popButtonCallbackEnemyTeamDataCity, 10, kFailureTag);
            }
            clearFeeSent(sent);
        });
}

// Runs only after a failed fetch. After a good one the battle holds the lock and endBattle
// releases it.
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

void QbMyHome::scheduledGetEnemyTeamData(float)
{
    toGetEnemyTeamData();
}

// True means the fight was chosen and m_fee holds its costs, so the caller can go on to the
// request. Any other tag or a null node turns the menus back on and leaves m_fee untouched.
bool QbMyHome::takeFightChoice(platform::Node* node, int fightTag)
{
    m_pop_msg = false;
    if (!node || node->getTag() != fightTag) {
        setMenuEnabled(true);
        return false;
    }
    // The screen chose an army to fight at the costs it put into slots 64 and 65.
    m_fee = { QbFunc::getGInt(IntSlot::OpponentCostMoney), QbFunc::getGInt(IntSlot::OpponentCostSeconds) };
    return true;
}
