#pragma once

// A plan view of a run's computed preplot drawn as vector graphics onto the
// current page of a report writer, with the plot view's layers: the sketch
// of the PDF preplot report and the picture of the PDF map. Which layers
// appear follows the project's Map section, their colours the plot
// options. The picture is the run's snapshot, read only: nothing is loaded
// from the project database, so a secondary-CRS pass draws its own lines.
// Runs on an output worker thread; the coastlines are read and drawn through
// the run's transformations, under the snapshot's geodesy lock.

#include "foundation/AppDefinitions.h"
#include "output/PreplotOutputSnapshot.h"
#include "project/PlotOptions.h"

#include <memory>
#include <vector>

namespace App {
class ReportWriter;
}

namespace Gui {
class PlotData;
class Plotter;
}  // namespace Gui

namespace Domain {

class PreplotPlotReport {
public:
    PreplotPlotReport(PreplotOutputSnapshot::Ref model, const PlotOptions& options);
    // The snapshot outlives the report.
    PreplotPlotReport(const PreplotOutputSnapshot& model, const PlotOptions& options);
    ~PreplotPlotReport();
    PreplotPlotReport(const PreplotPlotReport&) = delete;
    PreplotPlotReport& operator=(const PreplotPlotReport&) = delete;

    // The layers the Map section switches on, in drawing order, and the
    // world extent they are shown in (the data extent, 1.8 times as wide and
    // high with the bin grid).
    struct Layers {
        std::vector<std::unique_ptr<Gui::Plotter>> plotters;
        App::MapExtent extent;
        bool hasExtent = false;
    };
    Layers buildLayers();

    // Draws the picture, a square of the smaller printable side, at the top
    // left of the page body, then moves the writer below it.
    void drawPlot(App::ReportWriter& writer);

private:
    std::shared_ptr<const PreplotOutputSnapshot> owned_;
    const PreplotOutputSnapshot* model_;
    std::unique_ptr<Gui::PlotData> plotData_;
    PlotOptions options_;
};

}  // namespace Domain
