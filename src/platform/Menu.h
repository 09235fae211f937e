// A full-screen layer of menu items that turns touches into presses.
#pragma once

#include "platform/Layer.h"
#include "platform/MenuItem.h"
#include "platform/RefPtr.h"

#include <vector>

namespace platform {

class Touch;

// Like any layer, a menu covers the window (content size = design size), its
// position is its lower-left corner, (0, 0) unless moved, and it scales about the
// window's centre. Items are placed in its space.
//
// Presses go through the event dispatcher at the menu's scene-graph priority, so
// a layer above that claims touches (a popup) blocks the menu:
// - a touch that begins on an enabled, visible item of an enabled menu that is
//   visible with all its ancestors selects that item and is claimed and
//   swallowed; a touch that begins anywhere else is left to those beneath;
// - while it moves, the item under it is the selected one (none when outside);
// - when it ends on the item still selected, that item is unselected and then
//   activated (its callback runs); ending elsewhere, or a cancel, only unselects.
// An item disabled, hidden or removed in the meantime is not activated. Among
// overlapping items the topmost (highest z, latest added) wins. Children that are
// not menu items are ignored for touches.
class Menu : public Layer {
public:
    Menu() = default;
    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    template <class... Rest> static Menu* create(MenuItem* first, Rest*... rest)
    {
        return createWithArray(std::vector<MenuItem*> { first, rest... });
    }
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    // The item a touch is on now, or null.
    [[nodiscard]] MenuItem* getSelectedItem() const { return m_selectedItem.get(); }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;

    // Adds "disabled" when so.
    [[nodiscard]] std::string describe() const override;

protected:
    ~Menu() override = default;

private:
    [[nodiscard]] MenuItem* itemForTouch(const Touch* touch) const;
    void dropSelection();

    RefPtr<MenuItem> m_selectedItem;
    bool m_tracking = false;
    bool m_enabled = true;
};

} // namespace platform
