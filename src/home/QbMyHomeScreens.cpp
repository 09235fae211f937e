// The home scene's screen openers and their callbacks, the small information popup, the effect placement and
// the rest effects.
#include "core/PopMsgLayer.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "home/QbHeadV2.h"
#include "home/QbMyHome.h"
#include "model/GlobalArrays.h"
#include "model/PlayerV2.h"
#include "model/QbEffect.h"
#include "screens/QbEquShopV2.h"
#include "screens/QbInfoRank.h"
#include "screens/QbMyEquList.h"
#include "screens/QbMyOre.h"
#include "screens/QbOreShopV2.h"
#include "screens/QbRoleList.h"
#include "screens/QbShopV2.h"
#include "screens/QbToolShopV2.h"
#include "screens/QbUserMsg.h"
#include "screens/QbYobiRoleList.h"

#include <cmath>
#include <type_traits>

namespace {

constexpr int kScreenZ = 11;
constexpr int kInfoPopupZ = 20;
constexpr int kEquListZ = 13;
constexpr int kOkRow = 51;
constexpr int kUserMsgTitleRow = 164;
constexpr int kFightTag = 89;
constexpr int kMessageSent = 8;

using Callback = void (QbMyHome::*)(platform::Node*);
using Maker = platform::Layer* (*)(const char* background, QbMyHome& home, Callback callback, int flag);

// A screen centred with its callback; the team lists also take the opener's flag.
template <class Screen>
platform::Layer* makeScreen(const char* background, QbMyHome& home, Callback callback, int flag)
{
    Screen* screen = Screen::create(background);
    if (!screen)
        return nullptr;
    screen->setAlignX(1);
    screen->setAlignY(1);
    screen->setCallbackFunc(&home, callback);
    if constexpr (std::is_same_v<Screen, QbRoleList>)
        screen->setUseFlag(flag);
    else if constexpr (std::is_same_v<Screen, QbYobiRoleList>)
        screen->setFromFlag(flag);
    else
        (void)flag;
    return screen;
}

// One row per opener.
struct ScreenOpener {
    const char* background;
    bool headBarFirst;
    Maker make;
    Callback callback;
};

enum class Opener { RoleList, YobiRoleList, ToolShop, KamiShop, EquShop, OreShop, MyOre };

const ScreenOpener& openerOf(Opener opener)
{
    // clang-format off
    static const ScreenOpener kOpeners[] = {
        { "mg011.png", false, &makeScreen<QbRoleList>, &QbMyHome::showRoleListCallback },
        { "mg104.png", false, &makeScreen<QbYobiRoleList>, &QbMyHome::showYobiRoleListCallback },
        { "mg113.png", true, &makeScreen<QbToolShopV2>, &QbMyHome::showToolShopCallback },
        { "mg113.png", true, &makeScreen<QbShopV2>, &QbMyHome::showKamiShopCallback },
        { "mg113.png", true, &makeScreen<QbEquShopV2>, &QbMyHome::showEquShopCallback },
        { "mg113.png", true, &makeScreen<QbOreShopV2>, &QbMyHome::showOreShopCallback },
        { "mg113.png", true, &makeScreen<QbMyOre>, &QbMyHome::showMyOreCallback },
    };
    // clang-format on
    return kOpeners[static_cast<int>(opener)];
}

// The rest plays three effects on the army's own figure: kind and scale by the counter.
struct RestEffect {
    int kind;
    float scale;
};
constexpr RestEffect kRestEffects[] = { { 17, 0.7f }, { 18, 0.7f }, { 12, 1.5f } };

} // namespace

bool QbMyHome::openScreen(int opener, int useFlag)
{
    const ScreenOpener& row = openerOf(static_cast<Opener>(opener));
    if (row.headBarFirst)
        changeHeaderSitebarVisable(1);
    m_pop_msg = true;
    setMenuEnabled(false);
    platform::Layer* screen = row.make(row.background, *this, row.callback, useFlag);
    if (!screen) {
        m_pop_msg = false;
        setMenuEnabled(true);
        return false;
    }
    addChild(screen, kScreenZ);
    return true;
}

void QbMyHome::showRoleList(int useFlag)
{
    openScreen(static_cast<int>(Opener::RoleList), useFlag);
}

void QbMyHome::fillYobiRoleList(int from)
{
    G_aRoleDataYobi.clear();
    const auto append = [](const RoleArray& roles) {
        G_aRoleDataYobi.insert(G_aRoleDataYobi.end(), roles.begin(), roles.end());
    };
    if (from == 9) {
        append(G_aRoleDataLy);
    } else if (from == 68) {
        for (std::size_t city = 0; city < kCityListCount; ++city) {
            append(G_aRoleData68Att[city]);
            append(G_aRoleData68Def[city]);
        }
    } else {
        append(G_aRoleDataDbYobi);
    }
}

void QbMyHome::showYobiRoleList(int from)
{
    fillYobiRoleList(from);
    openScreen(static_cast<int>(Opener::YobiRoleList), from);
}

void QbMyHome::showToolShop()
{
    openScreen(static_cast<int>(Opener::ToolShop), 0);
}

void QbMyHome::showKamiShop()
{
    openScreen(static_cast<int>(Opener::KamiShop), 0);
}

void QbMyHome::showEquShop()
{
    openScreen(static_cast<int>(Opener::EquShop), 0);
}

void QbMyHome::showOreShop()
{
    openScreen(static_cast<int>(Opener::OreShop), 0);
}

void QbMyHome::showMyOre()
{
    openScreen(static_cast<int>(Opener::MyOre), 0);
}

void QbMyHome::showEquList()
{
    showEquShop();
    platform::Node* parent = getParent() ? getParent() : this;
    QbMyEquList* list = QbMyEquList::create("mg110.png");
    if (!list)
        return;
    m_pop_msg = true;
    setMenuEnabled(false);
    list->setTag(QbMyEquList::kTag);
    list->setAlignX(1);
    list->setAlignY(1);
    list->setRoleID(1);
    list->setSlot({ 1, 1, 1, 1 });
    list->setCallbackFunc(this, &QbMyHome::showEquListCallback);
    parent->addChild(list, kEquListZ);
}

void QbMyHome::showInfoRank(int spcShowFlag)
{
    QbInfoRank* rank = QbInfoRank::create("mg110.png");
    if (!rank)
        return;
    m_pop_msg = true;
    setMenuEnabled(false);
    rank->setSpcShowFlag(spcShowFlag);
    rank->setAlignX(1);
    rank->setAlignY(1);
    rank->setCallbackFunc(this, &QbMyHome::popShowInfoRankCallBack);
    addChild(rank, kScreenZ);
}

void QbMyHome::popShowInfoRankCallBack(platform::Node* node)
{
    if (!takeFightChoice(node, kFightTag))
        return;
    QbFunc::setGString(StringSlot::OpponentText, "");
    QbFunc::setGInt(IntSlot::OpponentSource, 9);
    scheduleOnce([this](float) { toGetEnemyTeamData(); }, 0.1f, "enemy team");
}

void QbMyHome::showInputUserMsg()
{
    if (m_msg_written)
        return;
    QbUserMsg* message = QbUserMsg::create();
    if (!message)
        return;
    setMenuEnabled(false);
    m_pop_msg = true;
    message->setCallbackFunc(this, &QbMyHome::popshowInputUserMsgCallBack);
    message->setTitleNo(kUserMsgTitleRow);
    message->setUseFlag(0);
    addChild(message, 10);
}

void QbMyHome::popshowInputUserMsgCallBack(platform::Node* node)
{
    if (node && node->getTag() == kMessageSent)
        m_msg_written = true;
    m_pop_msg = false;
    setMenuEnabled(true);
}

// Screens that hand the scene back as they close.
void QbMyHome::showRoleListCallback(platform::Node*)
{
    m_pop_msg = false;
    setMenuEnabled(true);
}

void QbMyHome::showYobiRoleListCallback(platform::Node* node)
{
    showRoleListCallback(node);
}

void QbMyHome::showToolShopCallback(platform::Node* node)
{
    showRoleListCallback(node);
}

void QbMyHome::showKamiShopCallback(platform::Node* node)
{
    showRoleListCallback(node);
}

void QbMyHome::showOreShopCallback(platform::Node* node)
{
    showRoleListCallback(node);
}

void QbMyHome::showMyOreCallback(platform::Node* node)
{
    showRoleListCallback(node);
}

// A negative tag from the equipment screens means the game cannot go on.
void QbMyHome::showEquShopCallback(platform::Node* node)
{
    if (node && node->getTag() < 0) {
        QbFunc::endGame();
        return;
    }
    showRoleListCallback(node);
}

void QbMyHome::showEquListCallback(platform::Node* node)
{
    showEquShopCallback(node);
}

void QbMyHome::popButtonCallbackLvup(platform::Node*)
{
    m_pop_msg = false;
    if (m_head)
        m_head->setMenuEnable(true);
    setMenuEnabled(true);
}

void QbMyHome::popButtonCallback3(platform::Node* node)
{
    m_pop_msg = false;
    if (node && node->getTag() == 1) {
        getHttpArmyLevelUp();
        return;
    }
    setMenuEnabled(true);
}

void QbMyHome::endGame()
{
    QbFunc::endGame();
}

void QbMyHome::showInFoMsg(int row)
{
    setMenuEnabled(false);
    m_pop_msg = true;
    PopMsgLayer* popup = PopMsgLayer::create("popback.png");
    if (!popup)
        return;
    popup->setAlignX(1);
    popup->setAlignY(1);
    popup->setBtnBottom(20);
    popup->setTitleColor(0, 0, 0);
    popup->setTextColor(4, 91, 91);
    popup->setContentText("", 28, 20, 20, 5);
    popup->addMsg(QbMsg::kKindButton, 18, 3, QbFunc::getDataEnv(row).c_str());
    popup->setCallbackFunc(this, &QbMyHome::popInFoMsgCallback);
    popup->setBtnTextAdjust(4);
    popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png", QbFunc::getDataEnv(kOkRow).c_str(),
        0, platform::Color3B { 239, 233, 227 });
    popup->setShowSpeed(1);
    popup->setTyping(false, true, 0);
    addChild(popup, kInfoPopupZ);
}

void QbMyHome::popInFoMsgCallback(platform::Node*)
{
    m_pop_msg = false;
    setMenuEnabled(true);
}

void QbMyHome::setEff(int kind, int slot, int x, int y)
{
    if (!m_effect)
        return;
    if (slot < 0) {
        m_effect->setAnchorPoint(platform::Vec2(0.0f, 0.0f));
        m_effect->setPosition(platform::Vec2(static_cast<float>(x), static_cast<float>(y)));
    } else {
        PlayerV2* figure = m_stage.figure(slot);
        if (!figure)
            return;
        const platform::Size size = figure->getBoundingBox().size;
        const int w = static_cast<int>(std::trunc(size.width));
        const int h = static_cast<int>(std::trunc(size.height));
        const float px = figure->getPositionX();
        const float py = figure->getPositionY();
        const float cx = px + static_cast<float>(w / 2);
        if (kind == 6 || kind == 10) {
            m_effect->setAnchorPoint(platform::Vec2(0.5f, 0.0f));
            m_effect->setPosition(platform::Vec2(cx, py - 10.0f));
        } else if (kind == 9 || kind == 100) {
            m_effect->setAnchorPoint(platform::Vec2(0.5f, 1.0f));
            m_effect->setPosition(platform::Vec2(cx, py + static_cast<float>(h + 10)));
        } else {
            m_effect->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
            m_effect->setPosition(platform::Vec2(cx, py + static_cast<float>(h / 2)));
        }
    }
    m_effect->setShowTag(kind);
    m_effect->setKind(kind);
}

void QbMyHome::showEff()
{
    if (m_effect)
        m_effect->ShowEff(-1);
}

void QbMyHome::playRestEffect()
{
    const bool known = m_eff_count >= 0 && m_eff_count < static_cast<int>(std::size(kRestEffects));
    const RestEffect effect = known ? kRestEffects[m_eff_count] : RestEffect { 0, 1.0f };
    // Without the army's own figure the effect plays at the scene's centre, so that its end
    // still comes back and the rest gives the menus back.
    if (m_stage.figure(0)) {
        setEff(effect.kind, 0, -1, -1);
    } else {
        const platform::Vec2 centre = QbFunc::getCenterDesion();
        setEff(effect.kind, -1, static_cast<int>(centre.x), static_cast<int>(centre.y));
        if (m_effect)
            m_effect->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
    }
    if (m_effect)
        m_effect->setScale(effect.scale);
    showEff();
}

void QbMyHome::toSleepEff()
{
    playRestEffect();
}
