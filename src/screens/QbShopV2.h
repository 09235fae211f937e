// The item shop: items sold for diamonds, ten a page from the server.
#pragma once

#include "screens/ShopLayer.h"
#include "screens/ToolShopGoods.h"

#include <string>

// The list comes a page at a time ("qb_sh_kamilist"); a press on an item opens the
// quantity dialog against the diamonds, and its OK buys ("qb_sh_buykami"): the reply's
// balance goes to "ARMY_P6" and head bar item 6. Items "ti00010" and "ti00011" are drawn
// smaller. Failures show data row 487 on the message line; the answer is always 9.
class QbShopV2 : public ShopLayer {
public:
    QbShopV2();
    static QbShopV2* create();
    // With the background picture; also caches the "tnools.tnc" frames.
    static QbShopV2* create(const char* file);

    [[nodiscard]] ToolShopGoods& goods() { return m_goods; }
    [[nodiscard]] std::string describe() const override { return describeAs("QbShopV2"); }

protected:
    ~QbShopV2() override = default;

private:
    ToolShopGoods m_goods;
};
