// The screens the home scene opens over itself, with their openers and the callbacks that close them.
#include "core/CsvUtil.h"
#include "core/PopMsgLayer.h"
#include "core/QbFunc.h"
#include "core/QbMsg.h"
#include "core/QbSetSceneV2.h"
#include "core/Slots.h"
#include "core/TextRows.h"
#include "home/QbBtnList.h"
#include "home/QbMap.h"
#include "home/QbMyHome.h"
#include "home/QbMyHomeShared.h"
#include "model/GlobalArrays.h"
#include "model/PlayerV2.h"
#include "platform/Node.h"
#include "screens/QbBuyDiamond.h"
#include "screens/QbCityInfoRank.h"
#include "screens/QbEquShopV2.h"
#include "screens/QbInfoRank.h"
#include "screens/QbInfoSceneV2.h"
#include "screens/QbMyEquList.h"
#include "screens/QbMyInfoSceneV2.h"
#include "screens/QbMyOre.h"
#include "screens/QbOreShopV2.h"
#include "screens/QbRoleList.h"
#include "screens/QbShopV2.h"
#include "screens/QbToolShopV2.h"
#include "screens/QbUserMsg.h"
#include "screens/QbYobiRoleList.h"

#include <algorithm>

namespace {

// Opens the screens that lie over the home scene and handles their closing. An opener raises
// m_pop_msg and locks the menus, creates the screen, gives it a QbMyHome callback and adds it as a
// child; the callback undoes the lock or moves on to a fight, another city or the end of the game.
// The team lists, shops and ore screen share openScreen and its table, while the others are set up
// one by one. What the player chose arrives as the tag of the node passed to the callback, and
// that node may be null.
constexpr int kInfoZ = 30;

constexpr int kRankZ = 11;

constexpr int kDiamondStoreZ = 30;

// The close tag popShowInfoMySelfCallBack hands to takeFightChoice; the two rankings use kFightTag
// instead.
constexpr int kRevengeTag = 88;

constexpr int kFightTag = 89;

// Written to IntSlot::OpponentSource before the enemy team is requested, so the source of the
// opponent is on record by then.
constexpr int kFromPlayerInfo = 8;

constexpr int kFromRanking = 9;

constexpr int kAtHomeRow = 1255;

constexpr int kGoHomeRow = 1256;

constexpr int kListWidth = 160;

constexpr int kBuildingListHeight = 224;

// One below kEquListZ, as the equipment list is opened together with the equipment shop.
constexpr int kScreenZ = 11;

constexpr int kEquListZ = 13;

constexpr int kUserMsgTitleRow = 164;

// The close tag of the message screen that sets m_msg_written; any other tag leaves the player
// free to write again.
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
    // The branch is chosen at compile time, so a shop class needs neither setUseFlag nor
    // setFromFlag for its instance of the template to build.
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
    // True for the shops and the ore screen: openScreen then calls changeHeaderSitebarVisable(1)
    // before it makes the screen.
    bool headBarFirst;
    // An instance of makeScreen, which hides the concrete class behind platform::Layer so that one
    // table can serve them all.
    Maker make;
    Callback callback;
};

// The values index kOpeners, so both must keep the same order: YobiRoleList is 1 and picks the
// second row. A new screen needs an entry at the same place in each.
enum class Opener { RoleList, YobiRoleList, ToolShop, KamiShop, EquShop, OreShop, MyOre };

// The index is not checked; callers pass values cast from Opener. The table is static, so the
// returned reference stays valid after the call.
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

} // namespace

using namespace homescene;

// The opener comes as an int because Opener is known to this source alone. The return value tells
// whether the screen was added.
bool QbMyHome::openScreen(int opener, int useFlag)
{
    const ScreenOpener& row = openerOf(static_cast<Opener>(opener));
    if (row.headBarFirst)
        changeHeaderSitebarVisable(1);
    m_pop_msg = true;
    setMenuEnabled(false);
    platform::Layer* screen = row.make(row.background, *this, row.callback, useFlag);
    if (!screen) {
        // Without a screen there is no callback to give the scene back, so the lock is undone on
        // the spot.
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

// Rebuilds G_aRoleDataYobi from copies of other lists. The value 9 takes G_aRoleDataLy, 68 joins
// the attackers and defenders of every city list, and any other value takes G_aRoleDataDbYobi.
void QbMyHome::fillYobiRoleList(int from)
{
    // Without this, a second opening would append to the roles of the first.
    G_aRoleDataYobi.clear();
    const auto append = [](const RoleArray& roles) {
        G_aRoleDataYobi.insert(G_aRoleDataYobi.end(), roles.begin(), roles.end());
    };
    if (from == 9) {
        append(G_aRoleDataLy);
    } else if (from == 68) {
        for (std::size_t city = 0; city < kCityListCount; ++city) {
            // The order is city by city, attackers before defenders: attackers of 0, defenders of
            // 0, attackers of 1 and so on.
            append(G_aRoleData68Att[city]);
            append(G_aRoleData68Def[city]);
        }
    } else {
        append(G_aRoleDataDbYobi);
    }
}

void QbMyHome::showYobiRoleList(int from)
{
    // The shared list must be filled before the screen is made, so that the new screen finds the
    // roles of this opening and not those of the last one.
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

// Opens two screens, the equipment shop and then the list, each with its own callback. If the list
// cannot be made, the shop stays open alone.
void QbMyHome::showEquList()
{
    showEquShop();
    // The list goes to the scene's parent when there is one, so kEquListZ ranks it among the
    // scene's siblings; otherwise it ranks above the shop inside the scene.
    platform::Node* parent = getParent() ? getParent() : this;
    QbMyEquList* list = QbMyEquList::create("mg110.png");
    if (!list)
        return;
    // Raised again because openScreen lowers it when the shop could not be made.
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
    // Created before the flag and the menus are touched, so a failure here has nothing to undo.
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

void QbMyHome::showInputUserMsg()
{
    // Once a message was sent, further calls do nothing; popshowInputUserMsgCallBack sets this on
    // tag 8.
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

// A negative tag from the equipment screens means the game cannot go on.
void QbMyHome::showEquShopCallback(platform::Node* node)
{
    // Returns without the shared close, so the menus stay locked while the game ends. A null node
    // counts as a normal close.
    if (node && node->getTag() < 0) {
        QbFunc::endGame();
        return;
    }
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

void QbMyHome::showEquListCallback(platform::Node* node)
{
    showEquShopCallback(node);
}

void QbMyHome::popShowInfoRankCallBack(platform::Node* node)
{
    // A false result ends the callback here, with no opponent recorded and no request made.
    if (!takeFightChoice(node, kFightTag))
        return;
    // Blanked so that the text of an earlier opponent does not go along with this choice.
    QbFunc::setGString(StringSlot::OpponentText, "");
    QbFunc::setGInt(IntSlot::OpponentSource, 9);
    // The request waits 0.1 seconds, which lets this callback return to the closing screen first.
    scheduleOnce([this](float) { toGetEnemyTeamData(); }, 0.1f, "enemy team");
}

void QbMyHome::popshowInputUserMsgCallBack(platform::Node* node)
{
    if (node && node->getTag() == kMessageSent)
        m_msg_written = true;
    m_pop_msg = false;
    setMenuEnabled(true);
}

// Opens the button list for a figure. The number of buttons comes from column 2 of row useFlag -
// 2000, so a useFlag of 2003 reads row 3; the table depends on whether a city is entered
// (m_city_no of 1 or more).
void QbMyHome::showListBtn(PlayerV2* figure, int useFlag)
{
    if (!figure)
        return;
    // The list is as tall as its row's buttons; a count the list has no room for is cut to it.
    CsvUtil* tables = QbFunc::getCsv();
    const int count
        = tables ? tables->getInt(useFlag - 2000, 2, QbFunc::getEnvFileName(m_city_no < 1 ? 8 : 10)) : 0;
    // Missing tables give 0, and a negative count is raised to 0, so the height below has a lower
    // bound of 29.
    const int buttons = std::clamp(count, 0, QbBtnList::kMaxButtons);
    const platform::Rect box = figure->getBoundingBox();
    openButtonList(0,
        { whole(figure->getPositionX()), whole(figure->getPositionY()), whole(box.size.width),
            whole(box.size.height) },
        33 * buttons + 29, useFlag);
}

// The same list for a building, told apart by the building flag 1. It has a fixed height and does
// not consult the tables.
void QbMyHome::showListBtn(const platform::Rect& rect, int useFlag)
{
    openButtonList(1,
        { whole(rect.origin.x), whole(rect.origin.y), whole(rect.size.width), whole(rect.size.height) },
        kBuildingListHeight, useFlag);
}

// Takes the anchor as x, y, width and height in whole numbers, with fractions cut off by the
// callers. Menus and flag are given back at once when the list cannot be made.
void QbMyHome::openButtonList(int buildingFlag, const std::array<int, 4>& rect, int height, int useFlag)
{
    setMenuEnabled(false);
    m_pop_msg = true;
    QbBtnList* list = QbBtnList::create("mg118.png");
    if (!list) {
        m_pop_msg = false;
        setMenuEnabled(true);
        return;
    }
    list->setBuildingFlag(buildingFlag);
    list->setRoleSize(rect[0], rect[1], rect[2], rect[3]);
    list->setWinWidth(kListWidth);
    list->setWinHeight(height);
    list->setUseFlag(useFlag);
    list->setCityNo(m_city_no);
    // The flag is read from the list when a button is pressed, not captured at opening, so a
    // change made by the list meanwhile counts. A null node is passed on as tag 0.
    list->setCallbackFunc(
        [this, list](platform::Node* node) { getMsgFromListBtn(list->getUseFlag(), tagOf(node)); });
    list->setCityCallbackFunc(
        [this, list](platform::Node* node) { getMsgFromListBtnCity(list->getUseFlag(), tagOf(node)); });
    addChild(list, 10);
}

void QbMyHome::showMap(int useFlag)
{
    m_pop_msg = true;
    setMenuEnabled(false);
    QbMap* map = QbMap::create();
    if (!map)
        return;
    map->setUseFlag(useFlag);
    map->setCallbackFunc(this, &QbMyHome::popButtonCallMap);
    addChild(map, 12);
}

// Decodes the map's tag: the part above 10000 is the mode, the rest the button. Tag 11003 is mode
// 1 and button 1003, hence the war question for city 4; tag 2004 has mode 0 and enters city 5.
void QbMyHome::popButtonCallMap(platform::Node* node)
{
    // A null node is treated as button 9, the plain close.
    const int tag = node ? node->getTag() : 9;
    const int button = tag % 10000;
    // Button 8 leaves the city and goes to scene 2, whatever the mode.
    if (button == 8) {
        m_pop_msg = false;
        m_city_no = 0;
        toSceneQb(2, true);
        return;
    }
    if (button == 9 || button < 1000) {
        m_pop_msg = false;
        setMenuEnabled(true);
        return;
    }
    // Two button ranges lead to the same city numbers: 1000 and 2000 both mean city 1. As smaller
    // buttons have returned above, the result is at least 1.
    const int city = button < 2000 ? button - 999 : button - 1999;
    // The war question refuses a city it has no record of with its own message.
    if (tag / 10000 == 1) {
        // m_pop_msg is still raised here, since the war question takes over from the map.
        askCityWar(city);
        return;
    }
    // A city the records do not have is never entered.
    m_pop_msg = false;
    // City numbers start at 1, so one equal to the size is the last valid one.
    if (city > static_cast<int>(G_aCityData.size())) {
        setMenuEnabled(true);
        return;
    }
    m_city_no = city;
    toSceneQb(kAreaCount, true);
}

void QbMyHome::showSetting()
{
    setMenuEnabled(false);
    m_pop_msg = true;
    QbSetSceneV2* settings = QbSetSceneV2::create();
    if (!settings) {
        // A failed creation takes the same path as a close, so the lock has a single place where
        // it is undone. The other openers below do likewise.
        popshowSettingCallBack(nullptr);
        return;
    }
    settings->setCallbackFunc(this, &QbMyHome::popshowSettingCallBack);
    addChild(settings, 10);
}

void QbMyHome::popshowSettingCallBack(platform::Node*)
{
    // Saved (8) or closed (9), the scene is usable again.
    freeFromScreen();
}

// In scene 2 the popup is a mere notice with one button of tag 0; elsewhere it asks, with 1 for
// yes and 0 for cancel.
void QbMyHome::toGoHome()
{
    setMenuEnabled(false);
    m_pop_msg = true;
    PopMsgLayer* popup = PopMsgLayer::create("popback.png");
    if (!popup) {
        popToGoHomeCallBack(nullptr);
        return;
    }
    popup->setAlignX(1);
    popup->setAlignY(1);
    popup->setBtnBottom(25);
    popup->setTitleColor(0, 0, 0);
    popup->setTextColor(7, 101, 107);
    popup->setContentText("", 25, 20, 20, 10);
    popup->setCallbackFunc(this, &QbMyHome::popToGoHomeCallBack);
    popup->setBtnTextAdjust(4);
    const bool atHome = m_now_scene == 2;
    popup->addMsg(QbMsg::kKindButton, 3.0f, 18, QbFunc::getDataEnv(atHome ? kAtHomeRow : kGoHomeRow).c_str());
    const platform::Color3B label { 239, 233, 227 };
    if (atHome) {
        popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png",
            QbFunc::getDataEnv(TextRow::kOk).c_str(), 0, label);
    } else {
        popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png",
            QbFunc::getDataEnv(TextRow::kYes).c_str(), 1, label);
        popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png",
            QbFunc::getDataEnv(TextRow::kCancel).c_str(), 0, label);
    }
    popup->setTyping(false, true, 0);
    addChild(popup, 30);
}

void QbMyHome::popToGoHomeCallBack(platform::Node* node)
{
    m_pop_msg = false;
    // Only tag 1 travels. The notice, a cancel and a null node fall through to freeFromScreen and
    // change no city state.
    if (node && node->getTag() == 1) {
        m_guard_beaten = false;
        // Cleared before the change of scene, so that toSceneQb already runs without a city.
        m_city_no = 0;
        toSceneQb(2, false);
    }
    freeFromScreen();
}

void QbMyHome::showInfoCenter(int kind)
{
    setMenuEnabled(false);
    m_pop_msg = true;
    QbInfoSceneV2* board = QbInfoSceneV2::create("mg122.png");
    if (!board) {
        popShowInfoCallBack(nullptr);
        return;
    }
    board->setMsgFlag(kind);
    board->setCallbackFunc(this, &QbMyHome::popShowInfoCallBack);
    addChild(board, kInfoZ);
}

void QbMyHome::showInfoMySelf(int kind)
{
    setMenuEnabled(false);
    m_pop_msg = true;
    QbMyInfoSceneV2* info = QbMyInfoSceneV2::create("mg113.png");
    if (!info) {
        popShowInfoMySelfCallBack(nullptr);
        return;
    }
    info->setMsgFlag(kind);
    info->setCityNo(m_city_no);
    info->setCallbackFunc(this, &QbMyHome::popShowInfoMySelfCallBack);
    addChild(info, kInfoZ);
}

void QbMyHome::showCityInfoRank()
{
    setMenuEnabled(false);
    m_pop_msg = true;
    QbCityInfoRank* rank = QbCityInfoRank::create("mg110.png");
    if (!rank) {
        popShowCityInfoRankCallBack(nullptr);
        return;
    }
    rank->setAlignX(1);
    rank->setAlignY(1);
    rank->setCityNo(m_city_no);
    rank->setCallbackFunc(this, &QbMyHome::popShowCityInfoRankCallBack);
    addChild(rank, kRankZ);
}

// Locks the scene for showDiaCenterAndroid, which relies on that and does not lock by itself.
void QbMyHome::showDiaCenter()
{
    setMenuEnabled(false);
    m_pop_msg = true;
    showDiaCenterAndroid();
}

void QbMyHome::showDiaCenterAndroid()
{
    QbBuyDiamond* store = QbBuyDiamond::create();
    if (!store) {
        popDiaCenterCallBack(nullptr);
        return;
    }
    store->setCallbackFunc(this, &QbMyHome::popDiaCenterCallBack);
    addChild(store, kDiamondStoreZ);
}

void QbMyHome::popShowInfoMySelfCallBack(platform::Node* node)
{
    // Also reached with a null node when the screen could not be made, so takeFightChoice sees
    // that case too.
    if (!takeFightChoice(node, kRevengeTag))
        return;
    // StringSlot::OpponentText stays as it is here, unlike after the two rankings, which blank it.
    QbFunc::setGInt(IntSlot::OpponentSource, kFromPlayerInfo);
    scheduleOnce([this](float dt) { scheduledGetEnemyTeamData(dt); }, 0.1f, "enemy team");
}

void QbMyHome::popShowCityInfoRankCallBack(platform::Node* node)
{
    if (!takeFightChoice(node, kFightTag))
        return;
    QbFunc::setGString(StringSlot::OpponentText, "");
    QbFunc::setGInt(IntSlot::OpponentSource, kFromRanking);
    // Requested directly, without the short delay that popShowInfoRankCallBack uses.
    toGetEnemyTeamData();
}

void QbMyHome::popDiaCenterCallBack(platform::Node*)
{
    freeFromScreen();
}
