/*
 * Lets plotting code run without a window or a real drawing surface. The viewport gives back the
 * sizes and bounds it was last given, and the canvas appends a line to calls for each drawing
 * operation, in call order, so a test can compare plain strings. Setting a colour, font, pen or
 * brush changes only state and adds no line, so a test reads state directly for those.
 */
#pragma once

// Stand-ins for the plot tests: a viewport of a given visible size and a
// surface that records its calls as text.

#include "gui/plot/GeometryD2D.h"
#include "gui/plot/PlotViewport.h"
#include "gui/plot/PlotterCanvas.h"

#include <memory>
#include <string>
#include <vector>

namespace PlotTest {

class FakeViewport : public Gui::PlotViewport {
public:
    FakeViewport(int w, int h) : w_(w), h_(h) {}
    int visibleWidth() const override { return w_; }
    int visibleHeight() const override { return h_; }
    int imageLeft() const override { return left; }
    int imageTop() const override { return top; }
    int imageWidth() const override { return width; }
    int imageHeight() const override { return height; }
    void setImageBounds(int l, int t, int wd, int ht) override
    {
        left = l;
        top = t;
        width = wd;
        height = ht;
    }
    // Changes only the visible size; the image bounds stay as last set, so the code under test has
    // to react to the new size itself.
    void resize(int w, int h)
    {
        w_ = w;
        h_ = h;
    }

    int left = 0, top = 0, width = 0, height = 0;

private:
    int w_;
    int h_;
};

// Texts measure 10 pixels a character and 14 high.
class RecordingCanvas : public Gui::PlotterCanvas {
public:
    void setFontColour(int c) override { state.fontColour = c; }
    void setFontSize(int p) override { state.fontSize = p; }
    void setPenColour(int c) override { state.penColour = c; }
    // The cast keeps the low 8 bits of the argument: 256 would be recorded as 0.
    void setPenStyle(int s) override { state.penStyle = static_cast<std::uint8_t>(s); }
    void setPenMode(int m) override { state.penMode = static_cast<std::uint8_t>(m); }
    Gui::PlotterDrawingState drawingState() const override { return state; }
    void setBrushColour(int c) override { state.brushColour = c; }
    void setBrushStyle(int s) override { state.brushStyle = static_cast<std::uint8_t>(s); }
    void setPenWidth(int w) override { state.penWidth = w; }
    double textHeight(const std::string&) const override { return 14.0; }
    // Counts bytes, not characters: a degree sign in UTF-8 is two bytes and measures 20.
    double textWidth(const std::string& t) const override { return 10.0 * static_cast<double>(t.size()); }
    void beginDraw() override { log("begin"); }
    void endDraw() override { log("end"); }
    void moveTo(int x, int y) override
    {
        pen = {x, y};
        log("move " + xy(x, y));
    }
    void lineTo(int x, int y) override
    {
        // The start comes from the pen position, so the line is logged before pen moves to the new
        // end.
        log("line " + xy(pen.x, pen.y) + " " + xy(x, y));
        pen = {x, y};
    }
    void textOut(int x, int y, const std::string& t, bool centred) override
    {
        log("text " + xy(x, y) + " " + t + (centred ? " centred" : ""));
    }
    void textOutRotated(int x, int y, const std::string& t, double angle) override
    {
        // The angle loses its fraction towards zero: 89.9 is logged as 89.
        log("rotated " + xy(x, y) + " " + t + " " + std::to_string(static_cast<int>(angle)));
    }
    void ellipse(int x1, int y1, int x2, int y2) override { log("ellipse " + xy(x1, y1) + " " + xy(x2, y2)); }
    void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override
    {
        log("arc " + xy(x1, y1) + " " + xy(x2, y2) + " " + xy(x3, y3) + " " + xy(x4, y4));
    }
    void polygon(const Gui::PixelPoint* p, int last) override
    {
        std::string s = "polygon";
        // The argument last is the index of the final point, not a count: 2 gives three points.
        for (int i = 0; i <= last; ++i)
            s += " " + xy(p[i].x, p[i].y);
        log(s);
    }
    // Logs only the number of points, so a test cannot tell two polylines of equal length apart by
    // their text.
    void polyline(const Gui::PixelPoint*, int last) override { log("polyline " + std::to_string(last + 1)); }
    void rectangle(const Gui::PixelRect& r) override
    {
        // The brush colour is added because setting it leaves no line of its own.
        log("rect " + xy(r.left, r.top) + " " + xy(r.right, r.bottom) + " " + std::to_string(state.brushColour));
    }
    void fillRect(const Gui::PixelRect& r) override
    {
        log("fill " + xy(r.left, r.top) + " " + xy(r.right, r.bottom) + " " + std::to_string(state.brushColour));
    }
    void gradientFill(const Gui::PixelRect&, int, int) override { log("gradient"); }
    Gui::PixelPoint penPosition() const override { return pen; }
    void setClipRect(int x1, int y1, int x2, int y2) override { log("clip " + xy(x1, y1) + " " + xy(x2, y2)); }
    std::unique_ptr<Gui::GeometryD2D> createGeometry(const std::vector<coord_struct>&,
                                                     const Gui::PlotImageSetup*) override
    {
        // No geometry is built, so code drawn on this canvas must cope with a null result.
        return nullptr;
    }

    static std::string xy(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    void log(const std::string& s) { calls.push_back(s); }

    Gui::PlotterDrawingState state;
    Gui::PixelPoint pen;
    std::vector<std::string> calls;
};

}  // namespace PlotTest
