// The edit overlay's pictures of a node detour being built and of an
// infill polygon being drawn.

#include "gui/plot/MarvolenPlotters.h"

#include "gui/plot/PlotData.h"
#include "gui/plot/PlotImageSetup.h"
#include "gui/plot/PlotterCanvas.h"
#include "plotedit/OBNNodeDetourOptionsHandler.h"
#include "plotedit/PlotEditorOBN.h"
#include "preplot/InfillLineSets.h"
#include "commondata/CommonModuleData.h"

#include <cstdio>

namespace Gui {

namespace {

std::string nodeLabel(const PreplotOBNNode& node, int decimals)
{
    char text[96];
    std::snprintf(text, sizeof text, "   %.*f, %.*f", decimals, node.line_num, decimals, node.num);
    return text;
}

}  // namespace

void InteractivePlotter::drawDetour()
{
    const PlotData& data = *plotData();
    if (!data.detourOptions)
        return;
    const Domain::OBNNodeDetourOptionsHandler& detour = *data.detourOptions;
    const int colour = data.options.colour_obn_nodes_adj;
    canvas()->setPenColour(colour);
    canvas()->setFontColour(colour);
    const int decimals = model()->project.shot_points.ndp;
    if (detour.isInline()) {
        PreplotOBNNode node;
        const bool low = detour.lowNode(node);
        if (low)
            drawDetourLineNodes();
        for (int k = 0; k < 2; ++k) {
            if (!(k == 0 ? low : detour.highNode(node)))
                continue;
            drawCircleWorld(node.E, node.N, 7);
            drawCircleWorld(node.E, node.N, 10);
            drawTextWorld(node.E, node.N, nodeLabel(node, decimals), false);
        }
    } else if (detour.isRadial()) {
        canvas()->saveState();
        drawDetourLineNodes();
        canvas()->setPenColour(0x00A5FF);
        const Domain::NodeDetourOptions options = detour.options();
        for (const circle_struct& circle : options.circles) {
            drawDetourCircle(circle);
            if (data.debugActive)
                drawTextWorld(circle.centre.x, circle.centre.y,
                              std::to_string(circle.order_num) + "," + std::to_string(circle.num), false);
        }
        if (data.debugActive && !options.circles.empty() && data.editorOBN) {
            canvas()->setPenColour(0x0000FF);
            for (const circle_struct& circle : data.editorOBN->turningCircles)
                drawDetourCircle(circle);
        }
        canvas()->restoreState();
    }
    if (detour.isReady())
        for (const PreplotOBNNode& node : detour.previewNodes())
            drawMarkerWorld(node.E, node.N, 5);
}

void InteractivePlotter::drawDetourLineNodes()
{
    PreplotOBNNodeVec nodes;
    plotData()->detourOptions->selectLineNodes(nodes);
    for (const PreplotOBNNode& node : nodes) {
        drawMarkerWorld(node.E, node.N, 5);
        canvas()->setPenWidth(1);
        drawCircleWorld(node.E, node.N, 7);
    }
}

void InteractivePlotter::drawDetourCircle(const circle_struct& circle)
{
    const double perPixel = plotImageSetup()->worldUnitsPerPixelX();
    if (perPixel > 0.0)
        drawCircleWorld(circle.centre.x, circle.centre.y,
                        static_cast<int>(static_cast<int>(circle.radius) / perPixel));
    drawMarkerWorld(circle.centre.x, circle.centre.y, 1);
}

void InteractivePlotter::drawInfillPreview()
{
    const PlotData& data = *plotData();
    if (!data.editorOBN)
        return;
    const InfillLinesSet& set = data.editorOBN->current.infillSet;
    const PolyNodeVec& nodes = set.polygon.nodes;
    if (nodes.empty())
        return;
    moveToWorld(nodes.back().x, nodes.back().y);
    for (const poly_node_struct& node : nodes) {
        lineToWorld(node.x, node.y);
        drawCircleWorld(node.x, node.y, 10);
        moveToWorld(node.x, node.y);
    }
    PreplotLineVec lines;
    if (!Domain::computeInfillLinesOfSet(*model(), set, lines, data.debugActive))
        return;
    for (std::size_t k = 0; k < lines.size(); ++k)
        drawPreplotLine(lines[k], true, data.debugActive && k < 6 ? 0x0000FF : data.options.colour_sail_lines);
}

}  // namespace Gui
