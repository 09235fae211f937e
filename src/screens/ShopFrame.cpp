// The paged shop frame: layout, paging, the list exchange, the purchase through the quantity dialog, closing.
#include "screens/ShopFrame.h"

#include "core/HomeExchange.h"
#include "core/PictureSprite.h"
#include "core/PopupScreen.h"
#include "core/QbEnv.h"
#include "core/QbHomeNotice.h"
#include "core/Saturate.h"
#include "model/QbEqu.h"
#include "model/QbFuncRecords.h"
#include "platform/Director.h"
#include "platform/Sprite.h"
#include "screens/PopupFrame.h"
#include "screens/QbInputNum.h"
#include "screens/ScreenParts.h"

#include <cmath>

namespace {

// Runs a popup with ten goods cells from opening to closing. It is built disabled, and the end of
// the unfold animation either shows the first local page or requests it from the server. Pressing
// a cell leads through the quantity dialog to a purchase request, whose reply returns the frame to
// idle. ShopGoods supplies the records, requests and reply handling, while the frame keeps the
// widgets, the page state and the selected record. Menu state and the popup flag move together
// through these steps, so each path that ends without closing or relogin has to bring both back.
constexpr int kLoadingRow = 477;
constexpr int kFailedRow = 487;
constexpr int kCloseRow = 81;
constexpr int kBuyingRow = 350;
constexpr int kNoSelectionRow = 510;

float fontSize(float base)
{
    return QbFunc::getFFontSizeQB(base, 1);
}

// Middle cuts the half to a whole number: a width of 125 gives 62, not 62.5. Start takes the
// default branch and measures 0.
float measure(ShopCellLabel::From from, float whole)
{
    switch (from) {
    case ShopCellLabel::From::Middle:
        return std::trunc(whole / 2);
    case ShopCellLabel::From::End:
        return whole;
    default:
        return 0.0f;
    }
}

} // namespace

QbFunc::RequestBody ShopGoods::listRequest(int) const
{
    return {};
}

// This default refuses the reply, so a screen that names a list command but does not override this
// ends each load in failed(false).
bool ShopGoods::applyList(const ExchangeReply&)
{
    return false;
}

// Without an override, a press opens no dialog and buttonList2Callback puts the frame straight
// back to idle.
std::optional<ShopDialog> ShopGoods::choose(int)
{
    return std::nullopt;
}

QbFunc::RequestBody ShopGoods::purchaseRequest() const
{
    return {};
}

ShopGoods::Bought ShopGoods::applyPurchase(const ExchangeReply&)
{
    return Bought::Failed;
}

int ShopGoods::countOnReply() const
{
    return 0;
}

// Only binds the goods reference and calls nothing on it: a screen derived from ShopLayer
// constructs its own members after the frame, so its goods do not exist yet.
ShopFrame::ShopFrame(ShopGoods& goods, ShopLook look, Paging paging, bool purchases)
    : m_goods(goods)
    , m_look(std::move(look))
    , m_paging(paging)
    , m_purchases(purchases)
    , m_pages(PageState(kPageSize, PageState::PrevRule::NotFirst, 0))
{
}

platform::Sprite* ShopFrame::loadBackground(const char* file, const char* list, const char* picture)
{
    platform::Sprite* background = pictureSprite(file);
    QbFunc::addToSpriteFrameCache(list, picture);
    return background;
}

// Gives null for an index outside 0 to 9, and also before buildCells has filled the array, so
// callers test the result.
platform::MenuItemSprite* ShopFrame::cell(int i) const
{
    return i >= 0 && i < kCellCount ? m_aListBtn[static_cast<std::size_t>(i)].get() : nullptr;
}

std::string ShopFrame::cellText(const platform::Node* cell, int tag)
{
    auto* label = cell ? dynamic_cast<platform::Label*>(cell->getChildByTag(tag)) : nullptr;
    return label ? label->getString() : std::string();
}

void ShopFrame::setCellText(platform::Node* cell, int tag, const std::string& text)
{
    if (auto* label = cell ? dynamic_cast<platform::Label*>(cell->getChildByTag(tag)) : nullptr)
        label->setString(QbFunc::shownText(text));
}

// The picture goes in at z 2, below the labels at z 3. Its tag is what lets setListBtn2 find and
// remove it before the next record is drawn.
platform::Sprite* ShopFrame::addCellPicture(platform::Node* cell, const std::string& frame, float scale,
    platform::Vec2 anchor, platform::Vec2 position)
{
    platform::Sprite* picture = QbFunc::getSpriteFromSpriteFrameCache(frame.c_str());
    if (!picture || !cell)
        return nullptr;
    picture->setScale(scale);
    picture->setAnchorPoint(anchor);
    picture->setPosition(position);
    cell->addChild(picture, 2, kTagPicture);
    return picture;
}

// The setting receives the balance before it is cut to int, so a balance of 3000000000 is returned
// as 2147483647 but is not limited that way when stored. With no home notice the balance is still
// stored and returned.
int storeShopBalance(const char* key, int headItem, long long balance)
{
    shQbEvn.setIntegerForKey(key, static_cast<long>(balance));
    if (QbHomeNotice* home = QbFunc::getHomeNotice())
        home->resetHeader(headItem);
    return saturateToInt(balance);
}

bool ShopFrame::isShown() const
{
    return screens::isShownInRunningScene(m_owner);
}

void ShopFrame::enter(PopupScreen* owner, platform::Sprite* background, int alignX, int alignY)
{
    // A layer's onEnter can run more than once, and a second pass would add every widget again.
    if (m_built || !owner || !background)
        return;
    m_built = true;
    m_owner = owner;
    // Must come before build, which positions the title, message, buttons and cells from these
    // points.
    m_points = popup_frame::placeBackground(
        owner, background, screens::placeByAlignment(background->getContentSize(), alignX, alignY, -12.0f));

    build();
    // Has to follow build, because setMenuEnabled returns early while there is no menu. Input then
    // stays off until the unfold has ended and a page is shown or has failed to load.
    setMenuEnabled(false);
    screens::unfold(owner, [this] { actionFinished(); });
}

void ShopFrame::build()
{
    m_pLabelTitle = screens::makeLabel(QbFunc::getDataEnv(m_look.titleRow), fontSize(22) + m_look.titleDelta,
        { 194, 233, 225 }, { 0.5f, 0.5f }, m_points.topCenter + platform::Vec2(0.0f, m_look.titleRaise));
    m_pLabelTitle->setHorizontalAlignment(platform::TextHAlignment::Center);
    m_owner->addChild(m_pLabelTitle.get(), 3);
    m_pLabelMsg = screens::makeLabel({}, fontSize(22) + m_look.messageDelta, { 255, 0, 0 }, { 0.0f, 0.0f },
        m_points.leftBottom + m_look.messageOffset);
    m_owner->addChild(m_pLabelMsg.get(), 3);

    // At the origin, the positions of the menu's items are the owner's own coordinates, which is
    // what m_points holds.
    m_pMenu = platform::Menu::create();
    m_pMenu->setPosition(0.0f, 0.0f);
    m_owner->addChild(m_pMenu.get(), 3);
    platform::MenuItemSprite* close = screens::frameButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png",
        "btn_jiaowen_d_64_32.png", [this](platform::Ref*) { closeQb(kTagClose); });
    close->setTag(kTagClose);
    close->setAnchorPoint({ 1.0f, 0.0f });
    close->setPosition(m_points.rightBottom + platform::Vec2(-18.0f, 6.0f));
    screens::addButtonCaption(close, QbFunc::getDataEnv(kCloseRow), fontSize(18) + m_look.closeCaptionDelta,
        platform::Color3B::White, -1, m_look.closeCaptionRaise);
    m_pMenu->addChild(close);

    PagedList::Look look;
    look.nextTag = kTagNext;
    look.prevTag = kTagPrev;
    look.nextAnchor = { 1.0f, 1.0f };
    look.nextPosition = m_points.rightTop + m_look.nextOffset;
    look.prevAnchor = { 1.0f, 1.0f };
    look.prevPosition = m_points.rightTop + platform::Vec2(-150.0f, -19.0f);
    look.labelSize = fontSize(18);
    m_pages.build(
        m_owner, look, [this](platform::Ref*) { turnPage(1); }, [this](platform::Ref*) { turnPage(-1); });

    buildCells();
}

void ShopFrame::buildCells()
{
    const float base = fontSize(17);
    m_pMenuList = platform::Menu::create();
    m_pMenuList->setPosition(0.0f, 0.0f);
    // Z 7 puts the cells above the title and message at 3 and below the quantity dialog at 10.
    m_owner->addChild(m_pMenuList.get(), 7);
    for (int i = 0; i < kCellCount; ++i) {
        platform::MenuItemSprite* item = screens::frameButton("rolelongbtn.png", m_look.cellPressed,
            "rolelongbtnd.png", [this](platform::Ref* sender) { buttonList2Callback(sender); });
        const float w = std::trunc(item->getContentSize().width);
        const float h = std::trunc(item->getContentSize().height);
        item->setTag(kTagCellFirst + i);
        item->setAnchorPoint({ 0.0f, 1.0f });
        // Five cells to a row, with a gap of 1. For cell 7 of size 120 by 150, column 2 and row 1
        // give an offset of 259 to the right and 201 down from the left top point.
        item->setPosition(m_points.leftTop
            + platform::Vec2(
                static_cast<float>(i % 5) * (w + 1) + 17, -static_cast<float>(i / 5) * (h + 1) - 50));
        // A cell stays off until setListBtn2 finds an enabled record for it.
        item->setEnabled(false);
        for (const auto& [tag, label] : { std::pair { kTagName, &m_look.name }, { kTagPrice, &m_look.price },
                 { kTagComment, &m_look.comment } }) {
            if (!label->present)
                continue;
            platform::Label* text
                = screens::makeLabel({}, base + label->sizeDelta, label->colour, label->anchor,
                    platform::Vec2(measure(label->fromX, w), measure(label->fromY, h)) + label->offset);
            if (label->wraps) {
                text->setDimensions(w - 8, 0);
                text->setHorizontalAlignment(platform::TextHAlignment::Left);
                text->setVerticalAlignment(platform::TextVAlignment::Top);
            }
            // cellText and setCellText look the label up by this tag. For a label the look leaves
            // out, they read an empty string and write nothing.
            item->addChild(text, 3, tag);
        }
        m_pMenuList->addChild(item);
        m_aListBtn[static_cast<std::size_t>(i)] = item;
    }
}

// Local paging has its records already and shows page 1 at once. The other two modes set only the
// requested page, and pageNo follows when the reply succeeds.
void ShopFrame::actionFinished()
{
    if (m_paging == Paging::Local) {
        m_pages.state().pageNo = 1;
        setPlayerList2();
        return;
    }
    m_pages.state().pageNoReq = 1;
    getDataListFromNet();
}

void ShopFrame::setMenuEnabled(bool enabled)
{
    if (!m_pMenu)
        return;
    QbFunc::setMenuChildrenEnable(m_pMenu.get(), enabled);
    if (enabled)
        m_pages.enable();
    else
        m_pages.disable();
    // The list menu is switched as a whole, so the enabled state setListBtn2 gave each cell
    // survives a disable and enable round.
    m_pMenuList->setEnabled(enabled);
    m_bMenuEnabled = enabled;
}

void ShopFrame::showMessage(const std::string& text)
{
    if (m_pLabelMsg)
        m_pLabelMsg->setString(QbFunc::shownText(text));
}

void ShopFrame::showRow(int row)
{
    showMessage(QbFunc::getDataEnv(row));
}

void ShopFrame::getDataListFromNet()
{
    const ExchangeCommand* command = m_goods.listCommand();
    if (!command)
        return;
    setMenuEnabled(false);
    showRow(kLoadingRow);
    // The callback uses this, which is valid because the request retains the owner and the frame
    // lives inside it.
    HomeExchange::send(*command, m_goods.listRequest(m_pages.state().pageNoReq), m_owner,
        [this](const ExchangeReply& reply) { onHttpRequestCompletedGetData(reply); });
}

void ShopFrame::onHttpRequestCompletedGetData(const ExchangeReply& reply)
{
    if (!isShown())
        return;
    // Set before the reply is judged, so a failed load also resets the count. applyList runs later
    // and can replace it through setItemCount.
    m_pages.state().itemCount = m_goods.countOnReply();
    // Has to precede the failure test: failed would turn the menu back on, though a relogin must
    // leave the screen inert and a resync closes it.
    if (handledApart(reply))
        return;
    if (!reply.ok() || !m_goods.applyList(reply)) {
        failed(false);
        return;
    }
    // The shown page moves only on success. If page 4 fails to load from page 3, pageNo stays 3
    // and the next button asks for 4 again.
    m_pages.state().pageNo = m_paging == Paging::Server ? m_pages.state().pageNoReq : 1;
    setPlayerList2();
}

bool ShopFrame::handledApart(const ExchangeReply& reply)
{
    // 8055 and 9136: the home scene's notice ends the game; the screen stays inert under it.
    if (reply.result == ExchangeResult::Relogin)
        return true;
    if (reply.result == ExchangeResult::Resync) {
        closeQb(kTagClose);
        return true;
    }
    return false;
}

// The failure text stays on the message line, since nothing here clears it. Only a failed purchase
// ends the popup state, because a list load never set it.
void ShopFrame::failed(bool purchase)
{
    showRow(kFailedRow);
    if (purchase)
        m_bPopShowing = false;
    setMenuEnabled(true);
}

void ShopFrame::setPlayerList2()
{
    for (int i = 0; i < kCellCount; ++i)
        setListBtn2(i);
    showMessage({});
    setMenuEnabled(true);
}

void ShopFrame::setListBtn2(int i)
{
    platform::MenuItemSprite* item = cell(i);
    if (!item)
        return;
    // showCell may add a new picture, so without this the pictures of successive pages would pile
    // up in the cell.
    item->removeChildByTag(kTagPicture);
    // Cell 4 on page 3 is record 24 in a local list, but record 4 in a server page, which holds
    // only its own ten.
    const int record = m_paging == Paging::Server ? i : (m_pages.state().pageNo - 1) * kPageSize + i;
    // A page before the first (after a failed load the previous button stays on) has no records.
    const ShopGoods::Cell shown = record >= 0 ? m_goods.showCell(record, item) : ShopGoods::Cell::Empty;
    // Clears the texts an earlier page left in the cell. A disabled record keeps its texts and
    // only loses the press.
    if (shown == ShopGoods::Cell::Empty)
        for (int tag : { kTagName, kTagPrice, kTagComment })
            setCellText(item, tag, {});
    item->setEnabled(shown == ShopGoods::Cell::Enabled);
}

void ShopFrame::setListBtn2Enable(int i, bool enabled)
{
    if (platform::MenuItemSprite* item = cell(i))
        item->setEnabled(enabled);
}

// In server mode only the request number changes here, and the cells keep the old page until the
// reply. Local pages move at once, with no range check in this method.
void ShopFrame::turnPage(int delta)
{
    PageState& state = m_pages.state();
    if (m_paging == Paging::Server) {
        state.pageNoReq = state.pageNo + delta;
        getDataListFromNet();
        return;
    }
    state.pageNo += delta;
    setPlayerList2();
}

void ShopFrame::buttonList2Callback(platform::Ref* sender)
{
    auto* item = dynamic_cast<platform::Node*>(sender);
    // The tag carries the cell's index: 6007 is cell 7. A sender that is no node gives -1 and is
    // ignored.
    const int index = item ? item->getTag() - kTagCellFirst : -1;
    if (!m_purchases || index < 0 || index >= kCellCount)
        return;
    m_bPopShowing = true;
    setMenuEnabled(false);
    showMessage({});
    // Must match the record formula in setListBtn2, or a press would buy something other than what
    // the cell shows. Cell 3 on local page 2 is record 13; on page 0 it would be -7, which the
    // next test keeps away from choose.
    m_nSelRow = m_paging == Paging::Server ? index : index + kPageSize * (m_pages.state().pageNo - 1);
    std::optional<ShopDialog> dialog = m_nSelRow >= 0 ? m_goods.choose(m_nSelRow) : std::nullopt;
    if (!dialog) {
        m_nSelRow = -1;
        backToIdle();
        return;
    }
    showInputNumDia(*dialog);
}

void ShopFrame::showInputNumDia(const ShopDialog& dialog)
{
    setMenuEnabled(false);
    m_bPopShowing = true;
    QbInputNum* input = QbInputNum::create();
    input->setCallbackFunc([this](platform::Node* node) { popShowInputNumCallback(node); });
    input->setTitleNo(dialog.titleRow);
    input->setUseFlag(0);
    input->setKindFlag(dialog.kind);
    input->setPrice(dialog.price);
    input->setMaxNum(dialog.maxNum);
    input->setGoodId(dialog.goodId);
    input->setGoodName(dialog.goodName);
    input->setGoodComment(dialog.goodComment);
    if (dialog.equ)
        input->setEquData(dialog.equ);
    m_owner->addChild(input, 10);
}

void ShopFrame::popShowInputNumCallback(platform::Node* node)
{
    // Noted for both answers, so that keyBackClicked can ignore a back key arriving in the same
    // frame as the one that closed the dialog.
    m_dialogAnsweredFrame = platform::Director::getInstance()->getTotalFrames();
    m_owner->setVisible(true);
    // Any other tag, or a null node, counts as cancelling. Only a cancel drops the selection,
    // since the purchase still needs it.
    if (node && node->getTag() == QbInputNum::kAnswerOk) {
        toBuyTool();
        return;
    }
    m_nSelRow = -1;
    backToIdle();
}

void ShopFrame::toBuyTool()
{
    showRow(kBuyingRow);
    if (m_nSelRow >= 0) {
        preBuyTool();
        return;
    }
    showRow(kNoSelectionRow);
    backToIdle();
}

// purchaseRequest takes no argument, so the goods must have kept the choice themselves or read it
// from selRow. The popup flag stays set while the request runs, which also blocks the back key.
void ShopFrame::preBuyTool()
{
    const ExchangeCommand* command = m_goods.purchaseCommand();
    if (!command) {
        backToIdle();
        return;
    }
    setMenuEnabled(false);
    showRow(kLoadingRow);
    HomeExchange::send(*command, m_goods.purchaseRequest(), m_owner,
        [this](const ExchangeReply& reply) { onHttpRequestCompletedToolBuy(reply); });
}

void ShopFrame::onHttpRequestCompletedToolBuy(const ExchangeReply& reply)
{
    if (!isShown() || handledApart(reply))
        return;
    // Continues matches neither branch below: the menu stays off and the popup flag stays set
    // until the screen calls purchaseEnded.
    const ShopGoods::Bought bought = reply.ok() ? m_goods.applyPurchase(reply) : ShopGoods::Bought::Failed;
    if (bought == ShopGoods::Bought::Failed)
        failed(true);
    else if (bought == ShopGoods::Bought::Done)
        backToIdle();
}

void ShopFrame::purchaseEnded()
{
    backToIdle();
}

// Leaves the message line and m_nSelRow alone, so a text set by the goods or by toBuyTool remains
// readable once the frame is idle.
void ShopFrame::backToIdle()
{
    m_bPopShowing = false;
    setMenuEnabled(true);
}

void ShopFrame::closeQb(int tag)
{
    if (m_owner)
        m_owner->answerOnce(tag);
}

void ShopFrame::keyBackClicked()
{
    // Every layer hears the key: the one that cancelled the dialog is not also for the screen.
    if (!m_bMenuEnabled || m_bPopShowing
        || m_dialogAnsweredFrame == platform::Director::getInstance()->getTotalFrames())
        return;
    // Turning the menu off first makes a second back key fail the test above while the screen is
    // closing.
    setMenuEnabled(false);
    closeQb(kTagClose);
}
