#pragma once

// The world map of the extent form: a 640 x 518 pixel Mercator picture
// (Greenwich at the horizontal centre, the equator at the vertical centre,
// 40,000,000 m across its width), painted by the program: sea, a labelled
// 15-degree graticule up to 75 degrees of latitude and, when the databases
// folder's "Maps" folder holds the coastline shapefile that the plot reads
// (the intermediate GSHHS level), the land inside its coastlines. No
// picture file is shipped. UI thread only.

#include <QImage>

#include <string>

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

}  // namespace Gui
