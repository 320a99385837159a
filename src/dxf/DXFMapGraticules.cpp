// The projected grid and the geographic graticule of the map sheet.

#include "dxf/DXFMapWriter.h"

#include "foundation/AngleUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "foundation/SeriesStats.h"
#include "geodesy/projections/Projection.h"

#include <algorithm>
#include <cmath>

namespace App {

namespace {

// Divided in turn these give 1,000,000, 500,000, 250,000, 100,000 and so on: steps of 1, 5 and
// 2.5, with each full cycle dividing by ten.
constexpr double kProjectedDivisors[] = {2.0, 2.0, 2.5};
// One cycle divides by 60: 10 degrees goes through 5, 2.5 and 1 degree, 30 and 15 minutes to 10
// minutes, and the next cycle ends at 10 seconds.
constexpr double kGeographicDivisors[] = {2.0, 2.0, 2.5, 2.0, 2.0, 1.5};
// A bound on the passes of a network, far above what any sheet needs.
constexpr int kMaxPasses = 100000;

// Divides start by the divisors in turn, going back to the first after the last, until the value
// is no larger than limit.
template <std::size_t N>
double intervalAtMost(double start, const double (&divisors)[N], double limit)
{
    double i = start;
    // The negated test also catches NaN. A zero or negative limit would otherwise divide i down to
    // nothing.
    if (!(limit > 0.0))
        return i;
    for (std::size_t k = 0; i > limit; k = (k + 1) % N)
        i /= divisors[k];
    return i;
}

}  // namespace

// A spacing above 1000 grid units is taken as it is; otherwise the step fits at least five times
// into the shorter side. For a sheet of 30,000 by 20,000 the limit is 4,000 and the result 2,500.
double DXFMapWriter::projectedInterval(double gridSpacing, double w, double h)
{
    if (gridSpacing > 1000.0)
        return gridSpacing;
    return intervalAtMost(1000000.0, kProjectedDivisors, std::min(w / 5.0, h / 5.0));
}

// Both n and the result are radians. A limit of 0.6 degrees gives 0.5 degrees.
double DXFMapWriter::geographicInterval(double n)
{
    return intervalAtMost(10.0 * DEG_TO_RAD, kGeographicDivisors, n);
}

// Gives the first multiple of interval strictly above minimum, both in radians. For 3.3 degrees
// and an interval of 0.5 it starts at 2 degrees and steps through 2.5 and 3.0 to 3.5.
double DXFMapWriter::firstGraticuleValue(double minimum, double interval)
{
    double s = Utils::roundTo(minimum * RAD_TO_DEG - 1.0, 0) * DEG_TO_RAD;
    s = Utils::roundUpToMultiple(s, interval);
    for (int k = 0; s <= minimum && k < kMaxPasses; ++k)
        s += interval;
    return s;
}

std::string DXFMapWriter::graticuleLabel(double angle, Utils::AngleAxis axis)
{
    // Longitudes counted from 0 to 360 degrees are brought to the signed range first: 190 degrees
    // becomes -170.
    if (angle > PI)
        angle -= 2.0 * PI;
    return Utils::encodeAngle(angle * RAD_TO_DEG, axis,
                              {Utils::AngleComponent::Seconds, 0, Utils::degreeDigits(axis), Utils::SIGN_MARKS,
                               Utils::AngleIndicator::LetterAfter, Utils::AngleFill::Zeros, Utils::POSITION_STEPS});
}

void DXFMapWriter::writeProjectedGraticule()
{
    defaults_.layer = "Projected Graticule";
    writer_.setDefaults(defaults_);
    polyline_.layer = "Projected Graticule";
    polyline_.flags = 0;

    const double xmin = lowerLeft_.x, ymin = lowerLeft_.y, xmax = upperRight_.x, ymax = upperRight_.y;
    const double w = width();
    const double h = height();
    const double i = projectedInterval(parms_.gridSpacing, w, h);
    // Truncated to a whole number: a shorter side of 20,000 gives height 80 and a label gap of 40,
    // while one below 250 gives 0.
    text_.height = static_cast<int>(std::trunc(std::min(w, h) / 250.0));
    text_.rotation = 0.0;
    text_.horizontalAlignment = 1;
    const int half = text_.height / 2;

    // The first multiple of the interval at or above the edge, so a line may fall on the left or
    // lower edge but not on the right or upper one.
    const double x0 = std::ceil(xmin / i) * i;
    for (int k = 0; k < kMaxPasses && x0 + k * i < xmax; ++k) {
        // Computed from k instead of by repeated adding, so rounding errors do not build up across
        // the sheet.
        const double x = x0 + k * i;
        writeSegment(x, ymin, x, ymax);
        const std::string label = Utils::formatFixed(x, 0);
        text_.verticalAlignment = 3;
        writeTextAt(label, x, ymin - half);
        text_.verticalAlignment = 1;
        writeTextAt(label, x, ymax + half);
    }
    text_.verticalAlignment = 2;
    const double y0 = std::ceil(ymin / i) * i;
    for (int k = 0; k < kMaxPasses && y0 + k * i < ymax; ++k) {
        const double y = y0 + k * i;
        writeSegment(xmin, y, xmax, y);
        const std::string label = Utils::formatFixed(y, 0);
        text_.horizontalAlignment = 2;
        writeTextAt(label, xmin - half, y);
        text_.horizontalAlignment = 0;
        writeTextAt(label, xmax + half, y);
    }
}

void DXFMapWriter::writeGeographicGraticule()
{
    const Domain::EPSG::Projection* projection = parms_.projection;
    if (!projection) {
        addError("No projection found, unable to output geographic graticule");
        return;
    }
    applyDefaults("Geographic Graticule");
    polyline_.layer = "Geographic Graticule";
    polyline_.flags = 0;
    const double xmin = lowerLeft_.x, ymin = lowerLeft_.y, xmax = upperRight_.x, ymax = upperRight_.y;
    text_.height = static_cast<int>(std::trunc(1.5 * std::min(width(), height()) / 250.0));
    text_.rotation = 0.0;

    // The sheet is drawn in the grid's unit: every conversion here takes and
    // gives CRS units. Range of the corners; a corner that does not convert
    // is skipped.
    Utils::SeriesStats lats;
    Utils::SeriesStats lons;
    double latGuess = 0.0;
    double lonGuess = 0.0;
    const double corners[4][2] = {{xmin, ymin}, {xmin, ymax}, {xmax, ymin}, {xmax, ymax}};
    for (const auto& c : corners) {
        double lat = 0.0;
        double lon = 0.0;
        if (projection->inverseFromCRSUnits(c[0], c[1], lat, lon)) {
            lats.add(lat);
            lons.add(lon);
            // The last corner that converted supplies the guesses handed to the mixed solvers
            // below.
            latGuess = lat;
            lonGuess = lon;
        }
    }
    const double minLat = lats.minimum(), maxLat = lats.maximum();
    const double minLon = lons.minimum(), maxLon = lons.maximum();
    const double dLat = (maxLat - minLat) / 5.0;
    const double dLon = (maxLon - minLon) / 5.0;
    // A fifth of the wider range is the limit, so latitude and longitude share one interval.
    // Ranges of 2 and 3 degrees give a limit of 0.6 and an interval of 0.5 degrees.
    const double i = geographicInterval(dLat > dLon ? dLat : dLon);
    if (!(i > 0.0) || !std::isfinite(i))
        return;
    const double lon0 = firstGraticuleValue(minLon, i);
    const double lat0 = firstGraticuleValue(minLat, i);

    bool failed = false;
    int pass = 0;
    // The first meridian is tried even when it lies beyond maxLon. After a failure the other edge
    // is still tried, then the loop ends.
    for (double lon = lon0; pass == 0 || (lon < maxLon && !failed && pass < kMaxPasses); lon += i, ++pass) {
        const double edges[2] = {ymax, ymin};
        for (int e = 0; e < 2; ++e) {
            double easting = 0.0;
            if (!projection->solveMixedNorthing(lon, edges[e], latGuess, easting)) {
                failed = true;
                continue;
            }
            // A meridian that meets the edge line outside the sheet, or exactly at a corner, gets
            // no label there.
            if (xmin < easting && easting < xmax)
                writeEdgeLabel(easting, edges[e], lon, e);
        }
    }
    pass = 0;
    // Parallels are solved on the left and right edges; the first one is tried even if the
    // meridians failed.
    for (double lat = lat0; pass == 0 || (lat < maxLat && !failed && pass < kMaxPasses); lat += i, ++pass) {
        const double edges[2] = {xmin, xmax};
        for (int e = 0; e < 2; ++e) {
            double northing = 0.0;
            if (!projection->solveMixedEasting(lat, edges[e], lonGuess, northing)) {
                failed = true;
                continue;
            }
            if (ymin < northing && northing < ymax)
                writeEdgeLabel(edges[e], northing, lat, e == 0 ? 3 : 2);
        }
    }

    const double arm = 2.0 * text_.height;
    int rows = 0;
    // Crosses are drawn even after a failed edge solution. A crossing that does not convert is
    // left out without setting failed.
    for (double lat = lat0; lat < maxLat && rows < kMaxPasses; lat += i, ++rows) {
        int columns = 0;
        for (double lon = lon0; lon < maxLon && columns < kMaxPasses; lon += i, ++columns) {
            double e = 0.0, n = 0.0, gamma = 0.0, scale = 0.0;
            if (projection->forwardInCRSUnits(lat, lon, e, n, gamma, scale) && xmin < e && e < xmax && ymin < n
                && n < ymax)
                writeCross(e, n, arm, gamma);
        }
    }
    if (failed)
        addError("Error when performing geodetic conversion, please check parameters.\n DXF file may be invalid.");
}

// The edge index picks a row of places: 0 top, 1 bottom, 2 right, 3 left. The first two label
// meridians, the others parallels.
void DXFMapWriter::writeEdgeLabel(double easting, double northing, double angle, int edge)
{
    const double e = Utils::roundTo(easting, 1);
    const double n = Utils::roundTo(northing, 1);
    const double l = 2.0 * text_.height;
    struct Place {
        double dx, dy;
        int horizontal, vertical;
        double tickOffset;
    };
    // dx and dy count in tick lengths l, which is twice the text height. With height 120, a top
    // label sits 240 above the edge and a right one 480 beside it.
    static constexpr Place places[4] = {
        {0.0, 1.0, 1, 1, PI},            // top
        {0.0, -1.0, 1, 3, 0.0},          // bottom
        {2.0, 0.0, 0, 2, -PI / 2.0},     // right
        {-2.0, 0.0, 2, 2, PI / 2.0},     // left
    };
    const Place& place = places[edge];

    double lat = 0.0, lon = 0.0;
    double te = 0.0, tn = 0.0, gamma = 0.0, scale = 0.0;
    const Domain::EPSG::Projection* projection = parms_.projection;
    // Going to latitude and longitude and back yields the convergence at this point. If either
    // conversion fails the tick is left out, but the label is still written.
    if (projection && projection->inverseFromCRSUnits(e, n, lat, lon)
        && projection->forwardInCRSUnits(lat, lon, te, tn, gamma, scale)) {
        // The angle runs clockwise from grid north, so sine gives easting and cosine northing. At
        // zero convergence each offset turns the tick into the sheet: down from the top edge, left
        // from the right one.
        const double a = gamma + place.tickOffset;
        writeSegment(Utils::roundTo(te, 1), Utils::roundTo(tn, 1), Utils::roundTo(te + l * std::sin(a), 1),
                     Utils::roundTo(tn + l * std::cos(a), 1));
    }
    text_.horizontalAlignment = place.horizontal;
    text_.verticalAlignment = place.vertical;
    const Utils::AngleAxis axis = edge <= 1 ? Utils::AngleAxis::Longitude : Utils::AngleAxis::Latitude;
    writeTextAt(graticuleLabel(angle, axis), e + place.dx * l, n + place.dy * l);
}

// Draws two strokes at right angles, turned by the convergence. Each reaches arm to both sides of
// the centre, so it is four text heights long as called here.
void DXFMapWriter::writeCross(double easting, double northing, double arm, double convergence)
{
    for (const double g : {convergence, convergence + PI / 2.0}) {
        const double dx = arm * std::sin(g);
        const double dy = arm * std::cos(g);
        writeSegment(Utils::roundTo(easting + dx, 1), Utils::roundTo(northing + dy, 1),
                     Utils::roundTo(easting - dx, 1), Utils::roundTo(northing - dy, 1));
    }
}

}  // namespace App
