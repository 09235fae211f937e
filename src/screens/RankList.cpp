// The ranking lists' shared body: building, the rank request and its reply, cards, orders and paging.
#include "screens/RankList.h"

#include "core/HomeExchange.h"
#include "core/PictureSprite.h"
#include "core/PopMsgLayer.h"
#include "core/PopupScreen.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/QbHomeNotice.h"
#include "model/QbFuncRecords.h"
#include "model/QbQa.h"
#include "screens/PopupFrame.h"
#include "screens/ScreenParts.h"

#include <algorithm>
#include <cmath>

namespace {

// The list shows its own status line, so the home scene's stays as it is.
constexpr ExchangeCommand kRankCommand { "qb_sh_paytip", 193, Closing::Closed, 5, 0 };
// Text rows by number: the loading and failed rows go through QbFunc::getShownRow, the others in
// this group through QbFunc::getDataEnv.
constexpr int kLoadingRow = 477;
constexpr int kFailedRow = 487;
constexpr int kCloseRow = 81;
constexpr int kNumberRow = 427;
constexpr int kValueRow = 1044;
constexpr int kBigValueRow = 1046;
constexpr int kBigValue = 100000000;
constexpr int kMarkRow = 149;
constexpr int kProtectRow = 907;

constexpr platform::Color3B kGold { 255, 204, 0 };
constexpr platform::Color3B kWhite { 255, 255, 255 };

float fontSize(float base)
{
    return QbFunc::getFFontSizeQB(base, 1);
}

// The height a card's label takes once filled: the labels stacked under one another are placed
// while still empty, when they have no height of their own.
float lineHeightOf(const platform::Label& label)
{
    return std::max(label.getContentSize().height, label.getLineHeight());
}

} // namespace

// The values are added without names, so their sequence is what tells them apart; keep it when
// changing a field. rankKind, page and field12 come from the caller, the rest from the global
// state at the moment of the call.
QbFunc::RequestBody rankRequestBody(int rankKind, int page, int field12)
{
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(QbFunc::getVerNo())
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode)
        .add(rankKind)
        .add(page)
        .add(field12);
    return body;
}

// Gives no page when the reply has fewer fields than the command asks for, which the caller treats
// as a failed load. The indexes read below go up to 4.
std::optional<RankPage> readRankPage(const FieldList& fields)
{
    if (fields.size() < static_cast<std::size_t>(kRankCommand.minFields))
        return std::nullopt;
    RankPage page;
    page.itemCount = fields.number(2);
    // A count below 1 leaves the entry text empty, so no records are read, while the count itself
    // is passed on as received.
    const std::string entries = page.itemCount >= 1 ? fields.text(3) : std::string();
    if (page.itemCount != 0 && !entries.empty()) {
        const FieldList pieces(entries, '#', FieldList::EmptyLast::Drop);
        for (const std::string& piece : pieces.items()) {
            platform::RefPtr<QbRank> entry = makeRecord<QbRank>();
            // The first piece that does not parse ends the reading. With a bad third piece out of
            // four, the first two are kept and the fourth is not tried, so ranks can be shorter
            // than itemCount.
            if (entry->readSaveDataFromString(piece) != 0)
                break;
            page.ranks.push_back(entry);
        }
    }
    const std::string line = fields.text(4);
    // A line shorter than two bytes counts as no line, and serverLine keeps its default.
    if (line.size() >= 2)
        page.serverLine = line;
    return page;
}

// Works out every text and colour of a filled card without touching a label; setListBtn2 copies
// the result onto the card. Public number 1 being at least 1 marks the entry, which turns both the
// name and the mark badge gold.
RankCardText rankCardText(const QbRank& entry, const std::string& valueLabel, bool showProtectBadge)
{
    RankCardText text;
    const bool marked = entry.getNumPub(1) >= 1;
    text.name = entry.getName();
    text.nameColour = marked ? kGold : kWhite;
    text.number = QbFunc::formatChecked(QbFunc::getDataEnv(kNumberRow), { entry.getNumPub(0) });
    const int value = entry.getNumPri(0);
    // From 100000000 on, the value is cut to units of ten thousand and uses a row of its own.
    // 99999999 is shown in full, while 123456789 becomes 12345, because the integer division drops
    // the remainder.
    text.value = value < kBigValue
        ? QbFunc::formatChecked(QbFunc::getDataEnv(kValueRow), { valueLabel, value })
        : QbFunc::formatChecked(QbFunc::getDataEnv(kBigValueRow), { valueLabel, value / 10000 });
    struct StateLook {
        int row;
        platform::Color3B colour;
    };
    // Indexed directly by the entry's state, so the order of these four is part of the data's
    // meaning and must not be sorted by row.
    static constexpr StateLook kStates[] = {
        { 854, { 255, 102, 204 } },
        { 866, { 255, 102, 204 } },
        { 867, { 255, 255, 0 } },
        { 855, { 0, 255, 255 } },
    };
    const int state = entry.getNumPub(2);
    text.stateColour = kWhite;
    // A state outside 0 to 3 leaves the state text empty and its colour white, and keeps the table
    // lookup in range.
    if (state >= 0 && state < 4) {
        text.state = QbFunc::getDataEnv(kStates[state].row);
        text.stateColour = kStates[state].colour;
    }
    // The badge needs both the list's own rule and a non-zero public number 3; a list without the
    // rule ignores the number.
    const bool protectedEntry = showProtectBadge && entry.getNumPub(3) != 0;
    text.protectBadge = protectedEntry ? QbFunc::getDataEnv(kProtectRow) : std::string();
    text.protectColour
        = protectedEntry ? platform::Color3B { 102, 255, 153 } : platform::Color3B { 255, 255, 204 };
    text.markBadge = marked ? QbFunc::getDataEnv(kMarkRow) : std::string();
    text.markColour = marked ? kGold : kWhite;
    return text;
}

RankList::RankList()
    : m_pages(PageState(10, PageState::PrevRule::NotFirst, 0))
{
}

// An index outside the cards gives null instead of reaching past the array, so callers must check
// the result.
platform::MenuItemSprite* RankList::card(int i) const
{
    return i >= 0 && i < kCardCount ? m_cards[static_cast<std::size_t>(i)].get() : nullptr;
}

platform::MenuItemSprite* RankList::orderButton(int i) const
{
    return i >= 0 && i < 9 ? m_orderButtons[static_cast<std::size_t>(i)].get() : nullptr;
}

// The label starts out empty. Its tag matters for the card labels, since setListBtn2 finds them
// again through it.
platform::Label* RankList::addLabel(platform::Node* parent, float size, platform::Color3B colour,
    platform::Vec2 anchor, platform::Vec2 position, int tag)
{
    platform::Label* label = screens::makeLabel("", size, colour, anchor, position);
    parent->addChild(label, 3, tag);
    return label;
}

// Builds the list once; a repeated call, or one without an owner or background, changes nothing.
// The background is placed first because every later position is measured from the corners kept in
// m_points.
void RankList::enter(PopupScreen* owner, platform::Sprite* background, int alignX, int alignY)
{
    if (m_built || !owner || !background)
        return;
    m_built = true;
    m_owner = owner;
    const platform::Size size = background->getContentSize();
    m_points
        = popup_frame::placeBackground(owner, background, screens::placeByAlignment(size, alignX, alignY));

    build();
    // This has to follow build(), since setMenuEnabled does nothing until the menu exists. Input
    // then stays off through the unfolding and the first request.
    setMenuEnabled(false);
    screens::unfold(owner, [this] { actionFinished(); });
}

void RankList::build()
{
    const float f22 = fontSize(22);
    m_labelTitle = addLabel(m_owner, f22 - 3, { 255, 255, 102 }, { 0.5f, 0.5f },
        QbFunc::ccpAddQb(m_points.topCenter, { 0.0f, -20.0f }));
    m_labelTitle->setString(QbFunc::getShownRow(m_rules.titleRow));
    // Holds the line the server sends with a page; m_labelMsg below holds the list's own loading
    // and failure texts.
    m_labelSub = addLabel(m_owner, f22 - 4, { 204, 255, 255 }, { 0.0f, 1.0f },
        QbFunc::ccpAddQb(m_points.leftTop, { 25.0f, -90.0f }));
    m_labelMsg = addLabel(m_owner, f22 - 2, { 255, 0, 0 }, { 0.0f, 0.0f },
        QbFunc::ccpAddQb(m_points.leftBottom, { 22.0f, 12.0f }));
    buildButtons();
    buildCards();
}

void RankList::buildButtons()
{
    const float f18 = fontSize(18);
    m_menu = platform::Menu::create();
    m_menu->setPosition(0.0f, 0.0f);
    m_owner->addChild(m_menu.get(), 3);

    platform::MenuItemSprite* close = screens::frameButton("btn_jiaowen_56_32.png", "btn_jiaowen_p_56_32.png",
        "btn_jiaowen_d_56_32.png", [this](platform::Ref*) { closeQb(kTagClose); });
    close->setTag(kTagClose);
    close->setAnchorPoint({ 1.0f, 0.0f });
    close->setPosition(QbFunc::ccpAddQb(m_points.rightBottom, { -28.0f, 12.0f }));
    screens::addButtonCaption(close, QbFunc::getDataEnv(kCloseRow), f18 - 2);
    m_menu->addChild(close);

    PagedList::Look look;
    look.nextTag = kTagNext;
    look.prevTag = kTagPrev;
    look.nextAnchor = { 1.0f, 0.5f };
    look.nextPosition = QbFunc::ccpAddQb(m_points.rightTop, { -30.0f, -94.0f });
    look.prevAnchor = { 1.0f, 0.5f };
    // Measured from the next button, not from the corner: -30 and -120 put it 150 left of the
    // right edge, and moving the next button moves both.
    look.prevPosition = QbFunc::ccpAddQb(look.nextPosition, { -120.0f, 0.0f });
    look.labelSize = f18;
    // The page buttons run the same request as the orders do; getDataListFromNet takes the page
    // number from pageNoReq in this list's page state.
    m_pages.build(m_owner, look, [this] { getDataListFromNet(); });

    float width = 0.0f;
    for (int i = 0; i < 9; ++i) {
        platform::MenuItemSprite* button
            = screens::frameButton("btn_jiaowen_56_32.png", "btn_jiaowen_p_56_32.png",
                "btn_jiaowen_d_56_32.png", [this](platform::Ref* sender) { btnOrderbyClicked(sender); });
        // The first button's width sets the spacing for all nine. With a width of 56, button 2
        // would sit at 26 + 2 * 59 = 144 from the left edge.
        if (i == 0)
            width = button->getContentSize().width;
        button->setTag(kTagOrderFirst + i);
        button->setAnchorPoint({ 0.0f, 0.5f });
        button->setPosition(
            QbFunc::ccpAddQb(m_points.leftTop, { 26.0f + static_cast<float>(i) * (width + 3.0f), -65.0f }));
        screens::addButtonCaption(
            button, QbFunc::getDataEnv(m_rules.orders[static_cast<std::size_t>(i)].labelRow), f18 - 2);
        m_menu->addChild(button);
        m_orderButtons[static_cast<std::size_t>(i)] = button;
    }
    // The eight other buttons are hidden rather than left out, so the loop in setOrderBtnEnable
    // can go over all nine without a special case.
    if (m_rules.singleOrder) {
        for (int i = 1; i < 9; ++i)
            m_orderButtons[static_cast<std::size_t>(i)]->setVisible(false);
        m_orderButtons[0]->setEnabled(false);
    }
}

// Lays the cards out five to a row and gives each its six empty labels. The cards have a menu of
// their own, so setMenuEnabled can switch them as a whole, apart from the buttons.
void RankList::buildCards()
{
    const float f17 = fontSize(17);
    m_cardMenu = platform::Menu::create();
    m_cardMenu->setPosition(0.0f, 0.0f);
    m_owner->addChild(m_cardMenu.get(), 7);
    for (int i = 0; i < kCardCount; ++i) {
        platform::MenuItemSprite* item = screens::frameButton("rolelongbtnb.png", "rolelongbtnp.png",
            "rolelongbtnd.png", [this](platform::Ref* sender) { buttonList2Callback(sender); });
        const platform::Size s = item->getContentSize();
        item->setTag(kTagCardFirst + i);
        item->setAnchorPoint({ 0.0f, 1.0f });
        // Column is i % 5 and row is i / 5, with a gap of 1 between cards. Card 7 lands in column
        // 2 of the second row: two card widths plus 2 to the right, and one card height plus 1
        // down.
        item->setPosition(QbFunc::ccpAddQb(m_points.leftTop,
            { 22.0f + static_cast<float>(i % 5) * (s.width + 1),
                -112.0f - static_cast<float>(i / 5) * (s.height + 1) }));
        // Halves are cut to whole numbers so that the centred labels do not land on half units
        // when a card's size is odd.
        const float halfW = std::trunc(s.width / 2);
        const float halfH = std::trunc(s.height / 2);
        platform::Label* name
            = addLabel(item, f17 + 5, { 255, 255, 102 }, { 0.0f, 1.0f }, { 5.0f, s.height - 5 }, kTagName);
        // The number hangs below the name and the state below the number, each by the line height
        // of the label above it plus 5. A change to the name's font or position therefore moves
        // both, and the protect badge too, which shares the state's height.
        platform::Label* number = addLabel(item, f17, { 255, 204, 204 }, { 0.0f, 1.0f },
            QbFunc::ccpAddQb(name->getPosition(), { 5.0f, -5.0f - lineHeightOf(*name) }), kTagNumber);
        addLabel(item, f17 - 1, { 153, 255, 255 }, { 0.5f, 0.5f }, { halfW, halfH - 20 }, kTagValue);
        platform::Label* state = addLabel(item, f17 - 2, kWhite, { 0.0f, 1.0f },
            QbFunc::ccpAddQb(number->getPosition(), { 0.0f, -5.0f - lineHeightOf(*number) }), kTagState);
        addLabel(item, f17 - 2, kWhite, { 1.0f, 1.0f }, { s.width - 5, state->getPositionY() }, kTagProtect);
        addLabel(item, f17 + 2, kWhite, { 0.5f, 0.5f }, { halfW, halfH - 50 }, kTagMark);
        m_cardMenu->addChild(item);
        m_cards[static_cast<std::size_t>(i)] = item;
    }
}

// Runs when the unfolding ends. Input is still off here and comes back with the reply to this
// first request.
void RankList::actionFinished()
{
    m_pages.state().pageNoReq = 1;
    getDataListFromNet();
}

// The one switch for all input of the list. It tests only m_menu, yet also uses the order buttons
// and the card menu, so it must not be called halfway through build().
void RankList::setMenuEnabled(bool enabled)
{
    if (!m_menu)
        return;
    QbFunc::setMenuChildrenEnable(m_menu.get(), enabled);
    if (enabled) {
        m_pages.enable();
        // Has to come after the blanket enabling above, which would otherwise leave the button of
        // the current order pressable.
        setOrderBtnEnable();
    } else {
        m_pages.disable();
    }
    // The card menu is switched as a whole, not card by card, so cards that setListBtn2 disabled
    // for want of an entry stay disabled when input returns.
    m_cardMenu->setEnabled(enabled);
    // Remembered for keyBackClicked, which ignores the back key while input is off.
    m_menuEnabled = enabled;
}

void RankList::setOrderBtnEnable()
{
    for (int i = 0; i < 9; ++i)
        m_orderButtons[static_cast<std::size_t>(i)]->setEnabled(i != m_orderIndex);
}

// Asks for page pageNoReq of the current m_rankKind. Input goes off before sending, so no button
// can start a second request while this one is out; setPlayerList2 or reportFailure turns it on
// again.
void RankList::getDataListFromNet()
{
    setMenuEnabled(false);
    m_labelMsg->setString(QbFunc::getShownRow(kLoadingRow));
    HomeExchange::send(kRankCommand, rankRequestBody(m_rankKind, m_pages.state().pageNoReq, m_rules.field12),
        m_owner, [this](const ExchangeReply& reply) { onHttpRequestCompletedGetData(reply); });
}

void RankList::onHttpRequestCompletedGetData(const ExchangeReply& reply)
{
    // A list its owner took away meanwhile has answered already, or never will.
    if (!screens::isShownInRunningScene(m_owner))
        return;
    // Cleared before the result is looked at, so the count is non-zero again only after a page has
    // been read. The cards and m_ranks are left alone and still hold the last page after a
    // failure.
    m_pages.state().itemCount = 0;
    // 9136 and 8055: the home scene's notice ends the game; the list stays inert under it.
    if (reply.result == ExchangeResult::Relogin)
        return;
    if (reply.result == ExchangeResult::Resync) {
        closeQb(kTagClose);
        return;
    }
    // 8002 is a success of its own.
    const bool success = reply.ok() || (reply.result == ExchangeResult::Refused && reply.code == 8002);
    std::optional<RankPage> page;
    // A success can still end as a failure below: readRankPage gives nothing when the reply is too
    // short.
    if (success)
        page = readRankPage(reply.fields);
    if (!page) {
        // Only a server's refusal keeps the line it sent with the page shown.
        if (reply.result != ExchangeResult::Refused || success)
            m_labelSub->setString({});
        reportFailure();
        return;
    }
    m_labelMsg->setString({});
    m_pages.state().itemCount = page->itemCount;
    m_ranks = std::move(page->ranks);
    m_labelSub->setString(page->serverLine);
    // The shown page number follows the requested one only here. If page 3 is asked for from page
    // 2 and the request fails, pageNo stays 2.
    m_pages.state().pageNo = m_pages.state().pageNoReq;
    setPlayerList2();
}

// Input comes back along with the failure text, so the list can still be used or closed after a
// failed request.
void RankList::reportFailure()
{
    m_labelMsg->setString(QbFunc::getShownRow(kFailedRow));
    setMenuEnabled(true);
}

void RankList::setPlayerList2()
{
    for (int i = 0; i < kCardCount; ++i)
        setListBtn2(i);
    m_labelMsg->setString({});
    setMenuEnabled(true);
}

// Card i shows m_ranks[i]. Cards past the end of the page are emptied and disabled: with three
// entries, card 3 and those after it go blank, so nothing from the previous page remains on them.
void RankList::setListBtn2(int i)
{
    platform::MenuItemSprite* item = m_cards[static_cast<std::size_t>(i)].get();
    // The cast is unchecked and relies on buildCards having added a label under each of the six
    // tags.
    auto label = [item](int tag) { return static_cast<platform::Label*>(item->getChildByTag(tag)); };
    if (static_cast<std::size_t>(i) >= m_ranks.size()) {
        for (int tag : { kTagName, kTagNumber, kTagValue, kTagState, kTagProtect, kTagMark })
            label(tag)->setString({});
        item->setEnabled(false);
        return;
    }
    // A list without a valueLabelRow rule uses row 0 for the value's caption; with one, the
    // caption depends on the current rank kind.
    const int valueRow = m_rules.valueLabelRow ? m_rules.valueLabelRow(m_rankKind) : 0;
    const RankCardText text = rankCardText(
        *m_ranks[static_cast<std::size_t>(i)], QbFunc::getDataEnv(valueRow), m_rules.showProtectBadge);
    item->setEnabled(true);
    label(kTagName)->setString(text.name);
    label(kTagName)->setColor(text.nameColour);
    label(kTagNumber)->setString(text.number);
    label(kTagValue)->setString(text.value);
    label(kTagState)->setString(text.state);
    label(kTagState)->setColor(text.stateColour);
    label(kTagProtect)->setString(text.protectBadge);
    label(kTagProtect)->setColor(text.protectColour);
    label(kTagMark)->setString(text.markBadge);
    label(kTagMark)->setColor(text.markColour);
}

// The button's tag gives the index of the order. Pressing the current order again does nothing;
// another one changes the rank kind and restarts the paging before the request, which reads both.
void RankList::btnOrderbyClicked(platform::Ref* sender)
{
    const int index = static_cast<platform::Node*>(sender)->getTag() - kTagOrderFirst;
    if (index < 0 || index >= 9 || index == m_orderIndex)
        return;
    m_orderIndex = index;
    m_rankKind = m_rules.orders[static_cast<std::size_t>(index)].code;
    m_pages.state().restart();
    getDataListFromNet();
}

void RankList::buttonList2Callback(platform::Ref* sender)
{
    const int index = static_cast<platform::Node*>(sender)->getTag() - kTagCardFirst;
    if (index < 0 || static_cast<std::size_t>(index) >= m_ranks.size())
        return;
    // Without a tap handler the cards are for viewing only, and a tap leaves the list's state
    // untouched.
    if (!m_cardTap)
        return;
    m_popShowing = true;
    setMenuEnabled(false);
    m_labelMsg->setString({});
    const QbRank& entry = *m_ranks[static_cast<std::size_t>(index)];
    // The id and name are kept here because the popup's answer arrives later, in
    // popButtonList2Callback, which receives only a tagged node.
    m_sTargetId = entry.getId();
    m_sTargetName = entry.getName();
    m_offer = m_cardTap(entry);
    showOffer();
}

// Shows the offer the tap handler made. Only a quiz verdict needs a question record; for the
// others the popup is given null.
void RankList::showOffer()
{
    platform::RefPtr<QbQa> quiz;
    if (m_offer.verdict == OfferVerdict::Quiz) {
        quiz = makeRecord<QbQa>();
        quiz->setQA();
    }
    PopMsgLayer* popup = attack_offer::createPopup(
        m_offer.verdict, m_offer.rows, m_offer.cost, m_offer.marginTop, quiz.get());
    // With no popup there will be no answer to turn input back on, so the offer is closed at once.
    if (!popup) {
        offerClosed();
        return;
    }
    popup->setCallbackFunc([this](platform::Node* node) { popButtonList2Callback(node); });
    m_owner->addChild(popup, m_offer.depth);
}

// Takes the popup's answer from the node's tag, with a missing node counting as cancel. Confirming
// closes the list; every other answer forgets the target and returns to it.
void RankList::popButtonList2Callback(platform::Node* node)
{
    const int tag = node ? node->getTag() : attack_offer::kTagCancel;
    if (tag == attack_offer::kTagConfirm) {
        // Only now: opening and cancelling an offer leaves the team as it was.
        if (m_offer.team)
            QbFunc::getTotalHeadNum(*m_offer.team, true);
        // The target must be handed over before closeQb, which answers the opener.
        attack_offer::handOver(m_sTargetId, m_sTargetName, m_offer.cost);
        closeQb(kTagAttack);
        return;
    }
    // Tags from 100 up are wrong quiz answers where the list has a rule for them. Tag 203 is
    // passed whole to the rule to get the kind, and its last two digits, 3, go to the home scene
    // with it.
    if (tag >= 100 && m_rules.wrongAnswerKind) {
        const int kind = m_rules.wrongAnswerKind(tag);
        if (QbHomeNotice* home = QbFunc::getHomeNotice())
            home->toAnswerWrong(kind, tag % 100);
    }
    m_sTargetId.clear();
    m_sTargetName.clear();
    attack_offer::clearHandOver(false);
    offerClosed();
}

// Clears the popup flag and turns input on; together these let the back key work again.
void RankList::offerClosed()
{
    m_popShowing = false;
    setMenuEnabled(true);
}

void RankList::loadFrames()
{
    QbFunc::addToSpriteFrameCache("tnools.tnc", "tools.png");
}

// Closing goes through the owner, which answers with the tag. Before enter() has set an owner this
// does nothing.
void RankList::closeQb(int tag)
{
    if (!m_owner)
        return;
    m_owner->answerAndClose(tag);
}

// Ignored while a request or a popup is out. Input goes off before closing, so a second press
// finds m_menuEnabled false and cannot close the list twice.
void RankList::keyBackClicked()
{
    if (!m_menuEnabled || m_popShowing)
        return;
    setMenuEnabled(false);
    closeQb(kTagClose);
}
