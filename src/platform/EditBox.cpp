// Edit box: text state, limits by character and mode, the simulated keyboard and taps.
#include "platform/EditBox.h"

#include "platform/EventDispatcher.h"
#include "platform/TextMetric.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// Points between the box's edge and its text.
constexpr float kTextInset = 5.0f;

// A plain pointer that holds no count. endEditing and the destructor clear it, so it does not
// outlive the box.
EditBox* g_editingBox = nullptr;

} // namespace

void EditBoxDelegate::editBoxEditingDidBegin(EditBox*) { }
void EditBoxDelegate::editBoxEditingDidEnd(EditBox*) { }
void EditBoxDelegate::editBoxTextChanged(EditBox*, const std::string&) { }
void EditBoxDelegate::editBoxReturn(EditBox*) { }

EditBox* EditBox::create(const Size& size, const std::string& backgroundFrame)
{
    return createAutoreleased<EditBox>(size, backgroundFrame);
}

// Both children are created before either is stored or added, so a failure leaves the box without
// children. The label must be in place before the size is set and the text refreshed, since both
// lay the children out.
bool EditBox::init(const Size& size, const std::string& backgroundFrame)
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_backgroundFrame = backgroundFrame;
    Sprite* background = Sprite::createWithSpriteFrameName(backgroundFrame);
    // An unknown frame falls back to an empty sprite, and the box still works without a picture.
    if (background == nullptr)
        background = Sprite::create();
    Label* label = Label::createWithTTF("", m_fontName, m_fontSize);
    if (background == nullptr || label == nullptr)
        return false;
    m_background.reset(background);
    m_label.reset(label);
    // The negative order draws the background before the box itself, and the label's positive one
    // draws the text last.
    addChild(background, -1, Node::InvalidTag);
    addChild(label, 1, Node::InvalidTag);
    setContentSize(size);
    refreshLabel();
    return true;
}

EditBox::~EditBox()
{
    if (g_editingBox == this)
        g_editingBox = nullptr;
    unregisterTouch();
}

void EditBox::setFont(const std::string& fontName, float fontSize)
{
    setFontName(fontName);
    setFontSize(fontSize);
}

void EditBox::setFontName(const std::string& fontName)
{
    m_fontName = fontName;
    refreshLabel();
}

void EditBox::setFontSize(float fontSize)
{
    // A size that is zero, negative or not finite is ignored and the previous one stays.
    if (!std::isfinite(fontSize) || fontSize <= 0.0f)
        return;
    m_fontSize = fontSize;
    refreshLabel();
}

void EditBox::setFontColor(const Color3B& color)
{
    m_fontColor = color;
    refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& placeholder)
{
    m_placeholder = placeholder;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color3B& color)
{
    m_placeholderColor = color;
    refreshLabel();
}

void EditBox::setTextHorizontalAlignment(TextHAlignment alignment)
{
    m_alignment = alignment;
    layoutChildren();
}

void EditBox::setContentSize(const Size& size)
{
    // Negative and non-finite sides become 0, so Size(-5, 40) is stored as (0, 40) and the layout
    // never sees a bad number.
    Node::setContentSize(Size(std::isfinite(size.width) ? std::max(size.width, 0.0f) : 0.0f,
        std::isfinite(size.height) ? std::max(size.height, 0.0f) : 0.0f));
    layoutChildren();
}

void EditBox::setText(const std::string& text)
{
    m_text = text;
    refreshLabel();
}

void EditBox::setEnabled(bool enabled)
{
    // Set before the editing ends, so a delegate that tries to reopen the keyboard from its end
    // call is refused.
    m_enabled = enabled;
    if (!enabled) {
        // A touch already down on the box must not open the keyboard when it lifts, even if the
        // box is enabled again by then.
        m_pressed = false;
        if (m_editing)
            endEditing(true);
    }
}

// Steps from character to character by the byte length glyphAt reports, so "aé" in UTF-8 is three
// bytes but counts as 2.
std::size_t EditBox::countCharacters(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += detail::glyphAt(text, at, 1.0f).length)
        ++count;
    return count;
}

// The character must not be empty, as its first byte is read at once; typeText passes pieces of at
// least one byte. The first byte decides everything: the lead byte of a longer sequence is above
// the control range and outside the digits.
bool EditBox::accepts(std::string_view character) const
{
    const auto first = static_cast<unsigned char>(character.front());
    // A byte outside any well-formed sequence is not something a keyboard types.
    if (character.size() == 1 && first >= 0x80)
        return false;
    if (first == '\n')
        return m_inputMode == InputMode::Any;
    // Tabs and carriage returns are refused here in every mode, Any included.
    if (first < 0x20 || first == 0x7F)
        return false;
    if (m_inputMode == InputMode::Numeric)
        return first >= '0' && first <= '9';
    return true;
}

bool EditBox::openKeyboard()
{
    if (!m_enabled)
        return false;
    if (m_editing)
        return true;
    // Delegate calls below may release this box; the count keeps it alive until the return value
    // is read.
    RefPtr<EditBox> keep(this);
    if (g_editingBox != nullptr)
        g_editingBox->closeKeyboard();
    // The box that closed may have disabled or removed this one from its delegate.
    if (!m_enabled)
        return false;
    m_editing = true;
    g_editingBox = this;
    if (m_delegate != nullptr)
        m_delegate->editBoxEditingDidBegin(this);
    // The delegate may have closed the keyboard again from its begin call, so the current state is
    // returned and not simply true.
    return m_editing;
}

std::size_t EditBox::typeText(std::string_view text)
{
    RefPtr<EditBox> keep(this);
    if (!openKeyboard())
        return 0;
    std::size_t taken = 0;
    // m_editing is tested for each character because the text-changed call may end the editing or
    // disable the box.
    for (std::size_t at = 0; at < text.size() && m_editing;) {
        const std::size_t length = detail::glyphAt(text, at, 1.0f).length;
        const std::string_view character = text.substr(at, length);
        at += length;
        if (!accepts(character))
            continue;
        // Counted afresh each time, as the delegate may have set another text meanwhile. With a
        // limit of 3 and the text "ab", typing "cd" takes the c and returns 1. A text set from
        // code beyond the limit takes nothing more.
        if (m_maxLength > 0 && countCharacters(m_text) >= static_cast<std::size_t>(m_maxLength))
            break;
        m_text.append(character);
        ++taken;
        textChangedByPlayer();
    }
    return taken;
}

std::size_t EditBox::deleteBackward(std::size_t characters)
{
    RefPtr<EditBox> keep(this);
    if (!openKeyboard())
        return 0;
    std::size_t deleted = 0;
    while (deleted < characters && m_editing && !m_text.empty()) {
        // Characters are only known from the front: the last one starts where the walk ends.
        std::size_t last = 0;
        for (std::size_t at = 0; at < m_text.size(); at += detail::glyphAt(m_text, at, 1.0f).length)
            last = at;
        // For "aé" the walk visits offsets 0 and 1, so erasing from 1 removes both bytes of the é
        // and leaves "a".
        m_text.erase(last);
        ++deleted;
        textChangedByPlayer();
    }
    return deleted;
}

bool EditBox::pressReturn()
{
    if (!m_editing)
        return false;
    RefPtr<EditBox> keep(this);
    // The end call comes before the return call. The delegate pointer is read again afterwards,
    // since the first call may have cleared it.
    endEditing(true);
    if (m_delegate != nullptr)
        m_delegate->editBoxReturn(this);
    return true;
}

void EditBox::closeKeyboard()
{
    if (m_editing)
        endEditing(true);
}

EditBox* EditBox::getEditingBox()
{
    return g_editingBox;
}

void EditBox::textChangedByPlayer()
{
    refreshLabel();
    if (m_delegate != nullptr)
        m_delegate->editBoxTextChanged(this, m_text);
}

void EditBox::endEditing(bool tellDelegate)
{
    // The state is cleared before the delegate hears of it, so a closeKeyboard from inside the
    // call finds nothing to end and cannot loop.
    m_editing = false;
    if (g_editingBox == this)
        g_editingBox = nullptr;
    if (tellDelegate && m_delegate != nullptr) {
        RefPtr<EditBox> keep(this);
        m_delegate->editBoxEditingDidEnd(this);
    }
}

void EditBox::refreshLabel()
{
    // Setters used before init only store their values; init calls this again once the label
    // exists.
    if (!m_label)
        return;
    const bool showPlaceholder = m_text.empty();
    m_label->setFontName(m_fontName);
    m_label->setFontSize(m_fontSize);
    m_label->setString(showPlaceholder ? m_placeholder : m_text);
    m_label->setColor(showPlaceholder ? m_placeholderColor : m_fontColor);
    layoutChildren();
}

void EditBox::layoutChildren()
{
    const Size size = getContentSize();
    if (m_background) {
        m_background->setAnchorPoint(Vec2(0.5f, 0.5f));
        m_background->setPosition(size.width / 2.0f, size.height / 2.0f);
        const Size picture = m_background->getContentSize();
        // A 40 by 20 picture in a 200 by 50 box is scaled by 5 and 2.5. A picture without a size
        // keeps scale 1, which avoids dividing by zero.
        m_background->setScale(picture.width > 0.0f ? size.width / picture.width : 1.0f,
            picture.height > 0.0f ? size.height / picture.height : 1.0f);
    }
    if (m_label) {
        // The anchor follows the alignment, so the text grows away from the edge it is placed at.
        // In a box 200 wide, right-aligned text ends at 195.
        m_label->setHorizontalAlignment(m_alignment);
        switch (m_alignment) {
        case TextHAlignment::Left:
            m_label->setAnchorPoint(Vec2(0.0f, 0.5f));
            m_label->setPosition(kTextInset, size.height / 2.0f);
            break;
        case TextHAlignment::Center:
            m_label->setAnchorPoint(Vec2(0.5f, 0.5f));
            m_label->setPosition(size.width / 2.0f, size.height / 2.0f);
            break;
        case TextHAlignment::Right:
            m_label->setAnchorPoint(Vec2(1.0f, 0.5f));
            m_label->setPosition(size.width - kTextInset, size.height / 2.0f);
            break;
        }
    }
}

void EditBox::onEnter()
{
    Node::onEnter();
    registerTouch();
}

void EditBox::onExit()
{
    unregisterTouch();
    m_pressed = false;
    // Runs before the base leaves the scene, so the box does not stay the one being edited while
    // it is off stage.
    if (m_editing)
        endEditing(false);
    Node::onExit();
}

void EditBox::registerTouch()
{
    // A listener already held is kept, so a second call does not create another.
    if (m_touchListener)
        return;
    m_touchListener.reset(EventListenerTouchOneByOne::create());
    m_touchListener->setSwallowTouches(true);
    // The point is tested in the box's own space, against a rectangle from the origin to the
    // content size.
    auto inside = [this](Touch* touch) {
        const Vec2 point = convertTouchToNodeSpace(touch);
        return Rect(Vec2(), getContentSize()).containsPoint(point);
    };
    m_touchListener->onTouchBegan = [this, inside](Touch* touch, Event*) {
        // Returning false leaves the touch to listeners further back; a disabled box therefore
        // does not swallow it.
        m_pressed = m_enabled && inside(touch);
        return m_pressed;
    };
    m_touchListener->onTouchEnded = [this, inside](Touch* touch, Event*) {
        // The flag is cleared before the keyboard opens, because opening runs delegate code.
        const bool wasPressed = std::exchange(m_pressed, false);
        if (wasPressed && inside(touch))
            openKeyboard();
    };
    m_touchListener->onTouchCancelled = [this](Touch*, Event*) { m_pressed = false; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener.get(), this);
}

void EditBox::unregisterTouch()
{
    getEventDispatcher()->removeEventListener(m_touchListener);
}

std::string EditBox::describe() const
{
    std::string line = describeAs(getClassName()) + " " + quoteForDump(m_text);
    if (m_text.empty() && !m_placeholder.empty())
        line += " placeholder=" + quoteForDump(m_placeholder);
    if (m_editing)
        line += " editing";
    if (!m_enabled)
        line += " disabled";
    return line;
}

} // namespace platform
