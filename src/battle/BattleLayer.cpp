// What every battle layer shares: its life cycle, menus' visibility, skill banner, effects and popups.
#include "battle/BattleLayer.h"

#include "battle/BattleFigures.h"
#include "battle/BattlePopups.h"
#include "battle/BattleRows.h"
#include "core/PopMsgLayer.h"
#include "core/QbFunc.h"
#include "core/QbHomeNotice.h"
#include "core/Slots.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"
#include "platform/Director.h"
#include "platform/ScaleTo.h"
#include "platform/Sequence.h"
#include "platform/Texture.h"
#include "screens/ScreenParts.h"

#include <algorithm>

namespace {

// Carries a battle layer from setup to removal and supplies the parts that battles build on:
// figures, skill menu, effects and popups. initBattle sets the shared slots, enterOnce places the
// background, and startEntrance starts the frame update that drives gaming until onExit stops it.
// A confirmed exit and a refusal both end in battleOver, which reports the outcome through
// m_callback and takes the layer off its parent. m_bOver makes that ending happen once, while
// m_nBattleResult and m_bReportFailed decide what is reported.
constexpr int kSkillNameRow = 1076;

} // namespace

BattleLayer::BattleLayer(int sceneNumber, int popupZ, bool leaveSavesCanning)
    : m_nSceneNumber(sceneNumber)
    , m_nPopupZ(popupZ)
    , m_bLeaveSavesCanning(leaveSavesCanning)
{
}

bool BattleLayer::initBattle()
{
    if (!Layer::init())
        return false;
    QbFunc::setGInt(IntSlot::DisplaySpeed, 1);
    QbFunc::nSceneNumNow = m_nSceneNumber;
    // The slot outlives the layer, so later battles find it at 1 and do not add the sheet again.
    if (QbFunc::getGInt(IntSlot::EffectSheetLoaded) == 0) {
        QbFunc::addToSpriteFrameCache("enffectimg.tnc", "effectimg.png");
        QbFunc::setGInt(IntSlot::EffectSheetLoaded, 1);
    }
    return true;
}

void BattleLayer::finishInit(int& state)
{
    setContentSize({ 0, 0 });
    // Without this the layer gets no back key and keyBackClicked never runs.
    setKeyboardEnabled(true);
    m_bExitAsked = false;
    state = 7;
    QbFunc::playMusic(1, false);
}

// The base onEnter runs on every entry, the rest only on the first, so entering again does not add
// the background twice. True marks that first entry, which lets a caller tie its own one-time
// setup to it.
bool BattleLayer::enterOnce(platform::Vec2 centre, bool tagGround)
{
    Layer::onEnter();
    if (m_bEntered)
        return false;
    m_bEntered = true;
    if (m_background) {
        // The casts put the background on whole coordinates: a centre of 240.5 becomes 240.
        m_background->setPosition(
            static_cast<float>(static_cast<int>(centre.x)), static_cast<float>(static_cast<int>(centre.y)));
        if (tagGround)
            m_background->setTag(0);
        addChild(m_background.get(), 0);
    }
    return true;
}

void BattleLayer::startEntrance()
{
    // The zero-length first step flattens the layer to no height, and the second opens it to full
    // height in 1.08 seconds. The update is scheduled right away, so gaming already runs while the
    // layer is opening.
    runAction(platform::Sequence::create(
        platform::ScaleTo::create(0.0f, 1.0f, 0.0f), platform::ScaleTo::create(1.08f, 1.0f, 1.0f)));
    scheduleUpdate();
}

void BattleLayer::onExit()
{
    // Removal always stops the frame update and the actions, whatever the base does.
    unscheduleUpdate();
    stopAllActions();
    Layer::onExit();
}

void BattleLayer::update(float)
{
    gaming();
}

// Comparing frame numbers needs no flag to reset: a press in the frame that closed a sheet is
// dropped, and one in the next frame reaches exitBattle.
void BattleLayer::keyBackClicked()
{
    // Every key-enabled layer gets the press: one that has just closed a sheet is spent.
    if (platform::Director::getInstance()->getTotalFrames() == m_nSheetClosedFrame)
        return;
    exitBattle();
}

// Takes the answer to the exit question and ignores calls while none is open. Tag 1 leaves; any
// other tag, or a null node, means stay.
void BattleLayer::popButtonCallback(platform::Node* node)
{
    if (!m_bExitAsked)
        return;
    if (node != nullptr && node->getTag() == 1) {
        // HP, MP and the experience total are settled before battleOver, which runs the caller's
        // handler and removes the layer.
        saveAllPlayerHpMp(false);
        closeExpTotal(m_bLeaveSavesCanning);
        battleOver();
        return;
    }
    m_bExitAsked = false;
    onStay();
}

// Row 0 means there is no refusal. Otherwise the row is used up, the battle is ended and true
// tells the caller to stop working with this battle.
bool BattleLayer::runRefusal()
{
    if (m_nRefusalRow == 0)
        return false;
    // The message stays on the home scene after the battle layer has gone.
    const int row = m_nRefusalRow;
    m_nRefusalRow = 0;
    // Anything but 0 makes battleOver report kTagLost.
    m_nBattleResult = -1;
    // The parent has to be fetched before battleOver, because the removed layer no longer has one.
    if (platform::Node* parent = getParent()) {
        if (PopMsgLayer* popup = refusalPopup(QbFunc::getDataEnv(row)))
            parent->addChild(popup, 40);
    }
    battleOver();
    return true;
}

void BattleLayer::battleOver()
{
    if (m_bOver)
        return;
    // Set before the hooks run, so a second call from onBattleOver or from the caller's handler
    // returns at once.
    m_bOver = true;
    onBattleOver();
    if (m_skillMenu)
        m_skillMenu->setEnabled(false);
    QbFunc::playMusic(0, false);
    QbFunc::nSceneNumNow = 0;
    // Kept alive through the caller's handler and its own removal.
    platform::RefPtr<BattleLayer> self(this);
    if (m_callback) {
        // The node only carries the outcome in its tag. This reference ends with the block, so a
        // handler that needs the node later must hold its own.
        platform::RefPtr<platform::Node> node(platform::Node::create());
        // A win whose report failed is not recorded: the caller must not treat it as won.
        node->setTag(m_nBattleResult == 0 && !m_bReportFailed ? kTagWon : kTagLost);
        m_callback(node.get());
    }
    // Removal comes after the callback, so the handler still finds the layer in place unless it
    // removes it itself.
    removeFromParent();
}

void BattleLayer::removePng()
{
    for (int picture : m_anRoleBmp)
        QbFunc::removeFromSpriteFrameCache(picture);
    m_anRoleBmp.clear();
}

// Notes a picture once, and only when the cache call reports success, so removePng releases just
// what this layer has noted.
void BattleLayer::loadRoleBmp(int picture)
{
    if (std::find(m_anRoleBmp.begin(), m_anRoleBmp.end(), picture) != m_anRoleBmp.end())
        return;
    if (QbFunc::addToSpriteFrameCache(picture))
        m_anRoleBmp.push_back(picture);
}

// Returns null when the place gives no valid index, the entry is empty or its id is 0, so callers
// must test the result. These checks come before the picture is loaded and the figure is added, so
// a refused place leaves nothing behind.
PlayerV2* BattleLayer::makePlayerFigure(int place, int code, int vipGrade, int tag, int z)
{
    const QbFunc::RoleList& list = QbFunc::getRoleListByCode(code);
    const int index = QbFunc::G_getFighterGIndex(place, code);
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[static_cast<std::size_t>(index)])
        return nullptr;
    QbRoleData& record = *list[static_cast<std::size_t>(index)];
    if (record.getValueByName("m_nID") == 0)
        return nullptr;
    loadRoleBmp(record.getValueByName("m_nBmp"));
    PlayerV2* figure = PlayerV2::create();
    figure->m_nVipGrade = vipGrade;
    figure->setTag(tag);
    addChild(figure, z);
    figure->setDataPlayerFromMem(index, code, true);
    figure->savePlayerHpMp(true);
    figure->setCallbackFunc(this, &BattleLayer::roleActionEnd);
    figure->setScaleNormal();
    figure->setAnchorPoint({ 0, 0 });
    return figure;
}

// When the picture can't be loaded the result is an empty sprite, so callers can still place and
// tag it. A null file name is treated as an empty one.
platform::Sprite* BattleLayer::backgroundSprite(const char* file)
{
    platform::Texture* texture = platform::Texture::create();
    if (texture && QbFunc::getTextureFromFile(texture, file ? file : ""))
        return platform::Sprite::createWithTexture(texture);
    return platform::Sprite::create();
}

void BattleLayer::makeFramedLabel(const char* frame, platform::Vec2 anchor, platform::Vec2 position,
    platform::RefPtr<platform::Sprite>& sprite, platform::RefPtr<platform::Label>& label)
{
    sprite = QbFunc::getSpriteFromSpriteFrameCache(frame);
    if (!sprite)
        return;
    // The label is a child of the frame and moves, shows and hides with it. Its text area leaves 6
    // units in each dimension: a 200 by 40 frame gives 194 by 34, and a frame smaller than 6 gives
    // 0, not a negative size.
    const platform::Size size = sprite->getContentSize();
    label = screens::makeLabel("", QbFunc::getFFontSizeQB(24, 1), platform::Color3B::White, { 0.5f, 0.5f },
        { size.width / 2, size.height / 2 });
    if (label) {
        label->setDimensions(std::max(0.0f, size.width - 6), std::max(0.0f, size.height - 6));
        label->setAlignment(platform::TextHAlignment::Center, platform::TextVAlignment::Center);
        sprite->addChild(label.get());
    }
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    sprite->setVisible(false);
    addChild(sprite.get(), 3);
}

void BattleLayer::initEffects(float scale, bool hidden, int z)
{
    for (int side = 0; side < 2; ++side) {
        QbEffect* effect = QbEffect::create();
        if (effect == nullptr)
            continue;
        effect->setCallbackFunc(this, &BattleLayer::showEffEnd);
        // The side number is both the effect's ID and its index in m_apEffect, so the two must
        // stay equal.
        effect->setID(side);
        effect->setScale(scale);
        effect->setVisible(!hidden);
        addChild(effect, z);
        m_apEffect[static_cast<std::size_t>(side)] = effect;
    }
}

void BattleLayer::createSkillPanel(int z)
{
    m_skillPanel = backgroundSprite("mg007.png");
    if (!m_skillPanel)
        return;
    m_skillPanel->setAnchorPoint({ 0, 0 });
    m_skillPanel->setPosition(QbFunc::leftBottomDesion());
    m_skillPanel->setTag(kTagSkillPanel);
    m_skillPanel->setVisible(false);
    addChild(m_skillPanel.get(), z);
}

// m_skillMenu must exist before this call. Each button's tag is its index from 0 to 4, which tells
// onPress what was chosen; if one can't be made, the others keep their own numbers.
void BattleLayer::createSkillButtons(int z, const platform::MenuItem::Callback& onPress,
    const std::function<void(platform::MenuItemSprite& button, int i)>& decorate)
{
    for (int i = 0; i < 5; ++i) {
        platform::MenuItemSprite* button
            = screens::frameButton("btnskill.png", "btnskillp.png", "btnskilld.png", onPress);
        if (button == nullptr)
            continue;
        button->setTag(i);
        decorate(*button, i);
        m_skillMenu->addChild(button);
    }
    m_skillMenu->setVisible(false);
    addChild(m_skillMenu.get(), z);
}

void BattleLayer::setAllMenuVisible(bool show)
{
    // The casts give the three pointers one common type for the list. Parts that are not built yet
    // are skipped.
    for (platform::Node* node :
        { static_cast<platform::Node*>(m_skillPanel.get()), static_cast<platform::Node*>(m_skillMenu.get()),
            static_cast<platform::Node*>(m_commandMenu.get()) }) {
        if (node != nullptr)
            node->setVisible(show);
    }
}

void BattleLayer::initSkillName()
{
    makeFramedLabel(
        "skillname.png", { 0.5f, 1.0f }, QbFunc::topCenterDesion(), m_skillNameFrame, m_skillNameLabel);
}

void BattleLayer::showSkillNameOf(const PlayerV2* figure,
    const std::vector<platform::RefPtr<QbSkill>>& skills, int side, int skillIndex, bool show)
{
    if (!m_skillNameFrame)
        return;
    // Hiding is handled before the figure and index are checked, so it works with no figure or
    // skill at hand.
    if (!show) {
        m_skillNameFrame->setVisible(false);
        return;
    }
    // With a bad index the banner stays as it was, shown or hidden.
    if (figure == nullptr || skillIndex < 0 || skillIndex >= static_cast<int>(skills.size()))
        return;
    m_skillNameFrame->setPosition(QbFunc::topCenterDesion());
    if (m_skillNameLabel) {
        m_skillNameLabel->setColor(
            side == 0 ? platform::Color3B { 153, 255, 255 } : platform::Color3B { 51, 255, 153 });
        m_skillNameLabel->setString(QbFunc::formatChecked(QbFunc::getShownRow(kSkillNameRow),
            { figure->getSkillLv(skillIndex), skills[static_cast<std::size_t>(skillIndex)]->getName() }));
    }
    m_skillNameFrame->setVisible(true);
}

// False means no bubble was started, so a caller that waits for its end must carry on by itself.
bool BattleLayer::talkBubble(PlayerV2* figure, const std::string& text, bool enemy, bool typing)
{
    if (figure == nullptr || text.empty())
        return false;
    return startPopup(battle::talkPopup(*figure, text, enemy, typing));
}

// Only adds the popup; unlike startPopup, it leaves the call to startShowMsg to the caller.
void BattleLayer::addPopup(PopMsgLayer* popup)
{
    if (popup != nullptr)
        addChild(popup, m_nPopupZ);
}

bool BattleLayer::startPopup(PopMsgLayer* popup)
{
    if (popup == nullptr)
        return false;
    addChild(popup, m_nPopupZ);
    popup->startShowMsg();
    return true;
}

bool BattleLayer::showBloodPopup(int x, int y, int damage, int side, NodeCallback onEnd)
{
    return startPopup(battle::bloodPopup(x, y, damage, side, std::move(onEnd)));
}

void BattleLayer::showExpPlus(int x, int y, int exp, int)
{
    startPopup(battle::expPopup(x, y, exp));
}

void BattleLayer::showBoji(int x, int y, int row, platform::Color3B colour)
{
    startPopup(battle::statusWordPopup(x, y, row, colour));
}

void BattleLayer::closeExpTotal(bool saveCanning)
{
    // The record is raised before the battle's total is cleared: with a record of 500 and a total
    // of 620 it becomes 620. A second call compares with 0 and leaves it there.
    QbFunc::G_S_lnMaxExp = std::max(QbFunc::G_S_lnMaxExp, QbFunc::G_lnExpOneBattle);
    QbFunc::G_lnExpOneBattle = 0;
    if (saveCanning)
        QbFunc::saveCaningValue();
}

void BattleLayer::showReportStatus()
{
    if (QbHomeNotice* home = QbFunc::getHomeNotice())
        home->p_showInfo(battle::kStatusRow);
}

void BattleLayer::closeBattleTotals()
{
    // Canning values are saved whatever m_bLeaveSavesCanning says; that flag only counts when the
    // player leaves.
    closeExpTotal(true);
    if (QbHomeNotice* home = QbFunc::getHomeNotice())
        home->p_hideInfo();
}

void BattleLayer::applyHitEffect(
    const battle::HitResult& hit, PlayerV2& attacker, PlayerV2& defender, int side)
{
    if (!hit.hit)
        return;
    // The figures change first, so the profile refresh for RestoreAttacker shows the restored HP.
    // side has to be the attacker's, since both the cure and the refresh use it.
    battle::applyHitToFigures(hit.effect, attacker, defender);
    switch (hit.effect) {
    case battle::HitEffect::CureOwnSide:
        doCure(side);
        updateProfileAll(side);
        break;
    case battle::HitEffect::RestoreAttacker:
        updateProfileAll(side);
        break;
    case battle::HitEffect::ClearAdjusts:
        clearAllAdjust();
        break;
    default:
        break;
    }
}

void BattleLayer::showHitWord(const battle::HitResult& hit, PlayerV2& attacker, PlayerV2& defender)
{
    if (hit.wordRow == 0)
        return;
    PlayerV2& over = hit.wordOverAttacker ? attacker : defender;
    // The word goes over the middle of the figure's top edge: a corner at 100, 50 and a box of 80
    // by 120 give 140, 170.
    const platform::Vec2 corner = over.getLeftBottomPos();
    const platform::Rect box = over.getBoundingBox();
    showBoji(static_cast<int>(corner.x + box.size.width / 2), static_cast<int>(corner.y + box.size.height),
        hit.wordRow, { 255, 0, 0 });
}
