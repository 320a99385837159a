/*
 * Runs the Kestine and P6 imports through the main form, its controller or the import dialog, with
 * a handler in place of the user. Where a test expects dialogs, the function in dialogs.handle
 * gets the dialog, fills or reads it and returns the accept or reject code. Message boxes are
 * gathered in messages.shown as kind, bar and text, so a test can compare the wording whole. The
 * P6 importer is installed through free functions in Domain and not through the form, so the tests
 * that install it also clear it.
 */
#include "gui/main/MainForm.h"

#include "MainTestSupport.h"

#include "gui/main/KestineImportAdapter.h"
#include "gui/main/ImportP6Form.h"
#include "gui/main/MainFormController.h"
#include "import/p6/P6Importer.h"
#include "commondata/CommonModuleData.h"
#include "support/TestPaths.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

// The two Tools imports run from the menu with scripted dialogs.
namespace MainFormImportsTest {

// Answers the new-project dialog with a name and folder and the file
// dialog with the file.
std::function<int(QDialog&)> answer(const std::string& name, const std::string& folder, const std::string& file,
                                    std::vector<std::string>& titles)
{
    // The three strings are captured by copy, so the handler stays valid after this function has
    // returned. The titles are captured by reference: the caller's vector must outlive the
    // handler.
    return [=, &titles](QDialog& dialog) {
        titles.push_back(dialog.windowTitle().toStdString());
        // The file dialog is told apart by its type before any line edits are counted, as a file
        // dialog may have line edits of its own.
        if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
            files->selectFile(QString::fromStdString(file));
            return int(QDialog::Accepted);
        }
        const QList<QLineEdit*> edits = dialog.findChildren<QLineEdit*>();
        // Guards the two index accesses below. A dialog with fewer than two edits is cancelled,
        // and its title is already recorded for the test to compare.
        if (edits.size() < 2)
            return int(QDialog::Rejected);
        // Relies on the order in which findChildren returns the edits: name first, folder second.
        // Reordering the edits in the dialog would swap the two values.
        edits[0]->setText(QString::fromStdString(name));
        edits[1]->setText(QString::fromStdString(folder));
        return int(QDialog::Accepted);
    };
}

TEST(MainFormImports, KestineProjectOpensAtItsVersion)
{
    if (!MainTest::hasReferenceDB())
        GTEST_SKIP() << "no reference EPSG database";
    MainTest::Isolation iso;
    MainTest::Messages messages;
    MainTest::Dialogs dialogs;
    std::filesystem::create_directories(iso.folder.path("kestine"));
    const std::string ppf = iso.folder.path("kestine/survey.ppf");
    // The target folder has to exist by now, since copy_file does not create it. Working on a copy
    // keeps the import away from the shared test data.
    std::filesystem::copy_file(TestSupport::testDataDir() + "/kestine/worked.ppf", ppf);
    const std::string projects = iso.folder.path("projects");
    std::filesystem::create_directories(projects);
    std::vector<std::string> titles;
    dialogs.handle = answer("Imported", projects, ppf, titles);

    TMainForm form;
    form.controller()->setKestineImporter(std::make_unique<Gui::KestineImportAdapter>());
    // Triggering a disabled action does nothing, so without this check a disabled menu item would
    // show up only as missing titles further down.
    ASSERT_TRUE(form.MainMenuToolsImportKestineProject->isEnabled());
    form.MainMenuToolsImportKestineProject->trigger();

    // Fixes the order as well as the wording: the project is named before the Kestine file is
    // chosen.
    EXPECT_EQ(titles, (std::vector<std::string>{"New Marvolen Project", "Select Kestine Preplot Project File"}));
    const MarvolenProject& project = form.controller()->project();
    EXPECT_EQ(project.project_file_path, projects + "/Imported.mvprj");
    // The file's own current version is kept, which here is not the highest: version 2 is open
    // while 3 exist.
    EXPECT_EQ(project.current_version, 2);
    EXPECT_EQ(project.max_version, 3);
    EXPECT_EQ(project.bin_grid.bin_len, 12.5);
    // Must stop the test when nothing was shown, because back() on an empty vector is undefined.
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back(), "Information|The Kestine Preplot project file was successfully imported:\n\n" +
                                         ppf +
                                         "\n\nPlease check all project settings as some Marvolen settings are not "
                                         "defined in Kestine Preplot projects.");
}

TEST(MainFormImports, KestineWarningsAreLoggedAndShown)
{
    MainTest::Isolation iso;
    MainTest::Messages messages;
    MainTest::ControllerRig rig;
    // Version 2 cut short and followed by garbage, version 3 not there.
    const std::string ppf = iso.folder.file(
        "hostile.ppf", "[VERSION]\nVersion=5\nMaxVersion=3\n[General]\n[2_General]\nFirstSPNum=5\nLineNa\x01\x02\n");
    // The controller is called directly here, so the project the import goes into is made first.
    // Messages from that step are cleared, which lets the count of one below stand for the import
    // alone.
    rig.controller->newProject(iso.folder.path("Imported"));
    messages.shown.clear();
    rig.controller->setKestineImporter(std::make_unique<Gui::KestineImportAdapter>());
    rig.controller->importKestineProject(ppf);
    const std::vector<std::string> lines = rig.log.lines();
    const std::vector<std::string> openedLine{"Project opened."};
    // Takes the last such line, so an earlier "Project opened." in the log does not disturb the
    // count of lines after it.
    const auto opened = std::find_end(lines.begin(), lines.end(), openedLine.begin(), openedLine.end());
    ASSERT_NE(opened, lines.end());
    ASSERT_EQ(lines.end() - opened, 4);  // the three warnings follow
    EXPECT_NE(opened[1].find("Version 3 of 1 to 3 has no sections"), std::string::npos);
    EXPECT_NE(opened[2].find("Version 2 could not be read whole"), std::string::npos);
    EXPECT_NE(opened[3].find("\"Version\" 5"), std::string::npos);
    // Warnings are no success: the closing box is a warning headed so.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "Warning|The Kestine Preplot project file was imported with warnings:\n\n" + ppf +
                                     "\n\nPlease check all project settings as some Marvolen settings are not "
                                     "defined in Kestine Preplot projects.\n\nWarnings:\n" +
                                     opened[1] + "\n" + opened[2] + "\n" + opened[3]);

    // A missing file: the window's warning, the importer's reason after it.
    const std::string refusal = "Warning|Unable to import the Kestine Preplot project file:\n\n";
    messages.shown.clear();
    rig.controller->importKestineProject(iso.folder.path("absent.ppf"));
    ASSERT_EQ(messages.shown.size(), 1u);
    // Only the start is compared, leaving the reason that follows free to vary.
    EXPECT_TRUE(messages.shown[0].starts_with(refusal + iso.folder.path("absent.ppf") +
                                              "\n\nPlease check the file path and permissions."))
        << messages.shown[0];

    // A file that opens but is no Kestine project says so, not only its path.
    const std::string bytes = iso.folder.file("bytes.ppf", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    messages.shown.clear();
    rig.controller->importKestineProject(bytes);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], refusal + bytes + "\n\nPlease check the file path and permissions.\n\n" +
                                     "Error reading Kestine Preplot project file \"" + bytes +
                                     "\": it holds no section of a Kestine Preplot project.");
}

// A project on WGS 84 / UTM zone 31N, the program's P6 importer installed.
class MainFormP6Import : public ::testing::Test {
protected:
    // A skip returns from here at once, so no project is written and no importer installed, and
    // the test body does not run. TearDown still runs, so clearing the factory must work with
    // nothing installed.
    void SetUp() override
    {
        if (!MainTest::hasReferenceDB())
            GTEST_SKIP() << "no reference EPSG database";
        written = MainTest::writeProject(iso.folder.path("projects/p"), "grid");
        Domain::installP6Importer();
    }
    void TearDown() override { Domain::setP6ImporterFactory({}); }

    // Declared first and therefore destroyed last, after the members below it.
    MainTest::Isolation iso;
    MainTest::Messages messages;
    MainTest::Dialogs dialogs;
    MarvolenProject written;
};

// The two appended records give the file the project's CRS, EPSG 32631. A grid on a different CRS
// is refused before the dialog opens, as the US-foot case further down shows.
TEST_F(MainFormP6Import, P6FileChangesTheBinningGrid)
{
    // The survey's grid named as on the project's CRS.
    const std::string p6 = iso.folder.file(
        "survey.p698", TestSupport::bytesOf(TestSupport::testDataDir() + "/p6/survey.p698") +
                           "H8002 EPSG Projected CS Name    WGS 84 / UTM zone 31N\r\n"
                           "H8003 EPSG Projected CS Code    32631\r\n");
    std::vector<std::string> shown;
    dialogs.handle = [&](QDialog& dialog) {
        if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
            files->selectFile(QString::fromStdString(p6));
            return int(QDialog::Accepted);
        }
        auto* form = dynamic_cast<Gui::TImportP6Form*>(&dialog);
        if (form == nullptr)
            return int(QDialog::Rejected);
        // The project's value, then the file's.
        const auto cell = [](QTableWidget* grid, int row, int column) {
            // A cell that was never filled has no item, so it is read as an empty string and not
            // dereferenced.
            const QTableWidgetItem* item = grid->item(row, column);
            return item ? item->text().toStdString() : std::string();
        };
        // The cells are copied out while the dialog is alive and before the boxes are ticked, so
        // they show what the user is first offered. Column 0 holds the label, 1 the project's
        // value and 2 the file's.
        shown = {cell(form->binGridGrid(), 3, 0), cell(form->binGridGrid(), 3, 1), cell(form->binGridGrid(), 3, 2),
                 cell(form->extentsGrid(), 0, 2), cell(form->extentsGrid(), 1, 2)};
        // Both parts are chosen, the grid and its extents, since the expectations below cover
        // both.
        form->binGridCheckBox()->setChecked(true);
        form->extentsCheckBox()->setChecked(true);
        return int(QDialog::Accepted);
    };

    TMainForm form;
    ASSERT_TRUE(form.controller()->openProject(written.project_file_path));
    const double before = form.controller()->model()->binGridDefinition().originEasting;
    ASSERT_TRUE(form.MainMenuToolsImportP6File->isEnabled());
    form.MainMenuToolsImportP6File->trigger();
    Domain::setP6ImporterFactory({});

    // Fails here if the import dialog never reached the handler, and protects the indexing that
    // follows.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0], "Origin E");
    EXPECT_FALSE(shown[1].empty());
    EXPECT_NE(shown[1], shown[2]);
    // Shows that the origin really differed beforehand; otherwise the later match with 456789.25
    // would prove no change.
    EXPECT_NE(before, 456789.25);
    EXPECT_EQ(shown[2], "456789.25");
    EXPECT_EQ(shown[3], "21");
    EXPECT_EQ(shown[4], "31");
    const Domain::BinGridDefinition grid = form.controller()->model()->binGridDefinition();
    EXPECT_NEAR(grid.originEasting, 456789.25, 1e-6);
    EXPECT_NEAR(grid.binWidthI, 25.0, 1e-9);
    // The extents end up in the project with the values the dialog displayed, 21 and 31.
    EXPECT_EQ(form.controller()->project().bin_grid.i_max, 21.0);
    EXPECT_EQ(form.controller()->project().bin_grid.j_max, 31.0);
    EXPECT_EQ(form.controller()->project().bin_grid.extent_mode, 1);
}

TEST(MainFormImports, P611FileIsReadIntoTheDialog)
{
    MainTest::Messages messages;
    MainTest::Dialogs dialogs;
    const std::string path = TestSupport::testDataDir() + "/px/check/bin_grid_p611_rev20.p611";
    Domain::installP6Importer();
    Gui::ImportP6Options options;
    dialogs.handle = [](QDialog&) { return int(QDialog::Rejected); };
    // The file is read into the options before the dialog opens, so they are filled even though
    // the handler rejects it. Callers have to go by the returned false, not by hasBinGrid.
    EXPECT_FALSE(Gui::TImportP6Form::importFile(options, path));
    Domain::setP6ImporterFactory({});
    EXPECT_EQ(dialogs.count, 1);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(options.hasBinGrid);
    EXPECT_EQ(options.importedBinGrid.methodCode, 9666);
    EXPECT_EQ(options.importedBinGrid.binWidthI, 12.5);
    EXPECT_EQ(options.importedBinGrid.bearingJ, 20.0);
}

// A file the project cannot take leaves the project as it was, with a
// warning that says why: a P1/90 file (it begins with H0100 like a P6/98),
// a P6/98 whose bin width does not read, and the example's grid on a US-foot
// Texas grid for a project on WGS 84 / UTM zone 31N. No dialog opens.
TEST_F(MainFormP6Import, AP6FileTheProjectCannotTakeChangesNothing)
{
    const std::string survey = TestSupport::bytesOf(TestSupport::testDataDir() + "/p6/survey.p698");
    const std::string blankWidth = iso.folder.file(
        "blank.p698", survey.substr(0, survey.find("H1100")) + "H1100 Nom Bin Width on I axis           \r\n" +
                          survey.substr(survey.find("H1150")));
    const std::string p190 = TestSupport::testDataDir() + "/ukooa/wgs84_utm31.p190";
    const std::string feet = TestSupport::testDataDir() + "/p6/example_texas_ftus.p698";
    const std::string unable = "Warning|Unable to read file, this must be in P6/98 or P6/11 format:\n\n";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {p190, unable + p190 + "\n\nError reading P6 file \"" + p190 +
                   "\" at line 1: \"H0100SURVEY AREA\" begins a P1/90 file, not a P6/98 file."},
        {blankWidth, unable + blankWidth + "\n\nError reading P6/98 file \"" + blankWidth +
                         "\" at line 17: \"\" is not a number."},
        {feet, "Warning|The bin grid of this file cannot be imported:\n\n" + feet +
                   "\n\nThe file's bin grid is defined on NAD83 / Texas South Central (ftUS) (EPSG 2278), the "
                   "project's on WGS 84 / UTM zone 31N (EPSG 32631): it is not imported."},
    };
    TMainForm form;
    ASSERT_TRUE(form.controller()->openProject(written.project_file_path));
    const Domain::BinGridDefinition before = form.controller()->model()->binGridDefinition();
    const double iMax = form.controller()->project().bin_grid.i_max;
    // Accepts on purpose: a dialog opened by mistake would raise the count and could let a change
    // through to the checks at the end.
    dialogs.handle = [](QDialog&) { return int(QDialog::Accepted); };
    for (const auto& [path, warning] : cases) {
        SCOPED_TRACE(path);
        messages.shown.clear();
        form.controller()->importP6File(path);
        // Comparing the whole list also proves that each file gives exactly one message.
        EXPECT_EQ(messages.shown, std::vector<std::string>{warning});
    }
    EXPECT_EQ(dialogs.count, 0);
    // Compared exactly, without a tolerance, as a refused file must not write to the grid at all.
    EXPECT_TRUE(form.controller()->model()->binGridDefinition() == before);
    EXPECT_EQ(form.controller()->project().bin_grid.i_max, iMax);
}

// The dialog names the file's grid; the example's own P6/98 is on the
// project's CRS and unit and is offered as it is.
TEST_F(MainFormP6Import, TheDialogNamesTheFilesGrid)
{
    std::string note;
    std::string originE;
    dialogs.handle = [&](QDialog& dialog) {
        if (auto* form = dynamic_cast<Gui::TImportP6Form*>(&dialog)) {
            note = form->frameLabel()->text().toStdString();
            const QTableWidgetItem* item = form->binGridGrid()->item(3, 2);
            originE = item ? item->text().toStdString() : std::string();
        }
        // Rejects after reading, as only the offered values matter here. The empty message list
        // below thus also shows that cancelling raises no box.
        return int(QDialog::Rejected);
    };
    TMainForm form;
    ASSERT_TRUE(form.controller()->openProject(written.project_file_path));
    form.controller()->importP6File(TestSupport::testDataDir() + "/p6/example_utm31.p698");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(note, "The file's grid: WGS 84 / UTM zone 31N (EPSG 32631), in Metres.");
    // A whole number appears without decimals, while 456789.25 in the earlier test keeps its two.
    EXPECT_EQ(originE, "500000");
}

}  // namespace MainFormImportsTest
