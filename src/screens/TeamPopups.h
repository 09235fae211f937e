// The small question and refusal popups of the team editors and the reserve list.
#pragma once

#include "core/NodeCallback.h"

#include <string>

class PopMsgLayer;

namespace teampopup {

// What differs between the screens' popups: the button row's distance from the bottom,
// the content's font size and right margin, and rich text.
struct Look {
    int btnBottom = 20;
    int contentSize = 28;
    int contentRight = 5;
    bool useXml = false;
};

// A centred "popback.png" popup with the text as its message, a yes button (text row 50,
// tag 1) when withYes, then a no button (text row 51, tag 0); set up but not added. Null
// when the popup cannot be made.
[[nodiscard]] PopMsgLayer* make(
    const std::string& text, const Look& look, bool withYes, NodeCallback callback);

} // namespace teampopup
