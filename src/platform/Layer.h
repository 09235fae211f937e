// A full-screen node that can take touches and the device's back and menu keys.
#pragma once

#include "platform/EventListenerKeyboard.h"
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/Node.h"

namespace platform {

class Event;

// Like a scene, a layer starts with the window (design) size as content size, anchor
// (0.5, 0.5), and its position is its lower-left corner; it scales about the centre of
// that content, or about its position once its content size is set to (0, 0).
//
// Keys. With keyboard input enabled, every press of the back or menu key calls
// keyBackClicked() / keyMenuClicked() of every key-enabled layer in the running scene,
// topmost first (touch order, see Node.h); all of them get it, whatever their visibility,
// so each layer guards itself with its own flags.
//
// Touches. setTouchEnabled(true) calls registerWithTouchDispatcher() now if the layer is
// running, else when it enters the scene; the default registration adds a one-by-one
// listener at the layer's scene-graph priority that calls the onTouch...() functions and
// swallows claimed touches (setSwallowsTouches). Leaving the scene or disabling removes
// that listener. Subclasses that register their own listener override
// registerWithTouchDispatcher() to do nothing. The default onTouchBegan claims nothing.
class Layer : public Node {
public:
    Layer() = default;
    static Layer* create();
    bool init() override;

    void setKeyboardEnabled(bool enabled);
    [[nodiscard]] bool isKeyboardEnabled() const { return static_cast<bool>(m_keyboardListener); }
    virtual void keyBackClicked();
    virtual void keyMenuClicked();

    void setTouchEnabled(bool enabled);
    [[nodiscard]] bool isTouchEnabled() const { return m_touchEnabled; }
    void setSwallowsTouches(bool swallows);
    [[nodiscard]] bool isSwallowsTouches() const { return m_swallowsTouches; }
    virtual void registerWithTouchDispatcher();
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    void onEnter() override;
    void onExit() override;

protected:
    ~Layer() override;

private:
    void removeTouchListener();

    RefPtr<EventListenerKeyboard> m_keyboardListener;
    RefPtr<EventListenerTouchOneByOne> m_touchListener;
    bool m_touchEnabled = false;
    bool m_swallowsTouches = true;
};

} // namespace platform
