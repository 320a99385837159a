#include "gui/crs/WorldMap.h"

#include "foundation/AngleConstants.h"
#include "graphics/CoastlineReader.h"
#include "gui/crs/DictionaryFormRules.h"
#include "geodesy/projections/Projection.h"

#include <QFont>
#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <optional>

namespace Gui {

namespace {

const QColor kSea(0xcf, 0xe3, 0xf5);
const QColor kLand(0xf1, 0xec, 0xd9);
const QColor kShore(0x8a, 0x7f, 0x62);
const QColor kGraticule(0x8f, 0xa9, 0xc4);
const QColor kLabel(0x3d, 0x55, 0x70);

// Map pixels of a projected position.
class MapFrame {
public:
    MapFrame(int width, int height) : width_(width), height_(height), g_(kWorldMapMetresAcross / width) {}
    QPointF pixel(double easting, double northing) const
    {
        return {width_ / 2.0 + easting / g_, height_ / 2.0 - northing / g_};
    }

private:
    int width_;
    int height_;
    double g_;
};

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
    return QStringLiteral("%1\u00B0%2").arg(std::abs(value)).arg(QChar(value > 0 ? positive : negative));
}

void paintCoastlines(QPainter& painter, const Domain::EPSG::Projection& mercator, const MapFrame& frame,
                     const std::string& databasesFolder)
{
    App::Coastlines::parms_struct options;
    options.databaseFolder = databasesFolder;
    options.detailLevel = 0;
    options.projection = &mercator;
    options.extent = App::MapExtent(-180.0, 180.0, -80.0, 80.0);
    App::GraphicsFileReaderCoastlines reader(options);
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
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    for (int lon = -180; lon <= 180; lon += 15) {
        const auto top = project(mercator, frame, 80.0, lon);
        if (!top)
            continue;
        const double x = std::min(top->x(), width - 1.0);
        painter.setPen(QPen(kGraticule, 0, lon == 0 ? Qt::SolidLine : Qt::DotLine));
        painter.drawLine(QPointF(x, 0), QPointF(x, height));
        if (lon % 30 == 0 && lon > -180 && lon < 180) {
            painter.setPen(kLabel);
            painter.drawText(QRectF(x - 20, height - 12, 40, 12), Qt::AlignCenter, degreeText(lon, 'E', 'W'));
        }
    }
    for (int lat = -75; lat <= 75; lat += 15) {
        const auto left = project(mercator, frame, lat, 0.0);
        if (!left)
            continue;
        const double y = left->y();
        painter.setPen(QPen(kGraticule, 0, lat == 0 ? Qt::SolidLine : Qt::DotLine));
        painter.drawLine(QPointF(0, y), QPointF(width, y));
        painter.setPen(kLabel);
        painter.drawText(QRectF(2, y - 11, 40, 11), Qt::AlignLeft | Qt::AlignBottom, degreeText(lat, 'N', 'S'));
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
    paintCoastlines(painter, mercator, frame, databasesFolder);
    paintGraticule(painter, mercator, frame, kWorldMapWidth, kWorldMapHeight);
    return picture;
}

const QImage& worldMapPicture(const Domain::EPSG::Projection& mercator, const std::string& databasesFolder)
{
    static const QImage picture = buildWorldMap(mercator, databasesFolder);
    return picture;
}

}  // namespace Gui
