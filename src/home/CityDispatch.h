// The city action dispatch as data: what each side-bar, head-bar, figure-list and building-list code does.
#pragma once

// Every choice the home scene receives from its bars and action lists is one action. The
// tables only say which; the scene runs it (QbMyHomeCityDispatch.cpp). A code no table names
// is CityActionKind::None.
enum class CityActionKind {
    None,
    // Screens and questions.
    WorldMap, // value: the map's use flag (0 visit, 1 war)
    ThiefQuestion, // value: the thief kind
    UpgradeQuestion, // value: the building
    FixQuestion, // value: the fix kind
    DeleteAccountQuestion,
    ArmyLevelUpQuestion,
    PayTipQuestion,
    GoHomeQuestion,
    InfoBoard, // value: the message kind
    PlayerInfo, // value: the message kind
    Ranking, // value: the show flag
    CityRanking, // value: integer slot 69 for the ranking's attacks
    RoleList, // value: the use flag; plus the visited city where cityOffset is set
    YobiRoleList, // value: the from flag
    KamiShop,
    EquShop,
    ToolShop,
    OreShop,
    MyOre,
    DiamondStore,
    Settings,
    // Exchanges and moves.
    SignIn,
    ArmySync,
    PickThing,
    Occupation,
    Chat, // value: the chat kind
    BossBattle,
    Camp, // value: the index into G_aCampData
    Move, // value: the area, with the move checks
    LeaveCity, // visited city 0, then area 2 with the checks
    // Outside the game.
    WebPage, // value: the data-table row of the address
    AccountWeb,
    Share,
    EndGame,
    // The list closed without a choice.
    Close,
};

struct CityAction {
    CityActionKind kind = CityActionKind::None;
    int value = 0;
    // The role list's use flag is value + the visited city number.
    bool cityOffset = false;
    friend bool operator==(const CityAction&, const CityAction&) = default;
};

// A building list (3000 + building) of the home city (abroad false) or of the visited city.
// Button codes are 9001 + slot; the camp list (3006, home only) maps 9001 + i to camp i.
[[nodiscard]] CityAction buildingAction(int list, int code, bool abroad);
// An NPC figure's list (2007, 2020, 2021, 2022, 2024, 2025, 2039), codes 9901 to 9903; 9904
// closes any list.
[[nodiscard]] CityAction figureListAction(int list, int code);
// The side bar's codes 9901 to 9906.
[[nodiscard]] CityAction sideBarAction(int code);
// The head bar's code 9901.
[[nodiscard]] CityAction headBarAction(int code);
