// Rewriting a long list in an INI file, as the recent-codes file and list
// settings do: the old entries are deleted and the new ones written. The
// rewrite goes over the section's lines once, so its cost grows with the
// list's length (100,000 entries well under 0.2 s), not with its square.

#include "foundation/IniSettings.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string tempIniPath(const char* name)
{
    return (std::filesystem::temp_directory_path() /
            ("marvolen_bench_" + std::to_string(::getpid()) + "_" + name + ".ini"))
        .string();
}

void BM_IniRewriteStringList(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string path = tempIniPath("strings");
    {
        App::IniSettings ini(path);
        std::vector<std::string> list(n);
        for (std::size_t i = 0; i < n; ++i)
            list[i] = "/data/survey/file " + std::to_string(i) + ".sps";
        ini.writeStringList("Files", "Recent", list);
        for (auto _ : state)
            ini.writeStringList("Files", "Recent", list);
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}
BENCHMARK(BM_IniRewriteStringList)->Arg(1000)->Arg(32000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_IniRewriteIntListAndSave(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string path = tempIniPath("ints");
    {
        App::IniSettings ini(path);
        std::vector<std::int32_t> list(n);
        for (std::size_t i = 0; i < n; ++i)
            list[i] = static_cast<std::int32_t>(2000 + i);
        ini.writeIntList("Codes", "Codes", list);
        for (auto _ : state) {
            ini.writeIntList("Codes", "Codes", list);
            benchmark::DoNotOptimize(ini.updateFile());
        }
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_IniRewriteIntListAndSave)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
