// Shared screen parts: three-frame buttons, labels, captions and the on-screen test.
#include "screens/ScreenParts.h"

#include "core/PopMsgLayer.h"
#include "core/QbFunc.h"
#include "platform/CallFunc.h"
#include "platform/Director.h"
#include "platform/Label.h"
#include "platform/MenuItemSprite.h"
#include "platform/Node.h"
#include "platform/ScaleTo.h"
#include "platform/Scene.h"
#include "platform/Sequence.h"
#include "platform/Sprite.h"

#include <cmath>

namespace screens {

platform::MenuItemSprite* frameButton(
    const char* normal, const char* pressed, const char* disabled, platform::MenuItem::Callback callback)
{
    return platform::MenuItemSprite::create(QbFunc::getSpriteFromSpriteFrameCache(normal),
        QbFunc::getSpriteFromSpriteFrameCache(pressed), QbFunc::getSpriteFromSpriteFrameCache(disabled),
        std::move(callback));
}

platform::Label* makeLabel(
    const std::string& text, float size, platform::Color3B colour, platform::Vec2 anchor, platform::Vec2 position)
{
    platform::Label* label = platform::Label::createWithTTF(text, QbFunc::getFontName(), size);
    label->setColor(colour);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    return label;
}

platform::Label* addButtonCaption(
    platform::Node* button, const std::string& text, float size, platform::Color3B colour, int tag, float raise)
{
    if (button == nullptr)
        return nullptr;
    const platform::Size box = button->getContentSize();
    platform::Label* label = makeLabel(text, size, colour, { 0.5f, 0.5f }, { box.width / 2, box.height / 2 + raise });
    button->addChild(label, 3, tag);
    return label;
}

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
    if (done)
        node->runAction(platform::Sequence::create(widen, platform::CallFunc::create(std::move(done))));
    else
        node->runAction(widen);
}

bool isShownInRunningScene(const platform::Node* node)
{
    if (node == nullptr || !node->isRunning())
        return false;
    const platform::Node* top = node;
    while (top->getParent() != nullptr)
        top = top->getParent();
    return top == platform::Director::getInstance()->getRunningScene();
}

std::vector<PopMsgLayer*> popupsOf(const platform::Node* node)
{
    std::vector<PopMsgLayer*> found;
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

bool ChildAnswerFrame::isNow() const
{
    return m_frame == platform::Director::getInstance()->getTotalFrames();
}

} // namespace screens
