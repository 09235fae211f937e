// Drawing a quiz question and its seven distinct answers.
#include "model/QbQa.h"

#include "core/QbFunc.h"

#include <cstdlib>

bool QbQa::init()
{
    initData();
    return true;
}

void QbQa::initData()
{
    m_nRightIndex = 0;
    m_strQuestion.clear();
    for (std::string& answer : m_strAnswer)
        answer.clear();
}

void QbQa::setQA()
{
    switch (std::rand() % 4) {
    case 0:
        setQA1();
        break;
    case 1:
        setQA2();
        break;
    case 2:
        setQA3();
        break;
    default:
        setQA4();
        break;
    }
}

// The answers are seven consecutive numbers with the right one at index k: right 12 and k 2 give
// 14, 13, 12, 11, 10, 9, 8.
void QbQa::ask(int firstRow, std::initializer_list<QbFunc::FormatArg> numbers, int right, bool liftSmall)
{
    m_nRightIndex = 0;
    m_strQuestion.clear();
    int row = firstRow + std::rand() % 2;
    m_strQuestion = QbFunc::formatChecked(QbFunc::getDataEnv(row), numbers);
    int k = std::rand() % kAnswerCount;
    m_nRightIndex = k;
    for (int j = 0; j < kAnswerCount; ++j) {
        int value = right + k - j;
        // A sum of 4 with k 0 would run down to -2; the lift turns it into 4, 3, 2, 1, 30, 29, 28.
        // The answers stay distinct, since lifted values lie far above the rest.
        if (liftSmall && value < 1)
            value += 30;
        m_strAnswer[j] = std::to_string(value);
    }
}

// Each kind draws its numbers first, in order, then the row and the right index.
void QbQa::setQA1()
{
    // The order of the draws decides which question a given srand seed produces, so x must stay
    // ahead of y.
    int x = std::rand() % 8 + 2;
    int y = std::rand() % 6 + 4;
    ask(282, { x, y }, x * y, false);
}

void QbQa::setQA2()
{
    int x = std::rand() % 8 + 2;
    int y = std::rand() % 8 + 2;
    ask(280, { x, y }, x + y, true);
}

void QbQa::setQA3()
{
    int x = std::rand() % 10 + 21;
    int y = std::rand() % 8 + 2;
    ask(284, { x, y }, x - y, true);
}

void QbQa::setQA4()
{
    int x = std::rand() % 5 + 5;
    int y = std::rand() % 5 + 5;
    int z = std::rand() % 5 + 1;
    ask(286, { x, y, z }, x + y - z, true);
}
