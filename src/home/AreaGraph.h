// The area graph: what each signpost and object of the 45 areas does, as one table.
#pragma once

// Every item of an area menu has a tag (9001 to 9007; 9041 to 9044 in areas 4 and 15). An
// item either moves the scene (to an area with the area switch's checks; home, which first
// sets the visited city to 0; or home without the checks, the way out of area 17) or starts
// an object's action. Twin areas share their twin's row. A tag an area does not list does
// nothing.
enum class AreaActionKind {
    None,
    Move, // value: the target area, with checks
    Home, // visited city 0, then area 2 with checks
    HomeWithoutChecks, // area-13 flag cleared, visited city 0, area 2 without checks
    Rest, // the bed: toSleepQB
    PayTip, // the figure check, then the pay-tip question
    Teleport, // value: the teleport kind 1 to 3
    SignIn,
    Ranking, // the player ranking
    PickMoney,
    WriteMessage,
};

struct AreaAction {
    AreaActionKind kind = AreaActionKind::None;
    int value = 0;
};

[[nodiscard]] AreaAction areaAction(int area, int tag);
// Whether the callback disables the menus before acting. Areas 1, 4, 13 and 15 do it only for
// their moves and the ranking (their rest, pick-up and message objects handle the menus
// themselves; their idle items leave them enabled); every other area for every item.
[[nodiscard]] bool disablesMenusFirst(int area, int tag);
