/*
 * Maps world coordinates to image pixels and back, and changes the world window for zooming and
 * panning. Changes to the window end in recompute(), which derives the margins, scales, spare
 * space and visible boxes that the conversions read. On screen the image is three times the
 * visible size each way, with the view in its middle third, so a drag has drawn picture to bring
 * in; off screen it is just the fixed size. Rotation turns world points about a fixed centre
 * before the linear scaling, so window_ lies in the turned axes.
 */
#include "gui/plot/PlotImageSetup.h"

#include "foundation/AngleConstants.h"
#include "foundation/NumericUtils.h"
#include "gui/plot/PlotViewport.h"

#include <algorithm>
#include <cmath>

namespace Gui {

PlotImageSetup::PlotImageSetup(PlotViewport* viewport) : viewport_(viewport) {}

PlotImageSetup::PlotImageSetup(int width, int height)
    : fixedWidth_(width), fixedHeight_(height), offScreen_(true)
{
}

void PlotImageSetup::setWorldExtents(double eMin, double eMax, double nMin, double nMax)
{
    // A span of zero is ignored and the former window, home and rotation centre stay.
    if (eMin == eMax || nMin == nMax)
        return;
    window_ = App::MapExtent(eMin, eMax, nMin, nMax);
    home_ = window_;
    rotationCentre_ = coord_struct(eMin + (eMax - eMin) / 2.0, nMin + (nMax - nMin) / 2.0);
    recompute();
}

void PlotImageSetup::setWorldExtents(const App::MapExtent& e)
{
    setWorldExtents(e.Emin, e.Emax, e.Nmin, e.Nmax);
}

// Changes the window alone: home_ and rotationCentre_ stay, so zooming neither loses the way back
// nor shifts the point the plot turns about.
void PlotImageSetup::setWorldWindow(double eMin, double eMax, double nMin, double nMax)
{
    window_ = App::MapExtent(eMin, eMax, nMin, nMax);
    recompute();
}

void PlotImageSetup::setWorldWindow(const App::MapExtent& e)
{
    setWorldWindow(e.Emin, e.Emax, e.Nmin, e.Nmax);
}

void PlotImageSetup::setPixelOffset(int dx, int dy)
{
    pixelOffsetSet_ = true;
    pixelOffsetX_ = dx;
    pixelOffsetY_ = dy;
}

// Angles are in degrees: an azimuth of 30 gives a rotation of -30 for type 1 and 60 for type 2,
// and an unlisted type keeps the former rotation. The boxes depend on the rotation, so recompute()
// has to run afterwards for them to follow.
void PlotImageSetup::setOrientation(int type, double azimuth)
{
    orientationType_ = type;
    if (type == 0)
        rotation_ = 0.0;
    else if (type == 1)
        rotation_ = -azimuth;
    else if (type == 2)
        rotation_ = 90.0 - azimuth;
}

int PlotImageSetup::width() const
{
    // Uses the size taken at the last recompute(), not the viewport's present one.
    return offScreen_ || !viewport_ ? fixedWidth_ : 3 * viewWidth_;
}

int PlotImageSetup::height() const
{
    return offScreen_ || !viewport_ ? fixedHeight_ : 3 * viewHeight_;
}

void PlotImageSetup::recompute()
{
    const bool onScreen = viewport_ != nullptr && !offScreen_;
    if (onScreen) {
        const int w = viewport_->visibleWidth();
        const int h = viewport_->visibleHeight();
        // Offsetting by one view size puts the middle third of the image in the visible area; this
        // also undoes any drag.
        viewport_->setImageBounds(-w, -h, 3 * w, 3 * h);
        viewWidth_ = w;
        viewHeight_ = h;
    } else {
        viewWidth_ = fixedWidth_;
        viewHeight_ = fixedHeight_;
    }
    // At least 5% of the view, or reservedMargin where that is larger, but reservedMargin counts
    // for no more than a quarter. A view 1000 wide gets from 50 to 250 on each side, so half of it
    // or more stays drawable.
    const int mx = std::max(static_cast<int>(viewWidth_ * 0.05), std::min(reservedMargin, viewWidth_ / 4));
    const int my = std::max(static_cast<int>(viewHeight_ * 0.05), std::min(reservedMargin, viewHeight_ / 4));
    leftMargin_ = onScreen ? viewWidth_ + mx : mx;
    topMargin_ = onScreen ? viewHeight_ + my : my;
    drawableWidth_ = viewWidth_ - 2.0 * mx;
    drawableHeight_ = viewHeight_ - 2.0 * my;
    const double w = window_.Emax - window_.Emin;
    const double h = window_.Nmax - window_.Nmin;
    // An empty span gets scale 1 to avoid dividing by zero.
    scaleX_ = w == 0.0 ? 1.0 : drawableWidth_ / w;
    scaleY_ = h == 0.0 ? 1.0 : drawableHeight_ / h;
    // The smaller scale lets the whole window fit. A 300 by 100 window in a 900 by 600 area has
    // scales 3 and 6; both become 3, the height then fills 300, and spareY_ is 150 to centre it.
    if (equalScale)
        scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
    // Pages and printouts keep the window at the bottom left of their area.
    spareX_ = onScreen && w != 0.0 ? (drawableWidth_ - w * scaleX_) / 2.0 : 0.0;
    spareY_ = onScreen && h != 0.0 ? (drawableHeight_ - h * scaleY_) / 2.0 : 0.0;

    const double vw = viewWidth_;
    const double vh = viewHeight_;
    if (onScreen) {
        visLeft_ = vw;
        visRight_ = 2.0 * vw;
        visTop_ = vh;
        visBottom_ = 2.0 * vh;
    } else {
        visLeft_ = 0.0;
        visRight_ = vw;
        visTop_ = 0.0;
        visBottom_ = vh;
    }
    // Comes last because boxOf() goes through pixelToWorld(), which reads the scales, margins and
    // spare space set above.
    visibleBox_ = boxOf(visLeft_, visTop_, visRight_, visBottom_);
    imageBox_ = onScreen ? boxOf(0.0, 0.0, 3.0 * vw, 3.0 * vh) : boxOf(0.0, 0.0, vw, vh);
}

// With a rotation the pixel rectangle is tilted in the world, so all four corners are converted
// and the upright box round them is returned. The first corner sets all the limits, whatever box
// held before.
App::MapExtent PlotImageSetup::boxOf(double left, double top, double right, double bottom) const
{
    const double px[4] = {left, left, right, right};
    const double py[4] = {top, bottom, bottom, top};
    App::MapExtent box;
    for (int i = 0; i < 4; ++i) {
        double x = 0.0;
        double y = 0.0;
        pixelToWorld(px[i], py[i], x, y);
        if (i == 0 || x < box.Emin)
            box.Emin = x;
        if (i == 0 || x > box.Emax)
            box.Emax = x;
        if (i == 0 || y < box.Nmin)
            box.Nmin = y;
        if (i == 0 || y > box.Nmax)
            box.Nmax = y;
    }
    return box;
}

double PlotImageSetup::worldUnitsPerPixelX() const
{
    return scaleX_ == 0.0 ? 0.0 : 1.0 / scaleX_;
}

double PlotImageSetup::worldUnitsPerPixelY() const
{
    return scaleY_ == 0.0 ? 0.0 : 1.0 / scaleY_;
}

coord_struct PlotImageSetup::viewCentre() const
{
    coord_struct c;
    pixelToWorld((visLeft_ + visRight_) / 2.0, (visTop_ + visBottom_) / 2.0, c.x, c.y);
    return c;
}

bool PlotImageSetup::isInView(double x, double y, bool inner) const
{
    // visibleBox_ is larger than the tilted view, so with a rotation no point is ruled out.
    if (rotation_ != 0.0)
        return true;
    App::MapExtent box = visibleBox_;
    if (inner) {
        // The inset is 5% of the window's span, not of the visible box; points on the edge count
        // as inside.
        const double dx = 0.05 * (window_.Emax - window_.Emin);
        const double dy = 0.05 * (window_.Nmax - window_.Nmin);
        box = App::MapExtent(box.Emin + dx, box.Emax - dx, box.Nmin + dy, box.Nmax - dy);
    }
    return box.Emin <= x && x <= box.Emax && box.Nmin <= y && y <= box.Nmax;
}

void PlotImageSetup::rotateAboutCentre(double x, double y, double angle, double& xOut, double& yOut) const
{
    // Tests rotation_ rather than angle, which serves both directions since the callers pass
    // rotation_ or -rotation_. Unrotated points come back exactly, with no rounding from the
    // centre's subtraction.
    if (rotation_ == 0.0) {
        xOut = x;
        yOut = y;
        return;
    }
    double dx = 0.0;
    double dy = 0.0;
    Utils::rotatePoint(angle * DEG_TO_RAD, x - rotationCentre_.x, y - rotationCentre_.y, dx, dy);
    xOut = rotationCentre_.x + dx;
    yOut = rotationCentre_.y + dy;
}

void PlotImageSetup::worldToPixel(double x, double y, double& px, double& py) const
{
    double xr = 0.0;
    double yr = 0.0;
    rotateAboutCentre(x, y, rotation_, xr, yr);
    px = (xr - window_.Emin) * scaleX_ + leftMargin_ + spareX_;
    // Pixel rows grow downwards and northings upwards, so y is measured from the bottom of the
    // drawable area. With a top margin of 30, a height of 540, no spare and scale 6, a point 10
    // above Nmin lands at 570 - 60 = 510.
    py = topMargin_ + drawableHeight_ - spareY_ - (yr - window_.Nmin) * scaleY_;
    if (pixelOffsetSet_) {
        px += pixelOffsetX_;
        py += pixelOffsetY_;
    }
}

void PlotImageSetup::worldToPixelInt(double x, double y, int& px, int& py) const
{
    double dx = 0.0;
    double dy = 0.0;
    worldToPixel(x, y, dx, dy);
    // The cast cuts towards zero: 12.9 becomes 12 and -0.5 becomes 0.
    px = static_cast<int>(dx);
    py = static_cast<int>(dy);
}

// Leaves the rotation out, giving a position in the axes of window_, which is what zoomAt() needs.
// A zero scale gives 0 instead of a division.
void PlotImageSetup::linearToWorld(double px, double py, double& x, double& y) const
{
    x = scaleX_ == 0.0 ? 0.0 : (px - leftMargin_ - spareX_) / scaleX_ + window_.Emin;
    y = scaleY_ == 0.0 ? 0.0 : (topMargin_ + drawableHeight_ - spareY_ - py) / scaleY_ + window_.Nmin;
}

void PlotImageSetup::pixelToWorld(double px, double py, double& x, double& y) const
{
    double xr = 0.0;
    double yr = 0.0;
    linearToWorld(px, py, xr, yr);
    rotateAboutCentre(xr, yr, -rotation_, x, y);
}

void PlotImageSetup::zoomBy(int n)
{
    if (n != 0) {
        const double w = window_.Emax - window_.Emin;
        const double h = window_.Nmax - window_.Nmin;
        // Each side moves by span / n, so a negative n shrinks the window. With n = 4 a span of
        // 100 becomes 150, with n = -4 it becomes 50. A step in and a step out do not cancel: 100
        // goes to 50 and then to 75.
        window_.Emin -= w / n;
        window_.Emax += w / n;
        window_.Nmin -= h / n;
        window_.Nmax += h / n;
    }
    recompute();
}

void PlotImageSetup::zoomIn()
{
    zoomBy(-zoomStepDivisor);
}

void PlotImageSetup::zoomOut()
{
    zoomBy(zoomStepDivisor);
}

void PlotImageSetup::zoomAt(int px, int py, bool out)
{
    double wx = 0.0;
    double wy = 0.0;
    linearToWorld(px, py, wx, wy);
    const int n = out ? zoomStepDivisor : -zoomStepDivisor;
    if (n != 0) {
        // Shifts the centre so that the point under the mouse keeps its pixel through the zoom.
        // With a window of 0 to 100, the point at 80 and n = 4, dx is -15; -15 to 85 then grows to
        // -40 to 110, where 80 is still four fifths along.
        const double dx = ((window_.Emin + window_.Emax) / 2.0 - wx) / n * 2.0;
        const double dy = ((window_.Nmin + window_.Nmax) / 2.0 - wy) / n * 2.0;
        window_.offsetBy(dx, dy);
    }
    zoomBy(n);
}

void PlotImageSetup::zoomToPixelRect(int left, int top, int right, int bottom)
{
    if (scaleX_ == 0.0 || scaleY_ == 0.0)
        return;
    // The old limits are copied because window_ is overwritten step by step while all four edges
    // still refer to them. Scales and margins stay the old ones until recompute().
    const double eMin = window_.Emin;
    const double nMin = window_.Nmin;
    const double base = topMargin_ + drawableHeight_ - spareY_;
    const double origin = leftMargin_ + spareX_;
    window_.Emin = eMin + (left - origin) / scaleX_;
    window_.Emax = eMin + (right - origin) / scaleX_;
    window_.Nmin = nMin + (base - bottom) / scaleY_;
    window_.Nmax = nMin + (base - top) / scaleY_;
    recompute();
}

void PlotImageSetup::setHomeExtents(const App::MapExtent& e)
{
    if (e.Emin != e.Emax && e.Nmin != e.Nmax)
        home_ = App::MapExtent(e.Emin, e.Emax, e.Nmin, e.Nmax);
}

void PlotImageSetup::zoomToHomeExtents()
{
    window_ = home_;
    recompute();
}

// Moves only the image, adding to its present position, so repeated calls build up; window_ waits
// for commitDrag().
void PlotImageSetup::dragImage(double dx, double dy)
{
    if (!viewport_ || offScreen_)
        return;
    viewport_->setImageBounds(static_cast<int>(viewport_->imageLeft() + dx),
                              static_cast<int>(viewport_->imageTop() + dy), viewport_->imageWidth(),
                              viewport_->imageHeight());
}

void PlotImageSetup::commitDrag()
{
    if (!viewport_ || offScreen_)
        return;
    const int left = viewport_->imageLeft();
    const int top = viewport_->imageTop();
    const int w = viewport_->visibleWidth();
    const int h = viewport_->visibleHeight();
    // At rest the image lies at (-w, -h), so the difference is the drag. With w = 800 and the
    // image pulled 40 right, left is -760 and the shift is -40 pixels, or 20 units west at scale
    // 2. Pulling down moves the window north. recompute() then puts the image back at rest.
    window_.offsetBy((-w - left) / scaleX_, (top + h) / scaleY_);
    recompute();
}

}  // namespace Gui
