#include "gui/plot/PlotEditModes.h"

#include "foundation/NumberFormat.h"
#include "graphics/GraphicsFileReaders.h"
#include "graphicsbase/GraphicsFileReader.h"
#include "gui/plot/ExclPolygonDialog.h"
#include "gui/plot/GraphicsPlotters.h"
#include "gui/plot/ExtendLineDialog.h"
#include "gui/plot/InfillLinesDialog.h"
#include "gui/plot/LineInfoForm.h"
#include "gui/plot/MarvolenPlotters.h"
#include "gui/plot/MoveObjectDialog.h"
#include "gui/plot/OBNNodeDetourDialog.h"
#include "gui/plot/OBNNodeOperationDialog.h"
#include "gui/plot/POIDialog.h"
#include "gui/plot/PlotData.h"
#include "gui/plot/PlotEditMouseHandlers.h"
#include "gui/plot/PlotImageForm.h"
#include "gui/plot/PlotImageFormObserver.h"
#include "gui/plot/PlotImageSetup.h"
#include "gui/plot/PlotPopupBaseForm.h"
#include "gui/plot/PlotTreeViewMediator.h"
#include "gui/plot/SegmentDirectionDialog.h"
#include "gui/plot/TrimToContourDialog.h"
#include "obn/OBNModuleData.h"
#include "plotedit/OBNNodeDetourOptionsHandler.h"
#include "plotedit/PlotEditor.h"
#include "plotedit/PlotEditorOBN.h"
#include "preplot/SegmentDirectionHandler.h"

#include "../common/GuiTestSupport.h"
#include "PlotProjectFixture.h"
#include "PlotWindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace Gui;

namespace {

using Reports = std::vector<std::string>;

// The plot window over a project in a real project database, its popups'
// placements in a file of the test's own.
struct EditWindow : PlotTest::LoadedPlotWindow {
    explicit EditWindow(const PlotTest::ProjectOptions& options = {}) : LoadedPlotWindow(options)
    {
        PlotPopupBaseForm::setPlacementFile(project.folder.path("popups.ini"));
        modes = form->editModes();
        data = form->plotData();
    }
    ~EditWindow()
    {
        form.reset();
        PlotPopupBaseForm::setPlacementFile("");
    }
    Domain::CommonModuleData& model() { return *project.model; }
    QPoint pixel(double e, double n) const
    {
        int x = 0, y = 0;
        form->frame()->plotImageSetup()->worldToPixelInt(e, n, x, y);
        return {x, y};
    }
    void click(double e, double n, int button = MOUSE_LEFT)
    {
        const QPoint p = pixel(e, n);
        form->frame()->imageMouseDown(button, p.x(), p.y());
        form->frame()->imageMouseUp(button, p.x(), p.y());
    }
    void drag(double e0, double n0, double e1, double n1, int button = MOUSE_LEFT)
    {
        const QPoint a = pixel(e0, n0);
        const QPoint b = pixel(e1, n1);
        form->frame()->imageMouseDown(button, a.x(), a.y());
        form->frame()->imageMouseMove((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
        form->frame()->imageMouseMove(b.x(), b.y());
        form->frame()->imageMouseUp(button, b.x(), b.y());
    }
    static void settle()
    {
        for (int k = 0; k < 3; ++k)
            QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    PlotEditModes* modes = nullptr;
    PlotData* data = nullptr;
};

PlotTest::ProjectOptions surveyOfType(int type)
{
    PlotTest::ProjectOptions options;
    options.surveyType = type;
    return options;
}

// Answers the manual-move dialog with a move by (dE, dN), noting its
// caption.
Gui::ModalRunner manualMoveBy(const char* dE, const char* dN, std::string& caption)
{
    return [=, &caption](QDialog& d) {
        auto& move = dynamic_cast<TMoveObjectDialog&>(d);
        caption = move.windowTitle().toStdString();
        move.frame->ParameterType[1]->setChecked(true);
        move.frame->Parm1->setText(dE);
        move.frame->Parm2->setText(dN);
        return QDialog::Accepted;
    };
}

}  // namespace

TEST(PlotEditModesTest, ToolButtonsCaptionsPanelsAndExclusion)
{
    PLOT_REQUIRE_REFERENCE_DB();
    EditWindow w;
    PlotEditModes& m = *w.modes;
    const std::vector<std::pair<QToolButton*, std::string>> buttons = {
        {m.NodeMoveButton, "NM Move Vertex"},
        {m.NodeAddButton, "NA Add Vertex"},
        {m.NodeDeleteButton, "ND Remove Vertex"},
        {m.AdjustToGridButton, "AG Align Polygon To Grid"},
        {m.LineAddButton, "LA Add Line"},
        {m.LineExtendButton, "LE Extend Line"},
        {m.UndoEditButton, "UE Undo last edit"},
        {m.NodeMoveOBNButton, "NMO Move OBN Nodes"},
        {m.NodeRemoveOBNButton, "NRO Remove OBN Nodes"},
        {m.NodeRevertOBNButton, "NRvO Revert OBN Nodes"},
        {m.NodeDetourOBNButton, "NDO Move OBN Nodes (avoid obstruction)"},
        {m.SnapToGridButton, "SG Snap to Grid"},
        {m.SnapToObjectButton, "SO Snap to Object"},
        {m.TrimToContourButton, "TC Trim to Contour"},
        {m.LineAttributesButton, "LAt Line Attributes"},
        {m.CreatePOIButton, "CP Create Points of Interest"},
        {m.DeletePOIButton, "DP Delete Points of Interest"},
        {m.CreateExclPerimeterButton, "CEP Create Exclusion Perimeter"},
        {m.DeleteExclPerimeterButton, "DEP Delete Exclusion Perimeter"},
        {m.CreateCableBreakButton, "CCB Create Cable Break"},
        {m.DeleteCableBreakButton, "DCB Delete Cable Break"},
        {m.CreateInfillLinesButton, "CIL Create Infill Lines"},
        {m.DeleteInfillLinesButton, "DIL Delete Infill Lines"},
    };
    for (const auto& [button, text] : buttons)
        EXPECT_EQ((button->text() + " " + button->toolTip()).toStdString(), text);
    // Every button has a caption of its own (a 2D survey shows Add Line and
    // Line Attributes side by side).
    std::set<QString> captions;
    for (const auto& entry : buttons)
        EXPECT_TRUE(captions.insert(entry.first->text()).second) << entry.first->text().toStdString();
    // A 3D survey: perimeter tools, grid tools, no line or OBN tools.
    EXPECT_TRUE(m.EditButtonsPanel->isVisible());
    EXPECT_TRUE(m.AdjustToGridButton->isVisible());
    EXPECT_TRUE(m.SnapToGridButton->isVisible());
    EXPECT_FALSE(m.LineButtonsPanel->isVisible());
    EXPECT_FALSE(m.TrimToContourButton->isVisible());
    EXPECT_FALSE(m.OBNButtonPanel->isVisible());
    EXPECT_TRUE(m.POIButtonsPanel->isVisible());
    EXPECT_TRUE(m.NodeMoveButton->isEnabled());

    // One button of a group in its panel at a time, and all may be up.
    m.NodeMoveButton->click();
    EXPECT_EQ(w.data->editMode, PlotEditMode::NodeEdit);
    EXPECT_EQ(w.data->editor->editMode(), Domain::EDIT_MOVE);
    EXPECT_TRUE(w.form->overlayPlotter()->isVisible());
    EXPECT_TRUE(w.form->overlayPlotter()->isSubLayerVisible("Editing Nodes"));
    m.NodeAddButton->click();
    EXPECT_FALSE(m.NodeMoveButton->isChecked());
    EXPECT_TRUE(m.NodeAddButton->isChecked());
    EXPECT_EQ(w.data->editor->editMode(), Domain::EDIT_ADD);
    m.NodeAddButton->click();
    EXPECT_FALSE(m.NodeAddButton->isChecked());
    EXPECT_EQ(w.data->editMode, PlotEditMode::None);
    EXPECT_FALSE(w.form->overlayPlotter()->isVisible());
    // Snap buttons set the plot data's switches; one panel, one group.
    m.SnapToGridButton->click();
    EXPECT_TRUE(w.data->snapToGrid);
    m.SnapToObjectButton->click();
    EXPECT_FALSE(w.data->snapToGrid);
    EXPECT_TRUE(w.data->snapToObject);
    m.SnapToObjectButton->click();
    EXPECT_FALSE(w.data->snapToObject);

    // 2D shows the line tools and trim; OBN the OBN panels.
    EditWindow line(surveyOfType(1));
    EXPECT_TRUE(line.modes->LineButtonsPanel->isVisible());
    EXPECT_TRUE(line.modes->TrimToContourButton->isVisible());
    EXPECT_FALSE(line.modes->TrimToContourButton->isEnabled());  // no Import or Coastlines layer
    EXPECT_FALSE(line.modes->AdjustToGridButton->isVisible());
    EditWindow obn(surveyOfType(2));
    EXPECT_TRUE(obn.modes->OBNButtonPanel->isVisible());
    EXPECT_TRUE(obn.modes->InfillLinesPanel->isVisible());
    EXPECT_TRUE(obn.modes->CableBreakPanel->isVisible());
}

TEST(PlotEditModesTest, VertexEditsRepeatWithShiftAndUndo)
{
    PLOT_REQUIRE_REFERENCE_DB();
    EditWindow w;
    PlotEditModes& m = *w.modes;
    PreplotPolygon& perimeter = w.model().surveyPolygon;
    ASSERT_EQ(perimeter.numNodes(), 4);
    EXPECT_FALSE(m.UndoEditButton->isEnabled());

    // Without Shift the tool ends after one move.
    QTest::mouseClick(m.NodeMoveButton, Qt::LeftButton);
    ASSERT_TRUE(m.NodeMoveButton->isChecked());
    w.drag(510000, 6000000, 509000, 5999000);
    EXPECT_NEAR(perimeter.nodes[1].x, 509000, 20.0);
    EXPECT_FALSE(m.NodeMoveButton->isChecked());
    EXPECT_EQ(w.data->editMode, PlotEditMode::None);
    EXPECT_EQ(w.observer.take(), Reports{"plot edited"});
    EXPECT_TRUE(m.UndoEditButton->isEnabled());
    // During a run it is disabled.
    w.form->processStarted();
    EXPECT_FALSE(m.UndoEditButton->isEnabled());
    EXPECT_FALSE(m.NodeMoveButton->isEnabled());
    w.form->processFinished();
    m.UndoEditButton->click();
    EXPECT_DOUBLE_EQ(perimeter.nodes[1].x, 510000);
    EXPECT_EQ(w.observer.take(), (Reports{"undone", "plot edited"}));

    // With Shift it stays for the next vertex.
    QTest::mouseClick(m.NodeMoveButton, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_TRUE(m.repeatTool());
    // The application would go on thinking Shift is held.
    QTest::mouseClick(w.form->StatusBar, Qt::LeftButton);
    w.drag(510000, 6010000, 511000, 6011000);
    EXPECT_TRUE(m.NodeMoveButton->isChecked());
    EXPECT_EQ(w.data->editMode, PlotEditMode::NodeEdit);
    w.drag(500000, 6010000, 499000, 6011000);
    EXPECT_NEAR(perimeter.nodes[2].x, 511000, 20.0);
    EXPECT_NEAR(perimeter.nodes[3].x, 499000, 20.0);
    EXPECT_EQ(w.observer.take(), (Reports{"plot edited", "plot edited"}));
    // Releasing the button forgets the repeat.
    m.NodeMoveButton->click();
    EXPECT_FALSE(m.repeatTool());
    EXPECT_EQ(w.data->editMode, PlotEditMode::None);

    // A right drag is a measure: no manual move, nothing moved.
    m.NodeMoveButton->click();
    {
        int dialogs = 0;
        GuiTest::RunnerGuard runner([&](QDialog&) {
            ++dialogs;
            return QDialog::Accepted;
        });
        w.drag(500000, 6000000, 501000, 6001000, MOUSE_RIGHT);
        EXPECT_EQ(dialogs, 0);
    }
    EXPECT_DOUBLE_EQ(perimeter.nodes[0].x, 500000);
    EXPECT_DOUBLE_EQ(perimeter.nodes[0].y, 6000000);
    EXPECT_EQ(w.observer.take(), Reports{});
    EXPECT_EQ(w.data->editMode, PlotEditMode::NodeEdit);

    // A range that is no number is refused in the dialog; cancelled then,
    // the vertex stays and nothing is reported.
    {
        GuiTest::MessageRecorder messages;
        int dialogs = 0;
        GuiTest::RunnerGuard runner([&dialogs](QDialog& d) {
            ++dialogs;
            auto& move = dynamic_cast<TMoveObjectDialog&>(d);
            move.frame->Parm1->setText("abc");
            move.frame->Parm2->setText("90");
            move.OkButton->click();
            const bool open = move.result() != QDialog::Accepted;
            move.reject();
            return open ? d.result() : int(QDialog::Accepted);
        });
        w.click(500000, 6000000, MOUSE_RIGHT);
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(messages.messages, std::vector<std::string>{"Warning|Range: \"abc\" is not a number."});
    }
    EXPECT_DOUBLE_EQ(perimeter.nodes[0].x, 500000);
    EXPECT_DOUBLE_EQ(perimeter.nodes[0].y, 6000000);
    EXPECT_TRUE(w.observer.take().empty());

    // A right click opens the manual move with the vertex number.
    {
        std::string caption;
        GuiTest::RunnerGuard runner(manualMoveBy("100", "-50", caption));
        w.click(500000, 6000000, MOUSE_RIGHT);
        EXPECT_EQ(caption, "1");
    }
    EXPECT_DOUBLE_EQ(perimeter.nodes[0].x, 500100);
    EXPECT_DOUBLE_EQ(perimeter.nodes[0].y, 5999950);
    EXPECT_EQ(w.observer.take(), Reports{"plot edited"});


    // "AG": No changes nothing and the button comes up; Yes aligns.
    const PreplotPolygon before = perimeter;
    {
        GuiTest::MessageRecorder answer(MessageAnswer::No);
        m.AdjustToGridButton->click();
        EXPECT_EQ(answer.messages,
                  std::vector<std::string>{"Information|All nodes will be adjusted to the nearest bin, are you sure?"});
    }
    EXPECT_FALSE(m.AdjustToGridButton->isChecked());
    EXPECT_DOUBLE_EQ(perimeter.nodes[0].x, before.nodes[0].x);
    EXPECT_TRUE(w.observer.take().empty());
    {
        GuiTest::MessageRecorder answer(MessageAnswer::Yes);
        m.AdjustToGridButton->click();
    }
    EXPECT_FALSE(m.AdjustToGridButton->isChecked());
    EXPECT_EQ(w.observer.take(), Reports{"plot edited"});
}

// With "SG" down a vertex moved near a bin centre lands where "AG" would put
// it: on a bin corner with "Bin edge" polygon alignment, on a bin centre with
// "Bin centre"; it went to the nearest half-bin point, a bin centre here
// whatever the alignment.
TEST(PlotEditModesTest, SnapToGridPutsAMovedVertexOnItsPolygonAlignment)
{
    PLOT_REQUIRE_REFERENCE_DB();
    for (const int alignment : {0, 1}) {
        SCOPED_TRACE(alignment);
        EditWindow w;
        PlotEditModes& m = *w.modes;
        Domain::CommonModuleData& model = w.model();
        BinGridParms& bg = model.project.bin_grid;
        bg.polygon_alignment = alignment;
        ASSERT_EQ(bg.origin_location, 0);
        PreplotPolygon& perimeter = model.surveyPolygon;
        const poly_node_struct vertex = perimeter.nodes[1];
        // The lattice of whole bins the vertices keep, in bin-grid units.
        const double baseI = bg.i_0 + model.iOffset + (alignment == 1 ? bg.i_inc / 2.0 : 0.0);
        const double baseJ = bg.j_0 + model.jOffset + (alignment == 1 ? bg.j_inc / 2.0 : 0.0);
        double I = 0.0;
        double J = 0.0;
        ASSERT_TRUE(model.gridToBinGrid(vertex.x, vertex.y, I, J, -1));
        // A point 0.4 and 0.45 of a bin past a corner of the edge lattice,
        // its nearest half-bin point a bin centre.
        const double targetI = baseI - (alignment == 1 ? bg.i_inc / 2.0 : 0.0) +
                               bg.i_inc * (std::floor((I - bg.i_0 - model.iOffset) / bg.i_inc) - 3.0 + 0.4);
        const double targetJ = baseJ - (alignment == 1 ? bg.j_inc / 2.0 : 0.0) +
                               bg.j_inc * (std::floor((J - bg.j_0 - model.jOffset) / bg.j_inc) + 2.0 + 0.45);
        double E = 0.0;
        double N = 0.0;
        ASSERT_TRUE(model.binGridToGrid(targetI, targetJ, E, N, -1));
        // Zoomed in to a few centimetres a pixel.
        w.form->frame()->setWorldExtents(App::MapExtent(vertex.x - 60.0, vertex.x + 60.0, vertex.y - 60.0,
                                                        vertex.y + 60.0),
                                         true);
        m.SnapToGridButton->click();
        ASSERT_TRUE(w.data->snapToGrid);
        m.NodeMoveButton->click();
        w.drag(vertex.x, vertex.y, E, N);
        ASSERT_EQ(w.observer.take(), Reports{"plot edited"});
        ASSERT_TRUE(model.gridToBinGrid(perimeter.nodes[1].x, perimeter.nodes[1].y, I, J, -1));
        const double stepsI = (I - baseI) / bg.i_inc;
        const double stepsJ = (J - baseJ) / bg.j_inc;
        EXPECT_NEAR(stepsI, std::round(stepsI), 1e-6) << I;
        EXPECT_NEAR(stepsJ, std::round(stepsJ), 1e-6) << J;
        EXPECT_NEAR(I, targetI, bg.i_inc) << targetI;
        EXPECT_NEAR(J, targetJ, bg.j_inc) << targetJ;
    }
}

TEST(PlotEditModesTest, LineToolsExtendOnlyFromLineEnds)
{
    PLOT_REQUIRE_REFERENCE_DB();
    EditWindow w(surveyOfType(1));
    PlotEditModes& m = *w.modes;
    Domain::CommonModuleData& model = w.model();
    ASSERT_FALSE(model.sailLines.empty());
    // Give the first line a waypoint in its middle: two segments.
    m.LineAddButton->click();
    m.LineAddButton->click();
    PreplotLine& line = model.sailLines[0];
    PreplotLineSegment second = line.segments[0];
    line.segments[0].N2 = second.N1 = 6005000.0;
    line.segments[0].grid_len = second.grid_len = 4500.0;
    line.segments.push_back(second);
    const double e = line.segments[0].E1;

    m.LineExtendButton->click();
    {
        GuiTest::MessageRecorder messages;
        GuiTest::RunnerGuard runner([](QDialog&) { return QDialog::Rejected; });
        w.click(e + 5, 6005000);
        EXPECT_TRUE(messages.messages.empty());  // the second segment is the last: allowed (then cancelled)
    }
    // A third segment makes the middle one unusable.
    PreplotLineSegment third = line.segments[1];
    line.segments[1].N2 = third.N1 = 6007000.0;
    line.segments.push_back(third);
    {
        GuiTest::MessageRecorder messages;
        GuiTest::RunnerGuard runner([](QDialog&) { return QDialog::Rejected; });
        w.click(e + 5, 6006000);
        EXPECT_EQ(messages.messages, std::vector<std::string>{"Information|Cannot extend from mid-line waypoint"});
    }
    EXPECT_TRUE(m.LineExtendButton->isChecked());
    EXPECT_EQ(w.data->editMode, PlotEditMode::NodeEdit);

    // At the far end the dialog proposes the line's own azimuth, at the
    // start the reverse one, and OK extends that end by the distance; a
    // one-segment line grows at the end nearer the click. The tool ends.
    struct Case {
        std::size_t line;
        double clickN;
        double azimuth;     // proposed
        double startN;      // after 500 more
        double endN;
    };
    const Case cases[] = {
        {0, 6009400.0, 0.0, 6000500.0, 6010000.0},    // three segments, the last one
        {0, 6000600.0, 180.0, 6000000.0, 6010000.0},  // the first one
        {2, 6001000.0, 180.0, 6000000.0, 6009500.0},  // one segment, near its start
        {2, 6009000.0, 0.0, 6000000.0, 6010000.0},    // one segment, near its end
    };
    for (const Case& c : cases) {
        const double lineE = model.sailLines[c.line].segments.front().E1;
        if (!m.LineExtendButton->isChecked())
            m.LineExtendButton->click();
        double shownAzimuth = -1.0;
        {
            GuiTest::RunnerGuard runner([&](QDialog& d) {
                auto& extend = dynamic_cast<TExtendLineDialog&>(d);
                shownAzimuth = extend.extendLineParms().azimuth;
                extend.Distance->setText("500");
                return QDialog::Accepted;
            });
            w.click(lineE + 5, c.clickN);
        }
        const PreplotLine& grown = model.sailLines[c.line];
        EXPECT_NEAR(shownAzimuth, c.azimuth, 1e-9) << c.line << " " << c.clickN;
        EXPECT_NEAR(grown.segments.front().N1, c.startN, 1e-6) << c.line << " " << c.clickN;
        EXPECT_NEAR(grown.segments.front().E1, lineE, 1e-6) << c.line << " " << c.clickN;
        EXPECT_NEAR(grown.segments.back().N2, c.endN, 1e-6) << c.line << " " << c.clickN;
        EXPECT_EQ(w.observer.take(), Reports{"lines edited"});
        EXPECT_FALSE(m.LineExtendButton->isChecked());
    }

    // A right click with the vertex tool moves the waypoint under it by the
    // manual move.
    m.NodeMoveButton->click();
    const double lineE = model.sailLines[0].segments.front().E1;
    std::string caption;
    {
        GuiTest::RunnerGuard runner(manualMoveBy("30", "0", caption));
        w.click(lineE, 6005000, MOUSE_RIGHT);
    }
    EXPECT_NEAR(model.sailLines[0].segments[0].E2, lineE + 30, 1e-6);
    EXPECT_NEAR(model.sailLines[0].segments[1].E1, lineE + 30, 1e-6);
}

// "LA" (add line) makes a line only from a drag of a few pixels: a click, a
// twitch of the mouse or a drag that snaps both ends onto one point would
// give a line of no length, which the run cannot use.
TEST(PlotEditModesTest, AddLineNeedsADrag)
{
    PLOT_REQUIRE_REFERENCE_DB();
    EditWindow w(surveyOfType(1));
    PlotEditModes& m = *w.modes;
    Domain::CommonModuleData& model = w.model();
    const std::size_t lines = model.sailLines.size();
    const double e = 515000.0;
    const double n = 6004000.0;
    const double perPixel = w.form->frame()->worldUnitsPerPixel();

    m.LineAddButton->click();
    struct Gesture {
        const char* what;
        double dx;  // pixels
        double dy;
    };
    const Gesture tooShort[] = {{"click", 0, 0}, {"2 pixels", 2, 0}, {"3 by 2 pixels", 3, 2}};
    for (const Gesture& g : tooShort) {
        GuiTest::MessageRecorder messages;
        w.drag(e, n, e + g.dx * perPixel, n + g.dy * perPixel);
        EXPECT_EQ(model.sailLines.size(), lines) << g.what;
        EXPECT_EQ(messages.messages, std::vector<std::string>{"Information|Drag from the start to the end of the new line"})
            << g.what;
        // The tool stays on for the next try.
        EXPECT_TRUE(m.LineAddButton->isChecked()) << g.what;
        EXPECT_EQ(w.data->editMode, PlotEditMode::NodeEdit) << g.what;
    }
    EXPECT_TRUE(w.observer.take().empty());

    {
        GuiTest::MessageRecorder messages;
        w.drag(e, n, e, n + 40 * perPixel);
        EXPECT_TRUE(messages.messages.empty());
    }
    ASSERT_EQ(model.sailLines.size(), lines + 1);
    const PreplotLineSegment& added = model.sailLines.back().segments.front();
    EXPECT_GT(added.grid_len, 30 * perPixel);
    EXPECT_EQ(w.observer.take(), Reports{"lines edited"});
    EXPECT_FALSE(m.LineAddButton->isChecked());
}

TEST(PlotEditModesTest, TrimToContourPicksTheContourFromTheGraphicsLayer)
{
    PLOT_REQUIRE_REFERENCE_DB();
    PlotTest::GraphicsReaders readers;
    EditWindow w(surveyOfType(1));
    PlotEditModes& m = *w.modes;
    Domain::CommonModuleData& model = w.model();
    // A band across every line north of their middles: its bottom edge at
    // 6008000 and its top edge at 6008100 both cross the lines, which end
    // at 6009500.
    const std::string path = w.project.folder.file(
        "contour.csv", "500000,6008000\n503000,6008000\n503000,6008100\n500000,6008100\n");
    model.project.graphics.graphics_files = {GraphicsFileInfo(path, 0x00FF0000, true, true)};
    w.form->refreshPlot(false, false);
    auto* graphics = dynamic_cast<GraphicsFilePlotter*>(w.form->frame()->plotters().back());
    ASSERT_NE(graphics, nullptr);
    ASSERT_NE(graphics->reader(path), nullptr);
    const auto bandSelected = [&] { return graphics->reader(path)->polygons.at(0).selected; };
    ASSERT_TRUE(m.TrimToContourButton->isEnabled());

    // Cancel trims nothing and reports nothing, and drops the selection.
    m.TrimToContourButton->click();
    ASSERT_TRUE(m.trimDialog);
    w.click(501000, 6007990);
    EXPECT_TRUE(bandSelected());
    EXPECT_EQ(w.data->editor->trimLines.size(), 4u);
    m.trimDialog->CancelButton->click();
    EditWindow::settle();
    EXPECT_FALSE(m.trimDialog);
    EXPECT_FALSE(m.TrimToContourButton->isChecked());
    EXPECT_FALSE(bandSelected());
    EXPECT_DOUBLE_EQ(model.sailLines[0].segments.back().N2, 6009500.0);
    EXPECT_TRUE(w.observer.take().empty());

    // Pick the band, OK, pick lines 1001 and 1003, OK: those two end at
    // the top edge, the nearer crossing beyond their ends; 1002 is left.
    m.TrimToContourButton->click();
    w.click(501000, 6007990);
    ASSERT_EQ(w.data->editor->trimLines.size(), 4u);
    m.trimDialog->OkButton->click();
    EXPECT_EQ(w.data->editor->trimState, 1);
    EXPECT_TRUE(m.trimDialog->Instruction2Label->isVisible());
    w.click(500505, 6005000);
    w.click(501505, 6005000);
    EXPECT_TRUE(model.sailLines[0].selected);
    EXPECT_FALSE(model.sailLines[1].selected);
    m.trimDialog->OkButton->click();
    EditWindow::settle();
    for (std::size_t k : {0u, 2u}) {
        const PreplotLineSegment& end = model.sailLines[k].segments.back();
        EXPECT_DOUBLE_EQ(end.N2, 6008100.0) << k;
        EXPECT_DOUBLE_EQ(end.N1, 6000500.0) << k;
        EXPECT_NEAR(end.grid_len, 7600.0, 1e-6) << k;
    }
    EXPECT_DOUBLE_EQ(model.sailLines[1].segments.back().N2, 6009500.0);
    EXPECT_EQ(w.observer.take(), Reports{"lines edited"});
    EXPECT_FALSE(m.trimDialog);
    EXPECT_FALSE(bandSelected());
    EXPECT_EQ(w.data->editMode, PlotEditMode::None);

    // With the Import layer hidden there is nothing to pick from the
    // coastlines either: the contour stays empty.
    w.form->layerTree()->setPlotterChecked(PlotNames::IMPORT, false);
    w.form->layerTree()->setPlotterChecked(PlotNames::COASTLINES, false);
    m.beginTrimToContour();
    w.click(501000, 6007990);
    EXPECT_TRUE(w.data->editor->trimLines.empty());
    EXPECT_FALSE(bandSelected());
    m.endTrimToContour(false);
}

TEST(PlotEditModesTest, LineAndSegmentDirectionDefinitions)
{
    PLOT_REQUIRE_REFERENCE_DB();
    EditWindow w;
    PlotEditModes& m = *w.modes;
    MarvolenProject& project = w.model().project;
    project.geometry.line_direction = 12.5;
    // A click far from every edge keeps the direction and still ends.
    m.beginLineDirectionDefinition();
    EXPECT_TRUE(w.form->overlayPlotter()->isSubLayerVisible("Defining Line Direction"));
    w.click(520000, 6020000);
    EXPECT_DOUBLE_EQ(project.geometry.line_direction, 12.5);
    EXPECT_EQ(w.observer.take(), Reports{"line direction"});
    EXPECT_EQ(w.data->editMode, PlotEditMode::None);
    // Inside, near the bottom edge (vertex 0 to 1, due east): 90; outside: 270.
    m.beginLineDirectionDefinition();
    w.click(505000, 6000100);
    EXPECT_DOUBLE_EQ(project.geometry.line_direction, 90.0);
    m.beginLineDirectionDefinition();
    w.click(505000, 5999900);
    EXPECT_DOUBLE_EQ(project.geometry.line_direction, 270.0);
    w.observer.take();

    // Segment directions: clicked nodes, Cancel keeps the project's list.
    project.geometry.segment_direction_nodes = {3, 0};
    m.beginSegmentDirectionDefinition();
    ASSERT_TRUE(m.segmentDirectionDialog);
    EXPECT_EQ(m.segmentDirectionDialog->FirstNode->text(), "4");
    w.data->segmentDirections->reset();
    w.click(500000, 6000000);
    w.click(510000, 6000000);
    EXPECT_EQ(w.data->segmentDirections->nodeList(), (std::vector<int>{0, 1}));
    EXPECT_EQ(m.segmentDirectionDialog->LastNode->text(), "2");
    m.segmentDirectionDialog->CancelButton->click();
    EditWindow::settle();
    EXPECT_EQ(project.geometry.segment_direction_nodes, (std::vector<std::int32_t>{3, 0}));
    EXPECT_EQ(w.observer.take(), Reports{"segments"});
    EXPECT_FALSE(m.segmentDirectionDialog);
    // OK takes the selection; the close box reports once.
    m.beginSegmentDirectionDefinition();
    m.segmentDirectionDialog->FirstNode->setText("2");
    m.segmentDirectionDialog->LastNode->setText("4");
    m.segmentDirectionDialog->OkButton->click();
    EditWindow::settle();
    EXPECT_EQ(project.geometry.segment_direction_nodes, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(w.observer.take(), Reports{"segments"});
    m.beginSegmentDirectionDefinition();
    m.segmentDirectionDialog->close();
    EditWindow::settle();
    EXPECT_EQ(w.observer.take(), Reports{"segments"});
    EXPECT_EQ(w.data->editMode, PlotEditMode::None);
}

TEST(PlotEditModesTest, PopupsCloseWithTheirModesAndReportOnce)
{
    PLOT_REQUIRE_REFERENCE_DB();
    EditWindow w(surveyOfType(2));
    PlotEditModes& m = *w.modes;
    // Releasing the tool button closes the popup; the mode ends once.
    m.CreatePOIButton->click();
    ASSERT_TRUE(m.poiDialog);
    EXPECT_EQ(w.data->editMode, PlotEditMode::CreatePOI);
    EXPECT_TRUE(dynamic_cast<POIMouseHandler*>(w.form->frame()->hoverHandler()));
    QPointer<TPOIDialog> poi = m.poiDialog;
    m.CreatePOIButton->click();
    EditWindow::settle();
    EXPECT_TRUE(poi.isNull());
    EXPECT_FALSE(m.poiDialog);
    EXPECT_EQ(w.form->frame()->hoverHandler(), nullptr);
    EXPECT_EQ(w.data->editMode, PlotEditMode::None);
    // Its close box ends the mode and releases the button.
    m.CreatePOIButton->click();
    m.poiDialog->close();
    EditWindow::settle();
    EXPECT_FALSE(m.CreatePOIButton->isChecked());
    EXPECT_EQ(w.data->editMode, PlotEditMode::None);
    // Starting another mode closes it too.
    m.CreatePOIButton->click();
    poi = m.poiDialog;
    m.CreateExclPerimeterButton->click();
    EditWindow::settle();
    EXPECT_TRUE(poi.isNull());
    EXPECT_FALSE(m.CreatePOIButton->isChecked());
    EXPECT_EQ(w.data->editMode, PlotEditMode::CreateExclPerimeter);
    ASSERT_TRUE(m.exclPolygonDialog);
    m.exclPolygonDialog->ReceiverItem->click();

    // A drawn area of fewer than 3 points creates nothing; a real one does.
    const std::size_t manual = w.model().obnData->exclusionPerimeters.size();
    w.click(503000, 6003000);
    w.data->exclusionPolygon = {coord_struct(503000, 6003000), coord_struct(503100, 6003000)};
    m.createExclPerimeter();
    EXPECT_EQ(w.model().obnData->exclusionPerimeters.size(), manual);
    const QPoint a = w.pixel(503000, 6003000);
    w.form->frame()->imageMouseDown(MOUSE_LEFT, a.x(), a.y());
    for (const auto& [de, dn] : std::vector<std::pair<int, int>>{{40, 0}, {40, 40}, {0, 40}})
        w.form->frame()->imageMouseMove(a.x() + de, a.y() - dn);
    w.form->frame()->imageMouseUp(MOUSE_LEFT, a.x(), a.y() - 40);
    ASSERT_EQ(w.model().obnData->exclusionPerimeters.size(), manual + 1);
    EXPECT_EQ(w.model().obnData->exclusionPerimeters.back().target, 2);
    m.exclPolygonDialog->close();
    EditWindow::settle();
    EXPECT_EQ(w.data->editMode, PlotEditMode::None);

    // Infill: Cancel stores the values but adds no set.
    m.CreateInfillLinesButton->click();
    ASSERT_TRUE(m.infillDialog);
    EXPECT_EQ(w.data->editorOBN->operation(), Domain::OBN_EDIT_INFILL);
    m.infillDialog->LineAzimuth->setText("30");
    m.infillDialog->LineSeparation->setText("250");
    EXPECT_DOUBLE_EQ(w.data->editorOBN->current.infillSet.parms.line_separation, 250.0);
    const std::size_t sets = w.model().obnData->infillSets.size();
    m.infillDialog->CancelButton->click();
    EditWindow::settle();
    EXPECT_DOUBLE_EQ(w.model().project.plot_edit.infill_lines_azimuth_deg, 30.0);
    EXPECT_DOUBLE_EQ(w.model().project.plot_edit.infill_lines_separation, 250.0);
    EXPECT_EQ(w.model().obnData->infillSets.size(), sets);
    EXPECT_FALSE(m.CreateInfillLinesButton->isChecked());
    EXPECT_EQ(w.data->editorOBN->operation(), Domain::OBN_EDIT_NONE);
    // OK with four vertices adds one set; the closing that follows reports
    // nothing more.
    m.CreateInfillLinesButton->click();
    EXPECT_EQ(m.infillDialog->LineSeparation->text(), "250");
    for (const auto& [e, n] : std::vector<std::pair<double, double>>{
             {502000, 6004000}, {503000, 6004000}, {503000, 6005000}, {502000, 6005000}})
        w.click(e, n);
    EXPECT_EQ(w.data->editorOBN->current.infillSet.polygon.numNodes(), 4);
    m.infillDialog->OkButton->click();
    EditWindow::settle();
    EXPECT_EQ(w.model().obnData->infillSets.size(), sets + 1);
    EXPECT_EQ(w.data->editMode, PlotEditMode::None);

    // The line information window: its close box releases the button.
    m.LineAttributesButton->click();
    ASSERT_TRUE(m.lineInfoForm);
    m.lineInfoForm->close();
    EditWindow::settle();
    EXPECT_FALSE(m.LineAttributesButton->isChecked());
    EXPECT_FALSE(m.lineInfoForm);
    // A refresh ends a running mode and its popup.
    m.NodeDetourOBNButton->click();
    ASSERT_TRUE(m.detourDialog);
    QPointer<TOBNNodeDetourDialog> detour = m.detourDialog;
    w.form->refreshPlot(false, false);
    EditWindow::settle();
    EXPECT_TRUE(detour.isNull());
    EXPECT_FALSE(m.NodeDetourOBNButton->isChecked());
    EXPECT_EQ(w.data->editMode, PlotEditMode::None);
    EXPECT_TRUE(w.observer.take().empty());
}

TEST(PlotEditModesTest, OBNNodeOperationsReportOnlyMoves)
{
    PLOT_REQUIRE_REFERENCE_DB();
    EditWindow w(surveyOfType(2));
    PlotEditModes& m = *w.modes;
    Domain::OBNModuleData& obn = *w.model().obnData;
    ASSERT_GT(obn.numWorkingNodes(), 10);
    // The fixture's node files carry no line or node numbers: the revert
    // below finds the nodes as read by the numbers given on reading.
    const PreplotOBNNode first = obn.workingNodes[0];
    const auto nodeAtFirst = [&] {
        return std::any_of(obn.workingNodes.begin(), obn.workingNodes.end(), [&](const PreplotOBNNode& n) {
            return std::abs(n.E - first.E) < 1e-6 && std::abs(n.N - first.N) < 1e-6;
        });
    };

    // Move: click selects, a drag of a selected node moves the selection.
    m.NodeMoveOBNButton->click();
    ASSERT_TRUE(m.operationDialog);
    EXPECT_FALSE(m.operationDialog->ApplyButton->isVisible());
    w.click(first.E, first.N);
    EXPECT_EQ(w.data->editorOBN->current.selection, std::vector<int>{0});
    w.drag(first.E, first.N, first.E + 100, first.N + 50);
    EXPECT_NEAR(obn.workingNodes[0].E, first.E + 100, 20.0);
    EXPECT_FALSE(nodeAtFirst());
    EXPECT_EQ(w.observer.take(), Reports{"nodes edited"});
    EXPECT_TRUE(m.operationDialog);  // the dialog stays
    EXPECT_EQ(w.data->editMode, PlotEditMode::OBNNodeOperation);
    // A right click on it opens the manual move, with its index; OK moves
    // it by the values.
    {
        const PreplotOBNNode dragged = obn.workingNodes[0];
        std::string caption;
        GuiTest::RunnerGuard runner(manualMoveBy("10", "0", caption));
        w.click(dragged.E, dragged.N, MOUSE_RIGHT);
        EXPECT_EQ(caption, "1 1");
        EXPECT_DOUBLE_EQ(obn.workingNodes[0].E, dragged.E + 10);
        EXPECT_EQ(w.observer.take(), Reports{"nodes edited"});
    }
    // A click on no node empties the selection.
    w.click(first.E - 5000, first.N - 5000);
    EXPECT_TRUE(w.data->editorOBN->current.selection.empty());

    // Revert: the dialog's Apply reverts, without a report to the owner.
    m.NodeRevertOBNButton->click();
    EXPECT_FALSE(m.NodeMoveOBNButton->isChecked());
    ASSERT_TRUE(m.operationDialog);
    EXPECT_EQ(m.operationDialog->operation(), Domain::OBN_EDIT_REVERT);
    // A lasso around the moved node selects it (zoomed in, so that no
    // neighbour is inside).
    const PreplotOBNNode moved = obn.workingNodes[0];
    w.form->frame()->setWorldWindow(App::MapExtent(moved.E - 500, moved.E + 500, moved.N - 500, moved.N + 500));
    w.form->redraw();
    const QPoint c = w.pixel(moved.E, moved.N);
    w.form->frame()->imageMouseDown(MOUSE_LEFT, c.x() - 20, c.y() - 20);
    for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{20, -20}, {20, 20}, {-20, 20}})
        w.form->frame()->imageMouseMove(c.x() + dx, c.y() + dy);
    w.form->frame()->imageMouseUp(MOUSE_LEFT, c.x() - 20, c.y() + 20);
    EXPECT_EQ(w.data->editorOBN->current.selection, std::vector<int>{0});
    {
        GuiTest::MessageRecorder answer(MessageAnswer::Ok);
        m.operationDialog->ApplyButton->click();
    }
    // A node stands where the first one was read again.
    EXPECT_TRUE(nodeAtFirst());
    EXPECT_TRUE(w.observer.take().empty());
    // Its close ends the mode and clears the line selection flag.
    m.operationDialog->RevertSelectedLine->click();
    EXPECT_TRUE(w.data->selectWholeLines);
    m.operationDialog->close();
    EditWindow::settle();
    EXPECT_FALSE(w.data->selectWholeLines);
    EXPECT_FALSE(m.NodeRevertOBNButton->isChecked());
    EXPECT_EQ(w.data->editMode, PlotEditMode::None);

    // Remove: no report either.
    m.NodeRemoveOBNButton->click();
    w.click(obn.workingNodes[3].E, obn.workingNodes[3].N);
    {
        GuiTest::MessageRecorder answer(MessageAnswer::Ok);
        m.operationDialog->ApplyButton->click();
    }
    EXPECT_TRUE(w.observer.take().empty());
    m.NodeRemoveOBNButton->click();
    EXPECT_FALSE(m.operationDialog);

    // Detour: Cancel applies nothing and keeps the mode and radius chosen.
    m.NodeDetourOBNButton->click();
    ASSERT_TRUE(m.detourDialog);
    EXPECT_EQ(w.data->editorOBN->operation(), Domain::OBN_EDIT_DETOUR);
    m.detourDialog->SeparationMode->setCurrentIndex(1);
    m.detourDialog->SeparationModeChange();
    m.detourDialog->TurnRadius->setText("250");
    m.detourDialog->CancelButton->click();
    EditWindow::settle();
    EXPECT_EQ(w.model().project.plot_edit.obn_node_detour_mode, 1);
    EXPECT_DOUBLE_EQ(w.model().project.plot_edit.obn_node_detour_turn_radius, 250.0);
    EXPECT_FALSE(m.NodeDetourOBNButton->isChecked());
    EXPECT_TRUE(w.observer.take().empty());
}

TEST(PlotEditModesTest, DebugBoxShowsTheOBNEditorsTexts)
{
    PLOT_REQUIRE_REFERENCE_DB();
    EditWindow w(surveyOfType(2));
    PlotEditModes& m = *w.modes;
    Domain::OBNModuleData& obn = *w.model().obnData;
    // Moves the first node aside and reverts it through the tool; the
    // debug boxes shown meanwhile.
    const auto revertFirstNode = [&] {
        obn.workingNodes[0].E += 50.0;
        m.NodeRevertOBNButton->click();
        w.click(obn.workingNodes[0].E, obn.workingNodes[0].N);
        GuiTest::MessageRecorder boxes(MessageAnswer::Ok);
        m.operationDialog->ApplyButton->click();
        m.NodeRevertOBNButton->click();
        EditWindow::settle();
        std::vector<std::string> debug;
        for (const std::string& box : boxes.messages)
            if (box.rfind("Information|DEBUG: ", 0) == 0)
                debug.push_back(box);
        return debug;
    };
    const double readE = obn.workingNodes[0].E;

    EXPECT_TRUE(revertFirstNode().empty());
    EXPECT_DOUBLE_EQ(obn.workingNodes[0].E, readE);
    EXPECT_TRUE(w.form->debugPlotter()->debugNodes().empty());

    // Ticked: the editor's log texts come as boxes, its node dumps as
    // markers of the nodes in view.
    w.form->DebugActive->click();
    EXPECT_TRUE(w.data->debugActive);
    const std::vector<std::string> shown = revertFirstNode();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().rfind("Information|DEBUG: OBN reverted nodes for", 0), 0u) << shown.front();
    EXPECT_EQ(shown.back(), "Information|DEBUG: OBN edit post processing complete");
    EXPECT_FALSE(w.form->debugPlotter()->debugNodes().empty());
    EXPECT_DOUBLE_EQ(obn.workingNodes[0].E, readE);

    w.form->DebugActive->click();
    EXPECT_FALSE(w.data->debugActive);
    EXPECT_TRUE(revertFirstNode().empty());
}

TEST(PlotEditModesTest, PerClickToolsActOnEveryClickAndStayOn)
{
    PLOT_REQUIRE_REFERENCE_DB();
    PlotTest::ProjectOptions options = surveyOfType(2);
    options.infill = true;
    EditWindow w(options);
    PlotEditModes& m = *w.modes;
    Domain::CommonModuleData& model = w.model();
    Domain::OBNModuleData& obn = *model.obnData;
    ASSERT_TRUE(model.addPointOfInterest(508000, 6008000, 100.0));
    obn.addManualExclusion(model.project.obn,
                           {coord_struct(503000, 6006000), coord_struct(503500, 6006000), coord_struct(503500, 6006500)},
                           2, model.project.current_version);
    ASSERT_EQ(obn.exclusionPerimeters.size(), 1u);
    ASSERT_EQ(obn.infillSets.size(), 1u);
    // One cable break to delete, one node without to break at.
    PreplotOBNNodeVec& nodes = obn.workingNodes;
    const auto plain = std::find_if(nodes.begin() + 1, nodes.end(), [](const PreplotOBNNode& n) { return !n.cable_end; });
    ASSERT_NE(plain, nodes.end());
    const auto plainIndex = static_cast<std::size_t>(plain - nodes.begin());
    nodes[0].cable_end = true;
    const PreplotOBNNode broken = nodes[0];
    const PreplotOBNNode whole = *plain;
    const auto cableEnds = [&] {
        return static_cast<std::size_t>(
            std::count_if(nodes.begin(), nodes.end(), [](const PreplotOBNNode& n) { return n.cable_end; }));
    };

    struct Tool {
        QToolButton* button;
        int mode;
        const char* overlay;  // none for null
        std::function<std::size_t()> count;
        double hitE, hitN;
        int change;
        bool hasMiss;  // node tools pick the nearest node wherever
        double missE, missN;
    };
    const Tool tools[] = {
        {m.DeletePOIButton, PlotEditMode::DeletePOI, nullptr, [&] { return model.pointsOfInterest.size(); }, 508050,
         6008000, -1, true, 508150, 6008000},
        {m.DeleteExclPerimeterButton, PlotEditMode::DeleteExclPerimeter, "Deleting Excl Perimeters",
         [&] { return obn.exclusionPerimeters.size(); }, 503400, 6006100, -1, true, 503100, 6006400},
        {m.DeleteInfillLinesButton, PlotEditMode::DeleteInfillLines, "Deleting Infill Lines",
         [&] { return obn.infillSets.size(); }, 500700, 6004500, -1, true, 501200, 6004500},
        {m.DeleteCableBreakButton, PlotEditMode::DeleteCableBreak, nullptr, cableEnds, broken.E + 5, broken.N, -1,
         false, 0, 0},
        {m.CreateCableBreakButton, PlotEditMode::CreateCableBreak, nullptr, cableEnds, whole.E + 5, whole.N, 1, false,
         0, 0},
    };
    InteractivePlotter* overlay = w.form->overlayPlotter();
    for (const Tool& tool : tools) {
        const std::string name = tool.button->text().toStdString();
        tool.button->click();
        EXPECT_EQ(w.data->editMode, tool.mode) << name;
        if (tool.overlay) {
            EXPECT_TRUE(overlay->isVisible()) << name;
            EXPECT_TRUE(overlay->isSubLayerVisible(tool.overlay)) << name;
        }
        const std::size_t before = tool.count();
        if (tool.hasMiss) {
            w.click(tool.missE, tool.missN);
            EXPECT_EQ(tool.count(), before) << name;
        }
        w.click(tool.hitE, tool.hitN);
        EXPECT_EQ(static_cast<long>(tool.count()), static_cast<long>(before) + tool.change) << name;
        // The tool stays on for the next click.
        EXPECT_TRUE(tool.button->isChecked()) << name;
        EXPECT_EQ(w.data->editMode, tool.mode) << name;
        tool.button->click();
        EXPECT_EQ(w.data->editMode, PlotEditMode::None) << name;
        if (tool.overlay) {
            EXPECT_FALSE(overlay->isVisible()) << name;
            EXPECT_FALSE(overlay->isSubLayerVisible(tool.overlay)) << name;
        }
    }
    EXPECT_FALSE(nodes[0].cable_end);
    EXPECT_TRUE(nodes[plainIndex].cable_end);
}
