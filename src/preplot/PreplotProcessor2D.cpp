/*
 * Fits, numbers, aligns and cuts the 2D lines in place in the snapshot's sail-line list.
 * computeLegs takes a line's legs in order, handing the moved end and last SP number of one leg to
 * the next. The later steps build on its azimuths, shot counts and numbers: alignment compares
 * line starts within a direction group, and clipping walks the shots again to find the runs
 * outside the polygons. The polygon index is shared by the clipping and the shot test and is
 * dropped before and after a clipping.
 */
#include "preplot/PreplotProcessor2D.h"

#include "epsg/model/CoordRefSys.h"
#include "foundation/AngleConstants.h"
#include "foundation/NumericUtils.h"
#include "foundation/PlaneGeometry.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "preplot/PreplotData.h"

#include <cmath>
#include <vector>

namespace Domain {

namespace {

// In grid units. It must exceed the extent of the survey, or the reference and the backward
// extensions in alignShotPoints would stop short of each other.
constexpr double FAR = 10000000.0;

// Azimuths run clockwise from grid north, so x takes the sine and y the cosine: a distance of 100
// at PI / 2 moves the point by (100, 0).
coord_struct along(const coord_struct& from, double distance, double azimuth)
{
    return {from.x + distance * std::sin(azimuth), from.y + distance * std::cos(azimuth)};
}

poly_node_struct node(double E, double N)
{
    poly_node_struct p;
    Utils::setPolyNode(p, E, N);
    return p;
}

}  // namespace

bool PreplotProcessor2D::compute()
{
    const GeometryParms& geometry = data->project.geometry;
    const ShotPointParms& sp = data->project.shot_points;
    data->sailLineGridLength = 0.0;
    data->sailLineEllipsoidalLength = 0.0;
    data->receiverLines.clear();
    if (geometry.use_fsp_from_line_file && sp.align_sps)
        logInfo("Using FSPs from line file, SPs will not be aligned.");
    logInfo("Computing sail lines");
    logInfo("Sail line");
    for (std::size_t i = 0; i < data->sailLines.size() && !isAborted(); ++i) {
        PreplotLine& line = data->sailLines[i];
        if (line.num == 0)
            line.num = static_cast<std::int32_t>(i + 1);
        logProgress("Sail line", static_cast<int>(i + 1));
        // Setting the first leg is enough, because computeLegs starts a later leg with the last SP
        // number of the one before it.
        if (!geometry.use_fsp_from_line_file && !line.segments.empty())
            line.segments.front().fsp = Utils::roundTo(sp.first_num, sp.ndp);
        computeLegs(line);
    }
    // Alignment needs the fitted starts and azimuths, so it follows the loop; it precedes the
    // clipping so that the pieces inherit the aligned numbers. Numbers from the line file are left
    // as they are.
    if (!geometry.use_fsp_from_line_file && sp.align_sps)
        alignShotPoints();
    clipToExclusions();
    return true;
}

// The order of the legs matters, since a leg is measured from the moved end of the one before.
// With an interval of 25, a leg of 1010 holds 40.4 intervals and is cut to 1000 with 41 shots; one
// of 1015 holds 40.6 and is stretched to 1025 with 42 shots. A leg of half an interval or less
// shrinks to a point with one shot. An interval of zero leaves the leg's length alone and counts
// one shot.
void PreplotProcessor2D::computeLegs(PreplotLine& line)
{
    const ShotPointParms& sp = data->project.shot_points;
    const bool gridMode = sp.distanceMode() == App::DistanceMode::Grid;
    // Along the ellipsoid the interval is measured in the geodesic's metres.
    const RunLengths run = lengths();
    const double P = gridMode ? run.shotIntervalGrid : run.shotIntervalMetres;
    for (std::size_t k = 0; k < line.segments.size(); ++k) {
        PreplotLineSegment& s = line.segments[k];
        if (k > 0) {
            const PreplotLineSegment& previous = line.segments[k - 1];
            s.E1 = previous.E2;
            s.N1 = previous.N2;
            s.fsp = previous.lsp;
        }
        s.grid_len = std::hypot(s.E2 - s.E1, s.N2 - s.N1);
        s.grid_az = Utils::atan2Safe(s.E2 - s.E1, s.N2 - s.N1);
        toGeographic(s.E1, s.N1, s.geo1_a, s.geo1_b);
        toGeographic(s.E2, s.N2, s.geo2_a, s.geo2_b);
        geodesicInverse(s);

        const double L = gridMode ? s.grid_len : s.ellip_len;
        const double q = P > 0.0 ? L / P : 0.0;
        double r = (q - std::floor(q)) * P;
        s.num_sp = static_cast<std::int32_t>(std::floor(q)) + 1;
        // A smaller remainder is taken as an exact fit. If rounding leaves a leg just short of a
        // whole interval, r is almost P; the next branch turns it into a tiny negative and adds
        // the shot that floor lost.
        if (r > 0.000001) {
            if (r > P / 2.0) {
                r -= P;
                s.num_sp += 1;
            }
            if (gridMode) {
                s.grid_len -= r;
                // The end slides along the unchanged heading, so grid_az stays valid, but the
                // geographic end and the geodesic must be taken again from the new position.
                s.E2 = s.E1 + std::sin(s.grid_az) * s.grid_len;
                s.N2 = s.N1 + std::cos(s.grid_az) * s.grid_len;
                toGeographic(s.E2, s.N2, s.geo2_a, s.geo2_b);
                geodesicInverse(s);
            } else {
                s.ellip_len -= r;
                if (geodesicDirect(s.geo1_a, s.geo1_b, s.for_az, s.ellip_len, s.geo2_a, s.geo2_b, s.back_az))
                    data->geographicToGrid(s.geo2_a, s.geo2_b, s.E2, s.N2);
                s.grid_len = std::hypot(s.E2 - s.E1, s.N2 - s.N1);
                s.grid_az = Utils::atan2Safe(s.E2 - s.E1, s.N2 - s.N1);
            }
        }
        s.fspE = s.E1;
        s.fspN = s.N1;
        s.normalizeAzimuths();
        // Shots outnumber intervals by one: 41 shots from 1001 with an increment of 1 end at 1041.
        // The rounding keeps summing errors from passing into the next leg, which opens with this
        // number.
        s.lsp = Utils::roundTo((s.num_sp - 1) * sp.inc + s.fsp, sp.ndp);
        data->sailLineGridLength += s.grid_len;
        data->sailLineEllipsoidalLength += s.ellip_len;
    }
}

void PreplotProcessor2D::toGeographic(double E, double N, double& lat, double& lon)
{
    data->gridToGeographic(E, N, lat, lon);
}

bool PreplotProcessor2D::geodesicInverse(PreplotLineSegment& s)
{
    const EPSG::CoordRefSys* geographic = data->epsgModuleData ? data->epsgModuleData->baseGeographicCRS : nullptr;
    return geographic != nullptr &&
           geographic->geodesicInverse(s.geo1_a, s.geo1_b, s.geo2_a, s.geo2_b, s.ellip_len, s.for_az, s.back_az);
}

// Takes the azimuth before the distance, while the solver it calls wants the distance first. A
// projection is required besides the geographic system because the callers carry the result back
// to the grid.
bool PreplotProcessor2D::geodesicDirect(double lat1, double lon1, double azimuth, double distance, double& lat2,
                                        double& lon2, double& endAzimuth)
{
    const EPSG::CoordRefSys* geographic = data->epsgModuleData ? data->epsgModuleData->baseGeographicCRS : nullptr;
    return geographic != nullptr && data->epsgModuleData->projection &&
           geographic->geodesicDirect(lat1, lon1, distance, azimuth, lat2, lon2, endAzimuth);
}

// A group is represented by the first-leg azimuth of the line that opened it, and groups are
// numbered from 0 in list order. A line joins the first group within 5 degrees of its heading or
// of its heading when run backwards; in the second case it is reversed on the spot. Lines without
// legs are passed over.
int PreplotProcessor2D::groupLinesByDirection()
{
    std::vector<double> groups;
    for (std::size_t i = 0; i < data->sailLines.size(); ++i) {
        PreplotLine& line = data->sailLines[i];
        if (line.segments.empty())
            continue;
        const double a = line.segments.front().grid_az;
        // Run backwards, a line opens with its last leg, so that leg's azimuth is turned by half a
        // circle: 190 degrees becomes 370 and wraps to 10, which fits a group at 10.
        const double b = std::fmod(line.segments.back().grid_az + PI, TWO_PI);
        bool matched = false;
        for (std::size_t g = 0; g < groups.size() && !matched; ++g) {
            if (std::abs(a - groups[g]) * RAD_TO_DEG < 5.0) {
                matched = true;
            } else if (std::abs(b - groups[g]) * RAD_TO_DEG < 5.0) {
                reverseLine(static_cast<int>(i));
                matched = true;
            }
            if (matched)
                line.group_num = static_cast<std::int32_t>(g);
        }
        if (!matched) {
            line.group_num = static_cast<std::int32_t>(groups.size());
            groups.push_back(a);
        }
    }
    return static_cast<int>(groups.size());
}

// Turns round both the order of the legs and the ends within each leg, then numbers the shots
// again from first_num. Lengths and shot counts survive a reversal, so nothing is measured anew.
// An index out of range changes nothing.
void PreplotProcessor2D::reverseLine(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= data->sailLines.size())
        return;
    const ShotPointParms& sp = data->project.shot_points;
    PreplotLine& line = data->sailLines[static_cast<std::size_t>(index)];
    std::vector<PreplotLineSegment> reversed(line.segments.rbegin(), line.segments.rend());
    for (PreplotLineSegment& s : reversed) {
        std::swap(s.E1, s.E2);
        std::swap(s.N1, s.N2);
        std::swap(s.geo1_a, s.geo2_a);
        std::swap(s.geo1_b, s.geo2_b);
        std::swap(s.for_az, s.back_az);
        s.grid_az = std::fmod(s.grid_az + PI, TWO_PI);
        s.fspE = s.E1;
        s.fspN = s.N1;
    }
    // Neighbouring legs share the waypoint's number: legs of 41 and 11 shots from 1001, with an
    // increment of 1, run 1001 to 1041 and 1041 to 1051.
    double next = Utils::roundTo(sp.first_num, sp.ndp);
    for (PreplotLineSegment& s : reversed) {
        s.fsp = next;
        s.lsp = Utils::roundTo(s.fsp + (s.num_sp - 1) * sp.inc, sp.ndp);
        next = Utils::roundTo(s.lsp, sp.ndp);
    }
    line.segments = std::move(reversed);
}

void PreplotProcessor2D::alignShotPoints()
{
    const ShotPointParms& sp = data->project.shot_points;
    const int groups = groupLinesByDirection();
    const double H = FAR;
    for (int g = 0; g < groups; ++g) {
        bool haveReference = false;
        coord_struct refA;
        coord_struct refB;
        for (const PreplotLine& line : data->sailLines) {
            if (line.group_num != g || line.segments.empty())
                continue;
            const PreplotLineSegment& s = line.segments.front();
            const coord_struct S(s.E1, s.N1);
            const coord_struct T(s.E2, s.N2);
            coord_struct crossing;
            // The reference is a long line square to the first leg, through its start. A first leg
            // of the same group that crosses it starts behind it, so the reference moves back to
            // that start.
            if (!haveReference || Utils::segmentIntersection(refA, refB, S, T, crossing) == Utils::SEGMENTS_CROSS) {
                refA = along(S, H, s.grid_az - PI / 2.0);
                refB = along(S, H, s.grid_az + PI / 2.0);
                haveReference = true;
            }
        }
        for (PreplotLine& line : data->sailLines) {
            if (line.group_num != g || line.segments.empty())
                continue;
            const PreplotLineSegment& first = line.segments.front();
            const coord_struct S(first.E1, first.N1);
            const coord_struct T(first.E2, first.N2);
            const coord_struct B = along(S, FAR, first.grid_az + PI);
            coord_struct X;
            const int code = Utils::segmentIntersection(refA, refB, B, T, X);
            // A line whose backward extension misses the reference keeps its
            // numbers.
            if (code != Utils::SEGMENTS_CROSS && code != Utils::SEGMENTS_TOUCH)
                continue;
            const double d = std::hypot(S.x - X.x, S.y - X.y);
            // The shift is a whole number of intervals: a start 110 ahead of the reference, with
            // an interval of 25, gives 4.4, rounded to 4, and 1001 becomes 1005 for an increment
            // of 1.
            const auto n = static_cast<std::int64_t>(Utils::roundTo(d / lengths().shotIntervalGrid, 0));
            for (PreplotLineSegment& s : line.segments) {
                s.fsp = Utils::roundTo(s.fsp + n * sp.inc, sp.ndp);
                s.lsp = Utils::roundTo(s.lsp + n * sp.inc, sp.ndp);
            }
        }
    }
}

// The index is built on the first call and reused until clipToExclusions drops it, so one clipping
// does not test against the index of another.
bool PreplotProcessor2D::insideExclusion(double E, double N) const
{
    if (!exclusionTests)
        exclusionTests = std::make_unique<App::IndexedPolygonSet>(data->exclusionPolygons, data->polygonSearch);
    const poly_node_struct point = node(E, N);
    return exclusionTests->anyHolds({&point});
}

bool PreplotProcessor2D::crossesExclusion(const PreplotLine& line) const
{
    for (const PreplotLineSegment& s : line.segments) {
        const poly_node_struct a = node(s.E1, s.N1);
        const poly_node_struct b = node(s.E2, s.N2);
        for (const PreplotPolygon& polygon : data->exclusionPolygons) {
            poly_node_struct out;
            if (Utils::segmentCrossesPolygon(a, b, out, polygon.nodes) == 2)
                return true;
        }
    }
    return false;
}

// The caller owns sp and distance and starts them at fsp and 0; both advance even on the call that
// returns false. From 1001 to 1005 with an increment of 1 the calls give 1002, 1003 and 1004, then
// false, leaving the last shot to the caller. An increment of zero gives false at once, which
// keeps the caller's loop finite.
bool PreplotProcessor2D::nextShotPosition(const PreplotLineSegment& segment, double& sp, double& distance, double& E,
                                          double& N)
{
    const ShotPointParms& parms = data->project.shot_points;
    const double inc = parms.inc;
    sp += inc;
    distance += lengths().shotIntervalGrid;
    // A little slack so that a shot on the last inner number survives the
    // rounding of the sums.
    const double slack = std::abs(inc) * 1e-9;
    if ((inc > 0.0 && sp > segment.lsp - inc + slack) || (inc < 0.0 && sp < segment.lsp - inc - slack) ||
        inc == 0.0)
        return false;
    if (parms.distanceMode() == App::DistanceMode::Grid) {
        E = segment.E1 + std::sin(segment.grid_az) * distance;
        N = segment.N1 + std::cos(segment.grid_az) * distance;
    } else {
        double lat = 0.0;
        double lon = 0.0;
        double azimuth = 0.0;
        if (geodesicDirect(segment.geo1_a, segment.geo1_b, segment.for_az, distance * data->gridUnitFactor(), lat, lon,
                           azimuth))
            data->geographicToGrid(lat, lon, E, N);
    }
    return true;
}

void PreplotProcessor2D::computeSegmentGeometry(PreplotLine& line)
{
    const double inc = data->project.shot_points.inc;
    for (PreplotLineSegment& s : line.segments) {
        s.num_sp = inc != 0.0 ? static_cast<std::int32_t>((s.lsp - s.fsp) / inc + 1.0) : 1;
        s.grid_len = std::hypot(s.E2 - s.E1, s.N2 - s.N1);
        s.grid_az = Utils::atan2Safe(s.E2 - s.E1, s.N2 - s.N1);
        s.fspE = s.E1;
        s.fspN = s.N1;
        toGeographic(s.E1, s.N1, s.geo1_a, s.geo1_b);
        toGeographic(s.E2, s.N2, s.geo2_a, s.geo2_b);
        geodesicInverse(s);
    }
}

// Gathers runs of shots outside the exclusions and makes a piece of each run. The cuts fall on
// shots, not on the perimeter, so a corner of a polygon that slips between two outside shots
// leaves the run whole. A line with no shot outside yields no piece and so disappears from the
// list.
void PreplotProcessor2D::cutLine(const PreplotLine& line, PreplotLineVec& pieces)
{
    PreplotLine piece;
    bool inRun = false;
    int runSegment = -1;
    std::size_t made = 0;
    const auto closeRun = [&] {
        if (!inRun)
            return;
        // A run that holds only the waypoint shot of a segment has an empty
        // segment there; drop it unless it is all there is.
        const auto empty = [](const PreplotLineSegment& s) {
            return s.fsp == s.lsp && s.E1 == s.E2 && s.N1 == s.N2;
        };
        while (piece.segments.size() > 1 && empty(piece.segments.front()))
            piece.segments.erase(piece.segments.begin());
        while (piece.segments.size() > 1 && empty(piece.segments.back()))
            piece.segments.pop_back();
        computeSegmentGeometry(piece);
        pieces.push_back(std::move(piece));
        ++made;
        piece = PreplotLine();
        inRun = false;
        runSegment = -1;
    };
    const auto visit = [&](int k, double sp, double E, double N) {
        if (insideExclusion(E, N)) {
            closeRun();
            return;
        }
        if (!inRun) {
            piece = line;
            piece.segments.clear();
            inRun = true;
        }
        if (runSegment != k) {
            PreplotLineSegment s = line.segments[static_cast<std::size_t>(k)];
            s.E1 = E;
            s.N1 = N;
            s.fsp = sp;
            piece.segments.push_back(s);
            runSegment = k;
        }
        PreplotLineSegment& s = piece.segments.back();
        s.E2 = E;
        s.N2 = N;
        s.lsp = sp;
    };
    for (std::size_t k = 0; k < line.segments.size(); ++k) {
        const PreplotLineSegment& s = line.segments[k];
        double sp = s.fsp;
        double distance = 0.0;
        double E = s.E1;
        double N = s.N1;
        visit(static_cast<int>(k), sp, E, N);
        while (nextShotPosition(s, sp, distance, E, N))
            visit(static_cast<int>(k), sp, E, N);
        visit(static_cast<int>(k), s.lsp, s.E2, s.N2);
    }
    closeRun();

    // Further pieces: the line number and the letter after the name's last
    // letter ('A' for a name ending in a digit).
    char c = 'A';
    if (!line.name.empty()) {
        const char last = line.name.back();
        c = (last >= '0' && last <= '9') ? 'A' : last;
    }
    for (std::size_t i = pieces.size() - made + 1; i < pieces.size(); ++i) {
        ++c;
        pieces[i].name = std::to_string(line.num) + c;
    }
}

void PreplotProcessor2D::clipToExclusions()
{
    if (data->exclusionPolygons.empty())
        return;
    exclusionTests.reset();
    std::vector<std::size_t> cut;
    PreplotLineVec pieces;
    for (std::size_t i = 0; i < data->sailLines.size() && !isAborted(); ++i) {
        if (!crossesExclusion(data->sailLines[i]))
            continue;
        cut.push_back(i);
        cutLine(data->sailLines[i], pieces);
    }
    exclusionTests.reset();
    if (cut.empty())
        return;
    // Erasing from the back keeps the remaining indices valid. The pieces then go to the end of
    // the list, not to the place of their line.
    for (auto it = cut.rbegin(); it != cut.rend(); ++it)
        data->sailLines.erase(data->sailLines.begin() + static_cast<std::ptrdiff_t>(*it));
    for (PreplotLine& piece : pieces)
        data->sailLines.push_back(std::move(piece));
    data->computeLineStatistics();
}

}  // namespace Domain
