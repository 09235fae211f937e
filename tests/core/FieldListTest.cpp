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

TEST(FieldListTest, DroppingTheEmptyLastItemKeepsTheInnerOnes)
{
    constexpr auto kDrop = FieldList::EmptyLast::Drop;
    EXPECT_EQ(FieldList("a_", '_', kDrop).items(), (std::vector<std::string> { "a" }));
    EXPECT_EQ(FieldList("_", '_', kDrop).items(), (std::vector<std::string> { "" }));
    EXPECT_EQ(FieldList("a__", '_', kDrop).items(), (std::vector<std::string> { "a", "" }));
    EXPECT_EQ(FieldList("_b", '_', kDrop).items(), (std::vector<std::string> { "", "b" }));
    EXPECT_TRUE(FieldList("", '_', kDrop).empty());
}

TEST(FieldListTest, NumbersReadLikeAtoiAndClampInsteadOfOverflowing)
{
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        { "42", 42 },
        { " -7", -7 },
        { "+3", 3 },
        { "12x", 12 },
        { "x", 0 },
        { "", 0 },
        { "99999999999", INT_MAX },
        { "-99999999999", INT_MIN },
        { "999999999999999999999999", INT_MAX },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FieldList::toInt(c.text), c.expected);
    }
    // The 64-bit limits and one past them, where the overflow check turns.
    struct LongCase {
        const char* text;
        long long expected;
    } longCases[] = {
        { "-9223372036854775808", LLONG_MIN },
        { "-9223372036854775809", LLONG_MIN },
        { "9223372036854775807", LLONG_MAX },
        { "9223372036854775808", LLONG_MAX },
        { "922337203685477580", 922337203685477580LL },
        { "-9223372036854775807", -LLONG_MAX },
        { "9223372036854775799", 9223372036854775799LL },
        { "92233720368547758070", LLONG_MAX },
    };
    for (const LongCase& c : longCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FieldList::toLongLong(c.text), c.expected);
    }
}

} // namespace
