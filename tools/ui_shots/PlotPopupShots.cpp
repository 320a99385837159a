// The plot window's popups and dialogs for ui_shots, over a stand-in plot
// window and an in-memory model: the edit-mode companions, the extend-line
// and manual-move dialogs, the line information window and the OBN node
// detour, node operation and segment direction dialogs.

#include "gui/plot/ExclPolygonDialog.h"
#include "gui/plot/ExtendLineDialog.h"
#include "gui/plot/InfillLinesDialog.h"
#include "gui/plot/LineInfoForm.h"
#include "gui/plot/MoveObjectDialog.h"
#include "gui/plot/OBNNodeDetourDialog.h"
#include "gui/plot/OBNNodeOperationDialog.h"
#include "gui/plot/POIDialog.h"
#include "gui/plot/PlotData.h"
#include "gui/plot/PlotEditModes.h"
#include "gui/plot/PlotImageForm.h"
#include "gui/plot/PlotImageFormObserver.h"
#include "gui/plot/SegmentDirectionDialog.h"
#include "gui/plot/TrimToContourDialog.h"
#include "obn/OBNModuleData.h"
#include "plotedit/OBNNodeDetourOptionsHandler.h"
#include "plotedit/PlotEditor.h"
#include "plotedit/PlotEditorOBN.h"
#include "preplot/SegmentDirectionHandler.h"
#include "commondata/CommonModuleData.h"

#include <QRadioButton>
#include <QToolButton>
#include <QString>
#include <QWidget>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using Shot = std::function<void(QWidget*, const char*)>;

// The plot window with the overlay of each edit mode.
void plotOverlayShots(const Shot& shot);

// Takes the popups one at a time over a parent window that is itself not shown, and then the
// overlays. Most dialogs read their contents from the shared plot data, so each piece of state is
// set just before the dialog that displays it is built. A popup belongs to the show helper once
// passed in and must not be used afterwards.
void plotPopupShots(const QString& fixtures, const Shot& shot)
{
    // The placement file is shared by the popup class as a whole, so it is set before the first
    // popup is built and stays in force until the last line of this function, the overlay shots
    // included.
    Gui::PlotPopupBaseForm::setPlacementFile((fixtures + "/popups.ini").toStdString());
    QWidget window;
    window.setGeometry(100, 100, 900, 700);
    Domain::CommonModuleData model{""};
    model.project.general.survey_type = 2;
    Gui::PlotData data(&model, nullptr);
    // Takes the picture, closes the popup and frees it. Deleting it here also takes it off the
    // parent's list of children, so the window will not free it again. A popup that deletes itself
    // on closing has to pass through keep first, or it would have two owners.
    const auto show = [&](Gui::PlotPopupBaseForm* popup, const char* name) {
        shot(popup, name);
        popup->close();
        delete popup;
    };
    // Modeless popups free themselves; keep them alive for the picture.
    const auto keep = [](Gui::PlotPopupBaseForm* popup) {
        popup->setAttribute(Qt::WA_DeleteOnClose, false);
        return popup;
    };

    show(keep(new Gui::TExclPolygonDialog(&window, &data, nullptr)), "plot_excl_polygon_dialog");
    data.options.poi_radius = 250.0;
    show(keep(new Gui::TPOIDialog(&window, &data, nullptr)), "plot_poi_dialog");
    auto* infill = new Gui::TInfillLinesDialog(&window, nullptr);
    infill->setInfillLinesParms({45.0, 100.0});
    show(keep(infill), "plot_infill_lines_dialog");
    data.editor->resetTrim();
    show(keep(new Gui::TTrimToContourDialog(&window, &data, nullptr)), "plot_trim_to_contour_dialog");
    show(new Gui::TExtendLineDialog(&window, "1005", 747.264, 57.9833288672393), "plot_extend_line_dialog");
    auto* move = new Gui::TMoveObjectDialog(&window, "Node", 7, false);
    // Checking a radio button from code emits toggled but not clicked, so the labels are brought
    // up to date by an explicit call.
    move->frame->ParameterType[1]->setChecked(true);
    move->frame->updateParmLabels();
    show(move, "plot_move_object_dialog");
    show(new Gui::TMoveObjectDialog(&window, "Node", 3, true), "plot_move_object_dialog_relative");

    PreplotLine line;
    line.name = "1003";
    for (int k = 0; k < 2; ++k) {
        PreplotLineSegment s;
        // The two segments run on from each other: shot points 1001 to 1200, then 1201 to 1400,
        // 200 in each. The first ends at 501200, 6004800, which is where the second starts, and J
        // goes from 100 to 500 and on to 900.
        s.fsp = 1001 + 200 * k;
        s.lsp = 1200 + 200 * k;
        s.num_sp = 200;
        // A length of 4975 is 199 intervals of 25. Lengths and azimuths are set directly and not
        // worked out from the end points, so changing the coordinates does not change them.
        s.grid_len = 4975.0;
        s.ellip_len = 4976.31;
        s.grid_az = 0.25 + 0.1 * k;
        s.for_az = 0.2512 + 0.1 * k;
        s.E1 = 500000.0 + 1200.0 * k;
        s.N1 = 6000000.0 + 4800.0 * k;
        s.E2 = 501200.0 + 1250.0 * k;
        s.N2 = 6004800.0 + 4700.0 * k;
        s.I1 = 12.5;
        s.J1 = 100.0 + 400.0 * k;
        s.I2 = 12.5;
        s.J2 = 500.0 + 400.0 * k;
        line.segments.push_back(s);
    }
    MarvolenProject project;
    auto* info = new Gui::TLineInfoForm(&window, nullptr);
    // The rows are set up for a unit before the line is shown in them.
    info->initRows(project, "");
    info->showLine(project, {line}, 0, 1);
    show(keep(info), "plot_line_info_form");
    // The same lengths read as US survey feet on a grid in that unit.
    info = new Gui::TLineInfoForm(&window, nullptr);
    // The pointer now holds a new form, as show has deleted the first. Project and line are the
    // same as before; only the unit passed here differs.
    info->initRows(project, "ftUS");
    info->showLine(project, {line}, 0, 1);
    show(keep(info), "plot_line_info_form_ftus");

    PreplotOBNNodeVec nodes;
    // Ten nodes on one straight line, 100 apart from 0 to 900, numbered 1001 to 1010.
    for (int k = 0; k < 10; ++k) {
        PreplotOBNNode node(100.0 * k, 0.0);
        node.line_num = 2001;
        node.num = 1001 + k;
        nodes.push_back(node);
    }
    model.obnData->workingNodes = nodes;
    // The nodes are handed over before any pick, and both sets start out equal.
    data.detourOptions->setNodes(nodes, nodes);
    data.detourOptions->setMode(0);
    // The pick falls exactly on the third node, number 1003 at 200, 0. The mode is chosen before
    // the pick.
    data.detourOptions->pickNode(200, 0);
    show(keep(new Gui::TOBNNodeDetourDialog(&window, nullptr, 0, &data)), "plot_obn_node_detour_dialog");
    data.detourOptions->setMode(1);
    // This point lies 40 off the line, level with node 1004 at 300, 0.
    data.detourOptions->pickRadialNode(300, 40);
    show(keep(new Gui::TOBNNodeDetourDialog(&window, nullptr, 0, &data)), "plot_obn_node_detour_dialog_radial");
    for (int operation = 1; operation <= 3; ++operation) {
        auto* dialog = new Gui::TOBNNodeOperationDialog(&window, nullptr, operation, &data);
        // The name must outlive the call, which gets only a pointer to its characters. Operation 2
        // gives plot_obn_node_operation_dialog_2.
        const std::string name = "plot_obn_node_operation_dialog_" + std::to_string(operation);
        show(keep(dialog), name.c_str());
    }

    PreplotPolygon perimeter;
    // Ten nodes on a unit circle, 0.6 radians apart. The last is at 5.4, short of the full turn of
    // about 6.28, so the first node is not repeated.
    for (int k = 0; k < 10; ++k)
        perimeter.nodes.emplace_back(std::cos(k * 0.6), std::sin(k * 0.6));
    // The indexes count from 0 and run over the end of the ring: 8 and 9 are the last two nodes, 0
    // and 1 the first two.
    data.segmentDirections->set(perimeter, {8, 9, 0, 1});
    show(keep(new Gui::TSegmentDirectionDialog(&window, nullptr, data.segmentDirections.get())),
         "plot_segment_direction_dialog");
    plotOverlayShots(shot);
    Gui::PlotPopupBaseForm::setPlacementFile("");
}

namespace {

// Ignores every notification, so edits made for the overlay pictures trigger nothing outside the
// plot window and its model.
class SilentPlotObserver : public Gui::PlotImageFormObserver {
public:
    void segmentDirectionsDefined() override {}
    void lineDirectionDefined() override {}
    void plotWindowClosed() override {}
    void plotEdited() override {}
    void nodesEdited() override {}
    void linesEdited() override {}
    void plotOptionsChanged() override {}
};

}  // namespace

// Uses one window for all overlays. Each mode is entered, pictured and left again, by a second
// click on its button or by the matching end call, before the next begins; a mode left on would
// carry over into later pictures. What is added to the model stays there for the pictures that
// follow.
void plotOverlayShots(const Shot& shot)
{
    Domain::CommonModuleData model{""};
    model.project.general.survey_type = 2;
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}})
        model.surveyPolygon.nodes.emplace_back(x, y);
    PreplotOBNNodeVec nodes;
    for (int line = 1; line <= 5; ++line)
        for (int k = 0; k < 16; ++k) {
            // Five lines of 16 nodes, from 500 to 3500 across and 500 to 2500 up, all inside the
            // 4000 by 3000 survey polygon. A node's index is (line - 1) * 16 + k.
            PreplotOBNNode node(500.0 + 200.0 * k, 500.0 * line);
            node.line_num = line;
            // The size is read before the node is added, so the numbers run from 1 to 80, one more
            // than the index.
            node.num = static_cast<double>(nodes.size() + 1);
            node.cable_end = k == 15;
            nodes.push_back(node);
        }
    model.obnData->initialNodes = nodes;
    model.obnData->workingNodes = nodes;
    SilentPlotObserver observer;
    // The window gets pointers to the observer and the model, which are declared earlier and so
    // outlive it.
    Gui::TPlotImageForm form(nullptr, &observer, PlotOptions(), &model);
    form.resize(1200, 780);
    form.show();
    form.projectLoaded();
    Gui::PlotEditModes& modes = *form.editModes();
    Gui::PlotData& data = *form.plotData();

    modes.NodeMoveButton->click();
    shot(&form, "plot_overlay_editing_nodes");
    modes.NodeMoveButton->click();

    modes.NodeMoveOBNButton->click();
    for (int index : {17, 18, 19, 35})
        data.editorOBN->toggleNodeSelection(index);
    // The selection was changed through the editor and not by the mouse, so the window is redrawn
    // explicitly.
    form.redraw();
    shot(&form, "plot_overlay_editing_obn_nodes");
    modes.NodeMoveOBNButton->click();

    modes.NodeDetourOBNButton->click();
    data.detourOptions->setMode(Domain::DETOUR_MODE_RADIAL);
    // The first click is 40 above the node at 2100, 1500 and the second is 200 above it. The
    // radial mode has to be set before them.
    modes.obnDetourClick(2100.0, 1540.0, true);
    modes.obnDetourClick(2100.0, 1700.0, true);
    shot(&form, "plot_overlay_detouring_obn_nodes");
    modes.NodeDetourOBNButton->click();

    modes.beginLineDirectionDefinition();
    shot(&form, "plot_overlay_defining_line_direction");
    modes.endLineDirectionDefinition();

    // The indexes refer to the survey polygon's four corners and are set before the mode begins,
    // so that there is a selection to draw.
    model.project.geometry.segment_direction_nodes = {0, 1, 2};
    modes.beginSegmentDirectionDefinition();
    shot(&form, "plot_overlay_defining_segment_direction_nodes");
    modes.endSegmentDirectionDefinition();

    modes.CreateInfillLinesButton->click();
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{1000, 800}, {2600, 800}, {2600, 2000}, {1000, 2000}})
        data.editorOBN->addInfillPolygonNode(x, y);
    // The parameters go on the set being drawn, while its mode is still on; the redraw then brings
    // polygon and parameters into the picture.
    data.editorOBN->current.infillSet.parms = {90.0, 200.0};
    form.redraw();
    shot(&form, "plot_overlay_creating_infill_lines");
    modes.CreateInfillLinesButton->click();

    // The two delete tools outline what a click may delete: the drawn
    // exclusion perimeters and the infill polygons.
    PreplotPolygon manual;
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{2800, 2150}, {3500, 2150}, {3500, 2750}})
        manual.nodes.emplace_back(x, y);
    manual.target = 2;
    // The model takes a copy, so the polygon must be complete by now, and it is added before the
    // tool is switched on.
    model.obnData->exclusionPerimeters.push_back(manual);
    modes.DeleteExclPerimeterButton->click();
    shot(&form, "plot_overlay_deleting_excl_perimeters");
    modes.DeleteExclPerimeterButton->click();

    InfillLinesSet infill;
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{600, 700}, {1800, 700}, {1800, 1800}, {600, 1800}})
        infill.addPolygonNode(x, y);
    infill.parms = {90.0, 200.0};
    // As with the perimeter, the finished set is copied into the model before its delete tool is
    // switched on.
    model.obnData->infillSets.push_back(infill);
    modes.DeleteInfillLinesButton->click();
    shot(&form, "plot_overlay_deleting_infill_lines");
    modes.DeleteInfillLinesButton->click();
}
