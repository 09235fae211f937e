// What the screens of this layer share beyond the core's screen helpers: popup placement and opening, the
// popups and items under a node, and the back press a child screen answered.
#pragma once

#include "core/ScreenHelpers.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <functional>
#include <vector>

class PopMsgLayer;

namespace platform {
class Node;
} // namespace platform

namespace screens {

// Where a popup's background goes by its placement codes (0 left or top, 1 centre, 2 right
// or bottom), its centre cut to whole numbers; centred ones move by centreShiftY.
[[nodiscard]] platform::Vec2 placeByAlignment(
    platform::Size size, int alignX, int alignY, float centreShiftY = 0.0f);

// How popups open: widened from their centre line over 0.5 s, then `done` (when set).
void unfold(platform::Node* node, std::function<void()> done = {});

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
