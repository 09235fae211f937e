// The button list: placement beside the touched rectangle, buttons from a data row, presses to the home
// scene.
#include "home/QbBtnList.h"

#include "core/CsvUtil.h"
#include "core/PictureSprite.h"
#include "core/QbFunc.h"
#include "core/TextRows.h"
#include "platform/Director.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/Node.h"
#include "platform/Sprite.h"

#include <algorithm>

// Shows a pop-up list of buttons beside a stored rectangle, built once when the layer first enters
// the scene. The owner sets the rectangle, size, flags and callbacks first; init clears the city
// number and building flag, so those two count only when set after it. On entry the background is
// placed, which fixes the left and top edges that title and buttons are measured from, and then
// one of two builders fills the menu from a data row. A press disables the menu, reports the
// button's tag through the matching callback and takes the list out of the scene.
QbBtnList* QbBtnList::create(const char* picture)
{
    QbBtnList* list = platform::createAutoreleased<QbBtnList>();
    if (list)
        list->setSpriteBackGround(pictureSprite(picture));
    return list;
}

bool QbBtnList::init()
{
    if (!platform::Layer::init())
        return false;
    // A zero size on both axes is what lets initBG run its layout.
    setContentSize(platform::Size());
    m_menu = nullptr;
    m_buildingFlag = 0;
    m_cityNo = 0;
    return true;
}

void QbBtnList::setSpriteBackGround(platform::Sprite* background)
{
    if (background != m_background.get())
        m_background = background;
}

void QbBtnList::setRoleSize(int x, int y, int width, int height)
{
    m_role = { x, y, width, height };
}

void QbBtnList::onEnter()
{
    platform::Layer::onEnter();
    // The menu doubles as the built mark: entering the scene again must not add a second
    // background and set of buttons.
    if (m_menu)
        return;
    initBG();
    if (m_buildingFlag != 0)
        createBulidingBtn();
    else
        createBtn();
}

// Turns the requested window size into the real one and leaves m_origin at the list's left and top
// edge, whichever side it stands on. Both builders read these values, so this has to run before
// them.
void QbBtnList::initBG()
{
    if (!m_background || getContentSize().width != 0.0f || getContentSize().height != 0.0f)
        return;
    const auto [x, y, rw, rh] = m_role;
    const platform::Size visible = platform::Director::getInstance()->getVisibleSize();
    const platform::Size size = m_background->getContentSize();
    if (size.width > 0.0f && size.height > 0.0f) {
        // A requested width of 200 on a picture 200 wide gives scale 0.95, so 190; the height
        // gains 0.05 instead. The window size is then overwritten with the scaled box.
        m_background->setScaleX(static_cast<float>(m_winWidth) / size.width - 0.05f);
        m_background->setScaleY(static_cast<float>(m_winHeight) / size.height + 0.05f);
    }
    const platform::Rect box = m_background->getBoundingBox();
    const float b = box.size.width;
    const float e = box.size.height;
    m_winWidth = static_cast<int>(b);
    m_winHeight = static_cast<int>(e);
    platform::Vec2 anchor;
    platform::Vec2 position;
    // The side with room: right of the rectangle when the list fits there, else left of it.
    if (b + static_cast<float>(x + rw) < visible.width) {
        // With x 100, rectangle width 60, list width 190 and 480 visible, 350 fits and the list
        // starts at 160. With x 400 it would end at 650, so its right edge goes to 400 and the
        // origin to 210.
        anchor.x = 0.0f;
        position.x = static_cast<float>(x + rw);
        m_origin.x = static_cast<float>(x + rw);
    } else {
        anchor.x = 1.0f;
        position.x = static_cast<float>(x);
        m_origin.x = static_cast<float>(x - static_cast<int>(b));
    }
    const float fy = static_cast<float>(y);
    int top = 0;
    // For list height 200 and 320 visible: y 60 puts the bottom edge at 60 and the top at 260; y
    // 150 centres the list, top at 250; y 250 fits neither way, so the top lines up with the
    // rectangle's top. The third branch takes y exactly half the list height, here 100.
    if (e / 2.0f > fy) {
        anchor.y = 0.0f;
        position.y = fy;
        top = y + static_cast<int>(e);
    } else if (e / 2.0f < fy && e / 2.0f + fy < visible.height) {
        anchor.y = 0.5f;
        position.y = fy;
        top = y + static_cast<int>(e) / 2;
    } else if (e + fy < visible.height) {
        anchor.y = 0.0f;
        position.y = fy;
        top = y + static_cast<int>(e);
    } else {
        anchor.y = 1.0f;
        top = y + rh;
        position.y = static_cast<float>(top);
    }
    m_background->setAnchorPoint(anchor);
    m_background->setPosition(position);
    m_origin.y = static_cast<float>(top);
    m_topCentre = platform::Vec2(
        m_origin.x + static_cast<float>(static_cast<int>(b / 2.0f)), static_cast<float>(top));
    addChild(m_background.get(), 0);
}

std::string QbBtnList::tableName() const
{
    return QbFunc::getEnvFileName(m_cityNo < 1 ? 8 : 10);
}

// Adds to m_menu, so the builders create the menu first. The city argument picks both the press
// callback and the tag range used for the slot.
platform::MenuItemSprite* QbBtnList::addButton(int tag, const std::string& caption, float size, bool city)
{
    platform::MenuItemSprite* button
        = platform::MenuItemSprite::create(QbFunc::getSpriteFromSpriteFrameCache("btn100_28or.png"),
            QbFunc::getSpriteFromSpriteFrameCache("btn100_28ye.png"),
            QbFunc::getSpriteFromSpriteFrameCache("btn100_28ga.png"), this,
            city ? &QbBtnList::menuCallbackCity : &QbBtnList::menuCallback);
    m_menu->addChild(button, 6);
    button->setTag(tag);
    // Anchored at the top middle, so the builders' y values are top edges.
    button->setAnchorPoint(platform::Vec2(0.5f, 1.0f));
    platform::Label* label
        = platform::Label::createWithTTF(QbFunc::shownText(caption), QbFunc::getFontName(), size);
    label->setColor(platform::Color3B { 255, 255, 255 });
    const platform::Size buttonSize = button->getContentSize();
    label->setPosition(platform::Vec2(buttonSize.width / 2.0f, buttonSize.height / 2.0f));
    button->addChild(label);
    // City tags 9001 and up map to slots from 0, and 9099 takes the last one, 10; role tags start
    // at 9901. A tag outside the range still gets a button but no slot.
    const int slot = city ? (tag == 9099 ? kMaxButtons - 1 : tag - 9001) : tag - 9901;
    if (slot >= 0 && slot < kMaxButtons) {
        m_buttons[static_cast<std::size_t>(slot)] = button;
        m_labels[static_cast<std::size_t>(slot)] = label;
    }
    return button;
}

void QbBtnList::createBtn()
{
    const float size = QbFunc::getFFontSizeQB(22, 1);
    m_menu = platform::Menu::create();
    CsvUtil* tables = QbFunc::getCsv();
    const std::string file = tableName();
    const int row = m_useFlag - 2000;
    // Without tables the count is 0, which also keeps the loop from using the null pointer.
    const int count = tables ? std::clamp(tables->getInt(row, 2, file), 0, kMaxButtons) : 0;
    int k = 0;
    const float centreX = m_origin.x + static_cast<float>(m_winWidth / 2);
    for (int i = 0; i < count; ++i) {
        platform::MenuItemSprite* button
            = addButton(9901 + i, tables->get(row, 3 + 2 * i, file), size, false);
        if (i == 0)
            k = static_cast<int>(button->getBoundingBox().size.height);
        // The first button's height sets the pitch for the rest: at height 28 the tops lie 25, 58
        // and 91 below the list's top edge.
        button->setPosition(platform::Vec2(centreX, m_origin.y - 25.0f - static_cast<float>(i * (k + 5))));
    }
    m_menu->setPosition(platform::Vec2(0.0f, 0.0f));
    addChild(m_menu, 3);
}

void QbBtnList::createBulidingBtn()
{
    const float size = QbFunc::getFFontSizeQB(18, 1);
    m_menu = platform::Menu::create();
    CsvUtil* tables = QbFunc::getCsv();
    const std::string file = tableName();
    const int row = m_useFlag - 2999;
    platform::Label* title = platform::Label::createWithTTF(
        QbFunc::shownText(tables ? tables->get(row, 1, file) : std::string()), QbFunc::getFontName(),
        size - 4.0f);
    title->setColor(platform::Color3B { 255, 255, 153 });
    title->setPosition(QbFunc::ccpAddQb(m_topCentre, platform::Vec2(0.0f, -13.0f)));
    addChild(title, 3);
    // One slot fewer than in createBtn, kept for the close button.
    const int count = tables ? std::clamp(tables->getInt(row, 2, file), 0, kMaxButtons - 1) : 0;
    int k = 0;
    const float centreX = m_origin.x + static_cast<float>(m_winWidth / 2);
    for (int i = 0; i < count; ++i) {
        platform::MenuItemSprite* button = addButton(9001 + i, tables->get(row, 3 + 2 * i, file), size, true);
        if (i == 0)
            k = static_cast<int>(button->getBoundingBox().size.height);
        button->setPosition(platform::Vec2(centreX, m_origin.y - 35.0f - static_cast<float>(i * (k + 7))));
    }
    platform::MenuItemSprite* close = addButton(9099, QbFunc::getDataEnv(TextRow::kNo), size, true);
    if (count == 0)
        k = static_cast<int>(close->getBoundingBox().size.height);
    // Follows the last row button at the same pitch: three buttons of height 28 put it 140 below
    // the top edge. With no row buttons it takes the first place, 35 below.
    close->setPosition(platform::Vec2(centreX, m_origin.y - 35.0f - static_cast<float>(count * (k + 7))));
    // Button positions are already in the list's own coordinates, so the menu must add no offset.
    m_menu->setPosition(platform::Vec2(0.0f, 0.0f));
    addChild(m_menu, 3);
}

void QbBtnList::setMenuEnable(bool enable)
{
    if (m_menu)
        m_menu->setEnabled(enable);
}

void QbBtnList::menuCallback(platform::Ref* sender)
{
    // Disabled before the report, so a second press cannot send another tag while the callback
    // runs.
    setMenuEnable(false);
    auto* button = dynamic_cast<platform::Node*>(sender);
    sendMsgToParent(button ? button->getTag() : 0);
}

void QbBtnList::menuCallbackCity(platform::Ref* sender)
{
    setMenuEnable(false);
    auto* button = dynamic_cast<platform::Node*>(sender);
    sendMsgToParentByCity(button ? button->getTag() : 0);
}

void QbBtnList::sendMsgToParent(int tag)
{
    // Held while the report runs: the home scene may open something that replaces the list.
    platform::RefPtr<QbBtnList> self(this);
    // The owner is told while the list is still held; removal comes last and may drop the final
    // reference apart from self.
    m_report.call(tag);
    removeFromParentAndCleanup(true);
}

void QbBtnList::sendMsgToParentByCity(int tag)
{
    platform::RefPtr<QbBtnList> self(this);
    m_cityReport.call(tag);
    removeFromParentAndCleanup(true);
}
