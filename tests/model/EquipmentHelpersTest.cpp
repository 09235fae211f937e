// Equipment and ore look-ups, five-element codes and names, and the role-type look-ups.
#include "ModelFixture.h"
#include "core/QbFunc.h"
#include "model/QbFuncRecords.h"

#include <gtest/gtest.h>

namespace {

// Checks the equipment, ore and element look-ups on small record arrays filled by hand, then the
// name look-ups on a started model. item() and ore() build the records that a test puts into
// G_aEquData and G_aOreDataM, where the QbFunc calls find them by id or position, so the order in
// the array decides the expected index. The last test runs on ModelFixture instead, because its
// names come from text rows and the role table, which are set before startModel().
platform::RefPtr<QbEquData> item(int eaid, int eqid, int roleId, int typeIndex = -1)
{
    auto record = makeRecord<QbEquData>();
    record->setValueByName("eaid", eaid);
    record->setValueByName("eqid", eqid);
    record->setValueByName("roleid", roleId);
    record->setValueByName("roleoldid", roleId * 10);
    record->setEqIndex(typeIndex);
    return record;
}

platform::RefPtr<QbOre> ore(const char* name, int count)
{
    auto record = makeRecord<QbOre>();
    record->setStringValueByName("or_name", name);
    record->setNum(count);
    return record;
}

class EquipmentHelpersTest : public RecordArraysFixture { };

TEST_F(EquipmentHelpersTest, SlotFieldsAndGrades)
{
    const char* fields[17] = { "", "m_nWeaponID", "m_nShoeID", "m_nLegID", "", "", "", "m_nHelmetID",
        "m_nArmorID", "m_nShieldID", "", "m_nAcceID", "m_nAcce2ID", "m_nAcce3ID", "m_nAcce4ID", "m_nAcce5ID",
        "m_nAcce6ID" };
    for (int slot = 0; slot < 17; ++slot)
        EXPECT_EQ(QbFunc::getEquPropertyNameByNo(slot), fields[slot]) << slot;
    EXPECT_EQ(QbFunc::getEquPropertyNameByNo(17), "");
    EXPECT_EQ(QbFunc::getEquPropertyNameByNo(-1), "");
    for (int slot = 1; slot <= 16; ++slot) {
        if (fields[slot][0] != '\0') {
            EXPECT_GE(QbRoleData::indexOfValue(fields[slot]), 0) << "a role field";
        }
    }
    // Grades are bands of 20 levels with the upper end included: 40 is still grade 2, 41 is grade
    // 3. Levels below 1 stay at grade 1 and those above 100 at grade 5.
    struct Case {
        int level, grade;
    } cases[] = { { -5, 1 }, { 20, 1 }, { 21, 2 }, { 40, 2 }, { 41, 3 }, { 60, 3 }, { 61, 4 }, { 80, 4 },
        { 81, 5 }, { 500, 5 } };
    for (const Case& c : cases)
        EXPECT_EQ(QbFunc::getEquGrade(c.level), c.grade) << c.level;
}

TEST_F(EquipmentHelpersTest, ItemAndTypeLookUps)
{
    EXPECT_EQ(QbFunc::getEquIndex(5), -1);
    G_aEquData = { item(5, 100, 1, 0), item(6, 101, 2, 1), item(5, 102, 1, 2) };
    auto type = makeRecord<QbEquDataM>();
    type->setValueByName("eqid", 101);
    G_aEquDataM = { makeRecord<QbEquDataM>(), type };
    EXPECT_EQ(QbFunc::getEquIndex(5), 0);
    EXPECT_EQ(QbFunc::getEquIndex(6), 1);
    EXPECT_EQ(QbFunc::getEquIndex(7), -1);
    EXPECT_EQ(QbFunc::getEquIndex(0), -1);
    EXPECT_EQ(QbFunc::getEquMIndex(101), 1);
    EXPECT_EQ(QbFunc::getEquMIndex(0), -1) << "an id of 0 is none, though a fresh type holds 0";
    // 99 is neither answer, so the checks below show that the type index is written on a hit and
    // set to -1 on a miss.
    int typeIndex = 99;
    EXPECT_EQ(QbFunc::getEqu2Index(6, &typeIndex), 1);
    EXPECT_EQ(typeIndex, 1);
    EXPECT_EQ(QbFunc::getEqu2Index(-6, &typeIndex), -1);
    EXPECT_EQ(typeIndex, -1);
    EXPECT_EQ(QbFunc::getEqu2Index(6, nullptr), 1);
}

TEST_F(EquipmentHelpersTest, ClearingARoleTakesOffEveryItemItWore)
{
    G_aEquData = { item(1, 1, 7), item(2, 1, 8), item(3, 1, 7) };
    // Ids of 0 and below name no role and must leave the items as they are.
    QbFunc::clearEquFromRole(0);
    QbFunc::clearEquFromRole(-7);
    EXPECT_EQ(G_aEquData[0]->getValueByName("roleid"), 7);
    // The wearer moves to the fields ending in b while the current ones become 0. item() stores
    // roleoldid as ten times the role, so the 70 in roleoldidb cannot be mistaken for the 7 in
    // roleidb.
    QbFunc::clearEquFromRole(7);
    for (int i : { 0, 2 }) {
        EXPECT_EQ(G_aEquData[i]->getValueByName("roleid"), 0);
        EXPECT_EQ(G_aEquData[i]->getValueByName("roleidb"), 7);
        EXPECT_EQ(G_aEquData[i]->getValueByName("roleoldid"), 0);
        EXPECT_EQ(G_aEquData[i]->getValueByName("roleoldidb"), 70);
    }
    EXPECT_EQ(G_aEquData[1]->getValueByName("roleid"), 8);
}

TEST_F(EquipmentHelpersTest, OreCountsByPositionAndFromText)
{
    EXPECT_EQ(QbFunc::G_setOreNumFormString("1_2"), -1);
    G_aOreDataM = { ore("Coin", 1), ore("Gold", 2), ore("Iron", 3) };
    EXPECT_EQ(QbFunc::G_setOreNumFormString("9_8"), -1);
    EXPECT_EQ(QbFunc::G_getOreNum(0), 1) << "fewer numbers than ores change nothing";
    // Four numbers for three ores: the first three are stored and the fourth has no ore to go to.
    // The result is -1 here too, so it does not tell storing from refusing.
    EXPECT_EQ(QbFunc::G_setOreNumFormString("9_8_7_6"), -1);
    EXPECT_EQ(QbFunc::G_getOreNum(0), 9);
    EXPECT_EQ(QbFunc::G_getOreNum(2), 7);
    // A piece that is no number counts as 0, and the trailing underscore does not stop the 3 from
    // being stored.
    QbFunc::G_setOreNumFormString("1_x_3_");
    EXPECT_EQ(QbFunc::G_getOreNum(1), 0);
    QbFunc::G_setOreNumFormString(nullptr);
    EXPECT_EQ(QbFunc::G_getOreNum(2), 3);

    QbFunc::G_setOreNum(1, 40);
    EXPECT_EQ(QbFunc::G_plusOreNum(1, -5), 35);
    EXPECT_EQ(QbFunc::G_getOreName(1), "Gold");
    for (int outside : { -1, 3, 1000 }) {
        QbFunc::G_setOreNum(outside, 5);
        EXPECT_EQ(QbFunc::G_getOreNum(outside), -1);
        EXPECT_EQ(QbFunc::G_plusOreNum(outside, 5), 0);
        EXPECT_EQ(QbFunc::G_getOreName(outside), "");
    }
}

TEST_F(EquipmentHelpersTest, FiveElementCodes)
{
    // The units digit is the element, 1 to 5, and the tens digit the grade, 1 to 3. Both are
    // clamped first, so 47 counts as 35. Down goes to the next element and up to the previous one,
    // wrapping within the grade: 35 gives 31 and 34.
    struct Case {
        int code, down, up;
    } cases[] = { { 23, 24, 22 }, { 5, 11, 14 }, { 47, 31, 34 }, { 0, 12, 15 }, { 1, 12, 15 }, { 10, 12, 15 },
        { 11, 12, 15 }, { 6, 11, 14 }, { 9, 11, 14 }, { 40, 32, 35 }, { 39, 31, 34 }, { -3, 12, 15 },
        { 25, 21, 24 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(QbFunc::get5XingDownNo(c.code), c.down);
        EXPECT_EQ(QbFunc::get5XingUpNo(c.code), c.up);
    }
    // 1 means that the target's element follows the attack's, provided the attack's grade is not
    // the lower one: 14 hit by 33 gives 1, 34 hit by 13 gives 0. 2 means that it precedes it,
    // provided the target's grade is not the lower one: 32 hit by 23 gives 2, 12 hit by 23 gives
    // 0.
    struct Relation {
        int target, attack, result;
    } relations[] = { { 24, 23, 1 }, { 32, 23, 2 }, { 14, 33, 1 }, { 34, 13, 0 }, { 22, 23, 2 },
        { 12, 23, 0 }, { 23, 23, 0 }, { 11, 15, 1 }, { 15, 11, 2 }, { 31, 15, 0 }, { 5, 11, 2 } };
    for (const Relation& r : relations)
        EXPECT_EQ(QbFunc::Fu_getKeDi(r.target, r.attack), r.result) << r.target << " hit by " << r.attack;
}

TEST_F(ModelFixture, ElementNamesAndRoleTypes)
{
    // Element e has its name in row 1166 + e and grade g in row 119 + g, so code 23 reads E3, then
    // G2, then the ending in row 136.
    for (int e = 1; e <= 5; ++e)
        setRow(1166 + e, "E" + std::to_string(e));
    setRow(1166, "KIND0");
    setRow(120, "G1");
    setRow(121, "G2");
    setRow(122, "G3");
    setRow(136, "ish");
    setRoleType(
        3, { .picture = 31, .name1 = "Guan", .name2 = "Kan", .name3 = "Kanu", .skillKind = 4, .kind = 23 });
    startModel(3);
    EXPECT_EQ(QbFunc::get5XingName(23, true), "E3");
    EXPECT_EQ(QbFunc::get5XingName(23, false), "E3G2ish");
    EXPECT_EQ(QbFunc::get5XingName(40, false), "E1G3ish");
    EXPECT_EQ(QbFunc::get5XingName(35, false), "E5G3ish");
    EXPECT_EQ(QbFunc::get5XingName(0, true), "E1") << "never row 1166";
    EXPECT_EQ(QbFunc::get5XingDownName(23), "E4G2ish");
    EXPECT_EQ(QbFunc::get5XingUpName(5), "E4G1ish");

    int picture = -1, skillKind = -1, kind = -1;
    EXPECT_EQ(QbFunc::getRoleNameFormCSV(3, &picture, &skillKind, &kind), "Kanu");
    EXPECT_EQ(picture, 31);
    EXPECT_EQ(skillKind, 4);
    EXPECT_EQ(kind, 23);
    QbFunc::setGInt(IntSlot::Language, 1);
    EXPECT_EQ(QbFunc::getRoleNameFormCSV(3, nullptr, nullptr, nullptr), "Guan");
    QbFunc::setGInt(IntSlot::Language, 2);
    EXPECT_EQ(QbFunc::getRoleNameFormCSV(3, nullptr, nullptr, nullptr), "Kan");
    EXPECT_EQ(QbFunc::getRoleNameFormCSV(-1, &picture, &skillKind, &kind), "");
    EXPECT_EQ(picture, 0);
    EXPECT_EQ(QbFunc::GetBmpNo(3), 31);
    EXPECT_EQ(QbFunc::GetBmpNo(4), 0);
    EXPECT_EQ(QbFunc::GetBmpNo(-1), 0);

    EXPECT_EQ(QbFunc::getCanUseOldID(3, 9), 3) << "the table has rows 0 to 3";
    EXPECT_EQ(QbFunc::getCanUseOldID(0, 9), 0);
    EXPECT_EQ(QbFunc::getCanUseOldID(4, 9), 9);
    EXPECT_EQ(QbFunc::getCanUseOldID(-1, 9), 9);
}

} // namespace
