// Page counting and the page controls shared by the ranking lists, the information screens and the shops.
#include "screens/PagedList.h"

#include "core/QbFunc.h"
#include "model/QbFuncRecords.h"
#include "platform/Node.h"
#include "screens/ScreenParts.h"

namespace {

// Counts the pages and drives the two page buttons and the label. A press changes only the number
// of the page asked for and hands over to the caller; the page shown stays until the caller writes
// a new one into the state and calls refresh. Before build there are no controls, and refresh then
// only recounts.
constexpr int kPageFormatRow = 400;

} // namespace

int PageState::pagesFor(int items, int size)
{
    if (items < 1 || size < 1)
        return 0;
    // Rounds up without adding the size to the count: at size 10, ten items give 9 / 10 + 1 = 1
    // page and eleven give 2.
    return (items - 1) / size + 1;
}

std::pair<int, int> PageState::labelNumbers() const
{
    if (itemCount < 1)
        return { 0, 0 };
    return { pageNo, pageCount };
}

void PageState::restart()
{
    pageCount = 0;
    pageNo = 0;
    pageNoReq = 1;
    itemCount = 0;
}

void PagedList::build(platform::Node* parent, const Look& look, Request request)
{
    // Both handlers capture this, so the list must stay at its address for as long as the buttons
    // can be pressed.
    build(
        parent, look,
        [this, request](platform::Ref*) {
            // Counted from the page shown, not from the last one asked for, so a press after a
            // failed load asks for the same page again.
            m_state.pageNoReq = m_state.pageNo + 1;
            if (request)
                request();
        },
        [this, request](platform::Ref*) {
            m_state.pageNoReq = m_state.pageNo - 1;
            if (request)
                request();
        });
}

void PagedList::build(platform::Node* parent, const Look& look, Press onNext, Press onPrev)
{
    m_menu = platform::Menu::create();
    m_menu->setPosition(0.0f, 0.0f);
    parent->addChild(m_menu.get(), look.depth);

    m_next = screens::frameButton("btntonext.png", "btntonextp.png", "btntonextd.png", std::move(onNext));
    m_next->setTag(look.nextTag);
    m_next->setAnchorPoint(look.nextAnchor);
    m_next->setPosition(look.nextPosition);
    m_menu->addChild(m_next.get());

    m_prev = screens::frameButton("btntopre.png", "btntoprep.png", "btntopred.png", std::move(onPrev));
    m_prev->setTag(look.prevTag);
    m_prev->setAnchorPoint(look.prevAnchor);
    m_prev->setPosition(look.prevPosition);
    m_menu->addChild(m_prev.get());

    const platform::Size nextSize = m_next->getContentSize();
    // The label is anchored at its right edge, so longer text grows to the left. With a next
    // button 40 wide at x 300, that edge stands at 255.
    m_label = screens::makeLabel("", look.labelSize, platform::Color3B::White, { 1.0f, 0.5f },
        QbFunc::ccpAddQb(
            look.nextPosition, { -5.0f - nextSize.width, (0.5f - look.nextAnchor.y) * nextSize.height }));
    parent->addChild(m_label.get(), look.depth);
}

void PagedList::refresh()
{
    m_state.recount();
    if (!m_menu)
        return;
    m_next->setEnabled(m_state.canGoNext());
    m_prev->setEnabled(m_state.canGoPrev());
    const auto [page, count] = m_state.labelNumbers();
    // The text has to be set before the previous button is placed, because the place depends on
    // the label's new width.
    m_label->setString(QbFunc::formatChecked(QbFunc::getShownRow(kPageFormatRow), { page, count }));
    m_prev->setAnchorPoint({ 1.0f, 0.5f });
    m_prev->setPosition(
        QbFunc::ccpAddQb(m_label->getPosition(), { -5.0f - m_label->getContentSize().width, 0.0f }));
}

void PagedList::disable()
{
    if (!m_menu)
        return;
    QbFunc::setMenuChildrenEnable(m_menu.get(), false);
}

void PagedList::enable()
{
    if (!m_menu)
        return;
    m_menu->setEnabled(true);
    refresh();
}
