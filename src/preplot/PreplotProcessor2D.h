#pragma once

// Line processor of 2D surveys: the waypoint lines of the line file (already
// in the snapshot's sail-line list) become shot-point lines. Each leg is made
// a whole number of SP intervals long (measured on the grid or on the
// ellipsoid) by moving its end, its shots are numbered, SP numbers are
// optionally aligned across lines of one direction (opposite lines are
// reversed first), and lines crossing an exclusion polygon are cut into the
// pieces outside it.
//
// Legs are exact to the geodesic solver in ellipsoid mode (well below 1 mm)
// and to double rounding in grid mode. Worker thread; abort is polled per
// line.

#include "geometry/PolygonIndex.h"
#include "preplot/PreplotProcessor.h"

#include <memory>

namespace Domain {

class PreplotProcessor2D : public PreplotProcessor {
public:
    // Always true; an abort ends it early with what was computed.
    bool compute() override;

    // Sets every line's direction group (group_num) and reverses the lines
    // that run against their group; the number of groups.
    int groupLinesByDirection();
    void reverseLine(int index);
    void alignShotPoints();
    void clipToExclusions();
    bool insideExclusion(double E, double N) const;
    // One shot further along the segment; false past its last inner shot.
    bool nextShotPosition(const PreplotLineSegment& segment, double& sp, double& distance, double& E, double& N);
    void computeSegmentGeometry(PreplotLine& line);

private:
    void computeLegs(PreplotLine& line);
    void toGeographic(double E, double N, double& lat, double& lon);
    bool geodesicInverse(PreplotLineSegment& s);
    bool geodesicDirect(double lat1, double lon1, double azimuth, double distance, double& lat2, double& lon2,
                        double& endAzimuth);
    bool crossesExclusion(const PreplotLine& line) const;
    void cutLine(const PreplotLine& line, PreplotLineVec& pieces);

    // The exclusion perimeters indexed for the shot tests of one clipping
    // (by the snapshot's polygonSearch); made on first use.
    mutable std::unique_ptr<App::IndexedPolygonSet> exclusionTests;
};

}  // namespace Domain
