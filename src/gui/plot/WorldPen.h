#pragma once

// Draws world points on a surface through a transform, as the layers and
// the mouse handlers do: pixel values truncated toward zero, segments first
// clipped to +-1,000,000 pixels in doubles (PixelClip.h) so that the drawn
// part keeps its course, and points outside that range skipped. It follows
// where its pen stands in doubles, so a line from a far point starts where
// the segment enters the range. No Qt.

namespace Gui {

class PlotImageSetup;
class PlotterCanvas;

class WorldPen {
public:
    // Forgets the pen; both pointers may be null (nothing is drawn then).
    void begin(PlotterCanvas* canvas, const PlotImageSetup* setup);

    // The pixel point of (x, y) in doubles; false when outside the range.
    bool pixelOf(double x, double y, double& px, double& py) const;
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    // moveTo, then the surface's pen position; false when out of range.
    bool movedPixel(double x, double y, int& px, int& py);
    // The ellipse of the box (px - r, py - r, px + r, py + r).
    void circle(double x, double y, int radius);
    // A circle of radius 2 with the given pen width, the width put back.
    void marker(double x, double y, int penWidth);
    // The canvas pen was moved behind the pen's back.
    void forget() { canvasAtPen_ = false; }

private:
    PlotterCanvas* canvas_ = nullptr;
    const PlotImageSetup* setup_ = nullptr;
    double penX_ = 0.0;
    double penY_ = 0.0;
    bool penKnown_ = false;
    bool canvasAtPen_ = false;
};

}  // namespace Gui
