// The battle core that the army battle and the camp battle share: state machine, sides, orders, fight,
// popups.
#pragma once

#include "battle/BattleLayer.h"
#include "battle/BattleReport.h"
#include "battle/BattleRules.h"
#include "model/PlayerV2.h"
#include "model/QbEffect.h"
#include "model/QbSkill.h"
#include "platform/Label.h"
#include "platform/Layer.h"
#include "platform/Menu.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class PopMsgLayer;

// A turn-based battle of up to five player roles against up to five (camp: six) enemy roles
// on two rows a side. The home scene creates a derived battle, sets its values and callback
// and adds it over itself; every frame gaming() runs the state machine, and closing an
// ordinary popup moves the state on (QbBattleState.h). The player orders a skill and a
// target for each living role, the enemy chooses by its tactic, then all living roles act
// in the order of their speed; at most 20 turns. battleOver calls the end callback once
// with a node tagged 8 (won) or 9 (lost, left, or the report failed) and removes the layer.
//
// The rules are the plain functions of BattleRules.h; this class copies the figures' values
// into them and animates what they return. The life cycle, the back key, the menus' visibility,
// the skill banner, the effect sprites, the floating popups and the role sheets are BattleLayer's,
// shared with the duel; the core gives it scene 130, popups at depth 20, the ground tagged 0,
// effects at 70 % and hidden between plays at depth 15, the skill panel at depth 15, a refusal as
// an information popup, typed talk bubbles.
//
// Hooks: what the army battle and the camp battle do differently.
// - Traits (set by the derived constructor, see Traits): the number of enemy places, the
//   tactic's lowest-HP bound and values, the skill-list mode of the enemy's own skill numbers,
//   the kinds left out of enemy lists, the second critical value, effects of number 0 or
//   less, the advertising banner, the skill buttons' kind colours and line anchors, the enemy
//   info layout.
// - initQunO(): which slots give the damage bonus, the defence value and the critical values.
// - enemyPosition(i): where enemy place i stands.
// - initEnemies(): where the enemies come from (boss or city record, opponent text, camp team).
// - playerListCode(): which role list the fighters come from (int slot 59 by default).
// - sendReport(): the report of a decided battle (the army battle's three reports, the camp
//   report); it must end in showResult or showReportFailure.
// - hasNextTeam(), setNextEnemyTeam(): whether another enemy team follows the fallen one, and
//   bringing it in, which takes the battle on (the camp battle). A team that falls in the last
//   turn leaves no turn for the next: the battle is lost.
// - introText(), enemyHello(), enemyInfoTitle(): the opening popup's text, who greets for the
//   enemy, the line under the enemy's info buttons.
// - initArray(), initEnemyArray(): the army battle also fills both sides' closeness values;
//   the camp battle's enemy half empties the enemy closeness.
//
// Opening refusals: a battle that starts with no living player role or no enemy ends at once
// through battleOver (tag 9) with a message; a role with no usable skill does not act in a
// turn; a tactic without a candidate leaves that enemy without a target. Every slot, skill
// and target index is checked before it selects anything.
//
// An info button opens that role's property sheet (QbPropertyV2) over the battle; closing it
// returns to the order phase.
//
// The battle takes the device's back key itself (the home scene drops it while a battle is up):
// it asks to leave only in the order phase, with no question, sheet or explanation open.
//
// Main thread only: the frame update, menu, popup, animation and reply callbacks.
class QbPkCore : public BattleLayer {
public:
    static constexpr int kPlayerSlots = battle::kPlayerSlots;
    static constexpr int kMaxEnemySlots = battle::kMaxEnemySlots;
    // Tags of the children found by tag (and the base's).
    static constexpr int kTagPlayerFigure = 3000;
    static constexpr int kTagEnemyFigure = 4000;
    static constexpr int kTagTargetMark = 6000;
    static constexpr int kTagPlayerInfo = 1000;
    static constexpr int kTagEnemyInfo = 2000;

    // The army battle's values by default.
    struct Traits {
        int enemySlots = 5;
        int tacticHpMax = 999998; // the highest HP tactic 0 takes
        int skillListMode = 1; // battle::skillByListOrder's mode
        std::vector<int> enemyExcludedKinds { 6, 103, 201 };
        bool secondCritical = true; // the attacker's second critical value enters the chance
        bool effectBelowOneEnds = false; // an effect number below 1 shows nothing and has ended
        bool adBanner = true; // the fight half of a turn not divisible by 3 shows the banner
        bool tacticsOnBattleValues = false; // tactics compare m_nBattle* values, not the abilities
        bool kindWordColoured = true; // a skill button's kind line coloured by kind, else white
        bool enemyBackRowLowered = true; // the enemy's back info column half a button lower
        float skillLineAnchorY = 1.0f; // a skill button's kind, power and comment lines anchor (0, y)
    };

    // Replaces the background (tag 0 at z 0) with the picture of the file.
    void setBackGround(const char* file);

    // Layer.
    bool init() override;
    void onEnter() override;

    // Set-up of both sides (QbPkCoreSetup.cpp), run once by the entry; a team that comes in
    // later has its skill lists built again. Slots outside a side change nothing.
    // initArray empties every slot's figure pointer, skill list, texts, values and choices, and
    // both special-group messages: initPlayerArray one side, initEnemyArray the other.
    virtual void initArray();
    void initPlayerArray();
    virtual void initEnemyArray();
    // The player's five slot positions around the design area's centre.
    void initPos();
    // The army's ability sum and, when "ARMY_P20" is set, all role data, which the reports send.
    void initCanningValue();
    // Each role's usable skills from the skill table, every place of the side.
    void initSkillArrayPlayerA();
    void initSkillArrayEnemyA();
    // A slot's skill list emptied and its chosen skill -1; an enemy's only where a role stands.
    void clearSkillArrayPlayer(int slot);
    void clearSkillArrayEnemy(int slot);
    void clearSkillArrayPlayerAll();
    void clearSkillArrayEnemyAll();

    // State machine and flow.
    void gaming() override;
    void exitBattle() override;
    void continueFight();
    void bloodShowEnd(platform::Node* node);
    void saveAllPlayerHpMp(bool withMax) override;
    void saveAllPlayerData(bool store);
    void showSkillBtn(bool show, bool banner);

    // Orders: command menu, skill buttons, targets.
    void setSkillToBtn();
    void selectRoleTrick(platform::Ref* sender);
    void cancelTrick(bool toFirst);
    void menuNextPage();
    void menuExplain();
    void popButtonCallback2(platform::Node* node);
    void setAttackTarget();
    void selectedAttackTarget(platform::Ref* sender);
    void selectedFuncBtn(platform::Ref* sender);
    void setEnemyAttackSkill();
    [[nodiscard]] int getTargetByTactics(bool frontFirst) const;
    void setOrderMsg(int kind);
    void menuRestartOrders();

    // Fight.
    void startFight();
    void setFightOrder();
    void preHalfAttack();
    void startHalfAttack();
    void oneRoleFight();
    void halfADEnd1();
    void calDamage1();
    void roleActionEnd(platform::Node* node) override;
    void showEffEnd(platform::Node* node) override;
    void endTurn();
    void autoBackHp();
    void doCure(int side) override;
    void clearAllAdjust() override;

    // Groups, info buttons, popups.
    void showSpcGroup(int side);
    void SpcGroupMsgShowEnd(platform::Node* node);
    void showTurnInfo();
    void updateProfile(int side);
    void updateProfileAll(int side) override;
    // Information popup of type 0 (failures, the opening) or 8 (results), one OK button.
    void showInfo(const std::string& text, int type, float size);
    // A speech bubble; false (and nothing shown) without a figure or a text.
    bool talk(PlayerV2* figure, const std::string& text);
    // Floating damage; without its popup the fight goes straight on.
    void showBlood(int x, int y, int damage, int side);

    // A side's special group and info buttons (QbPkCorePopups.cpp).
    // The first group row whose members all stand alive on the side, counting repeats: its
    // message is kept and its members take its bonuses. The row, or -1 (the figures unchanged).
    [[nodiscard]] int findSpcGroupPlayer();
    [[nodiscard]] int findSpcGroupEnemy();
    // The hidden profile buttons of a side, made once per battle; the player's also bring the
    // cancel menu.
    void createPlayerInfoMenu();
    void createEnemyInfoMenu();
    // A profile button pressed: the role's property sheet opens over the battle.
    void buttonCallbackPlayerInfo(platform::Ref* sender);
    void buttonCallbackEnemyInfo(platform::Ref* sender);
    // Shows or hides one side's profile buttons.
    void showPlayerProfileBtn(bool show);
    void showEnemyProfileBtn(bool show);

    // The turn's parts by name (QbPkCoreTurn.cpp). Sides are 0 the player's, any other the
    // enemy's; a slot outside the side selects nobody.
    // The fight order's sort (battle::compare_AttackSpeed): the higher speed first.
    [[nodiscard]] static bool compare_AttackSpeed(const battle::AttackSpeed& a, const battle::AttackSpeed& b);
    // The barrier of a step: every done flag cleared, n of the four actors (battle::kActor*) to
    // wait for. An end marks its actor and goes on only once n are done: attackEnd1 and
    // defenceEnd1 to halfADEnd1, hitEnd1, hitEnd2 and moveBackToBattlePosEnd to calDamage1;
    // halfAttackEnd1 waits for nobody and strikes (oneRoleFight). The figures report the same
    // through roleActionEnd. An actor outside 0 to 3 is ignored.
    void setActionStartInSameTime(int n);
    void attackEnd1(int actor);
    void defenceEnd1(int actor);
    void hitEnd1(int actor);
    void hitEnd2(int actor);
    void moveBackToBattlePosEnd(int, int actor, int);
    void halfAttackEnd1(int actor);
    // Whether no role of the side lives; the lowest living slot of a side (-1 for none); the
    // nearest living slot below `slot` (slot 0 itself while it lives), else the lowest.
    [[nodiscard]] bool isAllDeadPlayer() const;
    [[nodiscard]] bool isAllDeadEnemy() const;
    [[nodiscard]] int getFirstLiveRole(int side) const;
    [[nodiscard]] int getPreLiveRole(int side, int slot) const;
    // Hides every figure of the fight order that has fallen (the end of a turn).
    void clearDeadRole();
    // The player's info buttons, their items with them; the order prompt; the target marks.
    void setInfoMenuEnabled(bool on);
    void showOrderSprite(bool show);
    void setAttackTargetShow(bool show);
    // The enemy's skill for one slot: its fixed numbers when it has them (in the list-order mode
    // of the traits), else down its list; -1 for a slot without a living role or a skill. The
    // two orders on their own give 0 when nothing fits. The list order moves the slot's cursor.
    [[nodiscard]] int getEnemyAttackSkill(int slot);
    [[nodiscard]] int getEnemyAttackSkillByCsvOrder(int slot) const;
    [[nodiscard]] int getEnemyAttackSkillByListOrder(int slot, int mode);
    // Skill and target of one enemy slot as setEnemyAttackSkill chooses them; -1 for both
    // without a living role or a skill. The target chosen last (-1 outside the side).
    void setOneEnemyAttackSkill(int slot);
    [[nodiscard]] int enemyTargetChoice(int slot) const;
    // The same by the role's class (QbFunc::getRoleKind): class 2 takes any kind but 2, class 3
    // kind 2, class 4 kind 3, the others any kind; the highest affordable index that fits, else 0.
    void setOneEnemyAttackSkill2(int slot);
    // Reach of the chosen skill of a side's slot against a target slot, as a divisor (1 full,
    // 2 half, 4 a quarter); a target outside the other side asks for both rows (10 x front +
    // back). 0 without a chosen skill. The old rule goes by the role's class instead of by the
    // skill's kind alone.
    [[nodiscard]] int getAttackAreaPower(int slot, int side, int target) const;
    [[nodiscard]] int getAttackAreaPowerOld(int slot, int side, int target) const;
    // 1 + one for each back-row slot; 2 to the power n - 1 (0 for n below 1, at most 2 to the
    // 30th); both together.
    [[nodiscard]] static int getAttackDistance(int a, int b);
    [[nodiscard]] static int getAttackPowerByDistance(int n);
    [[nodiscard]] static int getAttackPowerByPos(int a, int b);
    // The group message popup of a side; its end moves the opening on (QbPkCorePopups.cpp).
    void showSpcGroupMsg(int side);

    // What tests and the home scene read.
    [[nodiscard]] int& battleState() const { return *m_state; }
    [[nodiscard]] int getBattleResult() const { return m_nBattleResult; }
    [[nodiscard]] int getTurn() const { return m_nTurn; }
    [[nodiscard]] PlayerV2* playerAt(int slot) const;
    [[nodiscard]] PlayerV2* enemyAt(int slot) const;
    [[nodiscard]] const std::vector<platform::RefPtr<QbSkill>>& playerSkills(int slot) const;
    [[nodiscard]] const std::vector<platform::RefPtr<QbSkill>>& enemySkills(int slot) const;
    [[nodiscard]] int orderingSlot() const { return m_nPlayerNow; }
    [[nodiscard]] int skillPage(int slot) const;
    [[nodiscard]] bool isOrderPhase() const { return m_bOrderPhase; }
    [[nodiscard]] platform::Menu* getSkillMenu() const { return m_skillMenu.get(); }
    [[nodiscard]] platform::Menu* getCommandMenu() const { return m_commandMenu.get(); }
    [[nodiscard]] platform::Menu* getTargetMenu() const { return m_targetMenu.get(); }
    [[nodiscard]] platform::Menu* getCancelMenu() const { return m_cancelMenu.get(); }
    [[nodiscard]] platform::Menu* getPlayerInfoMenu() const { return m_playerInfoMenu.get(); }
    [[nodiscard]] platform::Menu* getEnemyInfoMenu() const { return m_enemyInfoMenu.get(); }
    [[nodiscard]] int enemySkillChoice(int slot) const;
    [[nodiscard]] int playerSkillChoice(int slot) const;
    [[nodiscard]] int headTotal() const { return m_nHeadTotal; }
    [[nodiscard]] int enemyTactic() const { return m_nEnemyTactic; }
    [[nodiscard]] int currentEnemySlot() const { return m_nEnemyNow; }
    [[nodiscard]] const std::vector<int>& enemySkillIds(int slot) const;

protected:
    explicit QbPkCore(int& state);
    ~QbPkCore() override;

    // Hooks (see the class comment).
    virtual void initQunO() = 0;
    [[nodiscard]] virtual platform::Vec2 enemyPosition(int slot) const = 0;
    virtual void initEnemies() = 0;
    [[nodiscard]] virtual int playerListCode() const;
    virtual void sendReport() = 0;
    [[nodiscard]] virtual bool hasNextTeam() const { return false; }
    virtual void setNextEnemyTeam() { }
    [[nodiscard]] virtual std::string introText() const = 0;
    // The enemy greeting after the player's: the figure and its text.
    virtual void enemyHello() = 0;
    // The title line under the enemy's info buttons; empty for none.
    [[nodiscard]] virtual std::string enemyInfoTitle() const { return {}; }

    // For the derived set-ups.
    // The player slot a tactic's code chooses (getTargetByTactics with the enemy's tactic).
    [[nodiscard]] int targetOfTactic(int tactic, bool frontFirst) const;
    [[nodiscard]] platform::Vec2 playerPosition(int slot) const;
    // A new enemy figure at a place: tag, z order, callback, scale, anchor, position, kind,
    // idle, visible. A figure already there is removed and released first.
    void placeEnemy(int slot, PlayerV2* figure, int tag);
    void initSkillArrayEnemy(int slot);
    // Removes every enemy figure and empties the enemy side's lists and choices.
    void clearEnemySide();
    void setPointFrameInBattle(bool show);
    void setInfoMenusEnabled(bool enabled);
    // Shows the enemy info buttons of the living figures with all their lines, hides the
    // others', and sets the title line again.
    void resetEnemyInfoMenu();
    // Places the target marks over the living enemies, all hidden.
    void resetTargetMenuPos();
    // A title row filled with the army's name and the other side's, both shown as written in
    // the opening popup's markup.
    [[nodiscard]] static std::string titleWithArmy(int row, const std::string& other);
    // The fields every report request takes from the battle, the slots and the settings; the
    // derived battle fills in its kind, mode, opponent, ticket, place and the rest.
    [[nodiscard]] battle::ReportRequest commonReportRequest() const;
    // Shares of a won battle's experience and fame among the living roles that are not at
    // their full level (rounded up); the survivors' count and shares for the result text.
    battle::ResultValues shareAmongSurvivors(bool won, long long exp, long long fame);
    // Equipment experience for every living role.
    void giveEquipmentExperience(int exp);
    // The report's outcome: the result popup (state 35), or the failure popup, after which the
    // battle ends with tag 9.
    void showResult(const std::string& text);
    void showReportFailure(const std::string& text);
    [[nodiscard]] int livingPlayers() const;
    [[nodiscard]] bool isPlayerAlive(int slot) const;
    [[nodiscard]] bool isEnemyAlive(int slot) const;
    [[nodiscard]] int enemySlots() const { return m_traits.enemySlots; }
    [[nodiscard]] int findLastAlivePlayer() const;
    [[nodiscard]] int findLastAliveEnemy() const;

    // The opening refusal's popup; the role sheets unloaded at the end.
    [[nodiscard]] PopMsgLayer* refusalPopup(const std::string& text) override;
    void onBattleOver() override { removePng(); }

    Traits m_traits;
    int* m_state;

    // Sides.
    std::array<platform::RefPtr<PlayerV2>, kPlayerSlots> m_apPlayer {};
    std::array<platform::RefPtr<PlayerV2>, kMaxEnemySlots> m_apEnemy {};
    std::array<std::vector<platform::RefPtr<QbSkill>>, kPlayerSlots> m_aPlayerSkills {};
    std::array<std::vector<platform::RefPtr<QbSkill>>, kMaxEnemySlots> m_aEnemySkills {};
    std::array<int, kPlayerSlots> m_anPlayerSkill {};
    std::array<int, kMaxEnemySlots> m_anEnemySkill {};
    std::array<int, kPlayerSlots> m_anPlayerTarget {};
    std::array<int, kMaxEnemySlots> m_anEnemyTarget {};
    std::array<int, kPlayerSlots> m_anSkillPage {};
    std::array<std::vector<int>, kMaxEnemySlots> m_aEnemySkillIds {};
    std::array<int, kMaxEnemySlots> m_anEnemySkillCursor {};
    std::array<int, kMaxEnemySlots> m_anEnemyValue1 {};
    std::array<int, kMaxEnemySlots> m_anEnemyValue2 {};
    std::array<int, kMaxEnemySlots> m_anSurrender {};
    std::array<int, kMaxEnemySlots> m_anEnemyVip {};
    std::array<std::string, kPlayerSlots> m_asPlayerHello {};
    std::array<std::string, kMaxEnemySlots> m_asEnemyHello {};
    std::array<platform::Vec2, kPlayerSlots> m_aptPlayer {};

    // Battle values.
    int m_nPlayerNow = -1;
    int m_nEnemyNow = -1;
    bool m_bPlayerAttacks = true;
    int m_nOrderNow = 0;
    std::vector<battle::AttackSpeed> m_aFightOrder;
    int m_nDamagePlus = 0;
    int m_nCityDefence = 0;
    int m_nEnemyTactic = 0;
    int m_nPlayerCritical = 0;
    int m_nEnemyCritical = 0;
    int m_nHeadTotal = 0;
    long long m_lnExpTotal = 0;
    long long m_lnFameTotal = 0;
    std::string m_sSurrendList;
    std::array<std::string, 2> m_asTitle {};
    std::string m_sTurnFormat;
    std::string m_sAllRoleData;
    std::string m_sAbilitySum;
    std::array<std::string, 2> m_asSpcGroupMsg {};

private:
    void initParts();
    void initEff();
    void initOrderInfo();
    void initPlayer();
    void initSkillArrayPlayer(int slot);
    void createMenu();
    void createBtn();
    [[nodiscard]] int findSpcGroup(int side);
    void createInfoMenu(int side);
    void openRoleSheet(PlayerV2* figure);
    void createTargetMenu();
    void createFuncMenu(float x);
    void showSkillName(int side, int skillIndex, bool show);
    void setEff(int side, int number);
    void endBattle();
    void showInfoButtons(bool show);
    void setInfoButton(platform::Node* button, const PlayerV2& figure);
    void beginOrders();
    void finishOrders();
    // The next living player slot after `after` that can pay for a skill; the living ones
    // passed over sit the turn out.
    int nextOrderingRole(int after);
    [[nodiscard]] bool hasUsableSkill(int slot) const;
    [[nodiscard]] bool canAct(int side, int slot) const;
    [[nodiscard]] std::vector<PlayerV2*> presentPlayers() const;
    [[nodiscard]] QbSkill* chosenSkill(int side, int slot) const;
    [[nodiscard]] battle::FighterStats statsOf(const PlayerV2& figure, int slot, int skillIndex) const;
    void report(int participant, void (QbPkCore::*next)());
    PopMsgLayer* makeInfoPopup(const std::string& text, int type, float size);
    // A popup centred on the screen, black title, text in the colour given.
    static PopMsgLayer* centredPopup(const char* background, platform::Color3B text);

    platform::RefPtr<platform::Menu> m_playerInfoMenu;
    platform::RefPtr<platform::Menu> m_enemyInfoMenu;
    platform::RefPtr<platform::Label> m_enemyTitleLabel;
    platform::RefPtr<platform::Menu> m_targetMenu;
    platform::RefPtr<platform::Menu> m_cancelMenu;
    platform::RefPtr<platform::Sprite> m_orderFrame;
    platform::RefPtr<platform::Label> m_orderLabel;
    platform::RefPtr<platform::Sprite> m_pointBig;
    platform::RefPtr<platform::Sprite> m_pointSmall;
    std::array<int, 4> m_anDone {};
    int m_nExpected = 0;
    bool m_bDetailOpen = false;
    bool m_bOrderPhase = false;
};
