// The arithmetic quiz: its four kinds, the worked answer lists and distinct answers for any draw.
#include "ModelFixture.h"
#include "model/QbQa.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

namespace {

// Checks the quiz by reading its numbers back out of the question text. SetUp replaces the
// question rows with formats that print their own row number and operands, readQuestion parses
// them, and rightResult recomputes the answer from the row. The draws come from std::rand, so
// seeding with std::srand makes each question repeatable.
struct Drawn {
    int row = 0;
    int x = 0, y = 0, z = 0;
};

// The question rows name themselves and their numbers: "r<row>:<x>;<y>[;<z>]" (a cell holds no comma).
Drawn readQuestion(const std::string& question)
{
    Drawn drawn;
    // Rows with two numbers stop the scan early and leave z at 0.
    std::sscanf(question.c_str(), "r%d:%d;%d;%d", &drawn.row, &drawn.x, &drawn.y, &drawn.z);
    return drawn;
}

// The row tells the operation: 280 and 281 add, 282 and 283 multiply, 284 and 285 subtract, the
// rest add two numbers and take away a third.
int rightResult(const Drawn& d)
{
    switch (d.row) {
    case 282:
    case 283:
        return d.x * d.y;
    case 280:
    case 281:
        return d.x + d.y;
    case 284:
    case 285:
        return d.x - d.y;
    default:
        return d.x + d.y - d.z;
    }
}

std::vector<std::string> answers(const QbQa& qa)
{
    return std::vector<std::string>(std::begin(qa.m_strAnswer), std::end(qa.m_strAnswer));
}

class QuizTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        for (int row = 280; row <= 285; ++row)
            setRow(row, "r" + std::to_string(row) + ":%d;%d");
        for (int row = 286; row <= 287; ++row)
            setRow(row, "r" + std::to_string(row) + ":%d;%d;%d");
        startModel();
    }

    // Seeds until a question of that kind draws the given numbers and right index.
    bool findQuestion(void (QbQa::*make)(), Drawn wanted, int rightIndex, QbQa& qa)
    {
        // The row is not compared, as each kind may pick either of its two rows.
        for (unsigned seed = 1; seed < 200000; ++seed) {
            std::srand(seed);
            (qa.*make)();
            Drawn d = readQuestion(qa.m_strQuestion);
            if (d.x == wanted.x && d.y == wanted.y && d.z == wanted.z && qa.m_nRightIndex == rightIndex)
                return true;
        }
        return false;
    }
};

TEST_F(QuizTest, WorkedAnswerLists)
{
    // Answers fall by one from slot to slot, with the right one at rightIndex: 2 x 4 = 8 at index
    // 6 puts 8 + 6 = 14 first. Below 1 the list wraps to 30, so 4 at index 0 gives 4, 3, 2, 1, 30,
    // 29, 28.
    struct Case {
        void (QbQa::*make)();
        Drawn numbers;
        int rightIndex;
        std::vector<std::string> answers;
    } cases[] = {
        { &QbQa::setQA2, { 0, 2, 2, 0 }, 0, { "4", "3", "2", "1", "30", "29", "28" } },
        { &QbQa::setQA1, { 0, 2, 4, 0 }, 6, { "14", "13", "12", "11", "10", "9", "8" } },
        { &QbQa::setQA3, { 0, 21, 9, 0 }, 3, { "15", "14", "13", "12", "11", "10", "9" } },
        { &QbQa::setQA4, { 0, 5, 5, 5 }, 6, { "11", "10", "9", "8", "7", "6", "5" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers[0]);
        QbQa qa;
        ASSERT_TRUE(findQuestion(c.make, c.numbers, c.rightIndex, qa));
        EXPECT_EQ(answers(qa), c.answers);
        EXPECT_EQ(qa.getTotalNum(), 7);
    }
}

TEST_F(QuizTest, EveryDrawHasSevenDistinctPositiveAnswersWithTheRightOneAtItsIndex)
{
    std::set<int> rowsSeen;
    for (unsigned seed = 0; seed < 20000; ++seed) {
        std::srand(seed);
        QbQa qa;
        qa.setQA();
        Drawn d = readQuestion(qa.m_strQuestion);
        rowsSeen.insert(d.row);
        ASSERT_GE(qa.m_nRightIndex, 0);
        ASSERT_LT(qa.m_nRightIndex, 7);
        std::set<int> distinct;
        for (const std::string& answer : qa.m_strAnswer) {
            // atoi gives 0 for text that is no number, so the lower bound of 1 also catches an
            // empty or garbled answer.
            int value = std::atoi(answer.c_str());
            ASSERT_GE(value, 1) << seed;
            distinct.insert(value);
        }
        ASSERT_EQ(distinct.size(), 7u) << seed;
        ASSERT_EQ(qa.m_strAnswer[qa.m_nRightIndex], std::to_string(rightResult(d))) << seed;
    }
    EXPECT_EQ(rowsSeen, (std::set<int> { 280, 281, 282, 283, 284, 285, 286, 287 }))
        << "all four kinds, both rows";
    // Without a draw, init leaves an empty question and index 0.
    QbQa qa;
    EXPECT_TRUE(qa.init());
    EXPECT_EQ(qa.m_strQuestion, "");
    EXPECT_EQ(qa.m_nRightIndex, 0);
}

} // namespace
