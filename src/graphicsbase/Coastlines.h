#pragma once

// The options a coastline drawing is read with: where the coastline files
// are (the "Maps" folder of the databases folder), how detailed (0
// intermediate, 1 high, 2 full), the window to read (degrees) and how to
// bring WGS 84 positions into the survey CRS. The model fills them; the
// coastline reader reads them.

#include "foundation/AppDefinitions.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Domain::EPSG {
class CoordinateTransformation;
class Projection;
}  // namespace Domain::EPSG

namespace App::Coastlines {

struct parms_struct {
    std::string databaseFolder;
    std::int32_t detailLevel = 0;
    const Domain::EPSG::Projection* projection = nullptr;  // not owned
    // From WGS 84 to the survey's base geographic CRS; none when the base is
    // WGS 84 or no operation is known.
    std::shared_ptr<Domain::EPSG::CoordinateTransformation> transformation;
    // Minimum and maximum longitude, then latitude, degrees.
    MapExtent extent;
    // Adds the window's rectangle as a closed line.
    bool drawLimitsBorder = false;
};

}  // namespace App::Coastlines
