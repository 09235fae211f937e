// The event log: building, the paged "qb_sh_getinfo" exchange, the rows and the revenge offer.
#include "screens/QbMyInfoSceneV2.h"

#include "core/PopMsgLayer.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/QbHomeNotice.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"
#include "model/QbQa.h"
#include "platform/ScaleTo.h"
#include "screens/InfoRequest.h"
#include "screens/PopupFrame.h"
#include "screens/ScreenParts.h"

#include <cmath>

namespace {

// Builds a fixed set of text rows and buttons once, then refills them after each server reply.
// Entering the screen runs build and requests page 1; the page buttons also call getHttpMsg, and
// the reply goes through onHttpRequestCompletedMsg to showInfo, which lays out the parsed records.
// A row's button leads through btnDetailCallback to a refusal or an offer, and the popup's
// callback either closes the screen with the hand-over filled or returns it to idle. The menus,
// m_bMenuEnabled and m_bPopShowing are switched along this path, so the back key does nothing
// while a request or a popup is pending.
constexpr int kTitleRow = 1289;
constexpr int kEmptyPageRow = 1288;
constexpr int kRevengeRow = 1291;
constexpr int kCloseRow = 81;
constexpr int kModeRefusalRow = 1308;
constexpr int kRefusalButtonRow = 51;
constexpr float kRowStep = 58.0f;

} // namespace

// Gives nullptr for an index outside the page instead of reading past the array; before build has
// run, a valid index gives nullptr too, because the slots are still empty.
QbRichText* QbMyInfoSceneV2::row(int i) const
{
    return i >= 0 && i < static_cast<int>(kEventLogPageRows) ? m_aRichText[static_cast<std::size_t>(i)].get()
                                                             : nullptr;
}

platform::MenuItemSprite* QbMyInfoSceneV2::revengeButton(int i) const
{
    return i >= 0 && i < static_cast<int>(kEventLogPageRows)
        ? m_aBtnRevenge[static_cast<std::size_t>(i)].get()
        : nullptr;
}

void QbMyInfoSceneV2::onEnter()
{
    Layer::onEnter();
    // Without a background there is nothing to measure, so the screen stays unbuilt and m_built
    // stays false; a later entry can still build it. Once built, entering again neither adds the
    // widgets twice nor repeats the request.
    if (m_built || !background())
        return;
    m_built = true;
    // The width starts at zero and the ScaleTo below opens it to full size in half a second.
    setScaleX(0.0f);
    setScaleY(1.0f);
    m_points = popup_frame::placeBackground(
        this, background().get(), QbFunc::ccpAddQb(QbFunc::center(), { 0.0f, -12.0f }));
    // build has to come before getHttpMsg, which clears the rows and buttons through pointers that
    // build fills.
    build();
    m_pages.state().pageNoReq = 1;
    getHttpMsg();
    runAction(platform::ScaleTo::create(0.5f, 1.0f, 1.0f));
}

void QbMyInfoSceneV2::build()
{
    const float f = QbFunc::getFFontSizeQB(22, 1);
    const float g = QbFunc::getFFontSizeQB(20, 1);
    addChild(screens::makeLabel(QbFunc::getDataEnv(kTitleRow), f - 4, { 194, 233, 225 }, { 0.5f, 0.5f },
                 QbFunc::ccpAddQb(m_points.topCenter, { 0.0f, -22.0f })),
        5);
    m_pLabelMsg = screens::makeLabel(
        " ", f - 2, { 255, 0, 0 }, { 0.0f, 0.0f }, QbFunc::ccpAddQb(m_points.leftBottom, { 15.0f, 10.0f }));
    addChild(m_pLabelMsg.get(), 5);
    for (std::size_t i = 0; i < kEventLogPageRows; ++i) {
        QbRichText* text = QbRichText::create();
        text->setFontSize(f - 2);
        text->setFontColor(i % 2 == 0 ? platform::Color3B { 255, 255, 153 } : platform::Color3B::White);
        text->setFontFace(QbFunc::getFontName());
        text->setVerticalSpace(2.0f);
        text->setHorizontalAlignment(platform::TextHAlignment::Left);
        text->setAnchorPoint({ 0.0f, 1.0f });
        // The text gets a fixed width with a height of 0. This width and the position below are
        // only starting values: showInfo sets both again for each row it shows.
        text->ignoreContentAdaptWithSize(false);
        text->setContentSize({ m_points.size.width - 155, 0.0f });
        text->setPosition(
            QbFunc::ccpAddQb(m_points.leftTop, { 140.0f, -65.0f - 30.0f * static_cast<float>(i) }));
        addChild(text, 5);
        m_aRichText[i] = text;
    }

    m_pMenu = platform::Menu::create();
    m_pMenu->setPosition(0.0f, 0.0f);
    addChild(m_pMenu.get(), 3);
    platform::MenuItemSprite* close = screens::frameButton("btn_jiaowen_56_32.png", "btn_jiaowen_p_56_32.png",
        "btn_jiaowen_d_56_32.png", [this](platform::Ref*) { keyBackClicked(); });
    close->setTag(kTagClose);
    close->setAnchorPoint({ 1.0f, 0.0f });
    close->setPosition(QbFunc::ccpAddQb(m_points.rightBottom, { -18.0f, 11.0f }));
    screens::addButtonCaption(close, QbFunc::getDataEnv(kCloseRow), g - 2);
    m_pMenu->addChild(close);

    PagedList::Look look;
    look.nextTag = kTagNext;
    look.prevTag = kTagPrev;
    look.nextAnchor = { 1.0f, 1.0f };
    look.nextPosition = QbFunc::ccpAddQb(m_points.rightTop, { -28.0f, -25.0f });
    look.prevAnchor = { 1.0f, 1.0f };
    look.prevPosition = QbFunc::ccpAddQb(m_points.rightTop, { -150.0f, -15.0f });
    look.labelSize = g;
    // The pager calls getHttpMsg, which sends pageNoReq; pageNo follows only when a good reply
    // arrives.
    m_pages.build(this, look, [this] { getHttpMsg(); });

    m_pMenuRow = platform::Menu::create();
    m_pMenuRow->setPosition(0.0f, 0.0f);
    addChild(m_pMenuRow.get(), 3);
    for (std::size_t i = 0; i < kEventLogPageRows; ++i) {
        platform::MenuItemSprite* button
            = screens::frameButton("btn_jiaowen_56_32.png", "btn_jiaowen_p_56_32.png",
                "btn_jiaowen_d_56_32.png", [this](platform::Ref* sender) { btnDetailCallback(sender); });
        // The tag carries the row index: the button of row 3 gets kTagRevengeFirst + 3 = 9003, and
        // btnDetailCallback subtracts the base again.
        button->setTag(kTagRevengeFirst + static_cast<int>(i));
        button->setAnchorPoint({ 1.0f, 1.0f });
        button->setPosition(
            QbFunc::ccpAddQb(m_points.leftTop, { 25.0f, -65.0f - 30.0f * static_cast<float>(i) }));
        screens::addButtonCaption(button, QbFunc::getDataEnv(kRevengeRow), g - 2);
        button->setVisible(false);
        m_pMenuRow->addChild(button);
        m_aBtnRevenge[i] = button;
    }
}

// The row menu is switched as a whole, not button by button, because showInfo gives each revenge
// button its own enabled state from the record.
void QbMyInfoSceneV2::setMenusEnabled(bool enabled)
{
    QbFunc::setMenuChildrenEnable(m_pMenu.get(), enabled);
    m_pMenuRow->setEnabled(enabled);
    if (enabled)
        m_pages.enable();
    else
        m_pages.disable();
}

// Locks the screen and empties the page before sending, so that nothing from the old page can be
// pressed while the request runs. The reply handler unlocks it again.
void QbMyInfoSceneV2::getHttpMsg()
{
    setMenusEnabled(false);
    m_bMenuEnabled = false;
    for (std::size_t i = 0; i < kEventLogPageRows; ++i) {
        m_aRichText[i]->clearText();
        m_aRichText[i]->setVisible(false);
        m_aBtnRevenge[i]->setVisible(false);
    }
    // With no rows left, btnDetailCallback rejects every index until showInfo has read records
    // again. m_sInfo is kept, which lets a failed request lay out the last text received.
    m_rows.clear();
    m_pages.state().itemCount = 0;
    QbFunc::RequestBody body = infoRequestBody(m_nMsgFlag, m_pages.state().pageNoReq);
    body.add(m_nCityNo);
    HomeExchange::send(
        kInfoCommand, body, this, [this](const ExchangeReply& reply) { onHttpRequestCompletedMsg(reply); });
}

void QbMyInfoSceneV2::onHttpRequestCompletedMsg(const ExchangeReply& reply)
{
    // A screen its opener took away meanwhile is not touched again.
    if (!screens::isShownInRunningScene(this))
        return;
    std::string status;
    if (reply.ok()) {
        const std::string text = reply.text(2);
        // An empty text leaves m_sInfo as it was and itemCount at the 0 set by getHttpMsg, so the
        // status line then shows the empty-page text.
        if (!text.empty()) {
            m_sInfo = text;
            m_pages.state().itemCount = reply.number(3);
        }
        status = m_pages.state().itemCount != 0 ? std::string() : QbFunc::getDataEnv(kEmptyPageRow);
        // Only a successful reply moves the shown page number to the requested one; after a
        // failure pageNo still names the earlier page.
        m_pages.state().pageNo = m_pages.state().pageNoReq;
    } else {
        status = reply.failureText(kInfoCommand);
    }
    m_pLabelMsg->setString(QbFunc::shownText(status));
    // The rows are laid out before the menus are unlocked, so a press always meets buttons that
    // match m_rows.
    showInfo();
    setMenusEnabled(true);
    m_bMenuEnabled = true;
}

void QbMyInfoSceneV2::showInfo()
{
    m_rows = readEventLogRows(m_sInfo, m_nMsgFlag, m_nCityNo, EventLogFormats::fromDataRows());
    const float width = m_points.size.width - 115;
    for (std::size_t i = 0; i < kEventLogPageRows; ++i) {
        QbRichText* text = m_aRichText[i].get();
        platform::MenuItemSprite* button = m_aBtnRevenge[i].get();
        // A page with fewer records than slots hides the rest: with 3 records, slots 3 and 4
        // disappear.
        if (i >= m_rows.size()) {
            text->setVisible(false);
            button->setVisible(false);
            continue;
        }
        const EventLogRow& row = m_rows[i];
        text->setTextWithXML_QB(row.markup);
        text->setHorizontalAlignment(platform::TextHAlignment::Left);
        text->setAnchorPoint({ 0.0f, 1.0f });
        text->setContentSize({ width, 0.0f });
        text->formatText();
        // Standard rows start 95 from the left edge to leave room for the button, layout-42 rows
        // at 15. Row 2 sits at -65 - 58 * 2 = -181 from the top.
        const float x = row.layout42 ? 15.0f : 95.0f;
        text->setPosition(
            QbFunc::ccpAddQb(m_points.leftTop, { x, -65.0f - kRowStep * static_cast<float>(i) }));
        text->setVisible(true);
        button->setVisible(row.showButton);
        button->setEnabled(row.buttonEnabled);
        // The button is anchored at its top right corner and the text at its top left, so sharing
        // one position puts the button directly left of the text.
        if (row.showButton)
            button->setPosition(text->getPosition());
    }
}

void QbMyInfoSceneV2::btnDetailCallback(platform::Ref* sender)
{
    const int index = static_cast<platform::Node*>(sender)->getTag() - kTagRevengeFirst;
    // The index is checked against the records, not the slots, since a page may hold fewer than
    // five. Layout-42 rows never lead to an offer.
    if (index < 0 || static_cast<std::size_t>(index) >= m_rows.size()
        || m_rows[static_cast<std::size_t>(index)].layout42)
        return;
    setMenusEnabled(false);
    m_bPopShowing = true;
    m_bMenuEnabled = false;
    // In this mode the player gets a popup with a single button, and m_nSelRow is not changed. If
    // the popup can't be created, the lock taken above has to be released at once, because no
    // callback would do it.
    if (QbFunc::G_nFmMode == 1) {
        PopMsgLayer* popup = PopMsgLayer::create("popback.png");
        if (!popup) {
            backToIdle();
            return;
        }
        popup->setAlignX(1);
        popup->setAlignY(1);
        popup->setBtnBottom(20);
        popup->setTitleColor(0, 0, 0);
        popup->setTextColor(7, 101, 107);
        popup->addMsg(1, 3.0f, 18, QbFunc::getDataEnv(kModeRefusalRow).c_str());
        popup->setContentText("", 28, 20, 20, 5);
        popup->setBtnTextAdjust(4);
        popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png",
            QbFunc::getDataEnv(kRefusalButtonRow).c_str(), 0, platform::Color3B { 239, 233, 227 });
        popup->setShowSpeed(1);
        popup->setTyping(false, true, 0);
        popup->setCallbackFunc(this, &QbMyInfoSceneV2::popNoExeByWomenCallback);
        addChild(popup, 20);
        return;
    }
    m_nSelRow = index;
    showRevengeInfo();
}

void QbMyInfoSceneV2::popNoExeByWomenCallback(platform::Node*)
{
    backToIdle();
}

// City 0 uses the fight team and city n the entry n - 1, so city 3 reads index 2. Any other number
// gets a static empty team, which keeps the returned reference valid.
const RoleArray& QbMyInfoSceneV2::revengeTeam() const
{
    static const RoleArray kNone;
    if (m_nCityNo == 0)
        return G_aRoleData;
    if (m_nCityNo < 1 || m_nCityNo > static_cast<int>(kCityListCount))
        return kNone;
    return G_aRoleData68Att[static_cast<std::size_t>(m_nCityNo - 1)];
}

void QbMyInfoSceneV2::showRevengeInfo()
{
    QbFunc::setGInt(IntSlot::AttackFactor, 1);
    const bool home = m_nCityNo == 0;
    // Counted without refilling: a cancelled offer must leave the team as it was.
    const long long heads = QbFunc::getTotalHeadNum(revengeTeam(), false);
    // Kept in a member so that the popup shows, and the confirmation hands over, the same cost.
    m_cost = attackCost(QbFunc::getBaseMoney(), 1, heads);

    OfferFacts facts;
    facts.headCount = heads;
    facts.cost = m_cost;
    facts.money = shQbEvn.getIntegerForKey("ARMY_P1");
    facts.second = shQbEvn.getIntegerForKey("ARMY_P2");
    facts.quizRequired = shQbEvn.getIntegerForKey("ARMY_P26") > 0;
    const OfferVerdict verdict = judgeOffer(facts);
    OfferRows rows;
    rows.noTeam = home ? 176 : 178;
    rows.tooPoor = home ? 1297 : 183;
    rows.quiz = home ? 267 : 268;
    rows.confirm = home ? 1296 : 182;
    rows.wrongTagBase = home ? 200 : 100;

    // A quiz record is made only when the verdict asks for one; otherwise createPopup receives a
    // null pointer.
    platform::RefPtr<QbQa> quiz;
    if (verdict == OfferVerdict::Quiz) {
        quiz = makeRecord<QbQa>();
        quiz->setQA();
    }
    PopMsgLayer* popup = attack_offer::createPopup(verdict, rows, m_cost, 76, quiz.get());
    if (!popup) {
        backToIdle();
        return;
    }
    popup->setCallbackFunc(this, &QbMyInfoSceneV2::popShowRevengeInfoCallback);
    addChild(popup, 30);
}

// Handles every way out of the offer. A confirmation counts only if m_nSelRow still names a
// record; otherwise the hand-over is cleared and the screen becomes usable again. A null node is
// treated as a cancel.
void QbMyInfoSceneV2::popShowRevengeInfoCallback(platform::Node* node)
{
    const int tag = node ? node->getTag() : attack_offer::kTagCancel;
    const bool rowKnown = m_nSelRow >= 0 && static_cast<std::size_t>(m_nSelRow) < m_rows.size();
    if (tag == attack_offer::kTagConfirm && rowKnown) {
        const EventLogRow& row = m_rows[static_cast<std::size_t>(m_nSelRow)];
        // Only now: opening and cancelling an offer leaves the team as it was.
        QbFunc::getTotalHeadNum(revengeTeam(), true);
        attack_offer::handOver(row.targetKey, row.targetName, m_cost);
        QbFunc::setGString(StringSlot::OpponentText, row.targetExtra);
        // Closing skips backToIdle on purpose: the menus stay locked, so nothing else can be
        // pressed once the answer is given.
        closeQb(kResultRevenge);
        return;
    }
    if (QbHomeNotice* home = QbFunc::getHomeNotice()) {
        // The higher base is tested first because its tags also pass the second test: 203 reports
        // answer 3 with kind 102, and 103 reports answer 3 with kind 104.
        if (tag >= 200)
            home->toAnswerWrong(102, tag - 200);
        else if (tag >= 100)
            home->toAnswerWrong(104, tag - 100);
    }
    attack_offer::clearHandOver(true);
    backToIdle();
}

// Undoes the lock set by btnDetailCallback; each path that leaves a popup without closing the
// screen has to end here.
void QbMyInfoSceneV2::backToIdle()
{
    setMenusEnabled(true);
    m_bPopShowing = false;
    m_bMenuEnabled = true;
}

// Serves both the close button and the back key. It is ignored while a request runs or a popup is
// up, so a reply or a popup's answer comes first.
void QbMyInfoSceneV2::keyBackClicked()
{
    if (!m_bMenuEnabled || m_bPopShowing)
        return;
    m_pMenu->setEnabled(false);
    closeQb(kResultClosed);
}

void QbMyInfoSceneV2::closeQb(int tag)
{
    answerAndClose(tag);
}
