// The project setup frame's update pass on a 3D project, as every choice-box
// change runs it: save every tab, apply the rules, recompute the automatic
// bin width. On Qt's offscreen platform.
//
// Goal (the program's own requirement): the update pass under 20 ms. The
// load, as after every run, is measured beside it.

#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "crsservices/Importer.h"
#include "foundation/AppDefinitions.h"
#include "gui/setup/ProjectSetupFrame.h"
#include "commondata/CommonModuleData.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

QApplication& application()
{
    static int argc = 1;
    static char name[] = "gui_setup_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// A 3D project on WGS 84 / UTM 31N, 2 sources and 12 streamers, automatic
// bin width, prepared by the model.
struct SetupBenchProject {
    QTemporaryDir folder;
    std::unique_ptr<Domain::CommonModuleData> model;

    bool make()
    {
        using namespace Domain::EPSG;
        const std::string data = App::defaultDatabasesDir();
        std::error_code ec;
        if (!std::filesystem::is_regular_file(referenceDBPath(data), ec))
            return false;
        installBuiltInRowsPopulator();
        const std::string root = folder.path().toStdString();
        MarvolenProject p;
        p.project_file_path = root + "/bench.mpr";
        {
            std::unique_ptr<EPSG_DB> reference = EPSG_DB::openReferenceDB(referenceDBPath(data), "");
            std::unique_ptr<EPSG_DB> gpf = EPSG_DB::openWorkingDB(p.gpfPath(), "", false);
            Importer importer(reference.get(), gpf.get());
            importer.importEntity(32631, EntityType::CRS);
        }
        p.geodetic.selected_crs_code = 32631;
        p.geometry.line_direction = 30.0;
        p.vessel.setSourceDefaults(2, 1, 50.0, 0.0);
        p.vessel.setStreamerDefaults(12, 1, 480, 100.0, 0.0);
        p.bin_grid.bin_wid_calc_mode = 0;
        Domain::ExdatParms& poly = p.geometry.polyfile_parms;
        poly.Type = 1;
        poly.Format = "xy";
        poly.Delimited = true;
        poly.Delimiter = ",";
        poly.DataFilePath = root + "/perimeter.csv";
        std::ofstream(poly.DataFilePath) << "500000,6000000\n520000,6000000\n520000,6020000\n500000,6020000\n";
        model = std::make_unique<Domain::CommonModuleData>(data);
        model->setProject(p);
        return true;
    }
};

// The frame on the project, or null (the state skipped) without the
// reference database.
std::unique_ptr<Gui::TProjectSetupFrame> makeFrame(benchmark::State& state, SetupBenchProject& project, QWidget& host)
{
    if (!project.make()) {
        state.SkipWithError("no reference EPSG database");
        return nullptr;
    }
    return std::make_unique<Gui::TProjectSetupFrame>(&host, nullptr, App::defaultDatabasesDir(), project.model.get(),
                                                     &host);
}

void BM_SetupFrameUpdatePass(benchmark::State& state)
{
    application();
    SetupBenchProject project;
    QWidget host;
    std::unique_ptr<Gui::TProjectSetupFrame> frame = makeFrame(state, project, host);
    if (!frame)
        return;
    frame->loadFromProject();
    for (auto _ : state)
        frame->updateControls();
    benchmark::DoNotOptimize(project.model->project.bin_grid.bin_wid);
}
BENCHMARK(BM_SetupFrameUpdatePass)->Unit(benchmark::kMillisecond);

// Loading, as after every run and version change.
void BM_SetupFrameLoad(benchmark::State& state)
{
    application();
    SetupBenchProject project;
    QWidget host;
    std::unique_ptr<Gui::TProjectSetupFrame> frame = makeFrame(state, project, host);
    if (!frame)
        return;
    for (auto _ : state)
        frame->loadFromProject();
}
BENCHMARK(BM_SetupFrameLoad)->Unit(benchmark::kMillisecond);

}  // namespace
