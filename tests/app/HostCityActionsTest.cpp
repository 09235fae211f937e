// The city actions in the built host, against the test server in scenario form: the world map through
// a building's list, a building upgrade, the daily sign-in, and a city war started through its question.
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

// A city of the sync's city list: forty "_" fields, its garrison led by role type 3 at level 2.
std::string cityRecord(int id, const std::string& name)
{
    std::vector<std::string> fields(40, "1");
    fields[0] = std::to_string(id);
    fields[1] = fields[2] = fields[3] = name;
    fields[38] = "3";
    fields[39] = "2";
    return modeltest::joined(fields, '_');
}

// A city garrison of one member, read by the city form of the team text (twelve items a member).
const std::string kGarrison = "1_12_1_300_40_-1_-1_1-2_9-9_Ann_Ann_Ann";

class HostCityActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_http.isRunning());
        m_scenario.on("/qb/chk_ver_qb.php", "chk_ver_qb", "236^0^^^x^y^share");
        m_scenario.on(
            "/qb/qb_sh_createarmy.php", "qb_sh_createarmy", "0^Welcome^Wolves^3^1^100^2^3^4^5^6^7^8^9");
        // A rich army: one fighter, one role in the attack list of city 1 (fight flag 1001), and
        // two cities on the map.
        const auto role = [](int id, int flag) {
            return modeltest::roleText({ { "m_nID", id }, { "m_nOldID", 1 }, { "m_nFightFlag", flag },
                { "m_nFightNo", 1 }, { "m_nLevel", 10 }, { "m_nBmp", 1 }, { "m_nSkillKind", 1 },
                { "m_nKind", 1 }, { "m_nAttack", 900 }, { "m_nDefence", 300 }, { "m_nCeAttack", 900 },
                { "m_nCeDefence", 300 }, { "m_nSpeed", 50 }, { "m_nLucky", 10 } });
        };
        m_scenario.on("/qb/qb_sh_armysync.php", "qb_sh_armysync",
            "0^ok^2000000^900000^3^4^5^6^0^Welcome-back^a^b^1_2^^^^" + role(1, 1) + "#" + role(2, 1001)
                + "^100^" + cityRecord(1, "Northwatch") + "#" + cityRecord(2, "Southport") + "^^1^1234^e");
        m_scenario.on("/qb/qb_sh_buildup.php", "qb_sh_buildup", "0^ok^^^1000000^0^The hall is built up.");
        m_scenario.on("/qb/qb_sh_signin.php", "qb_sh_signin",
            "0^Signed in for today.^600^7^8^9^0^second^third^first^0^0^Herb#Bandage#Tonic^3^44");
        std::vector<std::string> team(22, "1");
        team[0] = "0";
        team[3] = kGarrison;
        team[18] = "7";
        m_scenario.on("/qb/enemyteamdatacity.php", "enemyteamdatacity", modeltest::joined(team, '^'));
    }

    HostRun play(const std::string& script)
    {
        return runHost(m_folder, { "--frames", "5", "--server", m_http.url("/") }, script);
    }

    qbtest::TempFolder m_folder;
    qbtest::TestHttpServer m_http;
    qbtest::ScenarioServer m_scenario { m_http };
};

} // namespace

TEST_F(HostCityActionsTest, WorldMapUpgradeSignInAndCityWarFromTheBuildings)
{
    HostRun look = play("settle\npress 101\nsettle\ntree\n");
    const std::vector<std::string> boxes = visibleBoxes(look.out);
    ASSERT_GE(boxes.size(), 2u) << look.out;
    // Registered and in the home city with the sync's greeting closed; each step ends in a tree.
    std::string script = "settle\npress 101\ntap " + boxes[0] + "\ntype Wolf\ndone\ntap " + boxes[1]
        + "\ntype Den\ndone\npress 101\nsettle\nwait 1\npress 0\nwait 0.5\nsettle\nwait 1\npress 0\nwait 1\n";
    // The hall's list, then its world map, closed again.
    script += "press 5000\nsettle\ntree\npress 9001\nsettle\ntree\npress 9\nsettle\n";
    // The hall's upgrade: the question, yes, the server's message.
    script
        += "press 5000\nsettle\npress 9004\nsettle\ntree\npress 1\nsettle\nwait 1\ntree\npress 0\nsettle\n";
    // The barracks' daily sign-in.
    script += "press 5001\nsettle\npress 9001\nsettle\nwait 1\ntree\npress 9\nsettle\n";
    // The tower's war map: the first city's name asks the city war question; attack.
    script += "press 5007\nsettle\npress 9001\nsettle\npress 12000\nsettle\ntree\npress 1\nsettle\nwait "
              "1\ntree\n";
    HostRun run = play(script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> trees = treesOf(run);
    ASSERT_EQ(trees.size(), 7u) << run.out;
    EXPECT_NE(trees[0].find("QbBigBtnList tag="), std::string::npos) << trees[0];
    EXPECT_NE(trees[0].find("text=\"World map\""), std::string::npos) << trees[0];
    EXPECT_NE(trees[1].find("QbMap tag="), std::string::npos) << trees[1];
    EXPECT_NE(trees[2].find("Upgrade the Hall (Horses) to level 2 for 1000000 money (100 x 10000)?"),
        std::string::npos)
        << trees[2];
    EXPECT_NE(trees[3].find("The hall is built up."), std::string::npos) << trees[3];
    EXPECT_NE(trees[4].find("QbSign tag="), std::string::npos) << trees[4];
    EXPECT_NE(trees[5].find("Attack Northwatch?"), std::string::npos) << trees[5];
    EXPECT_NE(trees[6].find("QbPk"), std::string::npos) << trees[6];

    // The upgrade went out for the hall; the attack for city 1 with its price.
    const std::vector<std::string> seen = m_scenario.seen();
    for (const char* command : { "qb_sh_buildup", "qb_sh_signin", "enemyteamdatacity" })
        EXPECT_NE(std::find(seen.begin(), seen.end(), command), seen.end()) << command << "\n" << run.out;
    EXPECT_NE(m_scenario.lastRequest("enemyteamdatacity").find("^city1^"), std::string::npos);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "?"), 0);
}
