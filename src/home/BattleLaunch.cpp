// The battle launch table, planned from the records and slots before anything changes.
#include "home/BattleLaunch.h"

#include "core/QbFunc.h"
#include "core/Slots.h"
#include "model/GlobalArrays.h"
#include "model/QbBossData.h"
#include "model/QbFuncRecords.h"
#include "model/QbRoleData.h"

namespace {

// Pads the number with zeros to three digits: 7 gives "bb007.png".
std::string groundPicture(int number)
{
    return QbFunc::QbFormat("bb%03d.png", number);
}

// The fighters the battle will take: the fight team, or a city's attackers when slot 59 names one.
bool hasLivingFighter(int battleCity)
{
    // City 0 stands for the army's own fight team, where a result of 0 or more counts as a living
    // fighter.
    if (battleCity == 0)
        return QbFunc::getLiveFightRole() >= 0;
    if (battleCity < 1 || battleCity > static_cast<int>(kCityListCount))
        return false;
    // A city's attackers are listed under code 1000 plus the city number, so city 12 reads 1012.
    // Null entries, IDs below 1 and roles with no hit points left don't count.
    for (const auto& role : QbFunc::getRoleListByCode(1000 + battleCity))
        if (role && role->getValueByNo(QbRoleData::kID) >= 1 && role->m_nHp != 0)
            return true;
    return false;
}

const QbBossData* bossAt(int index)
{
    // The result is null both for an index outside the list and for an empty entry, so the caller
    // needs just one check. Negative values are ruled out before the cast to an unsigned index.
    return index >= 0 && index < static_cast<int>(G_aBossData.size())
        ? G_aBossData[static_cast<std::size_t>(index)].get()
        : nullptr;
}

// Keeps layer and battleKind in step for the boss, city and user battles; Camp sets its own pair.
void chooseLayer(BattleLaunch& plan, bool army)
{
    plan.layer = army ? BattleLayerKind::Army : BattleLayerKind::Duel;
    plan.battleKind = army ? 5 : 4;
}

} // namespace

// Fills in and returns a plan without writing to any slot itself. A missing opponent returns at
// once with only refusalRow set.
BattleLaunch planBattleLaunch(BattleLaunchKind kind, int index, int area, int visitedCity)
{
    BattleLaunch plan;
    int battleCity = QbFunc::getGInt(IntSlot::BattleCity);
    switch (kind) {
    case BattleLaunchKind::Npc: {
        const QbBossData* boss = bossAt(index);
        if (!boss) {
            plan.refusalRow = kNoOpponentRow;
            return plan;
        }
        chooseLayer(plan, boss->m_nArmyBattle != 0);
        plan.onlineMode = 3;
        plan.background = groundPicture(boss->m_nBackground);
        plan.bossIndex = index;
        plan.homeArea = area;
        plan.vanish = boss->m_nHideOnWin;
        // An NPC fights the army's own team, never a city war's attack list left in slot 59.
        plan.battleCitySlot = 0;
        // The plan's slot value isn't in the slot yet, so the local copy is cleared too; otherwise
        // the fighter check below would look at the old city's attackers.
        battleCity = 0;
        break;
    }
    case BattleLaunchKind::City:
    case BattleLaunchKind::User:
        if (G_aBossData.empty()) {
            plan.refusalRow = kNoOpponentRow;
            return plan;
        }
        chooseLayer(plan, QbFunc::getGInt(IntSlot::ArmyBattle) != 0);
        plan.background = groundPicture(QbFunc::getGInt(IntSlot::BattleBackground));
        if (kind == BattleLaunchKind::City) {
            plan.onlineMode = 1;
            plan.opponentNo = index;
        } else {
            // With a visited city of 7, a User battle gets mode 4 and opponent 7; with 0 it gets
            // mode 2 and opponent 0.
            plan.onlineMode = visitedCity != 0 ? 4 : 2;
            plan.opponentNo = visitedCity;
            plan.withOpponentText = true;
        }
        break;
    case BattleLaunchKind::Camp:
        // The first team is read for its background below, so both an empty list and a null first
        // entry must be refused here.
        if (G_aTeamData.empty() || !G_aTeamData.front()) {
            plan.refusalRow = kNoOpponentRow;
            return plan;
        }
        plan.layer = BattleLayerKind::Camp;
        plan.battleKind = 6;
        plan.onlineMode = 5;
        plan.background = groundPicture(G_aTeamData.front()->m_nBackground);
        plan.opponentNo = visitedCity;
        plan.withOpponentText = true;
        plan.vanish = -1;
        plan.battleCitySlot = visitedCity;
        // The fighter check must use the same city that the plan will store, not the one now in
        // the slot.
        battleCity = visitedCity;
        break;
    }
    // This comes last because each kind may change battleCity. A refusal here leaves the other
    // fields filled, so refusalRow is what tells a refused plan apart.
    if (!hasLivingFighter(battleCity))
        plan.refusalRow = kNoLivingFighterRow;
    return plan;
}
