// The host's input lines: what a player (or a script) does to the running game.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

// One input line. Points are in design coordinates, as the game places its nodes.
struct HostCommand {
    enum class Kind { Tap, Press, Back, Menu, Type, Done, Wait, Settle, Tree, Shot, Quit };
    Kind kind = Kind::Tree;
    float x = 0;
    float y = 0;
    int tag = 0;
    std::string text;
    float seconds = 0;
};

// Parses "tap X Y", "press TAG", "back", "menu", "type TEXT", "done", "wait SECONDS",
// "settle", "tree", "shot FILE" and "quit"; blank lines and lines starting with "#" give nullopt with
// an empty error.
[[nodiscard]] std::optional<HostCommand> parseHostCommand(const std::string& line, std::string& error);

// Carries out a command that acts at once (all but Wait, Settle and Quit) on the running
// scene, between frames; prints the tree, and a line when the command found nothing to act
// on. "press TAG" presses the menu item with the tag (a picture may share it), and says so
// when the item is hidden or disabled; without such an item, the first visible node with
// the tag. "done" is the keyboard's Done key on the box being edited. "shot FILE" writes
// a PNG picture of the running scene as it stands.
void executeHostCommand(const HostCommand& command, std::ostream& out);
