// The information board: building, the paged "qb_sh_getinfo" exchange and the scrolling content.
#include "screens/QbInfoSceneV2.h"

#include "core/QbFunc.h"
#include "model/QbFuncRecords.h"
#include "platform/ScaleTo.h"
#include "screens/InfoRequest.h"
#include "screens/PopupFrame.h"
#include "screens/ScreenParts.h"

#include <cmath>

namespace {

constexpr int kTitleRow = 644;
constexpr int kLoadingRow = 477;
constexpr int kCloseRow = 81;

} // namespace

// Only the first "." splits, so "News.Open at 9.30" gives the title "News" and the content "Open
// at 9.30". A leading "." is kept: ".abc" has an empty title and the content ".abc".
QbInfoSceneV2::TitledText QbInfoSceneV2::splitTitle(std::string_view text)
{
    const std::size_t dot = text.find('.');
    if (text.empty() || dot == 0)
        return { {}, std::string(text) };
    if (dot == std::string_view::npos)
        return { std::string(text), std::string(text) };
    return { std::string(text.substr(0, dot)), std::string(text.substr(dot + 1)) };
}

// Looked up by tag each time, as no member holds the scroll view. It is null until build has added
// it, and reShowInfo then does nothing.
platform::ScrollView* QbInfoSceneV2::scrollView() const
{
    return dynamic_cast<platform::ScrollView*>(getChildByTag(kTagScroll));
}

void QbInfoSceneV2::onEnter()
{
    Layer::onEnter();
    // Entering the scene again neither builds the widgets twice nor sends a second first request.
    // Without a background m_built stays false, so a later entry can still build.
    if (m_built || !background())
        return;
    m_built = true;
    setScaleX(0.0f);
    setScaleY(1.0f);
    // build places every widget from these corner points, so they must be filled before it runs.
    m_points = popup_frame::placeBackground(this, background().get(), QbFunc::center());
    build();
    // pageNoReq is the page being asked for; pageNo follows it only when a good reply arrives.
    m_pages.state().pageNoReq = 1;
    getHttpMsg();
    runAction(platform::ScaleTo::create(0.5f, 1.0f, 1.0f));
}

void QbInfoSceneV2::build()
{
    const float f20 = QbFunc::getFFontSizeQB(20, 1);
    m_pLabelTitle = screens::makeLabel(QbFunc::getDataEnv(kTitleRow), QbFunc::getFFontSizeQB(22, 1),
        { 255, 255, 153 }, { 0.0f, 1.0f }, QbFunc::ccpAddQb(m_points.leftTop, { 15.0f, -15.0f }));
    m_pLabelTitle->setHorizontalAlignment(platform::TextHAlignment::Left);
    addChild(m_pLabelTitle.get(), 5);

    m_pMenu = platform::Menu::create();
    // With the menu at the origin, the button positions can be given in the layer's own
    // coordinates.
    m_pMenu->setPosition(0.0f, 0.0f);
    addChild(m_pMenu.get(), 3);
    platform::MenuItemSprite* close = screens::frameButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png",
        "btn_jiaowen_d_64_32.png", [this](platform::Ref*) { keyBackClicked(); });
    close->setTag(kTagClose);
    close->setAnchorPoint({ 1.0f, 0.0f });
    close->setPosition(QbFunc::ccpAddQb(m_points.rightBottom, { -10.0f, 11.0f }));
    const platform::Size closeSize = close->getContentSize();
    close->addChild(screens::makeLabel(QbFunc::getDataEnv(kCloseRow), f20 + 1, platform::Color3B::White,
                        { 0.5f, 0.5f }, { closeSize.width / 2, closeSize.height / 2 + 4 }),
        3);
    m_pMenu->addChild(close);

    PagedList::Look look;
    look.nextTag = kTagNext;
    look.prevTag = kTagPrev;
    look.nextAnchor = { 1.0f, 1.0f };
    look.nextPosition = QbFunc::ccpAddQb(m_points.rightTop, { -15.0f, -15.0f });
    look.prevAnchor = { 1.0f, 1.0f };
    look.prevPosition = QbFunc::ccpAddQb(m_points.rightTop, { -150.0f, -15.0f });
    look.labelSize = f20;
    // The paging buttons lead back to getHttpMsg, which reads the wanted page from the pager's
    // state at that moment.
    m_pages.build(this, look, [this] { getHttpMsg(); });

    m_pRichText = QbRichText::create();
    platform::ScrollView* scroll = platform::ScrollView::create();
    scroll->setAnchorPoint({ 0.0f, 1.0f });
    scroll->setScrollBarWidth(4.0f);
    scroll->setScrollBarPositionFromCorner({ 2.0f, 2.0f });
    scroll->setScrollBarColor(platform::Color3B::Yellow);
    scroll->setGlobalZOrder(200.0f);
    scroll->addChild(m_pRichText.get(), 0);
    scroll->setPosition(QbFunc::ccpAddQb(m_points.leftTop, { 15.0f, -65.0f }));
    // The tag must be set before reShowInfo is called below, because that method finds the scroll
    // view through it.
    addChild(scroll, 11, kTagScroll);
    // The last sign-in reply's message stands until the first page arrives.
    reShowInfo(QbFunc::getGString(StringSlot::SignInMessage), std::trunc(QbFunc::getFFontSizeQB(20, 2)));
}

// Sizes derive from the panel: on a 600 x 400 background the visible area is 280 high, the text
// wraps at 550 and the scroll view is 585 wide.
void QbInfoSceneV2::reShowInfo(const std::string& markup, float fontSize)
{
    platform::ScrollView* scroll = scrollView();
    if (!scroll || !m_pRichText)
        return;
    const float width = std::trunc(m_points.size.width - 20);
    const float height = std::trunc(m_points.size.height - 120);
    m_pRichText->setFontSize(fontSize);
    m_pRichText->setFontFace(QbFunc::getFontName());
    m_pRichText->setVerticalSpace(1.0f);
    m_pRichText->setHorizontalAlignment(platform::TextHAlignment::Left);
    m_pRichText->setAnchorPoint({ 0.0f, 1.0f });
    m_pRichText->setTextWithXML_QB(markup);
    // The text gets a fixed width and an open height. formatText has to run before the size is
    // read, or the size would not belong to this markup and font.
    m_pRichText->ignoreContentAdaptWithSize(false);
    m_pRichText->setContentSize({ width - 30, 0.0f });
    m_pRichText->formatText();
    // The position is the top edge of the text. In a 280 high area a text 100 high gets y 275, and
    // one 500 high gets y 500 in a container of 510.
    const platform::Size laidOut = m_pRichText->getLaidOutSize();
    // A short text stands just below the top; a long one fills the container and scrolls.
    m_pRichText->setPosition(3.0f, laidOut.height > height ? laidOut.height : height - 5);
    scroll->setContentSize({ width + 5, height });
    scroll->setInnerContainerSize({ laidOut.width, laidOut.height + 10 });
    scroll->setPosition(QbFunc::ccpAddQb(m_points.leftTop, { 15.0f, -65.0f }));
}

// The flag also decides whether keyBackClicked reacts, so buttons, paging and back key are locked
// and released together.
void QbInfoSceneV2::setMenusEnabled(bool enabled)
{
    QbFunc::setMenuChildrenEnable(m_pMenu.get(), enabled);
    if (enabled)
        m_pages.enable();
    else
        m_pages.disable();
    m_bMenuEnabled = enabled;
}

// Locks the screen and shows the loading text as the title. The previous content stays visible
// until the reply is laid out.
void QbInfoSceneV2::getHttpMsg()
{
    setMenusEnabled(false);
    m_pLabelTitle->setString(QbFunc::getShownRow(kLoadingRow));
    // Cleared before sending, so a refused reply, or one without field 3, leaves the count at 0.
    m_pages.state().itemCount = 0;
    HomeExchange::send(kInfoCommand, infoRequestBody(m_nMsgFlag, m_pages.state().pageNoReq), this,
        [this](const ExchangeReply& reply) { onHttpRequestCompletedMsg(reply); });
}

void QbInfoSceneV2::onHttpRequestCompletedMsg(const ExchangeReply& reply)
{
    // A screen its opener took away meanwhile is not touched again.
    if (!screens::isShownInRunningScene(this))
        return;
    TitledText shown;
    if (reply.ok()) {
        shown = splitTitle(reply.text(2));
        if (reply.fields.has(3))
            m_pages.state().itemCount = reply.number(3);
        // Only a good reply moves the current page: if page 3 is refused while page 2 is shown,
        // pageNo stays 2.
        m_pages.state().pageNo = m_pages.state().pageNoReq;
    } else {
        // A refusal (any code, the special ones included) titles the server's message.
        shown.title = reply.failureText(kInfoCommand);
    }
    m_pLabelTitle->setString(QbFunc::shownText(shown.title));
    reShowInfo(shown.content, 18.0f);
    // Released last, once the page number and the item count are those of this reply.
    setMenusEnabled(true);
}

// Serves the close button as well as the back key.
void QbInfoSceneV2::keyBackClicked()
{
    if (!m_bMenuEnabled)
        return;
    m_pMenu->setEnabled(false);
    closeQb();
}

void QbInfoSceneV2::closeQb()
{
    answerAndClose(kResultClosed);
}
