// Writing a large preplot: 1,000,000 N1,1 entities exported to a file in
// slices of 10,000, as a P1/11 file writer hands them over (it never holds
// a whole preplot's entities). Each point has its line and point numbers
// and two coordinate pairs, as the preplot writes them. The slice is filled
// outside the timing; the timing covers the record-line writers, the
// conversion to the code page and the file. Goal: 1,000,000 lines per
// second or more.
//
// Reported: "lines/s".

#include "foundation/StreamWriter.h"
#include "px/header/Px11EntitiesP1.h"
#include "px/header/Px11Export.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace Domain;
using Px11::P1_PreplotLine_SinglePositionRecord;
using Px11::Variant;

constexpr std::int64_t LINE_COUNT = 1'000'000;
constexpr std::int64_t SLICE = 10'000;

void fillSlice(std::vector<P1_PreplotLine_SinglePositionRecord>& slice, std::int64_t first)
{
    for (std::int64_t i = 0; i < SLICE; ++i) {
        const std::int64_t n = first + i;
        auto& p = slice[static_cast<std::size_t>(i)];
        p.preplotLineReferenceNumber = static_cast<std::int32_t>(1000 + n / 2000);
        p.segmentNumber = 1;
        p.preplotPointNumber = Variant(static_cast<double>(n % 2000 + 1), 1);
        p.crsACoordinate1 = Variant(450000.0 + static_cast<double>(n % 2000) * 12.5, 2);
        p.crsACoordinate1.setDecimals(2);
        p.crsACoordinate2 = Variant(6000000.0 + static_cast<double>(n / 2000) * 25.0, 2);
        p.crsACoordinate2.setDecimals(2);
        p.crsBCoordinate1 = Variant(54.1 + static_cast<double>(n % 2000) * 1e-4, 2, 1);
        p.crsBCoordinate2 = Variant(2.9 + static_cast<double>(n / 2000) * 1e-4, 2, 2);
    }
}

void BM_ExportN11Lines(benchmark::State& state)
{
    const std::string path = (std::filesystem::temp_directory_path() / "marvolen_bench_n11.p111").string();
    std::vector<P1_PreplotLine_SinglePositionRecord> slice(SLICE);
    const Px11ExportBase exporter(2);
    for (auto _ : state) {
        App::TextStreamWriter out(path);
        for (std::int64_t first = 0; first < LINE_COUNT; first += SLICE) {
            state.PauseTiming();
            fillSlice(slice, first);
            state.ResumeTiming();
            if (!exporter.writeP1PreplotLineSinglePositionRecord(slice, out))
                state.SkipWithError("write failed");
        }
        if (!out.close())
            state.SkipWithError("close failed");
    }
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(LINE_COUNT) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_ExportN11Lines)->Unit(benchmark::kMillisecond)->Iterations(3);
