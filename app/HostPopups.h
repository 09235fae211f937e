// What the game's popups say, printed for a player at a terminal who has no screen to read.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

namespace platform {
class Node;
}
class PopMsgLayer;

// How a popup goes on, as its echo says it: its buttons with the points to tap, a tap
// anywhere, or nothing, for one that closes by itself.
[[nodiscard]] std::string popupGoesOn(const PopMsgLayer& popup);
// What a popup says now, its title first, on one line: its lines joined by " / ".
[[nodiscard]] std::string popupSays(const PopMsgLayer& popup);

// Watches the running scene between frames: each popup, once it shows a message, is printed
// once with its title, its text and how it goes on (its buttons and where to tap them, a tap
// anywhere, or nothing, for one that closes by itself). A typing popup is printed again for
// each next message. Main thread only.
class PopupEcho {
public:
    void look(const platform::Node* scene, std::ostream& out);

private:
    // Per popup alive (by object id), the message last printed; popups gone are dropped.
    std::map<std::uint64_t, int> m_printed;
};
