// A property sheet over a stand-in opener, for a role of the fight team, against the test server.
#pragma once

#include "EquListFixture.h"
#include "model/ModelFixture.h"
#include "screens/QbPropertyV2.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// Prepares what a sheet reads: text rows, a skill table, an art table and a role with its saved
// record. A test calls startSheets, makes a role and opens a sheet, which gets the role made last.
// The record goes into the global role list, while the fixture holds the figure and the sheet.
// Tags the sheet reports through its callback gather in m_sheetTags.
class PropertyFixture : public EquListFixture {
protected:
    static constexpr const char* kMyToolsPath = "/qb/mytools.php";
    static constexpr const char* kUseToolPath = "/qb/usetool.php";
    static constexpr const char* kSaveSfPath = "/qb/savesf.php";

    void SetUp() override
    {
        EquListFixture::SetUp();
        setRow(628, std::string(kMyToolsPath) + ".bak");
        setRow(630, std::string(kUseToolPath) + ".bak");
        setRow(190, std::string(kSaveSfPath) + ".bak");
        setRow(13, "grade %s");
        setRow(14, "not learned");
        setRow(17, "I");
        setRow(64, "Strike");
        setRow(67, "Other");
        setRow(89, "Pick skills");
        setRow(90, "Saved");
        setRow(94, "Home of %s");
        setRow(477, "Saving...");
        setRow(570, "Role");
        setRow(874, "x%d");
        setRow(988, "Helmet");
        setRow(1321, "P%d M%d");
        setRow(1322, "%s %s");
        setRow(1330, "Lv%d+");
    }

    // Starts the screens with the skill table (rows of skill kinds) and the art table.
    void startSheets(const std::vector<std::pair<int, int>>& skills = {})
    {
        std::string table = "kind,min,max,name\n";
        int n = 0;
        for (const auto& [kind, type] : skills) {
            // Counts the rows from 1 and marks their names and numbers, while kind and type come
            // from the caller: a first pair { 4, 1 } gives "4,1,9,Skill1,10,0,0,0,0,1,Does
            // 1,1,0,1,N2,C2,N3,C3".
            ++n;
            table += QbFunc::QbFormat(
                "%d,%d,9,Skill%d,%d,0,0,0,0,%d,Does %d,%d,0,1,N2,C2,N3,C3\n", kind, n, n, 10 * n, n, n, type);
        }
        writeTable("dvqaqb004.pge", table);
        std::string arts;
        for (int i = 0; i <= 12; ++i)
            arts += QbFunc::QbFormat("%d,Art%d,About art %d\n", i, i, i);
        writeTable("dvqaqb006.pge", arts);
        startScreens();
        QbFunc::setGInt(IntSlot::Channel, 7);
        QbFunc::setGString(StringSlot::Serial, "SN-42");
    }

    // A figure of a fight-team record (role 31, old id 12, skill kind 4), owned by the test.
    PlayerV2* makeRole(
        std::initializer_list<std::pair<const char*, int>> extra = {}, const std::string& skills = "")
    {
        std::vector<std::pair<const char*, int>> values = { { "m_nID", 31 }, { "m_nOldID", 12 },
            { "m_nSkillKind", 4 }, { "m_nLevel", 10 }, { "m_nAttack", 100 }, { "m_nExp", 40 } };
        // The extras go last and the loop below writes in order, so { "m_nLevel", 20 } replaces
        // the 10 above.
        values.insert(values.end(), extra.begin(), extra.end());
        std::string text;
        {
            // The text is read by position, so all kValueCount numbers are written, with 0 for
            // those not named. A name must be one that indexOfValue knows, as its result is used
            // directly as an index.
            std::vector<int> numbers(QbRoleData::kValueCount, 0);
            for (const auto& [name, value] : values)
                numbers[static_cast<std::size_t>(QbRoleData::indexOfValue(name))] = value;
            for (int number : numbers)
                text += std::to_string(number) + "_";
            text += "d_" + skills;
        }
        G_aRoleData.push_back(makeRecord<QbRoleData>());
        EXPECT_GE(G_aRoleData.back()->readSaveDataFromString200(text), 0);
        m_role = PlayerV2::create();
        m_role->setDataPlayerFromMem(static_cast<int>(G_aRoleData.size()) - 1, 1, false);
        m_role->setName("Li");
        return m_role.get();
    }

    QbRoleData* record() const { return G_aRoleData.back().get(); }

    // A sheet of that type for the role made last, in the opener's parent (the scene).
    QbPropertyV2* openSheet(int sheetType, int fromFlag = 0)
    {
        // Type, alignment, flag, role and callback are set before addChild, so the sheet has them
        // when it enters the scene. makeRole must have run, or the sheet gets a null role.
        QbPropertyV2* sheet = QbPropertyV2::create("mg002.png");
        sheet->m_nSheetType = sheetType;
        sheet->setAlignX(1);
        sheet->setAlignY(1);
        sheet->setFromFlag(fromFlag);
        sheet->setRole(m_role.get());
        sheet->setCallbackFunc([this](platform::Node* node) { m_sheetTags.push_back(node->getTag()); });
        m_scene->addChild(sheet, 12);
        m_sheet = sheet;
        settle();
        return sheet;
    }

    static std::string labelText(platform::Node* parent, int tag)
    {
        auto* label = parent ? dynamic_cast<platform::Label*>(parent->getChildByTag(tag)) : nullptr;
        return label ? label->getString() : "<none>";
    }

    void TearDown() override
    {
        // The sheet is released before the role it was given, and both before the base fixture is
        // taken down.
        m_sheet.reset();
        m_role.reset();
        EquListFixture::TearDown();
    }

    // Making another role replaces this figure, though the earlier record stays in the global
    // list.
    platform::RefPtr<PlayerV2> m_role;
    platform::RefPtr<QbPropertyV2> m_sheet;
    std::vector<int> m_sheetTags;
};
