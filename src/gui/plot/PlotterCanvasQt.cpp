#include "gui/plot/PlotterCanvasQt.h"

#include "gui/common/FormPlacement.h"
#include "gui/plot/GeometryD2D.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Gui {

namespace {

QString qText(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Qt::PenStyle penStyleOf(int style)
{
    switch (style) {
    case PEN_STYLE_DASH:
        return Qt::DashLine;
    case PEN_STYLE_DOT:
        return Qt::DotLine;
    default:
        return Qt::SolidLine;
    }
}

// The box from (x1, y1) to (x2, y2) with the right and bottom edges outside,
// corners in any order.
QRect outerBox(int x1, int y1, int x2, int y2)
{
    return QRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
}

// The same as drawn by a one-pixel pen (QRect's outline covers its right
// and bottom edge).
QRect outlineBox(int x1, int y1, int x2, int y2)
{
    const QRect r = outerBox(x1, y1, x2, y2);
    return QRect(r.x(), r.y(), r.width() - 1, r.height() - 1);
}

QPolygon qPolygon(const PixelPoint* points, int last)
{
    QPolygon poly;
    for (int i = 0; i <= last; ++i)
        poly << QPoint(points[i].x, points[i].y);
    return poly;
}

// Angle in degrees of a point about a centre, counter-clockwise on the
// screen from the right.
double screenAngle(double x, double y, double cx, double cy)
{
    return std::atan2(-(y - cy), x - cx) * 57.29577951308232;
}

}  // namespace

PlotterCanvasQt::PlotterCanvasQt(QPainter* painter, int mode) : mode_(mode), external_(painter)
{
    font_.setPointSize(state_.fontSize);
    if (external_) {
        external_->save();
        applyAll(external_);
    }
}

PlotterCanvasQt::PlotterCanvasQt(QImage* image, int mode) : mode_(mode), image_(image)
{
    font_.setPointSize(state_.fontSize);
}

PlotterCanvasQt::~PlotterCanvasQt()
{
    release();
    if (external_)
        external_->restore();
}

void PlotterCanvasQt::release()
{
    if (own_) {
        own_->end();
        own_.reset();
    }
}

QPaintDevice* PlotterCanvasQt::device() const
{
    if (external_)
        return external_->device();
    return image_;
}

QPainter* PlotterCanvasQt::painter()
{
    if (external_)
        return external_;
    if (!own_ && image_ && !image_->isNull()) {
        own_ = std::make_unique<QPainter>();
        if (!own_->begin(image_)) {
            own_.reset();
            return nullptr;
        }
        applyAll(own_.get());
    }
    return own_.get();
}

void PlotterCanvasQt::applyAll(QPainter* p) const
{
    p->setRenderHint(QPainter::Antialiasing, false);
    if (clipSet_)
        p->setClipRect(clip_);
    applyPen();
    applyBrush();
    applyFont();
}

void PlotterCanvasQt::applyPen() const
{
    QPainter* p = external_ ? external_ : own_.get();
    if (!p)
        return;
    QPen pen(toQColor(state_.penColour));
    pen.setWidth(state_.penWidth < 1 ? 1 : state_.penWidth);
    pen.setCosmetic(true);
    pen.setStyle(penStyleOf(state_.penStyle));
    pen.setCapStyle(state_.penWidth > 1 ? Qt::RoundCap : Qt::FlatCap);
    pen.setJoinStyle(state_.penWidth > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    p->setPen(pen);
    p->setCompositionMode(xor_() ? QPainter::RasterOp_SourceXorDestination : QPainter::CompositionMode_SourceOver);
}

void PlotterCanvasQt::applyBrush() const
{
    QPainter* p = external_ ? external_ : own_.get();
    if (!p)
        return;
    if (state_.brushStyle == BRUSH_STYLE_CLEAR)
        p->setBrush(Qt::NoBrush);
    else
        p->setBrush(toQColor(state_.brushColour));
}

void PlotterCanvasQt::applyFont() const
{
    QPainter* p = external_ ? external_ : own_.get();
    if (p)
        p->setFont(font_);
}

void PlotterCanvasQt::setFontColour(int colour)
{
    state_.fontColour = colour;
}

void PlotterCanvasQt::setFontSize(int points)
{
    state_.fontSize = points;
    font_.setPointSize(points > 0 ? points : 1);
    applyFont();
}

void PlotterCanvasQt::setPenColour(int colour)
{
    state_.penColour = colour;
    applyPen();
}

void PlotterCanvasQt::setPenStyle(int style)
{
    state_.penStyle = static_cast<std::uint8_t>(style);
    applyPen();
}

void PlotterCanvasQt::setPenMode(int mode)
{
    if (mode_ != MODE_NORMAL)
        return;
    state_.penMode = static_cast<std::uint8_t>(mode);
    applyPen();
}

void PlotterCanvasQt::setBrushColour(int colour)
{
    state_.brushColour = colour;
    applyBrush();
}

void PlotterCanvasQt::setBrushStyle(int style)
{
    state_.brushStyle = static_cast<std::uint8_t>(style);
    applyBrush();
}

void PlotterCanvasQt::setPenWidth(int pixels)
{
    state_.penWidth = pixels;
    applyPen();
}

double PlotterCanvasQt::textHeight(const std::string&) const
{
    QPaintDevice* d = device();
    return d ? QFontMetricsF(font_, d).height() : QFontMetricsF(font_).height();
}

double PlotterCanvasQt::textWidth(const std::string& text) const
{
    QPaintDevice* d = device();
    const QString t = qText(text);
    return d ? QFontMetricsF(font_, d).horizontalAdvance(t) : QFontMetricsF(font_).horizontalAdvance(t);
}

void PlotterCanvasQt::moveTo(int x, int y)
{
    pen_ = {x, y};
}

void PlotterCanvasQt::lineTo(int x, int y)
{
    QPainter* p = (x != pen_.x || y != pen_.y) ? painter() : nullptr;
    if (p)
        p->drawLine(pen_.x, pen_.y, x, y);
    pen_ = {x, y};
}

void PlotterCanvasQt::drawTextAt(QPainter* p, int x, int y, const std::string& text)
{
    // Text takes the font colour; the line pen comes back afterwards.
    p->setPen(toQColor(state_.fontColour));
    const QFontMetricsF metrics(font_, p->device());
    p->drawText(QPointF(x, y + metrics.ascent()), qText(text));
    applyPen();
}

void PlotterCanvasQt::textOut(int x, int y, const std::string& text, bool centred)
{
    if (centred) {
        x = static_cast<int>(x - textWidth(text) / 2.0);
        y = static_cast<int>(y - textHeight(text) / 2.0);
    }
    if (QPainter* p = painter())
        drawTextAt(p, x, y, text);
}

void PlotterCanvasQt::textOutRotated(int x, int y, const std::string& text, double angle)
{
    QPainter* p = painter();
    if (!p)
        return;
    p->save();
    p->translate(x, y);
    p->rotate(angle);  // clockwise on the screen, y pointing down
    drawTextAt(p, 0, 0, text);
    p->restore();
}

void PlotterCanvasQt::ellipse(int x1, int y1, int x2, int y2)
{
    if (QPainter* p = painter())
        p->drawEllipse(outlineBox(x1, y1, x2, y2));
}

void PlotterCanvasQt::arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    QPainter* p = painter();
    if (!p)
        return;
    const QRect box = outlineBox(x1, y1, x2, y2);
    const QPointF c = QRectF(box).center();
    const double start = screenAngle(x3, y3, c.x(), c.y());
    double span = screenAngle(x4, y4, c.x(), c.y()) - start;
    while (span <= 0.0)
        span += 360.0;
    p->drawArc(box, static_cast<int>(std::lround(start * 16.0)), static_cast<int>(std::lround(span * 16.0)));
}

void PlotterCanvasQt::polygon(const PixelPoint* points, int last)
{
    QPainter* p = painter();
    if (p && last >= 0)
        p->drawPolygon(qPolygon(points, last));
}

void PlotterCanvasQt::polyline(const PixelPoint* points, int last)
{
    QPainter* p = painter();
    if (p && last >= 0)
        p->drawPolyline(qPolygon(points, last));
}

void PlotterCanvasQt::rectangle(const PixelRect& r)
{
    if (QPainter* p = painter())
        p->drawRect(outlineBox(r.left, r.top, r.right, r.bottom));
}

void PlotterCanvasQt::fillRect(const PixelRect& r)
{
    QPainter* p = painter();
    if (!p || state_.brushStyle == BRUSH_STYLE_CLEAR)
        return;
    p->fillRect(outerBox(r.left, r.top, r.right, r.bottom), toQColor(state_.brushColour));
}

void PlotterCanvasQt::gradientFill(const PixelRect& r, int startColour, int endColour)
{
    if (mode_ != MODE_NORMAL)
        return;
    QPainter* p = painter();
    if (!p)
        return;
    QLinearGradient gradient(r.left, 0.0, r.right, 0.0);
    gradient.setColorAt(0.0, toQColor(startColour));
    gradient.setColorAt(1.0, toQColor(endColour));
    p->fillRect(outerBox(r.left, r.top, r.right, r.bottom), gradient);
}

void PlotterCanvasQt::setClipRect(int x1, int y1, int x2, int y2)
{
    if (mode_ != MODE_NORMAL)
        return;
    clipSet_ = true;
    clip_ = QRect(x1, y1, x2 - x1, y2 - y1);
    if (QPainter* p = painter())
        p->setClipRect(clip_);
}

std::unique_ptr<GeometryD2D> PlotterCanvasQt::createGeometry(const std::vector<coord_struct>& points,
                                                             const PlotImageSetup* setup)
{
    if (mode_ != MODE_DIRECT2D)
        return nullptr;
    return std::make_unique<GeometryD2D>(points, setup);
}

std::unique_ptr<PlotterCanvasQt> newPlotterCanvasNormal(QPainter* painter)
{
    return std::make_unique<PlotterCanvasQt>(painter, PlotterCanvasQt::MODE_NORMAL);
}

std::unique_ptr<PlotterCanvasQt> newPlotterCanvasNormal(QImage* image)
{
    return std::make_unique<PlotterCanvasQt>(image, PlotterCanvasQt::MODE_NORMAL);
}

std::unique_ptr<PlotterCanvasQt> newPlotterCanvasDirect2D(QPainter* painter, const QRect&)
{
    return std::make_unique<PlotterCanvasQt>(painter, PlotterCanvasQt::MODE_DIRECT2D);
}

std::unique_ptr<PlotterCanvasQt> newPlotterCanvasDirect2D(QImage* image, const QRect&)
{
    return std::make_unique<PlotterCanvasQt>(image, PlotterCanvasQt::MODE_DIRECT2D);
}

}  // namespace Gui
