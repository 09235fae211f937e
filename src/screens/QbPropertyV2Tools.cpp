// The property sheet's tools tab: the page of tools, the quantity dialog, using a tool and its effect.
#include "core/PopMsgLayer.h"
#include "core/QbFunc.h"
#include "core/QbHomeNotice.h"
#include "screens/PropertyRequests.h"
#include "screens/QbInputNum.h"
#include "screens/QbPropertyV2.h"
#include "screens/ScreenParts.h"

namespace {

constexpr int kWaitingRow = 350;
constexpr int kNoReplyRow = 487;
constexpr int kCountRow = 874;

// Tags of the children inside a row. All rows use the same ones, which works because rowLabel
// searches within a single row.
constexpr int kTagRowText = 9900;
constexpr int kTagRowName = 9901;
constexpr int kTagRowComment = 9902;
constexpr int kTagRowCount = 9903;
constexpr int kTagRowIcon = 9909;

platform::Label* rowLabel(platform::Node* row, int tag)
{
    return row ? dynamic_cast<platform::Label*>(row->getChildByTag(tag)) : nullptr;
}

} // namespace

// Builds the empty rows once; setToolList fills them again for each page. Everything starts hidden
// until a list has arrived.
void QbPropertyV2::createToolList()
{
    const float f = QbFunc::getFFontSizeQB(18, 1);
    const int e = static_cast<int>(m_sizeBack.width * 0.5f + 25);
    for (int i = 0; i < tools::kToolsPerPage; ++i) {
        platform::MenuItemSprite* row = screens::frameButton("btntool.png", "btntoolp.png", "btntoold.png",
            [this](platform::Ref* sender) { buttonToolsListCallback(sender); });
        row->setTag(kTagFirstToolRow + i);
        const platform::Size size = row->getContentSize();
        const int w = static_cast<int>(size.width);
        const int h = static_cast<int>(size.height);
        // This label is never shown. It carries the tool's full text, which
        // buttonToolsListCallback parses when the row is pressed and setToolRowsEnabledAsDrawn
        // checks to see whether the row holds a tool.
        platform::Label* text = screens::makeLabel({}, f, platform::Color3B::White);
        text->setVisible(false);
        row->addChild(text, 1, kTagRowText);
        row->addChild(screens::makeLabel({}, f + 4, { 255, 204, 51 }, { 0, 1 }, { 5, size.height - 5 }), 1,
            kTagRowName);
        platform::Label* comment = screens::makeLabel({}, f - 3, { 255, 255, 102 }, { 0, 0 }, { 5, 5 });
        comment->setDimensions(size.width - 6, 0);
        comment->setAlignment(platform::TextHAlignment::Left, platform::TextVAlignment::Top);
        row->addChild(comment, 1, kTagRowComment);
        row->addChild(screens::makeLabel({}, f - 3, { 102, 204, 255 }, { 0, 0.5f },
                          { size.width / 2 + 12, size.height / 2 + 10 }),
            1, kTagRowCount);
        row->setAnchorPoint({ 0, 1 });
        // Two columns filled row by row: i = 3 goes to x = e + w + 1 and y = -102 - (h + 1).
        row->setPosition(m_posLeftTop
            + platform::Vec2(static_cast<float>(i % 2 == 0 ? e : e + w + 1),
                static_cast<float>(-102 - (h + 1) * (i / 2))));
        m_pMenuButtonTools->addChild(row);
    }
    m_pMenuButtonTools->setPosition({ 0, 0 });
    addChild(m_pMenuButtonTools.get(), 7);

    auto onPage = [this](platform::Ref* sender) { menuCallback(sender); };
    m_toolPages.build(this, pageLook(f), onPage, onPage);

    // The message lies in the area of the rows and on a lower layer (3 against 7), so it relies on
    // the rows being hidden while it has something to say.
    m_pToolMsgLabel = screens::makeLabel(
        {}, f, { 255, 0, 0 }, { 0, 1 }, m_posLeftTop + platform::Vec2(static_cast<float>(e), -148));
    addChild(m_pToolMsgLabel.get(), 3);
    setToolsMenuVisibleQB(false);
}

// Common start of both exchanges: marks one as running, shows the waiting text in place of the
// rows and locks the other menus. Whoever handles the reply must undo this, through setToolList or
// popCallbackUsedTool.
void QbPropertyV2::requestStart()
{
    m_bExchangeOut = true;
    if (m_pToolMsgLabel)
        m_pToolMsgLabel->setString(QbFunc::getShownRow(kWaitingRow));
    if (m_toolPages.label())
        m_toolPages.label()->setString({});
    setToolsMenuVisibleQB(false);
    screens::setItemsEnabled(m_pMainMenu.get(), false);
    setWazaMenuEnableQB(false);
}

// Asks for the current page, so the page number has to be set before the call. Without a role or
// before createToolList it returns with nothing locked.
void QbPropertyV2::getHttpMyTools()
{
    if (!m_pRole || !m_pToolMsgLabel)
        return;
    requestStart();
    HomeExchange::send(property::kMyTools,
        property::myToolsRequest(m_toolPages.state().pageNo, m_pRole->m_nID, m_pRole->m_nOldID), this,
        [this](const ExchangeReply& reply) { onMyTools(reply); });
}

// Clears the running mark first, whatever the result, and touches the rows only if the sheet is
// still on screen.
void QbPropertyV2::onMyTools(const ExchangeReply& reply)
{
    m_bExchangeOut = false;
    if (reply.result == ExchangeResult::Relogin || !isOnScreen())
        return;
    if (reply.result == ExchangeResult::Resync) {
        closeQb(kTagClose);
        return;
    }
    const property::ToolListReply read = property::readToolListReply(reply);
    m_toolPages.state().itemCount = read.count;
    m_sToolList = read.list;
    // Must come before the failure text below: setToolList ends up in setPageNoInfo, which empties
    // m_pToolMsgLabel and would wipe a message set earlier.
    setToolList();
    // A failed page keeps its text, so it does not read as "no tools".
    if (!reply.ok())
        m_pToolMsgLabel->setString(QbFunc::shownText(
            reply.result == ExchangeResult::Refused ? read.message : QbFunc::getDataEnv(kNoReplyRow)));
}

// Draws m_sToolList into the rows and lifts the lock set by requestStart. Rows beyond the end of
// the list are emptied and disabled, so an empty list gives a blank page with working menus.
void QbPropertyV2::setToolList()
{
    const std::vector<tools::OwnedTool> list = tools::readToolList(m_sToolList);
    const std::string countFormat = QbFunc::getDataEnv(kCountRow);
    for (int i = 0; i < tools::kToolsPerPage; ++i) {
        auto* row = dynamic_cast<platform::MenuItemSprite*>(
            m_pMenuButtonTools->getChildByTag(kTagFirstToolRow + i));
        if (!row)
            continue;
        const tools::OwnedTool* tool
            = static_cast<std::size_t>(i) < list.size() ? &list[static_cast<std::size_t>(i)] : nullptr;
        rowLabel(row, kTagRowText)->setString(tool ? tool->rowText() : std::string());
        rowLabel(row, kTagRowName)->setString(tool ? tool->name : std::string());
        rowLabel(row, kTagRowComment)->setString(tool ? tool->shortComment() : std::string());
        // The shown count stops at 999: a stack of 1200 reads as 999. The limit in the quantity
        // dialog comes from maxUse, not from this text.
        rowLabel(row, kTagRowCount)
            ->setString(QbFunc::shownText(
                tool ? QbFunc::formatChecked(countFormat, { std::min(tool->count, 999) }) : std::string()));
        row->setEnabled(tool != nullptr);
        // Rows are reused, so the old icon goes before the checks below; otherwise an emptied row
        // would keep it and a filled one would collect a second.
        row->removeChildByTag(kTagRowIcon);
        if (!tool)
            continue;
        platform::Sprite* icon = QbFunc::getSpriteFromSpriteFrameCache(tool->icon.c_str());
        // A tool without a picture keeps its texts and can still be pressed.
        if (!icon)
            continue;
        const int w = static_cast<int>(row->getContentSize().width);
        const int h = static_cast<int>(row->getContentSize().height);
        icon->setAnchorPoint({ 0.5f, 0.5f });
        icon->setScale(tool->iconScale());
        // Whole-number halves keep the icon on whole units sideways: a width of 201 gives 100 - 20
        // = 80.
        icon->setPosition({ static_cast<float>(w / 2 - 20), static_cast<float>(h / 2 + tool->iconOffset()) });
        row->addChild(icon, 2, kTagRowIcon);
    }
    setPageNoInfo();
    setToolsMenuVisibleQB(true);
    setMainMenuEnableQB(true);
    setWazaMenuEnableQB(true);
}

// Also clears the message label, so a message meant to stay must be set after this call.
void QbPropertyV2::setPageNoInfo()
{
    m_toolPages.enable();
    if (m_pToolMsgLabel)
        m_pToolMsgLabel->setString({});
}

void QbPropertyV2::setToolsMenuEnableQB(bool enabled)
{
    screens::setItemsEnabled(m_pMenuButtonTools.get(), enabled);
    if (enabled)
        m_toolPages.enable();
    else
        m_toolPages.disable();
}

// Use this to unlock the rows after a dialog or a failed use. setToolsMenuEnableQB(true) would
// enable the empty rows as well.
void QbPropertyV2::setToolRowsEnabledAsDrawn()
{
    for (int i = 0; i < tools::kToolsPerPage; ++i)
        if (auto* row
            = dynamic_cast<platform::MenuItem*>(m_pMenuButtonTools->getChildByTag(kTagFirstToolRow + i))) {
            platform::Label* text = rowLabel(row, kTagRowText);
            row->setEnabled(text && !text->getString().empty());
        }
    m_toolPages.enable();
}

// Reads the tool back from the row's hidden text. If that cannot be parsed it returns before
// anything is locked.
void QbPropertyV2::buttonToolsListCallback(platform::Ref* sender)
{
    auto* row = dynamic_cast<platform::Node*>(sender);
    platform::Label* text = rowLabel(row, kTagRowText);
    tools::OwnedTool tool;
    if (!text || !tools::readOwnedTool(text->getString(), tool))
        return;
    m_bBackEnabled = false;
    screens::setItemsEnabled(m_pMainMenu.get(), false);
    setWazaMenuEnableQB(false);
    setToolsMenuEnableQB(false);
    // The id travels through this global slot: getHttpUseTool gives the request just the role and
    // the page number.
    QbFunc::setGString(StringSlot::PickedTool, tool.id);
    showInputNumDia(tool);
}

// Opens the quantity dialog with the tool's price, texts and highest usable amount. The sheet
// stays locked behind it until popShowInputNumCallback gets the answer.
void QbPropertyV2::showInputNumDia(const tools::OwnedTool& tool)
{
    m_bPopShowing = true;
    m_bBackEnabled = false;
    m_bChildOpen = true;
    screens::setItemsEnabled(m_pMainMenu.get(), false);
    setWazaMenuEnableQB(false);
    QbInputNum* dialog = QbInputNum::create();
    if (!dialog)
        return;
    dialog->setCallbackFunc(this, &QbPropertyV2::popShowInputNumCallback);
    dialog->setTitleNo(tool.isOtherKind() ? 1286 : 986);
    dialog->setUseFlag(1);
    dialog->setKindFlag(0);
    dialog->setPrice(tool.price);
    dialog->setMaxNum(tool.maxUse());
    dialog->setGoodId(tool.id);
    dialog->setGoodName(tool.name);
    dialog->setGoodComment(tool.comment);
    addChild(dialog, 10);
}

// On OK the sheet stays locked and goes straight into the request, with the back flag still off
// until the result popup closes. Any other answer, a null node included, counts as a cancel and
// restores the menus.
void QbPropertyV2::popShowInputNumCallback(platform::Node* node)
{
    m_bPopShowing = false;
    childAnswered();
    if (node && node->getTag() == QbInputNum::kAnswerOk) {
        getHttpUseTool();
        return;
    }
    m_bBackEnabled = true;
    setMainMenuEnableQB(true);
    setWazaMenuEnableQB(true);
    setToolRowsEnabledAsDrawn();
}

void QbPropertyV2::getHttpUseTool()
{
    if (!m_pRole)
        return;
    requestStart();
    HomeExchange::send(property::kUseTool, property::useToolRequest(*m_pRole, m_toolPages.state().pageNo),
        this, [this](const ExchangeReply& reply) { onUseTool(reply); });
}

// Applies the reply and leaves its outcome in m_nUseToolResult for popCallbackUsedTool: 2 for a
// used tool, -1 for a refusal, -2 for any other failure. The menus stay locked until the popup is
// closed.
void QbPropertyV2::onUseTool(const ExchangeReply& reply)
{
    m_bExchangeOut = false;
    m_nUseToolResult = 0;
    const property::UseToolReply read = property::readUseToolReply(reply);
    if (reply.result == ExchangeResult::Relogin)
        return;
    // The server has used the tool: its effect holds whether or not the sheet is still shown.
    if (read.result == ExchangeResult::Success) {
        // Applied before the on-screen check, so that leaving the sheet early does not lose the
        // change to the role.
        const tools::ToolEffect effect
            = tools::applyToolEffect(*m_pRole, read.kind, read.amount, read.vipDate);
        if (effect.restored)
            QbFunc::setGInt(IntSlot::ToolRestored, 1);
        // A negative number means that no header item changed; 0 is a valid item. The same
        // convention holds for gridRow below.
        if (effect.headerItem >= 0)
            if (QbHomeNotice* home = QbFunc::getHomeNotice())
                home->resetHeader(effect.headerItem);
        if (!isOnScreen())
            return;
        // Stored now but drawn later: popCallbackUsedTool calls setToolList once the player has
        // closed the popup.
        m_sToolList = read.list;
        PageState& pages = m_toolPages.state();
        pages.itemCount = read.count;
        // Using a tool can change the count, so the page is worked out again from the old page and
        // the new count before the pager is enabled.
        pages.pageNo = tools::pageAfterUse(pages.pageNo, read.count);
        m_nUseToolResult = 2;
        if (effect.gridRow >= 0)
            reShowPlayerSingleInfo(effect.gridRow, true);
    } else {
        if (!isOnScreen())
            return;
        if (reply.result == ExchangeResult::Resync) {
            closeQb(kTagClose);
            return;
        }
        m_nUseToolResult = reply.result == ExchangeResult::Refused ? -1 : -2;
    }
    // The reply's own text serves success and refusal; -2 falls back to the fixed no-reply row.
    const std::string text = m_nUseToolResult == -2 ? QbFunc::getDataEnv(kNoReplyRow) : read.text;
    PopMsgLayer* popup = PopMsgLayer::createNotice(text, 24);
    if (!popup)
        return;
    popup->setShowSpeed(3);
    popup->setCallbackFunc(this, &QbPropertyV2::popCallbackUsedTool);
    addChild(popup, 10);
    m_bResultPopup = true;
}

// Ends the use of a tool. Success redraws from the list stored by onUseTool, and setToolList
// unlocks the menus; any other result undoes requestStart by hand.
void QbPropertyV2::popCallbackUsedTool(platform::Node*)
{
    m_bResultPopup = false;
    m_bBackEnabled = true;
    if (m_nUseToolResult == 2) {
        setToolList();
        return;
    }
    // A failed use leaves the rows as they were before it.
    m_pToolMsgLabel->setString({});
    setMainMenuEnableQB(true);
    setWazaMenuEnableQB(true);
    setToolsMenuVisibleQB(true);
    setToolRowsEnabledAsDrawn();
    // Comes after setToolRowsEnabledAsDrawn, which enables the pager; with no tools the page label
    // is left blank.
    if (m_toolPages.state().itemCount < 1)
        m_toolPages.label()->setString({});
}
