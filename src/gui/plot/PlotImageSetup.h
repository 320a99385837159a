#pragma once

// The world-to-pixel transform of a plot: maps grid easting (x) and
// northing (y) onto the pixels of a drawing surface (x right, y down) and
// back, with 5 % margins, an optional equal scale of both axes, a view
// rotation about the centre of the extents last set and a pixel offset.
//
// On screen it works through a PlotViewport: the image is made three times
// as wide and as high as the visible area and placed at (-W, -H), and the
// world window maps onto its middle third. Off screen it maps the window
// onto a fixed area (a report page or bitmap).
//
// Conversions are exact in doubles (round trips agree to 1e-9 of the
// window); worldToPixelInt truncates toward zero. Neither constructor
// computes anything: set extents (or recompute) before converting. No Qt.

#include "foundation/AppDefinitions.h"

namespace Gui {

class PlotViewport;

class PlotImageSetup {
public:
    // On screen over the viewport (not owned).
    explicit PlotImageSetup(PlotViewport* viewport);
    // Off screen over a fixed area in pixels.
    PlotImageSetup(int width, int height);

    // Ignored when Emin == Emax or Nmin == Nmax; otherwise window and home
    // extents, rotation centre at their centre, then recompute.
    void setWorldExtents(double eMin, double eMax, double nMin, double nMax);
    void setWorldExtents(const App::MapExtent& extent);
    // The window alone (no size test), then recompute.
    void setWorldWindow(double eMin, double eMax, double nMin, double nMax);
    void setWorldWindow(const App::MapExtent& extent);
    // Where zoomToHomeExtents goes, the window left as it is; ignored when
    // the extent has no width or no height.
    void setHomeExtents(const App::MapExtent& extent);
    void recompute();
    // Added to every later worldToPixel; no recompute.
    void setPixelOffset(int dx, int dy);
    // Type 0 rotation 0, 1 -azimuth (the azimuth points up), 2 90 - azimuth
    // (it points right); other types keep the rotation. No recompute.
    void setOrientation(int type, double azimuth);

    bool equalScale = true;
    int zoomStepDivisor = 20;
    // Pixels kept free on every side of the window at least, beyond the
    // 5 % margins, for what a layer draws outside its data (labels hung
    // beside a grid); at most a quarter of the view. 0 by default; takes
    // effect at the next recompute.
    int reservedMargin = 0;

    App::MapExtent worldWindow() const { return window_; }
    App::MapExtent visibleWorldBox() const { return visibleBox_; }
    App::MapExtent homeExtents() const { return home_; }
    App::MapExtent imageWorldBox() const { return imageBox_; }
    double rotation() const { return rotation_; }
    int orientationType() const { return orientationType_; }
    PlotViewport* viewport() const { return viewport_; }
    bool isOffScreen() const { return offScreen_; }

    int viewWidth() const { return viewWidth_; }
    int viewHeight() const { return viewHeight_; }
    int leftMargin() const { return leftMargin_; }
    int topMargin() const { return topMargin_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    // The width and height of the drawing area in pixels: the fixed size
    // off screen, the image size on screen.
    int width() const;
    int height() const;

    // 1 / scale, 0 when the scale is 0.
    double worldUnitsPerPixelX() const;
    double worldUnitsPerPixelY() const;
    coord_struct viewCentre() const;
    // Always true while rotated; otherwise inside the visible world box,
    // shrunk by 5 % of the window on each side when inner.
    bool isInView(double x, double y, bool inner) const;

    void worldToPixel(double x, double y, double& px, double& py) const;
    void worldToPixelInt(double x, double y, int& px, int& py) const;
    // The pixel offset is not taken off.
    void pixelToWorld(double px, double py, double& x, double& y) const;

    // Window by w / n and h / n on each side (negative n shrinks it).
    void zoomBy(int n);
    void zoomIn();
    void zoomOut();
    // Keeps the world point under the pixel at that pixel.
    void zoomAt(int px, int py, bool out);
    // left <= right and top <= bottom.
    void zoomToPixelRect(int left, int top, int right, int bottom);
    void zoomToHomeExtents();
    // Moves the image only; commitDrag turns its displacement into a shift
    // of the window (picture right by d pixels: window left by d / scale).
    void dragImage(double dx, double dy);
    void commitDrag();

private:
    void rotateAboutCentre(double x, double y, double angle, double& xOut, double& yOut) const;
    void linearToWorld(double px, double py, double& x, double& y) const;
    App::MapExtent boxOf(double left, double top, double right, double bottom) const;

    int fixedWidth_ = 0;
    int fixedHeight_ = 0;
    int viewWidth_ = 0;
    int viewHeight_ = 0;
    int leftMargin_ = 0;
    int topMargin_ = 0;
    App::MapExtent window_;
    App::MapExtent visibleBox_;
    App::MapExtent home_;
    App::MapExtent imageBox_;
    double drawableWidth_ = 0.0;
    double drawableHeight_ = 0.0;
    // On screen, half the drawable room that equal scales leave unused:
    // the window sits in the middle of the view, not at its bottom left.
    double spareX_ = 0.0;
    double spareY_ = 0.0;
    double scaleX_ = 0.0;
    double scaleY_ = 0.0;
    double visLeft_ = 0.0;
    double visRight_ = 0.0;
    double visTop_ = 0.0;
    double visBottom_ = 0.0;
    bool offScreen_ = false;
    PlotViewport* viewport_ = nullptr;
    double rotation_ = 0.0;
    coord_struct rotationCentre_;
    int orientationType_ = 0;
    bool pixelOffsetSet_ = false;
    int pixelOffsetX_ = 0;
    int pixelOffsetY_ = 0;
};

}  // namespace Gui
