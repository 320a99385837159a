// A full redraw of the plot window's layers on Qt's offscreen platform.
//
// Goal: a preplot of 2,000 sail lines with 500 shot points each (1,000,000
// points), with lines, shot points and the bin grid on, drawn into the
// backing image of a 1600 x 1000 view (three times its size each way) in
// under 300 ms a frame zoomed to the extent and under 100 ms zoomed to a
// hundredth of the area. The bin grid needs the reference EPSG database;
// without it the frame is drawn without the grid.

#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "crsservices/Importer.h"
#include "foundation/AppDefinitions.h"
#include "gui/plot/MarvolenPlotters.h"
#include "gui/plot/PlotData.h"
#include "gui/plot/PlotImageDefinitions.h"
#include "gui/plot/PlotImageSetup.h"
#include "gui/plot/PlotterCanvasQt.h"
#include "commondata/CommonModuleData.h"

#include "BenchApplication.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Builds one synthetic survey in memory and times the bin grid and preplot plotters painting it
// into a QImage. The scene is made once, ahead of the timed loop, and shared by both zoom levels.
// Each run sets the world window first and then repeats the same two layer draws. The plotters are
// given the model, the plot data and one common image setup, all members of the scene, so they
// live exactly as long as it does.
constexpr int lineCount = 2000;
constexpr int pointsPerLine = 500;
// With the counts above, the survey measures 2000 * 25 = 50,000 east by 500 * 25 = 12,500 north.
constexpr double lineSpacing = 25.0;
constexpr double pointSpacing = 25.0;
constexpr double east0 = 450000.0;
constexpr double north0 = 6000000.0;

struct Scene {
    Scene() : plotData(&model, nullptr)
    {
        namespace fs = std::filesystem;
        const double width = lineCount * lineSpacing;
        const double height = pointsPerLine * pointSpacing;
        std::error_code ec;
        // The error_code overload returns false instead of throwing if the path cannot be
        // examined. The geodesy, with its setProject call, comes before the sail lines are added
        // to the model.
        if (fs::is_regular_file(Domain::EPSG::referenceDBPath(App::defaultDatabasesDir()), ec))
            setUpGeodesy(width, height);
        for (int k = 0; k < lineCount; ++k) {
            PreplotLine line;
            line.type = LINE_TYPE_SAIL;
            line.num = 1000 + k;
            line.name = std::to_string(line.num);
            PreplotLineSegment segment;
            // Equal eastings make the line run due north; line k = 2 lies at 450050.
            segment.E1 = segment.E2 = east0 + k * lineSpacing;
            segment.N1 = north0;
            segment.N2 = north0 + height;
            line.segments.push_back(segment);
            line.points.resize(pointsPerLine);
            for (int p = 0; p < pointsPerLine; ++p) {
                line.points[p].E = segment.E1;
                // The last point, p = 499, is at 6012475, one spacing short of the segment's end
                // at 6012500.
                line.points[p].N = north0 + p * pointSpacing;
                line.points[p].num = 1000 + p;
                line.points[p].src_id = 1 + p % 2;
            }
            model.sailLines.push_back(std::move(line));
        }
        preplot.setSubLayerVisible(Gui::PlotNames::SAIL_LINES, true);
        preplot.setSubLayerVisible(Gui::PlotNames::SP, true);
        grid.setSubLayerVisible(Gui::PlotNames::BIN_GRID_OUTLINE, true);
        grid.setSubLayerVisible(Gui::PlotNames::BIN_GRID_LINES, true);
        grid.setSubLayerVisible(Gui::PlotNames::BIN_GRID_LABELS, true);
        preplot.setPlotImageSetup(&setup);
        grid.setPlotImageSetup(&setup);
        // A QImage made from a size has uninitialised pixels. It is filled just once; draw() has
        // no fill of its own, so frames are painted over each other.
        image.fill(Qt::white);
    }

    ~Scene()
    {
        // With an error_code remove_all reports a failed deletion without throwing, which a
        // destructor must not do. The folder name stays empty if the geodesy was skipped.
        std::error_code ec;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ec);
    }

    void setUpGeodesy(double width, double height)
    {
        using namespace Domain::EPSG;
        namespace fs = std::filesystem;
        // The process id keeps benchmarks running at the same time out of each other's folder.
        folder = (fs::temp_directory_path() / ("marvolen_plot_bench_" + std::to_string(::getpid()))).string();
        fs::create_directories(folder);
        installBuiltInRowsPopulator();
        MarvolenProject project;
        project.project_file_path = folder + "/bench.mpr";
        {
            // The inner scope destroys the importer and then both databases before the project is
            // given to the model.
            auto reference = EPSG_DB::openReferenceDB(referenceDBPath(App::defaultDatabasesDir()), "");
            auto gpf = EPSG_DB::openWorkingDB(project.gpfPath(), "", false);
            Importer importer(reference.get(), gpf.get());
            // Must be the code selected below, so that the project's working database holds the
            // system it refers to.
            importer.importEntity(32631, EntityType::CRS);
        }
        project.geodetic.selected_crs_code = 32631;
        // Bins of 6.25 by 12.5 divide the perimeter's 50,000 by 12,500 into 8,000,000 cells.
        project.bin_grid.bin_len = 6.25;
        project.bin_grid.bin_wid = 12.5;
        project.bin_grid.bin_wid_calc_mode = 1;
        Domain::ExdatParms& poly = project.geometry.polyfile_parms;
        poly.Type = 1;
        poly.Format = "xy";
        poly.Delimited = true;
        poly.DataFilePath = folder + "/perimeter.csv";
        const auto corner = [](double e, double n) { return std::to_string(e) + "," + std::to_string(n) + "\n"; };
        // The corners run anticlockwise from the south-west, the first not repeated. The temporary
        // stream closes at the end of the statement, so the file is complete before setProject.
        std::ofstream(poly.DataFilePath) << corner(east0, north0) << corner(east0 + width, north0)
                                         << corner(east0 + width, north0 + height) << corner(east0, north0 + height);
        model.setProject(project);
    }

    void zoom(double fraction)
    {
        const double width = lineCount * lineSpacing;
        const double height = pointsPerLine * pointSpacing;
        const double ce = east0 + width / 2.0;
        const double cn = north0 + height / 2.0;
        setup.setWorldExtents(east0, east0 + width, north0, north0 + height);
        // Half sizes about the centre: a fraction of 0.1 gives 2500 and 625, a window of 472500 to
        // 477500 by 6005625 to 6006875. That spans about 200 lines with 50 points each.
        const double hw = width * fraction / 2.0;
        const double hh = height * fraction / 2.0;
        setup.setWorldWindow(ce - hw, ce + hw, cn - hh, cn + hh);
    }

    void draw()
    {
        Gui::PlotterCanvasQt canvas(&image, 0);
        // The grid goes first so that the lines and shot points lie on top of it.
        grid.draw(&canvas);
        preplot.draw(&canvas);
    }

    std::string folder;
    // Members are constructed in the order declared, so the model exists before the plot data and
    // the plotters that take its address, and is destroyed after them.
    Domain::CommonModuleData model{App::defaultDatabasesDir()};
    Gui::PlotData plotData;
    // The same size as the image below; change both together, or the plotters' pixel positions no
    // longer match the picture.
    Gui::PlotImageSetup setup{4800, 3000};
    Gui::PreplotPlotter preplot{&model, &plotData};
    Gui::BinGridPlotter grid{&model, &plotData};
    QImage image{4800, 3000, QImage::Format_RGB32};
};

Scene& scene()
{
    // Made before the scene, the application is also destroyed after it at exit, as statics go in
    // reverse order of construction.
    benchApplication();
    static Scene s;
    return s;
}

// fraction: the side of the window against the extent's (0.1 is a
// hundredth of the area).
void BM_FullRedraw(benchmark::State& state, double fraction)
{
    Scene& s = scene();
    s.zoom(fraction);
    for (auto _ : state) {
        s.draw();
        benchmark::DoNotOptimize(s.image.constBits());
    }
    // The points in the model, 1,000,000 at either zoom, not those inside the window.
    state.counters["points"] = lineCount * pointsPerLine;
}

BENCHMARK_CAPTURE(BM_FullRedraw, extent, 1.0)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_FullRedraw, hundredth_of_area, 0.1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
