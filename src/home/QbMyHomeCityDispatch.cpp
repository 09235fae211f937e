// The home scene's city action dispatch: bar and list codes run through the tables of CityDispatch.h.
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "home/CityDispatch.h"
#include "home/QbBigBtnList.h"
#include "home/QbMyHome.h"
#include "home/QbMyHomeShared.h"
#include "model/GlobalArrays.h"
#include "model/QbCampData.h"
#include "platform/Node.h"

namespace {

// The list sends this code when it is closed without choosing a building action.
constexpr int kCloseCode = 9099;

} // namespace

using namespace homescene;

// The three bar and figure-list entry points only translate a code into a CityAction;
// runCityAction alone carries it out. A new code therefore belongs in the tables, and a new kind
// of action in the switch.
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

void QbMyHome::getMsgFromListBtnCity(int useFlag, int tag)
{
    // The scene is usable again before the building's action, so an action that opens nothing
    // leaves it so.
    m_pop_msg = false;
    setMenuEnabled(true);
    if (tag == kCloseCode)
        return;
    // City number 0 means the player's own city; another number picks the second set of building
    // actions.
    if (m_city_no != 0)
        doSgBuildWork(useFlag, tag);
    else
        doBuildWork(useFlag, tag);
}

// Locks the scene before creating the list and undoes both settings if creation fails, since
// without a list there would be no callback to release them. The rectangle is ignored.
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
    // The list number is stored on the button list and read back on each click, so the callbacks
    // can tell which list the tag belongs to. A list opened with 3 reports 3 together with the
    // button's tag.
    buttons->setUseFlag(list);
    buttons->setCityNo(m_city_no);
    buttons->setCallbackFunc(
        [this, buttons](platform::Node* node) { getMsgFromListBtn(buttons->getUseFlag(), tagOf(node)); });
    buttons->setCityCallbackFunc(
        [this, buttons](platform::Node* node) { getMsgFromListBtnCity(buttons->getUseFlag(), tagOf(node)); });
    addChild(buttons, 10);
}

// Sets the attack factor back to 1 before the action runs. The order matters for CityRanking,
// which then writes its own value over that 1.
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

// Carries out one action from the tables. The switch has no default, so a kind without a case does
// nothing at run time, and compilers that check enum switches can point it out.
void QbMyHome::runCityAction(const CityAction& action)
{
    using K = CityActionKind;
    switch (action.kind) {
    // Leaves m_pop_msg and the menu as they are, unlike Close, which releases both.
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
        // With cityOffset set, the city number is added to the table's value: value 10 in city 3
        // asks for list 13, and at home the offset adds 0.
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
        // The synced mark is dropped before the request, so the army does not count as synced
        // while the reply is pending.
        QbFunc::setGInt(IntSlot::ArmySynced, 0);
        getHttpArmySync();
        break;
    case K::PickThing:
        // The opponent slot has to be written before the call, because getHttpPickThing copies it
        // into the request body. The scene is locked here since that method does not do it; its
        // popup's callback releases it.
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
    // The value is a position in G_aCampData, while preCampaign needs the camp's own m_nId. With
    // three camps listed, 0 to 2 select one, and -1 or 3 does nothing. The sign is tested before
    // the cast, which would turn a negative value into a huge index.
    case K::Camp:
        // A code past the camps the list showed picks nothing.
        if (action.value >= 0 && static_cast<std::size_t>(action.value) < G_aCampData.size())
            preCampaign(G_aCampData[static_cast<std::size_t>(action.value)]->m_nId);
        break;
    case K::Move:
        toSceneQb(action.value, true);
        break;
    case K::LeaveCity:
        // The city is reset before the scene change, so whatever toSceneQb runs already sees the
        // home city.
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
