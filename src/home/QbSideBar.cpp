// The side bar: layout by alignment, the stacked toggles and buttons, and their presses.
#include "home/QbSideBar.h"

#include "core/PictureSprite.h"
#include "core/QbFunc.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/MenuItemToggle.h"
#include "platform/Node.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"

namespace {

// Builds a vertical bar with a music toggle, an effect toggle and a column of picture buttons, and
// reports button presses to the owner by tag. The first onEnter() does the building: initBG()
// places the background and works out m_origin, the bar's top left corner, and createBtn() then
// stacks the items downwards from it. The toggles act on the sound settings directly, while the
// buttons go through menuCallback() to the owner's callback. For some buttons the menu stays
// disabled after the press until the owner enables it again.
struct ButtonPictures {
    const char* normal;
    const char* selected;
    const char* disabled;
};

// The order fixes the tags, since entry i gets 9901 + i; moving a row changes what menuCallback()
// reports for it.
constexpr ButtonPictures kButtons[QbSideBar::kButtonCount] = {
    { "icohome.png", "icohomep.png", "icohomed.png" },
    { "icomsg.png", "icomsgp.png", "icomsgd.png" },
    { "icobuy.png", "icobuyp.png", "icobuyd.png" },
    { "icoset.png", "icosetp.png", "icosetd.png" },
    { "icoshare.png", "icosharep.png", "icoshared.png" },
    { "icohelp.png", "icohelpp.png", "icohelpd.png" },
};
// Index in kButtons of the button that createBtn() hides; it must follow that row if the table is
// reordered.
constexpr int kDiamondIndex = 2;

platform::MenuItemSprite* pictureItem(const char* normal, const char* selected)
{
    return platform::MenuItemSprite::create(
        QbFunc::getSpriteFromSpriteFrameCache(normal), QbFunc::getSpriteFromSpriteFrameCache(selected));
}

} // namespace

QbSideBar* QbSideBar::create(const char* picture)
{
    QbSideBar* bar = platform::createAutoreleased<QbSideBar>();
    if (bar)
        bar->setSpriteBackGround(pictureSprite(picture));
    return bar;
}

bool QbSideBar::init()
{
    if (!platform::Layer::init())
        return false;
    setContentSize(platform::Size());
    m_menu = nullptr;
    // Spaces set before this runs are lost, so the owner sets them on the finished bar.
    m_leftSpace = 0;
    m_topSpace = 0;
    return true;
}

// Just swaps the held sprite. Once initBG() has added a background as a child, a new one set here
// is neither placed nor shown by this call.
void QbSideBar::setSpriteBackGround(platform::Sprite* background)
{
    if (background != m_background.get())
        m_background = background;
}

void QbSideBar::onEnter()
{
    platform::Layer::onEnter();
    // The menu doubles as the mark that the bar is built; without this test, entering the scene
    // again would add a second set of items.
    if (m_menu)
        return;
    // Has to precede createBtn(), which positions its items from m_origin.
    initBG();
    createBtn();
}

void QbSideBar::initBG()
{
    // Without a background, or once the bar has a content size, nothing is laid out and m_origin
    // keeps its value.
    if (!m_background || getContentSize().width != 0.0f || getContentSize().height != 0.0f)
        return;
    const platform::Size texture = m_background->getTexture() ? m_background->getTexture()->getContentSize()
                                                              : m_background->getContentSize();
    // Guards the divisions below against an empty texture; the sprite then keeps its scale.
    if (texture.width > 0.0f && texture.height > 0.0f) {
        // Stretches the picture to the window size, a little narrower and taller: width 80 over a
        // 100 wide texture gives 0.75, height 600 over 500 gives 1.3.
        m_background->setScaleX(static_cast<float>(static_cast<double>(m_winWidth) / texture.width - 0.05));
        m_background->setScaleY(static_cast<float>(static_cast<double>(m_winHeight) / texture.height + 0.1));
    }
    const float l = static_cast<float>(m_leftSpace);
    const float t = static_cast<float>(m_topSpace);
    const float w = static_cast<float>(m_winWidth);
    const float h = static_cast<float>(m_winHeight);
    const float halfH = static_cast<float>(m_winHeight / 2);
    // Other x codes skip the placing, leaving the anchor, the position and m_origin as they were.
    if (m_alignX == 0 || m_alignX == 2) {
        const bool left = m_alignX == 0;
        const float ax = left ? 0.0f : 1.0f;
        const float dx = left ? l : -l;
        // The origin is the left edge on either side. For a right bar with width 80 and space 4 it
        // lies 84 left of the screen's right edge, while the background is anchored 4 from it.
        const float ox = left ? l : -l - w;
        platform::Vec2 anchor;
        platform::Vec2 position;
        if (m_alignY == 0) {
            anchor = platform::Vec2(ax, 1.0f);
            position
                = QbFunc::ccpAddQb(left ? QbFunc::leftTop() : QbFunc::rightTop(), platform::Vec2(dx, -t));
            m_origin
                = QbFunc::ccpAddQb(left ? QbFunc::leftTop() : QbFunc::rightTop(), platform::Vec2(ox, -t));
        } else if (m_alignY == 1) {
            anchor = platform::Vec2(ax, 0.5f);
            position = QbFunc::ccpAddQb(left ? QbFunc::left() : QbFunc::right(), platform::Vec2(dx, 0.0f));
            // The anchor is the vertical middle here, so half the height leads up to the bar's
            // top.
            m_origin = QbFunc::ccpAddQb(left ? QbFunc::left() : QbFunc::right(), platform::Vec2(ox, halfH));
        } else {
            anchor = platform::Vec2(ax, 0.0f);
            position = QbFunc::ccpAddQb(
                left ? QbFunc::leftBottom() : QbFunc::rightBottom(), platform::Vec2(dx, t));
            // The bar stands t above the bottom edge, so its top is at t + h.
            m_origin = QbFunc::ccpAddQb(
                left ? QbFunc::leftBottom() : QbFunc::rightBottom(), platform::Vec2(ox, t + h));
        }
        m_background->setAnchorPoint(anchor);
        m_background->setPosition(position);
    }
    addChild(m_background.get(), 0);
}

void QbSideBar::createBtn()
{
    m_menu = platform::Menu::create();
    m_menu->setPosition(platform::Vec2(0.0f, 0.0f));
    const float centreX = static_cast<float>(m_winWidth / 2);
    // Turns a distance down from the bar's top into a position centred across its width; y grows
    // upwards, hence the minus.
    const auto at = [this, centreX](int down) {
        return QbFunc::ccpAddQb(m_origin, platform::Vec2(centreX, static_cast<float>(-down)));
    };
    m_music = platform::MenuItemToggle::create(this, &QbSideBar::BtnSoundCallback,
        pictureItem("icosoundon1.png", "icosoundon2.png"),
        pictureItem("icosoundoff1.png", "icosoundoff2.png"));
    const float m = m_music->getContentSize().width;
    // Stacking example with 40 wide toggles: the music centre is at 25, the effect centre at 25 +
    // 20 + 10 + 20 = 75, and d becomes 95. A 40 by 40 button then sits at 125 and moves d to 145.
    const int y1 = static_cast<int>(m / 2.0f + 5.0f);
    m_music->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
    m_music->setPosition(at(y1));
    // Index 0 is the "on" picture and 1 the "off" one; the toggle callbacks rely on the same
    // order.
    m_music->setSelectedIndex(QbFunc::IsMusicOn() ? 0 : 1);
    m_menu->addChild(m_music, 3);

    m_effect = platform::MenuItemToggle::create(this, &QbSideBar::BtnEffCallback,
        pictureItem("icoeffon1.png", "icoeffon2.png"), pictureItem("icoeffoff1.png", "icoeffoff2.png"));
    const float e = m_effect->getContentSize().width;
    const int y2 = static_cast<int>(static_cast<float>(y1) + m / 2.0f + 10.0f + e / 2.0f);
    m_effect->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
    m_effect->setPosition(at(y2));
    m_effect->setSelectedIndex(QbFunc::IsEffOn() ? 0 : 1);
    m_menu->addChild(m_effect, 3);

    int d = static_cast<int>(e / 2.0f + static_cast<float>(y2));
    for (int i = 0; i < kButtonCount; ++i) {
        const ButtonPictures& pictures = kButtons[i];
        platform::MenuItemSprite* button
            = platform::MenuItemSprite::create(QbFunc::getSpriteFromSpriteFrameCache(pictures.normal),
                QbFunc::getSpriteFromSpriteFrameCache(pictures.selected),
                QbFunc::getSpriteFromSpriteFrameCache(pictures.disabled), this, &QbSideBar::menuCallback);
        m_buttons[static_cast<std::size_t>(i)] = button;
        button->setTag(9901 + i);
        button->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
        // The hidden button leaves d unchanged, so the next one closes up the gap. It keeps its
        // slot and tag, so getButton(2) still returns it.
        if (i == kDiamondIndex) {
            button->setVisible(false);
            button->setPosition(platform::Vec2(0.0f, 0.0f));
        } else {
            const platform::Size size = button->getContentSize();
            const int y = static_cast<int>(size.height / 2.0f + static_cast<float>(d + 10));
            button->setPosition(at(y));
            d = static_cast<int>(size.width / 2.0f + static_cast<float>(y));
        }
        m_menu->addChild(button, 6);
    }
    addChild(m_menu, 3);
}

void QbSideBar::setMenuEnable(bool enable)
{
    // There is no menu before the first onEnter(), and the call then does nothing.
    if (m_menu)
        m_menu->setEnabled(enable);
}

void QbSideBar::menuCallback(platform::Ref* sender)
{
    // Switched off before reporting, so a second press cannot get in while the owner handles the
    // first.
    setMenuEnable(false);
    auto* button = dynamic_cast<platform::Node*>(sender);
    const int tag = button ? button->getTag() : 0;
    // Tags 9901 to 9904 leave the menu off, and the owner has to call setMenuEnable(true) when
    // done. 9905 and 9906 turn it back on as soon as the callback returns.
    if (tag >= 9901 && tag <= 9904) {
        sendMsgToParent(tag);
    } else if (tag == 9905 || tag == 9906) {
        sendMsgToParent(tag);
        setMenuEnable(true);
    }
}

void QbSideBar::sendMsgToParent(int tag)
{
    m_report.call(tag);
}

void QbSideBar::BtnSoundCallback(platform::Ref* sender)
{
    auto* toggle = dynamic_cast<platform::MenuItemToggle*>(sender);
    if (!toggle)
        return;
    // The index read here is taken as the new state: 0 saves the setting as on and starts track 0,
    // anything else saves it as off and stops the music.
    if (toggle->getSelectedIndex() == 0) {
        QbFunc::setMusicOn(true);
        QbFunc::playMusic(0, false);
    } else {
        QbFunc::setMusicOn(false);
        QbFunc::stopMusic();
    }
}

void QbSideBar::BtnEffCallback(platform::Ref* sender)
{
    auto* toggle = dynamic_cast<platform::MenuItemToggle*>(sender);
    if (toggle)
        QbFunc::setEffOn(toggle->getSelectedIndex() == 0);
}

platform::MenuItemSprite* QbSideBar::getButton(int index) const
{
    // Gives null for an index outside 0 to 5, and also for a valid one before createBtn() has
    // filled the array.
    return index >= 0 && index < kButtonCount ? m_buttons[static_cast<std::size_t>(index)] : nullptr;
}
