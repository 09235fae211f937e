// The army sync applied from its largest reply (300 roles, 68 cities, the whole settings text) against the
// role import alone, which is the largest part of it.
#include "ArmySyncReply.h"
#include "core/FieldList.h"
#include "core/QbFunc.h"
#include "home/ArmySyncApply.h"
#include "model/GlobalArrays.h"
#include "model/QbFuncRecords.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using benchhome::roleList;
using benchhome::syncReply;

void BM_ArmySyncApply300Roles68Cities(benchmark::State& state)
{
    const std::string text = syncReply(roleList());
    for (auto _ : state) {
        const FieldList fields(text, '^', FieldList::EmptyLast::Drop);
        benchmark::DoNotOptimize(applyArmySyncFields(fields));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    resetGlobalArrays();
}
BENCHMARK(BM_ArmySyncApply300Roles68Cities)->Unit(benchmark::kMicrosecond);

void BM_RoleImportAlone300(benchmark::State& state)
{
    const std::string roles = roleList();
    for (auto _ : state)
        benchmark::DoNotOptimize(QbFunc::recoveryRoleData(roles.c_str()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(roles.size()));
    resetGlobalArrays();
}
BENCHMARK(BM_RoleImportAlone300)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
