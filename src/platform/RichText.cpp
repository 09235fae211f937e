// Rich text: content elements, defaults, layout into child labels and sprites, link taps.
#include "platform/RichText.h"

#include "platform/EventDispatcher.h"
#include "platform/RichTextLayout.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace platform {

namespace {

detail::RichTextAlignment toLayoutAlignment(TextHAlignment alignment)
{
    switch (alignment) {
    case TextHAlignment::Center:
        return detail::RichTextAlignment::Center;
    case TextHAlignment::Right:
        return detail::RichTextAlignment::Right;
    case TextHAlignment::Left:
        break;
    }
    // Left, and a value outside the enumerators too, ends up here, so the function returns on each
    // path.
    return detail::RichTextAlignment::Left;
}

// Turns NaN, infinities, zero and negatives into 0, which relayout() reads as "not given": a width
// of -5 is stored as 0, 120 stays 120.
float sanitizedLength(float value)
{
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

} // namespace

RichText* RichText::create()
{
    return createAutoreleased<RichText>();
}

RichText* RichText::createWithXML(const std::string& xml, const Defaults& defaults, OpenUrlHandler handler)
{
    return createAutoreleased<RichText>(xml, defaults, std::move(handler));
}

bool RichText::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_defaults = RichTextStyle {};
    m_defaults.fontSize = 12.0f;
    m_defaults.color = Color3B::White;
    // Lays out the still empty content, so size and line count agree with the element list from
    // the start.
    relayout();
    return true;
}

bool RichText::init(const std::string& xml, const Defaults& defaults, OpenUrlHandler handler)
{
    if (!init())
        return false;
    // Must come before appendXML(): the parser copies the defaults into the elements, so later
    // values would miss this markup.
    setDefaults(defaults);
    m_openUrl = std::move(handler);
    appendXML(xml);
    return true;
}

RichText::~RichText()
{
    // The listener's callbacks capture a raw this, so it must not stay registered once the object
    // is gone.
    unregisterTouch();
}

void RichText::appendXML(const std::string& xml)
{
    std::vector<RichTextElement> parsed = parseRichText(xml, m_defaults);
    m_elements.insert(
        m_elements.end(), std::make_move_iterator(parsed.begin()), std::make_move_iterator(parsed.end()));
    relayout();
}

void RichText::setXML(const std::string& xml)
{
    m_elements = parseRichText(xml, m_defaults);
    relayout();
}

void RichText::pushBackElement(const RichTextElement& element)
{
    m_elements.push_back(element);
    relayout();
}

void RichText::insertElement(const RichTextElement& element, std::size_t index)
{
    // The index is clamped to the end: with 3 elements, index 10 inserts at position 3.
    m_elements.insert(
        m_elements.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_elements.size())), element);
    relayout();
}

void RichText::removeElement(std::size_t index)
{
    if (index >= m_elements.size())
        return;
    m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(index));
    relayout();
}

void RichText::removeAllElements()
{
    m_elements.clear();
    relayout();
}

std::string RichText::getPlainText() const
{
    std::string text;
    for (const RichTextElement& element : m_elements) {
        if (element.kind == RichTextElement::Kind::Text)
            text += element.text;
        else if (element.kind == RichTextElement::Kind::NewLine)
            text += '\n';
    }
    return text;
}

// No relayout here: elements already parsed carry their own style and do not look at the defaults
// again. The size goes through setFontSize(), so an unusable one leaves the current size in place.
void RichText::setDefaults(const Defaults& defaults)
{
    if (defaults.fontFace)
        m_defaults.fontFace = *defaults.fontFace;
    if (defaults.fontSize)
        setFontSize(*defaults.fontSize);
    if (defaults.fontColor)
        m_defaults.color = *defaults.fontColor;
}

void RichText::setFontSize(float size)
{
    if (std::isfinite(size) && size > 0.0f)
        m_defaults.fontSize = size;
}

void RichText::setVerticalSpace(float space)
{
    // Negative values are kept and passed on to the layout; only NaN and infinities become 0.
    m_verticalSpace = std::isfinite(space) ? space : 0.0f;
    relayout();
}

void RichText::setHorizontalAlignment(TextHAlignment alignment)
{
    m_alignment = alignment;
    relayout();
}

void RichText::ignoreContentAdaptWithSize(bool ignore)
{
    m_adaptToContent = ignore;
    relayout();
}

// Records only the requested size. relayout() decides from the mode whether it takes effect, and
// sets the node's real size.
void RichText::setContentSize(const Size& size)
{
    m_customSize = Size(sanitizedLength(size.width), sanitizedLength(size.height));
    relayout();
}

void RichText::formatText()
{
    relayout();
}

std::optional<std::string> RichText::linkAt(Vec2 localPoint) const
{
    for (const PieceArea& area : m_areas) {
        // The stored index is valid because each change to the elements runs relayout(), which
        // rebuilds the areas. Code that edits m_elements without it would leave stale indices
        // here.
        const std::string& link = m_elements[area.element].style.link;
        if (!link.empty() && area.rect.containsPoint(localPoint))
            return link;
    }
    return std::nullopt;
}

// Rebuilds everything derived from the elements: child nodes, tap areas, laid-out size and content
// size. It removes only the children it made itself, so nodes added by others stay.
void RichText::relayout()
{
    for (const RefPtr<Node>& renderer : m_renderers)
        removeChild(renderer.get(), true);
    m_renderers.clear();
    m_areas.clear();

    detail::RichTextLayoutOptions options;
    // A width of 0 means no wrapping, which is how adapting mode keeps each line whole.
    options.wrapWidth = m_adaptToContent ? 0.0f : m_customSize.width;
    options.verticalSpace = m_verticalSpace;
    options.alignment = toLayoutAlignment(m_alignment);
    options.imageSize = [](const std::string& frameName) -> std::optional<Size> {
        if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName))
            return frame->getOriginalSize();
        return std::nullopt;
    };
    const detail::RichTextLayoutResult layout = detail::layoutRichText(m_elements, options);
    m_laidOutSize = layout.size;
    m_lineCount = layout.lineCount;

    Size size = layout.size;
    if (!m_adaptToContent) {
        if (m_customSize.width > 0.0f)
            size.width = m_customSize.width;
        if (m_customSize.height > 0.0f)
            size.height = m_customSize.height;
    }
    // The qualified call is needed: this class's own setContentSize() calls relayout() and would
    // recurse without end.
    Node::setContentSize(size);

    // Lines hang from the top of the content, also when a fixed height differs.
    const float shift = size.height - layout.size.height;
    for (const detail::RichTextPiece& piece : layout.pieces) {
        const RichTextElement& element = m_elements[piece.element];
        Node* renderer = nullptr;
        if (element.kind == RichTextElement::Kind::Text) {
            Label* label = Label::createWithTTF(piece.text, element.style.fontFace, element.style.fontSize);
            if (label != nullptr)
                label->setColor(element.style.color);
            renderer = label;
        } else {
            renderer = Sprite::createWithSpriteFrameName(element.text);
        }
        // A piece whose node could not be created gets no tap area either, so m_renderers and
        // m_areas stay in step.
        if (renderer == nullptr)
            continue;
        Rect rect = piece.rect;
        rect.origin.y += shift;
        // The lower-left anchor makes the node's position equal the rectangle's origin, so picture
        // and tap area coincide.
        renderer->setAnchorPoint(Vec2(0.0f, 0.0f));
        renderer->setPosition(rect.origin);
        addChild(renderer, 0, Node::InvalidTag);
        m_renderers.emplace_back(renderer);
        m_areas.push_back({ rect, piece.element });
    }
}

void RichText::onEnter()
{
    Node::onEnter();
    registerTouch();
}

void RichText::onExit()
{
    unregisterTouch();
    // A press still held when the node leaves the scene must not count as a tap after it enters
    // again.
    m_pressedLink.reset();
    Node::onExit();
}

void RichText::registerTouch()
{
    // Keeps a second call from registering another listener, which would report a tap twice.
    if (m_touchListener)
        return;
    m_touchListener.reset(EventListenerTouchOneByOne::create());
    m_touchListener->setSwallowTouches(true);
    // Only a press on linked text, with a handler to tell, is claimed.
    m_touchListener->onTouchBegan = [this](Touch* touch, Event*) {
        m_pressedLink.reset();
        if (!m_openUrl)
            return false;
        m_pressedLink = linkAt(convertTouchToNodeSpace(touch));
        // Returning false leaves the touch to other listeners, and no end or cancel follows here.
        return m_pressedLink.has_value();
    };
    m_touchListener->onTouchEnded = [this](Touch* touch, Event*) {
        // Takes the pressed link and clears it in one step, so the state is reset on each path out
        // and before the handler runs.
        std::optional<std::string> pressed = std::exchange(m_pressedLink, std::nullopt);
        std::optional<std::string> released = linkAt(convertTouchToNodeSpace(touch));
        // Hrefs are compared, not pieces: pressing a wrapped link on one line and releasing on its
        // next line still counts as a tap.
        if (!pressed || pressed != released || !m_openUrl)
            return;
        // The handler may remove this rich text; keep it and the handler alive meanwhile.
        RefPtr<RichText> keep(this);
        OpenUrlHandler handler = m_openUrl;
        // The href is a local copy, so the handler may replace the content while still reading it.
        handler(*released);
    };
    m_touchListener->onTouchCancelled = [this](Touch*, Event*) { m_pressedLink.reset(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener.get(), this);
}

void RichText::unregisterTouch()
{
    getEventDispatcher()->removeEventListener(m_touchListener);
}

std::string RichText::describe() const
{
    return describeAs(getClassName()) + " " + quoteForDump(getPlainText());
}

} // namespace platform
