// The home scene's city action dispatch: bar and list codes run through the tables, and the screens they open.
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "home/CityDispatch.h"
#include "home/QbBigBtnList.h"
#include "home/QbMyHome.h"
#include "home/QbSideBar.h"
#include "model/GlobalArrays.h"
#include "model/QbCampData.h"
#include "screens/QbBuyDiamond.h"
#include "screens/QbCityInfoRank.h"
#include "screens/QbInfoSceneV2.h"
#include "screens/QbMyInfoSceneV2.h"

namespace {

constexpr int kInfoZ = 30;
constexpr int kRankZ = 11;
constexpr int kDiamondStoreZ = 30;
constexpr int kRevengeTag = 88;
constexpr int kFightTag = 89;
constexpr int kFromPlayerInfo = 8;
constexpr int kFromRanking = 9;
constexpr int kCloseCode = 9099;

} // namespace

void QbMyHome::getMsgFromSideBar(int tag)
{
    runCityAction(sideBarAction(tag));
}

void QbMyHome::getMsgFromHeader(int code)
{
    runCityAction(headBarAction(code));
}

void QbMyHome::getMsgFromListBtn(int useFlag, int tag)
{
    // Each figure-list code opens something that holds the scene; only closing frees it here.
    runCityAction(figureListAction(useFlag, tag));
}

void QbMyHome::showBigListBtn(const platform::Rect&, int list)
{
    setMenuEnabled(false);
    m_pop_msg = true;
    QbBigBtnList* buttons = QbBigBtnList::create("mg113.png");
    if (!buttons) {
        m_pop_msg = false;
        setMenuEnabled(true);
        return;
    }
    buttons->setAlignX(1);
    buttons->setAlignY(1);
    buttons->setBuildingFlag(1);
    buttons->setUseFlag(list);
    buttons->setCityNo(m_city_no);
    addChild(buttons, 10);
}

void QbMyHome::getMsgFromListBtnCity(int useFlag, int tag)
{
    // The scene is usable again before the building's action, so an action that opens nothing
    // leaves it so.
    m_pop_msg = false;
    setMenuEnabled(true);
    if (tag == kCloseCode)
        return;
    if (m_city_no != 0)
        doSgBuildWork(useFlag, tag);
    else
        doBuildWork(useFlag, tag);
}

void QbMyHome::doBuildWork(int list, int code)
{
    QbFunc::setGInt(IntSlot::AttackFactor, 1);
    runCityAction(buildingAction(list, code, false));
}

void QbMyHome::doSgBuildWork(int list, int code)
{
    QbFunc::setGInt(IntSlot::AttackFactor, 1);
    runCityAction(buildingAction(list, code, true));
}

void QbMyHome::runCityAction(const CityAction& action)
{
    using K = CityActionKind;
    switch (action.kind) {
    case K::None:
        break;
    case K::WorldMap:
        showMap(action.value);
        break;
    case K::ThiefQuestion:
        askFindThief(action.value);
        break;
    case K::UpgradeQuestion:
        askBuildingUp(action.value);
        break;
    case K::FixQuestion:
        askBuildingFix(action.value);
        break;
    case K::DeleteAccountQuestion:
        askDeleteAccount();
        break;
    case K::ArmyLevelUpQuestion:
        showArmyLvUp();
        break;
    case K::PayTipQuestion:
        askPayTip();
        break;
    case K::GoHomeQuestion:
        toGoHome();
        break;
    case K::InfoBoard:
        showInfoCenter(action.value);
        break;
    case K::PlayerInfo:
        showInfoMySelf(action.value);
        break;
    case K::Ranking:
        showInfoRank(action.value);
        break;
    case K::CityRanking:
        QbFunc::setGInt(IntSlot::AttackFactor, action.value);
        showCityInfoRank();
        break;
    case K::RoleList:
        showRoleList(action.value + (action.cityOffset ? m_city_no : 0));
        break;
    case K::YobiRoleList:
        showYobiRoleList(action.value);
        break;
    case K::KamiShop:
        showKamiShop();
        break;
    case K::EquShop:
        showEquShop();
        break;
    case K::ToolShop:
        showToolShop();
        break;
    case K::OreShop:
        showOreShop();
        break;
    case K::MyOre:
        showMyOre();
        break;
    case K::DiamondStore:
        showDiaCenter();
        break;
    case K::Settings:
        showSetting();
        break;
    case K::SignIn:
        signIn();
        break;
    case K::ArmySync:
        QbFunc::setGInt(IntSlot::ArmySynced, 0);
        getHttpArmySync();
        break;
    case K::PickThing:
        QbFunc::setGString(StringSlot::OpponentId, "");
        m_pop_msg = true;
        setMenuEnabled(false);
        getHttpPickThing(0, -5);
        break;
    case K::Occupation:
        getHttpOccuRate(m_city_no);
        break;
    case K::Chat:
        getHttpChat(action.value);
        break;
    case K::BossBattle:
        bossBattle(m_sel_role);
        break;
    case K::Camp:
        // A code past the camps the list showed picks nothing.
        if (action.value >= 0 && static_cast<std::size_t>(action.value) < G_aCampData.size())
            preCampaign(G_aCampData[static_cast<std::size_t>(action.value)]->m_nId);
        break;
    case K::Move:
        toSceneQb(action.value, true);
        break;
    case K::LeaveCity:
        m_city_no = 0;
        toSceneQb(2, true);
        break;
    case K::WebPage:
        QbFunc::openUrlQB(QbFunc::getDataEnv(action.value).c_str());
        break;
    case K::AccountWeb:
        QbFunc::openSgWeb();
        break;
    case K::Share:
        QbFunc::shareToSnsC();
        break;
    case K::EndGame:
        QbFunc::endGame();
        break;
    case K::Close:
        m_pop_msg = false;
        setMenuEnabled(true);
        break;
    }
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

void QbMyHome::showDiaCenter()
{
    setMenuEnabled(false);
    m_pop_msg = true;
    showDiaCenterAndroid();
}

bool QbMyHome::takeFightChoice(platform::Node* node, int fightTag)
{
    m_pop_msg = false;
    if (!node || node->getTag() != fightTag) {
        setMenuEnabled(true);
        return false;
    }
    // The screen chose an army to fight at the costs it put into slots 64 and 65.
    m_fee = { QbFunc::getGInt(IntSlot::OpponentCostMoney), QbFunc::getGInt(IntSlot::OpponentCostSeconds) };
    return true;
}

void QbMyHome::popShowInfoMySelfCallBack(platform::Node* node)
{
    if (!takeFightChoice(node, kRevengeTag))
        return;
    QbFunc::setGInt(IntSlot::OpponentSource, kFromPlayerInfo);
    scheduleOnce([this](float dt) { scheduledGetEnemyTeamData(dt); }, 0.1f, "enemy team");
}

void QbMyHome::popShowCityInfoRankCallBack(platform::Node* node)
{
    if (!takeFightChoice(node, kFightTag))
        return;
    QbFunc::setGString(StringSlot::OpponentText, "");
    QbFunc::setGInt(IntSlot::OpponentSource, kFromRanking);
    toGetEnemyTeamData();
}

void QbMyHome::popDiaCenterCallBack(platform::Node*)
{
    freeFromScreen();
}

void QbMyHome::scheduledGetEnemyTeamData(float)
{
    toGetEnemyTeamData();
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
