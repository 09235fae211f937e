// The software renderer: walks the tree into draw items, then draws each into the surface.
#include "platform/Renderer.h"

#include "platform/Director.h"
#include "platform/DrawCaches.h"
#include "platform/EditBox.h"
#include "platform/FontRasterizer.h"
#include "platform/Label.h"
#include "platform/Layer.h"
#include "platform/MenuItemSprite.h"
#include "platform/MenuItemToggle.h"
#include "platform/PixelSpans.h"
#include "platform/RichText.h"
#include "platform/Scene.h"
#include "platform/ScrollView.h"
#include "platform/Sprite.h"
#include "platform/TextMetric.h"
#include "platform/View.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

using Transform = Node::Transform;

// Pixel rectangle, maxima excluded.
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    [[nodiscard]] bool isEmpty() const { return x1 <= x0 || y1 <= y0; }
    // Rectangles that do not meet give an inverted result (x1 below x0), not a zeroed one, so
    // callers test isEmpty() before using its width or height. An empty input stays empty through
    // any further intersect.
    [[nodiscard]] PixelRect intersect(const PixelRect& other) const
    {
        return { std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1),
            std::min(y1, other.y1) };
    }
};

// Fill is given only by kindOf, which sees a node's place in the tree. Outline is the fallback for
// a class that no rule recognises, so that such a node still shows where it is.
enum class DrawKind { Nothing, Sprite, Label, Fill, Outline };

struct DrawItem {
    // Borrowed, not retained: items live only within one drawTree call, which empties the list
    // before it returns.
    const Node* node;
    DrawKind kind;
    Transform transform; // local points to pixels
    PixelRect clip;
    float globalZ;
};

// Applies inner first and outer second. With outer scale 2, offset 10 and inner scale 3, offset 5,
// the result has scale 6, offset 20: point 1 goes to 8 and then 26, the same as 20 + 6 * 1. There
// is only scale and offset, so rectangles stay parallel to the axes, which pixelsOf relies on.
Transform compose(const Transform& outer, const Transform& inner)
{
    Transform t;
    t.scaleX = outer.scaleX * inner.scaleX;
    t.scaleY = outer.scaleY * inner.scaleY;
    t.offsetX = outer.offsetX + outer.scaleX * inner.offsetX;
    t.offsetY = outer.offsetY + outer.scaleY * inner.offsetY;
    return t;
}

// The pixels whose centres lie in the local rectangle (x, y, w, h) under the transform.
PixelRect pixelsOf(const Transform& t, float x, float y, float w, float h)
{
    const float ax = t.offsetX + x * t.scaleX, bx = t.offsetX + (x + w) * t.scaleX;
    const float ay = t.offsetY + y * t.scaleY, by = t.offsetY + (y + h) * t.scaleY;
    // Pixel i has its centre at i + 0.5, so this is the first pixel whose centre is at or beyond
    // the edge. Edges 1.5 and 4.2 give 1 and 4: pixels 1 to 3. Both ends round alike, so
    // rectangles sharing an edge neither overlap nor leave a gap. The min and max are needed
    // because a negative scale, usual for y, swaps the edges.
    auto first = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
    return { first(std::min(ax, bx)), first(std::min(ay, by)), first(std::max(ax, bx)),
        first(std::max(ay, by)) };
}

// What a node's class alone decides of its drawing. The dynamic casts that find it cost more
// than the rest of a node's walk, so they are made once per class.
struct ClassTraits {
    DrawKind kind = DrawKind::Outline; // Sprite, Label, Nothing or Outline
    bool editBox = false;
    bool scrollView = false;
};

// The two flags are found independently of the kind. The typeid test matches a plain Node exactly:
// a class derived from it that none of the casts recognises keeps the default Outline.
ClassTraits traitsFromCasts(const Node& node)
{
    ClassTraits traits;
    traits.editBox = dynamic_cast<const EditBox*>(&node) != nullptr;
    traits.scrollView = dynamic_cast<const ScrollView*>(&node) != nullptr;
    if (dynamic_cast<const Sprite*>(&node) != nullptr)
        traits.kind = DrawKind::Sprite;
    else if (dynamic_cast<const Label*>(&node) != nullptr)
        traits.kind = DrawKind::Label;
    else if (typeid(node) == typeid(Node) || dynamic_cast<const Layer*>(&node) != nullptr
        || dynamic_cast<const Scene*>(&node) != nullptr || traits.scrollView
        || dynamic_cast<const RichText*>(&node) != nullptr
        || dynamic_cast<const MenuItemSprite*>(&node) != nullptr
        || dynamic_cast<const MenuItemToggle*>(&node) != nullptr)
        traits.kind = DrawKind::Nothing;
    return traits;
}

// The traits of each class met, by its type_info's address: a class whose type_info stands twice
// (one per shared library) is merely found twice.
class ClassTraitsCache {
public:
    // A one-entry memory in front of the map spares the lookup when neighbouring nodes share a
    // class. The kept pointer and the returned reference stay valid while other classes are added,
    // since unordered_map does not move its elements and nothing here erases any; kindOf holds one
    // such reference while asking about children and parents.
    const ClassTraits& of(const Node& node)
    {
        const std::type_info* type = &typeid(node);
        if (type == m_lastType)
            return *m_last;
        auto found = m_traits.find(type);
        if (found == m_traits.end())
            found = m_traits.emplace(type, traitsFromCasts(node)).first;
        m_lastType = type;
        m_last = &found->second;
        return *m_last;
    }

private:
    std::unordered_map<const std::type_info*, ClassTraits> m_traits;
    const std::type_info* m_lastType = nullptr;
    const ClassTraits* m_last = nullptr;
};

// Refines the class's kind by the node's surroundings. The static casts here and in drawItem rest
// on the traits, which name a class only after a dynamic cast to it succeeded.
DrawKind kindOf(const Node& node, ClassTraitsCache& classes)
{
    const ClassTraits& traits = classes.of(node);
    if (traits.kind == DrawKind::Sprite || traits.kind == DrawKind::Label)
        return traits.kind;
    if (traits.editBox) {
        // The background is the first child; without a picture the box would not show.
        for (const Node* child : node.getChildren())
            if (classes.of(*child).kind == DrawKind::Sprite
                && static_cast<const Sprite*>(child)->hasPicture())
                return DrawKind::Nothing;
        return DrawKind::Outline;
    }
    // A scroll bar is known only by being the one its parent view points to; its class alone would
    // not tell. A view without bars matches nothing, as the address of node is never null.
    if (const Node* parent = node.getParent(); parent != nullptr && classes.of(*parent).scrollView) {
        const auto* view = static_cast<const ScrollView*>(parent);
        if (&node == view->getVerticalScrollBar() || &node == view->getHorizontalScrollBar())
            return DrawKind::Fill;
    }
    return traits.kind;
}

// Where a sprite's picture lands: its size in texels, the pixels it covers and the piece of
// texture they sample. Empty when nothing of it is drawn.
struct SpritePlacement {
    const Texture* texture = nullptr;
    int w = 0;
    int h = 0;
    PixelRect pixels;
    int rx = 0; // the texture rectangle's first column and row
    int ry = 0;

    [[nodiscard]] bool isEmpty() const { return texture == nullptr; }
};

// The single source of a sprite's geometry: opaqueCover, reachOf and drawSprite all use it, so
// what is judged hidden and what is painted agree. The texture is set last, which makes each early
// return read as empty.
SpritePlacement placementOf(const Sprite& sprite, const DrawItem& item)
{
    const Texture* texture = sprite.getTexture();
    if (texture == nullptr || !texture->hasImage())
        return {};
    const Size& size = sprite.getContentSize();
    SpritePlacement place;
    place.w = static_cast<int>(std::lround(size.width));
    place.h = static_cast<int>(std::lround(size.height));
    const Transform& t = item.transform;
    place.pixels = pixelsOf(t, 0, 0, size.width, size.height).intersect(item.clip);
    // The zero-scale test also protects drawSprite, which divides by both scales to get from
    // pixels back to texels.
    if (place.w <= 0 || place.h <= 0 || place.pixels.isEmpty() || t.scaleX == 0.0f || t.scaleY == 0.0f)
        return {};
    const Rect& rect = sprite.getTextureRect();
    place.rx = static_cast<int>(std::floor(rect.origin.x));
    place.ry = static_cast<int>(std::floor(rect.origin.y));
    place.texture = texture;
    return place;
}

// The pixels into each of which a sprite writes an opaque texel, so that nothing drawn before
// it shows there; empty for any other item. Its picture is opaque, untinted, and every column
// and row it samples lies inside the texture.
PixelRect opaqueCover(const DrawItem& item)
{
    if (item.kind != DrawKind::Sprite)
        return {};
    const auto& sprite = static_cast<const Sprite&>(*item.node);
    if (sprite.getColor() != Color3B::White || sprite.getOpacity() != 255)
        return {};
    const SpritePlacement place = placementOf(sprite, item);
    // drawSprite skips rows outside the texture and leaves columns outside it clear, so a picture
    // reaching past its texture cannot count as cover. With rx 100, w 64 and a texture 128 wide,
    // 164 exceeds 128 and the answer is empty.
    if (place.isEmpty() || !place.texture->isOpaque() || place.rx < 0 || place.ry < 0
        || place.rx + place.w > place.texture->getPixelsWide()
        || place.ry + place.h > place.texture->getPixelsHigh())
        return {};
    return place.pixels;
}

// The pixels an item can touch; nullopt for a label, whose lines may reach past its box.
std::optional<PixelRect> reachOf(const DrawItem& item)
{
    const Size& size = item.node->getContentSize();
    // Outline reports its whole box although it paints only the edges; that can only make it
    // harder to hide, never wrongly hidden.
    switch (item.kind) {
    case DrawKind::Sprite:
        return placementOf(static_cast<const Sprite&>(*item.node), item).pixels;
    case DrawKind::Fill:
    case DrawKind::Outline:
        return pixelsOf(item.transform, 0, 0, size.width, size.height).intersect(item.clip);
    case DrawKind::Label:
    case DrawKind::Nothing:
        break;
    }
    return std::nullopt;
}

// For an empty inner rectangle the answer may go either way, without effect on the picture: an
// item with an empty reach paints nothing.
bool contains(const PixelRect& outer, const PixelRect& inner)
{
    return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

bool coversTarget(const DrawItem& item, const Surface& target)
{
    // Equality is enough, as the clip starts out as the target's rectangle and only shrinks on the
    // way down the tree.
    const PixelRect r = opaqueCover(item);
    return r.x0 == 0 && r.y0 == 0 && r.x1 == target.getWidth() && r.y1 == target.getHeight();
}

} // namespace

// Draws one tree at a time: collect lists the items, drawTree orders them and drops the unseen,
// drawItem paints the rest. The items and covers are rebuilt for each tree, while the font, class
// traits, text lines and scaled rows carry over from one to the next.
struct Renderer::Impl {
    detail::FontRasterizer font;
    ClassTraitsCache classes;
    std::vector<DrawItem> items;
    // Large opaque pictures of the frame, by their place in the items.
    std::vector<std::pair<std::size_t, PixelRect>> covers;
    detail::LineCache lines;
    detail::ScaledRows scaled;
    // Scratch of drawSprite, kept to spare allocations per sprite.
    std::vector<int> columns;
    std::vector<std::uint8_t> span;

    explicit Impl(const std::string& fontPath)
        : font(fontPath)
    {
    }

    // Appends the subtree in painting order: children with a negative local z, the node itself,
    // then the other children. An invisible node takes its whole subtree with it.
    void collect(const Node& node, const Transform& parent, const PixelRect& clip)
    {
        if (!node.isVisible())
            return;
        const Transform t = compose(parent, node.nodeToParent());
        PixelRect inner = clip;
        // A scroll view narrows the clip for its children only; its own item, if it has one, keeps
        // the clip it was given.
        if (classes.of(node).scrollView) {
            const Size& view = node.getContentSize();
            inner = clip.intersect(pixelsOf(t, 0, 0, view.width, view.height));
        }
        const std::vector<Node*>& children = node.getChildren();
        std::size_t i = 0;
        // Stops at the first child that is not negative, so the children must already stand in
        // order of local z. The second loop goes on from the same index, and each child is visited
        // once.
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
            collect(*children[i], t, inner);
        if (const DrawKind kind = kindOf(node, classes); kind != DrawKind::Nothing && !clip.isEmpty())
            items.push_back({ &node, kind, t, clip, node.getGlobalZOrder() });
        for (; i < children.size(); ++i)
            collect(*children[i], t, inner);
    }

    // With a clear colour the target is first cleared to it, unless a picture covers it all.
    void drawTree(
        const Node& root, const Transform& rootTransform, Surface& target, const Color4B* clearColor)
    {
        items.clear();
        collect(root, rootTransform, { 0, 0, target.getWidth(), target.getHeight() });
        // Without any global z the walk's order is already the painting order, and the sort is
        // skipped. When it runs it must be stable, or items of equal global z would lose their
        // tree order.
        const bool layered = std::any_of(
            items.begin(), items.end(), [](const DrawItem& item) { return item.globalZ != 0.0f; });
        if (layered)
            std::stable_sort(items.begin(), items.end(),
                [](const DrawItem& a, const DrawItem& b) { return a.globalZ < b.globalZ; });
        // What lies under the last picture that covers the whole target is never seen.
        std::size_t first = items.size();
        // Leaves first one past the last covering item, or 0 when there is none. With six items of
        // which number 3 covers the target, it stops at 4 and the step back below makes it 3:
        // items 0 to 2 are not drawn and no clearing is needed.
        while (first > 0 && !coversTarget(items[first - 1], target))
            --first;
        // Clearing may skip the front item's opaque pixels because nothing is drawn before it.
        // Should that item itself prove hidden below, its pixels lie inside a later opaque
        // picture, so nothing old shows through.
        if (first > 0)
            --first;
        else if (clearColor != nullptr)
            clearAround(items.empty() ? PixelRect() : opaqueCover(items.front()), *clearColor, target);
        // What lies wholly under a later large opaque picture is never seen either; small ones
        // are not worth the search.
        covers.clear();
        // A sixteenth of the target's area: for 960 by 640 pixels that is 38400, a picture of 240
        // by 160.
        const long large = static_cast<long>(target.getWidth()) * target.getHeight() / 16;
        // Begins after first, since a cover hides only what comes before it. Covers are added in
        // rising item order, which isHidden relies on.
        for (std::size_t i = first + 1; i < items.size(); ++i)
            if (const PixelRect c = opaqueCover(items[i]);
                !c.isEmpty() && static_cast<long>(c.x1 - c.x0) * (c.y1 - c.y0) >= large)
                covers.emplace_back(i, c);
        for (std::size_t i = first; i < items.size(); ++i)
            if (!isHidden(i))
                drawItem(items[i], target);
        // Drops the borrowed node pointers but keeps the vector's capacity for the next tree.
        items.clear();
        scaled.endFrame();
    }

    [[nodiscard]] bool isHidden(std::size_t index) const
    {
        // The last cover has the highest index; if even that one does not come after the item,
        // none does.
        if (covers.empty() || covers.back().first <= index)
            return false;
        const std::optional<PixelRect> reach = reachOf(items[index]);
        if (!reach)
            return false;
        // One cover must contain the whole reach. An item hidden only by two covers together is
        // still drawn, which costs time but gives the same pixels.
        return std::any_of(covers.begin(), covers.end(), [&](const std::pair<std::size_t, PixelRect>& cover) {
            return cover.first > index && contains(cover.second, *reach);
        });
    }

    // Clears the target but for the pixels that the first item covers opaquely anyway.
    static void clearAround(const PixelRect& cover, const Color4B& color, Surface& target)
    {
        // The rest of the target is four bands that do not overlap. For a 100 by 80 target and a
        // cover from (10, 20) to (60, 50) they are 100 by 20 above, 100 by 30 below, 10 by 30 at
        // the left and 40 by 30 at the right: 6500 pixels, and the cover's 1500 make up the 8000.
        const int width = target.getWidth(), height = target.getHeight();
        if (cover.isEmpty() || color.a != 255) {
            target.clear(color);
            return;
        }
        // An opaque colour replaces the pixels: filling is clearing.
        target.fillRect(0, 0, width, cover.y0, color);
        target.fillRect(0, cover.y1, width, height - cover.y1, color);
        target.fillRect(0, cover.y0, cover.x0, cover.y1 - cover.y0, color);
        target.fillRect(cover.x1, cover.y0, width - cover.x1, cover.y1 - cover.y0, color);
    }

    void drawItem(const DrawItem& item, Surface& target)
    {
        switch (item.kind) {
        case DrawKind::Sprite:
            drawSprite(static_cast<const Sprite&>(*item.node), item, target);
            break;
        case DrawKind::Label:
            drawLabel(static_cast<const Label&>(*item.node), item, target);
            break;
        case DrawKind::Fill:
            fill(item, target);
            break;
        case DrawKind::Outline:
            outline(item, target);
            break;
        case DrawKind::Nothing:
            break;
        }
    }

    static Color4B nodeColor(const Node& node)
    {
        const Color3B& c = node.getColor();
        return Color4B(c.r, c.g, c.b, node.getOpacity());
    }

    static void fill(const DrawItem& item, Surface& target)
    {
        const Size& size = item.node->getContentSize();
        const PixelRect r = pixelsOf(item.transform, 0, 0, size.width, size.height).intersect(item.clip);
        if (!r.isEmpty())
            target.fillRect(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0, nodeColor(*item.node));
    }

    static void outline(const DrawItem& item, Surface& target)
    {
        const Size& size = item.node->getContentSize();
        // Left unclipped so that the edges stand at the box's true sides: a box cut by the clip
        // shows no line along the cut.
        const PixelRect box = pixelsOf(item.transform, 0, 0, size.width, size.height);
        const Color4B color = nodeColor(*item.node);
        // One-pixel edges, each clipped on its own.
        const PixelRect edges[] = {
            { box.x0, box.y0, box.x1, box.y0 + 1 },
            { box.x0, box.y1 - 1, box.x1, box.y1 },
            { box.x0, box.y0, box.x0 + 1, box.y1 },
            { box.x1 - 1, box.y0, box.x1, box.y1 },
        };
        // The box is tested as well as the edge, because a box of no width would still yield side
        // edges one pixel wide.
        for (const PixelRect& edge : edges)
            if (const PixelRect r = edge.intersect(item.clip); !r.isEmpty() && !box.isEmpty())
                target.fillRect(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0, color);
    }

    // Finds the texel of each pixel column once, then paints row by row. Rows come from the kept
    // scaled picture if there is one; otherwise they are copied, blended straight from the
    // texture, or gathered into span first. The last way serves tinted sprites and those reaching
    // outside their texture.
    void drawSprite(const Sprite& sprite, const DrawItem& item, Surface& target)
    {
        const SpritePlacement place = placementOf(sprite, item);
        if (place.isEmpty())
            return;
        const Size& size = sprite.getContentSize();
        const int w = place.w, h = place.h;
        const Transform& t = item.transform;
        const PixelRect& r = place.pixels;
        const Texture* texture = place.texture;
        const int tw = texture->getPixelsWide(), th = texture->getPixelsHigh();

        const Color3B& tint = sprite.getColor();
        const std::uint8_t opacity = sprite.getOpacity();
        const bool plain = tint == Color3B::White && opacity == 255;
        // Holds what the scaled rows depend on. The vertical offset, scale and flip are absent on
        // purpose: rows are kept by texture row, and those three only choose which row a pixel
        // line takes.
        const detail::ScaledRows::Key key { texture, texture->getFillSerial(), t.offsetX, t.scaleX, r.x0,
            r.x1, place.rx, place.ry, w, h, sprite.isFlippedX() };
        // Kept rows hold untinted texels, so a tinted sprite neither looks for them nor offers
        // any.
        detail::ScaledRows::Picture* keptRows = plain ? scaled.find(key) : nullptr;
        // Stays true when kept rows are found, as only pictures inside their texture are offered.
        bool inside = true;
        if (keptRows == nullptr) {
            // Texel byte offset in its row of each pixel column, -1 outside the texture.
            columns.resize(static_cast<std::size_t>(r.x1 - r.x0));
            for (int x = r.x0; x < r.x1; ++x) {
                // Maps the pixel's centre back to a texel: with offset 10 and scale 2, pixel 13
                // gives 3.5 / 2 = 1.75, texel 1. The clamp is needed because w is rounded: a width
                // of 3.4 gives w 3, and a centre at 3.25 would otherwise ask for texel 3.
                int u = std::clamp(static_cast<int>(std::floor((x + 0.5f - t.offsetX) / t.scaleX)), 0, w - 1);
                if (sprite.isFlippedX())
                    u = w - 1 - u;
                const int column = place.rx + u;
                inside = inside && column >= 0 && column < tw;
                // The -1 is understood only by the gathering loop below, which turns it into a
                // clear texel. gatherSpan and blendGatheredSpan need real offsets, hence the
                // inside condition on the paths that use them.
                columns[static_cast<std::size_t>(x - r.x0)] = column >= 0 && column < tw ? column * 4 : -1;
            }
            // Only pictures that lie inside their texture are kept.
            if (plain && inside)
                scaled.offer(key, columns);
        }
        // An opaque picture is copied straight into the pixels, another untinted one blended
        // straight from its texels; a tinted one goes through a row of tinted texels.
        const bool copied = plain && inside && texture->isOpaque();
        const bool direct = plain && inside && !copied;
        const std::uint8_t* texels = texture->getPixels().data();
        // The pointer is held here: stores through the surface's own accessors would make
        // the compiler reload it for every pixel.
        std::uint8_t* const pixels = target.data();
        const int stride = target.getWidth();
        const int* const columnAt = keptRows != nullptr ? keptRows->columns.data() : columns.data();
        const int count = r.x1 - r.x0;
        const std::size_t spanBytes = static_cast<std::size_t>(count) * 4;
        span.resize(spanBytes);
        // Rows that scaling repeats sample the same texture row: the row kept is reused.
        int keptRow = -1;
        // Points at the last row made: in span for a gathered row, in the target itself for a
        // copied one.
        const std::uint8_t* kept = nullptr;
        bool keptClear = false, keptOpaque = false;
        for (int y = r.y0; y < r.y1; ++y) {
            // Local y grows upwards and texture rows downwards.
            const float localY = (y + 0.5f - t.offsetY) / t.scaleY;
            int v = std::clamp(static_cast<int>(std::floor(size.height - localY)), 0, h - 1);
            if (sprite.isFlippedY())
                v = h - 1 - v;
            const int row = place.ry + v;
            if (row < 0 || row >= th)
                continue;
            std::uint8_t* out = pixels + (static_cast<std::size_t>(y) * stride + r.x0) * 4;
            if (keptRows != nullptr) {
                std::uint8_t* scaledRow = keptRows->row(v);
                const auto index = static_cast<std::size_t>(v);
                // Each scaled row is made the first time a pixel line samples it, so rows that are
                // clipped away cost nothing. Its list of pieces is made with it and must match it,
                // as only the listed pieces are drawn.
                if (keptRows->filled[index] == 0) {
                    detail::gatherSpan(
                        scaledRow, texels + static_cast<std::size_t>(row) * tw * 4, columnAt, count);
                    if (copied)
                        keptRows->spans[index] = { { 0, count, true } };
                    else
                        detail::ScaledRows::spansOf(scaledRow, count, keptRows->spans[index]);
                    keptRows->filled[index] = 1;
                }
                for (const detail::ScaledRows::Span& piece : keptRows->spans[index]) {
                    const std::size_t at = static_cast<std::size_t>(piece.start) * 4;
                    if (piece.opaque)
                        std::memcpy(out + at, scaledRow + at, static_cast<std::size_t>(piece.count) * 4);
                    else
                        detail::blendSpan(out + at, scaledRow + at, piece.count);
                }
                continue;
            }
            if (direct) {
                detail::blendGatheredSpan(
                    out, texels + static_cast<std::size_t>(row) * tw * 4, columnAt, count);
                continue;
            }
            // At a vertical scale of 3, two of every three lines end here. The row's opacity is
            // remembered too, so the choice between copying, skipping and blending is not worked
            // out again.
            if (row == keptRow) {
                if (keptOpaque)
                    std::memcpy(out, kept, spanBytes);
                else if (!keptClear)
                    detail::blendSpan(out, kept, count);
                continue;
            }
            keptRow = row;
            const std::uint8_t* texelRow = texels + static_cast<std::size_t>(row) * tw * 4;
            if (copied) {
                detail::gatherSpan(out, texelRow, columnAt, count);
                // The line just written serves as the source for its repeats. That holds only
                // because a copied row is opaque, so the target now contains exactly the scaled
                // texels.
                kept = out;
                keptOpaque = true;
                continue;
            }
            std::uint8_t* gathered = span.data();
            // The AND and OR of all texels tell the row's opacity from their top byte, the alpha
            // of a pixel loaded as a little-endian word: an AND of 255 means all opaque, an OR of
            // 0 all clear.
            std::uint32_t all = 0xFFFFFFFFu, any = 0;
            for (int i = 0; i < count; ++i) {
                std::uint32_t texel = 0;
                if (columnAt[i] >= 0)
                    std::memcpy(&texel, texelRow + columnAt[i], 4);
                std::memcpy(gathered + static_cast<std::size_t>(i) * 4, &texel, 4);
                all &= texel;
                any |= texel;
            }
            if (!plain) {
                detail::tintSpan(gathered, count, tint, opacity);
                // Tinting changes alpha, so both are found anew from the alpha bytes and shifted
                // to where the tests below look. At opacity 128 an opaque row becomes 128
                // throughout: neither opaque nor clear, so it is blended.
                all = 0xFFFFFFFFu;
                any = 0;
                for (int i = 0; i < count; ++i) {
                    all &= gathered[static_cast<std::size_t>(i) * 4 + 3];
                    any |= gathered[static_cast<std::size_t>(i) * 4 + 3];
                }
                all <<= 24;
                any <<= 24;
            }
            kept = gathered;
            keptClear = (any >> 24) == 0;
            keptOpaque = (all >> 24) == 255;
            if (keptOpaque)
                std::memcpy(out, gathered, spanBytes);
            else if (!keptClear)
                detail::blendSpan(out, gathered, count);
        }
    }

    void drawLabel(const Label& label, const DrawItem& item, Surface& target)
    {
        if (label.getString().empty())
            return;
        // Without a font the label's box is outlined, so its place can still be seen.
        if (!font.isReady()) {
            outline(item, target);
            return;
        }
        const Transform& t = item.transform;
        // Only the size of the scale counts: y is normally negative here, and text is never
        // mirrored.
        const float scaleX = std::fabs(t.scaleX), scaleY = std::fabs(t.scaleY);
        // The glyph size follows the vertical scale alone: font size 20 at scale 1.5 gives 30
        // pixels. The horizontal scale acts through the width of each line's cell.
        const int pixelSize = static_cast<int>(std::lround(label.getFontSize() * scaleY));
        if (pixelSize < detail::FontRasterizer::MinPixelSize || scaleX == 0.0f)
            return;
        const Size& box = label.getContentSize();
        // Laid out in the label's own units, not in pixels, so lines break at the same words
        // whatever the scale.
        const detail::TextLayout layout
            = detail::layoutText(label.getString(), label.getFontSize(), label.getDimensions().width);
        const float lineHeight = label.getLineHeight();
        const float total = lineHeight * static_cast<float>(layout.lines.size());
        // The upper edge of the first line, in local units with y upwards; each line then moves it
        // down. For a box 100 high and 60 of text it is 100 at the top, 80 when centred and 60 at
        // the bottom. Centred text taller than its box sticks out equally above and below.
        float top = box.height;
        if (label.getVerticalAlignment() == TextVAlignment::Center)
            top = box.height - (box.height - total) / 2.0f;
        else if (label.getVerticalAlignment() == TextVAlignment::Bottom)
            top = total;
        const Color4B color = nodeColor(label);
        const float wrap = label.getDimensions().width;
        for (std::size_t i = 0; i < layout.lines.size(); ++i, top -= lineHeight) {
            // A word wider than the label's width is squeezed into it, not cut.
            const float width = wrap > 0.0f ? std::min(layout.lineWidths[i], wrap) : layout.lineWidths[i];
            float left = 0.0f;
            if (label.getHorizontalAlignment() == TextHAlignment::Center)
                left = (box.width - width) / 2.0f;
            else if (label.getHorizontalAlignment() == TextHAlignment::Right)
                left = box.width - width;
            const PixelRect cell = pixelsOf(t, left, top - lineHeight, width, lineHeight);
            drawLine(
                layout.lines[i], pixelSize, cell, label.getHorizontalAlignment(), color, item.clip, target);
        }
    }

    // The line's coverage into its metric cell: squeezed when wider, else aligned in it.
    void drawLine(std::string_view text, int pixelSize, const PixelRect& cell, TextHAlignment alignment,
        const Color4B& color, const PixelRect& clip, Surface& target)
    {
        const detail::LineCache::Line* natural = lines.find(font, text, pixelSize);
        const int cellWidth = cell.x1 - cell.x0;
        if (natural == nullptr || natural->image.width == 0 || cellWidth <= 0)
            return;
        // An image 104 wide in a cell of 100 is looked up again at width 100; one of 90 is used as
        // it is and, when centred, moved right by 5.
        const int drawn = std::min(natural->image.width, cellWidth);
        const detail::LineCache::Line* line
            = drawn == natural->image.width ? natural : lines.find(font, text, pixelSize, drawn);
        if (line == nullptr)
            return;
        const detail::FontRasterizer::LineImage& image = line->image;
        int left = cell.x0;
        if (alignment == TextHAlignment::Center)
            left += (cellWidth - drawn) / 2;
        else if (alignment == TextHAlignment::Right)
            left += cellWidth - drawn;
        // Centred on the cell's height, and allowed to be taller: an image of 24 in a cell of 20
        // starts 2 pixels above it. This is one reason why reachOf gives no bounds for a label.
        const int top = cell.y0 + ((cell.y1 - cell.y0) - image.height) / 2;
        const PixelRect r = PixelRect { left, top, left + drawn, top + image.height }.intersect(clip);
        std::uint8_t* const pixels = target.data();
        const int stride = target.getWidth();
        for (int y = r.y0; y < r.y1; ++y) {
            // Only the inked columns: blending no coverage changes nothing.
            const auto [first, end] = line->inked[static_cast<std::size_t>(y - top)];
            // The inked range counts from the image's left edge with its end excluded, so it is
            // moved by left before being cut to the clip. A row without ink in the clip leaves x0
            // at or beyond x1.
            const int x0 = std::max(r.x0, left + first), x1 = std::min(r.x1, left + end);
            if (x0 < x1)
                detail::blendCoverageSpan(pixels + (static_cast<std::size_t>(y) * stride + x0) * 4,
                    image.alpha.data() + static_cast<std::size_t>(y - top) * image.width + (x0 - left),
                    x1 - x0, color);
        }
    }
};

Renderer::Renderer()
    : Renderer(detail::defaultFontPath())
{
}

Renderer::Renderer(const std::string& fontPath)
    : m_impl(std::make_unique<Impl>(fontPath))
{
}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
Renderer::~Renderer() = default;

void Renderer::drawRunningScene(Surface& target)
{
    auto* director = Director::getInstance();
    // The target is fitted to the frame even when no scene runs, so that the black clear below
    // fills the whole window. Without a view it keeps its size.
    if (const View* view = director->getView()) {
        const Size frame = view->getFrameSize();
        const int width = static_cast<int>(std::lround(frame.width));
        const int height = static_cast<int>(std::lround(frame.height));
        if (target.getWidth() != width || target.getHeight() != height)
            target.resize(width, height);
    }
    const Color4B black(0, 0, 0, 255);
    if (const Scene* scene = director->getRunningScene())
        drawRoot(*scene, director->getView(), target, &black);
    else
        target.clear(black);
}

void Renderer::draw(const Node& root, const View* view, Surface& target)
{
    // No clear colour: the tree is painted over what the target already holds.
    drawRoot(root, view, target, nullptr);
}

void Renderer::drawRoot(const Node& root, const View* view, Surface& target, const Color4B* clearColor)
{
    // Without a view one unit is one pixel, with the origin at the target's bottom left; the
    // negative y scale turns upward coordinates into downward rows.
    Transform toPixels;
    toPixels.scaleY = -1.0f;
    toPixels.offsetY = static_cast<float>(target.getHeight());
    if (view != nullptr) {
        const Size frame = view->getFrameSize();
        const int width = static_cast<int>(std::lround(frame.width));
        const int height = static_cast<int>(std::lround(frame.height));
        if (target.getWidth() != width || target.getHeight() != height)
            target.resize(width, height);
        // The design area is centred in the frame, as touches are mapped back (View.h).
        const Size design = view->getDesignResolutionSize();
        toPixels.scaleX = view->getScaleX();
        toPixels.scaleY = -view->getScaleY();
        toPixels.offsetX = (frame.width - design.width * view->getScaleX()) / 2.0f;
        toPixels.offsetY = frame.height - (frame.height - design.height * view->getScaleY()) / 2.0f;
    }
    m_impl->drawTree(root, toPixels, target, clearColor);
}

// Empty when the font is ready; otherwise the reason why drawLabel shows outlines in place of
// text.
std::string Renderer::getFontError()
{
    return m_impl->font.isReady() ? std::string() : m_impl->font.getError();
}

} // namespace platform
