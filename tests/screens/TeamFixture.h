// The team editors and the reserve list against the test server: their rows, paths, frames and role records.
#pragma once

#include "ScreensFixture.h"
#include "model/ModelFixture.h"
#include "model/QbFuncRecords.h"
#include "platform/Label.h"
#include "platform/MenuItemSprite.h"
#include "screens/RoleRows.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// Supplies the team editor and reserve list tests with text rows, pictures, frames and a role
// table, and with helpers that build role records and read back what was sent. SetUp only writes
// rows and pictures; a test calls startTeams() itself, which writes the role table and then starts
// the core and scene. Records made by addRole() go into the list the test passes in, ids() and
// fightNos() read such a list back in order, and lastBody() and requestsTo() look through the
// server's recorded requests.
class TeamFixture : public ScreensFixture {
protected:
    static constexpr const char* kSaveTeamPath = "/qb/saveteam.php";
    static constexpr const char* kRoleListPath = "/qb/rolelist.php";
    static constexpr const char* kToLyPath = "/qb/toly.php";
    static constexpr const char* kDelRolePath = "/qb/delrole.php";
    // What every request of these screens starts and ends with.
    static constexpr const char* kHead = "me@x.example^A1234567b^Wolves^7^236^1^";
    // An expected body is kHead, the request's own fields and kTail. Both constants carry their
    // "^" at the joint, so the fields in between have none at either end.
    static constexpr const char* kTail = "^ACC42^SN-42^0^e";

    void SetUp() override
    {
        ScreensFixture::SetUp();
        setRow(1203, std::string(kSaveTeamPath) + ".bak");
        setRow(1206, std::string(kRoleListPath) + ".bak");
        setRow(187, std::string(kToLyPath) + ".bak");
        setRow(186, std::string(kDelRolePath) + ".bak");
        setRow(50, "Yes");
        setRow(51, "Back");
        setRow(95, "The first role stays");
        // The level comes before the text; a screen fills these formats in that order.
        setRow(101, "Lv%d %s");
        setRow(102, "Lv%d");
        setRow(1232, "since %s");
        setRow(400, "%d/%d");
        setRow(477, "Saving...");
        setRow(342, "Tactic");
        setRow(343, "Only in the other mode");
        setRow(1307, "Not in this mode");
        for (int t = 0; t < 9; ++t)
            setRow(885 + t, "T" + std::to_string(t));
        for (int row = 417; row <= 424; ++row)
            setRow(row, "title" + std::to_string(row));
        // Each text names its own row, so a failed comparison tells which row was shown.
        for (int row : { 455, 456, 457, 1157, 1158, 1207, 912, 913, 914, 1223, 1204, 1225 })
            setRow(row, "row" + std::to_string(row));
        setRow(323, "%s attacks %s");
        setRow(324, "%s guards %s");
        for (int i = 0; i < 12; ++i)
            setRow(1236 + i, "O" + std::to_string(i));
        setRow(1234, "up");
        setRow(1235, "down");
        setRow(1233, "Order");
        writePicture("mg011.png", 700, 440);
        writePicture("mg104.png", 720, 460);
    }

    // Starts the screens with their frames and a role table whose row n names "Role n" and
    // has picture n.
    void startTeams()
    {
        // Nine rows of 61 cells, all "1" except the first three: row 3 reads "3,3,Role 3,1,1" and
        // so on.
        std::string table;
        for (int row = 0; row <= 8; ++row) {
            std::vector<std::string> cells(61, "1");
            cells[0] = std::to_string(row);
            cells[1] = std::to_string(row);
            cells[2] = "Role " + std::to_string(row);
            table += modeltest::joined(cells, ',') + "\n";
        }
        // Written before startScreens() starts the core, so the table is in place from the start.
        writeTable("dvqaqb002.pge", table);
        std::vector<std::tuple<std::string, int, int>> frames;
        for (const char* name : { "rolelongbtn.png", "rolelongbtnp.png", "rolelongbtnd.png" })
            frames.emplace_back(name, 120, 130);
        for (const char* name : { "btnminus.png", "btnminusp.png", "btnminusd.png", "btnplus.png",
                 "btnplusp.png", "btnplusd.png", "btnchange.png", "btnchangep.png", "btnchanged.png",
                 "btndui.png", "btnduip.png", "btnduid.png", "btndel.png", "btndelp.png", "btndeld.png",
                 "btncha.png", "btnchap.png", "btnchad.png" })
            frames.emplace_back(name, 30, 30);
        for (const char* name : { "btn_empty5030.png", "btn_empty5030p.png", "btn_empty5030d.png" })
            frames.emplace_back(name, 50, 30);
        startScreens(frames);
        // These match the fixed parts of the expected bodies: the 7 in kHead and the serial in
        // kTail.
        QbFunc::setGInt(IntSlot::Channel, 7);
        QbFunc::setGString(StringSlot::Serial, "SN-42");
    }

    // A role record (old id 1 unless named) appended to the list.
    static QbRoleData* addRole(RoleArray& list, int id, int flag, int fightNo,
        std::initializer_list<std::pair<const char*, int>> more = {})
    {
        // The defaults come first and the pairs in more after them. roleText() lets a later pair
        // win, so { "m_nLevel", 20 } replaces the 10.
        std::vector<std::pair<const char*, int>> values = { { "m_nID", id }, { "m_nFightFlag", flag },
            { "m_nFightNo", fightNo }, { "m_nOldID", 1 }, { "m_nLevel", 10 } };
        values.insert(values.end(), more.begin(), more.end());
        list.push_back(makeRecord<QbRoleData>());
        // A negative result means that the text was refused. EXPECT is used because ASSERT cannot
        // stand in a function that returns a value.
        EXPECT_GE(list.back()->readSaveDataFromString200(roleText(values)), 0);
        // The list keeps ownership; the pointer is good only while the record stays in it.
        return list.back().get();
    }

    static std::string roleText(const std::vector<std::pair<const char*, int>>& values)
    {
        // Values that are not named stay 0. Each name must be one that indexOfValue finds, as its
        // result is used directly as an index.
        std::vector<int> numbers(QbRoleData::kValueCount, 0);
        for (const auto& [name, value] : values)
            numbers[static_cast<std::size_t>(QbRoleData::indexOfValue(name))] = value;
        // Every number is followed by "_", so the two closing texts become the fields after the
        // last value.
        std::string text;
        for (int number : numbers)
            text += std::to_string(number) + "_";
        return text + "2020-01-01_1-2";
    }

    // The m_nID of every record of the list, in order.
    static std::vector<int> ids(const RoleArray& list)
    {
        std::vector<int> out;
        for (const auto& role : list)
            out.push_back(role->getValueByNo(QbRoleData::kID));
        return out;
    }

    // The committed fight numbers of the list, in order.
    static std::vector<int> fightNos(const RoleArray& list)
    {
        std::vector<int> out;
        for (const auto& role : list)
            out.push_back(role->getFightNo(0));
        return out;
    }

    // Taps the node at its world centre, as a player does: whatever lies above it gets the
    // touch first.
    static void tap(platform::Node* node)
    {
        // A null node ends only this helper; the calling test goes on.
        ASSERT_NE(node, nullptr);
        platform::TestDriver::tap(node->getWorldCenter());
    }

    // The decoded body of the last request to the path, and the number sent there.
    std::string lastBody(const std::string& path) const
    {
        std::string body = "<none>";
        for (const qbtest::RecordedRequest& request : m_server.requests())
            if (request.path == path)
                body = QbBase64::decode(request.body).value_or("<not Base64>");
        return body;
    }
    std::size_t requestsTo(const std::string& path) const
    {
        // Counts from the first recorded request, so a test that wants only new ones compares with
        // a count taken before.
        std::size_t count = 0;
        for (const qbtest::RecordedRequest& request : m_server.requests())
            count += request.path == path ? 1 : 0;
        return count;
    }

    static std::string rowLabel(platform::Node* row, int tag) { return rolerows::labelText(row, tag); }

    std::vector<int> m_tags;
};
