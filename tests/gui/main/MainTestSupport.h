#pragma once

// Shared set-up of the main window tests: settings and data folders of
// their own (XDG_CONFIG_HOME, XDG_DATA_HOME) with the settings file there,
// scripted answers to message boxes and modal dialogs, a view that records
// its calls, a memory log, and 3D projects on WGS 84 / UTM 31N written as
// real project files with their EPSG file.

#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "crsservices/Importer.h"
#include "foundation/AppDefinitions.h"
#include "foundation/IniSettings.h"
#include "foundation/Logger.h"
#include "foundation/MemoryLogStream.h"
#include "gui/common/MessageDialogs.h"
#include "gui/common/ModalRunner.h"
#include "gui/main/MainFormController.h"
#include "gui/main/MainFormView.h"
#include "preplot/PreplotData.h"
#include "preplot/PreplotOutputFiles.h"
#include "project/MarvolenProjectManager.h"
#include "project/MarvolenSettings.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace MainTest {

// The databases folder with the tests' reference EPSG database.
inline const std::string& referenceFolder()
{
    static const std::string folder = TestSupport::referenceDatabasesFolder();
    return folder;
}

inline bool hasReferenceDB()
{
    std::error_code ec;
    return std::filesystem::is_regular_file(Domain::EPSG::referenceDBPath(referenceFolder()), ec);
}

class Env {
public:
    Env(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~Env()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    Env(const Env&) = delete;
    Env& operator=(const Env&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Message boxes answered from a queue (Yes when it is empty); every box
// recorded as "Title|text".
class Messages {
public:
    Messages()
    {
        previous_ = Gui::setMessagePresenter([this](const std::string& title, const std::string& text, Gui::MessageButtons) {
            shown.push_back(title + "|" + text);
            if (answers.empty())
                return Gui::MessageAnswer::Yes;
            const Gui::MessageAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    ~Messages() { Gui::setMessagePresenter(previous_); }
    Messages(const Messages&) = delete;
    Messages& operator=(const Messages&) = delete;

    bool contains(const std::string& text) const
    {
        for (const std::string& s : shown)
            if (s.find(text) != std::string::npos)
                return true;
        return false;
    }

    std::vector<std::string> shown;
    std::deque<Gui::MessageAnswer> answers;

private:
    Gui::MessagePresenter previous_;
};

// Modal dialogs handled by a function (rejected when none is set).
class Dialogs {
public:
    Dialogs()
    {
        previous_ = Gui::setModalRunner([this](QDialog& dialog) {
            ++count;
            return handle ? handle(dialog) : int(QDialog::Rejected);
        });
    }
    ~Dialogs() { Gui::setModalRunner(previous_); }
    Dialogs(const Dialogs&) = delete;
    Dialogs& operator=(const Dialogs&) = delete;

    std::function<int(QDialog&)> handle;
    int count = 0;

private:
    Gui::ModalRunner previous_;
};

class RecordingView : public Gui::MainFormView {
public:
    void projectLoaded() override { calls.push_back("projectLoaded"); }
    void geodeticsChanged() override { calls.push_back("geodeticsChanged"); }
    void processStarted() override { calls.push_back("processStarted"); }
    void processFinished() override { calls.push_back("processFinished"); }
    bool askProjectFileName(std::string& path) override
    {
        calls.push_back("askProjectFileName");
        if (fileName.empty())
            return false;
        path = fileName;
        return true;
    }
    void userChanged() override { calls.push_back("userChanged"); }
    bool hasUnsavedGeodeticEdits() override { return geodeticEdits; }
    void showPlotMessage(const std::string& text) override { calls.push_back("message " + text); }

    std::vector<std::string> calls;
    std::string fileName;
    bool geodeticEdits = false;
};

// A memory log without time stamps.
struct MemoryLogger {
    std::unique_ptr<Logger> make()
    {
        auto logger = std::make_unique<Logger>(false);
        sink = new MemoryLogStream();
        logger->addStream(sink);
        return logger;
    }
    std::vector<std::string> lines() const { return sink ? sink->lines() : std::vector<std::string>{}; }
    bool contains(const std::string& line) const
    {
        for (const std::string& l : lines())
            if (l == line)
                return true;
        return false;
    }
    MemoryLogStream* sink = nullptr;
};

// The settings and data folders of one test, with the settings file in
// the per-user folder so the program folder's is never touched.
class Isolation {
public:
    explicit Isolation(const std::function<void(MarvolenSettings&)>& adjust = {})
        : databases_(referenceFolder()), config_("XDG_CONFIG_HOME", folder.path("config")),
          data_("XDG_DATA_HOME", folder.path("data"))
    {
        std::filesystem::create_directories(folder.path("config") + "/ZELK/marvolen");
        folder.file("config/ZELK/marvolen/marvolen.ini");
        MarvolenSettings s;
        s.databasesPath = databases_;
        s.MasterProjectsDir = folder.path("projects");
        s.TemplatesDir = folder.path("templates");
        s.MultiuserDBDir = folder.path("multiuser");
        s.CurrentUser = "alice";
        s.updateCheckFrequency = 4;
        if (adjust)
            adjust(s);
        App::Settings().write(s);
    }
    std::string settingsPath() const { return App::settingsFilePath(); }
    MarvolenSettings stored() const { return App::Settings().read(); }

    TestSupport::TempFolder folder;

private:
    std::string databases_;
    Env config_;
    Env data_;
};

// A 3D project file on WGS 84 / UTM 31N with a 4 x 6 km perimeter and a
// platform exclusion, its EPSG file beside it; as an OBN project (type 2)
// with a 6 x 6 node file inside the perimeter instead of the exclusion.
inline MarvolenProject writeProject(const std::string& folder, const std::string& name, bool multiuser = false,
                                    int surveyType = 0)
{
    using namespace Domain::EPSG;
    std::filesystem::create_directories(folder);
    MarvolenProject project;
    project.project_file_path = folder + "/" + name + ".mvprj";
    project.multiuser = multiuser;
    project.general.survey_type = 0;
    project.geodetic.selected_crs_code = 32631;
    project.shot_points.first_num = 1001;
    project.shot_points.inc = 1;
    project.shot_points.ndp = 0;
    project.shot_points.distance_mode = 1;
    project.shot_points.interval = 25.0;
    project.vessel = VesselParms();
    project.vessel.sources = {{1, -25.0, 0.0}, {2, 25.0, 0.0}};
    project.vessel.streamers = {{1, 0, 0.0, 0.0}};
    project.bin_grid.bin_len = 6.25;
    project.bin_grid.j_offset = 1;
    project.line_name.numbering_mode = 3;
    project.output.root_file_name = name;
    std::ofstream(folder + "/perimeter.csv") << "500000,6000000\n504000,6000000\n504000,6006000\n500000,6006000\n";
    std::ofstream(folder + "/platform.csv") << "501800,6002800\n502200,6002800\n502200,6003200\n501800,6003200\n";
    Domain::ExdatParms& poly = project.geometry.polyfile_parms;
    poly.Type = 1;
    poly.Format = "xy";
    poly.Delimited = true;
    poly.DataFilePath = folder + "/perimeter.csv";
    PreplotPolygonParms exclusion;
    static_cast<Domain::ExdatParms&>(exclusion) = poly;
    exclusion.type = 3;
    exclusion.DataFilePath = folder + "/platform.csv";
    project.geometry.excl_polyfile_parms.push_back(exclusion);
    if (surveyType == 2) {
        project.general.survey_type = 2;
        project.bin_grid.bin_wid_calc_mode = 1;
        project.bin_grid.bin_wid = 12.5;
        std::ofstream nodes(folder + "/nodes.csv");
        for (int j = 0; j <= 5; ++j)
            for (int i = 0; i <= 5; ++i)
                nodes << 501000 + 200 * i << ',' << 6001000 + 200 * j << '\n';
        OBNReceiverFileParms row;
        static_cast<Domain::ExdatParms&>(row) = poly;
        row.DataFilePath = folder + "/nodes.csv";
        project.obn.receiver_file_parms.push_back(row);
        project.obn.max_rcvr_dist = 300.0;
        project.obn.offset_radius = 500.0;
        project.geometry.excl_polyfile_parms.clear();
    }
    installBuiltInRowsPopulator();
    {
        std::unique_ptr<EPSG_DB> reference = EPSG_DB::openReferenceDB(referenceDBPath(referenceFolder()), "");
        std::unique_ptr<EPSG_DB> gpf = EPSG_DB::openWorkingDB(project.gpfPath(), "", false);
        Importer importer(reference.get(), gpf.get());
        importer.importEntity(32631, EntityType::CRS);
    }
    MarvolenProjectManager().save(project);
    return project;
}

// A controller on a recording view with a memory log.
struct ControllerRig {
    ControllerRig() : controller(std::make_unique<Gui::MainFormController>(&view)) { controller->setLogger(log.make()); }
    RecordingView view;
    MemoryLogger log;
    std::unique_ptr<Gui::MainFormController> controller;
};

// An output driver that writes the text report only.
class ReportOnlyOutput : public Domain::PreplotOutputFiles {
public:
    explicit ReportOnlyOutput(Domain::PreplotData& data) : data_(data) {}
    void writeAll() override
    {
        std::filesystem::create_directories(std::filesystem::path(data_.project.outputPathPattern()).parent_path());
        std::ofstream(data_.project.outputPathPattern() + ".txt") << "report\n";
    }

private:
    Domain::PreplotData& data_;
};

struct ScopedOutputFactory {
    ScopedOutputFactory()
    {
        Domain::PreplotOutputFiles::setFactory(
            [](Domain::PreplotData& data, Logger*) { return std::make_unique<ReportOnlyOutput>(data); });
    }
    ~ScopedOutputFactory() { Domain::PreplotOutputFiles::setFactory({}); }
};

// Runs the event loop until the run has ended and its thread is freed.
inline bool waitForRunEnd(Gui::MainFormController& controller, int milliseconds = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while ((controller.isRunning() || controller.runningThread() != nullptr) && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The deferred delete of the finished thread.
    QCoreApplication::processEvents();
    return !controller.isRunning();
}

}  // namespace MainTest
