// The ranking list of one city, whose attacks are paid for and fought by that city's attacking team.
#pragma once

#include "core/PopupScreen.h"
#include "screens/RankList.h"

#include <string>

// As QbInfoRank (the same list body, RankList), with these differences: the request
// names the city (setCityNo, 1 to 68), the nine orders are the city's, no entry is
// protected and no protection badge shows, and the cost is counted from the city's
// attacking team and multiplied by int slot 69 when that is above 1. With a
// multiplier the army also needs a diamond, else only a negative diamond count
// refuses. Wrong quiz answers are tagged 100 + i without a multiplier (reported as kind
// 4) and 200 + i with one (kind 204). A city number outside 1 to 68 has no team, so
// every attack is refused.
class QbCityInfoRank : public PopupScreen {
public:
    static constexpr int kResultClosed = 9;
    static constexpr int kResultAttack = 89;

    static QbCityInfoRank* create() { return platform::createAutoreleased<QbCityInfoRank>(); }
    static QbCityInfoRank* create(const char* file);
    bool init() override;
    void onEnter() override;

    void setCityNo(int city) { m_nCityNo = city; }
    void keyBackClicked() override { m_list.keyBackClicked(); }
    void closeQb(int tag) { m_list.closeQb(tag); }
    void popButtonList2Callback(platform::Node* node) { m_list.popButtonList2Callback(node); }

    [[nodiscard]] RankList& list() { return m_list; }
    [[nodiscard]] const AttackCost& cost() const { return m_list.offer().cost; }

    [[nodiscard]] std::string describe() const override { return describeAs("QbCityInfoRank"); }

protected:
    ~QbCityInfoRank() override = default;

private:
    RankOffer buttonList2Callback(const QbRank& entry);

    RankList m_list;
    int m_nCityNo = 0;
};
