// The city actions' prices, drawn amounts and checked server texts, by table.
#include "home/CityPrices.h"

#include "home/CityReplies.h"
#include "model/GlobalArrays.h"
#include "model/QbTeam.h"

#include <gtest/gtest.h>

using CityPrices::Cost;

// In the city war, thief and teleport rows points2 is three quarters of points1 with the fraction
// dropped: level 3 x 100 x 7 heads = 2100 gives 1575, and 3 gives 2.25, so 2.
TEST(CityPricesTest, EveryPriceOfTheCityActions)
{
    struct Case {
        const char* name;
        Cost cost;
        Cost expected;
    };
    // value() takes the price out of the optional result, which is empty for kinds 0 and 4, so the
    // rows use kinds 1 to 3. Their factors are 1.5, 1.2 and 1: kind 2 with 7 heads x 100 gives
    // 840.
    const auto teleport
        = [](int kind, int heads, int base) { return CityPrices::teleport(kind, heads, base).value(); };
    // The single-number prices, payTip and camp, are wrapped in a Cost with 0 so that one loop can
    // check them. For buildingFix the kind decides which currency is charged, and abroad costs
    // five times the price at home.
    const Case cases[] = {
        { "city war level 3, base 100, 7 heads", CityPrices::cityWar(3, 100, 7), { 2100, 1575 } },
        { "city war cost 2 cut toward zero", CityPrices::cityWar(1, 1, 3), { 3, 2 } },
        { "thief base 100, 7 heads", CityPrices::thiefHunt(100, 7), { 1400, 1050 } },
        { "teleport kind 1", teleport(1, 10, 100), { 1500, 1125 } },
        { "teleport kind 2", teleport(2, 7, 100), { 840, 630 } },
        { "teleport kind 3", teleport(3, 10, 100), { 1000, 750 } },
        // The single-precision product loses the last unit above 2^24, as the server expects.
        { "teleport product beyond float precision", teleport(3, 16777217, 1), { 16777216, 12582912 } },
        { "pay tip 12 roles", { CityPrices::payTip(12), 0 }, { 24000, 0 } },
        { "camp 100 per head, 12 heads", { CityPrices::camp(100, 12), 0 }, { 1200, 0 } },
        { "fix kind 1 at home", CityPrices::buildingFix(1, true).cost, { 0, 10000 } },
        { "fix kind 1 abroad", CityPrices::buildingFix(1, false).cost, { 0, 50000 } },
        { "fix kind 11 at home", CityPrices::buildingFix(11, true).cost, { 0, 200000 } },
        { "fix kind 11 abroad", CityPrices::buildingFix(11, false).cost, { 0, 1000000 } },
        { "fix kind 4 at home", CityPrices::buildingFix(4, true).cost, { 10000, 0 } },
        { "fix kind 4 abroad", CityPrices::buildingFix(4, false).cost, { 50000, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.cost.points1, c.expected.points1);
        EXPECT_EQ(c.cost.points2, c.expected.points2);
    }
    EXPECT_FALSE(CityPrices::teleport(0, 10, 100));
    EXPECT_FALSE(CityPrices::teleport(4, 10, 100));
    EXPECT_EQ(CityPrices::buildingFix(1, false).offerRow, 1011);
    EXPECT_EQ(CityPrices::buildingFix(7, true).offerRow, 1185);

    // The army level-up: (L + 1)^2 x factor, none from level 9.
    const std::pair<int, long long> levels[] = { { 1, 4000 }, { 3, 16000 }, { 4, 50000 }, { 5, 72000 },
        { 6, 147000 }, { 7, 320000 }, { 8, 729000 } };
    // The factor grows with the level: 4 x 1000 at level 1, 25 x 2000 at level 4, 49 x 3000 at
    // level 6, 81 x 9000 at level 8.
    for (const auto& [level, price] : levels)
        EXPECT_EQ(CityPrices::armyLevelUp(level), price) << level;
    EXPECT_FALSE(CityPrices::armyLevelUp(9));

    // A balance equal to the price is enough; one short in either is not.
    EXPECT_TRUE(CityPrices::affordable({ 1400, 1050 }, 1400, 1050));
    EXPECT_FALSE(CityPrices::affordable({ 1400, 1050 }, 1400, 1049));
    // A surplus in one currency does not make up for a shortage in the other.
    EXPECT_FALSE(CityPrices::affordable({ 1400, 1050 }, 1399, 5000));
}

TEST(CityPricesTest, PickedMoneyByTeleportKindAndMark)
{
    struct Case {
        int kind;
        int which;
        int draw;
        int amount;
    };
    // The amount is base + draw % spread + bonus, where mark 0 adds 15 and mark 1 adds 20. For
    // kind 1 and mark 1, draw 20 gives 30 + 20 + 20 = 70, while draw 21 wraps to 0 and gives 50.
    const Case cases[] = {
        { 1, 0, 0, 45 }, { 1, 1, 20, 70 }, { 1, 1, 21, 50 }, // spread 21, base 30
        { 2, 1, 0, 40 }, { 2, 1, 10, 50 }, { 2, 0, 11, 35 }, // spread 11, base 20
        { 5, 0, 19, 35 }, { 0, 1, 0, 21 }, { 3, 2, 7, 8 }, // spread 20, base 1; no bonus for 2
    };
    for (const Case& c : cases)
        EXPECT_EQ(CityPrices::pickMoney(c.kind, c.which, c.draw), c.amount)
            << c.kind << " " << c.which << " " << c.draw;
    // From the seeded generator, kind 2 and mark 1 stay within 40 to 50.
    std::srand(11);
    // The sequence behind a seed differs between C libraries, so the bounds are checked and not
    // the values: 20 + 20 + a remainder of 0 to 10.
    for (int i = 0; i < 200; ++i) {
        const int amount = CityPrices::pickMoney(2, 1, std::rand());
        ASSERT_GE(amount, 40);
        ASSERT_LE(amount, 50);
    }
}

TEST(CityPricesTest, UpgradeCreditsReachOnlyTheNumberedArmyValues)
{
    // Keys and amounts pair up by position, and an empty key keeps its place: the blank after 5
    // uses up 20, so 30 gets 30. Dropping blanks first would shift the later amounts.
    const CityReplies::Credits read
        = CityReplies::readUpgradeCredits("5__30_31_ASS_05_7", "10_20_30_40_50_60");
    ASSERT_EQ(read.credits.size(), 2u);
    EXPECT_EQ(read.credits[0].key, "ARMY_P5");
    EXPECT_EQ(read.credits[0].amount, 10);
    EXPECT_EQ(read.credits[1].key, "ARMY_P30");
    EXPECT_EQ(read.credits[1].amount, 30);
    // "7" has no amount: pairs stop at the shorter list.
    EXPECT_EQ(read.skipped, (std::vector<std::string> { "", "31", "ASS", "05" }));
    // An accepted suffix is a plain number from 1 to 30; 31 and the zero-padded 05 were skipped
    // above. A refused one gives an empty key.
    EXPECT_EQ(CityReplies::armyKeyForSuffix("1"), "ARMY_P1");
    EXPECT_EQ(CityReplies::armyKeyForSuffix("0"), "");
    EXPECT_EQ(CityReplies::armyKeyForSuffix("-1"), "");
}

TEST(CityPricesTest, CampTemplateFilledOnlyWhenItsPlaceholdersFit)
{
    struct Case {
        const char* format;
        const char* shown;
    };
    // The template is filled when its placeholders are %d, %d, %s in that order, with %% allowed
    // as a literal percent sign. Otherwise the last argument is shown alone, since printf-style
    // formatting with a wrong type or a missing argument is undefined behaviour.
    const Case cases[] = {
        { "Pay %d and %d: %s", "Pay 1200 and 1200: ready" },
        { "100%% sure: %d/%d %s", "100% sure: 1200/1200 ready" },
        { "Pay %s and %d: %d", "ready" },
        { "Pay %d: %s", "ready" },
        { "Pay %d %d %s %s", "ready" },
        { "%n%d%d%s", "ready" },
        { "Pay %x %d %d %s", "ready" },
        { "%d %d %s %", "ready" },
        { "", "ready" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CityReplies::campOfferText(c.format, 1200, 1200, "ready"), c.shown) << c.format;
}

TEST(CityPricesTest, CampTeamsFromTheFieldsBetweenTheSixthAndTheLast)
{
    resetGlobalArrays();
    const std::string team = "105_1_0_Wolves_3_5_N_4_6_N";
    const FieldList fields("0^ok^1^2^3^x^Camp^" + team + "^" + team + "^short^" + team + "^e", '^');
    // Field 9 ("short") is skipped unread; the last field closes the reply.
    const RecordArray<QbTeam> teams = CityReplies::readCampTeams(fields);
    ASSERT_EQ(teams.size(), 3u);
    EXPECT_EQ(teams.front()->m_sName, "Wolves");
    // Here the team in field 7 is also the last field, so it counts as the closing one and is not
    // read.
    EXPECT_TRUE(CityReplies::readCampTeams(FieldList("0^ok^1^2^3^x^Camp^" + team, '^')).empty());
}
