// The one owner of the global record arrays and the model's experience totals.
#include "model/GlobalArrays.h"

#include "core/GlobalState.h"
#include "core/QbFunc.h"
#include "model/QbFuncFormulas.h"

// Defines the record lists and experience totals shared by the whole program, with two ways to
// empty them: clearRoleArrays() handles the role lists alone, and resetGlobalArrays() calls it and
// then empties the other records and zeroes the totals. The full reset is registered during static
// initialisation, so no caller has to do it.
RoleArray G_aRoleData;
RoleArray G_aRoleDataDef;
RoleArray G_aRoleDataDbYobi;
RoleArray G_aRoleDataYobi;
RoleArray G_aRoleDataLy;
RoleArray G_aRoleDataShang;
RoleArray G_aRoleDataNong;
RoleArray G_aRoleDataTec;
std::array<RoleArray, kCityListCount> G_aRoleData68Att;
std::array<RoleArray, kCityListCount> G_aRoleData68Def;
RoleArray G_aRoleDataTemp;
RoleArray G_aRoleDataCityDef;

RecordArray<QbEquDataM> G_aEquDataM;
RecordArray<QbEquData> G_aEquData;
RecordArray<QbCityData> G_aCityData;
RecordArray<QbOre> G_aOreDataM;
RecordArray<QbBossData> G_aBossData;
RecordArray<QbBossData> G_aBossDataCityDef;
RecordArray<QbCampData> G_aCampData;
RecordArray<QbTeam> G_aTeamData;

long long QbFunc::G_lnTotalExp = 0;
long long QbFunc::G_S_lnTotalExpPlus = 0;
long long QbFunc::G_lnExpOneBattle = 0;

namespace {

// Every program that links the arrays has them emptied by the one reset.
[[maybe_unused]] const bool kArraysReset = registerGlobalReset(&resetGlobalArrays);

} // namespace

void clearRoleArrays()
{
    // The loop goes over pointers because a braced list of the arrays themselves would hold
    // copies, and clearing those would leave the globals full. A new role list has to be named
    // here, or it survives both resets.
    for (RoleArray* list :
        { &G_aRoleData, &G_aRoleDataDef, &G_aRoleDataDbYobi, &G_aRoleDataYobi, &G_aRoleDataLy,
            &G_aRoleDataShang, &G_aRoleDataNong, &G_aRoleDataTec, &G_aRoleDataTemp, &G_aRoleDataCityDef })
        list->clear();
    for (RoleArray& list : G_aRoleData68Att)
        list.clear();
    for (RoleArray& list : G_aRoleData68Def)
        list.clear();
}

void resetGlobalArrays()
{
    clearRoleArrays();
    G_aEquDataM.clear();
    G_aEquData.clear();
    G_aCityData.clear();
    G_aOreDataM.clear();
    G_aBossData.clear();
    G_aBossDataCityDef.clear();
    G_aCampData.clear();
    G_aTeamData.clear();
    QbFunc::G_lnTotalExp = 0;
    QbFunc::G_S_lnTotalExpPlus = 0;
    QbFunc::G_lnExpOneBattle = 0;
}
