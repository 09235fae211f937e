// The role figure's directional actions, scales, walking, step script and delayed sounds.
#include "core/QbFunc.h"
#include "core/Saturate.h"
#include "model/GlobalArrays.h"
#include "model/RoleV2.h"
#include "platform/Director.h"

#include <cmath>

namespace {

// Compared with a strict "greater than" against game time, so an attack started at 1000 ms sounds
// on the first update after 1800 ms.
constexpr int kAttackSoundDelayMs = 800;
constexpr int kDefenceSoundDelayMs = 1200;
constexpr int kDefenceSound = 7;
constexpr float kPointScale = 1.3f;

// The state code of an action for a direction (front, back, left, right); the knee has one.
int stateCode(int anim, int direction)
{
    // The bases leave room for the direction offsets 0 to 3, so no two actions share a code: idle
    // takes 2 to 5, half attack 7 to 10, and an attack to the left is 12 + 2 = 14. The initial
    // state 0 matches none of them, so a new figure's first action is not skipped.
    constexpr int kBase[]
        = { 2, 7, 12, 17, 37, 27, 32 }; // Anim order: idle, half, attack, defence, knee, hit, resist
    constexpr int kKnee = 4;
    return anim == kKnee ? kBase[kKnee] : kBase[anim] + direction;
}

// m_nDirection is stored unchecked by setDirection and by turn steps; a value outside the four
// directions is shown as front here instead of producing another action's code.
int normalDirection(int direction)
{
    return direction == RoleV2::kDirBack || direction == RoleV2::kDirLeft || direction == RoleV2::kDirRight
        ? direction
        : RoleV2::kDirFront;
}

} // namespace

std::int64_t RoleV2::nowMs()
{
    return platform::Director::getInstance()->getGameTimeMs();
}

bool RoleV2::playAnim(Anim anim, int direction)
{
    const int dir = normalDirection(direction);
    const int code = stateCode(static_cast<int>(anim), dir);
    // The walk calls idle() every frame and relies on this test: without it the idle animation
    // would restart each time and stay on its first frame.
    if (m_nActionState == code)
        return false;
    stopAllActions();
    const bool flip = dir == kDirLeft;
    if (isFlippedX() != flip)
        setFlippedX(flip);
    // The code must be set before the action starts. Without an animation, an attack to the front
    // sets 12, then actionFinished() idles and sets 2; set afterwards, the code would stay at 12
    // and the next such attack would be skipped.
    m_nActionState = code;
    if (platform::FiniteTimeAction* action = m_apAction[static_cast<std::size_t>(anim)].get())
        Node::runAction(action);
    else
        finishWithoutAnimation(anim);
    return true;
}

void RoleV2::finishWithoutAnimation(Anim anim)
{
    // A figure whose animations were never built ends its actions at once, so a script
    // that drives it cannot wait for ever.
    switch (anim) {
    // Idling must not mark the step done, or a walk step would end as soon as the figure turned.
    case Anim::Idle:
    case Anim::Knee:
        break;
    case Anim::HalfAttack:
        actionFinishedWithOutIdle();
        break;
    default:
        actionFinished();
        break;
    }
}

void RoleV2::idle()
{
    // The scale is reset even when playAnim skips the animation because it already shows.
    setScaleNormal();
    playAnim(Anim::Idle, m_nDirection);
}

void RoleV2::knee()
{
    playAnim(Anim::Knee, m_nDirection);
}

void RoleV2::halfAttack()
{
    setScaleBattle();
    playAnim(Anim::HalfAttack, m_nDirection);
}

void RoleV2::attack(bool battleScale)
{
    if (battleScale)
        setScaleBattle();
    playAnim(Anim::Attack, m_nDirection);
    // Stamped even when playAnim skipped, so a second attack within the delay restarts the wait
    // and the two share one sound.
    m_lnAttackStartMs = nowMs();
    m_bAttackSilent = stepCarriesEffect();
}

void RoleV2::defence()
{
    playAnim(Anim::Defence, m_nDirection);
    m_lnDefenceStartMs = nowMs();
    m_bDefenceSilent = stepCarriesEffect();
}

void RoleV2::hit()
{
    playAnim(Anim::Hit, m_nDirection);
}

void RoleV2::resist()
{
    playAnim(Anim::Resist, m_nDirection);
}

void RoleV2::setDirection(int direction)
{
    m_nDirection = direction;
    idle();
}

void RoleV2::setDirection(platform::Vec2 cell)
{
    faceCell(saturateToInt(cell.x), saturateToInt(cell.y));
    idle();
}

void RoleV2::faceCell(int tx, int ty)
{
    // A difference in x decides before y: from cell (5, 5), a target of (3, 9) turns the figure
    // left. In the same column a larger y shows the back; a smaller y, or the figure's own cell,
    // shows the front.
    platform::Vec2 here = QbFunc::pixelToCell(getPosition());
    const float x = static_cast<float>(tx);
    const float y = static_cast<float>(ty);
    if (x > here.x)
        m_nDirection = kDirRight;
    else if (x < here.x)
        m_nDirection = kDirLeft;
    else
        m_nDirection = y > here.y ? kDirBack : kDirFront;
}

void RoleV2::markStepDone()
{
    // Actions started directly by a scene, with no script running, pass through here without
    // effect. The script moves on at the next doCombiAction().
    if (m_bCombiRunning && m_pCurCombiAction)
        m_pCurCombiAction->m_nState = CombinAction::Done;
}

void RoleV2::actionFinished()
{
    markStepDone();
    idle();
}

void RoleV2::actionFinishedWithOutIdle()
{
    markStepDone();
}

void RoleV2::attackSound()
{
    // Kinds 1 to 6 use their own number as the effect; kind 9 borrows effect 3 and the remaining
    // kinds effect 2.
    if (m_nKind >= 1 && m_nKind <= 6)
        QbFunc::playEff(m_nKind);
    else
        QbFunc::playEff(m_nKind == 9 ? 3 : 2);
}

void RoleV2::defenceSound()
{
    QbFunc::playEff(kDefenceSound);
}

void RoleV2::setScaleNormal()
{
    int battleKind = QbFunc::getGInt(IntSlot::BattleKind);
    float base = battleKind == 5 || battleKind == 6 ? m_fScaleHalf : m_fScaleNormal;
    setScale(base * m_fScalePlus);
}

void RoleV2::setScaleBattle()
{
    setScale(m_fScaleBattle);
}

void RoleV2::setScaleQO()
{
    setScale(m_fScaleHalf);
}

void RoleV2::setScalePoint()
{
    if (QbFunc::getGInt(IntSlot::BattleKind) == 1)
        setScale(kPointScale);
}

void RoleV2::plusScaleN(float factor)
{
    // Kept, so that the next setScaleNormal(), which each idle() calls, applies the factor again.
    m_fScalePlus = factor;
    setScale(m_fScaleNormal * factor);
}

void RoleV2::walkTo(int x, int y)
{
    // Nothing moves yet; state 1 lets the frame calls do it. walking() reads the target as pixels,
    // walkingCell() as a cell.
    m_ptWalkTarget = platform::Vec2(static_cast<float>(x), static_cast<float>(y));
    m_nWalkState = 1;
}

void RoleV2::walking()
{
    if (m_nWalkState != 1)
        return;
    platform::Vec2 at = getPosition();
    walkFrame(m_ptWalkTarget, m_ptWalkTarget.x - static_cast<float>(saturateToInt(at.x)),
        m_ptWalkTarget.y - static_cast<float>(saturateToInt(at.y)), m_fWalkStep);
}

void RoleV2::walkingCell()
{
    if (m_nWalkState != 1)
        return;
    // The target is a cell. The cells are compared through their pixels, so that a figure
    // off the 4-pixel grid settles within a step instead of stepping back and forth; a full
    // step off still counts as another cell.
    platform::Vec2 at = getPosition();
    platform::Vec2 goal
        = QbFunc::cellToPixel(saturateToInt(m_ptWalkTarget.x), saturateToInt(m_ptWalkTarget.y));
    // The reach is the largest float below 4, so an offset of exactly 4 still takes a step and
    // anything smaller settles.
    walkFrame(goal, goal.x - at.x, goal.y - at.y, std::nextafter(m_fWalkStep, 0.0f));
}

void RoleV2::walkFrame(platform::Vec2 goal, float dx, float dy, float reach)
{
    const float s = m_fWalkStep;
    platform::Vec2 at = getPosition();
    // With a reach of 4 and a goal 10 pixels to the right, two steps lead to 8; the remaining 2
    // are within reach, so y is walked next and the arrival sets both coordinates exactly.
    if (dx > reach) {
        m_nDirection = kDirRight;
        setPosition(at.x + s, at.y);
    } else if (dx < -reach) {
        m_nDirection = kDirLeft;
        setPosition(at.x - s, at.y);
    } else if (dy > reach) {
        m_nDirection = kDirBack;
        setPosition(at.x, at.y + s);
    } else if (dy < -reach) {
        m_nDirection = kDirFront;
        setPosition(at.x, at.y - s);
    } else {
        setPosition(goal);
        m_nWalkState = 2;
        markStepDone();
    }
    idle();
}

void RoleV2::setPosByCell(int cx, int cy)
{
    setPosition(QbFunc::cellToPixel(cx, cy));
}

void RoleV2::addCombiAction(int kind, int a, int b, int c)
{
    platform::RefPtr<CombinAction> step = makeRecord<CombinAction>();
    step->m_nKind = kind;
    step->m_nA = a;
    step->m_nB = b;
    step->m_nC = c;
    m_aCombiActions.push_back(std::move(step));
}

void RoleV2::startCombiAction()
{
    m_bCombiRunning = false;
    m_pCurCombiAction.reset();
    m_nCombiIndex = -1;
    for (std::size_t i = 0; i < m_aCombiActions.size(); ++i) {
        // Steps already done are passed over. With no pending step the script stays stopped and
        // the end callback is not called.
        if (m_aCombiActions[i]->m_nState == CombinAction::Pending) {
            m_pCurCombiAction = m_aCombiActions[i];
            m_nCombiIndex = static_cast<int>(i);
            m_bCombiRunning = true;
            return;
        }
    }
}

void RoleV2::stopCombiAction()
{
    m_bCombiRunning = false;
    m_pCurCombiAction.reset();
    m_nCombiIndex = -1;
    m_aCombiActions.clear();
}

void RoleV2::clearCombiActionList()
{
    // The running flag and index stay. Cleared at index 2, the script goes on with the third newly
    // added step, or finishes if fewer than three were added.
    m_aCombiActions.clear();
    m_pCurCombiAction.reset();
}

void RoleV2::finishCombiAction()
{
    setScaleNormal();
    m_bCombiRunning = false;
    m_pCurCombiAction.reset();
    m_nCombiIndex = -1;
    m_aCombiActions.clear();
    // The script state is cleared and the tag taken before the call, so the callback can queue and
    // start a new script with its own tag. A tag below 1 is reported as 20.
    int tag = m_nCombiTag;
    if (tag < 1)
        tag = kDefaultEndTag;
    else
        m_nCombiTag = 0;
    m_callback.call(tag);
}

void RoleV2::doCombiAction()
{
    if (!m_bCombiRunning)
        return;
    if (m_aCombiActions.empty() || m_nCombiIndex < 0
        || static_cast<std::size_t>(m_nCombiIndex) >= m_aCombiActions.size()) {
        finishCombiAction();
        return;
    }
    // Steps added after the list was cleared continue at the kept index.
    if (!m_pCurCombiAction)
        m_pCurCombiAction = m_aCombiActions[static_cast<std::size_t>(m_nCombiIndex)];
    platform::RefPtr<CombinAction> step = m_pCurCombiAction;
    // One transition per call: a turn starts in one frame, the index advances in the next, and the
    // following step starts in the one after.
    switch (step->m_nState) {
    case CombinAction::Pending:
        startStep(*step);
        break;
    case CombinAction::Done:
        ++m_nCombiIndex;
        if (static_cast<std::size_t>(m_nCombiIndex) < m_aCombiActions.size())
            m_pCurCombiAction = m_aCombiActions[static_cast<std::size_t>(m_nCombiIndex)];
        else
            finishCombiAction();
        break;
    default:
        break;
    }
}

void RoleV2::startStep(CombinAction& step)
{
    enum class Act { None, Walk, Turn, Attack, Defence, HalfAttack, Hit, Resist };
    struct StepKind {
        bool facesCell; // faces the cell (a, b) and idles first
        Act act;
    };
    // Kinds 1 to 13; only the turns (4 and 5) are done as they start.
    static constexpr StepKind kKinds[14] = { {}, { false, Act::Walk }, { false, Act::Attack },
        { false, Act::Defence }, { false, Act::Turn }, { true, Act::None }, { true, Act::Attack },
        { true, Act::Defence }, { false, Act::HalfAttack }, { true, Act::HalfAttack }, { false, Act::Hit },
        { true, Act::Hit }, { false, Act::Resist }, { true, Act::Resist } };

    // Thousands are dropped, so 1006 runs as kind 6. Kinds outside 1 to 13, negative ones
    // included, are marked done so that the script passes them.
    const int kind = step.m_nKind % 1000;
    if (kind < 1 || kind > 13) {
        step.m_nState = CombinAction::Done;
        return;
    }
    const StepKind& what = kKinds[kind];
    const bool instant = what.act == Act::None || what.act == Act::Turn;
    // Set before acting: a figure without animations finishes inside attack(), and writing Running
    // afterwards would overwrite Done and stall the script.
    step.m_nState = instant ? CombinAction::Done : CombinAction::Running;
    if (what.facesCell) {
        faceCell(step.m_nA, step.m_nB);
        idle();
    }
    switch (what.act) {
    case Act::Walk:
        walkTo(step.m_nA, step.m_nB);
        break;
    case Act::Turn:
        m_nDirection = step.m_nA;
        idle();
        break;
    case Act::Attack:
        attack(true);
        break;
    case Act::Defence:
        defence();
        break;
    case Act::HalfAttack:
        halfAttack();
        break;
    case Act::Hit:
        hit();
        break;
    case Act::Resist:
        resist();
        break;
    case Act::None:
        break;
    }
}

void RoleV2::exeCallBackFunc()
{
    // Unlike finishCombiAction(), this leaves the tag in place.
    m_callback.call(m_nCombiTag < 1 ? kDefaultEndTag : m_nCombiTag);
}

void RoleV2::idleWithCallBack()
{
    playAnim(Anim::Idle, m_nDirection);
    if (!m_bIdleCallbackDone) {
        m_bIdleCallbackDone = true;
        exeCallBackFunc();
    }
}

bool RoleV2::stepCarriesEffect() const
{
    return m_pCurCombiAction && m_pCurCombiAction->m_nC > 0;
}

void RoleV2::playDelayedSounds()
{
    // A step with an effect number leaves the sound to the effect. The step that started the
    // action counts too: a short script has usually ended before the sound is due.
    const std::int64_t now = nowMs();
    const bool silent = stepCarriesEffect();
    if (m_lnAttackStartMs != kNoTime && now - m_lnAttackStartMs > kAttackSoundDelayMs) {
        m_lnAttackStartMs = kNoTime;
        if (!silent && !m_bAttackSilent)
            attackSound();
    } else if (m_lnDefenceStartMs != kNoTime && now - m_lnDefenceStartMs > kDefenceSoundDelayMs) {
        m_lnDefenceStartMs = kNoTime;
        if (!silent && !m_bDefenceSilent)
            defenceSound();
    }
}

void RoleV2::update(float dt)
{
    // The script runs first, so a walk step started here moves in the same frame; its arrival is
    // seen by the script in the next update.
    doCombiAction();
    walking();
    playDelayedSounds();
    Sprite::update(dt);
}
