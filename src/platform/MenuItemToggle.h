// A menu item that switches among sub-items (on / off) each time it is pressed.
#pragma once

#include "platform/MenuItem.h"
#include "platform/RefPtr.h"

#include <vector>

namespace platform {

// Shows one sub-item at a time, as its child centred in it; the toggle's content
// size is that sub-item's. A press moves the selected index to the next sub-item
// (after the last, back to the first) and only then calls the toggle's callback,
// so the callback reads the new index. Sub-items' own callbacks are not called.
// Selection and enabling are passed to the sub-items. create() gives null
// without sub-items or with a null one.
class MenuItemToggle : public MenuItem {
public:
    MenuItemToggle() = default;
    static MenuItemToggle* createWithCallback(Callback callback, const std::vector<MenuItem*>& items);
    template <class T, class Base>
    static MenuItemToggle* createWithTarget(
        T* target, void (Base::*selector)(Ref*), const std::vector<MenuItem*>& items)
    {
        return createWithCallback(bindCallback(target, selector), items);
    }
    template <class T, class Base, class... Rest>
    static MenuItemToggle* create(T* target, void (Base::*selector)(Ref*), MenuItem* first, Rest*... rest)
    {
        return createWithCallback(bindCallback(target, selector), std::vector<MenuItem*> { first, rest... });
    }
    // The base's set-ups stay callable beside this one.
    using MenuItem::init;
    bool init(Callback callback, const std::vector<MenuItem*>& items);

    // An index past the last sub-item is ignored.
    void setSelectedIndex(unsigned index);
    [[nodiscard]] unsigned getSelectedIndex() const { return m_selectedIndex; }
    [[nodiscard]] MenuItem* getSelectedItem() const;
    [[nodiscard]] const std::vector<RefPtr<MenuItem>>& getSubItems() const { return m_subItems; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    // Adds the selected index.
    [[nodiscard]] std::string describe() const override;

protected:
    ~MenuItemToggle() override = default;

private:
    std::vector<RefPtr<MenuItem>> m_subItems;
    unsigned m_selectedIndex = 0;
    MenuItem* m_shown = nullptr;
};

} // namespace platform
