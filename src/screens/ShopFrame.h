// The paged shop frame the item, tool, equipment and ore shops and the player's ore list hold.
#pragma once

#include "core/FieldList.h"
#include "core/PopupScreen.h"
#include "core/QbFunc.h"
#include "model/GlobalArrays.h"
#include "platform/Geometry.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/RefPtr.h"
#include "screens/LayoutPoints.h"
#include "screens/PagedList.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ExchangeCommand;
struct ExchangeReply;
class QbEqu;
namespace platform {
class Sprite;
} // namespace platform

// One label of a cell: its size (base 17 plus delta), colour and anchor, and where it sits,
// measured from the cell's left, middle (size cut to whole numbers, halved) or right edge
// and its bottom, middle or top. A wrapping label is as wide as the cell less 8.
struct ShopCellLabel {
    enum class From { Start, Middle, End };
    bool present = true;
    float sizeDelta = 0.0f;
    platform::Color3B colour = platform::Color3B::White;
    platform::Vec2 anchor;
    From fromX = From::Start;
    From fromY = From::Start;
    platform::Vec2 offset;
    bool wraps = false;
};

// How one screen of the family looks, where it differs from the others.
struct ShopLook {
    int titleRow = 0;
    float titleDelta = -1.0f; // on base 22
    float titleRaise = -21.0f;
    float messageDelta = 0.0f; // on base 22
    platform::Vec2 messageOffset { 18.0f, 12.0f };
    float closeCaptionDelta = 2.0f; // on base 18
    float closeCaptionRaise = 4.0f;
    platform::Vec2 nextOffset { -18.0f, -19.0f };
    const char* cellPressed = "rolelongbtnp.png";
    ShopCellLabel name;
    ShopCellLabel price;
    ShopCellLabel comment;
};

// What a press on a record opens: the quantity dialog with these values.
struct ShopDialog {
    int titleRow = 0;
    int kind = 0;
    std::string goodId;
    std::string goodName;
    std::string goodComment;
    int price = 0;
    int maxNum = 0;
    QbEqu* equ = nullptr; // equipment mode
};

// What each screen adds to the frame: its records, its cells and its exchanges.
class ShopGoods {
public:
    enum class Cell { Empty, Enabled, Disabled };
    enum class Bought { Failed, Done, Continues };

    virtual ~ShopGoods() = default;
    // Fills cell `cell` of the page shown with record `record` (the page's own index for
    // server pages, the whole list's for local ones) below the label texts; Empty when there
    // is none. The frame has removed the cell's old picture and keeps the cell's state.
    virtual Cell showCell(int record, platform::MenuItemSprite* cell) = 0;
    // The list request of a page and applying its success reply (the frame has checked the
    // code); false when the reply lacks what it needs, which is then a failed exchange.
    [[nodiscard]] virtual const ExchangeCommand* listCommand() const { return nullptr; }
    [[nodiscard]] virtual QbFunc::RequestBody listRequest(int page) const;
    virtual bool applyList(const ExchangeReply& reply);
    // A press on a record: the dialog to open, or nothing (the screen is idle again).
    virtual std::optional<ShopDialog> choose(int record);
    [[nodiscard]] virtual const ExchangeCommand* purchaseCommand() const { return nullptr; }
    [[nodiscard]] virtual QbFunc::RequestBody purchaseRequest() const;
    // Applies a success reply; Continues when the screen runs a further exchange itself and
    // brings the frame back to idle with purchaseEnded.
    virtual Bought applyPurchase(const ExchangeReply& reply);
    // The record count a list reply starts from, whatever it holds (0 for server pages).
    [[nodiscard]] virtual int countOnReply() const;
};

// The frame: background, title, message line, close button, the page controls and ten
// cells (two rows of five), ten records a page. Modes: pages from the server (each page
// turn sends the list request), one list request then local pages, or local pages only.
// States: opening and loading disabled (message data row 477), idle, choosing a number
// (the quantity dialog is a child of the screen), buying, then back to idle; 8055 and 9136
// leave it disabled under the home scene's notice, 9133 and 9134 close it with tag 9.
// Every answer is 9, except what a screen adds (closeQb). A request retains the screen
// until its reply ran; a reply that arrives after the screen left the running scene
// touches nothing. Main thread only.
class ShopFrame {
public:
    enum class Paging { Server, LoadOnceThenLocal, Local };

    static constexpr int kTagClose = 9;
    static constexpr int kTagNext = 7300;
    static constexpr int kTagPrev = 7100;
    static constexpr int kTagCellFirst = 6000;
    static constexpr int kCellCount = 10;
    static constexpr int kTagPicture = 9901;
    static constexpr int kTagName = 9902;
    static constexpr int kTagPrice = 9904;
    static constexpr int kTagComment = 9905;
    static constexpr int kPageSize = 10;

    ShopFrame(ShopGoods& goods, ShopLook look, Paging paging, bool purchases);

    // A background sprite of the picture, with the sheet's frames cached.
    [[nodiscard]] static platform::Sprite* loadBackground(
        const char* file, const char* list, const char* picture);

    // The owner's entry: places the background by the alignment codes, builds, unfolds.
    void enter(PopupScreen* owner, platform::Sprite* background, int alignX, int alignY);
    void closeQb(int tag);
    void keyBackClicked();
    void setMenuEnabled(bool enabled);
    void setPageNoInfo() { m_pages.refresh(); }
    void setPlayerList2();
    void setListBtn2(int cell);
    void setListBtn2Enable(int cell, bool enabled);
    // The message line.
    void showMessage(const std::string& text);
    void showRow(int row);
    // A screen's own exchange after a purchase has ended: idle again.
    void purchaseEnded();
    // Sets the number of records in the list (local pages).
    void setItemCount(int count) { m_pages.state().itemCount = count; }

    [[nodiscard]] bool isMenuEnabled() const { return m_bMenuEnabled; }
    [[nodiscard]] bool isPopShowing() const { return m_bPopShowing; }
    void setPopShowing(bool showing) { m_bPopShowing = showing; }
    [[nodiscard]] int selRow() const { return m_nSelRow; }
    [[nodiscard]] const PageState& paging() const { return m_pages.state(); }
    [[nodiscard]] const PagedList& pages() const { return m_pages; }
    [[nodiscard]] const LayoutPoints& points() const { return m_points; }
    [[nodiscard]] PopupScreen* owner() const { return m_owner; }
    [[nodiscard]] platform::MenuItemSprite* cell(int i) const;
    [[nodiscard]] platform::Label* messageLabel() const { return m_pLabelMsg.get(); }
    [[nodiscard]] platform::Label* titleLabel() const { return m_pLabelTitle.get(); }
    [[nodiscard]] platform::Menu* listMenu() const { return m_pMenuList.get(); }
    // The text of a label of a cell (kTagName, kTagPrice, kTagComment); empty when absent.
    [[nodiscard]] static std::string cellText(const platform::Node* cell, int tag);
    static void setCellText(platform::Node* cell, int tag, const std::string& text);
    // The cell's picture (kTagPicture) from the sprite frame, scaled, anchored at (0.5, a)
    // at the position; nothing when the frame is missing.
    static platform::Sprite* addCellPicture(platform::Node* cell, const std::string& frame, float scale,
        platform::Vec2 anchor, platform::Vec2 position);
    [[nodiscard]] bool isShown() const;

private:
    void build();
    void buildCells();
    void actionFinished();
    void getDataListFromNet();
    void onHttpRequestCompletedGetData(const ExchangeReply& reply);
    void turnPage(int delta);
    void buttonList2Callback(platform::Ref* sender);
    void showInputNumDia(const ShopDialog& dialog);
    void popShowInputNumCallback(platform::Node* node);
    void toBuyTool();
    void preBuyTool();
    void onHttpRequestCompletedToolBuy(const ExchangeReply& reply);
    // The codes the frame takes for itself; true when the screen's own handling stops.
    bool handledApart(const ExchangeReply& reply);
    void failed(bool purchase);
    void backToIdle();

    ShopGoods& m_goods;
    ShopLook m_look;
    Paging m_paging;
    bool m_purchases;
    PopupScreen* m_owner = nullptr; // not retained: the frame lives inside it
    LayoutPoints m_points;
    platform::RefPtr<platform::Menu> m_pMenu;
    platform::RefPtr<platform::Menu> m_pMenuList;
    std::array<platform::RefPtr<platform::MenuItemSprite>, kCellCount> m_aListBtn;
    PagedList m_pages;
    platform::RefPtr<platform::Label> m_pLabelTitle;
    platform::RefPtr<platform::Label> m_pLabelMsg;
    int m_nSelRow = -1;
    bool m_bPopShowing = false;
    bool m_bMenuEnabled = true;
    bool m_built = false;
    std::uint64_t m_dialogAnsweredFrame = ~std::uint64_t { 0 };
};

// Refills a page's records from its "#"-joined list text: nothing when the list count is 0
// or the text is empty; the first record the type refuses ends the page.
template <class Record>
void readRecordPage(std::vector<platform::RefPtr<Record>>& records, int itemCount, const std::string& text)
{
    records.clear();
    if (itemCount == 0 || text.empty())
        return;
    const FieldList pieces(text, '#', FieldList::EmptyLast::Drop);
    for (const std::string& piece : pieces.items()) {
        platform::RefPtr<Record> record = makeRecord<Record>();
        if (record->readSaveDataFromString(piece) < 0)
            break;
        records.push_back(record);
    }
}

// Stores a balance from a reply under the currency's settings key and refreshes that head
// bar item; the balance as the shops keep it (cut to the int range).
int storeShopBalance(const char* key, int headItem, long long balance);

// A new screen of the family with its background from the picture and the sheet's frames cached.
template <class Shop> Shop* createShop(const char* file, const char* list, const char* picture)
{
    Shop* shop = platform::createAutoreleased<Shop>();
    if (shop)
        shop->setSpriteBackGround(ShopFrame::loadBackground(file, list, picture));
    return shop;
}
