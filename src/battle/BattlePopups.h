// The popups the army battle and the duel share: the quit question, talk bubbles, floating numbers and words.
#pragma once

#include "core/NodeCallback.h"
#include "platform/Geometry.h"

#include <string>

class PopMsgLayer;
class PlayerV2;

// Each returns the popup set up but not added (null when it cannot be made); the battle adds
// it at its own depth and, for the queued ones, starts its queue after adding it.
namespace battle {

// The small OK button (text row 81, tag 0).
void addSmallOkButton(PopMsgLayer* popup);
// "Leave the battle?" in the text colour, with a leave (tag 1) and a stay (tag 0) button;
// waits for a press.
[[nodiscard]] PopMsgLayer* quitPopup(platform::Color3B text, NodeCallback onPress);
// A bubble by the figure with the text split at "#" (200 s a piece); enemy lines are green.
// typing false shows it whole and waits for a touch.
[[nodiscard]] PopMsgLayer* talkPopup(PlayerV2& figure, const std::string& text, bool enemy, bool typing);
// Floating "-damage" (use kind 1: calls onEnd with tag 20 when it closes by itself).
[[nodiscard]] PopMsgLayer* bloodPopup(int x, int y, int damage, int side, NodeCallback onEnd);
// Floating experience gain (text row 402; use kind 4).
[[nodiscard]] PopMsgLayer* expPopup(int x, int y, int exp);
// A status word of the hit (a data row; use kind 2).
[[nodiscard]] PopMsgLayer* statusWordPopup(int x, int y, int row, platform::Color3B colour);

} // namespace battle
