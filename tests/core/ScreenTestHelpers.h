// What the popup and screen tests share: cached test frames, finding and pressing popups.
#pragma once

#include "core/PopMsgLayer.h"
#include "platform/Menu.h"
#include "platform/Node.h"
#include "platform/SpriteFrame.h"
#include "platform/SpriteFrameCache.h"
#include "platform/TestDriver.h"
#include "platform/Texture.h"
#include "support/StepUntil.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace screentest {

// A white frame of that size in the sprite-frame cache.
inline void addFrame(const std::string& name, int width, int height)
{
    platform::RefPtr<platform::Texture> texture(platform::Texture::create());
    ASSERT_TRUE(texture->initWithRgbaPixels(
        width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 255)));
    platform::SpriteFrameCache::getInstance().addSpriteFrame(
        platform::SpriteFrame::createWithTexture(texture.get()), name);
}

// The popups among the node's children, in child order.
inline std::vector<PopMsgLayer*> popupsIn(platform::Node* node)
{
    std::vector<PopMsgLayer*> found;
    if (node)
        for (platform::Node* child : node->getChildren())
            if (auto* popup = dynamic_cast<PopMsgLayer*>(child))
                found.push_back(popup);
    return found;
}

inline PopMsgLayer* popupIn(platform::Node* node)
{
    std::vector<PopMsgLayer*> found = popupsIn(node);
    return found.empty() ? nullptr : found.front();
}

// Taps the popup's button of the tag at its world centre, as a player does: once the
// entry has finished and the button shows.
inline void pressPopupButton(PopMsgLayer* popup, int tag)
{
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(qbtest::stepUntil([popup] { return popup->isEntryDone(); }));
    platform::Node* button = popup->getMenuButton() ? popup->getMenuButton()->getChildByTag(tag) : nullptr;
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    platform::TestDriver::tap(button->getWorldCenter());
}

} // namespace screentest
