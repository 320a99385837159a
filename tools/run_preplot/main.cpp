// marvolen_run_preplot [-h|--help] PROJECT.mvprj [DATABASES_FOLDER]
//
// Runs the preplot job of the project's current version without a window,
// as the program's Run does: computes the lines, stores them in the project
// database and writes the output files the project's Output section selects
// into the version's output folder (the preplot report and the PDF map when
// built with the user interface). The secondary-CRS pass needs the
// operation chosen in the main window and is not run here.
//
// Progress goes to standard output, one line per stage with its final count
// ("Sail line 98"; on a terminal the count runs), then a summary line.
// Errors and warnings go to standard error. A project file that is missing
// or damaged is refused before anything is written.

#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "foundation/AppDefinitions.h"
#include "foundation/LogStream.h"
#include "foundation/Logger.h"
#include "graphics/GraphicsFileReaders.h"
#include "output/PreplotOutputDriver.h"
#include "preplot/PreplotProcess.h"
#include "preplot/PreplotThreadProcess.h"
#include "project/MarvolenProject.h"
#include "project/MarvolenProjectChecker.h"
#include "project/MarvolenProjectManager.h"
#include "project/MarvolenSettings.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#ifdef MARVOLEN_RUN_REPORTS
#include "gui/reports/InstallReportWriters.h"

#include <QGuiApplication>
#endif

namespace fs = std::filesystem;

namespace {

constexpr int EXIT_RUN_FAILED = 1;
constexpr int EXIT_NOT_STARTED = 2;

void printUsage(std::ostream& out)
{
    out << "Usage: marvolen_run_preplot PROJECT.mvprj [DATABASES_FOLDER]\n"
           "\n"
           "Runs the preplot of the project's current version without a window: computes\n"
           "the lines, stores them in the project database and writes the output files the\n"
           "project selects into the version's output folder. The secondary CRS is not\n"
           "processed: its pass needs the operation chosen in the main window.\n"
           "\n"
           "  PROJECT.mvprj     the project file; a missing or damaged one is refused\n"
           "                    and nothing is written\n"
           "  DATABASES_FOLDER  the folder of the EPSG databases (default: "
        << App::defaultDatabasesDir()
        << ")\n"
           "  -h, --help        print this help and exit\n"
           "\n"
           "Progress and a closing summary go to standard output, errors and warnings to\n"
           "standard error.\n"
           "Exit status: 0 finished without errors or warnings; 1 the run failed or has\n"
           "warnings; 2 bad arguments, or a project that cannot be opened.\n";
}

int usageError(const std::string& text)
{
    if (!text.empty())
        std::cerr << "marvolen_run_preplot: " << text << "\n";
    printUsage(std::cerr);
    return EXIT_NOT_STARTED;
}

// The log on standard output, shown as the program's log window shows it: a
// progress line replaces the line before it by the log's rule, so a stage's
// title ("Line") gives way to its count ("Line 98"). On a terminal the line
// is rewritten in place; on a pipe or a file a stage's count is printed
// once a second while it runs and once when nothing can replace it any
// more. Every line is flushed as it is printed.
class ConsoleLogStream : public LogStream {
public:
    ConsoleLogStream() : terminal_(::isatty(STDOUT_FILENO) == 1) {}
    ~ConsoleLogStream() override { finishLine(); }

    void writeLine(const std::string& text) override { hold(text); }
    void clear() override {}
    void updateLine(const std::string& text, int matchLength, int prefixLength, bool) override
    {
        if (holding_ && progressLineReplaces(held_, text, matchLength, prefixLength)) {
            held_ = text;
            printed_ = false;
            if (terminal_) {
                std::cout << '\r' << text << "\x1b[K" << std::flush;
            } else if (const auto now = std::chrono::steady_clock::now(); now - lastPrinted_ >= PROGRESS_EVERY) {
                std::cout << text << std::endl;
                lastPrinted_ = now;
                printed_ = true;
            }
        } else {
            hold(text);
        }
    }
    void finishLine()
    {
        if (!holding_)
            return;
        if (terminal_)
            std::cout << std::endl;
        else if (!printed_)
            std::cout << held_ << std::endl;
        holding_ = false;
    }

private:
    static constexpr std::chrono::seconds PROGRESS_EVERY{1};

    void hold(const std::string& text)
    {
        finishLine();
        held_ = text;
        holding_ = true;
        printed_ = false;
        lastPrinted_ = std::chrono::steady_clock::now();
        if (terminal_)
            std::cout << text << std::flush;
    }

    bool terminal_;
    bool holding_ = false;
    bool printed_ = false;  // the held line is out already
    std::chrono::steady_clock::time_point lastPrinted_;
    std::string held_;
};

using FileStamps = std::map<std::string, fs::file_time_type>;

// The files of a folder with their times, to tell what a run wrote.
FileStamps fileStamps(const std::string& folder)
{
    FileStamps stamps;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code statError;
        if (it->is_regular_file(statError))
            stamps[it->path().string()] = it->last_write_time(statError);
    }
    return stamps;
}

std::size_t writtenSince(const FileStamps& before, const FileStamps& after)
{
    std::size_t count = 0;
    for (const auto& [path, stamp] : after) {
        const auto it = before.find(path);
        if (it == before.end() || it->second != stamp)
            ++count;
    }
    return count;
}

std::string summary(const Domain::PreplotStoredCounts& stored, std::size_t files)
{
    std::string text = "Finished: " + std::to_string(stored.sailLines) + " sail lines, ";
    if (stored.cmpLines > 0)
        text += std::to_string(stored.cmpLines) + " CMP lines, ";
    if (stored.receiverLines > 0)
        text += std::to_string(stored.receiverLines) + " receiver lines, ";
    return text + std::to_string(stored.shots) + " shots, " + std::to_string(files) + " files written";
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!optionsEnded && (arg == "-h" || arg == "--help")) {
            printUsage(std::cout);
            return 0;
        }
        if (!optionsEnded && arg == "--")
            optionsEnded = true;
        else if (!optionsEnded && arg.size() > 1 && arg[0] == '-')
            return usageError("unknown option " + arg);
        else
            operands.push_back(arg);
    }
    if (operands.empty() || operands.size() > 2)
        return usageError(operands.empty() ? "no project file given" : "too many arguments");

    // Folders are derived from the project path: make it absolute.
    std::error_code ec;
    const std::string path = fs::absolute(operands[0], ec).lexically_normal().string();
    MarvolenProject project;
    std::string error;
    if (ec || !MarvolenProjectManager().openExisting(path, project, error)) {
        std::cerr << (error.empty() ? "Cannot open the project file \"" + operands[0] + "\"" : error) << '\n';
        return EXIT_NOT_STARTED;
    }
    // The program makes the EPSG file of a new project; a run needs the
    // project's own.
    if (!fs::exists(project.gpfPath(), ec)) {
        std::cerr << "Cannot run the project \"" << path << "\": its EPSG file \"" << project.gpfPath()
                  << "\" does not exist\n";
        return EXIT_NOT_STARTED;
    }
    // Values the setup fields refuse, which another program or a hand edit
    // wrote: the run would carry them into every file.
    if (const std::vector<std::string> refusals = App::typedValueRefusals(project); !refusals.empty()) {
        std::cerr << "Cannot run the project \"" << path << "\":\n";
        for (const std::string& refusal : refusals)
            std::cerr << refusal << '\n';
        return EXIT_NOT_STARTED;
    }
    project.geodetic.second_crs_active = false;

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
    // What the program installs at start-up.
    Domain::EPSG::installBuiltInRowsPopulator();
    App::installGraphicsReaders();
    Domain::installPreplotOutputDriver();
#ifdef MARVOLEN_RUN_REPORTS
    Gui::installReportWriters();
#endif

    Logger logger(false);
    auto console = std::make_unique<ConsoleLogStream>();
    ConsoleLogStream* out = console.get();
    logger.addStream(std::move(console));

    Domain::PreplotThreadProcessParms parms;
    parms.projectFilePath = project.project_file_path;
    parms.databasePath = project.databasePath();
    parms.writeOutputFiles = true;
    parms.logger = &logger;
    // Above the settings' limits a run is refused here: no one to ask.
    parms.limits = App::Settings().readRunLimits();
    if (operands.size() == 2)
        parms.dataFolder = operands[1];
    const std::string outputFolder = fs::path(project.outputPathPattern()).parent_path().string();
    const FileStamps before = fileStamps(outputFolder);

    Domain::PreplotThreadProcess job(project, parms, nullptr);
    const bool started = !job.hasErrors();
    if (started) {
        job.start();
        while (!job.isFinished())
            job.step();
        job.finish();
    }
    out->finishLine();
    const std::string errors = job.errorsText();
    const std::string warnings = job.warningsText();
    std::cerr << errors << warnings;
    if (started && job.primaryProcess() != nullptr)
        std::cout << summary(job.primaryProcess()->storedCounts(), writtenSince(before, fileStamps(outputFolder)))
                  << std::endl;
    return errors.empty() && warnings.empty() ? 0 : EXIT_RUN_FAILED;
}
