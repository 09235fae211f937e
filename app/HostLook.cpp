// Listing what a tap reaches: buttons, edit boxes and figures, and the popup that takes the rest.
#include "HostLook.h"

#include "HostNodes.h"
#include "HostPopups.h"
#include "core/PopMsgLayer.h"
#include "core/PopupScreen.h"
#include "home/QbMyHome.h"
#include "model/PlayerV2.h"
#include "platform/Director.h"
#include "platform/EditBox.h"
#include "platform/EventDispatcher.h"
#include "platform/HttpClient.h"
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
// Points between the tops of two texts that still stand on one row.
constexpr float kRowSpread = 6;

struct LookLine {
    std::string what;
    platform::Vec2 point;
    bool tapped = true; // false: the line names no point to tap
    // What the line stands for, whatever the player has typed into it: the list is printed
    // again when a line comes, goes or changes this, not at every key.
    std::string stands = what;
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

bool onControl(const platform::Node* node, const platform::Node* top)
{
    for (const platform::Node* up = node->getParent(); up != nullptr && up != top; up = up->getParent())
        if (dynamic_cast<const platform::MenuItem*>(up) != nullptr
            || dynamic_cast<const platform::EditBox*>(up) != nullptr)
            return true;
    return false;
}

// The label a player reads as the box's caption: the nearest one on its row to its left, else
// the nearest just above it.
std::string boxCaption(const platform::EditBox& box, const std::vector<const platform::Label*>& labels)
{
    const platform::Rect area = worldRect(&box);
    const platform::Vec2 middle = box.getWorldCenter();
    std::string best;
    float bestDistance = std::numeric_limits<float>::max();
    bool bestBefore = false;
    for (const platform::Label* label : labels) {
        if (onControl(label, nullptr))
            continue;
        const platform::Rect text = worldRect(label);
        const platform::Vec2 centre = label->getWorldCenter();
        const bool above = centre.x >= area.getMinX() && centre.x <= area.getMaxX()
            && text.getMinY() >= area.getMaxY() - 2 && text.getMinY() <= area.getMaxY() + 40;
        const bool before = std::fabs(centre.y - middle.y) <= area.size.height / 2
            && text.getMaxX() <= area.getMinX() + 2 && text.getMaxX() >= area.getMinX() - 200;
        if ((!above && !before) || (bestBefore && !before))
            continue;
        const float distance = std::hypot(centre.x - middle.x, centre.y - middle.y);
        if (distance < bestDistance || (before && !bestBefore)) {
            bestDistance = distance;
            bestBefore = before;
            best = label->getString();
        }
    }
    std::replace(best.begin(), best.end(), '\n', ' ');
    return best;
}

void collectScreens(const platform::Node* node, std::vector<const PopupScreen*>& out)
{
    for (const platform::Node* child : node->getChildren()) {
        if (!child->isVisible())
            continue;
        if (const auto* screen = dynamic_cast<const PopupScreen*>(child))
            out.push_back(screen);
        collectScreens(child, out);
    }
}

// The popup screen drawn last, the one a player reads; null when none is up.
const PopupScreen* topScreen(const platform::Node* scene)
{
    std::vector<const PopupScreen*> screens;
    collectScreens(scene, screens);
    return screens.empty() ? nullptr : screens.back();
}

// The texts a screen shows, buttons' captions and boxes' texts aside, row by row from the top
// and left to right in a row, as a player reads them.
std::vector<LookLine> readsOf(const PopupScreen& screen)
{
    struct Piece {
        float y;
        float x;
        std::string text;
    };
    std::vector<Piece> pieces;
    std::vector<const platform::Label*> labels;
    collectShownLabels(&screen, labels);
    for (const platform::Label* label : labels) {
        if (onControl(label, &screen))
            continue;
        const platform::Rect area = worldRect(label);
        std::string text = label->getString();
        std::replace(text.begin(), text.end(), '\n', ' ');
        pieces.push_back({ area.getMaxY(), area.getMinX(), text });
    }
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.y > b.y; });
    // Pieces whose tops are a few points apart stand on one row.
    std::vector<LookLine> rows;
    for (std::size_t from = 0; from < pieces.size();) {
        std::size_t to = from + 1;
        while (to < pieces.size() && pieces[from].y - pieces[to].y <= kRowSpread)
            ++to;
        std::stable_sort(pieces.begin() + static_cast<std::ptrdiff_t>(from),
            pieces.begin() + static_cast<std::ptrdiff_t>(to),
            [](const Piece& a, const Piece& b) { return a.x < b.x; });
        std::string row;
        for (std::size_t i = from; i < to; ++i)
            row += (i == from ? "" : "  ") + pieces[i].text;
        rows.push_back({ "reads: " + row, {}, false });
        from = to;
    }
    return rows;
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
                        box, "box" + captionPart(*box));
                continue;
            }
            if (dynamic_cast<const PlayerV2*>(child) != nullptr) {
                // Only the home scene answers a tap on a figure, and not while it shows a popup or a battle.
                const auto* home = dynamic_cast<const QbMyHome*>(node);
                if (home != nullptr && !home->isPopupShown() && reached(home))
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

    void add(const std::string& what, const platform::Node* node, const std::string& stands = {})
    {
        const platform::Vec2 point = node->getWorldCenter();
        if (view.containsPoint(point))
            lines.push_back({ what, point, true, stands.empty() ? what : stands });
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
    collectShownLabels(scene, looker.labels);
    looker.visit(scene);
    // What the screen on top says, unless a popup lies over it.
    if (const PopupScreen* screen = topScreen(scene); screen != nullptr && looker.popup == nullptr) {
        std::vector<LookLine> reads = readsOf(*screen);
        looker.lines.insert(looker.lines.begin(), reads.begin(), reads.end());
    }
    if (looker.popup != nullptr) {
        // Its buttons are listed as buttons; a tap anywhere is best given where nothing else is.
        const std::string goesOn = popupGoesOn(*looker.popup);
        const platform::Vec2 middle
            = looker.view.origin + platform::Vec2(looker.view.size.width / 2, looker.view.size.height / 2);
        const bool anywhere = goesOn.rfind("a tap anywhere", 0) == 0;
        // Its words too, so that a script's look reads what the terminal's echo prints.
        const std::string says = popupSays(*looker.popup);
        looker.lines.insert(looker.lines.begin(),
            { "popup: " + (says.empty() ? "" : "\"" + says + "\"; ")
                    + (anywhere || looker.lines.empty() ? goesOn : "it waits for a button"),
                middle, anywhere });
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
        key += line.stands + "\n";
    const std::string text = textOf(lines);
    // A screen waiting for its server's reply, or still moving in, is not done yet (a screen
    // that never stops moving is listed all the same after a while).
    const PopupScreen* screen = scene != nullptr ? topScreen(scene) : nullptr;
    const bool moving = screen != nullptr && screen->getNumberOfRunningActions() > 0;
    m_movingFrames = moving ? m_movingFrames + 1 : 0;
    if (platform::HttpClient::getInstance()->getPendingCount() > 0
        || (moving && m_movingFrames < kMostFrames)) {
        m_steadyFrames = 0;
        m_framesSinceChange = 0;
        return;
    }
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
