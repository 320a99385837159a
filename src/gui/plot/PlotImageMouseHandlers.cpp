/*
 * Turns press, move and release events into a tool's work on the plot image. The base class
 * records the event's point, calls the hook that a tool overrides, and then finishEvent() releases
 * the canvas and reports the changed image. The factory attaches a handler before handing it out,
 * since the hooks draw through the canvas made by attach(). Pan shifts the image and has
 * PlotImageSetup turn the shift into a new window, zoom passes it a pixel rectangle, and measure
 * keeps its two ends in world coordinates.
 */
#include "gui/plot/PlotImageMouseHandlers.h"

#include "gui/plot/PlotImageSetup.h"
#include "gui/plot/PlotViewport.h"
#include "gui/plot/PlotterCanvasQt.h"

#include <QGuiApplication>

#include <algorithm>

namespace Gui {

PlotImageMouseHandler::PlotImageMouseHandler() = default;
PlotImageMouseHandler::~PlotImageMouseHandler() = default;

void PlotImageMouseHandler::attach(PlotImageSetup* setup)
{
    setup_ = setup;
    PlotViewport* viewport = setup_ ? setup_->viewport() : nullptr;
    canvas_ = newPlotterCanvasNormal(viewport ? viewport->image() : nullptr);
    // pen_ is given the bare canvas pointer, so it has to be bound again whenever canvas_ is
    // replaced.
    pen_.begin(canvas_.get(), setup_);
}

PlotterCanvas* PlotImageMouseHandler::canvas() const
{
    return canvas_.get();
}

void PlotImageMouseHandler::finishEvent()
{
    if (!canvas_)
        return;
    // canvas_ is kept after the release and drawn on again at the next event.
    canvas_->release();
    if (setup_ && setup_->viewport())
        setup_->viewport()->imageChanged();
}

void PlotImageMouseHandler::mouseDown(int x, int y)
{
    startPoint = currentPoint = previousPoint = {x, y};
    moved = false;
    onMouseDown();
    finishEvent();
}

void PlotImageMouseHandler::mouseMove(int x, int y)
{
    currentPoint = {x, y};
    moved = true;
    onMouseMove();
    // Copied only after the hook: onMouseMove() needs the old point to erase its last figure, and
    // it may have snapped currentPoint, so the next erase has to use the point really drawn to.
    previousPoint = currentPoint;
    finishEvent();
}

void PlotImageMouseHandler::mouseUp()
{
    onMouseUp();
    finishEvent();
}

void PlotImageMouseHandler::rubberBandWorld(double& startX, double& startY, double& currentX, double& currentY)
{
    // Without a setup the four outputs keep whatever the caller put in them.
    if (!setup_)
        return;
    setup_->pixelToWorld(startPoint.x, startPoint.y, startX, startY);
    setup_->pixelToWorld(currentPoint.x, currentPoint.y, currentX, currentY);
}

void PlotImageMouseHandler::pixelLine(const PixelPoint& a, const PixelPoint& b)
{
    canvas_->moveTo(a.x, a.y);
    canvas_->lineTo(b.x, b.y);
    // The line went to the canvas without passing through pen_, so pen_ must not rely on what it
    // remembers.
    pen_.forget();
}

void PlotImageMouseHandler::pixelRectangle(const PixelPoint& a, const PixelPoint& b)
{
    canvas_->rectangle(a.x, a.y, b.x, b.y);
}

void PlotImageMouseHandler::xorPen(int style)
{
    canvas_->setPenMode(PEN_MODE_XOR);
    canvas_->setPenStyle(style);
    canvas_->setPenColour(0x808080);
    canvas_->setBrushStyle(BRUSH_STYLE_CLEAR);
}

std::unique_ptr<PlotImageMouseHandler> PlotImageMouseHandlerFactory::handlerFor(int button,
                                                                                const PlotFrameToggles& toggles,
                                                                                PlotImageSetup* setup)
{
    std::unique_ptr<PlotImageMouseHandler> handler = createHandler(button, toggles);
    if (handler)
        handler->attach(setup);
    return handler;
}

std::unique_ptr<PlotImageMouseHandler> PlotImageMouseHandlerFactory::hoverHandlerFor(PlotImageSetup* setup)
{
    std::unique_ptr<PlotImageMouseHandler> handler = createHoverHandler();
    if (handler)
        handler->attach(setup);
    return handler;
}

// Pan ------------------------------------------------------------------------

PanMouseHandler::~PanMouseHandler()
{
    // Covers a handler destroyed between press and release, which would otherwise leave the cursor
    // changed for the whole application.
    restoreCursor();
}

void PanMouseHandler::restoreCursor()
{
    // Qt stacks override cursors, so one set needs exactly one restore; the flag lets both the
    // release and the destructor call this.
    if (cursorSet_) {
        QGuiApplication::restoreOverrideCursor();
        cursorSet_ = false;
    }
}

void PanMouseHandler::onMouseDown()
{
    if (!cursorSet_) {
        QGuiApplication::setOverrideCursor(Qt::SizeAllCursor);
        cursorSet_ = true;
    }
}

// Points are image pixels, so once the image has moved, the distance from startPoint is only what
// is still to be made up. Pressed at 500 and read at 510, the image moves 10; a further 3 to the
// right then reads 503, not 513.
void PanMouseHandler::onMouseMove()
{
    // The pressed point of the image stays under the pointer.
    if (setup())
        setup()->dragImage(currentPoint.x - startPoint.x, currentPoint.y - startPoint.y);
}

void PanMouseHandler::onMouseUp()
{
    if (moved && setup()) {
        setup()->commitDrag();
        setNeedsRedraw(true);
    }
    restoreCursor();
}

// Zoom window -----------------------------------------------------------------

void ZoomMouseHandler::onMouseMove()
{
    xorPen(PEN_STYLE_DASH);
    // Removes the rectangle of the last move, so corners and pen style must match the ones it was
    // drawn with.
    pixelRectangle(startPoint, previousPoint);
    pixelRectangle(startPoint, currentPoint);
}

void ZoomMouseHandler::onMouseUp()
{
    if (!moved)
        return;
    xorPen(PEN_STYLE_DASH);
    pixelRectangle(startPoint, currentPoint);
    canvas()->setPenMode(PEN_MODE_COPY);
    canvas()->setPenStyle(PEN_STYLE_SOLID);
    // The drag may run in any direction. A press at (300, 200) released at (120, 260) gives left
    // 120, right 300, top 200, bottom 260, which is 180 by 60 and large enough to zoom.
    const int left = std::min(startPoint.x, currentPoint.x);
    const int right = std::max(startPoint.x, currentPoint.x);
    const int top = std::min(startPoint.y, currentPoint.y);
    const int bottom = std::max(startPoint.y, currentPoint.y);
    if (right - left >= 10 && bottom - top >= 10 && setup())
        setup()->zoomToPixelRect(left, top, right, bottom);
    setNeedsRedraw(true);
}

// Measure ---------------------------------------------------------------------

MeasureMouseHandler::MeasureMouseHandler()
{
    setReportsRubberBand(true);
}

bool MeasureMouseHandler::snapPoint(double&, double&)
{
    return false;
}

void MeasureMouseHandler::onMouseDown()
{
    if (!setup())
        return;
    setup()->pixelToWorld(startPoint.x, startPoint.y, startX_, startY_);
    currentX_ = startX_;
    currentY_ = startY_;
    // A snap moves the world start, so the pixel points follow it; otherwise the line would begin
    // at the pressed pixel while the reported start lay elsewhere.
    if (snapPoint(startX_, startY_)) {
        setup()->worldToPixelInt(startX_, startY_, startPoint.x, startPoint.y);
        currentPoint = previousPoint = startPoint;
        currentX_ = startX_;
        currentY_ = startY_;
    }
}

void MeasureMouseHandler::takeCurrentPoint()
{
    setup()->pixelToWorld(currentPoint.x, currentPoint.y, currentX_, currentY_);
    if (snapPoint(currentX_, currentY_))
        setup()->worldToPixelInt(currentX_, currentY_, currentPoint.x, currentPoint.y);
}

void MeasureMouseHandler::onMouseMove()
{
    if (!setup())
        return;
    xorPen(PEN_STYLE_SOLID);
    pixelLine(startPoint, previousPoint);
    // May move currentPoint, so it runs between erasing the old line and drawing the new one.
    takeCurrentPoint();
    pixelLine(startPoint, currentPoint);
}

void MeasureMouseHandler::onMouseUp()
{
    if (!setup())
        return;
    takeCurrentPoint();
    xorPen(PEN_STYLE_SOLID);
    pixelLine(startPoint, currentPoint);
    canvas()->setPenMode(PEN_MODE_COPY);
}

// Returns the stored ends instead of converting pixels back, because worldToPixelInt() drops
// fractions and a snapped end would lose its exact position.
void MeasureMouseHandler::rubberBandWorld(double& startX, double& startY, double& currentX, double& currentY)
{
    startX = startX_;
    startY = startY_;
    currentX = currentX_;
    currentY = currentY_;
}

}  // namespace Gui
