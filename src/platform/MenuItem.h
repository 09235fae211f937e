// Base of the items a Menu holds: enabled and selected state and the press callback.
#pragma once

#include "platform/Node.h"

#include <functional>

namespace platform {

// The menu selects an item when a touch begins on it, unselects it when the touch
// leaves it and activates it when the touch ends on it (Menu.h). activate() calls
// the callback with the item as sender, unless the item is disabled or has no
// callback (a title item). Callbacks run on the main thread and may remove the
// item, its menu or their screen: the item is kept alive for the call.
// The member-function forms do not retain the target; the target (normally the
// screen that holds the menu) must outlive the item.
// The anchor starts at (0.5, 0.5).
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    MenuItem() = default;
    static MenuItem* create();
    static MenuItem* create(Callback callback);
    template <class T, class Base> static MenuItem* create(T* target, void (Base::*selector)(Ref*))
    {
        return create(bindCallback(target, selector));
    }
    bool init() override;
    bool init(Callback callback);

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    template <class T, class Base> void setTarget(T* target, void (Base::*selector)(Ref*))
    {
        m_callback = bindCallback(target, selector);
    }
    [[nodiscard]] bool hasCallback() const { return static_cast<bool>(m_callback); }

    virtual void activate();
    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    [[nodiscard]] bool isSelected() const { return m_selected; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }

    // Adds "disabled" and "selected" when so.
    [[nodiscard]] std::string describe() const override;

protected:
    ~MenuItem() override = default;

    template <class T, class Base> static Callback bindCallback(T* target, void (Base::*selector)(Ref*))
    {
        if (target == nullptr || selector == nullptr)
            return {};
        // The selector may be a member of a base class of the target's.
        Base* self = target;
        return [self, selector](Ref* sender) { (self->*selector)(sender); };
    }

private:
    Callback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

} // namespace platform
