// The desktop window: shows the drawn frames and turns the mouse and keys into touches and device keys.
#pragma once

#include "platform/Surface.h"

#include <memory>
#include <string>

namespace platform {

// A window of the view's frame size (SDL2 stays behind this file). Only the host opens one,
// and only in real time with a display: tests and frame mode never need it.
//
// Input, handled by pumpEvents between frames, on the main thread:
// - the left mouse button is one finger: down, drag and up are a touch's began, moved and
//   ended at the design point under the pointer (View::convertFrameToDesign);
// - Escape is the device's back key, F1 its menu key;
// - typed text goes to the edit box being edited, Backspace deletes its last character (and
//   goes on while held), Return is its return key;
// - closing the window ends the game (Director::end).
class DesktopWindow {
public:
    DesktopWindow();
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // False, with the reason in error, when there is no display or it cannot be opened. The
    // driver is the one SDL_VIDEODRIVER names, else the first that reaches the display that
    // WAYLAND_DISPLAY or DISPLAY names; SDL is never left to fall back to a stand-in.
    [[nodiscard]] bool open(const std::string& title, int width, int height, std::string& error);
    [[nodiscard]] bool isOpen() const;
    // The video driver the window opened on, and whether it shows on a display: false for
    // SDL's stand-ins ("offscreen", "dummy"), which keep the window in memory.
    [[nodiscard]] std::string getDriverName() const;
    [[nodiscard]] bool isOnDisplay() const;
    void close();

    // Shows the surface; one of another size than the window is scaled to it.
    void present(const Surface& surface);
    void pumpEvents();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
