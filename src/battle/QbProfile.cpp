// The duel's fighter card.
#include "battle/QbProfile.h"

#include "core/QbFunc.h"
#include "platform/ScaleTo.h"
#include "platform/Texture.h"
#include "screens/ScreenParts.h"

// Builds a card in two stages: creation makes the empty labels and loads the background, and the
// first entry into a scene works out where everything goes. Text and colour can be set at any time
// after creation, but the background and placement codes must be set before that first entry,
// because the layout runs once. A background that fails to load is tolerated, and the card is then
// laid out as if its size were zero.
QbProfile* QbProfile::create(const char* background)
{
    QbProfile* card = platform::createAutoreleased<QbProfile>();
    if (card == nullptr)
        return nullptr;
    platform::Texture* texture = platform::Texture::create();
    if (texture && QbFunc::getTextureFromFile(texture, background ? background : ""))
        card->setSpriteBackGround(platform::Sprite::createWithTexture(texture));
    return card;
}

bool QbProfile::init()
{
    if (!Layer::init())
        return false;
    setContentSize({ 0, 0 });
    platform::Menu* menu = platform::Menu::create();
    menu->setPosition(0, 0);
    setMenuButton(menu);
    createTtf();
    return true;
}

void QbProfile::createTtf()
{
    const float size = QbFunc::getFFontSizeQB(24, 1);
    for (int i = 0; i < kLabelCount; ++i) {
        // The name gets the full size and the other five labels are 6 smaller; a label that cannot
        // be made leaves its slot empty, which the accessors check.
        platform::Label* label = screens::makeLabel("", i == 0 ? size : size - 6, platform::Color3B::White);
        if (label == nullptr)
            continue;
        addChild(label, 2);
        m_aLabel[static_cast<std::size_t>(i)] = label;
    }
}

void QbProfile::setTextColor(int i, int r, int g, int b)
{
    // Components are cut to 8 bits, not clamped, so 256 becomes 0.
    if (i >= 0 && i < kLabelCount && m_aLabel[static_cast<std::size_t>(i)])
        m_aLabel[static_cast<std::size_t>(i)]->setColor(
            { static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b) });
}

void QbProfile::setContentText(int i, const std::string& text)
{
    if (i >= 0 && i < kLabelCount && m_aLabel[static_cast<std::size_t>(i)])
        m_aLabel[static_cast<std::size_t>(i)]->setString(QbFunc::shownText(text));
}

std::string QbProfile::getText(int i) const
{
    if (i < 0 || i >= kLabelCount || !m_aLabel[static_cast<std::size_t>(i)])
        return {};
    return m_aLabel[static_cast<std::size_t>(i)]->getString();
}

void QbProfile::onEnter()
{
    Layer::onEnter();
    // Entering again must not add the background a second time or replay the animation.
    if (m_bPlaced)
        return;
    m_bPlaced = true;
    const platform::Size size = m_background ? m_background->getContentSize() : platform::Size();
    const float w = size.width;
    const float h = size.height;
    // x and y are the card's centre: a background 200 wide on the left sits at left + 142, which
    // keeps a margin of 42.
    float x = QbFunc::left().x + w / 2 + 42;
    if (m_nAlignX == 2)
        x = QbFunc::right().x - w / 2 - 42;
    else if (m_nAlignX == 1)
        x = QbFunc::center().x;
    float y = QbFunc::top().y - h / 2 - 1;
    if (m_nAlignY == 2)
        y = QbFunc::bottom().y + h / 2;
    else if (m_nAlignY == 1)
        y = QbFunc::center().y;
    // Fractions are dropped so the card lands on whole coordinates.
    x = static_cast<float>(static_cast<int>(x));
    y = static_cast<float>(static_cast<int>(y));
    if (m_background) {
        m_background->setPosition(x, y);
        addChild(m_background.get(), 0);
    }
    struct Place {
        platform::Vec2 anchor;
        platform::Vec2 offset;
        bool keepAnchor;
    };
    // Offsets from the centre, in label order. The first three keep the anchor they were made
    // with; the last two share a row, one growing right from -63 and the other left from 63.
    const Place places[kLabelCount] = {
        { {}, { 0, 17 }, true },
        { {}, { 0, -6 }, true },
        { {}, { 0, -23 }, true },
        { { 0, 1 }, { -63, 52 }, false },
        { { 0, 1 }, { -63, -32 }, false },
        { { 1, 1 }, { 63, -32 }, false },
    };
    for (int i = 0; i < kLabelCount; ++i) {
        platform::Label* label = m_aLabel[static_cast<std::size_t>(i)].get();
        if (label == nullptr)
            continue;
        const Place& p = places[i];
        if (!p.keepAnchor)
            label->setAnchorPoint(p.anchor);
        label->setPosition(x + p.offset.x, y + p.offset.y);
    }
    setScaleX(1.0f);
    setScaleY(0.8f);
    runAction(platform::ScaleTo::create(0.5f, 1.0f, 1.0f));
}
