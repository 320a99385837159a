#pragma once

// The GSHHS level-1 coastlines of one drawing: the shapefile of the chosen
// detail level in the "Maps" folder ("GSHHS_{i,h,f}_L1.shp", found in any
// letter case), only the shores near a latitude/longitude window, converted
// from WGS 84 into the display CRS and clipped to the window's rectangle in
// display coordinates. The result is polygons (and, when asked, the
// window's rectangle as a line).
//
// A ring whose box touches the window is first cut in latitude and
// longitude to the window widened by half its size on every side, so that
// vertices half a world away never reach the projection; what is left is
// converted, and clipped to the projected rectangle. A vertex that cannot
// be converted is left out of its ring.

#include "graphicsbase/Coastlines.h"
#include "graphicsbase/GraphicsFileReader.h"

#include <memory>
#include <string>

namespace App {

class GraphicsFileReaderCoastlines : public GraphicsFileReader {
public:
    explicit GraphicsFileReaderCoastlines(const Coastlines::parms_struct& options);

    // The shapefile of the detail level, as found in the folder (any letter
    // case); the expected name when there is none; empty for an unknown
    // level.
    std::string coastlinePath() const;

protected:
    // False with "Coastline file not found: " + path when there is no file,
    // false for an unknown level or an unreadable file.
    bool readFile() override;

private:
    Coastlines::parms_struct options_;
};

std::unique_ptr<GraphicsFileReader> createCoastlinesReader(const Coastlines::parms_struct& options);

}  // namespace App
