// The home scene: the one layer that lives from login to the end of the game and holds every other screen.
#pragma once

#include "core/QbHomeNotice.h"
#include "core/ScreenHelpers.h"
#include "core/TextRows.h"
#include "home/StageScript.h"
#include "platform/Geometry.h"
#include "platform/Layer.h"
#include "platform/RefPtr.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Event;
class EventListenerTouchOneByOne;
class Label;
class Menu;
class MenuItemSprite;
class Node;
class Ref;
class Scene;
class Sprite;
class Touch;
} // namespace platform
class PlayerV2;
class PopMsgLayer;
class QbEffect;
class QbFoot;
class QbHeadV2;
class QbQa;
class QbScript;
class QbSideBar;
struct BattleLaunch;
struct CityAction;
struct ExchangeReply;
struct NoticeLook;

// The home scene shows one map area at a time (1 to 45: 2 is the player's city, 45 another
// player's city), with its background, its menu of signposts and objects, its figures and
// its entry rules, under the head bar, the side bar and the foot bar. Shops, lists, popups
// and battles are added to it as children and report back through their callbacks or
// through QbHomeNotice, which this layer registers while it exists.
//
// Exchanges run on the core's frame (core/HomeExchange.h). Two outcome marks are kept
// apart: m_net_status, shared by the scene's other exchanges, and m_sync_status, the army
// sync's own, which alone decides whether closing the sync's result popup ends the game.
// Every reply handler checks that the scene is still on the running scene first, and reads
// what it went out with (area, city, pending cost) from the time it was sent: a reply clears
// only the cost it carried, and a role list or city defence for an area or city the player has
// left is not applied to the one shown.
//
// The army sync replaces the settings store from the server's save text but keeps the
// account's own "ARMY_EMAIL" and "ARMY_PASS": a sync reply never rewrites the credentials.
//
// Everything runs on the main thread.
class QbMyHome : public platform::Layer, public QbHomeNotice {
public:
    static constexpr int kAreaCount = 45;
    static constexpr int kBuildingCount = 9;
    // The clock second at which the last army sync started; lives in core (HomeEntry), where
    // the start scene and the login replies reset it.
    static std::uint64_t& m_time_last;

    // Creation and life, the bars and display modes (int slot 50), the status line, the effects, the
    // notices that the screens and battles send, and the touches (QbMyHome.cpp).
    static platform::Scene* scene();
    static QbMyHome* create();
    // Registers scene() as the core's way into the home scene, and the sign-in popup maker;
    // the host calls it at start-up.
    static void registerHomeEntry();
    QbMyHome();
    bool init() override;
    void initArray();
    void initBG();
    void initEff();
    void createInfoMsg();
    void showQbHead();
    void showQbSideBar();
    void showQbFoot();
    void removeArray() { }
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onenterTransitionFinish() { }
    void changeHeaderSitebarVisable(int mode);
    void setMenuEnabled(bool enable);
    void setFootVisableByGInt();
    // The foot bar follows int slot 46 alone; forcing it does nothing.
    void setFootVisableForce(bool) { }
    void showEffEnd(platform::Node* node);
    void toRelogin(int code) override;
    void p_showInfo(int row) override;
    // The status line with a text of the caller's (null shows it empty).
    void p_showInfo(const char* text);
    void p_hideInfo() override;
    void resetHeader(int item) override;
    void resetFooter(int kind) override;
    void popReloginCallback(platform::Node* node);
    void setEff(int kind, int slot, int x, int y);
    void showEff();
    void endGame();
    void keyMenuClicked() override { }
    bool TouchBegan(platform::Touch* touch, platform::Event* event);
    void TouchMoved(platform::Touch* touch, platform::Event* event);
    void TouchEnded(platform::Touch* touch, platform::Event* event);
    [[nodiscard]] bool isOnScreen() const { return screens::isShownInRunningScene(this); }
    [[nodiscard]] std::string describe() const override { return describeAs("QbMyHome"); }

    // Areas (QbMyHomeAreas.cpp): the area switch and model, the limits on entering and their popups,
    // the figures and pictures, and the figure list and city information exchanges.
    void toSceneQb(int area, bool check);
    [[nodiscard]] static std::string getSceneBgPic(int area);
    [[nodiscard]] static float getBGScale(int area);
    // Areas whose figures come from the server's role list on entry.
    [[nodiscard]] static bool needsRoleList(int area);
    // 1 same area, 2 a pair of twin areas, 0 otherwise.
    [[nodiscard]] static int isReturnScene(int target, int last);
    void createScenePlus(int area);
    void showScenePlus(int area, bool show);
    void doSpecialToScene();
    void setSceneRoles(int area);
    void toGet68CityInfo(int area);
    void rmBG();
    [[nodiscard]] int isLimitGoTo(int area) const;
    void showLimitGoTo(int row);
    [[nodiscard]] bool isLimitWithOutNet(int area) const;
    void showLimitWithOutNet(int unused);
    void clearNextForceScene() { m_next_force_scene.clear(); }
    int readNextForceScene(const char* text);
    void popShowLimitGoToCallback(platform::Node* node);
    void popShowLimitWithOutNetCallback(platform::Node* node);
    void clearBossData();
    void clearBossDataCityDef();
    void removeBossPng();
    void removePng();
    void loadBossBmp(int pictureNo);
    void setRolesWithNetData(int area);
    // Every area's figures come from the server's role list; there are no local ones to place.
    void setRolesWithLocal(int) { }
    [[nodiscard]] static float getRoleScale(int area);
    void getHttpSceneRoleList(int area);
    void onSceneRoleListReply(const ExchangeReply& reply);
    void popButtonCallbackGetSceneRoleList(platform::Node* node);
    void getHttp68CityInfo(int unused);
    void showScenePlusAuto();

    // Area menus (QbMyHomeMenus.cpp): the top menu, the common build of areas 1 and 3 to 44, the
    // building captions of the two cities, and the signposts' and objects' callbacks.
    void createMenu(int area);
    void createMenu00();
    void createAreaMenu(int area);
    void createMenu02(int city);
    void createMenu45(int city);
    void menuCallback00(platform::Ref* sender);
    void menuCallbackArea(platform::Ref* sender);
    void menuCallback02(platform::Ref* sender);

    // Buildings (QbMyHomeBuildings.cpp): their pictures and positions, and the upgrade and repair:
    // question, request and reply.
    // Offsets from the city background's centre, the same for every level (the current one, a
    // level below 0, included); (0, 0) for a building that is not one of the nine.
    [[nodiscard]] static platform::Vec2 getBuildingTitlePos02(int building, int level);
    [[nodiscard]] static platform::Vec2 getBuildingPos02(int building, int level);
    // The second title table, by building and level 1 to 3 (below 0 the visited city's
    // building's own): the title's offset, and its colour into `colour`. No screen draws from
    // it; another level or building gives (0, 0) in white.
    [[nodiscard]] platform::Vec2 getTitlePos02(int building, platform::Color3B& colour, int level) const;
    // "ct01_01" to "ct09_03" by building and level (a level below 0 the visited city's building's
    // own); "cy00_00" for level 0 or a building that is not one of the nine.
    [[nodiscard]] std::string getBuildingPicName02(int building, int level) const;
    // The visited city's building level; its picture "cy%02d_%02d" by building and level (a level
    // below 0 the building's own, 0 the empty lot "cy00_00"); every building drawn at scale 1.
    [[nodiscard]] int getBuildingLv(int building) const;
    [[nodiscard]] std::string getBuildingPicName(int building, int level) const;
    [[nodiscard]] static float getBuildScale02(int, int) { return 1.0f; }
    void createScenePlus02(int area);
    void createScenePlus45(int area);
    void reShowBuilding(int building);
    void askBuildingUp(int building);
    void popAskBuildingUpCallback(platform::Node* node);
    void askBuildingFix(int kind);
    void popAskBuildingFixCallback(platform::Node* node);
    void getHttpBuildingUp();
    void popButtonCallbackBuildingUp(platform::Node* node);
    void getHttpBuildingFix();
    void popButtonCallbackBuildingFix(platform::Node* node);

    // Teleport, pick-up and the thief hunt (QbMyHomeTeleport.cpp).
    void clearChuanSongTargetArmyID();
    void askFindThief(int kind);
    void popAskFindThiefCallback(platform::Node* node);
    void showChuanSongInfo();
    void popShowChuanSongInfoCallBack(platform::Node* node);
    void pickMoneyFromEnemy(int which);
    void prepChuanSong();
    void getHttpPreChuanSong();
    void popButtonCallbackPreChuanSong(platform::Node* node);
    void toPickThing(int kind, int amount);
    void getHttpPickThing(int kind, int amount);
    void popButtonCallbackPickThing(platform::Node* node);

    // Camps (QbMyHomeCamps.cpp): the camp information and detail, and their offers.
    void preCampaign(int camp);
    void getHttpCampInfo(int camp);
    void popShowCampInfoCallback(platform::Node* node);
    void toCampaign(int camp);
    void getHttpCampDetailInfo(int camp);
    void popShowCampDetailInfoCallback(platform::Node* node);

    // Army actions (QbMyHomeArmy.cpp): level-up, sign-in, rest, account deletion, pay tip, chat and
    // occupation figures. Prices come from CityPrices; the client never deducts one: the replies set
    // or credit the balances with the server's figures.
    void showSignResult();
    void popShowInfoCallBack(platform::Node* node);
    void clearFee() { m_fee = { 0, 0 }; }
    // A reply clears the cost it went out with; a cost asked for since stays pending.
    void clearFeeSent(const std::array<int, 2>& sent)
    {
        if (m_fee == sent)
            clearFee();
    }
    void askPayTip();
    void popAskPayTipCallback(platform::Node* node);
    void askDeleteAccount();
    void popShowDeleteAccountCallBack(platform::Node* node);
    void showArmyLvUp();
    void popShowArmyLvUpCallBack(platform::Node* node);
    void toSleepQB(int area);
    void getHttpArmyLevelUp();
    void signIn();
    void getHttpSignIn();
    void toChat(int kind) { getHttpChat(kind); }
    void getHttpChat(int kind);
    void popButtonCallbackChat(platform::Node* node);
    void getHttpPayTip();
    void popButtonCallbackPayTip(platform::Node* node);
    void getHttpOccuRate(int city);
    void popButtonCallbackOccuRate(platform::Node* node);
    void getHttpDeleteAccount();
    void popDeletedAccountCallBack(platform::Node* node);
    [[nodiscard]] static bool chkCanDoByWomen();
    void popButtonCallbackLvup(platform::Node* node);
    // A question whose yes (tag 1) asks for the army level-up; any other tag gives the menus back.
    void popButtonCallback3(platform::Node* node);
    void toSleepEff();
    void askPayTipUnlessFigureStands();
    void clickMushOfS03() { askPayTipUnlessFigureStands(); }
    void clickShibeiOfS20() { askPayTipUnlessFigureStands(); }
    void clickBaoxiangOfS21() { askPayTipUnlessFigureStands(); }
    void clickMushOfS39() { askPayTipUnlessFigureStands(); }
    void popButtonCallback4(platform::Node* node);

    // Syncs (QbMyHomeSync.cpp): the army sync and its resync question, the stage list, the stage save
    // and the equipment sync.
    void getHttpArmySync();
    void doSync();
    // Applies a success reply of the army sync (at least 22 fields); the outcome in m_sync_status.
    // False when the store could not keep the reply's settings (memory keeps the stored ones).
    bool applyArmySync(const ExchangeReply& reply);
    void onArmySyncReply(const ExchangeReply& reply, const std::array<int, 2>& sentFee);
    int readStageInfo();
    void popButtonCallbackSync(platform::Node* node);
    void scheduledArmySyncQb(float dt);
    void needSync(int code) override;
    void popNeedSyncCallback(platform::Node* node);
    void getHttpSaveData(int kind, const char* text);
    void syncEquInfo(int a, int b);
    void getHttpEquSync(int a, int b);
    void popButtonCallbackEquSync(platform::Node* node);

    // Battles (QbMyHomeBattles.cpp): figure clicks, the city war question, the enemy teams and the
    // launches. A launch refuses, with a popup, when the battle would have no opponent or no living
    // fighter; the scene stays usable.
    void scheduledGetEnemyTeamData(float dt);
    // The city war question for city 1 to 68 of G_aCityData.
    void askCityWar(int city);
    void popAskCityWarCallback(platform::Node* node);
    [[nodiscard]] bool isBossAllDied() const;
    void roleClicked(int slot);
    void bossClicked(int index);
    void bossBattle(int index);
    void toBattleNpc(int index);
    void toBattleCity(int city);
    void toBattleUser();
    void toBattleCamp();
    void popBattleOneCallBack(platform::Node* node);
    void popBattleAllCallBack(platform::Node* node);
    void popBattleCityOneCallBack(platform::Node* node);
    void popBattleCityAllCallBack(platform::Node* node);
    void popBattleUserOneCallBack(platform::Node* node);
    void popBattleUserAllCallBack(platform::Node* node);
    void popBattleCampAllCallBack(platform::Node* node);
    void testFunc1();
    void testFunc2();
    void moveMap(int, int) { }
    // What a touch at the point hits: a script slot 0 to 2 first, then kAreaFigureBase + the
    // first area figure; -1 for none. Only visible figures count.
    static constexpr int kAreaFigureBase = 100;
    [[nodiscard]] int figureAt(platform::Vec2 point) const;
    // The area figure of a boss record, while it still stands for it (same role id); or null.
    [[nodiscard]] PlayerV2* bossFigure(int index) const;
    void toGetEnemyTeamData();
    void getHttpEnemyTeamData();
    void toGetEnemyTeamDataCity();
    void getHttpEnemyTeamDataCity();
    void popButtonCallbackEnemyTeamData(platform::Node* node);
    void popButtonCallbackEnemyTeamDataCity(platform::Node* node);

    // Talk (QbMyHomeTalk.cpp): the stage script's and the figures' dialogues. The interpreter is
    // m_stage; its dialogues open here and their closes come back to talkCallback.
    void getHttpRole2Msg();
    void talk(int slot, const char* text);
    void talk(PlayerV2* figure, const char* text, int closeTag);
    void talk2(int slot, const char* text);
    void talk2(PlayerV2* figure, const char* text, int closeTag);
    void talkCallback(platform::Node* node);
    void showRole2TalkNormal();
    void winInputDiaClosed(platform::Node* node);

    // Keys (QbMyHomeKeys.cpp): the back key's exit question (ignored while a popup of the scene is
    // up), going home, the tips line (child 990) and the foot bar switch.
    void keyBackClicked() override;
    void toExitGame();
    void popExitBtnCallback(platform::Node* node);
    void goHome();
    void setTipsInfo(bool blink);
    void changeFootVisable();

    // City dispatch (QbMyHomeCityDispatch.cpp): the bars' and lists' codes through the tables of
    // CityDispatch.h.
    void getMsgFromSideBar(int tag);
    void getMsgFromListBtn(int useFlag, int tag);
    void getMsgFromListBtnCity(int useFlag, int tag);
    void getMsgFromHeader(int code);
    // The big button list of a building (list 3000 + building) for the visited city; the
    // rectangle is not used: the list stands centred.
    void showBigListBtn(const platform::Rect& rect, int list);
    void doBuildWork(int list, int code);
    void doSgBuildWork(int list, int code);
    void runCityAction(const CityAction& action);

    // Screens and their openers (QbMyHomeScreens.cpp): the button lists beside a figure or a
    // building, the world map, the shops and lists, the information boards, the settings popup and
    // the go-home question, with the callbacks that close them.
    void showListBtn(PlayerV2* figure, int useFlag);
    void showListBtn(const platform::Rect& rect, int useFlag);
    void showMap(int useFlag);
    void popButtonCallMap(platform::Node* node);
    void showSetting();
    void popshowSettingCallBack(platform::Node* node);
    void toGoHome();
    void popToGoHomeCallBack(platform::Node* node);
    void showInfoCenter(int kind);
    void showInfoMySelf(int kind);
    void showCityInfoRank();
    void showDiaCenter();
    void showDiaCenterAndroid();
    void showDiaCenterIOS() { }
    void popShowInfoMySelfCallBack(platform::Node* node);
    void popShowCityInfoRankCallBack(platform::Node* node);
    void popDiaCenterCallBack(platform::Node* node);
    void showRoleList(int useFlag);
    void showYobiRoleList(int from);
    void showToolShop();
    void showKamiShop();
    void showEquShop();
    void showOreShop();
    void showMyOre();
    void showEquList();
    void showInfoRank(int spcShowFlag);
    void showInputUserMsg();
    void showRoleListCallback(platform::Node* node);
    void showYobiRoleListCallback(platform::Node* node);
    void showToolShopCallback(platform::Node* node);
    void showKamiShopCallback(platform::Node* node);
    void showEquShopCallback(platform::Node* node);
    void showOreShopCallback(platform::Node* node);
    void showMyOreCallback(platform::Node* node);
    void showEquListCallback(platform::Node* node);
    void popShowInfoRankCallBack(platform::Node* node);
    void popshowInputUserMsgCallBack(platform::Node* node);
    // The reserve list's roles for the from flag: 9 the Ly roles, 68 each city's attackers then
    // defenders, anything else the reserve roles.
    static void fillYobiRoleList(int from);

    // Popups the topics share (QbMyHomePopups.cpp): exchange failures and results, the city
    // questions, the quizzes and the small information popup.
    void popButtonCallback2(platform::Node* node);
    void getHttpAnswerWrong(int kind, int answer);
    void toAnswerWrong(int kind, int answer) override;
    void showInFoMsg(int row);
    void popInFoMsgCallback(platform::Node* node);

    // What the scene shows and keeps, for its tests (QbMyHome.cpp); the bars and the effect are
    // found in the scene tree by their type.
    [[nodiscard]] bool isPopupShown() const { return m_pop_msg; }
    [[nodiscard]] int area() const { return m_now_scene; }
    [[nodiscard]] int lastArea() const { return m_last_scene; }
    // The other player's city shown in area 45; 0 for none.
    [[nodiscard]] int visitedCity() const { return m_city_no; }
    [[nodiscard]] const std::array<int, 2>& pendingFee() const { return m_fee; }
    [[nodiscard]] bool isRoleListReady() const { return m_scene_role_ready; }
    [[nodiscard]] const std::vector<platform::RefPtr<PlayerV2>>& areaFigures() const { return m_scene_role; }
    [[nodiscard]] const std::vector<int>& forcedExits() const { return m_next_force_scene; }
    [[nodiscard]] bool isGuardBeaten() const { return m_guard_beaten; }
    [[nodiscard]] int selectedFigure() const { return m_sel_role; }
    [[nodiscard]] const std::array<bool, 2>& pickedUp() const { return m_picked; }
    [[nodiscard]] int netStatus() const { return m_net_status; }
    [[nodiscard]] int syncStatus() const { return m_sync_status; }
    [[nodiscard]] int stageNo() const { return m_stage_no; }
    [[nodiscard]] int effectCount() const { return m_eff_count; }
    [[nodiscard]] StageScript& stageScript() { return m_stage; }
    // The menu of an area (0 the top menu), its first extra node (a caption), its background
    // (2 the player's city, 45 the visited one, any other the area picture) and the buildings
    // of a city (2 or 45); null where none was made.
    [[nodiscard]] platform::Menu* areaMenu(int area) const;
    [[nodiscard]] platform::Node* areaCaption(int area) const;
    [[nodiscard]] platform::Sprite* background(int area) const;
    [[nodiscard]] const std::array<platform::Sprite*, kBuildingCount>& buildings(int area) const;
    [[nodiscard]] bool isStatusShown() const;
    [[nodiscard]] std::string statusText() const;

    // Test set-up: puts the scene straight into a state that the game reaches only through long
    // paths (a popup up, a visit, a pending cost, an area's marks), so that one step can be tried.
    void setPopupShown(bool shown) { m_pop_msg = shown; }
    void setVisitedCity(int city) { m_city_no = city; }
    void setPendingFee(const std::array<int, 2>& fee) { m_fee = fee; }
    // The current area without entering it.
    void placeInArea(int area) { m_now_scene = area; }
    void setEntryMarks(int lastArea, bool roleListReady, bool guardBeaten);
    void addAreaFigure(const platform::RefPtr<PlayerV2>& figure);
    void setAreaNodes(int area, platform::Node* first, platform::Node* second);
    void setTeleport(int kind, const std::array<bool, 2>& picked);
    void selectFigure(int index) { m_sel_role = index; }

protected:
    ~QbMyHome() override;

private:
    // Areas (QbMyHomeAreas.cpp).
    void showAreaBackground(int area, float scale);
    void enterBars(int area);

    // Area menus (QbMyHomeMenus.cpp).
    void createCityMenu(int area, int city);

    // Buildings (QbMyHomeBuildings.cpp): the level a picture or title is drawn at (below 0 the
    // visited city's building's own).
    [[nodiscard]] int shownLevel(int building, int level) const;

    // Army actions (QbMyHomeArmy.cpp).
    // Plays the rest effect of the counter on the slot-0 figure.
    void playRestEffect();

    // Battles (QbMyHomeBattles.cpp).
    // A screen's close: its fight tag takes the costs of slots 64 and 65 as the pending cost
    // (true); any other tag frees the scene's menus (false). The popup flag is cleared.
    bool takeFightChoice(platform::Node* node, int fightTag);
    // A touch on a figure: its click, true when a figure took it.
    bool touchFigure(platform::Vec2 point);
    // Adds the planned battle over the scene, or refuses it with its popup.
    bool startBattle(const BattleLaunch& plan, void (QbMyHome::*armyEnd)(platform::Node*),
        void (QbMyHome::*duelEnd)(platform::Node*));
    platform::Layer* makeBattleLayer(const BattleLaunch& plan, void (QbMyHome::*armyEnd)(platform::Node*),
        void (QbMyHome::*duelEnd)(platform::Node*));
    // The end of any battle: the vanishing boss, slot 22 back to 1, the menus again.
    void endBattle(platform::Node* node, bool mayVanish);

    // Screens and their openers (QbMyHomeScreens.cpp).
    // Opens the button list (building flag 0 or 1) beside the rectangle x, y, width, height.
    void openButtonList(int buildingFlag, const std::array<int, 4>& rect, int height, int useFlag);
    // Opens a screen of the opener table over the scene; false when it is not in the game.
    bool openScreen(int opener, int useFlag);

    // Popups the topics share (QbMyHomePopups.cpp).
    // Clears the popup flag and enables the menus and the side bar's again.
    void freeFromScreen();
    // Shows a failure or result popup of an exchange over the scene; sets the popup flag.
    // Its OK button carries the tag: kFailureTag for the failures of the exchanges that lead to
    // a battle, of the city information and of the equipment sync.
    static constexpr int kFailureTag = 9;
    void showExchangePopup(bool large, const std::string& text, void (QbMyHome::*callback)(platform::Node*),
        int z, int buttonTag = 0);
    // The city actions' question popup: an offer (blue, yes and no) or a refusal (red, OK).
    // openCityQuestion builds it without buttons, for a question that adds its own; null when
    // the picture is missing (the callback has then run as for "no").
    // margin is the third content margin (76; the city war question's 70).
    PopMsgLayer* openCityQuestion(const std::string& text, bool offer,
        void (QbMyHome::*callback)(platform::Node*), bool xml, int margin = 76);
    void showCityQuestion(const std::string& text, bool offer, void (QbMyHome::*callback)(platform::Node*),
        bool xml = true, int yesRow = TextRow::kYes, int noRow = TextRow::kNo, int margin = 76);
    // An offer asked through a quiz: the quiz text into string slot 74, a cancel button (tag 0),
    // then the answers (tag 1 for the right one, 100 + i for wrong answer i).
    void showQuizQuestion(
        const std::string& text, const QbQa& quiz, void (QbMyHome::*callback)(platform::Node*), int margin);
    // The result popup of a city exchange: the large popup with rich text, one OK button, set
    // up by the command's look.
    void showCityResult(
        const std::string& text, void (QbMyHome::*callback)(platform::Node*), int z, const NoticeLook& look);

    platform::RefPtr<platform::EventListenerTouchOneByOne> m_touch_listener;
    // The popup flag as the frame began (the back key's guard).
    bool m_busy_at_frame = false;
    bool m_sync_waiting_for_figure = false;
    // Touches, pictures, script and pending city question.
    platform::Vec2 m_touch_begin { -1.0f, -1.0f };
    bool m_touch_moved = false;
    platform::MenuItemSprite* m_menu_btn = nullptr;
    std::array<platform::MenuItemSprite*, kBuildingCount> m_city_btn {};
    std::array<platform::MenuItemSprite*, kBuildingCount> m_other_city_btn {};
    platform::Vec2 m_left_bottom;
    int m_vip_lv = 0;
    int m_script_step = 0;
    int m_script_state = -1;
    std::vector<int> m_boss_png;
    int m_send_count = 0;
    int m_battle_kind = 0;
    std::string m_font_name;
    std::array<std::string, 2> m_chuansong_target;
    // The chosen boss's vanish value for the battle running; 0 for city and player battles.
    int m_boss_vanish = 0;
    // Set once the player sent a message from the message cabinet; it opens no more.
    bool m_msg_written = false;
    // The building number or fix kind of the city question on screen, sent with its request.
    int m_fee_kind = 0;
    // The thief kind of the thief question (0 area 40, 1 area 6) and the head count the last
    // city question computed.
    int m_thief_kind = 0;
    int m_head_num = 0;
    // Area, bars, status line, popup flag, figures, effects, costs and marks.
    int m_now_scene = 0;
    std::array<platform::Menu*, kAreaCount + 1> m_area_menu {};
    platform::Label* m_menu_btn_label = nullptr;
    platform::MenuItemSprite* m_foot_btn = nullptr;
    platform::Label* m_foot_btn_label = nullptr;
    platform::Sprite* m_scene_bg = nullptr;
    platform::Sprite* m_city_bg = nullptr;
    platform::Sprite* m_other_city_bg = nullptr;
    int m_net_status = 0;
    int m_sync_status = 0;
    QbHeadV2* m_head = nullptr;
    QbFoot* m_foot = nullptr;
    QbSideBar* m_side_bar = nullptr;
    int m_stage_no = 0;
    platform::Sprite* m_info_bg = nullptr;
    platform::Label* m_info_label = nullptr;
    int m_city_no = 0;
    std::array<std::array<platform::Node*, 2>, kAreaCount + 1> m_scene_plus {};
    std::array<platform::Sprite*, kBuildingCount> m_city_building {};
    bool m_pop_msg = false;
    std::vector<platform::RefPtr<PlayerV2>> m_scene_role;
    int m_sel_role = -1;
    QbEffect* m_effect = nullptr;
    int m_eff_count = 0;
    int m_eff_limit = 0;
    std::vector<int> m_next_force_scene;
    bool m_scene_role_ready = true;
    int m_last_scene = -1;
    int m_chuansong_kind = 0;
    std::array<int, 2> m_fee { 0, 0 };
    bool m_guard_beaten = false;
    std::array<bool, 2> m_picked { false, false };
    std::array<platform::Sprite*, kBuildingCount> m_other_city_building {};
    // The stage script over the three figure slots (tags 4000 + slot).
    StageScript m_stage;
};
