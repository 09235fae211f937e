// What every screen builds with: three-frame buttons, labels in the game's font, button captions, and the
// test that a screen is still shown.
#pragma once

#include "platform/Geometry.h"
#include "platform/MenuItem.h"

#include <string>
#include <utility>

namespace platform {
class Label;
class MenuItemSprite;
class Node;
class Ref;
} // namespace platform

// In the screens' namespace, the layer that uses them most; core's own screens use them too.
namespace screens {

// A button from three cached frames (normal, pressed, disabled); a missing frame gives an
// empty sprite, so the button still exists. Null only when no sprite can be made.
platform::MenuItemSprite* frameButton(
    const char* normal, const char* pressed, const char* disabled, platform::MenuItem::Callback callback);
// The same with a member of the screen as its handler; the screen is not retained.
template <class T, class Base>
platform::MenuItemSprite* frameButton(const char* normal, const char* pressed, const char* disabled,
    T* target, void (Base::*handler)(platform::Ref*))
{
    platform::MenuItem::Callback callback;
    if (target != nullptr && handler != nullptr) {
        Base* self = target;
        callback = [self, handler](platform::Ref* sender) { (self->*handler)(sender); };
    }
    return frameButton(normal, pressed, disabled, std::move(callback));
}

// A label in the game's font.
platform::Label* makeLabel(const std::string& text, float size, platform::Color3B colour,
    platform::Vec2 anchor = { 0.5f, 0.5f }, platform::Vec2 position = {});

// A caption centred on a button, `raise` points above its middle, at depth z; null without a button.
platform::Label* addButtonCaption(platform::Node* button, const std::string& text, float size,
    platform::Color3B colour = platform::Color3B::White, int tag = -1, float raise = 2.0f, int z = 3);

// Whether the node is still in the running scene: a reply that arrives after its screen was
// closed must not touch the screen's nodes nor call its opener.
[[nodiscard]] bool isShownInRunningScene(const platform::Node* node);

} // namespace screens
