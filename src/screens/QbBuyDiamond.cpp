// The diamond store: layout, the store's messages, the server report and the consumption of a credited
// purchase.
#include "screens/QbBuyDiamond.h"

#include "core/FieldList.h"
#include "core/HomeExchange.h"
#include "core/PictureSprite.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/QbHomeNotice.h"
#include "platform/Director.h"
#include "platform/EventCustom.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListenerCustom.h"
#include "screens/PopupFrame.h"
#include "screens/ScreenParts.h"
#include "screens/ShopRequests.h"

#include <cmath>

namespace {

// Shows up to six diamond products and carries a purchase from the press to its consumption. The
// store answers with a text under a settings key, announced by an event and read in a scheduled
// step; that step may send a report to the server, and a credited report is consumed at the store.
// m_bPurchaseOut is set while the store or the report is awaited and holds back the back key, and
// the buttons are off during the same waits.
constexpr int kTitleRow = 646;
constexpr int kCloseRow = 81;
constexpr int kWebRow = 710;
constexpr int kWebAddressRow = 696;
constexpr int kFirstNameRow = 654;
constexpr int kPriceCaptionRow = 1283;
constexpr int kWaitingRow = 477;
constexpr int kNoStoreRow = 702;
constexpr int kFailedRow = 487;
constexpr int kFirstNameTag = 8971;
constexpr int kHeadItemDiamonds = 6;
constexpr const char* kMessageTask = "pay_message";

float fontSize(float base)
{
    return QbFunc::getFFontSizeQB(base, 1);
}

// Where product i (1 to 6) stands for n products on sale, around the top centre.
platform::Vec2 productPosition(int i, int n, platform::Vec2 topCenter, float w, float h)
{
    // Each result is the middle of a button's top edge, to match the anchor the buttons get. Up to
    // four products stand in two columns, more in three, and the second row starts 10 below the
    // first. With the centre at x 400 and a width of 100, two columns stand at 330 and 450, which
    // leaves the gap of 20 between 380 and 400.
    const float gap = n < 5 ? 20.0f : 10.0f;
    const float half = std::trunc(w / 2);
    const float cx = topCenter.x;
    const float top = topCenter.y - 80;
    const float second = topCenter.y - 90 - h;
    if (n < 5) {
        // Six entries even for few products, because buildProducts places all six buttons, the
        // hidden ones too. The product must be 1 to 6, since the index is not checked.
        const platform::Vec2 few[] = { { cx - gap - half, top }, { cx + half, top },
            { cx - gap - half, second }, { cx + half, second }, { cx, second }, { cx + gap + w, second } };
        return few[i - 1];
    }
    const platform::Vec2 many[] = { { cx - gap - w, top }, { cx, top }, { cx + gap + w, top },
        { cx - gap - w, second }, { cx, second }, { cx + gap + w, second } };
    return many[i - 1];
}

} // namespace

QbBuyDiamond::~QbBuyDiamond() = default;

bool QbBuyDiamond::init()
{
    if (!PopupScreen::init())
        return false;
    background() = pictureSprite("mg113.png");
    if (background()) {
        background()->setPosition(QbFunc::getCenterDesion() + platform::Vec2(0.0f, -12.0f));
        addChild(background().get(), 2);
    }
    return true;
}

void QbBuyDiamond::onEnter()
{
    Layer::onEnter();
    // onEnter can run again when the popup returns to a scene; the flag keeps a second set of
    // widgets from being added.
    if (m_built)
        return;
    m_built = true;
    build();
}

void QbBuyDiamond::build()
{
    // Without a background picture the points are taken around the design centre with an empty
    // size, so the widgets are still created.
    m_points = background()
        ? LayoutPoints::around(background()->getPosition(), background()->getContentSize())
        : LayoutPoints::around(QbFunc::getCenterDesion(), {});
    const float t = fontSize(22);
    const float f = fontSize(20);
    platform::Label* title = screens::makeLabel(QbFunc::getDataEnv(kTitleRow), t, { 194, 233, 225 },
        { 0.5f, 0.5f }, m_points.topCenter + platform::Vec2(0.0f, -22.0f));
    title->setHorizontalAlignment(platform::TextHAlignment::Center);
    addChild(title, 3);
    m_pMsgLabel = screens::makeLabel(
        {}, t, platform::Color3B::White, { 0.0f, 1.0f }, m_points.leftTop + platform::Vec2(17.0f, -42.0f));
    m_pMsgLabel->setHorizontalAlignment(platform::TextHAlignment::Left);
    addChild(m_pMsgLabel.get(), 10);

    m_pMenu = platform::Menu::create();
    m_pMenu->setPosition(0.0f, 0.0f);
    auto press = [this](platform::Ref* sender) { menuCallback(sender); };
    platform::MenuItemSprite* close = screens::frameButton(
        "btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png", "btn_jiaowen_d_64_32.png", press);
    close->setTag(kTagClose);
    close->setAnchorPoint({ 1.0f, 0.0f });
    close->setPosition(m_points.rightBottom + platform::Vec2(-18.0f, 12.0f));
    screens::addButtonCaption(close, QbFunc::getDataEnv(kCloseRow), f, platform::Color3B::White, -1, 4.0f);
    m_pMenu->addChild(close);
    m_pWebBtn = screens::frameButton(
        "btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png", "btn_jiaowen_d_64_32.png", press);
    m_pWebBtn->setTag(kTagWeb);
    m_pWebBtn->setVisible(false);
    m_pWebBtn->setAnchorPoint({ 0.0f, 1.0f });
    m_pWebBtn->setPosition(0.0f, 0.0f);
    screens::addButtonCaption(
        m_pWebBtn.get(), QbFunc::getDataEnv(kWebRow), f, platform::Color3B::White, -1, 4.0f);
    m_pMenu->addChild(m_pWebBtn.get());
    buildProducts();
    addChild(m_pMenu.get(), 3);
    screens::unfold(this);
}

void QbBuyDiamond::buildProducts()
{
    const int n = QbFunc::getGInt(IntSlot::DiamondProducts);
    const FieldList prices(QbFunc::getGString(StringSlot::DiamondList), '_', FieldList::EmptyLast::Drop);
    // An empty list shows no prices, as a list that starts with "0" does.
    const bool showPrices = !prices.empty() && prices.text(0) != "0";
    const float raise = showPrices ? 10.0f : 0.0f;
    const float f = fontSize(20);
    float w = 0.0f;
    float h = 0.0f;
    for (int i = 1; i <= kProductCount; ++i) {
        platform::MenuItemSprite* button = screens::frameButton("btntoolp.png", "btntool.png", "btntoold.png",
            [this](platform::Ref* sender) { menuCallback(sender); });
        // The first button is measured before its place is worked out, and its size serves for all
        // six, which share the same frames.
        if (i == 1) {
            w = std::trunc(button->getContentSize().width);
            h = std::trunc(button->getContentSize().height);
        }
        // Consecutive tags are the only link between a button and its product: menuCallback and
        // productButton both count from the first one.
        button->setTag(kTagFirstProduct + i - 1);
        button->setAnchorPoint({ 0.5f, 1.0f });
        button->setPosition(productPosition(i, n, m_points.topCenter, w, h));
        const platform::Size box = button->getContentSize();
        const platform::Vec2 namePosition(box.width / 2, box.height / 2 + raise);
        button->addChild(screens::makeLabel(QbFunc::getDataEnv(kFirstNameRow + i - 1), std::trunc(f + 2),
                             platform::Color3B::White, { 0.5f, 0.5f }, namePosition),
            3, kFirstNameTag + i - 1);
        const std::size_t part = static_cast<std::size_t>(i - 1);
        // A part of fewer than two characters counts as no price, so "5" leaves the price label
        // empty while "$5" is shown.
        const bool priced = showPrices && prices.has(part) && prices.text(part).size() >= 2;
        const std::string price = priced ? QbFunc::QbFormat("%s:%s",
                                      QbFunc::getDataEnv(kPriceCaptionRow).c_str(), prices.text(part).c_str())
                                         : std::string();
        button->addChild(screens::makeLabel(price, f - 1, { 255, 255, 0 }, { 0.5f, 0.5f },
                             namePosition + platform::Vec2(0.0f, -30.0f)),
            3);
        // Products above the number on sale exist but stay hidden: with 4 on sale, buttons 5 and 6
        // can still be found by tag.
        button->setVisible(i <= n);
        m_pMenu->addChild(button);
    }
}

platform::MenuItemSprite* QbBuyDiamond::productButton(int product) const
{
    // Null before the menu is built and for numbers outside 1 to 6, so callers test the result.
    if (!m_pMenu || product < 1 || product > kProductCount)
        return nullptr;
    return dynamic_cast<platform::MenuItemSprite*>(m_pMenu->getChildByTag(kTagFirstProduct + product - 1));
}

void QbBuyDiamond::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    // Everything is off until initPayment has found out whether there is a store to buy from.
    setMenuEnableQb(false, false);
    // The flag allows one listener per stay in the scene, and onExit clears it so that the next
    // entry listens again.
    if (!m_listening) {
        m_listening = true;
        platform::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            QbFunc::kPaymentEvent, [this](platform::EventCustom* event) {
                // The event has to carry the address of an int, as the cast from a void pointer
                // checks nothing; without data the value is taken as 0.
                const auto* value = event ? static_cast<const int*>(event->getUserData()) : nullptr;
                gotPostMsg(value ? *value : 0);
            });
    }
    scheduleOnce([this](float) { initPayment(); }, 0.0f, "pay_init");
}

void QbBuyDiamond::onExit()
{
    // A store taken away leaves later messages under the key for the next one.
    if (m_listening) {
        m_listening = false;
        // The removal goes by the event's name and takes away all listeners of the payment event,
        // so nothing else should rely on one while this popup closes.
        platform::Director::getInstance()->getEventDispatcher()->removeCustomEventListeners(
            QbFunc::kPaymentEvent);
    }
    Layer::onExit();
}

void QbBuyDiamond::initPayment()
{
    if (QbFunc::getPayMarketFlag()) {
        // The close button waits too: a store message read in doWithPostMsg turns the buttons on.
        // The back key works meanwhile, as no purchase is out yet.
        setMenuEnableQb(false, false);
        m_pWebBtn->setVisible(false);
        showMessage(QbFunc::getDataEnv(kWaitingRow));
        QbFunc::setupPayment();
    } else {
        // With no store there is no answer to wait for, so closing is allowed at once and the
        // products stay off.
        setMenuEnableQb(false, true);
        showMessage(QbFunc::getDataEnv(kNoStoreRow));
        if (QbFunc::getGInt(IntSlot::Language) == 1)
            m_pWebBtn->setPosition(
                m_pMsgLabel->getPosition() + platform::Vec2(m_pMsgLabel->getContentSize().width + 5, 3.0f));
        else
            m_pWebBtn->setVisible(false);
    }
    // A message that came while no store was open.
    if (!QbFunc::getStringForKey(QbFunc::kPaymentMessageKey).empty())
        scheduleMessage();
}

void QbBuyDiamond::setMenuEnableQb(bool products, bool close)
{
    // Buttons are looked up by tag and missing ones are skipped, so this may be called at any
    // stage of the layout. The web button is left as it is.
    for (int i = 1; i <= kProductCount; ++i)
        if (platform::MenuItemSprite* button = productButton(i))
            button->setEnabled(products);
    if (m_pMenu)
        if (auto* item = dynamic_cast<platform::MenuItem*>(m_pMenu->getChildByTag(kTagClose)))
            item->setEnabled(close);
}

void QbBuyDiamond::menuCallback(platform::Ref* sender)
{
    auto* item = dynamic_cast<platform::Node*>(sender);
    if (!item)
        return;
    // Cleared on every press, so that closing or opening the web page leaves no product picked.
    m_nProduct = 0;
    const int tag = item->getTag();
    // The upper end is excluded: offsets 0 to 5 from the first tag become products 1 to 6.
    if (tag >= kTagFirstProduct && tag < kTagFirstProduct + kProductCount) {
        m_nProduct = tag - kTagFirstProduct + 1;
        toPayment();
    } else if (tag == kTagWeb) {
        QbFunc::openUrlQB(QbFunc::getDataEnv(kWebAddressRow).c_str());
    } else if (tag == kTagClose) {
        closeQb(kAnswerClosed);
    }
}

void QbBuyDiamond::toPayment()
{
    setMenuEnableQb(false, false);
    showMessage(QbFunc::getDataEnv(kWaitingRow));
    // Set before the store is called, as are the buttons and the text, so that even an immediate
    // answer finds the waiting state in place and is not overwritten by it.
    m_bPurchaseOut = true;
    QbFunc::asyncPayment(QbFunc::getProductID(m_nProduct).c_str());
}

void QbBuyDiamond::keyBackClicked()
{
    // A purchase with the store or its report out keeps the store open for its answer.
    if (m_bPurchaseOut || hasAnswered())
        return;
    m_nProduct = 0;
    // The whole menu goes off, so no button can be pressed while the popup closes.
    if (m_pMenu)
        m_pMenu->setEnabled(false);
    closeQb(kAnswerClosed);
}

void QbBuyDiamond::closeQb(int tag)
{
    answerOnce(tag);
}

void QbBuyDiamond::gotPostMsg(int value)
{
    // The event only announces a message; the text itself is under the key. An empty key means
    // there is nothing left to handle.
    if (value == QbFunc::kPaymentEventValue && !QbFunc::getStringForKey(QbFunc::kPaymentMessageKey).empty())
        scheduleMessage();
}

void QbBuyDiamond::scheduleMessage()
{
    // Reading is left to the scheduler, so the message is handled outside the event dispatch that
    // announced it.
    scheduleOnce([this](float) { doWithPostMsg(); }, 0.0f, kMessageTask);
}

void QbBuyDiamond::doWithPostMsg()
{
    // Leaving before the key is read keeps the message there, and the next store to open picks it
    // up in initPayment.
    if (!screens::isShownInRunningScene(this))
        return;
    const std::string text = QbFunc::getStringForKey(QbFunc::kPaymentMessageKey);
    // Emptied first: each message is handled once, and the store may send the next.
    QbFunc::setStringForKey(QbFunc::kPaymentMessageKey, "");
    // The text, the buttons and the action are applied in this order. The action must come last: a
    // report sets the purchase flag and turns the buttons off again, which the button step would
    // otherwise undo.
    const StoreStep step = readStoreMessage(text);
    if (step.message)
        showMessage(*step.message);
    if (step.buttons != StoreStep::Buttons::Unchanged) {
        // A step that sets the buttons ends the wait for the store. The close button comes on in
        // either case, the products only with AllOn.
        m_bPurchaseOut = false;
        setMenuEnableQb(step.buttons == StoreStep::Buttons::AllOn, true);
    }
    if (step.action == StoreStep::Action::Report) {
        m_sPayField2 = step.payField2;
        m_sPayField4 = step.payField4;
        m_nBuyKind = step.buyKind;
        getHttpDiamondBuy();
    } else if (step.action == StoreStep::Action::Buy) {
        QbFunc::buyPayment(QbFunc::getProductID(m_nProduct).c_str());
    }
}

void QbBuyDiamond::getHttpDiamondBuy()
{
    m_bPurchaseOut = true;
    setMenuEnableQb(false, false);
    // The reply works with copies, because a later press or store message can change the members
    // while the report is out.
    const int product = m_nProduct;
    const int buyKind = m_nBuyKind;
    HomeExchange::send(shops::kDiaBuy,
        shops::diamondReportRequest(product, m_sPayField2, buyKind, m_sPayField4), this,
        [this, product, buyKind](
            const ExchangeReply& reply) { onHttpRequestCompletedDiamondBuy(reply, product, buyKind); });
}

void QbBuyDiamond::onHttpRequestCompletedDiamondBuy(const ExchangeReply& reply, int product, int buyKind)
{
    const std::optional<shops::DiamondReport> report = shops::readDiamondReport(reply);
    // Taken once for both outcomes. The credited branch must not return on it before the purchase
    // is consumed; only the widgets and the flag depend on it.
    const bool shown = screens::isShownInRunningScene(this);
    if (report && report->credited) {
        // The server has credited it: consumed in every case, with the purchase's own product.
        if (report->total) {
            // The total is optional: a reply without one leaves the stored number and the home
            // header alone, yet the purchase is consumed all the same.
            shQbEvn.setIntegerForKey("ARMY_P6", static_cast<long>(*report->total));
            if (QbHomeNotice* home = QbFunc::getHomeNotice())
                home->resetHeader(kHeadItemDiamonds);
        }
        QbFunc::consumePayment(QbFunc::getProductID(product).c_str(), buyKind == 2 ? 1 : 0);
        if (!shown)
            return;
        // Cleared before the return for kinds 1 and 2, so the back key can leave the store while
        // the buttons are still off.
        m_bPurchaseOut = false;
        if (buyKind == 1 || buyKind == 2)
            return; // off until the store confirms the consumption
        showMessage(report->message);
        setMenuEnableQb(true, true);
        return;
    }
    if (!shown)
        return;
    // A report that was read but not credited shows its own message, and one that could not be
    // read shows the general failure text. Neither consumes the purchase, and the products can be
    // pressed again.
    m_bPurchaseOut = false;
    showMessage(report ? report->message : QbFunc::getDataEnv(kFailedRow));
    setMenuEnableQb(true, true);
}

void QbBuyDiamond::showMessage(const std::string& text)
{
    // The label exists only once build has run; until then a message is dropped.
    if (m_pMsgLabel)
        m_pMsgLabel->setString(QbFunc::shownText(text));
}
