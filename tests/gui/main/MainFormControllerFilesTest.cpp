// The controller's folders, reports, input files and imports.

#include "MainTestSupport.h"

#include "foundation/DocumentOpener.h"
#include "gui/common/LogView.h"
#include "gui/main/ImportP6Options.h"
#include "commondata/CommonModuleData.h"
#include "geodesy/moduledata/MultiCRSSelectionEPSGParms.h"
#include "foundation/PathUtils.h"
#include "projectdb/CoordsFiles.h"

#include <QApplication>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;
using MainTest::ControllerRig;
using MainTest::Isolation;
using MainTest::Messages;

class RecordingOpener : public Utils::DocumentOpener {
public:
    bool open(const std::string& target, const std::string&) override
    {
        opened.push_back(target);
        return true;
    }
    std::vector<std::string> opened;
};

// The viewer windows opened since the test began, closed and deleted.
std::vector<TLogView*> openViewers()
{
    std::vector<TLogView*> views;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<TLogView*>(w); v && v->isVisible())
            views.push_back(v);
    return views;
}

void closeViewers()
{
    for (TLogView* v : openViewers())
        delete v;
}

class ControllerFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!MainTest::hasReferenceDB())
            GTEST_SKIP() << "no reference EPSG database";
        iso = std::make_unique<Isolation>();
        project = MainTest::writeProject(iso->folder.path("projects"), "Files");
        opener = std::make_shared<RecordingOpener>();
        Utils::setDocumentOpener(opener);
        rig = std::make_unique<ControllerRig>();
        ASSERT_TRUE(rig->controller->openProject(project.project_file_path));
    }
    void TearDown() override
    {
        Utils::setDocumentOpener(nullptr);
        closeViewers();
    }
    Gui::MainFormController& c() { return *rig->controller; }

    std::unique_ptr<Isolation> iso;
    MarvolenProject project;
    Messages messages;
    std::shared_ptr<RecordingOpener> opener;
    std::unique_ptr<ControllerRig> rig;
};

TEST_F(ControllerFilesTest, FoldersAndReports)
{
    c().openProjectFolder();
    c().openInputFolder();
    c().openReportsFolder();
    // No version folder yet: the output folder itself.
    ASSERT_FALSE(fs::exists(project.versionOutputFolder()));
    c().openOutputFolder();
    fs::create_directories(project.versionOutputFolder());
    c().openOutputFolder();
    EXPECT_EQ(opener->opened, (std::vector<std::string>{project.folder(), project.inputFolder(),
                                                        project.reportsFolder(), project.outputFolder(),
                                                        project.versionOutputFolder()}));

    const std::string pdf = project.outputPathPattern() + ".pdf";
    const std::string txt = project.outputPathPattern() + ".txt";
    c().openPdfReport();
    c().openTextReport();
    EXPECT_EQ(messages.shown, (std::vector<std::string>{"Error|Unable to find report file: " + pdf,
                                                        "Error|Unable to find report file: \n\n" + txt}));
    EXPECT_TRUE(openViewers().empty());
    std::ofstream(pdf) << "%PDF";
    // A report as the run writes it: Windows-1252, CR LF.
    std::ofstream(txt, std::ios::binary) << "Preplot report\r\nLatitude:  54\xB0 10' 12.34\" N\r\n";
    messages.shown.clear();
    c().openPdfReport();
    EXPECT_EQ(opener->opened.back(), pdf);
    c().openTextReport();
    EXPECT_TRUE(messages.shown.empty());
    const std::vector<TLogView*> views = openViewers();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->windowTitle().toStdString(), txt);
    EXPECT_EQ(views[0]->size(), QSize(1000, 600));
    EXPECT_EQ(views[0]->mainLog()->toPlainText(),
              QString::fromUtf8("Preplot report\nLatitude:  54\u00B0 10' 12.34\" N"));
    EXPECT_FALSE(views[0]->mainLog()->document()->isModified());
}

// A desktop with nothing that opens folders, and a folder not made yet:
// both are told, with the folder's path.
TEST_F(ControllerFilesTest, FoldersThatDoNotOpenAreToldWithTheirPath)
{
    struct NoHandler : Utils::DocumentOpener {
        bool open(const std::string&, const std::string&) override { return false; }
    };
    Utils::setDocumentOpener(std::make_shared<NoHandler>());
    fs::create_directories(project.outputFolder());
    c().openOutputFolder();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "Warning|Unable to open the output folder:\n\n" + project.outputFolder() +
                                     "\n\nNo program is set up on this desktop to open folders.");
    // The PDF report on a desktop without a PDF viewer.
    const std::string pdf = project.outputPathPattern() + ".pdf";
    fs::create_directories(fs::path(pdf).parent_path());
    std::ofstream(pdf) << "%PDF";
    messages.shown.clear();
    c().openPdfReport();
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Warning|Unable to open the PDF report:\n\n" + pdf +
                                                       "\n\nNo program is set up on this desktop to open PDF files."});

    messages.shown.clear();
    Utils::setDocumentOpener(opener);
    fs::remove_all(project.reportsFolder());
    c().openReportsFolder();
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Warning|The reports folder does not exist:\n\n" +
                                                       project.reportsFolder()});
    EXPECT_TRUE(opener->opened.empty());
}

TEST_F(ControllerFilesTest, GraphicsInputFileIsEditedAsACSVCopy)
{
    // The perimeter as if it came from a shapefile (the stored polygon is
    // what gets written).
    const std::string shapefile = project.folder() + "/survey.shp";
    c().project().geometry.polyfile_parms.DataFilePath = shapefile;
    messages.answers = {Gui::MessageAnswer::No};
    c().editInputFile();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "Information|Cannot edit graphics file formats\n\nSave file as CSV?");
    EXPECT_TRUE(openViewers().empty());

    // The save dialog cancelled: the project still names the shapefile.
    messages.shown.clear();
    messages.answers = {Gui::MessageAnswer::Yes};
    const Domain::ExdatParms before = c().project().geometry.polyfile_parms;
    c().editInputFile();
    EXPECT_EQ(c().project().geometry.polyfile_parms, before);
    EXPECT_TRUE(openViewers().empty());

    messages.shown.clear();
    messages.answers = {Gui::MessageAnswer::Yes};
    // The name the save dialog proposes (".csv"), as the user keeps it.
    const std::string target = project.folder() + "/survey.csv";
    rig->view.fileName = target;
    c().editInputFile();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].rfind("Warning|The file:\n\n " + shapefile, 0), 0u) << messages.shown[1];
    EXPECT_EQ(rig->view.calls.back(), "askProjectFileName");
    // The polygon was written to the chosen file, and the viewer opened on
    // that file.
    // It reads back as the perimeter written, "name,x,y" with the names
    // empty.
    const std::string written = TestSupport::bytesOf(target);
    EXPECT_EQ(written.rfind(",500000", 0), 0u) << written;
    EXPECT_EQ(c().project().geometry.polyfile_parms.DataFilePath, target);
    EXPECT_EQ(c().project().geometry.polyfile_parms.Format, "nxy");
    PolyNodeVec back;
    Domain::CoordsFiles reader(nullptr);
    ASSERT_TRUE(reader.readPolygonFile(c().project().geometry.polyfile_parms, back)) << reader.errorsText();
    const PolyNodeVec& nodes = c().model()->surveyPolygon.nodes;
    ASSERT_EQ(back.size(), nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_NEAR(back[i].x, nodes[i].x, 1e-6);
        EXPECT_NEAR(back[i].y, nodes[i].y, 1e-6);
    }
    std::vector<TLogView*> views = openViewers();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->filePath(), target);
    EXPECT_NE(views[0]->mainLog()->toPlainText().toStdString().find("500000"), std::string::npos);
    closeViewers();

    // OBN: a copy under another name; the project keeps the shapefile.
    c().project().general.survey_type = 2;
    c().project().obn.source_polygon_mode = 1;
    c().project().obn.source_poly_file_parms = c().project().geometry.polyfile_parms;
    c().project().obn.source_poly_file_parms.DataFilePath = shapefile;
    const std::string copy = project.folder() + "/source_copy.csv";
    rig->view.fileName = copy;
    messages.answers = {Gui::MessageAnswer::Yes};
    c().editInputFile();
    EXPECT_EQ(c().project().obn.source_poly_file_parms.DataFilePath, shapefile);
    views = openViewers();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->filePath(), copy);
    EXPECT_NE(TestSupport::bytesOf(copy).find("500000"), std::string::npos);
}

// A CSV input file is text: the viewer opens it as it is, with no question,
// no copy, and the project keeps naming it.
TEST_F(ControllerFilesTest, ACSVInputFileOpensInTheViewerAsItIs)
{
    const Domain::ExdatParms before = c().project().geometry.polyfile_parms;
    ASSERT_EQ(Utils::extensionWithoutDot(before.DataFilePath), "csv");
    const std::string text = TestSupport::bytesOf(before.DataFilePath);
    const auto filesBefore = std::distance(fs::directory_iterator(project.folder()), fs::directory_iterator());
    c().editInputFile();
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
    EXPECT_NE(rig->view.calls.empty() ? "" : rig->view.calls.back(), "askProjectFileName");
    const std::vector<TLogView*> views = openViewers();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->filePath(), before.DataFilePath);
    EXPECT_EQ(c().project().geometry.polyfile_parms, before);
    EXPECT_EQ(TestSupport::bytesOf(before.DataFilePath), text);
    EXPECT_EQ(std::distance(fs::directory_iterator(project.folder()), fs::directory_iterator()), filesBefore);
}

// The perimeter edited and saved in place: the project reads the file
// again and needs a run; a save that does not read keeps the perimeter it
// had and says why; a copy under another name changes nothing.
TEST_F(ControllerFilesTest, SavingTheEditedInputFileMakesTheProjectReadIt)
{
    const std::string path = c().project().geometry.polyfile_parms.DataFilePath;
    MainTest::ScopedOutputFactory output;
    const Domain::MultiCRSSelectionEPSGParms noSecondCRS;
    c().runPreplot(noSecondCRS, false);
    ASSERT_TRUE(MainTest::waitForRunEnd(c()));
    ASSERT_TRUE(c().isUpToDate());
    ASSERT_DOUBLE_EQ(c().model()->surveyPolygon.nodes.at(1).x, 504000.0);
    c().editInputFile();
    std::vector<TLogView*> views = openViewers();
    ASSERT_EQ(views.size(), 1u);
    TLogView& editor = *views[0];
    editor.mainLog()->setPlainText(
        QStringLiteral("500000,6000000\n504100,6000000\n504000,6006000\n500000,6006000"));
    ASSERT_TRUE(editor.save());
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
    EXPECT_NE(TestSupport::bytesOf(path).find("504100"), std::string::npos);
    EXPECT_DOUBLE_EQ(c().model()->surveyPolygon.nodes.at(1).x, 504100.0);
    EXPECT_FALSE(c().isUpToDate());
    EXPECT_EQ(rig->view.calls.back(), "projectLoaded");
    // The next run takes the edited perimeter.
    c().runPreplot(noSecondCRS, false);
    ASSERT_TRUE(MainTest::waitForRunEnd(c()));
    EXPECT_TRUE(c().isUpToDate());
    EXPECT_DOUBLE_EQ(c().model()->surveyPolygon.nodes.at(1).x, 504100.0);

    // A value that does not read: told, the perimeter read before is kept.
    editor.mainLog()->setPlainText(
        QStringLiteral("500000,6000000\n504200,60x0000\n504000,6006000\n500000,6006000"));
    ASSERT_TRUE(editor.save());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].rfind("Warning|The file was saved but does not read:\n\n" + path, 0), 0u)
        << messages.shown[0];
    EXPECT_NE(messages.shown[0].find("line 2"), std::string::npos) << messages.shown[0];
    EXPECT_NE(messages.shown[0].find("60x0000"), std::string::npos) << messages.shown[0];
    EXPECT_DOUBLE_EQ(c().model()->surveyPolygon.nodes.at(1).x, 504100.0);

    // Saved under another name: the project's file and data stay.
    messages.shown.clear();
    editor.setFileName(project.inputFolder() + "/other.csv");
    editor.mainLog()->setPlainText(
        QStringLiteral("500000,6000000\n504300,6000000\n504000,6006000\n500000,6006000"));
    ASSERT_TRUE(editor.save());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(c().project().geometry.polyfile_parms.DataFilePath, path);
    EXPECT_DOUBLE_EQ(c().model()->surveyPolygon.nodes.at(1).x, 504100.0);
}

// An OBN source perimeter read from a CSV file: saved in place, the next
// load reads it again instead of the stored copy.
TEST_F(ControllerFilesTest, SavingTheOBNSourcePerimeterFileMakesTheProjectReadIt)
{
    MarvolenProject obn = MainTest::writeProject(iso->folder.path("obn"), "Nodes", false, 2);
    const std::string source = obn.folder() + "/source.csv";
    std::ofstream(source) << "500500,6000500\n503500,6000500\n503500,6005500\n500500,6005500\n";
    obn.obn.source_polygon_mode = 1;
    obn.obn.source_poly_file_parms = obn.geometry.polyfile_parms;
    obn.obn.source_poly_file_parms.DataFilePath = source;
    ASSERT_TRUE(MarvolenProjectManager().save(obn));
    ASSERT_TRUE(c().openProject(obn.project_file_path));
    ASSERT_DOUBLE_EQ(c().model()->surveyPolygon.nodes.at(1).x, 503500.0);
    c().editInputFile();
    const std::vector<TLogView*> views = openViewers();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->filePath(), source);
    views[0]->mainLog()->setPlainText(
        QStringLiteral("500500,6000500\n503700,6000500\n503500,6005500\n500500,6005500"));
    ASSERT_TRUE(views[0]->save());
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
    EXPECT_DOUBLE_EQ(c().model()->surveyPolygon.nodes.at(1).x, 503700.0);
}

// Nothing to edit is said, not passed over in silence.
TEST_F(ControllerFilesTest, EditFileSaysWhenThereIsNoFileToEdit)
{
    c().project().general.survey_type = 2;
    c().project().obn.source_polygon_mode = 0;
    c().editInputFile();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].rfind("Information|The source perimeter of this survey is computed", 0), 0u)
        << messages.shown[0];
    c().project().obn.source_polygon_mode = 1;
    c().project().obn.source_poly_file_parms.DataFilePath.clear();
    c().editInputFile();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1], "Information|The project has no source perimeter file to edit.");
    EXPECT_TRUE(openViewers().empty());
}

TEST_F(ControllerFilesTest, CurvedSurveysHaveNoInputFile)
{
    c().project().general.survey_type = 4;
    c().editInputFile();
    EXPECT_FALSE(c().writeInputFile());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(openViewers().empty());
    EXPECT_TRUE(rig->view.calls.back() != "askProjectFileName");
}

TEST_F(ControllerFilesTest, SavingAnEditedPerimeterWritesTheChosenFile)
{
    Domain::CommonModuleData& model = *c().model();
    model.surveyPolygon.nodes[1].x += 100.0;
    model.surveyPolygon.adjusted_nodes = model.surveyPolygon.nodes;
    ASSERT_TRUE(model.polygonsChanged());
    // Cancelled: nothing written, the path kept.
    c().saveInputFile();
    EXPECT_EQ(c().project().geometry.polyfile_parms.DataFilePath, project.folder() + "/perimeter.csv");
    const std::string target = project.inputFolder() + "/perimeter_edited.csv";
    rig->view.fileName = target;
    c().saveInputFile();
    EXPECT_EQ(c().project().geometry.polyfile_parms.DataFilePath, target);
    EXPECT_NE(TestSupport::bytesOf(target).find("504100"), std::string::npos);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
}

// The P6 and Kestine imports through their interfaces, with fakes.
TEST_F(ControllerFilesTest, P6ImportTakesTheChosenGroups)
{
    const Domain::BinGridDefinition before = c().model()->binGridDefinition();
    const std::size_t logBefore = rig->log.lines().size();
    std::vector<int> offered;
    auto fake = [&](bool binGrid, bool extents) {
        return [&, binGrid, extents](Gui::ImportP6Options& options, const std::string& path) {
            offered.push_back(options.currentBinGrid.methodCode);
            EXPECT_EQ(path, "survey.p6");
            EXPECT_FALSE(options.showPerimeters);
            options.hasBinGrid = options.hasExtents = true;
            options.importBinGrid = binGrid;
            options.importExtents = extents;
            options.importedBinGrid = options.currentBinGrid;
            options.importedBinGrid.bearingJ = 30.0;
            options.importedBinGrid.binWidthI = 25.0;
            options.importedBinGrid.maxI = 321.0;
            options.importedBinGrid.maxJ = 654.0;
            return true;
        };
    };
    c().setP6ImportRunner(fake(false, true));
    c().importP6File("survey.p6");
    MarvolenProject& p = c().project();
    EXPECT_EQ(p.bin_grid.extent_mode, 1);
    EXPECT_EQ(p.bin_grid.i_max, 321.0);
    EXPECT_EQ(p.bin_grid.j_max, 654.0);
    EXPECT_EQ(p.bin_grid.definition_source, 0);
    EXPECT_EQ(p.geometry.line_direction, 0.0);

    p.bin_grid.method = 1;
    c().setP6ImportRunner(fake(true, false));
    c().importP6File("survey.p6");
    EXPECT_EQ(p.bin_grid.definition_source, 1);
    EXPECT_EQ(p.bin_grid.bin_wid_calc_mode, 1);
    EXPECT_EQ(p.geometry.line_direction, 30.0);
    EXPECT_EQ(offered, (std::vector<int>{9666, 1049}));
    EXPECT_NE(c().model()->binGridDefinition().bearingJ, before.bearingJ);
    // The imports log nothing of their own.
    EXPECT_EQ(rig->log.lines().size(), logBefore);

    // Cancelled: nothing changes.
    const MarvolenProject kept = p;
    const std::size_t logged = rig->log.lines().size();
    c().setP6ImportRunner([](Gui::ImportP6Options&, const std::string&) { return false; });
    c().importP6File("survey.p6");
    EXPECT_TRUE(c().project() == kept);
    EXPECT_EQ(rig->log.lines().size(), logged);
}

// The dialog's "Current Value" column shows the model's bin grid, what the
// project's settings make now, not an older one a run stored.
TEST_F(ControllerFilesTest, P6ImportOffersTheModelsBinGrid)
{
    Domain::CommonModuleData& model = *c().model();
    Domain::BinGridDefinition stored = model.binGridDefinition();
    stored.originEasting -= 2250.0;
    stored.originNorthing -= 4006.25;
    model.saveBinGridEntities(stored);
    ASSERT_NE(model.binGridOperation, nullptr);
    ASSERT_NE(model.binGridDefinition().originEasting, stored.originEasting);

    Gui::ImportP6Options offered;
    c().setP6ImportRunner([&](Gui::ImportP6Options& options, const std::string&) {
        offered = options;
        return false;
    });
    c().importP6File("survey.p6");
    EXPECT_DOUBLE_EQ(offered.currentBinGrid.originEasting, model.binGridDefinition().originEasting);
    EXPECT_DOUBLE_EQ(offered.currentBinGrid.originNorthing, model.binGridDefinition().originNorthing);
    EXPECT_NE(offered.currentBinGrid.originNorthing, stored.originNorthing);
}

class FakeKestine : public Gui::KestineProjectImporter {
public:
    explicit FakeKestine(bool ok, bool databaseError = false) : ok_(ok), databaseError_(databaseError) {}
    bool importProject(MarvolenProject& project, const std::string&) override
    {
        if (ok_)
            project.shot_points.interval = 37.5;
        if (databaseError_)
            throw std::runtime_error("Unable to copy");
        return ok_;
    }

private:
    bool ok_;
    bool databaseError_;
};

TEST_F(ControllerFilesTest, KestineImportReportsItsOutcome)
{
    c().setKestineImporter(std::make_unique<FakeKestine>(false));
    c().importKestineProject("/data/old.ppf");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "Warning|Unable to import the Kestine Preplot project file:\n\n/data/old.ppf\n\nPlease "
                                 "check the file path and permissions.");
    messages.shown.clear();
    c().setKestineImporter(std::make_unique<FakeKestine>(true));
    c().importKestineProject("/data/old.ppf");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].rfind("Information|The Kestine Preplot project file was successfully imported:", 0),
              0u);
    EXPECT_EQ(c().project().shot_points.interval, 37.5);
    EXPECT_EQ(rig->log.lines().back(), "Project opened.");

    // A database error after the versions were stored: the project is
    // shown, and the error goes on to the application's handler.
    messages.shown.clear();
    const std::size_t logged = rig->log.lines().size();
    c().setKestineImporter(std::make_unique<FakeKestine>(true, true));
    EXPECT_THROW(c().importKestineProject("/data/old.ppf"), std::runtime_error);
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_GT(rig->log.lines().size(), logged);
    EXPECT_EQ(rig->log.lines().back(), "Project opened.");
}

}  // namespace
