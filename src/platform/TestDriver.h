// Test affordances: drive frames, touches and keys, and look into the running scene.
#pragma once

#include "platform/EventKeyboard.h"
#include "platform/Geometry.h"

#include <string>
#include <vector>

namespace platform {

class Node;

// Plays the host's part in tests. Touches and keys go through the real event dispatcher
// between frames, so priorities and swallowing apply exactly as for a player.
// Points are in design coordinates. Nothing here runs a frame unless it says so.
class TestDriver {
public:
    static constexpr int DefaultTouchId = 0;

    // Runs frames of exactly the animation interval; returns how many ran.
    static int stepFrames(int frames);
    // Frames for a game time: seconds at the interval, rounded to whole frames.
    static int stepSeconds(float seconds);

    // Touch phases of one touch.
    static void touchBegan(Vec2 point, int touchId = DefaultTouchId);
    static void touchMoved(Vec2 point, int touchId = DefaultTouchId);
    static void touchEnded(Vec2 point, int touchId = DefaultTouchId);
    static void touchCancelled(Vec2 point, int touchId = DefaultTouchId);
    // Began and ended at one point.
    static void tap(Vec2 point);

    // Presses the first node with the tag in the running scene (depth first, children in
    // order): a tap at its world centre, so whatever lies above it still gets the touch
    // first. False when no such node (nothing is tapped) or the node is not visible.
    static bool pressNodeByTag(int tag);
    // The same for a node found by tag path.
    static bool pressNodeByTagPath(const std::vector<int>& tags);
    // Whether the node and every node above it are visible, as the presses above require;
    // false for null.
    [[nodiscard]] static bool isShown(const Node* node);

    // The device keys: a press and a release.
    static void pressBack();
    static void pressMenu();
    static void pressKey(KeyCode key);

    // From the running scene: the first child with tags[0], then its first child with
    // tags[1], and so on; null when a step is missing (or no scene runs).
    static Node* findByTagPath(const std::vector<int>& tags);
    // The first node with the tag anywhere under the root (the running scene by default).
    static Node* findByTag(int tag, Node* root = nullptr);
    // Every node with the tag under the root, in depth-first order.
    static std::vector<Node*> findAllByTag(int tag, Node* root = nullptr);

    // The tree under the root (the running scene by default) as text: one line per node,
    // its describe() indented by two spaces per level, then " view=(x,y)" (its middle in
    // design coordinates of the view: a tap there hits it, as pressNodeByTag's does) and
    // " anchor=(ax,ay)"; children in order. Empty when there is no root.
    static std::string dumpTree(const Node* root = nullptr);
};

} // namespace platform
