// The built host on the built sample data pack, as scripts/run starts it: the start scene's menu without a
// server.
#include "platform/TempFolder.h"
#include "support/TestHttpServer.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Text row n of the sample table 1 as a tree dump quotes a label holding it: "^" is a
// line break on screen, written "\n" in the dump.
std::string dumpedRow(int row)
{
    std::istringstream lines(qbtest::readFile(QB_TABLE1_PATH));
    const std::string prefix = std::to_string(row) + ",";
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prefix, 0) != 0)
            continue;
        std::string text;
        for (char c : line.substr(prefix.size()))
            text += c == '^' ? std::string("\\n") : std::string(1, c);
        return "text=\"" + text + "\"";
    }
    return "(no row " + std::to_string(row) + ")";
}

// The tree dumps in the host's output, one text each.
std::vector<std::string> treeDumps(const std::string& out)
{
    std::vector<std::string> dumps;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const bool root = !line.empty() && line[0] != ' ' && line.find(" tag=") != std::string::npos;
        if (root)
            dumps.emplace_back();
        if (!dumps.empty() && (root || (!line.empty() && line[0] == ' ')))
            dumps.back() += line + "\n";
    }
    return dumps;
}

// The line of the first node whose line holds the text, and the lines of its subtree.
std::string subtree(const std::string& dump, const std::string& nodeText)
{
    std::istringstream lines(dump);
    std::string found;
    std::size_t indent = std::string::npos;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t depth = line.find_first_not_of(' ');
        if (indent == std::string::npos) {
            if (line.find(nodeText) != std::string::npos) {
                indent = depth;
                found = line + "\n";
            }
        } else if (depth > indent) {
            found += line + "\n";
        } else {
            break;
        }
    }
    return found;
}

std::string firstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

} // namespace

TEST(DataPackRunTest, WithoutAServerTheStartSceneOffersThreeCaptionedButtons)
{
    // Real time, as a player runs it, so that the refused version check gets its answer.
    qbtest::TempFolder folder;
    qbtest::RefusedPort noServer;
    folder.put("script.txt", "wait 2\ntree\npress 101\nwait 0.5\ntree\nquit\n");
    const std::string command = std::string("timeout 60 '") + QB_HOST_PATH + "' --assets '" + QB_ASSET_DIR
        + "' --writable '" + folder / "writable" + "' --server '" + noServer.url("/") + "' --script '"
        + folder / "script.txt" + "' > '" + folder / "out.txt" + "' 2> '" + folder / "err.txt" + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << qbtest::readFile(folder / "err.txt");
    const std::vector<std::string> dumps = treeDumps(qbtest::readFile(folder / "out.txt"));
    ASSERT_EQ(dumps.size(), 2u) << qbtest::readFile(folder / "out.txt");

    // A first run: no army, so the captions of the rows for a new player, and the menu is
    // offered although no server answered.
    const std::string start = subtree(dumps[0], "StartScene ");
    ASSERT_FALSE(start.empty()) << dumps[0];
    const std::string menu = subtree(start, "Menu ");
    ASSERT_FALSE(menu.empty()) << start;
    EXPECT_EQ(firstLine(menu).find(" hidden"), std::string::npos) << menu;
    EXPECT_EQ(firstLine(menu).find(" disabled"), std::string::npos) << menu;
    const struct {
        int tag;
        int row;
    } buttons[] = { { 101, 682 }, { 103, 683 }, { 102, 681 } };
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.tag);
        const std::string item = subtree(menu, "MenuItemSprite tag=" + std::to_string(button.tag) + " ");
        ASSERT_FALSE(item.empty()) << menu;
        EXPECT_EQ(firstLine(item).find(" hidden"), std::string::npos) << item;
        EXPECT_EQ(firstLine(item).find(" disabled"), std::string::npos) << item;
        const std::string caption = subtree(item, "Label tag=1011 ");
        EXPECT_NE(caption.find(dumpedRow(button.row)), std::string::npos) << item;
    }

    // The start button leads on to the registration, built from the pack too.
    const std::string registration = subtree(dumps[1], "QbCreateArmy ");
    ASSERT_FALSE(registration.empty()) << dumps[1];
    EXPECT_NE(registration.find(dumpedRow(437)), std::string::npos) << registration;
}
