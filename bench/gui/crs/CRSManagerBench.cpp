// The CRS manager and the CRS inspector on the reference EPSG database of
// the set-up, on Qt's offscreen platform.
//
// Goals (the program's own requirements): the inspector window showing WGS
// 84 (EPSG 4326) on the reference database, list and tree, in under 0.5 s;
// the manager opening, with both integrity checks, on a working database
// of 200 CRSs and 200 operations in under 1 s. The DAO caches are emptied
// before every run, so each pays for its reads.

#include "db/SQLiteTransaction.h"
#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "epsgdb/Filter.h"
#include "crsservices/Importer.h"
#include "foundation/AppDefinitions.h"
#include "gui/crs/CRSInspectorForm.h"
#include "gui/crs/CRSInspectorFrame.h"
#include "gui/crs/CRSManagerForm.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

QApplication& managerApplication()
{
    static int argc = 1;
    static char name[] = "gui_crs_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

struct Databases {
    QTemporaryDir folder;
    std::unique_ptr<Domain::EPSG::EPSG_DB> reference;
    std::unique_ptr<Domain::EPSG::EPSG_DB> user;
    std::unique_ptr<Domain::EPSG::EPSG_DB> working;
    int crsCount = 0;
    int operationCount = 0;
};

// The reference database, an empty user database and a working database
// holding 200 projected CRSs and 200 transformations with what they use.
Databases* databases()
{
    static std::unique_ptr<Databases> all = [] {
        auto result = std::make_unique<Databases>();
        const std::string path = Domain::EPSG::referenceDBPath(App::defaultDatabasesDir());
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec))
            return std::unique_ptr<Databases>();
        Domain::EPSG::installBuiltInRowsPopulator();
        const std::string folder = result->folder.path().toStdString();
        result->reference = Domain::EPSG::EPSG_DB::openReferenceDB(path, folder);
        result->user = Domain::EPSG::EPSG_DB::openUserDB(folder + "/user.db", folder, false);
        result->working = Domain::EPSG::EPSG_DB::openWorkingDB(folder + "/project.gpf", folder, false);
        std::vector<Domain::EPSG::EntitySummary> crss;
        result->reference->coordRefSysDAO().summaries(
            crss, Domain::EPSG::CombinedFilter(Domain::EPSG::SimpleFilter(Domain::EPSG::SimpleFilter::PROJECTED_CRS),
                                               Domain::EPSG::SimpleFilter(Domain::EPSG::SimpleFilter::NOT_DEPRECATED)));
        std::vector<Domain::EPSG::EntitySummary> operations;
        result->reference->coordOpDAO().summariesByCRS(0, operations, false);
        Domain::EPSG::Importer importer(result->reference.get(), result->working.get());
        // Copies bring what they use (base CRSs, the operations' CRSs): the
        // counts are of the rows the database ends with.
        auto rows = [&](const char* table) {
            return result->working->connection().executeScalar(std::string("select count(*) from ") + table);
        };
        {
            DB::SQLiteTransaction transaction(result->working->connection());
            for (size_t i = 0; i < operations.size() && rows("epsg_coordoperation") < 200; ++i)
                importer.importEntity(operations[i].code, Domain::EPSG::EntityType::CoordOp);
            for (size_t i = 0; i < crss.size() && rows("epsg_coordinatereferencesystem") < 200; ++i)
                importer.importEntity(crss[i].code, Domain::EPSG::EntityType::CRS);
            transaction.commit();
        }
        result->crsCount = rows("epsg_coordinatereferencesystem");
        result->operationCount = rows("epsg_coordoperation");
        return result;
    }();
    return all.get();
}

void BM_InspectorShowsWGS84OnTheReferenceDatabase(benchmark::State& state)
{
    managerApplication();
    Databases* dbs = databases();
    if (dbs == nullptr) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    int nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        dbs->reference->notifyObserversNow();
        state.ResumeTiming();
        Gui::TCRSInspectorForm form(nullptr, dbs->reference.get(), "EPSG Database", 4326);
        nodes = static_cast<int>(form.inspectorFrame()->nodes().size());
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["tree_nodes"] = nodes;
    state.counters["goal_ms"] = 500;
}
BENCHMARK(BM_InspectorShowsWGS84OnTheReferenceDatabase)->Unit(benchmark::kMillisecond);

void BM_ManagerOpensWithIntegrityChecks(benchmark::State& state)
{
    managerApplication();
    Databases* dbs = databases();
    if (dbs == nullptr) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        dbs->reference->notifyObserversNow();
        dbs->working->notifyObserversNow();
        state.ResumeTiming();
        Gui::TCRSManagerForm form(nullptr, dbs->reference.get(), dbs->user.get(), dbs->working.get(), nullptr);
        benchmark::DoNotOptimize(form.currentPage());
    }
    state.counters["working_crs"] = dbs->crsCount;
    state.counters["working_operations"] = dbs->operationCount;
    state.counters["goal_ms"] = 1000;
}
BENCHMARK(BM_ManagerOpensWithIntegrityChecks)->Unit(benchmark::kMillisecond);

}  // namespace
