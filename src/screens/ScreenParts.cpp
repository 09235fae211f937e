// Shared screen parts: popup placement and opening, the popups and items under a node, the answered back
// press.
#include "screens/ScreenParts.h"

#include "core/PopMsgLayer.h"
#include "core/QbFunc.h"
#include "platform/CallFunc.h"
#include "platform/Director.h"
#include "platform/MenuItem.h"
#include "platform/Node.h"
#include "platform/ScaleTo.h"
#include "platform/Sequence.h"

#include <cmath>

namespace screens {

// Places and opens popups, and reaches the popups and menu items directly under a node. Placement
// takes any code other than 1 and 2 as 0 and returns the centre, half a size in from the screen
// edge. The functions keep no state; ChildAnswerFrame holds a frame number between mark and isNow.
platform::Vec2 placeByAlignment(platform::Size size, int alignX, int alignY, float centreShiftY)
{
    const float x = alignX == 2 ? QbFunc::right().x - size.width / 2
        : alignX == 1           ? QbFunc::center().x
                                : QbFunc::left().x + size.width / 2;
    const float y = alignY == 2 ? QbFunc::bottom().y + size.height / 2
        : alignY == 1           ? QbFunc::center().y + centreShiftY
                                : QbFunc::top().y - size.height / 2;
    return { std::trunc(x), std::trunc(y) };
}

void unfold(platform::Node* node, std::function<void()> done)
{
    node->setScale(0.0f, 1.0f);
    platform::FiniteTimeAction* widen = platform::ScaleTo::create(0.5f, 1.0f, 1.0f);
    // The sequence runs done only after the widening has ended; an empty one is left out, as
    // calling it would throw.
    if (done)
        node->runAction(platform::Sequence::create(widen, platform::CallFunc::create(std::move(done))));
    else
        node->runAction(widen);
}

std::vector<PopMsgLayer*> popupsOf(const platform::Node* node)
{
    std::vector<PopMsgLayer*> found;
    // Collected into a separate list, so a caller can remove popups while walking it without
    // disturbing the node's children. The pointers are not retained.
    if (node)
        for (platform::Node* child : node->getChildren())
            if (auto* popup = dynamic_cast<PopMsgLayer*>(child))
                found.push_back(popup);
    return found;
}

void setItemsEnabled(platform::Node* menu, bool enabled)
{
    if (menu == nullptr)
        return;
    for (platform::Node* child : menu->getChildren())
        if (auto* item = dynamic_cast<platform::MenuItem*>(child))
            item->setEnabled(enabled);
}

void ChildAnswerFrame::mark()
{
    m_frame = platform::Director::getInstance()->getTotalFrames();
}

// True only within the frame of the last mark. The initial all-ones value keeps it false before
// any mark.
bool ChildAnswerFrame::isNow() const
{
    return m_frame == platform::Director::getInstance()->getTotalFrames();
}

} // namespace screens
