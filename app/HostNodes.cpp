// Naming nodes for the host's lines: captions, pictures and tap points.
#include "HostNodes.h"

#include "platform/Label.h"
#include "platform/Node.h"
#include "platform/Sprite.h"

#include <algorithm>

namespace {

// Describes nodes in words by walking the scene tree depth first, a node before its children, and
// skipping a hidden child with all that lies below it. The picture search stops at the first
// sprite that has a picture name, while the label search gathers every match into the caller's
// list. Neither tests whether the starting node itself is visible; that is left to the caller.
std::string firstPicture(const platform::Node* node)
{
    for (const platform::Node* child : node->getChildren()) {
        if (!child->isVisible())
            continue;
        if (const auto* sprite = dynamic_cast<const platform::Sprite*>(child);
            sprite && !sprite->getPictureName().empty())
            return sprite->getPictureName();
        if (std::string below = firstPicture(child); !below.empty())
            return below;
    }
    return {};
}

} // namespace

void collectShownLabels(const platform::Node* node, std::vector<const platform::Label*>& out)
{
    for (const platform::Node* child : node->getChildren()) {
        if (!child->isVisible())
            continue;
        if (const auto* label = dynamic_cast<const platform::Label*>(child);
            label && !label->getString().empty())
            out.push_back(label);
        collectShownLabels(child, out);
    }
}

std::string captionOf(const platform::Node* node)
{
    // A null node leaves this list empty, so the caption comes out empty too.
    std::vector<const platform::Label*> labels;
    if (node != nullptr)
        collectShownLabels(node, labels);
    std::string text;
    for (const platform::Label* label : labels)
        text += (text.empty() ? "" : "  ") + label->getString();
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

std::string pictureOn(const platform::Node* node)
{
    // The cast of a null node gives null, so that case falls through to the empty string at the
    // end.
    if (const auto* sprite = dynamic_cast<const platform::Sprite*>(node);
        sprite && !sprite->getPictureName().empty())
        return sprite->getPictureName();
    return node != nullptr ? firstPicture(node) : std::string();
}

std::string tapPoint(platform::Vec2 point)
{
    return platform::Node::formatForDump(point.x) + " " + platform::Node::formatForDump(point.y);
}
