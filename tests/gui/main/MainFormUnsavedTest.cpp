// What marks a project changed and what a save leaves: every parameter the
// setup tabs edit makes the main window ask before it closes, and a save
// leaves nothing to ask about.

#include "gui/main/MainForm.h"

#include "MainTestSupport.h"

#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "gui/common/AdvStringGridMediator.h"
#include "gui/main/MainFormController.h"
#include "gui/setup/ProjectSetupFrame.h"
#include "gui/setup/ProjectSetupGeometryFrame.h"
#include "commondata/CommonModuleData.h"
#include "projectdb/ChangeManager.h"
#include "shellservices/TemplateManager.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using MainTest::Isolation;
using MainTest::Messages;

const char* const kEdited = "The project has been edited, do you wish to save it now?";

// A window started on a project file.
std::unique_ptr<TMainForm> openedForm(const std::string& path)
{
    auto form = std::make_unique<TMainForm>();
    form->setStartupArguments({path});
    form->StartupTimerTimer();
    form->show();
    QCoreApplication::processEvents();
    return form;
}

class UnsavedChangesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!MainTest::hasReferenceDB())
            GTEST_SKIP() << "no reference EPSG database";
        iso = std::make_unique<Isolation>();
    }

    // Closing the window is asked about (and cancelled), or it closed.
    bool asksOnClose(TMainForm& form)
    {
        messages.shown.clear();
        messages.answers = {Gui::MessageAnswer::Cancel};
        const bool closed = form.close();
        messages.answers.clear();
        return !closed && messages.contains(kEdited);
    }

    // A project of the survey type, saved as its file.
    MarvolenProject surveyProject(const std::string& name, int type)
    {
        MarvolenProject p = MainTest::writeProject(iso->folder.path("projects"), name, false, type == 2 ? 2 : 0);
        if (type != 0 && type != 2) {
            p.general.survey_type = type;
            p.geometry.spiral_E0 = 502000.0;
            p.geometry.spiral_N0 = 6003000.0;
            p.geometry.spiral_E1 = 503000.0;
            p.geometry.spiral_N1 = 6004000.0;
            p.geometry.spiral_max_radius = 2000.0;
            p.geometry.spiral_min_radius = 500.0;
            p.geometry.spiral_spacing = 200.0;
            p.geometry.spiral_coil_spacing = 200.0;
            MarvolenProjectManager().save(p);
        }
        return p;
    }

    std::unique_ptr<Isolation> iso;
    Messages messages;
    MainTest::Dialogs dialogs;
    MainTest::ScopedOutputFactory output;
};

// The text a user would type instead: a number one larger, another letter
// for a one-letter code, otherwise the text with a letter added.
QString changedText(const QString& text)
{
    bool number = false;
    const double value = text.trimmed().toDouble(&number);
    if (number)
        return QString::fromStdString(Utils::floatToStr(value + 1.0));
    if (text.size() == 1 && text[0].isLetter())
        return text == QStringLiteral("X") ? QStringLiteral("Y") : QStringLiteral("X");
    return text.isEmpty() ? QStringLiteral("7") : text + QStringLiteral("x");
}

// Changes the control as a user would; false when it offers no change.
bool changeAsUser(QWidget* w)
{
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (edit->isReadOnly())
            return false;
        edit->setFocus();
        edit->setText(changedText(edit->text()));
        emit edit->returnPressed();
        emit edit->editingFinished();
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->count() < 2)
            return false;
        const int index = (combo->currentIndex() + 1) % combo->count();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        return true;
    }
    if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        if (radio->isChecked())
            return false;
        radio->click();
        return true;
    }
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
        box->click();
        return true;
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        if (memo->isReadOnly())
            return false;
        memo->appendPlainText(QStringLiteral("Another comment"));
        return true;
    }
    return false;
}

bool isEditControl(QWidget* w)
{
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) ||
           qobject_cast<QRadioButton*>(w) || qobject_cast<QPlainTextEdit*>(w);
}

// The named edit controls that a page shows the user, enabled.
std::vector<std::string> shownControls(Gui::TProjectSetupFrame& frame, int page)
{
    frame.PageControl->setCurrentIndex(page);
    QCoreApplication::processEvents();
    std::vector<std::string> names;
    for (QWidget* w : frame.PageControl->widget(page)->findChildren<QWidget*>()) {
        const std::string name = w->objectName().toStdString();
        // The geodetic selection is saved with its own button, and the
        // multiuser switch is written into the file at once.
        if (name.empty() || name == "ProjectSurveyType" || name == "ProjectMultiuser" ||
            name.rfind("qt_", 0) == 0 || !isEditControl(w) || !w->isVisible() || !w->isEnabled())
            continue;
        if (auto* edit = qobject_cast<QLineEdit*>(w); edit && (edit->isReadOnly() || !edit->parentWidget() ||
                                                               qobject_cast<QComboBox*>(edit->parentWidget())))
            continue;
        names.push_back(name);
    }
    return names;
}

class EverySetupFieldTest : public UnsavedChangesTest, public ::testing::WithParamInterface<int> {};

// Every control of a setup tab, for every survey type that shows it:
// changed as a user changes it, the window asks before it closes; saved,
// nothing is left unsaved.
TEST_P(EverySetupFieldTest, AChangedFieldMakesTheCloseAsk)
{
    const int page = GetParam();
    std::set<std::string> tried;
    std::vector<std::string> silent;
    for (const int type : {0, 2, 3, 1, 4, 5, 6}) {
        const MarvolenProject p = surveyProject("Type" + std::to_string(type), type);
        std::unique_ptr<TMainForm> form = openedForm(p.project_file_path);
        ASSERT_EQ(form->controller()->project().general.survey_type, type);
        if (!form->setupFrame()->isPageShown(page))
            continue;
        for (const std::string& name : shownControls(*form->setupFrame(), page)) {
            if (tried.count(name))
                continue;
            form->setupFrame()->PageControl->setCurrentIndex(page);
            auto* w = form->setupFrame()->findChild<QWidget*>(QString::fromStdString(name));
            if (w == nullptr || !w->isVisible() || !w->isEnabled() || !changeAsUser(w))
                continue;
            tried.insert(name);
            QCoreApplication::processEvents();
            MainTest::waitForRunEnd(*form->controller());
            if (!asksOnClose(*form)) {
                silent.push_back(std::to_string(type) + " " + name);
                // The window closed: a new one on the file as it is.
                form.reset();
                form = openedForm(p.project_file_path);
                continue;
            }
            form->MainMenuProjectSave->trigger();
            EXPECT_FALSE(form->controller()->hasUnsavedChanges()) << "after saving " << name;
        }
        // Saved, the window closes without a question.
        EXPECT_FALSE(asksOnClose(*form)) << "survey type " << type;
    }
    EXPECT_TRUE(silent.empty()) << ::testing::PrintToString(silent);
    // The walk reached the page's fields (a broken walk tries none).
    EXPECT_FALSE(tried.empty());
}

// The pages with fields of their own; the geodetic selection is saved with
// its own button.
INSTANTIATE_TEST_SUITE_P(Pages, EverySetupFieldTest,
                         ::testing::Values(Gui::TProjectSetupFrame::GeneralPage,
                                           Gui::TProjectSetupFrame::BinningGridPage,
                                           Gui::TProjectSetupFrame::VesselPage, Gui::TProjectSetupFrame::GeometryPage,
                                           Gui::TProjectSetupFrame::ShotPointsPage,
                                           Gui::TProjectSetupFrame::SurveyOffsetPage,
                                           Gui::TProjectSetupFrame::LineNamingPage,
                                           Gui::TProjectSetupFrame::PxHeaderPage,
                                           Gui::TProjectSetupFrame::OutputFilesPage,
                                           Gui::TProjectSetupFrame::MapPage));

// The cells of the setup grids: the Px Header values, the general
// information, the sources and the streamers.
TEST_F(UnsavedChangesTest, EveryGridCellChangedMakesTheCloseAsk)
{
    using Frame = Gui::TProjectSetupFrame;
    struct Cell {
        Gui::AdvStringGridMediator& (Frame::*grid)() const;
        int column;
        int row;
    };
    std::vector<Cell> cells;
    for (int row = 1; row <= 19; ++row)
        cells.push_back({&Frame::pxHeaderGrid, 1, row});
    for (int column = 0; column < 2; ++column)
        cells.push_back({&Frame::generalInformationGrid, column, 1});
    for (int column = 0; column < 3; ++column)
        cells.push_back({&Frame::sourcesGrid, column, 2});
    for (int column = 0; column < 4; ++column)
        cells.push_back({&Frame::streamersGrid, column, 1});
    const MarvolenProject p = surveyProject("Cells", 0);
    std::unique_ptr<TMainForm> form = openedForm(p.project_file_path);
    for (const Cell& cell : cells) {
        Gui::AdvStringGridMediator& grid = (form->setupFrame()->*cell.grid)();
        const std::string where = grid.grid()->objectName().toStdString() + " " + std::to_string(cell.column) + "," +
                                  std::to_string(cell.row);
        const std::string text = grid.cell(cell.column, cell.row);
        // Dates and numbers stay dates and numbers.
        const std::string changed = text.size() == 10 && text[4] == '-' ? "2031-07-15"
                                                                         : changedText(QString::fromStdString(text))
                                                                               .toStdString();
        grid.setCell(cell.column, cell.row, changed);
        QCoreApplication::processEvents();
        MainTest::waitForRunEnd(*form->controller());
        if (!asksOnClose(*form)) {
            ADD_FAILURE() << where << ": " << text << " -> " << changed;
            form.reset();
            form = openedForm(p.project_file_path);
            continue;
        }
        form->MainMenuProjectSave->trigger();
        EXPECT_FALSE(form->controller()->hasUnsavedChanges()) << where;
    }
}

// The parameter names the change log holds for the version.
std::set<std::string> loggedNames(const MarvolenProject& p)
{
    std::set<std::string> names;
    for (const App::ProjectParmChange& change : Domain::ChangeManager(p.databasePath()).changesOfVersion(1))
        names.insert(change.parm_name);
    return names;
}

// "Set from perimeter" changes the sail-line direction as typing it does.
// Both reload the project whole, which is no save.
TEST_F(UnsavedChangesTest, ADirectionSetFromThePerimeterMakesTheCloseAsk)
{
    const MarvolenProject p = surveyProject("Picked", 0);
    std::unique_ptr<TMainForm> form = openedForm(p.project_file_path);
    Gui::MainFormController& c = *form->controller();
    c.project().geometry.line_direction = 30.0;
    form->lineDirectionDefined();
    MainTest::waitForRunEnd(c);
    EXPECT_TRUE(asksOnClose(*form));
    EXPECT_EQ(c.project().geometry.line_direction, 30.0);
    MarvolenProject stored;
    MarvolenProjectManager().open(p.project_file_path, stored);
    EXPECT_EQ(stored.geometry.line_direction, 0.0);

    // So does another survey type, which reloads the whole project.
    form.reset();
    form = openedForm(p.project_file_path);
    ASSERT_TRUE(changeAsUser(form->setupFrame()->ProjectSurveyType));
    MainTest::waitForRunEnd(*form->controller());
    EXPECT_NE(form->controller()->project().general.survey_type, 0);
    EXPECT_TRUE(asksOnClose(*form));
}

// What a run derives (the bin grid's origin, the across-line width) is the
// run's, not the planner's: no question after a run, none after its save,
// and no row in the change log; an edit is both asked about and logged.
TEST_F(UnsavedChangesTest, ValuesARunDerivesAreNeitherAskedAboutNorLogged)
{
    const MarvolenProject p = surveyProject("Derived", 0);
    ASSERT_EQ(p.bin_grid.definition_source, 0);
    ASSERT_EQ(p.bin_grid.bin_wid_calc_mode, 0);
    std::unique_ptr<TMainForm> form = openedForm(p.project_file_path);
    form->RunButtonClick();
    ASSERT_TRUE(MainTest::waitForRunEnd(*form->controller()));
    ASSERT_TRUE(form->controller()->isUpToDate());
    EXPECT_NE(form->controller()->project().bin_grid.origin_E, 0.0);
    EXPECT_EQ(form->controller()->project().bin_grid.bin_wid, 25.0);
    EXPECT_FALSE(asksOnClose(*form));

    form.reset();
    form = openedForm(p.project_file_path);
    form->RunButtonClick();
    ASSERT_TRUE(MainTest::waitForRunEnd(*form->controller()));
    form->MainMenuProjectSave->trigger();
    EXPECT_TRUE(loggedNames(p).empty()) << ::testing::PrintToString(loggedNames(p));
    auto* direction = form->setupFrame()->findChild<QLineEdit*>(QStringLiteral("GeometryLineDirection"));
    ASSERT_NE(direction, nullptr);
    direction->setText(QStringLiteral("45"));
    emit direction->returnPressed();
    emit direction->editingFinished();
    MainTest::waitForRunEnd(*form->controller());
    EXPECT_TRUE(asksOnClose(*form));
    form->MainMenuProjectSave->trigger();
    EXPECT_EQ(loggedNames(p), std::set<std::string>{"line direction"});
    EXPECT_FALSE(asksOnClose(*form));
    MarvolenProject stored;
    MarvolenProjectManager().open(p.project_file_path, stored);
    EXPECT_EQ(stored.geometry.line_direction, 45.0);
}

// The planner's walk: up to date after a run; Auto refresh on, a direction
// of 10 typed, refreshed; Exit answered No. Reopened, the file's 0 is on the
// Geometry tab and the mark asks for a run over the stored 10 deg preplot.
TEST_F(UnsavedChangesTest, AnAutoRefreshLeftUnsavedAtExitNeedsARunOnReopening)
{
    const MarvolenProject p = surveyProject("Walk", 0);
    std::unique_ptr<TMainForm> form = openedForm(p.project_file_path);
    form->RunButtonClick();
    ASSERT_TRUE(MainTest::waitForRunEnd(*form->controller()));
    ASSERT_EQ(form->runButtonImage(), 0);
    form->Autorun->setChecked(true);
    form->AutorunClick();
    auto* direction = form->setupFrame()->findChild<QLineEdit*>(QStringLiteral("GeometryLineDirection"));
    ASSERT_NE(direction, nullptr);
    direction->setText(QStringLiteral("10"));
    emit direction->returnPressed();
    emit direction->editingFinished();
    ASSERT_TRUE(form->controller()->isRunning());
    ASSERT_TRUE(MainTest::waitForRunEnd(*form->controller()));
    EXPECT_EQ(form->runButtonImage(), 6);
    messages.answers = {Gui::MessageAnswer::No};
    ASSERT_TRUE(form->close());
    form.reset();

    MarvolenProject stored;
    MarvolenProjectManager().open(p.project_file_path, stored);
    EXPECT_EQ(stored.geometry.line_direction, 0.0);
    form = openedForm(p.project_file_path);
    direction = form->setupFrame()->findChild<QLineEdit*>(QStringLiteral("GeometryLineDirection"));
    EXPECT_EQ(direction->text().toDouble(), 0.0);
    EXPECT_TRUE(form->controller()->storedPreplotIsOfUnsavedSettings());
    EXPECT_EQ(form->runButtonImage(), 6);
    EXPECT_TRUE(form->RunButton->toolTip().endsWith(
        QString::fromStdString(Gui::MainFormController::STORED_PREPLOT_UNSAVED)));
    form->RunButtonClick();
    ASSERT_TRUE(MainTest::waitForRunEnd(*form->controller()));
    EXPECT_EQ(form->runButtonImage(), 0);
    EXPECT_EQ(form->RunButton->toolTip(), QStringLiteral("Run"));
}

// An OBN project: neither a fresh one nor one saved after a run asks.
TEST_F(UnsavedChangesTest, AnOBNProjectSavedAfterARunClosesWithoutAQuestion)
{
    const MarvolenProject p = surveyProject("Nodes", 2);
    std::unique_ptr<TMainForm> form = openedForm(p.project_file_path);
    EXPECT_FALSE(asksOnClose(*form));
    form.reset();
    form = openedForm(p.project_file_path);
    Gui::MainFormController& c = *form->controller();
    form->RunButtonClick();
    ASSERT_TRUE(MainTest::waitForRunEnd(c));
    ASSERT_TRUE(c.isUpToDate());
    form->MainMenuProjectSave->trigger();
    EXPECT_FALSE(c.hasUnsavedChanges());
    EXPECT_FALSE(asksOnClose(*form));
}

// A P6 import and an applied template change the open project: leaving it
// asks, and No leaves the file as it was.
TEST_F(UnsavedChangesTest, AnImportedBinGridOrAnAppliedTemplateIsAskedAbout)
{
    const MarvolenProject p = surveyProject("Imported", 0);
    const MarvolenProject other = surveyProject("Other", 0);
    MainTest::ControllerRig rig;
    Gui::MainFormController& c = *rig.controller;

    // The bin grid, then only the extents.
    for (const bool binGrid : {true, false}) {
        ASSERT_TRUE(c.openProject(p.project_file_path));
        c.setP6ImportRunner([binGrid](Gui::ImportP6Options& options, const std::string&) {
            options.hasBinGrid = options.importBinGrid = binGrid;
            options.hasExtents = options.importExtents = !binGrid;
            options.importedBinGrid = options.currentBinGrid;
            options.importedBinGrid.originEasting = 501234.5;
            options.importedBinGrid.originNorthing = 6001234.5;
            options.importedBinGrid.binWidthI = 25.0;
            options.importedBinGrid.binWidthJ = 12.5;
            options.importedBinGrid.bearingJ = 10.0;
            options.importedBinGrid.maxI = 120;
            options.importedBinGrid.maxJ = 480;
            return true;
        });
        c.importP6File("survey.p698");
        messages.shown.clear();
        messages.answers = {Gui::MessageAnswer::No};
        EXPECT_TRUE(c.openProject(other.project_file_path)) << binGrid;
        EXPECT_TRUE(messages.contains(kEdited)) << binGrid;
        MarvolenProject stored;
        MarvolenProjectManager().open(p.project_file_path, stored);
        EXPECT_EQ(stored.bin_grid.i_max, 0.0);
        EXPECT_EQ(stored.bin_grid.definition_source, 0);
    }

    // A template that carries other shot points.
    MarvolenProject source = p;
    source.shot_points.interval = 12.5;
    Domain::TemplateManager writer(source, iso->folder.path("templates"), nullptr);
    App::ProjectTemplate shots;
    shots.name = "Shots";
    shots.sections[App::ProjectSection::ShotPoints] = true;
    ASSERT_TRUE(writer.addTemplate(shots));
    ASSERT_TRUE(c.openProject(p.project_file_path));
    Domain::TemplateManager manager(c.project(), iso->folder.path("templates"), &c);
    ASSERT_TRUE(manager.applyTemplate(shots));
    EXPECT_EQ(c.project().shot_points.interval, 12.5);
    messages.shown.clear();
    messages.answers = {Gui::MessageAnswer::Cancel};
    EXPECT_FALSE(c.queryCloseProject(true));
    EXPECT_TRUE(messages.contains(kEdited));
    messages.answers = {Gui::MessageAnswer::Yes};
    EXPECT_TRUE(c.queryCloseProject(true));
    MarvolenProject stored;
    MarvolenProjectManager().open(p.project_file_path, stored);
    EXPECT_EQ(stored.shot_points.interval, 12.5);
}

}  // namespace
