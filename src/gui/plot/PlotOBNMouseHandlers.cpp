// The handlers of OBN node drags, node detours, infill polygons and the
// hover circle.

#include "gui/plot/PlotEditMouseHandlers.h"

#include "gui/plot/PlotData.h"
#include "obn/OBNModuleData.h"
#include "plotedit/OBNNodeDetourOptionsHandler.h"
#include "plotedit/PlotEditorOBN.h"
#include "commondata/CommonModuleData.h"

namespace Gui {

namespace {

// Null without a model or OBN data. The pointer goes straight into the model, so it is fetched
// again for each drawing and not kept.
const PreplotOBNNodeVec* workingNodesOf(const PlotData& data)
{
    if (!data.model || !data.model->obnData)
        return nullptr;
    return &data.model->obnData->workingNodes;
}

// The -1 that stands for no reference node fails the first test.
bool validIndex(const PreplotOBNNodeVec& nodes, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < nodes.size();
}

}  // namespace

// Dragging selected nodes ----------------------------------------------------

void EditingOBNNodesMouseHandler::onMouseDown()
{
    const coord_struct w = world(startPoint);
    // Fixed for the whole drag; the other selected nodes are placed relative to this one.
    reference_ = data_->editorOBN ? data_->editorOBN->current.node : -1;
    drawMovedSelection(w);
    last_ = w;
}

void EditingOBNNodesMouseHandler::onMouseMove()
{
    const coord_struct w = world(currentPoint);
    // XOR drawing at the old place erases the markers, so this must repeat exactly what was drawn
    // for last_ before the new place is drawn.
    drawMovedSelection(last_);
    drawMovedSelection(w);
    last_ = w;
}

// Draws the selection as if the reference node lay at p, keeping the spacing of the nodes. The
// nodes themselves are not changed. Without a valid reference nothing is drawn.
void EditingOBNNodesMouseHandler::drawMovedSelection(const coord_struct& p)
{
    const PreplotOBNNodeVec* nodes = workingNodesOf(*data_);
    if (!nodes || !data_->editorOBN || !validIndex(*nodes, reference_))
        return;
    const PreplotOBNNode& reference = (*nodes)[static_cast<std::size_t>(reference_)];
    canvas()->setPenMode(PEN_MODE_XOR);
    for (const int index : data_->editorOBN->current.selection) {
        if (!validIndex(*nodes, index))
            continue;
        const PreplotOBNNode& node = (*nodes)[static_cast<std::size_t>(index)];
        // With the reference at E 1000, a node at E 1025 and p.x at 1010, the marker goes to 1035.
        drawMarkerWorld(p.x + node.E - reference.E, p.y + node.N - reference.N, 5);
    }
    canvas()->setPenMode(PEN_MODE_COPY);
}

// Detours ----------------------------------------------------------------------------

void DetouringOBNNodesMouseHandler::onMouseDown()
{
    Domain::OBNNodeDetourOptionsHandler* detour = data_->detourOptions.get();
    const coord_struct w = world(startPoint);
    if (detour && detour->isReady()) {
        // The preview is toggled with update false, before the detour changes, because its old
        // positions are gone afterwards.
        if (!detour->previewNodes().empty())
            drawPreviewNodes(w, false);
        if (detour->isInline()) {
            drawPreviewNodes(w, true);
        } else if (detour->isRadial()) {
            const Domain::NodeDetourOptions options = detour->options();
            int index = -1;
            if (Domain::PlotEditorOBN::detourCircleAt(w.x, w.y, options.circles, index)) {
                newCirclePending_ = false;
                const circle_struct& circle = options.circles[static_cast<std::size_t>(index)];
                // Keeps the circle's own number, not its index in the list; moveCircle is called
                // with this number later.
                circleNumber_ = circle.order_num;
                drawDetourCircle(circle.centre, false);
            } else {
                // The circle is added on the first mouse move, so a press without a drag adds none
                // here.
                newCirclePending_ = true;
                drawDetourCircle(w, false);
            }
        }
        dragStarted_ = true;
    }
    last_ = w;
}

void DetouringOBNNodesMouseHandler::onMouseMove()
{
    Domain::OBNNodeDetourOptionsHandler* detour = data_->detourOptions.get();
    if (!detour)
        return;
    const coord_struct w = world(currentPoint);
    if (dragStarted_) {
        if (newCirclePending_) {
            // Added at the pressed position, which last_ still holds. The solid circle drawn there
            // by the press is then drawn again, which takes it off.
            circleNumber_ = detour->addCircle(last_.x, last_.y);
            drawDetourCircle(last_, false);
            newCirclePending_ = false;
        }
        drawPreviewNodes(last_, false);
        drawPreviewNodes(w, true);
    }
    if (detour->isRadial()) {
        drawDetourCircle(last_, true);
        drawDetourCircle(w, true);
    }
    last_ = w;
}

// With update the detour is moved to p first, so the nodes drawn are the new ones; without it p is
// not used. Callers must have checked that detourOptions is set.
void DetouringOBNNodesMouseHandler::drawPreviewNodes(const coord_struct& p, bool update)
{
    Domain::OBNNodeDetourOptionsHandler* detour = data_->detourOptions.get();
    if (update) {
        if (detour->isInline())
            detour->placeMoveoutCentre(p.x, p.y);
        else if (detour->isRadial())
            detour->moveCircle(circleNumber_, p.x, p.y);
    }
    canvas()->setPenMode(PEN_MODE_XOR);
    for (const PreplotOBNNode& node : detour->previewNodes())
        drawMarkerWorld(node.E, node.N, 5);
    canvas()->setPenMode(PEN_MODE_COPY);
}

void DetouringOBNNodesMouseHandler::drawDetourCircle(const coord_struct& p, bool dotted)
{
    const double perPixel = worldUnitsPerPixel();
    // The radius in whole pixels: a turn radius of 500 at 8 world units per pixel gives 62.5, cut
    // to 62. A scale of zero gives 0 instead of a division by zero.
    const int radius = perPixel > 0.0 ? static_cast<int>(data_->detourOptions->turnRadius() / perPixel) : 0;
    orangeXor(dotted ? PEN_STYLE_DOT : PEN_STYLE_SOLID);
    drawCircleWorld(p.x, p.y, radius);
    drawMarkerWorld(p.x, p.y, 1);
    restore();
}

// Infill polygon -------------------------------------------------------------------

InfillMouseHandler::~InfillMouseHandler()
{
    // Takes the last mark off the canvas before the handler goes. It is drawn dotted because
    // onMouseMove leaves dotted marks.
    if (drawn_ && canvas()) {
        drawInfillMark(last_, true);
        finishEvent();
    }
}

void InfillMouseHandler::onMouseDown()
{
    Domain::PlotEditorOBN* editor = data_->editorOBN.get();
    if (!editor)
        return;
    const coord_struct w = snappedWorld(startPoint);
    int index = -1;
    // The tolerance is 7 pixels turned into world units, the radius of the drawn circle, so a
    // press within the circle picks the node at any zoom.
    if (editor->infillPolygonNodeAt(w.x, w.y, 7.0 * worldUnitsPerPixel(), index)) {
        vertex_ = index;
        newVertex_ = false;
        const poly_node_struct& node = editor->current.infillSet.polygon.nodes[static_cast<std::size_t>(index)];
        drawInfillMark({node.x, node.y}, true);
    } else {
        vertex_ = editor->addInfillPolygonNode(w.x, w.y);
        newVertex_ = true;
        drawInfillMark(w, false);
    }
    last_ = w;
}

void InfillMouseHandler::onMouseMove()
{
    Domain::PlotEditorOBN* editor = data_->editorOBN.get();
    if (!editor)
        return;
    const coord_struct w = snappedWorld(currentPoint);
    if (drawn_)
        drawInfillMark(last_, true);
    // The first move after adding a node only erases the solid mark of the press; the node follows
    // the mouse from the next move on.
    if (newVertex_) {
        drawInfillMark(last_, false);
        newVertex_ = false;
    } else {
        editor->setInfillPolygonNode(vertex_, w.x, w.y);
    }
    drawInfillMark(w, true);
    drawn_ = true;
    last_ = w;
}

// The same point and the same dotted value must be passed to erase a mark, since a dotted and a
// solid circle touch different pixels.
void InfillMouseHandler::drawInfillMark(const coord_struct& p, bool dotted)
{
    orangeXor(PEN_STYLE_SOLID);
    drawMarkerWorld(p.x, p.y, 1);
    canvas()->setPenStyle(dotted ? PEN_STYLE_DOT : PEN_STYLE_SOLID);
    drawCircleWorld(p.x, p.y, 7);
    restore();
}

// Hover circle ----------------------------------------------------------------------

POIMouseHandler::~POIMouseHandler()
{
    if (drawn_ && canvas()) {
        drawCursorCircle(last_, radius_);
        finishEvent();
    }
}

void POIMouseHandler::onMouseMove()
{
    const coord_struct w = snappedWorld(currentPoint);
    // Erased with the radius it was drawn with, before radius_ is worked out again; a zoom in
    // between would otherwise leave the old circle behind.
    if (drawn_)
        drawCursorCircle(last_, radius_);
    const double perPixel = worldUnitsPerPixel();
    // The first two kinds have a radius in world units, so their circle grows and shrinks with the
    // zoom; the others keep 7 pixels.
    switch (kind_) {
    case POI_HANDLER_POINT:
        radius_ = perPixel > 0.0 ? data_->options.poi_radius / perPixel : 0.0;
        break;
    case POI_HANDLER_DETOUR_CIRCLE:
        radius_ = perPixel > 0.0 && data_->detourOptions ? data_->detourOptions->turnRadius() / perPixel : 0.0;
        break;
    default:
        radius_ = 7.0;
        break;
    }
    drawCursorCircle(w, radius_);
    drawn_ = true;
    last_ = w;
}

void POIMouseHandler::drawCursorCircle(const coord_struct& p, double radius)
{
    orangeXor(PEN_STYLE_SOLID);
    // Comes after orangeXor, so that the colour from the options replaces the pen colour set
    // there.
    if (kind_ == POI_HANDLER_POINT)
        canvas()->setPenColour(data_->options.colour_poi);
    drawMarkerWorld(p.x, p.y, 1);
    canvas()->setPenStyle(PEN_STYLE_DOT);
    drawCircleWorld(p.x, p.y, static_cast<int>(radius));
    restore();
}

}  // namespace Gui
