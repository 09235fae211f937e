// Parsing and carrying out the host's input lines.
#include "HostScript.h"

#include "HostShots.h"
#include "platform/Director.h"
#include "platform/EditBox.h"
#include "platform/Geometry.h"
#include "platform/Menu.h"
#include "platform/MenuItem.h"
#include "platform/TestDriver.h"

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>

namespace {

// An hour of game time: in frame mode that is 216000 frames, a few seconds' work, where a
// wait of 1e9 would never end.
constexpr float kLongestWait = 3600;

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
    const auto* menu = dynamic_cast<const platform::Menu*>(item->getParent());
    return item->isEnabled() && (menu == nullptr || menu->isEnabled());
}

void pressTag(int tag, std::ostream& out)
{
    const platform::MenuItem* first = nullptr;
    for (platform::Node* node : platform::TestDriver::findAllByTag(tag)) {
        const auto* item = dynamic_cast<const platform::MenuItem*>(node);
        if (item == nullptr)
            continue;
        if (platform::TestDriver::isShown(item) && enabledWithItsMenu(item)) {
            platform::TestDriver::tap(item->getWorldCenter());
            return;
        }
        if (first == nullptr)
            first = item;
    }
    if (first != nullptr)
        out << "press: the item with tag " << tag << " is "
            << (platform::TestDriver::isShown(first) ? "disabled" : "hidden") << "\n";
    else if (!platform::TestDriver::pressNodeByTag(tag))
        out << "press: no visible node with tag " << tag << "\n";
}

} // namespace

std::optional<HostCommand> parseHostCommand(const std::string& line, std::string& error)
{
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
        std::getline(in >> std::ws, command.text);
    } else if (verb == "done") {
        command.kind = HostCommand::Kind::Done;
    } else if (verb == "settle") {
        command.kind = HostCommand::Kind::Settle;
    } else if (verb == "wait") {
        command.kind = HostCommand::Kind::Wait;
        if (!readNumber(in, command.seconds) || command.seconds < 0 || command.seconds > kLongestWait) {
            error = "wait needs SECONDS from 0 to " + std::to_string(static_cast<int>(kLongestWait));
            return std::nullopt;
        }
    } else if (verb == "shot") {
        command.kind = HostCommand::Kind::Shot;
        std::getline(in >> std::ws, command.text);
        if (command.text.empty()) {
            error = "shot needs a FILE";
            return std::nullopt;
        }
    } else if (verb == "tree") {
        command.kind = HostCommand::Kind::Tree;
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
    case HostCommand::Kind::Done:
        if (auto* box = platform::EditBox::getEditingBox())
            box->pressReturn();
        else
            out << "done: no edit box is being edited\n";
        break;
    case HostCommand::Kind::Tree:
        out << TestDriver::dumpTree() << std::flush;
        break;
    case HostCommand::Kind::Shot:
        saveShot(command.text, out);
        break;
    case HostCommand::Kind::Wait:
    case HostCommand::Kind::Settle:
    case HostCommand::Kind::Quit:
        break;
    }
}
