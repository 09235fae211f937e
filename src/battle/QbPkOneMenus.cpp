// The duel's input: command menu, paged skill buttons, the enemy's skill choice, greetings, the next pair
// and the role change.
#include "battle/BattleFigures.h"
#include "battle/BattleRows.h"
#include "battle/QbPkOne.h"
#include "core/CsvUtil.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "core/TextRows.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"
#include "platform/Director.h"
#include "platform/MenuItemSprite.h"
#include "screens/QbPropertyV2.h"
#include "screens/ScreenParts.h"

#include <cstdlib>

namespace {

// Turns the player's presses into the duel's next step: a skill press stores a skill index for
// both sides, then starts the exchange or first walks the two figures to their battle places.
// m_bMenuShown and m_bPanelOpen gate this input; opening the property sheet or the role panel
// clears the first and sets the second. createMenu, createBtn and initChangeRole build nodes that
// the other methods later find by tag, so both ends must use the same tag arithmetic. The skill
// buttons show m_aSkillPlayer through m_nSkillPage, so that array has to be refilled before
// setSkillToBtn after a change of fighter.
constexpr int kPanelTitleRow = 571;
constexpr int kPlaceNameRow = 354;

// A role figure's level stage for its portrait.
int portraitStage(int level)
{
    // Both bounds belong to the higher stage: level 29 gives 1, levels 30 and 49 give 2, level 50
    // gives 3.
    return level < 30 ? 1 : level < 50 ? 2 : 3;
}

} // namespace

// Builds the six commands from one table and leaves the menu hidden; setAllMenuVisible and
// showSkillBtn control it later.
void QbPkOne::createMenu()
{
    m_commandMenu = platform::Menu::create();
    struct Command {
        void (QbPkOne::*handler)(platform::Ref*);
        int row;
        platform::Color3B colour;
        platform::Vec2 offset;
    };
    // The order matters, because the loop picks out entries by position: index 2 is the paging
    // command and index 3 the surrender command. Moving a row means changing those tests too.
    const Command commands[] = {
        { &QbPkOne::menuCallback1, 8, { 102, 255, 255 }, { -34, 90 } },
        { &QbPkOne::menuCallback2, 103, { 153, 255, 153 }, { -86, 28 } },
        { &QbPkOne::menuCallback3, 11, { 255, 255, 255 }, { -86, 59 } },
        { &QbPkOne::menuCallback4, 12, { 255, 255, 102 }, { -34, 59 } },
        { &QbPkOne::menuCallback5, 7, { 204, 204, 255 }, { -34, 28 } },
        { &QbPkOne::menuCallback6, 522, { 255, 204, 204 }, { -86, 90 } },
    };
    // The offsets count from the right bottom corner and form a grid of two columns (-86 and -34)
    // and three rows (28, 59 and 90).
    const platform::Vec2 corner = QbFunc::rightBottomDesion();
    for (std::size_t i = 0; i < std::size(commands); ++i) {
        const Command& c = commands[i];
        // The paging command shows its normal picture when disabled.
        const char* disabled = i == 2 ? "btn5432.png" : "btn5432d.png";
        // The handler is copied into the lambda because the command table is local and is gone by
        // the time a press arrives.
        platform::MenuItemSprite* item = screens::frameButton("btn5432.png", "btn5432p.png", disabled,
            [this, handler = c.handler](platform::Ref* sender) { (this->*handler)(sender); });
        if (item == nullptr)
            continue;
        platform::Label* label = screens::makeLabel(
            QbFunc::getDataEnv(c.row), QbFunc::getFFontSizeQB(20, 1), c.colour, { 0.5f, 0.5f }, { 27, 15 });
        item->addChild(label, 2);
        item->setPosition(corner.x + c.offset.x, corner.y + c.offset.y);
        // setSkillToBtn finds the paging button and its label by these tags to grey them out when
        // there is a single page.
        if (i == 2) {
            item->setTag(kTagNextPage);
            label->setTag(kTagNextPageLabel);
        }
        // Surrender can be pressed only when m_nOnline is 1 or 3; in other modes the button is
        // shown disabled.
        if (i == 3)
            item->setEnabled(m_nOnline == 1 || m_nOnline == 3);
        m_commandMenu->addChild(item);
    }
    m_commandMenu->setPosition(0, 0);
    m_commandMenu->setVisible(false);
    addChild(m_commandMenu.get(), 9);
}

// Shared by both sheet commands. It does nothing without a figure, while the menu is closed or
// while another panel is open, so two panels can't be stacked.
void QbPkOne::openSheet(PlayerV2* figure)
{
    if (figure == nullptr || !m_bMenuShown || m_bPanelOpen)
        return;
    m_bMenuShown = false;
    setAllMenuVisible(false);
    QbPropertyV2* sheet = QbPropertyV2::create("mg002.png");
    // m_bPanelOpen hasn't been set yet at this point, so bringing the menu back is enough to undo
    // the steps above.
    if (sheet == nullptr) {
        showSkillBtn(true, false);
        return;
    }
    sheet->setAlignX(1);
    sheet->setAlignY(1);
    sheet->setFromFlag(-2);
    // The sheet reports back through popButtonCallback2, which clears m_bPanelOpen; without that
    // call the duel would go on ignoring skill presses.
    sheet->setCallbackFunc(this, &QbPkOne::popButtonCallback2);
    sheet->setRole(figure);
    m_bPanelOpen = true;
    addChild(sheet, 11);
}

void QbPkOne::menuCallback1(platform::Ref*)
{
    openSheet(m_pEnemy.get());
}

void QbPkOne::menuCallback6(platform::Ref*)
{
    openSheet(m_pPlayer.get());
}

// Ends what openSheet began: the panel flag is dropped first, then the menu reopens with the skill
// buttons checked against the current MP.
void QbPkOne::popButtonCallback2(platform::Node*)
{
    m_nSheetClosedFrame = platform::Director::getInstance()->getTotalFrames();
    m_bPanelOpen = false;
    showSkillBtn(true, false);
}

void QbPkOne::menuCallback2(platform::Ref*)
{
    toChangePlayer();
}

// Swaps the command menu and profiles for the role panel. m_bPanelOpen must be true here, since
// both of the panel's callbacks ignore presses without it; each of them clears it again.
void QbPkOne::toChangePlayer()
{
    if (!m_bMenuShown || m_bPanelOpen)
        return;
    m_bPanelOpen = true;
    m_bMenuShown = false;
    setAllMenuVisible(false);
    setProfileVisible(false);
    setChangeRoleVisible(true);
}

void QbPkOne::menuCallback3(platform::Ref*)
{
    const int skills = static_cast<int>(m_aSkillPlayer.size());
    if (battle::pageCount(skills) <= 1)
        return;
    // Only the page number changes here; setSkillToBtn then rewrites the same five buttons with
    // the skills of that page.
    m_nSkillPage = battle::nextPage(m_nSkillPage, skills);
    setSkillToBtn();
}

void QbPkOne::menuCallback4(platform::Ref*)
{
    toSurrend();
}

void QbPkOne::menuCallback5(platform::Ref*)
{
    keyBackClicked();
}

void QbPkOne::createBtn()
{
    createSkillPanel(5);
    const platform::Vec2 corner = QbFunc::leftBottomDesion();

    const float size = QbFunc::getFFontSizeQB(23, 1);
    float x = 0;
    // Places and labels one skill button. It captures x and size by reference, so it has to run
    // before createBtn returns, and button 0 must come first because that call sets the starting
    // x.
    auto decorate = [&](platform::MenuItemSprite& item, int i) {
        const platform::Size box = item.getContentSize();
        const int w = static_cast<int>(box.width);
        const int h = static_cast<int>(box.height);
        if (i == 0)
            x = static_cast<float>(7 + w / 2);
        item.setPosition(corner.x + x, corner.y + static_cast<float>(h / 2 + 7));
        // x moves on by the button's width, rounded down to even, plus a gap of 4. With a width of
        // 100 the first centre is at 57 and the second at 161, both counted from the corner.
        x += static_cast<float>((w / 2) * 2 + 4);
        struct Line {
            platform::Color3B colour;
            platform::Vec2 anchor, position;
            platform::TextHAlignment align;
            bool wide;
        };
        const float fw = static_cast<float>(w);
        const float fh = static_cast<float>(h);
        // The order of these lines is the order of the texts in setSkillToBtn: name, element and
        // type, power and cost, comment, skill level, use count.
        const Line lines[] = {
            { { 255, 255, 0 }, { 0.5f, 0.5f }, { fw / 2, fh / 2 + 18 }, platform::TextHAlignment::Center,
                false },
            { platform::Color3B::White, { 0, 1 }, { 0, fh / 2 + 3 }, platform::TextHAlignment::Center, true },
            { { 255, 204, 204 }, { 0, 1 }, { 0, fh / 2 - 15 }, platform::TextHAlignment::Center, true },
            { { 255, 204, 102 }, { 0, 1 }, { 0, fh / 2 - 33 }, platform::TextHAlignment::Center, true },
            { { 255, 255, 204 }, { 0, 1 }, { 4, fh - 4 }, platform::TextHAlignment::Left, true },
            { { 51, 255, 153 }, { 1, 1 }, { fw - 4, fh - 4 }, platform::TextHAlignment::Right, true },
        };
        for (int k = 0; k < 6; ++k) {
            const Line& line = lines[k];
            platform::Label* label
                = screens::makeLabel("", k == 0 ? size : size - 7, line.colour, line.anchor, line.position);
            // The wide lines get the full button width so that their alignment works against the
            // button's edges; the name is centred by its anchor alone.
            if (line.wide) {
                label->setDimensions(fw, 0);
                label->setAlignment(line.align, platform::TextVAlignment::Top);
            }
            // Each button has its own block of ten tags: button 0 uses 101 to 106, button 1 uses
            // 111 to 116. setSkillToBtn repeats this formula to find the labels.
            label->setTag(10 * i + 101 + k);
            item.addChild(label, 2);
        }
    };
    createSkillButtons(
        7, [this](platform::Ref* sender) { buttonCallback(sender); }, decorate);
    setSkillToBtn();
}

// Refills the five buttons from the current page and then updates the paging command. Call it
// whenever the page or m_aSkillPlayer changes, as showSkillBtn doesn't rewrite texts or show
// hidden buttons.
void QbPkOne::setSkillToBtn()
{
    const int skills = static_cast<int>(m_aSkillPlayer.size());
    const int pages = battle::pageCount(skills);
    // A fresh fighter shows its last page first.
    if (m_nSkillPage < 0 || m_nSkillPage > pages)
        m_nSkillPage = pages;
    for (int i = 0; i < 5 && m_skillMenu; ++i) {
        auto* item = dynamic_cast<platform::MenuItem*>(m_skillMenu->getChildByTag(i));
        if (item == nullptr)
            continue;
        auto label = [item, i](int k) {
            return dynamic_cast<platform::Label*>(item->getChildByTag(10 * i + 101 + k));
        };
        // A negative index means that this slot has no skill on the page.
        const int index = battle::skillIndexOnPage(m_nSkillPage, i, skills);
        if (index < 0 || !m_pPlayer) {
            // Clearing three of the six texts is enough, because the button is hidden below and
            // all six are rewritten before it is shown again.
            for (int k = 0; k < 3; ++k) {
                if (platform::Label* l = label(k))
                    l->setString("");
            }
            item->setEnabled(false);
            item->setVisible(false);
            continue;
        }
        const QbSkill& skill = *m_aSkillPlayer[static_cast<std::size_t>(index)];
        // Row 67 with the green colour is the default for types not tested below. Types 1 and 6
        // share row 64, and type 3 changes the row but keeps the green.
        int typeRow = 67;
        platform::Color3B typeColour { 153, 255, 153 };
        if (skill.m_nType == 1 || skill.m_nType == 6) {
            typeRow = 64;
            typeColour = platform::Color3B::White;
        } else if (skill.m_nType == 2) {
            typeRow = 65;
            typeColour = { 102, 255, 255 };
        } else if (skill.m_nType == 3) {
            typeRow = 66;
        }
        // Entry k goes to the label with tag offset k, so this list and the label table in
        // createBtn must keep the same order and length. Level and use count are asked for with
        // the same index that picks the skill.
        const std::string texts[] = {
            skill.getName(),
            QbFunc::formatChecked(QbFunc::getDataEnv(battle::kElementRow),
                { QbFunc::get5XingName(skill.m_nElement, false), QbFunc::getDataEnv(typeRow) }),
            QbFunc::formatChecked(QbFunc::getDataEnv(battle::kPowerRow), { skill.m_nPower, skill.m_nMpCost }),
            skill.getComment(),
            QbFunc::formatChecked(
                QbFunc::getDataEnv(battle::kSkillLevelRow), { m_pPlayer->getSkillLv(index) }),
            QbFunc::formatChecked(
                QbFunc::getDataEnv(battle::kUseCountRow), { m_pPlayer->getSkillCount(index) }),
        };
        for (int k = 0; k < 6; ++k) {
            if (platform::Label* l = label(k))
                l->setString(QbFunc::shownText(texts[k]));
        }
        if (platform::Label* l = label(1))
            l->setColor(typeColour);
        // MP equal to the cost is enough: with 10 MP a skill costing 10 can be pressed and one
        // costing 11 is shown but disabled.
        item->setEnabled(m_pPlayer->m_nMp >= skill.m_nMpCost);
        item->setVisible(true);
    }
    // Allows a call before createMenu has run; the paging button is then left for a later call to
    // update.
    if (!m_commandMenu)
        return;
    if (auto* paging = dynamic_cast<platform::MenuItem*>(m_commandMenu->getChildByTag(kTagNextPage))) {
        // Five is the number of skill buttons per page, so 5 skills leave paging off and 6 turn it
        // on.
        const bool more = skills > 5;
        paging->setEnabled(more);
        if (auto* label = dynamic_cast<platform::Label*>(paging->getChildByTag(kTagNextPageLabel)))
            label->setColor(more ? platform::Color3B::White : platform::Color3B { 102, 102, 102 });
    }
}

// Opens or closes the menu for input. On opening it checks each skill's cost again, since the MP
// may have changed since the texts were written. The second argument is not used.
void QbPkOne::showSkillBtn(bool show, bool)
{
    // buttonCallback, openSheet and toChangePlayer all test this flag, so it decides whether a
    // press counts, not just whether the buttons can be seen.
    m_bMenuShown = show;
    if (show) {
        const int skills = static_cast<int>(m_aSkillPlayer.size());
        for (int i = 0; i < 5 && m_skillMenu; ++i) {
            auto* item = dynamic_cast<platform::MenuItem*>(m_skillMenu->getChildByTag(i));
            if (item == nullptr)
                continue;
            const int index = battle::skillIndexOnPage(m_nSkillPage, i, skills);
            if (index >= 0 && m_pPlayer) {
                item->setEnabled(
                    m_pPlayer->m_nMp >= m_aSkillPlayer[static_cast<std::size_t>(index)]->m_nMpCost);
            } else {
                item->setEnabled(false);
                item->setVisible(false);
            }
        }
    }
    setAllMenuVisible(show);
}

// Takes the player's choice for the round and lets the enemy choose in answer.
void QbPkOne::buttonCallback(platform::Ref* sender)
{
    auto* item = dynamic_cast<platform::Node*>(sender);
    // Presses count only while the duel waits for the player's choice.
    if (item == nullptr || !m_bMenuShown || m_bPanelOpen || m_bExitAsked || m_bDecided || !m_pPlayer
        || !m_pEnemy)
        return;
    // The button's tag is its slot from 0 to 4, which means a skill only together with the current
    // page.
    const int index
        = battle::skillIndexOnPage(m_nSkillPage, item->getTag(), static_cast<int>(m_aSkillPlayer.size()));
    // The cost is tested again here, so an accepted press doesn't depend on the button's enabled
    // state being up to date.
    if (index < 0 || m_pPlayer->m_nMp < m_aSkillPlayer[static_cast<std::size_t>(index)]->m_nMpCost)
        return;
    m_nBattleState = 14;
    // Closing the menu before anything else starts makes a second press in the same round fall out
    // at the guard above.
    m_bMenuShown = false;
    setAllMenuVisible(false);
    m_nPlayerSkill = index;
    // getEnemyAttackSkill reads the old m_nEnemySkill while it chooses, so the field holds the
    // previous choice until this assignment.
    m_nEnemySkill = getEnemyAttackSkill();
    // Once the figures have been sent to their battle places, later rounds go straight to the
    // exchange.
    if (m_bInBattlePos) {
        preAttack1();
        return;
    }
    // First exchange only: both figures get a script of a walk and a turn. Both scripts are
    // complete and tagged before either one is started.
    setActionStartInSameTime(2);
    m_bInBattlePos = true;
    using battle::scriptKind;
    using battle::ScriptStep;
    m_pEnemy->addCombiAction(
        scriptKind(ScriptStep::Walk), static_cast<int>(m_aPos[4].x), static_cast<int>(m_aPos[4].y), 0);
    m_pEnemy->addCombiAction(scriptKind(ScriptStep::Face), RoleV2::kDirLeft, 0, 0);
    m_pEnemy->setCombiTag(battle::stepTag(battle::FigureStep::EnemyToBattlePos));
    m_pPlayer->addCombiAction(
        scriptKind(ScriptStep::Walk), static_cast<int>(m_aPos[1].x), static_cast<int>(m_aPos[1].y), 0);
    m_pPlayer->addCombiAction(scriptKind(ScriptStep::Face), RoleV2::kDirRight, 0, 0);
    m_pPlayer->setCombiTag(battle::stepTag(battle::FigureStep::PlayerToBattlePos));
    m_pEnemy->startCombiAction();
    m_pPlayer->startCombiAction();
}

// An enemy with its own skill order follows that list; one without it uses the order of its skill
// array.
int QbPkOne::getEnemyAttackSkill()
{
    return enemySkillOrder(m_nEnemyIndex).empty() ? getEnemyAttackSkillByCsvOrder()
                                                  : getEnemyAttackSkillByListOrder(2);
}

int QbPkOne::getEnemyAttackSkillByCsvOrder()
{
    if (!m_pEnemy)
        return 0;
    // Costs are gathered in the order of m_aSkillEnemy, so the result can serve as an index into
    // that array.
    std::vector<int> costs;
    for (const auto& skill : m_aSkillEnemy)
        costs.push_back(skill->m_nMpCost);
    return battle::skillByCsvOrder(costs, m_pEnemy->m_nMp, m_nEnemySkill);
}

int QbPkOne::getEnemyAttackSkillByListOrder(int mode)
{
    if (!m_pEnemy)
        return 0;
    // The two lists run in parallel: entry i of both belongs to skill i of m_aSkillEnemy. Skipping
    // a skill in one of them would shift the result.
    std::vector<int> costs;
    std::vector<int> orders;
    for (const auto& skill : m_aSkillEnemy) {
        costs.push_back(skill->m_nMpCost);
        orders.push_back(skill->m_nOrder);
    }
    return battle::skillByListOrder(
        orders, costs, m_pEnemy->m_nMp, enemySkillOrder(m_nEnemyIndex), m_nEnemySkillOrder, mode);
}

// Prepares the greetings of both current fighters but shows neither; say does that. It reads
// m_pPlayer and m_nEnemyIndex, so a change of fighter must be stored before this is called.
void QbPkOne::setHelloMsg()
{
    if (m_pPlayer) {
        if (m_pPlayer->m_nID == 1) {
            m_sPlayerTalk = QbFunc::getShownRow(battle::kMainRoleHelloRow);
        } else {
            const int language = QbFunc::getGInt(IntSlot::Language);
            // Language 1 reads column 43, language 2 column 45 and any other value column 47.
            const int column = language == 1 ? 43 : language == 2 ? 45 : 47;
            CsvUtil* csv = QbFunc::getCsv();
            m_sPlayerTalk = QbFunc::shownText(
                csv ? csv->get(m_pPlayer->m_nOldID, column, QbFunc::getEnvFileName(2)) : "");
        }
    }
    // With an index outside the places, m_sEnemyTalk keeps its previous text.
    if (m_nEnemyIndex >= 0 && m_nEnemyIndex < kPlaces)
        m_sEnemyTalk = m_aEnemyHello[static_cast<std::size_t>(m_nEnemyIndex)];
}

void QbPkOne::setGoodByeMsg()
{
    // The remainder plus one gives rows 1 to 9; a random 17 leaves 8 and picks row 9. Both
    // farewells come from that one row, so they stay a pair.
    const int row = std::rand() % 9 + 1;
    CsvUtil* csv = QbFunc::getCsv();
    const std::string file = QbFunc::getEnvFileName(5);
    m_sPlayerTalk = csv ? csv->get(row, 1, file) : "";
    m_sEnemyTalk = csv ? csv->get(row, 2, file) : "";
}

// Decides what follows once a pair is finished: the end of the battle, the next enemy or the next
// living player. It does nothing when the duel is already decided or a fighter is missing.
void QbPkOne::setNewPk()
{
    if (m_bDecided || !m_pPlayer || !m_pEnemy)
        return;
    const int living = firstLivingPlayer();
    switch (battle::nextPair(m_nPairResult, m_nEnemyIndex, m_nEnemyNum, m_nTurn, living)) {
    case battle::NextPair::Won:
        // endBattle comes after the result is stored: 0 when the player's side has won, 2 when it
        // has lost.
        m_nBattleResult = 0;
        endBattle();
        break;
    case battle::NextPair::Lost:
        m_nBattleResult = 2;
        endBattle();
        break;
    case battle::NextPair::NextEnemy: {
        PlayerV2* next = enemyAt(m_nEnemyIndex + 1);
        // If no figure stands at the next enemy place, the battle counts as won.
        if (next == nullptr) {
            m_nBattleResult = 0;
            endBattle();
            break;
        }
        setProfileVisible(false);
        // The beaten enemy must be hidden while m_pEnemy still points to it, as the pointer is
        // replaced a few lines below.
        m_pEnemy->setVisible(false);
        // The index has to move before setHelloMsg, which uses it to pick the new enemy's
        // greeting.
        ++m_nEnemyIndex;
        next->setPosition(m_aPos[3]);
        next->setVisible(true);
        m_pEnemy = next;
        // The skill array and the profile are rebuilt only after m_pEnemy holds the new figure.
        initSkillArrayEnemy();
        updateProfileAll(1);
        setHelloMsg();
        m_nBattleState = 23;
        say(m_pEnemy.get(), m_sEnemyTalk);
        break;
    }
    case battle::NextPair::NextPlayer:
        m_nNextPlayerIndex = living;
        m_pPlayer->setVisible(false);
        m_nPlayerIndex = living;
        m_pPlayer = playerAt(living);
        m_pPlayer->setPosition(m_aPos[0]);
        m_pPlayer->setVisible(true);
        initSkillArrayPlayer();
        // A page of -1 makes setSkillToBtn choose the new fighter's last page; the skill array is
        // refilled first because the page count comes from it.
        m_nSkillPage = -1;
        setSkillToBtn();
        updateProfileAll(0);
        setHelloMsg();
        m_nBattleState = 23;
        say(m_pPlayer.get(), m_sPlayerTalk);
        break;
    case battle::NextPair::None:
        break;
    }
}

// Walks a newly entered figure from its entry place to its battle place; any side other than 0
// means the enemy. Battle places are m_aPos[1] for the player and m_aPos[4] for the enemy.
void QbPkOne::moveToBattlePos(int place, int side)
{
    PlayerV2* figure = side != 0 ? enemyAt(place) : playerAt(place);
    // An enemy walks in whenever it exists. A player figure stays put only in turn 1 with
    // m_bInBattlePos still false; buttonCallback walks it forward later, together with the enemy.
    if (figure != nullptr && (side != 0 || m_nTurn != 1 || m_bInBattlePos)) {
        battle::walkAndFace(*figure, m_aPos[side != 0 ? 4 : 1],
            side != 0 ? RoleV2::kDirLeft : RoleV2::kDirRight,
            side != 0 ? battle::FigureStep::EnemyWalkIn : battle::FigureStep::PlayerWalkIn);
        return;
    }
    // Brought in before the first exchange: it stays at the entry place.
    changeRoleEnding(side != 0 ? 1 : 0);
}

// Sends the leaving player figure back to its entry place. In turn 1, before the first exchange,
// it is still standing there, so the farewell follows at once without a walk.
void QbPkOne::moveToFirstPos(int place)
{
    PlayerV2* figure = playerAt(place);
    if (figure != nullptr && (m_nTurn != 1 || m_bInBattlePos)) {
        battle::walkAndFace(*figure, m_aPos[0], RoleV2::kDirRight, battle::FigureStep::WalkOff);
        return;
    }
    sayGoodBye();
}

void QbPkOne::initMsg()
{
    setHelloMsg();
    m_sTurnFormat = QbFunc::getDataEnv(battle::kTurnFormatRow);
}

// Refreshes both greetings but speaks only the one for the given side. The first argument is not
// used.
void QbPkOne::sayHello(int, int side)
{
    setHelloMsg();
    m_nBattleState = 23;
    if (side != 0)
        say(m_pEnemy.get(), m_sEnemyTalk);
    else
        say(m_pPlayer.get(), m_sPlayerTalk);
}

void QbPkOne::sayGoodBye(int)
{
    sayGoodBye();
}

// Starts the leaving half of a role change, in the same way as a choice in the role panel does.
void QbPkOne::changePlayer()
{
    moveToFirstPos(m_nPlayerIndex);
}

void QbPkOne::roleGetOut(int place, int side)
{
    if (PlayerV2* figure = side != 0 ? enemyAt(place) : playerAt(place))
        figure->setVisible(false);
}

// Entry places are m_aPos[0] for the player and m_aPos[3] for the enemy. The position is set
// before the figure is shown, so it doesn't appear at its old place.
void QbPkOne::roleGetIn(int place, int side)
{
    if (PlayerV2* figure = side != 0 ? enemyAt(place) : playerAt(place)) {
        figure->setPosition(m_aPos[side != 0 ? 3 : 0]);
        figure->setVisible(true);
    }
}

// Closes the menu and lets the leaving player figure speak. setGoodByeMsg must come first because
// it fills the text passed to say.
void QbPkOne::sayGoodBye()
{
    setGoodByeMsg();
    m_bMenuShown = false;
    setAllMenuVisible(false);
    m_nBattleState = 19;
    say(m_pPlayer.get(), m_sPlayerTalk);
}

// Builds the role panel once, closed and without figure details; setChangeRoleList fills those in
// at each opening.
void QbPkOne::initChangeRole()
{
    platform::Texture* texture = platform::Texture::create();
    // If the picture can't be loaded, an empty sprite takes its place, so the title and the menu
    // still have a parent.
    m_pSpriteChangeRole = texture && QbFunc::getTextureFromFile(texture, "mg011.png")
        ? platform::Sprite::createWithTexture(texture)
        : platform::Sprite::create();
    m_pSpriteChangeRole->setPosition(QbFunc::getCenterDesion());
    addChild(m_pSpriteChangeRole.get(), 27);
    const platform::Size panel = m_pSpriteChangeRole->getContentSize();
    const float size = QbFunc::getFFontSizeQB(24, 1);
    m_pSpriteChangeRole->addChild(screens::makeLabel(QbFunc::getDataEnv(kPanelTitleRow), size,
                                      { 102, 204, 255 }, { 0, 1 }, { 10, panel.height - 10 }),
        2);
    m_pMenuChangeRole = platform::Menu::create();
    float t = 13;
    for (int place = 0; place < kPlaces; ++place) {
        platform::MenuItemSprite* button = screens::frameButton("rolelongbtn.png", "rolelongbtnp.png",
            "rolelongbtnd.png", [this](platform::Ref* sender) { btnChangeRoleListCallback(sender); });
        if (button == nullptr)
            continue;
        // The place is stored in the tag, and btnChangeRoleListCallback subtracts kTagRoleButton
        // to get it back.
        button->setTag(kTagRoleButton + place);
        const platform::Size box = button->getContentSize();
        const int w = static_cast<int>(box.width);
        const int h = static_cast<int>(box.height);
        button->setPosition(t + static_cast<float>(w / 2), panel.height - 75 - static_cast<float>(h / 2));
        // t holds the left edge of the next button. With a width of 90 the centres fall at 58 and
        // 151. A button that could not be made is skipped before this line and leaves no gap.
        t += static_cast<float>((w / 2) * 2 + 3);
        button->addChild(screens::makeLabel(QbFunc::getDataEnv(kPlaceNameRow + place), size, { 4, 91, 91 },
            { 0.5f, 0 }, { box.width / 2, box.height + 6 }));
        m_pMenuChangeRole->addChild(button);
    }
    platform::MenuItemSprite* cancel = screens::frameButton("btn_jiaowen_64_32.png", "btn_jiaowen_64_32.png",
        "btn_jiaowen_64_32.png", [this](platform::Ref* sender) { btnChangeRoleCancelCallback(sender); });
    if (cancel != nullptr) {
        cancel->setTag(kTagRoleCancel);
        const platform::Size box = cancel->getContentSize();
        cancel->addChild(screens::makeLabel(QbFunc::getDataEnv(TextRow::kOk), size - 4,
            platform::Color3B::White, { 0.5f, 0.5f }, { box.width / 2, box.height / 2 + 4 }));
        // With the anchor at its right bottom corner, the button ends 20 short of the panel's
        // right edge whatever its width.
        cancel->setAnchorPoint({ 1, 0 });
        cancel->setPosition(panel.width - 20, 8);
        m_pMenuChangeRole->addChild(cancel);
    }
    m_pMenuChangeRole->setPosition(0, 0);
    // Menu and panel both start switched off; setChangeRoleVisible changes the two together.
    m_pMenuChangeRole->setEnabled(false);
    m_pSpriteChangeRole->addChild(m_pMenuChangeRole.get(), 8);
    m_pSpriteChangeRole->setVisible(false);
}

// Fills each place button with its figure's current values and decides which ones can be chosen.
void QbPkOne::setChangeRoleList()
{
    const float f = QbFunc::getFFontSizeQB(15, 1);
    for (int place = 0; place < kPlaces; ++place) {
        auto* button
            = dynamic_cast<platform::MenuItem*>(m_pMenuChangeRole->getChildByTag(kTagRoleButton + place));
        if (button == nullptr)
            continue;
        // The details from the last opening are removed first, otherwise new labels would be drawn
        // over the old ones. This range must cover every tag added below.
        for (int tag = 9901; tag <= 9906; ++tag) {
            if (platform::Node* old = button->getChildByTag(tag))
                old->removeFromParent();
        }
        PlayerV2* figure = playerAt(place);
        const bool occupied = figure != nullptr && figure->m_nID != 0;
        // The fighter now in the duel and figures without HP are described but can't be chosen.
        // Testing occupied first keeps the HP from being read through a null figure.
        button->setEnabled(occupied && place != m_nPlayerIndex && figure->m_nHp > 0);
        if (!occupied)
            continue;
        const platform::Size box = button->getContentSize();
        const float w = box.width;
        const float h = box.height;
        // The name holds the figure's picture number and its level stage: picture 7 at level 30
        // gives hd0702_01.png. If no such frame is found, the texts are still added.
        if (platform::Sprite* portrait = QbFunc::getSpriteFromSpriteFrameCache(
                QbFunc::QbFormat("hd%02d%02d_01.png", figure->m_nBmp, portraitStage(figure->m_nLevel))
                    .c_str())) {
            portrait->setAnchorPoint({ 0.5f, 1 });
            portrait->setPosition(w / 2, h - 25);
            portrait->setScale(0.75f);
            button->addChild(portrait, 2, 9901);
        }
        struct Line {
            int tag;
            std::string text;
            float size;
            platform::Color3B colour;
            platform::Vec2 anchor, position;
        };
        const Line lines[] = {
            { 9902, figure->getName(), f + 4, { 153, 255, 255 }, { 0, 1 }, { 5, h - 3 } },
            { 9903,
                QbFunc::formatChecked(QbFunc::getDataEnv(101),
                    { figure->m_nLevel, QbFunc::getDataEnv(1171 + figure->m_nKind % 10) }),
                f, platform::Color3B::White, { 1, 0 }, { w - 3, 5 } },
            { 9904, QbFunc::QbFormat("M%d/%d", figure->m_nMp, figure->m_nMaxMp), f, platform::Color3B::White,
                { 0, 0 }, { 5, 5 } },
            { 9905, QbFunc::QbFormat("H%d/%d", figure->m_nHp, figure->m_nMaxHp), f, platform::Color3B::White,
                { 0, 0 }, { 5, 20 } },
            { 9906, QbFunc::formatChecked(QbFunc::getDataEnv(1232), { figure->getRegDate() }), f - 1,
                { 204, 255, 153 }, { 0, 0 }, { 5, 36 } },
        };
        for (const Line& line : lines)
            button->addChild(
                screens::makeLabel(line.text, line.size, line.colour, line.anchor, line.position), 3,
                line.tag);
    }
}

// The list is rebuilt before the panel is shown, so HP, MP and the selectable places match the
// moment of opening.
void QbPkOne::setChangeRoleVisible(bool visible)
{
    if (visible)
        setChangeRoleList();
    m_pMenuChangeRole->setEnabled(visible);
    m_pSpriteChangeRole->setVisible(visible);
}

// Accepts the chosen replacement. The place is checked again by the same rules that enable the
// buttons in setChangeRoleList.
void QbPkOne::btnChangeRoleListCallback(platform::Ref* sender)
{
    auto* button = dynamic_cast<platform::Node*>(sender);
    if (button == nullptr || !m_bPanelOpen)
        return;
    const int place = button->getTag() - kTagRoleButton;
    PlayerV2* figure = playerAt(place);
    if (figure == nullptr || figure->m_nID == 0 || figure->m_nHp <= 0 || place == m_nPlayerIndex)
        return;
    // Clearing the flag makes further presses in the panel fail the guard above. The command menu
    // stays closed, because the role change goes on from here.
    m_bPanelOpen = false;
    // The next place must be stored before moveToFirstPos, which can go straight on to the
    // farewell. m_nPlayerIndex still names the leaving figure and is needed for its walk.
    m_nNextPlayerIndex = place;
    setChangeRoleVisible(false);
    moveToFirstPos(m_nPlayerIndex);
}

// Undoes toChangePlayer: the panel closes, the profiles return and the menu takes input again,
// with no turn spent and the same fighter in place.
void QbPkOne::btnChangeRoleCancelCallback(platform::Ref* sender)
{
    auto* button = dynamic_cast<platform::Node*>(sender);
    if (button == nullptr || button->getTag() != kTagRoleCancel || !m_bPanelOpen)
        return;
    setChangeRoleVisible(false);
    m_bPanelOpen = false;
    setProfileVisible(true);
    showSkillBtn(true, false);
}
