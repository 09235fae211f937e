// The software renderer: walks the tree into draw items, then draws each into the surface.
#include "platform/Renderer.h"

#include "platform/Director.h"
#include "platform/EditBox.h"
#include "platform/FontRasterizer.h"
#include "platform/Label.h"
#include "platform/Layer.h"
#include "platform/MenuItemSprite.h"
#include "platform/MenuItemToggle.h"
#include "platform/RichText.h"
#include "platform/Scene.h"
#include "platform/ScrollView.h"
#include "platform/Sprite.h"
#include "platform/TextMetric.h"
#include "platform/View.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>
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
    [[nodiscard]] PixelRect intersect(const PixelRect& other) const
    {
        return { std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1),
            std::min(y1, other.y1) };
    }
};

enum class DrawKind { Nothing, Sprite, Label, Fill, Outline };

struct DrawItem {
    const Node* node;
    DrawKind kind;
    Transform transform; // local points to pixels
    PixelRect clip;
    float globalZ;
};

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
    auto first = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
    return { first(std::min(ax, bx)), first(std::min(ay, by)), first(std::max(ax, bx)),
        first(std::max(ay, by)) };
}

DrawKind kindOf(const Node& node)
{
    if (dynamic_cast<const Sprite*>(&node) != nullptr)
        return DrawKind::Sprite;
    if (dynamic_cast<const Label*>(&node) != nullptr)
        return DrawKind::Label;
    if (const auto* box = dynamic_cast<const EditBox*>(&node)) {
        // The background is the first child; without a picture the box would not show.
        for (const Node* child : box->getChildren())
            if (const auto* sprite = dynamic_cast<const Sprite*>(child); sprite && sprite->hasPicture())
                return DrawKind::Nothing;
        return DrawKind::Outline;
    }
    if (const auto* view = dynamic_cast<const ScrollView*>(node.getParent());
        view && (&node == view->getVerticalScrollBar() || &node == view->getHorizontalScrollBar()))
        return DrawKind::Fill;
    if (typeid(node) == typeid(Node) || dynamic_cast<const Layer*>(&node) != nullptr
        || dynamic_cast<const Scene*>(&node) != nullptr || dynamic_cast<const ScrollView*>(&node) != nullptr
        || dynamic_cast<const RichText*>(&node) != nullptr
        || dynamic_cast<const MenuItemSprite*>(&node) != nullptr
        || dynamic_cast<const MenuItemToggle*>(&node) != nullptr)
        return DrawKind::Nothing;
    return DrawKind::Outline;
}

std::uint8_t multiply(std::uint8_t a, std::uint8_t b)
{
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

} // namespace

struct Renderer::Impl {
    detail::FontRasterizer font;
    std::vector<DrawItem> items;
    detail::FontRasterizer::LineImage line;
    // Scratch of drawSprite, kept to spare an allocation per sprite.
    std::vector<int> columns;

    explicit Impl(const std::string& fontPath)
        : font(fontPath)
    {
    }

    void collect(const Node& node, const Transform& parent, const PixelRect& clip)
    {
        if (!node.isVisible())
            return;
        const Transform t = compose(parent, node.nodeToParent());
        PixelRect inner = clip;
        if (dynamic_cast<const ScrollView*>(&node) != nullptr) {
            const Size& view = node.getContentSize();
            inner = clip.intersect(pixelsOf(t, 0, 0, view.width, view.height));
        }
        const std::vector<Node*>& children = node.getChildren();
        std::size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
            collect(*children[i], t, inner);
        if (const DrawKind kind = kindOf(node); kind != DrawKind::Nothing && !clip.isEmpty())
            items.push_back({ &node, kind, t, clip, node.getGlobalZOrder() });
        for (; i < children.size(); ++i)
            collect(*children[i], t, inner);
    }

    void drawTree(const Node& root, const Transform& rootTransform, Surface& target)
    {
        items.clear();
        collect(root, rootTransform, { 0, 0, target.getWidth(), target.getHeight() });
        const bool layered = std::any_of(
            items.begin(), items.end(), [](const DrawItem& item) { return item.globalZ != 0.0f; });
        if (layered)
            std::stable_sort(items.begin(), items.end(),
                [](const DrawItem& a, const DrawItem& b) { return a.globalZ < b.globalZ; });
        for (const DrawItem& item : items)
            drawItem(item, target);
        items.clear();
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
        const PixelRect box = pixelsOf(item.transform, 0, 0, size.width, size.height);
        const Color4B color = nodeColor(*item.node);
        // One-pixel edges, each clipped on its own.
        const PixelRect edges[] = {
            { box.x0, box.y0, box.x1, box.y0 + 1 },
            { box.x0, box.y1 - 1, box.x1, box.y1 },
            { box.x0, box.y0, box.x0 + 1, box.y1 },
            { box.x1 - 1, box.y0, box.x1, box.y1 },
        };
        for (const PixelRect& edge : edges)
            if (const PixelRect r = edge.intersect(item.clip); !r.isEmpty() && !box.isEmpty())
                target.fillRect(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0, color);
    }

    void drawSprite(const Sprite& sprite, const DrawItem& item, Surface& target)
    {
        const Texture* texture = sprite.getTexture();
        if (texture == nullptr || !texture->hasImage())
            return;
        const Size& size = sprite.getContentSize();
        const int w = static_cast<int>(std::lround(size.width));
        const int h = static_cast<int>(std::lround(size.height));
        const Transform& t = item.transform;
        const PixelRect r = pixelsOf(t, 0, 0, size.width, size.height).intersect(item.clip);
        if (w <= 0 || h <= 0 || r.isEmpty() || t.scaleX == 0.0f || t.scaleY == 0.0f)
            return;
        const Rect& rect = sprite.getTextureRect();
        const int rx = static_cast<int>(std::floor(rect.origin.x));
        const int ry = static_cast<int>(std::floor(rect.origin.y));
        const int tw = texture->getPixelsWide(), th = texture->getPixelsHigh();

        // Texel byte offset in its row of each pixel column, -1 outside the texture.
        columns.resize(static_cast<std::size_t>(r.x1 - r.x0));
        for (int x = r.x0; x < r.x1; ++x) {
            int u = std::clamp(static_cast<int>(std::floor((x + 0.5f - t.offsetX) / t.scaleX)), 0, w - 1);
            if (sprite.isFlippedX())
                u = w - 1 - u;
            const int column = rx + u;
            columns[static_cast<std::size_t>(x - r.x0)] = column >= 0 && column < tw ? column * 4 : -1;
        }
        const Color3B& tint = sprite.getColor();
        const std::uint8_t opacity = sprite.getOpacity();
        const bool plain = tint == Color3B::White && opacity == 255;
        const std::uint8_t* texels = texture->getPixels().data();
        // The pointer is held here: stores through the surface's own accessors would make
        // the compiler reload it for every pixel.
        std::uint8_t* const pixels = target.data();
        const int stride = target.getWidth();
        const int* const columnAt = columns.data();
        const int count = r.x1 - r.x0;
        for (int y = r.y0; y < r.y1; ++y) {
            // Local y grows upwards and texture rows downwards.
            const float localY = (y + 0.5f - t.offsetY) / t.scaleY;
            int v = std::clamp(static_cast<int>(std::floor(size.height - localY)), 0, h - 1);
            if (sprite.isFlippedY())
                v = h - 1 - v;
            const int row = ry + v;
            if (row < 0 || row >= th)
                continue;
            const std::uint8_t* texelRow = texels + static_cast<std::size_t>(row) * tw * 4;
            std::uint8_t* out = pixels + (static_cast<std::size_t>(y) * stride + r.x0) * 4;
            if (plain) {
                for (int i = 0; i < count; ++i, out += 4) {
                    if (columnAt[i] < 0)
                        continue;
                    const std::uint8_t* p = texelRow + columnAt[i];
                    if (p[3] == 255)
                        std::memcpy(out, p, 4);
                    else if (p[3] != 0)
                        Surface::blendOver(out, p[0], p[1], p[2], p[3]);
                }
                continue;
            }
            for (int i = 0; i < count; ++i, out += 4) {
                if (columnAt[i] < 0)
                    continue;
                const std::uint8_t* p = texelRow + columnAt[i];
                if (p[3] != 0)
                    Surface::blendOver(out, multiply(p[0], tint.r), multiply(p[1], tint.g),
                        multiply(p[2], tint.b), multiply(p[3], opacity));
            }
        }
    }

    void drawLabel(const Label& label, const DrawItem& item, Surface& target)
    {
        if (label.getString().empty())
            return;
        if (!font.isReady()) {
            outline(item, target);
            return;
        }
        const Transform& t = item.transform;
        const float scaleX = std::fabs(t.scaleX), scaleY = std::fabs(t.scaleY);
        const int pixelSize = static_cast<int>(std::lround(label.getFontSize() * scaleY));
        if (pixelSize < detail::FontRasterizer::MinPixelSize || scaleX == 0.0f)
            return;
        const Size& box = label.getContentSize();
        const detail::TextLayout layout
            = detail::layoutText(label.getString(), label.getFontSize(), label.getDimensions().width);
        const float lineHeight = label.getLineHeight();
        const float total = lineHeight * static_cast<float>(layout.lines.size());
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
            if (!font.renderLine(layout.lines[i], pixelSize, line) || line.width == 0)
                continue;
            const PixelRect cell = pixelsOf(t, left, top - lineHeight, width, lineHeight);
            drawLine(cell, label.getHorizontalAlignment(), color, item.clip, target);
        }
    }

    // The line's coverage into its metric cell: squeezed when wider, else aligned in it.
    void drawLine(const PixelRect& cell, TextHAlignment alignment, const Color4B& color,
        const PixelRect& clip, Surface& target)
    {
        const int cellWidth = cell.x1 - cell.x0;
        if (cellWidth <= 0)
            return;
        const int drawn = std::min(line.width, cellWidth);
        int left = cell.x0;
        if (alignment == TextHAlignment::Center)
            left += (cellWidth - drawn) / 2;
        else if (alignment == TextHAlignment::Right)
            left += cellWidth - drawn;
        const int top = cell.y0 + ((cell.y1 - cell.y0) - line.height) / 2;
        const PixelRect r = PixelRect { left, top, left + drawn, top + line.height }.intersect(clip);
        for (int y = r.y0; y < r.y1; ++y) {
            const std::uint8_t* coverage = line.alpha.data() + static_cast<std::size_t>(y - top) * line.width;
            for (int x = r.x0; x < r.x1; ++x) {
                const int column = drawn == line.width
                    ? x - left
                    : std::min(line.width - 1, static_cast<int>((x - left + 0.5f) * line.width / drawn));
                const std::uint8_t a = coverage[column];
                if (a != 0)
                    target.blendPixel(x, y, Color4B(color.r, color.g, color.b, multiply(a, color.a)));
            }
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

Renderer::~Renderer() = default;

void Renderer::drawRunningScene(Surface& target)
{
    auto* director = Director::getInstance();
    if (const View* view = director->getView()) {
        const Size frame = view->getFrameSize();
        const int width = static_cast<int>(std::lround(frame.width));
        const int height = static_cast<int>(std::lround(frame.height));
        if (target.getWidth() != width || target.getHeight() != height)
            target.resize(width, height);
    }
    target.clear(Color4B(0, 0, 0, 255));
    if (const Scene* scene = director->getRunningScene())
        draw(*scene, director->getView(), target);
}

void Renderer::draw(const Node& root, const View* view, Surface& target)
{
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
    m_impl->drawTree(root, toPixels, target);
}

std::string Renderer::getFontError()
{
    return m_impl->font.isReady() ? std::string() : m_impl->font.getError();
}

} // namespace platform
