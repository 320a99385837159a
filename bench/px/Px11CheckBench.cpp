// The integrity checks of a read header: the golden P1/11 2.0 header of the
// tests, read once, checked by a fresh checker per iteration with the
// reader's default switches. Goals: under 1 ms per header without a
// databases folder; under 250 ms with the set-up's databases folder (an
// in-memory working database opened and given the built-in rows, the
// header mapped and compared with the reference database, the example
// points recomputed).
//
// Measured on the development machine (RelWithDebInfo, shared with other
// builds): about 40 us without and 30 to 35 ms with the databases folder.

#include "GoldenHeader.h"
#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "foundation/AppDefinitions.h"
#include "px/check/Px11IntegrityChecker.h"
#include "px/check/PxHeaderReading.h"  // tests/px/check

#include <benchmark/benchmark.h>

#include <filesystem>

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

void BM_CheckGoldenHeaderWithDatabases(benchmark::State& state)
{
    Domain::EPSG::installBuiltInRowsPopulator();
    const std::string folder = App::defaultDatabasesDir();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(Domain::EPSG::referenceDBPath(folder), ec)) {
        state.SkipWithError("no reference EPSG database in the databases folder");
        return;
    }
    const auto models = PxCheckTest::readHeader(PxBench::goldenHeaderLines());
    std::size_t findings = 0;
    for (auto _ : state) {
        Domain::Px11IntegrityChecker checker(models->fileType, models->revision, {}, &models->header,
                                             &models->invalid, &models->variants, folder);
        checker.checkHeader();
        findings = checker.getErrors().size();
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_CheckGoldenHeaderWithDatabases)->Unit(benchmark::kMillisecond);

}  // namespace
