#pragma once

// The drawing surface over a QPainter, in two modes: 0 behaves as the
// program's classic surface, 1 as its accelerated one (pen mode ignored
// and reported as copy, no gradient, no clip, createGeometry gives a
// path). Both draw aliased. Right and bottom edges of rectangles, ellipses
// and fills lie outside the shape, and a line leaves its last pixel out.
//
// Over an external painter (a report page) the surface draws with that
// painter. Over an image it opens its own painter when first drawing and
// keeps it until release() or its end, so that a surface kept for a whole
// mouse gesture does not hold the image between events. The surface keeps
// its own pen position and drawing state. UI thread only.
//
// Over an image of 32-bit pixels the surface draws small ellipses and
// level or upright lines of a thin solid pen itself, straight into the
// pixels, with exactly the pixels the painter would set: an ellipse is
// drawn once by the painter into a stamp and the stamp copied. Pen, brush
// and font reach the painter only when it draws, and text lying wholly
// outside the picture is not laid out.

#include "gui/plot/PlotterCanvas.h"

#include <QFont>
#include <QRect>

#include <cstdint>
#include <memory>
#include <vector>

class QFontMetricsF;
class QImage;
class QPaintDevice;
class QPainter;

namespace Gui {

class PlotterCanvasQt : public PlotterCanvas {
public:
    static constexpr int MODE_NORMAL = 0;
    static constexpr int MODE_DIRECT2D = 1;

    PlotterCanvasQt(QPainter* painter, int mode);
    PlotterCanvasQt(QImage* image, int mode);
    ~PlotterCanvasQt() override;

    int mode() const { return mode_; }
    // Ends a painter the surface opened itself; the next drawing opens a new
    // one with the same state.
    void release();

    void setFontColour(int colour) override;
    void setFontSize(int points) override;
    void setPenColour(int colour) override;
    void setPenStyle(int style) override;
    void setPenMode(int mode) override;
    PlotterDrawingState drawingState() const override { return state_; }
    void setBrushColour(int colour) override;
    void setBrushStyle(int style) override;
    void setPenWidth(int pixels) override;
    double textHeight(const std::string& text) const override;
    double textWidth(const std::string& text) const override;
    void beginDraw() override {}
    void endDraw() override {}
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void textOut(int x, int y, const std::string& text, bool centred) override;
    void textOutRotated(int x, int y, const std::string& text, double angle) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void polygon(const PixelPoint* points, int last) override;
    void polyline(const PixelPoint* points, int last) override;
    using PlotterCanvas::rectangle;
    void rectangle(const PixelRect& rect) override;
    void fillRect(const PixelRect& rect) override;
    void gradientFill(const PixelRect& rect, int startColour, int endColour) override;
    PixelPoint penPosition() const override { return pen_; }
    void setClipRect(int x1, int y1, int x2, int y2) override;
    std::unique_ptr<GeometryD2D> createGeometry(const std::vector<coord_struct>& points,
                                                const PlotImageSetup* setup) override;

private:
    // A small ellipse as the painter draws it, as offsets from the box's
    // top-left corner with their colours.
    struct Stamp {
        int width = 0;
        int height = 0;
        PlotterDrawingState state;
        std::vector<std::int32_t> dx;
        std::vector<std::int32_t> dy;
        std::vector<std::uint32_t> colour;
        QRect reach;  // of the offsets
        bool usable = false;
    };

    // The painter with the current pen, brush and font.
    QPainter* painter();
    // The painter, opened when the surface owns it, its state left as is.
    QPainter* openPainter();
    QPaintDevice* device() const;
    // The own image's area in the pixels drawn with (device pixels over
    // its pixel ratio).
    QRect imageRect() const;
    void applyAll(QPainter* p);
    void applyPen(QPainter* p) const;
    void applyBrush(QPainter* p) const;
    bool xor_() const { return mode_ == MODE_NORMAL && state_.penMode == PEN_MODE_XOR; }
    void drawTextAt(QPainter* p, int x, int y, const std::string& text);
    const QFontMetricsF& metrics() const;
    // False when a text of that box about (x, y), turned any way, cannot
    // reach the picture.
    bool textMayShow(int x, int y, const std::string& text, bool turned) const;

    // Straight into the pixels: the pixels and the rectangle that may be
    // set, or false when the painter must draw.
    bool rasterTarget();
    bool thinSolidPen() const;
    void rasterSpan(int y, int x0, int x1, std::uint32_t colour);
    void rasterColumn(int x, int y0, int y1, std::uint32_t colour);
    const Stamp* stampFor(int width, int height);

    enum : std::uint8_t { DIRTY_PEN = 1, DIRTY_BRUSH = 2, DIRTY_FONT = 4 };

    int mode_;
    QPainter* external_ = nullptr;
    QImage* image_ = nullptr;
    std::unique_ptr<QPainter> own_;
    PlotterDrawingState state_;
    PixelPoint pen_;
    QFont font_;
    bool clipSet_ = false;
    QRect clip_;
    std::uint8_t dirty_ = 0;
    mutable std::unique_ptr<QFontMetricsF> metrics_;
    std::uint8_t* bits_ = nullptr;
    std::int64_t bytesPerLine_ = 0;
    QRect rasterClip_;
    std::vector<Stamp> stamps_;
    std::size_t lastStamp_ = 0;
};

std::unique_ptr<PlotterCanvasQt> newPlotterCanvasNormal(QPainter* painter);
std::unique_ptr<PlotterCanvasQt> newPlotterCanvasNormal(QImage* image);
// The bounds are those of the drawing; the surface clips nothing to them.
std::unique_ptr<PlotterCanvasQt> newPlotterCanvasDirect2D(QPainter* painter, const QRect& bounds);
std::unique_ptr<PlotterCanvasQt> newPlotterCanvasDirect2D(QImage* image, const QRect& bounds);

}  // namespace Gui
