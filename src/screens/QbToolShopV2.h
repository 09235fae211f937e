// The tool shop: tools sold for money, ten a page from the server.
#pragma once

#include "screens/ShopLayer.h"
#include "screens/ToolShopGoods.h"

#include <string>

// The item shop (QbShopV2.h) with other values: the list "qb_sh_toollist", the purchase
// "qb_sh_buytools", the money ("ARMY_P1", head bar item 0) as the currency, every picture
// at one scale.
class QbToolShopV2 : public ShopLayer {
public:
    QbToolShopV2();
    static QbToolShopV2* create();
    // With the background picture; also caches the "tnools.tnc" frames.
    static QbToolShopV2* create(const char* file);

    [[nodiscard]] ToolShopGoods& goods() { return m_goods; }
    [[nodiscard]] std::string describe() const override { return describeAs("QbToolShopV2"); }

protected:
    ~QbToolShopV2() override = default;

private:
    ToolShopGoods m_goods;
};
