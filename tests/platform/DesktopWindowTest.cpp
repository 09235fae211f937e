// The desktop window on SDL's display-less video driver: clicks become touches, keys device keys.
#include "platform/DesktopWindow.h"

#include "RuntimeFixture.h"
#include "platform/EditBox.h"
#include "platform/Menu.h"
#include "platform/MenuItem.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

class KeyLayer : public platform::Layer {
public:
    static KeyLayer* create() { return platform::createAutoreleased<KeyLayer>(); }
    void keyBackClicked() override { ++backs; }
    void keyMenuClicked() override { ++menus; }
    int backs = 0;
    int menus = 0;
};

class DesktopWindowTest : public qbtest::RuntimeTest {
protected:
    void SetUp() override
    {
        // No display is needed: the dummy driver makes windows in memory only.
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        RuntimeTest::SetUp();
    }
    void TearDown() override
    {
        window.close();
        RuntimeTest::TearDown();
        ::unsetenv("SDL_VIDEODRIVER");
    }

    static void push(Uint32 type, int x, int y)
    {
        SDL_Event event {};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
    }
    static void pushKey(SDL_Keycode key, bool repeat = false)
    {
        SDL_Event event {};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&event);
    }
    static void pushText(const std::string& text)
    {
        SDL_Event event {};
        event.type = SDL_TEXTINPUT;
        text.copy(event.text.text, sizeof event.text.text - 1);
        SDL_PushEvent(&event);
    }

    platform::DesktopWindow window;
};

} // namespace

TEST_F(DesktopWindowTest, ClicksAreTouchesAtTheDesignPointAndKeysAreDeviceKeys)
{
    std::string error;
    ASSERT_TRUE(window.open("test", 720, 480, error)) << error;
    // Opened as asked, but on a stand-in that shows nothing: the host says "no window" for it.
    EXPECT_EQ(window.getDriverName(), "dummy");
    EXPECT_FALSE(window.isOnDisplay());
    int presses = 0;
    auto* item = platform::MenuItem::create([&](platform::Ref*) { ++presses; });
    item->setContentSize(platform::Size(40, 40));
    item->setPosition(100, 100);
    scene()->addChild(platform::Menu::create(item));
    auto* keys = KeyLayer::create();
    keys->setKeyboardEnabled(true);
    scene()->addChild(keys);

    // Pixel rows count down from the top: design (100, 100) is pixel (100, 380).
    push(SDL_MOUSEBUTTONDOWN, 100, 380);
    push(SDL_MOUSEBUTTONUP, 100, 380);
    // A drag off the item before release presses nothing.
    push(SDL_MOUSEBUTTONDOWN, 100, 380);
    push(SDL_MOUSEMOTION, 300, 100);
    push(SDL_MOUSEBUTTONUP, 300, 100);
    // A click elsewhere presses nothing either.
    push(SDL_MOUSEBUTTONDOWN, 100, 100);
    push(SDL_MOUSEBUTTONUP, 100, 100);
    pushKey(SDLK_ESCAPE);
    pushKey(SDLK_F1);
    pushKey(SDLK_F1);
    window.pumpEvents();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(keys->backs, 1);
    EXPECT_EQ(keys->menus, 2);

    platform::Surface frame(720, 480);
    window.present(frame);
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window.pumpEvents();
    EXPECT_TRUE(director()->isEnded());
}

TEST_F(DesktopWindowTest, TypedTextGoesToTheBoxBeingEditedAndBackspaceDeletesWholeCharacters)
{
    std::string error;
    ASSERT_TRUE(window.open("test", 720, 480, error)) << error;
    auto* box = platform::EditBox::create(platform::Size(120, 34), "backi1.png");
    box->setPosition(200, 100);
    box->setMaxLength(10);
    scene()->addChild(box);
    // A full box, as the settings' password box opens: Backspace makes room for a new text.
    box->setText("A12345678b");
    push(SDL_MOUSEBUTTONDOWN, 200, 380);
    push(SDL_MOUSEBUTTONUP, 200, 380);
    pushText("x");
    pushKey(SDLK_BACKSPACE);
    pushKey(SDLK_BACKSPACE, true); // held down, it goes on
    pushText("\xE4\xB8\xAD!"); // a three-byte character, then one of one byte
    pushKey(SDLK_BACKSPACE);
    window.pumpEvents();
    EXPECT_EQ(box->getText(), "A1234567\xE4\xB8\xAD");
    pushKey(SDLK_BACKSPACE);
    pushKey(SDLK_RETURN);
    window.pumpEvents();
    EXPECT_EQ(box->getText(), "A1234567");
    EXPECT_FALSE(box->isEditing());
    // With no box being edited, Backspace changes nothing.
    pushKey(SDLK_BACKSPACE);
    window.pumpEvents();
    EXPECT_EQ(box->getText(), "A1234567");
}

TEST_F(DesktopWindowTest, WithoutAUsableDisplayOpeningFailsWithTheReason)
{
    ::setenv("SDL_VIDEODRIVER", "qb-no-such-display", 1);
    std::string error;
    EXPECT_FALSE(window.open("test", 720, 480, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(window.isOpen());
    window.pumpEvents();
    window.present(platform::Surface(4, 4));
}
