// The home scene's battle launch table: which layer, mode, slot 22, ground and hand-over values each launch
// uses.
#pragma once

#include "core/TextRows.h"

#include <string>

// Four launches start a battle from the home scene. Each is planned from the records and
// slots first (planBattleLaunch), so a launch without its opponents or without a living
// fighter is refused before any layer or slot changes:
//
// | Launch | Layer                     | Mode    | Slot 22 | Ground number             | Handed over | | Npc
// | army flag ? army : duel   | 3       | 5 / 4   | boss record               | boss i, home area; slot 59 :=
// 0 | | City   | slot 60 ? army : duel     | 1       | 5 / 4   | slot 61                   | boss 0, opponent
// = the city     | | User   | slot 60 ? army : duel     | 4 or 2  | 5 / 4   | slot 61                   |
// boss 0, visited city, slot 31   | | Camp   | camp                      | 5       | 6       | first number
// of team 0    | boss 0, visited city, slot 31;  | |        |                           |         |         |
// | slot 59 := visited city         |
//
// Refusals: no record at the boss index of G_aBossData (Npc, City, User) or an empty
// G_aTeamData (Camp) gives row 513; a fighter list (the fight team, or city c's attackers when
// slot 59 names a city) without a living role gives row 1201.
enum class BattleLaunchKind { Npc, City, User, Camp };
enum class BattleLayerKind { Army, Duel, Camp };

struct BattleLaunch {
    int refusalRow = 0; // 0: the battle can start
    BattleLayerKind layer = BattleLayerKind::Army;
    int onlineMode = 0;
    int battleKind = 0; // int slot 22 while the layer is up
    std::string background; // "bb%03d.png"
    int bossIndex = 0;
    int homeArea = -1; // Npc only
    int opponentNo = -1; // -1: not handed over
    bool withOpponentText = false; // string slot 31
    int vanish = 0; // the chosen boss's vanish value (Npc); 0 otherwise, unchanged for Camp
    int battleCitySlot = -1; // int slot 59 set to this before the layer is made; -1 unchanged
};

inline constexpr int kNoOpponentRow = TextRow::kShortReply;
inline constexpr int kNoLivingFighterRow = TextRow::kNoLivingFighter;

// index: the boss record (Npc) or the city (City); area: the current area; visitedCity: 0 at home.
[[nodiscard]] BattleLaunch planBattleLaunch(BattleLaunchKind kind, int index, int area, int visitedCity);
