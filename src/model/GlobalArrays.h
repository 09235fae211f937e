// The global record arrays that screens, battles and figures share.
#pragma once

#include "model/QbBossData.h"
#include "model/QbCampData.h"
#include "model/QbCityData.h"
#include "model/QbEquData.h"
#include "model/QbEquDataM.h"
#include "model/QbOre.h"
#include "model/QbRoleData.h"
#include "model/QbTeam.h"
#include "platform/RefPtr.h"

#include <array>
#include <cstddef>
#include <vector>

// Every array holds one count of each record it lists (RefPtr): appending retains,
// erasing or clearing releases, so a record lives while any array, screen or figure
// still holds it. Records are shared: the same role may sit in G_aRoleData and in a
// screen's working list. Everything runs on the main thread.
template <class T> using RecordArray = std::vector<platform::RefPtr<T>>;
using RoleArray = RecordArray<QbRoleData>;

inline constexpr std::size_t kCityListCount = 68;

// Role arrays. Filled by QbFunc::recoveryRoleData (full import, which empties them
// first) and QbFunc::plusRoleData (append), routed by m_nFightFlag; edited in place by
// the team and reserve screens; emptied by QbFunc::removeGArray at exit.
// clang-format off
extern RoleArray G_aRoleData;        // flag 1: the fight team
extern RoleArray G_aRoleDataDef;     // flag 2: the defence team
extern RoleArray G_aRoleDataDbYobi;  // flag 0: the reserve roles
extern RoleArray G_aRoleDataYobi;    // the reserve screen's working list; never filled by import
extern RoleArray G_aRoleDataLy;      // flag 9
extern RoleArray G_aRoleDataShang;   // flag 3
extern RoleArray G_aRoleDataNong;    // flag 4
extern RoleArray G_aRoleDataTec;     // flag 5
extern std::array<RoleArray, kCityListCount> G_aRoleData68Att; // list c-1: flag 1000 + c
extern std::array<RoleArray, kCityListCount> G_aRoleData68Def; // list c-1: flag 100 + c
extern RoleArray G_aRoleDataTemp;    // the fight-team editor's working list (list code -2)
extern RoleArray G_aRoleDataCityDef; // nothing fills it; a full import empties it

// Record arrays. The loaders QbFunc::readEquM, readEquD, readCityM and readOreM rebuild
// the first four from server lists; the home scene fills and empties the enemy-team
// arrays, the camp replies the last two; QbFunc::removeGArray empties all at exit.
extern RecordArray<QbEquDataM> G_aEquDataM;        // equipment types
extern RecordArray<QbEquData> G_aEquData;          // owned equipment; the shop appends a bought item
extern RecordArray<QbCityData> G_aCityData;        // city n at index n - 1
extern RecordArray<QbOre> G_aOreDataM;             // ore kinds with the army's counts
extern RecordArray<QbBossData> G_aBossData;        // enemy teams met in the home scene
extern RecordArray<QbBossData> G_aBossDataCityDef; // defending teams of the viewed city
extern RecordArray<QbCampData> G_aCampData;        // the camp list
extern RecordArray<QbTeam> G_aTeamData;            // the enemy teams of one camp
// clang-format on

// The experience counters QbFunc::G_lnTotalExp, G_S_lnTotalExpPlus (tool experience,
// QbFunc::addExpByTool) and G_lnExpOneBattle (battle experience, the role figure; the
// battles zero it) are defined in GlobalArrays.cpp too.
// resetGlobalArrays empties every array above (all role lists included) and zeroes the
// three counters. It is registered with core's resetGlobalState, which test fixtures call.
void resetGlobalArrays();
// Empties every role array (the full import's first step).
void clearRoleArrays();

// Makes a record owned by the returned handle alone (count 1).
template <class T> platform::RefPtr<T> makeRecord()
{
    platform::RefPtr<T> record(new T());
    record->release();
    return record;
}
