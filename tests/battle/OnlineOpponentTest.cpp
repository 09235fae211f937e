// The opponent team text read into enemy placements: places, fight numbers, the default enemy, bad sections.
#include "battle/OnlineOpponent.h"

#include "model/ModelFixture.h"

#include <climits>
#include <gtest/gtest.h>

using namespace battle;

namespace {

// This makes exactly six fields, the fewest a short section may have. The closing 21 and 22 are
// found again as value1 and value2.
std::string shortSection(const std::string& name, int type, int level)
{
    return name + "_" + std::to_string(type) + "_" + std::to_string(level) + "_0_21_22";
}

// The ID is built from the fight number, so a test can tell which section a record was read from:
// fight number 3 gives 73.
std::string fullSection(int fightNo, const std::string& skills, int vip = 0)
{
    return modeltest::roleText({ { "m_nID", 70 + fightNo }, { "m_nOldID", 2 }, { "m_nFightNo", fightNo },
                                   { "m_nLevel", 30 }, { "vip_flag", vip } },
        "d", skills);
}

std::vector<int> slotsOf(const std::vector<OnlineEnemy>& enemies)
{
    std::vector<int> slots;
    for (const OnlineEnemy& e : enemies)
        slots.push_back(e.slot);
    return slots;
}

} // namespace

class OnlineOpponentTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // These six rows make 1 to 6 the known role types. The default and bad section test relies
        // on 7 having no row.
        for (int row = 1; row <= 6; ++row)
            setRoleType(row, { 10 + row, "type", "type", "type", 1, 1 });
        startModel();
    }
};

TEST_F(OnlineOpponentTest, ShortSectionsGoByPlaceFirstOneLast)
{
    const std::string text = "head#" + shortSection("A", 1, 5) + "#" + shortSection("B", 2, 5) + "#"
        + shortSection("C", 3, 5) + "#" + shortSection("D", 4, 5) + "#" + shortSection("E", 5, 5);
    const std::vector<OnlineEnemy> enemies = readOnlineOpponent(text);
    // The text before the first # is no section. The first section takes the slot behind all
    // others, so of five A gets 4 and B to E get 0 to 3, while the list stays in text order.
    EXPECT_EQ(slotsOf(enemies), (std::vector<int> { 4, 0, 1, 2, 3 }));
    ASSERT_EQ(enemies.size(), 5u);
    EXPECT_EQ(enemies[0].name, "A");
    EXPECT_EQ(enemies[0].section, 0);
    EXPECT_EQ(enemies[0].value1, 21);
    EXPECT_EQ(enemies[0].value2, 22);
    EXPECT_EQ(enemies[4].section, 4);

    EXPECT_EQ(slotsOf(readOnlineOpponent("head#" + shortSection("A", 1, 5))), (std::vector<int> { 0 }));
    // A sixth role section would stand in slot 5 and the first in slot 5: both are left out.
    std::string six = "head";
    for (int i = 0; i < 6; ++i)
        six += "#" + shortSection("R", 1, 5);
    EXPECT_EQ(slotsOf(readOnlineOpponent(six)), (std::vector<int> { 0, 1, 2, 3, 4 }));
}

TEST_F(OnlineOpponentTest, FullSectionsGoByFightNumberWithTheirSkillNumbers)
{
    // Fight number 3 means slot 2. Two sections may name the same slot: the reader keeps both and
    // does not choose between them.
    const std::string text
        = "head#" + shortSection("A", 1, 5) + "#" + fullSection(3, "12-7-30", 2) + "#" + fullSection(3, "1");
    const std::vector<OnlineEnemy> enemies = readOnlineOpponent(text);
    // The first section of three goes to slot 2; both full ones name slot 2 too.
    EXPECT_EQ(slotsOf(enemies), (std::vector<int> { 2, 2, 2 }));
    ASSERT_EQ(enemies.size(), 3u);
    EXPECT_EQ(enemies[1].form, OnlineEnemy::Form::Full);
    // The skill numbers keep the order of the text; they are not sorted.
    EXPECT_EQ(enemies[1].skillIds, (std::vector<int> { 12, 7, 30 }));
    EXPECT_EQ(enemies[1].vipMark, 2);
    EXPECT_EQ(enemies[1].value1, 10);
    EXPECT_EQ(enemies[1].value2, 5);
    ASSERT_TRUE(enemies[1].record);
    EXPECT_EQ(enemies[1].record->getValueByName("m_nID"), 73);
}

TEST_F(OnlineOpponentTest, DefaultEnemyAndBadSections)
{
    // A text without any section still gives one enemy to fight. A section that is there but bad
    // gives none, as the table below shows.
    for (const char* text : { "", "head", "head#" }) {
        SCOPED_TRACE(text);
        const std::vector<OnlineEnemy> enemies = readOnlineOpponent(text);
        ASSERT_EQ(enemies.size(), 1u);
        EXPECT_EQ(enemies[0].form, OnlineEnemy::Form::Default);
        EXPECT_EQ(enemies[0].slot, 0);
        EXPECT_EQ(enemies[0].type, 4);
        EXPECT_EQ(enemies[0].level, 1);
    }
    struct Case {
        const char* what;
        std::string section;
        std::size_t count;
    };
    // Fight numbers run from 1 to 5, and the slot is one less. The lowest int must be refused
    // before that subtraction, which would overflow. The sixty underscores are long enough in
    // fields but hold nothing usable.
    const Case cases[] = {
        { "short of six fields", "A_1_5_0_1", 0 },
        { "refused full section", std::string(60, '_'), 0 },
        { "fight number 0", fullSection(0, "1"), 0 },
        { "fight number 6", fullSection(6, "1"), 0 },
        { "fight number 5", fullSection(5, "1"), 1 },
        { "lowest fight number", fullSection(INT_MIN, "1"), 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readOnlineOpponent("head#" + c.section).size(), c.count);
    }
    // Role types the table does not have become type 3, negative ones included.
    EXPECT_EQ(readOnlineOpponent("h#" + shortSection("A", 6, 5))[0].type, 6);
    // Type 7 has no row, so the section is kept and its enemy falls back to type 3 instead of
    // being dropped.
    EXPECT_EQ(readOnlineOpponent("h#" + shortSection("A", 7, 5))[0].type, 3);
    EXPECT_EQ(readOnlineOpponent("h#" + shortSection("A", -2, 5))[0].type, 3);
}

TEST(OnlineOpponentValues, VipMarksAndSkillLists)
{
    // The pairs stand on both sides of each step: 99 and 100, 149 and 150. A negative level counts
    // as none.
    const std::pair<int, int> marks[] = { { 99, 0 }, { 100, 1 }, { 149, 1 }, { 150, 2 }, { -5, 0 } };
    for (const auto& [level, mark] : marks) {
        SCOPED_TRACE(level);
        EXPECT_EQ(vipMarkOfLevel(level), mark);
    }
    // An empty piece between two dashes counts as skill number 0, but the end after the last dash
    // adds nothing.
    EXPECT_EQ(skillIdList("12--7-"), (std::vector<int> { 12, 0, 7 }));
    EXPECT_TRUE(skillIdList("").empty());
}
