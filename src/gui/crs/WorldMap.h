#pragma once

// The world map of the extent form: a 640 x 518 pixel Mercator picture
// (Greenwich at the horizontal centre, the equator at the vertical centre,
// 40,000,000 m across its width), painted by the program: sea, a 15-degree
// graticule up to 75 degrees of latitude and, when the databases
// folder's "Maps" folder holds the coastline shapefile that the plot reads
// (the intermediate GSHHS level), the land inside its coastlines. No
// picture file is shipped. The graticule's labels are painted over the
// picture as shown, at the size of the user's font whatever the picture's
// scale. UI thread only.

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <string>
#include <vector>

class QFont;
class QPainter;
class QSize;

namespace Domain::EPSG {
class Projection;
}

namespace Gui {

// Paints a new picture; positions go through the Mercator projection
// (radians in), so the boxes drawn on it with the same projection line up.
QImage buildWorldMap(const Domain::EPSG::Projection& mercator, const std::string& databasesFolder);

// The picture of this run: built at the first call, then shared. Callers
// draw on copies.
const QImage& worldMapPicture(const Domain::EPSG::Projection& mercator, const std::string& databasesFolder);

// A graticule label: a meridian's, at the line's foot on the bottom edge,
// or a parallel's, at the line's left end; in picture pixels.
struct WorldMapLabel {
    QString text;
    QPointF at;
    bool meridian = false;
};

// The labels of every other meridian and of every parallel drawn.
std::vector<WorldMapLabel> worldMapLabels(const Domain::EPSG::Projection& mercator);

// Paints the labels over the picture shown in a rectangle of the given
// size at (0, 0), in the font given: dark text on a pale box, each whole
// inside the map; a label that would touch one painted before is left out,
// so a small map shows fewer. Returns the boxes painted.
std::vector<QRectF> paintWorldMapLabels(QPainter& painter, const std::vector<WorldMapLabel>& labels,
                                        const QSize& shown, const QFont& font);

}  // namespace Gui
