// The battle core's set-up: slot positions, the player's side, skill lists, effects, order prompt and banner.
#include "battle/BattleFigures.h"
#include "battle/BattleRows.h"
#include "battle/QbPkCore.h"
#include "core/CsvUtil.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "model/GlobalArrays.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"
#include "screens/ScreenParts.h"

namespace {

// Prepares the battle: empties the slot arrays of both sides, sets the player's positions and
// figures, fills skill lists and makes the order frame and point marks. The arrays run in
// parallel, so a figure, its skills, its chosen skill, its target and its greeting share one slot
// index, with -1 for no choice. placeEnemy puts a single enemy into its slot and clearEnemySide
// empties that side again. Player figures need the positions first, and skill lists need the
// figures.
constexpr int kFigureZ = 6;

} // namespace

void QbPkCore::initParts()
{
    // The order matters: the arrays are emptied before anything fills them, and initPos runs
    // before initPlayer reads the positions.
    initArray();
    initPos();
    initPlayer();
    initEnemies();
    initCanningValue();

    platform::Menu* menu = platform::Menu::create();
    // At zero, the positions of the menu's items count from the layer's own origin.
    menu->setPosition(0, 0);
    setMenuButton(menu);
    createMenu();
    createBtn();
    initOrderInfo();
    initSkillName();
    // Read once here and reused by showTurnInfo on each turn.
    m_sTurnFormat = QbFunc::getDataEnv(battle::kTurnFormatRow);
}

void QbPkCore::initArray()
{
    initPlayerArray();
    initEnemyArray();
}

void QbPkCore::initPos()
{
    // The front row nearer the centre, its middle slot nearest; the back row 62 further out.
    const platform::Vec2 centre = QbFunc::getCenterDesion();
    // With the centre at (400, 240), yc is 193. Slots 0 to 2 then stand at (288, 270), (300, 193)
    // and (288, 116), and slots 3 and 4 at (226, 231.5) and (226, 154.5), between the front ones
    // in height.
    const float yc = centre.y - 47;
    m_aptPlayer = { platform::Vec2(centre.x - 112, yc + 77), platform::Vec2(centre.x - 100, yc),
        platform::Vec2(centre.x - 112, yc - 77), platform::Vec2(centre.x - 174, yc + 38.5f),
        platform::Vec2(centre.x - 174, yc - 38.5f) };
}

void QbPkCore::initCanningValue()
{
    m_sAbilitySum = QbFunc::getAllAblitySumString();
    // The full role data is gathered only when the stored value is not 0; otherwise the text is
    // made empty, so nothing older stays in it.
    m_sAllRoleData = shQbEvn.getIntegerForKey("ARMY_P20") != 0 ? QbFunc::getAllRoleDataTxt() : std::string();
}

void QbPkCore::initPlayerArray()
{
    for (std::size_t i = 0; i < kPlayerSlots; ++i) {
        // This drops the slot's reference only and does not take a figure out of the scene, as
        // clearEnemySide does.
        m_apPlayer[i].reset();
        m_aPlayerSkills[i].clear();
        m_anSkillPage[i] = -1;
        m_asPlayerHello[i].clear();
        m_anPlayerSkill[i] = -1;
        m_anPlayerTarget[i] = -1;
    }
    m_asSpcGroupMsg[0].clear();
}

void QbPkCore::initEnemyArray()
{
    for (std::size_t i = 0; i < kMaxEnemySlots; ++i) {
        m_apEnemy[i].reset();
        m_aEnemySkills[i].clear();
        m_asEnemyHello[i].clear();
        m_anEnemyValue1[i] = 0;
        m_anEnemyValue2[i] = 0;
        m_anEnemySkill[i] = -1;
        m_anEnemyTarget[i] = -1;
        m_aEnemySkillIds[i].clear();
        m_anEnemySkillCursor[i] = 0;
    }
    m_asSpcGroupMsg[1].clear();
}

platform::Vec2 QbPkCore::playerPosition(int slot) const
{
    // A slot outside the formation gives the zero point, not an error.
    return slot >= 0 && slot < kPlayerSlots ? m_aptPlayer[static_cast<std::size_t>(slot)] : platform::Vec2();
}

void QbPkCore::initEff()
{
    // Smaller, and shown only while it plays.
    initEffects(0.7f, true, 15);
}

void QbPkCore::initOrderInfo()
{
    makeFramedLabel("orderframe.png", { 0.5f, 1.0f }, QbFunc::topCenterDesion(), m_orderFrame, m_orderLabel);
    // Each frame name is paired with the address of its member, so one loop sets up both marks. A
    // frame that cannot be found leaves its mark null and the other unaffected.
    for (auto [frame, mark] :
        { std::pair { "pointframe_b.png", &m_pointBig }, std::pair { "pointframe.png", &m_pointSmall } }) {
        *mark = QbFunc::getSpriteFromSpriteFrameCache(frame);
        if (!*mark)
            continue;
        (*mark)->setAnchorPoint({ 0.5f, 0.5f });
        (*mark)->setVisible(false);
        addChild(mark->get(), 3);
    }
}

void QbPkCore::initPlayer()
{
    const int code = playerListCode();
    const int language = QbFunc::getGInt(IntSlot::Language);
    const int helloColumn = language == 1 ? 43 : language == 2 ? 45 : 47;
    for (int slot = 0; slot < kPlayerSlots; ++slot) {
        PlayerV2* figure
            = makePlayerFigure(slot, code, m_nPlayerCritical, kTagPlayerFigure + slot, kFigureZ + slot);
        if (figure == nullptr)
            continue;
        // The first living figure becomes the current one, and only while none is chosen. With
        // slot 0 empty, slot 1 at 0 HP and slot 2 alive, the result is 2.
        if (m_nPlayerNow < 0 && figure->m_nHp > 0)
            m_nPlayerNow = slot;
        // The role with ID 1 takes its greeting from a text row; the others are looked up in the
        // table by m_nOldID, in the column of the language.
        m_asPlayerHello[static_cast<std::size_t>(slot)] = QbFunc::shownText(figure->m_nID == 1
                ? QbFunc::getDataEnv(battle::kMainRoleHelloRow)
                : QbFunc::getCsv()->get(figure->m_nOldID, helloColumn, QbFunc::getEnvFileName(2)));
        figure->setPosition(m_aptPlayer[static_cast<std::size_t>(slot)]);
        figure->m_nFigureKind = 3;
        figure->idle();
        figure->setVisible(true);
        m_apPlayer[static_cast<std::size_t>(slot)] = figure;
    }
    // Comes after the loop, because the lists are filled from the figures stored in the slots.
    initSkillArrayPlayerA();
}

void QbPkCore::initSkillArrayPlayerA()
{
    for (int slot = 0; slot < kPlayerSlots; ++slot)
        initSkillArrayPlayer(slot);
}

void QbPkCore::initSkillArrayEnemyA()
{
    for (int slot = 0; slot < enemySlots(); ++slot)
        initSkillArrayEnemy(slot);
}

void QbPkCore::initSkillArrayPlayer(int slot)
{
    PlayerV2* figure = playerAt(slot);
    if (figure == nullptr)
        return;
    clearSkillArrayPlayer(slot);
    battle::fillSkillList(m_aPlayerSkills[static_cast<std::size_t>(slot)], *figure, false,
        m_traits.enemyExcludedKinds, battle::EnemySkillOrder::ListPosition);
}

void QbPkCore::initSkillArrayEnemy(int slot)
{
    PlayerV2* figure = enemyAt(slot);
    if (figure == nullptr)
        return;
    clearSkillArrayEnemy(slot);
    // Numbered down the list: the list-order modes walk the list itself.
    battle::fillSkillList(m_aEnemySkills[static_cast<std::size_t>(slot)], *figure, true,
        m_traits.enemyExcludedKinds, battle::EnemySkillOrder::ListPosition);
}

// The list and the chosen index are cleared together, as an index kept from the old list would
// point past the end of the empty one.
void QbPkCore::clearSkillArrayPlayer(int slot)
{
    if (slot < 0 || slot >= kPlayerSlots)
        return;
    m_aPlayerSkills[static_cast<std::size_t>(slot)].clear();
    m_anPlayerSkill[static_cast<std::size_t>(slot)] = -1;
}

// Goes by the figure, not by the range alone: an enemy slot without a figure is left as it is.
void QbPkCore::clearSkillArrayEnemy(int slot)
{
    if (enemyAt(slot) == nullptr)
        return;
    m_aEnemySkills[static_cast<std::size_t>(slot)].clear();
    m_anEnemySkill[static_cast<std::size_t>(slot)] = -1;
}

void QbPkCore::clearSkillArrayPlayerAll()
{
    for (int slot = 0; slot < kPlayerSlots; ++slot)
        clearSkillArrayPlayer(slot);
}

void QbPkCore::clearSkillArrayEnemyAll()
{
    for (int slot = 0; slot < enemySlots(); ++slot)
        clearSkillArrayEnemy(slot);
}

void QbPkCore::placeEnemy(int slot, PlayerV2* figure, int tag)
{
    if (figure == nullptr || slot < 0 || slot >= enemySlots())
        return;
    // A second role for the same place replaces the first, which leaves the scene.
    if (PlayerV2* earlier = enemyAt(slot))
        earlier->removeFromParent();
    figure->setTag(tag);
    // A node can have one parent only, so a figure already in the scene is not added again. If the
    // same figure is placed twice in its slot, it was detached just above and is added afresh.
    // Higher slots are drawn over lower ones.
    if (figure->getParent() == nullptr)
        addChild(figure, kFigureZ + slot);
    figure->setCallbackFunc(this, &QbPkCore::roleActionEnd);
    figure->setScaleNormal();
    figure->setAnchorPoint({ 1, 0 });
    figure->setPosition(enemyPosition(slot));
    figure->m_nFigureKind = 2;
    figure->idle();
    figure->setVisible(true);
    m_apEnemy[static_cast<std::size_t>(slot)] = figure;
}

void QbPkCore::clearEnemySide()
{
    // Runs over the largest possible number of slots, not enemySlots(), so nothing remains from a
    // team with more places.
    for (std::size_t i = 0; i < kMaxEnemySlots; ++i) {
        // The figure leaves the scene while the slot still points to it; after the reset it could
        // no longer be reached from here.
        if (m_apEnemy[i])
            m_apEnemy[i]->removeFromParent();
        m_apEnemy[i].reset();
        m_anEnemyValue1[i] = 0;
        m_anEnemyValue2[i] = 0;
        m_anSurrender[i] = -2;
        m_anEnemyVip[i] = 0;
        m_asEnemyHello[i].clear();
        m_aEnemySkills[i].clear();
        m_aEnemySkillIds[i].clear();
        m_anEnemySkill[i] = -1;
        m_anEnemyTarget[i] = -1;
        m_anEnemySkillCursor[i] = 0;
    }
    m_lnExpTotal = 0;
    m_lnFameTotal = 0;
}

battle::FighterStats QbPkCore::statsOf(const PlayerV2& figure, int slot, int skillIndex) const
{
    battle::FighterStats stats = battle::figureStats(figure, slot, skillIndex);
    // Where the battle's traits have no second critical, its value is set to 0 whatever the figure
    // carries.
    if (!m_traits.secondCritical)
        stats.critical2 = 0;
    return stats;
}
