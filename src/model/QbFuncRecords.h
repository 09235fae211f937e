// The records layer's part of QbFunc: role import and export, sorts, files, teams, equipment, ore,
// five elements and the server record lists. The record arrays these work on are in
// model/GlobalArrays.h. Main thread only.
#pragma once

#include "core/QbFunc.h"
#include "platform/RefPtr.h"

#include <string>
#include <vector>

class QbRoleData;
namespace platform {
class Menu;
} // namespace platform

namespace QbFunc {

using RoleList = std::vector<platform::RefPtr<QbRoleData>>;

// Role import and export (QbFuncRoles.cpp). A role list text is role texts joined
// by "#"; each role goes to the array its m_nFightFlag names: 0 G_aRoleDataDbYobi,
// 1 G_aRoleData, 2 G_aRoleDataDef, 3 Shang, 4 Nong, 5 Tec, 9 Ly, 101-168 list
// flag-101 of G_aRoleData68Def, 1001-1068 list flag-1001 of G_aRoleData68Att;
// any other flag is dropped. A refused role text is skipped and the import goes on.
// Full import: empties every role array, imports, sorts the fight, defence, Shang,
// Nong and 136 city lists by fight number. 1 when every text was read; 0 when a text
// was refused (the good roles are still imported).
int recoveryRoleData(const char* text);
// Appends without emptying or sorting; returns the number of "#" pieces.
int plusRoleData(const char* text);
// Replaces the settings store from its save text, writes the new-save keys and
// saves. 1; 0 for a refused text, with the store, keys and save left as they were.
int recoveryVirData(const char* text);
// Save text of the role at that index of G_aRoleData; empty outside.
[[nodiscard]] std::string getRoleDataTxt(int index);
// The fight team's save texts, and its ability sum texts, "#"-joined in array order.
[[nodiscard]] std::string getAllRoleDataTxt();
[[nodiscard]] std::string getAllAblitySumString();
[[nodiscard]] std::string getVirDataTxt();

// Sorts (stable: equal keys keep their order). sortRoleData: by fight number the
// list of code -2, 0, 1, 2, 3, 4, 5 or 9 (others: nothing). sortYobiRoleData sorts
// G_aRoleDataYobi by kind 0 registration date (bytes), 1 level, 2 attack, 3 far
// attack, 4 ce attack, 5 defence, 6 far defence, 7 ce defence, 8 speed, 9 luck,
// 10 experience, 11 fame; other kinds nothing. Both return 1.
int sortRoleData(int code);
int sortYobiRoleData(int kind, bool descending);
bool SortRoleDataWithFightNo(QbRoleData* a, QbRoleData* b);
bool SortRoleDataWithCityNo(QbRoleData* a, QbRoleData* b);
bool SortRoleDataTime(QbRoleData* a, QbRoleData* b);
bool SortRoleDataTimeDesc(QbRoleData* a, QbRoleData* b);
bool SortRoleDataLv(QbRoleData* a, QbRoleData* b);
bool SortRoleDataLvDesc(QbRoleData* a, QbRoleData* b);
bool SortRoleDataAtt(QbRoleData* a, QbRoleData* b);
bool SortRoleDataAttDesc(QbRoleData* a, QbRoleData* b);
bool SortRoleDataFarAtt(QbRoleData* a, QbRoleData* b);
bool SortRoleDataFarAttDesc(QbRoleData* a, QbRoleData* b);
bool SortRoleDataCeAtt(QbRoleData* a, QbRoleData* b);
bool SortRoleDataCeAttDesc(QbRoleData* a, QbRoleData* b);
bool SortRoleDataDef(QbRoleData* a, QbRoleData* b);
bool SortRoleDataDefDesc(QbRoleData* a, QbRoleData* b);
bool SortRoleDataFarDef(QbRoleData* a, QbRoleData* b);
bool SortRoleDataFarDefDesc(QbRoleData* a, QbRoleData* b);
bool SortRoleDataCeDef(QbRoleData* a, QbRoleData* b);
bool SortRoleDataCeDefDesc(QbRoleData* a, QbRoleData* b);
bool SortRoleDataSpeed(QbRoleData* a, QbRoleData* b);
bool SortRoleDataSpeedDesc(QbRoleData* a, QbRoleData* b);
bool SortRoleDataLuck(QbRoleData* a, QbRoleData* b);
bool SortRoleDataLuckDesc(QbRoleData* a, QbRoleData* b);
bool SortRoleDataExp(QbRoleData* a, QbRoleData* b);
bool SortRoleDataExpDesc(QbRoleData* a, QbRoleData* b);
bool SortRoleDataMing(QbRoleData* a, QbRoleData* b);
bool SortRoleDataMingDesc(QbRoleData* a, QbRoleData* b);

// A file in the writable folder, by a plain name (a name with "/", "\" or ".." is
// refused: nothing written, empty text read). saveFileQb returns 0 in every case.
int saveFileQb(const char* name, const char* text);
[[nodiscard]] std::string getFileQb(const char* name);
// n characters of "0-9a-z" drawn with rand(); empty for n <= 0, at most 32.
[[nodiscard]] std::string getRandomCode(int n);
inline void saveScreen() { }

// Fight positions and team queries (QbFuncTeams.cpp). A list code names a role list
// and a fight-number mode: -2 G_aRoleDataTemp (mode 1, the editing number), 0 Yobi,
// 1 G_aRoleData, 2 Def, 3 Shang, 4 Nong, 5 Tec, 9 Ly, 101-168 G_aRoleData68Def[code-101],
// 1001-1068 G_aRoleData68Att[code-1001], any other G_aRoleDataTemp (mode 0).
// Position p (0-4) is held by the first role whose fight number is p + 1.
RoleList& getRoleListByCode(int code, int* mode = nullptr);
// Nothing for a position outside 0-4 or an index outside the list.
void G_setFighterPos(int pos, int index, int code);
// -1 for a position outside 0-4, an empty list or an empty position.
[[nodiscard]] int G_getFighterGIndex(int pos, int code);
// Fight number - 1 of the role at index; -1 outside 1-5 or outside the list.
[[nodiscard]] int G_getFighterPosIndex(int index, int code);
[[nodiscard]] int G_getRoleIDFromPosIndex(int pos, int code);
// m_nFightFlag of the first role with that m_nOldID (fight, defence, Yobi, DbYobi,
// Ly, Shang, Nong, Tec, the 68 attack lists, the 68 defence lists); 0 for 0; else -1.
[[nodiscard]] int getTeamNo(int oldId);
// Column 1 of the role table's row; 0 for a row it does not have.
[[nodiscard]] int GetBmpNo(int row);
[[nodiscard]] int getSurrendBmpNo(int n);
[[nodiscard]] int getHeadNum(int level); // level / 10 + 1
// Sum of head counts; refresh first sets each role's HP and MP to their maxima.
int getTotalHeadNum(const RoleList& team, bool refresh);
int getTotalHeadNum(const std::vector<QbRoleData*>& team, bool refresh);
// Highest m_nLevel, from 0.
[[nodiscard]] int getMaxLvInTeam(const RoleList& team);
[[nodiscard]] int getMaxLvInTeam(const std::vector<QbRoleData*>& team);
[[nodiscard]] int getRoleKind(int kind);
// Multiset inclusion: every value of b occurs in a at least as often.
[[nodiscard]] bool isSubsetQB(std::vector<int> a, std::vector<int> b);
[[nodiscard]] inline bool isSubsetMT(std::vector<int> a, std::vector<int> b)
{
    return isSubsetQB(a, b);
}
// Lowest position of G_aRoleData whose holder has m_nID >= 1 and HP not 0; -1 when none.
[[nodiscard]] int getLiveFightRole();
// Lowest position 0-4 nobody of G_aRoleData holds; -1 when all are held.
[[nodiscard]] int getEmptyPosInFightTeam();
[[nodiscard]] inline int isInWork(int)
{
    return 0;
}
// The stored role lists "-"-joined (empty ones skipped), one of them replaced by data:
// "QbBattleList" for type 2, "QbDefenceList" 1, "QbShangYeList" 3, "QbNoneYeList" 4,
// "QB_SUNCE_LT" 6, and a numbered "QB_ZHOU_DEF_%d"/"QB_ZHOU_ATT_%d" (1-13) equal to key.
[[nodiscard]] std::string getUsedRoleList(int type, const char* data, const std::string& key);

// Equipment, ore and five elements (QbFuncEquipment.cpp).
// Role field of equipment slot 1, 2, 3, 7, 8, 9, 11-16; empty for other slots.
[[nodiscard]] std::string getEquPropertyNameByNo(int slot);
// Index in G_aEquData (by "eaid") or G_aEquDataM (by "eqid"); -1 for an id <= 0 or none.
[[nodiscard]] int getEquIndex(int eaid);
[[nodiscard]] int getEquMIndex(int eqid);
// As getEquIndex; *typeIndex := the item's "eqindex", -1 when not found.
int getEqu2Index(int eaid, int* typeIndex);
// Takes every item worn by the role off (keeping the previous wearer); nothing for <= 0.
void clearEquFromRole(int roleId);
[[nodiscard]] int getEquGrade(int level);
// Counts of every ore from "_" numbers when there are at least as many as ores; -1.
int G_setOreNumFormString(const char* text);
// By position in G_aOreDataM: a position outside is ignored (set), reads -1 (get),
// 0 (plus) or empty (name).
void G_setOreNum(int i, int n);
[[nodiscard]] int G_getOreNum(int i);
int G_plusOreNum(int i, int d);
[[nodiscard]] std::string G_getOreName(int i);
// Codes: element = units digit (0-1 give 1, 5-9 give 5), grade = 1 below 10, 3 above
// 39, else tens. Names are data rows 1166 + element, 119 + grade and 136.
[[nodiscard]] std::string get5XingName(int code, bool shortForm);
[[nodiscard]] int get5XingDownNo(int code); // the element this one overcomes
[[nodiscard]] int get5XingUpNo(int code); // the element that overcomes this one
[[nodiscard]] std::string get5XingDownName(int code);
[[nodiscard]] std::string get5XingUpName(int code);
// 1 the attack overcomes the target, 2 the target resists it, 0 otherwise.
[[nodiscard]] int Fu_getKeDi(int target, int attack);
// Name of role type row (language column 2, 49 or 50) and its columns 1, 3 and 5;
// empty and 0s for a row the table does not have. Null outputs are skipped.
std::string getRoleNameFormCSV(int row, int* picture, int* skillKind, int* kind);
// id when the role table has that row (0 to rows - 1), else fallback.
[[nodiscard]] int getCanUseOldID(int id, int fallback);
// Every item but tags 7777-7780, then the menu itself.
void setMenuChildrenEnable(platform::Menu* menu, bool enabled);

// Server record lists (QbFuncReaders.cpp): "#"-joined records, pieces of 5 bytes or
// less skipped, refused pieces dropped. A text under 5 bytes gives -1 and changes
// nothing; else the array is rebuilt, its loaded slot set to 1 (IntSlot::
// EquipmentTypesLoaded, CitiesLoaded, OreTypesLoaded; none for readEquD) and 0
// returned. readEquD keeps only items whose "eqid" > 0 names a loaded type.
int readEquM(const char* text);
int readEquD(const char* text);
int readCityM(const char* text);
int readOreM(const char* text);
// At exit: releases the tables and the audio engine, empties the string slots and
// every record array.
void removeGArray();
void releaseGString();

} // namespace QbFunc
