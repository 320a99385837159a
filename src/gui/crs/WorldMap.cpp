/*
 * Draws a world map of sea, land and a 15-degree graticule at a fixed picture size, and separately
 * places degree labels over a scaled view of it. MapFrame turns projected metres into picture
 * pixels, and coastlines, graticule and label anchors all go through it, so they line up. Labels
 * are not part of the picture: worldMapLabels gives their anchors in picture pixels, and
 * paintWorldMapLabels scales these to the shown size, so the text keeps its font size at any zoom.
 */
#include "gui/crs/WorldMap.h"

#include "foundation/AngleConstants.h"
#include "graphics/CoastlineReader.h"
#include "gui/crs/DictionaryFormRules.h"
#include "geodesy/projections/Projection.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Gui {

namespace {

const QColor kSea(0xcf, 0xe3, 0xf5);
const QColor kLand(0xf1, 0xec, 0xd9);
const QColor kShore(0x8a, 0x7f, 0x62);
const QColor kGraticule(0x8f, 0xa9, 0xc4);
// Labels: near-black blue on a white box that lets the map show through.
const QColor kLabel(0x10, 0x22, 0x38);
// Alpha 0xc8 is 200 of 255, so the box is about 78 percent opaque.
const QColor kLabelBox(0xff, 0xff, 0xff, 0xc8);

// Map pixels of a projected position.
class MapFrame {
public:
    // g_ is metres per pixel, taken from the width and used on both axes, so shapes are not
    // stretched.
    MapFrame(int width, int height) : width_(width), height_(height), g_(kWorldMapMetresAcross / width) {}
    QPointF pixel(double easting, double northing) const
    {
        // The projection's origin falls on the picture's centre. Northing is subtracted because
        // pixel rows grow downwards. Half of kWorldMapMetresAcross to the east gives x = width,
        // the right edge.
        return {width_ / 2.0 + easting / g_, height_ / 2.0 - northing / g_};
    }

private:
    int width_;
    int height_;
    double g_;
};

// Takes degrees and converts them to the radians the projection expects. A position it cannot
// project gives no point, and the callers leave out that line or label.
std::optional<QPointF> project(const Domain::EPSG::Projection& mercator, const MapFrame& frame, double lat,
                               double lon)
{
    double x = 0.0;
    double y = 0.0;
    if (!mercator.forwardPosition(lat * DEG_TO_RAD, lon * DEG_TO_RAD, x, y))
        return std::nullopt;
    return frame.pixel(x, y);
}

QString degreeText(int value, char positive, char negative)
{
    if (value == 0)
        return QStringLiteral("0\u00B0");
    // The sign becomes the letter: -30 with 'E' and 'W' gives 30°W, while 0 has no letter.
    return QStringLiteral("%1\u00B0%2").arg(std::abs(value)).arg(QChar(value > 0 ? positive : negative));
}

void paintCoastlines(QPainter& painter, const Domain::EPSG::Projection& mercator, const MapFrame& frame,
                     const std::string& databasesFolder)
{
    App::Coastlines::parms_struct options;
    options.databaseFolder = databasesFolder;
    options.detailLevel = 0;
    // The reader gets the projection, so its points come back in metres and go straight to
    // frame.pixel without another projection step.
    options.projection = &mercator;
    options.extent = App::MapExtent(-180.0, 180.0, -80.0, 80.0);
    App::GraphicsFileReaderCoastlines reader(options);
    // If the coastlines cannot be read, the map keeps its sea and still gets its graticule.
    if (!reader.read())
        return;
    // Level-1 rings are land outlines without holes: one polygon each.
    painter.setPen(QPen(kShore, 0));
    painter.setBrush(kLand);
    QPolygonF polygon;
    for (const App::GR_Polygon& ring : reader.polygons) {
        polygon.clear();
        polygon.reserve(static_cast<int>(ring.points.size()));
        for (const App::GR_Point& point : ring.points)
            polygon << frame.pixel(point.x, point.y);
        painter.drawPolygon(polygon);
    }
}

void paintGraticule(QPainter& painter, const Domain::EPSG::Projection& mercator, const MapFrame& frame, int width,
                    int height)
{
    painter.setBrush(Qt::NoBrush);
    for (int lon = -180; lon <= 180; lon += 15) {
        // Only x is used: in a Mercator projection a meridian is a vertical line, so one point
        // fixes it and the line is drawn over the full height. The parallels below work the same
        // way with y.
        const auto top = project(mercator, frame, 80.0, lon);
        if (!top)
            continue;
        // A meridian on the right edge can land at x = width, one past the last pixel column; the
        // limit of width - 1 keeps it visible.
        const double x = std::min(top->x(), width - 1.0);
        painter.setPen(QPen(kGraticule, 0, lon == 0 ? Qt::SolidLine : Qt::DotLine));
        painter.drawLine(QPointF(x, 0), QPointF(x, height));
    }
    for (int lat = -75; lat <= 75; lat += 15) {
        const auto left = project(mercator, frame, lat, 0.0);
        if (!left)
            continue;
        painter.setPen(QPen(kGraticule, 0, lat == 0 ? Qt::SolidLine : Qt::DotLine));
        painter.drawLine(QPointF(0, left->y()), QPointF(width, left->y()));
    }
}

}  // namespace

QImage buildWorldMap(const Domain::EPSG::Projection& mercator, const std::string& databasesFolder)
{
    QImage picture(kWorldMapWidth, kWorldMapHeight, QImage::Format_RGB32);
    picture.fill(kSea);
    const MapFrame frame(kWorldMapWidth, kWorldMapHeight);
    // Drawn without antialiasing, as a GDI surface: a world of coastlines
    // stays well under a second.
    QPainter painter(&picture);
    // The land fill would cover the graticule, so the coastlines come first.
    paintCoastlines(painter, mercator, frame, databasesFolder);
    paintGraticule(painter, mercator, frame, kWorldMapWidth, kWorldMapHeight);
    return picture;
}

const QImage& worldMapPicture(const Domain::EPSG::Projection& mercator, const std::string& databasesFolder)
{
    // Built on the first call and kept until the program ends; the arguments of later calls have
    // no effect. Call buildWorldMap for a picture with another projection or folder.
    static const QImage picture = buildWorldMap(mercator, databasesFolder);
    return picture;
}

std::vector<WorldMapLabel> worldMapLabels(const Domain::EPSG::Projection& mercator)
{
    const MapFrame frame(kWorldMapWidth, kWorldMapHeight);
    // Greenwich and the equator first, then outwards by turns: where the
    // map is too small for all of them the ones left out are the same on
    // both sides.
    const auto outwards = [](int step, int last) {
        std::vector<int> values{0};
        for (int v = step; v <= last; v += step) {
            values.push_back(v);
            values.push_back(-v);
        }
        return values;
    };
    std::vector<WorldMapLabel> labels;
    // outwards(30, 150) gives 0, 30, -30 and so on to 150, -150. Meridian labels are anchored at
    // the bottom edge and listed before the parallels, so they win where both want the same
    // corner.
    for (const int lon : outwards(30, 150))
        if (const auto top = project(mercator, frame, 80.0, lon))
            labels.push_back({degreeText(lon, 'E', 'W'), QPointF(top->x(), kWorldMapHeight), true});
    for (const int lat : outwards(15, 75))
        if (const auto left = project(mercator, frame, lat, 0.0))
            labels.push_back({degreeText(lat, 'N', 'S'), QPointF(0.0, left->y()), false});
    return labels;
}

std::vector<QRectF> paintWorldMapLabels(QPainter& painter, const std::vector<WorldMapLabel>& labels,
                                        const QSize& shown, const QFont& font)
{
    std::vector<QRectF> painted;
    if (shown.isEmpty())
        return painted;
    // Anchors are in picture pixels: shown at half width, sx is 0.5 and an anchor at x = 400 moves
    // to 200.
    const double sx = shown.width() / static_cast<double>(kWorldMapWidth);
    const double sy = shown.height() / static_cast<double>(kWorldMapHeight);
    const QFontMetricsF metrics(font, painter.device());
    // An eighth of the text height but at least one pixel: a height of 16 gives 2, a height of 6
    // gives 1.
    const double pad = std::max(1.0, metrics.height() / 8.0);
    const QRectF map(0.0, 0.0, shown.width(), shown.height());
    painter.save();
    painter.setFont(font);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const WorldMapLabel& label : labels) {
        const QSizeF size(metrics.horizontalAdvance(label.text) + 2.0 * pad, metrics.height());
        // Meridians centred on their line above the bottom edge, parallels
        // just above theirs from the left edge.
        const QPointF at(label.at.x() * sx, label.at.y() * sy);
        QRectF box = label.meridian ? QRectF(at.x() - size.width() / 2.0, at.y() - size.height(), size.width(),
                                             size.height())
                                    : QRectF(at.x(), at.y() - size.height(), size.width(), size.height());
        // Besides dropping labels that cannot fit, this keeps the clamps below valid, since
        // std::clamp needs a lower bound no greater than the upper one.
        if (box.width() > map.width() || box.height() > map.height())
            continue;
        // Pushes a box that sticks out back inside: on a map 400 wide, a box 30 wide starting at
        // 380 moves to 370.
        box.moveLeft(std::clamp(box.left(), map.left(), map.right() - box.width()));
        box.moveTop(std::clamp(box.top(), map.top(), map.bottom() - box.height()));
        // The box is tested with a margin of pad on each side, so labels keep a gap. Earlier
        // labels win and a later one that comes too close is skipped.
        const QRectF room = box.adjusted(-pad, -pad, pad, pad);
        if (std::any_of(painted.begin(), painted.end(), [&](const QRectF& other) { return other.intersects(room); }))
            continue;
        painter.fillRect(box, kLabelBox);
        painter.setPen(kLabel);
        painter.drawText(box, Qt::AlignCenter, label.text);
        painted.push_back(box);
    }
    // Gives the caller back its own font, pen and render hints; the boxes returned are those
    // really painted, in shown pixels.
    painter.restore();
    return painted;
}

}  // namespace Gui
