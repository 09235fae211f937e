// Where the popup screens of this layer put their background: by position or by the placement codes, with
// the points around it.
#pragma once

#include "platform/Node.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"
#include "screens/LayoutPoints.h"
#include "screens/ScreenParts.h"

#include <cmath>

namespace popup_frame {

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

} // namespace popup_frame
