/*
 * Runs one drawing of a layer and gives its passes operations in world coordinates. draw ties the
 * canvas and the pen together, sets the default state, calls the passes and lets go of both again.
 * The operations find pixels through pen_ and add sizes such as text widths, barbs and square
 * sides in pixels, so those keep their size when the view is zoomed. They rely on canvas_, which
 * is set only while draw runs.
 */
#include "gui/plot/Plotter.h"

#include "foundation/AngleConstants.h"
#include "foundation/NumericUtils.h"
#include "gui/plot/PixelClip.h"
#include "gui/plot/PlotImageSetup.h"
#include "gui/plot/PlotterCanvas.h"

#include <cmath>
#include <utility>

namespace Gui {

bool Plotter::isSubLayerVisible(const std::string& name) const
{
    // find leaves the map as it is, so asking for an unknown name does not add it to subLayers.
    const auto it = subLayers_.find(name);
    return it != subLayers_.end() && it->second;
}

void Plotter::applyDefaultState()
{
    // The two colours come from the layer and the rest from a fresh state, so a colour changed
    // between drawings takes effect at the next one.
    const PlotterDrawingState defaults;
    canvas_->setPenColour(foregroundColour_);
    canvas_->setFontColour(foregroundColour_);
    canvas_->setBrushColour(backgroundColour_);
    canvas_->setPenMode(defaults.penMode);
    canvas_->setPenStyle(defaults.penStyle);
    canvas_->setPenWidth(defaults.penWidth);
    canvas_->setFontSize(defaults.fontSize);
    canvas_->setBrushStyle(defaults.brushStyle);
}

void Plotter::draw(PlotterCanvas* canvas)
{
    canvas_ = canvas;
    if (!canvas_)
        return;
    pen_.begin(canvas_, setup_);
    applyDefaultState();
    if (visible_) {
        canvas_->beginDraw();
        drawPass1();
        drawPass2();
        drawPass3();
        canvas_->endDraw();
    }
    // Also runs for a hidden layer, which therefore leaves the canvas in the same state as a drawn
    // one.
    applyDefaultState();
    // The canvas belongs to the caller and may be gone after the return, so neither the layer nor
    // its pen keeps a pointer to it.
    canvas_ = nullptr;
    pen_.begin(nullptr, nullptr);
}

void Plotter::moveToWorld(double x, double y)
{
    pen_.moveTo(x, y);
}

void Plotter::lineToWorld(double x, double y)
{
    pen_.lineTo(x, y);
}

void Plotter::drawTextWorld(double x, double y, const std::string& text, bool centred)
{
    double px = 0.0;
    double py = 0.0;
    if (pen_.pixelOf(x, y, px, py))
        canvas_->textOut(static_cast<int>(px), static_cast<int>(py), text, centred);
}

bool Plotter::rotatedTextPlace(double x, double y, const std::string& text, double angle, bool centreHorizontally,
                               bool centreVertically, bool alignRight, int& px, int& py, double& screenAngle)
{
    double fx = 0.0;
    double fy = 0.0;
    if (!pen_.pixelOf(x, y, fx, fy))
        return false;
    // Pixel y grows downward, so at this clockwise angle the text runs along (c, s) and its upward
    // side points along (s, -c). The shifts below follow these two directions.
    const double a = angle + setup_->rotation();
    const double c = std::cos(a * DEG_TO_RAD);
    const double s = std::sin(a * DEG_TO_RAD);
    // Centring wins when alignRight is set too. A text 40 pixels wide at 90 degrees, centred on
    // pixel (100, 100), starts at (100, 80) and runs down to 120.
    if (centreHorizontally) {
        const double w = canvas_->textWidth(text) / 2.0;
        fx -= w * c;
        fy -= w * s;
    } else if (alignRight) {
        const double w = canvas_->textWidth(text);
        fx -= w * c;
        fy -= w * s;
    }
    if (centreVertically) {
        const double h = canvas_->textHeight(text) / 2.0;
        fx += h * s;
        fy -= h * c;
    }
    px = static_cast<int>(fx);
    py = static_cast<int>(fy);
    screenAngle = a;
    return true;
}

void Plotter::drawRotatedTextWorld(double x, double y, const std::string& text, double angle,
                                   bool centreHorizontally, bool centreVertically, bool alignRight)
{
    int px = 0;
    int py = 0;
    double a = 0.0;
    if (rotatedTextPlace(x, y, text, angle, centreHorizontally, centreVertically, alignRight, px, py, a))
        canvas_->textOutRotated(px, py, text, a);
}

void Plotter::drawRotatedTextWorldHaloed(double x, double y, const std::string& text, double angle,
                                         bool centreHorizontally, bool centreVertically, bool alignRight)
{
    int px = 0;
    int py = 0;
    double a = 0.0;
    if (!rotatedTextPlace(x, y, text, angle, centreHorizontally, centreVertically, alignRight, px, py, a))
        return;
    if (!textHalo_) {
        canvas_->textOutRotated(px, py, text, a);
        return;
    }
    // Remembered because the pass may have chosen a font colour other than the foreground; it is
    // used for the text itself and left set afterwards.
    const int colour = canvas_->drawingState().fontColour;
    canvas_->setFontColour(backgroundColour_);
    // The four shifted copies have to come before the text, or they would cover its edges.
    for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        canvas_->textOutRotated(px + dx, py + dy, text, a);
    canvas_->setFontColour(colour);
    canvas_->textOutRotated(px, py, text, a);
}

void Plotter::drawDotWorld(double x, double y)
{
    drawCircleWorld(x, y, 2);
}

void Plotter::drawMarkerWorld(double x, double y, int penWidth)
{
    pen_.marker(x, y, penWidth);
}

void Plotter::drawCircleWorld(double x, double y, int radius)
{
    pen_.circle(x, y, radius);
}

void Plotter::drawCircleWorldRadius(double x, double y, int radius)
{
    // Only the horizontal scale is used: radius 250 at 10 units per pixel gives 25 pixels. A
    // missing transform counts as scale 0.
    const double unitsPerPixel = setup_ ? setup_->worldUnitsPerPixelX() : 0.0;
    if (unitsPerPixel == 0.0)
        return;
    const double pixels = radius / unitsPerPixel;
    // Tested before the cast, since converting a double that does not fit an int is undefined in
    // C++.
    if (!std::isfinite(pixels) || std::fabs(pixels) > PIXEL_LIMIT)
        return;
    drawCircleWorld(x, y, static_cast<int>(pixels));
}

void Plotter::drawArcWorld(double cx, double cy, double radius, double startAzimuth, double endAzimuth)
{
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    // The box's upper left corner has the larger northing, as north is up while pixel y grows
    // downward.
    if (!pen_.movedPixel(cx - radius, cy + radius, x1, y1) || !pen_.movedPixel(cx + radius, cy - radius, x2, y2))
        return;
    if (setup_->rotation() != 0.0) {
        // Turned corners no longer bound the circle: take the box about the
        // centre's pixel instead.
        double px = 0.0;
        double py = 0.0;
        const double rx = radius * setup_->scaleX();
        const double ry = radius * setup_->scaleY();
        if (!pen_.pixelOf(cx, cy, px, py) || !isPixelInRange(px - rx, py - ry) || !isPixelInRange(px + rx, py + ry))
            return;
        x1 = static_cast<int>(px - rx);
        y1 = static_cast<int>(py - ry);
        x2 = static_cast<int>(px + rx);
        y2 = static_cast<int>(py + ry);
    }
    // Azimuths start at north, so the sine goes with the easting and the cosine with the northing:
    // an azimuth of pi / 2 lies due east of the centre.
    if (!pen_.movedPixel(cx + radius * std::sin(startAzimuth), cy + radius * std::cos(startAzimuth), x3, y3)
        || !pen_.movedPixel(cx + radius * std::sin(endAzimuth), cy + radius * std::cos(endAzimuth), x4, y4))
        return;
    canvas_->arc(x1, y1, x2, y2, x3, y3, x4, y4);
}

void Plotter::drawArrowHeadWorld(double x, double y, int size, double azimuth)
{
    double px = 0.0;
    double py = 0.0;
    // size becomes a double before abs, because the absolute value of the smallest int does not
    // fit an int.
    if (!pen_.pixelOf(x, y, px, py) || std::abs(static_cast<double>(size)) > PIXEL_LIMIT)
        return;
    const double a = (azimuth + setup_->rotation()) * DEG_TO_RAD;
    const double d = -size;
    // Each barb starts again at the tip. For size 8 their ends lie at (-4, -8) and (4, -8) before
    // the turn, with the second value pointing back from the tip.
    for (const int b : {-(size / 2), size / 2}) {
        canvas_->moveTo(static_cast<int>(px), static_cast<int>(py));
        double u = 0.0;
        double v = 0.0;
        Utils::rotatePoint(a, b, d, u, v);
        // v counts upward and pixel y downward, hence the minus.
        canvas_->lineTo(static_cast<int>(Utils::roundTo(px + u, 0)), static_cast<int>(Utils::roundTo(py - v, 0)));
    }
    // The barbs moved the canvas's position without going through pen_, so a layer has to begin
    // its next line with moveToWorld.
    pen_.forget();
}

void Plotter::drawSquareWorld(double x, double y, int size)
{
    double px = 0.0;
    double py = 0.0;
    if (!pen_.pixelOf(x, y, px, py) || std::abs(static_cast<double>(size)) > PIXEL_LIMIT)
        return;
    // Half of an odd size is rounded down, so 9 draws the same square as 8. At pixel 100, size 8
    // spans 96 to 103, which is eight pixels with both edges counted.
    const int h = size / 2;
    const int left = static_cast<int>(px - h);
    const int right = static_cast<int>(px + h - 1);
    const int top = static_cast<int>(py - h);
    const int bottom = static_cast<int>(py + h - 1);
    const PixelPoint points[4] = {{left, top}, {left, bottom}, {right, bottom}, {right, top}};
    canvas_->polygon(points, 3);
}

}  // namespace Gui
