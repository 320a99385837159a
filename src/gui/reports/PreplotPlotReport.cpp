/*
 * Builds plotters from a run's snapshot and draws them as vector output on a report page.
 * buildLayers() turns the Map section's switches into plotters and works out the world extent;
 * drawPlot() fits that extent into a square and hands the plotters to a plot image report. The
 * plotters refer back to the snapshot and to plotData_, so both must outlive the returned Layers.
 * Coastlines need the run's geodesy twice, once while the layer is set up and again while it is
 * drawn.
 */
#include "gui/reports/PreplotPlotReport.h"

#include "foundation/AngleConstants.h"
#include "foundation/SeriesStats.h"
#include "graphicsbase/Coastlines.h"
#include "gui/plot/GraphicsPlotters.h"
#include "gui/plot/MarvolenPlotters.h"
#include "gui/plot/PlotData.h"
#include "gui/plot/PlotImageDefinitions.h"
#include "gui/plot/PlotImageReport.h"
#include "gui/plot/PlotImageSetup.h"
#include "reports/ReportWriter.h"

#include <algorithm>
#include <optional>

namespace Domain {

namespace {

void setColours(Gui::Plotter& plotter, TColor foreground, TColor background)
{
    plotter.setForegroundColour(static_cast<int>(foreground));
    plotter.setBackgroundColour(static_cast<int>(background));
}

// The callbacks capture the snapshot by reference, so the result and the plotters made from it
// must not outlive it.
Gui::PlotLayerData layerData(const PreplotOutputSnapshot& s)
{
    return Gui::PlotLayerData::over(
        s,
        [&s](BinGridDefinition& definition) {
            // False leaves the definition untouched; a grid is given only for a binned survey
            // whose geodesy and bin grid operation are both present.
            if (!s.project.isBinnedSurvey() || !s.hasGeodesy || !s.hasBinGridOperation)
                return false;
            definition = s.binGrid;
            return true;
        },
        [&s](double I, double J, double& E, double& N) { return s.binGridToGrid(I, J, E, N, -1); },
        [&s](const PreplotLine& line) { return s.lineName(line); });
}

}  // namespace

PreplotPlotReport::PreplotPlotReport(PreplotOutputSnapshot::Ref model, const PlotOptions& options)
    : PreplotPlotReport(*model.snapshot, options)
{
    // Taken over only after the delegated constructor has stored the address. Moving the shared
    // pointer does not move the snapshot, so model_ stays valid and owned_ now keeps it alive.
    owned_ = std::move(model.snapshot);
}

PreplotPlotReport::PreplotPlotReport(const PreplotOutputSnapshot& model, const PlotOptions& options)
    : model_(&model), plotData_(std::make_unique<Gui::PlotData>(nullptr, nullptr)), options_(options)
{
    plotData_->options = options_;
}

// Defined here because the header only declares Gui::PlotData, and unique_ptr needs the complete
// type to delete it.
PreplotPlotReport::~PreplotPlotReport() = default;

// Plotters are added in drawing order: coastlines first, then bin grid, polygons, preplot lines
// and imported graphics.
PreplotPlotReport::Layers PreplotPlotReport::buildLayers()
{
    namespace Names = Gui::PlotNames;
    plotData_->options = options_;
    const MapParms& map = model_->project.map;
    Layers layers;
    const Utils::XYSeriesStats stats = model_->dataExtent();
    // A run without data has no extent: the coastlines are left out and drawPlot() keeps the
    // setup's own extents.
    if (stats.hasValues()) {
        layers.extent = App::MapExtent(stats.minX(), stats.maxX(), stats.minY(), stats.maxY());
        layers.hasExtent = true;
    }

    if (map.layer_coastline && layers.hasExtent) {
        App::Coastlines::parms_struct parms;
        // This object ends with the block, before anything is drawn; drawPlot() holds another one
        // over the drawing.
        const PreplotOutputSnapshot::Geodesy geodesy = model_->geodesy();
        if (geodesy.transformCoastlines(parms)) {
            // The coastlines of the geographic box of the data extent.
            double latMin = 0.0, lonMin = 0.0, latMax = 0.0, lonMax = 0.0;
            // The box comes from two opposite corners of the data extent. If either conversion
            // fails, the extent and border setting that transformCoastlines() left in parms are
            // used.
            if (model_->gridToGeographic(layers.extent.Emin, layers.extent.Nmin, latMin, lonMin)
                && model_->gridToGeographic(layers.extent.Emax, layers.extent.Nmax, latMax, lonMax)) {
                // Longitude takes the place of easting and latitude that of northing, in the order
                // min, max, min, max; the conversions return radians.
                parms.extent = App::MapExtent(lonMin * RAD_TO_DEG, lonMax * RAD_TO_DEG, latMin * RAD_TO_DEG,
                                              latMax * RAD_TO_DEG);
                parms.drawLimitsBorder = false;
            }
            auto coastlines = std::make_unique<Gui::CoastlinesPlotter>(parms, static_cast<int>(options_.colour_coastlines),
                                                                       static_cast<int>(options_.colour_background));
            setColours(*coastlines, options_.colour_coastlines, options_.colour_background);
            layers.plotters.push_back(std::move(coastlines));
        }
    }
    if (map.layer_binning_grid) {
        auto grid = std::make_unique<Gui::BinGridPlotter>(layerData(*model_), plotData_.get());
        setColours(*grid, options_.colour_bin_grid, options_.colour_background);
        grid->setSubLayerVisible(Names::BIN_GRID_OUTLINE, true);
        grid->setSubLayerVisible(Names::BIN_GRID_LABELS, true);
        layers.plotters.push_back(std::move(grid));
        // Adds 40 percent on each side: a width of 1000 becomes 400 + 1000 + 400 = 1800.
        layers.extent.expandByPercent(40.0);
    }
    if (map.layer_polygon || map.layer_ff_polygon) {
        auto polygons = std::make_unique<Gui::PolygonPlotter>(layerData(*model_), plotData_.get());
        // One plotter serves both polygon switches, so the second colour travels in the background
        // slot. The sail and CMP lines below share a plotter in the same way.
        setColours(*polygons, options_.colour_polygon, options_.colour_ff_polygon);
        polygons->setSubLayerVisible(Names::SURVEY_PERIMETER_ADJUSTED, map.layer_polygon);
        polygons->setSubLayerVisible(Names::EXCLUSION_PERIMETER_ADJUSTED, map.layer_polygon);
        polygons->setSubLayerVisible(Names::FF_PERIMETER, map.layer_ff_polygon);
        polygons->setSubLayerVisible(Names::FF_EXCLUSION_PERIMETER, map.layer_ff_polygon);
        layers.plotters.push_back(std::move(polygons));
    }
    if (map.layer_sail_lines || map.layer_cmp_lines) {
        auto lines = std::make_unique<Gui::PreplotPlotter>(layerData(*model_), plotData_.get());
        setColours(*lines, options_.colour_sail_lines, options_.colour_cmp_lines);
        if (map.layer_sail_lines)
            for (const char* name : {Names::SAIL_LINES, Names::SAIL_LINES_FORWARD, Names::SAIL_LINES_REVERSE})
                lines->setSubLayerVisible(name, true);
        if (map.layer_cmp_lines)
            for (const char* name : {Names::CMP_LINES, Names::CMP_LINES_FORWARD, Names::CMP_LINES_REVERSE})
                lines->setSubLayerVisible(name, true);
        layers.plotters.push_back(std::move(lines));
    }
    if (map.layer_imported_graphics) {
        std::vector<App::GraphicsFileAttributes> files;
        // report_plot alone decides which files are taken. info.plot is passed along as an
        // attribute, but the sub-layers are switched on by path whatever it says.
        for (const GraphicsFileInfo& info : model_->project.graphics.graphics_files) {
            if (!info.report_plot)
                continue;
            files.emplace_back(info.path, info.plot, info.colour, 0xFFFFFF);
        }
        if (!files.empty()) {
            auto graphics = std::make_unique<Gui::GraphicsFilePlotter>(std::vector<App::GraphicsFileAttributes>());
            graphics->suppressReadWarning();
            graphics->setFiles(files, false);
            for (const GraphicsFileInfo& info : model_->project.graphics.graphics_files)
                graphics->setSubLayerVisible(info.path, true);
            layers.plotters.push_back(std::move(graphics));
        }
    }
    return layers;
}

void PreplotPlotReport::drawPlot(App::ReportWriter& writer)
{
    // The coastlines are read from their files while they are drawn.
    std::optional<PreplotOutputSnapshot::Geodesy> geodesy;
    // Held until the function ends, and declared before the layers so that it is destroyed after
    // their plotters.
    if (model_->project.map.layer_coastline)
        geodesy.emplace(*model_);
    Layers layers = buildLayers();
    // The shorter side decides: a printable area of 2000 by 3000 pixels gives a 2000 pixel square.
    const int side = std::min(writer.getPrintableWidthPixels(), writer.getPrintableHeightPixels());
    Gui::PlotImageSetup setup(side, side);
    setup.recompute();
    // An extent without width or height cannot be scaled to the square. A single line running due
    // east, for example, has Nmin equal to Nmax, and the setup then keeps the extents it has.
    if (layers.hasExtent && layers.extent.Emax > layers.extent.Emin && layers.extent.Nmax > layers.extent.Nmin)
        setup.setWorldExtents(layers.extent);
    // The writer's canvas starts at the top left of the page body, which is
    // the page's margins away from its corner.
    std::vector<Gui::Plotter*> plotters;
    // These pointers are borrowed, so layers has to live until drawOnReport() returns.
    for (const auto& plotter : layers.plotters)
        plotters.push_back(plotter.get());
    Gui::DefaultPlotImageReport report;
    report.setPlotters(&setup, plotters, 1.0);
    report.setVectorOutput();
    report.drawOnReport(writer);
}

}  // namespace Domain
