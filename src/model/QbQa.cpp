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

void QbQa::setAnswers(int right, bool liftSmall)
{
    int k = std::rand() % kAnswerCount;
    m_nRightIndex = k;
    for (int j = 0; j < kAnswerCount; ++j) {
        int value = right + k - j;
        if (liftSmall && value < 1)
            value += 30;
        m_strAnswer[j] = std::to_string(value);
    }
}

void QbQa::setQA1()
{
    m_nRightIndex = 0;
    m_strQuestion.clear();
    int x = std::rand() % 8 + 2;
    int y = std::rand() % 6 + 4;
    int row = 282 + std::rand() % 2;
    m_strQuestion = QbFunc::formatChecked(QbFunc::getDataEnv(row), { x, y });
    setAnswers(x * y, false);
}

void QbQa::setQA2()
{
    m_nRightIndex = 0;
    m_strQuestion.clear();
    int x = std::rand() % 8 + 2;
    int y = std::rand() % 8 + 2;
    int row = 280 + std::rand() % 2;
    m_strQuestion = QbFunc::formatChecked(QbFunc::getDataEnv(row), { x, y });
    setAnswers(x + y, true);
}

void QbQa::setQA3()
{
    m_nRightIndex = 0;
    m_strQuestion.clear();
    int x = std::rand() % 10 + 21;
    int y = std::rand() % 8 + 2;
    int row = 284 + std::rand() % 2;
    m_strQuestion = QbFunc::formatChecked(QbFunc::getDataEnv(row), { x, y });
    setAnswers(x - y, true);
}

void QbQa::setQA4()
{
    m_nRightIndex = 0;
    m_strQuestion.clear();
    int x = std::rand() % 5 + 5;
    int y = std::rand() % 5 + 5;
    int z = std::rand() % 5 + 1;
    int row = 286 + std::rand() % 2;
    m_strQuestion = QbFunc::formatChecked(QbFunc::getDataEnv(row), { x, y, z });
    setAnswers(x + y - z, true);
}
