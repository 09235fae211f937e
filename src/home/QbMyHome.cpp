// The home scene's creation, life, bars, display modes, status line, effects, touches and the notices of the
// lower layers.
#include "home/QbMyHome.h"

#include "core/HomeEntry.h"
#include "core/NodeCallback.h"
#include "core/QbFunc.h"
#include "core/SceneWithLayer.h"
#include "core/Slots.h"
#include "home/QbFoot.h"
#include "home/QbHeadV2.h"
#include "home/QbMyHomeShared.h"
#include "home/QbSideBar.h"
#include "home/QbSign.h"
#include "model/PlayerV2.h"
#include "model/QbEffect.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "platform/Touch.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <utility>

namespace {

// Sets up the home scene and runs its shared parts, while areas, messages and requests are handled
// by methods it calls. init resets the state, registers the scene for notices, enters area 2, adds
// the bars and starts a sync if the last one is old enough. The last sync time and the bar mode
// live outside the scene, so they outlast it. Menus are turned off around syncs, effects and the
// relogin popup. Touches go first to the figures and then to the scene, and not at all while a
// popup is open.
constexpr int kHomeSceneNumber = 60;

// Caption of the menu button in bar mode 0, when head and side bar are both hidden.
constexpr int kMenuHiddenRow = 1019;

// Caption for modes 1 and 2, when at least the head bar is visible.
constexpr int kMenuShownRow = 1020;

constexpr int kFootCaptionRow = 1017;

// Text of the relogin popup for every code except 9136.
constexpr int kReloginRow = 1275;

constexpr int kReloginGoneRow = 152;

// Above the bars at 10 and the effect at 20, so the status line is not covered by them.
constexpr int kStatusZ = 119;

} // namespace

using namespace homescene;

// A reference to HomeEntry's variable, not a copy: a new scene sees when an earlier one last
// synced and does not ask again too soon.
std::uint64_t& QbMyHome::m_time_last = HomeEntry::s_lastSyncSecond;

platform::Scene* QbMyHome::scene()
{
    return sceneWithLayer<QbMyHome>();
}

QbMyHome* QbMyHome::create()
{
    return platform::createAutoreleased<QbMyHome>();
}

// Hands HomeEntry two makers, so it can open the scene and the sign popup through them. Call it
// before either is asked for.
void QbMyHome::registerHomeEntry()
{
    HomeEntry::setSceneMaker([] { return scene(); });
    HomeEntry::setSignPopupMaker([](NodeCallback onClose) -> platform::Layer* {
        // A failed creation is passed on as null, so the receiver has to check for it.
        QbSign* sign = QbSign::create();
        if (sign)
            sign->setCallbackFunc(std::move(onClose));
        return sign;
    });
}

QbMyHome::~QbMyHome()
{
    // The notice is cleared only if it still points here. A new scene can be made before the old
    // one is destroyed, and clearing without the test would cut off the new one.
    if (QbFunc::getHomeNotice() == this)
        QbFunc::setHomeNotice(nullptr);
    m_stage.release();
}

QbMyHome::QbMyHome() = default;

bool QbMyHome::init()
{
    // The pick-up rewards draw from the C generator; tests seed it again after this.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // The resets come before the base class init, so the state is defined even when that fails and
    // init returns early.
    QbFunc::nSceneNumNow = kHomeSceneNumber;
    m_net_status = 0;
    m_sync_status = 0;
    m_pop_msg = false;
    m_now_scene = 0;
    m_sel_role = -1;
    m_send_count = 0;
    m_scene_role_ready = true;
    m_font_name = QbFunc::getFontName();
    // The back key's exit question; a press that a screen over the scene took and closed on
    // reaches the scene after it, so the scene goes by the popup flag as the frame began.
    setKeyboardEnabled(true);
    // An interval of 0 runs this every frame. The back key can then tell a popup that was open at
    // the start of the frame from none, even if the popup closed on the same press.
    schedule([this](float) { m_busy_at_frame = m_pop_msg; }, 0.0f, "popup flag");
    m_chuansong_kind = 0;
    clearFee();
    m_guard_beaten = false;
    QbFunc::setGInt(IntSlot::BaseMoney, 1);
    m_head = nullptr;
    m_side_bar = nullptr;
    m_info_label = nullptr;
    if (!platform::Layer::init())
        return false;
    // The lower layers reach the scene through its notice from here on.
    QbFunc::setHomeNotice(this);
    m_left_bottom = QbFunc::leftBottom();
    m_script_step = 0;
    m_script_state = -1;
    m_last_scene = -1;
    m_vip_lv = QbFunc::getVipLevel();
    // Script dialogues open on this scene; a raised stage is saved on the server.
    m_stage.attach(this,
        { [this](int slot, const std::string& text) { talk(slot, text.c_str()); },
            [this](int stage) { getHttpSaveData(0, QbFunc::QbFormat("%d_%d", 10, stage).c_str()); } });
    m_touch_moved = false;
    m_battle_kind = 0;
    m_touch_begin = platform::Vec2(-1.0f, -1.0f);
    clearChuanSongTargetArmyID();
    // Clears the slots before initBG enters the first area, so nothing which that entry stores is
    // wiped.
    initArray();
    initBG();
    initEff();
    createInfoMsg();
    // The head bar comes before the side bar, because showQbSideBar ends by applying a bar mode to
    // both.
    showQbHead();
    showQbSideBar();
    showQbFoot();
    // The first entry after the start scene or a login always syncs (m_time_last is 0);
    // a clock set back makes the unsigned difference huge, which syncs too.
    const auto now = static_cast<std::uint64_t>(QbFunc::getSecondQB());
    // With a last sync at 1000 and a clock now at 990, the unsigned difference is 2^64 - 10, far
    // above the limit.
    if (now - m_time_last >= kSyncAfterSeconds) {
        // The menus go off before the request is sent, so nothing can be pressed while the army's
        // data is on its way.
        setMenuEnabled(false);
        // Stored at the request, not at the reply, so a scene made soon after does not send a
        // second one.
        m_time_last = now;
        getHttpArmySync();
    }
    // Only created here; onEnter registers it, so touches arrive only while the scene is on stage.
    m_touch_listener = platform::EventListenerTouchOneByOne::create();
    m_touch_listener->onTouchBegan
        = [this](platform::Touch* touch, platform::Event* event) { return TouchBegan(touch, event); };
    m_touch_listener->onTouchMoved
        = [this](platform::Touch* touch, platform::Event* event) { TouchMoved(touch, event); };
    m_touch_listener->onTouchEnded
        = [this](platform::Touch* touch, platform::Event* event) { TouchEnded(touch, event); };
    return true;
}

void QbMyHome::onEnter()
{
    platform::Layer::onEnter();
    // Each entry registers the same listener again, which works because onExit took it off. The
    // scene graph priority ties its turn to this layer's drawing order.
    if (m_touch_listener)
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touch_listener.get(), this);
}

void QbMyHome::onExit()
{
    // Must match onEnter: without the removal the next entry would register a listener that is
    // already registered.
    if (m_touch_listener)
        getEventDispatcher()->removeEventListener(m_touch_listener.get());
    platform::Layer::onExit();
}

// Empties the per-area slots and the figure lists, so no pointer or figure from earlier use
// remains when the first area is entered.
void QbMyHome::initArray()
{
    m_picked = { false, false };
    m_area_menu.fill(nullptr);
    for (auto& slots : m_scene_plus)
        slots.fill(nullptr);
    m_city_building.fill(nullptr);
    m_other_city_building.fill(nullptr);
    m_scene_role.clear();
    m_boss_png.clear();
}

void QbMyHome::initBG()
{
    struct Sheet {
        IntSlot loaded;
        const char* list;
        const char* picture;
    };
    // Each sheet is cached once a run, whatever number of times the scene is made.
    const Sheet sheets[] = {
        { IntSlot::FaceSheetLoaded, "anllface.tnc", "allface.png" },
        { IntSlot::EffectSheetLoaded, "enffectimg.tnc", "effectimg.png" },
        { IntSlot::CitySheetLoaded, "cnity.tnc", "city.png" },
    };
    for (const Sheet& sheet : sheets) {
        // The marks are int slots outside the scene, so a second scene skips the loading.
        if (QbFunc::getGInt(sheet.loaded) != 0)
            continue;
        QbFunc::addToSpriteFrameCache(sheet.list, sheet.picture);
        QbFunc::setGInt(sheet.loaded, 1);
    }
    m_city_no = 0;
    // Area 2 is the city view whose picture background returns as m_city_bg; city number 0 is set
    // first.
    toSceneQb(2, true);
}

void QbMyHome::initEff()
{
    m_eff_count = 0;
    m_eff_limit = 0;
    m_effect = QbEffect::create();
    // Without an effect object the member stays null, and setEff and showEff do nothing.
    if (!m_effect)
        return;
    m_effect->setCallbackFunc(this, &QbMyHome::showEffEnd);
    // Tag 0 makes showEffEnd ignore an end report until a tag of 1 or more has been set.
    m_effect->setTag(0);
    addChild(m_effect, 20);
}

void QbMyHome::showEffEnd(platform::Node* node)
{
    if (node == nullptr || node->getTag() < 1)
        return;
    // Counts finished effects towards the limit. With a limit of 3 the first two ends start the
    // next effect and the third turns the menus on; with 0 the first end does so at once.
    ++m_eff_count;
    if (m_eff_count >= m_eff_limit)
        setMenuEnabled(true);
    else
        playRestEffect();
}

void QbMyHome::createInfoMsg()
{
    // The texture is filled before the sprite is made from it, because the sprite's size below
    // sets the label's width. The RefPtr holds it in the meantime.
    platform::RefPtr<platform::Texture> texture(platform::Texture::create());
    QbFunc::getTextureFromFile(texture.get(), "mg107.png");
    m_info_bg = platform::Sprite::createWithTexture(texture.get());
    if (!m_info_bg)
        return;
    m_info_bg->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
    m_info_bg->setPosition(QbFunc::getCenterDesion());
    addChild(m_info_bg, kStatusZ);
    const platform::Size size = m_info_bg->getContentSize();
    // The fixed width leaves 10 units free on each side, and a height of 0 lets wrapped text take
    // as many lines as it needs.
    m_info_label = platform::Label::createWithTTF("", m_font_name, QbFunc::getFFontSizeQB(20, 1),
        platform::Size(size.width - 20.0f, 0.0f), platform::TextHAlignment::Left,
        platform::TextVAlignment::Top);
    if (m_info_label) {
        m_info_label->setTag(990);
        m_info_label->setColor(platform::Color3B { 7, 101, 107 });
        m_info_label->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
        m_info_label->setPosition(platform::Vec2(size.width / 2.0f, size.height / 2.0f));
        m_info_bg->addChild(m_info_label, 15);
    }
    // Stays hidden until p_showInfo puts a text in it.
    m_info_bg->setVisible(false);
}

void QbMyHome::showQbHead()
{
    m_head = QbHeadV2::create("mg119.png");
    if (!m_head)
        return;
    // Alignment has to be set before the bar enters, since it reads it once, when it is first
    // placed. Codes 2 and 0 mean right and top.
    m_head->setAlignX(2);
    m_head->setAlignY(0);
    // The bar turns its own menu off before this call, so the handling behind it has to turn the
    // menu on again.
    m_head->setCallbackFunc([this](platform::Node* node) { getMsgFromHeader(tagOf(node)); });
    addChild(m_head, 10);
}

void QbMyHome::showQbSideBar()
{
    m_side_bar = QbSideBar::create("mg106.png");
    if (m_side_bar) {
        m_side_bar->setAlignX(2);
        m_side_bar->setAlignY(1);
        m_side_bar->setWinWidth(48);
        // The window is 32 taller when the DiamondProducts slot is not 0.
        m_side_bar->setWinHeight(QbFunc::getGInt(IntSlot::DiamondProducts) != 0 ? 340 : 308);
        m_side_bar->setLeftSpace(0);
        // Keeps the height of the menu button free above the bar; nothing is reserved if there is
        // no such button.
        m_side_bar->setTopSpace(m_menu_btn ? static_cast<int>(m_menu_btn->getContentSize().height) : 0);
        m_side_bar->setCallbackFunc([this](platform::Node* node) { getMsgFromSideBar(tagOf(node)); });
        addChild(m_side_bar, 10);
    }
    // Mode 2 is applied for every new scene, replacing the stored one, and even when the side bar
    // could not be made.
    changeHeaderSitebarVisable(2);
}

void QbMyHome::showQbFoot()
{
    m_foot = QbFoot::create("mg109.png");
    if (m_foot) {
        m_foot->setAlignX(0);
        m_foot->setAlignY(2);
        // Starts the bar 2 units to the right of the foot button, or 2 from the edge without one.
        // The cast drops any fraction.
        m_foot->setLeftSpace(m_foot_btn ? static_cast<int>(m_foot_btn->getContentSize().width + 2.0f) : 2);
        addChild(m_foot, 10);
    }
    setFootVisableByGInt();
}

// Hides the foot bar in every case and reads no slot; only the button's caption is set again. A
// new scene therefore starts without the foot bar.
void QbMyHome::setFootVisableByGInt()
{
    if (m_foot)
        m_foot->setVisible(false);
    if (m_foot_btn_label)
        m_foot_btn_label->setString(QbFunc::getShownRow(kFootCaptionRow));
}

void QbMyHome::changeHeaderSitebarVisable(int mode)
{
    int stored = QbFunc::getGInt(IntSlot::BarMode);
    // -2 steps through the modes 0, 1, 2 and back to 0, -1 applies the stored mode again, and any
    // other number becomes the mode.
    if (mode == -2)
        stored = stored == 0 ? 1 : stored == 1 ? 2 : 0;
    else if (mode != -1)
        stored = mode;
    QbFunc::setGInt(IntSlot::BarMode, stored);
    // A mode outside 0 to 2 has been stored by now but leaves the bars as they are; the next -2
    // brings it back to 0.
    if (stored < 0 || stored > 2)
        return;
    // The modes build up: 0 shows neither bar, 1 the head bar and 2 both.
    if (m_head)
        m_head->setVisible(stored >= 1);
    if (m_side_bar)
        m_side_bar->setVisible(stored == 2);
    if (m_menu_btn_label)
        m_menu_btn_label->setString(QbFunc::getShownRow(stored == 0 ? kMenuHiddenRow : kMenuShownRow));
}

void QbMyHome::setMenuEnabled(bool enable)
{
    // Menu 0 is switched whatever the area, and then the menu of the current area if there is one.
    // Calls do not nest: one call with true undoes any number with false.
    QbFunc::setMenuChildrenEnable(m_area_menu[0], enable);
    if (m_now_scene > 0 && m_now_scene <= kAreaCount)
        QbFunc::setMenuChildrenEnable(m_area_menu[static_cast<std::size_t>(m_now_scene)], enable);
    if (m_head)
        m_head->setMenuEnable(enable);
    if (m_side_bar)
        m_side_bar->setMenuEnable(enable);
}

void QbMyHome::update(float)
{
    // Waits for the army's own script figure to be laid out, then runs the sync rule once.
    PlayerV2* own = m_stage.figure(0);
    // A width of 0 means the figure has no size yet, so the scene waits for the next frame.
    if (!own || own->getBoundingBox().size.width <= 0.0f)
        return;
    // Stopping the updates first keeps the sync rule from running again on the next frame.
    unscheduleUpdate();
    scheduledArmySyncQb(0.0f);
}

void QbMyHome::p_showInfo(int row)
{
    p_showInfo(QbFunc::getDataEnv(row).c_str());
}

void QbMyHome::p_showInfo(const char* text)
{
    // Null shows an empty panel rather than leaving the old text; the panel appears even without a
    // label.
    if (m_info_label)
        m_info_label->setString(QbFunc::shownText(text ? text : ""));
    if (m_info_bg)
        m_info_bg->setVisible(true);
}

void QbMyHome::p_hideInfo()
{
    // The text is emptied as well as hidden, so statusText does not return an old message.
    if (m_info_label)
        m_info_label->setString("");
    if (m_info_bg)
        m_info_bg->setVisible(false);
}

void QbMyHome::resetHeader(int item)
{
    if (m_head)
        m_head->resetInfo(item);
}

void QbMyHome::resetFooter(int kind)
{
    if (m_foot)
        m_foot->resetInfo(kind);
}

void QbMyHome::toRelogin(int code)
{
    // The menus stay off here, because the popup's callback ends the game.
    setMenuEnabled(false);
    showExchangePopup(true, QbFunc::getDataEnv(code == 9136 ? kReloginGoneRow : kReloginRow),
        &QbMyHome::popReloginCallback, kHomePopupZ);
}

void QbMyHome::popReloginCallback(platform::Node*)
{
    QbFunc::endGame();
}

// Places the effect and sets its kind without playing it; showEff does that. A negative slot uses
// x and y as given, while a figure's slot ignores them.
void QbMyHome::setEff(int kind, int slot, int x, int y)
{
    if (!m_effect)
        return;
    if (slot < 0) {
        m_effect->setAnchorPoint(platform::Vec2(0.0f, 0.0f));
        m_effect->setPosition(platform::Vec2(static_cast<float>(x), static_cast<float>(y)));
    } else {
        PlayerV2* figure = m_stage.figure(slot);
        // Leaves before the kind is set, so the effect keeps its last place and kind.
        if (!figure)
            return;
        const platform::Size size = figure->getBoundingBox().size;
        const int w = static_cast<int>(std::trunc(size.width));
        const int h = static_cast<int>(std::trunc(size.height));
        const float px = figure->getPositionX();
        const float py = figure->getPositionY();
        const float cx = px + static_cast<float>(w / 2);
        // These kinds stand at the feet. For a figure at (100, 50), 61 by 120, the integer half
        // width is 30, so the effect's bottom centre goes to (130, 40).
        if (kind == 6 || kind == 10) {
            m_effect->setAnchorPoint(platform::Vec2(0.5f, 0.0f));
            m_effect->setPosition(platform::Vec2(cx, py - 10.0f));
        } else if (kind == 9 || kind == 100) {
            // These hang from 10 above the head: the same figure puts the effect's top centre at
            // (130, 180).
            m_effect->setAnchorPoint(platform::Vec2(0.5f, 1.0f));
            m_effect->setPosition(platform::Vec2(cx, py + static_cast<float>(h + 10)));
        } else {
            m_effect->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
            // Other kinds are centred on the body, at (130, 110) for that figure.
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

void QbMyHome::endGame()
{
    QbFunc::endGame();
}

bool QbMyHome::TouchBegan(platform::Touch* touch, platform::Event*)
{
    // Returning false leaves the touch unclaimed, so no move or end report follows for it.
    if (m_pop_msg || touch == nullptr)
        return false;
    // A figure's click takes the touch without claiming it.
    if (touchFigure(convertTouchToNodeSpace(touch)))
        return false;
    // Kept as the touch's own location, not in the layer's coordinates that the figure test uses;
    // do not mix the two.
    m_touch_begin = touch->getLocation();
    m_touch_moved = false;
    return true;
}

void QbMyHome::TouchMoved(platform::Touch*, platform::Event*)
{
    // Any movement counts, however small; there is no minimum distance.
    m_touch_moved = true;
}

void QbMyHome::TouchEnded(platform::Touch*, platform::Event*)
{
    m_touch_moved = false;
}

platform::Menu* QbMyHome::areaMenu(int area) const
{
    // Both ends are valid, since slot 0 holds the menu shared by the areas.
    return area >= 0 && area <= kAreaCount ? m_area_menu[static_cast<std::size_t>(area)] : nullptr;
}

platform::Node* QbMyHome::areaCaption(int area) const
{
    return homescene::isArea(area) ? m_scene_plus[static_cast<std::size_t>(area)][0] : nullptr;
}

platform::Sprite* QbMyHome::background(int area) const
{
    // Area 2 and the last area have backgrounds of their own; all others share one sprite, so the
    // result does not depend on which of them is asked for.
    if (area == 2)
        return m_city_bg;
    return area == kAreaCount ? m_other_city_bg : m_scene_bg;
}

const std::array<platform::Sprite*, QbMyHome::kBuildingCount>& QbMyHome::buildings(int area) const
{
    // Every area but the last gets the own city's buildings, even one that shows none.
    return area == kAreaCount ? m_other_city_building : m_city_building;
}

bool QbMyHome::isStatusShown() const
{
    return m_info_bg && m_info_bg->isVisible();
}

std::string QbMyHome::statusText() const
{
    return m_info_label ? m_info_label->getString() : std::string();
}

// Overwrites the three marks that init set to -1, true and false, so it has an effect only after
// init.
void QbMyHome::setEntryMarks(int lastArea, bool roleListReady, bool guardBeaten)
{
    m_last_scene = lastArea;
    m_scene_role_ready = roleListReady;
    m_guard_beaten = guardBeaten;
}

void QbMyHome::addAreaFigure(const platform::RefPtr<PlayerV2>& figure)
{
    m_scene_role.push_back(figure);
}

void QbMyHome::setAreaNodes(int area, platform::Node* first, platform::Node* second)
{
    // Replaces both nodes together, so pass null for one that is not wanted. The first is what
    // areaCaption returns.
    if (homescene::isArea(area))
        m_scene_plus[static_cast<std::size_t>(area)] = { first, second };
}

void QbMyHome::setTeleport(int kind, const std::array<bool, 2>& picked)
{
    // Stores the kind and both choices together, replacing the 0 and the two false values set by
    // init.
    m_chuansong_kind = kind;
    m_picked = picked;
}
