// Equipment and ore look-ups, the five-element codes and the role-type look-ups of data file 2.
#include "core/QbFunc.h"
#include "model/GlobalArrays.h"
#include "model/QbFuncRecords.h"
#include "model/RecordText.h"
#include "model/RoleTable.h"

namespace {

// The pointer is borrowed: the array keeps ownership, so do not hold it across a reload of the
// list.
template <class T> T* recordAt(const RecordArray<T>& list, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

// Index of the first record whose named value is id; -1 for an id <= 0 or none.
template <class T> int indexOfId(const RecordArray<T>& list, const char* name, int id)
{
    // Values of 0 and -1 stand for "unset" and "no such name" in the records, so searching for
    // them could match an unrelated record.
    if (id <= 0)
        return -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->getValueByName(name) == id)
            return static_cast<int>(i);
    }
    return -1;
}

// Element 1 to 5 of a code: its units digit (sign of the code), 0-1 raised to 1, 6-9 lowered to 5.
int elementOf(int code)
{
    int e = code % 10;
    // A negative code leaves a remainder from 0 to -9 and ends here too: -13 gives -3, so element
    // 1.
    if (e < 2)
        return 1;
    if (e > 5)
        return 5;
    return e;
}

// The two tests leave 10 to 39 for the division, so the result is 1 to 3: 27 gives 2, while 45 is
// held at 3 and negative codes at 1.
int gradeOf(int code)
{
    if (code < 10)
        return 1;
    if (code > 39)
        return 3;
    return code / 10;
}

// The elements form a ring of five. Both neighbour functions expect a value already brought into 1
// to 5 by elementOf, and each undoes the other.
int nextElement(int e)
{
    return e == 5 ? 1 : e + 1;
}

int previousElement(int e)
{
    return e == 1 ? 5 : e - 1;
}

} // namespace

std::string QbFunc::getEquPropertyNameByNo(int slot)
{
    switch (slot) {
    case 1:
        return "m_nWeaponID";
    case 2:
        return "m_nShoeID";
    case 3:
        return "m_nLegID";
    case 7:
        return "m_nHelmetID";
    case 8:
        return "m_nArmorID";
    case 9:
        return "m_nShieldID";
    case 11:
        return "m_nAcceID";
    case 12:
        return "m_nAcce2ID";
    case 13:
        return "m_nAcce3ID";
    case 14:
        return "m_nAcce4ID";
    case 15:
        return "m_nAcce5ID";
    case 16:
        return "m_nAcce6ID";
    default:
        return {};
    }
}

int QbFunc::getEquIndex(int eaid)
{
    return indexOfId(G_aEquData, "eaid", eaid);
}

int QbFunc::getEquMIndex(int eqid)
{
    return indexOfId(G_aEquDataM, "eqid", eqid);
}

int QbFunc::getEqu2Index(int eaid, int* typeIndex)
{
    int index = getEquIndex(eaid);
    // The type position comes from the item itself, without a search. readEquD stored it while
    // loading, so it holds only while G_aEquDataM keeps the order it had then.
    if (typeIndex != nullptr)
        *typeIndex = index >= 0 ? G_aEquData[static_cast<std::size_t>(index)]->getEqIndex() : -1;
    return index;
}

void QbFunc::clearEquFromRole(int roleId)
{
    // Items nobody wears carry role id 0, so letting 0 through would match all of them and
    // overwrite their previous wearer.
    if (roleId <= 0)
        return;
    for (const platform::RefPtr<QbEquData>& item : G_aEquData) {
        // The walk goes on after a match, because one role can wear several items.
        if (item->getValueByName("roleid") == roleId) {
            item->changeRoleID(0);
            item->changeRoleOldID(0);
        }
    }
}

int QbFunc::getEquGrade(int level)
{
    // Each bound belongs to the lower grade: 80 gives 4 and 81 gives 5.
    if (level > 80)
        return 5;
    if (level > 60)
        return 4;
    if (level > 40)
        return 3;
    if (level > 20)
        return 2;
    return 1;
}

int QbFunc::G_setOreNumFormString(const char* text)
{
    FieldList pieces = model_detail::splitItems(model_detail::viewOf(text), '_');
    // The count is checked before any ore is touched, so a short text changes none of them;
    // surplus pieces are ignored.
    if (G_aOreDataM.empty() || pieces.size() < G_aOreDataM.size())
        return -1;
    for (std::size_t i = 0; i < G_aOreDataM.size(); ++i)
        G_aOreDataM[i]->setNum(pieces.number(i));
    return -1;
}

void QbFunc::G_setOreNum(int i, int n)
{
    if (QbOre* ore = recordAt(G_aOreDataM, i))
        ore->setNum(n);
}

int QbFunc::G_getOreNum(int i)
{
    QbOre* ore = recordAt(G_aOreDataM, i);
    return ore != nullptr ? ore->getNum() : -1;
}

int QbFunc::G_plusOreNum(int i, int d)
{
    QbOre* ore = recordAt(G_aOreDataM, i);
    return ore != nullptr ? ore->plusNum(d) : 0;
}

std::string QbFunc::G_getOreName(int i)
{
    QbOre* ore = recordAt(G_aOreDataM, i);
    return ore != nullptr ? ore->getStringValueByName("or_name") : std::string();
}

std::string QbFunc::get5XingName(int code, bool shortForm)
{
    // Code 23 has element 3 and grade 2, so the full name joins rows 1169, 121 and 136, and the
    // short one is row 1169 alone.
    std::string element = getDataEnv(1166 + elementOf(code));
    if (shortForm)
        return element;
    return element + getDataEnv(119 + gradeOf(code)) + getDataEnv(136);
}

int QbFunc::get5XingDownNo(int code)
{
    // The grade is kept and the element moves one step along the ring: 25 gives 21. An
    // out-of-range code is normalised on the way, so 47 counts as 35 and gives 31.
    return 10 * gradeOf(code) + nextElement(elementOf(code));
}

int QbFunc::get5XingUpNo(int code)
{
    return 10 * gradeOf(code) + previousElement(elementOf(code));
}

std::string QbFunc::get5XingDownName(int code)
{
    return get5XingName(get5XingDownNo(code), false);
}

std::string QbFunc::get5XingUpName(int code)
{
    return get5XingName(get5XingUpNo(code), false);
}

int QbFunc::Fu_getKeDi(int target, int attack)
{
    int targetElement = elementOf(target);
    int attackElement = elementOf(attack);
    // On equal grades the element alone decides; otherwise the winning side needs the higher
    // grade. Attack 21 against target 12 gives 1, but against target 32 it gives 0. Attack 11
    // against target 25 gives 2. The two element tests cannot both hold, since the neighbours of
    // an element in a ring of five differ.
    if (targetElement == nextElement(attackElement) && gradeOf(target) <= gradeOf(attack))
        return 1;
    if (targetElement == previousElement(attackElement) && gradeOf(target) >= gradeOf(attack))
        return 2;
    return 0;
}

std::string QbFunc::getRoleNameFormCSV(int row, int* picture, int* skillKind, int* kind)
{
    if (picture != nullptr)
        *picture = model_detail::roleTableInt(row, 1);
    if (skillKind != nullptr)
        *skillKind = model_detail::roleTableInt(row, 3);
    if (kind != nullptr)
        *kind = model_detail::roleTableInt(row, 5);
    return model_detail::roleTableName(row);
}

// With an empty role table the upper bound is -1, so every id yields the fallback.
int QbFunc::getCanUseOldID(int id, int fallback)
{
    // A negative id is no row either, so it takes the fallback too.
    return id >= 0 && id <= model_detail::roleTableRowCount() - 1 ? id : fallback;
}
