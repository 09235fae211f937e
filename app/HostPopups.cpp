// Printing the game's popups as they appear: title, text and how each goes on.
#include "HostPopups.h"

#include "HostNodes.h"
#include "core/PopMsgLayer.h"
#include "platform/Label.h"
#include "platform/MenuItem.h"
#include "platform/Node.h"
#include "platform/RichTextParser.h"

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Finds the popups in the scene tree and puts their title, messages and buttons into words. The
// search doesn't skip hidden nodes and also looks inside popups, so nested ones are found in tree
// order. PopupEcho::look runs it on each call and prints a popup when it has a message not yet
// printed, remembering the last message index by object id. The texts and the way a popup goes on
// are also offered for a single popup, without that memory.
void collectPopups(const platform::Node* node, std::vector<const PopMsgLayer*>& out)
{
    for (const platform::Node* child : node->getChildren()) {
        if (const auto* popup = dynamic_cast<const PopMsgLayer*>(child))
            out.push_back(popup);
        collectPopups(child, out);
    }
}

// The rich text's markup read as the screen shows it: line breaks kept, other tags dropped,
// the entities undone, as the rich text itself reads it.
std::string plainFromXml(const std::string& xml)
{
    std::string plain;
    for (const platform::RichTextElement& element : platform::parseRichText(xml, {})) {
        if (element.kind == platform::RichTextElement::Kind::Text)
            plain += element.text;
        else if (element.kind == platform::RichTextElement::Kind::NewLine)
            plain += '\n';
    }
    return plain;
}

// While the popup is typing, only its current message counts; otherwise all its messages that
// aren't empty are joined by line breaks. Markup is undone last, on the joined text.
std::string shownText(const PopMsgLayer& popup)
{
    std::string text;
    if (popup.isTyping()) {
        if (const QbMsg* msg = popup.getCurrentMsg())
            text = msg->getDisplayText();
    } else {
        for (const auto& msg : popup.getMsgList()) {
            if (msg->getDisplayText().empty())
                continue;
            if (!text.empty())
                text += '\n';
            text += msg->getDisplayText();
        }
    }
    return popup.isUsingXml() ? plainFromXml(text) : text;
}

// Its buttons, each with its caption and the point to tap.
std::string buttonsOf(const PopMsgLayer& popup)
{
    std::string buttons;
    // Without a menu the result stays empty, which popupGoesOn takes as having no button to name.
    if (const platform::Node* menu = popup.getMenuButton())
        for (const platform::Node* child : menu->getChildren()) {
            if (dynamic_cast<const platform::MenuItem*>(child) == nullptr)
                continue;
            buttons += std::string(buttons.empty() ? "" : ", ") + "\"" + captionOf(child) + "\" (tap "
                + tapPoint(child->getWorldCenter()) + ")";
        }
    return buttons;
}

} // namespace

std::string popupGoesOn(const PopMsgLayer& popup)
{
    // This kind is answered before any question about buttons; look() likewise prints it without
    // waiting for its entry animation.
    if (popup.getUseKind() == 99)
        return "it takes no tap and closes by itself";
    const QbMsg* msg = popup.getCurrentMsg();
    // During typing the current message decides, and having none counts as not waiting for a
    // button. Afterwards the popup itself is asked.
    const bool buttons
        = popup.isTyping() ? msg != nullptr && msg->getKind() == QbMsg::kKindButton : popup.waitsForButtons();
    if (!buttons)
        return popup.isTyping() ? "a tap anywhere goes on" : "a tap anywhere closes it";
    const std::string list = buttonsOf(popup);
    return list.empty() ? "it waits for a button; back closes it" : "it waits for a button: " + list;
}

std::string popupSays(const PopMsgLayer& popup)
{
    std::string says;
    if (const platform::Label* title = popup.getLabelTitle(); title != nullptr)
        says = title->getString();
    // Empty lines are dropped and the rest goes on one line: the title "Shop" with the text
    // "Buy?", an empty line and "Yes" gives "Shop / Buy? / Yes".
    std::istringstream lines(shownText(popup));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            says += (says.empty() ? "" : " / ") + line;
    return says;
}

void PopupEcho::look(const platform::Node* scene, std::ostream& out)
{
    std::vector<const PopMsgLayer*> popups;
    if (scene != nullptr)
        collectPopups(scene, popups);
    // Built anew from the popups found now, so the entries of popups that have gone don't pile up.
    std::map<std::uint64_t, int> alive;
    for (const PopMsgLayer* popup : popups) {
        // A typing popup between messages, or past its last, has nothing new to say.
        const int message = popup->isTyping() ? popup->getCurrentIndex() : 0;
        const auto printed = m_printed.find(popup->getObjectId());
        // The earlier index is carried over first, because the checks below may skip the popup and
        // its memory must survive that. -1 marks one seen but not yet printed, and never equals a
        // message index that passes the check below.
        alive[popup->getObjectId()] = printed != m_printed.end() ? printed->second : -1;
        // Not before its entry animation ends: until then its buttons are not where a tap finds them.
        const bool shown = popup->isRunning() && (popup->isEntryDone() || popup->getUseKind() == 99);
        if (!shown || message < 0 || (printed != m_printed.end() && printed->second == message))
            continue;
        const std::string text = shownText(*popup);
        const platform::Label* title = popup->getLabelTitle();
        // With neither text nor title the message isn't marked as printed, so a later call prints
        // it once it has something to show.
        if (text.empty() && (title == nullptr || title->getString().empty()))
            continue;
        alive[popup->getObjectId()] = message;
        out << "popup:" << (title != nullptr && !title->getString().empty() ? " " + title->getString() : "")
            << "\n";
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            out << "  " << line << "\n";
        out << "  (" << popupGoesOn(*popup) << ")\n" << std::flush;
    }
    // Must come after the loop, which still reads the old indexes: with 0 stored, a typing popup
    // now at message 1 is printed, and on the next call 1 equals 1 and it is skipped.
    m_printed = std::move(alive);
}
