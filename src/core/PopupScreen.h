// The frame every popup screen shares: made from a background picture, placed by its opener's codes, the
// keys, the callback to the opener, the on-screen check, answering and closing.
#pragma once

#include "core/NodeCallback.h"
#include "core/PictureSprite.h"
#include "core/TaggedCallback.h"
#include "platform/Layer.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"

#include <utility>

// The opener makes a popup with its background picture (create(file)), gives it the
// placement codes (0 left or top, 1 centre, 2 right or bottom) and its callback, and adds
// it over itself. The popup hears the back key, takes no touches of its own, and answers
// the opener with a node tagged with the result before it removes itself. Main thread only.
class PopupScreen : public platform::Layer {
public:
    // Layer::init, then no size of its own and the keys on; false when the layer fails.
    bool init() override;

    // The opener's settings, given before the popup enters the scene. The member form does
    // not retain the target, which must outlive the popup.
    void setAlignX(int code) { m_nAlignX = code; }
    void setAlignY(int code) { m_nAlignY = code; }
    template <class T> void setCallbackFunc(T* target, void (T::*handler)(platform::Node*))
    {
        m_callback = bindNodeCallback(target, handler);
    }
    void setCallbackFunc(NodeCallback callback) { m_callback = std::move(callback); }
    virtual platform::Sprite* getSpriteBackGround() const { return m_pSpriteBackGround.get(); }
    virtual void setSpriteBackGround(platform::Sprite* sprite) { m_pSpriteBackGround = sprite; }

    void keyMenuClicked() override { }
    void registerWithTouchDispatcher() override { }

    // Closing: answers the opener with a new node tagged `tag` (or with the given node, such
    // as the pressed button), then removes the popup from its parent. The popup is kept
    // alive for both, since the answer may drop the opener's last other reference. Each marks
    // the popup answered first; answerOnce does nothing once it has answered.
    void answerAndClose(int tag);
    void answerOnce(int tag);
    void answerOnce(platform::Node* answer);
    [[nodiscard]] bool hasAnswered() const { return m_answered; }
    // Not answered and still in the running scene: a reply that arrives after the popup
    // closed must not touch its nodes nor call its opener.
    [[nodiscard]] bool isOnScreen() const;

protected:
    // T::create() given the background of the named picture; null when T cannot be made.
    template <class T> static T* createWithBackground(const char* file)
    {
        T* popup = T::create();
        if (popup)
            popup->setSpriteBackGround(pictureSprite(file));
        return popup;
    }

    [[nodiscard]] int alignX() const { return m_nAlignX; }
    [[nodiscard]] int alignY() const { return m_nAlignY; }
    // The background set by the opener; a popup may replace a missing one.
    [[nodiscard]] platform::RefPtr<platform::Sprite>& background() { return m_pSpriteBackGround; }

    ~PopupScreen() override = default;

private:
    NodeCallback m_callback;
    platform::RefPtr<platform::Sprite> m_pSpriteBackGround;
    int m_nAlignX = 0;
    int m_nAlignY = 0;
    bool m_answered = false;
};
