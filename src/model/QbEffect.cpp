// The effect sprite's animations, sound table, showing and end.
#include "model/QbEffect.h"

#include "core/QbFunc.h"
#include "platform/Animate.h"
#include "platform/Animation.h"
#include "platform/CallFunc.h"
#include "platform/Director.h"
#include "platform/Sequence.h"
#include "platform/SpriteFrameCache.h"

#include <vector>

namespace {

// Plays a short animation chosen by kind, with a sound that follows slightly later. The
// constructor builds one sequence per kind, each ending in actionFinished. ShowEff notes the game
// time and runs the sequence, update() watches that time to start the sound, and actionFinished
// hides the sprite and tells the owner. The methods share m_nKind and m_lnStartMs, where kNoTime
// means that no sound is waiting.
constexpr float kFrameDelay = 0.20833333f; // 5/24 s
constexpr int kFramesPerEffect = 4;
constexpr int kSoundDelayMs = 100;

// The effect sound (QbFunc::playEff number) of kinds 1 to 62.
constexpr int kSounds[QbEffect::kKindCount] = {
    11, 12, 13, 14, 11, 12, 13, 14, 31, 31, // 1-10
    32, 32, 32, 32, 13, 14, 14, 14, 3, 11, // 11-20
    13, 13, 13, 14, 3, 11, 11, 3, 11, 11, // 21-30
    11, 11, 13, 11, 11, 12, 12, 14, 13, 13, // 31-40
    13, 14, 13, 13, 32, 32, 11, 14, 11, 12, // 41-50
    11, 31, 31, 12, 13, 14, 14, 11, 14, 14, // 51-60
    14, 14, // 61-62
};

bool isKnownKind(int kind)
{
    return kind >= 1 && kind <= QbEffect::kKindCount;
}

} // namespace

QbEffect::QbEffect()
{
    Sprite::init();
    setTag(0);
    buildAnimations();
    setAnchorPoint(platform::Vec2(0.0f, 0.0f));
    scheduleUpdate();
}

QbEffect::~QbEffect()
{
    stopAllActions();
    unscheduleUpdate();
}

QbEffect* QbEffect::create()
{
    return platform::createAutoreleased<QbEffect>();
}

void QbEffect::buildAnimations()
{
    auto& cache = platform::SpriteFrameCache::getInstance();
    for (int kind = 1; kind <= kKindCount; ++kind) {
        std::vector<platform::SpriteFrame*> frames;
        for (int frame = 1; frame <= kFramesPerEffect; ++frame)
            frames.push_back(cache.getSpriteFrameByName(QbFunc::QbFormat("k%02d_%02d.png", kind, frame)));
        platform::Animation* animation = platform::Animation::createWithSpriteFrames(frames, kFrameDelay);
        // The array holds its own count on the sequence, so it outlives a run and can be run
        // again; kind 1 sits at index 0.
        m_apAction[static_cast<std::size_t>(kind - 1)].reset(
            platform::Sequence::create(platform::Animate::create(animation),
                platform::CallFunc::create(this, &QbEffect::actionFinished)));
    }
}

void QbEffect::initData()
{
    setTag(0);
    m_nShowTag = 0;
    m_nID = 0;
    m_nKind = 0;
    m_lnStartMs = kNoTime;
}

void QbEffect::setKind(int k)
{
    // Only the lower end is corrected: 0 becomes 19, while 63 is stored as it is and ShowEff
    // declines to show it.
    m_nKind = k < 1 ? kDefaultKind : k;
}

void QbEffect::ShowEff(int k)
{
    if (k >= 1)
        m_nKind = k;
    // No kind set, or one the table does not have: nothing to show, the owner hears at once.
    if (!isKnownKind(m_nKind)) {
        actionFinished();
        return;
    }
    m_lnStartMs = platform::Director::getInstance()->getGameTimeMs();
    setVisible(true);
    runAction(m_apAction[static_cast<std::size_t>(m_nKind - 1)].get());
}

void QbEffect::actionFinished()
{
    setVisible(false);
    m_callback.call(m_nShowTag < 0 ? 0 : m_nShowTag);
}

void QbEffect::update(float dt)
{
    if (m_lnStartMs != kNoTime
        && platform::Director::getInstance()->getGameTimeMs() - m_lnStartMs > kSoundDelayMs) {
        // Cleared before playing, so later frames do not repeat the sound.
        m_lnStartMs = kNoTime;
        // setKind may have changed the kind since ShowEff, so it is checked again before it
        // indexes the table.
        if (isKnownKind(m_nKind))
            QbFunc::playEff(kSounds[m_nKind - 1]);
    }
    Sprite::update(dt);
}
