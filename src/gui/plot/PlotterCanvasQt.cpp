/*
 * Draws plot primitives on a painter handed in or on an image whose painter is opened on demand.
 * The setters record state and mark pen, brush or font as dirty; painter() brings the QPainter up
 * to date just before a drawing call needs it. On suitable images, level and upright thin lines
 * and small ellipses go through rasterTarget() and write pixels directly, sharing the image memory
 * with the open painter. Whatever that path declines falls back to the painter, so both must agree
 * on pixels and on the clip. release() drops the painter and the pixel pointer together, while
 * drawing state, clip and stamps survive for the next opening.
 */
#include "gui/plot/PlotterCanvasQt.h"

#include "foundation/AngleConstants.h"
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

// An unknown style code draws as a solid line.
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
    // Corners (10, 20) and (4, 25) give x 4, y 20, width 6, height 5: columns 4 to 9 and rows 20
    // to 24.
    return QRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
}

// The same as drawn by a one-pixel pen (QRect's outline covers its right
// and bottom edge).
QRect outlineBox(int x1, int y1, int x2, int y2)
{
    const QRect r = outerBox(x1, y1, x2, y2);
    // A box 6 wide becomes 5, which the outline then covers as 6 pixels, columns x to x + 5.
    return QRect(r.x(), r.y(), r.width() - 1, r.height() - 1);
}

// last is an inclusive index, so last = 2 takes three points and last = -1 gives an empty polygon.
QPolygon qPolygon(const PixelPoint* points, int last)
{
    QPolygon poly;
    for (int i = 0; i <= last; ++i)
        poly << QPoint(points[i].x, points[i].y);
    return poly;
}

// The 32-bit pixel of an opaque colour 0x00BBGGRR.
std::uint32_t pixelOf(int colour)
{
    const auto c = static_cast<std::uint32_t>(colour);
    // Swaps red and blue and sets full alpha: 0x00FF8010 becomes 0xFF1080FF.
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// Ellipses up to this size are stamped; the stamps kept at most.
constexpr int stampLimit = 64;
constexpr std::size_t stampCacheSize = 32;

// Angle in degrees of a point about a centre, counter-clockwise on the
// screen from the right.
double screenAngle(double x, double y, double cx, double cy)
{
    // The y difference is negated because pixel y grows downwards: a point straight above the
    // centre gives 90, one straight below gives -90.
    return std::atan2(-(y - cy), x - cx) * RAD_TO_DEG;
}

}  // namespace

PlotterCanvasQt::PlotterCanvasQt(QPainter* painter, int mode) : mode_(mode), external_(painter)
{
    font_.setPointSize(state_.fontSize);
    if (external_) {
        // Paired with the restore in the destructor, so the caller gets the painter back with its
        // own pen, brush, font and clip. The painter has to outlive this surface.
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

// Does nothing to an external painter. No dirty flags are needed here, because openPainter()
// applies the whole state to a new painter.
void PlotterCanvasQt::release()
{
    if (own_) {
        own_->end();
        own_.reset();
    }
    // The pointer holds only while the painter is open; afterwards the image's owner may
    // reallocate or share the pixels.
    bits_ = nullptr;
}

QRect PlotterCanvasQt::imageRect() const
{
    if (!image_)
        return {};
    // An image 200 pixels wide with a pixel ratio of 2 gives a width of 100, the unit in which
    // text positions and the clip are given.
    const QSizeF size = image_->deviceIndependentSize();
    return QRect(0, 0, static_cast<int>(size.width()), static_cast<int>(size.height()));
}

QPaintDevice* PlotterCanvasQt::device() const
{
    if (external_)
        return external_->device();
    return image_;
}

// Gives null for a missing or null image or when the painter cannot begin; the drawing methods
// then paint nothing. A failed begin leaves own_ empty, so the next drawing tries again.
QPainter* PlotterCanvasQt::openPainter()
{
    if (external_)
        return external_;
    if (!own_ && image_ && !image_->isNull()) {
        // Unshared before the painter takes the pixels, so that both write
        // the same ones.
        const std::uint8_t* unshared = image_->bits();
        own_ = std::make_unique<QPainter>();
        if (!own_->begin(image_)) {
            own_.reset();
            return nullptr;
        }
        // A new painter starts with Qt's defaults, so pen, brush, font and clip are all set here,
        // whatever the dirty flags say.
        applyAll(own_.get());
        const QImage::Format format = image_->format();
        // Pixels are written straight only where one is one device pixel.
        if (image_->devicePixelRatio() == 1.0
            && (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
                || format == QImage::Format_ARGB32_Premultiplied)
            && image_->constBits() == unshared) {
            // constBits() is used because the non-const bits() could detach the image and leave
            // the painter writing to other memory. The comparison above has shown that beginning
            // the painter did not move the pixels.
            bits_ = const_cast<std::uint8_t*>(image_->constBits());
            bytesPerLine_ = image_->bytesPerLine();
            rasterClip_ = clipSet_ ? image_->rect() & clip_ : image_->rect();
        }
    }
    return own_.get();
}

// Pending state is flushed here rather than in the setters, so a run of setter calls costs one
// update. Drawing code that relies on pen, brush or font should get its painter here, not from
// openPainter().
QPainter* PlotterCanvasQt::painter()
{
    QPainter* p = openPainter();
    if (p && dirty_ != 0) {
        if (dirty_ & DIRTY_PEN)
            applyPen(p);
        if (dirty_ & DIRTY_BRUSH)
            applyBrush(p);
        if (dirty_ & DIRTY_FONT)
            p->setFont(font_);
        dirty_ = 0;
    }
    return p;
}

void PlotterCanvasQt::applyAll(QPainter* p)
{
    p->setRenderHint(QPainter::Antialiasing, false);
    if (clipSet_)
        p->setClipRect(clip_);
    applyPen(p);
    applyBrush(p);
    p->setFont(font_);
    dirty_ = 0;
}

// Also sets the composition mode, which is why a change of pen mode marks the pen as dirty. That
// mode stays on the painter for fills and text too.
void PlotterCanvasQt::applyPen(QPainter* p) const
{
    QPen pen(toQColor(state_.penColour));
    pen.setWidth(state_.penWidth < 1 ? 1 : state_.penWidth);
    // A cosmetic pen keeps its width in pixels even when the external painter is scaled.
    pen.setCosmetic(true);
    pen.setStyle(penStyleOf(state_.penStyle));
    pen.setCapStyle(state_.penWidth > 1 ? Qt::RoundCap : Qt::FlatCap);
    pen.setJoinStyle(state_.penWidth > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    p->setPen(pen);
    p->setCompositionMode(xor_() ? QPainter::RasterOp_SourceXorDestination : QPainter::CompositionMode_SourceOver);
}

void PlotterCanvasQt::applyBrush(QPainter* p) const
{
    if (state_.brushStyle == BRUSH_STYLE_CLEAR)
        p->setBrush(Qt::NoBrush);
    else
        p->setBrush(toQColor(state_.brushColour));
}

// Sets no dirty flag, since drawTextAt() reads the colour at the moment text is drawn.
void PlotterCanvasQt::setFontColour(int colour)
{
    state_.fontColour = colour;
}

void PlotterCanvasQt::setFontSize(int points)
{
    state_.fontSize = points;
    // QFont accepts only sizes above zero, so the font gets at least 1, while state_ keeps the
    // requested value for drawingState() and a later restore.
    font_.setPointSize(points > 0 ? points : 1);
    // The cached metrics belong to the old size; the next measurement builds new ones.
    metrics_.reset();
    dirty_ |= DIRTY_FONT;
}

void PlotterCanvasQt::setPenColour(int colour)
{
    state_.penColour = colour;
    dirty_ |= DIRTY_PEN;
}

void PlotterCanvasQt::setPenStyle(int style)
{
    state_.penStyle = static_cast<std::uint8_t>(style);
    dirty_ |= DIRTY_PEN;
}

void PlotterCanvasQt::setPenMode(int mode)
{
    // In the other mode penMode keeps its initial copy value, so drawingState() reports copy.
    if (mode_ != MODE_NORMAL)
        return;
    state_.penMode = static_cast<std::uint8_t>(mode);
    dirty_ |= DIRTY_PEN;
}

void PlotterCanvasQt::setBrushColour(int colour)
{
    state_.brushColour = colour;
    dirty_ |= DIRTY_BRUSH;
}

void PlotterCanvasQt::setBrushStyle(int style)
{
    state_.brushStyle = static_cast<std::uint8_t>(style);
    dirty_ |= DIRTY_BRUSH;
}

void PlotterCanvasQt::setPenWidth(int pixels)
{
    state_.penWidth = pixels;
    dirty_ |= DIRTY_PEN;
}

const QFontMetricsF& PlotterCanvasQt::metrics() const
{
    if (!metrics_) {
        // Measured against the drawing device, so that widths follow its resolution; without a
        // device the font alone decides.
        QPaintDevice* d = device();
        metrics_ = d ? std::make_unique<QFontMetricsF>(font_, d) : std::make_unique<QFontMetricsF>(font_);
    }
    return *metrics_;
}

// The height is that of the font's line, the same for every text, including an empty one.
double PlotterCanvasQt::textHeight(const std::string&) const
{
    return metrics().height();
}

double PlotterCanvasQt::textWidth(const std::string& text) const
{
    return metrics().horizontalAdvance(qText(text));
}

// A cheap test that spares the layout of text out of view. It may answer true for text that misses
// the picture. With w = 40 and h = 10, upright text at x = -45 gets a box from -55 to 5 and is
// drawn; at x = -60 the box ends at -10 and the text is skipped.
bool PlotterCanvasQt::textMayShow(int x, int y, const std::string& text, bool turned) const
{
    // Only the surface's own image is known in pixels; a painter handed in
    // may be transformed.
    if (external_ || !image_)
        return true;
    const QRect area = clipSet_ ? imageRect() & clip_ : imageRect();
    // An anchor inside the area settles it without measuring the text.
    if (area.contains(x, y))
        return true;
    const double h = textHeight(text);
    const double w = textWidth(text);
    // Room for overhanging glyphs; turned, the text reaches as far as its
    // diagonal every way.
    const QRectF box = turned ? QRectF(x - w - h, y - w - h, 2.0 * (w + h), 2.0 * (w + h))
                              : QRectF(x - h, y - h, w + 2.0 * h, 3.0 * h);
    return box.intersects(QRectF(area));
}

void PlotterCanvasQt::moveTo(int x, int y)
{
    pen_ = {x, y};
}

// Opens the painter if needed, because bits_ and rasterClip_ are set there, but does not flush
// dirty state: direct writers take colours from state_. XOR needs the existing pixel and is left
// to the painter.
bool PlotterCanvasQt::rasterTarget()
{
    if (external_ || !image_ || xor_())
        return false;
    if (!own_)
        openPainter();
    return bits_ != nullptr;
}

bool PlotterCanvasQt::thinSolidPen() const
{
    // Width 0 or less counts as thin, matching applyPen(), which raises it to 1.
    return state_.penStyle == PEN_STYLE_SOLID && state_.penWidth <= 1;
}

// Both ends are inclusive. Clipping may leave x0 above x1, and then nothing is written; this
// clipping is what keeps the writes inside the image.
void PlotterCanvasQt::rasterSpan(int y, int x0, int x1, std::uint32_t colour)
{
    if (y < rasterClip_.top() || y > rasterClip_.bottom())
        return;
    x0 = std::max(x0, rasterClip_.left());
    x1 = std::min(x1, rasterClip_.right());
    auto* row = reinterpret_cast<std::uint32_t*>(bits_ + y * bytesPerLine_);
    for (int x = x0; x <= x1; ++x)
        row[x] = colour;
}

void PlotterCanvasQt::rasterColumn(int x, int y0, int y1, std::uint32_t colour)
{
    if (x < rasterClip_.left() || x > rasterClip_.right())
        return;
    y0 = std::max(y0, rasterClip_.top());
    y1 = std::min(y1, rasterClip_.bottom());
    for (int y = y0; y <= y1; ++y)
        reinterpret_cast<std::uint32_t*>(bits_ + y * bytesPerLine_)[x] = colour;
}

void PlotterCanvasQt::lineTo(int x, int y)
{
    if (x != pen_.x || y != pen_.y) {
        // A thin pen leaves out the last pixel of the lower or right end,
        // whichever way the line runs.
        if ((x == pen_.x || y == pen_.y) && thinSolidPen() && rasterTarget()) {
            const std::uint32_t colour = pixelOf(state_.penColour);
            // From (2, 5) to (6, 5) or back again, columns 2 to 5 are set and column 6 stays
            // untouched.
            if (y == pen_.y)
                rasterSpan(y, std::min(x, pen_.x), std::max(x, pen_.x) - 1, colour);
            else
                rasterColumn(x, std::min(y, pen_.y), std::max(y, pen_.y) - 1, colour);
        } else if (QPainter* p = painter()) {
            p->drawLine(pen_.x, pen_.y, x, y);
        }
    }
    // The position moves even when nothing could be drawn or the line had no length, so the next
    // line starts from the right point.
    pen_ = {x, y};
}

void PlotterCanvasQt::drawTextAt(QPainter* p, int x, int y, const std::string& text)
{
    // Text takes the font colour; the line pen comes back before the next
    // drawing.
    p->setPen(toQColor(state_.fontColour));
    // drawText() takes the baseline while y is the top of the cell, so the ascent is added: y = 20
    // with an ascent of 9 draws at 29.
    p->drawText(QPointF(x, y + metrics().ascent()), qText(text));
    dirty_ |= DIRTY_PEN;
}

void PlotterCanvasQt::textOut(int x, int y, const std::string& text, bool centred)
{
    if (centred) {
        // Truncated towards zero: x = 100 with a width of 25 gives 87.5 and then 87.
        x = static_cast<int>(x - textWidth(text) / 2.0);
        y = static_cast<int>(y - textHeight(text) / 2.0);
    }
    if (!textMayShow(x, y, text, false))
        return;
    if (QPainter* p = painter())
        drawTextAt(p, x, y, text);
}

void PlotterCanvasQt::textOutRotated(int x, int y, const std::string& text, double angle)
{
    if (!textMayShow(x, y, text, true))
        return;
    // Fetched before save(), because state flushed after it would be undone by restore() while the
    // dirty flags were already cleared.
    QPainter* p = painter();
    if (!p)
        return;
    p->save();
    // With the origin moved to (x, y), the rotation turns about that point and the text is drawn
    // at (0, 0).
    p->translate(x, y);
    p->rotate(angle);  // clockwise on the screen, y pointing down
    drawTextAt(p, 0, 0, text);
    p->restore();
}

// Returns the cached or newly drawn stamp for this size and the current pen and brush, or null
// when the painter must draw it. The pointer is good until the next call, which may grow or clear
// the vector.
const PlotterCanvasQt::Stamp* PlotterCanvasQt::stampFor(int width, int height)
{
    // A clear brush matches whatever its colour, as the colour does not show. Pen mode is not
    // compared, because rasterTarget() already refuses XOR.
    const auto matches = [&](const Stamp& s) {
        return s.width == width && s.height == height && s.state.penColour == state_.penColour
               && s.state.penWidth == state_.penWidth && s.state.penStyle == state_.penStyle
               && s.state.brushStyle == state_.brushStyle
               && (state_.brushStyle == BRUSH_STYLE_CLEAR || s.state.brushColour == state_.brushColour);
    };
    // Repeated markers usually hit the last stamp, which saves the search. Unusable stamps are
    // kept too, so their ellipse is not drawn again just to be rejected.
    if (lastStamp_ < stamps_.size() && matches(stamps_[lastStamp_]))
        return stamps_[lastStamp_].usable ? &stamps_[lastStamp_] : nullptr;
    for (std::size_t k = 0; k < stamps_.size(); ++k) {
        if (matches(stamps_[k])) {
            lastStamp_ = k;
            return stamps_[k].usable ? &stamps_[k] : nullptr;
        }
    }
    // A full cache is emptied at once; lastStamp_ may then be out of range until it is set below,
    // which the size check above covers.
    if (stamps_.size() >= stampCacheSize)
        stamps_.clear();
    Stamp stamp;
    stamp.width = width;
    stamp.height = height;
    stamp.state = state_;
    // The painter draws the ellipse once on a clear image with room for
    // the pen about the box, and for the stray pixels it sets beyond the
    // ends of a flat ellipse.
    const int pad = std::max(state_.penWidth, 1) + 2 + std::max(width, height) / 2;
    QImage image(width + 2 * pad, height + 2 * pad, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        // Applied straight from state_ to the temporary painter, so the dirty flags for the real
        // one stay as they are.
        applyPen(&p);
        applyBrush(&p);
        p.drawEllipse(outlineBox(pad, pad, pad + width, pad + height));
    }
    stamp.usable = true;
    for (int y = 0; y < image.height() && stamp.usable; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(row[x]);
            if (alpha == 0)
                continue;
            if (alpha != 255) {
                // Not a whole pixel: left to the painter.
                stamp.usable = false;
                break;
            }
            // Offsets count from the box corner and may be negative, as a wide pen reaches outside
            // the box.
            stamp.dx.push_back(x - pad);
            stamp.dy.push_back(y - pad);
            stamp.colour.push_back(row[x]);
            stamp.reach |= QRect(x - pad, y - pad, 1, 1);
        }
    }
    stamps_.push_back(std::move(stamp));
    lastStamp_ = stamps_.size() - 1;
    return stamps_.back().usable ? &stamps_.back() : nullptr;
}

void PlotterCanvasQt::ellipse(int x1, int y1, int x2, int y2)
{
    const int width = std::abs(x2 - x1);
    const int height = std::abs(y2 - y1);
    // Larger or very thin ellipses go to the painter, as does everything when direct writing is
    // not possible.
    if (width >= 2 && height >= 2 && width <= stampLimit && height <= stampLimit && rasterTarget()) {
        if (const Stamp* stamp = stampFor(width, height)) {
            const int left = std::min(x1, x2);
            const int top = std::min(y1, y2);
            // Near the edge or the clip the painter draws it: it sets the
            // pixels there a little differently.
            const QRect reach = stamp->reach.translated(left, top);
            if (!reach.intersects(rasterClip_))
                return;
            const int margin = std::max(stamp->state.penWidth, 1) + 2;
            // With a pen of 1 the margin is 3: a stamp whose leftmost pixel lands on column 2 of
            // an unclipped image would need column -1, so the painter draws it. Passing this test
            // also keeps all writes inside the image, so the loop checks no bounds.
            if (rasterClip_.contains(reach.adjusted(-margin, -margin, margin, margin))) {
                for (std::size_t k = 0; k < stamp->colour.size(); ++k)
                    reinterpret_cast<std::uint32_t*>(bits_ + (top + stamp->dy[k]) * bytesPerLine_)[left + stamp->dx[k]] =
                        stamp->colour[k];
                return;
            }
        }
    }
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
    // Keeps the sweep counter-clockwise: from 90 to 0 degrees the difference of -90 becomes 270.
    // Equal angles become 360, the full ellipse.
    while (span <= 0.0)
        span += 360.0;
    // Qt counts arc angles in sixteenths of a degree, so 90 degrees is passed as 1440.
    p->drawArc(box, static_cast<int>(std::lround(start * 16.0)), static_cast<int>(std::lround(span * 16.0)));
}

// The painter closes the outline and fills it with the current brush; a polyline stays open and
// unfilled.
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
    // Uses the outer box without the outline's reduction, as a fill covers exactly its width times
    // height: (0, 0, 10, 5) paints 10 by 5 pixels. The pen plays no part.
    p->fillRect(outerBox(r.left, r.top, r.right, r.bottom), toQColor(state_.brushColour));
}

void PlotterCanvasQt::gradientFill(const PixelRect& r, int startColour, int endColour)
{
    // Returns before painter(), so the call does not open a painter on the image.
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
    // Kept so that a painter opened after release() gets the same clip; a later call replaces this
    // rectangle rather than narrowing it.
    clip_ = QRect(x1, y1, x2 - x1, y2 - y1);
    if (QPainter* p = painter())
        p->setClipRect(clip_);
    // Direct writes bypass the painter's clip, so their own limit must follow. The intersection
    // with the image keeps a clip that reaches beyond it from allowing writes outside the pixels.
    if (bits_)
        rasterClip_ = image_->rect() & clip_;
}

std::unique_ptr<GeometryD2D> PlotterCanvasQt::createGeometry(const std::vector<coord_struct>& points,
                                                             const PlotImageSetup* setup)
{
    if (mode_ != MODE_DIRECT2D)
        return nullptr;
    return std::make_unique<GeometryD2D>(points, setup);
}

// The caller owns the returned surface, which in turn does not own the painter or image it is
// given; those must outlive it.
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
