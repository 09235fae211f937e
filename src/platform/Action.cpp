// The action base classes: binding to a node and frame-exact interval timing.
#include "platform/Action.h"

#include "platform/ActionInstant.h"
#include "platform/ActionInterval.h"

#include <algorithm>

namespace platform {

void Action::startWithTarget(Node* target)
{
    m_target = target;
    m_originalTarget = target;
}

void Action::stop()
{
    m_target = nullptr;
}

void Action::step(float) { }

void Action::update(float) { }

bool Action::isDone() const
{
    return true;
}

bool ActionInterval::initWithDuration(float duration)
{
    m_duration = duration;
    m_elapsed = 0.0;
    m_firstTick = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0;
    m_firstTick = true;
}

void ActionInterval::step(float dt)
{
    m_firstTick = false;
    m_elapsed += std::max(dt, 0.0f);
    update(progressFor(m_elapsed, m_duration));
}

bool ActionInterval::isDone() const
{
    return !m_firstTick && reached(m_elapsed, m_duration);
}

float ActionInterval::progressFor(double elapsed, double duration)
{
    if (duration <= 0.0 || reached(elapsed, duration))
        return 1.0f;
    return static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0));
}

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float)
{
    update(1.0f);
    m_done = true;
}

} // namespace platform
