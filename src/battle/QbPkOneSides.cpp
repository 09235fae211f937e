// The duel's sides: the player's fighters, the enemy team from its record, skill lists, start snapshots.
#include "battle/BattleFigures.h"
#include "battle/BattleRows.h"
#include "battle/QbPkOne.h"
#include "core/CsvUtil.h"
#include "core/FieldList.h"
#include "core/PopMsgLayer.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/Saturate.h"
#include "core/Slots.h"
#include "model/GlobalArrays.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"

namespace {

// Builds both sides of a duel as hidden figures and picks who stands first on each. The enemy path
// walks the record at m_nBossIndex, fills per-place arrays that share one index with the figures,
// then composes the battle title. Each side ends by setting its current fighter and refilling its
// skill list from that fighter, so the pointer has to be set before the list. Boss and city duels
// share the enemy path and differ only in where the names come from.
constexpr int kFigureZ = 6;
// A figure's tag is its side's base plus its place: place 2 is 3002 for the player and 4002 for
// the enemy.
constexpr int kTagPlayerFigure = 3000;
constexpr int kTagEnemyFigure = 4000;
// Enemy lists leave out the skills that never beat, cure the side or clear the adjusts.
const std::vector<int> kEnemyExcluded { 6, 103, 201 };

} // namespace

// Null when the index lies outside the loaded records or the entry there is empty, so callers test
// the result first.
QbBossData* QbPkOne::bossRecord() const
{
    return m_nBossIndex >= 0 && m_nBossIndex < static_cast<int>(G_aBossData.size())
        ? G_aBossData[static_cast<std::size_t>(m_nBossIndex)].get()
        : nullptr;
}

void QbPkOne::initPlayer()
{
    // Target numbers 1 to 68 in online mode 4 become codes 1001 to 1068, so target 5 gives 1005;
    // every other case uses code 1.
    const int code = m_nOnline == 4 && m_nTargetNo >= 1 && m_nTargetNo <= 68 ? 1000 + m_nTargetNo : 1;
    const int vipGrade = m_nOnline == 2 || m_nOnline == 4 ? m_nOppValue1 : -1;
    m_nPlayerIndex = -1;
    for (int place = 0; place < kPlaces; ++place) {
        // Reset before the null check below, so a place without a figure starts at zero too.
        m_aAttackNum[static_cast<std::size_t>(place)] = 0;
        PlayerV2* figure = makePlayerFigure(place, code, vipGrade, kTagPlayerFigure + place, kFigureZ);
        if (figure == nullptr)
            continue;
        // The first figure with at least 1 HP becomes the current one; if there is none the index
        // stays -1.
        if (m_nPlayerIndex < 0 && figure->m_nHp >= 1)
            m_nPlayerIndex = place;
        figure->setPosition(m_aPos[0]);
        figure->setDirection(RoleV2::kDirRight);
        figure->idle();
        figure->setVisible(false);
        m_aPlayer[static_cast<std::size_t>(place)] = figure;
    }
    m_pPlayer = playerAt(m_nPlayerIndex);
    initSkillArrayPlayer();
}

void QbPkOne::initEnemyBoss()
{
    initEnemyMembers(false);
}

void QbPkOne::initEnemyCity()
{
    initEnemyMembers(true);
}

// The four reward and greeting arrays are emptied before the record is looked up, so a missing
// record leaves no values from an earlier enemy, and nothing after that point runs.
void QbPkOne::initEnemyMembers(bool city)
{
    m_aEnemyExp = {};
    m_aEnemyFame = {};
    m_aEnemySurrend = {};
    m_aEnemyHello = {};
    QbBossData* boss = bossRecord();
    if (boss == nullptr)
        return;
    const int language = QbFunc::getGInt(IntSlot::Language);
    const int nameColumn = language == 1 ? 2 : language == 2 ? 49 : 50;
    // Counts only the members in use, so figures stay packed: with slots 0 and 2 filled, slot 2
    // takes place 0 and slot 0 takes place 1.
    int i = 0;
    // The record's first member fights last.
    for (int slot : { 1, 2, 3, 4, 0 }) {
        const QbBossData::Member& m = boss->m_aMember[slot];
        if (m.m_nRoleRow < 1)
            continue;
        const auto at = static_cast<std::size_t>(i);
        loadRoleBmp(QbFunc::GetBmpNo(m.m_nRoleRow));
        m_aEnemyExp[at] = m.m_nExpReward;
        m_aEnemyFame[at] = m.m_nFameReward;
        m_aEnemySurrend[at] = battle::recodeSurrender(m.m_nSurrender, m_nVipLevel);
        m_nEnemyHeadNum += QbFunc::getHeadNum(m.m_nRoleLevel);
        m_aEnemyHello[at] = m.m_sCaption;
        initSkillListEnemy(i, m.m_sSkillList);
        initContractMoneyEnemy(i, m.m_sContractMoney);
        PlayerV2* figure = PlayerV2::create();
        // The same grade initPlayer passes outside online modes 2 and 4.
        figure->m_nVipGrade = -1;
        figure->setTag(kTagEnemyFigure + i);
        addChild(figure, kFigureZ);
        figure->setDataEnemy(m.m_nRoleRow, m.m_nRoleLevel, true);
        figure->setCallbackFunc(this, &QbPkOne::roleActionEnd);
        if (city) {
            CsvUtil* csv = QbFunc::getCsv();
            figure->setName(csv ? csv->get(m.m_nRoleRow, nameColumn, QbFunc::getEnvFileName(2)).c_str() : "");
        } else {
            figure->setName(m.m_sRoleName.c_str());
        }
        // A negative stored value means it is derived from the reward: 100 experience gives 100 *
        // 708 / 10 = 7080, and 100 fame gives 3380 below. The LL factor makes the product 64-bit,
        // so a large reward is clamped to int and does not overflow first.
        figure->plusExp(
            m.m_nRoleExp >= 0 ? m.m_nRoleExp : saturateToInt(m_aEnemyExp[at] * 708LL / 10), false);
        figure->plusMingSheng(
            m.m_nRoleFame >= 0 ? m.m_nRoleFame : saturateToInt(m_aEnemyFame[at] * 338LL / 10));
        figure->setScaleNormal();
        figure->setAnchorPoint({ 1, 0 });
        figure->setPosition(m_aPos[3]);
        figure->setDirection(RoleV2::kDirLeft);
        figure->idle();
        figure->setVisible(false);
        m_aEnemy[at] = figure;
        m_nEnemyNum = i + 1;
        ++i;
    }
    m_nBossValue1 = boss->m_nValue5;
    m_nBossValue2 = boss->m_nValue6;
    const std::string army = shQbEvn.getStringForKey(QbFunc::G_nFmMode != 0 ? "ARMY_HOMENAME" : "ARMY_NAME");
    // Both names come from outside (the server's team record, the player's own entry).
    m_sBattleTitle = QbFunc::formatChecked(QbFunc::getDataEnv(battle::kNpcTitleRow),
        { PopMsgLayer::escapeXmlText(army), PopMsgLayer::escapeXmlText(boss->m_sTeamName) });
    m_sBattleTitle2 = m_sBattleTitle;
    // m_nEnemyIndex is read here but not set, so it must already name the place that fights first.
    m_pEnemy = enemyAt(m_nEnemyIndex);
    initSkillArrayEnemy();
}

// Text such as "3-7-12" appends 3, 7 and 12 to the place's list; empty text adds nothing.
void QbPkOne::initSkillListEnemy(int i, const std::string& text)
{
    if (i < 0 || i >= kPlaces || text.empty())
        return;
    const FieldList pieces(text, '-', FieldList::EmptyLast::Drop);
    for (std::size_t k = 0; k < pieces.size(); ++k)
        m_aEnemySkillList[static_cast<std::size_t>(i)].push_back(pieces.number(k));
}

void QbPkOne::initContractMoneyEnemy(int i, const std::string& text)
{
    if (i < 0 || i >= kPlaces || text.empty())
        return;
    const FieldList pieces(text, '-', FieldList::EmptyLast::Drop);
    // Stops after three amounts; with fewer, the remaining entries keep their values.
    for (std::size_t k = 0; k < pieces.size() && k < 3; ++k)
        m_aContractMoney[static_cast<std::size_t>(i)][k] = pieces.number(k);
}

void QbPkOne::clearSkillArrayPlayer()
{
    m_aSkillPlayer.clear();
    // The selection refers to the list just emptied, so it goes back to -1 with it.
    m_nPlayerSkill = -1;
}

void QbPkOne::clearSkillArrayEnemy()
{
    m_aSkillEnemy.clear();
    m_nEnemySkill = -1;
    m_nEnemySkillOrder = -1;
}

// Without a current fighter the list stays empty and nothing is selected.
void QbPkOne::initSkillArrayPlayer()
{
    clearSkillArrayPlayer();
    if (m_pPlayer)
        battle::fillSkillList(
            m_aSkillPlayer, *m_pPlayer, false, kEnemyExcluded, battle::EnemySkillOrder::KindRow);
}

void QbPkOne::initSkillArrayEnemy()
{
    clearSkillArrayEnemy();
    // Numbered by the kind's rows: the enemy's fixed order names skills by their row among the kind's.
    if (m_pEnemy)
        battle::fillSkillList(
            m_aSkillEnemy, *m_pEnemy, true, kEnemyExcluded, battle::EnemySkillOrder::KindRow);
}

void QbPkOne::initCanningValue()
{
    m_sAbilitySum = QbFunc::getAllAblitySumString();
    // Left empty unless ARMY_P20 is non-zero.
    m_sRoleDataTxt = shQbEvn.getIntegerForKey("ARMY_P20") != 0 ? QbFunc::getAllRoleDataTxt() : std::string();
}
