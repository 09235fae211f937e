// The shared popup: building the box when it enters the scene (placement, buttons, text, entry).
#include "core/PopMsgLayer.h"
#include "core/QbFunc.h"
#include "platform/CallFunc.h"
#include "platform/MoveBy.h"
#include "platform/ScaleTo.h"
#include "platform/Sequence.h"

#include <algorithm>
#include <cmath>

namespace {

// Builds the popup's box once, on its first entry into the scene, from the values stored during
// set-up. The background is measured and placed first, because the buttons, head picture and text
// are positioned inside it and the title is positioned from it. Text placement is gathered in one
// small record and then applied to either the rich text or the plain label. Last comes the entry
// animation, which modal popups skip; it starts from the position or scale left by the placement
// and sets the entry-done flag when it ends.
struct TextPlacement {
    platform::TextHAlignment hAlignment = platform::TextHAlignment::Left;
    platform::TextVAlignment vAlignment = platform::TextVAlignment::Top;
    platform::Vec2 position;
    platform::Vec2 anchor;
};

} // namespace

void PopMsgLayer::onEnter()
{
    platform::Layer::onEnter();
    if (!m_built) {
        // Set before building, so a later entry never builds again, even if this one found no
        // background.
        m_built = true;
        buildBox();
    }
}

void PopMsgLayer::onExit()
{
    platform::Layer::onExit();
}

std::string PopMsgLayer::joinedDisplayTexts(const std::string& separator) const
{
    std::string joined;
    for (const auto& msg : m_msgs) {
        const std::string& text = msg->getDisplayText();
        // Empty texts are left out with their separator: "a", "" and "b" joined by a line break
        // give two lines, not three.
        if (text.empty())
            continue;
        if (!joined.empty())
            joined += separator;
        joined += text;
    }
    return joined;
}

void PopMsgLayer::buildBox()
{
    // Without a background nothing is laid out and no entry animation starts.
    if (!m_background)
        return;
    m_background->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
    // A popup given a size of its own keeps its background where it is.
    const bool ownSize = getContentSize().width != 0.0f || getContentSize().height != 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    if (!ownSize) {
        const platform::Size size = m_background->getBoundingBox().size;
        width = size.width;
        height = size.height;
        placeBackground(width, height);
    }
    if (m_background->getParent() == nullptr)
        addChild(m_background.get(), 0, 0);

    layoutButtons(width);

    float titleHeight = 0.0f;
    if (m_titleLabel) {
        titleHeight = m_titleLabel->getContentSize().height;
        const platform::Vec2 box = m_background->getPosition();
        // The title is a child of the popup, not of the background, so it is placed from the
        // background's position. With a centred box at y 240, 300 high, and a title 30 high, y is
        // 240 + 150 - 15 - 2 = 373, which puts the title's top 2 points under the box's top edge.
        m_titleLabel->setPosition(box.x, box.y + height / 2.0f - titleHeight / 2.0f - 2.0f);
        if (m_titleLabel->getParent() == nullptr)
            addChild(m_titleLabel.get(), 1);
    }

    if (m_textAlignX == 10) {
        platform::Sprite* head = QbFunc::getSpriteFromSpriteFrameCache(m_headPic.c_str());
        if (head) {
            const float headHeight = head->getContentSize().height;
            // Scales the picture to 32 points high, so one of 64 gets 0.5. A picture of height 0
            // is left unscaled to avoid dividing by zero.
            if (headHeight > 0.0f)
                head->setScale(32.0f / headHeight);
            head->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
            head->setPosition(width / 2.0f, height - 30.0f);
            m_background->addChild(head, 4);
        }
    }

    placeText(width, height, titleHeight);

    if (m_useKind != 99)
        runEntryAnimation(height);
}

void PopMsgLayer::placeBackground(float width, float height)
{
    const platform::Rect visible = QbFunc::getVisibleRect();
    const platform::Vec2 design = QbFunc::getZeroDesion();
    platform::Sprite* background = m_background.get();
    float x = 0.0f;
    float y = 0.0f;
    platform::Vec2 anchor(0.5f, 0.5f);

    // The figure's side picks the side of a talk bubble: right of a figure on the left
    // half (mirrored), left of one on the right half; above it when there is room.
    float roleAnchorY = 0.5f;
    m_boxBelowFigure = false;
    // The vertical code is handled first because horizontal code 7 below uses the roleAnchorY
    // chosen here.
    switch (m_alignY) {
    case 1:
        y = visible.getMidY();
        // The entry animation grows it back; a modal popup has none, so it keeps its size.
        if (m_useKind != 99)
            setScale(0.0f, 1.0f);
        break;
    case 2:
        y = visible.getMinY() + height / 2.0f;
        break;
    case 4:
    case 5:
        y = static_cast<float>(m_posY) - 24.0f;
        break;
    case 6:
        y = static_cast<float>(m_posY);
        break;
    case 7: {
        const float roleTop = static_cast<float>(m_roleY) - design.y + static_cast<float>(m_roleH);
        // With a visible height of 480, no design offset and a figure at y 100 that is 120 high,
        // the top is 220. A box 200 high needs 420 and goes above, its bottom edge at 220. One 300
        // high needs 520, so it hangs from y 100, flipped. The extra point lets an exact fit count
        // as room.
        if (height + roleTop < visible.size.height + 1.0f) {
            y = static_cast<float>(m_roleY + m_roleH);
            roleAnchorY = 0.0f;
        } else {
            y = static_cast<float>(m_roleY);
            roleAnchorY = 1.0f;
            background->setFlippedY(true);
            m_boxBelowFigure = true;
        }
        break;
    }
    default:
        y = visible.getMaxY() - height / 2.0f;
        break;
    }

    switch (m_alignX) {
    case 1:
        x = visible.getMidX();
        break;
    case 2:
        x = visible.getMaxX() - width / 2.0f;
        break;
    case 4:
        x = static_cast<float>(m_posX) + 48.0f;
        anchor = platform::Vec2(0.0f, 0.0f);
        background->setFlippedX(true);
        break;
    case 5:
    case 8:
        x = static_cast<float>(m_posX);
        // Anchored at its lower right corner, the box extends to the left of the given point.
        anchor = platform::Vec2(1.0f, 0.0f);
        break;
    case 6:
        x = static_cast<float>(m_posX);
        anchor = platform::Vec2(0.0f, 0.0f);
        break;
    case 7:
        // Only the figure's left edge decides the side. On the left half the box shares that edge
        // and extends right; otherwise it shares the figure's right edge and extends left, so a
        // figure at x 600, 80 wide, puts the box's right edge at 680.
        if (static_cast<float>(m_roleX) - design.x < visible.size.width / 2.0f) {
            x = static_cast<float>(m_roleX);
            anchor.x = 0.0f;
            background->setFlippedX(true);
        } else {
            x = static_cast<float>(m_roleX + m_roleW);
            anchor.x = 1.0f;
        }
        // The figure's vertical anchor fits only a y that was also taken from the figure; with any
        // other vertical code the box is centred on its y.
        anchor.y = m_alignY == 7 ? roleAnchorY : 0.5f;
        break;
    case 9:
        x = static_cast<float>(m_posX);
        anchor = platform::Vec2(0.5f, 0.0f);
        break;
    default:
        x = visible.getMinX() + width / 2.0f;
        break;
    }
    background->setAnchorPoint(anchor);
    // The position refers to the anchor just set. Truncating keeps it on whole points, so 360.5
    // becomes 360.
    background->setPosition(std::trunc(x), std::trunc(y));
}

void PopMsgLayer::layoutButtons(float width)
{
    if (!m_menu)
        return;
    if (m_menu->getParent() == nullptr)
        m_background->addChild(m_menu.get(), 2);
    // Right to left, in the order the buttons were added, 10 points apart.
    int runningX = static_cast<int>(width) - (m_alignX == 5 ? 25 : 40);
    // Buttons of a typing popup, or of one closed by a touch, are still placed here but stay
    // hidden.
    const bool shown = !m_typing && m_buttons;
    for (platform::Node* button : m_menu->getChildren()) {
        const platform::Size size = button->getContentSize();
        const int halfWidth = static_cast<int>(size.width) / 2;
        const int halfHeight = static_cast<int>(size.height) / 2;
        // For a box 600 wide and two buttons 100 wide, runningX goes from 560 to 510 and the first
        // button sits at 505. It then drops to 450 and 400, which puts the second at 395: 110
        // apart, or one width plus the gap.
        runningX -= halfWidth;
        button->setPosition(static_cast<float>(runningX - 5), static_cast<float>(m_btnBottom + halfHeight));
        runningX -= 10 + halfWidth;
        button->setVisible(shown);
    }
}

void PopMsgLayer::placeText(float width, float height, float titleHeight)
{
    const float left = static_cast<float>(m_marginLeft);
    const float right = static_cast<float>(m_marginRight);
    // The distance from the box's top edge to the text: a title 30 high and a top margin of 76
    // give 108.
    const float top = titleHeight + 2.0f + static_cast<float>(m_marginTop);
    TextPlacement place;
    // Alignment, position and anchor are set together so that they agree: right-aligned text, for
    // instance, is also anchored at its right edge.
    auto alongX = [&place](platform::TextHAlignment alignment, float x, float anchor) {
        place.hAlignment = alignment;
        place.position.x = x;
        place.anchor.x = anchor;
    };
    auto alongY = [&place](platform::TextVAlignment alignment, float y, float anchor) {
        place.vAlignment = alignment;
        place.position.y = y;
        place.anchor.y = anchor;
    };

    switch (m_textAlignX) {
    case 0:
    case 6:
        alongX(platform::TextHAlignment::Left, left, 0.0f);
        break;
    case 1:
        alongX(platform::TextHAlignment::Center, width / 2.0f, 0.5f);
        break;
    case 10:
        alongX(platform::TextHAlignment::Left, left + 20.0f, 0.0f);
        break;
    default:
        alongX(platform::TextHAlignment::Right, width - left, 1.0f);
        break;
    }
    switch (m_textAlignY) {
    case 0:
        // A box 300 high with no title and a top margin of 76 puts the text's top at 222, or at
        // 212 when the box hangs under the figure.
        alongY(platform::TextVAlignment::Top, height - top - (m_boxBelowFigure ? 10.0f : 0.0f), 1.0f);
        break;
    case 1:
        alongY(platform::TextVAlignment::Center, height / 2.0f, 0.5f);
        break;
    case 6:
        alongY(platform::TextVAlignment::Bottom, 0.0f, 0.0f);
        break;
    case 10:
        // The head picture is centred 30 points down and 32 high, so it ends 46 points below the
        // top; the extra 50 starts the text beneath it.
        alongY(platform::TextVAlignment::Top, height - top - 50.0f, 1.0f);
        break;
    default:
        alongY(platform::TextVAlignment::Bottom, top, 0.0f);
        break;
    }

    // Margins wider than the box give 0 rather than a negative width.
    const float textWidth = std::max(width - left - right, 0.0f);
    if (m_useXml) {
        if (!m_richText)
            return;
        // Replaces whatever setContentText put there with the texts of all queued messages.
        m_richText->setTextWithXML_QB(joinedDisplayTexts("</br>"));
        m_richText->ignoreContentAdaptWithSize(false);
        m_richText->setContentSize(platform::Size(textWidth, 0.0f));
        m_richText->setHorizontalAlignment(place.hAlignment);
        // Runs after the text, width and alignment are set, so that the lines are laid out with
        // them.
        m_richText->formatText();
        m_richText->setAnchorPoint(place.anchor);
        m_richText->setPosition(place.position);
        if (m_richText->getParent() == nullptr)
            m_background->addChild(m_richText.get(), 10);
        return;
    }
    if (!m_contentLabel)
        return;
    m_contentLabel->setDimensions(
        textWidth, std::max(height - titleHeight - 2.0f - static_cast<float>(m_marginTop), 0.0f));
    m_contentLabel->setAlignment(place.hAlignment, place.vAlignment);
    m_contentLabel->setAnchorPoint(place.anchor);
    m_contentLabel->setPosition(place.position);
    // A typing popup keeps its label text here, since its messages are typed later by the queue.
    if (!m_typing)
        m_contentLabel->setString(joinedDisplayTexts("\n"));
    if (m_contentLabel->getParent() == nullptr)
        m_background->addChild(m_contentLabel.get(), 10);
}

void PopMsgLayer::runEntryAnimation(float height)
{
    auto entryDone = platform::CallFunc::create([this] { m_entryDone = true; });
    platform::FiniteTimeAction* motion = nullptr;
    platform::FiniteTimeAction* motionEnd = nullptr;
    switch (m_alignY) {
    case 0:
    case 4:
    case 5:
    case 7:
    case 2: {
        // Drops in from one box height above (or rises from below), slowing down.
        const float direction = m_alignY == 2 ? 1.0f : -1.0f;
        // The popup first jumps away by its full height, then returns in two halves. For a box 200
        // high entering from above, that is up 200, down 100 in 0.2 seconds and down 100 in 0.3
        // seconds, ending exactly where it began.
        setPositionY(getPositionY() - direction * height);
        motion = platform::MoveBy::create(0.2f, platform::Vec2(0.0f, direction * height / 2.0f));
        motionEnd = platform::MoveBy::create(0.3f, platform::Vec2(0.0f, direction * height / 2.0f));
        break;
    }
    case 1:
    case 6:
        // For code 1 this undoes the zero width scale set in placeBackground. Code 6 sets no such
        // scale, so a popup already at full size just waits half a second before its entry counts
        // as done.
        motion = platform::ScaleTo::create(0.5f, 1.0f, 1.0f);
        break;
    default:
        return;
    }
    if (motionEnd)
        runAction(platform::Sequence::create(motion, motionEnd, entryDone));
    else
        runAction(platform::Sequence::create(motion, entryDone));
}
