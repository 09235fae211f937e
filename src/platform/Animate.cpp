// Picture animations: Animation (frames and delay) and the Animate action.
#include "platform/Animate.h"

#include <algorithm>
#include <cmath>

namespace platform {

Animation* Animation::create()
{
    return createAutoreleased<Animation>();
}

Animation* Animation::createWithSpriteFrames(
    const std::vector<SpriteFrame*>& frames, float delayPerUnit, bool restoreOriginalFrame)
{
    return createAutoreleased<Animation>(frames, delayPerUnit, restoreOriginalFrame);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, bool restoreOriginalFrame)
{
    m_frames.assign(frames.begin(), frames.end());
    m_delayPerUnit = std::max(delayPerUnit, 0.0f);
    m_restoreOriginalFrame = restoreOriginalFrame;
    return true;
}

Animate* Animate::create(Animation* animation)
{
    return createAutoreleased<Animate>(animation);
}

bool Animate::init(Animation* animation)
{
    if (animation == nullptr || animation->getFrameCount() == 0)
        return false;
    m_animation.reset(animation);
    return initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_sprite = dynamic_cast<Sprite*>(target);
    m_currentIndex = -1;
    m_originalFrame.reset();
    m_originalTexture.reset();
    if (m_sprite != nullptr && m_animation->getRestoreOriginalFrame()) {
        m_originalFrame.reset(m_sprite->getSpriteFrame());
        m_originalTexture.reset(m_sprite->getTexture());
        m_originalRect = m_sprite->getTextureRect();
    }
}

void Animate::update(float t)
{
    if (m_sprite == nullptr || m_target == nullptr)
        return;
    const auto& frames = m_animation->getFrames();
    const int count = static_cast<int>(frames.size());
    const double delay = m_animation->getDelayPerUnit();
    int index = count - 1;
    if (t < 1.0f && delay > 0.0) {
        // The epsilon keeps a frame boundary that falls on a frame of the clock on the new frame.
        const double time = static_cast<double>(t) * m_duration;
        index = std::min(count - 1, static_cast<int>(std::floor((time + TimeEpsilon) / delay)));
    }
    if (index == m_currentIndex)
        return;
    m_currentIndex = index;
    if (SpriteFrame* frame = frames[static_cast<std::size_t>(index)].get())
        m_sprite->setSpriteFrame(frame);
}

void Animate::stop()
{
    if (m_sprite != nullptr && m_target != nullptr && m_animation->getRestoreOriginalFrame()) {
        if (m_originalFrame)
            m_sprite->setSpriteFrame(m_originalFrame.get());
        else if (m_originalTexture)
            m_sprite->initWithTexture(m_originalTexture.get(), m_originalRect);
        else
            m_sprite->setSpriteFrame(nullptr);
    }
    m_sprite = nullptr;
    m_originalFrame.reset();
    m_originalTexture.reset();
    ActionInterval::stop();
}

} // namespace platform
