// A menu item shown by three images: normal, selected (pressed) and disabled.
#pragma once

#include "platform/MenuItem.h"
#include "platform/RefPtr.h"

namespace platform {

// The images (usually sprites) become the item's children with anchor (0, 0) at
// (0, 0); the item's content size is the normal image's. Shown: the disabled
// image while the item is disabled (the normal one when there is none), else the
// selected image while selected (the normal one when there is none), else the
// normal image. Any image can be replaced at run time; the old one is removed.
// create() gives null without a normal image.
class MenuItemSprite : public MenuItem {
public:
    MenuItemSprite() = default;
    static MenuItemSprite* create(
        Node* normal, Node* selected, Node* disabled = nullptr, Callback callback = {});
    template <class T, class Base>
    static MenuItemSprite* create(
        Node* normal, Node* selected, Node* disabled, T* target, void (Base::*selector)(Ref*))
    {
        return create(normal, selected, disabled, bindCallback(target, selector));
    }
    template <class T, class Base>
    static MenuItemSprite* create(Node* normal, Node* selected, T* target, void (Base::*selector)(Ref*))
    {
        return create(normal, selected, nullptr, bindCallback(target, selector));
    }
    // The base's set-ups stay callable beside this one.
    using MenuItem::init;
    bool init(Node* normal, Node* selected, Node* disabled, Callback callback);

    // The normal image must not be null (a null one is ignored).
    void setNormalImage(Node* image);
    [[nodiscard]] Node* getNormalImage() const { return m_normal.get(); }
    void setSelectedImage(Node* image);
    [[nodiscard]] Node* getSelectedImage() const { return m_selectedImage.get(); }
    void setDisabledImage(Node* image);
    [[nodiscard]] Node* getDisabledImage() const { return m_disabled.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    // Adds the normal image's picture name when it is a sprite.
    [[nodiscard]] std::string describe() const override;

protected:
    ~MenuItemSprite() override = default;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void updateImages();

    RefPtr<Node> m_normal;
    RefPtr<Node> m_selectedImage;
    RefPtr<Node> m_disabled;
};

} // namespace platform
