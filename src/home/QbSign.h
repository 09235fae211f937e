// The sign-in popup: the grid of presents with ticks for the days signed, the server's message and OK.
#pragma once

#include "core/NodeCallback.h"
#include "platform/Geometry.h"
#include "platform/Layer.h"

#include <string>
#include <utility>

namespace platform {
class Menu;
class Ref;
class Sprite;
} // namespace platform
class QbRichText;

// Reads, when it enters the scene, string slot 24 (the presents, "#"-joined), int slot 34
// (days signed: presents 0 to d - 1 are ticked) and string slot 25 (the message, markup).
// Presents stand five to a row. OK (tag 9) calls back and closes; the back key closes
// without calling back. Not a PopupScreen: it takes no key input, which that frame turns on.
class QbSign : public platform::Layer {
public:
    static QbSign* create();
    bool init() override;
    void onEnter() override;

    template <class T> void setCallbackFunc(T* target, void (T::*handler)(platform::Node*))
    {
        m_callback = bindNodeCallback(target, handler);
    }
    void setCallbackFunc(NodeCallback callback) { m_callback = std::move(callback); }
    void buttonCallback(platform::Ref* sender);
    void buttonToolsListCallback(platform::Ref* sender);
    void registerWithTouchDispatcher() override { }
    void keyBackClicked() override { closeMsgLayer(); }
    void keyMenuClicked() override { }
    void closeMsgLayer();

    [[nodiscard]] platform::Menu* getPresentMenu() const { return m_presentMenu; }
    [[nodiscard]] platform::Menu* getOkMenu() const { return m_okMenu; }
    [[nodiscard]] platform::Vec2 getLeftTop() const { return m_leftTop; }
    [[nodiscard]] std::string describe() const override { return describeAs("QbSign"); }

private:
    void initBG();
    void createTtfMsg();
    void showSignMsg();
    void showSignPresent();
    void createMenu();

    NodeCallback m_callback;
    platform::Menu* m_okMenu = nullptr;
    platform::Menu* m_presentMenu = nullptr;
    platform::Sprite* m_background = nullptr;
    platform::Size m_size;
    platform::Vec2 m_leftTop;
    platform::Vec2 m_topCentre;
    platform::Vec2 m_rightBottom;
    QbRichText* m_message = nullptr;
    bool m_built = false;
};
