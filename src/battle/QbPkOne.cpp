// The duel's life: creation, entry, the per-frame state machine, the quit question, the quiz answer, the end.
#include "battle/QbPkOne.h"

#include "battle/BattleFigures.h"
#include "battle/BattlePopups.h"
#include "battle/BattleRows.h"
#include "core/GlobalState.h"
#include "core/PopMsgLayer.h"
#include "core/QbBattleState.h"
#include "core/QbFunc.h"
#include "core/QbHomeNotice.h"
#include "core/Slots.h"
#include "core/TextRows.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"
#include "platform/Texture.h"

// Runs a duel between one player fighter and one enemy as a state machine. onEnter builds the
// parts and starts the entrance; gaming then acts whenever a finished step has left a state it
// knows, and most of its branches first set a waiting state so that the step starts once. The
// state number lives in QbBattleState and is shared by all duels, so s_current records which duel
// may clear it. m_nOnline selects the source of the enemy and must be set before creation, because
// init already reads it.
int QbPkOne::m_nOnline = 0;
int& QbPkOne::m_nBattleState = QbBattleState::m_nPkOneState;
std::function<long()> QbPkOne::s_seconds;
const QbPkOne* QbPkOne::s_current = nullptr;

namespace {

// The one reset of all globals takes the duel back to its mode and clock at program start.
[[maybe_unused]] const bool kGlobalsReset = registerGlobalReset([] {
    QbPkOne::m_nOnline = 0;
    QbPkOne::setSecondsSource(nullptr);
});

} // namespace

void QbPkOne::setSecondsSource(std::function<long()> source)
{
    s_seconds = std::move(source);
}

// The duel's leave, as designed, does not save the canning values (the core's does; both are empty
// steps today).
QbPkOne::QbPkOne()
    : BattleLayer(120, 10, false)
{
}

QbPkOne* QbPkOne::create()
{
    return platform::createAutoreleased<QbPkOne>();
}

QbPkOne* QbPkOne::create(const char* background)
{
    QbPkOne* duel = create();
    if (duel == nullptr)
        return nullptr;
    platform::Texture* texture = platform::Texture::create();
    // A null name is looked up as an empty one. If no texture can be loaded the duel is still
    // returned, just without this background.
    if (texture && QbFunc::getTextureFromFile(texture, background ? background : ""))
        duel->setSpriteBackGround(platform::Sprite::createWithTexture(texture));
    return duel;
}

QbPkOne::~QbPkOne()
{
    removePng();
    m_aSkillPlayer.clear();
    m_aSkillEnemy.clear();
    m_nSurrendAsk = 0;
    // A duel kept alive by a late reply must not end the state of the one that followed it.
    if (s_current == this) {
        s_current = nullptr;
        m_nBattleState = 0;
    }
}

bool QbPkOne::init()
{
    if (!initBattle())
        return false;
    m_nBossIndex = m_nNpcArea = m_nTargetNo = -1;
    // From here on this duel owns the shared state; the destructor of an earlier one finds another
    // s_current and leaves the state alone.
    s_current = this;
    m_nBattleState = 0;
    initEff();
    const platform::Vec2 corner = QbFunc::leftBottomDesion();
    const float y = corner.y + 120;
    // With the corner at (0, 0), all six places have y 120 and x 0, 192, 288, 708, 528 and 456. A
    // changed player fighter starts at place 0, and the enemy walks in to place 4.
    m_aPos = { platform::Vec2(corner.x, y), platform::Vec2(corner.x + 192, y),
        platform::Vec2(corner.x + 288, y), platform::Vec2(corner.x + 708, y),
        platform::Vec2(corner.x + 528, y), platform::Vec2(corner.x + 456, y) };
    m_nStageNo = QbFunc::getGInt(IntSlot::StageNo);
    m_nVipLevel = QbFunc::getVipLevel();
    // Only modes 2 and 4 take the value from the global slot; the others mark it as absent with
    // -1.
    m_nOppValue1 = m_nOnline == 2 || m_nOnline == 4 ? QbFunc::getGInt(IntSlot::PlayerCritical) : -1;
    finishInit(m_nBattleState);
    return true;
}

void QbPkOne::initEff()
{
    // Full size and always shown.
    initEffects(1.0f, false, 8);
}

void QbPkOne::onEnter()
{
    // The ground keeps its own tag.
    if (!enterOnce(QbFunc::center(), false))
        return;
    initParts();
    // While this is false exitBattle does nothing, so the quit question cannot come up during the
    // entrance.
    m_bMenuShown = false;
    setAllMenuVisible(false);
    startEntrance();
    // Two fighters must stand, or the duel never pairs: it ends at the first frame.
    if (m_pPlayer == nullptr)
        refuse(TextRow::kNoLivingFighter);
    else if (m_pEnemy == nullptr)
        refuse(battle::kNoEnemyRow);
}

void QbPkOne::initParts()
{
    // All places are emptied first, since the player and enemy steps below fill them.
    for (std::size_t i = 0; i < kPlaces; ++i) {
        m_aPlayer[i].reset();
        m_aEnemy[i].reset();
        m_aEnemySkillList[i].clear();
        m_aContractMoney[i] = {};
    }
    initPlayer();
    initChangeRole();
    initSurrend();
    // Mode 3 loads a boss and modes 1, 2 and 4 a city's enemies; any other mode loads no enemy
    // here.
    if (m_nOnline == 3)
        initEnemyBoss();
    else if (m_nOnline == 1 || m_nOnline == 2 || m_nOnline == 4)
        initEnemyCity();
    initCanningValue();
    platform::Menu* menu = platform::Menu::create();
    menu->setPosition(0, 0);
    setMenuButton(menu);
    createMenu();
    createBtn();
    initSkillName();
    initMsg();
}

void QbPkOne::gaming()
{
    // A running refusal takes the whole frame. The cases below count on both fighters being there,
    // which onEnter settles beforehand through refuse.
    if (runRefusal())
        return;
    switch (m_nBattleState) {
    case 7:
        // The waiting state is set before the call, here and in the cases like it, so the next
        // frame does not repeat the step and a state set by the call itself is not overwritten.
        m_nBattleState = 1;
        showBattleInfo();
        break;
    case 2:
        m_nBattleState = 8;
        m_pPlayer->setVisible(true);
        m_pEnemy->setVisible(true);
        QbFunc::playEff(19);
        say(m_pPlayer.get(), m_sPlayerTalk);
        break;
    case 9:
        m_nBattleState = 10;
        say(m_pEnemy.get(), m_sEnemyTalk);
        break;
    case 11:
        showTurnInfo();
        break;
    case 13:
        m_nBattleState = 14;
        // The profiles are made on the first turn only, and not again if the player's already
        // exists.
        if (m_nTurn == 1 && !m_pProfilePlayer) {
            initProfile(0, 0, 0);
            initProfile(1, 2, 0);
        }
        showSkillBtn(true, false);
        break;
    case 16:
        m_nBattleState = 17;
        say(m_pEnemy.get(), m_sEnemyTalk);
        break;
    case 18:
        m_nBattleState = 14;
        // Result 1 ends the duel; with any other the turn goes on and the skill buttons return.
        if (m_nSurrendResult == 1)
            endOnePk(4);
        else
            showSkillBtn(true, false);
        break;
    case 20:
        m_nBattleState = 21;
        say(m_pEnemy.get(), m_sEnemyTalk);
        break;
    case 22: {
        PlayerV2* next = playerAt(m_nNextPlayerIndex);
        if (next == nullptr) {
            // The chosen place emptied meanwhile: the old fighter stays and the turn goes on.
            m_nBattleState = 14;
            changeRoleEnding(0);
            break;
        }
        // The old fighter is hidden while m_pPlayer still points to it; the index and the pointer
        // then change together.
        m_pPlayer->setVisible(false);
        m_nPlayerIndex = m_nNextPlayerIndex;
        m_pPlayer = next;
        // The skills belong to the fighter, so the list is rebuilt after the pointer has changed.
        // The page goes back to -1 before setSkillToBtn fills the buttons, so no page of the old
        // fighter is kept.
        initSkillArrayPlayer();
        m_nSkillPage = -1;
        setSkillToBtn();
        updateProfileAll(0);
        m_pPlayer->setPosition(m_aPos[0]);
        m_pPlayer->setVisible(true);
        setHelloMsg();
        m_nBattleState = 23;
        say(m_pPlayer.get(), m_sPlayerTalk);
        break;
    }
    case 24:
        m_nBattleState = 14;
        // Results 0 and 4 bring the enemy in to place 4, facing left; any other sends the player's
        // next fighter to its battle position.
        if (m_nPairResult != 0 && m_nPairResult != 4) {
            moveToBattlePos(m_nNextPlayerIndex, 0);
        } else {
            battle::walkAndFace(*m_pEnemy, m_aPos[4], RoleV2::kDirLeft, battle::FigureStep::EnemyWalkIn);
        }
        break;
    case 32:
        m_nBattleState = 33;
        setNewPk();
        break;
    case 36:
        m_nBattleState = 37;
        battleOver();
        break;
    default:
        break;
    }
}

PopMsgLayer* QbPkOne::refusalPopup(const std::string& text)
{
    return PopMsgLayer::createNotice(text, 24);
}

void QbPkOne::exitBattle()
{
    // The question needs a shown menu, no open panel and no question already asked. The menu flag
    // drops at once, so a second press ends here.
    if (m_bExitAsked || m_bPanelOpen || !m_bMenuShown)
        return;
    m_bMenuShown = false;
    setAllMenuVisible(false);
    m_bExitAsked = true;
    PopMsgLayer* popup = battle::quitPopup(
        { 255, 0, 0 }, bindNodeCallback<BattleLayer>(this, &BattleLayer::popButtonCallback));
    // Without a popup no answer can come, so the flag is taken back and the skill buttons are
    // shown again.
    if (popup == nullptr) {
        m_bExitAsked = false;
        showSkillBtn(true, false);
        return;
    }
    addChild(popup, 99);
}

void QbPkOne::popQAButtonCallback(platform::Node* node)
{
    // A null node counts as tag 0 and goes straight to the end of the battle. Tag 1 leaves
    // everything as it is. From 100 on, the rest is the answer that was picked, so 103 reports
    // answer 3 before the battle ends.
    const int tag = node != nullptr ? node->getTag() : 0;
    if (tag == 1)
        return;
    if (tag >= 100) {
        if (QbHomeNotice* home = QbFunc::getHomeNotice())
            home->toAnswerWrong(3, tag - 100);
    }
    // No battle was fought: its experience total must not reach a later report.
    QbFunc::G_lnExpOneBattle = 0;
    battleOver();
}

// Returns null both for a place out of range and for an empty one, so callers need a single test;
// the place keeps its own reference.
PlayerV2* QbPkOne::playerAt(int place) const
{
    return place >= 0 && place < kPlaces ? m_aPlayer[static_cast<std::size_t>(place)].get() : nullptr;
}

PlayerV2* QbPkOne::enemyAt(int index) const
{
    return index >= 0 && index < kPlaces ? m_aEnemy[static_cast<std::size_t>(index)].get() : nullptr;
}

int QbPkOne::attackNum(int place) const
{
    return place >= 0 && place < kPlaces ? m_aAttackNum[static_cast<std::size_t>(place)] : 0;
}

int QbPkOne::enemySurrend(int index) const
{
    return index >= 0 && index < kPlaces ? m_aEnemySurrend[static_cast<std::size_t>(index)] : 0;
}

// The second index runs from 0 to 2. An index out of range gives 0, which looks the same as a
// stored amount of 0.
int QbPkOne::contractMoney(int index, int which) const
{
    if (index < 0 || index >= kPlaces || which < 0 || which > 2)
        return 0;
    return m_aContractMoney[static_cast<std::size_t>(index)][static_cast<std::size_t>(which)];
}

const std::vector<int>& QbPkOne::enemySkillOrder(int index) const
{
    // Static, so that the reference returned for an index out of range stays valid after the call.
    static const std::vector<int> none;
    return index >= 0 && index < kPlaces ? m_aEnemySkillList[static_cast<std::size_t>(index)] : none;
}
