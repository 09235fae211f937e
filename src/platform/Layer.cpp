// Layers: key fan-out and the default touch registration.
#include "platform/Layer.h"

#include "platform/EventDispatcher.h"

namespace platform {

Layer* Layer::create()
{
    return createAutoreleased<Layer>();
}

Layer::~Layer() = default;

bool Layer::init()
{
    if (!Node::init())
        return false;
    coverDesignArea();
    return true;
}

void Layer::setKeyboardEnabled(bool enabled)
{
    // There is no separate flag: the layer counts as key-enabled exactly while m_keyboardListener
    // is set.
    if (enabled == isKeyboardEnabled())
        return;
    if (!enabled) {
        getEventDispatcher()->removeEventListener(m_keyboardListener);
        return;
    }
    m_keyboardListener.reset(EventListenerKeyboard::create());
    // Acts when the key is released, and ignores keys other than these two.
    m_keyboardListener->onKeyReleased = [this](KeyCode key, Event*) {
        if (key == KeyCode::Back)
            keyBackClicked();
        else if (key == KeyCode::Menu)
            keyMenuClicked();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_keyboardListener.get(), this);
}

void Layer::keyBackClicked() { }

void Layer::keyMenuClicked() { }

void Layer::setTouchEnabled(bool enabled)
{
    if (enabled == m_touchEnabled)
        return;
    // Outside a running scene only the flag changes, and onEnter does the registering later.
    m_touchEnabled = enabled;
    if (enabled && isRunning())
        registerWithTouchDispatcher();
    else if (!enabled)
        removeTouchListener();
}

void Layer::setSwallowsTouches(bool swallows)
{
    // Remembered for listeners made later, and also applied to the present one, so it can change
    // while touches are enabled.
    m_swallowsTouches = swallows;
    if (m_touchListener)
        m_touchListener->setSwallowTouches(swallows);
}

void Layer::registerWithTouchDispatcher()
{
    // Both setTouchEnabled and onEnter lead here. A listener that is still registered ends the
    // call, so the layer does not get each touch twice.
    if (m_touchListener && m_touchListener->isRegistered())
        return;
    m_touchListener.reset(EventListenerTouchOneByOne::create());
    m_touchListener->setSwallowTouches(m_swallowsTouches);
    // These callbacks go through the virtual functions, so a subclass such as Menu only overrides
    // onTouchBegan and the others and needs no listener of its own.
    m_touchListener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    m_touchListener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    m_touchListener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    m_touchListener->onTouchCancelled
        = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener.get(), this);
}

void Layer::removeTouchListener()
{
    getEventDispatcher()->removeEventListener(m_touchListener);
}

bool Layer::onTouchBegan(Touch*, Event*)
{
    return false;
}

void Layer::onTouchMoved(Touch*, Event*) { }

void Layer::onTouchEnded(Touch*, Event*) { }

void Layer::onTouchCancelled(Touch*, Event*) { }

void Layer::onEnter()
{
    // The base class goes first on entering and last on leaving, so the listener is added and
    // removed inside the node's own enter and exit.
    Node::onEnter();
    if (m_touchEnabled)
        registerWithTouchDispatcher();
}

void Layer::onExit()
{
    // The flag stays set, so a layer that enters a scene again registers again. The keyboard
    // listener is left alone here.
    if (m_touchEnabled)
        removeTouchListener();
    Node::onExit();
}

} // namespace platform
