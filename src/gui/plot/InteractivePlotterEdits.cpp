// The edit overlay's pictures of a node detour being built and of an
// infill polygon being drawn.

#include "gui/plot/MarvolenPlotters.h"

#include "gui/plot/PlotData.h"
#include "gui/plot/PlotImageSetup.h"
#include "gui/plot/PlotterCanvas.h"
#include "obn/OBNModuleData.h"
#include "plotedit/OBNNodeDetourOptionsHandler.h"
#include "plotedit/PlotEditorOBN.h"
#include "preplot/InfillLineSets.h"
#include "commondata/CommonModuleData.h"

#include <algorithm>
#include <cmath>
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
        // The answer for the low node is kept because it is used twice: it decides whether the
        // nodes of the line are drawn, and it lets the first turn of the loop use node as already
        // filled.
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
        // The pen colour changes for the circles; restoring the state afterwards gives the preview
        // nodes below the adjusted-node colour again.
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

// The radius loses its fraction in world units before it is scaled: 150.7 at 2.5 units per pixel
// becomes 150 / 2.5 = 60 pixels. Without a positive scale just the centre is marked.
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
    // Starting at the last node makes the first edge of the loop the closing one, so the outline
    // is closed without a line after the loop.
    moveToWorld(nodes.back().x, nodes.back().y);
    for (const poly_node_struct& node : nodes) {
        lineToWorld(node.x, node.y);
        drawCircleWorld(node.x, node.y, 10);
        moveToWorld(node.x, node.y);
    }
    PreplotLineVec lines;
    // The outline and its handles are already drawn here, so a polygon that yields no lines yet
    // still shows them.
    if (!Domain::computeInfillLinesOfSet(*model(), set, lines, data.debugActive))
        return;
    LabelRoom room;
    const PlotImageSetup& setup = *plotImageSetup();
    // Names are placed in pixels, so the marks they must avoid are entered in pixels too: a point
    // at pixel (100, 50) with a reach of 11 blocks 89 to 111 by 39 to 61.
    const auto keepClear = [&](double x, double y, double reach) {
        double px = 0.0;
        double py = 0.0;
        setup.worldToPixel(x, y, px, py);
        room.taken.push_back({px - reach, py - reach, px + reach, py + reach});
    };
    for (const poly_node_struct& node : nodes)
        keepClear(node.x, node.y, 11.0);
    // Each trial place of a name is compared with the boxes one after another, so nodes out of
    // view are left out to keep that list short.
    if (const Domain::OBNModuleData* obn = model()->obnData.get())
        for (const PreplotOBNNodeVec* list : {&obn->initialNodes, &obn->workingNodes})
            for (const PreplotOBNNode& node : *list)
                if (setup.isInView(node.E, node.N, false))
                    keepClear(node.E, node.N, 5.0);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const int colour = data.debugActive && k < 6 ? 0x0000FF : data.options.colour_sail_lines;
        // Asking drawPreplotLine for the names as well would print them twice. It goes first
        // because it also sets the font colour the placed names use.
        drawPreplotLine(lines[k], false, colour);
        drawPlacedLineNames(lines[k], room);
    }
}

namespace {

bool overlaps(const InteractivePlotter::LabelBox& a, const InteractivePlotter::LabelBox& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

bool InteractivePlotter::LabelRoom::isFree(const LabelBox& box) const
{
    for (const LabelBox& other : taken)
        if (overlaps(box, other))
            return false;
    return true;
}

// The room is shared by the lines of one preview, so a name placed earlier keeps its place and
// later ones give way.
void InteractivePlotter::drawPlacedLineNames(const PreplotLine& line, LabelRoom& room)
{
    if (line.segments.empty())
        return;
    const PlotImageSetup& setup = *plotImageSetup();
    const std::string text = "  " + layers()->lineName(line) + "  ";
    const double width = canvas()->textWidth(text);
    const double blank = canvas()->textWidth("  ");
    const double height = canvas()->textHeight(text);
    const PreplotLineSegment& first = line.segments.front();
    const PreplotLineSegment& last = line.segments.back();
    // (x, y) is the end being named, (inX, inY) the other end of the same segment, which gives the
    // outward direction.
    struct End {
        double x, y, inX, inY, azimuth;
        bool alignRight;
    };
    // Each name lies beyond its end of the line, as drawPreplotLine puts it.
    const End ends[2] = {
        {first.E1, first.N1, first.E2, first.N2, first.grid_az,
         first.E2 > first.E1 || (first.E2 == first.E1 && first.N2 > first.N1)},
        {last.E2, last.N2, last.E1, last.N1, last.grid_az,
         last.E2 < last.E1 || (last.E2 == last.E1 && last.N2 < last.N1)}};
    for (const End& end : ends) {
        double px = 0.0, py = 0.0, qx = 0.0, qy = 0.0;
        setup.worldToPixel(end.x, end.y, px, py);
        setup.worldToPixel(end.inX, end.inY, qx, qy);
        // Outward along the line on the screen, and across it.
        double ox = px - qx;
        double oy = py - qy;
        const double length = std::hypot(ox, oy);
        // A segment whose ends fall on one pixel position has no direction; pointing right avoids
        // a division by zero.
        if (length > 0.0) {
            ox /= length;
            oy /= length;
        } else {
            ox = 1.0;
            oy = 0.0;
        }
        const double nx = -oy;
        const double ny = ox;
        // The box of the name's letters moved d pixels further out and t
        // pixels across.
        const auto boxAt = [&](double d, double t) {
            const double x0 = px + ox * (d + blank) + nx * t;
            const double y0 = py + oy * (d + blank) + ny * t;
            const double x1 = px + ox * (d + width - blank) + nx * t;
            const double y1 = py + oy * (d + width - blank) + ny * t;
            const double hx = std::abs(nx) * height / 2.0;
            const double hy = std::abs(ny) * height / 2.0;
            return LabelBox{std::min(x0, x1) - hx, std::min(y0, y1) - hy, std::max(x0, x1) + hx,
                            std::max(y0, y1) + hy};
        };
        // Where the name would cover a handle, a node or another name it
        // moves out along the line, then to either side of it; with no free
        // place it keeps its own.
        double along = 0.0;
        double across = 0.0;
        bool placed = false;
        // The nearest free place wins: with a width of 60 the name is tried 0, 2, 4 and so on up
        // to 120 pixels out.
        for (double d = 0.0; d <= 2.0 * width && !placed; d += 2.0)
            if (room.isFree(boxAt(d, 0.0))) {
                along = d;
                placed = true;
            }
        for (const double t : {height, -height, 2.0 * height, -2.0 * height})
            if (!placed && room.isFree(boxAt(0.0, t))) {
                across = t;
                placed = true;
            }
        // The box is entered even when no free place was found, so that later names still keep
        // away from it.
        room.taken.push_back(boxAt(along, across));
        double x = 0.0, y = 0.0;
        setup.pixelToWorld(px + ox * along + nx * across, py + oy * along + ny * across, x, y);
        drawRotatedTextWorldHaloed(x, y, text, lineLabelAngle(end.azimuth), false, true, end.alignRight);
    }
}


}  // namespace Gui
