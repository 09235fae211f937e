// The host's options and input lines: what is accepted, and what is refused with a message.
#include "HostOptions.h"
#include "HostScript.h"
#include "platform/Director.h"
#include "platform/EditBox.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/Scene.h"
#include "platform/View.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A new empty scene running in a view of 720 x 480.
platform::Scene* runEmptyScene()
{
    auto* director = platform::Director::getInstance();
    // The director is one shared instance, so what an earlier test left in it is cleared before
    // the new view and scene go in.
    director->reset();
    director->setView(platform::View::createWithFrameSize("test", 720.0f, 480.0f));
    platform::Scene* scene = platform::Scene::create();
    director->runWithScene(scene);
    return scene;
}

TEST(HostInputTest, CommandLinesParseOrAreRefusedWithAReason)
{
    // Refused lines carry an empty kind because it is never compared. Several rows sit right at a
    // limit: erase takes 1 to 1000, so 0 and 1001 are refused, and wait takes 3600 but not 3600.5.
    struct Case {
        const char* line;
        bool accepted;
        HostCommand::Kind kind;
    } cases[] = {
        { "tap 10 20.5", true, HostCommand::Kind::Tap },
        { "press 101", true, HostCommand::Kind::Press },
        { "press -3", true, HostCommand::Kind::Press },
        { "back", true, HostCommand::Kind::Back },
        { "type hello world", true, HostCommand::Kind::Type },
        { "wait 0.5", true, HostCommand::Kind::Wait },
        { "settle", true, HostCommand::Kind::Settle },
        { "done", true, HostCommand::Kind::Done },
        { "erase", true, HostCommand::Kind::Erase },
        { "erase 10", true, HostCommand::Kind::Erase },
        { "erase 1000", true, HostCommand::Kind::Erase },
        { "erase 0", false, {} },
        { "erase 1001", false, {} },
        { "erase 1.5", false, {} },
        { "erase all", false, {} },
        { "look", true, HostCommand::Kind::Look },
        { "tree", true, HostCommand::Kind::Tree },
        { "shot /tmp/a b.png", true, HostCommand::Kind::Shot },
        { "shot", false, {} },
        { "quit", true, HostCommand::Kind::Quit },
        { "tap 10", false, {} },
        { "tap 1 nan", false, {} },
        { "press 1.5", false, {} },
        { "press 99999999999", false, {} },
        { "wait -1", false, {} },
        { "wait 3600", true, HostCommand::Kind::Wait },
        { "wait 3600.5", false, {} },
        { "wait 1e9", false, {} },
        { "jump", false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new string for each case, so the text of an earlier refusal cannot pass for the reason
        // of this one.
        std::string error;
        auto command = parseHostCommand(c.line, error);
        // An assertion that ends the test, since command->kind below must not be read from an
        // empty optional.
        ASSERT_EQ(command.has_value(), c.accepted);
        if (c.accepted)
            EXPECT_EQ(command->kind, c.kind);
        else
            EXPECT_FALSE(error.empty());
    }
}

TEST(HostInputTest, EraseCountsTheCharactersToDeleteOneWithoutN)
{
    std::string error;
    // The second line has two blanks before the number, so the parser has to skip all of them; a
    // bare "erase" counts as 1.
    for (const auto& [line, count] : { std::pair { "erase", 1 }, std::pair { "erase  7", 7 } }) {
        SCOPED_TRACE(line);
        auto command = parseHostCommand(line, error);
        ASSERT_TRUE(command);
        EXPECT_EQ(command->count, count);
    }
}

TEST(HostInputTest, TypeKeepsTheWholeRestOfTheLineAndBlankLinesAreSkipped)
{
    std::string error;
    // The blanks between the word and the text are dropped, while the one inside the text stays:
    // the result starts at "a", not at a blank.
    auto command = parseHostCommand("type  a b@c.d", error);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->text, "a b@c.d");
    // No command together with an empty error means a line to skip. A refused line also gives no
    // command but leaves a reason, so callers need both to tell the two apart.
    EXPECT_FALSE(parseHostCommand("   ", error));
    EXPECT_TRUE(error.empty());
    EXPECT_FALSE(parseHostCommand("# a comment", error));
    EXPECT_TRUE(error.empty());
}

TEST(HostInputTest, OptionsHaveDefaultsAndRefuseBadValues)
{
    std::string message;
    auto defaults = parseHostOptions({}, message);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->frameWidth, 1280);
    EXPECT_EQ(defaults->frameHeight, 720);
    // With no "--frames" given the count is -1, a value outside the frame counts a user would ask
    // for.
    EXPECT_EQ(defaults->frames, -1);
    // The data pack of the build tree, wherever the host is started from.
    EXPECT_TRUE(std::filesystem::path(defaults->assetsPath).is_absolute()) << defaults->assetsPath;

    // "--shot-at" may be repeated and the shots keep their order. The text is split at its first
    // colon, so "12:dir/b:c.png" keeps the second colon as part of the path.
    auto set = parseHostOptions(
        { "--size", "1024x768", "--frames", "30", "--shot-at", "5:a.png", "--shot-at", "12:dir/b:c.png" },
        message);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->frameWidth, 1024);
    EXPECT_EQ(set->frameHeight, 768);
    EXPECT_EQ(set->frames, 30);
    // The size is asserted before the elements are read, because indexing past the end of a vector
    // is undefined.
    ASSERT_EQ(set->shots.size(), 2u);
    EXPECT_EQ(set->shots[0].frame, 5);
    EXPECT_EQ(set->shots[1].path, "dir/b:c.png");

    // Among the refused values, "0x10" is a width of 0 with a height of 10 and not a hexadecimal
    // number. The shots lack a frame, name frame 0 or lack a path. "--frames" alone has no value,
    // and "--what" is no option at all.
    for (auto bad : std::vector<std::vector<std::string>> { { "--size", "1024" }, { "--size", "0x10" },
             { "--frames", "-2" }, { "--language", "4" }, { "--frames" }, { "--what", "1" },
             { "--shot-at", "a.png" }, { "--shot-at", "0:a.png" }, { "--shot-at", "5:" } }) {
        SCOPED_TRACE(bad[0]);
        EXPECT_FALSE(parseHostOptions(bad, message));
        EXPECT_FALSE(message.empty());
    }
}

TEST(HostInputTest, HelpNamesEveryInputLine)
{
    const std::string help = hostUsage();
    // The list is written out by hand, so a new input line is checked only once it is added here.
    // The search accepts the text anywhere in the help.
    for (const char* line : { "tap X Y", "press TAG", "back", "menu", "type TEXT", "erase [N]", "done",
             "wait SECONDS", "settle", "shot FILE", "look", "tree", "quit" }) {
        SCOPED_TRACE(line);
        EXPECT_NE(help.find(line), std::string::npos) << help;
    }
}

TEST(HostInputTest, HelpNamesTheFolderThatTheOtherOptionsChooseForTheSaves)
{
    // Help stands before "--writable" in one case and after it in another with the same folder
    // expected, so the answer must depend on the whole command line and not only on the options
    // read before the help.
    const struct {
        std::vector<std::string> args;
        std::string folder;
    } cases[] = {
        { { "--help" }, defaultWritablePath() },
        { { "--writable", "/tmp/saves", "-h" }, "/tmp/saves" },
        { { "--help", "--writable", "/tmp/saves" }, "/tmp/saves" },
        { { "--help", "--fresh" }, "a new empty folder, removed at exit" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        std::string message;
        // Asking for help returns no options, just as a refusal does, and the text arrives through
        // the message.
        EXPECT_FALSE(parseHostOptions(c.args, message));
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix.
        EXPECT_EQ(message.rfind("usage: ", 0), 0u) << message;
        const std::string last = "saves of this run: " + c.folder + "\n";
        // Guards the subtraction below: with a shorter message the unsigned difference would wrap
        // round and substr would throw.
        ASSERT_GE(message.size(), last.size());
        EXPECT_EQ(message.substr(message.size() - last.size()), last) << message;
    }
}

TEST(HostInputTest, PressTakesTheMenuItemOverAPictureWithTheSameTagAndSaysWhyItCannot)
{
    platform::Scene* scene = runEmptyScene();
    // A screen-wide background first, with the tag of the button drawn on it.
    platform::Node* background = platform::Node::create();
    background->setContentSize({ 720, 480 });
    // A lookup that settled for the first node with tag 7 would find this plain node, which has
    // nothing to press, and the count would stay 0.
    scene->addChild(background, 0, 7);
    int presses = 0;
    platform::Node* picture = platform::Node::create();
    picture->setContentSize({ 40, 20 });
    auto* item
        = platform::MenuItemSprite::create(picture, nullptr, nullptr, [&](platform::Ref*) { ++presses; });
    item->setTag(7);
    item->setPosition({ 60, 60 });
    auto* menu = platform::Menu::create(item);
    menu->setPosition({ 0, 0 });
    scene->addChild(menu, 1);

    // Each case after the first switches off one thing. The state of the menu counts for its item:
    // a disabled menu makes the item reported as disabled, a hidden menu as hidden.
    const struct {
        const char* name;
        bool itemEnabled;
        bool menuEnabled;
        bool menuVisible;
        int presses;
        const char* said;
    } cases[] = {
        { "shown", true, true, true, 1, "" },
        { "item disabled", false, true, true, 0, "press: the item with tag 7 is disabled\n" },
        { "menu disabled", true, false, true, 0, "press: the item with tag 7 is disabled\n" },
        { "menu hidden", true, true, false, 0, "press: the item with tag 7 is hidden\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three states are set in every round, so no case inherits what the one before
        // switched off.
        item->setEnabled(c.itemEnabled);
        menu->setEnabled(c.menuEnabled);
        menu->setVisible(c.menuVisible);
        presses = 0;
        std::string error;
        auto command = parseHostCommand("press 7", error);
        ASSERT_TRUE(command);
        std::ostringstream out;
        executeHostCommand(*command, out);
        EXPECT_EQ(presses, c.presses);
        // The whole output is compared, so a press that reaches the only item with its tag must
        // print nothing.
        EXPECT_EQ(out.str(), c.said);
    }
    // The item's callback refers to the local presses, so the scene is let go while that variable
    // still exists.
    platform::Director::getInstance()->reset();
}

TEST(HostInputTest, PressSaysWhichOfTheVisibleItemsSharingATagItPressedAndEraseDeletesFromTheBox)
{
    platform::Scene* scene = runEmptyScene();
    // Three buttons of one tag, the first disabled, the last hidden behind a hidden menu.
    std::vector<std::string> pressed;
    auto* menu = platform::Menu::create();
    menu->setPosition({ 0, 0 });
    scene->addChild(menu);
    auto* hiddenMenu = platform::Menu::create();
    hiddenMenu->setPosition({ 0, 0 });
    // Only the menu is hidden, not the item in it. Leaving "Gone" out of the count therefore takes
    // a look at the item's parents.
    hiddenMenu->setVisible(false);
    scene->addChild(hiddenMenu);
    const struct {
        const char* caption;
        platform::Vec2 at;
        platform::Menu* menu;
    } buttons[] = { { "Help", { 100, 100 }, menu }, { "Leave", { 200, 100 }, menu },
        { "Hire", { 300, 100 }, menu }, { "Gone", { 400, 100 }, hiddenMenu } };
    for (const auto& b : buttons) {
        platform::Node* picture = platform::Node::create();
        picture->setContentSize({ 40, 20 });
        // The caption exists only as a label inside the picture, and it is what the press message
        // quotes to tell the items apart.
        picture->addChild(platform::Label::createWithTTF(b.caption, "", 12));
        // b refers to an element of buttons, so the captured name stays valid after this round for
        // as long as the array lives.
        auto* item = platform::MenuItemSprite::create(
            picture, nullptr, nullptr, [&pressed, &b](platform::Ref*) { pressed.push_back(b.caption); });
        item->setTag(504);
        item->setPosition(b.at);
        b.menu->addChild(item);
    }
    // The first child is "Help", the first one added, which leaves "Leave" as the first item that
    // can be pressed.
    dynamic_cast<platform::MenuItem*>(menu->getChildren().front())->setEnabled(false);
    auto* box = platform::EditBox::create({ 120, 34 }, "backi1.png");
    box->setPosition({ 360, 300 });
    // Ten characters. With typing adding at the end, "erase" leaves nine, "type x" makes ten
    // again, "erase 3" leaves "A123456", and "erase 20" asks for more than those seven and must
    // stop at an empty text.
    box->setText("A12345678b");
    scene->addChild(box);

    std::ostringstream out;
    std::string error;
    // The order matters: "done" ends the editing, so the same "erase" that worked before now finds
    // no box and has to say so.
    for (const char* line : { "press 504", "erase", "type x", "erase 3", "erase 20", "done", "erase" }) {
        auto command = parseHostCommand(line, error);
        ASSERT_TRUE(command) << line;
        executeHostCommand(*command, out);
        // The box is opened after the press, so the erase and type lines that follow have
        // something to edit.
        if (std::string(line) == "press 504")
            box->openKeyboard();
    }
    // "Hire" is enabled too, but one command presses one item, the first that is able.
    EXPECT_EQ(pressed, std::vector<std::string> { "Leave" });
    // The stream gathers the output of all seven lines. Only the press and the last erase print;
    // the five between them stay silent. The count is 3 because "Gone" is not visible.
    EXPECT_EQ(out.str(),
        "press: 3 visible nodes have tag 504: \"Help\" disabled (tap 100 100), \"Leave\" (tap 200 100), "
        "\"Hire\" (tap "
        "300 "
        "100); pressed \"Leave\" (tap 200 100)\n"
        "erase: no edit box is being edited\n");
    EXPECT_EQ(box->getText(), "");
    // The callbacks hold references to pressed and buttons, so the scene is dropped before those
    // locals go.
    platform::Director::getInstance()->reset();
}

} // namespace
