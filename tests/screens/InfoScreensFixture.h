// The ranking, information and message screens' rows, pictures and frames over the screens' fixture.
#pragma once

#include "ScreensFixture.h"
#include "model/QbRoleData.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

// Gives a test started screens with known texts, pictures, account values and random numbers.
// SetUp writes the rows and pictures first, then starts the screens, and after that stores the
// player's values and the account id. The helpers build role records and wait for requests to
// reach the test server. m_tags is left to the tests and starts empty, because each test runs on a
// new fixture object.
class InfoScreensFixture : public ScreensFixture {
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        for (const auto& [row, text] : kRows)
            setRow(row, text);
        for (const char* name : { "mg110.png", "mg113.png", "mg122.png" })
            writePicture(name, 660, 400);
        writePicture("mg117.png", 500, 200);
        startScreens({ { "rolelongbtnb.png", 120, 100 }, { "rolelongbtnp.png", 120, 100 },
            { "rolelongbtnd.png", 120, 100 } });
        shQbEvn.setStringForKey("ARMY_PASS", "Pw1");
        shQbEvn.setIntegerForKey("ARMY_P1", 100000);
        shQbEvn.setIntegerForKey("ARMY_P2", 100000);
        // ARMY_P6 is the diamond count, the value the diamond store's tests read back after a
        // credit. At 5 it is far below the 100000 of ARMY_P1 and ARMY_P2, so a price of 50 is
        // covered by those two but not by diamonds.
        shQbEvn.setIntegerForKey("ARMY_P6", 5);
        shQbEvn.setIntegerForKey("ARMY_P26", 0);
        QbFunc::setGString(StringSlot::AccountId, "ACC1");
        // A fixed seed makes std::rand give the same sequence in each test, whatever ran before
        // it.
        std::srand(7);
    }

    // A role of that level with HP and MP below their maxima, appended to the list.
    static platform::RefPtr<QbRoleData> addRole(RoleArray& list, int level)
    {
        platform::RefPtr<QbRoleData> role = makeRecord<QbRoleData>();
        role->setValueByName("m_nLevel", level);
        // HP 10 of 50 and MP 3 of 9 leave room to rise, so a refill changes both, by 40 and by 6.
        role->m_nHp = 10;
        role->m_nMaxHp = 50;
        role->m_nMp = 3;
        role->m_nMaxMp = 9;
        // The list and the caller share this one record, so a change through the returned pointer
        // shows in the list too.
        list.push_back(role);
        return role;
    }

    bool waitForRequests(const std::string& path, std::size_t count)
    {
        // The count is a total for the path, not a number of new requests: once one has arrived,
        // waiting for the next takes 2. More than the count passes as well.
        return waitUntil([&] { return bodies(path).size() >= count; });
    }

    std::vector<int> m_tags;

private:
    // Pairs of row number and text. A text with %d or %s is a format, so its placeholders must
    // keep their number, order and kind to match the arguments. No two texts are alike, so a label
    // on the screen points to one row.
    static inline const std::vector<std::pair<int, std::string>> kRows = {
        { 50, "Go" },
        { 51, "Cancel" },
        { 139, "Gold" },
        { 140, "Silver" },
        { 141, "Coins" },
        { 149, "Star" },
        { 150, "Pay %d and %d?" },
        { 151, "Need %d and %d" },
        { 153, "Pay x %d and %d?" },
        { 154, "Need x %d and %d" },
        { 164, "Send" },
        { 166, "Hint" },
        { 167, "Bad message" },
        { 170, "City pay %d and %d?" },
        { 171, "City need %d and %d" },
        { 176, "No team" },
        { 177, "Own army" },
        { 178, "No city team" },
        { 182, "Revenge city %d %d?" },
        { 183, "Revenge city need %d %d" },
        { 191, "/qb/writemsg.php.bak" },
        { 193, "/qb/rank.php.bak" },
        { 224, "No reply" },
        { 263, "Quiz x %d %d %s" },
        { 264, "City quiz %d %d %s" },
        { 265, "Quiz %d %d %s" },
        { 267, "Revenge quiz %d %d %s" },
        { 268, "Revenge city quiz %d %d %s" },
        { 280, "%d + %d = ?" },
        { 281, "%d + %d ?" },
        { 282, "%d x %d = ?" },
        { 283, "%d x %d ?" },
        { 284, "%d - %d = ?" },
        { 285, "%d - %d ?" },
        { 286, "%d + %d - %d = ?" },
        { 287, "%d + %d - %d ?" },
        { 400, "%d/%d" },
        { 427, "#%d" },
        { 477, "Loading" },
        { 487, "Failed" },
        { 508, "No info" },
        { 509, "/qb/getinfo.php.bak" },
        { 543, "Rankings" },
        { 544, "City rankings" },
        { 644, "Board" },
        { 649, "Back" },
        { 854, "S0" },
        { 855, "S3" },
        { 866, "S1" },
        { 867, "S2" },
        { 907, "Shield" },
        { 915, "Local" },
        { 916, "LocalV" },
        { 920, "Protected" },
        { 925, "C0 %s %s %s" },
        { 926, "C1 %s %s %s" },
        { 927, "C2 %s %s %s" },
        { 928, " (city done)" },
        { 929, "L42 %s %s %s %s %d" },
        { 1044, "%s %d" },
        { 1046, "%s %dw" },
        { 1119, "Level" },
        { 1120, "Power" },
        { 1121, "Wins" },
        { 1122, "Fame" },
        { 1123, "Cities" },
        { 1124, "Money" },
        { 1126, "Roles" },
        { 1130, "O22" },
        { 1131, "O23" },
        { 1288, "Nothing" },
        { 1289, "Log" },
        { 1291, "Revenge" },
        { 1292, "H0 %s %s %s %d %d" },
        { 1293, "H1 %s %s %s" },
        { 1294, "H2 %s %s %s %d %d" },
        { 1295, " (done)" },
        { 1296, "Revenge %d %d?" },
        { 1297, "Revenge need %d %d" },
        { 1308, "Not in this mode" },
    };
};
