// The main window on a 3D project after an automatic run, with its log
// window, and the options dialog, for ui_shots.

#include "MainDialogShots.h"

#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "crsservices/Importer.h"
#include "foundation/AppDefinitions.h"
#include "geodesy/moduledata/MultiCRSSelectionEPSGParms.h"
#include "gui/common/LogView.h"
#include "gui/common/QtUiDispatcher.h"
#include "gui/main/MainForm.h"
#include "gui/main/MainFormController.h"
#include "gui/main/SettingsForm.h"
#include "gui/plot/PlotImageForm.h"
#include "gui/setup/ProjectSetupFrame.h"
#include "project/MarvolenProjectManager.h"
#include "project/MarvolenSettings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTabWidget>

#include <cstdlib>
#include <fstream>

namespace {

// Builds the project, writes its two polygon files, puts its CRS in the project's own EPSG
// database and saves it, so that the window can open it by path. The folder must exist already,
// since the streams do not create it. The path is set first because gpfPath() is asked of this
// same project further down.
MarvolenProject mainWindowProject(const std::string& folder)
{
    MarvolenProject p;
    p.project_file_path = folder + "/North Sea 3D.mvprj";
    // This has to be the code imported into the project's EPSG database below; change both
    // together.
    p.geodetic.selected_crs_code = 32631;
    p.shot_points.interval = 25.0;
    p.shot_points.distance_mode = 1;
    p.vessel.sources = {{1, -25.0, 0.0}, {2, 25.0, 0.0}};
    p.vessel.streamers = {{1, 0, 0.0, 0.0}};
    p.bin_grid.bin_len = 6.25;
    p.bin_grid.j_offset = 1;
    p.line_name.numbering_mode = 3;
    p.output.root_file_name = "NorthSea3D";
    // The perimeter has five corners, and the first is not repeated at the end. At northing
    // 6004000 it reaches from 500000 to 504500, so the 400 by 400 square of platform.csv, centred
    // on 502000, 6004000, lies well inside.
    std::ofstream(folder + "/perimeter.csv") << "500000,6000000\n504000,6000000\n504500,6004000\n504000,6008000\n"
                                                "500000,6008000\n";
    std::ofstream(folder + "/platform.csv") << "501800,6003800\n502200,6003800\n502200,6004200\n501800,6004200\n";
    Domain::ExdatParms& poly = p.geometry.polyfile_parms;
    poly.Type = 1;
    poly.Format = "xy";
    poly.Delimited = true;
    poly.DataFilePath = folder + "/perimeter.csv";
    PreplotPolygonParms exclusion;
    // Assigning through the base reference copies only the file settings and leaves the
    // exclusion's other fields alone. The copy includes the perimeter's path, so DataFilePath must
    // be replaced afterwards. Type belongs to the copied part and is a different field from type,
    // set next.
    static_cast<Domain::ExdatParms&>(exclusion) = poly;
    exclusion.type = 3;
    exclusion.DataFilePath = folder + "/platform.csv";
    p.geometry.excl_polyfile_parms.push_back(exclusion);
    {
        using namespace Domain::EPSG;
        // Both databases are held by the enclosing scope, because the importer gets bare pointers
        // to them. They are closed at its end, before the project is saved and later opened by the
        // window.
        std::unique_ptr<EPSG_DB> reference = EPSG_DB::openReferenceDB(referenceDBPath(App::defaultDatabasesDir()), "");
        std::unique_ptr<EPSG_DB> gpf = EPSG_DB::openWorkingDB(p.gpfPath(), "", false);
        Importer(reference.get(), gpf.get()).importEntity(32631, EntityType::CRS);
    }
    MarvolenProjectManager().save(p);
    return p;
}

// The main window on each page its setup frame shows but the first and
// the output page.
void setupPageShots(TMainForm& form, const ShotFunction& shot)
{
    Gui::TProjectSetupFrame* frame = form.setupFrame();
    for (int page = 0; page < Gui::TProjectSetupFrame::PageCount; ++page) {
        // The output page is skipped because the caller has already taken it under a name of its
        // own.
        if (page == Gui::TProjectSetupFrame::GeneralPage || page == Gui::TProjectSetupFrame::OutputFilesPage ||
            !frame->isPageShown(page))
            continue;
        frame->PageControl->setCurrentIndex(page);
        // The picture's name comes from the tab's text: a tab reading "Bin Grid" would give
        // main_window_bin_grid. Only spaces are replaced, and two tabs with the same text would
        // share one name.
        const QString tab = frame->PageControl->tabText(page).toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
        const std::string name = "main_window_" + tab.toStdString();
        shot(&form, name.c_str());
    }
}

}  // namespace

void mainWindowShots(const ShotFunction& shot, const QString& dataFolder)
{
    const std::string data = dataFolder.toStdString() + "/MainWindow";
    // This also creates the MainWindow folder itself, which the streams below and in
    // mainWindowProject need.
    QDir().mkpath(QString::fromStdString(data + "/config/ZELK/marvolen"));
    // A settings file of its own, so the program folder's is never touched.
    const std::string databases = App::defaultDatabasesDir();
    // The last argument replaces a value already set, and the change lasts for the rest of the
    // process. The databases folder was read before it, so that path does not depend on the new
    // value.
    setenv("XDG_CONFIG_HOME", (data + "/config").c_str(), 1);
    std::ofstream(data + "/config/ZELK/marvolen/marvolen.ini");
    MarvolenSettings settings;
    settings.databasesPath = databases;
    settings.MasterProjectsDir = data;
    settings.TemplatesDir = data + "/Templates";
    settings.updateCheckFrequency = 4;
    settings.PlotShowing = false;
    // The settings are written before the main window is built, so they are in the file by the
    // time it starts.
    App::Settings().write(settings);
    const MarvolenProject project = mainWindowProject(data);

    {
        // The run reaches the window on the UI thread, as in the program.
        Gui::QtUiDispatcher dispatcher;
        // Locals are destroyed in reverse order, so the form goes first, then this installation,
        // then the dispatcher it refers to. Keep the form declared last.
        Gui::ScopedUiDispatcher installed(dispatcher);
        TMainForm form;
        form.setStartupArguments({project.project_file_path});
        form.show();
        // The startup step is called directly instead of waiting for a timer, and it needs the
        // arguments set above.
        form.StartupTimerTimer();
        Domain::MultiCRSSelectionEPSGParms none;
        form.controller()->runPreplot(none, true);
        // While it runs: the marquee under the setup tabs, the status bar.
        shot(&form, "window_status_progress");
        QElapsedTimer timer;
        timer.start();
        // Events have to be processed while waiting, as the run reports to the window through this
        // thread; a plain sleep would hold those reports back. Each pass handles events for at
        // most 20 ms, and after 60 seconds the loop gives up and the pictures are taken of
        // whatever state was reached.
        while (form.controller()->isRunning() && timer.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        shot(&form, "main_window");
        // The widest page at the window's default size.
        form.setupFrame()->PageControl->setCurrentIndex(Gui::TProjectSetupFrame::OutputFilesPage);
        shot(&form, "main_window_output");
        if (everySetupPageShot())
            setupPageShots(form, shot);
        form.setupFrame()->PageControl->setCurrentIndex(Gui::TProjectSetupFrame::GeneralPage);
        // The edit-mode switch of a multi-user project, both faces.
        form.ProjectEditModeSelection->show();
        // The switch is shown by hand for these two pictures, which take only the buttons panel,
        // and is hidden again afterwards.
        form.setEditModeSwitch(false);
        shot(form.ButtonsPanel, "main_window_switch_read_only");
        form.setEditModeSwitch(true);
        shot(form.ButtonsPanel, "main_window_switch_read_write");
        form.ProjectEditModeSelection->hide();
        form.logWindow()->resize(900, 420);
        shot(form.logWindow(), "main_window_log");
        form.plotWindow()->resize(1000, 760);
        form.plotWindow()->show();
        form.plotWindow()->refreshPlot(true, false);
        shot(form.plotWindow(), "main_window_plot");
        // Text Report on a report as the run writes it (Windows-1252, CR LF).
        const std::string report = data + "/NorthSea3D_V1.txt";
        {
            // Binary mode keeps each CR LF as written. In the text, \xB0 is the degree sign in
            // Windows-1252; a hex escape swallows every hex digit after it, so the space before 09
            // and 00 must stay. The scope closes the file before it is opened for viewing.
            std::ofstream text(report, std::ios::binary);
            text << "MARVOLEN PREPLOT REPORT\r\n\r\nProject:            North Sea 3D\r\n"
                    "Projected CRS:      WGS 84 / UTM zone 31N (EPSG:32631)\r\n"
                    "Grid origin:        54\xB0 09' 40.21\" N  003\xB0 00' 00.00\" E\r\n\r\n"
                    " Line    FSP    LSP  Shots   Grid len  Grid az\r\n";
            for (int line = 1001; line < 1060; ++line)
                text << "  " << line << "   1001   1321    321     8000.0   0.000\xB0\r\n";
        }
        form.controller()->showTextFile("report file", report);
        TLogView* reportView = nullptr;
        // The call above hands back no window, so the viewer is looked up among the top-level
        // windows by its title, which must equal the report's path. If several match, the last one
        // found is used.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* view = qobject_cast<TLogView*>(w); view && view->windowTitle().toStdString() == report)
                reportView = view;
        // When no viewer is found, this picture is left out and the rest go on.
        if (reportView != nullptr) {
            shot(reportView, "text_report_window");
            delete reportView;
        }
        form.hide();
    }

    Gui::TSettingsForm options(nullptr, true, settings);
    shot(&options, "options");
    // The screen passes end here, so the picture with long paths belongs to the ordinary pass
    // only.
    if (everySetupPageShot())
        return;
    // Paths longer than their fields show from their start.
    MarvolenSettings deep = settings;
    // These paths are only displayed: nothing here creates them, and the copy leaves the settings
    // used above unchanged.
    const std::string archive = "/srv/surveys/north-sea/2027/contract-4411/planning/shared-projects/archive";
    deep.MasterProjectsDir = archive + "/Project";
    deep.TemplatesDir = archive + "/Templates";
    deep.databasesPath = archive + "/Databases";
    Gui::TSettingsForm longPaths(nullptr, true, deep);
    shot(&longPaths, "options_long_paths");
}
