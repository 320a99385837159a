#pragma once

// The application's mouse handlers of the plot window's edit modes and the
// factory that picks them by button, edit mode and pan toggle.
//
// They only draw feedback (rubber bands, lasso, markers, circles) in XOR
// into the frame's image and hand the pressed points to the plot editors
// of the plot data; the window commits the edit when the frame reports the
// release. Points are snapped through PlotData::snapPosition where a
// handler says so. UI thread only.

#include "gui/plot/PlotImageMouseHandlers.h"

#include "foundation/PlaneGeometry.h"

namespace Gui {

class PlotData;

// Orange, the colour of the detour and infill feedback.
inline constexpr int FEEDBACK_ORANGE = 0x00A5FF;

class MarvolenPlotImageMouseHandlerFactory : public PlotImageMouseHandlerFactory {
public:
    explicit MarvolenPlotImageMouseHandlerFactory(PlotData* data) : data_(data) {}
    std::unique_ptr<PlotImageMouseHandler> createHandler(int button, const PlotFrameToggles& toggles) override;
    std::unique_ptr<PlotImageMouseHandler> createHoverHandler() override;

private:
    PlotData* data_;
};

// A measure whose ends snap like every edit click.
class MeasureMouseHandlerWithSnap : public MeasureMouseHandler {
public:
    explicit MeasureMouseHandlerWithSnap(PlotData* data) : data_(data) {}
    bool snapPoint(double& x, double& y) override;

private:
    PlotData* data_;
};

// The base of the edit handlers: the plot data and the snapped world point
// of a pixel.
class PlotEditMouseHandler : public PlotImageMouseHandler {
public:
    explicit PlotEditMouseHandler(PlotData* data) : data_(data) {}

protected:
    coord_struct snappedWorld(const PixelPoint& p) const;
    // Snapped as a perimeter vertex (PlotData::snapVertexPosition).
    coord_struct snappedVertex(const PixelPoint& p) const;
    coord_struct world(const PixelPoint& p) const;
    void xorSegment(const coord_struct& a, const coord_struct& b);
    // pixelToWorld's size of one pixel along x.
    double worldUnitsPerPixel() const;
    // The drawing state saved, orange XOR pen with a clear brush in the
    // style; restore() puts the state back.
    void orangeXor(int style);
    void restore();

    PlotData* data_;
};

// Moves, adds or deletes a perimeter vertex: the rubber band between the
// vertex's neighbours (or the hit edge's ends) and the pointer.
class EditingNodesMouseHandler : public PlotEditMouseHandler {
public:
    using PlotEditMouseHandler::PlotEditMouseHandler;

protected:
    void onMouseDown() override;
    void onMouseMove() override;

private:
    void drawRubberEdges(const coord_struct& oldPoint, const coord_struct& newPoint);
    int anchor1_ = -1;
    int anchor2_ = -1;
    coord_struct last_;
};

// Waypoint edits, new lines and extensions of the sail lines of a line
// survey.
class EditingLinesMouseHandler : public PlotEditMouseHandler {
public:
    using PlotEditMouseHandler::PlotEditMouseHandler;

protected:
    void onMouseDown() override;
    void onMouseMove() override;
    void onMouseUp() override;

private:
    void drawRubberLines(const coord_struct& oldPoint, const coord_struct& newPoint);
    coord_struct first_;
    coord_struct last_;
};

// Draws a closed area into the plot data's exclusionPolygon: a point is
// taken whenever the pointer is more than 5 pixels from the last one.
class LassoSelectMouseHandler : public PlotEditMouseHandler {
public:
    explicit LassoSelectMouseHandler(PlotData* data);

protected:
    void onMouseDown() override;
    void onMouseMove() override;
    void onMouseUp() override;

private:
    void addLassoPoint();
    PixelPoint lastPixel_;
};

// Drags the OBN editor's selection: markers at the selected nodes shifted so
// that the pressed node follows the pointer.
class EditingOBNNodesMouseHandler : public PlotEditMouseHandler {
public:
    using PlotEditMouseHandler::PlotEditMouseHandler;

protected:
    void onMouseDown() override;
    void onMouseMove() override;

private:
    void drawMovedSelection(const coord_struct& p);
    int reference_ = -1;
    coord_struct last_;
};

// Places the move-out centre of an inline detour, or adds and moves the
// circles of a radial one, with the preview nodes following.
class DetouringOBNNodesMouseHandler : public PlotEditMouseHandler {
public:
    using PlotEditMouseHandler::PlotEditMouseHandler;

protected:
    void onMouseDown() override;
    void onMouseMove() override;

private:
    void drawPreviewNodes(const coord_struct& p, bool update);
    void drawDetourCircle(const coord_struct& p, bool dotted);
    coord_struct last_;
    bool dragStarted_ = false;
    int circleNumber_ = 0;
    bool newCirclePending_ = false;
};

// Adds the vertices of the infill polygon being drawn and drags them.
class InfillMouseHandler : public PlotEditMouseHandler {
public:
    using PlotEditMouseHandler::PlotEditMouseHandler;
    ~InfillMouseHandler() override;
    void afterRedraw() override { drawn_ = false; }

protected:
    void onMouseDown() override;
    void onMouseMove() override;

private:
    void drawInfillMark(const coord_struct& p, bool dotted);
    coord_struct last_;
    bool drawn_ = false;
    bool newVertex_ = false;
    int vertex_ = -1;
};

// Kinds of the cursor circle.
inline constexpr int POI_HANDLER_POINT = 0;
inline constexpr int POI_HANDLER_DETOUR_CIRCLE = 1;
inline constexpr int POI_HANDLER_INFILL_VERTEX = 2;

// A hover circle around the (snapped) pointer: the point-of-interest
// radius, the detour's turn radius or 7 pixels.
class POIMouseHandler : public PlotEditMouseHandler {
public:
    POIMouseHandler(PlotData* data, int kind) : PlotEditMouseHandler(data), kind_(kind) {}
    ~POIMouseHandler() override;
    void afterRedraw() override { drawn_ = false; }
    int kind() const { return kind_; }
    double radius() const { return radius_; }

protected:
    void onMouseMove() override;

private:
    void drawCursorCircle(const coord_struct& p, double radius);
    const int kind_;
    coord_struct last_;
    bool drawn_ = false;
    double radius_ = 0.0;
};

}  // namespace Gui
