// The diamond store: up to six diamond products bought through the app store and credited by the server.
#pragma once

#include "core/PopupScreen.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"
#include "screens/LayoutPoints.h"
#include "screens/StoreMessage.h"

#include <string>

struct ExchangeReply;

// The home scene creates it, sets the callback and adds it (z 30); it answers 9 when closed.
// Products 1 to 6 (IntSlot::DiamondProducts of them, prices from StringSlot::DiamondList)
// are sold as "quorbelite01" to "quorbelite06". A press asks the store (asyncPayment); the
// store's messages (QbFunc::kPaymentEvent, the text under QbFunc::kPaymentMessageKey) drive
// the store by code (StoreMessage.h); a finished purchase is reported ("qb_sh_diabuy"),
// and a credit (9037, 9038) stores the new diamond total under "ARMY_P6" and consumes the
// purchase. A message that waited under the key while no store was open is handled when
// this one opens.
//
// A purchase keeps its own product and kind from the report to the consumption, and the
// back key waits while a purchase is with the store or being reported, so a late answer is
// still reported and consumed with its own product. A credit is consumed even when the store
// has been taken away meanwhile; a late reply never calls the owner. Main thread only.
class QbBuyDiamond : public PopupScreen {
public:
    static constexpr int kTagClose = 9997;
    static constexpr int kTagWeb = 9996;
    static constexpr int kTagFirstProduct = 8901;
    static constexpr int kProductCount = 6;
    static constexpr int kAnswerClosed = 9;

    static QbBuyDiamond* create() { return platform::createAutoreleased<QbBuyDiamond>(); }
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void closeQb(int tag);
    void keyBackClicked() override;
    // Product buttons (first flag) and the close button (second).
    void setMenuEnableQb(bool products, bool close);
    void menuCallback(platform::Ref* sender);

    [[nodiscard]] int product() const { return m_nProduct; }
    [[nodiscard]] bool isPurchaseOut() const { return m_bPurchaseOut; }
    [[nodiscard]] platform::Label* getMsgLabel() const { return m_pMsgLabel.get(); }
    [[nodiscard]] platform::Menu* getMenu() const { return m_pMenu.get(); }
    [[nodiscard]] platform::MenuItemSprite* productButton(int product) const;
    [[nodiscard]] std::string describe() const override { return describeAs("QbBuyDiamond"); }

    QbBuyDiamond() = default;

protected:
    ~QbBuyDiamond() override;

private:
    void build();
    void buildProducts();
    void initPayment();
    void toPayment();
    void gotPostMsg(int value);
    void doWithPostMsg();
    void scheduleMessage();
    void getHttpDiamondBuy();
    void onHttpRequestCompletedDiamondBuy(const ExchangeReply& reply, int product, int buyKind);
    void showMessage(const std::string& text);

    platform::RefPtr<platform::Menu> m_pMenu;
    platform::RefPtr<platform::Label> m_pMsgLabel;
    platform::RefPtr<platform::MenuItemSprite> m_pWebBtn;
    LayoutPoints m_points;
    int m_nProduct = 0;
    int m_nBuyKind = 0;
    std::string m_sPayField2;
    std::string m_sPayField4;
    bool m_bPurchaseOut = false;
    bool m_built = false;
    bool m_listening = false;
};
