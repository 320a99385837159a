#pragma once

// The base of every plot layer. A layer draws in world coordinates through
// the transform its owner gives it, onto the surface handed to draw() for
// the length of one drawing; it knows nothing of windows, so the same layer
// draws the screen, a PDF page or a report bitmap.
//
// draw() applies the default drawing state (the layer's colours, copy mode,
// solid pen of width 1, font size 8, solid brush), runs the three passes
// between beginDraw and endDraw when the layer is visible, and applies the
// default state again, so whatever a layer changed never reaches the next.
//
// World drawing operations truncate pixel values toward zero. Segments are
// clipped to +-1,000,000 pixels in doubles first (PixelClip.h), and points,
// circles, texts and markers outside that range are skipped. They may be
// called only while draw() runs. No Qt.

#include "foundation/SeriesStats.h"
#include "gui/plot/WorldPen.h"

#include <map>
#include <string>

namespace Gui {

class PlotImageSetup;
class PlotterCanvas;

class Plotter {
public:
    Plotter() = default;
    virtual ~Plotter() = default;
    Plotter(const Plotter&) = delete;
    Plotter& operator=(const Plotter&) = delete;

    virtual void drawPass1() {}
    virtual void drawPass2() {}
    virtual void drawPass3() {}
    // Sets the transform's extents to the layer's own data.
    virtual void zoomToExtents() {}
    virtual void addExtents(Utils::XYSeriesStats& stats) { (void)stats; }

    void setPlotImageSetup(PlotImageSetup* setup) { setup_ = setup; }
    PlotImageSetup* plotImageSetup() const { return setup_; }
    void setForegroundColour(int colour) { foregroundColour_ = colour; }
    void setBackgroundColour(int colour) { backgroundColour_ = colour; }
    int foregroundColour() const { return foregroundColour_; }
    int backgroundColour() const { return backgroundColour_; }
    // Names drawn with drawRotatedTextWorldHaloed get their ring only when
    // switched on; the plot window does for the layers whose names cross
    // other layers' lines.
    void setTextHalo(bool on) { textHalo_ = on; }
    bool textHalo() const { return textHalo_; }
    void setText(const std::string& text) { text_ = text; }
    const std::string& text() const { return text_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    void setSubLayerVisible(const std::string& name, bool visible) { subLayers_[name] = visible; }
    // A name never set is hidden.
    bool isSubLayerVisible(const std::string& name) const;
    const std::map<std::string, bool>& subLayers() const { return subLayers_; }
    void collectExtents(Utils::XYSeriesStats& stats) { addExtents(stats); }

    // Nothing for a null canvas.
    void draw(PlotterCanvas* canvas);

protected:
    PlotterCanvas* canvas() const { return canvas_; }

    void moveToWorld(double x, double y);
    void lineToWorld(double x, double y);
    void drawTextWorld(double x, double y, const std::string& text, bool centred);
    // The angle (degrees, clockwise) follows the view rotation.
    void drawRotatedTextWorld(double x, double y, const std::string& text, double angle, bool centreHorizontally,
                              bool centreVertically, bool alignRight);
    // The same, with the text halo on the glyphs first ringed one pixel wide
    // in the background colour, so that the text reads where other layers'
    // lines cross it.
    void drawRotatedTextWorldHaloed(double x, double y, const std::string& text, double angle,
                                    bool centreHorizontally, bool centreVertically, bool alignRight);
    void drawDotWorld(double x, double y);
    void drawMarkerWorld(double x, double y, int penWidth);
    void drawCircleWorld(double x, double y, int radius);
    // Radius in world units; nothing while the scale is 0.
    void drawCircleWorldRadius(double x, double y, int radius);
    // Azimuths in radians clockwise from grid north; counter-clockwise on
    // the screen from the start to the end point. In a turned view the box
    // is taken about the centre's pixel, so the arc stays circular.
    void drawArcWorld(double cx, double cy, double radius, double startAzimuth, double endAzimuth);
    // Two barbs reaching back by size pixels against the azimuth (degrees).
    void drawArrowHeadWorld(double x, double y, int size, double azimuth);
    void drawSquareWorld(double x, double y, int size);

private:
    // Where drawRotatedTextWorld places the text: its start pixel and the
    // angle on the screen; false when the point has no pixel.
    bool rotatedTextPlace(double x, double y, const std::string& text, double angle, bool centreHorizontally,
                          bool centreVertically, bool alignRight, int& px, int& py, double& screenAngle);

    void applyDefaultState();

    PlotImageSetup* setup_ = nullptr;
    PlotterCanvas* canvas_ = nullptr;
    int foregroundColour_ = 0xFFFFFF;
    int backgroundColour_ = 0;
    bool textHalo_ = false;
    std::string text_;
    bool visible_ = true;
    std::map<std::string, bool> subLayers_;
    WorldPen pen_;
};

}  // namespace Gui
