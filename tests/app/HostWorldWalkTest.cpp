// The built host walked through the home world as a player walks it, against the test server in
// scenario form: out of the city by a building's list, a boss tapped, its army battle fought to
// the end, and the way home by the signpost.
#include "app/HostRun.h"
#include "model/ModelFixture.h"
#include "support/ScenarioServer.h"
#include "support/TestHttpServer.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace hosttest;

// The area figures (tags 3000 and up) of a tree dump.
std::vector<std::string> areaFigures(const std::string& tree)
{
    std::vector<std::string> figures;
    for (const std::string& line : linesOf(tree, "PlayerV2"))
        if (line.find("PlayerV2 tag=300") != std::string::npos)
            figures.push_back(line);
    return figures;
}

class HostWorldWalkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_http.isRunning());
        m_scenario.on("/qb/chk_ver_qb.php", "chk_ver_qb", "236^0^^^x^y^share");
        m_scenario.on(
            "/qb/qb_sh_createarmy.php", "qb_sh_createarmy", "0^Welcome^Wolves^3^1^100^2^3^4^5^6^7^8^9");
        // One strong fighter of picture 1, below level 30.
        const std::string role = modeltest::roleText({ { "m_nID", 1 }, { "m_nOldID", 1 },
            { "m_nFightFlag", 1 }, { "m_nFightNo", 1 }, { "m_nLevel", 10 }, { "m_nBmp", 1 },
            { "m_nSkillKind", 1 }, { "m_nKind", 1 }, { "m_nAttack", 900 }, { "m_nDefence", 300 },
            { "m_nCeAttack", 900 }, { "m_nCeDefence", 300 }, { "m_nSpeed", 50 }, { "m_nLucky", 10 } });
        m_scenario.on("/qb/qb_sh_armysync.php", "qb_sh_armysync",
            "0^ok^500^600^3^4^5^6^0^Welcome-back^a^b^1_2^^^^" + role + "^100^^^1^1234^e");
        // Area 3: one guard of role type 4 on ground 7 that speaks first and vanishes once beaten,
        // guarding the way back to the city.
        m_scenario.on("/qb/qb_sh_scenerole.php", "qb_sh_scenerole",
            "0^ok^500^600^2^Guard_Gate_300_300_1_5_6_7_Halt there_1_1_4#Guard_4_1_0_300_40_cap^e");
        m_scenario.on("/qb/qb_sh_btrenpc.php", "qb_sh_btrenpc", "0^ok^90^9^50^0^0^0");
    }

    HostRun play(const std::string& script)
    {
        return runHost(m_folder, { "--frames", "5", "--server", m_http.url("/") }, script);
    }

    qbtest::TempFolder m_folder;
    qbtest::TestHttpServer m_http;
    qbtest::ScenarioServer m_scenario { m_http };
};

// The sync's greeting closed, out of the home city by building 1's list: its second button
// leads to area 3.
constexpr const char* kToArea3 = "press 0\nwait 1\npress 5001\nwait 1\npress 9002\nsettle\nwait 1\n";

} // namespace

TEST_F(HostWorldWalkTest, OutOfTheCityABossFoughtToTheEndAndHomeAgain)
{
    // A newcomer registers and comes into the home city, then walks out to area 3.
    HostRun look = play("settle\npress 101\nsettle\ntree\n");
    const std::vector<std::string> boxes = visibleBoxes(look.out);
    ASSERT_GE(boxes.size(), 2u) << look.out;
    HostRun first = play("settle\npress 101\ntap " + boxes[0] + "\ntype Wolf\ndone\ntap " + boxes[1]
        + "\ntype Den\ndone\npress 101\nsettle\nwait 1\npress 0\nwait 0.5\nsettle\nwait 1\ntree\n" + kToArea3
        + "tree\nlook\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string area3 = lastTree(first);
    const std::vector<std::string> guards = areaFigures(area3);
    ASSERT_EQ(guards.size(), 1u) << first.out;
    // The guard goes by its caption, in the tree and in the look, which gives the tree's point.
    EXPECT_NE(guards[0].find(" caption=\"Guard\""), std::string::npos) << guards[0];
    const std::string guard = lookPoint(first.out, "  figure 3000 \"Guard\"");
    EXPECT_EQ(guard, centreOfNth(area3, "PlayerV2", 0)) << first.out;

    // Back in: the guard shuts the way to the city; the refusal's button gives the menus back.
    std::string script = "settle\npress 103\nwait 0.5\nsettle\nwait 1\n" + std::string(kToArea3)
        + "press 9001\nwait 1\ntree\npress 0\nwait 0.5\n";
    // The guard tapped speaks, a tap on its words starts the battle, which is fought to its end.
    script += fightGuard(guard) + "tree\npress 9001\nsettle\nwait 1\ntree\n";
    HostRun run = play(script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> trees = treesOf(run);
    ASSERT_EQ(trees.size(), 4u) << run.out;
    EXPECT_NE(trees[0].find("text=\"A guard blocks the way.\""), std::string::npos) << trees[0];
    // The battle is up over the scene, with the fighter and the guard.
    EXPECT_NE(trees[1].find("QbPkAll tag="), std::string::npos) << trees[1];
    EXPECT_NE(trees[1].find("picture=\"0101_"), std::string::npos) << trees[1];
    // Won and reported, the battle is gone, and so is the guard; the signpost then leads home,
    // where the city's building menu stands.
    EXPECT_EQ(trees[2].find("QbPkAll tag="), std::string::npos) << trees[2];
    const std::vector<std::string> after = areaFigures(trees[2]);
    ASSERT_EQ(after.size(), 1u) << trees[2];
    EXPECT_NE(after[0].find(" hidden"), std::string::npos) << after[0];
    EXPECT_NE(trees[3].find("Menu tag=6002"), std::string::npos) << trees[3];
    EXPECT_TRUE(areaFigures(trees[3]).empty()) << trees[3];

    const std::vector<std::string> seen = m_scenario.seen();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "qb_sh_btrenpc"), 1) << run.out;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "?"), 0);
}
