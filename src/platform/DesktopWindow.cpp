// The SDL2 window: a streaming texture for the frames and the event pump.
#include "platform/DesktopWindow.h"

#include "platform/Director.h"
#include "platform/EditBox.h"
#include "platform/EventDispatcher.h"
#include "platform/View.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// The one finger the mouse stands for.
constexpr int kMouseTouchId = 0;

bool isSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// The drivers that can reach a display named by the environment, in SDL's own order of
// preference. Wayland needs its runtime folder, unless the display is named by a whole path:
// without one, trying it only prints libwayland's complaint about that folder.
std::vector<const char*> displayDrivers()
{
    std::vector<const char*> drivers;
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (isSet("WAYLAND_DISPLAY") && (isSet("XDG_RUNTIME_DIR") || wayland[0] == '/'))
        drivers.push_back("wayland");
    if (isSet("DISPLAY"))
        drivers.push_back("x11");
    return drivers;
}

// Video up on the driver SDL_VIDEODRIVER names, else on the first of displayDrivers that opens
// (so SDL never falls back to a stand-in on its own). False, with the reason, when none does.
bool initVideo(std::string& error)
{
    if (isSet("SDL_VIDEODRIVER")) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return false;
        }
    } else {
        const std::vector<const char*> drivers = displayDrivers();
        if (drivers.empty()) {
            error = "no display: neither DISPLAY nor WAYLAND_DISPLAY names one";
            return false;
        }
        bool opened = false;
        for (const char* driver : drivers) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
                opened = true;
                break;
            }
            const char* variable = std::strcmp(driver, "x11") == 0 ? "DISPLAY" : "WAYLAND_DISPLAY";
            error += std::string(error.empty() ? "" : "; ") + "cannot reach " + variable + "="
                + std::getenv(variable) + " (" + SDL_GetError() + ")";
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
        if (!opened) {
            SDL_Quit();
            return false;
        }
        error.clear();
    }
    return true;
}

Vec2 designPoint(int x, int y)
{
    const View* view = Director::getInstance()->getView();
    return view ? view->convertFrameToDesign(Vec2(static_cast<float>(x), static_cast<float>(y))) : Vec2();
}

} // namespace

struct DesktopWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    bool pressed = false;

    ~Impl()
    {
        if (texture != nullptr)
            SDL_DestroyTexture(texture);
        if (renderer != nullptr)
            SDL_DestroyRenderer(renderer);
        if (window != nullptr)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // What SDL keeps beyond the video (its bus connection) goes too.
        SDL_Quit();
    }

    void handle(const SDL_Event& event)
    {
        EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
        switch (event.type) {
        case SDL_QUIT:
            Director::getInstance()->end();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !pressed) {
                pressed = true;
                dispatcher->handleTouchBegan(kMouseTouchId, designPoint(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (pressed)
                dispatcher->handleTouchMoved(kMouseTouchId, designPoint(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && pressed) {
                pressed = false;
                dispatcher->handleTouchEnded(kMouseTouchId, designPoint(event.button.x, event.button.y));
            }
            break;
        case SDL_KEYDOWN:
            // Backspace held down goes on deleting, as a phone's delete key does.
            if (event.key.keysym.sym == SDLK_BACKSPACE) {
                if (EditBox* box = EditBox::getEditingBox())
                    box->deleteBackward();
                break;
            }
            if (event.key.repeat != 0)
                break;
            if (event.key.keysym.sym == SDLK_ESCAPE) {
                dispatcher->handleKeyPressed(KeyCode::Back);
                dispatcher->handleKeyReleased(KeyCode::Back);
            } else if (event.key.keysym.sym == SDLK_F1) {
                dispatcher->handleKeyPressed(KeyCode::Menu);
                dispatcher->handleKeyReleased(KeyCode::Menu);
            } else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
                if (EditBox* box = EditBox::getEditingBox())
                    box->pressReturn();
            }
            break;
        case SDL_TEXTINPUT:
            if (EditBox* box = EditBox::getEditingBox())
                box->typeText(event.text.text);
            break;
        default:
            break;
        }
    }
};

DesktopWindow::DesktopWindow() = default;

DesktopWindow::~DesktopWindow() = default;

bool DesktopWindow::open(const std::string& title, int width, int height, std::string& error)
{
    close();
    if (width < 1 || height < 1) {
        error = "the window has no size";
        return false;
    }
    if (!initVideo(error))
        return false;
    auto impl = std::make_unique<Impl>();
    impl->window = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
    if (impl->window != nullptr)
        impl->renderer = SDL_CreateRenderer(impl->window, -1, 0);
    if (impl->renderer == nullptr) {
        error = SDL_GetError();
        return false;
    }
    m_impl = std::move(impl);
    return true;
}

bool DesktopWindow::isOpen() const
{
    return m_impl != nullptr;
}

std::string DesktopWindow::getDriverName() const
{
    const char* driver = m_impl ? SDL_GetCurrentVideoDriver() : nullptr;
    return driver != nullptr ? driver : "";
}

bool DesktopWindow::isOnDisplay() const
{
    // SDL's stand-ins keep their windows in memory.
    const std::string driver = getDriverName();
    return !driver.empty() && driver != "offscreen" && driver != "dummy" && driver != "evdev";
}

void DesktopWindow::close()
{
    m_impl.reset();
}

void DesktopWindow::present(const Surface& surface)
{
    if (!m_impl || surface.isEmpty())
        return;
    Impl& impl = *m_impl;
    if (impl.texture == nullptr || impl.textureWidth != surface.getWidth()
        || impl.textureHeight != surface.getHeight()) {
        if (impl.texture != nullptr)
            SDL_DestroyTexture(impl.texture);
        impl.texture = SDL_CreateTexture(impl.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
            surface.getWidth(), surface.getHeight());
        impl.textureWidth = surface.getWidth();
        impl.textureHeight = surface.getHeight();
        if (impl.texture == nullptr)
            return;
    }
    SDL_UpdateTexture(impl.texture, nullptr, surface.getPixels().data(), surface.getWidth() * 4);
    SDL_RenderClear(impl.renderer);
    SDL_RenderCopy(impl.renderer, impl.texture, nullptr, nullptr);
    SDL_RenderPresent(impl.renderer);
}

void DesktopWindow::pumpEvents()
{
    if (!m_impl)
        return;
    for (SDL_Event event; m_impl && SDL_PollEvent(&event) != 0;)
        m_impl->handle(event);
}

} // namespace platform
