// The player ranking list: armies ranked by one of nine orders, ten a page, each one open to an attack.
#pragma once

#include "core/NodeCallback.h"
#include "platform/Layer.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"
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
class QbInfoRank : public platform::Layer {
public:
    static constexpr int kResultClosed = 9;
    static constexpr int kResultAttack = 89;

    static QbInfoRank* create();
    // With the background picture; also loads the "tnools.tnc" frames.
    static QbInfoRank* create(const char* file);
    bool init() override;
    void onEnter() override;

    // 101 and 102 also become the order code; any flag above 100 leaves one order.
    void setSpcShowFlag(int flag);
    void setAlignX(int code) { m_nAlignX = code; }
    void setAlignY(int code) { m_nAlignY = code; }
    template <class T> void setCallbackFunc(T* target, void (T::*handler)(platform::Node*))
    {
        m_list.setCallback(bindNodeCallback(target, handler));
    }
    void setCallbackFunc(NodeCallback callback) { m_list.setCallback(std::move(callback)); }

    virtual platform::Sprite* getSpriteBackGround() const { return m_pSpriteBackGround.get(); }
    virtual void setSpriteBackGround(platform::Sprite* background) { m_pSpriteBackGround = background; }

    void keyBackClicked() override { m_list.keyBackClicked(); }
    void keyMenuClicked() override { }
    void registerWithTouchDispatcher() override { }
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
    platform::RefPtr<platform::Sprite> m_pSpriteBackGround;
    int m_nAlignX = 0;
    int m_nAlignY = 0;
    int m_nSpcShowFlag = 0;
};
