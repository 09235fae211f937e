// What the home scene opens over itself from its bars, lists and map, and the callbacks that close them.
#include "core/CsvUtil.h"
#include "core/HomeExchange.h"
#include "core/PopMsgLayer.h"
#include "core/QbFunc.h"
#include "core/QbSetSceneV2.h"
#include "core/Slots.h"
#include "home/QbBtnList.h"
#include "home/QbMap.h"
#include "home/QbMyHome.h"
#include "home/QbSideBar.h"
#include "home/QbSign.h"
#include "model/GlobalArrays.h"
#include "model/PlayerV2.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"

#include <algorithm>
#include <cmath>

namespace {

// Opens layers over the home scene and takes their answers. Most openers raise m_pop_msg and turn
// the menus off before creating the layer, and closing callbacks such as freeFromScreen() undo
// that. Answers arrive as the tag of a node, which the callbacks turn into a scene change or a
// plain release. Where a change leads into a city, m_city_no is set before toSceneQb().
constexpr int kAtHomeRow = 1255;
constexpr int kGoHomeRow = 1256;
constexpr int kOkRow = 81;
constexpr int kYesRow = 50;
constexpr int kNoRow = 649;
constexpr int kListWidth = 160;
constexpr int kBuildingListHeight = 224;

// Cuts towards zero: 3.7 becomes 3 and -3.7 becomes -3.
int whole(float value)
{
    return static_cast<int>(std::trunc(value));
}

} // namespace

void QbMyHome::showListBtn(PlayerV2* figure, int useFlag)
{
    if (!figure)
        return;
    // The list is as tall as its row's buttons; a count the list has no room for is cut to it.
    CsvUtil* tables = QbFunc::getCsv();
    // Flag 2005 reads row 5, from file 8 in the player's own city and file 10 in another. Without
    // tables the count is 0 and the list is 29 high.
    const int count = tables ? tables->getInt(useFlag - 2000, 2, QbFunc::getEnvFileName(m_city_no < 1 ? 8 : 10)) : 0;
    const int buttons = std::clamp(count, 0, QbBtnList::kMaxButtons);
    const platform::Rect box = figure->getBoundingBox();
    // Each button adds 33 to a fixed 29, so four buttons give 161. The figure's position is passed
    // here, while the overload for buildings passes the corner of the rectangle.
    openButtonList(0,
        { whole(figure->getPositionX()), whole(figure->getPositionY()), whole(box.size.width),
            whole(box.size.height) },
        33 * buttons + 29, useFlag);
}

void QbMyHome::showListBtn(const platform::Rect& rect, int useFlag)
{
    openButtonList(1,
        { whole(rect.origin.x), whole(rect.origin.y), whole(rect.size.width), whole(rect.size.height) },
        kBuildingListHeight, useFlag);
}

// Shared end of both overloads; buildingFlag is 0 for a figure and 1 for a building. If the list
// cannot be created, the lock is taken back at once. All values are set before the list joins the
// scene.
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

// The tag carries two parts: tag / 10000 equal to 1 asks for war, and the remainder is the button.
// A null node counts as 9, which closes the map.
void QbMyHome::popButtonCallMap(platform::Node* node)
{
    const int tag = node ? node->getTag() : 9;
    const int button = tag % 10000;
    // Must be tested before the next check, which treats any button below 1000 as a plain close.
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
    // Both ranges count cities from 1: buttons 1004 and 2004 each mean city 5, and tag 11004 asks
    // for war on city 5.
    const int city = button < 2000 ? button - 999 : button - 1999;
    // The war question refuses a city it has no record of with its own message.
    if (tag / 10000 == 1) {
        // The lock stays on here, as the war question follows directly.
        askCityWar(city);
        return;
    }
    // A city the records do not have is never entered.
    m_pop_msg = false;
    if (city > static_cast<int>(G_aCityData.size())) {
        setMenuEnabled(true);
        return;
    }
    // Set first, because the menu of the last area is built for m_city_no.
    m_city_no = city;
    toSceneQb(kAreaCount, true);
}

void QbMyHome::showSignResult()
{
    QbSign* sign = QbSign::create();
    if (!sign)
        return;
    sign->setCallbackFunc(this, &QbMyHome::popButtonCallback2);
    addChild(sign, 12);
}

void QbMyHome::popShowInfoCallBack(platform::Node*)
{
    freeFromScreen();
}

// Common release for closed layers. The side bar may not exist, so it is tested; lowering
// m_pop_msg also lets the back key work again.
void QbMyHome::freeFromScreen()
{
    m_pop_msg = false;
    if (m_side_bar)
        m_side_bar->setMenuEnable(true);
    setMenuEnabled(true);
}

void QbMyHome::showSetting()
{
    setMenuEnabled(false);
    m_pop_msg = true;
    QbSetSceneV2* settings = QbSetSceneV2::create();
    if (!settings) {
        // The callback does not look at its node, so calling it with null is enough to lift the
        // lock.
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

// In area 2 the popup only says so, with one button of tag 0. Elsewhere it asks, and yes carries
// tag 1 and no carries tag 0.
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
        popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png", QbFunc::getDataEnv(kOkRow).c_str(),
            0, label);
    } else {
        popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png",
            QbFunc::getDataEnv(kYesRow).c_str(), 1, label);
        popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png", QbFunc::getDataEnv(kNoRow).c_str(),
            0, label);
    }
    popup->setTyping(false, true, 0);
    addChild(popup, 30);
}

void QbMyHome::popToGoHomeCallBack(platform::Node* node)
{
    m_pop_msg = false;
    if (node && node->getTag() == 1) {
        m_guard_beaten = false;
        m_city_no = 0;
        toSceneQb(2, false);
    }
    // Runs after either answer, so the lock is lifted whether or not the scene changed.
    freeFromScreen();
}
