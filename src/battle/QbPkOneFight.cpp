// The duel's fight: initiative, walk-up, wind-up, strike and defence, effects, flinch and return, damage,
// turns, the end of a pairing and of the battle.
#include "battle/BattleFigures.h"
#include "battle/BattleRows.h"
#include "battle/FigureSteps.h"
#include "battle/QbPkOne.h"
#include "core/CsvUtil.h"
#include "core/PopMsgLayer.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "core/TextRows.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"
#include "screens/ScreenParts.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using battle::FigureStep;

// Rows that endOnePk reads with QbFunc::getDataEnv as formats. Each is filled from an argument
// list in fixed order, so a row's placeholders and the list at its call have to change together.
constexpr int kLevelUpTechniqueRow = 60;
constexpr int kLevelUpRow = 675;
constexpr int kNewSkillRow = 62;
constexpr int kFullLevelRow = 564;
constexpr int kExpToNextRow = 61;

// Technique level waza1 to waza12 of a figure; 0 outside.
int techniqueLevel(const PlayerV2& f, int n)
{
    // n counts from 1 while m_nLvUpWazaIndex counts from 0, so endOnePk adds 1 before it asks:
    // index 0 becomes n = 1 and reads waza1.
    const int levels[] = { f.waza1, f.waza2, f.waza3, f.waza4, f.waza5, f.waza6, f.waza7, f.waza8, f.waza9,
        f.waza10, f.waza11, f.waza12 };
    return n >= 1 && n <= 12 ? levels[n - 1] : 0;
}

} // namespace

// Null stands for both "nothing chosen" (-1) and an index beyond the current list, so callers test
// one pointer instead of the index. The pointer is borrowed from the skill list, which keeps the
// ownership.
QbSkill* QbPkOne::chosenSkill(int side) const
{
    const auto& list = side == 0 ? m_aSkillPlayer : m_aSkillEnemy;
    const int index = side == 0 ? m_nPlayerSkill : m_nEnemySkill;
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].get()
                                                               : nullptr;
}

// second is 0 for the turn's first attack and 1 for its second. With m_bPlayerFirst false and
// second = 1, both sides of the comparison are false, so the result is true: the player answers
// the enemy's opening attack.
bool QbPkOne::attackerIsPlayer(int second) const
{
    return (second == 0) == m_bPlayerFirst;
}

// Has to run before the scripts of the step are started, because it wipes the marks: an actor that
// reported earlier would be forgotten and the step would wait for it forever.
void QbPkOne::setActionStartInSameTime(int n)
{
    m_aActionDone = {};
    m_nActionWait = n;
}

// Compares a count, not which actors reported, so m_nActionWait has to equal the number of actors
// started for the step.
bool QbPkOne::isAllRoleFinishAction() const
{
    int done = 0;
    for (int flag : m_aActionDone)
        done += flag;
    return done >= m_nActionWait;
}

// The mark is set to 1 rather than added up, so an actor that reports twice in one step does not
// stand in for another that is still busy. An actor number outside the four slots changes nothing
// and never completes a step.
bool QbPkOne::markDone(int actor)
{
    if (actor < battle::kActorPlayer || actor > battle::kActorEffectEnemy)
        return false;
    m_aActionDone[static_cast<std::size_t>(actor)] = 1;
    return isAllRoleFinishAction();
}

// Fixes the order of the turn. Each side's value is its battle power 7 plus the speed bonus of its
// chosen skill, and a tie goes to the player: 40 + 5 against 45 + 0 lets the player start. A side
// without a skill is still ranked, with a bonus of 0, and passes later in moveToHandPos.
void QbPkOne::preAttack1()
{
    if (m_bDecided || !m_pPlayer || !m_pEnemy)
        return;
    const QbSkill* own = chosenSkill(0);
    const QbSkill* theirs = chosenSkill(1);
    // The cast makes the addition run in 64 bits, so a large bonus on a large power cannot
    // overflow and turn the order round.
    const long long playerValue
        = (own ? own->m_nSpeedPlus : 0) + static_cast<long long>(m_pPlayer->getBattlePower(7));
    const long long enemyValue
        = (theirs ? theirs->m_nSpeedPlus : 0) + static_cast<long long>(m_pEnemy->getBattlePower(7));
    m_bPlayerFirst = playerValue >= enemyValue;
    if (m_bPlayerFirst)
        moveToHandPos(m_nPlayerIndex, 0, 0);
    else
        moveToHandPos(m_nEnemyIndex, 1, 0);
}

// Uses the order preAttack1 stored instead of comparing again, so a speed change caused by the
// first attack cannot give one fighter both halves of the turn.
void QbPkOne::preAttack2()
{
    if (m_bPlayerFirst)
        moveToHandPos(m_nEnemyIndex, 1, 1);
    else
        moveToHandPos(m_nPlayerIndex, 0, 1);
}

// m_nHalfTurn still names the current half here, because bloodShowEnd is what advances it. The
// state becomes 28 or 30, the same value calDamage1 leaves behind, so the rest of the turn runs as
// after a real attack.
void QbPkOne::passAttack()
{
    // A fighter without a usable skill lets its half of the turn pass.
    m_nBattleState = attackerIsPlayer(m_nHalfTurn) ? 28 : 30;
    // Called directly since a passed half shows no damage number. If the other fighter has no
    // skill either, the calls nest through preAttack2 and back here, until bloodShowEnd moves to
    // the next turn or the end.
    bloodShowEnd(nullptr);
}

void QbPkOne::moveToHandPos(int index, int side, int second)
{
    PlayerV2* figure = side == 0 ? playerAt(index) : enemyAt(index);
    const QbSkill* skill = chosenSkill(side);
    if (figure == nullptr || skill == nullptr) {
        passAttack();
        return;
    }
    // Skills other than type 1 strike from where the fighter stands. Its phase then stays 1, which
    // moveBackToBattlePos later reads as "no walk back needed".
    if (skill->m_nType != 1) {
        startHalfAttack(second);
        return;
    }
    // m_aPos[2] is the player's striking place and m_aPos[5] the enemy's. The tag carries which
    // half of the turn this is, and roleActionEnd takes it from there to moveToHandPosEnd.
    if (side == 0)
        battle::walkAndFace(*figure, m_aPos[2], RoleV2::kDirRight,
            second ? FigureStep::PlayerToHand2 : FigureStep::PlayerToHand1);
    else
        battle::walkAndFace(*figure, m_aPos[5], RoleV2::kDirLeft,
            second ? FigureStep::EnemyToHand2 : FigureStep::EnemyToHand1);
}

void QbPkOne::startHalfAttack(int second)
{
    const bool player = attackerIsPlayer(second);
    PlayerV2* attacker = player ? m_pPlayer.get() : m_pEnemy.get();
    if (attacker == nullptr)
        return;
    // calDamage1 acts in states 27 and 29 only and tells the attacker from them, so the state has
    // to be set before the attack's later steps can end.
    m_nBattleState = player ? 27 : 29;
    showSkillName(player ? 0 : 1, player ? m_nPlayerSkill : m_nEnemySkill, true);
    // The attacker is drawn above the defender (7 over 6), and the two swap when the other one
    // attacks.
    m_pPlayer->setLocalZOrder(player ? 7 : 6);
    m_pEnemy->setLocalZOrder(player ? 6 : 7);
    // The script is queued, tagged and then started; the tag is what roleActionEnd receives when
    // it ends. stepTag takes the player's step and turns it into the enemy's when player is false,
    // so one line serves both sides.
    attacker->addCombiAction(battle::scriptKind(battle::ScriptStep::WindUp), 0, 0, 0);
    attacker->setCombiTag(
        battle::stepTag(second ? FigureStep::PlayerWindUp2 : FigureStep::PlayerWindUp1, player));
    attacker->startCombiAction();
}

// Runs the strike and the defence side by side. Both ends arrive in attackEnd1 or attackEnd2, and
// the later of the two starts halfADEnd.
void QbPkOne::startAttack(int second)
{
    const bool player = attackerIsPlayer(second);
    const QbSkill* skill = chosenSkill(player ? 0 : 1);
    if (skill == nullptr || !m_pPlayer || !m_pEnemy)
        return;
    PlayerV2& attacker = player ? *m_pPlayer : *m_pEnemy;
    PlayerV2& defender = player ? *m_pEnemy : *m_pPlayer;
    const int type = skill->m_nType;
    const int effect = skill->m_nEffKind;
    attacker.addCombiAction(
        battle::scriptKind(battle::ScriptStep::Attack), 0, 0, battle::attackEffectKind(type, effect));
    defender.addCombiAction(
        battle::scriptKind(battle::ScriptStep::Defence), 0, 0, battle::defenceEffectKind(type, effect));
    // The two halves carry different tags because the tag alone tells roleActionEnd which half to
    // pass on to halfADEnd.
    if (second == 0) {
        attacker.setCombiTag(battle::stepTag(FigureStep::PlayerAttack1, player));
        defender.setCombiTag(battle::stepTag(FigureStep::PlayerDefence1, !player));
    } else {
        attacker.setCombiTag(battle::stepTag(FigureStep::PlayerAttack2, player));
        defender.setCombiTag(battle::stepTag(FigureStep::PlayerDefence2, !player));
    }
    // Set before either script starts, so that neither end can be counted against the previous
    // step's marks.
    setActionStartInSameTime(2);
    attacker.startCombiAction();
    defender.startCombiAction();
}

// Starts the closing step of an attack: effects, flinch and walk back run together, and whichever
// ends last calls calDamage1. The damage is therefore taken after the animation, not at the
// strike.
void QbPkOne::halfADEnd(int second)
{
    const bool player = attackerIsPlayer(second);
    const QbSkill* skill = chosenSkill(player ? 0 : 1);
    if (skill == nullptr || !m_pPlayer || !m_pEnemy)
        return;
    const int type = skill->m_nType;
    const int attackerWhich = player ? 0 : 1;
    m_aActionDone = {};
    // Holds sprite numbers, 0 for the one placed on the player and 1 for the one on the enemy.
    // With one entry the step waits for three ends, with two entries for four, which fills all the
    // slots of m_aActionDone.
    const std::vector<int> on = battle::effectSides(type, attackerWhich);
    // The defender's flinch, the attacker's walk back and each effect.
    m_nActionWait = 2 + static_cast<int>(on.size());
    for (int which : on) {
        // A missing effect sprite cannot report its end: it counts as done.
        if (m_apEffect[static_cast<std::size_t>(which)])
            setEff(which, skill->m_nEffKind, -1, -1);
        else
            m_aActionDone[static_cast<std::size_t>(battle::kActorEffectPlayer + which)] = 1;
    }
    PlayerV2& defender = player ? *m_pEnemy : *m_pPlayer;
    defender.addCombiAction(battle::scriptKind(battle::ScriptStep::Hit), 0, 0, 0);
    defender.setCombiTag(
        battle::stepTag(second == 0 ? FigureStep::PlayerHit1 : FigureStep::PlayerHit2, !player));
    defender.startCombiAction();
    // Comes last because an attacker that never left its place is marked done inside this very
    // call, and the marks and the wait count must be complete by then.
    moveBackToBattlePos(player ? m_nPlayerIndex : m_nEnemyIndex, attackerWhich, second);
}

// m_aPos[1] and m_aPos[4] are the battle places of player and enemy. A figure in phase 1 already
// stands there, so no script will report for it; it is marked here, and calDamage1 follows if it
// was the last actor awaited.
void QbPkOne::moveBackToBattlePos(int index, int side, int second)
{
    PlayerV2* figure = side == 0 ? playerAt(index) : enemyAt(index);
    const int phase = side == 0 ? m_nPlayerPhase : m_nEnemyPhase;
    if (figure == nullptr || phase == 1) {
        if (markDone(side == 0 ? battle::kActorPlayer : battle::kActorEnemy))
            calDamage1();
        return;
    }
    if (side == 0)
        battle::walkAndFace(*figure, m_aPos[1], RoleV2::kDirRight,
            second ? FigureStep::PlayerBack2 : FigureStep::PlayerBack1);
    else
        battle::walkAndFace(
            *figure, m_aPos[4], RoleV2::kDirLeft, second ? FigureStep::EnemyBack2 : FigureStep::EnemyBack1);
}

// Sets the tag and the kind, places the sprite and starts it. halfADEnd passes -1 for both
// coordinates to have the effect placed by the fighter's box; an x of 0 or more is taken as the
// sprite's lower left corner.
void QbPkOne::setEff(int which, int kind, int x0, int y0)
{
    if (which < 0 || which > 1)
        return;
    QbEffect* effect = m_apEffect[static_cast<std::size_t>(which)].get();
    PlayerV2* figure = which == 0 ? m_pPlayer.get() : m_pEnemy.get();
    if (effect == nullptr)
        return;
    // showEffEnd reads this tag back to learn which of the two effects has finished.
    effect->setShowTag(which == 0 ? 100 : 200);
    effect->setKind(kind);
    if (x0 >= 0) {
        effect->setAnchorPoint({ 0, 0 });
        effect->setPosition(static_cast<float>(x0), static_cast<float>(y0));
        effect->ShowEff(-1);
        return;
    }
    if (figure == nullptr) {
        effect->ShowEff(-1);
        return;
    }
    const platform::Vec2 corner = figure->getLeftBottomPos();
    const platform::Rect box = figure->getBoundingBox();
    // The middle of the fighter's box: a left edge at 100 and a width of 60 give x = 130.
    const int x = static_cast<int>(corner.x) + static_cast<int>(box.size.width) / 2;
    // The kind chooses where the effect is tied to the fighter. For a box with its bottom at 200
    // and a height of 120, the first group stands on y = 190, the second hangs down from y = 330,
    // and the rest are centred on y = 260.
    switch (kind) {
    case 6:
    case 10:
    case 16:
    case 26:
    case 29:
    case 32:
    case 35:
        effect->setAnchorPoint({ 0.5f, 0 });
        effect->setPosition(static_cast<float>(x), corner.y - 10);
        break;
    case 9:
    case 53:
    case 100:
        effect->setAnchorPoint({ 0.5f, 1 });
        effect->setPosition(static_cast<float>(x), corner.y + box.size.height + 10);
        break;
    default:
        effect->setAnchorPoint({ 0.5f, 0.5f });
        effect->setPosition(static_cast<float>(x), corner.y + box.size.height / 2);
        break;
    }
    effect->ShowEff(-1);
}

// Plays the effect again with the kind and place it already has; setEff is the one that changes
// them.
void QbPkOne::showEff(int which)
{
    if (which >= 0 && which <= 1 && m_apEffect[static_cast<std::size_t>(which)])
        m_apEffect[static_cast<std::size_t>(which)]->ShowEff(-1);
}

// The skill banner goes away with the first effect that ends, even if the step still waits for
// others. A tag other than 100 or 200 hides the banner but marks no actor.
void QbPkOne::showEffEnd(platform::Node* node)
{
    if (node == nullptr || node->getTag() < 1)
        return;
    showSkillName(0, 0, false);
    const int actor = node->getTag() == 200 ? battle::kActorEffectEnemy
        : node->getTag() == 100             ? battle::kActorEffectPlayer
                                            : -1;
    if (actor >= 0 && markDone(actor))
        calDamage1();
}

// Turns the tag of a finished figure script into the next step of the duel. It also keeps the
// phase of each fighter: 0 off the field, 1 at its battle place, 2 at the striking place. An
// unknown tag is ignored.
void QbPkOne::roleActionEnd(platform::Node* node)
{
    if (node == nullptr || m_bOver)
        return;
    const int tag = node->getTag();
    // The walks off and in have tags below 2000 whichever side walks, so their cases name the
    // phase they change and do not use actor.
    const int actor = tag < 2000 ? battle::kActorPlayer : battle::kActorEnemy;
    switch (static_cast<FigureStep>(tag)) {
    case FigureStep::WalkOff:
        m_nPlayerPhase = 0;
        sayGoodBye();
        break;
    case FigureStep::PlayerWalkIn:
        m_nPlayerPhase = 1;
        pairingStart();
        break;
    case FigureStep::EnemyWalkIn:
        // A newly arrived enemy starts without a chosen skill and with its recruiting question
        // cleared, so nothing carries over from the one before it.
        m_nEnemyPhase = 1;
        m_nEnemySkill = -1;
        m_nSurrendAsk = 0;
        pairingStart();
        break;
    case FigureStep::PlayerToBattlePos:
    case FigureStep::EnemyToBattlePos:
        (actor == battle::kActorPlayer ? m_nPlayerPhase : m_nEnemyPhase) = 1;
        moveToBattlePosFirstTimeEnd(0, actor);
        break;
    case FigureStep::PlayerToHand1:
    case FigureStep::PlayerToHand2:
    case FigureStep::EnemyToHand1:
    case FigureStep::EnemyToHand2:
        (actor == battle::kActorPlayer ? m_nPlayerPhase : m_nEnemyPhase) = 2;
        // A striking-place tag that ends in 3 belongs to the turn's second attack; the others give
        // 0.
        moveToHandPosEnd(0, actor, tag % 10 == 3 ? 1 : 0);
        break;
    case FigureStep::PlayerWindUp1:
    case FigureStep::EnemyWindUp1:
        halfAttackEnd1(actor);
        break;
    case FigureStep::PlayerWindUp2:
    case FigureStep::EnemyWindUp2:
        halfAttackEnd2(actor);
        break;
    case FigureStep::PlayerAttack1:
    case FigureStep::PlayerDefence1:
    case FigureStep::EnemyAttack1:
    case FigureStep::EnemyDefence1:
        attackEnd1(actor);
        break;
    case FigureStep::PlayerAttack2:
    case FigureStep::PlayerDefence2:
    case FigureStep::EnemyAttack2:
    case FigureStep::EnemyDefence2:
        attackEnd2(actor);
        break;
    case FigureStep::PlayerBack1:
    case FigureStep::PlayerBack2:
    case FigureStep::EnemyBack1:
    case FigureStep::EnemyBack2:
        (actor == battle::kActorPlayer ? m_nPlayerPhase : m_nEnemyPhase) = 1;
        moveBackToBattlePosEnd(
            0, actor, tag == battle::stepTag(FigureStep::PlayerBack2, actor == battle::kActorPlayer) ? 1 : 0);
        break;
    // Both halves share one handler here, unlike the attack tags, because calDamage1 finds the
    // attacker from m_nBattleState and needs no half number.
    case FigureStep::PlayerHit1:
    case FigureStep::PlayerHit2:
    case FigureStep::EnemyHit1:
    case FigureStep::EnemyHit2:
        hitEnd1(actor);
        break;
    default:
        break;
    }
}

// The turn's order is decided once the last awaited fighter has arrived, not at the first arrival.
void QbPkOne::moveToBattlePosFirstTimeEnd(int, int actor)
{
    if (markDone(actor))
        preAttack1();
}

// The walk to the striking place has a single actor, so it goes straight on without marking
// anyone.
void QbPkOne::moveToHandPosEnd(int, int, int second)
{
    startHalfAttack(second != 0 ? 1 : 0);
}

// Serves the attacker's and the defender's end alike. The first caller only leaves its mark; the
// second finds the step complete and moves on.
void QbPkOne::attackEnd1(int actor)
{
    if (markDone(actor))
        halfADEnd(0);
}

void QbPkOne::attackEnd2(int actor)
{
    if (markDone(actor))
        halfADEnd(1);
}

// Reached from the flinch and from the walk back, in both halves of the turn. The effects complete
// the same step through showEffEnd.
void QbPkOne::hitEnd1(int actor)
{
    if (markDone(actor))
        calDamage1();
}

// m_nPairResult tells why a fighter came in. Below 0 no pairing has just ended, as after a role
// change in mid-pairing, so the commands return and no turn is counted. Otherwise the old result
// is used up and a new turn begins.
void QbPkOne::pairingStart()
{
    setProfileVisible(true);
    if (m_nPairResult < 0) {
        showSkillBtn(true, false);
        return;
    }
    m_nPairResult = -1;
    showTurnInfo();
}

// A nonzero reset drops the enemy's chosen skill and the recruiting question, the same two values
// that roleActionEnd clears when a new enemy walks in.
void QbPkOne::changeRoleEnding(int reset)
{
    if (reset != 0) {
        m_nEnemySkill = -1;
        m_nSurrendAsk = 0;
    }
    pairingStart();
}

void QbPkOne::showSkillName(int side, int skillIndex, bool show)
{
    showSkillNameOf(side == 0 ? m_pPlayer.get() : m_pEnemy.get(), side == 0 ? m_aSkillPlayer : m_aSkillEnemy,
        side, skillIndex, show);
}

// Works out one hit and its side effects but leaves HP alone; calDamage1 subtracts the returned
// value. Each call raises use counts and experience, so it must run once per attack. Without both
// fighters and a chosen skill it returns 0 and counts nothing.
int QbPkOne::calDamage(int side)
{
    const bool playerActs = side == 0;
    const QbSkill* skill = chosenSkill(playerActs ? 0 : 1);
    if (!m_pPlayer || !m_pEnemy || skill == nullptr)
        return 0;
    PlayerV2& attacker = playerActs ? *m_pPlayer : *m_pEnemy;
    PlayerV2& defender = playerActs ? *m_pEnemy : *m_pPlayer;
    if (playerActs) {
        ++m_aAttackNum[static_cast<std::size_t>(m_nPlayerIndex)];
        // Counted before the labels are written, so the button already shows the use being made
        // now.
        attacker.plusSkillCount(m_nPlayerSkill, 1);
        // The button of the skill shows its level and use count.
        const int button = m_nPlayerSkill % 5;
        // Buttons come in pages of five and their labels take tags from the button number: skill 7
        // is button 2, with its level at 125 and its use count at 126. A missing button or label
        // is skipped.
        if (platform::Node* item = m_skillMenu ? m_skillMenu->getChildByTag(button) : nullptr) {
            if (auto* level = dynamic_cast<platform::Label*>(item->getChildByTag(105 + 10 * button)))
                level->setString(QbFunc::shownText(QbFunc::formatChecked(
                    QbFunc::getDataEnv(battle::kSkillLevelRow), { attacker.getSkillLv(m_nPlayerSkill) })));
            if (auto* count = dynamic_cast<platform::Label*>(item->getChildByTag(106 + 10 * button)))
                count->setString(QbFunc::shownText(QbFunc::formatChecked(
                    QbFunc::getDataEnv(battle::kUseCountRow), { attacker.getSkillCount(m_nPlayerSkill) })));
        }
    }
    const int skillIndex = playerActs ? m_nPlayerSkill : m_nEnemySkill;
    // The attacker's figures are read with the skill it uses, the defender's with -1 because it
    // uses none in this half.
    const battle::HitResult hit = battle::duelDamage(battle::figureStats(attacker, 0, skillIndex),
        battle::figureStats(defender, 0, -1),
        { skill->m_nPower, skill->m_nHitPlus, skill->m_nCritPlus, skill->m_nType, skill->m_nElement });
    // Single experience lies in pairs by attack type, the even slot for attacking and the odd one
    // for defending: type 1 adds to slot 2 of the attacker and slot 3 of the defender.
    attacker.plusSingleExp(hit.attackType * 2, 1);
    defender.plusSingleExp(hit.attackType * 2 + 1, 1);
    // The total belongs to the player's fighter whichever side attacked, so it grows in both
    // halves of a turn.
    m_pPlayer->plusSingleExpTotal(1);
    applyHitEffect(hit, attacker, defender, playerActs ? 0 : 1);
    showHitWord(hit, attacker, defender);
    return hit.damage;
}

// Takes the damage of one attack. Moving the state from 27 to 28, or from 29 to 30, before
// anything else makes a repeated step end harmless: a second call finds neither 27 nor 29 and
// returns.
void QbPkOne::calDamage1()
{
    const bool playerActs = m_nBattleState == 27;
    if (!playerActs && m_nBattleState != 29)
        return;
    m_nBattleState = playerActs ? 28 : 30;
    const QbSkill* skill = chosenSkill(playerActs ? 0 : 1);
    if (!m_pPlayer || !m_pEnemy || skill == nullptr) {
        // No damage number will be shown on this path, so the turn is moved on by hand; otherwise
        // it would stop here.
        bloodShowEnd(nullptr);
        return;
    }
    PlayerV2& attacker = playerActs ? *m_pPlayer : *m_pEnemy;
    PlayerV2& defender = playerActs ? *m_pEnemy : *m_pPlayer;
    const int damage = calDamage(playerActs ? 0 : 1);
    // HP and MP stop at 0: 30 HP against a damage of 45 leaves 0, not -15.
    defender.m_nHp = std::max(0, defender.m_nHp - damage);
    attacker.m_nMp = std::max(0, attacker.m_nMp - skill->m_nMpCost);
    updateProfile(playerActs ? 1 : 0);
    const platform::Rect box = defender.getBoundingBox();
    // The player earns experience from a hit of at least 3. At full level nothing is added, yet
    // the popup still appears with 0. The number shown is what plusExp returns, not the amount
    // passed to it.
    if (playerActs && damage >= 3) {
        const bool full = attacker.isFullLevel();
        const int gained = full ? 0 : attacker.plusExp(battle::hitExperience(damage), true);
        const platform::Rect own = attacker.getBoundingBox();
        showExpPlus(attacker.getLeftBottomPosX(),
            static_cast<int>(attacker.getLeftBottomPosY() + own.size.height / 2), gained, 0);
    }
    // The number appears at the defender's outer edge, right of the enemy or left of the player, a
    // quarter of the way up its box.
    const float x = defender.getLeftBottomPosX() + (playerActs ? box.size.width : 0);
    showBlood(static_cast<int>(x), static_cast<int>(defender.getLeftBottomPosY() + box.size.height / 4),
        damage, playerActs ? 1 : 0);
}

// Gathers all five places of the side, but the strength comes from waza12 of the fighter now on
// the field, or 0 when there is none.
void QbPkOne::doCure(int side)
{
    PlayerV2* current = side == 0 ? m_pPlayer.get() : m_pEnemy.get();
    std::vector<PlayerV2*> figures;
    for (int i = 0; i < kPlaces; ++i)
        figures.push_back(side == 0 ? playerAt(i) : enemyAt(i));
    battle::cureFigures(figures, current ? current->waza12 : 0);
}

// Covers both whole sides, not just the pair on the field. Places from m_nEnemyNum on go in as
// null, so no enemy is looked up before the count is known, while it is still -1.
void QbPkOne::clearAllAdjust()
{
    std::vector<PlayerV2*> figures;
    for (int i = 0; i < kPlaces; ++i) {
        figures.push_back(playerAt(i));
        figures.push_back(i < m_nEnemyNum ? enemyAt(i) : nullptr);
    }
    battle::clearAdjusts(figures);
}

void QbPkOne::showTurnInfo()
{
    if (m_bDecided)
        return;
    m_nBattleState = 12;
    // Counted before the text is made, so the popup names the turn that is about to start.
    ++m_nTurn;
    autoBackHp();
    PopMsgLayer* popup = PopMsgLayer::create("popback.png");
    if (popup == nullptr) {
        // With no popup there is no closing to move the state on, so the duel is put into 13 here
        // instead of staying in 12.
        m_nBattleState = 13;
        return;
    }
    popup->setAlignX(1);
    popup->setAlignY(1);
    popup->setTitleColor(0, 0, 0);
    popup->setTextColor(255, 0, 0);
    popup->setTextAlignX(1);
    popup->setTextAlignY(1);
    popup->addMsg(QbMsg::kKindTimed, 3.0f, 18, battle::duelTurnText(m_sTurnFormat, m_nTurn).c_str());
    popup->addMsg(QbMsg::kKindEnd, 0.0f, 18, "");
    popup->setBtnBottom(20);
    popup->setContentText("", 30, 10, 20, 5);
    popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png",
        QbFunc::getDataEnv(TextRow::kOk).c_str(), 0, { 239, 233, 227 });
    popup->setTyping(false, false, 0);
    addChild(popup, 10);
}

// healthHp does the recovery itself; a result above 0 means the HP changed and the card needs
// redrawing.
void QbPkOne::autoBackHp()
{
    if (m_pPlayer && m_pPlayer->healthHp() > 0)
        updateProfile(0);
    if (m_pEnemy && m_pEnemy->healthHp() > 0)
        updateProfile(1);
}

// Decides what follows an attack. State 31 is set by endOnePk, so a damage number that closes late
// cannot advance a pairing that is already over.
void QbPkOne::bloodShowEnd(platform::Node*)
{
    if (m_nBattleState == 31 || m_nBattleState == 35 || m_bDecided || !m_pPlayer || !m_pEnemy)
        return;
    // before is the half just finished, 0 or 1, since the increment takes effect afterwards. Every
    // outcome except the second attack sets the counter back to 0, so that the next turn starts
    // with its first half.
    const int before = m_nHalfTurn++;
    switch (battle::afterAttack(m_pEnemy->m_nHp, m_pPlayer->m_nHp, before, m_nTurn)) {
    case battle::AfterAttack::EnemyBeaten:
        m_nHalfTurn = 0;
        endOnePk(0);
        break;
    case battle::AfterAttack::PlayerBeaten:
        m_nHalfTurn = 0;
        endOnePk(2);
        break;
    case battle::AfterAttack::SecondAttack:
        preAttack2();
        break;
    case battle::AfterAttack::NextTurn:
        m_nHalfTurn = 0;
        showTurnInfo();
        break;
    case battle::AfterAttack::TurnLimit:
        m_nHalfTurn = 0;
        // Any result other than 0 counts as a defeat in endBattle, so running out of turns adds a
        // failure to the player's roles.
        m_nBattleResult = 2;
        endBattle();
        break;
    }
}

// Settles a pairing: sound and pose, experience and fame, a possible level-up, then one text with
// everything in it. Kind 0 is a beaten enemy and 2 a beaten player; 4 is treated as a win in the
// level check.
void QbPkOne::endOnePk(int kind)
{
    if (m_bDecided || !m_pPlayer || !m_pEnemy)
        return;
    m_nBattleState = 31;
    m_nPairResult = kind;
    const auto at = static_cast<std::size_t>(std::clamp(m_nEnemyIndex, 0, kPlaces - 1));
    PlayerV2& player = *m_pPlayer;
    if (kind == 0) {
        QbFunc::playEff(m_pEnemy->m_nSound2);
        m_pEnemy->knee();
    } else if (kind == 2) {
        QbFunc::playEff(m_pEnemy->m_nSound1);
        player.knee();
    } else {
        QbFunc::playEff(17);
    }
    battle::PairingEnd end = battle::pairingEnd(kind, m_aEnemyExp[at], m_aEnemyFame[at], std::rand());
    if (player.isFullLevel()) {
        // A full-level role gains neither experience nor fame, and zeroing both here makes the
        // text report the same.
        end.exp = 0;
        end.fame = 0;
    } else {
        // Replaced by what plusExp returns, so the text names the experience in that form.
        end.exp = player.plusExp(end.exp, true);
    }
    // A defeat takes fame away, but no more than the role has: with 30 left and 50 due, 30 is
    // taken.
    if (kind == 2)
        player.plusMingSheng(-std::min(end.fame, player.m_nMingSheng));
    else
        player.plusMingSheng(end.fame);

    // The names are put into popup text that is read as markup, so characters with a meaning there
    // have to be escaped first.
    const std::string playerName = PopMsgLayer::escapeXmlText(player.getName());
    const std::string enemyName = PopMsgLayer::escapeXmlText(m_pEnemy->getName());
    std::string text = QbFunc::formatChecked(
        QbFunc::getDataEnv(end.row), { playerName, enemyName, m_nTurn, playerName, end.exp, end.fame });
    bool levelled = false;
    if (kind == 0 || kind == 4) {
        // Must follow plusExp, since the experience just added is what can raise the level. Other
        // kinds may add experience as well, but their level is not checked here.
        const int n = player.chkLevelUp();
        if (n >= 1) {
            levelled = true;
            if (player.m_nHp >= 1) {
                player.setAb(true);
                player.setSprite();
            }
            const auto& g = player.m_anLvUpPlus;
            // m_nLevel is already the new level: two levels gained to reach 12 give from = 10.
            const int from = player.m_nLevel - n;
            const int technique = player.m_nLvUpWazaIndex;
            std::string line;
            // A negative index means no technique rose with the level, and the shorter text
            // without name and technique level is used.
            if (technique >= 0) {
                CsvUtil* csv = QbFunc::getCsv();
                const std::string name = csv ? csv->get(technique + 1, 1, QbFunc::getEnvFileName(6)) : "";
                line = QbFunc::formatChecked(QbFunc::getDataEnv(kLevelUpTechniqueRow),
                    { playerName, from, player.m_nLevel, g[1], g[2], g[3], g[4], g[5], g[6], g[7], g[8], name,
                        techniqueLevel(player, technique + 1) });
            } else {
                line = QbFunc::formatChecked(QbFunc::getDataEnv(kLevelUpRow),
                    { playerName, from, player.m_nLevel, g[1], g[2], g[3], g[4], g[5], g[6], g[7], g[8] });
            }
            text += "^" + line;
            const std::string learnt = getNewSkill(from, player.m_nLevel);
            if (!learnt.empty()) {
                text += QbFunc::formatChecked(QbFunc::getDataEnv(kNewSkillRow), { learnt });
                // The list is rebuilt before the buttons, because the buttons are filled from it.
                initSkillArrayPlayer();
                setSkillToBtn();
            }
            updateProfileAll(0);
        }
    }
    // Asked again because the experience added above may have brought the role to full level.
    // Otherwise the text gives the experience still missing, at least 1: if the role already holds
    // enough for the next level, it shows 1 and not 0 or less.
    if (player.isFullLevel())
        text += "^" + QbFunc::formatChecked(QbFunc::getDataEnv(kFullLevelRow), { playerName });
    else
        text += "^"
            + QbFunc::formatChecked(QbFunc::getDataEnv(kExpToNextRow),
                { std::max(player.GetLevelExp(player.m_nLevel + 1) - player.m_nExp, 1) });
    showInfo(text, 0, levelled ? 1 : 0, 24);
}

// Levels from 99 on earn nothing, so the base is not even worked out for them.
int QbPkOne::calExp(int kind) const
{
    if (!m_pPlayer || !m_pEnemy)
        return 0;
    if (m_pPlayer->m_nLevel > 98)
        return 0;
    return m_pPlayer->CalPower(
        battle::duelExpBase(kind, m_pPlayer->m_nLevel, m_pEnemy->m_nLevel, m_nTurn), 10);
}

// Closes the battle once: m_bDecided is set first, and a second call returns before it could count
// wins or send another report.
void QbPkOne::endBattle()
{
    if (m_bDecided)
        return;
    m_bDecided = true;
    m_bMenuShown = false;
    setAllMenuVisible(false);
    for (int place = 0; place < kPlaces; ++place) {
        PlayerV2* figure = playerAt(place);
        if (figure == nullptr || figure->m_nID <= 0)
            continue;
        // A defeat is counted for each role of the team, a win just for those still standing.
        // Places without a role or with an ID of 0 or less are left out.
        if (m_nBattleResult != 0) {
            figure->plusFail(1);
        } else if (isStanding(place)) {
            figure->plusWin(1);
            figure->checkSingleExp();
        }
    }
    // A mode without a report kind stops here, with the battle decided and its wins and failures
    // already counted.
    const std::optional<battle::DuelReportKind> kind = battle::duelReportKindOfMode(m_nOnline);
    if (!kind)
        return;
    if (*kind == battle::DuelReportKind::Npc)
        endingBattleNpc();
    else
        endingBattleCity();
}

// Saves the whole team, not just the fighter on the field, since roles that were changed out may
// have lost HP or MP too.
void QbPkOne::saveAllPlayerHpMp(bool withMax)
{
    for (const auto& figure : m_aPlayer) {
        if (figure && figure->m_nID > 0)
            figure->savePlayerHpMp(withMax);
    }
}

void QbPkOne::saveAllPlayerData(bool withRecord)
{
    for (const auto& figure : m_aPlayer) {
        if (figure && figure->m_nID > 0)
            figure->savePlayerData(withRecord);
    }
}

// Takes the lowest place whose role has at least 1 HP. With HP of 0, 0 and 12 in the first three
// places it returns 2; -1 means nobody can fight, and callers must test for it before using it as
// an index.
int QbPkOne::firstLivingPlayer() const
{
    for (int place = 0; place < kPlaces; ++place) {
        if (PlayerV2* figure = playerAt(place); figure && figure->m_nHp >= 1)
            return place;
    }
    return -1;
}
