// The role record's reader, texts, names and fight numbers, and the gains record's report text.
#include "ModelFixture.h"
#include "core/FieldList.h"
#include "model/QbRDataPlus.h"
#include "model/QbRoleData.h"
#include "platform/RefPtr.h"

#include <gtest/gtest.h>

using modeltest::roleText;

namespace {

platform::RefPtr<QbRoleData> newRole()
{
    return makeRecord<QbRoleData>();
}

// A text ending in the separator has no extra empty item at its end, which is why a role text with
// an empty skill list counts as 125 items and not 126.
std::size_t itemCount(const std::string& text, char separator)
{
    return FieldList(text, separator).size();
}

class RoleRecordTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // Three different names make it visible which language column was read. Type 7 is also the
        // last one in the table, so 8 is the first type outside it.
        setRoleType(7, { .picture = 12, .name1 = "Lu", .name2 = "Lv", .name3 = "Ryo" });
    }
};

// Language 1 takes name1 and 2 takes name2. Both 3 and the unknown language 7 take name3. Role id
// 1 stands for the player's own army and ignores the type's names, whatever the language.
TEST_F(RoleRecordTest, NameComesFromTheArmyForIdOneElseFromTheRoleTableByLanguage)
{
    struct Case {
        int language;
        int id;
        const char* name;
    } cases[] = { { 1, 5, "Lu" }, { 2, 5, "Lv" }, { 3, 5, "Ryo" }, { 7, 5, "Ryo" }, { 2, 1, "MyArmy" },
        { 3, 1, "MyArmy" } };
    startModel();
    shQbEvn.setStringForKey("ARMY_NAME", "MyArmy");
    for (const Case& c : cases) {
        // The trace joins both numbers, so 205 means language 2 with id 5.
        SCOPED_TRACE(c.language * 100 + c.id);
        QbFunc::setGInt(IntSlot::Language, c.language);
        auto role = newRole();
        ASSERT_EQ(role->readSaveDataFromString200(
                      roleText({ { "m_nID", c.id }, { "m_nOldID", 7 } }, "2013-01-02", "3-4")),
            0);
        EXPECT_EQ(role->getName(), c.name);
        EXPECT_EQ(role->getRegDate(), "2013-01-02");
        EXPECT_EQ(role->getSkillList(), "3-4");
    }
}

TEST_F(RoleRecordTest, RoleTypeOutsideTheTableOrNegativeGivesAnEmptyName)
{
    startModel();
    for (int oldId : { -1, -2147483647, 8, 100000 }) {
        SCOPED_TRACE(oldId);
        auto role = newRole();
        ASSERT_EQ(role->readSaveDataFromString200(roleText({ { "m_nID", 3 }, { "m_nOldID", oldId } })), 0);
        EXPECT_EQ(role->getName(), "");
        // Only the name lookup refuses the type; the stored number stays as it was read.
        EXPECT_EQ(role->getValueByName("m_nOldID"), oldId);
    }
}

// The reader needs at least 124 numbers. With fewer it returns -1 and must leave the record whole,
// so the test first fills level, name, date and skills and looks for each of them after every
// refused text.
TEST(RoleRecordTextTest, ShortTextIsRefusedAndChangesNothing)
{
    auto role = newRole();
    ASSERT_EQ(role->readSaveDataFromString200(roleText({ { "m_nLevel", 9 } }, "old-date", "old-skills")), 0);
    role->setName("Kept");
    std::string full = roleText({ { "m_nLevel", 50 } });
    // 123 numbers: cut the text after the 123rd "_".
    std::size_t cut = 0;
    // Each pass moves cut to just behind the next separator. After the loop, cut - 1 ends the text
    // at the 123rd number, and cut keeps the separator that follows it.
    for (int i = 0; i < 123; ++i)
        cut = full.find('_', cut) + 1;
    for (const std::string& text :
        { full.substr(0, cut - 1), full.substr(0, cut), std::string(), std::string("_") }) {
        SCOPED_TRACE(text.size());
        EXPECT_EQ(role->readSaveDataFromString200(text), -1);
        EXPECT_EQ(role->getValueByName("m_nLevel"), 9);
        EXPECT_EQ(role->getName(), "Kept");
        EXPECT_EQ(role->getRegDate(), "old-date");
        EXPECT_EQ(role->getSkillList(), "old-skills");
    }
}

TEST(RoleRecordTextTest, TextWithoutDateOrSkillListKeepsThePreviousOnes)
{
    auto role = newRole();
    ASSERT_EQ(role->readSaveDataFromString200(roleText({}, "date1", "skills1")), 0);
    std::string values = roleText({ { "m_nLevel", 3 } }, "", "");
    // Two empty texts leave only their two separators at the end, and removing these ends the text
    // at the last number.
    values.erase(values.size() - 2); // 124 numbers only
    ASSERT_EQ(role->readSaveDataFromString200(values), 0);
    EXPECT_EQ(role->getValueByName("m_nLevel"), 3);
    EXPECT_EQ(role->getRegDate(), "date1");
    EXPECT_EQ(role->getSkillList(), "skills1");
    // An empty skill list ends the text in "_": 125 items, the date read, the list kept.
    ASSERT_EQ(role->readSaveDataFromString200(roleText({}, "date2", "")), 0);
    EXPECT_EQ(role->getRegDate(), "date2");
    // An empty list in the text therefore cannot clear a list the record already has.
    EXPECT_EQ(role->getSkillList(), "skills1");
}

TEST(RoleRecordTextTest, SaveTextRoundTripsTheValues)
{
    auto fresh = newRole();
    std::string zeros = fresh->genSaveString();
    // These are 124 single zeros and 123 separators. HP and MP start at -1 and would add
    // characters, so the save text does not carry them.
    EXPECT_EQ(zeros.size(), 247u);
    EXPECT_EQ(itemCount(zeros, '_'), 124u);

    auto role = newRole();
    std::string server
        = roleText({ { "m_nID", 42 }, { "m_nLevel", -3 }, { "ro_pt120", 2147483647 }, { "m_nExp", 99 } },
            "2014", "1-2-3");
    ASSERT_EQ(role->readSaveDataFromString200(server), 0);
    std::string saved = role->genSaveString();
    EXPECT_EQ(itemCount(saved, '_'), 124u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check.
    EXPECT_EQ(server.rfind(saved, 0), 0u) << "the save text is the server text without its two texts";
    auto back = newRole();
    ASSERT_EQ(back->readSaveDataFromString200(saved), 0);
    EXPECT_EQ(back->genSaveString(), saved);
    EXPECT_EQ(back->getValueByName("ro_pt120"), 2147483647);
}

TEST(RoleRecordTextTest, NumbersReadLikeAtoiAndExtraItemsAreIgnored)
{
    auto role = newRole();
    std::string text = roleText({}) + "_extra_items";
    // The three nested searches find the third separator, and the rest of the text is kept from
    // there on. The first three numbers are thus replaced while all later ones keep their places.
    std::string withJunk
        = " 12x_-5_abc" + text.substr(text.find('_', text.find('_', text.find('_') + 1) + 1));
    ASSERT_EQ(role->readSaveDataFromString200(withJunk), 0);
    // As with atoi, leading blanks are skipped and reading stops at the first character that is no
    // digit. Text without a number gives 0.
    EXPECT_EQ(role->getValueByNo(0), 12);
    EXPECT_EQ(role->getValueByNo(1), -5);
    EXPECT_EQ(role->getValueByNo(2), 0);
    EXPECT_EQ(role->getSkillList(), "1-2");
}

TEST(RoleRecordTextTest, NamesMatchInAnyCaseAndUnknownNamesAreHarmless)
{
    auto role = newRole();
    EXPECT_EQ(role->setValueByName("m_nLevel", 7), 7);
    EXPECT_EQ(role->getValueByName("M_NLEVEL"), 7);
    EXPECT_EQ(role->plusValueByName("m_nlevel", 3), 10);
    EXPECT_EQ(role->plusExp(5), 5);
    EXPECT_EQ(role->plusValueByNo(24, 2147483647), 2147483647) << "additions saturate";
    // The same -1 can also be a stored value, so it does not prove that a name is unknown.
    EXPECT_EQ(role->getValueByName("no_such_name"), -1);
    EXPECT_EQ(role->plusValueByName("no_such_name", 1), -1);
    // Positions run from 0 to 123, so 124 is the first one past the end.
    EXPECT_EQ(role->plusValueByNo(124, 1), -1);
    EXPECT_EQ(role->plusValueByNo(-1, 1), -1);
    std::string before = role->genSaveString();
    role->setValueByName("m_nLevelX", 9);
    EXPECT_EQ(role->genSaveString(), before);
}

TEST(RoleRecordTextTest, AbilitySumAndAbilityTexts)
{
    auto fresh = newRole();
    EXPECT_EQ(fresh->getAblitySumString(), "0_0_0_0_0_0_0_0_0_0_0");

    auto role = newRole();
    // With 1 in each value, a sum equals the number of fields in its group. A field missing from a
    // group or counted twice changes the result.
    for (int i = 0; i < QbRoleData::kValueCount; ++i)
        role->plusValueByNo(i, 1);
    role->setValueByName("m_nID", 8);
    role->setValueByName("m_nFightNo", 2);
    role->setValueByName("m_nLevel", 30);
    role->setValueByName("m_nExp", 500);
    role->setValueByName("m_nMingSheng", 60);
    // Nine abilities, twelve techniques, six counters, twenty skills, nine talents, twelve slots.
    EXPECT_EQ(role->getAblitySumString(), "8_2_30_500_60_9_12_6_20_9_12");
    int exp, fame, level, abilities, waza, single, skills, talents, equipment;
    // The order differs from the text: experience and fame come before the level, and id and fight
    // number are left out.
    role->getAblitySumString(exp, fame, level, abilities, waza, single, skills, talents, equipment);
    EXPECT_EQ(std::vector<int>({ exp, fame, level, abilities, waza, single, skills, talents, equipment }),
        std::vector<int>({ 500, 60, 30, 9, 12, 6, 20, 9, 12 }));

    std::string ability = role->genAblityString();
    FieldList items(ability, '_');
    ASSERT_EQ(items.size(), 72u);
    // This text begins with the fight number and has no id in front.
    EXPECT_EQ(items.number(0), 2);
    EXPECT_EQ(items.number(1), 30);
    EXPECT_EQ(items.number(16), 500);
    EXPECT_EQ(items.number(17), 60);
}

// The record holds two fight numbers: mode 1 reads and sets the one being edited, and the other
// modes used here the stored one. syncFightNo(0) copies stored to edited, and syncFightNo(1)
// copies back. Here 3 is copied out, edited to 5 and copied back. Mode 7 then sets only the stored
// number to 4.
TEST(RoleRecordTextTest, EditingFightNumberIsCopiedByMode)
{
    auto role = newRole();
    role->setValueByName("m_nFightNo", 3);
    role->syncFightNo(0);
    EXPECT_EQ(role->getFightNo(1), 3);
    role->setFightNo(5, 1);
    EXPECT_EQ(role->getFightNo(0), 3);
    role->syncFightNo(1);
    EXPECT_EQ(role->getValueByName("m_nFightNo"), 5);
    role->setFightNo(4, 7);
    EXPECT_EQ(role->getFightNo(0), 4);
    EXPECT_EQ(role->getFightNo(1), 5);
}

TEST(RoleRecordTextTest, HpAndMpStartUnknownAndRefreshToTheirMaxima)
{
    auto role = newRole();
    EXPECT_EQ(role->m_nHp, -1);
    EXPECT_EQ(role->m_nMaxMp, -1);
    role->m_nMaxHp = 300;
    role->m_nMaxMp = 40;
    // HP 0 is a known value, a fallen role, and differs from the unknown -1. The refresh fills it
    // as well.
    role->m_nHp = 0;
    role->refreshMpHp();
    EXPECT_EQ(role->m_nHp, 300);
    EXPECT_EQ(role->m_nMp, 40);
    EXPECT_TRUE(role->init());
    EXPECT_EQ(role->m_nHp, -1);
    EXPECT_EQ(role->genSaveString(), newRole()->genSaveString());
    EXPECT_EQ(role->saveRoleData(), 0);
}

// The 54 items are the id, the gains 1 to 52 and the end mark "e".
TEST(RoleGainsTest, ReportTextIsEmptyUntilAGainThenFiftyFourItemsEndingInE)
{
    auto gains = makeRecord<QbRDataPlus>();
    gains->setIDInDB(7);
    EXPECT_EQ(gains->genSaveString(), "");
    gains->plusGain(1, 1);
    gains->plusGain(2, 120);
    std::string text = gains->genSaveString();
    FieldList items(text, '_');
    ASSERT_EQ(items.size(), 54u);
    EXPECT_EQ(text.rfind("7_1_120_0_", 0), 0u);
    EXPECT_EQ(items.text(53), "e");
    // Positions 0 and 53 are the places of the id and the end mark, so gains there are refused
    // with 0.
    EXPECT_EQ(gains->plusGain(0, 5), 0);
    EXPECT_EQ(gains->plusGain(53, 5), 0);
    EXPECT_EQ(gains->getGain(52), 0);
    // Gains may be negative, and the text carries the sign.
    gains->plusGain(52, -4);
    EXPECT_EQ(FieldList(gains->genSaveString(), '_').number(52), -4);
    // A reset drops the id too, so it has to be set again before the next report.
    EXPECT_TRUE(gains->init());
    EXPECT_EQ(gains->getIDInDB(), 0);
    EXPECT_EQ(gains->genSaveString(), "");
}

} // namespace
