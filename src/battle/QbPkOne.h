// The duel: the player's roles meet the enemy's one pairing at a time, turn by turn.
#pragma once

#include "battle/BattleLayer.h"
#include "battle/DuelReport.h"
#include "battle/DuelRules.h"
#include "battle/QbProfile.h"
#include "model/PlayerV2.h"
#include "model/QbBossData.h"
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
struct ExchangeReply;

// Opening: the home scene sets int slot 22 to 4 and m_nOnline (1 a city's garrison, 2 and 4
// another player's team, 3 a boss or NPC team), creates the duel with its ground picture,
// sets m_nBossIndex, m_nNpcArea, m_nTargetNo, m_sOpponentText and the callback, and adds
// it at z 30; entering builds both sides. The per-frame gaming() runs the state machine of
// m_nBattleState, and the shared popup moves it on when an ordinary popup of the duel
// closes (QbBattleState.h). battleOver calls the callback once with a node tagged 8 (won)
// or 9 (lost, left, the quiz failed, the report failed) and removes the duel.
//
// A turn: the player presses a skill, the enemy's is chosen by its fixed order or by list
// position, then the faster fighter attacks and the other answers. Each attack walks
// (melee only), winds up, strikes and defends, plays its effect, flinches and returns,
// each step ending in a figure-script tag (battle::FigureStep: 1001 to 2013; 100, 110 and
// 120 for walks off and in) or an effect's end; a step of several actors waits for all of them. A pairing
// ends when a fighter has no HP or the enemy gives in; the battle ends when a side has no
// role left or after 30 turns, and is reported (NPC report in mode 3, city report else).
//
// Which popups close by themselves (the popup layer as built): the damage numbers, the
// experience numbers and the status words, which run their timed queue and close (use kinds
// 1, 2 and 4 never move the state). The other duel popups are plain popups that wait: the
// opening popup, the talk bubbles, the turn popup, the pairing's result and the report's
// result and failure popups close at a touch; the quiz and the quit question show their
// buttons and close only at a button.
//
// Refusals: a duel without a living player role or without an enemy ends at its first
// frame with tag 9 and a message; a fighter with no usable skill does not attack (its
// half of the turn passes); skill indices, pages and the enemy's order numbers are
// checked before they select anything; nothing runs on once the battle was decided.
//
// The life cycle, the back key, the menus' visibility, the skill banner, the effect sprites, the
// floating popups and the role sheets are BattleLayer's, shared with the battle core. What the
// duel gives it: scene 120 and popups at depth 10; the ground centred on the screen without a tag;
// full-size effects, always shown, at depth 8; the skill panel at depth 5; a refusal as a notice;
// talk bubbles shown whole; a leave that does not save the canning values.
//
// Main thread only: frames, menus, popups, figure scripts, effects and replies.
class QbPkOne : public BattleLayer {
public:
    static int m_nOnline;
    static int& m_nBattleState;

    static constexpr int kTagRoleButton = 6000; // + team place, in the role-change panel
    static constexpr int kTagRoleCancel = 7000;
    static constexpr int kTagSurrendClose = 6000; // + way 1 to 5, in the recruiting panel

    // Made by create(); the constructor is public for the shared creator only.
    QbPkOne();
    static QbPkOne* create();
    // With the ground picture as background; null when the layer cannot be made.
    static QbPkOne* create(const char* background);

    // The clock a recruiting demand seeds the C generator with (seconds); tests set it.
    static void setSecondsSource(std::function<long()> source);

    // Set by the opener before the duel is added.
    int m_nBossIndex = -1;
    int m_nNpcArea = -1;
    int m_nTargetNo = -1;
    std::string m_sOpponentText;

    // Layer.
    bool init() override;
    void onEnter() override;

    // State machine, quit, quiz, end.
    void gaming() override;
    // The back key asks the quit question.
    void exitBattle() override;
    void popQAButtonCallback(platform::Node* node);

    // Sides.
    // The enemy side is built by its mode's own set-up when the duel enters; this does nothing.
    void initEnemy() { }
    void initSkillArrayPlayer();
    void initSkillArrayEnemy();
    void clearSkillArrayPlayer();
    void clearSkillArrayEnemy();
    void initSkillListEnemy(int i, const std::string& text);
    void initContractMoneyEnemy(int i, const std::string& text);

    // The attack sequence; a step named 1 belongs to the turn's first attack, 2 to its second.
    void preAttack1();
    void preAttack2();
    void moveToHandPos(int index, int side, int second);
    void startHalfAttack1() { startHalfAttack(0); }
    void startHalfAttack2() { startHalfAttack(1); }
    void startAttack1() { startAttack(0); }
    void startAttack2() { startAttack(1); }
    void halfADEnd1() { halfADEnd(0); }
    void halfADEnd2() { halfADEnd(1); }
    void roleActionEnd(platform::Node* node) override;
    // Placed at (x, y) with x of 0 or more, else by the fighter and the effect kind; then started.
    void setEff(int which, int kind, int x, int y);
    void showEff(int which);
    void showEffEnd(platform::Node* node) override;
    // The step ends that the script tags stand for (actor 0 player, 1 enemy): each marks its
    // actor and goes on once every actor of the step is done.
    void moveToBattlePosFirstTimeEnd(int, int actor);
    void moveToHandPosEnd(int, int, int second);
    void halfAttackEnd1(int) { startAttack(0); }
    void halfAttackEnd2(int) { startAttack(1); }
    void attackEnd1(int actor);
    void defenceEnd1(int actor) { attackEnd1(actor); }
    void attackEnd2(int actor);
    void defenceEnd2(int actor) { attackEnd2(actor); }
    void hitEnd1(int actor);
    void hitEnd2(int actor) { hitEnd1(actor); }
    void moveBackToBattlePosEnd(int, int actor, int) { hitEnd1(actor); }

    // Damage, turns and the end of a pairing and of the battle. calDamage counts the attack,
    // applies the skill's side effects and shows the status word (side 0 the player attacks);
    // calDamage1 takes its damage off the defender in the attacking states only.
    // Unlike the army battle's: one pair is on the field, and the hit is duelDamage's.
    [[nodiscard]] int calDamage(int side);
    void calDamage1();
    void calDamage2() { calDamage1(); }
    void doCure(int side) override;
    void clearAllAdjust() override;
    // Unlike the army battle's: the turn is counted up to the duel's limit, and not after the
    // outcome is decided.
    void showTurnInfo();
    // The turn's start recovery of the two fighters on the field, not of the whole sides.
    void autoBackHp();
    void bloodShowEnd(platform::Node* node);
    void endOnePk(int kind);
    void endBattle();
    // The home scene's status line (row 504), then the report.
    void endingBattleCity();
    void endingBattleNpc();
    void endingBattleOnline();
    void saveAllPlayerHpMp(bool withMax) override;
    void saveAllPlayerData(bool withRecord);
    [[nodiscard]] int calExp(int kind) const;

    // Fighter cards.
    void initProfile(int side, int alignX, int alignY);
    void updateProfile(int kind);
    void updateProfileAll(int side) override;
    void setProfileVisible(bool visible);

    // Commands, skill buttons, the enemy's choice.
    void menuCallback1(platform::Ref* sender);
    void menuCallback2(platform::Ref* sender);
    void menuCallback3(platform::Ref* sender);
    void menuCallback4(platform::Ref* sender);
    void menuCallback5(platform::Ref* sender);
    void menuCallback6(platform::Ref* sender);
    void popButtonCallback2(platform::Node* node);
    void setSkillToBtn();
    void showSkillBtn(bool show, bool spare);
    void buttonCallback(platform::Ref* sender);
    [[nodiscard]] int getEnemyAttackSkill();
    // Rule B (down the list by position) and rule A (the fixed order; the duel passes mode 2).
    [[nodiscard]] int getEnemyAttackSkillByCsvOrder();
    [[nodiscard]] int getEnemyAttackSkillByListOrder(int mode);

    // Pairings and the role change.
    void setHelloMsg();
    void setGoodByeMsg();
    void setNewPk();
    void moveToBattlePos(int place, int side);
    void btnChangeRoleListCallback(platform::Ref* sender);
    void btnChangeRoleCancelCallback(platform::Ref* sender);
    void changeRoleEnding(int reset);
    // setHelloMsg and the turn format; the greeting of one side in state 23; the farewell.
    void initMsg();
    void sayHello(int spare, int side);
    void sayGoodBye(int spare);
    // The second talk form: the side's line beside its fighter for a second (variant 1 or other).
    void talk(int side, int variant);
    void talkCallback(platform::Node*) { }
    void changePlayer();
    // Hides the figure of that place (side 0 the player's); puts it at its entry place and shows it.
    void roleGetOut(int place, int side);
    void roleGetIn(int place, int side);

    // Recruiting.
    void btnSurrendMenuCallback(platform::Ref* sender);
    [[nodiscard]] int chkSurrender();

    // Messages.
    // A talk bubble over the figure; false (and nothing shown) without a figure or a text.
    bool talk(PlayerV2* figure, const std::string& text);
    void showInfo(const std::string& text, int keep, int style, float fontSize);
    void showBattleInfo();
    // Floating damage; without its popup the step ends at once.
    void showBlood(int x, int y, int value, int side);
    [[nodiscard]] std::string getNewSkill(int fromLevel, int toLevel) const;
    // showExpPlus over the player fighter with m_nExpShow, as a scheduler callback.
    void showExpPlusBySchedule(float dt);

    // Reports.
    [[nodiscard]] std::optional<battle::DuelReportRequest> reportRequest(battle::DuelReportKind kind) const;
    void getHttpBattleReport();
    void getHttpBattleReportNpc();
    void getHttpBattleReportCity();
    void onReportReply(battle::DuelReportKind kind, const ExchangeReply& reply);
    void showInfoForce(const std::string& text, int mode, int kind);

    // What tests and benchmarks read.
    [[nodiscard]] int battleResult() const { return m_nBattleResult; }
    [[nodiscard]] int turn() const { return m_nTurn; }
    [[nodiscard]] PlayerV2* player() const { return m_pPlayer.get(); }
    [[nodiscard]] PlayerV2* enemy() const { return m_pEnemy.get(); }
    [[nodiscard]] PlayerV2* playerAt(int place) const;
    [[nodiscard]] PlayerV2* enemyAt(int index) const;
    [[nodiscard]] int playerIndex() const { return m_nPlayerIndex; }
    [[nodiscard]] int enemyIndex() const { return m_nEnemyIndex; }
    [[nodiscard]] int enemyNum() const { return m_nEnemyNum; }
    [[nodiscard]] int pairResult() const { return m_nPairResult; }
    [[nodiscard]] int skillPage() const { return m_nSkillPage; }
    [[nodiscard]] int surrendResult() const { return m_nSurrendResult; }
    [[nodiscard]] int recruitMoney() const { return m_nRecruitMoney; }
    [[nodiscard]] const std::string& surrendList() const { return m_sSurrendList; }
    [[nodiscard]] int attackNum(int place) const;
    [[nodiscard]] int enemySurrend(int index) const;
    [[nodiscard]] int contractMoney(int index, int which) const;
    [[nodiscard]] const std::vector<int>& enemySkillOrder(int index) const;
    [[nodiscard]] const std::vector<platform::RefPtr<QbSkill>>& playerSkills() const
    {
        return m_aSkillPlayer;
    }
    [[nodiscard]] const std::vector<platform::RefPtr<QbSkill>>& enemySkills() const { return m_aSkillEnemy; }
    [[nodiscard]] int playerSkill() const { return m_nPlayerSkill; }
    [[nodiscard]] int enemySkill() const { return m_nEnemySkill; }
    [[nodiscard]] bool isMenuShown() const { return m_bMenuShown; }
    [[nodiscard]] bool isPanelOpen() const { return m_bPanelOpen; }
    [[nodiscard]] int headNum() const { return m_nEnemyHeadNum; }
    [[nodiscard]] long long bossValue1() const { return m_nBossValue1; }
    [[nodiscard]] long long bossValue2() const { return m_nBossValue2; }
    [[nodiscard]] const std::string& battleTitle() const { return m_sBattleTitle; }
    [[nodiscard]] platform::Menu* commandMenu() const { return m_commandMenu.get(); }
    [[nodiscard]] platform::Menu* changeRoleMenu() const { return m_pMenuChangeRole.get(); }
    [[nodiscard]] platform::Menu* surrendMenu() const { return m_pMenuSurrend.get(); }
    [[nodiscard]] platform::Label* surrendLabel() const { return m_pLabelSurrend.get(); }
    [[nodiscard]] QbProfile* profile(int side) const
    {
        return side == 0 ? m_pProfilePlayer.get() : m_pProfileEnemy.get();
    }

protected:
    ~QbPkOne() override;

private:
    static constexpr int kPlaces = 5;

    // Set-up (QbPkOne.cpp, QbPkOneSides.cpp).
    void initParts();
    void initEff();
    void initPlayer();
    void initEnemyBoss();
    void initEnemyCity();
    void initEnemyMembers(bool city);
    void initCanningValue();
    [[nodiscard]] QbBossData* bossRecord() const;

    // The attack sequence (QbPkOneFight.cpp).
    void startHalfAttack(int second);
    void startAttack(int second);
    void halfADEnd(int second);
    void moveBackToBattlePos(int index, int side, int second);
    void showSkillName(int side, int skillIndex, bool show);
    void setActionStartInSameTime(int n);
    // Marks an actor's step done; true when every actor the step waits for is done.
    bool markDone(int actor);
    [[nodiscard]] bool isAllRoleFinishAction() const;
    [[nodiscard]] bool attackerIsPlayer(int second) const;
    [[nodiscard]] QbSkill* chosenSkill(int side) const;
    void passAttack();
    void pairingStart();
    [[nodiscard]] int firstLivingPlayer() const;

    // Menus and panels (QbPkOneMenus.cpp, QbPkOneRecruit.cpp).
    void createMenu();
    void createBtn();
    void initChangeRole();
    void setChangeRoleList();
    void setChangeRoleVisible(bool visible);
    void initSurrend();
    void setSurrendInfo();
    void setSurrendListVisible(bool visible);
    void doSurrend();
    void setSurrenderMsg();
    void addToSurrendList(int id);
    void openSheet(PlayerV2* figure);
    void moveToFirstPos(int place);
    void sayGoodBye();
    void toChangePlayer();
    void toSurrend();

    // Messages (QbPkOnePopups.cpp).
    void showInfoWithQA(const std::string& text, float fontSize);
    // A talk bubble, or straight on to the state after it when there is nothing to say.
    void say(PlayerV2* figure, const std::string& text);

    // Reports (QbPkOneReports.cpp).
    void sendReport(battle::DuelReportKind kind);
    void reportFailure();
    void endBattleNpc();
    void endBattleCity();
    // The NPC and city result: the share, the text by kind, the closing steps.
    void endBattleReported(battle::DuelReportKind kind);
    void endBattleOnline();
    // Shares the totals among the standing roles; their count.
    int shareAmongStanding();
    [[nodiscard]] bool isStanding(int place) const;
    void closeResult(const std::string& text);
    // The opening refusal's notice; the menu hidden at the end.
    [[nodiscard]] PopMsgLayer* refusalPopup(const std::string& text) override;
    void onBattleOver() override { m_bMenuShown = false; }
    // Staying in the duel brings its menus back.
    void onStay() override { showSkillBtn(true, false); }

    static std::function<long()> s_seconds;
    // The duel that owns the state number (the last one made).
    static const QbPkOne* s_current;

    int m_nStageNo = 0;

    platform::RefPtr<PlayerV2> m_pPlayer;
    platform::RefPtr<PlayerV2> m_pEnemy;
    std::array<platform::RefPtr<PlayerV2>, kPlaces> m_aPlayer {};
    std::array<int, kPlaces> m_aAttackNum {};
    std::array<platform::RefPtr<PlayerV2>, kPlaces> m_aEnemy {};
    std::array<int, kPlaces> m_aEnemyExp {};
    std::array<int, kPlaces> m_aEnemyFame {};
    std::array<int, kPlaces> m_aEnemySurrend {};
    std::array<std::string, kPlaces> m_aEnemyHello {};
    std::array<std::vector<int>, kPlaces> m_aEnemySkillList {};
    std::array<std::array<int, 3>, kPlaces> m_aContractMoney {};
    long long m_nBossValue1 = 0;
    long long m_nBossValue2 = 0;

    int m_nPlayerIndex = -1;
    int m_nEnemyIndex = 0;
    int m_nNextPlayerIndex = -1;
    int m_nEnemyNum = -1;
    int m_nPairResult = -1;
    platform::RefPtr<QbProfile> m_pProfilePlayer;
    platform::RefPtr<QbProfile> m_pProfileEnemy;
    std::string m_sPlayerTalk;
    std::string m_sEnemyTalk;
    std::string m_sTurnFormat;
    std::string m_sBattleTitle;
    std::string m_sBattleTitle2;
    std::array<platform::Vec2, 6> m_aPos {};
    int m_nPlayerSkill = -1;
    int m_nEnemySkill = -1;
    int m_nSkillPage = -1;
    std::vector<platform::RefPtr<QbSkill>> m_aSkillPlayer;
    std::vector<platform::RefPtr<QbSkill>> m_aSkillEnemy;
    bool m_bPlayerFirst = true;
    int m_nHalfTurn = 0;
    bool m_bPanelOpen = false;
    bool m_bMenuShown = false;
    int m_nVipLevel = 0;
    int m_nEnemyHeadNum = 0;
    int m_nOppValue1 = -1;
    int m_nEnemySkillOrder = -1;
    int m_nExpShow = 0;

    int m_nSurrendResult = 0;
    int m_nSurrendAsk = 0;
    int m_nSurrendKind = 0;
    int m_nSurrendMoney = 0;
    int m_nRecruitMoney = 0;
    std::string m_sSurrendList;

    platform::RefPtr<PopMsgLayer> m_pPopForce;
    std::string m_sReportText;
    int m_nRewardMoney = 0;
    int m_nRewardP2 = 0;
    int m_nRewardP5 = 0;
    int m_nRewardDiamond = 0;
    int m_nRewardOreKind = 0;
    int m_nRewardOreNum = 0;
    int m_nRewardEquExp = 0;

    platform::RefPtr<platform::Sprite> m_pSpriteChangeRole;
    platform::RefPtr<platform::Menu> m_pMenuChangeRole;
    platform::RefPtr<platform::Sprite> m_pSpriteSurrend;
    platform::RefPtr<platform::Menu> m_pMenuSurrend;
    platform::RefPtr<platform::Label> m_pLabelSurrend;
    bool m_bInBattlePos = false;
    std::array<int, 4> m_aActionDone {};
    int m_nActionWait = 0;
    int m_nPlayerPhase = 0;
    int m_nEnemyPhase = 0;
    std::string m_sRoleDataTxt;
    std::string m_sAbilitySum;
};
