// The home scene's signpost and object callbacks: the area graph's moves and the objects' actions.
#include "core/QbFunc.h"
#include "home/AreaGraph.h"
#include "home/QbMyHome.h"
#include "model/PlayerV2.h"
#include "model/QbFuncFormulas.h"
#include "platform/Node.h"

// A tap on a signpost or object becomes an action here: the current area and the sender's tag go
// through areaAction, and the switch passes the result to the scene's own methods. Moves end in
// toSceneQb; the two ways home first zero m_city_no, because entering area 2 records that number
// as the shown city. Menus that disablesMenusFirst turned off are turned on again only for None,
// where no action follows. The building helpers below read levels for the same m_city_no.
void QbMyHome::menuCallbackArea(platform::Ref* sender)
{
    auto* item = dynamic_cast<platform::Node*>(sender);
    const int tag = item ? item->getTag() : 0;
    const int area = m_now_scene;
    const AreaAction action = areaAction(area, tag);
    if (disablesMenusFirst(area, tag))
        setMenuEnabled(false);
    switch (action.kind) {
    case AreaActionKind::Move:
        toSceneQb(action.value, true);
        break;
    case AreaActionKind::Home:
        m_city_no = 0;
        toSceneQb(2, true);
        break;
    case AreaActionKind::HomeWithoutChecks:
        m_guard_beaten = false;
        m_city_no = 0;
        toSceneQb(2, false);
        break;
    case AreaActionKind::Ranking:
        showInfoRank(0);
        break;
    case AreaActionKind::WriteMessage:
        showInputUserMsg();
        break;
    case AreaActionKind::PayTip:
        askPayTipUnlessFigureStands();
        break;
    case AreaActionKind::Teleport:
        m_chuansong_kind = action.value;
        showChuanSongInfo();
        break;
    case AreaActionKind::Rest:
        toSleepQB(area);
        break;
    case AreaActionKind::SignIn:
        signIn();
        break;
    case AreaActionKind::PickMoney:
        pickMoneyFromEnemy(1);
        break;
    case AreaActionKind::None:
        if (disablesMenusFirst(area, tag))
            setMenuEnabled(true);
        break;
    }
}

int QbMyHome::getBuildingLv(int building) const
{
    return QbFunc::getBuildingLv(m_city_no, building);
}

std::string QbMyHome::getBuildingPicName(int building, int level) const
{
    // A negative level asks for the building's present level. Building 3 at level 2 gives cy03_02,
    // while level 0 gives cy00_00 for every building.
    const int shown = level < 0 ? getBuildingLv(building) : level;
    if (shown == 0)
        return "cy00_00";
    return QbFunc::QbFormat("cy%02d_%02d", building, shown);
}
