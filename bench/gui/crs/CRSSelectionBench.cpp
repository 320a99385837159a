// The CRS selection's list fills on the reference EPSG database of the
// set-up, on Qt's offscreen platform.
//
// Goals (the program's own requirements): filling the projected-CRS combo
// of a selection line, and one search-dialog refresh listing every CRS,
// each under 200 ms; opening the CRS and the operation detail form, each
// under 300 ms; opening each dictionary detail form (coordinate system,
// axis, axis name, datum, ellipsoid, prime meridian, unit, extent) under
// 150 ms; building the extent form's world map once under 1 s.

#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "foundation/AppDefinitions.h"
#include "gui/crs/DBForm.h"
#include "gui/crs/DetailFormFactory.h"
#include "gui/crs/EPSGListMediators.h"
#include "gui/crs/EPSG_EntitySelectionFrame.h"
#include "gui/crs/EntitySearchDialog.h"
#include "gui/crs/MultiCRSSelectionFrame.h"
#include "gui/crs/WorldMap.h"
#include "epsg/model/CoordRefSys.h"
#include "geodesy/projections/ProjectionFactory.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <shapefil.h>

#include <cmath>

#include <filesystem>
#include <memory>

namespace {

QApplication& application()
{
    static int argc = 1;
    static char name[] = "gui_crs_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// The reference database, opened once; null when the set-up built none.
Domain::EPSG::EPSG_DB* reference()
{
    static std::unique_ptr<Domain::EPSG::EPSG_DB> db = [] {
        const std::string path = Domain::EPSG::referenceDBPath(App::defaultDatabasesDir());
        std::error_code ec;
        return std::filesystem::is_regular_file(path, ec)
                   ? Domain::EPSG::EPSG_DB::openReferenceDB(path, "")
                   : std::unique_ptr<Domain::EPSG::EPSG_DB>();
    }();
    return db && !db->hasError() ? db.get() : nullptr;
}

void BM_SelectionLineProjectedCRSFill(benchmark::State& state)
{
    application();
    if (reference() == nullptr) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    QWidget host;
    host.resize(800, 30);
    Gui::TEPSG_EntitySelectionFrame line(&host, 140, "Input CRS:", Domain::EPSG::EntityType::CRS,
                                         nullptr);
    line.setDatabases(reference(), nullptr, nullptr);
    for (auto _ : state) {
        line.setSimpleFilter(4);  // projected CRSs: one refill
        benchmark::DoNotOptimize(line.listMediator().itemCount());
    }
    state.counters["rows"] = line.listMediator().itemCount();
    state.counters["goal_ms"] = 200;
}
BENCHMARK(BM_SelectionLineProjectedCRSFill)->Unit(benchmark::kMillisecond);

void BM_SearchDialogRefreshAllCRSs(benchmark::State& state)
{
    application();
    if (reference() == nullptr) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    Gui::TEntitySearchDialog dialog(nullptr, "Select", true, 0, reference(), true);
    const auto all = dialog.SelectionList->findItems("ALL", Qt::MatchExactly);
    dialog.SelectionList->setCurrentItem(all.front());
    for (auto _ : state) {
        dialog.refreshResultList();
        benchmark::DoNotOptimize(dialog.resultList().itemCount());
    }
    state.counters["rows"] = dialog.resultList().itemCount();
    state.counters["goal_ms"] = 200;
}
BENCHMARK(BM_SearchDialogRefreshAllCRSs)->Unit(benchmark::kMillisecond);

// Showing a stored selection: the geodetic context rebuilt and the five
// lines refilled (what the project setup does when a project opens).
void BM_FrameSetParms(benchmark::State& state)
{
    application();
    if (reference() == nullptr) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    Domain::EPSG::installBuiltInRowsPopulator();
    QTemporaryDir folder;
    auto working = Domain::EPSG::EPSG_DB::openWorkingDB(
        folder.filePath(QStringLiteral("project.gpf")).toStdString(), "", false);
    QWidget host;
    host.resize(900, 600);
    Gui::TMultiCRSSelectionFrame frame(&host, &host,
                                       Gui::MultiCRSSelectionGuiConfig::forProjectSetup(),
                                       App::defaultDatabasesDir(), nullptr, nullptr);
    Gui::MultiCRSSelectionFrameParms parms;
    parms.inputCRSCode = 23031;
    parms.inputCRSDBKind = 0;
    parms.outputCRSCode = 32631;
    parms.outputCRSDBKind = 0;
    parms.transformationCode = 1133;
    parms.transformationDBKind = 0;
    for (auto _ : state)
        frame.setParms(parms, working.get());
}
BENCHMARK(BM_FrameSetParms)->Unit(benchmark::kMillisecond);

// Opening a detail form on the reference database with every list filled:
// the CRS form of a geographic CRS (its operations listed too) and the
// form of a transformation. Goal: each under 300 ms.
void openDetailForm(benchmark::State& state, Domain::EPSG::EntityType type, int code, int goalMs = 300)
{
    application();
    if (reference() == nullptr) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<Gui::DBForm> form(Gui::createDetailForm(type, nullptr, code, 40, 40, reference()));
        benchmark::DoNotOptimize(form.get());
    }
    state.counters["goal_ms"] = goalMs;
}

void BM_CRSDetailsOpen(benchmark::State& state)
{
    openDetailForm(state, Domain::EPSG::EntityType::CRS, 4230);
}
BENCHMARK(BM_CRSDetailsOpen)->Unit(benchmark::kMillisecond);

void BM_CoordOpDetailsOpen(benchmark::State& state)
{
    openDetailForm(state, Domain::EPSG::EntityType::CoordOp, 1133);
}
BENCHMARK(BM_CoordOpDetailsOpen)->Unit(benchmark::kMillisecond);

// The dictionary forms, lists filled (the datum form lists every extent,
// the axis form every unit and axis name). The extent form's world map is
// built by the first one and shared after that.
void BM_DictionaryDetailsOpen(benchmark::State& state)
{
    const auto type = static_cast<Domain::EPSG::EntityType>(state.range(0));
    openDetailForm(state, type, static_cast<int>(state.range(1)), 150);
}
BENCHMARK(BM_DictionaryDetailsOpen)
    ->ArgNames({"type", "code"})
    ->Args({static_cast<int>(Domain::EPSG::EntityType::CoordSys), 6422})
    ->Args({static_cast<int>(Domain::EPSG::EntityType::CoordAxis), 106})
    ->Args({static_cast<int>(Domain::EPSG::EntityType::CoordAxisName), 9901})
    ->Args({static_cast<int>(Domain::EPSG::EntityType::Datum), 6230})
    ->Args({static_cast<int>(Domain::EPSG::EntityType::Ellipsoid), 7022})
    ->Args({static_cast<int>(Domain::EPSG::EntityType::PM), 8904})
    ->Args({static_cast<int>(Domain::EPSG::EntityType::UOM), 9002})
    ->Args({static_cast<int>(Domain::EPSG::EntityType::Extent), 1634})
    ->Unit(benchmark::kMillisecond);

// The world map picture painted anew (graticule, and coastlines when the
// databases folder has them). Goal: under 1 s.
// World Mercator of the reference database; none (the state skipped) when
// there is no reference database.
std::unique_ptr<Domain::EPSG::Projection> worldMercator(benchmark::State& state)
{
    application();
    if (reference() == nullptr) {
        state.SkipWithError("no reference EPSG database");
        return nullptr;
    }
    std::string reason;
    auto mercator = Domain::EPSG::createProjection(reference()->coordRefSysDAO().getByCode(3395), reason);
    if (!mercator)
        state.SkipWithError(reason.c_str());
    return mercator;
}

void BM_WorldMapBuild(benchmark::State& state)
{
    const auto mercator = worldMercator(state);
    if (!mercator)
        return;
    for (auto _ : state) {
        QImage picture = Gui::buildWorldMap(*mercator, App::defaultDatabasesDir());
        benchmark::DoNotOptimize(picture.bits());
    }
    state.counters["goal_ms"] = 1000;
}
BENCHMARK(BM_WorldMapBuild)->Unit(benchmark::kMillisecond);

// The same with a coastline file the size of the intermediate GSHHS level
// (about 33,000 rings, 750,000 vertices) in the "Maps" folder.
void BM_WorldMapBuildWithCoastlines(benchmark::State& state)
{
    const auto mercator = worldMercator(state);
    if (!mercator)
        return;
    QTemporaryDir folder;
    const std::string databases = folder.path().toStdString();
    std::filesystem::create_directories(databases + "/Maps");
    const std::string base = databases + "/Maps/GSHHS_i_L1";
    SHPHandle shp = SHPCreate((base + ".shp").c_str(), SHPT_POLYGON);
    DBFHandle dbf = DBFCreate((base + ".dbf").c_str());
    DBFAddField(dbf, "id", FTInteger, 10, 0);
    int record = 0;
    for (int row = 0; row < 150; ++row) {
        for (int column = 0; column < 220; ++column, ++record) {
            // A small ring of 23 vertices around each grid node.
            const double lon = -179.0 + column * 1.6;
            const double lat = -74.0 + row;
            double x[23];
            double y[23];
            for (int i = 0; i < 22; ++i) {
                const double angle = -i * 2.0 * 3.141592653589793 / 22.0;
                x[i] = lon + 0.4 * std::cos(angle);
                y[i] = lat + 0.3 * std::sin(angle);
            }
            x[22] = x[0];
            y[22] = y[0];
            SHPObject* ring = SHPCreateSimpleObject(SHPT_POLYGON, 23, x, y, nullptr);
            SHPWriteObject(shp, -1, ring);
            SHPDestroyObject(ring);
            DBFWriteIntegerAttribute(dbf, record, 0, record);
        }
    }
    SHPClose(shp);
    DBFClose(dbf);
    for (auto _ : state) {
        QImage picture = Gui::buildWorldMap(*mercator, databases);
        benchmark::DoNotOptimize(picture.bits());
    }
    state.counters["rings"] = record;
    state.counters["goal_ms"] = 1000;
}
BENCHMARK(BM_WorldMapBuildWithCoastlines)->Unit(benchmark::kMillisecond);

}  // namespace
