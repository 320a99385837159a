// The integrity check of a working database holding 1,000 CRSs and 1,000
// operations copied from the reference database, and the reference tree of
// WGS 84 with its operations, walked on a freshly opened reference
// database. Skipped when the reference database is not installed.

#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "epsg/model/EntitySummary.h"
#include "crsservices/EPSG_IntegrityChecker.h"
#include "crsservices/Importer.h"
#include "crsservices/TreeWalker.h"
#include "foundation/AppDefinitions.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace {

using namespace Domain::EPSG;

// An empty result means the database is not there; both benchmarks test for it and skip.
std::string referencePath()
{
    const std::string path = referenceDBPath(App::defaultDatabasesDir());
    return std::filesystem::exists(path) ? path : std::string();
}

// The table name is joined into the SQL text because SQLite binds values, not names, so pass fixed
// table names as the callers here do.
long long count(EPSG_DB& db, const char* table)
{
    return db.connection().executeScalarInt64(std::string("select count(*) from ") + table);
}

void BM_CheckAllThousandCRSsAndOperations(benchmark::State& state)
{
    const std::string path = referencePath();
    if (path.empty()) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    // Opened once, outside the timed loop, so the passes share this connection, unlike the tree
    // benchmark below, which opens its own each time.
    auto reference = EPSG_DB::openReferenceDB(path, "");
    const auto file = std::filesystem::temp_directory_path() / "marvolen_integrity_bench.gpf";
    // A file left by a run that broke off would bring its old rows into the counts below.
    std::filesystem::remove(file);
    auto working = EPSG_DB::openWorkingDB(file.string(), "", false, true);
    {
        std::vector<EntitySummary> list;
        reference->coordOpDAO().summaries(list);
        for (const EntitySummary& s : list) {
            // The table is counted anew before each import instead of counting loop passes, so the
            // limit holds on rows however many one import adds; the total can therefore end above
            // 1,000.
            if (count(*working, "epsg_coordoperation") >= 1000)
                break;
            Importer(reference.get(), working.get()).importEntity(s.code, EntityType::CoordOp);
        }
        reference->coordRefSysDAO().summaries(list);
        for (const EntitySummary& s : list) {
            // CRS rows already stored by the operation imports count here too, so this loop only
            // tops the table up.
            if (count(*working, "epsg_coordinatereferencesystem") >= 1000)
                break;
            Importer(reference.get(), working.get()).importEntity(s.code, EntityType::CRS);
        }
    }
    std::size_t lines = 0;
    for (auto _ : state) {
        // A new checker for each pass keeps the report line count that of a single check, not a
        // running sum.
        EPSG_IntegrityChecker checker(reference.get(), working.get());
        checker.checkAll();
        lines = checker.messages().size();
    }
    state.counters["crs"] = static_cast<double>(count(*working, "epsg_coordinatereferencesystem"));
    state.counters["operations"] = static_cast<double>(count(*working, "epsg_coordoperation"));
    state.counters["report_lines"] = static_cast<double>(lines);
    // The counters above still query this database, so it is released only now, and before its
    // file is removed.
    working.reset();
    std::filesystem::remove(file);
}
BENCHMARK(BM_CheckAllThousandCRSsAndOperations)->Unit(benchmark::kMillisecond);

void BM_WGS84TreeFreshDatabase(benchmark::State& state)
{
    const std::string path = referencePath();
    if (path.empty()) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    std::size_t rows = 0;
    for (auto _ : state) {
        // Opening is part of the timed work. The list is declared after the database and so is
        // destroyed before it.
        auto db = EPSG_DB::openReferenceDB(path, "");
        std::vector<TreeNode> list;
        CoordRefSysTreeWalker(db->coordRefSysDAO().getByCode(4326), "WGS 84", db.get()).walk(list, 0);
        rows = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_WGS84TreeFreshDatabase)->Unit(benchmark::kMillisecond);

}  // namespace
