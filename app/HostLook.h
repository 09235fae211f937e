// What a tap reaches in the running scene, listed for a player at a terminal who has no screen.
#pragma once

#include <iosfwd>
#include <string>

namespace platform {
class Node;
}

// "look": a line "look:" (or "look: nothing to tap"), then one line per node that a tap
// reaches now, in the order of the scene tree, each with the point to tap (its middle, as a
// tree line's view= gives it):
//   button TAG "caption" (tap X Y)      a menu item, its labels' texts; "picture NAME" where it
//                                       has none
//   box "text" by "caption" (tap X Y)   an edit box, with the label beside or above it
//   figure TAG "name" (tap X Y)         a figure of the home scene
//   popup: how it goes on (tap X Y)     a popup that takes every other tap
// A node counts when it and everything above it is visible, it is enabled, its middle is in
// the view and no popup that takes every tap lies over it. Before them, "reads: ..." lines give
// the other texts of the popup screen on top (a shop, the board, a ranking, the settings), a
// row of the screen each. Main thread only, between frames.
[[nodiscard]] std::string lookText(const platform::Node* scene);

// At a terminal: prints the look each time what can be tapped changes (a scene, a screen or a
// popup comes or goes, buttons show or hide, a screen's text changes) once it has held still
// for a moment, no server request is pending and the screen on top has stopped moving in, so
// that a screen is not listed half made. Not while a popup takes every tap: the popup's
// own echo says how it goes on. Main thread only.
class LookEcho {
public:
    void look(const platform::Node* scene, std::ostream& out);

private:
    std::string m_printedKey; // the look last printed (or passed over), without its tap points
    std::string m_key;
    std::string m_text;
    int m_steadyFrames = 0;
    int m_framesSinceChange = 0;
    int m_movingFrames = 0; // frames the screen on top has been moving
};
