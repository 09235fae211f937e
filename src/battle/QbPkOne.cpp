// The duel's life: creation, entry, the per-frame state machine, the quit question, the quiz answer, the end.
#include "battle/QbPkOne.h"

#include "battle/BattlePopups.h"
#include "core/GlobalState.h"
#include "core/PopMsgLayer.h"
#include "core/QbBattleState.h"
#include "core/QbFunc.h"
#include "core/QbHomeNotice.h"
#include "core/Slots.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"
#include "platform/Director.h"
#include "platform/ScaleTo.h"
#include "platform/Sequence.h"
#include "platform/Texture.h"

namespace {

// Opening refusals: no fighter that can stand, no enemy.
constexpr int kNoFighterRow = 1201;
constexpr int kNoEnemyRow = 506;

} // namespace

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
    if (!Layer::init())
        return false;
    QbFunc::setGInt(IntSlot::DisplaySpeed, 1);
    QbFunc::nSceneNumNow = 120;
    if (QbFunc::getGInt(IntSlot::EffectSheetLoaded) == 0) {
        QbFunc::addToSpriteFrameCache("enffectimg.tnc", "effectimg.png");
        QbFunc::setGInt(IntSlot::EffectSheetLoaded, 1);
    }
    m_nBossIndex = m_nNpcArea = m_nTargetNo = -1;
    s_current = this;
    m_nBattleState = 0;
    initEff();
    const platform::Vec2 corner = QbFunc::leftBottomDesion();
    const float y = corner.y + 120;
    m_aPos = { platform::Vec2(corner.x, y), platform::Vec2(corner.x + 192, y),
        platform::Vec2(corner.x + 288, y), platform::Vec2(corner.x + 708, y),
        platform::Vec2(corner.x + 528, y), platform::Vec2(corner.x + 456, y) };
    m_nStageNo = QbFunc::getGInt(IntSlot::StageNo);
    m_nVipLevel = QbFunc::getVipLevel();
    m_nOppValue1 = m_nOnline == 2 || m_nOnline == 4 ? QbFunc::getGInt(IntSlot::PlayerCritical) : -1;
    setContentSize({ 0, 0 });
    setKeyboardEnabled(true);
    m_bExitAsked = false;
    m_nBattleState = 7;
    QbFunc::playMusic(1, false);
    return true;
}

void QbPkOne::initEff()
{
    for (int which = 0; which < 2; ++which) {
        QbEffect* effect = QbEffect::create();
        if (effect == nullptr)
            continue;
        effect->setID(which);
        effect->setCallbackFunc(this, &QbPkOne::showEffEnd);
        addChild(effect, 8);
        m_aEffect[static_cast<std::size_t>(which)] = effect;
    }
}

void QbPkOne::onEnter()
{
    Layer::onEnter();
    if (m_bEntered)
        return;
    m_bEntered = true;
    if (m_pSpriteBackGround) {
        const platform::Vec2 centre = QbFunc::center();
        m_pSpriteBackGround->setPosition(
            static_cast<float>(static_cast<int>(centre.x)), static_cast<float>(static_cast<int>(centre.y)));
        addChild(m_pSpriteBackGround.get(), 0);
    }
    initParts();
    m_bMenuShown = false;
    setAllMenusVisible(false);
    runAction(platform::Sequence::create(
        platform::ScaleTo::create(0.0f, 1.0f, 0.0f), platform::ScaleTo::create(1.08f, 1.0f, 1.0f)));
    scheduleUpdate();
    // Two fighters must stand, or the duel never pairs: it ends at the first frame.
    if (m_pPlayer == nullptr)
        refuse(kNoFighterRow);
    else if (m_pEnemy == nullptr)
        refuse(kNoEnemyRow);
}

void QbPkOne::onExit()
{
    unscheduleUpdate();
    stopAllActions();
    Layer::onExit();
}

void QbPkOne::update(float)
{
    gaming();
}

void QbPkOne::initParts()
{
    for (std::size_t i = 0; i < kPlaces; ++i) {
        m_aPlayer[i].reset();
        m_aEnemy[i].reset();
        m_aEnemySkillList[i].clear();
        m_aContractMoney[i] = {};
    }
    initPlayer();
    initChangeRole();
    initSurrend();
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

void QbPkOne::refuse(int row)
{
    m_nRefusalRow = row;
}

void QbPkOne::gaming()
{
    if (m_nRefusalRow != 0) {
        // The message stays on the home scene after the duel has gone.
        const int row = m_nRefusalRow;
        m_nRefusalRow = 0;
        m_nBattleResult = -1;
        if (platform::Node* parent = getParent()) {
            PopMsgLayer* popup = PopMsgLayer::createNotice(QbFunc::getDataEnv(row), 24);
            if (popup)
                parent->addChild(popup, 40);
        }
        battleOver();
        return;
    }
    switch (m_nBattleState) {
    case 7:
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
        m_pPlayer->setVisible(false);
        m_nPlayerIndex = m_nNextPlayerIndex;
        m_pPlayer = next;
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
        if (m_nPairResult != 0 && m_nPairResult != 4) {
            moveToBattlePos(m_nNextPlayerIndex, 0);
        } else {
            m_pEnemy->addCombiAction(1, static_cast<int>(m_aPos[4].x), static_cast<int>(m_aPos[4].y), 0);
            m_pEnemy->addCombiAction(4, RoleV2::kDirLeft, 0, 0);
            m_pEnemy->setCombiTag(120);
            m_pEnemy->startCombiAction();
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

void QbPkOne::keyBackClicked()
{
    // Every key-enabled layer gets the press: one that has just closed the sheet is spent.
    if (platform::Director::getInstance()->getTotalFrames() == m_nSheetClosedFrame)
        return;
    exitBattle();
}

void QbPkOne::exitBattle()
{
    if (m_bExitAsked || m_bPanelOpen || !m_bMenuShown)
        return;
    m_bMenuShown = false;
    setAllMenusVisible(false);
    m_bExitAsked = true;
    PopMsgLayer* popup
        = battle::quitPopup({ 255, 0, 0 }, bindNodeCallback(this, &QbPkOne::popButtonCallback));
    if (popup == nullptr) {
        m_bExitAsked = false;
        showSkillBtn(true, false);
        return;
    }
    addChild(popup, 99);
}

void QbPkOne::popButtonCallback(platform::Node* node)
{
    if (!m_bExitAsked)
        return;
    if (node != nullptr && node->getTag() == 1) {
        saveAllPlayerHpMp(false);
        QbFunc::G_S_lnMaxExp = std::max(QbFunc::G_S_lnMaxExp, QbFunc::G_lnExpOneBattle);
        QbFunc::G_lnExpOneBattle = 0;
        battleOver();
        return;
    }
    m_bExitAsked = false;
    showSkillBtn(true, false);
}

void QbPkOne::popQAButtonCallback(platform::Node* node)
{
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

void QbPkOne::battleOver()
{
    if (m_bOver)
        return;
    m_bOver = true;
    m_bMenuShown = false;
    if (m_pMenuButton)
        m_pMenuButton->setEnabled(false);
    QbFunc::playMusic(0, false);
    QbFunc::nSceneNumNow = 0;
    // Kept alive through the opener's handler and its own removal.
    platform::RefPtr<QbPkOne> self(this);
    if (m_callback) {
        platform::RefPtr<platform::Node> node(platform::Node::create());
        // A win whose report failed is not recorded: the opener must not treat it as won.
        node->setTag(m_nBattleResult == 0 && !m_bReportFailed ? kTagWon : kTagLost);
        m_callback(node.get());
    }
    removeFromParent();
}

void QbPkOne::removePng()
{
    for (int picture : m_aLoadedBmp)
        QbFunc::removeFromSpriteFrameCache(picture);
    m_aLoadedBmp.clear();
}

void QbPkOne::loadRoleBmp(int picture)
{
    if (std::find(m_aLoadedBmp.begin(), m_aLoadedBmp.end(), picture) != m_aLoadedBmp.end())
        return;
    QbFunc::addToSpriteFrameCache(picture);
    m_aLoadedBmp.push_back(picture);
}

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

int QbPkOne::contractMoney(int index, int which) const
{
    if (index < 0 || index >= kPlaces || which < 0 || which > 2)
        return 0;
    return m_aContractMoney[static_cast<std::size_t>(index)][static_cast<std::size_t>(which)];
}

const std::vector<int>& QbPkOne::enemySkillOrder(int index) const
{
    static const std::vector<int> none;
    return index >= 0 && index < kPlaces ? m_aEnemySkillList[static_cast<std::size_t>(index)] : none;
}
