// The numbered global slots: numbers outside the ranges never fault.
#include "core/QbFunc.h"

#include <gtest/gtest.h>

TEST(QbFuncSlots, NumbersOutsideTheRangeReadEmptyAndAreDropped)
{
    QbFunc::initGInt();
    QbFunc::initGString();
    for (int i : { -1, 0, 79, 80, 1000, -1000 }) {
        SCOPED_TRACE(i);
        QbFunc::setGInt(i, 5);
        QbFunc::setGString(i, "x");
    }
    EXPECT_EQ(QbFunc::getGInt(0), 5);
    EXPECT_EQ(QbFunc::getGInt(79), 5);
    EXPECT_EQ(QbFunc::getGInt(80), 0);
    EXPECT_EQ(QbFunc::getGInt(-1), 0);
    EXPECT_EQ(QbFunc::getGString(0), "x");
    EXPECT_EQ(QbFunc::getGString(74), "");
    EXPECT_EQ(QbFunc::getGString(75), "");
    EXPECT_EQ(QbFunc::getGString(-1), "");
    // Writes outside did not land in a neighbour either.
    QbFunc::setGString(74, "last");
    QbFunc::setGString(75, "beyond");
    EXPECT_EQ(QbFunc::getGString(74), "last");
    EXPECT_EQ(QbFunc::getGInt(1), 0);
    QbFunc::initGInt();
    QbFunc::initGString();
    EXPECT_EQ(QbFunc::getGInt(79), 0);
    EXPECT_EQ(QbFunc::getGString(0), "");
}
