// The goods of the equipment shop: server pages of equipment bought with money, each piece bought
// added to the army's equipment.
#pragma once

#include "core/HomeExchange.h"
#include "model/QbEqu.h"
#include "platform/RefPtr.h"
#include "screens/ShopFrame.h"

#include <string>
#include <vector>

// The records of the page shown (m_aTempEqu, owned) and the money of the last reply. A
// purchase appends one QbEquData per id the reply lists to G_aEquData; when they cannot all
// be added, the equipment types and the owned equipment are reloaded ("qb_sh_equsync"),
// and a failed reload shows a popup whose button closes the shop with tag -1 (the home
// scene then ends the game).
class EquShopGoods : public ShopGoods {
public:
    static constexpr int kAnswerReloadFailed = -1;

    explicit EquShopGoods(ShopFrame& frame)
        : m_frame(frame)
    {
    }

    Cell showCell(int record, platform::MenuItemSprite* cell) override;
    [[nodiscard]] const ExchangeCommand* listCommand() const override;
    [[nodiscard]] QbFunc::RequestBody listRequest(int page) const override;
    bool applyList(const ExchangeReply& reply) override;
    std::optional<ShopDialog> choose(int record) override;
    [[nodiscard]] const ExchangeCommand* purchaseCommand() const override;
    [[nodiscard]] QbFunc::RequestBody purchaseRequest() const override;
    Bought applyPurchase(const ExchangeReply& reply) override;

    // Refills the records from a "#"-joined list; the first refused record ends it.
    int readDataToTempArray(const std::string& text);
    void removeTempArray() { m_aTempEqu.clear(); }
    // One new piece per id of the "_"-joined list, for the number bought (IntSlot::
    // ChosenQuantity): 0; -1 when the count differs (nothing added); else the first
    // negative result of addNewEqu, the pieces before it kept.
    int addNewEquBat(const std::string& ids);
    // -1 for an id below 1, -2 without a selection, -3 for a type G_aEquDataM lacks; each
    // clears IntSlot::EquipmentTypesLoaded. 0 when the piece was appended.
    int addNewEqu(int id);
    void syncEquInfo(int arg1, int arg2);

    [[nodiscard]] const std::vector<platform::RefPtr<QbEqu>>& records() const { return m_aTempEqu; }
    [[nodiscard]] int balance() const { return m_nBalance; }

private:
    void storeBalance(long long balance);
    void getHttpEquSync();
    void onHttpRequestCompletedEquSync(const ExchangeReply& reply);
    void popButtonCallbackEquSync(platform::Node* node);

    ShopFrame& m_frame;
    std::vector<platform::RefPtr<QbEqu>> m_aTempEqu;
    int m_nBalance = 0;
    int m_nSyncArg1 = 0;
    int m_nSyncArg2 = 0;
    std::string m_sSyncMsg;
};

// The equipment shop's cells and widgets.
[[nodiscard]] ShopLook equShopLook();
