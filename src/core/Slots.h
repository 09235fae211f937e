// The numbered global slots: one name for each slot the game uses, who writes it and who reads it.
#pragma once

#include <string>

// Screens hand values to each other through 80 int and 75 string slots, all 0 or empty at
// start (initStatic empties them again). Each used slot has a name here; code and tests pass
// the name, never the number. The line above each name says what the slot holds and who
// writes it, then, after the semicolon, who reads it.
enum class IntSlot : int {
    // start scene from "QB_AGREE_POLICY", its start button writes 1; save deletion keeps it
    PolicyAgreed = 0,
    // initStatic from the Java side; every request body
    Channel = 1,
    // 1, 2 or 3: initStatic, the settings popup; file names, fonts, table columns, bodies
    Language = 2,
    // start scene from "QbOnlineLittleHisShowed_ZOLB"; home scene's role-message request
    LittleHistoryShown = 6,
    // start scene from "QbOnlineTipsShowed_ZOLB", information replies add 1; message requests
    TipsShownCount = 7,
    // read by the property sheet and the battles, written by nobody: always 0
    NeverWritten9 = 9,
    // home scene's enemy-team replies; battles
    EnemyFigure = 10,
    // read at a duel's start, written by nobody: always 0
    StageNo = 19,
    // start scene from "QB_DISPLAY_SPEED", battles write 1; battle message popups
    DisplaySpeed = 20,
    // version check: 1 first today, 2 done today, 3 no army; start scene, login, home scene
    DayState = 21,
    // 4 duel, 5 army, 6 camp, 1 after the end: home scene; popup layer, role figure
    BattleKind = 22,
    // teleport kind 1-3, 8 event list, 9 ranking: home scene; home scene
    OpponentSource = 23,
    // read by the property sheet and the battles, written by nobody: always 0
    NeverWritten25 = 25,
    // enemy-team replies; battles (a duel against a player), the camp battle's damage adjustment
    PlayerCritical = 26,
    // enemy-team replies; battles
    EnemyCritical = 27,
    // enemy-team replies; the army battle, the camp battle's VIP grade of the player's roles
    DamageBonusPercent = 28,
    // read by the property sheet and the battles, written by nobody: always 0
    NeverWritten29 = 29,
    // 1 once "anllface.tnc" is cached: registration scene, home scene; the same
    FaceSheetLoaded = 31,
    // popup layer when a battle's opening popup closes; battles
    BattleResult1 = 32,
    // as BattleResult1
    BattleResult2 = 33,
    // home scene's sign-in reply; sign-in popup
    SignedDays = 34,
    // enemy-team replies; enemy team record, home scene
    EnemyTactic = 36,
    // property sheet writes 0, a tool restoring HP or MP 1; team editor
    ToolRestored = 37,
    // equipment shop; equipment shop
    PickedEquipmentLevel = 40,
    // ore shop; ore shop
    PickedOreId = 41,
    // 1 once entered from the start or login screen; property sheet
    Entered = 42,
    // record reader writes 1, the equipment shop 0; home scene
    EquipmentTypesLoaded = 43,
    // home scene's sign-in; home scene
    SignInNumber = 44,
    // start scene and login replies write 1, the home scene toggles; home scene
    FootShown = 46,
    // 1 once "enffectimg.tnc" is cached: home scene, battles; the same
    EffectSheetLoaded = 48,
    // 1 once "cnity.tnc" is cached: home scene; home scene
    CitySheetLoaded = 49,
    // 0 head and side bar hidden, 1 head only, 2 both: start, login, home; home scene
    BarMode = 50,
    // the team and role lists; the property sheet they open
    PropertyRoleIndex = 51,
    // quantity dialog; shops, property sheet
    ChosenQuantity = 52,
    // army sync reply, 1 when the home scene starts; money formula
    BaseMoney = 53,
    // army sync and store replies; side bar, diamond store
    DiamondProducts = 55,
    // audio id of the music playing, -1 for none: audio; audio
    MusicId = 56,
    // record reader writes 1; home scene
    CitiesLoaded = 57,
    // 0 own city, 1 to 68 another: home scene; head bar, shops
    ShownCity = 58,
    // city or camp of the coming battle: home scene; battles, home scene
    BattleCity = 59,
    // nonzero army battle, 0 duel: enemy-team replies; enemy team record, duel openers
    ArmyBattle = 60,
    // number of "bb%03d.png": enemy-team replies; enemy team record, battles
    BattleBackground = 61,
    // record reader writes 1; home scene
    OreTypesLoaded = 62,
    // ranking and message screens; home scene
    OpponentCostMoney = 64,
    // as OpponentCostMoney
    OpponentCostSeconds = 65,
    // thousandths, enemy-team replies; the army battle
    CityDefence = 66,
    // number of the music playing, -1 for none: audio; audio
    MusicNumber = 67,
    // 1 once a sync delivered the role lists, 0 asks for them: home scene; home scene
    ArmySynced = 68,
    // 1 or 20: home scene, message screen; city ranking, home scene, battle replies
    AttackFactor = 69,
    // camp picked for a camp battle: home scene; home scene, camp battle
    CampNo = 70,
};

enum class StringSlot : int {
    // army sync reply; home scene
    SyncGreeting = 0,
    // enemy-team replies; battles
    EnemyFigure = 7,
    // enemy-team replies, online report replies replace it; battle reports, message writer
    BattleTicket = 8,
    // enemy-team replies (a player's army); battles
    OpponentTeam = 9,
    // whoever picks the opponent ("city%d" for a city war); battles, enemy team record
    OpponentId = 10,
    // whoever picks the opponent; battles, role figure, name plaques
    OpponentName = 11,
    // start scene, made anew each start; every request body
    AccountId = 12,
    // version reply; sharing
    ShareText = 14,
    // property sheet; property sheet's use request
    PickedTool = 16,
    // shops; shops' purchase requests
    PickedGoods = 17,
    // initStatic from the Java side; version check, registration, army sync
    PhoneInfo = 20,
    // initStatic from the Java side (at most 20 bytes); request bodies
    Serial = 21,
    // "#"-joined, sign-in reply; sign-in popup
    SignInPresents = 24,
    // sign-in reply; sign-in popup, information screen
    SignInMessage = 25,
    // army sync reply; nobody
    SyncText26 = 26,
    // army sync reply; nobody
    SyncText27 = 27,
    // event log's revenge key or a camp's battle text: home scene; battles
    OpponentText = 31,
    // getFontName fills it on first use; getFontName
    FontName = 66,
    // teleport reply (area 13's guard team); home scene
    SpecialEnemy = 67,
    // role-message reply; home scene (area 18)
    RoleTalk = 68,
    // "_"-joined, enemy-team replies; battles
    EnemyCloseness = 69,
    // first part of the opponent's name, or the camp's name: home scene; record, battles
    OpponentTitle = 70,
    // army sync reply; diamond store
    DiamondList = 71,
    // second part of the opponent's name: enemy-team replies; enemy team record
    OpponentTitleEnd = 72,
    // enemy-team replies; enemy team record
    OpponentTalk = 73,
    // the quiz on screen as text: battles, rankings; wrong-answer report
    QuizText = 74,
};

namespace QbFunc {

inline constexpr int kIntSlots = 80;
inline constexpr int kStringSlots = 75;
extern int G_temp_Int[kIntSlots];
extern std::string G_temp_str[kStringSlots];

// By name: what game code uses.
[[nodiscard]] int getGInt(IntSlot slot);
void setGInt(IntSlot slot, int v);
[[nodiscard]] std::string getGString(StringSlot slot);
void setGString(StringSlot slot, std::string s);

// By number, as the design names them: a number outside the range reads as 0 or "" and is
// dropped on write.
[[nodiscard]] int getGInt(int i);
void setGInt(int i, int v);
[[nodiscard]] std::string getGString(int i);
void setGString(int i, std::string s);

// Every int slot to 0, every string slot to "".
void initGInt();
void initGString();

} // namespace QbFunc
