// Role row buttons: the labels, the place name, the portrait and the texts they show.
#include "screens/RoleRows.h"

#include "core/QbFunc.h"
#include "model/QbRoleData.h"
#include "model/RoleV2.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/Sprite.h"
#include "screens/ScreenParts.h"

#include <cmath>

namespace rolerows {

namespace {

// Builds the row button as a node whose texts are child labels found again by tag, so the row
// itself holds all its state and callers pass just the row around. makeRow creates the labels
// empty, show fills them and swaps the portrait, and clear undoes that while leaving the labels in
// place for the next show. contentOf turns a role into the Content that show takes. The small
// button and the tactic controls stand apart from the rows.
constexpr platform::Color3B kNameColour { 153, 255, 255 };
constexpr platform::Color3B kDateColour { 204, 255, 153 };
constexpr platform::Color3B kPlaceColour { 4, 91, 91 };

// Null for a null row, a missing tag or a child that is no label, so setLabel then does nothing
// and labelText reads as empty.
platform::Label* labelOf(const platform::Node* row, int tag)
{
    return row ? dynamic_cast<platform::Label*>(row->getChildByTag(tag)) : nullptr;
}

void setLabel(platform::Node* row, int tag, const std::string& text)
{
    if (platform::Label* label = labelOf(row, tag))
        label->setString(text);
}

// The second number of the portrait's frame name: level 29 gives 1, 30 and 49 give 2, 50 gives 3.
int pictureStage(int level)
{
    return level < 30 ? 1 : (level < 50 ? 2 : 3);
}

} // namespace

platform::MenuItemSprite* makeRow(
    const Look& look, int pos, bool disabledLook, platform::MenuItem::Callback callback)
{
    const char* normal = disabledLook ? "rolelongbtnd.png" : "rolelongbtn.png";
    const char* pressed = disabledLook ? "rolelongbtnd.png" : "rolelongbtnp.png";
    platform::MenuItemSprite* row
        = screens::frameButton(normal, pressed, "rolelongbtnd.png", std::move(callback));
    if (!row)
        return nullptr;
    row->setAnchorPoint({ 0, 1 });
    row->setEnabled(false);
    const float w = std::floor(row->getContentSize().width);
    const float h = std::floor(row->getContentSize().height);
    const platform::Color3B white = platform::Color3B::White;
    // Positions count up from the row's bottom left corner, so the name hangs from the top edge by
    // h - nameDrop, while the other labels stand on fixed heights from the bottom.
    row->addChild(
        screens::makeLabel({}, look.nameSize, kNameColour, { 0, 1 }, { 5, h - look.nameDrop }), 3, kTagName);
    row->addChild(screens::makeLabel({}, look.valueSize, white, { 1, 0 }, { w - 3, 5 }), 3, kTagLevel);
    row->addChild(screens::makeLabel({}, look.valueSize, white, { 0, 0 }, { 5, 20 }), 3, kTagHp);
    row->addChild(screens::makeLabel({}, look.valueSize, white, { 0, 0 }, { 5, 5 }), 3, kTagMp);
    row->addChild(
        screens::makeLabel({}, look.dateSize, kDateColour, { 0, 0 }, { 5, look.dateY }), 3, kTagDate);
    // This label gets no tag, so show and clear leave it alone. At h + 3 it lies outside the row's
    // own box.
    if (look.positionSize > 0)
        row->addChild(screens::makeLabel(QbFunc::getDataEnv(354 + pos), look.positionSize, kPlaceColour,
                          { 0.5f, 0 }, { w / 2, h + 3 }),
            2);
    return row;
}

void show(platform::Node* row, const Content& content)
{
    if (!row)
        return;
    // The old portrait goes first; otherwise a second show would stack two under the same tag.
    row->removeChildByTag(kTagPortrait);
    const float w = std::floor(row->getContentSize().width);
    const float h = std::floor(row->getContentSize().height);
    // Picture 7 at level 42 is stage 2 and asks for "hd0702_01.png". Without a sprite the row has
    // no portrait but still gets its texts.
    platform::Sprite* portrait = QbFunc::getSpriteFromSpriteFrameCache(
        QbFunc::QbFormat("hd%02d%02d_01.png", content.picture, pictureStage(content.roleLevel)).c_str());
    if (portrait) {
        portrait->setScale(0.75f);
        // Scaling works about the anchor, here the top centre, so portraitDrop holds for the top
        // edge at any scale. Depth 2 keeps the portrait behind the labels at depth 3.
        portrait->setAnchorPoint({ 0.5f, 1 });
        portrait->setPosition({ std::floor(w / 2), h - content.portraitDrop });
        row->addChild(portrait, 2, kTagPortrait);
    }
    setLabel(row, kTagName, content.name);
    setLabel(row, kTagLevel, content.level);
    setLabel(row, kTagHp, content.hp);
    setLabel(row, kTagMp, content.mp);
    setLabel(row, kTagDate, content.date);
}

void clear(platform::Node* row)
{
    if (!row)
        return;
    row->removeChildByTag(kTagPortrait);
    for (int tag : { kTagName, kTagLevel, kTagHp, kTagMp, kTagDate })
        setLabel(row, tag, {});
}

std::string labelText(const platform::Node* row, int tag)
{
    const platform::Label* label = labelOf(row, tag);
    return label ? label->getString() : std::string();
}

std::string levelText(int level, int kind)
{
    // The remainder of a negative number is negative in C++, so 10 is added before the second
    // remainder: kind 23 gives 3, kind -3 gives 7. The text row thus stays within 1171 to 1180.
    const int element = ((kind % 10) + 10) % 10;
    return QbFunc::formatChecked(QbFunc::getDataEnv(101), { level, QbFunc::getDataEnv(1171 + element) });
}

std::string pairText(char letter, int value, int maximum)
{
    return std::string(1, letter) + std::to_string(value) + "/" + std::to_string(maximum);
}

std::string dateText(const std::string& regDate)
{
    return QbFunc::formatChecked(QbFunc::getDataEnv(1232), { regDate });
}

// Only the kind comes from the record; the rest is read from the figure. The level goes in twice,
// as text for the label and as a number for the portrait's stage. portraitDrop keeps its default,
// which a caller can change before show.
Content contentOf(const QbRoleData& record, const RoleV2& figure)
{
    Content content;
    content.name = figure.getName();
    content.level = levelText(figure.m_nLevel, record.getValueByNo(QbRoleData::kKind));
    content.hp = pairText('H', figure.m_nMaxHp, figure.m_nMaxHp);
    content.mp = pairText('M', figure.m_nMaxMp, figure.m_nMaxMp);
    content.date = dateText(figure.getRegDate());
    content.picture = figure.m_nBmp;
    content.roleLevel = figure.m_nLevel;
    return content;
}

// Null when the frames give no button. The button is not yet added to a parent, and the position
// counts in the space of the one it will get.
platform::MenuItemSprite* smallButton(int tag, const char* normal, const char* pressed, const char* disabled,
    platform::Vec2 anchor, platform::Vec2 position, platform::MenuItem::Callback callback)
{
    platform::MenuItemSprite* button = screens::frameButton(normal, pressed, disabled, std::move(callback));
    if (!button)
        return nullptr;
    button->setTag(tag);
    button->setAnchorPoint(anchor);
    button->setPosition(position);
    button->setEnabled(false);
    return button;
}

platform::Label* addTacticControls(platform::Node* parent, platform::Menu* menu, const platform::Label* title,
    float size, int tactic, platform::MenuItem::Callback onNext)
{
    // Each control starts where the one before ends, so the title needs its final text and
    // position first, and a left anchor for this sum to be its right end. A title at x 20 and 100
    // wide puts the caption at 135.
    const platform::Vec2 titleEnd = title->getPosition() + platform::Vec2(title->getContentSize().width, 0);
    platform::Label* caption = screens::makeLabel(
        QbFunc::getDataEnv(342), size, { 102, 255, 204 }, { 0, 0.5f }, titleEnd + platform::Vec2(15, 0));
    parent->addChild(caption, 3);
    platform::MenuItemSprite* next
        = screens::frameButton("btntonext.png", "btntonextp.png", "btntonextd.png", std::move(onNext));
    next->setTag(10);
    next->setAnchorPoint({ 0, 0.5f });
    next->setPosition(caption->getPosition() + platform::Vec2(caption->getContentSize().width + 10, 0));
    // The button hangs on the menu and the labels on the parent, yet their positions are worked
    // out as one row: the two nodes need the same origin to line up.
    menu->addChild(next);
    platform::Label* name = screens::makeLabel(tacticName(tactic), size, { 204, 255, 255 }, { 0, 0.5f },
        next->getPosition() + platform::Vec2(next->getContentSize().width + 5, 0));
    parent->addChild(name, 3);
    return name;
}

std::string tacticName(int tactic)
{
    // A stored tactic outside 0-8 names none.
    return tactic >= 0 && tactic <= 8 ? QbFunc::getDataEnv(885 + tactic) : std::string();
}

// 7 gives 8, and 8 gives 0. A value out of range, which shows no name, also goes to 0, so one step
// leads back to a valid tactic.
int nextTactic(int tactic)
{
    return tactic < 8 && tactic >= 0 ? tactic + 1 : 0;
}

} // namespace rolerows
