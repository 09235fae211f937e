// The battle core's fight: turn order, one step's wind-up, attack and defence, effects, hit and result, turn
// end.
#include "battle/BattleFigures.h"
#include "battle/QbPkCore.h"
#include "core/QbFunc.h"
#include "core/Saturate.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"

#include <algorithm>
#include <vector>

using battle::FigureStep;
using battle::scriptKind;
using battle::ScriptStep;
using battle::stepTag;

// Closes the order phase before anything moves, so a late tap on a skill button is ignored by
// selectRoleTrick. From here each half runs as a chain of callbacks: preHalfAttack picks the pair,
// startHalfAttack winds up, oneRoleFight plays attack and defence, halfADEnd1 plays effects and
// the hit, and calDamage1 books the result.
void QbPkCore::startFight()
{
    showInfoButtons(false);
    setInfoMenusEnabled(false);
    m_bOrderPhase = false;
    // With the trait set, turns 1, 2, 4 and 5 show the banner, while turns 0, 3 and 6 do not.
    if (m_traits.adBanner && m_nTurn % 3 != 0)
        QbFunc::showAdBanner();
    setAllMenuVisible(false);
    // The order must be built before continueFight, because m_nOrderNow is an index into
    // m_aFightOrder. By now both sides' skills have to be chosen, since their speed bonus counts.
    setFightOrder();
    // The first role that can act opens the turn; one that cannot (no skill) is passed over.
    m_nOrderNow = -1;
    continueFight();
}

// Both lists are indexed by slot, so dead figures keep their place as default entries instead of
// being left out. The player list has a fixed length, while the enemy list follows enemySlots().
void QbPkCore::setFightOrder()
{
    // Battle speed plus the chosen skill's speed value, held within the int range.
    auto speedOf = [this](int side, int slot) -> battle::SpeedEntry {
        const bool alive = side == 0 ? isPlayerAlive(slot) : isEnemyAlive(slot);
        if (!alive)
            return {};
        const PlayerV2* role = side == 0 ? playerAt(slot) : enemyAt(slot);
        const QbSkill* skill = chosenSkill(side, slot);
        // A battle speed of 120 with a skill bonus of 30 enters the order as 150; without a chosen
        // skill the bonus is 0.
        return { true, addSaturated(role->getBattlePower(7), skill ? skill->m_nSpeedPlus : 0) };
    };
    std::array<battle::SpeedEntry, kPlayerSlots> players {};
    std::vector<battle::SpeedEntry> enemies(static_cast<std::size_t>(enemySlots()));
    for (int slot = 0; slot < kPlayerSlots; ++slot)
        players[static_cast<std::size_t>(slot)] = speedOf(0, slot);
    for (int slot = 0; slot < enemySlots(); ++slot)
        enemies[static_cast<std::size_t>(slot)] = speedOf(1, slot);
    m_aFightOrder = battle::fightOrder(players, enemies);
}

// Turns the current order entry into an attacking pair. Both "now" slots and m_bPlayerAttacks must
// be set before the calls at the end, because the skill name, the marks and the wind-up all read
// them to find their figures.
void QbPkCore::preHalfAttack()
{
    if (m_nOrderNow < 0 || m_nOrderNow >= static_cast<int>(m_aFightOrder.size()))
        return;
    const battle::AttackSpeed entry = m_aFightOrder[static_cast<std::size_t>(m_nOrderNow)];
    if (entry.side == 1) {
        // Taken by reference, so a replacement target is stored back. The target was chosen before
        // the fight began and may have fallen in an earlier half.
        auto& target = m_anEnemyTarget[static_cast<std::size_t>(entry.slot)];
        m_nEnemyNow = entry.slot;
        if (!isPlayerAlive(target))
            target = getTargetByTactics(true);
        // No candidate: this enemy does not act in this half.
        if (target < 0) {
            continueFight();
            return;
        }
        m_nPlayerNow = target;
        m_bPlayerAttacks = false;
        *m_state = 29;
        showSkillName(1, m_anEnemySkill[static_cast<std::size_t>(entry.slot)], true);
    } else {
        auto& target = m_anPlayerTarget[static_cast<std::size_t>(entry.slot)];
        m_nPlayerNow = entry.slot;
        // A player's lost target is replaced by the first living enemy, whereas an enemy picks its
        // new one by tactic.
        if (!isEnemyAlive(target))
            target = getFirstLiveRole(1);
        if (target < 0) {
            continueFight();
            return;
        }
        m_nEnemyNow = target;
        m_bPlayerAttacks = true;
        *m_state = 27;
        showSkillName(0, m_anPlayerSkill[static_cast<std::size_t>(entry.slot)], true);
    }
    setPointFrameInBattle(true);
    startHalfAttack();
}

void QbPkCore::setPointFrameInBattle(bool show)
{
    if (!show) {
        for (platform::Sprite* mark : { m_pointBig.get(), m_pointSmall.get() }) {
            if (mark)
                mark->setVisible(false);
        }
        return;
    }
    // The big mark goes to the attacker and the small one to its target, whichever side attacks.
    PlayerV2* actor = m_bPlayerAttacks ? playerAt(m_nPlayerNow) : enemyAt(m_nEnemyNow);
    PlayerV2* target = m_bPlayerAttacks ? enemyAt(m_nEnemyNow) : playerAt(m_nPlayerNow);
    for (auto [mark, figure] :
        { std::pair { m_pointBig.get(), actor }, std::pair { m_pointSmall.get(), target } }) {
        if (mark == nullptr || figure == nullptr)
            continue;
        const platform::Vec2 corner = figure->getLeftBottomPos();
        mark->setPosition(corner.x + 20, corner.y);
        mark->setVisible(true);
    }
}

// The figure and skill list come from the current "now" slots, so these must already point at the
// acting role when a name is shown.
void QbPkCore::showSkillName(int side, int skillIndex, bool show)
{
    showSkillNameOf(side == 0 ? playerAt(m_nPlayerNow) : enemyAt(m_nEnemyNow),
        side == 0 ? playerSkills(m_nPlayerNow) : enemySkills(m_nEnemyNow), side, skillIndex, show);
}

void QbPkCore::startHalfAttack()
{
    PlayerV2* actor = m_bPlayerAttacks ? playerAt(m_nPlayerNow) : enemyAt(m_nEnemyNow);
    if (actor == nullptr)
        return;
    *m_state = m_bPlayerAttacks ? 27 : 29;
    actor->addCombiAction(scriptKind(ScriptStep::WindUp), 0, 0, 0);
    // The tag is how roleActionEnd later learns which figure finished which step, so it has to be
    // set before the action starts. The second argument selects the player's or the enemy's
    // version of the step.
    actor->setCombiTag(stepTag(FigureStep::PlayerWindUp1, m_bPlayerAttacks));
    actor->startCombiAction();
}

// Queues the attack and the matching defence on both figures first and starts them only
// afterwards, so the two animations run side by side. It does nothing when the attacker has no
// chosen skill or either figure is missing.
void QbPkCore::oneRoleFight()
{
    const QbSkill* skill = m_bPlayerAttacks ? chosenSkill(0, m_nPlayerNow) : chosenSkill(1, m_nEnemyNow);
    PlayerV2* player = playerAt(m_nPlayerNow);
    PlayerV2* enemy = enemyAt(m_nEnemyNow);
    if (skill == nullptr || player == nullptr || enemy == nullptr)
        return;
    const int kind = skill->m_nType;
    const int attackEffect = battle::attackEffectKind(kind, skill->m_nEffKind);
    const int defenceEffect = battle::defenceEffectKind(kind, skill->m_nEffKind);
    setActionStartInSameTime(2);
    if (m_bPlayerAttacks) {
        player->addCombiAction(scriptKind(ScriptStep::Attack), 0, 0, attackEffect);
        player->setCombiTag(stepTag(FigureStep::PlayerAttack1));
        enemy->addCombiAction(scriptKind(ScriptStep::Defence), 0, 0, defenceEffect);
        enemy->setCombiTag(stepTag(FigureStep::EnemyDefence1));
    } else {
        enemy->addCombiAction(scriptKind(ScriptStep::Attack), 0, 0, attackEffect);
        enemy->setCombiTag(stepTag(FigureStep::EnemyAttack1));
        player->addCombiAction(scriptKind(ScriptStep::Defence), 0, 0, defenceEffect);
        player->setCombiTag(stepTag(FigureStep::PlayerDefence1));
    }
    player->startCombiAction();
    enemy->startCombiAction();
}

// Starts the target's hit together with the skill's effects, which may play on one or more sides
// depending on the skill kind. The damage waits until the hit and all these effects count as
// ended.
void QbPkCore::halfADEnd1()
{
    const QbSkill* skill = m_bPlayerAttacks ? chosenSkill(0, m_nPlayerNow) : chosenSkill(1, m_nEnemyNow);
    PlayerV2* target = m_bPlayerAttacks ? enemyAt(m_nEnemyNow) : playerAt(m_nPlayerNow);
    if (skill == nullptr || target == nullptr)
        return;
    const int kind = skill->m_nType;
    const int attackerSide = m_bPlayerAttacks ? 0 : 1;
    const std::vector<int> sides = battle::effectSides(kind, attackerSide);
    // One for the target's hit plus one for each effect side; with two sides, three endings are
    // awaited.
    setActionStartInSameTime(1 + static_cast<int>(sides.size()));
    // An effect that cannot play counts as ended; so does one numbered below 1 where the traits
    // say so (the effect sprite would play its stand-in kind instead).
    const bool noEffect = m_traits.effectBelowOneEnds && skill->m_nEffKind < 1;
    for (int side : sides) {
        setEff(side, skill->m_nEffKind);
        QbEffect* effect = m_apEffect[static_cast<std::size_t>(side)].get();
        if (effect != nullptr && !noEffect)
            effect->ShowEff(-1);
        else
            m_anDone[static_cast<std::size_t>(battle::kActorEffectPlayer + side)] = 1;
    }
    // The name is normally hidden by showEffEnd, which will not be reached when no effect plays.
    if (noEffect)
        showSkillName(0, 0, false);
    target->addCombiAction(scriptKind(ScriptStep::Hit), 0, 0, 0);
    target->setCombiTag(stepTag(FigureStep::PlayerHit1, !m_bPlayerAttacks));
    target->startCombiAction();
}

// Places the effect by its number: at the figure's feet, above its head or at its middle. For a
// corner at (100, 50) and a box of 80 by 120, these give (140, 40), (140, 180) and (140, 110).
// Sizes are cut to whole numbers before halving, so a width of 81 gives an offset of 40.
void QbPkCore::setEff(int side, int number)
{
    QbEffect* effect = m_apEffect[static_cast<std::size_t>(side)].get();
    PlayerV2* figure = side == 0 ? playerAt(m_nPlayerNow) : enemyAt(m_nEnemyNow);
    if (effect == nullptr || figure == nullptr)
        return;
    const platform::Vec2 corner = figure->getLeftBottomPos();
    const platform::Rect box = figure->getBoundingBox();
    const int w = static_cast<int>(box.size.width);
    const int h = static_cast<int>(box.size.height);
    switch (number) {
    case 6:
    case 10:
    case 26:
    case 29:
    case 32:
    case 35:
        effect->setAnchorPoint({ 0.5f, 0 });
        effect->setPosition(corner.x + w / 2, corner.y - 10);
        break;
    case 9:
    case 100:
        effect->setAnchorPoint({ 0.5f, 1 });
        effect->setPosition(corner.x + w / 2, corner.y + h + 10);
        break;
    default:
        effect->setAnchorPoint({ 0.5f, 0.5f });
        effect->setPosition(corner.x + w / 2, corner.y + h / 2);
        break;
    }
    // showEffEnd tells the sides apart by these same two values, so both places must change
    // together.
    effect->setShowTag(side == 0 ? 100 : 200);
    effect->setKind(number);
}

// Collects the endings of things that run at the same time and calls the next step once enough
// have come in. A participant's flag is set, not counted up, so reporting twice still counts once.
// The flags are not cleared here, so a further report after the goal is reached calls the next
// step again.
void QbPkCore::report(int participant, void (QbPkCore::*next)())
{
    if (participant < battle::kActorPlayer || participant > battle::kActorEffectEnemy)
        return;
    m_anDone[static_cast<std::size_t>(participant)] = 1;
    int done = 0;
    for (int flag : m_anDone)
        done += flag;
    if (done >= m_nExpected)
        (this->*next)();
}

void QbPkCore::roleActionEnd(platform::Node* node)
{
    if (node == nullptr)
        return;
    const int tag = node->getTag();
    // The thousands digit of the tag names the side: 1 is the player and 2 the enemy. Any other
    // tag is ignored.
    const int participant = tag / 1000 == 1 ? battle::kActorPlayer
        : tag / 1000 == 2                   ? battle::kActorEnemy
                                            : -1;
    if (participant < 0)
        return;
    switch (static_cast<FigureStep>(tag)) {
    case FigureStep::PlayerWindUp1:
    case FigureStep::EnemyWindUp1:
        halfAttackEnd1(participant);
        break;
    case FigureStep::PlayerAttack1:
    case FigureStep::EnemyAttack1:
        attackEnd1(participant);
        break;
    case FigureStep::PlayerDefence1:
    case FigureStep::EnemyDefence1:
        defenceEnd1(participant);
        break;
    case FigureStep::PlayerHit1:
    case FigureStep::EnemyHit1:
        hitEnd1(participant);
        break;
    default:
        break;
    }
}

void QbPkCore::showEffEnd(platform::Node* node)
{
    if (node == nullptr || node->getTag() < 1)
        return;
    showSkillName(0, 0, false);
    if (node->getTag() == 100)
        report(battle::kActorEffectPlayer, &QbPkCore::calDamage1);
    else if (node->getTag() == 200)
        report(battle::kActorEffectEnemy, &QbPkCore::calDamage1);
}

// Books the result of one half: damage, counters, experience, health and magic points. It works
// out the attacker from *m_state, not from m_bPlayerAttacks, and moves 27 to 28 or 29 to 30 at
// once. A second call therefore finds neither starting value and returns, so one hit is not
// charged twice.
void QbPkCore::calDamage1()
{
    const bool playerActs = *m_state == 27;
    if (!playerActs && *m_state != 29)
        return;
    *m_state = playerActs ? 28 : 30;
    PlayerV2* player = playerAt(m_nPlayerNow);
    PlayerV2* enemy = enemyAt(m_nEnemyNow);
    const int attackerSlot = playerActs ? m_nPlayerNow : m_nEnemyNow;
    const int skillIndex = playerActs ? m_anPlayerSkill[static_cast<std::size_t>(m_nPlayerNow)]
                                      : m_anEnemySkill[static_cast<std::size_t>(m_nEnemyNow)];
    const QbSkill* skill = chosenSkill(playerActs ? 0 : 1, attackerSlot);
    // Without both figures and a skill there is nothing to calculate, so the fight moves on
    // instead of stopping in this half.
    if (player == nullptr || enemy == nullptr || skill == nullptr) {
        continueFight();
        return;
    }
    PlayerV2& attacker = playerActs ? *player : *enemy;
    PlayerV2& defender = playerActs ? *enemy : *player;
    const int defenderSlot = playerActs ? m_nEnemyNow : m_nPlayerNow;
    battle::HitContext context;
    context.side = playerActs ? 0 : 1;
    context.bonusPercent = m_nDamagePlus;
    context.cityDefence = m_nCityDefence;
    context.targetSlots = playerActs ? enemySlots() : kPlayerSlots;
    // The defender is passed with skill index -1, since only the attacker uses a skill in this
    // half.
    const battle::HitResult hit
        = battle::calDamage(statsOf(attacker, attackerSlot, skillIndex), statsOf(defender, defenderSlot, -1),
            { skill->m_nPower, skill->m_nHitPlus, skill->m_nCritPlus, skill->m_nType, skill->m_nElement },
            context);

    // Use counters: the skill's uses (player only), attacks made and received by type.
    if (playerActs)
        attacker.plusSkillCount(skillIndex, 1);
    // Each attack type owns a pair of counters, even for attacking and odd for defending: type 0
    // uses 0 and 1, type 2 uses 4 and 5.
    attacker.plusSingleExp(hit.attackType * 2, 1);
    defender.plusSingleExp(hit.attackType * 2 + 1, 1);
    // The player's total grows by one in every booked half, whether the player attacked or was
    // attacked.
    player->plusSingleExpTotal(1);
    applyHitEffect(hit, attacker, defender, context.side);
    showHitWord(hit, attacker, defender);

    const int damage = hit.damage;
    defender.m_nHp = std::max(0, defender.m_nHp - damage);
    // The subtraction is done in a wider type so it cannot overflow, and the result then stops at
    // zero.
    attacker.m_nMp = std::max(0, saturateToInt(static_cast<long long>(attacker.m_nMp) - skill->m_nMpCost));
    updateProfile(playerActs ? 1 : 0);
    // Only player hits of at least 3 damage give experience. A role at full level gains nothing,
    // but the display still appears, showing 0.
    if (playerActs && damage >= 3) {
        const int gained = battle::hitExperience(damage);
        const bool full = attacker.isFullLevel();
        if (!full)
            attacker.plusExp(gained, true);
        const platform::Rect box = attacker.getBoundingBox();
        showExpPlus(attacker.getLeftBottomPosX(),
            static_cast<int>(attacker.getLeftBottomPosY() + box.size.height / 2), full ? 0 : gained, 0);
    }
    const platform::Rect box = defender.getBoundingBox();
    // The number appears at the enemy's right edge or the player's left edge, a quarter of the way
    // up the figure.
    const float x = defender.getLeftBottomPosX() + (playerActs ? box.size.width : 0);
    showBlood(static_cast<int>(x), static_cast<int>(defender.getLeftBottomPosY() + box.size.height / 4),
        damage, playerActs ? 1 : 0);
}

// Gathers all slots of one side, with list position equal to slot number, and uses the acting
// figure's waza12 as the strength, or 0 when there is no such figure.
void QbPkCore::doCure(int side)
{
    PlayerV2* current = side == 0 ? playerAt(m_nPlayerNow) : enemyAt(m_nEnemyNow);
    std::vector<PlayerV2*> figures;
    const int count = side == 0 ? kPlayerSlots : enemySlots();
    for (int slot = 0; slot < count; ++slot)
        figures.push_back(side == 0 ? playerAt(slot) : enemyAt(slot));
    battle::cureFigures(figures, current ? current->waza12 : 0);
}

// The list holds borrowed pointers to both sides; the figures stay owned by m_apPlayer and
// m_apEnemy.
void QbPkCore::clearAllAdjust()
{
    std::vector<PlayerV2*> figures;
    for (const auto& figure : m_apPlayer)
        figures.push_back(figure.get());
    for (const auto& figure : m_apEnemy)
        figures.push_back(figure.get());
    battle::clearAdjusts(figures);
}

// The order matters: recovery runs before the profiles are refreshed so that they show the new
// health, and m_nPlayerNow is set before setSkillToBtn, which fills the buttons for that role.
void QbPkCore::endTurn()
{
    setPointFrameInBattle(false);
    clearDeadRole();
    autoBackHp();
    updateProfileAll(0);
    updateProfileAll(1);
    m_nPlayerNow = getFirstLiveRole(0);
    setSkillToBtn();
    setInfoMenusEnabled(true);
    showTurnInfo();
}

void QbPkCore::autoBackHp()
{
    // Every present, living figure of both sides recovers: all of them stand on the field.
    for (const auto& figure : m_apPlayer) {
        // The health test keeps a fallen figure at zero from being brought back by recovery.
        if (battle::isPresent(figure.get()) && figure->m_nHp > 0)
            figure->healthHp();
    }
    for (const auto& figure : m_apEnemy) {
        if (battle::isPresent(figure.get()) && figure->m_nHp > 0)
            figure->healthHp();
    }
}
