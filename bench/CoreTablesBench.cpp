// The ten data tables: initCsv against a raw read of the same bytes (their ratio a counter), the load with
// every row cut, one row look-up.
#include "core/CsvUtil.h"
#include "core/QbFunc.h"
#include "platform/AutoreleasePool.h"
#include "platform/FileUtils.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// Ten tables of the sizes the game ships, written scrambled into a temporary asset folder once.
class TableAssets {
public:
    TableAssets()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qb-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        m_folder = pattern;
        std::mt19937 random(7);
        auto number = [&](int limit) { return std::to_string(random() % limit); };
        auto text = [&](int characters) {
            static const char* pieces[]
                = { "\xE4\xB8\xAD", "\xE6\x96\x87", "a", "b", " ", "\xE5\x9F\x8E", "7" };
            std::string t;
            for (int i = 0; i < characters; ++i)
                t += pieces[random() % 7];
            return t;
        };
        auto table = [&](int rows, int cells, bool texts) {
            std::string t;
            for (int r = 0; r < rows; ++r) {
                t += std::to_string(r);
                for (int c = 1; c < cells; ++c) {
                    t += ',';
                    t += texts || c % 10 == 2 ? text(4 + random() % 12) : number(100000);
                }
                t += "\r\n";
            }
            return t;
        };
        // Language 2 names: files 1, 5, 6, 8 and 10 carry the letter "f".
        write("dvqafqb001.pge", table(2000, 2, true));
        write("dvqaqb002.pge", table(300, 60, false));
        write("dvqaqb003.pge", table(120, 8, false));
        write("dvqaqb004.pge", table(1000, 20, false));
        write("dvqafqb005.pge", table(80, 4, true));
        write("dvqafqb006.pge", table(150, 4, true));
        write("dvqaqb007.pge", table(120, 8, false));
        write("dvqafqb008.pge", table(60, 12, true));
        write("dvqaqb009.pge", table(40, 10, false));
        write("dvqafqb010.pge", table(60, 12, true));

        platform::FileUtils::getInstance()->setSearchPaths({ m_folder.string() });
        QbFunc::initStatic();
        QbFunc::setGInt(IntSlot::Language, 2);
        QbFunc::initCsvFileName();
    }
    ~TableAssets()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::size_t bytes() const { return m_bytes; }

private:
    void write(const std::string& name, const std::string& plain)
    {
        std::string stored = QbFunc::scramble(plain, 2);
        std::ofstream(m_folder / name, std::ios::binary)
            .write(stored.data(), static_cast<std::streamsize>(stored.size()));
        m_bytes += stored.size();
    }

    std::filesystem::path m_folder;
    std::size_t m_bytes = 0;
};

TableAssets& assets()
{
    static TableAssets made;
    return made;
}

using Files = std::vector<std::optional<std::vector<unsigned char>>>;

// The same ten files read into memory through the file utilities, and kept there together,
// as the store keeps its tables.
void readTenTables(Files& kept)
{
    auto* files = platform::FileUtils::getInstance();
    for (int n = 1; n <= 10; ++n)
        kept[n - 1] = files->getDataFromFile(QbFunc::getEnvFileName(n));
    benchmark::DoNotOptimize(kept.data());
    benchmark::ClobberMemory();
}

// The baseline: the raw read alone.
void BM_ReadTenTablesRaw(benchmark::State& state)
{
    assets();
    Files kept(10);
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& file : kept)
            file.reset();
        state.ResumeTiming();
        readTenTables(kept);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * assets().bytes()));
}
BENCHMARK(BM_ReadTenTablesRaw)->Unit(benchmark::kMicrosecond);

// The start-up load: read, unscramble, cut into rows and cells, store. Each run also times a
// raw read of the same files (outside the benchmark's time), so load_per_raw_read compares
// the two under the same machine load.
void BM_InitCsvTenTables(benchmark::State& state)
{
    assets();
    using Clock = std::chrono::steady_clock;
    Clock::duration raw {};
    Clock::duration load {};
    Files kept(10);
    for (auto _ : state) {
        // Start-up loads into an empty store; dropping the last run's store is not part of it.
        state.PauseTiming();
        QbFunc::ReleaseCsv();
        Clock::time_point rawStart = Clock::now();
        readTenTables(kept);
        raw += Clock::now() - rawStart;
        for (auto& file : kept)
            file.reset();
        state.ResumeTiming();
        Clock::time_point loadStart = Clock::now();
        QbFunc::initCsv();
        benchmark::DoNotOptimize(QbFunc::getCsv());
        load += Clock::now() - loadStart;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * assets().bytes()));
    if (raw.count() > 0)
        state.counters["load_per_raw_read"]
            = static_cast<double>(load.count()) / static_cast<double>(raw.count());
    if (QbFunc::getCsv()->getFileRowColNum(QbFunc::getEnvFileName(2)).height != 60.0f)
        state.SkipWithError("role table did not load");
}
BENCHMARK(BM_InitCsvTenTables)->Unit(benchmark::kMicrosecond);

// The load and then every row of the ten tables looked up once: rows are cut into cells on
// their first look-up, so this is what the load and all the cutting take together.
void BM_InitCsvThenEveryRow(benchmark::State& state)
{
    assets();
    for (auto _ : state) {
        state.PauseTiming();
        QbFunc::ReleaseCsv();
        state.ResumeTiming();
        QbFunc::initCsv();
        std::size_t cells = 0;
        for (int n = 1; n <= 10; ++n) {
            const CsvUtil::Table& table = QbFunc::getCsv()->table(QbFunc::getEnvFileName(n));
            for (std::size_t row = 0; row < table.rowCount(); ++row)
                cells += table.cellCount(row);
        }
        benchmark::DoNotOptimize(cells);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * assets().bytes()));
}
BENCHMARK(BM_InitCsvThenEveryRow)->Unit(benchmark::kMicrosecond);

// One text row, as every label of every screen takes it.
void BM_GetDataEnv(benchmark::State& state)
{
    assets();
    QbFunc::initCsv();
    int row = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(QbFunc::getDataEnv(row));
        row = row == 1999 ? 0 : row + 1;
    }
}
BENCHMARK(BM_GetDataEnv);

} // namespace

BENCHMARK_MAIN();
