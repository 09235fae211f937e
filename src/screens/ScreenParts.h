// Small building blocks the screens of this layer share: three-frame buttons, labels and on-screen tests.
#pragma once

#include "platform/Geometry.h"
#include "platform/MenuItem.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class PopMsgLayer;

namespace platform {
class Label;
class MenuItemSprite;
class Node;
} // namespace platform

namespace screens {

// A button from three cached frames (normal, pressed, disabled); a missing frame gives an
// empty sprite, so the button still exists. Null only when no sprite can be made.
platform::MenuItemSprite* frameButton(
    const char* normal, const char* pressed, const char* disabled, platform::MenuItem::Callback callback);

// A label in the game's font.
platform::Label* makeLabel(const std::string& text, float size, platform::Color3B colour,
    platform::Vec2 anchor = { 0.5f, 0.5f }, platform::Vec2 position = {});

// A caption centred on a button, `raise` points (two by default) above its middle.
platform::Label* addButtonCaption(platform::Node* button, const std::string& text, float size,
    platform::Color3B colour = platform::Color3B::White, int tag = -1, float raise = 2.0f);

// Where a popup's background goes by its placement codes (0 left or top, 1 centre, 2 right
// or bottom), its centre cut to whole numbers; centred ones move by centreShiftY.
[[nodiscard]] platform::Vec2 placeByAlignment(platform::Size size, int alignX, int alignY, float centreShiftY = 0.0f);

// How popups open: widened from their centre line over 0.5 s, then `done` (when set).
void unfold(platform::Node* node, std::function<void()> done = {});

// Whether the node is still in the running scene: a reply that arrives after its screen was
// closed must not touch the screen's nodes nor call its opener.
[[nodiscard]] bool isShownInRunningScene(const platform::Node* node);

// The shared popups directly under the node, in child order.
[[nodiscard]] std::vector<PopMsgLayer*> popupsOf(const platform::Node* node);

// Every menu item directly under the node, enabled or disabled.
void setItemsEnabled(platform::Node* menu, bool enabled);

// Every key-enabled layer hears a back press, topmost first: a screen whose child screen
// answered that press (and closed) must not take the same press as its own.
class ChildAnswerFrame {
public:
    void mark();
    [[nodiscard]] bool isNow() const;

private:
    std::uint64_t m_frame = ~std::uint64_t { 0 };
};

} // namespace screens
