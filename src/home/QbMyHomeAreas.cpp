// The home scene's areas: pictures, scales, pairs, the area switch, its limits, entry rules, figures and
// their exchanges.
#include "core/CsvUtil.h"
#include "core/FieldList.h"
#include "core/HomeExchange.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "core/TextRows.h"
#include "home/QbHeadV2.h"
#include "home/QbMyHome.h"
#include "home/QbMyHomeShared.h"
#include "home/SceneRoleReply.h"
#include "model/GlobalArrays.h"
#include "model/PlayerV2.h"
#include "model/QbBossData.h"
#include "model/QbFuncRecords.h"
#include "model/RoleTable.h"
#include "platform/Menu.h"
#include "platform/Node.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Said while the figures of an area that needs the network are not there yet.
constexpr int kNotArrivedRow = 1226;
// Said when toSceneQb refuses an exit that a standing figure blocks.
constexpr int kBlockedAreaRow = 1218;

// The guard of area 13 says this when its record brings no talk text.
constexpr int kGuardTalkRow = 1270;

// A figure's tag is this base plus its record's index in G_aBossData, so record 2 gets 3002.
constexpr int kFigureTagBase = 3000;

// The picture number of each area (index 0 unused): an area shows its own picture unless
// it is the twin of another.
constexpr int kAreaPicture[QbMyHome::kAreaCount + 1]
    = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 10, 11, 12, 13, 3, 4, 5, 12, 18, 19, 20, 21, 22, 23, 24, 25, 6, 6, 10,
          11, 19, 31, 32, 33, 31, 32, 33, 37, 38, 39, 40, 40, 37, 38, 5, 2 };

// The twin pairs (smaller number first) between which a move needs no role list.
constexpr std::pair<int, int> kTwinAreas[] = { { 8, 9 }, { 6, 26 }, { 6, 27 }, { 10, 28 }, { 11, 29 },
    { 19, 30 }, { 31, 34 }, { 32, 35 }, { 33, 36 }, { 40, 41 }, { 37, 42 }, { 38, 43 }, { 5, 44 } };

constexpr int kSceneRolePathRow = 1193;
constexpr ExchangeCommand kSceneRole { .tag = "qb_sh_scenerole",
    .pathRow = kSceneRolePathRow,
    .closing = Closing::Closed,
    .minFields = 5,
    .statusRow = TextRow::kLoading,
    .unansweredRow = TextRow::kSyncFailed };

constexpr int kCityInfoPathRow = 933;
// The reply handler reads up to reply.number(4), so minFields must stay at 5 or more while it
// does.
constexpr ExchangeCommand kCityInfo { .tag = "enemyteamdatacity",
    .pathRow = kCityInfoPathRow,
    .closing = Closing::Closed,
    .minFields = 5,
    .statusRow = 0,
    .unansweredRow = TextRow::kShortReply };

} // namespace

using namespace homescene;

// Twins share a file: area 9 maps to picture 8 and gives sg008.png. A number outside the table is
// used as it is, so the lookup never leaves the array.
std::string QbMyHome::getSceneBgPic(int area)
{
    const int picture = isArea(area) ? kAreaPicture[area] : area;
    return QbFunc::QbFormat("sg%03d.png", picture);
}

float QbMyHome::getBGScale(int area)
{
    if (area == 4)
        return 1.2f;
    if (area == 18 || area == 39)
        return 1.5f;
    return 1.0f;
}

// The areas whose figures come from the server. setSceneRoles sends a request for these and holds
// m_scene_role_ready back until the reply; areas 13 and 18 are handled there before this test is
// reached.
bool QbMyHome::needsRoleList(int area)
{
    switch (area) {
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
    case 10:
    case 11:
    case 19:
    case 20:
    case 21:
    case 22:
    case 24:
    case 25:
    case 31:
    case 32:
    case 33:
    case 37:
    case 38:
    case 39:
    case 40:
        return true;
    default:
        return area > kAreaCount;
    }
}

// Returns 1 for the same area, 2 for its twin and 0 otherwise. The pair is sorted first because
// the table keeps the smaller number first: target 9 with last 8 becomes {8, 9} and gives 2. Twins
// do not chain: 26 and 27 are each paired with 6, yet a move between them gives 0.
int QbMyHome::isReturnScene(int target, int last)
{
    if (target == last)
        return 1;
    const std::pair<int, int> pair { std::min(target, last), std::max(target, last) };
    for (const auto& twins : kTwinAreas)
        if (twins == pair)
            return 2;
    return 0;
}

// Returns 1 when the way is free and 0 when it is blocked, which takes both a listed exit and a
// visible figure. With exits 14 and 15 and the guard standing, 14 gives 0 and 12 gives 1. Once the
// figures are hidden, the listed exits open without the list being changed.
int QbMyHome::isLimitGoTo(int area) const
{
    if (std::find(m_next_force_scene.begin(), m_next_force_scene.end(), area) == m_next_force_scene.end())
        return 1;
    for (const auto& figure : m_scene_role)
        if (figure->isVisible())
            return 0;
    return 1;
}

// True means the move may go ahead: either it leads back to the last area or its twin, or this
// area's figures have been settled.
bool QbMyHome::isLimitWithOutNet(int area) const
{
    return isReturnScene(area, m_last_scene) > 0 || m_scene_role_ready;
}

// Turns a text such as "14_15" into the guarded exits 14 and 15 and returns 2. The old list is
// emptied before the early return, so an empty text, a null pointer or ARMY_P19 at 1 leaves no
// exit guarded.
int QbMyHome::readNextForceScene(const char* text)
{
    m_next_force_scene.clear();
    if (shQbEvn.getIntegerForKey("ARMY_P19") == 1 || text == nullptr || *text == '\0')
        return 0;
    const FieldList parts(text, '_', FieldList::EmptyLast::Drop);
    for (std::size_t i = 0; i < parts.size(); ++i)
        m_next_force_scene.push_back(parts.number(i));
    return static_cast<int>(parts.size());
}

// Runs the whole area switch: checks, cost, hiding the old area, background, then menus, extras,
// figures and bars. The first call, with m_now_scene still 0, builds the three background sprites
// instead and stops before figures and bars.
void QbMyHome::toSceneQb(int area, bool check)
{
    // Only the 45 areas exist; a number from outside is refused before anything changes.
    if (!isArea(area))
        return;
    // Both refusals return before any scene state changes, so the player stays where they were
    // with the figures still standing. Callers that pass false skip the guarded exits and the wait
    // for the role list, but not the range test above.
    if (check) {
        if (isLimitGoTo(area) != 1) {
            showLimitGoTo(kBlockedAreaRow);
            return;
        }
        if (isReturnScene(area, m_last_scene) <= 0 && !m_scene_role_ready) {
            showLimitWithOutNet(area);
            return;
        }
    }
    // Areas 6 and 40 keep a pending cost, because their role list request carries it to the
    // server. For other targets it is dropped here, before their request could pick it up.
    if (area != 6 && area != 40)
        clearFee();
    // Must run while m_now_scene still names the area being left, since that is the menu it hides.
    rmBG();
    const float scale = getBGScale(area);
    const bool first = m_now_scene == 0;
    // The old number is needed twice, to hide that area's extras and to become m_last_scene, so
    // m_now_scene changes only after both.
    if (!first) {
        showScenePlus(m_now_scene, false);
        m_last_scene = m_now_scene;
        m_now_scene = area;
        showAreaBackground(area, scale);
    } else {
        m_now_scene = area;
        platform::RefPtr<platform::Texture> texture(platform::Texture::create());
        QbFunc::getTextureFromFile(texture.get(), getSceneBgPic(area).c_str());
        // The three sprites start out sharing one texture, and only m_city_bg is shown. Later
        // switches give m_scene_bg its own picture, while enterBars chooses which of the three is
        // visible.
        platform::Sprite** sprites[] = { &m_city_bg, &m_other_city_bg, &m_scene_bg };
        for (platform::Sprite** sprite : sprites) {
            *sprite = platform::Sprite::createWithTexture(texture.get());
            (*sprite)->setPosition(QbFunc::getCenterDesion());
            (*sprite)->setVisible(sprite == sprites[0]);
            addChild(*sprite, 2);
        }
        m_city_bg->setScale(scale);
        createMenu00();
        if (m_area_menu[0])
            m_area_menu[0]->setTag(6000);
    }
    // The old exits and figures go before doSpecialToScene runs, because for area 13 that call
    // fills both the exit list and G_aBossData. Clearing afterwards would remove the guard before
    // setSceneRoles could place it.
    m_next_force_scene.clear();
    clearBossData();
    doSpecialToScene();
    createMenu(m_now_scene);
    createScenePlus(m_now_scene);
    // The first build asks for no role list and shows no bars; it only resets the shown city and
    // turns the menus on.
    if (first) {
        QbFunc::setGInt(IntSlot::ShownCity, 0);
        setMenuEnabled(true);
        return;
    }
    setSceneRoles(m_now_scene);
    enterBars(m_now_scene);
}

// Area 2 needs nothing because m_city_bg keeps its picture, and area 45 only has its sprite scaled
// again. The remaining areas share m_scene_bg, whose texture is replaced.
void QbMyHome::showAreaBackground(int area, float scale)
{
    if (area == 2)
        return;
    if (area == kAreaCount) {
        if (m_other_city_bg)
            m_other_city_bg->setScale(scale);
        return;
    }
    // One picture is loaded a switch; the area sprite is reused for it.
    platform::RefPtr<platform::Texture> texture(platform::Texture::create());
    QbFunc::getTextureFromFile(texture.get(), getSceneBgPic(area).c_str());
    if (m_scene_bg) {
        m_scene_bg->initWithTexture(texture.get());
    } else {
        m_scene_bg = platform::Sprite::createWithTexture(texture.get());
        m_scene_bg->setPosition(QbFunc::getCenterDesion());
        addChild(m_scene_bg, 2);
    }
    m_scene_bg->setScale(scale);
}

// Areas 2 and 45 are the city views and get the header bars; elsewhere the bars are hidden. The
// area is tested three times below so that exactly one background shows: m_city_bg for 2,
// m_other_city_bg for 45, m_scene_bg for the rest.
void QbMyHome::enterBars(int area)
{
    const bool city = area == 2 || area == kAreaCount;
    if (city) {
        QbFunc::setGInt(IntSlot::ShownCity, m_city_no);
        if (m_head) {
            m_head->resetInfo(-1);
            if (area == 2)
                m_head->resetLeftTitleColor(255, 204, 0);
            else
                m_head->resetLeftTitleColor(0, 204, 0);
        }
        changeHeaderSitebarVisable(1);
        // Only area 45 asks the server for the city's defence, and the city meant is m_city_no,
        // not the area passed.
        if (area == kAreaCount)
            toGet68CityInfo(area);
    }
    if (m_city_bg)
        m_city_bg->setVisible(area == 2);
    if (m_other_city_bg)
        m_other_city_bg->setVisible(area == kAreaCount);
    if (m_scene_bg)
        m_scene_bg->setVisible(!city);
    if (!city)
        changeHeaderSitebarVisable(0);
}

// Hides the menu of the area being left and keeps it for a later visit. The range test also covers
// the first build, when m_now_scene is 0.
void QbMyHome::rmBG()
{
    if (m_now_scene > 0 && m_now_scene <= kAreaCount && m_area_menu[static_cast<std::size_t>(m_now_scene)])
        m_area_menu[static_cast<std::size_t>(m_now_scene)]->setVisible(false);
}

// Areas 2 and 45 have their own builders. For the others this only shows nodes already held in the
// slots, and an empty first slot means the second is not looked at.
void QbMyHome::createScenePlus(int area)
{
    if (area == 2) {
        createScenePlus02(area);
        return;
    }
    if (area == kAreaCount) {
        createScenePlus45(area);
        return;
    }
    if (!isArea(area))
        return;
    auto& slots = m_scene_plus[static_cast<std::size_t>(area)];
    if (!slots[0])
        return;
    slots[0]->setVisible(true);
    if (slots[1])
        slots[1]->setVisible(true);
}

// Areas 2 and 45 are left alone here, so hiding the old area on a switch does not touch their
// extras.
void QbMyHome::showScenePlus(int area, bool show)
{
    if (!isArea(area) || area == 2 || area == kAreaCount)
        return;
    for (platform::Node* node : m_scene_plus[static_cast<std::size_t>(area)])
        if (node)
            node->setVisible(show);
}

void QbMyHome::showScenePlusAuto()
{
    for (int area = 1; area <= kAreaCount; ++area)
        showScenePlus(area, area == m_now_scene);
}

// Prepares what an area needs before its menu and figures are made. Entering 1, 2, 26, 27 or 45
// resets both flags in m_picked; entering 13 with the guard unbeaten sets up the fight.
void QbMyHome::doSpecialToScene()
{
    if (m_now_scene == 1 || m_now_scene == 2 || m_now_scene == 26 || m_now_scene == 27
        || m_now_scene == kAreaCount)
        m_picked = { false, false };
    if (m_now_scene != 13 || m_guard_beaten)
        return;
    // The exits are listed before the guard's record is read. If that record cannot be read, they
    // still block nobody, because isLimitGoTo also wants a visible figure.
    if (shQbEvn.getIntegerForKey("ARMY_P19") == 0)
        readNextForceScene("14_15");
    platform::RefPtr<QbBossData> guard = makeRecord<QbBossData>();
    if (guard->createFromString(QbFunc::getGString(StringSlot::SpecialEnemy)) != 0)
        return;
    if (guard->m_sTalkMsg.empty())
        guard->setTalkMsg(QbFunc::getDataEnv(kGuardTalkRow));
    G_aBossData.push_back(guard);
}

// Decides where the area's figures come from. Area 13 uses the local guard record, 18 has its own
// request, the needsRoleList areas ask the server, and the rest are ready at once. Each branch
// that sends no request must give the menus back itself or through setRolesWithNetData.
void QbMyHome::setSceneRoles(int area)
{
    if (area == 13) {
        m_scene_role_ready = true;
        if (m_guard_beaten)
            setMenuEnabled(true);
        else
            setRolesWithNetData(13);
        return;
    }
    if (area == 18) {
        m_scene_role_ready = true;
        getHttpRole2Msg();
        return;
    }
    if (needsRoleList(area)) {
        getHttpSceneRoleList(area);
        return;
    }
    m_scene_role_ready = true;
    setMenuEnabled(true);
}

// The parameter is unused; m_city_no says which city is asked for. The old defence is emptied
// first so that the reply's record does not join that of an earlier city, and the count restarts
// so this request is number 1.
void QbMyHome::toGet68CityInfo(int)
{
    p_showInfo(TextRow::kSyncing);
    clearBossData();
    clearBossDataCityDef();
    clearFee();
    m_send_count = 0;
    getHttp68CityInfo(m_city_no);
}

// Records and figures are emptied together, and the pictures are unloaded last, once the figures
// that show them have left the scene.
void QbMyHome::clearBossData()
{
    while (!G_aBossData.empty())
        G_aBossData.pop_back();
    // Each figure goes by itself, not by its tag: a skipped record leaves the tags out of
    // step with the list.
    while (!m_scene_role.empty()) {
        m_scene_role.back()->removeFromParentAndCleanup(true);
        m_scene_role.pop_back();
    }
    removeBossPng();
}

void QbMyHome::clearBossDataCityDef()
{
    while (!G_aBossDataCityDef.empty())
        G_aBossDataCityDef.pop_back();
    removeBossPng();
}

// Emptying the list makes a second call harmless, which matters because toGet68CityInfo reaches
// this through both clear methods in a row.
void QbMyHome::removeBossPng()
{
    for (int picture : m_boss_png)
        QbFunc::removeFromSpriteFrameCache(picture);
    m_boss_png.clear();
}

void QbMyHome::removePng()
{
    m_stage.releasePictures();
}

void QbMyHome::loadBossBmp(int pictureNo)
{
    // Loaded once and unloaded once: the frame cache counts each load as a use.
    if (std::find(m_boss_png.begin(), m_boss_png.end(), pictureNo) != m_boss_png.end())
        return;
    // Only a picture that was really added is noted. A failed load is therefore tried again by the
    // next figure and is not unloaded later.
    if (QbFunc::addToSpriteFrameCache(pictureNo))
        m_boss_png.push_back(pictureNo);
}

float QbMyHome::getRoleScale(int area)
{
    switch (area) {
    case 25:
        return 0.5f;
    case 1:
    case 13:
        return 1.0f;
    case 2:
    case 4:
    case 5:
    case 12:
    case 15:
    case 16:
    case 17:
    case 18:
    case 44:
    case 45:
        return 0.75f;
    default:
        return isArea(area) ? 0.8f : 1.0f;
    }
}

// Makes one figure for each usable record in G_aBossData and turns the menus on at the end, even
// when no figure was placed. It adds to m_scene_role, so clearBossData must have emptied that list
// before.
void QbMyHome::setRolesWithNetData(int area)
{
    CsvUtil* tables = QbFunc::getCsv();
    for (std::size_t i = 0; i < G_aBossData.size(); ++i) {
        const QbBossData& record = *G_aBossData[i];
        const int roleId = record.m_aMember[0].m_nRoleRow;
        // A role the role table has no row for would stand with no picture to tap and no values to
        // beat, guarding the area's exits for good: it gets no figure, as role 0 does not.
        if (roleId <= 0 || roleId >= model_detail::roleTableRowCount())
            continue;
        const int picture = tables ? tables->getInt(roleId, 1, QbFunc::getEnvFileName(2)) : 0;
        loadBossBmp(picture);
        platform::RefPtr<PlayerV2> figure(PlayerV2::create());
        if (!figure)
            continue;
        figure->m_nSingleExpTotal = -1;
        // The tag counts records, not figures. If record 1 of three is skipped, record 2 gets tag
        // 3002 although it stands at m_scene_role[1], so a tag minus the base must not be used as
        // an index into m_scene_role.
        figure->setTag(kFigureTagBase + static_cast<int>(i));
        figure->setDataEnemy(roleId, 1, true);
        figure->setName(record.m_sName.c_str());
        // Its finished actions go to the stage script, as the script figures' do.
        figure->setCallbackFunc([this](platform::Node* node) { m_stage.roleActionEnd(node); });
        figure->setScaleNormal();
        figure->setAnchorPoint(platform::Vec2(0.0f, 0.0f));
        // The record's position is an offset from the design area's top left corner, not a screen
        // position.
        figure->setPosition(QbFunc::ccpAddQb(QbFunc::leftTopDesion(),
            platform::Vec2(static_cast<float>(record.m_nPosX), static_cast<float>(record.m_nPosY))));
        figure->setDirection(record.m_nDirection);
        figure->plusScaleN(getRoleScale(area));
        addChild(figure.get(), 6);
        figure->setVisible(true);
        figure->idle();
        m_scene_role.push_back(figure);
    }
    setMenuEnabled(true);
}

// The menus stay off while the popup is up; its callback turns them on again.
void QbMyHome::showLimitGoTo(int row)
{
    setMenuEnabled(false);
    showExchangePopup(true, QbFunc::getDataEnv(row), &QbMyHome::popShowLimitGoToCallback, 10);
}

void QbMyHome::showLimitWithOutNet(int)
{
    setMenuEnabled(false);
    showExchangePopup(
        true, QbFunc::getDataEnv(kNotArrivedRow), &QbMyHome::popShowLimitWithOutNetCallback, 10);
}

void QbMyHome::popShowLimitGoToCallback(platform::Node*)
{
    m_pop_msg = false;
    setMenuEnabled(true);
}

void QbMyHome::popShowLimitWithOutNetCallback(platform::Node*)
{
    m_pop_msg = false;
    setMenuEnabled(true);
}

// Until the reply comes the area counts as not ready, so a checked move passes only back to the
// last area or its twin.
void QbMyHome::getHttpSceneRoleList(int area)
{
    setMenuEnabled(false);
    m_net_status = 0;
    m_scene_role_ready = false;
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getVerNo())
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(area)
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::getMaxLvInTeam(G_aRoleData))
        .add(QbFunc::G_nFmMode)
        .add(m_fee[0])
        .add(m_fee[1]);
    // The cost goes out with this request; the reply has none of its own to clear, so a cost
    // asked for while it is out stays pending.
    clearFee();
    // The reply places the figures of the area it was asked for, if that is still the one shown.
    HomeExchange::send(kSceneRole, body, this, [this, area](const ExchangeReply& reply) {
        if (!sceneTakesReply(*this, reply))
            return;
        // A player can return to the last area while the request is out. The late reply is then
        // dropped, and the loading text goes only if the new area is already settled; otherwise it
        // is left for that area's own request.
        if (area != m_now_scene) {
            if (m_scene_role_ready)
                p_hideInfo();
            return;
        }
        onSceneRoleListReply(reply);
    });
}

// On success the points, exits and records are stored first and the figures built from them after.
// On failure m_scene_role_ready stays false, so closing the popup gives the menus back but checked
// moves still lead only to the last area or its twin.
void QbMyHome::onSceneRoleListReply(const ExchangeReply& reply)
{
    if (reply.ok()) {
        const SceneRoleReply read = readSceneRoleReply(reply.fields);
        shQbEvn.setIntegerForKey("ARMY_P1", read.points1);
        resetHeader(0);
        shQbEvn.setIntegerForKey("ARMY_P2", read.points2);
        resetHeader(5);
        readNextForceScene(read.exits.c_str());
        G_aBossData.insert(G_aBossData.end(), read.bosses.begin(), read.bosses.end());
        p_hideInfo();
        // A failed army sync is showing its own popup, which ends the game: place no figures.
        if (m_sync_status < -10)
            return;
        m_scene_role_ready = true;
        setRolesWithNetData(m_now_scene);
        setMenuEnabled(true);
        return;
    }
    // -1 stands for a refusal by the server and -2 for every other failure.
    m_net_status = reply.result == ExchangeResult::Refused ? -1 : -2;
    p_hideInfo();
    showExchangePopup(true, reply.failureText(kSceneRole), &QbMyHome::popButtonCallbackGetSceneRoleList, 10);
}

void QbMyHome::popButtonCallbackGetSceneRoleList(platform::Node*)
{
    m_pop_msg = false;
    setMenuEnabled(true);
}

// The parameter is unused. The city is copied into a local so the reply can compare it with
// m_city_no as it is by then.
void QbMyHome::getHttp68CityInfo(int)
{
    m_net_status = 0;
    ++m_send_count;
    const int city = m_city_no;
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(QbFunc::getVerNo())
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(city)
        .add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode)
        .add(m_fee[0])
        .add(m_fee[1]);
    // The reply's defence belongs to the city asked for: a reply that comes after the player
    // has gone on to another city leaves that city's defence alone.
    HomeExchange::send(kCityInfo, body, this, [this, city, sent = m_fee](const ExchangeReply& reply) {
        if (!sceneTakesReply(*this, reply))
            return;
        p_hideInfo();
        if (reply.ok()) {
            platform::RefPtr<QbBossData> defence = makeRecord<QbBossData>();
            // Both tests are needed: the player may have left area 45, or be in it again for
            // another city. The points below are stored in either case, as they belong to the army
            // and not to the city.
            const bool shown = m_now_scene == kAreaCount && m_city_no == city;
            if (shown && defence->createFromCityString(reply.text(2)) == 0)
                G_aBossDataCityDef.push_back(defence);
            shQbEvn.setIntegerForKey("ARMY_P1", reply.number(3));
            shQbEvn.setIntegerForKey("ARMY_P2", reply.number(4));
        } else {
            showExchangePopup(true, reply.failureText(kCityInfo),
                &QbMyHome::popButtonCallbackEnemyTeamDataCity, 10, kFailureTag);
        }
        clearFeeSent(sent);
    });
}
