// Listing what a tap reaches: buttons, edit boxes and figures, and the popup that takes the rest.
#include "HostLook.h"

#include "HostNodes.h"
#include "HostPopups.h"
#include "core/PopMsgLayer.h"
#include "home/QbMyHome.h"
#include "model/PlayerV2.h"
#include "platform/Director.h"
#include "platform/EditBox.h"
#include "platform/EventDispatcher.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/MenuItem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <unordered_map>
#include <vector>

namespace {

// Frames a changed look must hold still before it is printed, and the most it waits for that
// (a figure that walks never holds still).
constexpr int kSteadyFrames = 12;
constexpr int kMostFrames = 60;

struct LookLine {
    std::string what;
    platform::Vec2 point;
    bool tapped = true; // false: the line names no point to tap
};

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

platform::Rect worldRect(const platform::Node* node)
{
    const platform::Size size = node->getContentSize();
    const platform::Vec2 low = node->convertToWorldSpace({ 0, 0 });
    const platform::Vec2 high = node->convertToWorldSpace({ size.width, size.height });
    return { std::min(low.x, high.x), std::min(low.y, high.y), std::fabs(high.x - low.x),
        std::fabs(high.y - low.y) };
}

void collectLabels(const platform::Node* node, std::vector<const platform::Label*>& out)
{
    for (const platform::Node* child : node->getChildren()) {
        if (!child->isVisible())
            continue;
        if (const auto* label = dynamic_cast<const platform::Label*>(child);
            label && !label->getString().empty())
            out.push_back(label);
        collectLabels(child, out);
    }
}

// The label a player reads as the box's caption: the nearest one just above it or on its row
// to its left.
std::string boxCaption(const platform::EditBox& box, const std::vector<const platform::Label*>& labels)
{
    const platform::Rect area = worldRect(&box);
    const platform::Vec2 middle = box.getWorldCenter();
    std::string best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const platform::Label* label : labels) {
        if (label->getParent() == &box || label->getParent() == nullptr)
            continue;
        const platform::Rect text = worldRect(label);
        const platform::Vec2 centre = label->getWorldCenter();
        const bool above = centre.x >= area.getMinX() && centre.x <= area.getMaxX()
            && text.getMinY() >= area.getMaxY() - 2 && text.getMinY() <= area.getMaxY() + 40;
        const bool before = std::fabs(centre.y - middle.y) <= area.size.height / 2
            && text.getMaxX() <= area.getMinX() + 2 && text.getMaxX() >= area.getMinX() - 200;
        if (!above && !before)
            continue;
        const float distance = std::hypot(centre.x - middle.x, centre.y - middle.y);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = label->getString();
        }
    }
    std::replace(best.begin(), best.end(), '\n', ' ');
    return best;
}

struct Looker {
    // Each listener's node by the order a touch reaches it; the first popup in that order takes
    // every touch the nodes before it do not take.
    std::unordered_map<const platform::Node*, std::size_t> rank;
    std::size_t blockedFrom = std::numeric_limits<std::size_t>::max();
    const PopMsgLayer* popup = nullptr;
    platform::Rect view;
    std::vector<const platform::Label*> labels;
    std::vector<LookLine> lines;

    bool reached(const platform::Node* listener) const
    {
        const auto found = rank.find(listener);
        return found != rank.end() && found->second < blockedFrom;
    }

    void visit(const platform::Node* node)
    {
        for (const platform::Node* child : node->getChildren()) {
            if (!child->isVisible())
                continue;
            if (const auto* item = dynamic_cast<const platform::MenuItem*>(child)) {
                addItem(*item);
                continue;
            }
            if (const auto* box = dynamic_cast<const platform::EditBox*>(child)) {
                if (box->isEnabled() && reached(box))
                    add(std::string("box ") + quoted(box->getText()) + captionPart(*box)
                            + (box->isEditing() ? " editing" : ""),
                        box);
                continue;
            }
            if (dynamic_cast<const PlayerV2*>(child) != nullptr) {
                // Only the home scene answers a tap on a figure.
                if (dynamic_cast<const QbMyHome*>(node) != nullptr && reached(node))
                    add("figure " + std::to_string(child->getTag()) + " " + quoted(child->getName()), child);
                continue;
            }
            visit(child);
        }
    }

    std::string captionPart(const platform::EditBox& box) const
    {
        const std::string caption = boxCaption(box, labels);
        if (!caption.empty())
            return " by " + quoted(caption);
        return box.getText().empty() && !box.getPlaceHolder().empty()
            ? " placeholder " + quoted(box.getPlaceHolder())
            : std::string();
    }

    void addItem(const platform::MenuItem& item)
    {
        const auto* menu = dynamic_cast<const platform::Menu*>(item.getParent());
        if (!item.isEnabled() || menu == nullptr || !menu->isEnabled() || !reached(menu))
            return;
        const std::string caption = captionOf(&item);
        const std::string picture = caption.empty() ? pictureOn(&item) : std::string();
        std::string what = "button";
        if (item.getTag() != platform::Node::InvalidTag)
            what += " " + std::to_string(item.getTag());
        if (!caption.empty())
            what += " " + quoted(caption);
        else if (!picture.empty())
            what += " picture " + picture;
        add(what, &item);
    }

    void add(const std::string& what, const platform::Node* node)
    {
        const platform::Vec2 point = node->getWorldCenter();
        if (view.containsPoint(point))
            lines.push_back({ what, point });
    }
};

std::vector<LookLine> lookLines(const platform::Node* scene)
{
    Looker looker;
    if (scene == nullptr)
        return {};
    auto* director = platform::Director::getInstance();
    looker.view = platform::Rect(director->getVisibleOrigin(), director->getVisibleSize());
    const std::vector<platform::Node*> order = director->getEventDispatcher()->getTouchListenerNodes();
    for (std::size_t i = 0; i < order.size(); ++i) {
        looker.rank.emplace(order[i], i);
        if (looker.popup == nullptr)
            if (const auto* popup = dynamic_cast<const PopMsgLayer*>(order[i])) {
                looker.popup = popup;
                looker.blockedFrom = i;
            }
    }
    collectLabels(scene, looker.labels);
    looker.visit(scene);
    if (looker.popup != nullptr) {
        // Its buttons are listed as buttons; a tap anywhere is best given where nothing else is.
        const std::string goesOn = popupGoesOn(*looker.popup);
        const platform::Vec2 middle
            = looker.view.origin + platform::Vec2(looker.view.size.width / 2, looker.view.size.height / 2);
        const bool anywhere = goesOn.rfind("a tap anywhere", 0) == 0;
        looker.lines.insert(looker.lines.begin(),
            { "popup: " + (anywhere || looker.lines.empty() ? goesOn : "it waits for a button"), middle,
                anywhere });
    }
    return looker.lines;
}

std::string textOf(const std::vector<LookLine>& lines)
{
    if (lines.empty())
        return "look: nothing to tap\n";
    std::string text = "look:\n";
    for (const LookLine& line : lines)
        text += "  " + line.what + (line.tapped ? " (tap " + tapPoint(line.point) + ")" : "") + "\n";
    return text;
}

} // namespace

std::string lookText(const platform::Node* scene)
{
    return textOf(lookLines(scene));
}

void LookEcho::look(const platform::Node* scene, std::ostream& out)
{
    const std::vector<LookLine> lines = lookLines(scene);
    const bool popup = !lines.empty() && lines.front().what.rfind("popup:", 0) == 0;
    std::string key;
    for (const LookLine& line : lines)
        key += line.what + "\n";
    const std::string text = textOf(lines);
    if (key != m_key) {
        m_key = key;
        m_text = text;
        m_steadyFrames = 0;
        m_framesSinceChange = 0;
        return;
    }
    ++m_framesSinceChange;
    m_steadyFrames = text == m_text ? m_steadyFrames + 1 : 0;
    m_text = text;
    if (key == m_printedKey || (m_steadyFrames < kSteadyFrames && m_framesSinceChange < kMostFrames))
        return;
    m_printedKey = key;
    // A popup's echo tells it; an empty look (a battle's turn playing out) says nothing new.
    if (!popup && !lines.empty())
        out << text << std::flush;
}
