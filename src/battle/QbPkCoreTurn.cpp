// The battle core's turn parts by name: the order's sort, the step barrier and its ends, living roles, the
// info, order and target marks, the enemy's skill choice, reach.
#include "battle/QbPkCore.h"
#include "model/QbFuncRecords.h"
#include "screens/ScreenParts.h"

#include <algorithm>

namespace {

// Answers the questions of a turn: who still stands, when a step is finished, which skill an enemy
// uses and how far a blow reaches. The methods that end a step call report with the actor and the
// method to run next, and setActionStartInSameTime must set the expected count before they do.
// Enemy choices are kept by slot in m_anEnemySkill and m_anEnemyTarget, with -1 for none. Menus
// are switched together with their items, and a null menu is passed over.
void setMenuEnabled(platform::Menu* menu, bool on)
{
    if (menu) {
        screens::setItemsEnabled(menu, on);
        menu->setEnabled(on);
    }
}

// The skill kind a role's class prefers: -2 any kind but 2, -1 any kind, else that kind.
int preferredKind(int roleClass)
{
    // Among skills of kinds 1, 2 and 3, class 2 accepts 1 and 3, class 3 only 2, class 4 only 3,
    // and any other class all of them.
    switch (roleClass) {
    case 2:
        return -2;
    case 3:
        return 2;
    case 4:
        return 3;
    default:
        return -1;
    }
}

bool kindFits(int preferred, int kind)
{
    return preferred == -1 || (preferred == -2 ? kind != 2 : kind == preferred);
}

} // namespace

bool QbPkCore::compare_AttackSpeed(const battle::AttackSpeed& a, const battle::AttackSpeed& b)
{
    return battle::compare_AttackSpeed(a, b);
}

// Wipes the marks of those who reported in the step before, so it belongs ahead of the new step's
// first report.
void QbPkCore::setActionStartInSameTime(int n)
{
    m_anDone = {};
    m_nExpected = n;
}

// Attack and defence name the same follow-up, halfADEnd1, so it does not matter which of the two
// ends last.
void QbPkCore::attackEnd1(int actor)
{
    report(actor, &QbPkCore::halfADEnd1);
}

void QbPkCore::defenceEnd1(int actor)
{
    report(actor, &QbPkCore::halfADEnd1);
}

void QbPkCore::hitEnd1(int actor)
{
    report(actor, &QbPkCore::calDamage1);
}

void QbPkCore::hitEnd2(int actor)
{
    report(actor, &QbPkCore::calDamage1);
}

// Only the actor counts here; the other two arguments are ignored. Like both hit ends, it leads to
// calDamage1.
void QbPkCore::moveBackToBattlePosEnd(int, int actor, int)
{
    report(actor, &QbPkCore::calDamage1);
}

void QbPkCore::halfAttackEnd1(int)
{
    oneRoleFight();
}

bool QbPkCore::isAllDeadPlayer() const
{
    return getFirstLiveRole(0) < 0;
}

bool QbPkCore::isAllDeadEnemy() const
{
    return getFirstLiveRole(1) < 0;
}

// Returns the lowest living slot or -1, and both isAllDead tests rest on that -1.
int QbPkCore::getFirstLiveRole(int side) const
{
    const int count = side == 0 ? kPlayerSlots : enemySlots();
    for (int slot = 0; slot < count; ++slot) {
        if (side == 0 ? isPlayerAlive(slot) : isEnemyAlive(slot))
            return slot;
    }
    return -1;
}

// Looks downwards from the slot below the given one and falls back to the side's first living
// role. With 1 and 3 alive, slot 3 gives 1, and slot 1, having nobody below, gives 1 itself. A
// slot beyond the side starts at its last place, and -1 means that nobody lives.
int QbPkCore::getPreLiveRole(int side, int slot) const
{
    auto alive = [this, side](int s) { return side == 0 ? isPlayerAlive(s) : isEnemyAlive(s); };
    if (slot == 0 && alive(0))
        return 0;
    const int count = side == 0 ? kPlayerSlots : enemySlots();
    for (int lower = std::min(slot, count) - 1; lower >= 0; --lower) {
        if (alive(lower))
            return lower;
    }
    return getFirstLiveRole(side);
}

void QbPkCore::clearDeadRole()
{
    for (const battle::AttackSpeed& entry : m_aFightOrder) {
        // An entry of neither side ends the filled part of the order, so nothing after it is
        // looked at.
        if (entry.side != 0 && entry.side != 1)
            break;
        PlayerV2* figure = entry.side == 0 ? playerAt(entry.slot) : enemyAt(entry.slot);
        // The figure is hidden, not removed, so its slot and its place in the order stay valid.
        if (figure != nullptr && figure->m_nHp < 1)
            figure->setVisible(false);
    }
}

void QbPkCore::setInfoMenuEnabled(bool on)
{
    setMenuEnabled(m_playerInfoMenu.get(), on);
}

void QbPkCore::setInfoMenusEnabled(bool enabled)
{
    setInfoMenuEnabled(enabled);
    setMenuEnabled(m_enemyInfoMenu.get(), enabled);
}

void QbPkCore::showOrderSprite(bool show)
{
    if (m_orderFrame)
        m_orderFrame->setVisible(show);
}

void QbPkCore::setAttackTargetShow(bool show)
{
    if (m_targetMenu)
        m_targetMenu->setVisible(show);
}

int QbPkCore::getEnemyAttackSkill(int slot)
{
    if (!isEnemyAlive(slot) || enemySkills(slot).empty())
        return -1;
    // An enemy with no listed skill ids falls back to the order of its skill list.
    return enemySkillIds(slot).empty() ? getEnemyAttackSkillByCsvOrder(slot)
                                       : getEnemyAttackSkillByListOrder(slot, m_traits.skillListMode);
}

int QbPkCore::getEnemyAttackSkillByCsvOrder(int slot) const
{
    const PlayerV2* enemy = enemyAt(slot);
    if (enemy == nullptr)
        return 0;
    std::vector<int> costs;
    for (const auto& skill : enemySkills(slot))
        costs.push_back(skill->m_nMpCost);
    // The costs stand in the order of the skill list, so a position in them is a skill index. The
    // slot's last choice goes in as well; setOneEnemyAttackSkill stores the new one only after
    // this returns.
    return battle::skillByCsvOrder(costs, enemy->m_nMp, m_anEnemySkill[static_cast<std::size_t>(slot)]);
}

int QbPkCore::getEnemyAttackSkillByListOrder(int slot, int mode)
{
    const PlayerV2* enemy = enemyAt(slot);
    if (enemy == nullptr)
        return 0;
    std::vector<int> costs;
    std::vector<int> numbers;
    // Both lists are filled in one pass, so entry i in each describes the same skill.
    for (const auto& skill : enemySkills(slot)) {
        costs.push_back(skill->m_nMpCost);
        numbers.push_back(skill->m_nOrder);
    }
    // The cursor belongs to the slot, so each enemy keeps its own place in its list;
    // initEnemyArray and clearEnemySide set it back to 0.
    return battle::skillByListOrder(numbers, costs, enemy->m_nMp, enemySkillIds(slot),
        m_anEnemySkillCursor[static_cast<std::size_t>(slot)], mode);
}

void QbPkCore::setOneEnemyAttackSkill(int slot)
{
    if (slot < 0 || slot >= enemySlots())
        return;
    // An enemy without a skill does not act: no index into an empty list is ever kept.
    const int skill = getEnemyAttackSkill(slot);
    m_anEnemySkill[static_cast<std::size_t>(slot)] = skill;
    m_anEnemyTarget[static_cast<std::size_t>(slot)] = skill < 0 ? -1 : getTargetByTactics(true);
}

int QbPkCore::enemyTargetChoice(int slot) const
{
    return slot >= 0 && slot < enemySlots() ? m_anEnemyTarget[static_cast<std::size_t>(slot)] : -1;
}

void QbPkCore::setOneEnemyAttackSkill2(int slot)
{
    if (slot < 0 || slot >= enemySlots())
        return;
    // These are references, so the assignments below write straight into the slot's entries.
    auto& skill = m_anEnemySkill[static_cast<std::size_t>(slot)];
    auto& target = m_anEnemyTarget[static_cast<std::size_t>(slot)];
    const auto& skills = enemySkills(slot);
    if (!isEnemyAlive(slot) || skills.empty()) {
        skill = -1;
        target = -1;
        return;
    }
    const PlayerV2& enemy = *enemyAt(slot);
    const int preferred = preferredKind(QbFunc::getRoleKind(enemy.m_nKind));
    // Index 0 stands unless the search finds a skill that is both affordable and of a fitting
    // kind. The search starts at the end, so later skills win: with costs 5, 10 and 20, 12 MP and
    // all kinds fitting, the choice is 1.
    skill = 0;
    for (int i = static_cast<int>(skills.size()) - 1; i >= 0; --i) {
        const QbSkill& s = *skills[static_cast<std::size_t>(i)];
        if (s.m_nMpCost <= enemy.m_nMp && kindFits(preferred, s.m_nType)) {
            skill = i;
            break;
        }
    }
    target = getTargetByTactics(true);
}

int QbPkCore::getAttackAreaPower(int slot, int side, int target) const
{
    const QbSkill* skill = chosenSkill(side == 0 ? 0 : 1, slot);
    if (skill == nullptr)
        return 0;
    return battle::reachCode(skill->m_nType, slot, target, side == 0 ? enemySlots() : kPlayerSlots);
}

// Gives one value for a target within the other side, or both as front times ten plus rear when
// the target is outside it. A class 1 role gives 12 from the front row and 24 from the back. Class
// 3 with kind 2 gives 11 from either row.
int QbPkCore::getAttackAreaPowerOld(int slot, int side, int target) const
{
    const bool player = side == 0;
    const QbSkill* skill = chosenSkill(player ? 0 : 1, slot);
    const PlayerV2* role = player ? playerAt(slot) : enemyAt(slot);
    if (skill == nullptr || role == nullptr)
        return 0;
    const int roleClass = QbFunc::getRoleKind(role->m_nKind);
    const int kind = skill->m_nType;
    const bool back = battle::isBackRow(slot);
    int front = back ? 2 : 1;
    int rear = back ? 4 : 2;
    if ((roleClass == 3 && kind == 2) || (roleClass == 4 && kind == 3)) {
        front = 1;
        rear = 1;
    } else if (kind == 2 && roleClass != 1 && roleClass != 3 && roleClass != 4) {
        front = 1;
        rear = back ? 2 : 1;
    }
    const int targetSlots = player ? enemySlots() : kPlayerSlots;
    if (target >= 0 && target < targetSlots)
        return battle::isBackRow(target) ? rear : front;
    return 10 * front + rear;
}

// Adds one for each of the two that stands in the back row, so the distance runs from 1 to 3.
int QbPkCore::getAttackDistance(int a, int b)
{
    return 1 + (battle::isBackRow(a) ? 1 : 0) + (battle::isBackRow(b) ? 1 : 0);
}

// Doubles with each step: distances 1, 2 and 3 give 1, 2 and 4, and anything below 1 gives 0. The
// shift stops at 30 so that the result still fits an int.
int QbPkCore::getAttackPowerByDistance(int n)
{
    return n < 1 ? 0 : 1 << std::min(n - 1, 30);
}

// Two front slots give 1, a front and a back one 2, two back ones 4, the same values
// getAttackAreaPowerOld starts from.
int QbPkCore::getAttackPowerByPos(int a, int b)
{
    return getAttackPowerByDistance(getAttackDistance(a, b));
}
