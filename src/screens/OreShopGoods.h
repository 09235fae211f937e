// The goods of the ore shop: the ore kinds of G_aOreDataM, paged locally, bought with ore 0.
#pragma once

#include "screens/ShopFrame.h"

// Record k is the entry at position k of G_aOreDataM; an ore without a price of 1 or more
// is shown in a disabled cell. The purchase reply's field 2 is the new count of ore 0, and
// the ore bought (IntSlot::PickedOreId, its "or_id", at position "or_id" - 1) gains the
// number bought; a position outside the array changes nothing.
class OreShopGoods : public ShopGoods {
public:
    explicit OreShopGoods(ShopFrame& frame)
        : m_frame(frame)
    {
    }

    Cell showCell(int record, platform::MenuItemSprite* cell) override;
    std::optional<ShopDialog> choose(int record) override;
    [[nodiscard]] const ExchangeCommand* purchaseCommand() const override;
    [[nodiscard]] QbFunc::RequestBody purchaseRequest() const override;
    Bought applyPurchase(const ExchangeReply& reply) override;

private:
    ShopFrame& m_frame;
};

[[nodiscard]] ShopLook oreShopLook();
