// The goods of the item and tool shops: server pages of tools bought with diamonds or money.
#pragma once

#include "core/HomeExchange.h"
#include "model/QbTool.h"
#include "platform/RefPtr.h"
#include "screens/ShopFrame.h"

#include <string>
#include <vector>

// What tells the item shop and the tool shop apart.
struct ToolShopRules {
    const ExchangeCommand* listCommand = nullptr;
    const ExchangeCommand* purchaseCommand = nullptr;
    int listKind = 0; // field 7 of the list request
    const char* balanceKey = ""; // settings key of the currency
    int headItem = 0; // the head bar's item of that currency
    int dialogTitleRow = 0;
    int currencyKind = 0; // of the quantity dialog
    int priceRow = 0;
    int boughtRow = 0; // the purchase message: goods name and number
    bool smallPictureIds = false; // "ti00010" and "ti00011" drawn smaller
};

// The records of the page shown (m_aTempTool, owned) and the balance of the last reply.
class ToolShopGoods : public ShopGoods {
public:
    ToolShopGoods(ShopFrame& frame, ToolShopRules rules)
        : m_frame(frame)
        , m_rules(rules)
    {
    }

    Cell showCell(int record, platform::MenuItemSprite* cell) override;
    [[nodiscard]] const ExchangeCommand* listCommand() const override { return m_rules.listCommand; }
    [[nodiscard]] QbFunc::RequestBody listRequest(int page) const override;
    bool applyList(const ExchangeReply& reply) override;
    std::optional<ShopDialog> choose(int record) override;
    [[nodiscard]] const ExchangeCommand* purchaseCommand() const override { return m_rules.purchaseCommand; }
    [[nodiscard]] QbFunc::RequestBody purchaseRequest() const override;
    Bought applyPurchase(const ExchangeReply& reply) override;

    // Refills the records from a "#"-joined list; the first refused record ends it.
    int readDataToTempArray(const std::string& text);
    void removeTempArray() { m_aTempTool.clear(); }
    [[nodiscard]] const std::vector<platform::RefPtr<QbTool>>& records() const { return m_aTempTool; }
    [[nodiscard]] int balance() const { return m_nBalance; }

private:
    ShopFrame& m_frame;
    ToolShopRules m_rules;
    std::vector<platform::RefPtr<QbTool>> m_aTempTool;
    int m_nBalance = 0;
};

// The look of the item and tool shops: title row, message size (on base 22), the name's
// colour and the comment's size (on base 17).
[[nodiscard]] ShopLook toolShopLook(
    int titleRow, float messageDelta, platform::Color3B nameColour, float commentDelta);
