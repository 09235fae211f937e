// The camp battle: traits, side values, camp teams and their succession, target selectors, opening texts.
#include "battle/QbPk2All.h"

#include "battle/BattleRows.h"
#include "battle/CampLineUp.h"
#include "core/GlobalState.h"
#include "core/QbBattleState.h"
#include "core/QbFunc.h"
#include "core/Saturate.h"
#include "core/Slots.h"
#include "model/GlobalArrays.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"

#include <climits>

namespace {

constexpr int kTitleRow = 260;

QbPkCore::Traits campTraits()
{
    QbPkCore::Traits traits;
    traits.enemySlots = 6;
    traits.tacticHpMax = INT_MAX;
    traits.skillListMode = 2;
    traits.secondCritical = false;
    traits.effectBelowOneEnds = true;
    traits.adBanner = false;
    traits.tacticsOnBattleValues = true;
    traits.kindWordColoured = false;
    traits.enemyBackRowLowered = false;
    traits.skillLineAnchorY = 0.5f;
    return traits;
}

} // namespace

int QbPk2All::m_nOnline = 0;
// Another name for the same int that the constructor hands to the core, so a write through either
// is seen by both.
int& QbPk2All::m_nBattleState = QbBattleState::m_nPk2AllState;

namespace {

// The one reset of all globals takes the battle back to its mode at program start.
[[maybe_unused]] const bool kGlobalsReset = registerGlobalReset([] { QbPk2All::m_nOnline = 0; });

} // namespace

QbPk2All::QbPk2All()
    : QbPkCore(QbBattleState::m_nPk2AllState)
{
    // Set in the constructor so that the traits are in place before init() runs the core's setup.
    m_traits = campTraits();
}

QbPk2All* QbPk2All::create()
{
    return platform::createAutoreleased<QbPk2All>();
}

QbPk2All* QbPk2All::create(const char* file)
{
    QbPk2All* battle = create();
    if (battle != nullptr)
        battle->setSpriteBackGround(backgroundSprite(file));
    return battle;
}

bool QbPk2All::init()
{
    // Cleared before the core's init, so that nothing set during it is wiped afterwards.
    m_nCampTeam = 0;
    m_sBattleTitle.clear();
    return QbPkCore::init();
}

void QbPk2All::initQunO()
{
    // The camp battle reads the two enemy-team values the other way round from the army battle.
    m_nDamagePlus = QbFunc::getGInt(IntSlot::PlayerCritical);
    m_nPlayerCritical = QbFunc::getGInt(IntSlot::DamageBonusPercent);
    // Stays 0 until initEnemyCamp puts in the value of the team taking the field.
    m_nCityDefence = 0;
}

// Two columns of three: the front one at c with its middle place 12 further left, the back one 62
// to the right with its outer places drawn 20 toward the middle. For a centre of (480, 320), slot
// 0 stands at (580, 350) and slot 3 at (642, 330). The default takes slot 5 and any other number.
platform::Vec2 QbPk2All::enemyPosition(int slot) const
{
    const platform::Vec2 centre = QbFunc::getCenterDesion();
    const float c = centre.x + 100;
    const float d = centre.y - 47;
    const float e = d + 77;
    const float f = d - 77;
    switch (slot) {
    case 0:
        return { c, e };
    case 1:
        return { c - 12, d };
    case 2:
        return { c, f };
    case 3:
        return { c + 62, e - 20 };
    case 4:
        return { c + 62, d };
    default:
        return { c + 62, f + 20 };
    }
}

// The pointer is borrowed, as G_aTeamData keeps ownership. An index outside the list gives null,
// which callers must test.
QbTeam* QbPk2All::teamAt(int i)
{
    return i >= 0 && i < static_cast<int>(G_aTeamData.size()) ? G_aTeamData[static_cast<std::size_t>(i)].get()
                                                              : nullptr;
}

bool QbPk2All::teamCanFight(int i)
{
    const QbTeam* team = teamAt(i);
    return team != nullptr && !battle::campEnemies(*team).empty();
}

// Counts every later team, also those nextTeam would pass over: with three teams and the first in
// the field it gives 2.
int QbPk2All::getLastEnemyTeam() const
{
    return static_cast<int>(G_aTeamData.size()) - 1 - m_nCampTeam;
}

void QbPk2All::initEnemyArray()
{
    QbPkCore::initEnemyArray();
    setFriendShipEnemy();
}

void QbPk2All::initEnemies()
{
    initEnemyCamp(0);
}

void QbPk2All::clearEnemyArray()
{
    clearEnemySide();
    setFriendShipEnemy();
}

void QbPk2All::setFriendShipEnemy()
{
    QbFunc::setGString(StringSlot::EnemyCloseness, "");
}

// The current team, the totals and the current enemy are reset before the team is looked up, so a
// missing team leaves no current enemy. It does not remove figures already standing;
// setNextEnemyTeam calls clearEnemyArray first.
void QbPk2All::initEnemyCamp(int i)
{
    m_nCampTeam = i;
    m_lnExpTotal = 0;
    m_lnFameTotal = 0;
    m_nEnemyNow = -1;
    QbTeam* team = teamAt(i);
    if (team == nullptr)
        return;
    for (battle::CampEnemy& enemy : battle::campEnemies(*team)) {
        const auto place = static_cast<std::size_t>(enemy.place);
        loadRoleBmp(enemy.picture);
        // Added to the running total, which is not reset here as experience and fame are, so it
        // carries on from team to team. The sum saturates instead of overflowing.
        m_nHeadTotal = addSaturated(m_nHeadTotal, QbFunc::getHeadNum(enemy.level));
        m_asEnemyHello[place] = team->m_sName;
        PlayerV2* figure = PlayerV2::create();
        figure->m_nVipGrade = -1;
        // The skin's picture is kept: the role table only fills a picture still at 0.
        figure->m_nBmp = enemy.picture;
        figure->setDataEnemy(enemy.roleRow, enemy.level, true);
        // The list belongs to this loop alone, so its skill numbers can be moved out; they must
        // not be read from enemy after this.
        m_aEnemySkillIds[place] = std::move(enemy.skillNumbers);
        placeEnemy(enemy.place, figure, kTagEnemyFigure + enemy.place);
        // The first enemy in list order becomes the current one, whatever its place.
        if (m_nEnemyNow < 0)
            m_nEnemyNow = enemy.place;
    }
    m_nCityDefence = team->m_nValue3;
    m_nEnemyTactic = team->m_nTactic;
    m_sBattleTitle = titleWithArmy(kTitleRow, QbFunc::getGString(StringSlot::OpponentTitle));
    initSkillArrayEnemyA();
}

int QbPk2All::nextTeam() const
{
    // A team with nobody to fight counts as beaten: the next one that has someone comes in.
    for (int next = m_nCampTeam + 1; next < static_cast<int>(G_aTeamData.size()); ++next) {
        if (teamCanFight(next))
            return next;
    }
    return -1;
}

// Swaps the fallen team for the next one. The player side is tidied and healed first, then the old
// enemies go before the new ones are built, and the info menu is rebuilt last so that it shows the
// new team's values.
void QbPk2All::setNextEnemyTeam()
{
    // Looked up while m_nCampTeam still names the fallen team, because initEnemyCamp moves it on.
    // A result of 0 or more also means teamAt(next) is not null, which the background line relies
    // on.
    const int next = nextTeam();
    if (next < 0)
        return;
    setPointFrameInBattle(false);
    clearDeadRole();
    autoBackHp();
    updateProfileAll(0);
    setBackGround(battle::campBackground(*teamAt(next)).c_str());
    m_nPlayerNow = getFirstLiveRole(0);
    setSkillToBtn();
    // Must come before initEnemyCamp, or it would clear the figures just built.
    clearEnemyArray();
    initEnemyCamp(next);
    resetEnemyInfoMenu();
    showSkillBtn(false, false);
    setInfoMenusEnabled(true);
    // Set before the greeting starts. If talk has nothing to show and returns false, the state
    // moves to 9 at once, so the battle does not wait for a speech that never ends.
    battleState() = 8;
    const int speaker = findLastAlivePlayer();
    // findLastAlivePlayer may find nobody; the max keeps the text index from going negative in
    // that case.
    if (!talk(playerAt(speaker), m_asPlayerHello[static_cast<std::size_t>(std::max(speaker, 0))]))
        battleState() = 9;
}

void QbPk2All::enemyHello()
{
    const int speaker = findLastAliveEnemy();
    // The figure is tested first and the text is read only when there is one, so a speaker of -1
    // never becomes an index.
    PlayerV2* figure = enemyAt(speaker);
    // Nobody or nothing to greet with: the opening goes on at once.
    if (figure == nullptr || !talk(figure, m_asEnemyHello[static_cast<std::size_t>(speaker)]))
        battleState() = 11;
}

// This selector and the eight after it differ only in the code they pass to targetOfTactic, the
// rule the enemies use themselves. The numbers must therefore match the tactic codes carried by
// the camp teams.
int QbPk2All::getMinHpRole(bool frontFirst) const
{
    return targetOfTactic(0, frontFirst);
}

int QbPk2All::getMaxRoleSpeed(bool frontFirst) const
{
    return targetOfTactic(1, frontFirst);
}

int QbPk2All::getMaxRoleAttack(bool frontFirst) const
{
    return targetOfTactic(2, frontFirst);
}

int QbPk2All::getMaxRoleFar(bool frontFirst) const
{
    return targetOfTactic(3, frontFirst);
}

int QbPk2All::getMaxRoleCe(bool frontFirst) const
{
    return targetOfTactic(4, frontFirst);
}

int QbPk2All::getMaxRoleLuck(bool frontFirst) const
{
    return targetOfTactic(5, frontFirst);
}

int QbPk2All::getMinRoleDef(bool frontFirst) const
{
    return targetOfTactic(6, frontFirst);
}

int QbPk2All::getMinRoleFarDef(bool frontFirst) const
{
    return targetOfTactic(7, frontFirst);
}

int QbPk2All::getMinRoleCeDef(bool frontFirst) const
{
    return targetOfTactic(8, frontFirst);
}

std::string QbPk2All::enemyInfoTitle() const
{
    // Built anew on each call from the current defence value, so it follows the team that
    // initEnemyCamp last brought in.
    return QbFunc::formatChecked(QbFunc::getDataEnv(battle::kDefenceTitleRow), { m_nCityDefence });
}
