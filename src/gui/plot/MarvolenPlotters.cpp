/*
 * Draws the layers of the plot: bin grid, perimeters, nodes, lines with their shot points, points
 * of interest, the edit overlay and debug marks. Apart from the debug marks, each second pass asks
 * which sublayers are visible and draws those in a fixed order, so later ones lie on top. Data
 * comes from layers(), or from model() where the whole model is needed, while colours and editing
 * state come from the shared PlotData. The drawing helpers take world coordinates, whereas symbol
 * sizes are given in pixels. labelStep, used by several plotters, thins out what would be too
 * dense at the current scale.
 */
#include "gui/plot/MarvolenPlotters.h"

#include "foundation/AngleConstants.h"
#include "foundation/StringUtils.h"
#include "gui/common/FormPlacement.h"
#include "gui/plot/PlotData.h"
#include "gui/plot/PlotImageDefinitions.h"
#include "gui/plot/PlotImageSetup.h"
#include "gui/plot/PlotterCanvas.h"
#include "obn/OBNModuleData.h"
#include "plotedit/PlotEditorOBN.h"
#include "preplot/SegmentDirectionHandler.h"
#include "commondata/CommonModuleData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Gui {

namespace {

// The values must fit the pattern as for snprintf: a string is passed as c_str(), a precision as
// int. The result is cut at 255 characters.
std::string format(const char* pattern, auto... values)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

// Both texts written without the locale.
std::string plainNumber(double value)
{
    // Zeros are taken off up to the decimal point only: 12.50 gives 12.5, and 100.00 gives 100
    // rather than 1. A tiny negative value such as -0.001 prints as -0.00 and comes out as 0.
    std::string text = format("%.2f", value);
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text == "-0" ? "0" : text;
}

}  // namespace

// Base ------------------------------------------------------------------------

PlotLayerData PlotLayerData::of(Domain::CommonModuleData& model)
{
    // The callbacks below keep this pointer, so the model has to outlive the layer data made from
    // it.
    Domain::CommonModuleData* m = &model;
    return over(
        model,
        [m](Domain::BinGridDefinition& definition) {
            // The definition is filled only when true is returned; a caller must not read it
            // otherwise.
            if (!m->project.isBinnedSurvey() || !m->epsgModuleData || !m->binGridOperation)
                return false;
            definition = m->binGridDefinition();
            return true;
        },
        [m](double I, double J, double& E, double& N) { return m->binGridToGrid(I, J, E, N, -1); },
        [m](const PreplotLine& line) { return m->lineName(line); });
}

MarvolenPlotter::MarvolenPlotter(Domain::CommonModuleData* model, PlotData* plotData)
    : model_(model), plotData_(plotData)
{
    if (model)
        layers_.emplace(PlotLayerData::of(*model));
}

// Plotters made this way have no model. The bin grid, perimeter and preplot plotters draw from
// layers() alone and can work like this; those for the nodes, points of interest and the edit
// overlay read model().
MarvolenPlotter::MarvolenPlotter(PlotLayerData layers, PlotData* plotData)
    : model_(nullptr), layers_(std::move(layers)), plotData_(plotData)
{
}

void MarvolenPlotter::drawPass1()
{
    canvas()->setBrushStyle(BRUSH_STYLE_CLEAR);
}

int MarvolenPlotter::labelStep(double spacing, double minPixels) const
{
    if (!plotImageSetup())
        return 1;
    // The finer of the two scales decides, that is, the smaller number of units per pixel.
    return labelStepAt(spacing, minPixels,
                       std::min(plotImageSetup()->worldUnitsPerPixelX(), plotImageSetup()->worldUnitsPerPixelY()));
}

// The step is the smallest whole number of items that covers minPixels on the screen. With a
// spacing of 25, 5 pixels and 12 units per pixel, 60 units are needed: 60 / 25 = 2.4, so every
// third item is drawn.
int MarvolenPlotter::labelStepAt(double spacing, double minPixels, double unitsPerPixel)
{
    if (spacing <= 0.0)
        return 1;
    const double d = minPixels * unitsPerPixel;
    if (spacing >= d)
        return 1;
    // The small allowance keeps an exact ratio from rounding up once more.
    return std::max(1, static_cast<int>(std::ceil(d / spacing - 1e-9)));
}

void MarvolenPlotter::drawAlongLabel(double x, double y, const std::string& text, double azimuth, bool centred)
{
    // An azimuth runs clockwise from north, a text angle from the horizontal, hence the 90
    // degrees. Text that would stand on its head is turned round: azimuth 200 gives 110, then -70.
    double angle = azimuth - 90.0;
    if (angle > 90.0 && angle < 270.0)
        angle -= 180.0;
    drawRotatedTextWorld(x, y, text, angle, centred, true, false);
}

double MarvolenPlotter::lineLabelAngle(double gridAzimuth)
{
    // Folding the azimuth into half a circle gives both directions of a line the same upright
    // text: 270 becomes 90 and then angle 0, and -45 becomes 135 and then 45. The single
    // correction suits azimuths from -180 to below 360 degrees.
    double angle = gridAzimuth * RAD_TO_DEG;
    if (angle < 0.0)
        angle += 180.0;
    else if (angle >= 180.0)
        angle -= 180.0;
    return angle - 90.0;
}

void MarvolenPlotter::drawPreplotLine(const PreplotLine& line, bool showName, int colour)
{
    if (line.segments.empty())
        return;
    canvas()->setPenColour(colour);
    canvas()->setFontColour(colour);
    for (const PreplotLineSegment& segment : line.segments) {
        moveToWorld(segment.E1, segment.N1);
        lineToWorld(segment.E2, segment.N2);
    }
    if (!showName)
        return;
    const std::string text = "  " + layers_->lineName(line) + "  ";
    const PreplotLineSegment& first = line.segments.front();
    // The name has to extend away from the line. When the line leaves its start eastwards, the
    // free side is the west, so the text is right-aligned and ends at the point. A line due north
    // counts as eastward, since its text reads upwards.
    const bool startRight = first.E2 > first.E1 || (first.E2 == first.E1 && first.N2 > first.N1);
    // The names lie beyond the ends, where perimeters and the bin grid run:
    // ringed in the background colour they stay readable across them.
    drawRotatedTextWorldHaloed(first.E1, first.N1, text, lineLabelAngle(first.grid_az), false, true, startRight);
    const PreplotLineSegment& last = line.segments.back();
    const bool endRight = last.E2 < last.E1 || (last.E2 == last.E1 && last.N2 < last.N1);
    drawRotatedTextWorldHaloed(last.E2, last.N2, text, lineLabelAngle(last.grid_az), false, true, endRight);
}

void MarvolenPlotter::drawPolygon(const PreplotPolygon& polygon, int colour, bool currentNodes)
{
    // The flag asks for nodes itself; without it adjusted_nodes are taken, falling back to nodes
    // where there are none. A layer and its adjusted partner may therefore draw the same outline.
    const PolyNodeVec& nodes =
        currentNodes || polygon.adjusted_nodes.empty() ? polygon.nodes : polygon.adjusted_nodes;
    if (nodes.empty())
        return;
    canvas()->setPenColour(colour);
    moveToWorld(nodes.front().x, nodes.front().y);
    for (std::size_t k = 1; k < nodes.size(); ++k)
        lineToWorld(nodes[k].x, nodes[k].y);
    // The closing edge is drawn here, so the node list need not repeat its first node.
    lineToWorld(nodes.front().x, nodes.front().y);
}

void MarvolenPlotter::drawPolygons(const std::vector<PreplotPolygon>& polygons, int colour, bool currentNodes)
{
    for (const PreplotPolygon& polygon : polygons)
        drawPolygon(polygon, colour, currentNodes);
}

void MarvolenPlotter::drawPolygonsOfTarget(const std::vector<PreplotPolygon>& polygons, int colour,
                                           bool currentNodes, int target)
{
    for (const PreplotPolygon& polygon : polygons)
        if (polygon.target == target)
            drawPolygon(polygon, colour, currentNodes);
}

void MarvolenPlotter::drawInfillSetPolygons()
{
    if (!model_->obnData)
        return;
    for (const InfillLinesSet& set : model_->obnData->infillSets)
        drawPolygon(set.polygon, plotData_->options.colour_polygon, false);
}

// Bin grid --------------------------------------------------------------------

bool BinGridPlotter::binToMap(double I, double J, double& E, double& N) const
{
    return layers()->binGridToGrid(I, J, E, N);
}

void BinGridPlotter::moveToBin(double I, double J)
{
    double E = 0.0;
    double N = 0.0;
    if (binToMap(I, J, E, N))
        moveToWorld(E, N);
}

void BinGridPlotter::lineToBin(double I, double J)
{
    double E = 0.0;
    double N = 0.0;
    if (binToMap(I, J, E, N))
        lineToWorld(E, N);
}

// Fills the extent members that the drawing methods of the bin grid read, so it has to succeed
// before any of them runs. On false they keep their former values.
bool BinGridPlotter::computeExtent()
{
    const PlotLayerData& data = *layers();
    Domain::BinGridDefinition definition;
    if (!data.binGrid(definition))
        return false;
    minI = definition.originI;
    minJ = definition.originJ;
    incI = definition.nodeIncrementI;
    incJ = definition.nodeIncrementJ;
    bearing = definition.bearingJ;
    binWidthI = definition.binWidthI;
    binWidthJ = definition.binWidthJ;
    // One is added to take in the whole last bin: from origin 1 to bin 100 the grid ends at 101.
    maxI = data.surveyExtents.ext_i_max + 1.0;
    maxJ = data.surveyExtents.ext_j_max + 1.0;
    // When the origin is the centre of a bin, the edges lie half a node increment lower: with an
    // increment of 1, the range 1 to 101 becomes 0.5 to 100.5.
    if (data.project.bin_grid.originLocation() == App::BinGridOriginLocation::BinCentre) {
        minI -= incI / 2.0;
        maxI -= incI / 2.0;
        minJ -= incJ / 2.0;
        maxJ -= incJ / 2.0;
    }
    return true;
}

void BinGridPlotter::drawPass2()
{
    if (!computeExtent())
        return;
    if (isSubLayerVisible(PlotNames::BIN_GRID_OUTLINE)) {
        canvas()->setPenWidth(2);
        drawOutline();
        canvas()->setPenWidth(1);
    }
    if (isSubLayerVisible(PlotNames::BIN_GRID_LINES))
        drawGridLines();
    if (isSubLayerVisible(PlotNames::BIN_GRID_LABELS))
        drawLabels();
}

void BinGridPlotter::drawOutline()
{
    const double dI = maxI - minI;
    const double dJ = maxJ - minJ;
    double E = 0.0;
    double N = 0.0;
    moveToBin(minI, minJ);
    lineToBin(maxI + dI / 20.0, minJ);
    if (binToMap(maxI + dI / 20.0, minJ, E, N))
        drawArrowHeadWorld(E, N, 10, bearing + 90.0);
    if (binToMap(maxI + dI / 15.0, minJ, E, N))
        drawAlongLabel(E, N, "I", bearing + 180.0, true);
    moveToBin(minI, minJ);
    lineToBin(minI, maxJ + dJ / 20.0);
    if (binToMap(minI, maxJ + dJ / 20.0, E, N))
        drawArrowHeadWorld(E, N, 10, bearing);
    if (binToMap(minI, maxJ + dJ / 15.0, E, N))
        drawAlongLabel(E, N, "J", bearing + 90.0, true);
    moveToBin(minI, maxJ);
    lineToBin(maxI, maxJ);
    lineToBin(maxI, minJ);
}

void BinGridPlotter::drawGridLines()
{
    // An increment of zero or less would keep the loops below from ever ending.
    if (incI <= 0.0 || incJ <= 0.0)
        return;
    // The narrower bin sets one step for both directions, so lines are at least 3 pixels apart
    // either way: with 6.25 units at 10 units per pixel, 30 / 6.25 = 4.8 and every fifth line is
    // drawn.
    const int step = labelStep(std::min(binWidthI, binWidthJ), 3.0);
    const double stepI = step * incI;
    const double stepJ = step * incJ;
    for (double I = minI; I <= maxI; I += stepI) {
        moveToBin(I, minJ);
        lineToBin(I, maxJ);
    }
    for (double J = minJ; J <= maxJ; J += stepJ) {
        moveToBin(minI, J);
        lineToBin(maxI, J);
    }
}

void BinGridPlotter::drawLabels()
{
    if (incI <= 0.0 || incJ <= 0.0)
        return;
    // Five letters serve as the room for one number; the cut to whole pixels matches labelReach,
    // which has to reckon with the same spacing.
    const double w = static_cast<int>(canvas()->textWidth("XXXXX"));
    const double eI = labelStep(binWidthI, w) * incI;
    const double eJ = labelStep(binWidthJ, w) * incJ;
    double E = 0.0;
    double N = 0.0;
    for (double I = minI; I <= maxI; I += eI)
        if (binToMap(I, minJ - eJ, E, N))
            drawAlongLabel(E, N, plainNumber(std::round(I * 100.0) / 100.0), bearing + 180.0, true);
    for (double J = minJ; J <= maxJ; J += eJ)
        if (binToMap(minI - eI, J, E, N))
            drawAlongLabel(E, N, plainNumber(std::round(J * 100.0) / 100.0), bearing + 90.0, true);
}

// The margin in pixels the numbers need outside the grid: one label step, half the longest number
// and half a text height. With 40, 36 and 12 that is 40 + 18 + 6 = 64, and 2 more to spare. It
// computes the extent itself, so it can be called before any drawing.
int BinGridPlotter::labelReach(const PlotterCanvas& canvas)
{
    if (!computeExtent())
        return 0;
    double longest = 0.0;
    for (const double value : {minI, maxI, minJ, maxJ})
        longest = std::max(longest, canvas.textWidth(plainNumber(std::round(value * 100.0) / 100.0)));
    const double step = static_cast<int>(canvas.textWidth("XXXXX"));
    return static_cast<int>(std::ceil(step + longest / 2.0 + canvas.textHeight("0") / 2.0)) + 2;
}

// Perimeters ------------------------------------------------------------------

void PolygonPlotter::drawPass2()
{
    const PlotLayerData& data = *layers();
    const PlotOptions& options = plotData()->options;
    if (isSubLayerVisible(PlotNames::SURVEY_PERIMETER))
        drawPolygon(data.surveyPolygon, options.colour_polygon, false);
    if (isSubLayerVisible(PlotNames::SURVEY_PERIMETER_ADJUSTED))
        drawPolygon(data.surveyPolygon, options.colour_adj_polygon, true);
    if (isSubLayerVisible(PlotNames::EXCLUSION_PERIMETER))
        drawPolygons(data.exclusionPolygons, options.colour_polygon, false);
    if (isSubLayerVisible(PlotNames::EXCLUSION_PERIMETER_ADJUSTED))
        drawPolygons(data.exclusionPolygons, options.colour_adj_polygon, true);
    if (isSubLayerVisible(PlotNames::FF_PERIMETER))
        drawPolygon(data.fullFoldPolygon, options.colour_ff_polygon, false);
    if (isSubLayerVisible(PlotNames::FF_EXCLUSION_PERIMETER))
        drawPolygons(data.fullFoldExclusionPolygons, options.colour_ff_polygon, false);
}

// OBN nodes -------------------------------------------------------------------

void OBNNodesPlotter::drawPass2()
{
    const Domain::OBNModuleData* obn = model()->obnData.get();
    if (!obn)
        return;
    const PlotOptions& options = plotData()->options;
    const bool labels = isSubLayerVisible(PlotNames::OBN_NODE_LABELS);
    const bool connect = isSubLayerVisible(PlotNames::CONNECT_OBN_NODES);
    if (isSubLayerVisible(PlotNames::OBN_NODES)) {
        // drawNodes takes one status at a time, so the statuses of a layer are drawn by separate
        // calls and no connecting line joins nodes of different status.
        drawNodes(obn->initialNodes, labels, connect, options.colour_obn_nodes, 0);
        drawNodes(obn->initialNodes, labels, connect, options.colour_obn_nodes, 3);
    }
    if (isSubLayerVisible(PlotNames::OBN_NODES_ADJUSTED)) {
        // While a detour is active its result stands in for the working nodes, here alone; the
        // moved and removed layers go on reading workingNodes.
        const PreplotOBNNodeVec& nodes =
            plotData()->detourActive ? plotData()->detourResultNodes : obn->workingNodes;
        drawNodes(nodes, labels, connect, options.colour_obn_nodes_adj, 0);
        drawNodes(nodes, labels, connect, options.colour_obn_nodes_adj, 3);
    }
    if (isSubLayerVisible(PlotNames::OBN_NODES_MOVED))
        drawNodes(obn->workingNodes, labels, connect, options.colour_obn_nodes_moved, 3);
    if (isSubLayerVisible(PlotNames::OBN_NODES_REMOVED)) {
        drawNodes(obn->workingNodes, labels, connect, options.colour_obn_nodes_removed, 1);
        drawNodes(obn->workingNodes, labels, connect, options.colour_obn_nodes_removed, 2);
    }
}

void OBNNodesPlotter::drawNodes(const std::vector<PreplotOBNNode>& nodes, bool showLabels, bool connect,
                                int colour, int status)
{
    canvas()->saveState();
    canvas()->setPenColour(colour);
    canvas()->setFontColour(colour);
    const int step = labelStep(10.0, 5.0);
    const PreplotOBNNode* previous = nullptr;
    for (const PreplotOBNNode& node : nodes) {
        // A skipped node also breaks the chain, so no connecting line jumps across a node of
        // another status or one out of view.
        if (node.status != status || !plotImageSetup()->isInView(node.E, node.N, false)) {
            previous = nullptr;
            continue;
        }
        if (connect && previous && previous->line_num == node.line_num) {
            moveToWorld(previous->E, previous->N);
            lineToWorld(node.E, node.N);
        }
        drawNode(node, step, showLabels);
        previous = &node;
    }
    canvas()->restoreState();
}

// From step 6 on the markers give way to circles that shrink as the step grows: 20 / 6 gives a
// radius of 3, 20 / 10 gives 2, and 1 is the least. With the 10 units that drawNodes passes, this
// begins above 10 units per pixel.
void OBNNodesPlotter::drawNode(const PreplotOBNNode& node, int markerStep, bool showLabel)
{
    if (node.cable_end) {
        canvas()->saveState();
        drawSquareWorld(node.E, node.N, 10);
        canvas()->restoreState();
    } else if (markerStep < 6) {
        drawMarkerWorld(node.E, node.N, 5);
    } else {
        drawCircleWorld(node.E, node.N, std::max(1, 20 / markerStep));
    }
    if (showLabel) {
        const int ndp = model()->project.shot_points.ndp;
        drawTextWorld(node.E, node.N, format("%.*f, %.*f", ndp, node.line_num, ndp, node.num), false);
    }
}

// OBN perimeters --------------------------------------------------------------

void OBNPolygonPlotter::drawPass2()
{
    const Domain::CommonModuleData& data = *model();
    const Domain::OBNModuleData* obn = data.obnData.get();
    const PlotOptions& options = plotData()->options;
    if (isSubLayerVisible(PlotNames::SOURCE_PERIMETER))
        drawPolygon(data.surveyPolygon, options.colour_polygon, false);
    if (isSubLayerVisible(PlotNames::SOURCE_PERIMETER_ADJUSTED)) {
        drawPolygon(data.surveyPolygon, options.colour_adj_polygon, true);
        if (obn) {
            canvas()->saveState();
            canvas()->setPenStyle(PEN_STYLE_DASH);
            for (const InfillLinesSet& set : obn->infillSets)
                drawPolygon(set.polygon, options.colour_adj_polygon, true);
            canvas()->restoreState();
        }
    }
    if (!obn)
        return;
    if (isSubLayerVisible(PlotNames::SOURCE_PERIMETER_HIRES))
        drawPolygon(obn->hiresSourcePerimeter, options.colour_adj_polygon, true);
    // Files and receiver perimeters belong together by index. There may be fewer perimeters than
    // files, hence the second check; the path of a file is the name of its sublayer.
    const std::vector<OBNReceiverFileParms>& files = data.project.obn.receiver_file_parms;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (isSubLayerVisible(files[i].DataFilePath) && i < obn->receiverPerimeters.size())
            drawPolygon(obn->receiverPerimeters[i],
                        data.project.obn.receiverFileType() != App::ReceiverFileType::Nodes
                            ? files[i].plot_colour
                            : options.colour_adj_polygon,
                        false);
    // The target is tested twice, once for the set and once for each polygon in it, so a polygon
    // marked for the other target is left out.
    const auto exclusionFiles = [&](int target) {
        for (const OBNExclusionPolygonSet& set : obn->exclusionSets)
            if (set.parms.target == target && isSubLayerVisible(set.parms.DataFilePath))
                drawPolygonsOfTarget(set.polygons, set.parms.plot_colour, false, target);
    };
    if (isSubLayerVisible(PlotNames::SOURCE_MANUAL))
        drawPolygonsOfTarget(obn->exclusionPerimeters, options.colour_polygon, false, POLYGON_TARGET_SOURCE);
    exclusionFiles(POLYGON_TARGET_SOURCE);
    if (isSubLayerVisible(PlotNames::RECEIVER_MANUAL))
        drawPolygonsOfTarget(obn->exclusionPerimeters, options.colour_polygon, false, POLYGON_TARGET_RECEIVER);
    exclusionFiles(POLYGON_TARGET_RECEIVER);
}

// Preplot ---------------------------------------------------------------------

void PreplotPlotter::drawPass2()
{
    const PlotLayerData& data = *layers();
    const MarvolenProject& project = data.project;
    const PlotOptions& options = plotData()->options;
    const bool names = isSubLayerVisible(PlotNames::LINE_LABELS);
    const bool spLabels = isSubLayerVisible(PlotNames::SP_LABELS);
    const bool connect = isSubLayerVisible(PlotNames::CONNECT_SP);
    if (project.is4DBase()) {
        if (isSubLayerVisible(PlotNames::CMP_LINES_FORWARD))
            drawLines(data.forwardCMPLines, LINE_TYPE_CMP, names, options.colour_cmp_lines);
        if (isSubLayerVisible(PlotNames::CMP_LINES_REVERSE))
            drawLines(data.reverseCMPLines, LINE_TYPE_CMP, names, options.colour_cmp_lines);
        if (isSubLayerVisible(PlotNames::SAIL_LINES_FORWARD))
            drawLines(data.forwardSailLines, LINE_TYPE_SAIL, names, options.colour_sail_lines);
        if (isSubLayerVisible(PlotNames::SAIL_LINES_REVERSE))
            drawLines(data.reverseSailLines, LINE_TYPE_SAIL, names, options.colour_sail_lines);
    } else if (project.isLineSurvey()) {
        // SAIL_LINES means inputLines in a line survey, where sailLines go under the adjusted
        // name; in the last branch it means sailLines.
        if (isSubLayerVisible(PlotNames::SAIL_LINES))
            drawLines(data.inputLines, LINE_TYPE_SAIL, names, options.colour_sail_lines);
        if (isSubLayerVisible(PlotNames::SAIL_LINES_ADJUSTED))
            drawLines(data.sailLines, LINE_TYPE_SAIL, names, options.colour_sail_lines_adj);
    } else {
        if (isSubLayerVisible(PlotNames::CMP_LINES))
            drawLines(data.cmpLines, LINE_TYPE_CMP, names, options.colour_cmp_lines);
        if (isSubLayerVisible(PlotNames::SAIL_LINES))
            drawLines(data.sailLines, LINE_TYPE_SAIL, names, options.colour_sail_lines);
    }
    if (isSubLayerVisible(PlotNames::SP))
        drawShotPoints(data.sailLines, LINE_TYPE_SAIL, spLabels, connect, false);
    // Infill lines share sailLines with the ordinary ones and are told apart by type, so the same
    // list is gone through again with another type.
    if (project.isOBN()) {
        if (isSubLayerVisible(PlotNames::SAIL_LINES_INFILL))
            drawLines(data.sailLines, LINE_TYPE_INFILL, names, options.colour_sail_lines);
        if (isSubLayerVisible(PlotNames::SP_INFILL))
            drawShotPoints(data.sailLines, LINE_TYPE_INFILL, spLabels, connect, true);
    }
}

void PreplotPlotter::drawLines(const std::vector<PreplotLine>& lines, int lineType, bool showNames, int colour)
{
    canvas()->saveState();
    for (const PreplotLine& line : lines) {
        if (line.type != lineType)
            continue;
        if (line.selected)
            canvas()->setPenWidth(3);
        drawPreplotLine(line, showNames, colour);
        canvas()->setPenWidth(1);
    }
    canvas()->restoreState();
}

void PreplotPlotter::drawShotPoints(const std::vector<PreplotLine>& lines, int lineType, bool showLabels,
                                    bool connect, bool infill)
{
    canvas()->saveState();
    const int step = labelStep(20.0, 3.0);
    // A step of 2 still draws each point. Thinning begins at 3, which for a spacing of 20 and 3
    // pixels means more than 40 / 3, about 13.3, units per pixel.
    const bool thinning = step > 2;
    const PlotOptions& options = plotData()->options;
    const ShotPointParms& shotPoints = layers()->project.shot_points;
    const PlotImageSetup& setup = *plotImageSetup();
    int currentColour = -1;
    for (const PreplotLine& line : lines) {
        if (line.type != lineType)
            continue;
        for (std::size_t i = 0; i < line.points.size(); ++i) {
            // Counting from the start of the line keeps the same points on show when the view is
            // moved.
            if (thinning && i % static_cast<std::size_t>(step) != 0)
                continue;
            const PreplotPoint& point = line.points[i];
            // A point out of view leaves no trace, so its colour is not
            // worked out; the pen changes only with the colour.
            if (!setup.isInView(point.E, point.N, false))
                continue;
            const int colour = options.spColour(point.src_id, shotPoints, infill);
            if (colour != currentColour) {
                currentColour = colour;
                setForegroundColour(colour);
                canvas()->setPenColour(colour);
                canvas()->setFontColour(colour);
            }
            // The line goes back to the previous point even if that one is out of view. It is left
            // out when thinning, as the neighbour then has no symbol.
            if (connect && !thinning && i > 0) {
                moveToWorld(line.points[i - 1].E, line.points[i - 1].N);
                lineToWorld(point.E, point.N);
            }
            drawCircleWorld(point.E, point.N, 3);
            if (showLabels)
                drawTextWorld(point.E, point.N,
                              format("%s,%.*f", line.name.c_str(), static_cast<int>(shotPoints.ndp), point.num),
                              false);
        }
    }
    canvas()->restoreState();
}

// User content ----------------------------------------------------------------

void UserContentPlotter::drawPass2()
{
    if (!isSubLayerVisible(PlotNames::POINTS_OF_INTEREST))
        return;
    canvas()->setPenColour(plotData()->options.colour_poi);
    const double perPixel = plotImageSetup()->worldUnitsPerPixelX();
    for (const PreplotPointOfInterest& point : model()->pointsOfInterest) {
        // A radius converted by a zero scale draws no circle.
        if (perPixel > 0.0) {
            const int radius = static_cast<int>(static_cast<int>(point.radius) / perPixel);
            drawCircleWorld(point.E, point.N, radius);
        }
        canvas()->setPenWidth(1);
        drawDotWorld(point.E, point.N);
    }
}

// Edit overlay ----------------------------------------------------------------

void InteractivePlotter::drawPass2()
{
    const Domain::CommonModuleData& data = *model();
    const PlotData& plot = *plotData();
    // The two deleting modes come first and end the pass, so their thick outlines appear without
    // the editing symbols below.
    if (isSubLayerVisible(PlotNames::DELETING_EXCL_PERIMETERS)) {
        canvas()->setPenWidth(3);
        if (data.obnData)
            drawPolygons(data.obnData->exclusionPerimeters, plot.options.colour_polygon, false);
        return;
    }
    if (isSubLayerVisible(PlotNames::DELETING_INFILL_LINES)) {
        canvas()->setPenWidth(3);
        drawInfillSetPolygons();
        return;
    }
    canvas()->setBrushStyle(BRUSH_STYLE_CLEAR);
    const int contrast = contrastingTextColour(backgroundColour());
    canvas()->setPenColour(contrast);
    canvas()->setFontColour(contrast);
    // The modes exclude each other: the first visible one in this order is drawn.
    // plot.segmentDirections has to be set whenever the first is visible, as it is read at once.
    if (isSubLayerVisible(PlotNames::DEFINING_SEGMENT_DIRECTION_NODES)) {
        drawPolygonVertices(plot.segmentDirections->perimeter(), false);
        drawSegmentDirectionNodes();
    } else if (isSubLayerVisible(PlotNames::DEFINING_LINE_DIRECTION)) {
        drawPolygonVertices(data.surveyPolygon, false);
    } else if (isSubLayerVisible(PlotNames::EDITING_NODES)) {
        const PlotObjectFilter& filter = plot.objectFilter;
        // A line survey without nodes is edited at the waypoints of its lines, whatever the object
        // filter holds.
        if (data.project.isLineSurvey() && !data.project.isOBN()) {
            drawLineWaypoints();
            return;
        }
        if (filter[0] || (data.project.isOBN() && filter[4]))
            drawPolygonVertices(data.surveyPolygon, false);
        if (filter[1]) {
            drawExclusionVertices(data.exclusionPolygons, false);
            drawExclusionVertices(data.exclusionPolygons, true);
        }
    } else if (isSubLayerVisible(PlotNames::EDITING_OBN_NODES)) {
        drawSelectedOBNNodes();
    } else if (isSubLayerVisible(PlotNames::DETOURING_OBN_NODES)) {
        drawDetour();
    } else if (isSubLayerVisible(PlotNames::CREATING_INFILL_LINES)) {
        drawInfillPreview();
    }
}

void InteractivePlotter::drawPolygonVertices(const PreplotPolygon& polygon, bool numbered)
{
    for (std::size_t k = 0; k < polygon.nodes.size(); ++k) {
        const poly_node_struct& node = polygon.nodes[k];
        drawCircleWorld(node.x, node.y, 5);
        if (numbered)
            drawTextWorld(node.x, node.y, "   " + std::to_string(k + 1), false);
    }
}

// The flag does two jobs: it picks the kept polygons or the others, and it leaves the kept ones
// without numbers.
void InteractivePlotter::drawExclusionVertices(const std::vector<PreplotPolygon>& polygons, bool adjusted)
{
    for (const PreplotPolygon& polygon : polygons)
        if ((polygon.sub_type == POLYGON_SUB_TYPE_KEPT) == adjusted)
            drawPolygonVertices(polygon, !adjusted);
}

void InteractivePlotter::drawLineWaypoints()
{
    for (const PreplotLine& line : model()->sailLines) {
        if (line.segments.empty())
            continue;
        // The start of the first segment plus the end of each one marks every waypoint once: three
        // segments give four circles.
        drawCircleWorld(line.segments.front().E1, line.segments.front().N1, 5);
        for (const PreplotLineSegment& segment : line.segments)
            drawCircleWorld(segment.E2, segment.N2, 5);
    }
}

void InteractivePlotter::drawSegmentDirectionNodes()
{
    const Domain::SegmentDirectionHandler& handler = *plotData()->segmentDirections;
    const PreplotPolygon& polygon = handler.perimeter();
    canvas()->saveState();
    canvas()->setPenWidth(3);
    // Tells whether a usable index has been met, not whether this is the first in the list; a bad
    // index at the front would otherwise leave the path without its starting move.
    bool first = true;
    for (const int index : handler.nodeList()) {
        if (index < 0 || index >= polygon.numNodes())
            continue;
        const poly_node_struct& node = polygon.nodes[static_cast<std::size_t>(index)];
        if (first)
            moveToWorld(node.x, node.y);
        else
            lineToWorld(node.x, node.y);
        drawCircleWorld(node.x, node.y, 5);
        first = false;
    }
    canvas()->restoreState();
}

void InteractivePlotter::drawSelectedOBNNodes()
{
    const Domain::OBNModuleData* obn = model()->obnData.get();
    if (!obn)
        return;
    const int colour = plotData()->options.colour_obn_nodes_adj;
    canvas()->setPenColour(colour);
    canvas()->setFontColour(colour);
    if (!plotData()->editorOBN)
        return;
    for (const int index : plotData()->editorOBN->current.selection) {
        if (index < 0 || index >= obn->numWorkingNodes())
            continue;
        const PreplotOBNNode& node = obn->workingNodes[static_cast<std::size_t>(index)];
        if (node.cable_end)
            drawSquareWorld(node.E, node.N, 10);
        else
            drawMarkerWorld(node.E, node.N, 5);
        canvas()->setPenWidth(1);
        drawCircleWorld(node.E, node.N, 7);
        drawCircleWorld(node.E, node.N, 10);
    }
}

// Debug -----------------------------------------------------------------------

std::vector<std::pair<double, double>> DebugPlotter::parseNodeList(const std::string& text)
{
    const std::vector<double> values = Utils::parseFloats(text, ',');
    std::vector<std::pair<double, double>> nodes;
    for (std::size_t k = 0; k + 1 < values.size(); k += 2)
        nodes.emplace_back(values[k], values[k + 1]);
    return nodes;
}

void DebugPlotter::drawPass2()
{
    std::string head;
    std::string tail;
    // The part before the first comma names what to draw, the rest is its data:
    // DEBUG_NODES,0,0,100,0,100,50 draws a closed triangle.
    Utils::splitOnce(text(), head, tail, ',');
    if (head == "DEBUG_NODES")
        drawDebugPolygon(tail);
    else if (head == "DEBUG_OBN_NODES")
        drawDebugNodes(tail);
}

void DebugPlotter::drawDebugPolygon(const std::string& text)
{
    canvas()->setPenColour(0x0000FF);
    canvas()->setBrushColour(0x0000FF);
    const auto nodes = parseNodeList(text);
    if (nodes.empty())
        return;
    moveToWorld(nodes.front().first, nodes.front().second);
    for (std::size_t k = 1; k < nodes.size(); ++k)
        lineToWorld(nodes[k].first, nodes[k].second);
    lineToWorld(nodes.front().first, nodes.front().second);
}

// Text before the next comma is a message; coordinates therefore follow an empty field, as in
// DEBUG_OBN_NODES,,10,20.
void DebugPlotter::drawDebugNodes(const std::string& text)
{
    std::string head;
    std::string rest;
    Utils::splitOnce(text, head, rest, ',');
    if (!head.empty()) {
        // Shown by the window once the drawing has ended.
        messages_.push_back("DEBUG: " + head);
        return;
    }
    // The old markers are painted over in the background colour before the new ones are drawn; the
    // other way round would damage new markers that overlap old ones.
    canvas()->setPenColour(backgroundColour());
    canvas()->setBrushColour(backgroundColour());
    eraseDebugNodes();
    canvas()->setPenColour(0x0000FF);
    canvas()->setBrushColour(0x0000FF);
    for (const auto& node : parseNodeList(rest)) {
        if (!plotImageSetup()->isInView(node.first, node.second, false))
            continue;
        drawMarkerWorld(node.first, node.second, 5);
        debugNodes_.push_back(node);
    }
}

// The caller sets pen and brush to the background colour first; otherwise the old markers are
// drawn again instead of removed.
void DebugPlotter::eraseDebugNodes()
{
    for (const auto& node : debugNodes_)
        drawMarkerWorld(node.first, node.second, 5);
    debugNodes_.clear();
}

std::vector<std::string> DebugPlotter::takeMessages()
{
    // Swapping empties messages_, so each message is handed over once.
    std::vector<std::string> out;
    out.swap(messages_);
    return out;
}

}  // namespace Gui
