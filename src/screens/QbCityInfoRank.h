// The ranking list of one city, whose attacks are paid for and fought by that city's attacking team.
#pragma once

#include "core/NodeCallback.h"
#include "platform/Layer.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"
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
class QbCityInfoRank : public platform::Layer {
public:
    static constexpr int kResultClosed = 9;
    static constexpr int kResultAttack = 89;

    static QbCityInfoRank* create();
    static QbCityInfoRank* create(const char* file);
    bool init() override;
    void onEnter() override;

    void setCityNo(int city) { m_nCityNo = city; }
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

    [[nodiscard]] std::string describe() const override { return describeAs("QbCityInfoRank"); }

protected:
    ~QbCityInfoRank() override = default;

private:
    RankOffer buttonList2Callback(const QbRank& entry);

    RankList m_list;
    platform::RefPtr<platform::Sprite> m_pSpriteBackGround;
    int m_nAlignX = 0;
    int m_nAlignY = 0;
    int m_nCityNo = 0;
};
