// The home scene's figure touches and clicks, the boss checks and dialogues, the battle launches and their
// ends.
#include "battle/QbPk2All.h"
#include "battle/QbPkAll.h"
#include "battle/QbPkOne.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "home/BattleLaunch.h"
#include "home/QbMyHome.h"
#include "model/GlobalArrays.h"
#include "model/PlayerV2.h"
#include "model/QbFuncRecords.h"

namespace {

constexpr int kNoRolesRow = 185;
constexpr int kNoFighterRow = 1201;
constexpr int kGuardTalkRow = 1268;
constexpr int kBattleZ = 30;
constexpr int kNoBattle = 1;

enum CloseTag { kBossBeforeBattle = 2000, kBossRefusal = 2001, kGuardTalk = 2002, kSecondRoleFirst = 2003 };

// Service figures open their action list instead of fighting: (area, role id) to list number;
// role id 0 stands for any figure of the area.
struct ServiceList {
    int area;
    int roleId;
    int listNumber;
};
constexpr ServiceList kServiceLists[] = { { 7, 16, 2007 }, { 20, 17, 2020 }, { 21, 26, 2021 },
    { 22, 20, 2022 }, { 24, 21, 2024 }, { 25, 0, 2025 }, { 39, 29, 2039 } };

int serviceListNumber(int area, int roleId)
{
    for (const ServiceList& row : kServiceLists)
        if (row.area == area && (row.roleId == 0 || row.roleId == roleId))
            return row.listNumber;
    return 0;
}

bool contains(const PlayerV2* figure, platform::Vec2 point)
{
    return figure && figure->isVisible() && figure->getBoundingBox().containsPoint(point);
}

} // namespace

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

void QbMyHome::bossBattle(int index)
{
    m_sel_role = index;
    PlayerV2* figure = bossFigure(index);
    if (!figure)
        return;
    const int heads = QbFunc::getTotalHeadNum(G_aRoleData, m_now_scene == 25);
    const std::string& talkText = G_aBossData[static_cast<std::size_t>(index)]->m_sTalkMsg;
    int row = 0;
    int closeTag = kBossBeforeBattle;
    if (heads <= 0) {
        row = kNoRolesRow;
        closeTag = kBossRefusal;
    } else if (QbFunc::getLiveFightRole() < 0) {
        row = kNoFighterRow;
        closeTag = kBossRefusal;
    } else if (m_now_scene == 13) {
        row = kGuardTalkRow;
        closeTag = kGuardTalk;
    } else if (talkText.empty()) {
        toBattleNpc(index);
        return;
    }
    setMenuEnabled(false);
    m_pop_msg = true;
    talk(figure, row > 0 ? QbFunc::getDataEnv(row).c_str() : talkText.c_str(), closeTag);
}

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

void QbMyHome::toBattleCamp()
{
    const BattleLaunch plan = planBattleLaunch(BattleLaunchKind::Camp, 0, m_now_scene, m_city_no);
    startBattle(plan, &QbMyHome::popBattleCampAllCallBack, &QbMyHome::popBattleCampAllCallBack);
}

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
    m_pop_msg = true;
    if (plan.vanish >= 0)
        m_boss_vanish = plan.vanish;
    addChild(layer, kBattleZ);
    return true;
}

platform::Layer* QbMyHome::makeBattleLayer(const BattleLaunch& plan,
    void (QbMyHome::*armyEnd)(platform::Node*), void (QbMyHome::*duelEnd)(platform::Node*))
{
    const std::string opponentText
        = plan.withOpponentText ? QbFunc::getGString(StringSlot::OpponentText) : "";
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
    QbFunc::setGInt(IntSlot::BattleKind, kNoBattle);
    return nullptr;
}

void QbMyHome::endBattle(platform::Node* node, bool mayVanish)
{
    m_pop_msg = false;
    if (mayVanish && node && node->getTag() == 8 && m_boss_vanish == 1 && m_sel_role >= 0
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
