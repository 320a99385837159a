// The integrity checks of a read header: the golden P1/11 2.0 header of the
// tests, read once, checked by a fresh checker per iteration with the
// reader's default switches. Goal without a databases folder: under 1 ms
// per header.

#include "GoldenHeader.h"
#include "px/check/Px11IntegrityChecker.h"
#include "px/check/PxHeaderReading.h"  // tests/px/check

#include <benchmark/benchmark.h>

namespace {

void BM_CheckGoldenHeaderWithoutDatabases(benchmark::State& state)
{
    const auto models = PxCheckTest::readHeader(PxBench::goldenHeaderLines());
    std::size_t findings = 0;
    for (auto _ : state) {
        Domain::Px11IntegrityChecker checker(models->fileType, models->revision, {}, &models->header,
                                             &models->invalid, &models->variants, "");
        checker.checkHeader();
        findings = checker.getErrors().size();
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_CheckGoldenHeaderWithoutDatabases)->Unit(benchmark::kMicrosecond);

}  // namespace
