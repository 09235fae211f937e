// The server record-list loaders and the end-of-game clean-up.
#include "ModelFixture.h"
#include "core/QbFunc.h"
#include "model/QbFuncRecords.h"
#include "platform/Director.h"

#include <gtest/gtest.h>
#include <optional>

using modeltest::joined;

namespace {

// Feeds the list loaders texts of records joined by '#', with fields joined by '_', and checks the
// global arrays, the loaded markers and the return codes. The small builders make one valid record
// each, so a test can mix good pieces with broken ones. Equipment types must be loaded before
// owned items, because readEquD looks up each item's type in the array that readEquM filled.
std::string equType(int eqid)
{
    return std::to_string(eqid) + "_1_2_Type" + std::to_string(eqid) + "_pic_0";
}

// Eighteen fields: the item id, its type id, six more numbers and ten bonuses.
std::string equItem(int eaid, int eqid)
{
    return std::to_string(eaid) + "_" + std::to_string(eqid) + "_1_0_0_0_0_0_1_2_3_4_5_6_7_8_9_10";
}

// Forty fields, the number a city record needs.
std::string city(int id)
{
    std::vector<std::string> fields(40, "1");
    fields[0] = std::to_string(id);
    return joined(fields, '_');
}

std::string oreText(int id)
{
    return std::to_string(id) + "_Ore" + std::to_string(id) + "_c_p_1_2_0";
}

class ReadersTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        startModel();
    }
};

TEST_F(ReadersTest, ShortListsAreRefusedAndLeaveTheOldListAndMarker)
{
    // The owned-item loader has no marker slot, hence the optional.
    struct Case {
        int (*reader)(const char*);
        std::optional<IntSlot> slot;
        std::size_t (*size)();
    } cases[] = {
        { QbFunc::readEquM, IntSlot::EquipmentTypesLoaded, [] { return G_aEquDataM.size(); } },
        { QbFunc::readEquD, std::nullopt, [] { return G_aEquData.size(); } },
        { QbFunc::readCityM, IntSlot::CitiesLoaded, [] { return G_aCityData.size(); } },
        { QbFunc::readOreM, IntSlot::OreTypesLoaded, [] { return G_aOreDataM.size(); } },
    };
    // One record in each array makes it visible if a refused list clears it.
    ASSERT_EQ(QbFunc::readEquM(equType(1).c_str()), 0);
    ASSERT_EQ(QbFunc::readEquD(equItem(1, 1).c_str()), 0);
    ASSERT_EQ(QbFunc::readCityM(city(1).c_str()), 0);
    ASSERT_EQ(QbFunc::readOreM(oreText(1).c_str()), 0);
    for (const Case& c : cases) {
        // The successful loads above set the markers, so they are zeroed to show that a refusal
        // does not set them again.
        if (c.slot)
            QbFunc::setGInt(*c.slot, 0);
        // All three are under five bytes, the shortest text a loader accepts.
        for (const char* text : { "1234", "", "#" }) {
            SCOPED_TRACE(c.slot ? static_cast<int>(*c.slot) : -1);
            EXPECT_EQ(c.reader(text), -1);
            EXPECT_EQ(c.size(), 1u);
            if (c.slot) {
                EXPECT_EQ(QbFunc::getGInt(*c.slot), 0);
            }
        }
        EXPECT_EQ(c.reader(nullptr), -1);
    }
}

TEST_F(ReadersTest, ListsSkipShortAndRefusedPiecesAndSetTheirMarkers)
{
    // Five bytes pass the length check though every piece is empty: the load succeeds with no
    // records and still sets its marker.
    EXPECT_EQ(QbFunc::readCityM("#####"), 0);
    EXPECT_TRUE(G_aCityData.empty());
    EXPECT_EQ(QbFunc::getGInt(IntSlot::CitiesLoaded), 1);

    // The pieces fail in two ways: "a" and the empty one are too short, while "12345" and the
    // six-field one are long enough but lack fields. The second city therefore lands at index 1.
    std::string cities = joined({ city(1), "a", "", "12345", "1_2_3_4_5_6", city(2) }, '#');
    ASSERT_EQ(QbFunc::readCityM(cities.c_str()), 0);
    ASSERT_EQ(G_aCityData.size(), 2u);
    EXPECT_EQ(G_aCityData[1]->getIntValueByName("ct_id"), 2);

    std::string ores = joined({ oreText(0), "x", oreText(1), "bad_ore" }, '#');
    ASSERT_EQ(QbFunc::readOreM(ores.c_str()), 0);
    ASSERT_EQ(G_aOreDataM.size(), 2u);
    EXPECT_EQ(QbFunc::G_getOreName(1), "Ore1");
    EXPECT_EQ(QbFunc::getGInt(IntSlot::OreTypesLoaded), 1);
}

TEST_F(ReadersTest, ItemsLinkToTheirLoadedTypesOrAreDropped)
{
    // Type 10 gets index 0 and type 20 index 1; the three-field piece adds none.
    ASSERT_EQ(QbFunc::readEquM(joined({ equType(10), equType(20), "1_2_3" }, '#').c_str()), 0);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::EquipmentTypesLoaded), 1);
    ASSERT_EQ(G_aEquDataM.size(), 2u);
    // Type ids 0 and -10 are not usable and 30 was not loaded, so only items 1 and 4 stay, linked
    // to indexes 1 and 0.
    std::string items
        = joined({ equItem(1, 20), equItem(2, 0), equItem(3, 30), equItem(4, 10), equItem(5, -10) }, '#');
    ASSERT_EQ(QbFunc::readEquD(items.c_str()), 0);
    ASSERT_EQ(G_aEquData.size(), 2u);
    EXPECT_EQ(G_aEquData[0]->getValueByName("eaid"), 1);
    EXPECT_EQ(G_aEquData[0]->getEqIndex(), 1);
    EXPECT_EQ(G_aEquData[1]->getValueByName("eaid"), 4);
    EXPECT_EQ(G_aEquData[1]->getEqIndex(), 0);
}

TEST_F(ReadersTest, RebuildingReleasesTheOldRecordsButNotTheirHolders)
{
    ASSERT_EQ(QbFunc::readOreM(oreText(1).c_str()), 0);
    platform::RefPtr<QbOre> held = G_aOreDataM[0];
    ASSERT_EQ(QbFunc::readOreM(oreText(2).c_str()), 0);
    // A count of one means the array let go of its reference and only held keeps the old ore
    // alive.
    EXPECT_EQ(held->getReferenceCount(), 1u);
    EXPECT_EQ(held->getStringValueByName("or_name"), "Ore1");
    EXPECT_EQ(G_aOreDataM[0]->getStringValueByName("or_name"), "Ore2");
}

TEST_F(ReadersTest, RemoveGArrayEmptiesSlotsArraysAndTables)
{
    // Something is put into each slot and array first, since they start empty and would pass
    // unchanged.
    QbFunc::setGString(StringSlot::OpponentId, "x");
    QbFunc::setGString(StringSlot::QuizText, "y");
    ASSERT_EQ(QbFunc::readOreM(oreText(1).c_str()), 0);
    G_aRoleData68Att[3].push_back(makeRecord<QbRoleData>());
    G_aRoleDataDbYobi.push_back(makeRecord<QbRoleData>());
    G_aBossData.push_back(makeRecord<QbBossData>());
    G_aTeamData.push_back(makeRecord<QbTeam>());
    G_aCampData.push_back(makeRecord<QbCampData>());
    QbFunc::removeGArray();
    EXPECT_EQ(QbFunc::getGString(StringSlot::OpponentId), "");
    EXPECT_EQ(QbFunc::getGString(StringSlot::QuizText), "");
    EXPECT_TRUE(G_aOreDataM.empty());
    EXPECT_TRUE(G_aRoleData68Att[3].empty());
    EXPECT_TRUE(G_aRoleDataDbYobi.empty());
    EXPECT_TRUE(G_aBossData.empty());
    EXPECT_TRUE(G_aTeamData.empty());
    EXPECT_TRUE(G_aCampData.empty());
    // The data tables are released too, so nothing can be looked up in them after this call.
    EXPECT_EQ(QbFunc::getCsv(), nullptr);
}

TEST_F(ReadersTest, EndGameAsksTheDirectorToEnd)
{
    EXPECT_FALSE(platform::Director::getInstance()->isEnded());
    QbFunc::endGame();
    EXPECT_TRUE(platform::Director::getInstance()->isEnded());
}

} // namespace
