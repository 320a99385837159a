/*
 * Turns world points into pen moves and lines on an integer canvas while keeping the exact pen in
 * doubles. penX_ and penY_ hold the last requested point, even one out of range, and canvasAtPen_
 * tells whether the canvas's own pen stands there. begin() has to supply both pointers before
 * anything is drawn.
 */
#include "gui/plot/WorldPen.h"

#include "gui/plot/PixelClip.h"
#include "gui/plot/PlotImageSetup.h"
#include "gui/plot/PlotterCanvas.h"

#include <cmath>

namespace Gui {

void WorldPen::begin(PlotterCanvas* canvas, const PlotImageSetup* setup)
{
    canvas_ = canvas;
    setup_ = setup;
    penKnown_ = false;
    canvasAtPen_ = false;
}

bool WorldPen::pixelOf(double x, double y, double& px, double& py) const
{
    if (!setup_)
        return false;
    setup_->worldToPixel(x, y, px, py);
    return isPixelInRange(px, py);
}

void WorldPen::moveTo(double x, double y)
{
    if (!canvas_ || !setup_)
        return;
    double px = 0.0;
    double py = 0.0;
    const bool inRange = pixelOf(x, y, px, py);
    // A point out of range is kept as well, although the canvas is not moved, so that a following
    // lineTo() can clip from the true start.
    penX_ = px;
    penY_ = py;
    penKnown_ = true;
    canvasAtPen_ = inRange;
    if (inRange)
        canvas_->moveTo(static_cast<int>(px), static_cast<int>(py));
}

void WorldPen::lineTo(double x, double y)
{
    if (!canvas_ || !setup_)
        return;
    double x1 = 0.0;
    double y1 = 0.0;
    setup_->worldToPixel(x, y, x1, y1);
    double x0 = penX_;
    double y0 = penY_;
    const PixelPoint pen = canvas_->penPosition();
    // The surface's pen was moved directly: start from there.
    if (!penKnown_ || (canvasAtPen_ && (pen.x != static_cast<int>(x0) || pen.y != static_cast<int>(y0)))) {
        x0 = pen.x;
        y0 = pen.y;
        canvasAtPen_ = true;
    }
    // Stored before clipping, which changes x1 and y1 in place; the test at the end needs the
    // unclipped target.
    penX_ = x1;
    penY_ = y1;
    penKnown_ = true;
    const double startX = x0;
    const double startY = y0;
    if (!clipSegmentToPixelRange(x0, y0, x1, y1)) {
        canvasAtPen_ = false;
        return;
    }
    if (!canvasAtPen_ || x0 != startX || y0 != startY)
        canvas_->moveTo(static_cast<int>(x0), static_cast<int>(y0));
    canvas_->lineTo(static_cast<int>(x1), static_cast<int>(y1));
    // A clipped end leaves the canvas pen at the edge of the range, so the next line has to move
    // it first.
    canvasAtPen_ = x1 == penX_ && y1 == penY_;
}

bool WorldPen::movedPixel(double x, double y, int& px, int& py)
{
    moveTo(x, y);
    // Also covers null pointers: begin() clears canvasAtPen_ and moveTo() then returns early, so
    // canvas_ is not touched below.
    if (!canvasAtPen_)
        return false;
    const PixelPoint pen = canvas_->penPosition();
    px = pen.x;
    py = pen.y;
    return true;
}

void WorldPen::circle(double x, double y, int radius)
{
    int px = 0;
    int py = 0;
    // The radius is converted before std::abs because the smallest int has no positive
    // counterpart. The limit also keeps the box corners within int.
    if (!movedPixel(x, y, px, py) || std::abs(static_cast<double>(radius)) > PIXEL_LIMIT)
        return;
    canvas_->ellipse(px - radius, py - radius, px + radius, py + radius);
}

void WorldPen::marker(double x, double y, int penWidth)
{
    if (!canvas_)
        return;
    const int previous = canvas_->drawingState().penWidth;
    canvas_->setPenWidth(penWidth);
    circle(x, y, 2);
    canvas_->setPenWidth(previous);
}

}  // namespace Gui
