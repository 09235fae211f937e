// The army battle: its side values, enemy set-up by mode, the online opponent and its opening texts.
#include "battle/QbPkAll.h"

#include "battle/BattleRows.h"
#include "battle/OnlineOpponent.h"
#include "core/FieldList.h"
#include "core/GlobalState.h"
#include "core/QbBattleState.h"
#include "core/QbFunc.h"
#include "core/Saturate.h"
#include "core/Slots.h"
#include "model/GlobalArrays.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"

namespace {

// Prepares an army battle up to the greetings: the movement points, the values of both sides, the
// enemy figures and the opening texts. The mode in m_nOnline picks the source of the enemies:
// modes 1 and 3 read the boss record at m_nBossIndex, modes 2 and 4 the opponent's team text, and
// other modes place nobody. Both ways fill the same slot-indexed arrays, so the core need not know
// where a figure came from. The mode must be set before init, which already reads it, while the
// boss index must be set after init, which puts it back to -1.
constexpr int kOnlineTitleRow = 1271;
constexpr int kCityDefenceTitleRow = 248;
constexpr int kDefaultEnemyType = 4;
// The movement points' distances from the design area's left edge, all 120 above its bottom:
// the player's entry, battle and hand points, then the enemy's.
constexpr std::array<float, 6> kMoveX { 0, 192, 288, 708, 528, 456 };

} // namespace

int QbPkAll::m_nOnline = 0;
// An alias, not a copy: the constructor hands the core the same integer, so a write through either
// name moves the one battle state.
int& QbPkAll::m_nBattleState = QbBattleState::m_nPkAllState;

namespace {

// The one reset of all globals takes the battle back to its mode at program start.
[[maybe_unused]] const bool kGlobalsReset = registerGlobalReset([] { QbPkAll::m_nOnline = 0; });

} // namespace

QbPkAll::QbPkAll()
    : QbPkCore(QbBattleState::m_nPkAllState)
{
}

QbPkAll* QbPkAll::create()
{
    return platform::createAutoreleased<QbPkAll>();
}

QbPkAll* QbPkAll::create(const char* picture)
{
    QbPkAll* battle = create();
    if (battle != nullptr)
        battle->setSpriteBackGround(backgroundSprite(picture));
    return battle;
}

bool QbPkAll::init()
{
    // With -1 bossRecord returns null, so a battle whose caller sets no index has no team record.
    m_nBossIndex = -1;
    m_nHomeArea = -1;
    m_nOpponentNo = -1;
    m_nVipLevel = QbFunc::getVipLevel();
    const platform::Vec2 corner = QbFunc::leftBottomDesion();
    // Adds each offset to the corner of the design area: the enemy's entry, index 3, lies 708 to
    // the right of it and 120 above.
    for (std::size_t i = 0; i < m_aptMove.size(); ++i)
        m_aptMove[i] = { corner.x + kMoveX[i], corner.y + 120 };
    return QbPkCore::init();
}

void QbPkAll::initArray()
{
    QbPkCore::initArray();
    // Both sides' closeness values: kept with the sides, read by no rule.
    setFriendShipPlayer();
    setFriendShipEnemy();
}

void QbPkAll::setFriendShipPlayer()
{
    // The closeness values are numbered from 1, the array from 0: value 1 goes to index 0, value 6
    // to index 5.
    for (int i = 1; i <= 6; ++i)
        m_anFriendShipPlayer[static_cast<std::size_t>(i - 1)] = QbFunc::Fu_getCloseValue(i);
}

void QbPkAll::setFriendShipEnemy()
{
    const FieldList pieces(QbFunc::getGString(StringSlot::EnemyCloseness), '_');
    for (std::size_t i = 0; i < m_anFriendShipEnemy.size(); ++i)
        m_anFriendShipEnemy[i] = pieces.number(i);
}

// Runs from QbPkCore::init, so the int slots read here must be filled before the battle is
// created.
void QbPkAll::initQunO()
{
    m_nDamagePlus = QbFunc::getGInt(IntSlot::DamageBonusPercent);
    m_nPlayerCritical = QbFunc::getGInt(IntSlot::PlayerCritical);
    m_nEnemyCritical = QbFunc::getGInt(IntSlot::EnemyCritical);
    m_nCityDefence = QbFunc::getGInt(IntSlot::CityDefence);
    // Integer halving, so a defence of 25 becomes 12. enemyInfoTitle later shows this halved
    // value.
    if (m_nOnline == 4)
        m_nCityDefence /= 2;
}

platform::Vec2 QbPkAll::enemyPosition(int slot) const
{
    const platform::Vec2 centre = QbFunc::getCenterDesion();
    const float yc = centre.y - 47;
    switch (slot) {
    case 0:
        return { centre.x + 100, yc + 77 };
    case 1:
        return { centre.x + 88, yc };
    case 2:
        return { centre.x + 100, yc - 77 };
    case 3:
        return { centre.x + 162, yc + 38.5f };
    default:
        return { centre.x + 162, yc - 38.5f };
    }
}

// Null for an index outside the table and for an empty entry in it, so callers have one test for a
// missing record.
QbBossData* QbPkAll::bossRecord() const
{
    return m_nBossIndex >= 0 && m_nBossIndex < static_cast<int>(G_aBossData.size())
        ? G_aBossData[static_cast<std::size_t>(m_nBossIndex)].get()
        : nullptr;
}

void QbPkAll::initEnemies()
{
    switch (m_nOnline) {
    case 1:
        initEnemyCity();
        break;
    case 3:
        initEnemyBoss();
        break;
    case 2:
    case 4:
        initEnemyOnline();
        break;
    default:
        break;
    }
}

void QbPkAll::initEnemyBoss()
{
    initEnemyTeam(false);
}

void QbPkAll::initEnemyCity()
{
    initEnemyTeam(true);
}

void QbPkAll::initEnemyTeam(bool city)
{
    // Zeroed ahead of the record test, so a missing record leaves no totals behind.
    m_lnExpTotal = 0;
    m_lnFameTotal = 0;
    QbBossData* boss = bossRecord();
    if (boss == nullptr)
        return;
    int slot = 0;
    // The slot counts only the members kept, which closes gaps: if member 2 has no role row,
    // members 1, 3, 4 and 0 take slots 0, 1, 2 and 3.
    for (int member : { 1, 2, 3, 4, 0 }) {
        const QbBossData::Member& m = boss->m_aMember[member];
        if (m.m_nRoleRow < 1)
            continue;
        loadRoleBmp(QbFunc::GetBmpNo(m.m_nRoleRow));
        m_anEnemyValue1[static_cast<std::size_t>(slot)] = m.m_nSurrender;
        m_anEnemyValue2[static_cast<std::size_t>(slot)] = m.m_nExpReward;
        m_anSurrender[static_cast<std::size_t>(slot)] = -2;
        // Adds up over the team with a saturating sum. The total goes into the report request and
        // into applying its reply.
        m_nHeadTotal = addSaturated(m_nHeadTotal, QbFunc::getHeadNum(m.m_nRoleLevel));
        m_asEnemyHello[static_cast<std::size_t>(slot)] = m.m_sCaption;
        PlayerV2* figure = PlayerV2::create();
        figure->m_nVipGrade = -1;
        figure->setDataEnemy(m.m_nRoleRow, m.m_nRoleLevel, true);
        if (city) {
            figure->setName(QbFunc::getRoleNameFormCSV(m.m_nRoleRow, nullptr, nullptr, nullptr).c_str());
            // A member without its own experience or fame takes it from its two values.
            figure->plusExp(
                m.m_nRoleExp >= 0 ? m.m_nRoleExp : saturateToInt(m.m_nSurrender * 708LL / 10), false);
            // The test is for negative values, so a stored 0 counts as the member's own. With
            // m_nRoleExp and m_nRoleFame both -1, an m_nSurrender of 50 gives 50 * 708 / 10 = 3540
            // experience, and an m_nExpReward of 20 gives 20 * 338 / 10 = 676 fame. The LL factors
            // widen the products before they are brought back into int range.
            figure->plusMingSheng(
                m.m_nRoleFame >= 0 ? m.m_nRoleFame : saturateToInt(m.m_nExpReward * 338LL / 10));
        } else {
            figure->setName(m.m_sRoleName.c_str());
        }
        placeEnemy(slot, figure, kTagEnemyFigure + slot);
        // Init left -1 here, so the first member placed becomes the current enemy, and its caption
        // is the greeting in enemyHello.
        if (m_nEnemyNow < 0)
            m_nEnemyNow = slot;
        ++slot;
    }
    m_nEnemyTactic = boss->m_nTactic;
    // These totals hold only until the report is answered; an applied reply replaces both.
    m_lnExpTotal = boss->m_nValue5;
    m_lnFameTotal = boss->m_nValue6;
    const std::string title = titleWithArmy(battle::kNpcTitleRow, boss->m_sTitle);
    m_asTitle = { title, title };
    initSkillArrayEnemyA();
}

void QbPkAll::initEnemyOnline()
{
    // Empties the side before the opponent's figures go in.
    clearEnemySide();
    const std::string opponentName = QbFunc::getGString(StringSlot::OpponentName);
    int highest = -1;
    for (const battle::OnlineEnemy& enemy :
        battle::readOnlineOpponent(QbFunc::getGString(StringSlot::OpponentTeam))) {
        PlayerV2* figure = PlayerV2::create();
        const bool full = enemy.form == battle::OnlineEnemy::Form::Full;
        int picture = 0;
        int level = enemy.level;
        // The role's sheet goes into the frame cache before its sprite is built from it.
        if (full) {
            // A full record brings its own picture and level, so both are read back from the
            // figure; the level is needed for the head count below.
            figure->setDataEnemyFromRoleData(enemy.record.get(), false);
            picture = figure->m_nBmp;
            level = figure->m_nLevel;
            loadRoleBmp(picture);
            figure->setSprite();
        } else {
            // The default form carries no usable type and takes type 4. Of the two forms handled
            // here, only the short one brings a name to set.
            const int type
                = enemy.form == battle::OnlineEnemy::Form::Default ? kDefaultEnemyType : enemy.type;
            picture = QbFunc::GetBmpNo(type);
            loadRoleBmp(picture);
            figure->setDataEnemy(type, level, true);
            if (enemy.form == battle::OnlineEnemy::Form::Short)
                figure->setName(enemy.name.c_str());
        }
        // Values, skill ids and figure share the slot named by the entry, while the figure's tag
        // counts by the entry's section.
        const auto slot = static_cast<std::size_t>(enemy.slot);
        m_anEnemyValue1[slot] = enemy.value1;
        m_anEnemyValue2[slot] = enemy.value2;
        m_anEnemyVip[slot] = enemy.vipMark;
        if (full) {
            auto& ids = m_aEnemySkillIds[slot];
            ids.insert(ids.end(), enemy.skillIds.begin(), enemy.skillIds.end());
        }
        highest = std::max(highest, enemy.slot);
        m_nHeadTotal = addSaturated(m_nHeadTotal, QbFunc::getHeadNum(level));
        // Full records take the enemy critical value as their grade, which initQunO has read
        // during init.
        figure->m_nVipGrade = full ? m_nEnemyCritical : -1;
        figure->setVipFlag(enemy.vipMark, false);
        placeEnemy(enemy.slot, figure, kTagEnemyFigure + enemy.section);
    }
    m_lnExpTotal = 0;
    m_lnFameTotal = 0;
    for (int i = 0; i < 4; ++i)
        m_anReport[static_cast<std::size_t>(i)] = 0;
    // The figures do not need the record; here it only supplies the tactic. The report does need
    // it, as its request takes the title from there.
    if (QbBossData* boss = bossRecord())
        m_nEnemyTactic = boss->m_nTactic;
    const std::string title = titleWithArmy(kOnlineTitleRow, opponentName);
    m_asTitle = { title, title };
    // The highest slot filled becomes the current enemy, unlike the team set-up, which takes the
    // first. It stays -1 when the text yields nobody.
    m_nEnemyNow = highest;
    initSkillArrayEnemyA();
}

// Both set-ups store the same title in both entries, so either choice shows the same text.
std::string QbPkAll::introText() const
{
    return m_nOnline == 2 || m_nOnline == 4 ? m_asTitle[0] : m_asTitle[1];
}

// Against another player the last living enemy speaks the record's message; otherwise the current
// enemy speaks its own caption. With m_nEnemyNow at -1 enemyAt gives null, so the caption array is
// not read at that index.
void QbPkAll::enemyHello()
{
    PlayerV2* speaker = nullptr;
    std::string text;
    if (m_nOnline == 2 || m_nOnline == 4) {
        speaker = enemyAt(findLastAliveEnemy());
        if (QbBossData* boss = bossRecord())
            text = boss->m_sTalkMsg;
    } else {
        speaker = enemyAt(m_nEnemyNow);
        if (speaker)
            text = m_asEnemyHello[static_cast<std::size_t>(m_nEnemyNow)];
    }
    // Nobody or nothing to greet with: the opening goes on at once.
    if (!talk(speaker, text))
        battleState() = 11;
}

// Only modes 2 and 4 have a title, each from its own row, both filled with the defence value that
// initQunO prepared.
std::string QbPkAll::enemyInfoTitle() const
{
    if (m_nOnline != 2 && m_nOnline != 4)
        return {};
    const int row = m_nOnline == 4 ? kCityDefenceTitleRow : battle::kDefenceTitleRow;
    return QbFunc::formatChecked(QbFunc::getDataEnv(row), { m_nCityDefence });
}
