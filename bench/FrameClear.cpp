// The full-frame clear, the drawing benchmarks' ratio to it, and their pictures.
#include "FrameClear.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <optional>
#include <set>
#include <vector>

namespace benchdraw {

namespace {

std::string g_pictureFolder;
std::set<std::string> g_keptPictures;

// Seconds of processor time per iteration, as the display shows it: drawing is one thread,
// and a machine shared with other work stretches its wall time far more than its processor time.
double cpuSeconds(const benchmark::BenchmarkReporter::Run& run)
{
    return run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

// The display the flags ask for, with "xClear" added to the drawing runs.
class ClearRatioReporter : public benchmark::BenchmarkReporter {
public:
    explicit ClearRatioReporter(benchmark::BenchmarkReporter* display)
        : m_display(display)
    {
    }

    bool ReportContext(const Context& context) override { return m_display->ReportContext(context); }
    void Finalize() override { m_display->Finalize(); }

    void ReportRuns(const std::vector<Run>& report) override
    {
        std::vector<Run> runs = report;
        for (const Run& run : runs)
            if (run.run_name.function_name == "BM_ClearFullFrame" && !run.error_occurred)
                noteClear(run);
        const std::optional<double> clear = clearSeconds();
        for (Run& run : runs) {
            const bool timed = run.run_type == Run::RT_Iteration
                || (run.aggregate_unit == benchmark::kTime
                    && (run.aggregate_name == "mean" || run.aggregate_name == "median"));
            if (clear && timed && !run.error_occurred && run.run_name.function_name.rfind("BM_Draw", 0) == 0)
                run.counters["xClear"] = benchmark::Counter(cpuSeconds(run) / *clear);
        }
        m_display->ReportRuns(runs);
    }

private:
    void noteClear(const Run& run)
    {
        if (run.run_type == Run::RT_Iteration)
            m_clearRuns.push_back(cpuSeconds(run));
        else if (run.aggregate_name == "median")
            m_clearMedian = cpuSeconds(run);
    }

    // The median of the clear's repetitions, or its one run.
    [[nodiscard]] std::optional<double> clearSeconds() const
    {
        if (m_clearMedian)
            return m_clearMedian;
        if (m_clearRuns.empty())
            return std::nullopt;
        std::vector<double> sorted = m_clearRuns;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t half = sorted.size() / 2;
        return sorted.size() % 2 == 1 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2.0;
    }

    benchmark::BenchmarkReporter* m_display;
    std::vector<double> m_clearRuns;
    std::optional<double> m_clearMedian;
};

} // namespace

void BM_ClearFullFrame(benchmark::State& state)
{
    platform::Surface surface(kFrameWidth, kFrameHeight);
    for (auto _ : state) {
        surface.clear(platform::Color4B(0, 0, 0, 255));
        benchmark::DoNotOptimize(surface.data());
        benchmark::ClobberMemory();
    }
}

bool keepsPictures()
{
    return !g_pictureFolder.empty();
}

void keepPicture(const platform::Surface& surface, const std::string& name)
{
    // Only the first run's: a benchmark is run several times to settle its iterations, and
    // later runs start from what earlier ones left (the random generator's state, for one).
    if (!keepsPictures() || !g_keptPictures.insert(name).second)
        return;
    std::string error;
    if (!surface.savePng(g_pictureFolder + "/" + name + ".png", error))
        std::cerr << "picture " << name << " not kept: " << error << "\n";
}

int runDrawBenchmarks(int argc, char** argv)
{
    // --pictures=DIR is ours; the rest goes to the library.
    const char* const flag = "--pictures=";
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0)
            g_pictureFolder = argv[i] + std::strlen(flag);
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    ClearRatioReporter reporter(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace benchdraw
