// The plot window for ui_shots on small projects written to project
// databases: a 3D survey with a perimeter, an exclusion, sail and CMP lines
// with shot points, a point of interest and a background graphics file (on
// a metre grid, and on one in US survey feet for the status bar's units),
// and an OBN survey with two receiver perimeter files and two exclusion
// files; then the plot options dialog. They need the reference EPSG
// database; without it they are left out.

#include "db/SQLite.h"
#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "crsservices/Importer.h"
#include "foundation/AppDefinitions.h"
#include "gui/plot/PlotData.h"
#include "gui/plot/PlotImageForm.h"
#include "gui/plot/PlotImageFormObserver.h"
#include "gui/plot/PlotOptionsForm.h"
#include "gui/plot/PlotTreeViewMediator.h"
#include "projectdb/MainDB.h"
#include "projectdb/PreplotLineRepository.h"
#include "commondata/CommonModuleData.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QWidget>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

using Shot = std::function<void(QWidget*, const char*)>;

namespace {

std::string writeFile(const std::string& folder, const std::string& name, const std::string& text)
{
    const std::string path = folder + "/" + name;
    std::ofstream(path) << text;
    return path;
}

// A line 9000 grid units long; metresPerUnit gives its ellipsoidal length.
PreplotLine northSouthLine(double e, int type, int number, int points, double metresPerUnit = 1.0)
{
    PreplotLine line;
    line.type = type;
    line.num = number;
    line.name = std::to_string(number);
    PreplotLineSegment segment;
    segment.E1 = e;
    segment.N1 = 6000500.0;
    segment.E2 = e;
    segment.N2 = 6009500.0;
    segment.fsp = 1000.0;
    segment.lsp = 1000.0 + std::max(points - 1, 0);
    segment.grid_len = 9000.0;
    segment.ellip_len = 9000.0 * metresPerUnit;
    line.segments.push_back(segment);
    for (int p = 0; p < points; ++p) {
        PreplotPoint point;
        point.num = 1000.0 + p;
        point.src_id = 1 + p % 2;
        point.E = e;
        point.N = 6000500.0 + 9000.0 * p / std::max(points - 1, 1);
        line.points.push_back(point);
    }
    return line;
}

class QuietObserver : public Gui::PlotImageFormObserver {
public:
    void segmentDirectionsDefined() override {}
    void lineDirectionDefined() override {}
    void plotWindowClosed() override {}
    void plotEdited() override {}
    void nodesEdited() override {}
    void linesEdited() override {}
    void plotOptionsChanged() override {}
};

MarvolenProject baseProject(const std::string& folder, int surveyType, int crs = 32631)
{
    MarvolenProject project;
    project.project_file_path = folder + "/survey.mpr";
    {
        using namespace Domain::EPSG;
        std::unique_ptr<EPSG_DB> reference =
            EPSG_DB::openReferenceDB(referenceDBPath(App::defaultDatabasesDir()), "");
        std::unique_ptr<EPSG_DB> gpf = EPSG_DB::openWorkingDB(project.gpfPath(), "", false);
        Importer importer(reference.get(), gpf.get());
        importer.importEntity(crs, EntityType::CRS);
    }
    project.general.survey_type = surveyType;
    project.geodetic.selected_crs_code = crs;
    project.bin_grid.bin_len = 6.25;
    project.bin_grid.bin_wid = 12.5;
    project.bin_grid.bin_wid_calc_mode = 1;
    Domain::ExdatParms& poly = project.geometry.polyfile_parms;
    poly.Type = 1;
    poly.Format = "xy";
    poly.Delimited = true;
    poly.DataFilePath = writeFile(folder, "perimeter.csv",
                                  "500000,6000000\n510000,6000000\n510000,6010000\n503000,6010000\n500000,6007000\n");
    return project;
}

void showWindow(Domain::CommonModuleData& model, const char* name, const Shot& shot,
                const std::function<void(Gui::TPlotImageForm&)>& adjust)
{
    QuietObserver observer;
    Gui::TPlotImageForm form(nullptr, &observer, PlotOptions(), &model);
    form.resize(1200, 780);
    // As from the View menu: shown, then loaded.
    form.show();
    QCoreApplication::processEvents();
    form.projectLoaded();
    adjust(form);
    form.redraw();
    shot(&form, name);
}

}  // namespace

void plotWindowShots(const QString& fixtures, const Shot& shot)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(Domain::EPSG::referenceDBPath(App::defaultDatabasesDir()), ec))
        return;
    Domain::EPSG::installBuiltInRowsPopulator();

    // 3D, on a metre grid and on one in US survey feet (NAD83 / California
    // zone 3, the same numbers taken as feet).
    for (const auto& [crs, metresPerUnit, suffix] :
         {std::tuple{32631, 1.0, ""}, std::tuple{2227, 1200.0 / 3937.0, "_ftus"}}) {
        const std::string folder = (fs::path(fixtures.toStdString()) / ("plot3d" + std::string(suffix))).string();
        fs::create_directories(folder);
        MarvolenProject project = baseProject(folder, 0, crs);
        PreplotPolygonParms exclusion;
        static_cast<Domain::ExdatParms&>(exclusion) = project.geometry.polyfile_parms;
        exclusion.type = 3;
        exclusion.DataFilePath =
            writeFile(folder, "platform.csv", "504000,6004000\n506000,6004000\n506000,6005500\n504000,6005500\n");
        project.geometry.excl_polyfile_parms.push_back(exclusion);
        Domain::CommonModuleData model(App::defaultDatabasesDir());
        model.setProject(project);
        PreplotLineVec sail;
        PreplotLineVec cmp;
        for (int k = 0; k < 19; ++k) {
            sail.push_back(northSouthLine(500500.0 + 500.0 * k, LINE_TYPE_SAIL, 1001 + k, 181, metresPerUnit));
            cmp.push_back(northSouthLine(500500.0 + 500.0 * k + 125.0, LINE_TYPE_CMP, 5001 + k, 0, metresPerUnit));
        }
        model.lineRepository->saveLines(model.project.current_version, sail, cmp);
        {
            std::unique_ptr<DB::MainDB> db = model.openMainDB(DB::SQLite::ReadWrite);
            for (PreplotLine& line : sail)
                Domain::PreplotLineRepository::insertPoints(*db, line);
        }
        model.addPointOfInterest(507500.0, 6008000.0, 400.0);
        // A background graphics file: the outline of a platform zone.
        model.project.graphics.graphics_files = {
            GraphicsFileInfo(writeFile(folder, "platform_zone.csv",
                                       "503600,6003600\n506400,6003600\n506400,6005900\n503600,6005900\n"),
                             0x000080FF, true, true)};
        model.project.plot_layers.sp = true;
        model.project.plot_layers.lines_cmp = true;
        model.project.plot_layers.lines_labels = true;
        const std::string name = "plot_window_3d" + std::string(suffix);
        if (metresPerUnit == 1.0)
            showWindow(model, name.c_str(), shot, [](Gui::TPlotImageForm& form) {
                form.layerTree()->setSubLayerChecked(Gui::PlotNames::BIN_GRID, Gui::PlotNames::BIN_GRID_LABELS,
                                                     true);
            });
        // A 900 pixel window with the mouse over the survey and a measure:
        // each status bar one line, every text on it whole.
        showWindow(model, (name + "_900").c_str(), shot, [](Gui::TPlotImageForm& form) {
            form.resize(900, 700);
            QCoreApplication::processEvents();
            form.refreshPlot(true, false);
            form.mouseMoved(10, 10, 503123.4, 6004567.8, false, false);
            form.rubberBand(503000.0, 503456.7, 6004000.0, 6004321.0);
        });
    }

    // Before any project: the empty plot in its own colour.
    {
        QuietObserver observer;
        Domain::CommonModuleData empty("");
        Gui::TPlotImageForm form(nullptr, &observer, PlotOptions(), &empty);
        form.resize(1000, 700);
        form.show();
        QCoreApplication::processEvents();
        shot(&form, "plot_window_empty");
    }

    // OBN.
    {
        const std::string folder = (fs::path(fixtures.toStdString()) / "plotobn").string();
        fs::create_directories(folder);
        MarvolenProject project = baseProject(folder, 2);
        // Two receiver perimeter files, clockwise, nodes laid out inside
        // each on its own grid (a node file gives the nodes of its first
        // row only).
        project.obn.receiver_file_type = 1;
        const char* const perimeters[2] = {"502000,6002500\n502000,6005700\n503800,6005700\n503800,6002500\n",
                                           "505500,6003300\n505500,6006500\n507300,6006500\n507300,6003300\n"};
        for (int f = 0; f < 2; ++f) {
            OBNReceiverFileParms row;
            static_cast<Domain::ExdatParms&>(row) = project.geometry.polyfile_parms;
            row.DataFilePath = writeFile(folder, "receivers_" + std::to_string(f + 1) + ".csv", perimeters[f]);
            row.node_line_direction = 0.0;
            row.node_alongline_interval = 400.0;
            row.node_acrossline_interval = 300.0;
            row.plot_colour = f == 0 ? 0x0000C000 : 0x00C000C0;
            project.obn.receiver_file_parms.push_back(row);
        }
        project.obn.max_rcvr_dist = 400.0;
        // The source perimeter from a file around both: computed, it would
        // surround the first receiver perimeter only, and no node is laid
        // out beyond the bin grid it spans.
        project.obn.source_polygon_mode = 1;
        static_cast<Domain::ExdatParms&>(project.obn.source_poly_file_parms) = project.geometry.polyfile_parms;
        project.obn.source_poly_file_parms.DataFilePath =
            writeFile(folder, "source.csv", "501200,6001700\n501200,6007300\n508100,6007300\n508100,6001700\n");
        project.obn.offset_radius = 800.0;
        PreplotPolygonParms rock;
        static_cast<Domain::ExdatParms&>(rock) = project.geometry.polyfile_parms;
        rock.DataFilePath =
            writeFile(folder, "rock.csv", "502800,6004300\n502800,6004900\n503500,6004900\n503500,6004300\n");
        rock.type = 3;
        rock.target = 2;
        rock.plot_colour = 0x000000C0;
        PreplotPolygonParms wreck = rock;
        wreck.DataFilePath =
            writeFile(folder, "wreck.csv", "507000,6008000\n507000,6008600\n507700,6008600\n507700,6008000\n");
        wreck.target = 1;
        project.obn.excl_polyfile_parms_obn = {rock, wreck};
        Domain::CommonModuleData model(App::defaultDatabasesDir());
        model.setProject(project);
        PreplotLineVec sail;
        PreplotLineVec none;
        for (int k = 0; k < 10; ++k)
            sail.push_back(northSouthLine(501000.0 + 900.0 * k, LINE_TYPE_SAIL, 2001 + k, 0));
        model.lineRepository->saveLines(model.project.current_version, sail, none);
        model.addPointOfInterest(505000.0, 6001000.0, 300.0);
        model.project.plot_layers.obn_node_connect = true;
        model.project.plot_layers.obn_nodes_orig = true;
        showWindow(model, "plot_window_obn", shot, [](Gui::TPlotImageForm&) {});
    }

    // The options dialog, one colour for shot points and by instrument code.
    {
        PlotOptions options;
        const std::vector<InstrumentCodeColour> codes = {{"A1", 0x0000FFFF}, {"A2", 0x000080FF}};
        Gui::TPlotOptionsForm dialog(nullptr, "", {{12, 0x0000FFFF}}, codes, options);
        shot(&dialog, "plot_options_dialog");
        dialog.SPColourModeSelection->setCurrentIndex(1);
        shot(&dialog, "plot_options_dialog_instrument_codes");
    }
}
