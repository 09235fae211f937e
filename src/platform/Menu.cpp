// Menus: hit testing and the select / activate cycle of a touch.
#include "platform/Menu.h"

#include "platform/Touch.h"

#include <new>

namespace platform {

Menu* Menu::create()
{
    return createAutoreleased<Menu>();
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items)
{
    Menu* menu = new (std::nothrow) Menu();
    if (menu == nullptr)
        return nullptr;
    if (!menu->initWithArray(items)) {
        // On failure this gives up the reference that new created; on success autorelease takes it
        // over, so a caller who wants to keep the menu must retain it or add it to a parent.
        menu->release();
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::init()
{
    if (!Layer::init())
        return false;
    setPosition(Vec2(0.0f, 0.0f));
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items)
{
    if (!init())
        return false;
    // Null entries are skipped without using up a z value: {a, null, b} puts a at 0 and b at 1, so
    // later items lie above earlier ones.
    int z = 0;
    for (MenuItem* item : items)
        if (item != nullptr)
            addChild(item, z++);
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const
{
    const Vec2 location = touch->getLocation();
    const std::vector<Node*>& children = getChildren();
    // Children are in drawing order, so the last one is on top.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item == nullptr || !item->isVisible() || !item->isEnabled())
            continue;
        // Testing in the item's own space lets one plain rectangle from (0, 0) to its content size
        // serve wherever the item is placed.
        const Vec2 local = item->convertToNodeSpace(location);
        const Size size = item->getContentSize();
        if (Rect(0.0f, 0.0f, size.width, size.height).containsPoint(local))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*)
{
    // One touch at a time: while m_tracking is set, a second finger is refused, even over another
    // item.
    if (m_tracking || !m_enabled || !isShownWithAncestors())
        return false;
    MenuItem* item = itemForTouch(touch);
    if (item == nullptr)
        return false;
    m_tracking = true;
    m_selectedItem.reset(item);
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*)
{
    if (!m_tracking)
        return;
    // Sliding off the items leaves the selection null but m_tracking set, so the same touch can
    // slide back and select any item. Disabling the menu during the touch unselects the item at
    // the next move.
    MenuItem* item = m_enabled ? itemForTouch(touch) : nullptr;
    if (item == m_selectedItem.get())
        return;
    if (m_selectedItem)
        m_selectedItem->unselected();
    m_selectedItem.reset(item);
    if (item != nullptr)
        item->selected();
}

void Menu::onTouchEnded(Touch* touch, Event*)
{
    if (!m_tracking)
        return;
    // The callback may remove the menu or the item, so both are held until this function returns.
    RefPtr<Menu> keep(this);
    RefPtr<MenuItem> item = m_selectedItem;
    // The state is cleared before any item code runs, so a callback that takes the menu off the
    // scene finds no selection left for onExit to drop.
    m_tracking = false;
    m_selectedItem.reset();
    if (!item)
        return;
    item->unselected();
    // The touch must still be on that item, and item and menu still usable.
    if (m_enabled && item->getParent() == this && itemForTouch(touch) == item.get())
        item->activate();
}

void Menu::onTouchCancelled(Touch*, Event*)
{
    dropSelection();
}

void Menu::dropSelection()
{
    m_tracking = false;
    // Moved out first, so unselected() runs when the menu already has no selection, with the item
    // still held.
    RefPtr<MenuItem> item = std::move(m_selectedItem);
    m_selectedItem.reset();
    if (item)
        item->unselected();
}

void Menu::onExit()
{
    // Without this, a touch cut off by leaving the scene would leave m_tracking set, and
    // onTouchBegan would refuse new touches after the menu returns.
    dropSelection();
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup)
{
    // Only the selection is dropped. m_tracking stays set, so the touch in progress can still move
    // on to another item.
    if (child != nullptr && child == m_selectedItem.get()) {
        m_selectedItem->unselected();
        m_selectedItem.reset();
    }
    Layer::removeChild(child, cleanup);
}

std::string Menu::describe() const
{
    std::string line = describeAs(getClassName());
    if (!m_enabled)
        line += " disabled";
    return line;
}

} // namespace platform
