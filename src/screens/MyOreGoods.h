// The records of the player's ore list: the owned counts of every ore, fetched once, paged locally.
#pragma once

#include "screens/ShopFrame.h"

// One "qb_sh_myores" sets the counts of G_aOreDataM from field 2 (only when it has a number
// for every ore); the pages then turn without requests, and a press on a cell does nothing.
class MyOreGoods : public ShopGoods {
public:
    Cell showCell(int record, platform::MenuItemSprite* cell) override;
    [[nodiscard]] const ExchangeCommand* listCommand() const override;
    [[nodiscard]] QbFunc::RequestBody listRequest(int page) const override;
    bool applyList(const ExchangeReply& reply) override;
    [[nodiscard]] int countOnReply() const override;
};

[[nodiscard]] ShopLook myOreLook();
