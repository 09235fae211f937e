// The property sheet's panels: value grid, portrait, arts, title, profile, talents, elements and equipment
// slots.
#include "core/CsvUtil.h"
#include "core/PictureSprite.h"
#include "core/PopMsgLayer.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/TextRows.h"
#include "model/GlobalArrays.h"
#include "model/QbFuncRecords.h"
#include "screens/PropertyGrid.h"
#include "screens/QbMyEquList.h"
#include "screens/QbPropertyV2.h"
#include "screens/ScreenParts.h"

#include <algorithm>

namespace {

// Number that getEnvFileName turns into the file cell reads from. Row i + 1 of this table belongs
// to art i: column 1 is the name on its button, column 2 the text of its popup.
constexpr int kArtTable = 6;
constexpr int kRoleTable = 2;

// These two labels are children of a slot button, while the buttons themselves are tagged from
// 5000 in the menu. Slot 1's button is therefore also 5001, without a clash, because the labels
// are looked up on their own button.
constexpr int kTagEquKind = 5001;
constexpr int kTagEquLevel = 5002;
constexpr int kTagEquPicture = 9909;

constexpr platform::Color3B kGridTitleColour { 255, 255, 204 };
constexpr platform::Color3B kGridValueColour { 204, 255, 255 };

// The twelve arts' levels of a figure, waza1 first.
constexpr int RoleFigureValues::*kArts[12] = { &RoleFigureValues::waza1, &RoleFigureValues::waza2,
    &RoleFigureValues::waza3, &RoleFigureValues::waza4, &RoleFigureValues::waza5, &RoleFigureValues::waza6,
    &RoleFigureValues::waza7, &RoleFigureValues::waza8, &RoleFigureValues::waza9, &RoleFigureValues::waza10,
    &RoleFigureValues::waza11, &RoleFigureValues::waza12 };

// The twelve equipment slots: the figure's value (also the record's value name), the type
// code the equipment list is given, the kind row shown on an empty slot and, for the eight
// with a button, its place from the design area's top centre.
struct EquSlot {
    // Must name the same value as member: a change of equipment writes the figure through member
    // and the record through name, and nothing compares the two.
    const char* name;
    int RoleFigureValues::*member;
    int type;
    int kindRow;
    platform::Vec2 position;
};
// The index is the slot number, and the order matters: a button's tag is 5000 + slot and m_aEquBtn
// uses the same index. The first eight entries must stay the ones with buttons. The last four
// carry an empty position, which initZhuangBei does not read.
const EquSlot kSlotTable[QbPropertyV2::kEquSlots] = {
    { "m_nHelmetID", &RoleFigureValues::m_nHelmetID, 7, 988, { 203, -135 } },
    { "m_nWeaponID", &RoleFigureValues::m_nWeaponID, 1, 989, { 130, -275 } },
    { "m_nShieldID", &RoleFigureValues::m_nShieldID, 9, 990, { 275, -275 } },
    { "m_nArmorID", &RoleFigureValues::m_nArmorID, 8, 991, { 203, -225 } },
    { "m_nShoeID", &RoleFigureValues::m_nShoeID, 2, 992, { 255, -380 } },
    { "m_nLegID", &RoleFigureValues::m_nLegID, 3, 993, { 175, -340 } },
    { "m_nAcceID", &RoleFigureValues::m_nAcceID, 11, 994, { 135, -205 } },
    { "m_nAcce2ID", &RoleFigureValues::m_nAcce2ID, 12, 995, { 270, -205 } },
    { "m_nAcce3ID", &RoleFigureValues::m_nAcce3ID, 13, 996, {} },
    { "m_nAcce4ID", &RoleFigureValues::m_nAcce4ID, 14, 997, {} },
    { "m_nAcce5ID", &RoleFigureValues::m_nAcce5ID, 15, 998, {} },
    { "m_nAcce6ID", &RoleFigureValues::m_nAcce6ID, 16, 1210, {} },
};

// Gives an empty string when there is no CSV reader, so callers show blank text instead of
// failing.
std::string cell(int table, int row, int column)
{
    CsvUtil* csv = QbFunc::getCsv();
    return csv ? csv->get(row, column, QbFunc::getEnvFileName(table)) : std::string();
}

// Cuts both coordinates toward zero, so 149.5 becomes 149 and -79.5 becomes -79. Menu buttons then
// sit on whole units.
platform::Vec2 whole(float x, float y)
{
    return { static_cast<float>(static_cast<int>(x)), static_cast<float>(static_cast<int>(y)) };
}

} // namespace

// Null for a position outside the grid and also until showPlayerInfo has filled m_aGridValue, so
// callers must test the result.
platform::Label* QbPropertyV2::getGridLabel(int position) const
{
    return position >= 0 && position < property::kGridRows
        ? m_aGridValue[static_cast<std::size_t>(position)].get()
        : nullptr;
}

// Without a role the text is empty. The sheet type is passed along, so the value shown can depend
// on which kind of sheet is open.
std::string QbPropertyV2::gridText(int row) const
{
    return m_pRole ? property::gridValue(*m_pRole, row, m_nSheetType) : std::string();
}

// Builds the grid in two columns of eight, then fills it through reShowPlayerInfo, and last adds
// the portrait. The role must be set before this runs, since its level and picture number are read
// directly.
void QbPropertyV2::showPlayerInfo()
{
    const float size = QbFunc::getFFontSizeQB(18, 1);
    // Never added to the scene: it only measures text. The RefPtr keeps it alive through the loop
    // below.
    platform::RefPtr<platform::Label> measure(
        screens::makeLabel(QbFunc::getDataEnv(597), size, kGridTitleColour));
    // The row pitch is d + 1, a little tighter than the label's own height. With a label 25 high,
    // d is 20 and the pitch 21, so position 10 (third in the right column, k = 2) lies at y = -77
    // - 42 = -119.
    const int d = static_cast<int>(measure->getBoundingBox().size.height - 5);
    // The values start past the widest title, not only past the name's: titles of any
    // language then never run under their values.
    float widest = 0;
    for (int i = 0; i < property::kGridRows; ++i) {
        measure->setString(QbFunc::getShownRow(property::gridTitleRow(i)));
        widest = std::max(widest, measure->getContentSize().width);
    }
    // Both columns use this one offset, so values line up: a widest title of 60.7 gives 64.
    const int v = static_cast<int>(widest) + 4;
    for (int i = 0; i < property::kGridRows; ++i) {
        const float x = i < 8 ? 35.0f : 195.0f;
        const int k = i < 8 ? i : i - 8;
        const float y = -77.0f - static_cast<float>(k * (d + 1));
        platform::Label* title = screens::makeLabel(QbFunc::getDataEnv(property::gridTitleRow(i)), size,
            kGridTitleColour, { 0, 1 }, m_posLeftTop + platform::Vec2(x, y));
        addChild(title, 4);
        platform::Label* value = screens::makeLabel(
            {}, size, kGridValueColour, { 0, 1 }, m_posLeftTop + platform::Vec2(x + v, y));
        addChild(value, 4, kTagFirstGrid + i);
        m_aGridValue[static_cast<std::size_t>(i)] = value;
    }
    // Has to follow the loop, because it writes through the labels just stored in m_aGridValue.
    reShowPlayerInfo();

    // The portrait changes with the level: below 30 is stage 1, 30 to 49 stage 2, 50 and up stage
    // 3. A role with m_nBmp 7 at level 35 asks for hd0702_01.png.
    const int stage = m_pRole->m_nLevel < 30 ? 1 : (m_pRole->m_nLevel < 50 ? 2 : 3);
    platform::Sprite* portrait = QbFunc::getSpriteFromSpriteFrameCache(
        QbFunc::QbFormat("hd%02d%02d_01.png", m_pRole->m_nBmp, stage).c_str());
    if (portrait) {
        // A frame that is missing gives an empty sprite, which keeps its scale.
        const float height = portrait->getContentSize().height;
        // Brings a portrait of any size to a height of 32: one 64 high is scaled by 0.5. The test
        // avoids dividing by zero.
        if (height > 0)
            portrait->setScale(32.0f / height);
        portrait->setAnchorPoint({ 0.5f, 0.5f });
        portrait->setPosition(m_posLeftTop + platform::Vec2(145, -35));
        addChild(portrait, 4);
    }
}

// Takes a value row, not a grid position; gridPositionOfRow translates it, and a row without a
// label is skipped. Marking turns the value red, and a later call with mark false leaves that
// colour as it is, changing only the text.
void QbPropertyV2::reShowPlayerSingleInfo(int row, bool mark)
{
    platform::Label* label = getGridLabel(property::gridPositionOfRow(row));
    if (!label)
        return;
    label->setString(QbFunc::shownText(gridText(row)));
    if (mark)
        label->setColor({ 255, 0, 0 });
}

void QbPropertyV2::reShowPlayerInfo()
{
    for (int row = 0; row < property::kGridRows; ++row)
        reShowPlayerSingleInfo(row, false);
}

// Refreshes only rows 0 to 9. popButtonCallbackSetEqu uses it after an equipment change, once the
// figure's values have been worked out again.
void QbPropertyV2::reShowPlayerAblity()
{
    for (int row = 0; row < 10; ++row)
        reShowPlayerSingleInfo(row, false);
}

// Builds the twelve art buttons, four to a row. Each button's tag is its art index from 0, which
// buttonCallback turns back into a table row.
void QbPropertyV2::showPlayerWaza()
{
    m_pWazaMenu = platform::Menu::create();
    const std::string gradeFormat = QbFunc::getDataEnv(13);
    const std::string notLearned = QbFunc::getDataEnv(14);
    const float nameSize = QbFunc::getFFontSizeQB(19, 1);
    for (int i = 0; i < 12; ++i) {
        platform::MenuItemSprite* button = screens::frameButton("btn75_45.png", "btn75_45p.png",
            "btn75_45p.png", [this](platform::Ref* sender) { buttonCallback(sender); });
        button->setTag(i);
        const platform::Size size = button->getContentSize();
        const float bw = size.width;
        const float bh = size.height;
        button->addChild(screens::makeLabel(cell(kArtTable, i + 1, 1), nameSize, platform::Color3B::White,
                             { 0.5f, 0.5f }, { bw / 2, bh / 2 + 8 }),
            1);
        // A grade of 1 or more counts as learned and picks its word from row grade + 16, so grade
        // 1 reads row 17. Zero or less shows the "not learned" text in the other colour.
        const int grade = m_pRole.get()->*kArts[i];
        const bool learned = grade >= 1;
        button->addChild(
            screens::makeLabel(
                learned ? QbFunc::formatChecked(gradeFormat, { QbFunc::getDataEnv(grade + 16) }) : notLearned,
                nameSize - 2,
                learned ? platform::Color3B { 102, 255, 255 } : platform::Color3B { 255, 255, 153 },
                { 0.5f, 0.5f }, { bw / 2, bh / 2 - 10 }),
            1);
        // Items hang down from the menu's origin, hence the negative y. For a button of 75 by 45,
        // i = 5 is column 1, row 1: x = 37.5 + 77 + 35 = 149.5, cut to 149, and y = -(22.5 + 47 +
        // 10) = -79.5, cut to -79.
        button->setPosition(whole(bw / 2 + (bw + 2) * static_cast<float>(i % 4) + 35,
            -(bh / 2 + (bh + 2) * static_cast<float>(i / 4) + 10)));
        m_pWazaMenu->addChild(button);
    }
    m_pWazaMenu->setAnchorPoint({ 0, 1 });
    m_pWazaMenu->setPosition(m_posLeftTop + platform::Vec2(0, -228));
    addChild(m_pWazaMenu.get(), 7);
}

// Shows the description of the pressed art. A press while another popup is up is ignored, so two
// never stack.
void QbPropertyV2::buttonCallback(platform::Ref* sender)
{
    auto* button = dynamic_cast<platform::Node*>(sender);
    if (!button || m_bPopShowing)
        return;
    PopMsgLayer* popup = sheetPopup(cell(kArtTable, button->getTag() + 1, 2), 22, 15, 25, -1, true);
    if (!popup)
        return;
    popup->setCallbackFunc(this, &QbPropertyV2::popButtonCallback);
    popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png",
        QbFunc::getDataEnv(TextRow::kOk).c_str(), 0, platform::Color3B { 239, 233, 227 });
    // The profile view is drawn above the sheet's popups.
    if (m_nCurTab == Profile)
        showJianJieVisibleQB(false);
    showPopup(popup, 112, true);
}

// The sheet type decides what is made: a view-only sheet gets its title at the top centre and no
// tool list, the editors' sheets get the tool list and no title.
void QbPropertyV2::createTTF()
{
    if (m_nSheetType == 0) {
        addChild(screens::makeLabel(QbFunc::getDataEnv(570), QbFunc::getFFontSizeQB(22, 1), { 255, 255, 102 },
                     { 0.5f, 1 }, m_posTopCenter + platform::Vec2(0, -25)),
            3);
        return;
    }
    createToolList();
}

// Builds the scrolling profile text. The role with id 1 has no table text of its own: its text is
// row 94 filled with a home name, the opponent's title for an enemy figure and the stored army
// name otherwise. Other roles read their row, found by m_nOldID, in the column of the current
// language.
void QbPropertyV2::createPlayerJianJie()
{
    std::string text;
    if (m_pRole->m_nID == 1) {
        const std::string home = m_pRole->m_nEnemyFlag != 0 ? QbFunc::getGString(StringSlot::OpponentTitle)
                                                            : shQbEvn.getStringForKey("ARMY_HOMENAME");
        text = QbFunc::formatChecked(QbFunc::getDataEnv(94), { home });
    } else {
        const int language = QbFunc::getGInt(IntSlot::Language);
        text = cell(kRoleTable, m_pRole->m_nOldID, language == 1 ? 44 : (language == 2 ? 46 : 48));
    }
    text = QbFunc::shownText(text);

    const int width = static_cast<int>(m_sizeBack.width / 2 - 50);
    const int height = static_cast<int>(m_sizeBack.height - 145);
    platform::Label* label
        = screens::makeLabel(text, QbFunc::getFFontSizeQB(16, 1), platform::Color3B::White, { 0, 1 });
    // The width must be set before the height is read, because wrapping to this width determines
    // how tall the text becomes. A height of 0 lets the label grow.
    label->setDimensions(static_cast<float>(width), 0);
    label->setHorizontalAlignment(platform::TextHAlignment::Left);
    const float textHeight = label->getContentSize().height;
    // The label hangs from its top left corner while y counts up from the bottom of the container.
    // In a view 300 high, a text of 420 is placed at y = 420 inside a container of 430; a text of
    // 100 is placed at 295, just under the upper edge.
    label->setPosition({ 3, textHeight > height ? textHeight : static_cast<float>(height - 5) });

    m_pProfileView = platform::ScrollView::create();
    m_pProfileView->setContentSize({ static_cast<float>(width + 5), static_cast<float>(height) });
    m_pProfileView->setAnchorPoint({ 0, 1 });
    m_pProfileView->setPosition(m_posLeftTop + platform::Vec2(m_sizeBack.width / 2 + 15, -90));
    m_pProfileView->setDirection(platform::ScrollView::Direction::Vertical);
    m_pProfileView->setScrollBarWidth(4);
    m_pProfileView->setScrollBarPositionFromCorner({ 2, 2 });
    m_pProfileView->setScrollBarColor({ 255, 255, 0 });
    // Puts the view above the sheet's own popups whatever their local depth, which is why
    // buttonCallback hides it before showing one.
    m_pProfileView->setGlobalZOrder(200);
    m_pProfileView->setInnerContainerSize({ static_cast<float>(width), textHeight + 10 });
    m_pProfileView->addChild(label);
    addChild(m_pProfileView.get(), 11, kTagProfile);
}

// Builds six talent lines, each a name and a row of stars, and a seventh line with their sum. The
// arrays keep the total at index 6. All of it starts hidden.
void QbPropertyV2::createTianFu()
{
    static constexpr platform::Color3B kColours[6] = { { 234, 232, 26 }, { 242, 255, 143 }, { 241, 172, 235 },
        { 240, 214, 238 }, { 115, 174, 239 }, { 153, 255, 255 } };
    static constexpr int RoleFigureValues::*kTalents[6]
        = { &RoleFigureValues::m_nTianFu1, &RoleFigureValues::m_nTianFu2, &RoleFigureValues::m_nTianFu3,
              &RoleFigureValues::m_nTianFu4, &RoleFigureValues::m_nTianFu5, &RoleFigureValues::m_nTianFu6 };
    const float size = QbFunc::getFFontSizeQB(18, 1);
    platform::Label* total
        = screens::makeLabel(QbFunc::getDataEnv(398), size, platform::Color3B::White, { 0, 1 });
    // The total's title is made first because its width and height set the layout for every line:
    // values start tw + 4 to the right of the names, so they form one column.
    const int tw = static_cast<int>(total->getBoundingBox().size.width);
    const int th = static_cast<int>(total->getBoundingBox().size.height);
    const float x = static_cast<float>(static_cast<int>(m_sizeBack.width / 2 + 15));
    // Wider than int, so adding six int values cannot overflow.
    long long sum = 0;
    for (int i = 0; i < 6; ++i) {
        const int line = (i == 2 || i == 3) ? i + 2 : ((i == 4 || i == 5) ? i - 2 : i);
        const int value = m_pRole.get()->*kTalents[i];
        sum += value;
        platform::Label* name = screens::makeLabel(QbFunc::getDataEnv(389 + i), size, kColours[i], { 0, 1 },
            m_posLeftTop + platform::Vec2(x, -82.0f - static_cast<float>(line * (th + 10))));
        addChild(name, 4);
        platform::Label* stars = screens::makeLabel(QbFunc::getStarString(value), size, kColours[i], { 0, 1 },
            name->getPosition() + platform::Vec2(static_cast<float>(tw + 4), 0));
        addChild(stars, 4, 389 + i);
        m_aTianFuName[static_cast<std::size_t>(i)] = name;
        m_aTianFuValue[static_cast<std::size_t>(i)] = stars;
    }
    total->setPosition(m_posLeftTop + platform::Vec2(x, -82.0f - static_cast<float>(6 * (th + 10))));
    addChild(total, 4);
    platform::Label* totalValue = screens::makeLabel(std::to_string(sum), size, platform::Color3B::White,
        { 0, 1 }, total->getPosition() + platform::Vec2(static_cast<float>(tw + 4), 0));
    addChild(totalValue, 4, 395);
    m_aTianFuName[6] = total;
    m_aTianFuValue[6] = totalValue;
    showTianFuVisibleQB(false);
}

// Builds five element lines and, as the sixth, a wrapped note from row 130. The note gets an empty
// value label, so both arrays are filled to the same length. All of it starts hidden.
void QbPropertyV2::createYuanSu()
{
    static constexpr platform::Color3B kColours[6] = { { 243, 239, 126 }, { 149, 246, 101 },
        { 207, 203, 198 }, { 189, 243, 241 }, { 247, 179, 195 }, { 255, 255, 255 } };
    static constexpr int RoleFigureValues::*kElements[5]
        = { &RoleFigureValues::m_nYuanSu1, &RoleFigureValues::m_nYuanSu2, &RoleFigureValues::m_nYuanSu3,
              &RoleFigureValues::m_nYuanSu4, &RoleFigureValues::m_nYuanSu5 };
    const float size = QbFunc::getFFontSizeQB(18, 1);
    const float x = static_cast<float>(static_cast<int>(m_sizeBack.width / 2 + 15));
    int eh = 0;
    for (int i = 0; i < 6; ++i) {
        const bool note = i == 5;
        platform::Label* name
            = screens::makeLabel(QbFunc::getDataEnv(note ? 130 : 131 + i), size, kColours[i], { 0, 1 });
        if (note)
            name->setDimensions(m_sizeBack.width / 2 - 40, 0);
        // The first name's height sets the pitch for all lines, so it must be taken before the
        // position is worked out. The note may wrap to several lines, but being last it pushes
        // nothing down. With a height of 20 it starts at y = -96 - 150 = -246.
        if (i == 0)
            eh = static_cast<int>(name->getBoundingBox().size.height);
        name->setPosition(m_posLeftTop + platform::Vec2(x, -96.0f - static_cast<float>(i * (eh + 10))));
        addChild(name, 4);
        // Each value follows its own name's width, unlike the talents, whose values share one
        // column.
        platform::Label* value = screens::makeLabel(
            note ? std::string() : std::to_string(m_pRole.get()->*kElements[i]), size, kColours[i], { 0, 1 },
            name->getPosition()
                + platform::Vec2(static_cast<float>(static_cast<int>(name->getContentSize().width) + 4), 0));
        addChild(value, 4, 1389 + i);
        m_aYuanSuName[static_cast<std::size_t>(i)] = name;
        m_aYuanSuValue[static_cast<std::size_t>(i)] = value;
    }
    showYuanSuVisibleQB(false);
}

void QbPropertyV2::initZhuangBei()
{
    m_pEquBack = pictureSprite("mg108.png");
    // An empty sprite stands in for a picture that is not available. showZhuangBei does nothing
    // unless both the back and the menu exist, so without it the slots could never be shown.
    if (!m_pEquBack)
        m_pEquBack = platform::Sprite::create();
    m_pEquBack->setAnchorPoint({ 0.5f, 0.5f });
    m_pEquBack->setPosition(QbFunc::topCenterDesion() + platform::Vec2(200, -265));
    m_pEquBack->setVisible(false);
    addChild(m_pEquBack.get(), 10);
    m_pEquMenu = platform::Menu::create();
    const float fs = QbFunc::getFFontSizeQB(16, 1);
    for (int slot = 0; slot < kEquSlotButtons; ++slot) {
        platform::MenuItemSprite* button = screens::frameButton("btnequp.png", "btnequb.png", "btnequ.png",
            [this](platform::Ref* sender) { btnEquipCallback(sender); });
        const platform::Size size = button->getContentSize();
        // Both labels are made empty and found again by tag in resetEquBtn, which expects them on
        // every slot button.
        button->addChild(screens::makeLabel({}, fs - 4, { 204, 204, 204 }, { 0, 1 }, { 2, size.height - 2 }),
            1, kTagEquKind);
        button->addChild(
            screens::makeLabel({}, fs - 5, { 153, 153, 153 }, { 1, 1 }, { size.width - 2, size.height - 2 }),
            1, kTagEquLevel);
        button->setTag(kTagFirstEquSlot + slot);
        button->setAnchorPoint({ 0.5f, 0.5f });
        button->setPosition(QbFunc::topCenterDesion() + kSlotTable[slot].position);
        m_pEquMenu->addChild(button);
        m_aEquBtn[static_cast<std::size_t>(slot)] = button;
    }
    m_pEquMenu->setVisible(false);
    m_pEquMenu->setPosition({ 0, 0 });
    addChild(m_pEquMenu.get(), 11);
    // Runs once all buttons are stored, and fills them from the role's present equipment.
    for (int slot = 0; slot < kEquSlotButtons; ++slot)
        resetEquBtn(slot);
}

// First puts the button back to its empty look, then fills it if the role wears something there.
// Whichever early return is taken after that, the slot is left showing its kind name or the new
// item, not the previous one. Slots 8 to 11 have no button and are ignored.
void QbPropertyV2::resetEquBtn(int slot)
{
    if (slot < 0 || slot >= kEquSlotButtons || !m_aEquBtn[static_cast<std::size_t>(slot)])
        return;
    platform::MenuItemSprite* button = m_aEquBtn[static_cast<std::size_t>(slot)].get();
    auto* kind = static_cast<platform::Label*>(button->getChildByTag(kTagEquKind));
    auto* level = static_cast<platform::Label*>(button->getChildByTag(kTagEquLevel));
    kind->setString(QbFunc::getShownRow(kSlotTable[slot].kindRow));
    level->setString({});
    // Without this the picture of the previous item would stay under the new one.
    button->removeChildByTag(kTagEquPicture);
    const int id = m_pRole.get()->*kSlotTable[slot].member;
    if (id <= 0)
        return;
    int typeIndex = -1;
    // One lookup gives two indexes: the result points into G_aEquData, which holds the level, and
    // typeIndex into G_aEquDataM, which holds the picture name. Both are checked, and an unknown
    // id leaves the slot looking empty.
    const int index = QbFunc::getEqu2Index(id, &typeIndex);
    if (index < 0 || static_cast<std::size_t>(index) >= G_aEquData.size() || typeIndex < 0
        || static_cast<std::size_t>(typeIndex) >= G_aEquDataM.size())
        return;
    kind->setString({});
    level->setString(QbFunc::shownText(QbFunc::formatChecked(
        QbFunc::getDataEnv(102), { G_aEquData[static_cast<std::size_t>(index)]->getValueByName("lv") })));
    platform::Sprite* picture = QbFunc::getSpriteFromSpriteFrameCache(
        G_aEquDataM[static_cast<std::size_t>(typeIndex)]->getEqPic().c_str());
    if (!picture)
        return;
    picture->setAnchorPoint({ 0.5f, 0 });
    picture->setScale(0.6f);
    // The halving is done in whole numbers: a button 91 wide gives 45 + 1 = 46.
    picture->setPosition({ static_cast<float>(static_cast<int>(button->getContentSize().width) / 2 + 1), 3 });
    button->addChild(picture, 2, kTagEquPicture);
}

// The slots appear only when the Entered value is not zero. While it is zero, any call, even one
// that hides them, also switches the equipment tab off.
void QbPropertyV2::showZhuangBei(bool visible)
{
    if (!m_pEquBack || !m_pEquMenu)
        return;
    const bool shown = visible && QbFunc::getGInt(IntSlot::Entered) != 0;
    m_pEquBack->setVisible(shown);
    m_pEquMenu->setVisible(shown);
    if (QbFunc::getGInt(IntSlot::Entered) == 0)
        if (platform::MenuItemSprite* tab = getTab(Equipment))
            tab->setEnabled(false);
}

void QbPropertyV2::setEquMenuEnableQB(bool enabled)
{
    screens::setItemsEnabled(m_pEquMenu.get(), enabled);
}

void QbPropertyV2::setWazaMenuEnableQB(bool enabled)
{
    screens::setItemsEnabled(m_pWazaMenu.get(), enabled);
}

// Opens the equipment list for the pressed slot. The list is added to the sheet's parent, so a
// sheet without one does nothing. While m_nInWork is above 0 a notice is shown in place of the
// list.
void QbPropertyV2::btnEquipCallback(platform::Ref* sender)
{
    auto* button = dynamic_cast<platform::Node*>(sender);
    if (!button || m_bChildOpen || !getParent())
        return;
    if (m_nInWork > 0) {
        showInWorkPop();
        return;
    }
    // Tag 5003 gives slot 3, whose table entry is m_nArmorID with type code 8.
    const int slot = button->getTag() - kTagFirstEquSlot;
    // Created before the menus are switched off, so if it fails the sheet stays usable.
    QbMyEquList* list = QbMyEquList::create("mg110.png");
    if (!list)
        return;
    screens::setItemsEnabled(m_pMainMenu.get(), false);
    setWazaMenuEnableQB(false);
    setEquMenuEnableQB(false);
    list->setTag(QbMyEquList::kTag);
    list->setAlignX(1);
    list->setAlignY(1);
    list->setRoleID(m_pRole->m_nID);
    // Remembered for popButtonCallbackSetEqu, because the list's answer carries the item but not
    // the slot.
    m_nEquSlot = slot;
    m_nNewEquID = 0;
    if (slot >= 0 && slot < kEquSlots)
        list->setSlot({ m_pRole->m_nOldID, m_pRole->m_nSkillKind, kSlotTable[slot].type,
            m_pRole.get()->*kSlotTable[slot].member });
    else
        list->setSlot({ m_pRole->m_nOldID, m_pRole->m_nSkillKind, 0, 0 });
    // The list answers the sheet even when the sheet was closed meanwhile, so it holds it.
    platform::RefPtr<QbPropertyV2> self(this);
    list->setCallbackFunc([self](platform::Node* node) { self->popButtonCallbackSetEqu(node); });
    m_bPopShowing = true;
    m_bChildOpen = true;
    getParent()->addChild(list, 13);
}

// Takes the list's answer, coded in the node's tag. It works in two parts: the figure and its
// record are updated first, whether or not the sheet is still shown, and labels, buttons and menus
// only after the isOnScreen test.
void QbPropertyV2::popButtonCallbackSetEqu(platform::Node* node)
{
    const int tag = node ? node->getTag() : QbMyEquList::kClosed;
    childAnswered();
    bool recompute = tag == QbMyEquList::kClosedAfterLvUp;
    if (tag >= QbMyEquList::kChangedBase && m_nEquSlot >= 0 && m_nEquSlot < kEquSlots) {
        // A tag of kChangedBase + 57 means item 57 was chosen. kChangedBase itself gives id 0,
        // which resetEquBtn shows as an empty slot.
        m_nNewEquID = tag - QbMyEquList::kChangedBase;
        recompute = true;
        // The record the figure was filled from; a figure without one writes nothing.
        if (QbRoleData* record = m_pRole->getRoleData()) {
            // Figure and record get the same id before saving, so the two stay in step.
            m_pRole.get()->*kSlotTable[m_nEquSlot].member = m_nNewEquID;
            record->setValueByName(kSlotTable[m_nEquSlot].name, m_nNewEquID);
            record->saveRoleData();
        }
    }
    // Must come before reShowPlayerAblity, which reads the figure's values. Enemy figures are left
    // out.
    if (recompute && m_pRole->m_nEnemyFlag == 0)
        m_pRole->caluEquPlus();
    if (!isOnScreen())
        return;
    if (tag >= QbMyEquList::kChangedBase)
        resetEquBtn(m_nEquSlot);
    if (recompute)
        reShowPlayerAblity();
    // Undoes what btnEquipCallback did on opening, for a plain close as well as a change. Leaving
    // one menu out would keep it dead after the list is gone.
    m_bPopShowing = false;
    setMainMenuEnableQB(true);
    setWazaMenuEnableQB(true);
    setEquMenuEnableQB(true);
}
