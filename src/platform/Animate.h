// Plays an Animation on a sprite.
#pragma once

#include "platform/ActionInterval.h"
#include "platform/Animation.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"

namespace platform {

// Frame i of n shows from time i x delay; the first frame shows on the first step,
// and every start (a kept Animate run again) begins at frame 0. The duration is
// fixed when the Animate is made. On a node that is not a Sprite it only takes
// time. Play it for ever with RepeatForever, once and then call back with a
// Sequence. create() gives null for a null or empty animation.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    [[nodiscard]] Animation* getAnimation() const { return m_animation.get(); }
    // The index of the frame last shown, or -1 before the first step.
    [[nodiscard]] int getCurrentFrameIndex() const { return m_currentIndex; }

private:
    RefPtr<Animation> m_animation;
    Sprite* m_sprite = nullptr;
    RefPtr<SpriteFrame> m_originalFrame;
    RefPtr<Texture> m_originalTexture;
    Rect m_originalRect;
    int m_currentIndex = -1;
};

} // namespace platform
