// Stage scripts over a small stage file: create steps at once, dialogues, turns, stage advance, role codes,
// bad rows.
#include "home/StageScript.h"

#include "core/LoginFixture.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "model/GlobalArrays.h"
#include "model/ModelFixture.h"
#include "model/PlayerV2.h"
#include "model/QbScript.h"
#include "platform/Layer.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

// Stage 5 of the fixture: three figures, a three-part dialogue, a turn, the stage advance and a
// pass step. Stage 6: a row whose role the table lacks, then a figure and its dialogue.
// Stage 7: a step on slot 5, which waits.
constexpr const char* kStageFile = "stage,slot,role,type,x,y,dir,text\n"
                                   "5,0,1111,1,100,-200,2,\n"
                                   "5,1,2222,1,200,-210,3,\n"
                                   "5,2,-35,1,300,-220,0,\n"
                                   "5,0,0,2,0,0,0,first#second#third\n"
                                   "4,0,0,2,0,0,0,another stage\n"
                                   "5,1,0,3,0,0,1,\n"
                                   "5,0,0,10,0,0,0,\n"
                                   "5,0,0,8,0,0,0,\n"
                                   "6,0,-999,1,10,-10,0,\n"
                                   "6,1,-3,1,20,-20,0,\n"
                                   "6,1,0,2,0,0,0,hello\n"
                                   "7,5,-3,1,0,0,0,\n"
                                   "7,0,-3,1,0,0,0,\n";

// Each test drives a StageScript by hand against a bare layer. SetUp writes the role table, the
// stage file and the role sheets, starts the model, then attaches the script with two callbacks
// that only record: dialogues go to m_talks and saved stage numbers to m_saved. A test loads one
// stage's rows and moves on with execScript() or advance(), comparing index(), the figures and the
// recordings. No popup runs here, so the test itself makes the calls that a close would make.
class StageScriptTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        for (int row = 1; row <= 40; ++row) {
            RoleType type;
            // The picture is the row number plus 10, so it tells which role was resolved: role 12
            // shows 22 and role 35 shows 45.
            type.picture = 10 + row;
            type.name1 = "Role" + std::to_string(row);
            setRoleType(row, type);
        }
        writeAsset("dvqaqb003.pge", QbFunc::scramble(kStageFile, 2));
        // The role sheets of the figures that stage 5 creates: the frame cache keeps only what loads.
        for (int picture : { 22, 23, 45 }) {
            writeAsset(QbFunc::getPictureFileName(QbFunc::QbFormat("role%02d.png", picture).c_str()),
                QbFunc::scramble(logintest::makePng(4, 2), 1));
            writeAsset(QbFunc::QbFormat("jiao%02d.tnc", picture),
                QbFunc::QbFormat("%02d01_01.png 0 0 2 2\n", picture));
        }
        startModel();
        m_scene = platform::Layer::create();
        m_script.attach(m_scene.get(),
            { [this](int slot, const std::string& text) { m_talks.emplace_back(slot, text); },
                [this](int stage) { m_saved.push_back(stage); } });
        // Codes 1111 and 2222 in the stage file stand for the roles stored under these two keys,
        // here 12 and 13, so they lead to pictures 22 and 23.
        shQbEvn.setIntegerForKey("AM_OLDID1", 12);
        shQbEvn.setIntegerForKey("AM_OLDID2", 13);
    }

    void TearDown() override
    {
        // The script was handed the layer as a raw pointer, and release() takes its figures out of
        // it, so this has to come before the scene is dropped.
        m_script.release();
        m_scene.reset();
        ModelFixture::TearDown();
    }

    // Returns the number of rows kept for the stage. The stage 4 row that sits among those of
    // stage 5 is left out, which makes 7.
    int load(int stage) { return m_script.load(QbFunc::getCsv()->table(QbFunc::getEnvFileName(3)), stage); }

    // Appends to the role list, so the order of calls gives the position that small positive role
    // codes address. A failing ASSERT_GE leaves only this helper, not the test that called it.
    static void addRole(int oldId)
    {
        G_aRoleData.push_back(makeRecord<QbRoleData>());
        ASSERT_GE(
            G_aRoleData.back()->readSaveDataFromString200(modeltest::roleText({ { "m_nOldID", oldId } })), 0);
    }

    int figuresInScene() const
    {
        int count = 0;
        for (platform::Node* child : m_scene->getChildren())
            if (dynamic_cast<PlayerV2*>(child))
                ++count;
        return count;
    }

    platform::RefPtr<platform::Layer> m_scene;
    StageScript m_script;
    std::vector<std::pair<int, std::string>> m_talks;
    std::vector<int> m_saved;
};

} // namespace

TEST_F(StageScriptTest, LeadingCreateStepsRunAtOnceAndTheDialogueWaitsForTheSecondRun)
{
    ASSERT_EQ(load(5), 7);
    EXPECT_EQ(m_script.execScript(0), StageScript::kWaiting);
    // Index 3 is the dialogue: rows 0 to 2 created their figures in this one call, and the
    // dialogue row was reached but not raised.
    EXPECT_EQ(m_script.index(), 3);
    EXPECT_TRUE(m_talks.empty());
    struct Expected {
        int slot, roleId, picture;
        float x, y;
        int direction;
    };
    const platform::Vec2 corner = QbFunc::leftTopDesion();
    for (const Expected& e : { Expected { 0, 12, 22, 100, -200, 2 }, Expected { 1, 13, 23, 200, -210, 3 },
             Expected { 2, 35, 45, 300, -220, 0 } }) {
        SCOPED_TRACE(e.slot);
        PlayerV2* figure = m_script.figure(e.slot);
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->getTag(), 4000 + e.slot);
        EXPECT_EQ(figure->m_nID, e.roleId);
        EXPECT_EQ(figure->getParent(), m_scene.get());
        EXPECT_FLOAT_EQ(figure->getPositionX(), corner.x + e.x);
        EXPECT_FLOAT_EQ(figure->getPositionY(), corner.y + e.y);
        EXPECT_EQ(figure->m_nDirection, e.direction);
    }
    EXPECT_EQ(m_script.pictures(), (std::vector<int> { 22, 23, 45 }));

    // The sync popup's close runs the dialogue; its close (one, after the third message) goes on.
    EXPECT_EQ(m_script.execScript(1), 0);
    ASSERT_EQ(m_talks.size(), 1u);
    EXPECT_EQ(m_talks[0], (std::pair<int, std::string> { 0, "first#second#third" }));
    // The stage advance counts this setting up by one, so 6 has to become 7, and 7 is also what
    // the save callback receives.
    shQbEvn.setIntegerForKey("QbLetPk_PassNum", 6);
    EXPECT_EQ(m_script.advance(), StageScript::kEnded);
    EXPECT_EQ(m_script.figure(1)->m_nDirection, 1);
    EXPECT_EQ(shQbEvn.getIntegerForKey("QbLetPk_PassNum"), 7);
    EXPECT_EQ(m_saved, (std::vector<int> { 7 }));
    EXPECT_EQ(m_talks.size(), 1u);
    EXPECT_EQ(m_script.execScript(1), StageScript::kEnded);
}

TEST_F(StageScriptTest, RoleCodesResolveToRoleTableRows)
{
    addRole(17);
    addRole(18);
    // Small positive codes are 1-based positions in the role list, so 1 gives 17. Negative codes
    // name a table row directly, so -35 gives 35 and -41 lies past the 40 rows.
    const std::pair<int, int> cases[] = {
        { 1111, 12 },
        { 2222, 13 },
        { -35, 35 },
        { 1, 17 },
        { 2, 18 },
        { 3, StageScript::kBeyondList }, // two roles in the list
        { 0, StageScript::kNoRole },
        { -999, StageScript::kBadRoleId }, // beyond the role table
        { -41, StageScript::kBadRoleId },
    };
    for (const auto& [code, expected] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(StageScript::resolveRoleId(code), expected);
    }
    // A stored main role the table lacks, and a listed role of id 0.
    shQbEvn.setIntegerForKey("AM_OLDID2", 500);
    EXPECT_EQ(StageScript::resolveRoleId(2222), StageScript::kBadRoleId);
    // This fills list position 3, so code 3 no longer fails with kBeyondList but on the id it
    // finds there.
    addRole(0);
    EXPECT_EQ(StageScript::resolveRoleId(3), StageScript::kBadRoleId);
}

TEST_F(StageScriptTest, RowWithAnUnknownRoleIsSkippedAndTheScriptGoesOn)
{
    // The bad row still counts as a step; it is passed over only when the script runs.
    ASSERT_EQ(load(6), 3);
    EXPECT_EQ(m_script.execScript(0), StageScript::kWaiting);
    EXPECT_EQ(m_script.figure(0), nullptr);
    ASSERT_NE(m_script.figure(1), nullptr);
    EXPECT_EQ(m_script.execScript(1), 0);
    EXPECT_EQ(m_talks, (std::vector<std::pair<int, std::string>> { { 1, "hello" } }));
}

TEST_F(StageScriptTest, NamedFailuresKeepTheScriptAtItsStep)
{
    ASSERT_EQ(load(7), 2);
    // The first row asks for slot 5 and the script stays on it, so the row for slot 0 behind it is
    // not reached.
    EXPECT_EQ(m_script.execScript(0), 0);
    EXPECT_EQ(m_script.index(), 0);
    // Direct calls name their failure: no role was added, so position 3 is past the list, and 0
    // names no role.
    EXPECT_EQ(m_script.createRoleByCSV(0, 3), StageScript::kBeyondList);
    EXPECT_EQ(m_script.createRoleByCSV(0, 0), StageScript::kNoRole);
    EXPECT_EQ(m_script.index(), 0);
    EXPECT_EQ(figuresInScene(), 0);
}

TEST_F(StageScriptTest, CreatingInAnOccupiedSlotReplacesTheFigure)
{
    ASSERT_EQ(m_script.createRoleByCSV(0, -3), 0);
    // Role 4 must take over slot 0 and the figure of role 3 must leave the layer, or two would be
    // counted. No sheet was written for pictures 13 and 14, which does not stop the creation.
    ASSERT_EQ(m_script.createRoleByCSV(0, -4), 0);
    EXPECT_EQ(figuresInScene(), 1);
    EXPECT_EQ(m_script.figure(0)->m_nID, 4);
    m_script.release();
    EXPECT_EQ(figuresInScene(), 0);
    EXPECT_TRUE(m_script.pictures().empty());
}

TEST_F(StageScriptTest, NoStepsLoadedRunsNothing)
{
    EXPECT_EQ(load(99), 0);
    EXPECT_EQ(m_script.execScript(1), StageScript::kNoStep);
    EXPECT_EQ(m_script.advance(), StageScript::kNoStep);
    EXPECT_EQ(m_script.createRoleByScript(), StageScript::kNoStep);
}

TEST_F(StageScriptTest, AnEndedScriptStaysJustPastItsLastStep)
{
    // Stage 6 ends on its dialogue's close; every later move finds it ended, its index at the count.
    const platform::RefPtr<platform::Node> actionEnd(platform::Node::create());
    actionEnd->setTag(StageScript::kActionEndTag);
    ASSERT_EQ(load(6), 3);
    EXPECT_EQ(m_script.execScript(0), StageScript::kWaiting);
    EXPECT_EQ(m_script.execScript(1), 0);
    EXPECT_EQ(m_script.advance(), StageScript::kEnded);
    for (int turn = 0; turn < 3; ++turn) {
        SCOPED_TRACE(turn);
        EXPECT_EQ(m_script.advance(), StageScript::kEnded);
        m_script.skipStep();
        m_script.roleActionEnd(actionEnd.get());
        EXPECT_EQ(m_script.index(), m_script.count());
    }
    EXPECT_EQ(m_script.execScript(1), StageScript::kEnded);
    // The next load starts again from the first step.
    ASSERT_EQ(load(5), 7);
    EXPECT_EQ(m_script.index(), 0);
}
