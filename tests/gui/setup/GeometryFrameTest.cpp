/*
 * Tests the frame of the Geometry tab on a real project model: which panels a survey type shows,
 * how edits reach the project, how survey files are read into the model and the project database,
 * and how the rows line up. The fixture builds a new geodesy project and frame for each test. A
 * typical test changes the project, lets show() load it and clear the recorded reports, acts on a
 * widget and checks the reports. Values typed or chosen are read back after saveToProject(), while
 * file choices and reverts change the project and database at once.
 */
#include "SetupTestSupport.h"

#include "gui/common/MessageDialogs.h"
#include "gui/setup/ProjectSetupGeometryFrame.h"
#include "gui/setup/ProjectSetupTAdvEditMediator.h"
#include "obn/OBNModuleData.h"
#include "obn/OBNTestSupport.h"
#include "project/MarvolenProjectManager.h"
#include "projectdb/PolygonRepository.h"
#include "support/RunCommand.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

using Gui::TProjectSetupGeometryFrame;
using SetupTest::RecordingObserver;

namespace {

using Strings = std::vector<std::string>;

// Describes a comma-separated file of plain x,y rows. It is a template because perimeters, line
// files and receiver files have different parameter types with these same fields. A test that
// needs another layout changes the fields after this call, as the line survey test does.
template <typename Parms>
void csv(Parms& parms, const std::string& path)
{
    parms.Type = 1;
    parms.DataFilePath = path;
    parms.Format = "xy";
    parms.Delimited = true;
    parms.Delimiter = ",";
    parms.WithLineNames = false;
    parms.WithPointNumbers = false;
}

// Lists the corners from the lower left by the upper left round to the lower right, without
// repeating the first, so a reader that takes the file gets 4 nodes. With 501000, 6001000 and 5000
// the third row is 506000,6006000.
std::string squareText(double minE, double minN, double size)
{
    std::ostringstream text;
    // The stream's default of six digits would write a northing of 6001000 as 6.001e+06.
    text.precision(12);
    text << minE << ',' << minN << '\n'
         << minE << ',' << minN + size << '\n'
         << minE + size << ',' << minN + size << '\n'
         << minE + size << ',' << minN << '\n';
    return text.str();
}

// A 5 x 5 node grid 100 m apart.
std::string nodeGridText(double minE, double minN)
{
    std::ostringstream text;
    text.precision(12);
    // Eastings run fastest. From 503000, 6003000 the 25 rows end at 503400,6003400; other tests
    // count on the number 25.
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i)
            text << minE + 100 * i << ',' << minN + 100 * j << '\n';
    return text.str();
}

// A 3D project on UTM 31N with its 10 km perimeter, prepared by the model,
// and the frame on it.
class GeometryFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip leaves SetUp() at once and keeps the test body from running, so the pointers that
        // are still null here are not used.
        if (!OBNTest::GeodesyProject::available())
            GTEST_SKIP() << "no reference EPSG database";
        geodesy = std::make_unique<OBNTest::GeodesyProject>(30.0);
        owner.resize(940, 900);
        panel = new QWidget(&owner);
        panel->setGeometry(0, 0, 922, 900);
        frame = new TProjectSetupGeometryFrame(&owner, &observer, model(), panel);
    }

    Domain::CommonModuleData* model() { return geodesy->model.get(); }
    MarvolenProject& project() { return model()->project; }
    std::string file(const std::string& name, const std::string& text) { return geodesy->folder.file(name, text); }

    // The model opens the project as changed, the frame shows it.
    void reopen(int surveyType)
    {
        // The change is made on a copy, as project() refers to the model's own project and
        // setProject() should be handed a separate one.
        MarvolenProject p = project();
        p.general.survey_type = surveyType;
        model()->setProject(p);
        show();
    }
    // To be called after a test writes to project() directly, since the frame does not notice such
    // a write by itself. The records are cleared last, so that what loading may have recorded does
    // not count among the reports a test expects.
    void show()
    {
        frame->loadFromProject();
        frame->updateControls();
        observer.kinds.clear();
        observer.events.clear();
    }

    // Asks whether the widget would be seen if the frame were, so the answer does not depend on
    // the owner window being shown. A widget inside a hidden panel counts as hidden.
    bool visible(QWidget* widget) const { return widget->isVisibleTo(frame); }

    // Rows of the version's polygons of the type (and file) in the project
    // database, counted by the sqlite3 tool.
    int storedPolygons(int type, const std::string& path = {})
    {
        // The tool is a separate process with its own connection, so it counts only rows that the
        // model has committed.
        std::string sql = "select count(*) from preplot_polygon where version = 1 and type = " + std::to_string(type);
        if (!path.empty())
            sql += " and file_path = '" + path + "'";
        const std::string out =
            TestSupport::commandOutput("sqlite3 '" + project().databasePath() + "' \"" + sql + ";\"");
        // No output means that the query failed. It gives -1, so that a failure cannot pass for a
        // count of 0.
        return out.empty() ? -1 : std::stoi(out);
    }

    // An OBN project with the node file (when given) and its exclusions.
    void obnProject(bool withNodeFile)
    {
        MarvolenProject p = project();
        p.general.survey_type = 2;
        p.obn = OBNParms();
        p.obn.max_rcvr_dist = 150.0;
        p.obn.offset_radius = 100.0;
        // Without the file the receiver list stays empty and the model has no nodes. With it,
        // setProject() reads the 25 nodes of the grid.
        if (withNodeFile) {
            OBNReceiverFileParms row;
            csv(row, file("nodes.csv", nodeGridText(503000, 6003000)));
            p.obn.receiver_file_parms = {row};
        }
        model()->setProject(p);
        show();
    }

    // Members are destroyed in reverse order, so owner goes first with its child widgets, while
    // the observer and the model that the frame was given still exist. Moving owner above them
    // would turn that round.
    std::unique_ptr<OBNTest::GeodesyProject> geodesy;
    RecordingObserver observer;
    QWidget owner;
    QWidget* panel = nullptr;
    TProjectSetupGeometryFrame* frame = nullptr;
};

TEST_F(GeometryFrameTest, PanelsPerSurveyType)
{
    // One row per survey type. A null fileLabel marks a type whose survey file label is not
    // compared.
    struct Case {
        int type;
        bool common, polygons, sailLines, direction, obn, segmented, circle, coil, spiral;
        const char* fileLabel;
    };
    const Case cases[] = {
        {0, true, true, true, true, false, false, false, false, false, "Survey perimeter file:"},
        {1, true, true, false, false, false, false, false, false, false, "Line waypoint file:"},
        {2, true, false, true, true, true, false, false, false, false, nullptr},
        {3, true, true, true, false, false, true, false, false, false, "Survey perimeter file:"},
        {4, false, false, false, false, false, false, false, false, true, nullptr},
        {5, false, false, false, false, false, false, true, false, false, nullptr},
        {6, false, false, false, false, false, false, false, true, false, nullptr},
    };
    owner.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        project().general.survey_type = c.type;
        frame->loadFromProject();
        frame->updateControls();
        // The records are not cleared inside this loop, so a report from loading an earlier type
        // would show up here as well.
        EXPECT_TRUE(observer.kinds.empty());
        EXPECT_EQ(visible(frame->PanelCommon), c.common);
        EXPECT_EQ(visible(frame->PolygonsPanel), c.polygons);
        // The list of exclusion files follows the polygon panel. The OBN survey, type 2, hides
        // both and has its own exclusion list.
        EXPECT_EQ(visible(frame->exclusionList), c.polygons);
        EXPECT_EQ(visible(frame->SailLinesGroupBox), c.sailLines);
        EXPECT_EQ(visible(frame->GeometryLineDirection), c.direction);
        EXPECT_EQ(visible(frame->GeometryLineDirectionFromPolygonButton), c.direction);
        EXPECT_EQ(visible(frame->PanelOBN), c.obn);
        EXPECT_EQ(visible(frame->Panel3DSegmented), c.segmented);
        EXPECT_EQ(visible(frame->PanelCircle), c.circle);
        EXPECT_EQ(visible(frame->PanelCoil), c.coil);
        EXPECT_EQ(visible(frame->PanelSpiral), c.spiral);
        EXPECT_FALSE(visible(frame->GeometrySailLineSep));  // separation Automatic
        if (c.fileLabel) {
            EXPECT_EQ(frame->SurveyPolygonFileLabel->text().toStdString(), c.fileLabel);
        }
    }
    // The 2D survey shows its line file and the revert hint of lines.
    project().general.survey_type = 1;
    // The 2D survey takes its file name from linefile_parms, not from polyfile_parms.
    // updateControls() alone is enough to bring the new name and tool tip.
    project().geometry.linefile_parms.DataFilePath = "/lines/waypoints.txt";
    frame->updateControls();
    EXPECT_EQ(frame->SurveyPolygonFile->text(), QStringLiteral("waypoints.txt"));
    EXPECT_EQ(frame->RevertSurveyPolygonButton->toolTip(), QStringLiteral("Revert lines to file waypoints"));
    EXPECT_TRUE(observer.kinds.empty());
}

// Types into each bound number edit on the survey type that shows it, then checks the kind
// reported and the number saved. The controls tried are collected and compared with
// editBindings(), so a new binding without a row in this table fails the test.
TEST_F(GeometryFrameTest, EveryEditReportsItsKindAndIsSaved)
{
    using Get = std::function<double(const MarvolenProject&)>;
    struct Case {
        int type;
        const char* control;
        const char* typed;
        int kind;
        Get field;
        double value;
    };
    // The first row shows the precision kept: -30.12345678901 is stored with nine decimals as
    // -30.123456789. Negative entries show which edits take a sign.
    const Case cases[] = {
        {0, "GeometryLineDirection", "-30.12345678901", 7, [](auto& p) { return p.geometry.line_direction; },
         -30.123456789},
        {0, "GeometrySailLineSep", "412.5", 2, [](auto& p) { return p.geometry.sail_line_separation; }, 412.5},
        {3, "GeometryMinSegmentGap", "750", 2, [](auto& p) { return p.geometry.min_segment_gap; }, 750},
        {2, "OBNOffsetRadius", "1500", 4, [](auto& p) { return p.obn.offset_radius; }, 1500},
        {2, "OBNInterpolation", "22.5", 4, [](auto& p) { return p.obn.angular_interpolation; }, 22.5},
        {2, "OBNMaxRxDist", "-5", 2, [](auto& p) { return p.obn.max_rcvr_dist; }, -5},
        {2, "OBNNodeNumberingStartNum", "1001", 2, [](auto& p) { return double(p.obn.node_numbering_start); }, 1001},
        {2, "OBNNodeNumberingInc", "-2", 2, [](auto& p) { return double(p.obn.node_numbering_inc); }, -2},
        {2, "OBNNodeCableBreakInterval", "12", 4, [](auto& p) { return double(p.obn.cable_breaks_interval); }, 12},
        {2, "OBNNodeRemoveColocatedNodesDist", "2.5", 4, [](auto& p) { return p.obn.remove_colocated_nodes_dist; },
         2.5},
        {5, "CircleCentreEasting", "-500000.25", 2, [](auto& p) { return p.geometry.spiral_E0; }, -500000.25},
        {5, "CircleCentreNorthing", "6000000", 2, [](auto& p) { return p.geometry.spiral_N0; }, 6000000},
        {5, "CircleRadius", "750", 2, [](auto& p) { return p.geometry.spiral_max_radius; }, 750},
        {5, "CircleDirToSOL", "-45", 2, [](auto& p) { return p.geometry.spiral_azimuth; }, -45},
        {6, "CoilCentreEastingStart", "1", 2, [](auto& p) { return p.geometry.spiral_E0; }, 1},
        {6, "CoilCentreNorthingStart", "2", 2, [](auto& p) { return p.geometry.spiral_N0; }, 2},
        {6, "CoilCentreEastingEnd", "3", 2, [](auto& p) { return p.geometry.spiral_E1; }, 3},
        {6, "CoilCentreNorthingEnd", "4", 2, [](auto& p) { return p.geometry.spiral_N1; }, 4},
        {6, "CoilSpacing", "25", 2, [](auto& p) { return p.geometry.spiral_coil_spacing; }, 25},
        {6, "CoilRadius", "5000", 2, [](auto& p) { return p.geometry.spiral_max_radius; }, 5000},
        {4, "SpiralCentreEasting", "5", 2, [](auto& p) { return p.geometry.spiral_E0; }, 5},
        {4, "SpiralCentreNorthing", "6", 2, [](auto& p) { return p.geometry.spiral_N0; }, 6},
        {4, "SpiralLineSpacing", "50", 2, [](auto& p) { return p.geometry.spiral_spacing; }, 50},
        {4, "SpiralRadiusMax", "8000", 2, [](auto& p) { return p.geometry.spiral_max_radius; }, 8000},
        {4, "SpiralRadiusMin", "100", 2, [](auto& p) { return p.geometry.spiral_min_radius; }, 100},
        {4, "SpiralDirToSOL", "90", 2, [](auto& p) { return p.geometry.spiral_azimuth; }, 90},
    };
    std::set<std::string> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        project().general.survey_type = c.type;
        // The survey type has to be loaded before typing, because several edits share one project
        // field. The Circle, Coil and Spiral centres all end in spiral_E0 and spiral_N0, and a
        // save takes them from the panel of the current type.
        show();
        // The edit is found by its object name, so the names in the table and on the widgets must
        // agree. The assertion stops the test before a null edit is typed into.
        auto* edit = frame->findChild<QLineEdit*>(QLatin1String(c.control));
        ASSERT_NE(edit, nullptr);
        SetupTest::enterText(edit, c.typed);
        EXPECT_EQ(observer.kinds, std::vector<int>{c.kind});
        frame->saveToProject();
        EXPECT_DOUBLE_EQ(c.field(project()), c.value);
        covered.insert(c.control);
    }
    // The table covers every number edit of the frame.
    for (const Gui::GeometryEditBinding& binding : TProjectSetupGeometryFrame::editBindings())
        EXPECT_EQ(covered.count(binding.control), 1u) << binding.control;
    // Text that is no number is stored as 0.
    project().general.survey_type = 0;
    show();
    // Set directly, as QLineEdit::setText() is not held to a validator. A lone point can begin a
    // number but is none.
    frame->GeometrySailLineSep->setText(QStringLiteral("."));
    frame->saveToProject();
    EXPECT_EQ(project().geometry.sail_line_separation, 0.0);
}

TEST_F(GeometryFrameTest, ChoicesAndCheckBoxes)
{
    owner.show();
    reopen(0);
    // Entry 1 is Manual and shows the separation edit; entry 0 is Automatic and hides it again.
    SetupTest::choose(frame->GeometrySailLineSepMode, 1);
    EXPECT_EQ(observer.kinds, std::vector<int>{2});
    EXPECT_TRUE(visible(frame->GeometrySailLineSep));
    SetupTest::choose(frame->GeometrySailLineSepMode, 0);
    EXPECT_FALSE(visible(frame->GeometrySailLineSep));
    frame->saveToProject();
    EXPECT_EQ(project().geometry.sail_line_separation_mode, 0);

    project().general.survey_type = 3;
    show();
    SetupTest::choose(frame->GeometrySegmentBorderCalculation, 1);
    EXPECT_EQ(observer.kinds, std::vector<int>{2});
    frame->saveToProject();
    EXPECT_EQ(project().geometry.segment_border_calculation_type, 1);

    // Each curved survey saves the direction of its own panel only.
    for (auto [type, combo] : {std::pair{5, frame->CircleDir}, {6, frame->CoilDir}, {4, frame->SpiralDir}}) {
        project().general.survey_type = type;
        // The three direction boxes share this one field. Starting each round from false means
        // that a later true comes from the box just changed, and that the two hidden boxes, loaded
        // with false, did not overwrite it.
        project().geometry.spiral_dir = false;
        show();
        SetupTest::choose(combo, 1);
        EXPECT_EQ(observer.kinds, std::vector<int>{2});
        frame->saveToProject();
        EXPECT_TRUE(project().geometry.spiral_dir) << type;
    }

    // A Circle radius is not overwritten by the hidden Coil and Spiral edits.
    project().general.survey_type = 5;
    // Circle, Coil and Spiral share this radius too, so loading puts 100 into the hidden edits as
    // well. If the save took all of them, the 100 of a hidden edit could replace the 750 typed for
    // the circle.
    project().geometry.spiral_max_radius = 100.0;
    show();
    SetupTest::enterText(frame->CircleRadius, "750");
    frame->saveToProject();
    EXPECT_EQ(project().geometry.spiral_max_radius, 750.0);
    // The hidden edit still holds the old value, which shows that the save really had a wrong one
    // to pass over.
    EXPECT_EQ(frame->CoilRadius->text(), QStringLiteral("100"));

    // OBN: numbering, cable breaks, co-located nodes, receiver file type.
    project().general.survey_type = 2;
    project().obn.remove_colocated_nodes = true;
    show();
    EXPECT_TRUE(observer.kinds.empty());  // loading ticked the box
    EXPECT_TRUE(visible(frame->OBNNodeRemoveColocatedNodesDist));
    EXPECT_FALSE(visible(frame->OBNNodeNumberingStartNum));
    SetupTest::choose(frame->OBNNodeNumbering, 1);
    EXPECT_TRUE(visible(frame->OBNNodeNumberingStartNum));
    EXPECT_TRUE(visible(frame->OBNNodeNumberingIncLabel));
    EXPECT_FALSE(visible(frame->OBNNodeCableBreakInterval));
    frame->OBNNodeAutoCreateCableBreaks->click();
    EXPECT_TRUE(visible(frame->OBNNodeCableBreakInterval));
    // The box was loaded ticked, so this click unticks it and hides the distance with its unit
    // label.
    frame->OBNNodeRemoveColocatedNodes->click();
    EXPECT_FALSE(visible(frame->OBNNodeRemoveColocatedNodesDistMLabel));
    // One report each for the numbering choice and the two check boxes. Showing and hiding the
    // dependent fields adds none.
    EXPECT_EQ(observer.kinds, (std::vector<int>{2, 2, 2}));
    frame->saveToProject();
    EXPECT_EQ(project().obn.node_numbering_mode, 1);
    EXPECT_TRUE(project().obn.cable_breaks_auto);
    EXPECT_FALSE(project().obn.remove_colocated_nodes);

    observer.kinds.clear();
    EXPECT_TRUE(visible(frame->OBNReceiverFile));
    EXPECT_TRUE(visible(frame->OBNMaxRxDist));
    EXPECT_FALSE(visible(frame->OBNReceiverFileListPanel));
    SetupTest::choose(frame->OBNReceiverFileTypeSelection, 1);
    // Unlike the choices above, changing the receiver file type is no reported edit here; it only
    // swaps the single file row for the list.
    EXPECT_TRUE(observer.kinds.empty());
    EXPECT_TRUE(visible(frame->OBNReceiverFileListPanel));
    EXPECT_TRUE(visible(frame->OBNNodeFileListLabel));
    EXPECT_FALSE(visible(frame->OBNReceiverFile));
    EXPECT_FALSE(visible(frame->OBNEditReceiverFileButton));
    EXPECT_FALSE(visible(frame->OBNMaxRxDist));
    EXPECT_TRUE(visible(frame->OBNReceiverParmsPanel));
    // Source mode Compute shows its parameters, not the file.
    EXPECT_TRUE(visible(frame->OBNSourceParmsPanel));
    EXPECT_FALSE(visible(frame->OBNSourcePolygonFile));
    // The high-resolution perimeter does not depend on the source mode, so its row stays while the
    // ordinary file row is hidden.
    EXPECT_TRUE(visible(frame->OBNSourcePolygonFileHires));
}

// Choosing "Manual" shows the stored manual separation as it is, whatever
// the automatic mode would give, and reports once; "Automatic" hides it.
TEST_F(GeometryFrameTest, ManualSeparationShowsTheStoredSeparation)
{
    owner.show();
    struct Case {
        int surveyType;
        double stored;
        const char* shown;
    };
    // None of the stored separations equals the automatic 75, so a box that was filled from the
    // calculation would be noticed. The zeros matter most, as a zero could be taken for a missing
    // value and replaced.
    const Case cases[] = {{0, 0.0, "0"}, {0, 40.0, "40"}, {2, 0.0, "0"}, {2, 62.5, "62.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.surveyType) + " " + c.shown);
        MarvolenProject p = project();
        p.general.survey_type = c.surveyType;
        // Sources 50 m apart behind one streamer: the automatic mode gives 75.
        p.vessel.setSourceDefaults(3, 1, 50.0, 0.0);
        p.vessel.setStreamerDefaults(1, 1, 0, 100.0, 0.0);
        p.geometry.sail_line_separation_mode = 0;
        p.geometry.sail_line_separation = c.stored;
        model()->setProject(p);
        show();
        EXPECT_FALSE(visible(frame->GeometrySailLineSep));
        SetupTest::choose(frame->GeometrySailLineSepMode, 1);
        EXPECT_TRUE(visible(frame->GeometrySailLineSep));
        EXPECT_EQ(frame->GeometrySailLineSep->text().toStdString(), c.shown);
        EXPECT_EQ(observer.kinds, std::vector<int>{2});
        frame->saveToProject();
        EXPECT_EQ(project().geometry.sail_line_separation_mode, 1);
        // Going to Manual must not alter the number either: what was stored comes back from the
        // save unchanged.
        EXPECT_DOUBLE_EQ(project().geometry.sail_line_separation, c.stored);
        SetupTest::choose(frame->GeometrySailLineSepMode, 0);
        EXPECT_FALSE(visible(frame->GeometrySailLineSep));
    }

    // A separation typed in Manual is what a later save keeps.
    SetupTest::choose(frame->GeometrySailLineSepMode, 1);
    SetupTest::enterText(frame->GeometrySailLineSep, "60");
    frame->saveToProject();
    EXPECT_DOUBLE_EQ(project().geometry.sail_line_separation, 60.0);
}

// A direction button stays down while a pick is under way. It comes up again either when the
// picked value arrives or when the user clicks it a second time, and only the second way tells the
// observer that the pick was ended.
TEST_F(GeometryFrameTest, PickedDirectionsReleaseTheirButtons)
{
    reopen(2);
    frame->GeometryLineDirectionFromPolygonButton->click();
    EXPECT_EQ(frame->GeometryLineDirectionFromPolygonButton->toolTip(),
              QStringLiteral("Click again to cancel the operation"));
    // Stands for the pick that gives its result. Besides the edit, the receiver list must get the
    // direction, since rows added there start from it.
    frame->lineDirectionDefined(30.5);
    EXPECT_EQ(frame->GeometryLineDirection->text(), QStringLiteral("30.5"));
    EXPECT_FALSE(frame->GeometryLineDirectionFromPolygonButton->isChecked());
    EXPECT_EQ(frame->GeometryLineDirectionFromPolygonButton->toolTip(),
              QStringLiteral("Click inside perimeter leg to set line direction\nOutside to reverse direction"));
    EXPECT_EQ(frame->receiverList->lineDirection(), 30.5);
    frame->GeometryLineDirectionFromPolygonButton->click();
    frame->GeometryLineDirectionFromPolygonButton->click();
    // The first beginLine belongs to the pick that got its value and has no endLine. The second
    // pair is the pick cancelled by the repeated click.
    EXPECT_EQ(observer.events, (Strings{"beginLine", "beginLine", "endLine"}));

    observer.events.clear();
    frame->GeometryDefineSegmentDirections->click();
    // The segment directions follow the same rule: once they are defined the button comes up, and
    // no end event joins the begin event.
    frame->segmentDirectionsDefined();
    EXPECT_FALSE(frame->GeometryDefineSegmentDirections->isChecked());
    EXPECT_EQ(frame->GeometryDefineSegmentDirections->toolTip(),
              QStringLiteral("Click plot or use dialog to set segment directions"));
    EXPECT_EQ(observer.events, Strings{"beginSegments"});
}

// Choosing a file and reading it are two steps. The choice changes the project and drops the
// stored perimeter of the old file; the new perimeter reaches the model and the database when the
// user confirms the revert.
TEST_F(GeometryFrameTest, SurveyFileChoiceAndRevert)
{
    reopen(0);
    EXPECT_EQ(storedPolygons(POLYGON_TYPE_SURVEY), 1);
    EXPECT_EQ(frame->SurveyPolygonFile->text(), QStringLiteral("perimeter.csv"));
    const std::string other = file("other.csv", squareText(501000, 6001000, 5000));
    {
        // The answer object fills in the form that the click opens, so it must exist before the
        // click. The block ends its life before the next dialog is expected.
        SetupTest::FormAnswer answer(other, "xy");
        frame->EditSurveyPolygonFileButton->click();
        EXPECT_EQ(answer.captions, Strings{"Survey Perimeter File"});
    }
    EXPECT_EQ(project().geometry.polyfile_parms.DataFilePath, other);
    EXPECT_EQ(project().geometry.polyfile_parms.Type, 1);
    EXPECT_EQ(frame->SurveyPolygonFile->text(), QStringLiteral("other.csv"));
    // The old perimeter is gone and nothing replaces it yet. Until the revert the project names a
    // file whose polygon is not in the database.
    EXPECT_EQ(storedPolygons(POLYGON_TYPE_SURVEY), 0);
    EXPECT_EQ(observer.kinds, std::vector<int>{3});

    observer.kinds.clear();
    {
        // Answering No must leave it at the question: no file is read and no change is reported.
        GuiTest::MessageRecorder no(Gui::MessageAnswer::No);
        frame->RevertSurveyPolygonButton->click();
    }
    EXPECT_TRUE(observer.kinds.empty());
    {
        GuiTest::MessageRecorder yes(Gui::MessageAnswer::Yes);
        frame->RevertSurveyPolygonButton->click();
        EXPECT_EQ(yes.messages, Strings{"Warning|This will revert the survey perimeter to the nodes in the file, are "
                                        "you sure?"});
    }
    EXPECT_EQ(storedPolygons(POLYGON_TYPE_SURVEY), 1);
    EXPECT_EQ(model()->surveyPolygon.numNodes(), 4);
    EXPECT_EQ(observer.kinds, std::vector<int>{3});

    // The model's messages are shown; the change is reported anyway.
    observer.kinds.clear();
    project().geometry.polyfile_parms.DataFilePath = geodesy->folder.path("missing.csv");
    GuiTest::MessageRecorder yes(Gui::MessageAnswer::Yes);
    frame->RevertSurveyPolygonButton->click();
    // The first message is the question and the second is the model's complaint, so the text about
    // the file is looked for in entry 1.
    ASSERT_EQ(yes.messages.size(), 2u);
    EXPECT_NE(yes.messages[1].find("missing.csv"), std::string::npos) << yes.messages[1];
    EXPECT_EQ(observer.kinds, std::vector<int>{3});

    // A corner that does not read: the file, the line and the value are
    // shown, and no perimeter of the other corners is taken or stored (the
    // one stored before stays, for the run's check to refuse).
    const std::string damaged = file("damaged.csv", "501000,6001000\n506000,6001000\n506000,\n501000,6006000\n");
    project().geometry.polyfile_parms.DataFilePath = damaged;
    GuiTest::MessageRecorder again(Gui::MessageAnswer::Yes);
    frame->RevertSurveyPolygonButton->click();
    ASSERT_EQ(again.messages.size(), 2u);
    EXPECT_NE(again.messages[1].find("Error reading file \"" + damaged + "\" at line 3: \"\" is not a number."),
              std::string::npos)
        << again.messages[1];
    // After the failed read the model and the database differ: the perimeter in memory has no
    // nodes, while the row stored earlier is still there.
    EXPECT_EQ(model()->surveyPolygon.numNodes(), 0);
    EXPECT_EQ(storedPolygons(POLYGON_TYPE_SURVEY), 1);
}

TEST_F(GeometryFrameTest, LineSurveyRevertReadsTheLineFile)
{
    MarvolenProject p = project();
    p.general.survey_type = 1;
    // Both rows carry the name 1001, so they are two waypoints of one line, and the revert is
    // expected to give one sail line.
    csv(p.geometry.linefile_parms, file("lines.csv", "1001,500000,6000000\n1001,505000,6000000\n"));
    // These three settings must follow csv(), which sets Type 1, xy and no line names. The format
    // nxy reads the name first, then x and y.
    p.geometry.linefile_parms.Type = 2;
    p.geometry.linefile_parms.Format = "nxy";
    p.geometry.linefile_parms.WithLineNames = true;
    model()->setProject(p);
    show();
    EXPECT_EQ(frame->SurveyPolygonFile->text(), QStringLiteral("lines.csv"));
    // Emptied after loading, so that the line counted below can only come from the revert.
    model()->sailLines.clear();
    GuiTest::MessageRecorder yes(Gui::MessageAnswer::Yes);
    frame->RevertSurveyPolygonButton->click();
    EXPECT_EQ(yes.messages.front(), "Warning|This will revert the lines to the waypoints in the file, are you sure?");
    EXPECT_EQ(model()->sailLines.size(), 1u) << (yes.messages.size() > 1 ? yes.messages[1] : "");
    EXPECT_EQ(observer.kinds, std::vector<int>{3});
}

// Follows one exclusion file through the buttons of its row. Stored polygons are tied to the path
// of their file, so the test counts them by path: replacing rock.csv drops its polygon, reverting
// stores that of reef.csv, and removing the row deletes it.
TEST_F(GeometryFrameTest, ExclusionFilesOfA3DSurvey)
{
    MarvolenProject p = project();
    PreplotPolygonParms rock;
    csv(rock, file("rock.csv", squareText(502000, 6002000, 500)));
    p.geometry.excl_polyfile_parms = {rock};
    model()->setProject(p);
    model()->readExclusionPolygonFile(rock.DataFilePath);
    show();
    // Checks the starting point: without a stored polygon, the later count of 0 would prove
    // nothing.
    ASSERT_EQ(storedPolygons(POLYGON_TYPE_EXCLUSION, rock.DataFilePath), 1);

    // Replacing the file drops the stored polygons of the old one.
    const std::string reef = file("reef.csv", squareText(504000, 6004000, 500));
    {
        SetupTest::FormAnswer answer(reef, "xy");
        // Row 0, button 0 opens the file form; button 1 of the same row is the revert used further
        // down.
        ASSERT_TRUE(SetupTest::clickRowButton(*frame->exclusionList, 0, 0));
    }
    EXPECT_EQ(storedPolygons(POLYGON_TYPE_EXCLUSION, rock.DataFilePath), 0);
    EXPECT_EQ(project().geometry.excl_polyfile_parms.at(0).DataFilePath, reef);
    EXPECT_EQ(observer.kinds, std::vector<int>{3});

    // Reverting reads the new file and reports kind 1.
    observer.kinds.clear();
    {
        GuiTest::MessageRecorder yes(Gui::MessageAnswer::Yes);
        ASSERT_TRUE(SetupTest::clickRowButton(*frame->exclusionList, 0, 1));
    }
    EXPECT_EQ(storedPolygons(POLYGON_TYPE_EXCLUSION, reef), 1);
    EXPECT_EQ(observer.kinds, std::vector<int>{1});

    // Removing the only file deletes its polygons, then reports kind 3.
    observer.kinds.clear();
    frame->exclusionList->PolygonFiles->selectRow(0);
    frame->exclusionList->PolygonFilesPopupMenuRemoveSelected->trigger();
    // Counted without a path this time, so a polygon left over from either file would be found.
    EXPECT_EQ(storedPolygons(POLYGON_TYPE_EXCLUSION), 0);
    EXPECT_TRUE(project().geometry.excl_polyfile_parms.empty());
    EXPECT_EQ(observer.kinds, std::vector<int>{3});
}

// Covers the two source perimeters of an OBN survey. The ordinary one is read as soon as its mode
// is chosen; the high-resolution one has its own file, its own place in the model and its own type
// in the database, and can be cleared.
TEST_F(GeometryFrameTest, OBNSourcePerimeterModes)
{
    obnProject(true);
    ASSERT_GT(model()->obnData->numInitialNodes(), 0) << model()->messagesText();
    PreplotPolygonParms unused;
    csv(project().obn.source_poly_file_parms, file("source.csv", squareText(502000, 6002000, 3000)));
    // The file description was written straight into the project, so the frame has to be told to
    // show the new name.
    frame->refreshInputFileNames();
    EXPECT_EQ(frame->OBNSourcePolygonFile->text(), QStringLiteral("source.csv"));

    // "From File" writes the mode at once, reads the file, reports 3 then 2.
    SetupTest::choose(frame->OBNSourcePolygonModeSelection, 1);
    // Holds without a save, because the file is read within the choice and the reading needs the
    // new mode to be in the project already.
    EXPECT_EQ(project().obn.source_polygon_mode, 1);
    EXPECT_EQ(observer.kinds, (std::vector<int>{3, 2}));
    // In this mode the source perimeter takes the place of the survey polygon in the model.
    EXPECT_EQ(model()->surveyPolygon.numNodes(), 4) << model()->messagesText();
    EXPECT_EQ(storedPolygons(POLYGON_TYPE_SOURCE), 1);
    EXPECT_FALSE(visible(frame->OBNSourceParmsPanel));

    // The hires perimeter: read, then cleared for good.
    observer.kinds.clear();
    const std::string hires = file("hires.csv", squareText(502500, 6002500, 1000));
    {
        SetupTest::FormAnswer answer(hires, "xy");
        frame->OBNEditSourcePolygonHiresButton->click();
        EXPECT_EQ(answer.captions, Strings{"OBN Source Perimeter File Hires"});
    }
    EXPECT_EQ(storedPolygons(POLYGON_TYPE_HIRES_SOURCE), 1) << model()->messagesText();
    EXPECT_EQ(model()->obnData->hiresSourcePerimeter.numNodes(), 4);
    EXPECT_EQ(observer.kinds, std::vector<int>{3});
    observer.kinds.clear();
    {
        GuiTest::MessageRecorder yes(Gui::MessageAnswer::Yes);
        frame->OBNClearSourcePolygonHiresButton->click();
        EXPECT_EQ(yes.messages,
                  Strings{"Warning|This will completely remove the OBN source perimeter (hires), are you sure?"});
    }
    EXPECT_EQ(storedPolygons(POLYGON_TYPE_HIRES_SOURCE), 0);
    EXPECT_EQ(model()->obnData->hiresSourcePerimeter.numNodes(), 0);
    EXPECT_TRUE(frame->OBNSourcePolygonFileHires->text().isEmpty());
    EXPECT_EQ(observer.kinds, std::vector<int>{3});
    // Clearing must last beyond the open frame. The project is written to its file and read into a
    // fresh object, where the high-resolution path has to be empty and the ordinary source file
    // unchanged.
    frame->saveToProject();
    MarvolenProjectManager manager;
    ASSERT_TRUE(manager.save(project()));
    MarvolenProject saved;
    ASSERT_TRUE(manager.open(project().project_file_path, saved));
    EXPECT_TRUE(saved.obn.source_poly_file_hires_parms.DataFilePath.empty());
    EXPECT_EQ(saved.obn.source_poly_file_parms.DataFilePath, project().obn.source_poly_file_parms.DataFilePath);
    // A reload now finds nothing to read back.
    model()->readOBNHiresSourcePolygon();
    // With the path gone, reading again must not bring the deleted polygon back.
    EXPECT_EQ(storedPolygons(POLYGON_TYPE_HIRES_SOURCE), 0);
}

// On the OBN page the fields of the sail-line, source, receiver and node
// numbering rows start in one column, and the file buttons of the source
// and receiver rows stand in columns of their own, for either receiver file
// type.
TEST_F(GeometryFrameTest, OBNRowsShareTheirColumns)
{
    obnProject(true);
    owner.show();
    // The fields sit in different panels, so their own x() values cannot be compared. Mapping to
    // the frame gives all of them one origin.
    const auto left = [this](const QWidget* w) { return w->mapTo(frame, QPoint(0, 0)).x(); };
    for (int fileType : {0, 1}) {
        SCOPED_TRACE(fileType);
        SetupTest::choose(frame->OBNReceiverFileTypeSelection, fileType);
        // A choice shows and hides rows, and the layouts move the others only when their events
        // are handled. Positions read before that would be the old ones.
        QCoreApplication::processEvents();
        const int column = left(frame->GeometryLineDirection);
        for (QWidget* field : std::initializer_list<QWidget*>{frame->OBNSourcePolygonModeSelection,
                                                              frame->OBNOffsetRadius,
                                                              frame->OBNSourcePolygonFileHires,
                                                              frame->OBNReceiverFileTypeSelection,
                                                              frame->OBNNodeNumbering,
                                                              frame->OBNNodeNumberingStartNum})
            if (visible(field)) {
                // Hidden fields are passed over, as a layout leaves them where they last stood.
                // The start number, for one, is not shown while the numbering mode hides it.
                EXPECT_EQ(left(field), column) << field->objectName().toStdString();
            }
        // The single file row exists only for file type 0; with the list there are no such buttons
        // to compare.
        if (visible(frame->OBNReceiverFile)) {
            EXPECT_EQ(left(frame->OBNEditReceiverFileButton), left(frame->OBNEditSourcePolygonHiresButton));
            EXPECT_EQ(left(frame->OBNRevertReceiverFileButton), left(frame->OBNRevertSourcePolygonHiresButton));
        }
    }
}

// The values beside the first fields (the source's interpolation, the
// numbering increment, the cable break interval, the colocated distance)
// make a second column: their labels start at one x clear of the first
// fields, their fields at one x clear of every label.
TEST_F(GeometryFrameTest, OBNSecondValuesShareAColumn)
{
    MarvolenProject p = project();
    p.general.survey_type = 2;
    p.obn = OBNParms();
    // With this mode, consecutive numbering, automatic cable breaks and removal of co-located
    // nodes, all four rows show their second value. Changing one of the settings would hide a row
    // and stop the test at the visibility check.
    p.obn.source_polygon_mode = 0;
    p.obn.node_numbering_mode = static_cast<std::int32_t>(App::NodeNumberingMode::Consecutive);
    p.obn.cable_breaks_auto = true;
    p.obn.remove_colocated_nodes = true;
    model()->setProject(p);
    show();
    owner.show();
    QCoreApplication::processEvents();
    const auto left = [this](const QWidget* w) { return w->mapTo(frame, QPoint(0, 0)).x(); };
    const auto right = [this](const QWidget* w) { return w->mapTo(frame, QPoint(w->width(), 0)).x(); };
    // Ends where the text ends, not where the widget does, since a layout may give a label more
    // width than its text needs.
    const auto textEnd = [&left](const QLabel* label) { return left(label) + label->sizeHint().width(); };
    const std::vector<std::pair<QLabel*, QWidget*>> rows{
        {frame->findChild<QLabel*>("OBNInterpolationLabel"), frame->OBNInterpolation},
        {frame->OBNNodeNumberingIncLabel, frame->OBNNodeNumberingInc},
        {frame->OBNNodeCableBreakIntervalLabel, frame->OBNNodeCableBreakInterval},
        {frame->OBNNodeRemoveColocatedNodesDistLabel, frame->OBNNodeRemoveColocatedNodesDist}};
    // Two passes are needed: a field must be clear of the widest label in any row, and that is
    // known only after all of them have been measured.
    int labelsEnd = 0;
    for (const auto& [label, field] : rows) {
        ASSERT_NE(label, nullptr);
        ASSERT_TRUE(visible(label) && visible(field)) << label->text().toStdString();
        labelsEnd = std::max(labelsEnd, textEnd(label));
    }
    for (const auto& [label, field] : rows) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_EQ(left(label), left(rows.front().first));
        EXPECT_EQ(left(field), left(rows.front().second));
        EXPECT_GE(left(field), labelsEnd);
    }
    // The first column has to end before the second begins. For the two check boxes below, the
    // width their text needs is used instead of the widget's own.
    for (const QWidget* first : {frame->OBNOffsetRadius, frame->OBNNodeNumberingStartNum})
        EXPECT_LT(right(first), left(rows.front().first)) << first->objectName().toStdString();
    for (const QCheckBox* box : {frame->OBNNodeAutoCreateCableBreaks, frame->OBNNodeRemoveColocatedNodes})
        EXPECT_LT(left(box) + box->sizeHint().width(), left(rows.front().first)) << box->text().toStdString();
}

// On the 3D segmented page the segment rows' fields stand in the sail-line
// rows' field column.
TEST_F(GeometryFrameTest, SegmentedRowsShareTheSailLineColumn)
{
    owner.show();
    reopen(3);
    QCoreApplication::processEvents();
    // Equal positions of hidden rows would say nothing about the page, so the row must be seen
    // before its column is compared.
    ASSERT_TRUE(visible(frame->GeometrySegmentBorderCalculation));
    const auto left = [this](const QWidget* w) { return w->mapTo(frame, QPoint(0, 0)).x(); };
    EXPECT_EQ(left(frame->GeometrySegmentBorderCalculation), left(frame->GeometrySailLineSepMode));
    EXPECT_EQ(left(frame->GeometryMinSegmentGap), left(frame->GeometrySailLineSepMode));
}

// The survey file's field stands just past the widest label the survey
// type shows: the labels of hidden rows (the segmented survey's long gap
// label, a 2D survey's sail-line rows) leave no hole before it.
TEST_F(GeometryFrameTest, HiddenRowsDoNotWidenTheLabelColumn)
{
    const auto left = [this](const QWidget* w) { return w->mapTo(frame, QPoint(0, 0)).x(); };
    // What the text needs: a label's own hint includes the width it was given.
    const auto ownWidth = [](const QLabel* label) {
        // A fresh label with the same text and font has had no width imposed on it, so its hint is
        // that of the text alone.
        QLabel measure(label->text());
        measure.setFont(label->font());
        return measure.sizeHint().width();
    };
    // The order matters: type 1 comes back after type 3, so a column widened by the long gap label
    // has to shrink again, and type 3 comes back to show that it widens once more.
    for (int type : {1, 3, 1, 0, 3}) {
        SCOPED_TRACE("survey type " + std::to_string(type));
        reopen(type);
        owner.show();  // the first type's controls are set before the frame is first shown
        // Layout requests are posted events, and handling one may post another for the parent.
        // Several rounds let the positions settle before they are read.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
        }
        int labelsEnd = 0;
        for (QLabel* label : {frame->SurveyPolygonFileLabel, frame->GeometryLineDirectionLabel,
                              frame->GeometrySailLineSepModeLabel, frame->GeometrySailLineSepLabel,
                              frame->GeometrySegmentBorderCalculationLabel,
                              frame->findChild<QLabel*>("GeometryMinSegmentGapLabel")})
            if (visible(label))
                labelsEnd = std::max(labelsEnd, left(label) + ownWidth(label));
        // A negative gap means that the field covers the end of a label. More than 12 pixels means
        // that a hidden row still holds the column open.
        const int gap = left(frame->SurveyPolygonFile) - labelsEnd;
        EXPECT_GE(gap, 0);
        EXPECT_LE(gap, 12);
    }
}

// Starts without a receiver file, gives the project its first one through the file form, then
// reverts the nodes. It shows when a question leads to no change, when the file is read, and which
// kind each action reports.
TEST_F(GeometryFrameTest, OBNNodeFileAndReverts)
{
    obnProject(false);
    EXPECT_EQ(model()->obnData->numInitialNodes(), 0);
    // Revert without a receiver file: asked, nothing done.
    {
        GuiTest::MessageRecorder yes(Gui::MessageAnswer::Yes);
        frame->OBNRevertReceiverFileButton->click();
        EXPECT_EQ(yes.messages, Strings{"Warning|This will revert the OBN nodes to the ones in the file and recompute "
                                        "the OBN receiver perimeter, are you sure?"});
    }
    // The question comes before the look for a file, so even a Yes ends without a report.
    EXPECT_TRUE(observer.kinds.empty());

    // A node file for a project without receiver files makes the first entry.
    const std::string nodes = file("nodes.csv", nodeGridText(503000, 6003000));
    {
        SetupTest::FormAnswer answer(nodes, "xy");
        frame->OBNEditReceiverFileButton->click();
        EXPECT_EQ(answer.captions, Strings{"OBN Receiver Node File"});
        // Its Open dialog starts on shapefiles, as every survey file's does.
        ASSERT_EQ(answer.firstFilters.size(), 1u);
        // rfind() with position 0 can match only at the start, so this requires the filter to
        // begin with the shapefiles.
        EXPECT_EQ(answer.firstFilters[0].rfind("Shapefiles (", 0), 0u) << answer.firstFilters[0];
    }
    ASSERT_EQ(project().obn.receiver_file_parms.size(), 1u);
    EXPECT_EQ(project().obn.receiver_file_parms[0].DataFilePath, nodes);
    EXPECT_EQ(frame->OBNReceiverFile->text(), QStringLiteral("nodes.csv"));
    // The nodes are read with the choice itself, without a revert: 5 rows of 5 make 25. A
    // perimeter is computed round them too, and it needs at least three corners.
    EXPECT_EQ(model()->obnData->numInitialNodes(), 25) << model()->messagesText();
    EXPECT_EQ(model()->obnData->receiverPerimeters.at(0).numNodes() > 2, true);
    EXPECT_EQ(observer.kinds, std::vector<int>{3});
    frame->saveToProject();
    // The entry made by the form must not be added a second time by the save.
    EXPECT_EQ(project().obn.receiver_file_parms.size(), 1u);

    // Revert OBN Nodes rebuilds them; a refusal changes nothing.
    observer.kinds.clear();
    {
        GuiTest::MessageRecorder no(Gui::MessageAnswer::No);
        frame->OBNNodesRevertButton->click();
        EXPECT_EQ(no.messages, Strings{"Warning|This will delete all OBN node edits, are you sure?"});
    }
    EXPECT_TRUE(observer.kinds.empty());
    // Emptied by hand, so that the 25 working nodes below can only come from the revert.
    model()->obnData->workingNodes.clear();
    {
        GuiTest::MessageRecorder yes(Gui::MessageAnswer::Yes);
        frame->OBNNodesRevertButton->click();
    }
    EXPECT_EQ(model()->obnData->numWorkingNodes(), 25);
    EXPECT_EQ(observer.kinds, std::vector<int>{4});
}

// With file type 1 the receivers are given by a list of perimeter files. The test adds one through
// the form, then removes two of three rows at once.
TEST_F(GeometryFrameTest, OBNReceiverPerimeterList)
{
    obnProject(false);
    owner.show();
    SetupTest::choose(frame->OBNReceiverFileTypeSelection, 1);
    // Entered before the file is added, because a new row takes over the line direction that is
    // set at that moment; 30.0 is expected in it below.
    SetupTest::enterText(frame->GeometryLineDirection, "30");
    frame->saveToProject();
    observer.kinds.clear();
    // Empties the list and gives it the project folder, so the file added next becomes row 0.
    frame->receiverList->setParms({}, geodesy->folder.str());

    const std::string area = file("area.csv", squareText(503000, 6003000, 1000));
    {
        SetupTest::FormAnswer answer(area, "xy");
        frame->receiverList->AddFileButton->click();
    }
    ASSERT_EQ(project().obn.receiver_file_parms.size(), 1u);
    EXPECT_EQ(project().obn.receiver_file_parms[0].node_line_direction, 30.0);
    EXPECT_EQ(observer.kinds, std::vector<int>{4});
    EXPECT_EQ(model()->obnData->numReceiverPerimeters(), 1) << model()->messagesText();

    // Removing the files of a list several at once drops the right rows.
    const std::string b = file("b.csv", squareText(505000, 6005000, 1000));
    const std::string c = file("c.csv", squareText(507000, 6007000, 1000));
    std::vector<OBNReceiverFileParms> rows = project().obn.receiver_file_parms;
    for (const std::string& path : {b, c}) {
        OBNReceiverFileParms row = rows[0];
        row.DataFilePath = path;
        rows.push_back(row);
    }
    // The project and the list get the same rows in the same order. The rows to remove are known
    // by their place in the list, so a difference between the two would remove the wrong files.
    project().obn.receiver_file_parms = rows;
    frame->receiverList->setParms(rows, geodesy->folder.str());
    QTableWidget* table = frame->receiverList->FileList;
    // Rows 0 and 2 are chosen with a gap on purpose of the check: removing row 0 first moves c.csv
    // from place 2 to 1, and index 2 would then miss it. The right result leaves b.csv alone.
    table->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 0), true);
    table->setRangeSelected(QTableWidgetSelectionRange(2, 0, 2, 0), true);
    frame->receiverList->FileListPopupMenuRemoveSelected->trigger();
    ASSERT_EQ(project().obn.receiver_file_parms.size(), 1u);
    EXPECT_EQ(project().obn.receiver_file_parms[0].DataFilePath, b);
}

// The same removal with a gap, this time for exclusion files, whose stored polygons must go with
// their rows: the first and third file lose both, the second keeps both.
TEST_F(GeometryFrameTest, OBNExclusionFilesRemovedTogether)
{
    obnProject(true);
    std::vector<PreplotPolygonParms> rows;
    for (int i = 0; i < 3; ++i) {
        PreplotPolygonParms row;
        csv(row, file("rock" + std::to_string(i) + ".csv", squareText(503050 + 100 * i, 6003050, 50)));
        row.type = 3;
        row.target = 2;
        rows.push_back(row);
    }
    project().obn.excl_polyfile_parms_obn = rows;
    for (int i = 0; i < 3; ++i)
        model()->readOBNExclusionPolygon(i);
    show();
    Domain::PolygonRepository& polygons = *model()->polygonRepository;
    // All three sets must be stored before the removal, or the two missing ones afterwards would
    // prove nothing.
    for (const PreplotPolygonParms& row : rows)
        ASSERT_TRUE(polygons.hasExclusionSet(1, row.DataFilePath)) << model()->messagesText();

    QTableWidget* table = frame->obnExclusionList->PolygonFiles;
    table->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 0), true);
    table->setRangeSelected(QTableWidgetSelectionRange(2, 0, 2, 0), true);
    frame->obnExclusionList->PolygonFilesPopupMenuRemoveSelected->trigger();
    EXPECT_FALSE(polygons.hasExclusionSet(1, rows[0].DataFilePath));
    EXPECT_TRUE(polygons.hasExclusionSet(1, rows[1].DataFilePath));
    EXPECT_FALSE(polygons.hasExclusionSet(1, rows[2].DataFilePath));
    ASSERT_EQ(project().obn.excl_polyfile_parms_obn.size(), 1u);
    EXPECT_EQ(project().obn.excl_polyfile_parms_obn[0].DataFilePath, rows[1].DataFilePath);
    // Two files removed in one action make one report, not one for each file.
    EXPECT_EQ(observer.kinds, std::vector<int>{3});
}

// Writes a project file and goes through the keys of its GEOMETRY and OBN sections. Each key must
// belong to a number edit, a choice, a file or list, or the short list of keys set elsewhere. A
// parameter added to these sections without a way to set it therefore fails here by name.
TEST_F(GeometryFrameTest, EveryGeometryAndOBNKeyIsBoundOrSetElsewhere)
{
    // One entry in each list, so that their keys are written too.
    MarvolenProject p = project();
    // An empty list would leave out the keys of its entries, and those would then go unchecked.
    p.geometry.excl_polyfile_parms.emplace_back();
    p.geometry.segment_direction_nodes = {0, 1};
    p.obn.excl_polyfile_parms_obn.emplace_back();
    p.obn.receiver_file_parms.emplace_back();
    MarvolenProjectManager manager;
    ASSERT_TRUE(manager.save(p));
    std::ifstream in(p.project_file_path);
    std::string line, section;
    std::set<std::string> keys;
    while (std::getline(in, line)) {
        // getline() removes only the line feed. In a file with CR LF line ends the carriage return
        // would stay behind the closing bracket, and no section name would match.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[')
            section = line;
        else if ((section == "[GEOMETRY]" || section == "[OBN]") && line.find('=') != std::string::npos)
            keys.insert(line.substr(0, line.find('=')));
    }
    // If neither section were found, the loop over the keys would have nothing to check and the
    // test would pass empty.
    ASSERT_FALSE(keys.empty());

    std::set<std::string> bound;
    for (const Gui::GeometryEditBinding& binding : TProjectSetupGeometryFrame::editBindings())
        bound.insert(binding.key);
    // The choice boxes and check boxes.
    for (const char* key : {"sail_line_separation_mode", "segment_border_calculation_type", "spiral_dir",
                            "receiver_file_type", "node_numbering_mode", "source_polygon_mode", "cable_breaks_auto",
                            "remove_colocated_nodes"})
        bound.insert(key);
    // File descriptions and lists: the file edits, the external-data form
    // and the list frames.
    const Strings boundPrefixes{"polyfile_parms", "linefile_parms", "excl_polyfile_parms", "source_poly_file_parms",
                                "source_poly_file_hires_parms", "receiver_file_parms", "excl_polyfile_parms_obn"};
    // Set elsewhere: segment directions on the plot, first shot points by
    // the line reader, the node file's flags by the node reader.
    const std::set<std::string> elsewhere{"segment_direction_nodes", "use_fsp_from_line_file",
                                          "node_receiver_file_has_line_names", "node_receiver_file_has_node_nums"};
    // Exact names are tried first, then prefixes, as the keys of a file description or list begin
    // with the name of their parameter. The number edits are matched by their whole key, so a
    // similar new name is not let through by them.
    for (const std::string& key : keys) {
        bool known = bound.count(key) > 0 || elsewhere.count(key) > 0;
        for (const std::string& prefix : boundPrefixes)
            known = known || key.rfind(prefix, 0) == 0;
        // The list of segment direction nodes, entry by entry.
        known = known || key.rfind("segment_direction_nodes_", 0) == 0;
        EXPECT_TRUE(known) << key;
    }
}

}  // namespace
