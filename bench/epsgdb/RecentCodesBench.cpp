// Adding a code to a recent-codes file that someone's tool has grown far
// beyond its 100 codes: the file is read, the long list deleted and the
// short one written and saved. Linear in the file's length.

#include "epsgdb/RecentCodes.h"

#include "foundation/IniSettings.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

void BM_RecentCodesAddToLargeFile(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("marvolen_bench_" + std::to_string(::getpid()) + "_recent_codes.ini"))
                                 .string();
    std::vector<std::int32_t> codes(n);
    for (std::size_t i = 0; i < n; ++i)
        codes[i] = static_cast<std::int32_t>(2000 + i);
    for (auto _ : state) {
        state.PauseTiming();
        {
            App::IniSettings ini(path);
            ini.writeIntList("RECENT_CRS", "Codes", codes);
            ini.updateFile();
        }
        Domain::EPSG::RecentCodes recent(path, Domain::EPSG::EntityType::CRS);
        state.ResumeTiming();
        benchmark::DoNotOptimize(recent.add(4326));
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_RecentCodesAddToLargeFile)->Arg(32000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
