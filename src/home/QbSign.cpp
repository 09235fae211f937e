// The sign-in popup: headings, the scrolled message, the present grid and the OK button.
#include "home/QbSign.h"

#include "core/FieldList.h"
#include "core/PictureSprite.h"
#include "core/QbFunc.h"
#include "core/QbRichText.h"
#include "core/Slots.h"
#include "core/TextRows.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/RefPtr.h"
#include "platform/ScaleTo.h"
#include "platform/ScrollView.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"

namespace {

// Builds a popup in two stages: init() only places the background picture, and the first onEnter()
// measures that picture, derives three reference points from it and hangs the headings, message,
// presents and OK button on them. The texts and the signed-day count are read from global slots at
// that moment, so the slots must be filled before the layer enters the scene. OK reports through
// the stored callback and then takes the layer off its parent.
constexpr float kMessageGlobalZ = 200.0f;

} // namespace

QbSign* QbSign::create()
{
    return platform::createAutoreleased<QbSign>();
}

bool QbSign::init()
{
    if (!platform::Layer::init())
        return false;
    setContentSize(platform::Size());
    initBG();
    return true;
}

void QbSign::initBG()
{
    m_background = pictureSprite("mg112.png");
    // Without the picture init() still succeeds, but onEnter() then builds nothing and both menu
    // getters stay null.
    if (!m_background)
        return;
    m_background->setPosition(QbFunc::getCenterDesion());
    addChild(m_background, 2);
}

void QbSign::onEnter()
{
    platform::Layer::onEnter();
    // A layer can enter the scene more than once; the flag keeps a second entry from adding every
    // child again and replaying the opening animation.
    if (m_built || !m_background)
        return;
    m_built = true;
    m_size = m_background->getTexture() ? m_background->getTexture()->getContentSize()
                                        : m_background->getContentSize();
    const platform::Vec2 p = m_background->getPosition();
    const float w = m_size.width;
    const float h = m_size.height;
    // The offsets are taken from the picture's centre: a 600 by 400 picture gives (-300, 200), (0,
    // 200) and (300, -200). The builders below read these points, so they must be set first.
    m_leftTop = QbFunc::ccpAddQb(p, platform::Vec2(-w / 2.0f, h / 2.0f));
    m_topCentre = QbFunc::ccpAddQb(p, platform::Vec2(0.0f, h / 2.0f));
    m_rightBottom = QbFunc::ccpAddQb(p, platform::Vec2(w / 2.0f, -h / 2.0f));
    createTtfMsg();
    showSignMsg();
    showSignPresent();
    createMenu();
    setScale(0.0f);
    runAction(platform::ScaleTo::create(0.5f, 1.0f));
}

void QbSign::createTtfMsg()
{
    const float size = QbFunc::getFFontSizeQB(24, 1);
    // Both headings are anchored at their own top left, so the second one starts 15 to the right
    // of the middle line instead of being centred on it.
    const std::pair<int, platform::Vec2> headings[] = { { 875, m_leftTop }, { 876, m_topCentre } };
    for (const auto& [row, corner] : headings) {
        platform::Label* label
            = platform::Label::createWithTTF(QbFunc::getShownRow(row), QbFunc::getFontName(), size);
        label->setColor(platform::Color3B { 255, 255, 255 });
        label->setAnchorPoint(platform::Vec2(0.0f, 1.0f));
        label->setPosition(QbFunc::ccpAddQb(corner, platform::Vec2(15.0f, -15.0f)));
        addChild(label, 3);
    }
}

void QbSign::showSignMsg()
{
    // For a 600 by 400 background f is 280 and m is 255: the view becomes 285 wide and 255 high,
    // and the text wraps at 250.
    const int f = static_cast<int>(m_size.width * 0.5f - 20.0f);
    const int m = static_cast<int>(m_size.height - 145.0f);
    m_message = QbRichText::create();
    m_message->setFontSize(18);
    m_message->setFontFace(QbFunc::getFontName());
    m_message->setVerticalSpace(1);
    m_message->setHorizontalAlignment(platform::TextHAlignment::Left);
    m_message->setAnchorPoint(platform::Vec2(0.0f, 1.0f));
    m_message->ignoreContentAdaptWithSize(true);
    // The server's message is markup: the hardened parser reads it.
    m_message->setTextWithXML_QB(QbFunc::getGString(StringSlot::SignInMessage));
    m_message->ignoreContentAdaptWithSize(false);
    // The width is fixed and the height left at 0, so the real height is known only after
    // formatText(); reading the size earlier would give the wrong position and scroll range.
    m_message->setContentSize(platform::Size(static_cast<float>(f - 30), 0.0f));
    m_message->formatText();
    const platform::Size laid = m_message->getContentSize();
    // The message hangs from its top edge. With m at 255, a text 400 high is placed at 400 so that
    // its last line ends at 0, while one 100 high is placed at 250, just under the top of the
    // view.
    const float top = laid.height > static_cast<float>(m) ? laid.height : static_cast<float>(m - 5);
    m_message->setPosition(platform::Vec2(3.0f, top));
    platform::ScrollView* scroll = platform::ScrollView::create();
    scroll->setContentSize(platform::Size(static_cast<float>(f + 5), static_cast<float>(m)));
    scroll->setAnchorPoint(platform::Vec2(0.0f, 1.0f));
    scroll->setPosition(QbFunc::ccpAddQb(m_topCentre, platform::Vec2(5.0f, -45.0f)));
    scroll->setScrollBarWidth(4.0f);
    scroll->setScrollBarPositionFromCorner(platform::Vec2(2.0f, 2.0f));
    scroll->setScrollBarColor(platform::Color3B { 255, 255, 0 });
    // The view itself (not its content) sorts above global z 0: it hears a drag before any
    // popup of the scene, also one opened later over this one.
    scroll->setGlobalZOrder(kMessageGlobalZ);
    scroll->setInnerContainerSize(platform::Size(laid.width, laid.height + 10.0f));
    scroll->setTag(201);
    scroll->addChild(m_message, 0, -1);
    addChild(scroll, 11);
}

void QbSign::showSignPresent()
{
    const float size = QbFunc::getFFontSizeQB(18, 1);
    const int signedDays = QbFunc::getGInt(IntSlot::SignedDays);
    const FieldList presents(QbFunc::getGString(StringSlot::SignInPresents), '#', FieldList::EmptyLast::Drop);
    m_presentMenu = platform::Menu::create();
    m_presentMenu->setPosition(platform::Vec2(0.0f, 0.0f));
    for (std::size_t i = 0; i < presents.size(); ++i) {
        const int index = static_cast<int>(i);
        platform::MenuItemSprite* present
            = platform::MenuItemSprite::create(QbFunc::getSpriteFromSpriteFrameCache("btn6458.png"),
                QbFunc::getSpriteFromSpriteFrameCache("btn6458.png"),
                QbFunc::getSpriteFromSpriteFrameCache("btn6458.png"), this, &QbSign::buttonToolsListCallback);
        // The tag carries the position in the list: the first present is 6001, the eighth 6008.
        present->setTag(6001 + index);
        const int bw = static_cast<int>(present->getContentSize().width);
        const int bh = static_cast<int>(present->getContentSize().height);
        // With 3 days signed, indexes 0 to 2 get a tick; a count of 0 ticks none, and one above
        // the number of presents ticks them all.
        if (index < signedDays) {
            platform::Sprite* tick = QbFunc::getSpriteFromSpriteFrameCache("duihao.png");
            tick->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
            tick->setScale(0.8f);
            tick->setPosition(
                platform::Vec2(static_cast<float>(bw / 2 + 11), static_cast<float>(bh / 2 - 12)));
            tick->setTag(9909);
            // One level above the caption, so the text does not cover the tick.
            present->addChild(tick, 4);
        }
        platform::Label* caption = platform::Label::createWithTTF(presents.text(i), QbFunc::getFontName(),
            size, platform::Size(static_cast<float>((bw * 11) / 12), 0.0f), platform::TextHAlignment::Center,
            platform::TextVAlignment::Center);
        caption->setColor(platform::Color3B { 255, 255, 255 });
        caption->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
        caption->setPosition(platform::Vec2(static_cast<float>(bw / 2), static_cast<float>(bh / 2)));
        caption->setTag(9901);
        present->addChild(caption, 3);
        present->setAnchorPoint(platform::Vec2(0.0f, 1.0f));
        // Integer division picks the row and the remainder the column. Index 7 with a 100 by 80
        // button lands in row 1, column 2, at offset (217, -123).
        present->setPosition(QbFunc::ccpAddQb(m_leftTop,
            platform::Vec2(static_cast<float>((bw + 1) * (index % 5) + 15),
                static_cast<float>(-42 - (index / 5) * (bh + 1)))));
        m_presentMenu->addChild(present);
    }
    addChild(m_presentMenu, 7);
}

void QbSign::createMenu()
{
    m_okMenu = platform::Menu::create();
    platform::MenuItemSprite* ok
        = platform::MenuItemSprite::create(QbFunc::getSpriteFromSpriteFrameCache("btn_10045.png"),
            QbFunc::getSpriteFromSpriteFrameCache("btn_10045p.png"),
            QbFunc::getSpriteFromSpriteFrameCache("btn_10045d.png"), this, &QbSign::buttonCallback);
    ok->setTag(9);
    ok->setAnchorPoint(platform::Vec2(1.0f, 0.0f));
    ok->setPosition(QbFunc::ccpAddQb(m_rightBottom, platform::Vec2(-15.0f, 15.0f)));
    platform::Label* caption = platform::Label::createWithTTF(
        QbFunc::getShownRow(TextRow::kOk), QbFunc::getFontName(), QbFunc::getFFontSizeQB(18, 1));
    caption->setColor(platform::Color3B { 255, 255, 255 });
    caption->setPosition(
        platform::Vec2(ok->getContentSize().width / 2.0f, ok->getContentSize().height / 2.0f));
    ok->addChild(caption);
    m_okMenu->addChild(ok);
    m_okMenu->setPosition(platform::Vec2(0.0f, 0.0f));
    addChild(m_okMenu, 3);
}

void QbSign::buttonCallback(platform::Ref* sender)
{
    // The callback may drop the last outside reference to this layer; the local one keeps it alive
    // until closeMsgLayer() has run.
    platform::RefPtr<QbSign> self(this);
    if (m_callback)
        m_callback(dynamic_cast<platform::Node*>(sender));
    closeMsgLayer();
}

// The presents are menu items for display only; a tap on one changes nothing.
void QbSign::buttonToolsListCallback(platform::Ref*) { }

void QbSign::closeMsgLayer()
{
    // The callback may already have removed the layer, in which case there is nothing left to do.
    if (getParent())
        removeFromParentAndCleanup(true);
}
