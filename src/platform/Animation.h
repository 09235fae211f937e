// The frames and per-frame delay of a picture animation, played by Animate.
#pragma once

#include "platform/Ref.h"
#include "platform/RefPtr.h"
#include "platform/SpriteFrame.h"

#include <cstddef>
#include <vector>

namespace platform {

// Frames in play order; a frame may repeat. A null frame (a name missing from the
// cache) keeps its time slot but shows nothing new, so the timing never depends on
// whether every picture was there. The duration is frames x delay. With "restore
// original frame" on, the sprite gets back the picture it had before the animation
// when the animation ends or is stopped; off (the default), it keeps the last frame.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(
        const std::vector<SpriteFrame*>& frames, float delayPerUnit, bool restoreOriginalFrame = false);
    bool init() { return true; }
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, bool restoreOriginalFrame);

    void addSpriteFrame(SpriteFrame* frame) { m_frames.emplace_back(frame); }
    [[nodiscard]] const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return m_frames; }
    [[nodiscard]] std::size_t getFrameCount() const { return m_frames.size(); }

    void setDelayPerUnit(float delay) { m_delayPerUnit = delay; }
    [[nodiscard]] float getDelayPerUnit() const { return m_delayPerUnit; }
    [[nodiscard]] float getDuration() const { return m_delayPerUnit * static_cast<float>(m_frames.size()); }

    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    [[nodiscard]] bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }

private:
    std::vector<RefPtr<SpriteFrame>> m_frames;
    float m_delayPerUnit = 0.0f;
    bool m_restoreOriginalFrame = false;
};

} // namespace platform
