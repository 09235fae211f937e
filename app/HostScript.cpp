// Parsing and carrying out the host's input lines.
#include "HostScript.h"

#include "HostNodes.h"
#include "HostShots.h"
#include "platform/Director.h"
#include "platform/EditBox.h"
#include "platform/Geometry.h"
#include "platform/Menu.h"
#include "platform/MenuItem.h"
#include "platform/TestDriver.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// An hour of game time: in frame mode that is 216000 frames, a few seconds' work, where a
// wait of 1e9 would never end.
constexpr float kLongestWait = 3600;
// More than any box holds: a whole text goes with one line.
constexpr int kMostErased = 1000;

// Takes the next word and accepts it only if strtof() used up every character and the value is
// finite: "12" and "-3.5" pass, while "12px", "nan" and "1e99" (infinite as a float) do not. A
// refused word may already have changed out, so callers drop the whole command on false.
bool readNumber(std::istringstream& in, float& out)
{
    std::string word;
    if (!(in >> word))
        return false;
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    return *end == '\0' && std::isfinite(out);
}

// A disabled menu takes no touch, whatever its items say.
bool enabledWithItsMenu(const platform::MenuItem* item)
{
    // The cast gives null for an item without a parent or under a parent that is not a Menu; the
    // item's own flag then decides alone.
    const auto* menu = dynamic_cast<const platform::Menu*>(item->getParent());
    return item->isEnabled() && (menu == nullptr || menu->isEnabled());
}

// A node as the press message names it: its caption or picture, and where it was tapped.
std::string named(const platform::Node* node)
{
    const std::string caption = captionOf(node);
    // The picture is looked up only when there is no caption, so a node with both goes by its
    // caption.
    const std::string picture = caption.empty() ? pictureOn(node) : std::string();
    const std::string text = !caption.empty() ? "\"" + caption + "\""
        : !picture.empty()                    ? "picture " + picture
                                              : "no caption";
    const auto* item = dynamic_cast<const platform::MenuItem*>(node);
    return text + (item != nullptr && !enabledWithItsMenu(item) ? " disabled" : "") + " (tap "
        + tapPoint(node->getWorldCenter()) + ")";
}

// A tag shared by several visible nodes presses one of them: the player is told which.
void tellShared(int tag, const std::vector<const platform::Node*>& shown, const platform::Node* pressed,
    std::ostream& out)
{
    if (shown.size() < 2)
        return;
    out << "press: " << shown.size() << " visible nodes have tag " << tag << ":";
    for (std::size_t i = 0; i < shown.size(); ++i)
        out << (i == 0 ? " " : ", ") << named(shown[i]);
    out << "; pressed " << named(pressed) << "\n";
}

// Searches one list in two passes: menu items first, then other nodes, and those only if no menu
// item has the tag. Either way the press is a tap at the chosen node's centre, not a direct call
// to the node.
void pressTag(int tag, std::ostream& out)
{
    using platform::TestDriver;
    const std::vector<platform::Node*> tagged = TestDriver::findAllByTag(tag);
    // A menu item first: a picture drawn under it may carry its tag.
    const platform::MenuItem* first = nullptr;
    const platform::MenuItem* pressed = nullptr;
    std::vector<const platform::Node*> shown;
    for (platform::Node* node : tagged) {
        const auto* item = dynamic_cast<const platform::MenuItem*>(node);
        if (item == nullptr)
            continue;
        if (first == nullptr)
            first = item;
        if (!TestDriver::isShown(item))
            continue;
        // Disabled items are listed too, but only the first enabled one is pressed: with a
        // disabled item ahead of an enabled one, shown holds both and the second is tapped.
        shown.push_back(item);
        if (pressed == nullptr && enabledWithItsMenu(item))
            pressed = item;
    }
    if (pressed != nullptr) {
        // Told before the tap, so that captions and points are read before the game reacts to it.
        tellShared(tag, shown, pressed, out);
        TestDriver::tap(pressed->getWorldCenter());
        return;
    }
    // No item with the tag is both visible and enabled. This ends without a tap, so a visible
    // picture with the same tag is not tapped in the item's place. "disabled" may mean the item's
    // own flag or its menu's.
    if (first != nullptr) {
        out << "press: the item with tag " << tag << " is "
            << (TestDriver::isShown(first) ? "disabled" : "hidden") << "\n";
        return;
    }
    // The first pass found no menu item, so shown is still empty here and its front becomes the
    // first visible node in the order findAllByTag() gave.
    for (const platform::Node* node : tagged)
        if (TestDriver::isShown(node))
            shown.push_back(node);
    if (shown.empty()) {
        out << "press: no visible node with tag " << tag << "\n";
        return;
    }
    tellShared(tag, shown, shown.front(), out);
    TestDriver::tap(shown.front()->getWorldCenter());
}

// Holds an empty function until setLookPrinter() fills it. Calling an empty std::function throws,
// which is why executeHostCommand() tests it first.
std::function<void(std::ostream&)>& lookPrinter()
{
    static std::function<void(std::ostream&)> printer;
    return printer;
}

} // namespace

void setLookPrinter(std::function<void(std::ostream&)> printer)
{
    lookPrinter() = std::move(printer);
}

std::optional<HostCommand> parseHostCommand(const std::string& line, std::string& error)
{
    // An error left from an earlier line would make a blank line look bad: InputQueue::take()
    // tells the two kinds of nullopt apart by this string alone.
    error.clear();
    std::istringstream in(line);
    std::string verb;
    if (!(in >> verb) || verb[0] == '#')
        return std::nullopt;

    HostCommand command;
    if (verb == "tap") {
        command.kind = HostCommand::Kind::Tap;
        if (!readNumber(in, command.x) || !readNumber(in, command.y)) {
            error = "tap needs X and Y";
            return std::nullopt;
        }
    } else if (verb == "press") {
        command.kind = HostCommand::Kind::Press;
        float tag = 0;
        // The bound keeps the cast to int in range, as an int ends at 2147483647. Negative tags
        // pass; "1.5" is refused.
        if (!readNumber(in, tag) || tag != std::floor(tag) || std::fabs(tag) > 2e9f) {
            error = "press needs a whole TAG";
            return std::nullopt;
        }
        command.tag = static_cast<int>(tag);
    } else if (verb == "back") {
        command.kind = HostCommand::Kind::Back;
    } else if (verb == "menu") {
        command.kind = HostCommand::Kind::Menu;
    } else if (verb == "type") {
        command.kind = HostCommand::Kind::Type;
        // Only the blanks before the text are dropped: "type  a b " gives "a b " with its last
        // space. A bare "type" gives an empty text and no error.
        std::getline(in >> std::ws, command.text);
    } else if (verb == "erase") {
        command.kind = HostCommand::Kind::Erase;
        float count = 1;
        in >> std::ws;
        // Skipping blanks up to the end of the line sets eof, which tells a bare "erase" (count
        // stays 1) from a bad number such as "x", "0" or "2.5".
        const bool given = !in.eof();
        if (given
            && (!readNumber(in, count) || count != std::floor(count) || count < 1 || count > kMostErased)) {
            error = "erase needs no N or a whole N from 1 to " + std::to_string(kMostErased);
            return std::nullopt;
        }
        command.count = static_cast<int>(count);
    } else if (verb == "done") {
        command.kind = HostCommand::Kind::Done;
    } else if (verb == "settle") {
        command.kind = HostCommand::Kind::Settle;
    } else if (verb == "wait") {
        command.kind = HostCommand::Kind::Wait;
        if (!readNumber(in, command.seconds) || command.seconds < 0 || command.seconds > kLongestWait) {
            // Without the cast the limit would print as 3600.000000.
            error = "wait needs SECONDS from 0 to " + std::to_string(static_cast<int>(kLongestWait));
            return std::nullopt;
        }
    } else if (verb == "shot") {
        command.kind = HostCommand::Kind::Shot;
        // The rest of the line is the path, so a file name may contain spaces.
        std::getline(in >> std::ws, command.text);
        if (command.text.empty()) {
            error = "shot needs a FILE";
            return std::nullopt;
        }
    } else if (verb == "tree") {
        command.kind = HostCommand::Kind::Tree;
    } else if (verb == "look") {
        command.kind = HostCommand::Kind::Look;
    } else if (verb == "quit") {
        command.kind = HostCommand::Kind::Quit;
    } else {
        error = "unknown command: " + verb;
        return std::nullopt;
    }
    return command;
}

void executeHostCommand(const HostCommand& command, std::ostream& out)
{
    using platform::TestDriver;
    switch (command.kind) {
    case HostCommand::Kind::Tap:
        TestDriver::tap(platform::Vec2 { command.x, command.y });
        break;
    case HostCommand::Kind::Press:
        pressTag(command.tag, out);
        break;
    case HostCommand::Kind::Back:
        TestDriver::pressBack();
        break;
    case HostCommand::Kind::Menu:
        TestDriver::pressMenu();
        break;
    case HostCommand::Kind::Type:
        if (auto* box = platform::EditBox::getEditingBox())
            box->typeText(command.text);
        else
            out << "type: no edit box is being edited\n";
        break;
    case HostCommand::Kind::Erase:
        if (auto* box = platform::EditBox::getEditingBox())
            box->deleteBackward(static_cast<std::size_t>(command.count));
        else
            out << "erase: no edit box is being edited\n";
        break;
    case HostCommand::Kind::Done:
        if (auto* box = platform::EditBox::getEditingBox())
            box->pressReturn();
        else
            out << "done: no edit box is being edited\n";
        break;
    case HostCommand::Kind::Tree:
        // Flushed so that a program reading the output through a pipe gets the whole tree at once.
        out << TestDriver::dumpTree() << std::flush;
        break;
    case HostCommand::Kind::Look:
        if (lookPrinter())
            lookPrinter()(out);
        else
            out << "look: this host lists nothing to tap\n";
        break;
    case HostCommand::Kind::Shot:
        // saveShot() prints its own outcome, so the result is dropped here; main() counts only
        // failed --shot-at pictures in the exit status.
        saveShot(command.text, out);
        break;
    // The loops in main.cpp act on these three themselves, as they need the clock, the frames or
    // the queue.
    case HostCommand::Kind::Wait:
    case HostCommand::Kind::Settle:
    case HostCommand::Kind::Quit:
        break;
    }
}
