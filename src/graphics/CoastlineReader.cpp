/*
 * Loads coastline rings from a shapefile chosen by detail level and turns them into polygons in
 * display coordinates. With a valid window, rings are clipped twice: in degrees against a widened
 * window before conversion, and, when there is a projection, against the box around the window's
 * converted corners. The same conversion serves ring points and window corners, so both land in
 * one coordinate system. The results are left in polygons and lines, which a new read empties
 * first.
 */
#include "graphics/CoastlineReader.h"

#include "foundation/AppDefinitions.h"
#include "geodesy/projections/Projection.h"
#include "geodesy/transformations/CoordinateTransformation.h"
#include "graphics/GraphicsFileReaders.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>

namespace App {

namespace {

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// One side of an axis-parallel rectangle: keeps what lies at or inside
// the limit on the axis.
struct Side {
    bool xAxis;
    bool keepBelow;
    double limit;
    bool inside(const GR_Point& p) const
    {
        const double v = xAxis ? p.x : p.y;
        return keepBelow ? v <= limit : v >= limit;
    }
    GR_Point cut(const GR_Point& a, const GR_Point& b) const
    {
        const double va = xAxis ? a.x : a.y;
        const double vb = xAxis ? b.x : b.y;
        // Called for two points on different sides of the limit, so vb - va is not zero. With a
        // limit of 10, va = 4 and vb = 16, t is 0.5.
        const double t = (limit - va) / (vb - va);
        GR_Point p(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
        // Sets the clipped coordinate to the limit itself, so rounding in the interpolation cannot
        // leave the point beside the border.
        if (xAxis)
            p.x = limit;
        else
            p.y = limit;
        return p;
    }
};

// Sutherland-Hodgman against an axis-parallel rectangle, in plain
// coordinates (degrees here).
std::vector<GR_Point> clipToBox(std::vector<GR_Point> ring, const MapExtent& box)
{
    const Side sides[] = {{true, false, box.Emin}, {true, true, box.Emax}, {false, false, box.Nmin},
                          {false, true, box.Nmax}};
    for (const Side& side : sides) {
        // An earlier side may have removed the whole ring, and back() on an empty vector is
        // undefined.
        if (ring.empty())
            break;
        std::vector<GR_Point> out;
        // Starting from the last point tests the closing edge too, whether or not the ring repeats
        // its first point.
        GR_Point previous = ring.back();
        for (const GR_Point& current : ring) {
            const bool in = side.inside(current);
            const bool previousIn = side.inside(previous);
            // The cut goes in before the current point to keep the ring's order: entering adds the
            // cut and the point, leaving adds the cut alone. From (4, 0) to (16, 12) with Emax 10,
            // the point (10, 6) is added.
            if (in != previousIn)
                out.push_back(side.cut(previous, current));
            if (in)
                out.push_back(current);
            previous = current;
        }
        ring = std::move(out);
    }
    return ring;
}

}  // namespace

GraphicsFileReaderCoastlines::GraphicsFileReaderCoastlines(const Coastlines::parms_struct& options)
    : GraphicsFileReader(""), options_(options)
{
}

std::string GraphicsFileReaderCoastlines::coastlinePath() const
{
    static const char* const names[] = {"GSHHS_i_L1.shp", "GSHHS_h_L1.shp", "GSHHS_f_L1.shp"};
    if (options_.detailLevel < 0 || options_.detailLevel > 2)
        return "";
    const std::filesystem::path folder = std::filesystem::path(options_.databaseFolder) / "Maps";
    const std::string wanted = names[options_.detailLevel];
    std::error_code ec;
    // File names are compared without regard to case, since some file systems tell cases apart.
    // The error_code forms do not throw; an unreadable folder ends the search.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (lowerCase(name) == lowerCase(wanted))
            return it->path().string();
    }
    // No match: the expected path is returned anyway, so that readFile can name it in its error.
    return (folder / wanted).string();
}

bool GraphicsFileReaderCoastlines::readFile()
{
    polygons.clear();
    lines.clear();
    const std::string path = coastlinePath();
    if (path.empty())
        return false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        addError("Coastline file not found: " + path);
        return false;
    }
    const MapExtent& window = options_.extent;
    const bool windowed = window.isValid();
    GraphicsFileReaderSHP shapes(path, windowed ? window : MapExtent());
    if (!shapes.read())
        return false;

    // The window widened by half its size on every side, in degrees.
    MapExtent near = window;
    // A window from 0 to 10 degrees becomes -5 to 15. The margin is there because the box around
    // the projected corners can reach beyond the window in degrees, and coast is needed there too.
    const double halfWidth = std::fabs(window.Emax - window.Emin) / 2.0;
    const double halfHeight = std::fabs(window.Nmax - window.Nmin) / 2.0;
    near.Emin = std::min(window.Emin, window.Emax) - halfWidth;
    near.Emax = std::max(window.Emin, window.Emax) + halfWidth;
    near.Nmin = std::min(window.Nmin, window.Nmax) - halfHeight;
    near.Nmax = std::max(window.Nmin, window.Nmax) + halfHeight;

    Domain::EPSG::CoordinateTransformation* transformation = options_.transformation.get();
    const Domain::EPSG::Projection* projection = options_.projection;
    const auto convert = [&](GR_Point& p) {
        // Points hold longitude in x and latitude in y, in degrees, while the conversion works on
        // latitude and longitude in radians.
        double lat = p.y * DEG_TO_RAD;
        double lon = p.x * DEG_TO_RAD;
        if (transformation != nullptr && !transformation->transformXY(lat, lon))
            return false;
        if (projection == nullptr) {
            p.x = lon * RAD_TO_DEG;
            p.y = lat * RAD_TO_DEG;
            return true;
        }
        double e = 0.0;
        double n = 0.0;
        // Results that are infinite or not a number are refused, as they would spoil the minimum
        // and maximum taken below.
        if (!projection->forwardInCRSUnits(lat, lon, e, n) || !std::isfinite(e) || !std::isfinite(n))
            return false;
        p.x = e;
        p.y = n;
        return true;
    };
    for (GR_Polygon& ring : shapes.polygons) {
        // Clipping comes before conversion so that points far from the window do not reach the
        // projection.
        std::vector<GR_Point> vertices = windowed ? clipToBox(std::move(ring.points), near) : std::move(ring.points);
        GR_Polygon converted;
        for (GR_Point& p : vertices) {
            p.z = 0.0;
            p.hasZ = false;
            // A point that cannot be converted is left out and its neighbours become joined
            // directly; a ring with no points left is not stored.
            if (convert(p))
                converted.points.push_back(p);
        }
        if (!converted.points.empty())
            polygons.push_back(std::move(converted));
    }

    if (projection == nullptr || !windowed)
        return true;
    // The window's corners in display coordinates.
    double minE = std::numeric_limits<double>::max();
    // lowest() is the most negative double, whereas min() would be the smallest positive one and
    // wrong for negative coordinates.
    double maxE = std::numeric_limits<double>::lowest();
    double minN = minE;
    double maxN = maxE;
    const double corners[4][2] = {
        {window.Nmin, window.Emin}, {window.Nmax, window.Emin}, {window.Nmin, window.Emax}, {window.Nmax, window.Emax}};
    for (const auto& corner : corners) {
        // The corners are listed as latitude, longitude, so the second value goes into x.
        GR_Point p(corner[1], corner[0]);
        if (!convert(p))
            continue;
        minE = std::min(minE, p.x);
        maxE = std::max(maxE, p.x);
        minN = std::min(minN, p.y);
        maxN = std::max(maxN, p.y);
    }
    // The limits start reversed and are still so if no corner was converted.
    if (minE > maxE || minN > maxN) {
        // No corner converts: nothing can be placed in the window.
        polygons.clear();
        return true;
    }
    GR_Polygon clip;
    clip.points = {GR_Point(minE, minN), GR_Point(minE, maxN), GR_Point(maxE, maxN), GR_Point(maxE, minN),
                   GR_Point(minE, minN)};
    clipToView(clip);
    if (options_.drawLimitsBorder) {
        GR_Line border;
        border.points = {GR_Point(minE, minN), GR_Point(maxE, minN), GR_Point(maxE, maxN), GR_Point(minE, maxN),
                         GR_Point(minE, minN)};
        // Added after clipToView has run, so the border is not part of what that call works on.
        lines.push_back(std::move(border));
    }
    return true;
}

std::unique_ptr<GraphicsFileReader> createCoastlinesReader(const Coastlines::parms_struct& options)
{
    return std::make_unique<GraphicsFileReaderCoastlines>(options);
}

}  // namespace App
