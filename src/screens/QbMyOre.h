// The player's ore list: how much of each ore the army owns, fetched once, ten a page.
#pragma once

#include "screens/MyOreGoods.h"
#include "screens/ShopLayer.h"

#include <string>

// "qb_sh_myores" when it opens, then local pages of G_aOreDataM; nothing is bought here.
// The answer is always 9.
class QbMyOre : public ShopLayer {
public:
    QbMyOre();
    static QbMyOre* create();
    // With the background picture; also caches the "tnools.tnc" frames.
    static QbMyOre* create(const char* file);

    [[nodiscard]] std::string describe() const override { return describeAs("QbMyOre"); }

protected:
    ~QbMyOre() override = default;

private:
    MyOreGoods m_goods;
};
