// What every screen builds with: three-frame buttons, labels, captions and the on-screen test.
#include "core/ScreenHelpers.h"

#include "core/QbFunc.h"
#include "platform/Director.h"
#include "platform/Label.h"
#include "platform/MenuItemSprite.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"

#include <utility>

namespace screens {

// Makes the buttons, labels and captions of the screens and tells whether a node is still shown.
// addButtonCaption builds on makeLabel, and both hand a null on when no label can be made, so a
// caller has to allow for it.
platform::MenuItemSprite* frameButton(
    const char* normal, const char* pressed, const char* disabled, platform::MenuItem::Callback callback)
{
    return platform::MenuItemSprite::create(QbFunc::getSpriteFromSpriteFrameCache(normal),
        QbFunc::getSpriteFromSpriteFrameCache(pressed), QbFunc::getSpriteFromSpriteFrameCache(disabled),
        std::move(callback));
}

platform::Label* makeLabel(const std::string& text, float size, platform::Color3B colour,
    platform::Vec2 anchor, platform::Vec2 position)
{
    platform::Label* label
        = platform::Label::createWithTTF(QbFunc::shownText(text), QbFunc::getFontName(), size);
    if (label == nullptr)
        return nullptr;
    label->setColor(colour);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    return label;
}

platform::Label* addButtonCaption(platform::Node* button, const std::string& text, float size,
    platform::Color3B colour, int tag, float raise, int z)
{
    if (button == nullptr)
        return nullptr;
    const platform::Size box = button->getContentSize();
    // The position is in the button's own space: on a button of 64 by 32 with a raise of 4, the
    // caption's centre is at (32, 20).
    platform::Label* label
        = makeLabel(text, size, colour, { 0.5f, 0.5f }, { box.width / 2, box.height / 2 + raise });
    if (label)
        button->addChild(label, z, tag);
    return label;
}

bool isShownInRunningScene(const platform::Node* node)
{
    // Running alone does not prove which scene holds the node, so the climb below finds its
    // topmost parent.
    if (node == nullptr || !node->isRunning())
        return false;
    const platform::Node* top = node;
    while (top->getParent() != nullptr)
        top = top->getParent();
    // A node without a parent is its own top, so it passes just when it is the running scene
    // itself.
    return top == platform::Director::getInstance()->getRunningScene();
}

} // namespace screens
