// The ore shop: the ore kinds sold for ore 0, ten a page, without a list request.
#pragma once

#include "screens/OreShopGoods.h"
#include "screens/ShopLayer.h"

#include <string>

// Shows G_aOreDataM as it was when the shop was created; a press on an ore opens the
// quantity dialog against the count of ore 0 (at most 99), and its OK buys ("qb_sh_orebuy").
// The answer is always 9.
class QbOreShopV2 : public ShopLayer {
public:
    QbOreShopV2();
    static QbOreShopV2* create();
    // With the background picture; also caches the "onre.tnc" frames.
    static QbOreShopV2* create(const char* file);
    bool init() override;

    [[nodiscard]] std::string describe() const override { return describeAs("QbOreShopV2"); }

protected:
    ~QbOreShopV2() override = default;

private:
    OreShopGoods m_goods;
};
