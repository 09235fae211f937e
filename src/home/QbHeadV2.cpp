// The head bar: labels, placement, the two refresh modes and the level-up button.
#include "home/QbHeadV2.h"

#include "core/PictureSprite.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "model/GlobalArrays.h"
#include "model/QbCityData.h"
#include "model/QbFuncFormulas.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/Sprite.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace {

// Builds the head bar in two stages and refills it on demand. init makes the fourteen pairs and
// the hidden button, so their texts can be set at once; the first entry with a background fixes
// the top left corner, adds the two name pairs and places everything from it. Each refresh then
// reads the shown city again and takes either the settings store or that city's record, switching
// captions and visibility to match. Values hang off the width of their titles, so a title change
// must be followed by a new placement. A button press turns the menu off before the owner hears of
// it.
constexpr int kTitleRow = 1119;
// Row of the text on the button; it lies outside the run of title rows, where item i uses 1119 +
// i, so items 0 to 13 take 1119 to 1132.
constexpr int kLevelUpCaptionRow = 252;
// Settings shown by items 0 to 13 in the own city (8 and 9 are drawn apart).
constexpr const char* kOwnKeys[QbHeadV2::kItemCount]
    = { "ARMY_P1", "ARMY_P5", "ARMY_P3", "ARMY_P24", "ARMY_P10", "ARMY_P2", "ARMY_P6", "ARMY_P4", nullptr,
          "ARMY_VIPDATE", "ARMY_P21", "ARMY_P22", "ARMY_P23", "ARMY_P7" };
// City values shown in another city; null where the item shows a production figure or nothing.
constexpr const char* kCityKeys[QbHeadV2::kItemCount] = { nullptr, "ct_p5", "ct_p3", "ct_p6", nullptr,
    nullptr, nullptr, "ct_p4", nullptr, nullptr, "ct_p7", "ct_p8", "ct_p9", "ct_p20" };
// Distance of each title's top left corner from the background's top left corner, x to the right
// and y negative downwards. Values have no entry here, because they follow their titles.
constexpr float kOffsets[QbHeadV2::kItemCount][2]
    = { { 364, -3 }, { 70, -21 }, { 70, -35 }, { 196, -21 }, { 364, -20 }, { 471, -3 }, { 578, -3 },
          { 154, -35 }, { 471, -20 }, { 578, -20 }, { 154, -49 }, { 235, -35 }, { 70, -49 }, { 235, -49 } };
// True for the titles resetLeftTitleColor recolours (1, 2, 3, 7 and 10 to 13); the other six
// belong to resetRightTitleColor.
constexpr bool kLeftTitle[QbHeadV2::kItemCount]
    = { false, true, true, true, false, false, false, true, false, false, true, true, true, true };

// Guards the array accesses by item number. The name items 100 and 101 fail it, so code that
// accepts them has to test for them separately.
bool isItem(int item)
{
    return item >= 0 && item < QbHeadV2::kItemCount;
}

// One item, or every one (the names first) for a number that names none.
template <class F> void forItems(int item, const F& one)
{
    // A valid number runs the action once. Any other, such as -1 or 14, falls through to all
    // sixteen: 100, 101, then 0 to 13.
    if (isItem(item) || item == QbHeadV2::kArmyNameItem || item == QbHeadV2::kHomeNameItem) {
        one(item);
        return;
    }
    one(QbHeadV2::kArmyNameItem);
    one(QbHeadV2::kHomeNameItem);
    for (int i = 0; i < QbHeadV2::kItemCount; ++i)
        one(i);
}

} // namespace

QbHeadV2* QbHeadV2::create(const char* picture)
{
    QbHeadV2* bar = platform::createAutoreleased<QbHeadV2>();
    // The background is only held here; it becomes a child at the first entry, which leaves the
    // caller time to set the alignment and the left space.
    if (bar)
        bar->setSpriteBackGround(pictureSprite(picture));
    return bar;
}

bool QbHeadV2::init()
{
    if (!platform::Layer::init())
        return false;
    setContentSize(platform::Size());
    m_city = 0;
    // Making the labels here rather than at entry means the value and title arrays are filled
    // before a caller can use the bar.
    createTtf();
    return true;
}

void QbHeadV2::setSpriteBackGround(platform::Sprite* background)
{
    // The RefPtr keeps the sprite alive between this call and the entry that adds it to the bar.
    if (background == m_background.get())
        return;
    m_background = background;
}

void QbHeadV2::createTtf()
{
    const std::string font = QbFunc::getFontName();
    const float size = QbFunc::getFFontSizeQB(18, 1);
    // The colour arrays are filled before the loop because each label takes its colour from them
    // as it is made.
    m_titleColors.fill(platform::Color3B { 255, 204, 0 });
    m_valueColors.fill(platform::Color3B { 255, 255, 255 });
    for (int i = 0; i < kItemCount; ++i) {
        auto index = static_cast<std::size_t>(i);
        m_titles[index]
            = platform::Label::createWithTTF(QbFunc::getShownRow(kTitleRow + i), font, size - 2.0f);
        m_titles[index]->setColor(m_titleColors[index]);
        addChild(m_titles[index], 2);
        // Values start empty; a refresh or setText supplies the text.
        m_values[index] = platform::Label::createWithTTF("", font, size - 2.0f);
        m_values[index]->setColor(m_valueColors[index]);
        addChild(m_values[index], 2);
    }
    m_menu = platform::Menu::create();
    m_button = platform::MenuItemSprite::create(QbFunc::getSpriteFromSpriteFrameCache("btnhead_p.png"),
        QbFunc::getSpriteFromSpriteFrameCache("btnhead.png"),
        QbFunc::getSpriteFromSpriteFrameCache("btnhead_d.png"), this, &QbHeadV2::menuCallback);
    // Without a button the menu is still added, empty, so setMenuEnable works either way and
    // setTtfPos skips the placing.
    if (m_button) {
        // menuCallback accepts this tag only, and reports the same number to the owner.
        m_button->setTag(9901);
        m_button->setAnchorPoint(platform::Vec2(0.0f, 0.5f));
        platform::Label* caption
            = platform::Label::createWithTTF(QbFunc::getShownRow(kLevelUpCaptionRow), font, size + 4.0f);
        const platform::Size buttonSize = m_button->getContentSize();
        caption->setPosition(platform::Vec2(buttonSize.width / 2.0f, buttonSize.height / 2.0f));
        m_button->addChild(caption);
        m_button->setScaleX(1.2f);
        m_button->setScaleY(0.6f);
        // The button starts hidden, and the refreshes leave its visibility alone; getButton gives
        // access to it.
        m_button->setVisible(false);
        m_menu->addChild(m_button, 3);
    }
    // With the menu at the origin, the button's position can be given in the bar's own
    // coordinates, like those of the labels.
    m_menu->setPosition(platform::Vec2(0.0f, 0.0f));
    addChild(m_menu, 3);
}

void QbHeadV2::onEnter()
{
    platform::Layer::onEnter();
    initBG();
}

void QbHeadV2::initBG()
{
    // Without a background there is no corner to measure from, so nothing is placed and the flag
    // stays false for a later entry to try again. Once placed, further entries change nothing,
    // which keeps the children from being added twice.
    if (!m_background || m_placed)
        return;
    m_placed = true;
    const platform::Size size = m_background->getContentSize();
    // Left is the default for codes other than 1 and 2, and the only alignment that uses the left
    // space. Its half is an integer division, so a space of 5 moves the bar by 2.
    float x = QbFunc::left().x + size.width / 2.0f + static_cast<float>(m_leftSpace / 2);
    if (m_alignX == 2)
        x = QbFunc::right().x - size.width / 2.0f - 40.0f;
    else if (m_alignX == 1)
        x = QbFunc::center().x;
    float y = QbFunc::top().y - size.height / 2.0f + 1.0f;
    if (m_alignY == 2)
        y = QbFunc::bottom().y + size.height / 2.0f;
    else if (m_alignY == 1)
        y = QbFunc::center().y;
    // Fractions are cut off so that the centre lies on whole units: 123.7 becomes 123.
    const platform::Vec2 centre(
        static_cast<float>(static_cast<int>(x)), static_cast<float>(static_cast<int>(y)));
    m_background->setPosition(centre);
    addChild(m_background.get(), 0, 0);
    // Worked from the cut centre, so labels and background stay in step. A 400 by 60 background
    // centred at (500, 600) gives (300, 630), and item 3's title then goes to (496, 609).
    m_leftTop = QbFunc::ccpAddQb(centre, platform::Vec2(-size.width / 2.0f, size.height / 2.0f));
    initInfo();
}

void QbHeadV2::initInfo()
{
    const std::string font = QbFunc::getFontName();
    const float size = QbFunc::getFFontSizeQB(16, 1);
    // Makes one name pair and stores both labels through the pointer references, so the members
    // are set by the call itself. The value starts 2 units after the title's right edge.
    const auto pair
        = [&](platform::Label*& title, platform::Label*& value, int row, const char* key, float dx) {
              title = platform::Label::createWithTTF(QbFunc::getShownRow(row), font, size);
              title->setColor(platform::Color3B { 255, 204, 0 });
              title->setAnchorPoint(platform::Vec2(0.0f, 1.0f));
              title->setPosition(QbFunc::ccpAddQb(m_leftTop, platform::Vec2(dx, -7.0f)));
              addChild(title, 2);
              value = platform::Label::createWithTTF(shQbEvn.getStringForKey(key), font, size);
              value->setColor(platform::Color3B { 102, 255, 255 });
              value->setAnchorPoint(platform::Vec2(0.0f, 1.0f));
              value->setPosition(QbFunc::ccpAddQb(
                  title->getPosition(), platform::Vec2(title->getContentSize().width + 2.0f, 0.0f)));
              addChild(value, 2);
          };
    pair(m_armyNameTitle, m_armyName, 1118, "ARMY_NAME", 196.0f);
    pair(m_homeNameTitle, m_homeName, 112, "ARMY_HOMENAME", 70.0f);
    // Has to come after m_leftTop is set in initBG, since all fourteen titles are placed from it.
    setTtfPos();
}

void QbHeadV2::onEnterTransitionDidFinish()
{
    platform::Layer::onEnterTransitionDidFinish();
    // Places the pairs again, measuring the titles as they now are, in case their text changed
    // width since the entry.
    setTtfPos();
    showVipDateAuto();
}

void QbHeadV2::setTtfPos()
{
    for (int i = 0; i < kItemCount; ++i) {
        auto index = static_cast<std::size_t>(i);
        // The top left anchor makes the table's offsets apply to the corner of the text, so longer
        // text grows to the right and not both ways.
        m_titles[index]->setAnchorPoint(platform::Vec2(0.0f, 1.0f));
        m_titles[index]->setPosition(
            QbFunc::ccpAddQb(m_leftTop, platform::Vec2(kOffsets[i][0], kOffsets[i][1])));
        m_values[index]->setAnchorPoint(platform::Vec2(0.0f, 1.0f));
        placeAfterTitle(i);
    }
    // Runs after the loop because it hangs the button 10 units below the start of item 4's value,
    // which the loop has just placed.
    if (m_button)
        m_button->setPosition(QbFunc::ccpAddQb(m_values[4]->getPosition(), platform::Vec2(0.0f, -10.0f)));
}

// Reads the title's present width, so call it after the title's text and position are final. A
// title 50 wide at x 364 puts its value at x 416.
void QbHeadV2::placeAfterTitle(int item)
{
    auto index = static_cast<std::size_t>(item);
    m_values[index]->setPosition(QbFunc::ccpAddQb(m_titles[index]->getPosition(),
        platform::Vec2(m_titles[index]->getContentSize().width + 2.0f, 0.0f)));
}

void QbHeadV2::resetInfo(int item)
{
    // The slot is read at each refresh, so a change of city shows at the next call. Cities count
    // from 1: with 68 records 68 is accepted, while 69 and -1 become 0.
    m_city = QbFunc::getGInt(IntSlot::ShownCity);
    // A shown city the records do not have is drawn as the own city.
    if (m_city != 0 && (m_city < 0 || m_city > static_cast<int>(G_aCityData.size())))
        m_city = 0;
    if (m_city != 0)
        resetInfoSgCity(item);
    else
        resetInfoMyCity(item);
}

// Fills the items asked for, but restores captions and visibility in full even for a single item,
// because the bar may last have shown another city.
void QbHeadV2::resetInfoMyCity(int item)
{
    const auto one = [this](int i) {
        if (i == kArmyNameItem)
            setText(i, shQbEvn.getStringForKey("ARMY_NAME").c_str());
        else if (i == kHomeNameItem)
            setText(i, shQbEvn.getStringForKey("ARMY_HOMENAME").c_str());
        else if (i == 8)
            showRoleNum();
        else
            setText(i, shQbEvn.getStringForKey(kOwnKeys[i]).c_str());
    };
    // Item 8 has a null key and must be caught before the table lookup; showRoleNum builds its
    // text from two settings.
    forItems(item, one);
    // Brings back pairs 4 and 8, which a visited city hides; 9 is handled apart because it depends
    // on the date.
    for (int i : { 4, 6, 8 }) {
        m_titles[static_cast<std::size_t>(i)]->setVisible(true);
        m_values[static_cast<std::size_t>(i)]->setVisible(true);
    }
    showVipDate(!shQbEvn.getStringForKey("ARMY_VIPDATE").empty());
    // A visited city replaces these three captions, so the own ones are put back, from rows 1119,
    // 1124 and 1125. The values then move to fit the new widths.
    const int own[] = { 0, 5, 6 };
    for (int i : own) {
        setTitle(i, QbFunc::getDataEnv(kTitleRow + i).c_str());
        placeAfterTitle(i);
    }
}

void QbHeadV2::resetInfoSgCity(int item)
{
    // City n is record n - 1. The index relies on resetInfo having turned numbers without a record
    // into 0 and not coming here for 0.
    const QbCityData& city = *G_aCityData[static_cast<std::size_t>(m_city - 1)];
    int second = 0;
    int third = 0;
    // One call supplies the three production figures for items 0, 5 and 6.
    const int first = QbFunc::getCityPorduce(m_city, second, third);
    const auto one = [&](int i) {
        if (i == kArmyNameItem || i == kHomeNameItem) {
            // Both name items show the same text here, the visited city's name in the current
            // language.
            setText(i, city.getCityNameWithLang(QbFunc::getGInt(IntSlot::Language)).c_str());
        } else if (i == 0) {
            setText(i, static_cast<long>(first));
        } else if (i == 5) {
            setText(i, static_cast<long>(second));
        } else if (i == 6) {
            setText(i, static_cast<long>(third));
        } else if (isItem(i) && kCityKeys[i]) {
            // Items 4, 8 and 9 have no key and no figure, so they keep their old text; that is why
            // exactly these pairs are hidden below.
            setText(i, city.getStringValueByName(kCityKeys[i]).c_str());
        }
    };
    forItems(item, one);
    for (int i : { 4, 8, 9 }) {
        m_titles[static_cast<std::size_t>(i)]->setVisible(false);
        m_values[static_cast<std::size_t>(i)]->setVisible(false);
    }
    // The two arrays are paired by position: row 249 captions item 0, 250 item 5 and 251 item 6.
    const int rows[] = { 249, 250, 251 };
    const int items[] = { 0, 5, 6 };
    for (int k = 0; k < 3; ++k) {
        setTitle(items[k], QbFunc::getDataEnv(rows[k]).c_str());
        placeAfterTitle(items[k]);
    }
}

void QbHeadV2::setText(int item, const char* text)
{
    // Null counts as empty text. The name labels exist only after the first placement, hence their
    // checks; text sent to them earlier is dropped. Numbers that name no item are ignored.
    const std::string value = text ? text : "";
    if (item == kArmyNameItem) {
        if (m_armyName)
            m_armyName->setString(value);
    } else if (item == kHomeNameItem) {
        if (m_homeName)
            m_homeName->setString(value);
    } else if (isItem(item)) {
        m_values[static_cast<std::size_t>(item)]->setString(value);
    }
}

void QbHeadV2::setText(int item, long number)
{
    // Negative numbers show as 0, so -5 gives "0".
    setText(item, std::to_string(std::max(number, 0L)).c_str());
}

void QbHeadV2::setTitle(int item, const char* text)
{
    // Items 100 and 101 are ignored. The value is not moved, so callers follow up with
    // placeAfterTitle when the width may have changed.
    if (isItem(item))
        m_titles[static_cast<std::size_t>(item)]->setString(QbFunc::shownText(text ? text : ""));
}

void QbHeadV2::showRoleNum()
{
    // The limit doubles from 99 to 198 once the level is above 0: 120 roles at level 2 show as
    // "120/198".
    const int limit = shQbEvn.getIntegerForKey("ARMY_VIPLV") <= 0 ? 99 : 198;
    setText(8, QbFunc::QbFormat("%ld/%d", shQbEvn.getIntegerForKey("AM_TOTALROLE"), limit).c_str());
}

void QbHeadV2::showVipDate(bool show)
{
    m_titles[9]->setVisible(show);
    m_values[9]->setVisible(show);
}

void QbHeadV2::showVipDateAuto()
{
    // Asks for more than five characters, whereas a refresh of the own city shows the pair for any
    // text that is not empty.
    showVipDate(shQbEvn.getStringForKey("ARMY_VIPDATE").size() > 5);
}

void QbHeadV2::setTitleColor(int item, int r, int g, int b)
{
    // Changes the stored colour alone, not the label. The casts keep the low eight bits, so 300
    // becomes 44; pass 0 to 255.
    if (isItem(item))
        m_titleColors[static_cast<std::size_t>(item)] = platform::Color3B { static_cast<std::uint8_t>(r),
            static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b) };
}

void QbHeadV2::setTextColor(int item, int r, int g, int b)
{
    if (isItem(item))
        m_valueColors[static_cast<std::size_t>(item)] = platform::Color3B { static_cast<std::uint8_t>(r),
            static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b) };
}

// Updates both the stored colour and the existing label, so the two agree afterwards. The name
// titles count as left ones, and are null until the bar has been placed.
void QbHeadV2::resetLeftTitleColor(int r, int g, int b)
{
    const platform::Color3B colour { static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
        static_cast<std::uint8_t>(b) };
    for (int i = 0; i < kItemCount; ++i) {
        if (!kLeftTitle[i])
            continue;
        m_titleColors[static_cast<std::size_t>(i)] = colour;
        m_titles[static_cast<std::size_t>(i)]->setColor(colour);
    }
    for (platform::Label* title : { m_armyNameTitle, m_homeNameTitle })
        if (title)
            title->setColor(colour);
}

// Covers items 0, 4, 5, 6, 8 and 9; the name titles are not touched.
void QbHeadV2::resetRightTitleColor(int r, int g, int b)
{
    const platform::Color3B colour { static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
        static_cast<std::uint8_t>(b) };
    for (int i = 0; i < kItemCount; ++i) {
        if (kLeftTitle[i])
            continue;
        m_titleColors[static_cast<std::size_t>(i)] = colour;
        m_titles[static_cast<std::size_t>(i)]->setColor(colour);
    }
}

void QbHeadV2::setMenuEnable(bool enable)
{
    if (m_menu)
        m_menu->setEnabled(enable);
}

void QbHeadV2::menuCallback(platform::Ref* sender)
{
    auto* item = dynamic_cast<platform::Node*>(sender);
    if (!item || item->getTag() != 9901)
        return;
    // Off before the report, so a second press cannot follow the first. In the other order, an
    // owner that turned the menu on again inside the callback would have that undone.
    setMenuEnable(false);
    m_report.call(9901);
}

platform::Label* QbHeadV2::getTitleLabel(int item) const
{
    // The two name titles cannot be reached here: 100 and 101 give null.
    return isItem(item) ? m_titles[static_cast<std::size_t>(item)] : nullptr;
}

platform::Label* QbHeadV2::getValueLabel(int item) const
{
    // The name values are null until the first placement, so callers have to check the result.
    if (item == kArmyNameItem)
        return m_armyName;
    if (item == kHomeNameItem)
        return m_homeName;
    return isItem(item) ? m_values[static_cast<std::size_t>(item)] : nullptr;
}
