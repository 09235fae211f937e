// Fight positions, list codes and the team queries of the battles and the home scene.
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/Saturate.h"
#include "model/GlobalArrays.h"
#include "model/QbFuncRecords.h"
#include "model/RoleTable.h"

#include <algorithm>

namespace {

// Positions run from 0 to 4 for callers, but a role stores its position plus 1 as fight number, 1
// to 5. The functions below convert between the two.
constexpr int kPositions = 5;

bool isPosition(int pos)
{
    return pos >= 0 && pos < kPositions;
}

// Takes the -1 of a failed search as well and answers null, so lookups can be chained. The pointer
// is borrowed; the list keeps the reference.
QbRoleData* roleAt(const RoleArray& list, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

// Serves lists of references and of raw pointers alike, and skips null entries. Levels 9, 10 and
// 25 count 1 + 2 + 3 = 6. The sum is kept in a long long so that it is clamped to the int range at
// the end instead of overflowing on the way. With refresh set, each role is changed, not only
// read.
template <class Team> int headNumOf(const Team& team, bool refresh)
{
    long long total = 0;
    for (const auto& role : team) {
        if (!role)
            continue;
        if (refresh)
            role->refreshMpHp();
        total += QbFunc::getHeadNum(role->getValueByNo(QbRoleData::kLevel));
    }
    return saturateToInt(total);
}

// An empty team, or one of null entries, gives 0.
template <class Team> int maxLevelOf(const Team& team)
{
    int highest = 0;
    for (const auto& role : team) {
        if (role)
            highest = std::max(highest, role->getValueByNo(QbRoleData::kLevel));
    }
    return highest;
}

} // namespace

// Returns the live global list, so changes through the reference reach it. An unknown code such as
// 7 ends at G_aRoleDataTemp like -2 does, but with mode 0 instead of 1; the mode is handed to
// getFightNo and setFightNo, so the two cases are not the same.
QbFunc::RoleList& QbFunc::getRoleListByCode(int code, int* mode)
{
    if (mode != nullptr)
        *mode = code == -2 ? 1 : 0;
    switch (code) {
    case 0:
        return G_aRoleDataYobi;
    case 1:
        return G_aRoleData;
    case 2:
        return G_aRoleDataDef;
    case 3:
        return G_aRoleDataShang;
    case 4:
        return G_aRoleDataNong;
    case 5:
        return G_aRoleDataTec;
    case 9:
        return G_aRoleDataLy;
    default:
        break;
    }
    if (code >= 101 && code <= 168)
        return G_aRoleData68Def[static_cast<std::size_t>(code - 101)];
    if (code >= 1001 && code <= 1068)
        return G_aRoleData68Att[static_cast<std::size_t>(code - 1001)];
    return G_aRoleDataTemp;
}

void QbFunc::G_setFighterPos(int pos, int index, int code)
{
    int mode = 0;
    QbRoleData* role = roleAt(getRoleListByCode(code, &mode), index);
    if (!isPosition(pos) || role == nullptr)
        return;
    role->setFightNo(pos + 1, mode);
}

// Position 2 looks for fight number 3. If several roles carry the same number, the first in list
// order is found.
int QbFunc::G_getFighterGIndex(int pos, int code)
{
    if (!isPosition(pos))
        return -1;
    int mode = 0;
    const RoleArray& list = getRoleListByCode(code, &mode);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->getFightNo(mode) == pos + 1)
            return static_cast<int>(i);
    }
    return -1;
}

// The reverse of G_getFighterGIndex: fight number 3 gives position 2. A number outside 1 to 5
// means no position and gives -1.
int QbFunc::G_getFighterPosIndex(int index, int code)
{
    int mode = 0;
    QbRoleData* role = roleAt(getRoleListByCode(code, &mode), index);
    if (role == nullptr)
        return -1;
    int fightNo = role->getFightNo(mode);
    return fightNo >= 1 && fightNo <= kPositions ? fightNo - 1 : -1;
}

int QbFunc::G_getRoleIDFromPosIndex(int pos, int code)
{
    int index = G_getFighterGIndex(pos, code);
    if (index < 0)
        return -1;
    // The index was just found in this same list, so roleAt cannot answer null here.
    return roleAt(getRoleListByCode(code), index)->getValueByNo(QbRoleData::kID);
}

// Returns the fight flag stored in the role, not the list it was found in. Lists are searched in
// the order written, and the first match decides; G_aRoleDataTemp is not searched. An id of 0
// answers 0 without a search, and an unknown id answers -1.
int QbFunc::getTeamNo(int oldId)
{
    if (oldId == 0)
        return 0;
    auto search = [oldId](const RoleArray& list) -> const QbRoleData* {
        for (const platform::RefPtr<QbRoleData>& role : list) {
            if (role->getValueByNo(QbRoleData::kOldID) == oldId)
                return role.get();
        }
        return nullptr;
    };
    for (const RoleArray* list : { &G_aRoleData, &G_aRoleDataDef, &G_aRoleDataYobi, &G_aRoleDataDbYobi,
             &G_aRoleDataLy, &G_aRoleDataShang, &G_aRoleDataNong, &G_aRoleDataTec }) {
        if (const QbRoleData* role = search(*list))
            return role->getValueByNo(QbRoleData::kFightFlag);
    }
    for (const auto* cityLists : { &G_aRoleData68Att, &G_aRoleData68Def }) {
        for (const RoleArray& list : *cityLists) {
            if (const QbRoleData* role = search(list))
                return role->getValueByNo(QbRoleData::kFightFlag);
        }
    }
    return -1;
}

int QbFunc::GetBmpNo(int row)
{
    return model_detail::roleTableInt(row, 1);
}

// Codes 11-16 and 21-26 reduce to their last digit, so 14 gives 4 and 23 gives 3. The listed ones
// map singly, and all others pass unchanged, such as 7 or 17.
int QbFunc::getSurrendBmpNo(int n)
{
    if ((n >= 11 && n <= 16) || (n >= 21 && n <= 26))
        return n % 10;
    switch (n) {
    case 28:
        return 8;
    case 29:
        return 9;
    case 41:
        return 31;
    case 42:
        return 32;
    case 48:
        return 38;
    case 49:
        return 39;
    case 51:
    case 61:
        return 1;
    case 52:
    case 62:
        return 2;
    case 63:
        return 3;
    default:
        return n;
    }
}

// The division drops the remainder: levels 0 to 9 give 1, level 10 gives 2 and level 25 gives 3.
int QbFunc::getHeadNum(int level)
{
    return level / 10 + 1;
}

int QbFunc::getTotalHeadNum(const RoleList& team, bool refresh)
{
    return headNumOf(team, refresh);
}

int QbFunc::getTotalHeadNum(const std::vector<QbRoleData*>& team, bool refresh)
{
    return headNumOf(team, refresh);
}

int QbFunc::getMaxLvInTeam(const RoleList& team)
{
    return maxLevelOf(team);
}

int QbFunc::getMaxLvInTeam(const std::vector<QbRoleData*>& team)
{
    return maxLevelOf(team);
}

int QbFunc::getRoleKind(int kind)
{
    switch (kind) {
    case 2:
    case 5:
    case 7:
        return 2;
    case 3:
    case 9:
        return 3;
    case 4:
        return 4;
    default:
        return 1;
    }
}

// Tells whether b is contained in a, duplicates counted: {1, 1} is not within {1, 2}, but {2, 2}
// is within {1, 2, 2}. An empty b is within every a. The vectors are taken by value because
// std::includes needs sorted ranges and the caller's order must stay.
bool QbFunc::isSubsetQB(std::vector<int> a, std::vector<int> b)
{
    if (b.size() > a.size())
        return false;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return std::includes(a.begin(), a.end(), b.begin(), b.end());
}

int QbFunc::getLiveFightRole()
{
    for (int pos = 0; pos < kPositions; ++pos) {
        QbRoleData* role = roleAt(G_aRoleData, G_getFighterGIndex(pos, 1));
        // An empty position reaches this test as null, through index -1, and is passed over like a
        // role with no hit points left.
        if (role != nullptr && role->getValueByNo(QbRoleData::kID) >= 1 && role->m_nHp != 0)
            return pos;
    }
    return -1;
}

int QbFunc::getEmptyPosInFightTeam()
{
    for (int pos = 0; pos < kPositions; ++pos) {
        if (G_getFighterGIndex(pos, 1) < 0)
            return pos;
    }
    return -1;
}

// Joins the stored lists with "-", putting data in place of the one selected by type or key. With
// type 2, data "7-8", "3" under QbDefenceList and nothing else stored, the result is "7-8-3". Null
// or empty data leaves the selected list out; nothing is written back.
std::string QbFunc::getUsedRoleList(int type, const char* data, const std::string& key)
{
    struct Fixed {
        const char* key;
        int type;
    };
    static constexpr Fixed kFixed[] = { { "QbBattleList", 2 }, { "QbDefenceList", 1 }, { "QbShangYeList", 3 },
        { "QbNoneYeList", 4 }, { "QB_SUNCE_LT", 6 } };
    std::string replacement = data != nullptr ? data : "";
    std::string out;
    auto append = [&out](const std::string& value) {
        // Empty values are skipped before the separator is added, so no doubled or leading "-"
        // arises.
        if (value.empty())
            return;
        if (!out.empty())
            out += '-';
        out += value;
    };
    for (const Fixed& fixed : kFixed)
        append(type == fixed.type ? replacement : shQbEvn.getStringForKey(fixed.key));
    for (int i = 1; i <= 13; ++i) {
        for (const char* prefix : { "QB_ZHOU_DEF_", "QB_ZHOU_ATT_" }) {
            std::string name = prefix + std::to_string(i);
            append(key == name ? replacement : shQbEvn.getStringForKey(name.c_str()));
        }
    }
    return out;
}
