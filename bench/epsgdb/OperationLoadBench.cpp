// Loading every datum operation of the reference EPSG database, as the
// CRS-to-CRS conversion does to choose its path (about 2,900 operations
// with their CRSs, extents, scopes and parameter values), from a freshly
// opened database. Skipped when the reference database is not installed.

#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "epsgdb/Filter.h"
#include "foundation/AppDefinitions.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace {

using namespace Domain::EPSG;

void BM_LoadDatumOperations(benchmark::State& state)
{
    const std::string path = referenceDBPath(App::defaultDatabasesDir());
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    std::size_t loaded = 0;
    for (auto _ : state) {
        auto db = EPSG_DB::openReferenceDB(path, "");
        std::vector<CoordOp*> list;
        db->coordOpDAO().getAll(list, SimpleFilter(SimpleFilter::DATUM_OPERATIONS));
        loaded = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["operations"] = static_cast<double>(loaded);
}
BENCHMARK(BM_LoadDatumOperations)->Unit(benchmark::kMillisecond);

}  // namespace
