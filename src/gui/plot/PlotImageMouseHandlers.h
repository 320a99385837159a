#pragma once

// Mouse handlers of the plot frame and their factory, with the three
// general tools: pan, zoom window and measure.
//
// A press handler is made by the factory at each press and lives until the
// release; a hover handler follows the mouse while no button is down.
// Handlers draw their feedback with the pen in XOR mode straight into the
// frame's image, so drawing a figure again removes it; the image is shown
// again after every event. Points are pixels of the image. UI thread only.

#include "gui/plot/PlotterCanvas.h"
#include "gui/plot/WorldPen.h"

#include <memory>

namespace Gui {

class PlotImageSetup;
class PlotterCanvasQt;

inline constexpr int MOUSE_LEFT = 0;
inline constexpr int MOUSE_RIGHT = 1;
inline constexpr int MOUSE_MIDDLE = 2;

// The frame's toggle buttons at a press.
struct PlotFrameToggles {
    bool trueScale = false;
    bool pan = false;
    bool extra1 = false;
    bool extra2 = false;
};

class PlotImageMouseHandler {
public:
    PlotImageMouseHandler();
    virtual ~PlotImageMouseHandler();
    PlotImageMouseHandler(const PlotImageMouseHandler&) = delete;
    PlotImageMouseHandler& operator=(const PlotImageMouseHandler&) = delete;

    // Once, before any other call: the transform and a surface over the
    // image of its viewport.
    void attach(PlotImageSetup* setup);

    void mouseDown(int x, int y);
    // previousPoint is the point before while onMouseMove runs.
    void mouseMove(int x, int y);
    void mouseUp();

    virtual void eraseFeedback() {}
    // The frame redrew the plot, which wiped the XOR feedback.
    virtual void afterRedraw() {}
    // The start and current points in world coordinates.
    virtual void rubberBandWorld(double& startX, double& startY, double& currentX, double& currentY);

    bool needsRedraw() const { return redraw_; }
    bool reportsRubberBand() const { return rubberBand_; }

    PixelPoint startPoint;
    PixelPoint currentPoint;
    PixelPoint previousPoint;
    bool moved = false;

protected:
    virtual void onMouseDown() {}
    virtual void onMouseMove() {}
    virtual void onMouseUp() {}

    PlotImageSetup* setup() const { return setup_; }
    PlotterCanvas* canvas() const;
    void setNeedsRedraw(bool on) { redraw_ = on; }
    void setReportsRubberBand(bool on) { rubberBand_ = on; }

    void moveToWorld(double x, double y) { pen_.moveTo(x, y); }
    void lineToWorld(double x, double y) { pen_.lineTo(x, y); }
    void drawCircleWorld(double x, double y, int radius) { pen_.circle(x, y, radius); }
    void drawMarkerWorld(double x, double y, int penWidth) { pen_.marker(x, y, penWidth); }
    // A line or rectangle between image pixels, with the current pen.
    void pixelLine(const PixelPoint& a, const PixelPoint& b);
    void pixelRectangle(const PixelPoint& a, const PixelPoint& b);
    // XOR pen of the feedback: colour 0x808080 in the given style.
    void xorPen(int style);
    // Lets the frame show the image again after an event (or after a
    // handler's destructor drew).
    void finishEvent();

private:

    PlotImageSetup* setup_ = nullptr;
    std::unique_ptr<PlotterCanvasQt> canvas_;
    WorldPen pen_;
    bool redraw_ = false;
    bool rubberBand_ = false;
};

class PlotImageMouseHandlerFactory {
public:
    virtual ~PlotImageMouseHandlerFactory() = default;
    // A new press handler for the button, or none.
    virtual std::unique_ptr<PlotImageMouseHandler> createHandler(int button, const PlotFrameToggles& toggles) = 0;
    virtual std::unique_ptr<PlotImageMouseHandler> createHoverHandler() = 0;

    // The handler made and attached to the transform, or none.
    std::unique_ptr<PlotImageMouseHandler> handlerFor(int button, const PlotFrameToggles& toggles,
                                                      PlotImageSetup* setup);
    std::unique_ptr<PlotImageMouseHandler> hoverHandlerFor(PlotImageSetup* setup);
};

// Drags the drawn picture; the window follows at the release.
class PanMouseHandler : public PlotImageMouseHandler {
public:
    ~PanMouseHandler() override;

protected:
    void onMouseDown() override;
    void onMouseMove() override;
    void onMouseUp() override;

private:
    void restoreCursor();
    bool cursorSet_ = false;
};

// A dashed XOR rectangle; zooms to it at the release when it is at least
// 10 pixels wide and high, and redraws either way after a drag.
class ZoomMouseHandler : public PlotImageMouseHandler {
protected:
    void onMouseMove() override;
    void onMouseUp() override;
};

// An XOR line from the press to the mouse, reported as a rubber band in
// world coordinates; snapPoint may move its ends.
class MeasureMouseHandler : public PlotImageMouseHandler {
public:
    MeasureMouseHandler();
    void rubberBandWorld(double& startX, double& startY, double& currentX, double& currentY) override;
    // Moves the point (world) and returns true when it snapped; this one
    // never does.
    virtual bool snapPoint(double& x, double& y);

protected:
    void onMouseDown() override;
    void onMouseMove() override;
    void onMouseUp() override;

private:
    // The current world point of currentPoint, snapped (currentPoint then
    // follows the snapped point).
    void takeCurrentPoint();

    double startX_ = 0.0;
    double startY_ = 0.0;
    double currentX_ = 0.0;
    double currentY_ = 0.0;
};

}  // namespace Gui
