#pragma once

// GEOS as the outside reference of the geometry tests: rings and lines in,
// buffers, unions, areas and coverage out. One context per oracle object.

#include <geos_c.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace GeometryTest {

class GeosOracle {
public:
    using Points = std::vector<std::pair<double, double>>;

    GeosOracle() : ctx_(GEOS_init_r()) {}
    ~GeosOracle()
    {
        for (GEOSGeometry* g : owned_)
            GEOSGeom_destroy_r(ctx_, g);
        GEOS_finish_r(ctx_);
    }
    GeosOracle(const GeosOracle&) = delete;
    GeosOracle& operator=(const GeosOracle&) = delete;

    GEOSContextHandle_t context() const { return ctx_; }

    // A polygon of the ring (no repeated closing point); the oracle owns it.
    const GEOSGeometry* polygon(const Points& ring)
    {
        Points closed = ring;
        closed.push_back(ring.front());
        GEOSGeometry* shell = GEOSGeom_createLinearRing_r(ctx_, sequence(closed));
        return keep(GEOSGeom_createPolygon_r(ctx_, shell, nullptr, 0));
    }

    const GEOSGeometry* lineString(const Points& points)
    {
        return keep(GEOSGeom_createLineString_r(ctx_, sequence(points)));
    }

    const GEOSGeometry* buffer(const GEOSGeometry* g, double distance)
    {
        return keep(GEOSBuffer_r(ctx_, g, distance, 8));
    }

    // The union of the polygons of the rings.
    const GEOSGeometry* unionOf(const std::vector<Points>& rings)
    {
        std::vector<GEOSGeometry*> parts;
        for (const Points& ring : rings) {
            Points closed = ring;
            closed.push_back(ring.front());
            parts.push_back(
                GEOSGeom_createPolygon_r(ctx_, GEOSGeom_createLinearRing_r(ctx_, sequence(closed)), nullptr, 0));
        }
        GEOSGeometry* collection = GEOSGeom_createCollection_r(ctx_, GEOS_GEOMETRYCOLLECTION, parts.data(),
                                                               static_cast<unsigned>(parts.size()));
        GEOSGeometry* u = GEOSUnaryUnion_r(ctx_, collection);
        GEOSGeom_destroy_r(ctx_, collection);
        return keep(u);
    }

    // Area of the polygons with their holes filled.
    double areaWithoutHoles(const GEOSGeometry* g)
    {
        double total = 0.0;
        const int n = GEOSGetNumGeometries_r(ctx_, g);
        for (int k = 0; k < n; ++k) {
            const GEOSGeometry* part = GEOSGetGeometryN_r(ctx_, g, k);
            if (GEOSGeomTypeId_r(ctx_, part) != GEOS_POLYGON)
                continue;
            GEOSGeometry* shell = GEOSGeom_clone_r(ctx_, GEOSGetExteriorRing_r(ctx_, part));
            GEOSGeometry* filled = GEOSGeom_createPolygon_r(ctx_, shell, nullptr, 0);
            double a = 0.0;
            GEOSArea_r(ctx_, filled, &a);
            GEOSGeom_destroy_r(ctx_, filled);
            total += a;
        }
        return total;
    }

    // Distance from the segment's first point to the nearest point where
    // the segment meets the boundary of the ring's polygon; -1 when it does
    // not.
    double nearestCrossing(const Points& ring, const Points& segment)
    {
        GEOSGeometry* boundary = GEOSBoundary_r(ctx_, polygon(ring));
        GEOSGeometry* cut = GEOSIntersection_r(ctx_, boundary, lineString(segment));
        double d = -1.0;
        if (GEOSisEmpty_r(ctx_, cut) == 0) {
            GEOSGeometry* start = GEOSGeom_createPointFromXY_r(ctx_, segment[0].first, segment[0].second);
            GEOSDistance_r(ctx_, start, cut, &d);
            GEOSGeom_destroy_r(ctx_, start);
        }
        GEOSGeom_destroy_r(ctx_, cut);
        GEOSGeom_destroy_r(ctx_, boundary);
        return d;
    }

    int numGeometries(const GEOSGeometry* g) { return GEOSGetNumGeometries_r(ctx_, g); }
    bool isValid(const GEOSGeometry* g) { return GEOSisValid_r(ctx_, g) == 1; }
    bool covers(const GEOSGeometry* a, const GEOSGeometry* b) { return GEOSCovers_r(ctx_, a, b) == 1; }
    double area(const GEOSGeometry* g)
    {
        double a = 0.0;
        GEOSArea_r(ctx_, g, &a);
        return a;
    }
    // The part of b outside a, as an area.
    double areaOutside(const GEOSGeometry* a, const GEOSGeometry* b)
    {
        GEOSGeometry* d = GEOSDifference_r(ctx_, b, a);
        const double result = area(d);
        GEOSGeom_destroy_r(ctx_, d);
        return result;
    }

private:
    GEOSCoordSequence* sequence(const Points& points)
    {
        GEOSCoordSequence* s = GEOSCoordSeq_create_r(ctx_, static_cast<unsigned>(points.size()), 2);
        for (unsigned k = 0; k < points.size(); ++k)
            GEOSCoordSeq_setXY_r(ctx_, s, k, points[k].first, points[k].second);
        return s;
    }
    const GEOSGeometry* keep(GEOSGeometry* g)
    {
        if (g == nullptr)
            throw std::runtime_error("GEOS operation failed");
        owned_.push_back(g);
        return g;
    }

    GEOSContextHandle_t ctx_;
    std::vector<GEOSGeometry*> owned_;
};

}  // namespace GeometryTest
