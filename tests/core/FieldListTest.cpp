// The bounded reader never reads past a text's end and reads numbers like atoi.
#include "core/FieldList.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

TEST(FieldListTest, KeepsEmptyItemsAndGivesFallbackPastTheEnd)
{
    FieldList fields("0^12^^e", '^');
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields.number(1), 12);
    EXPECT_EQ(fields.text(2), "");
    EXPECT_EQ(fields.text(3), "e");
    EXPECT_EQ(fields.text(4, "none"), "none");
    EXPECT_EQ(fields.number(99, -1), -1);
    EXPECT_EQ(FieldList("", '_').size(), 0u);
    EXPECT_EQ(FieldList("a_", '_').size(), 2u);
}

TEST(FieldListTest, NumbersReadLikeAtoiAndClampInsteadOfOverflowing)
{
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"42", 42}, {" -7", -7}, {"+3", 3}, {"12x", 12}, {"x", 0}, {"", 0},
        {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
        {"999999999999999999999999", INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FieldList::toInt(c.text), c.expected);
    }
    EXPECT_EQ(FieldList::toLongLong("-9223372036854775808"), LLONG_MIN);
}

} // namespace
