// Actions made of actions: sequence, spawn, repeat, repeat for ever.
#include "platform/Node.h"
#include "platform/Repeat.h"
#include "platform/RepeatForever.h"
#include "platform/Sequence.h"
#include "platform/Spawn.h"

#include <algorithm>
#include <optional>

namespace platform {

namespace {

// Steps a started part by the time available. When the part ends in this step,
// returns the time it used of it (what remained of its duration, at most the
// time available); nothing while it goes on. `partElapsed` is the time the part
// has been given so far.
std::optional<double> advancePart(FiniteTimeAction& part, double& partElapsed, double available)
{
    // The part gets all the time available, even more than it has left; what it did not need is
    // worked out afterwards.
    part.step(static_cast<float>(available));
    if (!part.isDone()) {
        partElapsed += available;
        return std::nullopt;
    }
    // With a duration of 1.0 s, 0.9 s already given and 0.25 s available, the part used 0.1 s,
    // which leaves 0.15 s for what follows. A part of no duration uses 0. The clamp needs
    // `available` to be zero or more, which the callers ensure.
    const double used = std::clamp(static_cast<double>(part.getDuration()) - partElapsed, 0.0, available);
    partElapsed += used;
    return used;
}

// Moves a progress-driven composite to t x duration through its own step().
void stepToProgress(ActionInterval& action, float t)
{
    // At the end the exact duration is the target. Before that, t = 0.5 on a 2 s action with 0.5 s
    // elapsed gives a target of 1.0 s and so a step of 0.5 s.
    const double target = t >= 1.0f ? static_cast<double>(action.getDuration())
                                    : static_cast<double>(t) * action.getDuration();
    const double delta = target - action.getElapsed();
    // A step of zero time still matters on the first tick and at the end, since it lets parts of
    // no duration run. Progress that goes backwards is not undone: a negative delta is either
    // skipped or raised to 0.
    if (delta > 0.0 || action.isFirstTick() || t >= 1.0f)
        action.step(static_cast<float>(std::max(delta, 0.0)));
}

// Refuses an empty list or one with a null entry, and fills `into` only after all entries have
// passed, so a refusal leaves it unchanged.
bool collectParts(const std::vector<FiniteTimeAction*>& actions, std::vector<RefPtr<FiniteTimeAction>>& into)
{
    if (actions.empty())
        return false;
    for (FiniteTimeAction* action : actions)
        if (action == nullptr)
            return false;
    into.assign(actions.begin(), actions.end());
    return true;
}

// A frame's time never restarts a repeating action more often than this, so an
// inner action of a tiny duration cannot stall the frame.
constexpr int kMaxRunsPerStep = 1000;

} // namespace

// Sequence.

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    if (!collectParts(actions, m_actions))
        return false;
    double total = 0.0;
    // Summed in double to limit rounding over many parts; a negative duration counts as 0.
    for (const RefPtr<FiniteTimeAction>& action : m_actions)
        total += std::max(action->getDuration(), 0.0f);
    return initWithDuration(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
    m_partElapsed = 0.0;
    // A new generation tells a step() still running further up the call stack that its run is
    // over. The first part is not started here but in the first step().
    ++m_generation;
}

void Sequence::step(float dt)
{
    // A part may run a function that removes this very action, so this reference keeps the object
    // alive until step() returns.
    RefPtr<Sequence> keep(this);
    const unsigned generation = m_generation;
    m_firstTick = false;
    double available = std::max(static_cast<double>(dt), 0.0);
    m_elapsed += available;
    // Time left over by one part goes to the next: with parts of 1.0 s and 0.5 s, a step of 1.2 s
    // finishes the first and gives the second 0.2 s. The loop does not end when the time reaches
    // 0, so an instant part runs in the same step in which the part before it ends.
    while (m_current < m_actions.size()) {
        FiniteTimeAction& part = *m_actions[m_current];
        if (!m_currentStarted) {
            m_currentStarted = true;
            m_partElapsed = 0.0;
            part.startWithTarget(m_target);
        }
        const std::optional<double> used = advancePart(part, m_partElapsed, available);
        // If the part's step stopped or restarted this sequence, m_current and the flags belong to
        // another run and must not be touched.
        if (generation != m_generation || !used)
            return;
        part.stop();
        ++m_current;
        m_currentStarted = false;
        available = std::max(available - *used, 0.0);
    }
}

void Sequence::update(float t)
{
    stepToProgress(*this, t);
}

void Sequence::stop()
{
    ++m_generation;
    if (m_currentStarted && m_current < m_actions.size()) {
        // Cleared before the part is stopped, so a nested stop() does not stop the same part
        // twice.
        m_currentStarted = false;
        m_actions[m_current]->stop();
    }
    ActionInterval::stop();
}

bool Sequence::isDone() const
{
    return !m_firstTick && m_current >= m_actions.size();
}

// Spawn.

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    std::vector<RefPtr<FiniteTimeAction>> parts;
    if (!collectParts(actions, parts))
        return false;
    // The parts run side by side, so the longest one sets the duration: parts of 1 s and 3 s give
    // 3 s.
    float longest = 0.0f;
    for (RefPtr<FiniteTimeAction>& action : parts) {
        longest = std::max(longest, action->getDuration());
        m_parts.push_back(Part { std::move(action), false });
    }
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Raised before the parts start, so that the check in the loop notices a part whose start
    // stops or restarts this spawn, and the remaining parts are left alone.
    ++m_generation;
    const unsigned generation = m_generation;
    for (Part& part : m_parts) {
        part.finished = false;
        part.action->startWithTarget(target);
        if (generation != m_generation)
            return;
    }
}

void Spawn::step(float dt)
{
    RefPtr<Spawn> keep(this);
    const unsigned generation = m_generation;
    m_firstTick = false;
    const double available = std::max(static_cast<double>(dt), 0.0);
    m_elapsed += available;
    for (Part& part : m_parts) {
        if (part.finished)
            continue;
        // Each unfinished part gets the whole step, not a share of it.
        part.action->step(static_cast<float>(available));
        if (generation != m_generation)
            return;
        if (part.action->isDone()) {
            // Marked before the stop, so that a nested Spawn::stop() passes over this part.
            part.finished = true;
            part.action->stop();
        }
    }
}

void Spawn::update(float t)
{
    stepToProgress(*this, t);
}

void Spawn::stop()
{
    ++m_generation;
    for (Part& part : m_parts) {
        if (!part.finished) {
            part.finished = true;
            part.action->stop();
        }
    }
    ActionInterval::stop();
}

bool Spawn::isDone() const
{
    // Even a spawn of instant parts has to be stepped once before it can be done.
    if (m_firstTick)
        return false;
    return std::all_of(m_parts.begin(), m_parts.end(), [](const Part& part) { return part.finished; });
}

// Repeat.

Repeat* Repeat::create(FiniteTimeAction* action, int times)
{
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, int times)
{
    if (action == nullptr)
        return false;
    m_inner.reset(action);
    // A negative count becomes 0. Such a repeat never starts its inner action and is done after
    // its first step.
    m_times = std::max(times, 0);
    return initWithDuration(std::max(action->getDuration(), 0.0f) * static_cast<float>(m_times));
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_count = 0;
    m_innerStarted = false;
    m_innerElapsed = 0.0;
    ++m_generation;
}

void Repeat::step(float dt)
{
    RefPtr<Repeat> keep(this);
    const unsigned generation = m_generation;
    m_firstTick = false;
    double available = std::max(static_cast<double>(dt), 0.0);
    m_elapsed += available;
    // Leftover time carries into the next run: a 0.4 s inner action given 1.0 s runs twice and
    // gets 0.2 s into its third run. At the cap the rest of the step's time is dropped, but
    // m_count is kept, so 2500 instant runs take three steps.
    for (int runs = 0; m_count < m_times && runs < kMaxRunsPerStep; ++runs) {
        if (!m_innerStarted) {
            m_innerStarted = true;
            m_innerElapsed = 0.0;
            m_inner->startWithTarget(m_target);
        }
        const std::optional<double> used = advancePart(*m_inner, m_innerElapsed, available);
        // Either the inner action needs more time, or its step stopped or restarted this repeat;
        // in both cases the state must stay as it is.
        if (generation != m_generation || !used)
            return;
        m_inner->stop();
        m_innerStarted = false;
        ++m_count;
        available = std::max(available - *used, 0.0);
    }
}

void Repeat::update(float t)
{
    stepToProgress(*this, t);
}

void Repeat::stop()
{
    ++m_generation;
    if (m_innerStarted) {
        m_innerStarted = false;
        m_inner->stop();
    }
    ActionInterval::stop();
}

bool Repeat::isDone() const
{
    return !m_firstTick && m_count >= m_times;
}

// RepeatForever.

RepeatForever* RepeatForever::create(FiniteTimeAction* action)
{
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(FiniteTimeAction* action)
{
    if (action == nullptr)
        return false;
    m_inner.reset(action);
    // The duration is that of a single run, as the whole has no end.
    return initWithDuration(action->getDuration());
}

void RepeatForever::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_innerStarted = false;
    m_innerElapsed = 0.0;
    ++m_generation;
}

void RepeatForever::step(float dt)
{
    RefPtr<RepeatForever> keep(this);
    const unsigned generation = m_generation;
    m_firstTick = false;
    double available = std::max(static_cast<double>(dt), 0.0);
    m_elapsed += available;
    // An inner action of no duration uses up no time, so without this case the loop would go round
    // until the cap in every frame. Instead it runs once per step: the next run is started at once
    // but is stepped only in the next frame.
    const bool instantInner = m_inner->getDuration() <= 0.0f;
    for (int runs = 0; runs < kMaxRunsPerStep; ++runs) {
        if (!m_innerStarted) {
            m_innerStarted = true;
            m_innerElapsed = 0.0;
            m_inner->startWithTarget(m_target);
            if (generation != m_generation)
                return;
            // A run of no duration waits for the next frame once it has run.
            if (instantInner && runs > 0)
                return;
        }
        const std::optional<double> used = advancePart(*m_inner, m_innerElapsed, available);
        if (generation != m_generation || !used)
            return;
        m_inner->stop();
        m_innerStarted = false;
        // Passing on the remainder keeps the runs in time with the clock: a 0.5 s run given 0.7 s
        // leaves the next run 0.2 s in, rather than at its beginning.
        available = std::max(available - *used, 0.0);
    }
}

void RepeatForever::stop()
{
    ++m_generation;
    if (m_innerStarted) {
        m_innerStarted = false;
        m_inner->stop();
    }
    ActionInterval::stop();
}

} // namespace platform
