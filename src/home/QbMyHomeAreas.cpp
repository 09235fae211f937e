// The home scene's areas: pictures, scales, pairs, the area switch, its limits, entry rules and figures.
#include "core/CsvUtil.h"
#include "core/FieldList.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "home/QbHeadV2.h"
#include "home/QbMyHome.h"
#include "model/GlobalArrays.h"
#include "model/PlayerV2.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"
#include "model/RoleTable.h"
#include "platform/Menu.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"
#include "platform/Texture.h"

#include <algorithm>

namespace {

constexpr int kBlockedAreaRow = 1218;
constexpr int kGuardTalkRow = 1270;
constexpr int kFigureTagBase = 3000;

// The picture number of each area (index 0 unused): an area shows its own picture unless
// it is the twin of another.
constexpr int kAreaPicture[QbMyHome::kAreaCount + 1]
    = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 10, 11, 12, 13, 3, 4, 5, 12, 18, 19, 20, 21, 22, 23, 24, 25, 6, 6, 10,
          11, 19, 31, 32, 33, 31, 32, 33, 37, 38, 39, 40, 40, 37, 38, 5, 2 };

// The twin pairs (smaller number first) between which a move needs no role list.
constexpr std::pair<int, int> kTwinAreas[] = { { 8, 9 }, { 6, 26 }, { 6, 27 }, { 10, 28 }, { 11, 29 },
    { 19, 30 }, { 31, 34 }, { 32, 35 }, { 33, 36 }, { 40, 41 }, { 37, 42 }, { 38, 43 }, { 5, 44 } };

bool isArea(int area)
{
    return area >= 1 && area <= QbMyHome::kAreaCount;
}

} // namespace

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

int QbMyHome::isLimitGoTo(int area) const
{
    if (std::find(m_next_force_scene.begin(), m_next_force_scene.end(), area) == m_next_force_scene.end())
        return 1;
    for (const auto& figure : m_scene_role)
        if (figure->isVisible())
            return 0;
    return 1;
}

bool QbMyHome::isLimitWithOutNet(int area) const
{
    return isReturnScene(area, m_last_scene) > 0 || m_scene_role_ready;
}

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

void QbMyHome::toSceneQb(int area, bool check)
{
    // Only the 45 areas exist; a number from outside is refused before anything changes.
    if (!isArea(area))
        return;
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
    if (area != 6 && area != 40)
        clearFee();
    rmBG();
    const float scale = getBGScale(area);
    const bool first = m_now_scene == 0;
    if (!first) {
        showScenePlus(m_now_scene, false);
        m_last_scene = m_now_scene;
        m_now_scene = area;
        showAreaBackground(area, scale);
    } else {
        m_now_scene = area;
        platform::RefPtr<platform::Texture> texture(platform::Texture::create());
        QbFunc::getTextureFromFile(texture.get(), getSceneBgPic(area).c_str());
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
    m_next_force_scene.clear();
    clearBossData();
    doSpecialToScene();
    createMenu(m_now_scene);
    createScenePlus(m_now_scene);
    if (first) {
        QbFunc::setGInt(IntSlot::ShownCity, 0);
        setMenuEnabled(true);
        return;
    }
    setSceneRoles(m_now_scene);
    enterBars(m_now_scene);
}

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

void QbMyHome::rmBG()
{
    if (m_now_scene > 0 && m_now_scene <= kAreaCount && m_area_menu[static_cast<std::size_t>(m_now_scene)])
        m_area_menu[static_cast<std::size_t>(m_now_scene)]->setVisible(false);
}

void QbMyHome::createMenu(int area)
{
    if (!isArea(area))
        return;
    if (m_last_scene > 0 && m_last_scene <= kAreaCount) {
        platform::Menu*& old = m_area_menu[static_cast<std::size_t>(m_last_scene)];
        if (old) {
            old->removeFromParentAndCleanup(true);
            old = nullptr;
            // Its extra nodes went with it.
            m_scene_plus[static_cast<std::size_t>(m_last_scene)].fill(nullptr);
        }
    }
    // Re-entering the area shown rebuilds its menu from the table.
    platform::Menu*& current = m_area_menu[static_cast<std::size_t>(area)];
    if (current) {
        current->removeFromParentAndCleanup(true);
        current = nullptr;
        m_scene_plus[static_cast<std::size_t>(area)].fill(nullptr);
    }
    if (area == 2)
        createMenu02(0);
    else if (area == kAreaCount)
        createMenu45(m_city_no);
    else
        createAreaMenu(area);
    if (current)
        current->setTag(6000 + area);
}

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

void QbMyHome::showScenePlus(int area, bool show)
{
    if (!isArea(area) || area == 2 || area == kAreaCount)
        return;
    for (platform::Node* node : m_scene_plus[static_cast<std::size_t>(area)])
        if (node)
            node->setVisible(show);
}

void QbMyHome::doSpecialToScene()
{
    if (m_now_scene == 1 || m_now_scene == 2 || m_now_scene == 26 || m_now_scene == 27
        || m_now_scene == kAreaCount)
        m_picked = { false, false };
    if (m_now_scene != 13 || m_guard_beaten)
        return;
    if (shQbEvn.getIntegerForKey("ARMY_P19") == 0)
        readNextForceScene("14_15");
    platform::RefPtr<QbBossData> guard = makeRecord<QbBossData>();
    if (guard->createFromString(QbFunc::getGString(StringSlot::SpecialEnemy)) != 0)
        return;
    if (guard->m_sTalkMsg.empty())
        guard->setTalkMsg(QbFunc::getDataEnv(kGuardTalkRow));
    G_aBossData.push_back(guard);
}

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

void QbMyHome::toGet68CityInfo(int)
{
    p_showInfo(470);
    clearBossData();
    clearBossDataCityDef();
    clearFee();
    m_send_count = 0;
    getHttp68CityInfo(m_city_no);
}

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
        figure->setTag(kFigureTagBase + static_cast<int>(i));
        figure->setDataEnemy(roleId, 1, true);
        figure->setName(record.m_sName.c_str());
        // Its finished actions go to the stage script, as the script figures' do.
        figure->setCallbackFunc([this](platform::Node* node) { m_stage.roleActionEnd(node); });
        figure->setScaleNormal();
        figure->setAnchorPoint(platform::Vec2(0.0f, 0.0f));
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

std::string QbMyHome::getBuildingPicName02(int building, int level) const
{
    // A building the records do not have reads as level 0, the empty lot.
    if (building < 0 || building >= kBuildingCount)
        return "cy00_00";
    const int shown = level < 0 ? getBuildingLv(building) : level;
    if (shown == 0)
        return "cy00_00";
    return QbFunc::QbFormat("ct%02d_%02d", building + 1, shown);
}

platform::Vec2 QbMyHome::getBuildingPos02(int building)
{
    static constexpr float kPos[kBuildingCount][2] = { { 0, 0 }, { -162, 52 }, { -298, -37 }, { 223, -46 },
        { 302, -36 }, { -169, -183 }, { -22, -52 }, { -74, -105 }, { 26, 45 } };
    if (building < 0 || building >= kBuildingCount)
        return {};
    return platform::Vec2(kPos[building][0], kPos[building][1]);
}

platform::Vec2 QbMyHome::getBuildingTitlePos02(int building, int)
{
    // The same offsets for every level.
    static constexpr float kPos[kBuildingCount][2] = { { 268, -124 }, { -162, 135 }, { -312, 10 },
        { 142, -30 }, { 254, -32 }, { -90, -200 }, { -116, -53 }, { -62, -138 }, { 67, 18 } };
    if (building < 0 || building >= kBuildingCount)
        return {};
    return platform::Vec2(kPos[building][0], kPos[building][1]);
}

void QbMyHome::clearChuanSongTargetArmyID()
{
    m_chuansong_target = { std::string(), std::string() };
}

void QbMyHome::createScenePlus02(int)
{
    if (m_city_building[0] || !m_city_bg)
        return;
    for (int i = 0; i < kBuildingCount; ++i) {
        const int level = QbFunc::getBuildingLv(0, i);
        platform::Sprite* building
            = QbFunc::getSpriteFromSpriteFrameCache((getBuildingPicName02(i, level) + ".png").c_str());
        const platform::Size size = m_city_bg->getContentSize();
        building->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
        building->setPosition(
            QbFunc::ccpAddQb(platform::Vec2(size.width / 2.0f, size.height / 2.0f), getBuildingPos02(i)));
        m_city_bg->addChild(building, 5);
        m_city_building[static_cast<std::size_t>(i)] = building;
    }
}

void QbMyHome::createScenePlus45(int)
{
    if (!m_other_city_bg)
        return;
    for (platform::Sprite*& old : m_other_city_building) {
        if (old)
            old->removeFromParentAndCleanup(true);
        old = nullptr;
    }
    for (int i = 0; i < kBuildingCount; ++i) {
        const int level = QbFunc::getBuildingLv(m_city_no, i);
        platform::Sprite* building
            = QbFunc::getSpriteFromSpriteFrameCache((getBuildingPicName02(i, level) + ".png").c_str());
        const platform::Size size = m_other_city_bg->getContentSize();
        building->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
        building->setPosition(
            QbFunc::ccpAddQb(platform::Vec2(size.width / 2.0f, size.height / 2.0f), getBuildingPos02(i)));
        m_other_city_bg->addChild(building, 5);
        m_other_city_building[static_cast<std::size_t>(i)] = building;
    }
}

void QbMyHome::reShowBuilding(int building)
{
    // The home city's levels picture the home sprites, whatever city is being visited; a
    // sprite not built yet is skipped.
    if (building < 0 || building >= kBuildingCount)
        return;
    platform::Sprite* sprite = m_city_building[static_cast<std::size_t>(building)];
    if (!sprite)
        return;
    const int level = QbFunc::getBuildingLv(0, building);
    const std::string name = getBuildingPicName02(building, level) + ".png";
    if (platform::SpriteFrame* frame = platform::SpriteFrameCache::getInstance().getSpriteFrameByName(name))
        sprite->setSpriteFrame(frame);
}
