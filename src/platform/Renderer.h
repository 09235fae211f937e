// Draws the scene graph into an RGBA surface, as the phone's screen shows it.
#pragma once

#include "platform/Surface.h"

#include <memory>
#include <string>

namespace platform {

class Node;
class View;

// Drawing is a read of the tree after a frame: it changes no node, timer or clock, so a
// run with drawing behaves exactly as one without.
//
// What is drawn, in scene-graph order (children with z < 0 below their parent, the rest
// above, later siblings above earlier ones), then by global z (higher on top):
// - sprites: their piece of texture (alpha kept, flips applied), tinted by their colour;
// - labels: their lines in the DejaVu font, in their colour, each fitted into the box
//   the label metric gives it (Label.h), so what is drawn never outgrows the layout;
// - scroll views clip their content to the view; their bars are filled in their colour;
// - menu items, edit boxes and rich texts are drawn by their images, labels and sprites;
// - scenes, layers, menus and plain nodes only group their children;
// - any other node (a bare menu item, an edit box without a background picture, a node
//   type of its own) shows its bounding box as an outline in its colour, so nothing
//   placed is silently missing.
// Placement is the node's position, anchor, content size and X/Y scale through its
// parents; a hidden node hides its subtree; opacity and colour are each node's own.
// Sampling is nearest-pixel.
//
// A renderer keeps the lines it rendered and the scaled rows of the untinted pictures it drew
// in the last frame, so a frame like the one before draws mostly by whole-row copies; what it
// keeps is bounded, known by the texture's fill serial, and changes no pixel.
class Renderer {
public:
    // With the build's DejaVu font, or another font file.
    Renderer();
    explicit Renderer(const std::string& fontPath);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The director's running scene over black, with the director's view fitting design
    // points to the frame (the surface takes the frame's size). Without a view the surface
    // keeps its size and one design point is one pixel; without a scene it is only black.
    void drawRunningScene(Surface& target);
    // A node and its subtree over what the surface holds, the root placed as if it had no
    // parent. With a view the surface takes its frame size; without one, one design point
    // is one pixel with the origin at the surface's lower-left corner.
    void draw(const Node& root, const View* view, Surface& target);

    // Why labels cannot be drawn (the font is missing); empty when they can.
    [[nodiscard]] std::string getFontError();

private:
    // draw(), first clearing the target to the colour when one is given.
    void drawRoot(const Node& root, const View* view, Surface& target, const Color4B* clearColor);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
