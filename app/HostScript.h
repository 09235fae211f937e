// The host's input lines: what a player (or a script) does to the running game.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

// One input line. Points are in design coordinates, as the game places its nodes.
struct HostCommand {
    enum class Kind { Tap, Press, Back, Menu, Type, Erase, Done, Wait, Settle, Tree, Look, Shot, Quit };
    Kind kind = Kind::Tree;
    float x = 0;
    float y = 0;
    int tag = 0;
    std::string text;
    int count = 1; // characters that "erase" deletes
    float seconds = 0;
};

// Parses "tap X Y", "press TAG", "back", "menu", "type TEXT", "erase [N]" (N from 1 to 1000,
// default 1), "done", "wait SECONDS", "settle", "tree", "look", "shot FILE" and "quit"; blank
// lines and lines starting with "#" give nullopt with an empty error.
[[nodiscard]] std::optional<HostCommand> parseHostCommand(const std::string& line, std::string& error);

// Carries out a command that acts at once (all but Wait, Settle and Quit) on the running
// scene, between frames; prints the tree, and a line when the command found nothing to act
// on. "press TAG" presses the menu item with the tag (a picture may share it), and says so
// when the item is hidden or disabled; without such an item, the first visible node with
// the tag. "erase N" is the keyboard's delete key pressed N times, "done" its Done key, on
// the box being edited. "look" runs what setLookPrinter gave. "shot FILE" writes a PNG
// picture of the running scene as it stands.
void executeHostCommand(const HostCommand& command, std::ostream& out);

// What "look" prints: the host sets it, as it knows the game's nodes that this part does not.
void setLookPrinter(std::function<void(std::ostream&)> printer);
