#pragma once

// The drawing surface of the plot layers and mouse handlers: pen, brush and
// font settings, text measuring and drawing operations in whole pixels
// (x right, y down). Colours are 0x00BBGGRR; pen modes, pen styles and
// brush styles are the codes below. The surface over Qt is in
// PlotterCanvasQt.h. No Qt here.

#include "foundation/AppDefinitions.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Gui {

class GeometryD2D;
class PlotImageSetup;

inline constexpr int PEN_MODE_COPY = 4;
inline constexpr int PEN_MODE_XOR = 14;
inline constexpr int PEN_STYLE_SOLID = 0;
inline constexpr int PEN_STYLE_DASH = 1;
inline constexpr int PEN_STYLE_DOT = 2;
inline constexpr int BRUSH_STYLE_SOLID = 0;
inline constexpr int BRUSH_STYLE_CLEAR = 1;

struct PlotterDrawingState {
    std::int32_t penColour = 0xFFFFFF;
    std::uint8_t penMode = PEN_MODE_COPY;
    std::uint8_t penStyle = PEN_STYLE_SOLID;
    std::int32_t penWidth = 1;
    std::int32_t fontColour = 0xFFFFFF;
    std::int32_t fontSize = 8;  // points
    std::int32_t brushColour = 0;
    std::uint8_t brushStyle = BRUSH_STYLE_SOLID;

    bool operator==(const PlotterDrawingState&) const = default;
};

struct PixelPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PixelPoint&) const = default;
};

// Right and bottom are outside the rectangle, as the platform draws it.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class PlotterCanvas {
public:
    virtual ~PlotterCanvas() = default;

    virtual void setFontColour(int colour) = 0;
    virtual void setFontSize(int points) = 0;
    virtual void setPenColour(int colour) = 0;
    virtual void setPenStyle(int style) = 0;
    virtual void setPenMode(int mode) = 0;
    virtual PlotterDrawingState drawingState() const = 0;
    virtual void setBrushColour(int colour) = 0;
    virtual void setBrushStyle(int style) = 0;
    virtual void setPenWidth(int pixels) = 0;
    virtual double textHeight(const std::string& text) const = 0;
    virtual double textWidth(const std::string& text) const = 0;
    virtual void beginDraw() = 0;
    virtual void endDraw() = 0;
    virtual void moveTo(int x, int y) = 0;
    virtual void lineTo(int x, int y) = 0;
    // The top-left corner of the text cell at (x, y); centred on it when
    // asked: (trunc(x - width / 2), trunc(y - height / 2)).
    virtual void textOut(int x, int y, const std::string& text, bool centred) = 0;
    // Turned clockwise on the screen by the angle (degrees) about (x, y).
    virtual void textOutRotated(int x, int y, const std::string& text, double angle) = 0;
    virtual void ellipse(int x1, int y1, int x2, int y2) = 0;
    // Counter-clockwise on the screen from the start point (x3, y3) to the
    // end point (x4, y4) on the ellipse of the box (x1, y1, x2, y2).
    virtual void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    // Points 0 to last.
    virtual void polygon(const PixelPoint* points, int last) = 0;
    virtual void polyline(const PixelPoint* points, int last) = 0;
    virtual void rectangle(const PixelRect& rect) = 0;
    virtual void fillRect(const PixelRect& rect) = 0;
    // Horizontal, from the start colour at the left edge to the end colour
    // at the right.
    virtual void gradientFill(const PixelRect& rect, int startColour, int endColour) = 0;
    virtual PixelPoint penPosition() const = 0;
    virtual void setClipRect(int x1, int y1, int x2, int y2) = 0;
    // A closed path of the world polygon, owned by the caller, or none.
    virtual std::unique_ptr<GeometryD2D> createGeometry(const std::vector<coord_struct>& points,
                                                        const PlotImageSetup* setup) = 0;

    void rectangle(int left, int top, int right, int bottom);
    void saveState();
    void restoreState();
    const PlotterDrawingState& savedState() const { return saved_; }

private:
    PlotterDrawingState saved_;
};

}  // namespace Gui
