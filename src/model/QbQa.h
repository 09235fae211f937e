// The arithmetic quiz shown before some actions: a question and seven numeric answers.
#pragma once

#include "core/QbFunc.h"
#include "platform/Ref.h"

#include <initializer_list>
#include <string>

// The caller makes one, calls setQA and builds its popup from the members. Draws use
// the C library's rand(), which the quiz never seeds (tests seed it with srand).
class QbQa : public platform::Ref {
public:
    static constexpr int kAnswerCount = 7;

    QbQa() = default;
    ~QbQa() override = default;

    bool init();
    void initData();

    // A question of a random kind: rand() % 4 picks setQA1 to setQA4.
    void setQA();
    void setQA1(); // x * y, x 2-9, y 4-9 (rows 282/283)
    void setQA2(); // x + y, x and y 2-9 (rows 280/281)
    void setQA3(); // x - y, x 21-30, y 2-9 (rows 284/285)
    void setQA4(); // x + y - z, x and y 5-9, z 1-5 (rows 286/287)
    [[nodiscard]] int getTotalNum() const { return kAnswerCount; }

    std::string m_strQuestion;
    std::string m_strAnswer[kAnswerCount];
    int m_nRightIndex = 0; // 0 to 6

private:
    // The question from row firstRow or the one after it, filled with the numbers; then
    // the answers counting down from the right one at a random index, those below 1
    // moved up by 30 when `liftSmall` (every kind but the product, which stays above 0).
    void ask(int firstRow, std::initializer_list<QbFunc::FormatArg> numbers, int right, bool liftSmall);
};
