// Role arrays: import and export of role texts, sorts, writable-path files and random codes.
#include "core/KeyBatch.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "model/GlobalArrays.h"
#include "model/QbFuncRecords.h"
#include "model/RecordText.h"
#include "platform/FileUtils.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The array a role of this m_nFightFlag belongs to; null for a flag no array takes.
RoleArray* arrayForFlag(int flag)
{
    // Flag 0 leads to G_aRoleDataDbYobi here, while sortRoleData and getRoleListByCode take code 0
    // as G_aRoleDataYobi, so flags and list codes are not interchangeable.
    switch (flag) {
    case 0:
        return &G_aRoleDataDbYobi;
    case 1:
        return &G_aRoleData;
    case 2:
        return &G_aRoleDataDef;
    case 3:
        return &G_aRoleDataShang;
    case 4:
        return &G_aRoleDataNong;
    case 5:
        return &G_aRoleDataTec;
    case 9:
        return &G_aRoleDataLy;
    default:
        break;
    }
    // One array for each flag of the range, counted from 0: 101 gives index 0, 103 gives 2 and 168
    // gives 67. The range test keeps the index below 68.
    if (flag >= 101 && flag <= 168)
        return &G_aRoleData68Def[static_cast<std::size_t>(flag - 101)];
    if (flag >= 1001 && flag <= 1068)
        return &G_aRoleData68Att[static_cast<std::size_t>(flag - 1001)];
    // routeRoles drops a record that ends here, such as one with flag 6, 100 or 169.
    return nullptr;
}

// Reads every piece into a new record; a refused piece is skipped and counted.
struct ParsedRoles {
    RoleArray records;
    std::size_t pieces = 0;
    bool refused = false;
};

// Three pieces of which the second is refused end as pieces 3, two records in text order and
// refused true. The role arrays are left to routeRoles, so a caller can finish parsing before it
// changes them.
ParsedRoles parseRoleList(const char* text)
{
    ParsedRoles parsed;
    FieldCursor pieces = model_detail::itemCursor(model_detail::viewOf(text), '#');
    for (std::string_view piece; pieces.next(piece);) {
        ++parsed.pieces;
        platform::RefPtr<QbRoleData> record = makeRecord<QbRoleData>();
        if (record->readSaveDataFromString200(piece) < 0) {
            parsed.refused = true;
            continue;
        }
        parsed.records.push_back(std::move(record));
    }
    return parsed;
}

void routeRoles(const RoleArray& records)
{
    // Appends in record order, behind the roles an array already holds.
    for (const platform::RefPtr<QbRoleData>& record : records) {
        if (RoleArray* list = arrayForFlag(record->getValueByNo(QbRoleData::kFightFlag)))
            list->push_back(record);
    }
}

using Comparator = bool (*)(QbRoleData*, QbRoleData*);

// Equal keys keep their present order because the sort is stable: levels 5 (A), 5 (B) and 7 (C)
// sorted descending give C, A, B. Entries must not be null, since the comparators dereference both
// pointers.
void sortList(RoleArray& list, Comparator before)
{
    std::stable_sort(list.begin(), list.end(),
        [before](const platform::RefPtr<QbRoleData>& a, const platform::RefPtr<QbRoleData>& b) {
            return before(a.get(), b.get());
        });
}

// Table numbers of the sort keys, looked up once by name.
int keyIndex(const char* name)
{
    return QbRoleData::indexOfValue(name);
}

// The strict less-than answers false both ways for equal values, which std::stable_sort requires;
// with <= its behaviour would be undefined. The descending comparators swap a and b instead of
// negating the result, for the same reason.
bool ascending(QbRoleData* a, QbRoleData* b, int index)
{
    return a->getValueByNo(index) < b->getValueByNo(index);
}

const int kLevelKey = keyIndex("m_nLevel");
const int kAttackKey = keyIndex("m_nAttack");
const int kFarAttackKey = keyIndex("m_nFarAttack");
const int kCeAttackKey = keyIndex("m_nCeAttack");
const int kDefenceKey = keyIndex("m_nDefence");
const int kFarDefenceKey = keyIndex("m_nFarDefence");
const int kCeDefenceKey = keyIndex("m_nCeDefence");
const int kSpeedKey = keyIndex("m_nSpeed");
const int kLuckKey = keyIndex("m_nLucky");
const int kExpKey = keyIndex("m_nExp");
const int kFameKey = keyIndex("m_nMingSheng");

// One text of every role of the fight team, in array order, "#"-joined.
template <class Text> std::string joinFightTeam(Text textOf)
{
    std::string out;
    for (std::size_t i = 0; i < G_aRoleData.size(); ++i) {
        // The separator depends on the index, not on the text so far, so a role with an empty text
        // still holds its place: an empty text followed by "b" gives "#b".
        if (i > 0)
            out += '#';
        out += textOf(*G_aRoleData[i]);
    }
    return out;
}

// A plain name in the writable folder: no separator, no "..".
bool isPlainFileName(const char* name)
{
    if (name == nullptr || *name == '\0')
        return false;
    std::string_view view(name);
    // Both kinds of slash are refused on every platform, and ".." anywhere in the name, so "a..b"
    // fails as well as "../a".
    return view.find('/') == std::string_view::npos && view.find('\\') == std::string_view::npos
        && view.find("..") == std::string_view::npos;
}

} // namespace

// Replaces the contents of the role arrays. A refused piece does not undo the import: the accepted
// roles are installed all the same, and the result 0 tells that at least one piece was left out.
int QbFunc::recoveryRoleData(const char* text)
{
    ParsedRoles parsed = parseRoleList(text);
    // Clearing comes after parsing and before routing. routeRoles only appends, so without it a
    // second import would add to the first.
    clearRoleArrays();
    routeRoles(parsed.records);
    // Routing left the roles in text order, so these lists are put in fight number order here. The
    // arrays of flags 0, 5 and 9 keep the text order.
    for (RoleArray* list : { &G_aRoleData, &G_aRoleDataDef, &G_aRoleDataShang, &G_aRoleDataNong })
        sortList(*list, SortRoleDataWithFightNo);
    for (RoleArray& list : G_aRoleData68Def)
        sortList(list, SortRoleDataWithFightNo);
    for (RoleArray& list : G_aRoleData68Att)
        sortList(list, SortRoleDataWithFightNo);
    return parsed.refused ? 0 : 1;
}

// Adds to the arrays without clearing or sorting them. The result counts the pieces found,
// including refused ones and roles whose flag has no array: 3 pieces with one refused return 3.
int QbFunc::plusRoleData(const char* text)
{
    ParsedRoles parsed = parseRoleList(text);
    routeRoles(parsed.records);
    return static_cast<int>(parsed.pieces);
}

int QbFunc::recoveryVirData(const char* text)
{
    // Copied before the read, which changes shQbEvn in place, so that a later failure can bring
    // the old values back.
    const QbEnv before = shQbEvn;
    if (text == nullptr || shQbEvn.readSaveDataFromStringEnv(text) != 0)
        return 0;
    // The imported values and the keys of a new save are kept together, or not at all.
    KeyBatch batch;
    const bool keys = initEnvData() == 0;
    // Short-circuiting sets the order: saveEnvData runs only after initEnvData succeeded, and
    // commit only after both. A failure at any of the three restores the values in memory and
    // leaves the batch uncommitted.
    if (!keys || shQbEvn.saveEnvData() != 1 || !batch.commit()) {
        shQbEvn = before;
        return 0;
    }
    return 1;
}

std::string QbFunc::getRoleDataTxt(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= G_aRoleData.size())
        return {};
    return G_aRoleData[static_cast<std::size_t>(index)]->genSaveString();
}

std::string QbFunc::getAllRoleDataTxt()
{
    return joinFightTeam([](const QbRoleData& role) { return role.genSaveString(); });
}

std::string QbFunc::getAllAblitySumString()
{
    return joinFightTeam([](const QbRoleData& role) { return role.getAblitySumString(); });
}

std::string QbFunc::getVirDataTxt()
{
    return shQbEvn.genSaveStringEnv();
}

// A code without a case, such as 101 or 1001, sorts nothing, and the result is 1 all the same.
int QbFunc::sortRoleData(int code)
{
    RoleArray* list = nullptr;
    switch (code) {
    case -2:
        list = &G_aRoleDataTemp;
        break;
    case 0:
        list = &G_aRoleDataYobi;
        break;
    case 1:
        list = &G_aRoleData;
        break;
    case 2:
        list = &G_aRoleDataDef;
        break;
    case 3:
        list = &G_aRoleDataShang;
        break;
    case 4:
        list = &G_aRoleDataNong;
        break;
    case 5:
        list = &G_aRoleDataTec;
        break;
    case 9:
        list = &G_aRoleDataLy;
        break;
    default:
        break;
    }
    if (list != nullptr)
        sortList(*list, SortRoleDataWithFightNo);
    return 1;
}

int QbFunc::sortYobiRoleData(int kind, bool descending)
{
    // The two tables run in parallel: kind 0 is the registration date, 1 the level, 2 the attack,
    // up to 11 for m_nMingSheng. A new key needs the same place in both, and the bound 12 below
    // has to follow.
    static const Comparator kAscending[] = { SortRoleDataTime, SortRoleDataLv, SortRoleDataAtt,
        SortRoleDataFarAtt, SortRoleDataCeAtt, SortRoleDataDef, SortRoleDataFarDef, SortRoleDataCeDef,
        SortRoleDataSpeed, SortRoleDataLuck, SortRoleDataExp, SortRoleDataMing };
    static const Comparator kDescending[]
        = { SortRoleDataTimeDesc, SortRoleDataLvDesc, SortRoleDataAttDesc, SortRoleDataFarAttDesc,
              SortRoleDataCeAttDesc, SortRoleDataDefDesc, SortRoleDataFarDefDesc, SortRoleDataCeDefDesc,
              SortRoleDataSpeedDesc, SortRoleDataLuckDesc, SortRoleDataExpDesc, SortRoleDataMingDesc };
    if (kind < 0 || kind >= 12)
        return 1;
    sortList(G_aRoleDataYobi, descending ? kDescending[kind] : kAscending[kind]);
    return 1;
}

bool QbFunc::SortRoleDataWithFightNo(QbRoleData* a, QbRoleData* b)
{
    return ascending(a, b, QbRoleData::kFightNo);
}

// Compares the fight flag, the number arrayForFlag routes by, and not the position within a list.
bool QbFunc::SortRoleDataWithCityNo(QbRoleData* a, QbRoleData* b)
{
    return ascending(a, b, QbRoleData::kFightFlag);
}

bool QbFunc::SortRoleDataTime(QbRoleData* a, QbRoleData* b)
{
    return a->getRegDate() < b->getRegDate();
}

bool QbFunc::SortRoleDataTimeDesc(QbRoleData* a, QbRoleData* b)
{
    return b->getRegDate() < a->getRegDate();
}

// clang-format off
bool QbFunc::SortRoleDataLv(QbRoleData* a, QbRoleData* b) { return ascending(a, b, kLevelKey); }
bool QbFunc::SortRoleDataLvDesc(QbRoleData* a, QbRoleData* b) { return ascending(b, a, kLevelKey); }
bool QbFunc::SortRoleDataAtt(QbRoleData* a, QbRoleData* b) { return ascending(a, b, kAttackKey); }
bool QbFunc::SortRoleDataAttDesc(QbRoleData* a, QbRoleData* b) { return ascending(b, a, kAttackKey); }
bool QbFunc::SortRoleDataFarAtt(QbRoleData* a, QbRoleData* b) { return ascending(a, b, kFarAttackKey); }
bool QbFunc::SortRoleDataFarAttDesc(QbRoleData* a, QbRoleData* b) { return ascending(b, a, kFarAttackKey); }
bool QbFunc::SortRoleDataCeAtt(QbRoleData* a, QbRoleData* b) { return ascending(a, b, kCeAttackKey); }
bool QbFunc::SortRoleDataCeAttDesc(QbRoleData* a, QbRoleData* b) { return ascending(b, a, kCeAttackKey); }
bool QbFunc::SortRoleDataDef(QbRoleData* a, QbRoleData* b) { return ascending(a, b, kDefenceKey); }
bool QbFunc::SortRoleDataDefDesc(QbRoleData* a, QbRoleData* b) { return ascending(b, a, kDefenceKey); }
bool QbFunc::SortRoleDataFarDef(QbRoleData* a, QbRoleData* b) { return ascending(a, b, kFarDefenceKey); }
bool QbFunc::SortRoleDataFarDefDesc(QbRoleData* a, QbRoleData* b) { return ascending(b, a, kFarDefenceKey); }
bool QbFunc::SortRoleDataCeDef(QbRoleData* a, QbRoleData* b) { return ascending(a, b, kCeDefenceKey); }
bool QbFunc::SortRoleDataCeDefDesc(QbRoleData* a, QbRoleData* b) { return ascending(b, a, kCeDefenceKey); }
bool QbFunc::SortRoleDataSpeed(QbRoleData* a, QbRoleData* b) { return ascending(a, b, kSpeedKey); }
bool QbFunc::SortRoleDataSpeedDesc(QbRoleData* a, QbRoleData* b) { return ascending(b, a, kSpeedKey); }
bool QbFunc::SortRoleDataLuck(QbRoleData* a, QbRoleData* b) { return ascending(a, b, kLuckKey); }
bool QbFunc::SortRoleDataLuckDesc(QbRoleData* a, QbRoleData* b) { return ascending(b, a, kLuckKey); }
bool QbFunc::SortRoleDataExp(QbRoleData* a, QbRoleData* b) { return ascending(a, b, kExpKey); }
bool QbFunc::SortRoleDataExpDesc(QbRoleData* a, QbRoleData* b) { return ascending(b, a, kExpKey); }
bool QbFunc::SortRoleDataMing(QbRoleData* a, QbRoleData* b) { return ascending(a, b, kFameKey); }
bool QbFunc::SortRoleDataMingDesc(QbRoleData* a, QbRoleData* b) { return ascending(b, a, kFameKey); }
// clang-format on

int QbFunc::saveFileQb(const char* name, const char* text)
{
    if (!isPlainFileName(name))
        return 0;
    platform::FileUtils::getInstance()->writeStringToFile(name, model_detail::viewOf(text));
    return 0;
}

// A refused name, an empty path, an unreadable file and an empty file give the same empty text, so
// a caller cannot tell them apart.
std::string QbFunc::getFileQb(const char* name)
{
    if (!isPlainFileName(name))
        return {};
    auto* files = platform::FileUtils::getInstance();
    std::string path = files->fullPathInWritablePath(name);
    if (path.empty())
        return {};
    std::optional<std::string> content = files->getStringFromFile(path);
    if (!content)
        return {};
    // The text ends at the first zero byte, as a C string read back would.
    return std::string(content->c_str());
}

std::string QbFunc::getRandomCode(int n)
{
    static constexpr char kAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    static constexpr int kMaxLength = 32;
    std::string code;
    // An n of 0 or less gives an empty code, and 40 gives 32 characters. kAlphabet has 37 elements
    // with its terminating zero; the modulus 36 keeps that zero out of the code.
    for (int i = 0; i < n && i < kMaxLength; ++i)
        code += kAlphabet[std::rand() % 36];
    return code;
}
