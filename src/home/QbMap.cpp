// The world map: city icons by level, city names by language, the two buttons and the opening scale.
#include "home/QbMap.h"

#include "core/PictureSprite.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "model/GlobalArrays.h"
#include "model/QbCityData.h"
#include "model/QbFuncFormulas.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/RefPtr.h"
#include "platform/ScaleTo.h"
#include "platform/Sprite.h"

#include <algorithm>

namespace {

// Draws the map as one half-size background that carries three menus, with a cloud picture over
// it. init loads the background; the first entry builds the rest and grows the layer from nothing,
// so the use flag, which goes into the tags, has to be set between the two. Icons, names and
// buttons share one handler, which passes the pressed node to the owner and then removes the map.
// This table holds each city's x and its distance from the line y = 960, negative downwards, in
// the background's coordinates.
constexpr float kCityOffsets[QbMap::kCityCount][2] = { { 1374, -42 }, { 1197, -39 }, { 1053, -81 },
    { 918, -70 }, { 798, -51 }, { 654, -102 }, { 1138, -276 }, { 944, -202 }, { 848, -196 }, { 606, -232 },
    { 1006, -272 }, { 716, -260 }, { 998, -354 }, { 898, -344 }, { 782, -315 }, { 1138, -374 },
    { 1063, -406 }, { 966, -444 }, { 824, -408 }, { 718, -378 }, { 598, -396 }, { 732, -464 }, { 898, -520 },
    { 1040, -514 }, { 1110, -554 }, { 1188, -562 }, { 1212, -444 }, { 1274, -512 }, { 1218, -658 },
    { 1022, -650 }, { 898, -642 }, { 822, -598 }, { 742, -552 }, { 602, -504 }, { 516, -502 }, { 1094, -782 },
    { 932, -730 }, { 794, -742 }, { 664, -718 }, { 662, -632 }, { 528, -740 }, { 950, -840 }, { 816, -910 },
    { 696, -854 }, { 526, -844 }, { 498, -668 }, { 424, -628 }, { 352, -744 }, { 254, -844 }, { 150, -750 },
    { 80, -856 }, { 226, -612 }, { 330, -620 }, { 418, -516 }, { 338, -500 }, { 258, -476 }, { 480, -356 },
    { 412, -430 }, { 378, -336 }, { 370, -254 }, { 272, -214 }, { 180, -240 }, { 70, -136 }, { 78, -344 },
    { 160, -354 }, { 252, -356 }, { 328, -390 }, { 1318, -840 } };

} // namespace

QbMap* QbMap::create()
{
    return platform::createAutoreleased<QbMap>();
}

bool QbMap::init()
{
    if (!platform::Layer::init())
        return false;
    setContentSize(platform::Size());
    // Flag 0 is the starting value; setUseFlag counts only when called after this and before the
    // first entry.
    m_useFlag = 0;
    initBG();
    return true;
}

void QbMap::initBG()
{
    m_background = pictureSprite("mg120.png");
    // With no picture the member stays null, and onEnter then builds nothing, because the three
    // menus are children of the background.
    if (!m_background)
        return;
    // The children shrink with it, so 64 units inside the background are 32 in the layer.
    m_background->setScale(0.5f);
    m_background->setPosition(QbFunc::getCenterDesion());
    addChild(m_background, 2);
}

// The level plays no part in the result. Index 0 gives (1374, 918), which is 960 - 42.
platform::Vec2 QbMap::getCityIconPos(int index, int)
{
    if (index < 0 || index >= kCityCount)
        return platform::Vec2(0.0f, 960.0f);
    return platform::Vec2(kCityOffsets[index][0], 960.0f + kCityOffsets[index][1]);
}

platform::Vec2 QbMap::getCityNamePos(int index, int level)
{
    if (index < 0 || index >= kCityCount)
        return platform::Vec2(0.0f, 960.0f);
    // Names normally sit 40 below their icon; these three go to the right instead. Index 0 gives
    // (1374, 878), while index 27, with its icon at (1274, 448), gives (1340, 438).
    const bool beside = index == 27 || index == 28 || index == 42;
    return QbFunc::ccpAddQb(
        getCityIconPos(index, level), beside ? platform::Vec2(66.0f, -10.0f) : platform::Vec2(0.0f, -40.0f));
}

// Both city loops take their bound from here, so icons and names stay paired: 5 records give 5,
// and 70 give 68.
int QbMap::shownCities() const
{
    // Never past the records there are, nor past the map's 68 places.
    return static_cast<int>(std::min<std::size_t>(G_aCityData.size(), kCityCount));
}

void QbMap::onEnter()
{
    platform::Layer::onEnter();
    // A second entry must not add the menus again or replay the opening.
    if (m_built || !m_background)
        return;
    m_built = true;
    createCity();
    createCityName();
    createMenu();
    createCloud();
    // Starts from zero size so that the action has something to grow; it reaches full size in half
    // a second.
    setScale(0.0f);
    runAction(platform::ScaleTo::create(0.5f, 1.0f));
}

void QbMap::createCity()
{
    m_iconMenu = platform::Menu::create();
    for (int i = 0; i < shownCities(); ++i) {
        // Levels outside 1 to 3 are pulled to the nearest one, since the picture name and the
        // scale below are chosen from these three: level 0 uses cityicon_01.png.
        const int level = std::clamp(QbFunc::getCityLv(i), 1, 3);
        const std::string picture = QbFunc::QbFormat("cityicon_0%d.png", level);
        // Each of the three button states gets its own sprite of the same picture, so a press does
        // not change the icon's look.
        platform::MenuItemSprite* icon
            = platform::MenuItemSprite::create(QbFunc::getSpriteFromSpriteFrameCache(picture.c_str()),
                QbFunc::getSpriteFromSpriteFrameCache(picture.c_str()),
                QbFunc::getSpriteFromSpriteFrameCache(picture.c_str()), this, &QbMap::buttonCallback);
        // The tag tells the owner which city was pressed: with flag 1, index 5 gives 11005, and
        // the city number is one more than the index.
        icon->setTag(m_useFlag * 10000 + 1000 + i);
        icon->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
        icon->setPosition(getCityIconPos(i, level));
        // Higher levels are scaled down more: 0.7, 0.55 and 0.5 for levels 1, 2 and 3.
        icon->setScale(level == 3 ? 0.5f : level == 2 ? 0.55f : 0.7f);
        m_iconMenu->addChild(icon, 6);
    }
    // At the origin, so the table's positions hold unchanged inside the menu.
    m_iconMenu->setPosition(platform::Vec2(0.0f, 0.0f));
    m_background->addChild(m_iconMenu, 13);
}

void QbMap::createCityName()
{
    m_nameMenu = platform::Menu::create();
    const int language = QbFunc::getGInt(IntSlot::Language);
    const float size = QbFunc::getFFontSizeQB(28, 1);
    for (int i = 0; i < shownCities(); ++i) {
        const QbCityData& city = *G_aCityData[static_cast<std::size_t>(i)];
        platform::MenuItemSprite* name
            = platform::MenuItemSprite::create(QbFunc::getSpriteFromSpriteFrameCache("btn6630p.png"),
                QbFunc::getSpriteFromSpriteFrameCache("btn6630d.png"),
                QbFunc::getSpriteFromSpriteFrameCache("btn6630.png"), this, &QbMap::buttonCallback);
        // The base of 2000 keeps names apart from icons: with flag 1, index 5 gives 12005 here.
        name->setTag(m_useFlag * 10000 + 2000 + i);
        name->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
        // The level is passed on but not used, so -1 does.
        name->setPosition(getCityNamePos(i, -1));
        // Languages 1 and 2 have their own source; every other value takes ct_name_j.
        const std::string text = language == 2 ? city.getStringValueByName("ct_name_t")
            : language == 1                    ? city.getCityNameWithLang(1)
                                               : city.getStringValueByName("ct_name_j");
        platform::Label* caption = platform::Label::createWithTTF(text, QbFunc::getFontName(), size);
        caption->setColor(platform::Color3B { 255, 255, 255 });
        const platform::Size itemSize = name->getContentSize();
        caption->setPosition(platform::Vec2(itemSize.width / 2.0f, itemSize.height / 2.0f));
        name->addChild(caption);
        m_nameMenu->addChild(name, 6);
    }
    m_nameMenu->setPosition(platform::Vec2(0.0f, 0.0f));
    // One step above the icons' 13, so a name covers an icon where they overlap.
    m_background->addChild(m_nameMenu, 14);
}

void QbMap::createMenu()
{
    m_buttonMenu = platform::Menu::create();
    const auto button = [this](const char* normal, const char* selected, const char* disabled, int tag,
                            float dy) {
        platform::MenuItemSprite* item = platform::MenuItemSprite::create(
            QbFunc::getSpriteFromSpriteFrameCache(normal), QbFunc::getSpriteFromSpriteFrameCache(selected),
            QbFunc::getSpriteFromSpriteFrameCache(disabled), this, &QbMap::buttonCallback);
        item->setTag(tag);
        // The anchor is the bottom right corner, so both buttons line up on their right edges at x
        // 1420 whatever their widths.
        item->setAnchorPoint(platform::Vec2(1.0f, 0.0f));
        item->setPosition(platform::Vec2(1420.0f, 960.0f + dy));
        const float width = item->getContentSize().width;
        // Scales each picture to 64 units wide, so one of 128 gets 0.5. The test avoids dividing
        // by zero for an empty picture.
        if (width > 0.0f)
            item->setScale(64.0f / width);
        m_buttonMenu->addChild(item, 6);
        return item;
    };
    button("closemapp.png", "closemap.png", "closemapd.png", 9, -290.0f);
    // Placed 90 units below the close button, at y 580 against 670.
    platform::MenuItemSprite* home = button("tohomep.png", "tohome.png", "tohomed.png", 8, -380.0f);
    home->setVisible(m_useFlag != 1);
    m_buttonMenu->setPosition(platform::Vec2(0.0f, 0.0f));
    m_background->addChild(m_buttonMenu, 14);
}

void QbMap::createCloud()
{
    platform::Sprite* cloud = pictureSprite("mg121.png");
    if (!cloud)
        return;
    // Same scale and centre as the background, but added to the layer itself, at 10 against the
    // background's 2, so it is drawn over the cities too.
    cloud->setScale(0.5f);
    cloud->setPosition(QbFunc::getCenterDesion());
    addChild(cloud, 10);
}

void QbMap::buttonCallback(platform::Ref* sender)
{
    // Holds the map until the function ends: the callback or the closing may drop the last other
    // reference, and the members are still needed after the callback.
    platform::RefPtr<QbMap> self(this);
    if (m_callback)
        m_callback(dynamic_cast<platform::Node*>(sender));
    // Comes after the callback, so the owner receives the button while the map still exists.
    closeMsgLayer();
}

void QbMap::closeMsgLayer()
{
    // The parent test makes closing twice harmless, for instance when the callback has already
    // removed the map.
    if (getParent())
        removeFromParentAndCleanup(true);
}
