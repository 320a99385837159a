/*
 * Makes the editing objects over the model, turns mouse positions into snapped ones and keeps the
 * object last found under the mouse. findObjectAt fills hitSummary, which both snap methods read
 * when they snap to an object, so such a snap depends on the hit test before it. Without a model
 * there are no plot editors: a grid snap then fails and the code lists come out empty.
 */
#include "gui/plot/PlotData.h"

#include "plotedit/OBNNodeDetourOptionsHandler.h"
#include "plotedit/PlotEditor.h"
#include "plotedit/PlotEditorOBN.h"
#include "preplot/SegmentDirectionHandler.h"
#include "commondata/CommonModuleData.h"

namespace Gui {

PlotData::PlotData(Domain::CommonModuleData* model, PlotImageFormObserver* observer)
    : model(model), observer(observer)
{
    segmentDirections = std::make_unique<Domain::SegmentDirectionHandler>();
    if (!model)
        return;
    editor = std::make_unique<Domain::PlotEditor>(*model);
    editorOBN = std::make_unique<Domain::PlotEditorOBN>(*model);
    Domain::NodeDetourOptions detour;
    detour.mode = model->project.plot_edit.obn_node_detour_mode;
    detour.turn_radius = model->project.plot_edit.obn_node_detour_turn_radius;
    detourOptions = std::make_unique<Domain::OBNNodeDetourOptionsHandler>(*editorOBN, detour);
}

// Defined here because the header only declares the editing classes, and the unique_ptr members
// need the full types to delete them.
PlotData::~PlotData() = default;

void PlotData::setObjectFinder(std::unique_ptr<PlotObjectFinder> finder)
{
    finder_ = std::move(finder);
}

bool PlotData::snapPosition(double& x, double& y) const
{
    return snapWith(&Domain::PlotEditor::snapToBin, x, y);
}

bool PlotData::snapVertexPosition(double& x, double& y) const
{
    return snapWith(&Domain::PlotEditor::snapVertexToBin, x, y);
}

bool PlotData::snapWith(void (Domain::PlotEditor::*toGrid)(double&, double&), double& x, double& y) const
{
    // The grid wins when both flags are set, and a missing editor ends the attempt without trying
    // the object.
    if (snapToGrid) {
        if (!editor)
            return false;
        (editor.get()->*toGrid)(x, y);
        return true;
    }
    if (snapToObject && hitSummary.found) {
        x = hitSummary.E;
        y = hitSummary.N;
        return true;
    }
    return false;
}

void PlotData::findObjectAt(double x, double y, const PlotObjectFilter& filter,
                            const PlotObjectSummary& graphicsSummary)
{
    // The graphics hit goes in first: it stands when there is no finder or model.
    hitSummary = graphicsSummary;
    if (finder_ && model)
        finder_->objectSummaryAt(*model, x, y, filter, hitSummary);
}

void PlotData::linesReloaded()
{
    if (finder_)
        finder_->linesReloaded();
}

void PlotData::buildCodeColourLists(std::vector<InstrumentCodeColour>& instrumentCodes,
                                    std::vector<SeismicDatumCodeColour>& datumCodes) const
{
    instrumentCodes.clear();
    datumCodes.clear();
    if (!model)
        return;
    const MarvolenProject& project = model->project;
    for (const SourceDefinition& source : project.vessel.sources) {
        InstrumentCodeColour entry;
        // std::string(1, c) makes text of the code character, so + joins: 'A' and id 2 give "A2".
        entry.code = std::string(1, project.shot_points.instrument_code_src) + std::to_string(source.id);
        instrumentCodes.push_back(entry);
    }
    if (project.shot_points.apply_seismic_datum_code) {
        SeismicDatumCodeColour entry;
        entry.code = project.shot_points.seismic_datum_code;
        datumCodes.push_back(entry);
    }
}

}  // namespace Gui
