// How the host names a node to a player who has no screen: the text on it and the point to tap.
#pragma once

#include "platform/Geometry.h"

#include <string>
#include <vector>

namespace platform {
class Label;
class Node;
} // namespace platform

// The labels with a text that show under a node (not the node itself), in tree order; a hidden
// node hides everything below it.
void collectShownLabels(const platform::Node* node, std::vector<const platform::Label*>& out);

// What a player reads on a button or a popup's button: the texts of the labels shown on it,
// in tree order, two spaces apart (line breaks as spaces); empty when it has none.
[[nodiscard]] std::string captionOf(const platform::Node* node);
// The name of the first picture shown on it (the node's own included): what tells apart a
// button without a caption; empty when it has none.
[[nodiscard]] std::string pictureOn(const platform::Node* node);
// "X Y" of a point with at most two decimals, as a tap line takes it and a tree line's view= gives it.
[[nodiscard]] std::string tapPoint(platform::Vec2 point);
