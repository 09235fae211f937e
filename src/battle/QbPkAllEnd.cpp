// The army battle beside its flow: the report of one kind, the surrender check and list, a newly reached
// skill, the entry and exit moves.
#include "battle/BattleFigures.h"
#include "battle/BattleRows.h"
#include "battle/QbPkAll.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"

namespace {

// Indexes of the movement points.
constexpr std::size_t kPlayerEntry = 0;
// Indexes into m_aptMove, which init fills. Indexes 2 and 5, the hand points, are not used by the
// moves here.
constexpr std::size_t kPlayerBattle = 1;
constexpr std::size_t kEnemyEntry = 3;
constexpr std::size_t kEnemyBattle = 4;

} // namespace

// Keeps the order of endBattle, status first. Without a team record sendReportOf calls
// showReportFailure at once, and its p_hideInfo must not run before the status line is up.
void QbPkAll::endingBattle(battle::ReportKind kind)
{
    showReportStatus();
    sendReportOf(kind);
}

void QbPkAll::endingBattleOnline()
{
    endingBattle(battle::ReportKind::Online);
}

void QbPkAll::endingBattleNpc()
{
    endingBattle(battle::ReportKind::Npc);
}

void QbPkAll::endingBattleCity()
{
    endingBattle(battle::ReportKind::City);
}

int QbPkAll::chkSurrender()
{
    PlayerV2* player = playerAt(m_nPlayerNow);
    PlayerV2* enemy = enemyAt(m_nEnemyNow);
    // enemyAt gives null outside the slot range, so passing this test also makes m_nEnemyNow a
    // valid index into m_anSurrender.
    if (player == nullptr || enemy == nullptr)
        return 0;
    battle::ArmySurrenderCheck check;
    check.totalRoles = shQbEvn.getIntegerForKey("AM_TOTALROLE");
    check.vipLevel = m_nVipLevel;
    check.checkValue = m_nSurrendCheck;
    check.value = m_anSurrender[static_cast<std::size_t>(m_nEnemyNow)];
    check.playerFame = player->m_nMingSheng;
    check.enemyFame = enemy->m_nMingSheng;
    check.playerHp = player->m_nHp;
    check.enemyHp = enemy->m_nHp;
    check.enemyMaxHp = enemy->m_nMaxHp;
    const int result = battle::armySurrender(check);
    if (result == 1)
        addToSurrendList(enemy->m_nID);
    return result;
}

// Ids are appended in the order they come, without a check for repeats: 12 and then 7 give "12_7".
void QbPkAll::addToSurrendList(int id)
{
    if (m_nOnline == 0)
        return;
    m_sSurrendList += (m_sSurrendList.empty() ? "" : "_") + std::to_string(id);
}

// Looks only at the skill kind of the current player figure; the levels are the caller's and need
// not match the figure's own.
std::string QbPkAll::getNewSkill(int oldLevel, int newLevel) const
{
    const PlayerV2* figure = playerAt(m_nPlayerNow);
    return figure ? battle::newSkillName(figure->m_nSkillKind, oldLevel, newLevel) : std::string();
}

void QbPkAll::moveToFirstPos(int slot)
{
    PlayerV2* figure = playerAt(slot);
    if (figure == nullptr || (m_nTurn == 1 && !m_bEntryMove))
        return;
    const platform::Vec2 to = m_aptMove[kPlayerEntry];
    battle::walkAndFace(*figure, to, RoleV2::kDirRight, battle::FigureStep::WalkOff);
}

void QbPkAll::moveToBattlePos(int slot, int side)
{
    const bool enemySide = side != 0;
    PlayerV2* figure = enemySide ? enemyAt(slot) : playerAt(slot);
    if (figure == nullptr || (!enemySide && m_nTurn == 1 && !m_bEntryMove))
        return;
    // The player's battle point is 192 from the design area's left edge and the enemy's 528, so
    // facing right and left turns them towards each other.
    const platform::Vec2 to = m_aptMove[enemySide ? kEnemyBattle : kPlayerBattle];
    battle::walkAndFace(*figure, to, enemySide ? RoleV2::kDirLeft : RoleV2::kDirRight,
        enemySide ? battle::FigureStep::EnemyWalkIn : battle::FigureStep::PlayerWalkIn);
}

void QbPkAll::roleGetIn(int slot, int side)
{
    if (PlayerV2* figure = side != 0 ? enemyAt(slot) : playerAt(slot)) {
        // A jump, not a walk: the player's side appears at offset 0, the enemy's at 708.
        figure->setPosition(m_aptMove[side != 0 ? kEnemyEntry : kPlayerEntry]);
        figure->setVisible(true);
    }
}

// Only hides the figure. Its place and hit points stay, so it still counts as living.
void QbPkAll::roleGetOut(int slot, int side)
{
    if (PlayerV2* figure = side != 0 ? enemyAt(slot) : playerAt(slot))
        figure->setVisible(false);
}

void QbPkAll::initMsg()
{
    m_sTurnFormat = QbFunc::getDataEnv(battle::kTurnFormatRow);
}
