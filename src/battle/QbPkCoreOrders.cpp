// The battle core's order phase: command menu, skill buttons and pages, target marks, stepping back, enemy
// choices.
#include "battle/BattleRows.h"
#include "battle/QbPkCore.h"
#include "core/PopMsgLayer.h"
#include "core/QbFunc.h"
#include "core/TextRows.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"
#include "platform/Director.h"
#include "platform/MenuItemSprite.h"
#include "screens/ScreenParts.h"

namespace {

constexpr int kExplainRow = 713;

const platform::Color3B kRed { 255, 0, 0 };
const platform::Color3B kPowerColour { 255, 204, 204 };
const platform::Color3B kGrey { 102, 102, 102 };

// Gives null when the item is missing, has no child with that tag, or the child is not a label.
// Callers test the result instead of relying on every label having been created.
platform::Label* labelOf(platform::Node* item, int tag)
{
    return item ? dynamic_cast<platform::Label*>(item->getChildByTag(tag)) : nullptr;
}

void setLabel(platform::Node* item, int tag, const std::string& text)
{
    if (platform::Label* label = labelOf(item, tag))
        label->setString(QbFunc::shownText(text));
}

// Kind word row and colour of a skill kind.
std::pair<int, platform::Color3B> kindWord(int kind)
{
    // Kinds 1 and 6 share one word. Any kind other than 1, 2, 3 and 6 ends in the last row,
    // including values that are not expected.
    if (kind == 1 || kind == 6)
        return { 64, platform::Color3B::White };
    if (kind == 2)
        return { 65, { 102, 255, 255 } };
    if (kind == 3)
        return { 66, { 153, 255, 153 } };
    return { 67, { 153, 255, 153 } };
}

} // namespace

// Builds the buttons from a table, with positions measured from the bottom right corner. The menu
// itself sits at (0, 0), so each button carries its full position. Entries without a handler are
// created disabled.
void QbPkCore::createMenu()
{
    struct Item {
        int tag;
        float x, y;
        int row;
        platform::Color3B colour;
        void (QbPkCore::*press)();
        bool enabled;
    };
    const Item items[] = {
        { 501, -34, 90, 709, { 102, 255, 255 }, &QbPkCore::menuRestartOrders, true },
        { 502, -86, 28, 103, { 153, 255, 153 }, nullptr, false },
        { kTagNextPage, -86, 59, 11, platform::Color3B::White, &QbPkCore::menuNextPage, true },
        { 504, -34, 59, 12, { 255, 255, 102 }, nullptr, false },
        { 504, -34, 28, 7, { 204, 204, 255 }, &QbPkCore::exitBattle, true },
        { 504, -86, 90, 710, { 255, 204, 204 }, &QbPkCore::menuExplain, true },
    };
    m_commandMenu = platform::Menu::create();
    const platform::Vec2 corner = QbFunc::rightBottomDesion();
    for (const Item& item : items) {
        // The page button keeps its normal picture when disabled; setSkillToBtn greys its label
        // instead.
        const char* disabled = item.tag == kTagNextPage ? "btn5432.png" : "btn5432d.png";
        // Copied so that the callback holds the handler by value: the table is a local and is gone
        // by the time a button is pressed.
        auto press = item.press;
        platform::MenuItemSprite* button
            = screens::frameButton("btn5432.png", "btn5432p.png", disabled, [this, press](platform::Ref*) {
                  if (press)
                      (this->*press)();
              });
        if (button == nullptr)
            continue;
        button->setTag(item.tag);
        button->setPosition(corner.x + item.x, corner.y + item.y);
        platform::Label* label = screens::makeLabel(QbFunc::getDataEnv(item.row),
            QbFunc::getFFontSizeQB(20, 1), item.colour, { 0.5f, 0.5f }, { 27, 15 });
        if (label) {
            // This label gets its own tag because setSkillToBtn has to find and recolour it later.
            if (item.tag == kTagNextPage)
                label->setTag(kTagNextPageLabel);
            button->addChild(label);
        }
        button->setEnabled(item.enabled);
        m_commandMenu->addChild(button);
    }
    m_commandMenu->setPosition(0, 0);
    m_commandMenu->setVisible(false);
    addChild(m_commandMenu.get(), 19);
}

// Creates the skill buttons with empty text lines and leaves the filling to setSkillToBtn, which
// is why that call comes last. The decorate function captures locals by reference, so it must not
// be kept or called after this method returns.
void QbPkCore::createBtn()
{
    createSkillPanel(15);
    const float f = QbFunc::getFFontSizeQB(23, 1);
    const platform::Vec2 corner = QbFunc::leftBottomDesion();
    float x = 0;
    auto decorate = [&](platform::MenuItemSprite& button, int i) {
        const platform::Size size = button.getContentSize();
        const float w = size.width;
        const float h = size.height;
        // Each button has its own block of ten tags, of which six are used: button 0 has 101 to
        // 106 and button 2 has 121 to 126. setSkillToBtn computes the same base, so a change here
        // must be repeated there.
        const int b = 101 + 10 * i;
        struct Line {
            int tag;
            float size;
            platform::Color3B colour;
            platform::Vec2 anchor, position;
            platform::TextHAlignment align;
        };
        const platform::Vec2 middle { 0, m_traits.skillLineAnchorY };
        const Line lines[] = {
            { b, f, { 255, 255, 0 }, { 0.5f, 0.5f }, { w / 2, h / 2 + 18 },
                platform::TextHAlignment::Center },
            { b + 1, f - 7, platform::Color3B::White, middle, { 0, h / 2 + 3 },
                platform::TextHAlignment::Center },
            { b + 2, f - 7, kPowerColour, middle, { 0, h / 2 - 15 }, platform::TextHAlignment::Center },
            { b + 3, f - 7, { 255, 204, 102 }, middle, { 0, h / 2 - 33 }, platform::TextHAlignment::Center },
            { b + 4, f - 7, { 255, 255, 204 }, { 0, 1 }, { 4, h - 4 }, platform::TextHAlignment::Left },
            { b + 5, f - 7, { 51, 255, 153 }, { 1, 1 }, { w - 4, h - 4 }, platform::TextHAlignment::Right },
        };
        for (const Line& line : lines) {
            platform::Label* label
                = screens::makeLabel("", line.size, line.colour, line.anchor, line.position);
            if (label == nullptr)
                continue;
            label->setTag(line.tag);
            // The name line is centred by its anchor. The other lines are given the button's
            // width, within which their alignment takes effect.
            if (line.tag != b) {
                label->setDimensions(w, 0);
                label->setHorizontalAlignment(line.align);
            }
            button.addChild(label);
        }
        const float half = static_cast<float>(static_cast<int>(w / 2));
        // x carries over from one button to the next, so buttons must be decorated in order,
        // starting with 0. With a width of 100 the centres lie at 57, 161 and 265, leaving gaps of
        // 4.
        x = i == 0 ? 7 + half : x + half + 4 + half;
        button.setPosition(corner.x + x, corner.y + static_cast<float>(static_cast<int>(h / 2)) + 7);
    };
    createSkillButtons(
        17, [this](platform::Ref* sender) { selectRoleTrick(sender); }, decorate);
    setSkillToBtn();
}

// Redraws the five skill buttons for the role in m_nPlayerNow. It must be called after every
// change of that role or of its page, because nothing here follows those changes by itself.
void QbPkCore::setSkillToBtn()
{
    const int slot = m_nPlayerNow;
    const auto& skills = playerSkills(slot);
    const int n = static_cast<int>(skills.size());
    // A negative page means that none has been set for this role yet, so it gets its starting
    // value from the number of skills. The slot is checked first because it is used as an index.
    if (slot >= 0 && slot < kPlayerSlots && m_anSkillPage[static_cast<std::size_t>(slot)] < 0)
        m_anSkillPage[static_cast<std::size_t>(slot)] = battle::pageCount(n);
    const int page = skillPage(slot);
    PlayerV2* role = playerAt(slot);
    for (int i = 0; i < 5 && m_skillMenu; ++i) {
        auto* button = dynamic_cast<platform::MenuItem*>(m_skillMenu->getChildByTag(i));
        if (button == nullptr)
            continue;
        const int b = 101 + 10 * i;
        // Without a role, or past the last skill of the page, the index is negative and the button
        // is emptied, disabled and hidden.
        const int k = role ? battle::skillIndexOnPage(page, i, n) : -1;
        if (k < 0) {
            for (int tag = b; tag <= b + 2; ++tag)
                setLabel(button, tag, "");
            button->setEnabled(false);
            button->setVisible(false);
            continue;
        }
        const QbSkill& skill = *skills[static_cast<std::size_t>(k)];
        const auto [wordRow, wordColour] = kindWord(skill.m_nType);
        setLabel(button, b, skill.getName());
        setLabel(button, b + 1,
            QbFunc::formatChecked(QbFunc::getDataEnv(battle::kElementRow),
                { QbFunc::get5XingName(skill.m_nElement, false), QbFunc::getDataEnv(wordRow) }));
        if (platform::Label* label = labelOf(button, b + 1))
            label->setColor(m_traits.kindWordColoured ? wordColour : platform::Color3B::White);
        setLabel(button, b + 2,
            QbFunc::formatChecked(
                QbFunc::getDataEnv(battle::kPowerRow), { skill.m_nPower, skill.m_nMpCost }));
        setLabel(button, b + 3, skill.getComment());
        setLabel(button, b + 4,
            QbFunc::formatChecked(QbFunc::getDataEnv(battle::kSkillLevelRow), { role->getSkillLv(k) }));
        setLabel(button, b + 5,
            QbFunc::formatChecked(QbFunc::getDataEnv(battle::kUseCountRow), { role->getSkillCount(k) }));
        // A cost equal to the remaining magic points is still allowed: with 30 left, a skill
        // costing 30 can be pressed, while one costing 31 turns red and is disabled.
        const bool affordable = skill.m_nMpCost <= role->m_nMp;
        if (platform::Label* label = labelOf(button, b + 2))
            label->setColor(affordable ? kPowerColour : kRed);
        button->setEnabled(affordable);
        button->setVisible(true);
    }
    // The command menu is tested because this method also works without one.
    if (m_commandMenu) {
        if (auto* next = dynamic_cast<platform::MenuItem*>(m_commandMenu->getChildByTag(kTagNextPage))) {
            // Five skills fill the buttons exactly, so paging is enabled from the sixth skill on.
            next->setEnabled(n > 5);
            if (platform::Label* label = labelOf(next, kTagNextPageLabel))
                label->setColor(n > 5 ? platform::Color3B::White : kGrey);
        }
    }
}

// The button's tag is its position on the page, not a skill number, so it goes through the same
// page calculation that setSkillToBtn used to fill it. Presses outside the order phase are
// dropped; setAttackTarget ends that phase, so a second press during target choice changes
// nothing.
void QbPkCore::selectRoleTrick(platform::Ref* sender)
{
    auto* button = dynamic_cast<platform::Node*>(sender);
    const int slot = m_nPlayerNow;
    if (button == nullptr || playerAt(slot) == nullptr || !m_bOrderPhase)
        return;
    const int k = battle::skillIndexOnPage(
        skillPage(slot), button->getTag(), static_cast<int>(playerSkills(slot).size()));
    if (k < 0)
        return;
    // Must be stored before setAttackTarget, which works from the role's chosen skill.
    m_anPlayerSkill[static_cast<std::size_t>(slot)] = k;
    setAttackTarget();
    setOrderMsg(1);
    if (m_cancelMenu)
        m_cancelMenu->setVisible(true);
}

// A skill counts as usable when its cost does not exceed the role's magic points, the same test
// that enables its button. A role with no skills has none usable.
bool QbPkCore::hasUsableSkill(int slot) const
{
    const PlayerV2* role = playerAt(slot);
    if (role == nullptr)
        return false;
    for (const auto& skill : playerSkills(slot)) {
        if (skill->m_nMpCost <= role->m_nMp)
            return true;
    }
    return false;
}

// Finds the next living role after the given slot that can give an order; -1 as argument starts at
// the first slot, and -1 as result means nobody is left. It is more than a search: living roles
// passed over lose their stored skill, so a choice from an earlier turn cannot be used again.
int QbPkCore::nextOrderingRole(int after)
{
    for (int slot = std::max(after + 1, 0); slot < kPlayerSlots; ++slot) {
        if (!isPlayerAlive(slot))
            continue;
        if (hasUsableSkill(slot))
            return slot;
        // A role that can use no skill sits this turn out.
        m_anPlayerSkill[static_cast<std::size_t>(slot)] = -1;
    }
    return -1;
}

// When no player role can act, the order phase is skipped and the fight starts right away, so the
// enemies still get their turn.
void QbPkCore::beginOrders()
{
    m_nPlayerNow = nextOrderingRole(-1);
    if (m_nPlayerNow < 0) {
        finishOrders();
        return;
    }
    setSkillToBtn();
    setOrderMsg(0);
    showSkillBtn(true, false);
}

void QbPkCore::finishOrders()
{
    if (m_cancelMenu)
        m_cancelMenu->setVisible(false);
    if (m_pointBig)
        m_pointBig->setVisible(false);
    showOrderSprite(false);
    // Enemy skills are chosen before startFight because the fight order adds each chosen skill's
    // speed.
    setEnemyAttackSkill();
    startFight();
}

void QbPkCore::menuRestartOrders()
{
    cancelTrick(true);
}

// Steps back in the order phase. During target choice the same role returns to its skills; during
// skill choice the previous able role gets its turn again; toFirst jumps to the first able role in
// either case.
void QbPkCore::cancelTrick(bool toFirst)
{
    // Read before the marks are switched off in the next step, since afterwards the two phases
    // could no longer be told apart.
    const bool choosingTarget = m_targetMenu && m_targetMenu->isVisible();
    setAttackTargetShow(false);
    if (toFirst || !choosingTarget) {
        int slot = -1;
        if (!toFirst && m_nPlayerNow > 0) {
            // Stops at the nearest lower slot that can act. If roles 0 and 2 are able and role 1
            // is not, stepping back from 2 leads to 0.
            for (int lower = m_nPlayerNow - 1; lower >= 0 && slot < 0; --lower) {
                if (isPlayerAlive(lower) && hasUsableSkill(lower))
                    slot = lower;
            }
        }
        // Reached when restarting or when no earlier role can act; then the first able role is
        // taken, which may be the current one.
        if (slot < 0)
            slot = nextOrderingRole(-1);
        if (slot < 0)
            return;
        m_nPlayerNow = slot;
        setSkillToBtn();
    }
    setOrderMsg(0);
    showSkillBtn(true, false);
}

void QbPkCore::menuNextPage()
{
    const int slot = m_nPlayerNow;
    // The slot is checked before it indexes m_anSkillPage.
    if (slot < 0 || slot >= kPlayerSlots)
        return;
    const int n = static_cast<int>(playerSkills(slot).size());
    if (battle::pageCount(n) == 1)
        return;
    m_anSkillPage[static_cast<std::size_t>(slot)] = battle::nextPage(skillPage(slot), n);
    setSkillToBtn();
}

void QbPkCore::menuExplain()
{
    // Ending the order phase makes selectRoleTrick ignore presses while the explanation is open.
    m_bOrderPhase = false;
    setAllMenuVisible(false);
    QbFunc::hideAdBanner();
    PopMsgLayer* popup = centredPopup("popbackbig.png", platform::Color3B::White);
    if (popup == nullptr)
        return;
    popup->setBtnBottom(3);
    popup->setBtnTextAdjust(-4);
    popup->setUseXml(true);
    popup->setLineSpace(10);
    popup->setContentText("", 24, 35, 76, 35);
    popup->addMsg(QbMsg::kKindButton, 3.0f, 0, QbFunc::getDataEnv(kExplainRow).c_str());
    popup->setShowSpeed(1);
    // The button's callback brings back the skill and info buttons, so the popup must have it
    // before it is shown.
    popup->setCallbackFunc(this, &QbPkCore::popButtonCallback2);
    popup->addButton("btn_guajian_66_86.png", "btn_guajian_p_66_86.png",
        QbFunc::getDataEnv(TextRow::kOk).c_str(), 0, { 10, 76, 67 });
    popup->setTyping(false, false, 0);
    addChild(popup, 20);
}

void QbPkCore::popButtonCallback2(platform::Node*)
{
    m_nSheetClosedFrame = platform::Director::getInstance()->getTotalFrames();
    m_bDetailOpen = false;
    showSkillBtn(true, false);
    showInfoButtons(true);
}

// The marks are created once, one per enemy slot, and a second call changes nothing. All start
// hidden: setAttackTarget reveals those of living enemies.
void QbPkCore::createTargetMenu()
{
    if (m_targetMenu)
        return;
    m_targetMenu = platform::Menu::create();
    for (int slot = 0; slot < enemySlots(); ++slot) {
        platform::MenuItemSprite* mark = screens::frameButton("targetmark.png", "targetmark_d.png",
            "targetmark_d.png", [this](platform::Ref* sender) { selectedAttackTarget(sender); });
        if (mark == nullptr)
            continue;
        // The slot is encoded in the tag; selectedAttackTarget subtracts the same base to get it
        // back.
        mark->setTag(kTagTargetMark + slot);
        mark->setAnchorPoint({ 0.5f, 1 });
        mark->setPosition(enemyPosition(slot));
        mark->setVisible(false);
        m_targetMenu->addChild(mark);
    }
    m_targetMenu->setPosition(0, 0);
    m_targetMenu->setVisible(false);
    addChild(m_targetMenu.get(), 20);
    resetTargetMenuPos();
}

// Moves the marks to where the living enemies now stand and hides every mark. Marks of other slots
// keep their old position.
void QbPkCore::resetTargetMenuPos()
{
    if (!m_targetMenu)
        return;
    for (int slot = 0; slot < enemySlots(); ++slot) {
        platform::Node* mark = m_targetMenu->getChildByTag(kTagTargetMark + slot);
        if (mark == nullptr)
            continue;
        if (PlayerV2* enemy = isEnemyAlive(slot) ? enemyAt(slot) : nullptr) {
            const platform::Rect box = enemy->getBoundingBox();
            const platform::Vec2 corner = enemy->getLeftBottomPos();
            mark->setAnchorPoint({ 0.5f, 1 });
            // The mark hangs from its top centre, 8 below the figure's upper edge: a corner at
            // (100, 50) with a box of 80 by 120 gives (140, 162).
            mark->setPosition(corner.x + box.size.width / 2, corner.y + box.size.height - 8);
        }
        mark->setVisible(false);
    }
}

void QbPkCore::createFuncMenu(float x)
{
    m_cancelMenu = platform::Menu::create();
    platform::MenuItemSprite* button
        = screens::frameButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png", "btn_jiaowen_d_64_32.png",
            [this](platform::Ref* sender) { selectedFuncBtn(sender); });
    if (button) {
        button->setTag(1);
        const platform::Size size = button->getContentSize();
        button->addChild(screens::makeLabel(QbFunc::getDataEnv(TextRow::kNo), QbFunc::getFFontSizeQB(20, 1),
            platform::Color3B::White, { 0.5f, 0.5f }, { size.width / 2, size.height / 2 + 2 }));
        button->setAnchorPoint({ 0, 1 });
        // The menu is placed at the top left corner, so this is 270 below the upper edge.
        button->setPosition(x, -270);
        m_cancelMenu->addChild(button);
    }
    m_cancelMenu->setPosition(QbFunc::leftTopDesion());
    m_cancelMenu->setVisible(false);
    addChild(m_cancelMenu.get(), 20);
}

// Shows a mark on each living enemy, with a picture that tells how strongly the chosen skill
// reaches that enemy's row, and then closes skill choice until a target is picked or the step is
// cancelled.
void QbPkCore::setAttackTarget()
{
    const int slot = m_nPlayerNow;
    const QbSkill* skill = chosenSkill(0, slot);
    if (skill == nullptr || !m_targetMenu)
        return;
    const int reach = getAttackAreaPower(slot, 0, -1);
    for (int target = 0; target < enemySlots(); ++target) {
        auto* mark
            = dynamic_cast<platform::MenuItemSprite*>(m_targetMenu->getChildByTag(kTagTargetMark + target));
        if (mark == nullptr)
            continue;
        if (!isEnemyAlive(target)) {
            mark->setVisible(false);
            continue;
        }
        // The reach packs two digits, tens for the front row and units for the back row. A reach
        // of 12 gives front enemies the picture for 1 and back enemies the one for 2; digits other
        // than 1 and 2 use the third picture.
        const int digit = battle::isBackRow(target) ? reach % 10 : reach / 10;
        const char* frame = digit == 1 ? "targetmark.png"
            : digit == 2               ? "targetmark_2.png"
                                       : "targetmark_4.png";
        // If the frame cannot be loaded, the mark keeps the picture it had.
        if (platform::Sprite* image = QbFunc::getSpriteFromSpriteFrameCache(frame))
            mark->setNormalImage(image);
        mark->setVisible(true);
    }
    setAttackTargetShow(true);
    m_bOrderPhase = false;
    setAllMenuVisible(false);
}

// Stores the target for the current role and passes the order on to the next able role; after the
// last one it closes the order phase. A press that arrives when the marks are no longer visible is
// ignored.
void QbPkCore::selectedAttackTarget(platform::Ref* sender)
{
    auto* mark = dynamic_cast<platform::Node*>(sender);
    const int slot = m_nPlayerNow;
    if (mark == nullptr || playerAt(slot) == nullptr || !m_targetMenu || !m_targetMenu->isVisible())
        return;
    const int target = mark->getTag() - kTagTargetMark;
    if (target < 0 || target >= enemySlots())
        return;
    setAttackTargetShow(false);
    // Only the slot is kept, so preHalfAttack checks again whether that enemy is alive when the
    // attack comes.
    m_anPlayerTarget[static_cast<std::size_t>(slot)] = target;
    const int next = nextOrderingRole(slot);
    if (next >= 0) {
        // The role must change before the three calls that follow, since the message and the
        // buttons are drawn for m_nPlayerNow.
        m_nPlayerNow = next;
        setOrderMsg(0);
        setSkillToBtn();
        showSkillBtn(true, false);
        return;
    }
    finishOrders();
}

void QbPkCore::selectedFuncBtn(platform::Ref* sender)
{
    auto* button = dynamic_cast<platform::Node*>(sender);
    if (button != nullptr && button->getTag() == 1)
        cancelTrick(false);
}

// Visits every slot without testing whether its enemy is alive.
void QbPkCore::setEnemyAttackSkill()
{
    for (int slot = 0; slot < enemySlots(); ++slot)
        setOneEnemyAttackSkill(slot);
}

int QbPkCore::getTargetByTactics(bool frontFirst) const
{
    return targetOfTactic(m_nEnemyTactic, frontFirst);
}

// Builds one value set per player slot and lets the tactic pick among them. Missing or fallen
// roles keep their default entry, so positions in the list still match slot numbers.
int QbPkCore::targetOfTactic(int tactic, bool frontFirst) const
{
    std::array<battle::TargetValues, kPlayerSlots> values {};
    for (int slot = 0; slot < kPlayerSlots; ++slot) {
        const PlayerV2* role = playerAt(slot);
        if (role == nullptr || role->m_nHp <= 0)
            continue;
        // Bound here because the array of eight numbers declared further down is also called
        // values and hides the outer list for the rest of the loop body.
        battle::TargetValues& v = values[static_cast<std::size_t>(slot)];
        v.alive = true;
        v.hp = role->m_nHp;
        // Attack, defence, far attack and defence, ce attack and defence, speed, luck.
        const std::array<int, 8> values = m_traits.tacticsOnBattleValues
            ? std::array<int, 8> { role->m_nBattleAttack, role->m_nBattleDefence, role->m_nBattleFarAttack,
                  role->m_nBattleFarDefence, role->m_nBattleCeAttack, role->m_nBattleCeDefence,
                  role->m_nBattleSpeed, role->m_nBattleLucky }
            : std::array<int, 8> { role->m_nAttack, role->m_nDefence, role->m_nFarAttack, role->m_nFarDefence,
                  role->m_nCeAttack, role->m_nCeDefence, role->m_nSpeed, role->m_nLucky };
        // The positions must match both lists above, the battle values and the plain ones: index
        // 3, for instance, is far defence in each. Reordering one list alone would silently swap
        // values for one setting of the trait.
        v.attack = values[0];
        v.defence = values[1];
        v.farAttack = values[2];
        v.farDefence = values[3];
        v.ceAttack = values[4];
        v.ceDefence = values[5];
        v.speed = values[6];
        v.luck = values[7];
    }
    return battle::targetByTactic(tactic, values, frontFirst, m_traits.tacticHpMax);
}

// Tells the player which role is to choose: a skill for kind 0, a target otherwise. It also moves
// the big mark to that role, so it has to follow any change of m_nPlayerNow.
void QbPkCore::setOrderMsg(int kind)
{
    PlayerV2* role = playerAt(m_nPlayerNow);
    if (role == nullptr)
        return;
    // Each message has two rows, the second for roles whose m_nKind is 4: skill choice uses 704 or
    // 705, target choice 706 or 707.
    const int row = (kind == 0 ? 704 : 706) + (role->m_nKind == 4 ? 1 : 0);
    if (m_orderLabel)
        m_orderLabel->setString(QbFunc::formatChecked(QbFunc::getShownRow(row), { role->getName() }));
    if (m_pointBig) {
        const platform::Vec2 corner = role->getLeftBottomPos();
        m_pointBig->setPosition(corner.x + 20, corner.y);
        m_pointBig->setVisible(true);
    }
    showOrderSprite(true);
}
