// The handler factory and the handlers of perimeter, line and lasso edits.

#include "gui/plot/PlotEditMouseHandlers.h"

#include "gui/plot/PlotData.h"
#include "gui/plot/PlotEditFilter.h"
#include "gui/plot/PlotImageSetup.h"
#include "plotedit/PlotEditor.h"
#include "commondata/CommonModuleData.h"

#include <cmath>

namespace Gui {

// Factory ----------------------------------------------------------------------

std::unique_ptr<PlotImageMouseHandler> MarvolenPlotImageMouseHandlerFactory::createHandler(
    int button, const PlotFrameToggles& toggles)
{
    // Tested before the edit mode, so the right button measures in edit modes too. A button that
    // is neither right nor left gets no handler.
    if (button == MOUSE_RIGHT)
        return std::make_unique<MeasureMouseHandlerWithSnap>(data_);
    if (button != MOUSE_LEFT)
        return nullptr;
    // The edit mode outranks the pan toggle, because these cases return before the toggle is read.
    // CreatePOI has no case here, so in that mode a left press still pans or zooms.
    switch (data_->editMode) {
    case PlotEditMode::NodeEdit:
        // Waypoints are edited only when a model is present and its project is a line survey;
        // otherwise the perimeter's vertices are.
        if (data_->model && data_->model->project.isLineSurvey())
            return std::make_unique<EditingLinesMouseHandler>(data_);
        return std::make_unique<EditingNodesMouseHandler>(data_);
    case PlotEditMode::OBNNodeOperation:
        // The flags must be set before the frame asks for a handler. A drag outranks a pending
        // lasso when both are set, and with neither set the press gets no handler.
        if (data_->dragging)
            return std::make_unique<EditingOBNNodesMouseHandler>(data_);
        if (data_->selectionPending)
            return std::make_unique<LassoSelectMouseHandler>(data_);
        return nullptr;
    case PlotEditMode::OBNNodeDetour:
        return std::make_unique<DetouringOBNNodesMouseHandler>(data_);
    case PlotEditMode::CreateExclPerimeter:
        return std::make_unique<LassoSelectMouseHandler>(data_);
    case PlotEditMode::CreateInfillLines:
        return std::make_unique<InfillMouseHandler>(data_);
    default:
        break;
    }
    if (toggles.pan)
        return std::make_unique<PanMouseHandler>();
    return std::make_unique<ZoomMouseHandler>();
}

std::unique_ptr<PlotImageMouseHandler> MarvolenPlotImageMouseHandlerFactory::createHoverHandler()
{
    // Depends on the edit mode alone; modes without a cursor circle get null.
    switch (data_->editMode) {
    case PlotEditMode::OBNNodeDetour:
        return std::make_unique<POIMouseHandler>(data_, POI_HANDLER_DETOUR_CIRCLE);
    case PlotEditMode::CreatePOI:
        return std::make_unique<POIMouseHandler>(data_, POI_HANDLER_POINT);
    case PlotEditMode::CreateInfillLines:
        return std::make_unique<POIMouseHandler>(data_, POI_HANDLER_INFILL_VERTEX);
    default:
        return nullptr;
    }
}

bool MeasureMouseHandlerWithSnap::snapPoint(double& x, double& y)
{
    return data_->snapPosition(x, y);
}

// Common ---------------------------------------------------------------------------

coord_struct PlotEditMouseHandler::world(const PixelPoint& p) const
{
    coord_struct w;
    // Without a setup the point is returned as coord_struct's default constructor left it, so
    // callers get no sign that nothing was converted.
    if (setup())
        setup()->pixelToWorld(p.x, p.y, w.x, w.y);
    return w;
}

coord_struct PlotEditMouseHandler::snappedWorld(const PixelPoint& p) const
{
    coord_struct w = world(p);
    data_->snapPosition(w.x, w.y);
    return w;
}

coord_struct PlotEditMouseHandler::snappedVertex(const PixelPoint& p) const
{
    coord_struct w = world(p);
    data_->snapVertexPosition(w.x, w.y);
    return w;
}

double PlotEditMouseHandler::worldUnitsPerPixel() const
{
    return setup() ? setup()->worldUnitsPerPixelX() : 0.0;
}

// Does not set the XOR mode itself; the caller must. Under XOR a second identical call erases the
// first. The pen is left at b, so a following lineToWorld continues from there.
void PlotEditMouseHandler::xorSegment(const coord_struct& a, const coord_struct& b)
{
    moveToWorld(a.x, a.y);
    lineToWorld(b.x, b.y);
}

// Pair each call with restore(), since the state is saved before the pen and brush are changed.
void PlotEditMouseHandler::orangeXor(int style)
{
    canvas()->saveState();
    canvas()->setPenColour(FEEDBACK_ORANGE);
    canvas()->setPenMode(PEN_MODE_XOR);
    canvas()->setBrushStyle(BRUSH_STYLE_CLEAR);
    canvas()->setPenStyle(style);
}

void PlotEditMouseHandler::restore()
{
    canvas()->restoreState();
}

// Perimeter vertices -----------------------------------------------------------------

namespace {

// Does no range check: call validVertex on the index first.
coord_struct vertexOf(const PreplotPolygon& polygon, int index)
{
    const poly_node_struct& node = polygon.nodes[static_cast<std::size_t>(index)];
    return {node.x, node.y};
}

bool validVertex(const PreplotPolygon& polygon, int index)
{
    return index >= 0 && index < polygon.numNodes();
}

}  // namespace

void EditingNodesMouseHandler::onMouseDown()
{
    Domain::PlotEditor* editor = data_->editor.get();
    // The editor chooses the mode and the hit from this press. If it refuses, a new handler still
    // has both anchors at -1, and the following moves draw nothing.
    const coord_struct at = snappedWorld(startPoint);
    if (!editor || !editor->mouseDown(at.x, at.y, toDomainFilter(data_->objectFilter)))
        return;
    // The vertex is found near the mouse and drawn where it will go.
    const coord_struct w = snappedVertex(startPoint);
    anchor1_ = -1;
    anchor2_ = -1;
    const PreplotPolygon& polygon = editor->editedPolygon();
    const Domain::NodeHit hit = editor->currentNodeHit();
    canvas()->setPenColour(data_->options.colour_polygon);
    if (editor->editMode() == Domain::EDIT_MOVE) {
        // The anchors are set before the call below because drawRubberEdges reads them. It gets
        // the vertex's present place as the old point, so the edges to that place are XORed and
        // the edges to the pointer are drawn.
        anchor1_ = hit.previous;
        anchor2_ = hit.next;
        if (validVertex(polygon, hit.node))
            drawRubberEdges(vertexOf(polygon, hit.node), w);
    } else if (editor->editMode() == Domain::EDIT_ADD && validVertex(polygon, hit.node) &&
               validVertex(polygon, hit.edgeEnd)) {
        // The hit edge is to be split, so the anchors are its two ends. There is no earlier band
        // to erase yet, hence one pass drawn here instead of drawRubberEdges, which makes two.
        anchor1_ = hit.node;
        anchor2_ = hit.edgeEnd;
        canvas()->setPenMode(PEN_MODE_XOR);
        xorSegment(vertexOf(polygon, anchor1_), w);
        lineToWorld(vertexOf(polygon, anchor2_).x, vertexOf(polygon, anchor2_).y);
        canvas()->setPenMode(PEN_MODE_COPY);
    }
    // Must be the point just drawn to, as the next move erases the band by drawing it again from
    // here.
    last_ = w;
}

void EditingNodesMouseHandler::onMouseMove()
{
    const coord_struct w = snappedVertex(currentPoint);
    drawRubberEdges(last_, w);
    last_ = w;
}

// The first pass XORs the band to oldPoint away, the second draws the one to newPoint. With
// anchors (0,0) and (10,0), a move from (5,5) to (6,5) redraws 0,0 - 5,5 - 10,0 and then draws 0,0
// - 6,5 - 10,0. If both points are equal the passes cancel and the band stays.
void EditingNodesMouseHandler::drawRubberEdges(const coord_struct& oldPoint, const coord_struct& newPoint)
{
    Domain::PlotEditor* editor = data_->editor.get();
    if (!editor || anchor1_ < 0 || anchor2_ < 0)
        return;
    const PreplotPolygon& polygon = editor->editedPolygon();
    if (!validVertex(polygon, anchor1_) || !validVertex(polygon, anchor2_))
        return;
    const coord_struct a = vertexOf(polygon, anchor1_);
    const coord_struct b = vertexOf(polygon, anchor2_);
    canvas()->setPenColour(data_->options.colour_polygon);
    canvas()->setPenMode(PEN_MODE_XOR);
    for (const coord_struct& p : {oldPoint, newPoint}) {
        xorSegment(a, p);
        lineToWorld(b.x, b.y);
    }
    canvas()->setPenMode(PEN_MODE_COPY);
}

// Line waypoints ------------------------------------------------------------------

namespace {

// Returns null unless both the line and the segment index are in range. The pointer leads into the
// model's own lines, so don't keep it across a reload or an edit of them.
const PreplotLineSegment* hitSegment(const Domain::CommonModuleData& model, const Domain::LineHit& hit)
{
    if (!hit.hasSegment() || hit.line < 0 || static_cast<std::size_t>(hit.line) >= model.sailLines.size())
        return nullptr;
    const PreplotLine& line = model.sailLines[static_cast<std::size_t>(hit.line)];
    if (hit.segment < 0 || static_cast<std::size_t>(hit.segment) >= line.segments.size())
        return nullptr;
    return &line.segments[static_cast<std::size_t>(hit.segment)];
}

coord_struct startOf(const PreplotLineSegment& s)
{
    return {s.E1, s.N1};
}

coord_struct endOf(const PreplotLineSegment& s)
{
    return {s.E2, s.N2};
}

}  // namespace

void EditingLinesMouseHandler::onMouseDown()
{
    Domain::PlotEditor* editor = data_->editor.get();
    if (!editor)
        return;
    const coord_struct w = snappedWorld(startPoint);
    // Brings the editor's hit to the pressed point before the mode and the hit are read from it.
    editor->lineMouseMove(w.x, w.y);
    const int mode = editor->editMode();
    if (mode == Domain::EDIT_ADD_LINE) {
        // A new line needs no hit: the press is its fixed end, and last_ starts at the same point.
        first_ = w;
    } else {
        const Domain::LineHit hit = editor->currentLineHit();
        // The dereference relies on the factory, which builds this handler only when there is a
        // model.
        const PreplotLineSegment* s = hitSegment(*data_->model, hit);
        if (!s)
            return;
        if (mode == Domain::EDIT_MOVE) {
            drawRubberLines(hit.atStart ? startOf(*s) : endOf(*s), w);
        } else if (mode == Domain::EDIT_ADD) {
            canvas()->setPenColour(data_->options.colour_sail_lines);
            canvas()->setPenMode(PEN_MODE_XOR);
            // The segment being split is XORed once here, and then its ends are joined to the
            // pointer. Later moves redraw only those two joins.
            xorSegment(startOf(*s), endOf(*s));
            xorSegment(startOf(*s), w);
            xorSegment(endOf(*s), w);
            canvas()->setPenMode(PEN_MODE_COPY);
        }
    }
    last_ = w;
}

void EditingLinesMouseHandler::onMouseMove()
{
    const coord_struct w = snappedWorld(currentPoint);
    drawRubberLines(last_, w);
    last_ = w;
}

void EditingLinesMouseHandler::onMouseUp()
{
    Domain::PlotEditor* editor = data_->editor.get();
    // Only extending a line gives feedback on release: a circle at the end that was hit, in red,
    // since 0x00A5FF is orange in this byte order.
    if (!editor || editor->editMode() != Domain::EDIT_EXTEND_LINE)
        return;
    const Domain::LineHit hit = editor->currentLineHit();
    const PreplotLineSegment* s = hitSegment(*data_->model, hit);
    if (!s)
        return;
    canvas()->setPenColour(0x0000FF);
    const coord_struct end = hit.atStart ? startOf(*s) : endOf(*s);
    drawCircleWorld(end.x, end.y, 5);
}

// Called with the last drawn point and the new one, it erases and redraws what hangs on the
// pointer. An add or move without a valid hit segment draws nothing, except for a new line, which
// needs only first_.
void EditingLinesMouseHandler::drawRubberLines(const coord_struct& oldPoint, const coord_struct& newPoint)
{
    Domain::PlotEditor* editor = data_->editor.get();
    if (!editor)
        return;
    canvas()->setPenColour(data_->options.colour_sail_lines);
    const int mode = editor->editMode();
    if (mode == Domain::EDIT_ADD_LINE) {
        canvas()->setPenMode(PEN_MODE_XOR);
        xorSegment(first_, oldPoint);
        xorSegment(first_, newPoint);
        canvas()->setPenMode(PEN_MODE_COPY);
        return;
    }
    const Domain::LineHit hit = editor->currentLineHit();
    const PreplotLineSegment* s = hitSegment(*data_->model, hit);
    if (!s)
        return;
    canvas()->setPenMode(PEN_MODE_XOR);
    if (mode == Domain::EDIT_MOVE) {
        const PreplotLine& line = data_->model->sailLines[static_cast<std::size_t>(hit.line)];
        const int count = static_cast<int>(line.segments.size());
        // The anchor is the end of the hit segment that stays put. With five segments and segment
        // 2 hit at its start, the anchor is the end of 2, the neighbour is 1 and far is the start
        // of 1. At the line's first or last waypoint there is no neighbour, so one edge follows
        // instead of two.
        const coord_struct anchor = hit.atStart ? endOf(*s) : startOf(*s);
        const PreplotLineSegment* neighbour = nullptr;
        if (hit.atStart && hit.segment > 0)
            neighbour = &line.segments[static_cast<std::size_t>(hit.segment - 1)];
        else if (!hit.atStart && hit.segment < count - 1)
            neighbour = &line.segments[static_cast<std::size_t>(hit.segment + 1)];
        xorSegment(anchor, oldPoint);
        xorSegment(anchor, newPoint);
        if (neighbour) {
            const coord_struct far = hit.atStart ? startOf(*neighbour) : endOf(*neighbour);
            xorSegment(far, oldPoint);
            xorSegment(far, newPoint);
        }
    } else if (mode == Domain::EDIT_ADD) {
        xorSegment(startOf(*s), oldPoint);
        xorSegment(endOf(*s), oldPoint);
        xorSegment(startOf(*s), newPoint);
        xorSegment(endOf(*s), newPoint);
    }
    canvas()->setPenMode(PEN_MODE_COPY);
}

// Lasso ------------------------------------------------------------------------------

LassoSelectMouseHandler::LassoSelectMouseHandler(PlotData* data) : PlotEditMouseHandler(data)
{
    // Creating the handler already discards the previous area; the new one stays in the plot data
    // after the handler is gone.
    data_->exclusionPolygon.clear();
}

void LassoSelectMouseHandler::onMouseDown()
{
    const coord_struct w = snappedWorld(startPoint);
    data_->exclusionPolygon.push_back(w);
    // Sets the pen position from which addLassoPoint's lines continue, so the pen must not be
    // moved elsewhere between the points.
    moveToWorld(w.x, w.y);
    lastPixel_ = startPoint;
}

void LassoSelectMouseHandler::onMouseMove()
{
    addLassoPoint();
}

void LassoSelectMouseHandler::addLassoPoint()
{
    const coord_struct w = snappedWorld(currentPoint);
    const double dx = currentPoint.x - lastPixel_.x;
    const double dy = currentPoint.y - lastPixel_.y;
    // Measured in unsnapped pixels, so the spacing doesn't depend on the zoom. An offset of 3 and
    // 4 gives exactly 5 and is refused; 4 and 4 gives about 5.7 and is taken. A refused point
    // leaves lastPixel_ alone, so slow movement still adds up.
    if (std::sqrt(dx * dx + dy * dy) <= 5.0)
        return;
    data_->exclusionPolygon.push_back(w);
    canvas()->setPenMode(PEN_MODE_XOR);
    lineToWorld(w.x, w.y);
    canvas()->setPenMode(PEN_MODE_COPY);
    lastPixel_ = currentPoint;
}

void LassoSelectMouseHandler::onMouseUp()
{
    addLassoPoint();
    if (data_->exclusionPolygon.empty())
        return;
    // A copy, because push_back may move the vector's storage and the point is needed again for
    // the closing line. A press released without dragging leaves the same point twice.
    const coord_struct first = data_->exclusionPolygon.front();
    data_->exclusionPolygon.push_back(first);
    canvas()->setPenMode(PEN_MODE_XOR);
    lineToWorld(first.x, first.y);
    canvas()->setPenMode(PEN_MODE_COPY);
}

}  // namespace Gui
