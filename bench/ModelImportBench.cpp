// Role import and sort figures: the army sync's largest text (300 roles) and the reserve and fight-number
// sorts.
#include "core/CsvUtil.h"
#include "core/QbFunc.h"
#include "model/GlobalArrays.h"
#include "model/QbFuncRecords.h"
#include "platform/FileUtils.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Times the role import and two sorts on generated data. Each benchmark installs the role table,
// builds the army text and passes it to recoveryRoleData, which fills the global role lists; the
// sort benchmarks then gather their input from those lists. The table lasts for the whole process,
// while the global arrays are reset at the end of each benchmark so that the next starts without
// its roles.
constexpr int kRoles = 300;

// A role table of 200 types in a temporary asset folder, so names are read as in the game.
void installRoleTable()
{
    // All three benchmarks call this, and the library may run each more than once; the flag keeps
    // the file and the CsvUtil from being made again.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "qb_model_bench";
    std::filesystem::create_directories(folder);
    std::string table;
    for (int row = 0; row < 200; ++row) {
        table.append(std::to_string(row)).append(",").append(std::to_string(row % 40));
        table.append(",Name").append(std::to_string(row));
        // Columns 3 to 48 hold their own number and the last two a text, so row 45 reads
        // 45,5,Name45,3,4 and so on up to 48,Other45,Other45.
        for (int column = 3; column <= 50; ++column) {
            table.append(column >= 49 ? ",Other" : ",");
            table.append(std::to_string(column >= 49 ? row : column));
        }
        table.append("\n");
    }
    std::string stored = QbFunc::scramble(table, 2);
    std::ofstream out(folder / "dvqaqb002.pge", std::ios::binary);
    out.write(stored.data(), static_cast<std::streamsize>(stored.size()));
    // Closed before the CsvUtil is set up, so the whole table is on disk by then.
    out.close();
    platform::FileUtils::getInstance()->setSearchPaths({ folder.string() });
    QbFunc::setGInt(IntSlot::Language, 1);
    QbFunc::initCsvFileName();
    QbFunc::m_csvEnv = new CsvUtil();
    QbFunc::m_csvEnv->init();
}

// 300 server role texts with varied values: half fight team, the rest reserve,
// defence and city attack lists, each with a date and a skill list.
std::string armyText()
{
    // The fixed seed makes every call return the same text, so repeated runs and the different
    // benchmarks work on the same roles.
    std::srand(11);
    // Dealt out by i % 10, so each entry goes to 30 roles: 60 get flag 1 and 90 get flag 0.
    static const int kFlags[] = { 1, 1, 0, 0, 0, 2, 1003, 1020, 105, 9 };
    std::string text;
    for (int i = 0; i < kRoles; ++i) {
        if (i > 0)
            text += '#';
        for (int v = 0; v < QbRoleData::kValueCount; ++v) {
            int value = std::rand() % 10000;
            if (v == QbRoleData::kID)
                value = 1000 + i;
            else if (v == QbRoleData::kFightFlag)
                value = kFlags[i % 10];
            else if (v == QbRoleData::kFightNo)
                value = std::rand() % 6;
            else if (v == QbRoleData::kOldID)
                value = std::rand() % 200;
            // Every value ends with an underscore, the last one too, which parts it from the date
            // that follows.
            text += std::to_string(value) + '_';
        }
        text += "2013-0" + std::to_string(1 + std::rand() % 9) + "-1" + std::to_string(std::rand() % 10)
            + "_12-3-4-5";
    }
    return text;
}

void BM_FullArmyImport300(benchmark::State& state)
{
    installRoleTable();
    std::string text = armyText();
    for (auto _ : state)
        benchmark::DoNotOptimize(QbFunc::recoveryRoleData(text.c_str()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    resetGlobalArrays();
}
BENCHMARK(BM_FullArmyImport300)->Unit(benchmark::kMicrosecond);

// The reserve screen's list of 300 roles sorted by one key; each run sorts the same unsorted copy.
void BM_SortYobi300(benchmark::State& state)
{
    installRoleTable();
    QbFunc::recoveryRoleData(armyText().c_str());
    RoleArray all;
    for (const RoleArray* list : { &G_aRoleData, &G_aRoleDataDbYobi, &G_aRoleDataDef, &G_aRoleDataLy })
        all.insert(all.end(), list->begin(), list->end());
    for (const auto& list : G_aRoleData68Att)
        all.insert(all.end(), list.begin(), list.end());
    for (const auto& list : G_aRoleData68Def)
        all.insert(all.end(), list.begin(), list.end());
    int kind = static_cast<int>(state.range(0));
    bool descending = state.range(1) != 0;
    for (auto _ : state) {
        // The sort reorders this list, so it is refilled each time; otherwise later iterations
        // would sort a sorted list. The copy is part of the measured time.
        G_aRoleDataYobi = all;
        QbFunc::sortYobiRoleData(kind, descending);
        benchmark::DoNotOptimize(G_aRoleDataYobi.data());
    }
    state.SetLabel(std::to_string(all.size()) + " roles");
    resetGlobalArrays();
}
// The pairs are key and direction: { 11, 1 } sorts by key 11 descending, the other two ascending.
BENCHMARK(BM_SortYobi300)->Args({ 0, 0 })->Args({ 1, 0 })->Args({ 11, 1 })->Unit(benchmark::kMicrosecond);

void BM_SortByFightNo300(benchmark::State& state)
{
    installRoleTable();
    QbFunc::recoveryRoleData(armyText().c_str());
    // Takes only two of the imported lists, unlike BM_SortYobi300. Fight numbers run from 0 to 5,
    // so the sort meets many ties.
    RoleArray all = G_aRoleData;
    all.insert(all.end(), G_aRoleDataDbYobi.begin(), G_aRoleDataDbYobi.end());
    for (auto _ : state) {
        G_aRoleDataTemp = all;
        QbFunc::sortRoleData(-2);
        benchmark::DoNotOptimize(G_aRoleDataTemp.data());
    }
    resetGlobalArrays();
}
BENCHMARK(BM_SortByFightNo300)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
