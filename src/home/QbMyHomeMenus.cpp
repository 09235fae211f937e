// The home scene's area menus: one table of items for areas 1 and 3 to 44, the top menu, the two city menus
// and their callbacks.
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/ScreenHelpers.h"
#include "core/Slots.h"
#include "home/AreaGraph.h"
#include "home/QbMyHome.h"
#include "home/QbMyHomeShared.h"
#include "model/QbFuncFormulas.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/Node.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

#include <vector>

namespace {

// The building captions of the two cities, by building number.
constexpr int kHomeBuildingRow = 1133;
// Building i reads this row plus i, so building 3 is row 1149. The home rows start 13 lower, at
// 1133, so a home building numbered 13 would run into this range.
constexpr int kOtherBuildingRow = 1146;

// The point an item's offset counts from. Y grows upwards, so items placed from the top left carry
// negative y values to come down into the screen.
enum class Base { Centre, TopLeft };

// The point of the item that lands on its position: with Bottom, a signpost's foot stands on the
// coordinates given in the table.
enum class Anchor { Bottom, Middle, BottomLeft };

// Where the caption sits inside its item, worked out by placeOf() from the item's own size.
enum class Place { Above, Centre, Lower, Low, Under };

// NamePlaque fills a name into the caption's format and colours it; BesideLast drops the table
// position and lines the item up with the one before it.
enum class Special { None, NamePlaque, BesideLast };

// Picture names for the three button states. The struct owns no text, so whatever the pointers
// refer to must live at least until itemOf() has returned.
struct Pictures {
    const char* normal;
    const char* selected;
    const char* disabled;
};

// One item of an area menu: tag, pictures, place (base plus offset), anchor, scale, and an
// optional caption (data row, size delta, placement).
struct ItemRow {
    // Tags need to be unique only within one area, since menuCallbackArea() looks up the area and
    // the tag together; 9001 means something different from area to area.
    int tag;
    Pictures pictures;
    Base base;
    float x;
    float y;
    Anchor anchor;
    // Applied to the whole item, so the caption, being its child, shrinks or grows with it.
    float scale = 1.0f;
    // Data row of the caption's text; 0 means the item has no text of its own.
    int captionRow = 0;
    // Added to the area's converted base size: in area 12, base 24 with -3 gives
    // getFFontSizeQB(24) - 3.
    int sizeDelta = 0;
    Place place = Place::Above;
    // A hidden item is still created, tagged and added to the menu; it is just not visible.
    bool hidden = false;
    // Hides the caption alone, whatever the item's own visibility is.
    bool captionHidden = false;
    Special special = Special::None;
};

// A row either names another area or holds items itself. The reference is followed only once, so
// sameAs must point to a row that has its own items, not to another reference.
struct AreaMenuRow {
    int sameAs = 0; // another area whose items this one shows
    // Nominal font size, passed through getFFontSizeQB() before an item's delta is added. In a row
    // that refers to another area it is not read.
    int baseSize = 24;
    // The order counts: BesideLast measures from the item created just before it.
    std::vector<ItemRow> items;
};

constexpr Pictures kSignpost { "lubiao.png", "lubiaop.png", "lubiaod.png" };

constexpr Pictures kSignpost2 { "lubiao2.png", "lubiao2p.png", "lubiao2d.png" };

// All three states share one picture, so the plaque looks the same when pressed or disabled.
constexpr Pictures kPlaque { "lubiao3.png", "lubiao3.png", "lubiao3.png" };

// These short names keep the table rows compact. They belong to two different enum classes, so a
// base and an anchor put in each other's place do not compile.
constexpr Base C = Base::Centre;

constexpr Base T = Base::TopLeft;

constexpr Anchor B = Anchor::Bottom;

constexpr Anchor M = Anchor::Middle;

constexpr Anchor L = Anchor::BottomLeft;

// Items of area 1; area 13 shows the same with some hidden.
std::vector<ItemRow> firstAreaItems(bool guardArea)
{
    // With guardArea true, 9001, 9002, 9003 and 9006 are hidden, while the two smaller signposts
    // and the plaque stay visible. Item 9006 also gets another anchor and disabled picture, and
    // its caption is hidden in both areas.
    return {
        { 9001, kSignpost, T, 583, -147, B, 1.0f, 1160, 0, Place::Above, guardArea },
        { 9002, kSignpost, T, 84, -374, B, 1.0f, 1165, 0, Place::Above, guardArea },
        { 9003, kSignpost, T, 645, -305, B, 1.0f, 1162, 0, Place::Above, guardArea },
        { 9004, kSignpost2, T, 260, -220, B, 0.7f, 1163, -2, Place::Centre },
        { 9005, kSignpost2, T, 408, -120, B, 0.7f, 1164, -2, Place::Centre },
        { 9006, { "tet02.png", "tet02_p.png", guardArea ? "tet02_d.png" : "tet02.png" }, T, 180, -125,
            guardArea ? B : M, 0.75f, 1227, -3, Place::Lower, guardArea, true },
        { 9007, kPlaque, T, 572, -420, B, 1.5f, 1254, -10, Place::Centre, false, false, Special::NamePlaque },
    };
}

// Leaves the base size and the empty item list at their defaults; createAreaMenu() takes both from
// the area referred to.
AreaMenuRow sameAs(int area)
{
    AreaMenuRow row;
    row.sameAs = area;
    return row;
}

// The table is built on the first call and kept for the whole run, so the reference and the row
// pointers taken from it stay valid.
const std::vector<AreaMenuRow>& areaTable()
{
    static const std::vector<AreaMenuRow> table = [] {
        // One extra row lets the area number be the index directly. Rows 0 and 2 stay empty,
        // because createMenu00() and createMenu02() build those menus.
        std::vector<AreaMenuRow> rows(QbMyHome::kAreaCount + 1);
        rows[1] = { 0, 24, firstAreaItems(false) };
        rows[3] = { 0, 24,
            { { 9001, kSignpost, C, -200, -110, M, 1.0f, 26 },
                { 9002, { "tet03.png", "tet03_p.png", "tet03_d.png" }, C, 170, 45, M } } };
        // Item 9044 must stay behind 9043. Its 0, 0 is replaced by a place next to the previous
        // item: with 9043 at x offset 145 and 80 wide, it lands at 145 + 80 + 20 = 245. The 0, 0
        // counts only if no item before it could be created.
        rows[4] = { 0, 24,
            { { 9041, kSignpost, T, 250, -390, L, 1.0f, 1260 },
                { 9042, { "bed01.png", "bed01_p.png", "bed01_d.png" }, T, 405, -265, L },
                { 9043, { "gui03.png", "gui03_p.png", "gui03_d.png" }, T, 145, -236, L },
                { 9044, { "gui01.png", "gui01_p.png", "gui01_d.png" }, T, 0, 0, L, 1.0f, 0, 0, Place::Above,
                    false, false, Special::BesideLast } } };
        rows[5] = { 0, 24,
            { { 9001, kSignpost, T, 355, -297, M, 0.7f, 1260 },
                { 9002, kSignpost, T, 378, -136, M, 0.7f, 1231 } } };
        // Areas 26 and 27 show these items too, and there the caption of 9003 is also kept in
        // m_scene_plus.
        rows[6] = { 0, 24,
            { { 9001, kSignpost, C, -290, -140, M, 1.0f, 1260 },
                { 9002, kSignpost, C, 280, -20, M, 1.0f, 1229 },
                { 9003, kSignpost, C, -140, 130, M, 1.0f, 1230 } } };
        // The second caption uses Low, 30 points under the middle of its picture, at a size 4
        // below the area's base.
        rows[7] = { 0, 24,
            { { 9001, kSignpost, C, -80, -160, M, 1.0f, 1161 },
                { 9002, { "sign.png", "sign_p.png", "sign_d.png" }, C, -10, 40, M, 1.0f, 1211, -4,
                    Place::Low } } };
        rows[8] = { 0, 24,
            { { 9001, kSignpost, C, -80, -160, M, 1.0f, 1161 },
                { 9002, kSignpost, C, 270, 180, M, 1.0f, 1260 } } };
        rows[9] = sameAs(8);
        rows[10] = { 0, 18,
            { { 9001, kSignpost, T, 176, -408, B, 1.0f, 1162 },
                { 9002, kSignpost, T, 300, -92, B, 1.0f, 1316 } } };
        rows[11] = { 0, 18,
            { { 9001, kSignpost, T, 143, -444, B, 1.0f, 1162 },
                { 9002, kSignpost, T, 600, -240, B, 1.0f, 1317 } } };
        rows[12] = { 0, 24,
            { { 9001, kSignpost, T, 278, -400, B, 0.8f, 26 },
                { 9002, { "tet02.png", "tet02_p.png", "tet02_d.png" }, T, 349, -180, M, 0.7f, 1253, -3,
                    Place::Under },
                { 9003, { "tet03_p.png", "tet03.png", "tet03_d.png" }, T, 258, -180, M, 0.7f, 1252, -3,
                    Place::Under },
                { 9004, { "tet03.png", "tet03_p.png", "tet03_d.png" }, T, 439, -180, M, 0.7f, 1251, -3,
                    Place::Under } } };
        rows[13] = { 0, 24, firstAreaItems(true) };
        rows[14] = { 0, 24, { { 9001, kSignpost, C, -200, -110, M, 1.0f, 1260 } } };
        // Items 9042 and 9043 repeat their normal picture as the disabled one, so unlike in area 4
        // they do not change their look when disabled.
        rows[15] = { 0, 24,
            { { 9041, kSignpost, T, 250, -390, L, 1.0f, 1260 },
                { 9042, { "bed01.png", "bed01_p.png", "bed01.png" }, T, 405, -265, L },
                { 9043, { "gui03.png", "gui03_p.png", "gui03.png" }, T, 145, -236, L } } };
        rows[16] = sameAs(5);
        const Pictures tent { "tet01.png", "tet01_p.png", "tet01_d.png" };
        // Three items share these pictures and caption row 1253; only their places and scales
        // differ.
        rows[17] = { 0, 24,
            { { 9001, kSignpost, T, 278, -400, B, 1.0f, 1164 }, { 9002, tent, T, 349, -219, M, 0.85f, 1253 },
                { 9003, tent, T, 258, -229, M, 0.7f, 1253 }, { 9004, tent, T, 439, -229, M, 0.6f, 1253 },
                { 9005, kSignpost, T, 478, -400, B, 1.0f, 1309 } } };
        // Item 9002 has no caption row, yet isExtraNode() names it, so it receives an empty
        // caption that is kept in m_scene_plus.
        rows[18] = { 0, 24,
            { { 9001, kSignpost, T, 278, -350, B, 0.7f, 1260 },
                { 9002, { "bed02.png", "bed02_p.png", "bed02_d.png" }, T, 384, -312, L } } };
        rows[19] = { 0, 24,
            { { 9001, kSignpost, T, 448, -436, B, 1.0f, 1316, -6 },
                { 9002, kSignpost, T, 204, -166, B, 1.0f, 1145, -6 } } };
        rows[20] = { 0, 24,
            { { 9001, kSignpost, T, 380, -418, B, 1.0f, 1318, -6 },
                { 9002, { "bei01.png", "bei01_p.png", "bei01_d.png" }, T, 318, -226, B } } };
        rows[21] = { 0, 18,
            { { 9001, kSignpost, T, 365, -418, B, 1.0f, 1143 },
                { 9002, { "sign_p.png", "sign.png", "sign_d.png" }, T, 460, -240, M, 0.8f } } };
        rows[22] = { 0, 24, { { 9001, kSignpost, T, 568, -400, B, 1.0f, 1161 } } };
        rows[23] = { 0, 24, { { 9001, kSignpost, T, 140, -390, B, 1.0f, 1161 } } };
        rows[24] = { 0, 24, { { 9001, kSignpost, T, 200, -386, B, 1.0f, 1161 } } };
        rows[25] = { 0, 24, { { 9001, kSignpost, T, 120, -428, B, 0.7f, 26 } } };
        // Only the items are borrowed. The area number stays 26, so isExtraNode() and the click
        // callback still tell it apart from area 6.
        rows[26] = sameAs(6);
        rows[27] = sameAs(6);
        rows[28] = sameAs(10);
        rows[29] = sameAs(11);
        rows[30] = sameAs(19);
        rows[31] = { 0, 24,
            { { 9001, kSignpost, T, 500, -130, B, 1.0f, 1143, -6 },
                { 9002, kSignpost, T, 90, -385, B, 1.0f, 1230, -6 } } };
        rows[32] = { 0, 24,
            { { 9001, kSignpost, T, 596, -216, B, 1.0f, 1318, -6 },
                { 9002, kSignpost, T, 140, -440, B, 1.0f, 1229, -6 } } };
        rows[33] = { 0, 24,
            { { 9001, kSignpost, T, 296, -106, B, 1.0f, 1144, -6 },
                { 9002, kSignpost, T, 208, -456, B, 1.0f, 1317, -6 } } };
        rows[34] = sameAs(31);
        rows[35] = sameAs(32);
        rows[36] = sameAs(33);
        rows[37] = { 0, 24,
            { { 9001, kSignpost, T, 245, -204, B, 1.0f, 1315, -6 },
                { 9002, kSignpost, T, 666, -140, B, 1.0f, 1319, -6 } } };
        rows[38] = { 0, 24,
            { { 9001, kSignpost, T, 210, -260, B, 1.0f, 1320, -6 },
                { 9002, kSignpost, T, 520, -300, B, 1.0f, 1314, -6 } } };
        rows[39] = { 0, 24,
            { { 9001, kSignpost, T, 248, -360, B, 1.0f, 1315, -6 },
                { 9002, { "mush01.png", "mush01_p.png", "mush01_d.png" }, T, 385, -270, B } } };
        rows[40] = { 0, 24,
            { { 9001, kSignpost, T, 406, -70, B, 1.0f, 1314 },
                { 9002, kSignpost, T, 402, -440, B, 1.0f, 1260 } } };
        rows[41] = sameAs(40);
        rows[42] = sameAs(37);
        rows[43] = sameAs(38);
        rows[44] = sameAs(5);
        return rows;
    }();
    return table;
}

// Middle is handled by the default branch, so a new enum value without a case would be centred as
// well.
platform::Vec2 anchorOf(Anchor anchor)
{
    switch (anchor) {
    case Anchor::Bottom:
        return platform::Vec2(0.5f, 0.0f);
    case Anchor::BottomLeft:
        return platform::Vec2(0.0f, 0.0f);
    default:
        return platform::Vec2(0.5f, 0.5f);
    }
}

// The result is in the item's own coordinates, from its lower left corner. For a 60 by 28 item,
// Centre is (30, 14), Above (30, 24), Lower (30, 4), Low (30, -16) and Under (30, -10); a negative
// y lies beneath the picture. Under is the one place that ignores the item's height.
platform::Vec2 placeOf(Place place, platform::Size size)
{
    const float x = size.width / 2.0f;
    const float y = size.height / 2.0f;
    switch (place) {
    case Place::Centre:
        return platform::Vec2(x, y);
    case Place::Lower:
        return platform::Vec2(x, y - 10.0f);
    case Place::Low:
        return platform::Vec2(x, y - 30.0f);
    case Place::Under:
        return platform::Vec2(x, -10.0f);
    default:
        return platform::Vec2(x, y + 10.0f);
    }
}

// The result can be null, and the menu builders test for that before using it.
platform::MenuItemSprite* itemOf(
    const Pictures& pictures, QbMyHome* home, void (QbMyHome::*callback)(platform::Ref*))
{
    return screens::frameButton(pictures.normal, pictures.selected, pictures.disabled, home, callback);
}

// The label starts empty and gets its text afterwards, so that the text passes through
// QbFunc::shownText(). Returns null when the label cannot be made, which callers must check.
platform::Label* captionOf(const std::string& font, float size, const std::string& text)
{
    platform::Label* label = platform::Label::createWithTTF("", font, size);
    if (label)
        label->setString(QbFunc::shownText(text));
    return label;
}

// The area decorations' extra nodes: the bed's caption of area 18, the third signpost's caption
// of areas 26 and 27.
bool isExtraNode(int area, int tag)
{
    return (area == 18 && tag == 9002) || ((area == 26 || area == 27) && tag == 9003);
}

} // namespace

using namespace homescene;

// Swaps the area menu: the menu of the last scene goes, then one left over for this area, then the
// new one is built and tagged. A number that is no area changes nothing.
void QbMyHome::createMenu(int area)
{
    if (!isArea(area))
        return;
    // Index 0 holds the top menu, so a last scene of 0 must not get in here; otherwise the top
    // menu would be removed with the area change.
    if (m_last_scene > 0 && m_last_scene <= kAreaCount) {
        // A reference to the array slot, so that setting it to null clears the member and not a
        // local copy.
        platform::Menu*& old = m_area_menu[static_cast<std::size_t>(m_last_scene)];
        if (old) {
            old->removeFromParentAndCleanup(true);
            old = nullptr;
            // Its extra nodes went with it.
            m_scene_plus[static_cast<std::size_t>(m_last_scene)].fill(nullptr);
        }
    }
    // Re-entering the area shown rebuilds its menu from the table.
    platform::Menu*& current = m_area_menu[static_cast<std::size_t>(area)];
    // If the last scene was this same area, its slot is already null by now and this step is
    // passed over.
    if (current) {
        current->removeFromParentAndCleanup(true);
        current = nullptr;
        m_scene_plus[static_cast<std::size_t>(area)].fill(nullptr);
    }
    // Area 2 is built for city 0, the player's own; the last area is built for whichever city
    // m_city_no names at this moment.
    if (area == 2)
        createMenu02(0);
    else if (area == kAreaCount)
        createMenu45(m_city_no);
    else
        createAreaMenu(area);
    // The slot is read again after building. It stays null when a city's background picture is
    // missing. Otherwise area 12, for example, gets tag 6012.
    if (current)
        current->setTag(6000 + area);
}

// Builds the menu that stays across area changes. Its two buttons share menuCallback00(), which
// tells them apart by tag, 9999 and 9998.
void QbMyHome::createMenu00()
{
    const platform::Vec2 rightTop = QbFunc::rightTop();
    const platform::Vec2 leftBottom = QbFunc::leftBottom();
    const float size = QbFunc::getFFontSizeQB(28) - 6.0f;
    platform::Menu* menu = platform::Menu::create();
    m_area_menu[0] = menu;
    // Gives a button an empty caption anchored at its right middle, 3 points inside the right
    // edge, so longer text grows to the left. Returns null if no label could be made.
    const auto makeCaption = [&](platform::MenuItemSprite* item) {
        platform::Label* caption = captionOf(m_font_name, size, "");
        if (!caption)
            return caption;
        caption->setColor(QbFunc::getMainColor());
        caption->setAnchorPoint(platform::Vec2(1.0f, 0.5f));
        const platform::Size itemSize = item->getContentSize();
        caption->setPosition(platform::Vec2(itemSize.width - 3.0f, itemSize.height / 2.0f));
        item->addChild(caption);
        return caption;
    };
    m_menu_btn = itemOf(
        { "menubtn_48n.png", "menubtn_48p.png", "menubtn_48d.png" }, this, &QbMyHome::menuCallback00);
    if (m_menu_btn) {
        m_menu_btn->setTag(9999);
        m_menu_btn->setScale(0.7f);
        // With the top right corner as anchor, the position below is that corner: 42 points left
        // of the screen's top right.
        m_menu_btn->setAnchorPoint(platform::Vec2(1.0f, 1.0f));
        m_menu_btn->setPosition(QbFunc::ccpAddQb(rightTop, platform::Vec2(-42.0f, 0.0f)));
        m_menu_btn_label = makeCaption(m_menu_btn);
        if (m_menu_btn_label)
            m_menu_btn_label->setVisible(false);
        menu->addChild(m_menu_btn, 6);
    }
    m_foot_btn = itemOf({ "btn_foot.png", "btn_foot.png", "btn_foot.png" }, this, &QbMyHome::menuCallback00);
    if (m_foot_btn) {
        m_foot_btn->setTag(9998);
        m_foot_btn->setAnchorPoint(platform::Vec2(0.0f, 0.0f));
        m_foot_btn->setPosition(leftBottom);
        m_foot_btn_label = makeCaption(m_foot_btn);
        // Created hidden: the foot bar stays hidden, and so does its switch.
        m_foot_btn->setVisible(false);
        menu->addChild(m_foot_btn, 6);
    }
    menu->setPosition(platform::Vec2(0.0f, 0.0f));
    addChild(menu, 11);
    menu->setScale(getBGScale(m_now_scene));
}

// Turns an area's table row into a menu. Items are created in table order, and m_area_menu keeps a
// pointer to the menu while the scene holds it as a child.
void QbMyHome::createAreaMenu(int area)
{
    const std::vector<AreaMenuRow>& table = areaTable();
    if (area < 1 || area >= static_cast<int>(table.size()))
        return;
    // A pointer and not a reference, because it may be turned to the row of another area just
    // below.
    const AreaMenuRow* row = &table[static_cast<std::size_t>(area)];
    if (row->sameAs > 0)
        row = &table[static_cast<std::size_t>(row->sameAs)];
    // Read after the reference is followed, so area 28 uses the 18 of area 10 and not its own
    // default of 24.
    const float baseSize = QbFunc::getFFontSizeQB(static_cast<float>(row->baseSize));
    platform::Menu* menu = platform::Menu::create();
    m_area_menu[static_cast<std::size_t>(area)] = menu;
    platform::MenuItemSprite* last = nullptr;
    for (const ItemRow& entry : row->items) {
        platform::MenuItemSprite* item = itemOf(entry.pictures, this, &QbMyHome::menuCallbackArea);
        // An item that cannot be made is left out and the rest of the menu still appears; last
        // then keeps the previous item that worked.
        if (!item)
            continue;
        item->setTag(entry.tag);
        item->setAnchorPoint(anchorOf(entry.anchor));
        const platform::Vec2 base
            = entry.base == Base::Centre ? QbFunc::getCenterDesion() : QbFunc::leftTopDesion();
        platform::Vec2 position = QbFunc::ccpAddQb(base, platform::Vec2(entry.x, entry.y));
        // The last item of area 4 stands 20 points right of the one before, however wide that is.
        if (entry.special == Special::BesideLast && last)
            position = QbFunc::ccpAddQb(
                last->getPosition(), platform::Vec2(last->getContentSize().width + 20.0f, 0.0f));
        item->setPosition(position);
        if (entry.captionRow > 0) {
            std::string text = QbFunc::getDataEnv(entry.captionRow);
            platform::Color3B colour { 255, 255, 255 };
            if (entry.special == Special::NamePlaque) {
                // Area 13 shows the opponent's name; area 1, the other area with a plaque, shows
                // the name stored under ARMY_NAME. The colour is chosen by the same test.
                const std::string name = area == 13 ? QbFunc::getGString(StringSlot::OpponentName)
                                                    : shQbEvn.getStringForKey("ARMY_NAME");
                // The row is a format of one text; a row that is not stays as written.
                text = QbFunc::formatChecked(text, { name });
                colour = area == 13 ? platform::Color3B { 102, 255, 255 } : platform::Color3B { 255, 204, 0 };
            }
            if (platform::Label* caption
                = captionOf(m_font_name, baseSize + static_cast<float>(entry.sizeDelta), text)) {
                caption->setColor(colour);
                caption->setPosition(placeOf(entry.place, item->getContentSize()));
                caption->setVisible(!entry.captionHidden);
                item->addChild(caption);
                // At most one item per area passes this test, so slot 0 is enough. The pointer
                // does not own the caption and must be cleared when the menu goes, as createMenu()
                // does.
                if (isExtraNode(area, entry.tag))
                    m_scene_plus[static_cast<std::size_t>(area)][0] = caption;
            }
        } else if (isExtraNode(area, entry.tag)) {
            // The bed of area 18 carries an empty caption, shown only while the area is.
            if (platform::Label* caption = captionOf(m_font_name, baseSize, "")) {
                caption->setPosition(placeOf(entry.place, item->getContentSize()));
                item->addChild(caption);
                m_scene_plus[static_cast<std::size_t>(area)][0] = caption;
            }
        }
        item->setScale(entry.scale);
        item->setVisible(!entry.hidden);
        menu->addChild(item, 6);
        last = item;
    }
    menu->setPosition(platform::Vec2(0.0f, 0.0f));
    addChild(menu, 3);
    // The scale follows m_now_scene and not the area argument, so m_now_scene must already name
    // the area being built.
    menu->setScale(getBGScale(m_now_scene));
}

void QbMyHome::createMenu02(int city)
{
    createCityMenu(2, city);
}

void QbMyHome::createMenu45(int city)
{
    createCityMenu(kAreaCount, city);
}

// Builds the building buttons of either city. The menu hangs on the city's picture, so it moves
// and scales with it; that is why the positions start from the picture's middle and no background
// scale is set here.
void QbMyHome::createCityMenu(int area, int city)
{
    const bool home = area == 2;
    platform::Sprite* picture = home ? m_city_bg : m_other_city_bg;
    // Taken by reference so that the loop fills the member array itself.
    auto& buttons = home ? m_city_btn : m_other_city_btn;
    if (!picture)
        return;
    const platform::Size size = picture->getContentSize();
    const platform::Vec2 centre(size.width / 2.0f, size.height / 2.0f);
    const float captionSize = QbFunc::getFFontSizeQB(22) - 1.0f;
    platform::Menu* menu = platform::Menu::create();
    m_area_menu[static_cast<std::size_t>(area)] = menu;
    // Kept in a local string for the whole loop, since the pictures only hold a pointer to its
    // text.
    const std::string normal = home && city < 1 ? "btn60_28or.png" : "btn60_28gr.png";
    for (int i = 0; i < kBuildingCount; ++i) {
        // Cleared first, so a building that is skipped or whose button fails leaves null and not a
        // button of an earlier menu.
        buttons[static_cast<std::size_t>(i)] = nullptr;
        // The player's city has no caption for building 5; another player's city shows six.
        const bool skipped
            = home ? (i == 5 || (city >= 1 && i >= 6)) : (city >= 1 && (i == 2 || i == 5 || i == 6));
        // With city 0 only building 5 of the home city is skipped and none of the other city. With
        // city 3 the other city leaves out 2, 5 and 6.
        if (skipped)
            continue;
        platform::MenuItemSprite* item
            = itemOf({ normal.c_str(), "btn60_28ye.png", "btn60_28ga.png" }, this, &QbMyHome::menuCallback02);
        if (!item)
            continue;
        // The level comes from m_city_no, not from the city argument, so m_city_no must be right
        // before the menu is built. It matters for the place, as getBuildingTitlePos02() depends
        // on the level.
        const int level = QbFunc::getBuildingLv(m_city_no, i);
        // menuCallback02() subtracts the same 5000 to get the building number back.
        item->setTag(5000 + i);
        item->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
        item->setPosition(QbFunc::ccpAddQb(centre, getBuildingTitlePos02(i, level)));
        const int row = (home ? kHomeBuildingRow : kOtherBuildingRow) + i;
        if (platform::Label* caption = captionOf(m_font_name, captionSize, QbFunc::getDataEnv(row))) {
            caption->setPosition(placeOf(Place::Centre, item->getContentSize()));
            item->addChild(caption);
        }
        menu->addChild(item, 6);
        buttons[static_cast<std::size_t>(i)] = item;
    }
    menu->setPosition(platform::Vec2(0.0f, 0.0f));
    picture->addChild(menu, 7);
}

// Menus are off while a known button's action runs and on again afterwards, so a second tap cannot
// come in between.
void QbMyHome::menuCallback00(platform::Ref* sender)
{
    setMenuEnabled(false);
    auto* item = dynamic_cast<platform::Node*>(sender);
    const int tag = item ? item->getTag() : 0;
    if (tag == 9998) {
        QbFunc::setGInt(IntSlot::FootShown, QbFunc::getGInt(IntSlot::FootShown) == 0 ? 1 : 0);
        setFootVisableByGInt();
    } else if (tag == 9999) {
        changeHeaderSitebarVisable(-2);
    } else {
        return;
    }
    setMenuEnabled(true);
}

// Looks up what the tapped item means in the current area and carries it out. A sender that is not
// a node counts as tag 0.
void QbMyHome::menuCallbackArea(platform::Ref* sender)
{
    auto* item = dynamic_cast<platform::Node*>(sender);
    const int tag = item ? item->getTag() : 0;
    const int area = m_now_scene;
    const AreaAction action = areaAction(area, tag);
    // Comes before the action so that no other item can be tapped while it starts. Apart from
    // None, no case here turns the menus on again.
    if (disablesMenusFirst(area, tag))
        setMenuEnabled(false);
    switch (action.kind) {
    case AreaActionKind::Move:
        toSceneQb(action.value, true);
        break;
    // The city is reset before the scene change, because building area 2 reads m_city_no.
    case AreaActionKind::Home:
        m_city_no = 0;
        toSceneQb(2, true);
        break;
    case AreaActionKind::HomeWithoutChecks:
        m_guard_beaten = false;
        m_city_no = 0;
        toSceneQb(2, false);
        break;
    case AreaActionKind::Ranking:
        showInfoRank(0);
        break;
    case AreaActionKind::WriteMessage:
        showInputUserMsg();
        break;
    case AreaActionKind::PayTip:
        askPayTipUnlessFigureStands();
        break;
    // The kind is stored first because showChuanSongInfo() takes no argument.
    case AreaActionKind::Teleport:
        m_chuansong_kind = action.value;
        showChuanSongInfo();
        break;
    case AreaActionKind::Rest:
        toSleepQB(area);
        break;
    case AreaActionKind::SignIn:
        signIn();
        break;
    case AreaActionKind::PickMoney:
        pickMoneyFromEnemy(1);
        break;
    case AreaActionKind::None:
        // The same test as before the switch, so menus are turned on only if this call turned them
        // off, not when something else did.
        if (disablesMenusFirst(area, tag))
            setMenuEnabled(true);
        break;
    }
}

void QbMyHome::menuCallback02(platform::Ref* sender)
{
    auto* item = dynamic_cast<platform::Node*>(sender);
    // Tag 5004 gives building 4. A null sender gives -1, which the range check rejects, so item is
    // never null where its box is read.
    const int building = item ? item->getTag() - 5000 : -1;
    if (building < 0 || building >= kBuildingCount)
        return;
    // Building flags start at 3000, so building 4 opens its list with 3004.
    showBigListBtn(item->getBoundingBox(), building + 3000);
}
