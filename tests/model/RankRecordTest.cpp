// The ranking entry's reader.
#include "model/GlobalArrays.h"
#include "model/QbRank.h"

#include <gtest/gtest.h>

// Reads ranking texts into fresh records and compares each field, then feeds refused texts to a
// filled record to show that a failed read returns -1 and keeps the old values. The last part
// checks the index limits of the number slots.
TEST(QbRankTest, ReadsNineFieldsAndRefusesFewer)
{
    struct Case {
        const char* text;
        int result;
        const char* id;
        const char* name;
        int pub[4];
        int pri[2];
        const char* comment;
    };
    // An empty name in the middle still counts as a field, and pieces after the ninth are ignored.
    // Numbers are read leniently: abc gives 0, 12x gives 12, and the leading blank in the fourth
    // number is skipped.
    const Case cases[] = {
        { "7_Kara_12_1_2_0_150_9_hello", 0, "7", "Kara", { 12, 1, 2, 0 }, { 150, 9 }, "hello" },
        { "7__12_1_2_0_150_9_hello", 0, "7", "", { 12, 1, 2, 0 }, { 150, 9 }, "hello" },
        { "7_Kara_12_1_2_0_150_9_hello_more_x", 0, "7", "Kara", { 12, 1, 2, 0 }, { 150, 9 }, "hello" },
        { "7_Kara_abc_12x_-3_ 4_0_0_c", 0, "7", "Kara", { 0, 12, -3, 4 }, { 0, 0 }, "c" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto rank = makeRecord<QbRank>();
        ASSERT_EQ(rank->readSaveDataFromString(c.text), c.result);
        EXPECT_EQ(rank->getId(), c.id);
        EXPECT_EQ(rank->getName(), c.name);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(rank->getNumPub(i), c.pub[i]) << i;
        EXPECT_EQ(rank->getNumPri(0), c.pri[0]);
        EXPECT_EQ(rank->getNumPri(1), c.pri[1]);
        EXPECT_EQ(rank->getComment(), c.comment);
    }

    // An empty comment is an empty last field, which the split drops: eight fields.
    auto rank = makeRecord<QbRank>();
    // Filled first, so that a refused text overwriting anything would show.
    ASSERT_EQ(rank->readSaveDataFromString("7_Kara_12_1_2_0_150_9_hello"), 0);
    for (const char* refused : { "7_Kara_12_1_2_0_150_9_", "", "a_b_c" }) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(rank->readSaveDataFromString(refused), -1);
        EXPECT_EQ(rank->getName(), "Kara");
        EXPECT_EQ(rank->getComment(), "hello");
    }
    // Indexes outside the slots read 0 and write nothing.
    rank->setNumPub(4, 99);
    rank->setNumPri(-1, 99);
    // There are four public slots and two private ones, so 4 and 2 are the first indexes outside.
    EXPECT_EQ(rank->getNumPub(4), 0);
    EXPECT_EQ(rank->getNumPri(2), 0);
    EXPECT_EQ(rank->getNumPub(0), 12);
}
