// The effect sprite: plays one of 62 four-frame effects, its sound, then hides and calls back.
#pragma once

#include "core/TaggedCallback.h"
#include "platform/FiniteTimeAction.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"

#include <array>
#include <cstdint>

// The 248 frames "k%02d_%02d.png" must be in the sprite-frame cache before the effect
// is made: the 62 animations are built once, in the constructor, and re-run for the
// sprite's life (a frame missing then keeps its time slot and shows nothing).
// An effect lasts 4 x 5/24 s; its sound plays once, just after 100 ms of game time.
// The end callback is a TaggedCallback, told with the show tag (0 when negative).
class QbEffect : public platform::Sprite {
public:
    using EndCallback = TaggedCallback::Function;
    static constexpr int kKindCount = 62;
    static constexpr int kDefaultKind = 19;

    QbEffect();
    static QbEffect* create();
    // Done in the constructor; this does nothing more.
    bool init() override { return true; }
    // Tag, show tag, id, kind and start time back to 0, without rebuilding the animations.
    void initData();

    void setID(int id) { m_nID = id; }
    [[nodiscard]] int getID() const { return m_nID; }
    void setShowTag(int tag) { m_nShowTag = tag; }
    [[nodiscard]] int getShowTag() const { return m_nShowTag; }
    // k, or 19 for k below 1.
    void setKind(int k);
    [[nodiscard]] int getKind() const { return m_nKind; }

    // Shows effect k (k >= 1) or the kind set before (k < 1). With no kind set, or a kind
    // above 62, nothing shows: the effect ends at once (hidden, callback).
    void ShowEff(int k);
    void setCallbackFunc(EndCallback callback) { m_callback.set(std::move(callback)); }
    template <class T> void setCallbackFunc(T* target, void (T::*member)(platform::Node*))
    {
        m_callback.set(target, member);
    }
    // The end of an effect: hides the sprite and calls back.
    void actionFinished();

    // The delayed sound.
    void update(float dt) override;

protected:
    ~QbEffect() override;

private:
    static constexpr std::int64_t kNoTime = -1;

    void buildAnimations();

    int m_nID = 0;
    int m_nKind = 0;
    int m_nShowTag = 0;
    std::int64_t m_lnStartMs = kNoTime;
    TaggedCallback m_callback;
    std::array<platform::RefPtr<platform::FiniteTimeAction>, kKindCount> m_apAction;
};
