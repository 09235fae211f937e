// The actions that change a node over time: move, scale, fade, blink, delay.
#include "platform/Blink.h"
#include "platform/DelayTime.h"
#include "platform/FadeIn.h"
#include "platform/FadeOut.h"
#include "platform/FadeTo.h"
#include "platform/MoveBy.h"
#include "platform/MoveTo.h"
#include "platform/Node.h"
#include "platform/ScaleBy.h"
#include "platform/ScaleTo.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Changes a node's position, scale, opacity or visibility as the progress t runs up to 1. init
// stores what the caller asked for, startWithTarget records the node's state, and update works
// from these and t, not from the last frame's value, so uneven frames add up no error.
// startWithTarget must therefore run before update.
MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta)
{
    m_delta = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target != nullptr)
        m_startPosition = target->getPosition();
}

void MoveBy::update(float t)
{
    if (m_target == nullptr)
        return;
    // At the end t is left out of the sum, so a t above 1 cannot carry the node past its goal.
    m_target->setPosition(t >= 1.0f ? m_startPosition + m_delta : m_startPosition + m_delta * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position)
{
    m_endPosition = position;
    // The zero delta only holds the place until startWithTarget works out the real one.
    return MoveBy::init(duration, Vec2());
}

void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    // The distance is known only now: from x 10 to x 50 the delta is 40, and MoveBy::update puts
    // the node at 30 when t is 0.5.
    if (target != nullptr)
        m_delta = m_endPosition - m_startPosition;
}

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return createAutoreleased<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY)
{
    m_endScaleX = scaleX;
    m_endScaleY = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target != nullptr) {
        m_startScaleX = target->getScaleX();
        m_startScaleY = target->getScaleY();
    }
}

void ScaleTo::update(float t)
{
    if (m_target == nullptr)
        return;
    if (t >= 1.0f) {
        m_target->setScale(m_endScaleX, m_endScaleY);
        return;
    }
    m_target->setScale(
        m_startScaleX + (m_endScaleX - m_startScaleX) * t, m_startScaleY + (m_endScaleY - m_startScaleY) * t);
}

ScaleBy* ScaleBy::create(float duration, float factor)
{
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY)
{
    return createAutoreleased<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY)
{
    m_factorX = factorX;
    m_factorY = factorY;
    return ScaleTo::init(duration, factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    // Needs the start scale read by the call above: start 2 with factor 1.5 ends at 3. The factors
    // stay unchanged, so a second run from there ends at 4.5.
    m_endScaleX = m_startScaleX * m_factorX;
    m_endScaleY = m_startScaleY * m_factorY;
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity)
{
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, std::uint8_t opacity)
{
    m_endOpacity = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target != nullptr)
        m_startOpacity = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (m_target == nullptr)
        return;
    if (t >= 1.0f) {
        m_target->setOpacity(m_endOpacity);
        return;
    }
    // Float sums let the opacity fall as well as rise: from 200 to 100, a t of 0.25 gives 175.
    const float value = static_cast<float>(m_startOpacity)
        + (static_cast<float>(m_endOpacity) - static_cast<float>(m_startOpacity)) * t;
    // The clamp keeps a t below 0 from wrapping round in the 8-bit value.
    m_target->setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}

FadeIn* FadeIn::create(float duration)
{
    return createAutoreleased<FadeIn>(duration, std::uint8_t { 255 });
}

FadeOut* FadeOut::create(float duration)
{
    return createAutoreleased<FadeOut>(duration, std::uint8_t { 0 });
}

Blink* Blink::create(float duration, int times)
{
    return createAutoreleased<Blink>(duration, times);
}

bool Blink::init(float duration, int times)
{
    // At least one blink, since update divides by this count.
    m_times = std::max(times, 1);
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target != nullptr)
        m_originalVisible = target->isVisible();
}

void Blink::update(float t)
{
    if (m_target == nullptr)
        return;
    if (t >= 1.0f) {
        m_target->setVisible(m_originalVisible);
        return;
    }
    // Each blink is one slice, hidden in its first half and shown in its second: with 2 blinks the
    // slice is 0.5, so t 0.1 hides the node and t 0.3 shows it.
    const double slice = 1.0 / m_times;
    const double within = std::fmod(static_cast<double>(t), slice);
    m_target->setVisible(within >= slice / 2.0);
}

void Blink::stop()
{
    // Stopping midway may catch the hidden half, so the visibility found at the start is put back.
    if (m_target != nullptr)
        m_target->setVisible(m_originalVisible);
    ActionInterval::stop();
}

DelayTime* DelayTime::create(float duration)
{
    return createAutoreleased<DelayTime>(duration);
}

} // namespace platform
