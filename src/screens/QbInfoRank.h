// The player ranking list: armies ranked by one of nine orders, ten a page, each one open to an attack.
#pragma once

#include "core/PopupScreen.h"
#include "screens/RankList.h"

#include <string>

// The home scene adds it (depth 11) with "mg110.png", a special flag (0, or 101 / 102
// for a one-order list of that code), centred placement and its callback, which is
// answered once: 9 closed, 89 attack the chosen army, whose identity, name and two
// costs are then in the hand-over slots (Slots.h: OpponentId, OpponentName and the two
// OpponentCost slots). A tapped card opens the
// offer (AttackOffer.h): refusals in the order own army ("ARMY_NAME" equal to the
// entry's name), no fight team, protected entry (public number 3 is 1), too little
// money or second resource; then the quiz when "ARMY_P26" is above 0, else the plain
// confirmation. The cost is counted from the fight team without touching it; the
// team's HP and MP are refilled only when the attack is confirmed. A wrong quiz answer
// is reported to the home scene (kind 2) and the list is idle again.
class QbInfoRank : public PopupScreen {
public:
    static constexpr int kResultClosed = 9;
    static constexpr int kResultAttack = 89;

    static QbInfoRank* create() { return platform::createAutoreleased<QbInfoRank>(); }
    // With the background picture; also loads the "tnools.tnc" frames.
    static QbInfoRank* create(const char* file);
    bool init() override;
    void onEnter() override;

    // 101 and 102 also become the order code; any flag above 100 leaves one order.
    void setSpcShowFlag(int flag);
    void keyBackClicked() override { m_list.keyBackClicked(); }
    void closeQb(int tag) { m_list.closeQb(tag); }
    void popButtonList2Callback(platform::Node* node) { m_list.popButtonList2Callback(node); }

    [[nodiscard]] RankList& list() { return m_list; }
    [[nodiscard]] const AttackCost& cost() const { return m_list.offer().cost; }
    [[nodiscard]] int spcShowFlag() const { return m_nSpcShowFlag; }

    [[nodiscard]] std::string describe() const override { return describeAs("QbInfoRank"); }

protected:
    ~QbInfoRank() override = default;

private:
    RankOffer buttonList2Callback(const QbRank& entry);

    RankList m_list;
    int m_nSpcShowFlag = 0;
};
