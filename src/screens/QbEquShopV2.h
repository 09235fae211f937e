// The equipment shop: equipment sold for money, ten a page from the server.
#pragma once

#include "screens/EquShopGoods.h"
#include "screens/ShopLayer.h"

#include <string>

// The list comes a page at a time ("qb_sh_equlist"); a press on a good opens the quantity
// dialog in equipment mode (at most 10) against the money, and its OK buys ("qb_sh_buyequ"):
// the reply's balance goes to "ARMY_P1" and head bar item 0, and each piece bought joins
// G_aEquData. Answers 9 when closed, or -1 after a failed equipment reload.
class QbEquShopV2 : public ShopLayer {
public:
    QbEquShopV2();
    static QbEquShopV2* create();
    // With the background picture; also caches the "enqu.tnc" frames.
    static QbEquShopV2* create(const char* file);

    [[nodiscard]] EquShopGoods& goods() { return m_goods; }
    [[nodiscard]] std::string describe() const override { return describeAs("QbEquShopV2"); }

protected:
    ~QbEquShopV2() override = default;

private:
    EquShopGoods m_goods;
};
