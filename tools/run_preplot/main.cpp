// marvolen_run_preplot PROJECT.mvprj [DATABASES_FOLDER]
//
// Runs the preplot job of the project's current version without a window:
// computes the lines, stores them in the project database and writes the
// output files the project's Output section selects into the version's
// output folder (the preplot report and the PDF map when built with the
// user interface). The log goes to standard output, errors to standard error.
// The secondary-CRS pass needs the operation chosen in the main window and
// is not run here.
// Exit code 0 when the run finished without errors, 1 otherwise, 2 for a
// project that cannot be opened.

#include "foundation/AppDefinitions.h"
#include "foundation/LogStream.h"
#include "foundation/Logger.h"
#include "output/PreplotOutputDriver.h"
#include "preplot/PreplotThreadProcess.h"
#include "project/MarvolenProject.h"
#include "project/MarvolenProjectManager.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#ifdef MARVOLEN_RUN_REPORTS
#include "gui/reports/InstallReportWriters.h"

#include <QGuiApplication>
#endif

namespace {

class ConsoleLogStream : public LogStream {
public:
    void writeLine(const std::string& text) override { std::cout << text << '\n'; }
    void clear() override {}
    void updateLine(const std::string&, int, int, bool) override {}
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: marvolen_run_preplot PROJECT.mvprj [DATABASES_FOLDER]\n";
        return 2;
    }
#ifdef MARVOLEN_RUN_REPORTS
    // The reports and the PDF map draw with Qt; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's notices (a missing runtime folder and the like) are no errors of
    // the run: standard error carries the run's errors only.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::cerr << text.toStdString() << '\n';
    });
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
#endif
    // Folders are derived from the project path: make it absolute.
    std::error_code ec;
    const std::string path = std::filesystem::absolute(argv[1], ec).string();
    MarvolenProject project;
    MarvolenProjectManager manager;
    if (ec || !manager.open(path, project)) {
        std::cerr << "Cannot open project: " << argv[1] << '\n';
        return 2;
    }
    project.geodetic.second_crs_active = false;
    Logger logger(false);
    logger.addStream(std::make_unique<ConsoleLogStream>());
    Domain::installPreplotOutputDriver();
#ifdef MARVOLEN_RUN_REPORTS
    Gui::installReportWriters();
#endif

    Domain::PreplotThreadProcessParms parms;
    parms.projectFilePath = project.project_file_path;
    parms.databasePath = project.databasePath();
    parms.writeOutputFiles = true;
    parms.logger = &logger;
    if (argc == 3)
        parms.dataFolder = argv[2];
    Domain::PreplotThreadProcess job(project, parms, nullptr);
    bool ok = !job.hasErrors();
    if (ok) {
        job.start();
        while (!job.isFinished())
            job.step();
        job.finish();
    }
    const std::string errors = job.errorsText();
    if (!errors.empty()) {
        std::cerr << errors;
        ok = false;
    }
    return ok ? 0 : 1;
}
