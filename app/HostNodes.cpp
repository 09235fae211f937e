// Naming nodes for the host's lines: captions, pictures and tap points.
#include "HostNodes.h"

#include "platform/Label.h"
#include "platform/Node.h"
#include "platform/Sprite.h"

#include <algorithm>

namespace {

void collectCaptions(const platform::Node* node, std::string& out)
{
    for (const platform::Node* child : node->getChildren()) {
        if (!child->isVisible())
            continue;
        if (const auto* label = dynamic_cast<const platform::Label*>(child);
            label && !label->getString().empty())
            out += (out.empty() ? "" : "  ") + label->getString();
        collectCaptions(child, out);
    }
}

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

std::string captionOf(const platform::Node* node)
{
    std::string text;
    if (node != nullptr)
        collectCaptions(node, text);
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

std::string pictureOn(const platform::Node* node)
{
    if (const auto* sprite = dynamic_cast<const platform::Sprite*>(node);
        sprite && !sprite->getPictureName().empty())
        return sprite->getPictureName();
    return node != nullptr ? firstPicture(node) : std::string();
}

std::string tapPoint(platform::Vec2 point)
{
    return platform::Node::formatForDump(point.x) + " " + platform::Node::formatForDump(point.y);
}
