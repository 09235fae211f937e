// The foot bar: ore names, icons and counts laid out along the bottom edge.
#include "home/QbFoot.h"

#include "core/PictureSprite.h"
#include "core/QbFunc.h"
#include "model/GlobalArrays.h"
#include "model/QbFuncRecords.h"
#include "platform/Director.h"
#include "platform/Label.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

#include <algorithm>
#include <cstdint>

namespace {

// The ore names, by ore number.
constexpr int kOreNameRow = 1000;

// Guards the label and colour arrays against a bad index. In resetInfo a false result means
// refreshing the whole bar.
bool isItem(int item)
{
    return item >= 0 && item < QbFoot::kItemCount;
}

// Each channel keeps only its low eight bits, so 256 becomes 0 and -1 becomes 255.
platform::Color3B colourOf(int r, int g, int b)
{
    return { static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b) };
}

} // namespace

QbFoot* QbFoot::create(const char* picture)
{
    QbFoot* bar = platform::createAutoreleased<QbFoot>();
    if (bar)
        bar->setSpriteBackGround(pictureSprite(picture));
    return bar;
}

// Creates the labels but leaves them unplaced, since positions depend on the background and left
// space, which are read on first entry.
bool QbFoot::init()
{
    if (!platform::Layer::init())
        return false;
    setContentSize(platform::Size());
    QbFunc::addToSpriteFrameCache("onre.tnc", "ore.png");
    createTtf();
    return true;
}

void QbFoot::setSpriteBackGround(platform::Sprite* background)
{
    if (background != m_background.get())
        m_background = background;
}

void QbFoot::createTtf()
{
    const std::string font = QbFunc::getFontName();
    const float size = QbFunc::getFFontSizeQB(20, 1);
    m_titleColors.fill(colourOf(255, 255, 255));
    m_valueColors.fill(colourOf(102, 255, 255));
    for (int i = 0; i < kItemCount; ++i) {
        auto index = static_cast<std::size_t>(i);
        m_titles[index] = platform::Label::createWithTTF(QbFunc::getShownRow(kOreNameRow + i), font, size);
        m_titles[index]->setColor(m_titleColors[index]);
        addChild(m_titles[index], 1);
        // Counts start empty and stay so until setText or resetInfo fills them.
        m_values[index] = platform::Label::createWithTTF("", font, size);
        m_values[index]->setColor(m_valueColors[index]);
        addChild(m_values[index], 2);
    }
}

void QbFoot::onEnter()
{
    platform::Layer::onEnter();
    if (m_placed)
        return;
    // Placement happens once; a second pass would add the background and a new set of icons again.
    // Alignment and left space therefore have to be set before the first entry.
    m_placed = true;
    initBG();
    setTtfPos();
}

void QbFoot::initBG()
{
    if (!m_background)
        return;
    const platform::Size visible = platform::Director::getInstance()->getVisibleSize();
    const platform::Size size = m_background->getContentSize();
    // With 480 visible, a left space of 80 and a picture 400 wide, the scale is 1.1, a little
    // wider than the free 400.
    if (size.width > 0.0f)
        m_background->setScaleX((visible.width - static_cast<float>(m_leftSpace)) / size.width + 0.1f);
    const int halfWidth = static_cast<int>(visible.width / 2.0f);
    // By default the bar is centred on the area right of the left space: 240 + 40 = 280 for the
    // same numbers with the left edge at 0. Codes 1 and 2 ignore the left space.
    float x = static_cast<float>(static_cast<int>(QbFunc::left().x) + halfWidth + m_leftSpace / 2);
    if (m_alignX == 2)
        x = static_cast<float>(static_cast<int>(QbFunc::right().x) - halfWidth);
    else if (m_alignX == 1)
        x = QbFunc::center().x;
    // Only the width is scaled, so half the picture's own height is enough to set it against the
    // top or bottom edge.
    float y = static_cast<float>(static_cast<int>(QbFunc::top().y - size.height / 2.0f) + 1);
    if (m_alignY == 2)
        y = QbFunc::bottom().y + size.height / 2.0f;
    else if (m_alignY == 1)
        y = QbFunc::center().y;
    m_background->setPosition(platform::Vec2(x, static_cast<float>(static_cast<int>(y))));
    addChild(m_background.get(), 0, 0);
}

void QbFoot::setTtfPos()
{
    const platform::Size visible = platform::Director::getInstance()->getVisibleSize();
    const int x0 = m_leftSpace + 10;
    // Five equal columns after the left margin: 480 visible and no left space give a start of 10
    // and a step of 94, so titles at 10, 104 and 198.
    const int step = (static_cast<int>(visible.width) - x0) / 5;
    const int backgroundHeight = m_background ? static_cast<int>(m_background->getContentSize().height) : 0;
    // Centres the text in the bar: heights 40 and 24 give 8.
    const int dy = static_cast<int>((backgroundHeight - m_titles[0]->getContentSize().height) / 2.0f);
    for (int i = 0; i < kItemCount; ++i) {
        auto index = static_cast<std::size_t>(i);
        platform::Label* title = m_titles[index];
        title->setAnchorPoint(platform::Vec2(0.0f, 0.0f));
        title->setPosition(QbFunc::ccpAddQb(
            QbFunc::leftBottom(), platform::Vec2(static_cast<float>(x0 + i * step), static_cast<float>(dy))));
        // Frame names count from 1, so item 0 uses o001.png.
        platform::Sprite* icon
            = QbFunc::getSpriteFromSpriteFrameCache(QbFunc::QbFormat("o%03d.png", i + 1).c_str());
        icon->setScale(0.3f);
        icon->setAnchorPoint(platform::Vec2(0.0f, 0.0f));
        icon->setPosition(
            QbFunc::ccpAddQb(title->getPosition(), platform::Vec2(title->getContentSize().width, -3.0f)));
        addChild(icon, 2);
        m_values[index]->setAnchorPoint(platform::Vec2(0.0f, 0.0f));
        // Icon and count are spaced from the title's width: a title at 10 that is 30 wide puts the
        // icon at 40 and the count at 65. A title changed later does not move them.
        m_values[index]->setPosition(QbFunc::ccpAddQb(
            title->getPosition(), platform::Vec2(title->getContentSize().width + 25.0f, 0.0f)));
    }
}

// Refreshes one count when the item is valid and has an entry in G_aOreDataM; any other value,
// such as -1, refreshes them all.
void QbFoot::resetInfo(int item)
{
    if (isItem(item) && static_cast<std::size_t>(item) < G_aOreDataM.size()) {
        setText(item, static_cast<long>(QbFunc::G_getOreNum(item)));
        return;
    }
    for (int i = 0; i < kItemCount; ++i)
        setText(i, static_cast<long>(QbFunc::G_getOreNum(i)));
}

void QbFoot::setText(int item, long number)
{
    // A negative number is shown as 0.
    setText(item, std::to_string(std::max(number, 0L)).c_str());
}

// Null text clears the count, and an item out of range is ignored. Unlike setTitle, the text is
// not passed through shownText.
void QbFoot::setText(int item, const char* text)
{
    if (isItem(item))
        m_values[static_cast<std::size_t>(item)]->setString(text ? text : "");
}

void QbFoot::setTitle(int item, const char* text)
{
    if (isItem(item))
        m_titles[static_cast<std::size_t>(item)]->setString(QbFunc::shownText(text ? text : ""));
}

void QbFoot::setTitleColor(int item, int r, int g, int b)
{
    if (isItem(item))
        m_titleColors[static_cast<std::size_t>(item)] = colourOf(r, g, b);
}

void QbFoot::setTextColor(int item, int r, int g, int b)
{
    if (isItem(item))
        m_valueColors[static_cast<std::size_t>(item)] = colourOf(r, g, b);
}

// Gives null for an item out of range, so callers must check before use.
platform::Label* QbFoot::getTitleLabel(int item) const
{
    return isItem(item) ? m_titles[static_cast<std::size_t>(item)] : nullptr;
}

platform::Label* QbFoot::getValueLabel(int item) const
{
    return isItem(item) ? m_values[static_cast<std::size_t>(item)] : nullptr;
}
