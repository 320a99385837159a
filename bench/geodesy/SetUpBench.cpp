// Setting up the conversion ED50 / UTM zone 31N -> WGS 84 from a freshly
// opened reference EPSG database, as a project does when it opens: the two
// CRSs, the candidate datum operations, the path search and the
// instantiation of the projection and the datum step. Next to it PROJ's
// proj_create_crs_to_crs in a fresh context. Skipped without the reference
// database.
//
// Measured on the development machine (RelWithDebInfo, shared and noisy):
// 174 ms while every candidate operation was loaded, 25 ms with the chain
// chosen on the stored codes; PROJ 42-45 ms.

#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "foundation/AppDefinitions.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"

#include <benchmark/benchmark.h>

#ifdef MARVOLEN_BENCH_WITH_PROJ
#include <proj.h>
#endif

#include <filesystem>
#include <memory>

namespace {

using namespace Domain::EPSG;

void BM_SetUp_ED50_UTM31_to_WGS84(benchmark::State& state)
{
    const std::string folder = App::defaultDatabasesDir();
    if (!std::filesystem::exists(referenceDBPath(folder))) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    for (auto _ : state) {
        const std::unique_ptr<EPSG_ModuleData> context = EPSG_ModuleData::onReference(23031, folder);
        EPSG_ModuleData& module = *context;
        if (!module.ready()) {
            state.SkipWithError("the project geodesy could not be loaded");
            return;
        }
        std::unique_ptr<CustomConcatenatedOperation> op = module.operationToWGS84(false);
        if (!op || op->getPath().steps.empty()) {
            state.SkipWithError("no operation to WGS 84");
            return;
        }
        benchmark::DoNotOptimize(op.get());
    }
}
BENCHMARK(BM_SetUp_ED50_UTM31_to_WGS84)->Unit(benchmark::kMillisecond);

#ifdef MARVOLEN_BENCH_WITH_PROJ
void BM_PROJ_SetUp_ED50_UTM31_to_WGS84(benchmark::State& state)
{
    for (auto _ : state) {
        PJ_CONTEXT* context = proj_context_create();
        PJ* pj = proj_create_crs_to_crs(context, "EPSG:23031", "EPSG:4326", nullptr);
        if (pj == nullptr) {
            proj_context_destroy(context);
            state.SkipWithError("PROJ could not create the operation");
            return;
        }
        benchmark::DoNotOptimize(pj);
        proj_destroy(pj);
        proj_context_destroy(context);
    }
}
BENCHMARK(BM_PROJ_SetUp_ED50_UTM31_to_WGS84)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
