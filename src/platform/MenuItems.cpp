// Menu items: the base, the three-image item and the toggle.
#include "platform/MenuItem.h"
#include "platform/MenuItemSprite.h"
#include "platform/MenuItemToggle.h"
#include "platform/Sprite.h"

namespace platform {

// MenuItem.

MenuItem* MenuItem::create()
{
    return createAutoreleased<MenuItem>();
}

MenuItem* MenuItem::create(Callback callback)
{
    return createAutoreleased<MenuItem>(std::move(callback));
}

// Centres the item on its position: a plain node's anchor defaults to (0, 0), whereas items are
// placed by their middle. MenuItemToggle relies on this when it centres a sub-item.
bool MenuItem::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool MenuItem::init(Callback callback)
{
    // Runs the set-up without arguments first, so a failure there leaves the callback unset.
    if (!init())
        return false;
    m_callback = std::move(callback);
    return true;
}

void MenuItem::activate()
{
    if (!m_enabled || !m_callback)
        return;
    // The callback may drop the item or replace its own callback while it runs.
    RefPtr<MenuItem> keep(this);
    // Runs a copy, because assigning m_callback during the call would destroy the function object
    // that is still executing.
    Callback callback = m_callback;
    callback(this);
}

std::string MenuItem::describe() const
{
    std::string line = describeAs(getClassName());
    if (!m_enabled)
        line += " disabled";
    if (m_selected)
        line += " selected";
    return line;
}

// MenuItemSprite.

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback)
{
    return createAutoreleased<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Callback callback)
{
    // Only the normal image is required. The selected and disabled images may be null, and
    // updateImages() then falls back to the normal one.
    if (normal == nullptr || !MenuItem::init(std::move(callback)))
        return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// Swaps the image held in one slot. The slot owns a reference of its own, beside the one the child
// list takes in addChild().
void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image)
{
    // Setting the same image again must stop here: the steps below would add it and then remove it
    // as the old image.
    if (slot == image)
        return;
    if (image != nullptr) {
        // An image moved from elsewhere leaves its old parent first.
        RefPtr<Node> keep(image);
        // addChild() refuses a node that still has a parent, so the image is detached first. No
        // clean-up is asked for, which leaves its actions and timers in place for its new parent.
        image->removeFromParentAndCleanup(false);
        image->setAnchorPoint(Vec2(0.0f, 0.0f));
        image->setPosition(Vec2(0.0f, 0.0f));
        addChild(image, 0);
    }
    // The slot still refers to the old image here, so this comes before the reset. Clean-up stops
    // the actions and timers of the image that is discarded.
    if (slot)
        removeChild(slot.get(), true);
    slot.reset(image);
}

void MenuItemSprite::setNormalImage(Node* image)
{
    // Null is ignored instead of clearing the slot, since the normal image is the fallback for the
    // other states.
    if (image == nullptr)
        return;
    replaceImage(m_normal, image);
    // The item's size follows the normal image alone. Setting a selected or disabled image of
    // another size does not change it.
    setContentSize(image->getContentSize());
    updateImages();
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    // Null is accepted here and empties the slot.
    replaceImage(m_selectedImage, image);
    updateImages();
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    replaceImage(m_disabled, image);
    updateImages();
}

void MenuItemSprite::selected()
{
    // The base call goes first because updateImages() reads the state back through isSelected().
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateImages();
}

// Picks one image from the current state and hides the others. Disabled outranks selected: an item
// that is both, without a disabled image, shows the normal image and not the selected one.
void MenuItemSprite::updateImages()
{
    Node* shown = m_normal.get();
    if (!isEnabled()) {
        if (m_disabled)
            shown = m_disabled.get();
    } else if (isSelected() && m_selectedImage) {
        shown = m_selectedImage.get();
    }
    for (Node* image : { m_normal.get(), m_selectedImage.get(), m_disabled.get() })
        if (image != nullptr)
            image->setVisible(image == shown);
}

std::string MenuItemSprite::describe() const
{
    std::string line = MenuItem::describe();
    if (const auto* sprite = dynamic_cast<const Sprite*>(m_normal.get());
        sprite && !sprite->getPictureName().empty())
        line += " normal=\"" + sprite->getPictureName() + "\"";
    return line;
}

// MenuItemToggle.

MenuItemToggle* MenuItemToggle::createWithCallback(Callback callback, const std::vector<MenuItem*>& items)
{
    return createAutoreleased<MenuItemToggle>(std::move(callback), items);
}

// Checks the whole list before changing anything, so a null sub-item anywhere in it leaves the
// toggle without sub-items.
bool MenuItemToggle::init(Callback callback, const std::vector<MenuItem*>& items)
{
    if (items.empty())
        return false;
    for (MenuItem* item : items)
        if (item == nullptr)
            return false;
    if (!MenuItem::init(std::move(callback)))
        return false;
    // The list holds a reference to each sub-item, since only the shown one is also held as a
    // child.
    m_subItems.assign(items.begin(), items.end());
    // Index 0 equals the initial m_selectedIndex, but m_shown is still null, so the call gets past
    // the early return and shows the first sub-item.
    setSelectedIndex(0);
    return true;
}

void MenuItemToggle::setSelectedIndex(unsigned index)
{
    if (index >= m_subItems.size())
        return;
    if (index == m_selectedIndex && m_shown != nullptr)
        return;
    m_selectedIndex = index;
    if (m_shown != nullptr) {
        // No clean-up: the hidden sub-item keeps its actions and timers, because it may be shown
        // again.
        removeChild(m_shown, false);
        m_shown = nullptr;
    }
    MenuItem* item = m_subItems[index].get();
    item->removeFromParentAndCleanup(false);
    addChild(item, 0);
    m_shown = item;
    const Size size = item->getContentSize();
    setContentSize(size);
    // A sub-item of 80 by 40 is put at (40, 20) and, with the centre anchor from MenuItem::init(),
    // fills the toggle exactly.
    item->setPosition(Vec2(size.width / 2.0f, size.height / 2.0f));
}

MenuItem* MenuItemToggle::getSelectedItem() const
{
    // Needs a successful init(), after which the list is not empty and the index stays in range.
    return m_subItems[m_selectedIndex].get();
}

void MenuItemToggle::activate()
{
    if (!isEnabled())
        return;
    RefPtr<MenuItemToggle> keep(this);
    // With three sub-items, index 2 gives (2 + 1) % 3 = 0. With a single one the index stays 0 and
    // nothing is swapped, but the callback still runs.
    setSelectedIndex((m_selectedIndex + 1) % static_cast<unsigned>(m_subItems.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected()
{
    MenuItem::selected();
    // Only the shown sub-item is told, unlike setEnabled(), which reaches the hidden ones too.
    getSelectedItem()->selected();
}

void MenuItemToggle::unselected()
{
    MenuItem::unselected();
    getSelectedItem()->unselected();
}

void MenuItemToggle::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    // Hidden sub-items are updated as well, so that a later switch shows one in the right state.
    for (const RefPtr<MenuItem>& item : m_subItems)
        item->setEnabled(enabled);
}

std::string MenuItemToggle::describe() const
{
    return MenuItem::describe() + " index=" + std::to_string(m_selectedIndex);
}

} // namespace platform
