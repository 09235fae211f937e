// Role import routing, export texts, sorts, settings import, writable-path files and random codes.
#include "ModelFixture.h"
#include "core/FieldList.h"
#include "core/QbFunc.h"
#include "model/QbFuncRecords.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

using modeltest::joined;
using modeltest::roleText;

namespace {

// Builds one role as the import reads it: kValueCount numbers, zero unless named here, each
// followed by "_", then a date text and "_1-2". For id 77 the tail is "date77_1-2". The index from
// indexOfValue is used unchecked, so a name in `more` has to be one QbRoleData knows; a name given
// twice keeps its last value.
std::string role(
    int id, int flag, int fightNo = 0, std::initializer_list<std::pair<const char*, int>> more = {})
{
    std::vector<std::pair<const char*, int>> values
        = { { "m_nID", id }, { "m_nFightFlag", flag }, { "m_nFightNo", fightNo } };
    values.insert(values.end(), more.begin(), more.end());
    std::vector<int> numbers(QbRoleData::kValueCount, 0);
    for (const auto& [name, value] : values)
        numbers[static_cast<std::size_t>(QbRoleData::indexOfValue(name))] = value;
    std::string text;
    for (int number : numbers)
        text += std::to_string(number) + "_";
    return text + "date" + std::to_string(id) + "_1-2";
}

// Keeps the list's order, so comparing the result checks the sorting as well as which roles are
// present.
std::vector<int> ids(const RoleArray& list)
{
    std::vector<int> out;
    for (const auto& record : list)
        out.push_back(record->getValueByName("m_nID"));
    return out;
}

// Sums the ten single lists and both 68-part arrays. A total of 1 after importing one role
// therefore shows that it reached one list and no second one; a record held by two lists counts
// twice.
std::size_t totalListed()
{
    std::size_t total = 0;
    for (const RoleArray* list :
        { &G_aRoleData, &G_aRoleDataDef, &G_aRoleDataDbYobi, &G_aRoleDataYobi, &G_aRoleDataLy,
            &G_aRoleDataShang, &G_aRoleDataNong, &G_aRoleDataTec, &G_aRoleDataTemp, &G_aRoleDataCityDef })
        total += list->size();
    for (const auto& list : G_aRoleData68Att)
        total += list.size();
    for (const auto& list : G_aRoleData68Def)
        total += list.size();
    return total;
}

class RoleArraysTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        startModel();
    }
};

// City flags are offsets into the 68-part arrays: 1001 to 1068 give G_aRoleData68Att[flag - 1001]
// and 101 to 168 give G_aRoleData68Def[flag - 101], so 1005 and 105 both land at index 4. The
// neighbours 100, 169, 1000 and 1069 guard the ends of the ranges.
TEST_F(RoleArraysTest, ImportRoutesEachRoleByItsFightFlag)
{
    struct Case {
        int flag;
        const RoleArray* list;
    } cases[] = {
        { 1, &G_aRoleData },
        { 2, &G_aRoleDataDef },
        { 0, &G_aRoleDataDbYobi },
        { 9, &G_aRoleDataLy },
        { 3, &G_aRoleDataShang },
        { 4, &G_aRoleDataNong },
        { 5, &G_aRoleDataTec },
        { 1001, &G_aRoleData68Att[0] },
        { 1068, &G_aRoleData68Att[67] },
        { 1005, &G_aRoleData68Att[4] },
        { 101, &G_aRoleData68Def[0] },
        { 105, &G_aRoleData68Def[4] },
        { 168, &G_aRoleData68Def[67] },
        { 7, nullptr },
        { 6, nullptr },
        { 100, nullptr },
        { 169, nullptr },
        { 1000, nullptr },
        { 1069, nullptr },
        { -1, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        // A flag without a list still returns 1: the role is dropped, which is not the same as a
        // refused text. Each call also empties the lists first, so the total below never carries
        // over from the case before.
        EXPECT_EQ(QbFunc::recoveryRoleData(role(77, c.flag).c_str()), 1);
        EXPECT_EQ(totalListed(), c.list ? 1u : 0u);
        if (c.list) {
            EXPECT_EQ(ids(*c.list), std::vector<int>({ 77 }));
        }
    }
    EXPECT_TRUE(G_aRoleDataYobi.empty()) << "flag 0 is the reserve, not the reserve screen's list";
}

TEST_F(RoleArraysTest, FullImportEmptiesEveryListAndSortsByFightNumber)
{
    // No fight flag in the routing test leads to these three lists, so they are filled by hand to
    // show that a full import clears them too.
    G_aRoleDataYobi.push_back(makeRecord<QbRoleData>());
    G_aRoleDataTemp.push_back(makeRecord<QbRoleData>());
    G_aRoleDataCityDef.push_back(makeRecord<QbRoleData>());
    // An empty text is a valid import of no roles: it returns 1 and still empties everything.
    EXPECT_EQ(QbFunc::recoveryRoleData(""), 1);
    EXPECT_EQ(totalListed(), 0u);

    // Four roles a list with fight numbers 3, 1, 3, 2: the sorted lists end 1, 2, 3, 3
    // with the two 3s in text order; the others keep the text's order.
    struct Case {
        int flag;
        const RoleArray* list;
        bool sorted;
    } cases[] = { { 1, &G_aRoleData, true }, { 2, &G_aRoleDataDef, true }, { 3, &G_aRoleDataShang, true },
        { 4, &G_aRoleDataNong, true }, { 101, &G_aRoleData68Def[0], true },
        { 168, &G_aRoleData68Def[67], true }, { 1003, &G_aRoleData68Att[2], true },
        { 0, &G_aRoleDataDbYobi, false }, { 5, &G_aRoleDataTec, false }, { 9, &G_aRoleDataLy, false } };
    std::vector<std::string> pieces;
    // Ids run on through all the cases, so the ten lists hold 1 to 4, 5 to 8 and so on up to 40,
    // and a role in the wrong list shows by its id.
    int id = 0;
    for (const Case& c : cases) {
        for (int fightNo : { 3, 1, 3, 2 })
            pieces.push_back(role(++id, c.flag, fightNo));
    }
    // All forty roles go in with one call, because a second full import would empty the lists
    // filled by the first.
    EXPECT_EQ(QbFunc::recoveryRoleData(joined(pieces, '#').c_str()), 1);
    int first = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        EXPECT_EQ(ids(*c.list),
            c.sorted ? std::vector<int>({ first + 1, first + 3, first, first + 2 })
                     : std::vector<int>({ first, first + 1, first + 2, first + 3 }));
        first += 4;
    }
}

TEST_F(RoleArraysTest, RefusedRoleTextIsSkippedAndReported)
{
    // The middle piece has only three numbers and is refused, while the roles on both sides of it
    // are still stored.
    std::string text = joined({ role(1, 1, 1), "1_2_3", role(3, 1, 2) }, '#');
    EXPECT_EQ(QbFunc::recoveryRoleData(text.c_str()), 0);
    EXPECT_EQ(ids(G_aRoleData), std::vector<int>({ 1, 3 }));
    // Returns 3 although only two roles were added, so the result must not be read as the number
    // stored. A sort would have given 1, 1, 3, 3 instead of 1, 3, 1, 3.
    EXPECT_EQ(QbFunc::plusRoleData(text.c_str()), 3);
    EXPECT_EQ(ids(G_aRoleData), std::vector<int>({ 1, 3, 1, 3 }))
        << "an append import neither empties nor sorts";
    // The '#' at the end does not count as another, empty role.
    EXPECT_EQ(QbFunc::plusRoleData((role(9, 2) + "#").c_str()), 1);
    EXPECT_EQ(ids(G_aRoleDataDef), std::vector<int>({ 9 }));
    // Empty and null texts add nothing and return 0, unlike the full import, which answers 1 to an
    // empty text.
    EXPECT_EQ(QbFunc::plusRoleData(""), 0);
    EXPECT_EQ(QbFunc::plusRoleData(nullptr), 0);
}

TEST_F(RoleArraysTest, RecordsHeldElsewhereOutliveAFullImport)
{
    ASSERT_EQ(QbFunc::recoveryRoleData(role(1, 1, 1).c_str()), 1);
    platform::RefPtr<QbRoleData> held = G_aRoleData[0];
    G_aRoleDataTemp.push_back(held);
    // Three owners: G_aRoleData, G_aRoleDataTemp and the local pointer. The next import releases
    // the first two, and the local one alone must keep the record readable.
    EXPECT_EQ(held->getReferenceCount(), 3u);
    ASSERT_EQ(QbFunc::recoveryRoleData(role(2, 1, 1).c_str()), 1);
    EXPECT_EQ(held->getReferenceCount(), 1u) << "both arrays released it";
    EXPECT_EQ(held->getValueByName("m_nID"), 1);
}

// Only G_aRoleData is exported: role 3 has flag 2, goes to G_aRoleDataDef and is missing from both
// texts.
TEST_F(RoleArraysTest, ExportTextsJoinTheFightTeamInOrder)
{
    EXPECT_EQ(QbFunc::getAllRoleDataTxt(), "");
    EXPECT_EQ(QbFunc::getAllAblitySumString(), "");
    ASSERT_EQ(
        QbFunc::recoveryRoleData(joined({ role(1, 1, 1), role(2, 1, 2), role(3, 2, 1) }, '#').c_str()), 1);
    std::string all = QbFunc::getAllRoleDataTxt();
    FieldList pieces(all, '#');
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces.text(0), G_aRoleData[0]->genSaveString());
    // The argument is a position in the list, not a role id: 1 names the second role. Positions
    // outside the list, 2 and -1 here, give an empty text.
    EXPECT_EQ(pieces.text(1), QbFunc::getRoleDataTxt(1));
    EXPECT_EQ(QbFunc::getRoleDataTxt(2), "");
    EXPECT_EQ(QbFunc::getRoleDataTxt(-1), "");
    // Eleven numbers for each role, in list order; the values that role() leaves at zero make up
    // the rest of each piece.
    EXPECT_EQ(QbFunc::getAllAblitySumString(), "1_1_0_0_0_0_0_0_0_0_0#2_2_0_0_0_0_0_0_0_0_0");
    // Exported texts import again.
    ASSERT_EQ(QbFunc::recoveryRoleData(all.c_str()), 1);
    EXPECT_EQ(QbFunc::getAllRoleDataTxt(), all);
}

// These codes are not quite the import's flags: 0 means G_aRoleDataYobi here but G_aRoleDataDbYobi
// in an import, and -2 reaches G_aRoleDataTemp. Codes 5 and 9 do sort, although an import leaves
// those two lists in text order.
TEST_F(RoleArraysTest, SortByListCode)
{
    struct Case {
        int code;
        RoleArray* list;
    } cases[] = { { -2, &G_aRoleDataTemp }, { 0, &G_aRoleDataYobi }, { 1, &G_aRoleData },
        { 2, &G_aRoleDataDef }, { 3, &G_aRoleDataShang }, { 4, &G_aRoleDataNong }, { 5, &G_aRoleDataTec },
        { 9, &G_aRoleDataLy }, { 6, nullptr }, { -1, nullptr }, { 1001, nullptr } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Codes without a list are tried against G_aRoleDataDbYobi, which has to keep its order
        // even though the call returns 1.
        RoleArray& list = c.list ? *c.list : G_aRoleDataDbYobi;
        list.clear();
        int id = 0;
        for (int fightNo : { 3, 1, 3, 2 }) {
            auto record = makeRecord<QbRoleData>();
            record->setValueByName("m_nID", ++id);
            record->setValueByName("m_nFightNo", fightNo);
            list.push_back(record);
        }
        EXPECT_EQ(QbFunc::sortRoleData(c.code), 1);
        EXPECT_EQ(ids(list), c.list ? std::vector<int>({ 2, 4, 1, 3 }) : std::vector<int>({ 1, 2, 3, 4 }))
            << "ties keep their order";
        list.clear();
    }
}

TEST_F(RoleArraysTest, ReserveSortsByEveryKeyBothWaysAndKeepsTies)
{
    // Kind 0 sorts by the registration date, which is no named value, hence the null entry and the
    // inner loop that starts at 1.
    const char* keys[] = { nullptr, "m_nLevel", "m_nAttack", "m_nFarAttack", "m_nCeAttack", "m_nDefence",
        "m_nFarDefence", "m_nCeDefence", "m_nSpeed", "m_nLucky", "m_nExp", "m_nMingSheng" };
    // Both tables rank the records alike, so one expected order serves every kind: ascending -4,
    // 2, 2, 5, 9 is records 4, 1, 3, 0, 2. Among the dates "2013" comes first, being a prefix of
    // the others.
    const int keyValues[] = { 5, 2, 9, 2, -4 };
    const char* dates[] = { "2013-05", "2013-02", "2013-09", "2013-02", "2013" };
    for (int kind = 0; kind < 12; ++kind) {
        for (bool descending : { false, true }) {
            SCOPED_TRACE(kind * 10 + descending);
            G_aRoleDataYobi.clear();
            for (int i = 0; i < 5; ++i) {
                auto record = makeRecord<QbRoleData>();
                record->setValueByName("m_nID", i);
                record->setRegDate(dates[i]);
                // Every other key holds a contrary order, so only the chosen key decides.
                for (int k = 1; k < 12; ++k)
                    record->setValueByName(keys[k], k == kind ? keyValues[i] : 100 - i);
                G_aRoleDataYobi.push_back(record);
            }
            EXPECT_EQ(QbFunc::sortYobiRoleData(kind, descending), 1);
            // Records 1 and 3 tie and stay in that order both ways, so descending is not ascending
            // reversed, which would give 2, 0, 3, 1, 4.
            std::vector<int> expected
                = descending ? std::vector<int>({ 2, 0, 1, 3, 4 }) : std::vector<int>({ 4, 1, 3, 0, 2 });
            EXPECT_EQ(ids(G_aRoleDataYobi), expected);
        }
    }
    // Unknown kinds return 1 and leave the list as the last pass, kind 11 descending, put it.
    for (int kind : { 12, -1 }) {
        EXPECT_EQ(QbFunc::sortYobiRoleData(kind, false), 1);
        EXPECT_EQ(ids(G_aRoleDataYobi), std::vector<int>({ 2, 0, 1, 3, 4 }));
    }
}

TEST_F(RoleArraysTest, SettingsImportReplacesTheStoreOrRefusesAShortText)
{
    shQbEvn.setStringForKey("ARMY_NAME", "Old");
    std::string saved = QbFunc::getVirDataTxt();
    shQbEvn.setStringForKey("ARMY_NAME", "New");
    std::string changed = QbFunc::getVirDataTxt();
    // Puts the old name back, so that "New" can reach the store only through the import below.
    shQbEvn.setStringForKey("ARMY_NAME", "Old");
    // A refused text must change nothing: the name stays and no save file is reported.
    EXPECT_EQ(QbFunc::recoveryVirData("200#Short#END"), 0);
    EXPECT_EQ(shQbEvn.getStringForKey("ARMY_NAME"), "Old");
    EXPECT_FALSE(QbFunc::isHaveSaveFile());
    EXPECT_EQ(QbFunc::recoveryVirData(changed.c_str()), 1);
    EXPECT_EQ(shQbEvn.getStringForKey("ARMY_NAME"), "New");
    EXPECT_TRUE(QbFunc::isHaveSaveFile());
    EXPECT_FALSE(QbFunc::getStringForKey("QB_LINE_FIX").empty());
    EXPECT_NE(saved, changed);
}

TEST_F(RoleArraysTest, WritablePathFilesTakePlainNamesOnly)
{
    // The result is 0 for a good name and for a refused one alike, so only reading the file back
    // tells them apart.
    EXPECT_EQ(QbFunc::saveFileQb("notes.txt", "abc"), 0);
    EXPECT_EQ(QbFunc::getFileQb("notes.txt"), "abc");
    EXPECT_EQ(QbFunc::getFileQb("absent.txt"), "");
    {
        std::ofstream out(m_root / "data" / "zero.bin", std::ios::binary);
        // The length is passed because the text has a zero byte inside; reading stops at that byte
        // and returns two of the five.
        out.write("ab\0cd", 5);
    }
    EXPECT_EQ(QbFunc::getFileQb("zero.bin"), "ab");
    for (const char* name : { "../escape.txt", "sub/notes.txt", "a\\b", "..", "", "/tmp/abs.txt" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(QbFunc::saveFileQb(name, "x"), 0);
        EXPECT_EQ(QbFunc::getFileQb(name), "");
    }
    // From the data folder "../escape.txt" would land here, one level up.
    EXPECT_FALSE(std::filesystem::exists(m_root / "escape.txt"));
    EXPECT_EQ(QbFunc::getFileQb(nullptr), "");
}

TEST(RandomCodeTest, CodesUseTheAlphabetAndAtMostThirtyTwoCharacters)
{
    std::srand(7);
    // Lengths of zero or less draw nothing from the generator; otherwise the code below would not
    // match the one drawn right after the second seeding.
    EXPECT_EQ(QbFunc::getRandomCode(0), "");
    EXPECT_EQ(QbFunc::getRandomCode(-3), "");
    std::string code = QbFunc::getRandomCode(6);
    ASSERT_EQ(code.size(), 6u);
    EXPECT_EQ(code.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"), std::string::npos);
    EXPECT_EQ(QbFunc::getRandomCode(100).size(), 32u);
    std::srand(7);
    EXPECT_EQ(QbFunc::getRandomCode(6), code) << "drawn from the seeded C generator";
}

} // namespace
