// The battle core's popups, bubbles, profile buttons, special groups and turn information.
#include "battle/BattlePopups.h"
#include "battle/BattleRows.h"
#include "battle/QbPkCore.h"
#include "core/CsvUtil.h"
#include "core/PopMsgLayer.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "core/TextRows.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"
#include "platform/MenuItemSprite.h"
#include "screens/QbPropertyV2.h"
#include "screens/ScreenParts.h"

namespace {

// Builds the battle scene's popups, both sides' profile buttons and the special group bonus, and
// adds them to the battle node. Buttons and their labels are found again by tag: a button has its
// side's base plus ten times the slot, and its labels follow it by one to six, so creation,
// refresh and press handling share one numbering. Each side's menu is built once; later calls
// change only its texts and visibility. The group search must run before its message is shown,
// because it stores the text and marks the figures. The turn popup and the end of the group
// message also move the state behind m_state.
constexpr int kPopupZ = 20;

void addLargeButton(PopMsgLayer* popup)
{
    popup->setBtnBottom(3);
    popup->setBtnTextAdjust(-4);
    popup->addButton("btn_guajian_66_86.png", "btn_guajian_p_66_86.png",
        QbFunc::getDataEnv(TextRow::kOk).c_str(), 0, { 10, 76, 67 });
}

} // namespace

// Hands back a popup that is not yet in the scene. It is null when creation fails, so
// makeInfoPopup and showTurnInfo both test it before setting more.
PopMsgLayer* QbPkCore::centredPopup(const char* background, platform::Color3B text)
{
    PopMsgLayer* popup = PopMsgLayer::create(background);
    if (popup == nullptr)
        return nullptr;
    popup->setAlignX(1);
    popup->setAlignY(1);
    popup->setTitleColor(0, 0, 0);
    popup->setTextColor(text.r, text.g, text.b);
    return popup;
}

// The size counts for type 8 alone, where it also goes through the font scaling; every other type
// is drawn at the fixed 22 with a larger second margin. The popup is returned unattached, and null
// is passed on to the caller.
PopMsgLayer* QbPkCore::makeInfoPopup(const std::string& text, int type, float size)
{
    PopMsgLayer* popup = centredPopup("popbackbig.png", platform::Color3B::White);
    if (popup == nullptr)
        return nullptr;
    popup->setUseXml(true);
    popup->setTextAlignX(1);
    popup->setTextAlignY(1);
    if (type == 8) {
        popup->setContentText("", static_cast<int>(QbFunc::getFFontSizeQB(size, 1)), 45, 16, 45);
        popup->setLineSpace(10);
    } else {
        popup->setContentText("", 22, 45, 76, 45);
    }
    popup->setShowSpeed(2);
    addLargeButton(popup);
    // The text goes in before the end entry, as the entries are queued in the order they are
    // added. The turn and group popups use the same pair.
    popup->addMsg(QbMsg::kKindTimed, 3.0f, 0, text.c_str());
    popup->addMsg(QbMsg::kKindEnd, 0.0f, 0, "");
    popup->setTyping(false, false, 0);
    return popup;
}

// Both names are escaped before they enter the format, so a character such as < in an army name
// cannot be read as markup by a popup that uses XML, as makeInfoPopup's does. The format row
// itself is not escaped and may carry markup of its own.
std::string QbPkCore::titleWithArmy(int row, const std::string& other)
{
    return QbFunc::formatChecked(QbFunc::getDataEnv(row),
        { PopMsgLayer::escapeXmlText(shQbEvn.getStringForKey("ARMY_NAME")),
            PopMsgLayer::escapeXmlText(other) });
}

void QbPkCore::showInfo(const std::string& text, int type, float size)
{
    if (PopMsgLayer* popup = makeInfoPopup(text, type, size))
        addChild(popup, kPopupZ);
}

void QbPkCore::showTurnInfo()
{
    *m_state = 12;
    // The counter rises before the text is made, so the popup names the turn about to be fought,
    // and autoBackHp already runs with the new number.
    ++m_nTurn;
    autoBackHp();
    PopMsgLayer* popup = centredPopup("popback.png", { 7, 101, 107 });
    if (popup == nullptr)
        return;
    popup->setTextAlignX(1);
    popup->setTextAlignY(1);
    // The second number counts the current turn as still to come. With a limit of 20, turn 1 would
    // show 1 and 20, and turn 20 would show 20 and 1.
    const std::string text
        = QbFunc::formatChecked(m_sTurnFormat, { m_nTurn, battle::kTurnLimit + 1 - m_nTurn });
    popup->addMsg(QbMsg::kKindTimed, 3.0f, 0, text.c_str());
    popup->addMsg(QbMsg::kKindEnd, 0.0f, 0, "");
    popup->setBtnBottom(20);
    popup->setContentText("", 30, 10, 20, 5);
    battle::addSmallOkButton(popup);
    popup->setTyping(false, false, 0);
    addChild(popup, kPopupZ);
}

// The figure kind is read only when there is a figure. Kind 2 is the value placeEnemy gives, while
// initPlayer gives 3, so the flag is true for an enemy's bubble only.
bool QbPkCore::talk(PlayerV2* figure, const std::string& text)
{
    // Typed out; the enemy known by its figure kind.
    return talkBubble(figure, text, figure != nullptr && figure->m_nFigureKind == 2, true);
}

void QbPkCore::showBlood(int x, int y, int damage, int side)
{
    // The fight normally goes on from bloodShowEnd, once the number has been shown. When
    // showBloodPopup returns false the fight is continued here, so that it does not wait for that
    // callback.
    if (!showBloodPopup(x, y, damage, side, bindNodeCallback(this, &QbPkCore::bloodShowEnd)))
        continueFight();
}

// Only builds the popup in the plain layout; unlike showInfo it does not add it to the scene.
PopMsgLayer* QbPkCore::refusalPopup(const std::string& text)
{
    return makeInfoPopup(text, 0, 24);
}

namespace {

// Finds the button by its tag and the label by the button's tag plus the offset: 1 name, 2 HP, 3
// MP, 4 speed, 5 luck, 6 level kind. A missing menu, button or label, or a child that is not a
// label, ends the call without a change.
void setProfileLine(platform::Menu* menu, int buttonTag, int offset, const std::string& text)
{
    platform::Node* button = menu ? menu->getChildByTag(buttonTag) : nullptr;
    if (auto* label
        = button ? dynamic_cast<platform::Label*>(button->getChildByTag(buttonTag + offset)) : nullptr)
        label->setString(QbFunc::shownText(text));
}

// Gives the current value before the maximum, such as H35/120. The text is raw; setProfileLine and
// setInfoButton pass it through shownText.
std::string hpLine(const PlayerV2& f)
{
    return "H" + std::to_string(f.m_nHp) + "/" + std::to_string(f.m_nMaxHp);
}
std::string mpLine(const PlayerV2& f)
{
    return "M" + std::to_string(f.m_nMp) + "/" + std::to_string(f.m_nMaxMp);
}

} // namespace

// The side given is the one whose HP line is redrawn; its opponent gets a new MP line instead.
// Side 1 thus refreshes the enemy's HP and the player's MP. Only the two figures now fighting are
// touched, so changes to others need updateProfileAll.
void QbPkCore::updateProfile(int side)
{
    PlayerV2* player = playerAt(m_nPlayerNow);
    PlayerV2* enemy = enemyAt(m_nEnemyNow);
    const int playerTag = kTagPlayerInfo + 10 * m_nPlayerNow;
    const int enemyTag = kTagEnemyInfo + 10 * m_nEnemyNow;
    if (side == 1) {
        if (enemy)
            setProfileLine(m_enemyInfoMenu.get(), enemyTag, 2, hpLine(*enemy));
        if (player)
            setProfileLine(m_playerInfoMenu.get(), playerTag, 3, mpLine(*player));
    } else {
        if (player)
            setProfileLine(m_playerInfoMenu.get(), playerTag, 2, hpLine(*player));
        if (enemy)
            setProfileLine(m_enemyInfoMenu.get(), enemyTag, 3, mpLine(*enemy));
    }
}

void QbPkCore::updateProfileAll(int side)
{
    platform::Menu* menu = side == 0 ? m_playerInfoMenu.get() : m_enemyInfoMenu.get();
    const int count = side == 0 ? kPlayerSlots : enemySlots();
    for (int slot = 0; slot < count; ++slot) {
        PlayerV2* figure = side == 0 ? playerAt(slot) : enemyAt(slot);
        if (figure == nullptr || menu == nullptr)
            continue;
        const int tag = (side == 0 ? kTagPlayerInfo : kTagEnemyInfo) + 10 * slot;
        // A fallen figure's button is hidden and its texts are left as they were. This method
        // never shows a button again; for the enemy side resetEnemyInfoMenu does that.
        if (figure->m_nHp <= 0) {
            if (platform::Node* button = menu->getChildByTag(tag))
                button->setVisible(false);
            continue;
        }
        setProfileLine(menu, tag, 2, hpLine(*figure));
        setProfileLine(menu, tag, 3, mpLine(*figure));
    }
}

void QbPkCore::createPlayerInfoMenu()
{
    createInfoMenu(0);
}

void QbPkCore::createEnemyInfoMenu()
{
    createInfoMenu(1);
}

void QbPkCore::createInfoMenu(int side)
{
    // A second call for the same side does nothing, which also keeps createFuncMenu from running
    // twice. New enemies reach the existing buttons through resetEnemyInfoMenu.
    if (side == 0 ? m_playerInfoMenu : m_enemyInfoMenu)
        return;
    const float n = QbFunc::getFFontSizeQB(17, 1);
    void (QbPkCore::*pressed)(platform::Ref*)
        = side == 0 ? &QbPkCore::buttonCallbackPlayerInfo : &QbPkCore::buttonCallbackEnemyInfo;
    platform::Menu* menu = platform::Menu::create();
    const int count = side == 0 ? kPlayerSlots : enemySlots();
    float margin = 0;
    bool first = true;
    float w = 0;
    float h = 0;
    for (int slot = 0; slot < count; ++slot) {
        PlayerV2* figure = side == 0 ? playerAt(slot) : enemyAt(slot);
        // Every enemy place has its button, so that a later team can show its own.
        if (figure == nullptr && side == 0)
            continue;
        platform::MenuItemSprite* button = screens::frameButton("btn_empty9090.png", "btn_empty9090p.png",
            "btn_empty9090d.png", [this, pressed](platform::Ref* sender) { (this->*pressed)(sender); });
        if (button == nullptr)
            continue;
        // Tags are ten apart to leave room for the six labels: slot 2 has base + 20 and its labels
        // base + 21 to base + 26, clear of slot 3 at base + 30.
        const int tag = (side == 0 ? kTagPlayerInfo : kTagEnemyInfo) + 10 * slot;
        button->setTag(tag);
        const platform::Size size = button->getContentSize();
        // The last button's size outlives the loop, since the enemy menu's corner and the title's
        // place are worked out from it.
        w = size.width;
        h = size.height;
        struct Line {
            float size;
            platform::Color3B colour;
            platform::Vec2 anchor, position;
        };
        // The order must match the list in setInfoButton, because both find a label by its index.
        // Name, HP and MP are centred, speed and luck stand in the bottom corners and the level
        // kind in the top left one.
        const Line lines[] = {
            { n, { 255, 204, 0 }, { 0.5f, 1 }, { w / 2, h - 22 } },
            { n - 3, { 255, 102, 51 }, { 0.5f, 0.5f }, { w / 2, h / 2 - 3 } },
            { n - 3, { 51, 255, 255 }, { 0.5f, 0.5f }, { w / 2, h / 2 - 18 } },
            { n - 3, platform::Color3B::White, { 0, 0 }, { 5, 5 } },
            { n - 3, platform::Color3B::White, { 1, 0 }, { w - 5, 5 } },
            { n - 3, platform::Color3B::White, { 0, 1 }, { 4, h - 5 } },
        };
        for (std::size_t i = 0; i < std::size(lines); ++i) {
            const Line& line = lines[i];
            if (platform::Label* label
                = screens::makeLabel("", line.size, line.colour, line.anchor, line.position)) {
                label->setTag(tag + static_cast<int>(i) + 1);
                button->addChild(label);
            }
        }
        if (figure != nullptr)
            setInfoButton(button, *figure);
        button->setVisible(figure != nullptr);
        // The player's margin is taken once, from the room left of the formation.
        if (side == 0 && first) {
            // Slot 3 is in the back row, the player's outermost, so initPos must have run. What is
            // left between the screen edge and that row, less two buttons and 20, becomes the
            // margin, capped at 40. With the edge at 0 and w at 90, a row at x 230 gives 30, and
            // one at 300 gives 100, cut to 40.
            const float room
                = static_cast<float>(static_cast<int>(m_aptPlayer[3].x)) - QbFunc::leftTop().x - 2 * w - 20;
            margin = std::min(40.0f, static_cast<float>(static_cast<int>(room)));
        }
        first = false;
        // Slots fill two columns of three, each button overlapping its neighbour by 2. The front
        // slots take the column nearer the centre: the right one for the player, the left one for
        // the enemy.
        const int c = slot % 3;
        float x = 0;
        float y = -(h - 2) * static_cast<float>(c);
        if (side == 0)
            x = slot < 3 ? w - 2 + margin : margin;
        else
            x = slot < 3 ? 0 : w - 2;
        // The back column drops by half a button, so that its buttons stand between those of the
        // front one. With h at 90, slot 4 is in the second row at -88 and ends at -133.
        if (slot >= 3 && (side == 0 || m_traits.enemyBackRowLowered))
            y -= h / 2;
        // With the anchor at the top left, negative y values hang the buttons down from the menu's
        // corner.
        button->setAnchorPoint({ 0, 1 });
        button->setPosition(static_cast<float>(static_cast<int>(x)), static_cast<float>(static_cast<int>(y)));
        menu->addChild(button);
    }
    if (side == 0) {
        menu->setPosition(QbFunc::leftTop());
        m_playerInfoMenu = menu;
    } else {
        const platform::Vec2 corner = QbFunc::rightTop();
        // Two columns overlapping by 2 are 2w - 2 wide, so at w 90 the menu starts 178 left of the
        // right edge.
        menu->setPosition(corner.x - (2 * w - 2), corner.y);
        m_enemyInfoMenu = menu;
        const std::string title = enemyInfoTitle();
        if (!title.empty()) {
            platform::MenuItemSprite* item = screens::frameButton(
                "registTitle_200_73.png", "registTitle_200_73.png", "registTitle_200_73.png", nullptr);
            if (item) {
                item->setTag(3000);
                item->setAnchorPoint({ 0, 1 });
                item->setScale(0.7f);
                const platform::Size size = item->getContentSize();
                // Below the three rows of buttons.
                item->setPosition(0, static_cast<float>(static_cast<int>(-3 * (h - 2))));
                // The label is kept so that resetEnemyInfoMenu can change the title in place. As a
                // child of the item it shrinks with the item's 0.7 scale.
                m_enemyTitleLabel = screens::makeLabel(title, n + 3, platform::Color3B::White, { 0.5f, 0.5f },
                    { size.width / 2, size.height / 2 });
                if (m_enemyTitleLabel)
                    item->addChild(m_enemyTitleLabel.get());
                menu->addChild(item);
            }
        }
    }
    // The menu starts hidden; showPlayerProfileBtn and showEnemyProfileBtn reveal it.
    menu->setVisible(false);
    addChild(menu, 17);
    if (side == 0)
        createFuncMenu(margin + 20);
}

void QbPkCore::setInfoButton(platform::Node* button, const PlayerV2& figure)
{
    // The label tags are derived from the button's own tag, so the button must be tagged and its
    // labels added before this is called, as createInfoMenu does.
    const int tag = button->getTag();
    const std::string lines[] = {
        figure.getName(),
        hpLine(figure),
        mpLine(figure),
        QbFunc::formatChecked(QbFunc::getDataEnv(battle::kSpeedRow), { figure.getBattlePower(7) }),
        QbFunc::formatChecked(QbFunc::getDataEnv(battle::kLuckRow), { figure.getBattlePower(8) }),
        figure.getLvKindName(true),
    };
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        if (auto* label
            = dynamic_cast<platform::Label*>(button->getChildByTag(tag + static_cast<int>(i) + 1)))
            label->setString(QbFunc::shownText(lines[i]));
    }
}

void QbPkCore::resetEnemyInfoMenu()
{
    if (!m_enemyInfoMenu)
        return;
    for (int slot = 0; slot < enemySlots(); ++slot) {
        PlayerV2* figure = enemyAt(slot);
        platform::Node* button = m_enemyInfoMenu->getChildByTag(kTagEnemyInfo + 10 * slot);
        if (button == nullptr)
            continue;
        // A place the new team leaves empty must not show the fallen figure of the last one.
        button->setVisible(figure != nullptr && figure->m_nHp > 0);
        if (figure == nullptr)
            continue;
        // A fallen figure's texts are not rewritten, since its button has just been hidden.
        if (figure->m_nHp > 0)
            setInfoButton(button, *figure);
    }
    if (m_enemyTitleLabel)
        m_enemyTitleLabel->setString(QbFunc::shownText(enemyInfoTitle()));
}

void QbPkCore::showPlayerProfileBtn(bool show)
{
    if (m_playerInfoMenu)
        m_playerInfoMenu->setVisible(show);
}

void QbPkCore::showEnemyProfileBtn(bool show)
{
    if (m_enemyInfoMenu)
        m_enemyInfoMenu->setVisible(show);
}

void QbPkCore::showInfoButtons(bool show)
{
    showPlayerProfileBtn(show);
    showEnemyProfileBtn(show);
}

namespace {

// The slot of a profile button of the side whose buttons are tagged from `base`; a tag of the other
// side gives a slot outside it.
int infoSlot(platform::Ref* sender, int base)
{
    auto* button = dynamic_cast<platform::Node*>(sender);
    // Undoes the tag numbering: base + 30 gives slot 3. A sender that is not a node gives -1.
    return button != nullptr ? (button->getTag() - base) / 10 : -1;
}

} // namespace

void QbPkCore::buttonCallbackPlayerInfo(platform::Ref* sender)
{
    openRoleSheet(playerAt(infoSlot(sender, kTagPlayerInfo)));
}

void QbPkCore::buttonCallbackEnemyInfo(platform::Ref* sender)
{
    openRoleSheet(enemyAt(infoSlot(sender, kTagEnemyInfo)));
}

void QbPkCore::openRoleSheet(PlayerV2* figure)
{
    // Just one sheet can be open: the flag is raised once the sheet exists, and until it is
    // lowered further presses are ignored.
    if (figure == nullptr || m_bDetailOpen)
        return;
    showInfoButtons(false);
    m_bOrderPhase = false;
    setAllMenuVisible(false);
    QbFunc::hideAdBanner();
    QbPropertyV2* sheet = QbPropertyV2::create("mg002.png");
    // The buttons and menus are already hidden here, so the sheet's closing handler is called
    // directly when there is no sheet to call it.
    if (sheet == nullptr) {
        popButtonCallback2(nullptr);
        return;
    }
    sheet->setAlignX(1);
    sheet->setAlignY(1);
    sheet->setFromFlag(-2);
    sheet->setRole(figure);
    sheet->setCallbackFunc(this, &QbPkCore::popButtonCallback2);
    m_bDetailOpen = true;
    addChild(sheet, 21);
}

int QbPkCore::findSpcGroupPlayer()
{
    return findSpcGroup(0);
}

int QbPkCore::findSpcGroupEnemy()
{
    return findSpcGroup(1);
}

// Looks for the first table row whose group applies to the side's living figures, stores its
// message and gives its members the bonus. Returns the row, or -1 when the side has nobody alive,
// the table cannot be had or no row applies.
int QbPkCore::findSpcGroup(int side)
{
    // The old text goes first, so a search that finds nothing leaves no message from an earlier
    // one.
    m_asSpcGroupMsg[static_cast<std::size_t>(side)].clear();
    const int count = side == 0 ? kPlayerSlots : enemySlots();
    std::vector<PlayerV2*> living;
    std::vector<int> ids;
    for (int slot = 0; slot < count; ++slot) {
        PlayerV2* figure = side == 0 ? playerAt(slot) : enemyAt(slot);
        if (figure != nullptr && figure->m_nHp > 0) {
            living.push_back(figure);
            ids.push_back(figure->m_nOldID);
        }
    }
    CsvUtil* csv = QbFunc::getCsv();
    if (csv == nullptr || ids.empty())
        return -1;
    const CsvUtil::Table& table = csv->table(QbFunc::getEnvFileName(9));
    const int language = QbFunc::getGInt(IntSlot::Language);
    const int formatColumn = language == 1 ? 2 : language == 2 ? 3 : 4;
    // Row 0 is never searched, so a found row is always positive. showSpcGroup relies on this when
    // it takes m_nSpcGroup above 0 as the mark of a member.
    for (int row = 1; row < static_cast<int>(table.rowCount()); ++row) {
        const std::string cell(table.cell(row, 1));
        if (cell.size() <= 1)
            continue;
        const std::vector<int> members = battle::groupMembers(cell);
        if (!battle::groupApplies(members, ids))
            continue;
        const int attack = FieldList::toInt(table.cell(row, 5));
        const int defence = FieldList::toInt(table.cell(row, 6));
        m_asSpcGroupMsg[static_cast<std::size_t>(side)]
            = QbFunc::formatChecked(table.cell(row, formatColumn), { attack, defence });
        for (PlayerV2* figure : living) {
            // Each living member gets the full attack and defence values, not a share. If the
            // group is 5 and 9 and figures 5, 9 and 12 stand, 12 gets nothing.
            if (std::find(members.begin(), members.end(), figure->m_nOldID) == members.end())
                continue;
            figure->m_nSpcGroup = row;
            figure->m_nSpcAttackPlus = attack;
            figure->m_nSpcDefencePlus = defence;
        }
        // The first row that applies wins; bonuses of later rows are not added to it.
        return row;
    }
    return -1;
}

// Uses the marks and the text left by findSpcGroup, so the search for that side comes first. The
// fallen are skipped even if they are marked.
void QbPkCore::showSpcGroup(int side)
{
    const int count = side == 0 ? kPlayerSlots : enemySlots();
    for (int slot = 0; slot < count; ++slot) {
        PlayerV2* figure = side == 0 ? playerAt(slot) : enemyAt(slot);
        if (figure != nullptr && figure->m_nHp > 0 && figure->m_nSpcGroup > 0)
            figure->attack(false);
    }
    showSpcGroupMsg(side);
}

void QbPkCore::showSpcGroupMsg(int side)
{
    PopMsgLayer* popup = PopMsgLayer::create("spcgroup.png");
    if (popup == nullptr) {
        // Without a popup nothing would call the end handler, and the state would stay at 3 or 5;
        // it is called directly instead.
        SpcGroupMsgShowEnd(nullptr);
        return;
    }
    popup->setUseKind(1);
    popup->setCallbackFunc(this, &QbPkCore::SpcGroupMsgShowEnd);
    const platform::Vec2 top = QbFunc::topCenterDesion();
    popup->setAlignX(side == 1 ? 6 : 8);
    popup->setAlignY(6);
    popup->setPos(static_cast<int>(top.x + (side == 1 ? 10 : -10)), static_cast<int>(top.y - 250));
    popup->setTextAlignX(1);
    popup->setTextAlignY(0);
    popup->addMsg(QbMsg::kKindTimed, 2.2f, 0, m_asSpcGroupMsg[static_cast<std::size_t>(side)].c_str());
    popup->setTitleColor(0, 0, 0);
    popup->setTextColor(255, 255, 255);
    popup->addMsg(QbMsg::kKindEnd, 0.0f, 0, "");
    popup->setContentText("", 40, 1, 1, -1);
    battle::addSmallOkButton(popup);
    addChild(popup, kPopupZ);
    // Started last, when text, colours, button and parent are all in place.
    popup->startShowMsg();
}

// Moves on from the two waiting states only, 3 to 4 and 5 to 6. Any other state is kept, so a
// second call for the same message changes nothing.
void QbPkCore::SpcGroupMsgShowEnd(platform::Node*)
{
    if (*m_state == 3)
        *m_state = 4;
    else if (*m_state == 5)
        *m_state = 6;
}
