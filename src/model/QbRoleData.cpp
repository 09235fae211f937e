// The role record's value table, readers and texts.
#include "model/QbRoleData.h"

#include "core/Saturate.h"
#include "model/RecordText.h"
#include "model/RoleTable.h"

#include <algorithm>
#include <array>

using model_detail::itemCursor;

namespace {

// Keeps a role's 124 integers in one flat table, where the position of a name here is the value's
// table number. The constants in the header and the bare ranges in the sum and text methods all
// count on this order, so moving a name changes both the server text and what those ranges cover.
// Server text enters through readSaveDataFromString200, which replaces the numbers together or not
// at all; genSaveString, getAblitySumString and genAblityString turn them back into "_"-joined
// text. The editing copy of the fight number and the HP and MP sit beside the table and reach no
// text.
constexpr std::array<const char*, QbRoleData::kValueCount> kValueNames = { "m_nID", "m_nBmp", "vip_flag",
    "ro_index", "m_nFightFlag", "m_nFightNo", "m_nSkillKind", "m_nLevel", "m_nKind", "m_nAttack",
    "m_nDefence", "m_nCeAttack", "m_nCeDefence", "m_nFarAttack", "m_nFarDefence", "m_nKnowledge", "m_nSpeed",
    "m_nLucky", "m_nWeaponID", "m_nArmorID", "m_nShieldID", "m_nHelmetID", "m_nAcceID", "m_nAttackType",
    "m_nExp", "m_nMingSheng", "m_nOldID", "m_nPartyID", "m_nSurrend1", "m_nSurrend2", "m_nSurrend3",
    "m_nSurrend4", "m_nSound1", "m_nSound2", "waza1", "waza2", "waza3", "waza4", "waza5", "waza6", "waza7",
    "waza8", "waza9", "waza10", "waza11", "waza12", "m_nSingleExp1", "m_nSingleExp2", "m_nSingleExp3",
    "m_nSingleExp4", "m_nSingleExp5", "m_nSingleExp6", "m_nWin", "m_nFail", "m_nSkillCount1",
    "m_nSkillCount2", "m_nSkillCount3", "m_nSkillCount4", "m_nSkillCount5", "m_nSkillCount6",
    "m_nSkillCount7", "m_nSkillCount8", "m_nSkillCount9", "m_nSkillCount10", "m_nSkillCount11",
    "m_nSkillCount12", "m_nSkillCount13", "m_nSkillCount14", "m_nSkillCount15", "m_nSkillCount16",
    "m_nSkillCount17", "m_nSkillCount18", "m_nSkillCount19", "m_nSkillCount20", "m_nShoeID", "m_nLegID",
    "m_nAcce2ID", "m_nAcce3ID", "m_nAcce4ID", "m_nAcce5ID", "m_nAcce6ID", "m_nYubei1", "m_nYubei2",
    "m_nYubei3", "m_nTianFu1", "m_nTianFu2", "m_nTianFu3", "m_nTianFu4", "m_nTianFu5", "m_nTianFu6",
    "m_nTianFu7", "m_nTianFu8", "m_nTianFu9", "m_nYubei4", "m_nYuanSu1", "m_nYuanSu2", "m_nYuanSu3",
    "m_nYuanSu4", "m_nYuanSu5", "m_nYuanSu6", "m_nYuanSu7", "ro_pt98", "ro_pt99", "ro_pt100", "ro_pt101",
    "ro_pt102", "ro_pt103", "ro_pt104", "ro_pt105", "ro_pt106", "ro_pt107", "ro_pt108", "ro_pt109",
    "ro_pt110", "ro_pt111", "ro_pt112", "ro_pt113", "ro_pt114", "ro_pt115", "ro_pt116", "ro_pt117",
    "ro_pt118", "ro_pt119", "ro_pt120" };

// Appends the decimal values [first, last] joined by "_" (with a "_" before each but the very first).
void appendValues(std::string& out, const int* values, int first, int last)
{
    // Both ends count, so 9 to 22 appends 14 numbers. The "_" depends on whether `out` is empty,
    // which lets calls be chained without handling separators.
    model_detail::appendNumbers(out, values + first, last - first + 1);
}

long long sumOf(const int* values, int first, int last)
{
    // Summed in 64 bits, since a few large ints could overflow an int; callers saturate the result
    // afterwards.
    long long sum = 0;
    for (int i = first; i <= last; ++i)
        sum += values[i];
    return sum;
}

} // namespace

// The base gets a pointer to the name table, which is constant-initialized and lives as long as
// the program, so it outlasts each record.
QbRoleData::QbRoleData()
    : NamedIntRecord(kValueNames.data())
{
}

bool QbRoleData::init()
{
    initData(false);
    return true;
}

void QbRoleData::initData(bool)
{
    // The editing copy and the texts lie outside the base's values, so clearValues alone would
    // leave the previous role's data in a reused record.
    clearValues();
    m_editFightNo = 0;
    m_name.clear();
    m_regDate.clear();
    m_skillList.clear();
    m_nHp = m_nMaxHp = m_nMp = m_nMaxMp = -1;
}

std::string_view QbRoleData::nameOfValue(int number)
{
    if (number < 0 || number >= kValueCount)
        return {};
    return kValueNames[static_cast<std::size_t>(number)];
}

int QbRoleData::indexOfValue(std::string_view name)
{
    return model_detail::indexOfName(kValueNames.data(), kValueCount, name);
}

int QbRoleData::readSaveDataFromString200(std::string_view text)
{
    // The army sync reads hundreds of these: one pass over the text, the numbers into locals
    // so that a short text changes nothing.
    FieldCursor items = itemCursor(text, '_');
    int values[kValueCount];
    // Numbers go into a local array first: with 123 items the method returns here and m_values,
    // name, date and skill list are still the old ones.
    if (items.readNumbers(values, kValueCount) < static_cast<std::size_t>(kValueCount))
        return -1;
    std::copy(values, values + kValueCount, m_values);
    // Needs the copy above to have run, as it looks up the new id and old id. The name is not part
    // of the text, so it is derived again on each successful read.
    m_name = m_values[kID] == 1 ? model_detail::armyName() : model_detail::roleTableName(m_values[kOldID]);
    // A role whose skill list is empty ends its text early; keep the texts it does not carry.
    std::string_view item;
    // The cursor now stands after the 124th number. With 125 items only the date is replaced; the
    // skill list is replaced only when a 126th item follows.
    if (items.next(item)) {
        m_regDate = item;
        if (items.next(item))
            m_skillList = item;
    }
    return 0;
}

std::string QbRoleData::genSaveString() const
{
    std::string out;
    out.reserve(kValueCount * 4);
    // Reading this text back restores the numbers but leaves date and skill list as they were,
    // because it ends after item 124.
    appendValues(out, m_values, 0, kValueCount - 1);
    return out;
}

std::string QbRoleData::getAblitySumString() const
{
    int exp, fame, level, abilities, waza, single, skills, talents, equipment;
    return getAblitySumString(exp, fame, level, abilities, waza, single, skills, talents, equipment);
}

std::string QbRoleData::getAblitySumString(int& exp, int& fame, int& level, int& abilitySum, int& wazaSum,
    int& singleExpSum, int& skillCountSum, int& talentSum, int& equipmentSum) const
{
    exp = m_values[kExp];
    fame = m_values[25];
    level = m_values[kLevel];
    // The bounds are table numbers: 9 to 17 runs from m_nAttack to m_nLucky, 34 to 45 covers waza1
    // to waza12.
    abilitySum = saturateToInt(sumOf(m_values, 9, 17));
    wazaSum = saturateToInt(sumOf(m_values, 34, 45));
    singleExpSum = saturateToInt(sumOf(m_values, 46, 51));
    skillCountSum = saturateToInt(sumOf(m_values, 54, 73));
    talentSum = saturateToInt(sumOf(m_values, 84, 92));
    // Equipment lies in two separate runs, five slots at 18 to 22 and seven at 74 to 80. The ids
    // stored there are added, not the bonuses of the items.
    equipmentSum = saturateToInt(sumOf(m_values, 18, 22) + sumOf(m_values, 74, 80));
    const int parts[] = { m_values[kID], m_values[kFightNo], level, exp, fame, abilitySum, wazaSum,
        singleExpSum, skillCountSum, talentSum, equipmentSum };
    std::string out;
    model_detail::appendNumbers(out, parts, 11);
    return out;
}

std::string QbRoleData::genAblityString() const
{
    // Starting with the fight number makes `out` non-empty, so each later run begins with "_". The
    // count is 1 + 1 + 14 + 2 + 18 + 27 + 9 = 72 numbers.
    std::string out = std::to_string(m_values[kFightNo]);
    appendValues(out, m_values, kLevel, kLevel);
    appendValues(out, m_values, 9, 22);
    appendValues(out, m_values, kExp, 25);
    appendValues(out, m_values, 34, 51);
    appendValues(out, m_values, 54, 80);
    appendValues(out, m_values, 84, 92);
    return out;
}

int QbRoleData::getFightNo(int mode) const
{
    return mode == 1 ? m_editFightNo : m_values[kFightNo];
}

void QbRoleData::setFightNo(int value, int mode)
{
    // An edit in mode 1 stays out of the record, and so out of its texts, until syncFightNo(1)
    // copies it over; syncFightNo with another mode discards it.
    if (mode == 1)
        m_editFightNo = value;
    else
        m_values[kFightNo] = value;
}

void QbRoleData::syncFightNo(int mode)
{
    if (mode == 1)
        m_values[kFightNo] = m_editFightNo;
    else
        m_editFightNo = m_values[kFightNo];
}

void QbRoleData::refreshMpHp()
{
    // While the maxima are still -1, this leaves HP and MP at -1 too.
    m_nHp = m_nMaxHp;
    m_nMp = m_nMaxMp;
}
