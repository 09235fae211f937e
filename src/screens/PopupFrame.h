// What the popups of the ranking, information and message screens share: creation with a background, its
// placement, closing.
#pragma once

#include "core/PictureSprite.h"
#include "core/TaggedCallback.h"
#include "platform/Node.h"
#include "platform/Ref.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"
#include "screens/LayoutPoints.h"
#include "screens/ScreenParts.h"

#include <cmath>

namespace popup_frame {

// The popup made with create() and given the background of the named picture.
template <class T> T* createWithBackground(const char* file)
{
    T* popup = T::create();
    if (popup)
        popup->setSpriteBackGround(pictureSprite(file));
    return popup;
}

// Adds the background to the popup at the position (whole coordinates) at depth 0 and
// returns the points around it.
inline LayoutPoints placeBackground(
    platform::Node* popup, platform::Sprite* background, platform::Vec2 position)
{
    background->setPosition(std::trunc(position.x), std::trunc(position.y));
    popup->addChild(background, 0);
    return LayoutPoints::around(background->getPosition(), background->getContentSize());
}

// The same for a background placed by the codes (screens::placeByAlignment); a popup given
// none gets an empty one.
inline LayoutPoints placeAligned(
    platform::Node* popup, platform::RefPtr<platform::Sprite>& background, int alignX, int alignY)
{
    if (!background)
        background = platform::Sprite::create();
    return placeBackground(
        popup, background.get(), screens::placeByAlignment(background->getContentSize(), alignX, alignY));
}

// Answers the opener with the tag, then removes the popup from its parent. The popup is
// kept alive for both, since the answer may drop the opener's last other reference.
inline void answerAndClose(platform::Node* popup, const TaggedCallback& callback, int tag)
{
    const platform::RefPtr<platform::Node> keep(popup);
    callback.call(tag);
    popup->removeFromParentAndCleanup(true);
}

} // namespace popup_frame
