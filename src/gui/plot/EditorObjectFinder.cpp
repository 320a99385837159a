/*
 * Finds the plot object at a map position by handing the search to the plot editors and turning
 * their result into text and CSV lines. The general editor searches first, then for OBN projects a
 * second editor continues with the same minimum and result. The shot point index and the OBN
 * editor are kept between calls and renewed when they no longer fit the model.
 */
#include "gui/plot/EditorObjectFinder.h"

#include "plotedit/PlotEditor.h"
#include "plotedit/PlotEditorOBN.h"
#include "plotedit/PlotObjectSummary.h"
#include "commondata/CommonModuleData.h"

namespace Gui {

EditorObjectFinder::EditorObjectFinder() = default;
EditorObjectFinder::~EditorObjectFinder() = default;

void EditorObjectFinder::objectSummaryAt(const Domain::CommonModuleData& constModel, double E, double N,
                                         const PlotObjectFilter& filter, PlotObjectSummary& summary)
{
    // The editors search without changing the model.
    auto& model = const_cast<Domain::CommonModuleData&>(constModel);
    Domain::PlotObjectFilter kinds;
    // Filter entries map to object kinds by position, so both must keep the same order.
    for (std::size_t k = 0; k < filter.size(); ++k)
        kinds.set(static_cast<int>(k), filter[k]);
    Domain::PlotObjectSummary found;
    Utils::SeriesStats minimum;
    const bool shotPoints = kinds[Domain::PLOT_SHOT_POINTS];
    if (shotPoints && !shotPoints_.matches(model.sailLines))
        shotPoints_.build(model.sailLines);
    Domain::PlotEditor::objectSummaryAt(model, E, N, kinds, minimum, found, shotPoints ? &shotPoints_ : nullptr);
    if (model.project.isOBN()) {
        // The cached editor was built on one model, so a model at another address needs a new one.
        if (!obnEditor_ || obnModel_ != &constModel) {
            obnEditor_ = std::make_unique<Domain::PlotEditorOBN>(model);
            obnModel_ = &constModel;
        }
        obnEditor_->hitTestObjects(E, N, kinds, minimum, found);
    }
    // Without a hit the caller's summary stays untouched, including any earlier content.
    if (!found.valid)
        return;
    const int sources = model.project.numSources();
    const auto text = Domain::PlotObjectSummary::text(found, sources, model.project.shot_points);
    const auto csv = Domain::PlotObjectSummary::csvText(found, sources, model.project.shot_points);
    summary.found = true;
    summary.E = found.position.x;
    summary.N = found.position.y;
    summary.textLines = {text.first, text.second};
    summary.csvLines = {csv.first, csv.second};
}

}  // namespace Gui
