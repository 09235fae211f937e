// Attack costs and the order in which an offer is refused.
#include "screens/AttackOffer.h"

#include "core/QbFunc.h"

#include <climits>
#include <gtest/gtest.h>

// Checks the price of an attack, how a price is handed over through integer slots, and which
// verdict an offer gets when several reasons to refuse it hold at once. The slots keep their
// values outside the test, so the hand-over is cleared at the end.
TEST(AttackOfferTest, CostIsBaseTimesMultiplierTimesHeadsAndThreeQuarters)
{
    struct Case {
        long long base, multiplier, heads, money, second;
    };
    // The last product is far beyond long long and stops at LLONG_MAX. Its three quarters are
    // taken by dividing first, as multiplying by 3 would overflow; the remainder 3 adds 3 * 3 / 4
    // = 2.
    const Case cases[] = {
        { 100, 1, 4, 400, 300 }, // levels 9 and 25: 1 + 3 heads
        { 100, 20, 3, 6000, 4500 }, // the city list at multiplier 20
        { 100, 1, 3, 300, 225 },
        { 100, 1, 0, 0, 0 },
        { 7, 1, 1, 7, 5 }, // 5.25 truncated
        { 2147483647, 2147483647, 2147483647, LLONG_MAX, LLONG_MAX / 4 * 3 + LLONG_MAX % 4 * 3 / 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.base << " x " << c.multiplier << " x " << c.heads);
        const AttackCost cost = attackCost(c.base, c.multiplier, c.heads);
        EXPECT_EQ(cost.money, c.money);
        EXPECT_EQ(cost.second, c.second);
    }
    // The slots take costs beyond int's range at its ends.
    attack_offer::handOver("7", "Rival", { LLONG_MAX, LLONG_MIN });
    EXPECT_EQ(QbFunc::getGInt(IntSlot::OpponentCostMoney), INT_MAX);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::OpponentCostSeconds), INT_MIN);
    attack_offer::clearHandOver(true);
}

TEST(AttackOfferTest, RefusalsComeInTheirOrder)
{
    // Every reason to refuse is set at once. Each step lifts only the one that just won, so the
    // next verdict shows what ranks below it.
    OfferFacts all;
    all.ownArmy = true;
    all.headCount = 0;
    all.isProtected = true;
    all.cost = { 400, 300 };
    all.money = 0;
    all.second = 0;
    all.diamondsShort = true;
    all.quizRequired = true;
    EXPECT_EQ(judgeOffer(all), OfferVerdict::OwnArmy);
    all.ownArmy = false;
    EXPECT_EQ(judgeOffer(all), OfferVerdict::NoTeam);
    all.headCount = 4;
    EXPECT_EQ(judgeOffer(all), OfferVerdict::Protected);
    all.isProtected = false;
    EXPECT_EQ(judgeOffer(all), OfferVerdict::TooPoor);

    struct Case {
        long long money, second;
        bool diamondsShort;
        OfferVerdict verdict;
    };
    // Having exactly the cost is enough, while one less of either currency is not. Missing
    // diamonds give the same verdict even when both amounts suffice.
    for (const Case c :
        { Case { 399, 300, false, OfferVerdict::TooPoor }, { 400, 299, false, OfferVerdict::TooPoor },
            { 400, 300, true, OfferVerdict::TooPoor }, { 400, 300, false, OfferVerdict::Quiz } }) {
        SCOPED_TRACE(::testing::Message() << c.money << " " << c.second << " " << c.diamondsShort);
        all.money = c.money;
        all.second = c.second;
        all.diamondsShort = c.diamondsShort;
        EXPECT_EQ(judgeOffer(all), c.verdict);
    }
    all.quizRequired = false;
    EXPECT_EQ(judgeOffer(all), OfferVerdict::Confirm);
}
