// The battle core's life: creation, entry, the per-frame state machine, continuation, the leave question, the
// end.
#include "battle/QbPkCore.h"

#include "battle/BattlePopups.h"
#include "battle/BattleRows.h"
#include "core/PopMsgLayer.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/QbHomeNotice.h"
#include "core/Saturate.h"
#include "core/Slots.h"
#include "core/TextRows.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"
#include "screens/ScreenParts.h"

// Runs a turn-based battle from set-up to its closing text by means of one integer state, which
// lives outside the object and is only pointed to here. On every frame gaming looks at the state
// and starts the step that is due: the intro, group displays, both greetings, the turn info, the
// orders. Once a blow has been shown, continueFight decides between the end, a further enemy team,
// the next fighter and a new turn. endBattle books wins or losses and has the subclass send its
// report, whose reply leads to showResult or showReportFailure.
QbPkCore::QbPkCore(int& state)
    : BattleLayer(130, 20, true)
    , m_state(&state)
{
}

// The state is not owned and outlives this object, so it goes back to 0; otherwise the next battle
// would find the old value.
QbPkCore::~QbPkCore()
{
    removePng();
    *m_state = 0;
    QbFunc::hideAdBanner();
}

bool QbPkCore::init()
{
    if (!initBattle())
        return false;
    m_bDetailOpen = false;
    // A virtual step: the subclass reads its values here, before the battle's counters are reset
    // below.
    initQunO();
    *m_state = 0;
    m_nPlayerNow = -1;
    m_nEnemyNow = -1;
    // -1 stands for undecided; continueFight later sets 0 for a win and 2 for a loss.
    m_nBattleResult = -1;
    m_bPlayerAttacks = true;
    m_nTurn = 0;
    initEff();
    finishInit(*m_state);
    return true;
}

void QbPkCore::onEnter()
{
    if (!enterOnce(QbFunc::getCenterDesion(), true))
        return;
    setScale(1.0f);
    initParts();
    m_bOrderPhase = false;
    setAllMenuVisible(false);
    startEntrance();

    // A side that cannot fight ends the battle at the first frame instead of waiting for ever.
    if (m_nPlayerNow < 0)
        refuse(TextRow::kNoLivingFighter);
    else if (isAllDeadEnemy())
        refuse(battle::kNoEnemyRow);
}

void QbPkCore::gaming()
{
    // While a refusal is running, the state machine stands still.
    if (runRefusal())
        return;
    // Most cases move the state on before they call their step. The next frame then does not start
    // the step again, and a step that sets the state itself keeps its value: 9 becomes 10, and
    // enemyHello may then make it 11.
    switch (*m_state) {
    case 7:
        *m_state = 1;
        showInfo(introText(), 0, 28);
        break;
    case 2:
        *m_state = 3;
        // With a group to show, the state rests at 3 until the display moves it on; without one, 4
        // follows at the next frame.
        if (findSpcGroupPlayer() > 0)
            showSpcGroup(0);
        else
            *m_state = 4;
        break;
    case 4: {
        // Wait until the figure is drawn; one whose sheet has no first frame never will be.
        PlayerV2* figure = playerAt(m_nPlayerNow);
        if (figure == nullptr || (figure->getBoundingBox().size.width <= 0 && figure->getWidthQB() > 0))
            break;
        *m_state = 8;
        createPlayerInfoMenu();
        createEnemyInfoMenu();
        QbFunc::playEff(19);
        // Can be -1 when nobody lives. playerAt then gives null, and the max keeps the greeting
        // array from being read at -1.
        const int speaker = findLastAlivePlayer();
        // A bubble with nothing to say would never close: the opening goes on.
        if (!talk(playerAt(speaker), m_asPlayerHello[static_cast<std::size_t>(std::max(speaker, 0))]))
            *m_state = 9;
        break;
    }
    case 9:
        *m_state = 10;
        enemyHello();
        // The marks follow the team that has just spoken (a camp's next team too).
        resetTargetMenuPos();
        break;
    case 11:
        *m_state = 5;
        if (findSpcGroupEnemy() > 0)
            showSpcGroup(1);
        else
            *m_state = 6;
        break;
    case 6:
        // The state is not changed here, so showTurnInfo is called at each frame until something
        // moves it off 6.
        showTurnInfo();
        break;
    case 13:
        *m_state = 14;
        showInfoButtons(true);
        createTargetMenu();
        beginOrders();
        break;
    case 36:
        *m_state = 37;
        battleOver();
        break;
    default:
        break;
    }
}

void QbPkCore::showSkillBtn(bool show, bool banner)
{
    // exitBattle reads this flag, so the leave question can be asked only while the orders are
    // open.
    m_bOrderPhase = show;
    if (show) {
        QbFunc::hideAdBanner();
        const int slot = m_nPlayerNow;
        const int n = static_cast<int>(playerSkills(slot).size());
        const int page = skillPage(slot);
        PlayerV2* role = playerAt(slot);
        for (int i = 0; i < 5 && m_skillMenu; ++i) {
            auto* item = dynamic_cast<platform::MenuItem*>(m_skillMenu->getChildByTag(i));
            if (item == nullptr)
                continue;
            const int k = battle::skillIndexOnPage(page, i, n);
            if (k >= 0 && role != nullptr) {
                // Magic points equal to the cost are enough: with 10 points a skill costing 10 is
                // enabled, one costing 11 is not.
                item->setEnabled(role->m_nMp >= playerSkills(slot)[static_cast<std::size_t>(k)]->m_nMpCost);
            } else {
                item->setEnabled(false);
                item->setVisible(false);
            }
        }
    } else if (banner && m_traits.adBanner && m_nTurn % 3 != 0) {
        // Left out in turns divisible by 3, so turns 1 and 2 show the banner and turn 3 does not.
        QbFunc::showAdBanner();
    }
    setAllMenuVisible(show);
}

// The order of the tests is a rule of the battle. The player's side is looked at first, so when
// both sides are down the battle is lost. Next come the enemy team, a fighter who can still act
// this turn, and the turn limit; only when none of these applies does a new turn begin.
void QbPkCore::continueFight()
{
    // Once endBattle has run, late callbacks stop here, so wins are not booked twice and no second
    // report goes out.
    if (m_bDecided)
        return;
    if (isAllDeadPlayer()) {
        m_nBattleResult = 2;
        endBattle();
        return;
    }
    if (isAllDeadEnemy()) {
        // A team still to come needs a turn of its own: after the last turn the battle is lost.
        if (hasNextTeam() && m_nTurn < battle::kTurnLimit) {
            setNextEnemyTeam();
            return;
        }
        // A team beaten in turn 19 makes way for the next one. Beaten in turn 20 with another
        // still waiting, the result is 2; with none waiting, it is 0.
        m_nBattleResult = hasNextTeam() ? 2 : 0;
        endBattle();
        return;
    }
    // The search gets the current place in the order and skips those who cannot act. A negative
    // answer means nobody is left for this turn.
    const int next = battle::nextFighter(
        m_aFightOrder, m_nOrderNow, [this](int side, int slot) { return canAct(side, slot); });
    if (next >= 0) {
        m_nOrderNow = next;
        preHalfAttack();
        return;
    }
    // A battle still undecided after turn 20 is lost.
    if (m_nTurn >= battle::kTurnLimit) {
        m_nBattleResult = 2;
        endBattle();
        return;
    }
    endTurn();
}

// A living figure without a valid skill choice is passed over, as a fallen one is.
bool QbPkCore::canAct(int side, int slot) const
{
    if (side == 0)
        return isPlayerAlive(slot) && chosenSkill(0, slot) != nullptr;
    return isEnemyAlive(slot) && chosenSkill(1, slot) != nullptr;
}

void QbPkCore::bloodShowEnd(platform::Node*)
{
    // State 35 means the closing text is up; a blow display that ends after that must not carry
    // the fight on.
    if (*m_state == 35)
        return;
    // Only the two figures now facing each other can have just fallen, so the others are not
    // looked at.
    for (PlayerV2* figure : { playerAt(m_nPlayerNow), enemyAt(m_nEnemyNow) }) {
        if (figure != nullptr && figure->m_nHp == 0)
            figure->knee();
    }
    continueFight();
}

void QbPkCore::exitBattle()
{
    // Refused while the question is already open, while a detail view is open and outside the
    // order phase.
    if (m_bExitAsked || m_bDetailOpen || !m_bOrderPhase)
        return;
    m_bExitAsked = true;
    if (PopMsgLayer* popup = battle::quitPopup(
            { 7, 101, 107 }, bindNodeCallback<BattleLayer>(this, &BattleLayer::popButtonCallback)))
        addChild(popup, 99);
}

void QbPkCore::setBackGround(const char* file)
{
    platform::Sprite* sprite = backgroundSprite(file);
    // When the picture cannot be made, the old ground stays.
    if (sprite == nullptr)
        return;
    const platform::Vec2 centre = QbFunc::getCenterDesion();
    // The centre is cut to whole numbers: 480.5 becomes 480.
    sprite->setPosition(
        static_cast<float>(static_cast<int>(centre.x)), static_cast<float>(static_cast<int>(centre.y)));
    // The old ground goes by the pointer held, not by tag 0: the effect sprites carry tag 0 too,
    // and a battle made without a ground would lose one and wait for ever on its end.
    if (platform::Sprite* old = getSpriteBackGround(); old != nullptr && old->getParent() == this)
        old->removeFromParent();
    // Must follow the removal above, which finds the old ground through the very pointer replaced
    // here.
    setSpriteBackGround(sprite);
    sprite->setTag(0);
    addChild(sprite, 0);
}

// No city gives 1, and city 12 gives 1012.
int QbPkCore::playerListCode() const
{
    const int city = QbFunc::getGInt(IntSlot::BattleCity);
    return city == 0 ? 1 : 1000 + city;
}

// Fills what the reports share. Kind, mode, ticket and place are left for the subclass, and the
// result must already be decided.
battle::ReportRequest QbPkCore::commonReportRequest() const
{
    battle::ReportRequest r;
    r.accountId = QbFunc::getGString(StringSlot::AccountId);
    r.version = QbFunc::getVerNo();
    r.result = m_nBattleResult;
    r.totalExp = QbFunc::getTotalExpFromKey();
    r.maxDiffExp = QbFunc::getMaxDiffExpFromKey();
    r.language = QbFunc::getGInt(IntSlot::Language);
    r.turn = m_nTurn;
    r.headTotal = m_nHeadTotal;
    r.battleExp = QbFunc::G_lnExpOneBattle;
    r.openingValue1 = QbFunc::getGInt(IntSlot::BattleResult1);
    r.openingValue2 = QbFunc::getGInt(IntSlot::BattleResult2);
    // Gains texts of the present roles, "#"-joined; m_nID of the living ones, "_"-joined, when won.
    for (PlayerV2* figure : presentPlayers()) {
        const std::string text = figure->getPlusString();
        if (!text.empty())
            r.gains += (r.gains.empty() ? "" : "#") + text;
        // With ids 5, 8 and 9 present and 8 fallen, a won battle sends "5_9". After a loss the
        // list stays empty, though the gains texts above are still collected.
        if (m_nBattleResult == 0 && figure->m_nHp > 0)
            r.survivors += (r.survivors.empty() ? "" : "_") + std::to_string(figure->m_nID);
    }
    r.serial = QbFunc::getGString(StringSlot::Serial);
    r.allRoleData = m_sAllRoleData;
    r.vipLevel = shQbEvn.getStringForKey("ARMY_VIPLV");
    r.startMode = QbFunc::G_nFmMode;
    r.abilitySum = m_sAbilitySum;
    return r;
}

battle::ResultValues QbPkCore::shareAmongSurvivors(bool won, long long exp, long long fame)
{
    battle::ResultValues values;
    values.won = won;
    // A loss returns the defaults, and no figure gains anything.
    if (!won)
        return values;
    // The player's side is tested first in continueFight, so a win set there leaves at least one
    // living role to divide by.
    const int n = livingPlayers();
    values.survivors = n;
    values.expTotal = exp;
    values.fameTotal = fame;
    values.expShare = battle::ceilingShare(exp, n);
    values.fameShare = battle::ceilingShare(fame, n);
    for (int slot = 0; slot < kPlayerSlots; ++slot) {
        PlayerV2* figure = isPlayerAlive(slot) ? playerAt(slot) : nullptr;
        // Roles at full level are counted in the division but receive nothing: with three living
        // and one of them full, the other two still get the share for three.
        if (figure == nullptr || figure->isFullLevel())
            continue;
        figure->plusExp(saturateToInt(values.expShare), true);
        figure->plusMingSheng(saturateToInt(values.fameShare));
    }
    return values;
}

// Not divided: every living role gets the whole amount. Values below 1 do nothing.
void QbPkCore::giveEquipmentExperience(int exp)
{
    if (exp < 1)
        return;
    for (int slot = 0; slot < kPlayerSlots; ++slot) {
        if (isPlayerAlive(slot))
            playerAt(slot)->addEquExp(exp);
    }
}

void QbPkCore::saveAllPlayerHpMp(bool withMax)
{
    for (PlayerV2* figure : presentPlayers())
        figure->savePlayerHpMp(withMax);
}

void QbPkCore::saveAllPlayerData(bool store)
{
    for (PlayerV2* figure : presentPlayers())
        figure->savePlayerData(store);
}

void QbPkCore::endBattle()
{
    // Set first, so that a continueFight arriving from here on returns at once.
    m_bDecided = true;
    if (m_nBattleResult == 0) {
        // A win counts only for the roles still alive, a loss for all present ones. Both are
        // booked before sendReport, whose request reads the figures' gains texts and hit points.
        for (int slot = 0; slot < kPlayerSlots; ++slot) {
            if (PlayerV2* figure = isPlayerAlive(slot) ? playerAt(slot) : nullptr) {
                figure->plusWin(1);
                figure->checkSingleExp();
            }
        }
    } else {
        for (PlayerV2* figure : presentPlayers())
            figure->plusFail(1);
    }
    showReportStatus();
    sendReport();
}

void QbPkCore::showResult(const std::string& text)
{
    *m_state = 35;
    // Stores whatever the figures hold at this moment, so callers must hand out shares and rewards
    // beforehand.
    saveAllPlayerData(true);
    closeBattleTotals();
    showInfo(text, 8, 24);
}

// Ends the battle like showResult but neither saves the player data nor closes the totals. The
// home notice may be missing and is then skipped.
void QbPkCore::showReportFailure(const std::string& text)
{
    m_bReportFailed = true;
    if (QbHomeNotice* home = QbFunc::getHomeNotice())
        home->p_hideInfo();
    *m_state = 35;
    showInfo(text, 0, 24);
}

// Present means a filled slot with a positive id, so fallen roles are included, in slot order. The
// pointers are borrowed from m_apPlayer.
std::vector<PlayerV2*> QbPkCore::presentPlayers() const
{
    std::vector<PlayerV2*> figures;
    for (const auto& figure : m_apPlayer) {
        if (figure && figure->m_nID > 0)
            figures.push_back(figure.get());
    }
    return figures;
}

// Null for an empty slot and for one out of range, so callers can pass -1 for nobody.
PlayerV2* QbPkCore::playerAt(int slot) const
{
    return slot >= 0 && slot < kPlayerSlots ? m_apPlayer[static_cast<std::size_t>(slot)].get() : nullptr;
}

PlayerV2* QbPkCore::enemyAt(int slot) const
{
    return slot >= 0 && slot < enemySlots() ? m_apEnemy[static_cast<std::size_t>(slot)].get() : nullptr;
}

bool QbPkCore::isPlayerAlive(int slot) const
{
    const PlayerV2* figure = playerAt(slot);
    return figure != nullptr && figure->m_nHp > 0;
}

bool QbPkCore::isEnemyAlive(int slot) const
{
    const PlayerV2* figure = enemyAt(slot);
    return figure != nullptr && figure->m_nHp > 0;
}

// Searches from the highest slot down: with slots 0 and 3 alive it returns 3. -1 means nobody
// lives.
int QbPkCore::findLastAlivePlayer() const
{
    for (int slot = kPlayerSlots - 1; slot >= 0; --slot) {
        if (isPlayerAlive(slot))
            return slot;
    }
    return -1;
}

int QbPkCore::findLastAliveEnemy() const
{
    for (int slot = enemySlots() - 1; slot >= 0; --slot) {
        if (isEnemyAlive(slot))
            return slot;
    }
    return -1;
}

int QbPkCore::livingPlayers() const
{
    int n = 0;
    for (int slot = 0; slot < kPlayerSlots; ++slot)
        n += isPlayerAlive(slot) ? 1 : 0;
    return n;
}

const std::vector<platform::RefPtr<QbSkill>>& QbPkCore::playerSkills(int slot) const
{
    // A static empty list, because the method returns a reference and needs something lasting to
    // refer to for a slot out of range.
    static const std::vector<platform::RefPtr<QbSkill>> none;
    return slot >= 0 && slot < kPlayerSlots ? m_aPlayerSkills[static_cast<std::size_t>(slot)] : none;
}

const std::vector<platform::RefPtr<QbSkill>>& QbPkCore::enemySkills(int slot) const
{
    static const std::vector<platform::RefPtr<QbSkill>> none;
    return slot >= 0 && slot < enemySlots() ? m_aEnemySkills[static_cast<std::size_t>(slot)] : none;
}

const std::vector<int>& QbPkCore::enemySkillIds(int slot) const
{
    static const std::vector<int> none;
    return slot >= 0 && slot < enemySlots() ? m_aEnemySkillIds[static_cast<std::size_t>(slot)] : none;
}

int QbPkCore::enemySkillChoice(int slot) const
{
    // -1 for a slot out of range matches no list index, so it reads as no choice.
    return slot >= 0 && slot < enemySlots() ? m_anEnemySkill[static_cast<std::size_t>(slot)] : -1;
}

int QbPkCore::playerSkillChoice(int slot) const
{
    return slot >= 0 && slot < kPlayerSlots ? m_anPlayerSkill[static_cast<std::size_t>(slot)] : -1;
}

int QbPkCore::skillPage(int slot) const
{
    return slot >= 0 && slot < kPlayerSlots ? m_anSkillPage[static_cast<std::size_t>(slot)] : 0;
}

QbSkill* QbPkCore::chosenSkill(int side, int slot) const
{
    const auto& list = side == 0 ? playerSkills(slot) : enemySkills(slot);
    // A slot out of range yields an empty list too, so this return also guards the two array reads
    // below.
    if (list.empty())
        return nullptr;
    const int index = side == 0 ? m_anPlayerSkill[static_cast<std::size_t>(slot)]
                                : m_anEnemySkill[static_cast<std::size_t>(slot)];
    // The choice is checked against the list's length: in a list of three skills, -1 and 3 both
    // give null, and canAct then passes the figure over.
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].get()
                                                               : nullptr;
}
