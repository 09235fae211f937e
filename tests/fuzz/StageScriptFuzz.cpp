// Fuzz target: any stage file runs without a read past its rows, a figure outside the three slots or a
// script index outside its steps.
#include "core/CsvUtil.h"
#include "core/FieldList.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "fuzz/RecordFuzz.h"
#include "home/StageScript.h"
#include "model/GlobalArrays.h"
#include "model/PlayerV2.h"
#include "platform/AutoreleasePool.h"
#include "platform/FileUtils.h"
#include "platform/Layer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using recordfuzz::require;

namespace {

// Made once and retained, so it outlives the pool's clearing after each input. Every input draws
// on this one scene and must leave it without children.
platform::Layer* g_scene = nullptr;

// A role table of 12 rows, stored as the game stores it, so role ids 1 to 11 show figures.
void writeRoleTable()
{
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/qb_stage_fuzz_XXXXXX";
    if (!mkdtemp(folder))
        std::abort();
    std::string text;
    // Each row has 51 cells: row 3 is "3,13,Role" followed by 48 cells of "1".
    for (int row = 0; row < 12; ++row) {
        text += std::to_string(row) + "," + std::to_string(row + 10) + ",Role";
        for (int col = 3; col < 51; ++col)
            text += ",1";
        text += "\n";
    }
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the search path leads to it.
    std::ofstream(std::filesystem::path(folder) / "dvqaqb002.pge", std::ios::binary)
        << QbFunc::scramble(text, 2);
    platform::FileUtils::getInstance()->setSearchPaths({ folder });
    platform::FileUtils::getInstance()->setWritablePath(folder);
}

// Run after each step of a script. The index may stand one place off either end, at -1 or at
// count(), but no further.
void checkFigures(const StageScript& script)
{
    require(script.index() >= -1 && script.index() <= script.count());
    for (int slot = 0; slot < StageScript::kSlotCount; ++slot)
        if (PlayerV2* figure = script.figure(slot))
            require(figure->getTag() == StageScript::kFigureTagBase + slot && figure->getParent() == g_scene
                && figure->m_nID >= 1 && figure->m_nID < 12);
    const std::vector<int>& pictures = script.pictures();
    for (std::size_t i = 0; i < pictures.size(); ++i)
        require(std::count(pictures.begin(), pictures.end(), pictures[i]) == 1);
    require(script.figure(-1) == nullptr && script.figure(3) == nullptr);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The table and its search path come before the static setup, so whatever that loads is found
    // there.
    writeRoleTable();
    QbFunc::initStatic();
    g_scene = platform::Layer::create();
    g_scene->retain();
    // The scene survives this because it was retained just above.
    platform::AutoreleasePool::getInstance().clear();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Global arrays and stored values are set afresh, so a result depends on the input alone and a
    // failing input can be replayed by itself.
    resetGlobalArrays();
    shQbEvn.setIntegerForKey("AM_OLDID1", 4);
    shQbEvn.setIntegerForKey("AM_OLDID2", 40);
    shQbEvn.setIntegerForKey("QbLetPk_PassNum", 0);
    for (int oldId : { 3, 99 }) {
        G_aRoleData.push_back(makeRecord<QbRoleData>());
        G_aRoleData.back()->setValueByName("m_nOldID", oldId);
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    const CsvUtil::Table table = CsvUtil::Table::fromText(text);

    // The talk callback needs the script, which does not exist yet while its own arguments are
    // built. The pointer is filled in right after construction, and a talk before that fails the
    // check.
    StageScript* current = nullptr;
    int talks = 0;
    StageScript script(g_scene,
        { [&](int slot, const std::string&) {
             ++talks;
             require(current && current->figure(slot) != nullptr);
         },
            [](int stage) { require(stage >= 1); } });
    current = &script;
    // Besides 0 and 1, the stage named by the input's own cell at row 1, column 0 is tried. One
    // script loads all three in turn, so what a former stage left behind is tested too.
    for (int stage : { 0, 1, FieldList::toInt(table.cell(1, 0)) }) {
        script.load(table, stage);
        checkFigures(script);
        script.execScript(0);
        checkFigures(script);
        // Each dialogue close and action end moves it on; a held step keeps it where it is.
        for (int turn = 0; turn < 64; ++turn) {
            // Turns 2, 5, 8 and so on end an action and take the result of execScript(1); the
            // others advance. The limit of 64 turns stops a script that loops or stays held.
            const int result
                = turn % 3 == 2 ? (script.roleActionEnd(nullptr), script.execScript(1)) : script.advance();
            checkFigures(script);
            if (result == StageScript::kEnded || result == StageScript::kNoStep)
                break;
        }
    }
    // Releasing has to take down the figures still standing, which the empty scene then proves.
    script.release();
    require(g_scene->getChildrenCount() == 0);
    platform::AutoreleasePool::getInstance().clear();
    return 0;
}
