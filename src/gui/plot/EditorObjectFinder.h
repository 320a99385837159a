#pragma once

// The object under the mouse as the plot editors describe it: the nearest
// perimeter vertex, line point or shot point among the kinds the filter
// allows, and for OBN projects the nearest node too. The shot points are
// searched through an index, built at the first search after the lines
// were read. No Qt.

#include "gui/plot/PlotData.h"
#include "plotedit/ShotPointIndex.h"

#include <memory>

namespace Domain {
class PlotEditorOBN;
}

namespace Gui {

class EditorObjectFinder : public PlotObjectFinder {
public:
    EditorObjectFinder();
    ~EditorObjectFinder() override;
    void objectSummaryAt(const Domain::CommonModuleData& model, double E, double N, const PlotObjectFilter& filter,
                         PlotObjectSummary& summary) override;
    void linesReloaded() override { shotPoints_.clear(); }

private:
    std::unique_ptr<Domain::PlotEditorOBN> obnEditor_;
    const Domain::CommonModuleData* obnModel_ = nullptr;
    Domain::ShotPointIndex shotPoints_;
};

}  // namespace Gui
