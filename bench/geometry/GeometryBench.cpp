// The swath outline of a survey-sized set of swaths and the corridor of a
// long pipeline, each beside GEOS doing the comparable job on the same shapes
// in the same run: GEOSUnaryUnion_r of the swath quadrilaterals, and
// GEOSBuffer_r of the pipeline (round joins, 8 segments a quarter circle).
// Goals: the outline of 1000 swaths under 0.5 s, the corridor of a
// 10000-segment pipeline under 1 s.

#include "geometry/PolygonUnion.h"
#include "geometry/PolylineExclusionZone.h"

#include <benchmark/benchmark.h>

#include <geos_c.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kEast = 500000.0;
constexpr double kNorth = 6000000.0;

// A 3D survey of 1000 swath cells on lines of bearing 30 degrees: 55 passes
// 400 wide across, 20 cells 1000 long along each, neighbours sharing sides;
// a notch of 10 x 8 cells out of one corner and an exclusion gap of 2 x 10
// cells (a hole, left out of the outline) inside.
std::vector<App::PU::Swath> surveySwaths()
{
    const double b = 30.0 * kPi / 180.0;
    const double ax = std::sin(b), ay = std::cos(b);
    const auto at = [&](double along, double across) {
        return coord_struct(kEast + along * ax + across * ay, kNorth + along * ay - across * ax);
    };
    std::vector<App::PU::Swath> swaths;
    for (int pass = 0; pass < 55; ++pass) {
        for (int cell = 0; cell < 20; ++cell) {
            const bool notch = pass >= 45 && cell < 8;
            const bool gap = (pass == 20 || pass == 21) && cell >= 9 && cell < 19;
            if (notch || gap)
                continue;
            const double a0 = 1000.0 * cell, a1 = a0 + 1000.0;
            const double c0 = 400.0 * pass, c1 = c0 + 400.0;
            swaths.emplace_back(at(a0, c0), at(a1, c0), at(a1, c1), at(a0, c1));
        }
    }
    return swaths;
}

// A pipeline of the given number of 10-unit segments that wanders with
// gentle random turns.
std::vector<std::pair<double, double>> pipeline(int segments)
{
    std::mt19937_64 rng(42);
    std::normal_distribution<double> turn(0.0, 0.05);
    std::vector<std::pair<double, double>> points{{kEast, kNorth}};
    double bearing = 0.7;
    for (int k = 0; k < segments; ++k) {
        bearing += turn(rng);
        const auto& p = points.back();
        points.emplace_back(p.first + 10.0 * std::sin(bearing), p.second + 10.0 * std::cos(bearing));
    }
    return points;
}

constexpr double kCorridorDistance = 50.0;

void BM_SwathOutline(benchmark::State& state)
{
    const std::vector<App::PU::Swath> swaths = surveySwaths();
    std::size_t points = 0;
    for (auto _ : state) {
        App::PU::PolygonUnion u;
        u.compute(swaths);
        points = u.outlinePoints().size();
        benchmark::DoNotOptimize(points);
    }
    state.counters["swaths"] = static_cast<double>(swaths.size());
    state.counters["outline_points"] = static_cast<double>(points);
}
BENCHMARK(BM_SwathOutline)->Unit(benchmark::kMillisecond);

void BM_GeosSwathUnion(benchmark::State& state)
{
    const std::vector<App::PU::Swath> swaths = surveySwaths();
    GEOSContextHandle_t h = GEOS_init_r();
    for (auto _ : state) {
        std::vector<GEOSGeometry*> parts;
        for (const App::PU::Swath& s : swaths) {
            GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, 5, 2);
            for (unsigned k = 0; k < 5; ++k)
                GEOSCoordSeq_setXY_r(h, seq, k, s.corners[k % 4].x, s.corners[k % 4].y);
            parts.push_back(GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, seq), nullptr, 0));
        }
        GEOSGeometry* all = GEOSGeom_createCollection_r(h, GEOS_GEOMETRYCOLLECTION, parts.data(),
                                                        static_cast<unsigned>(parts.size()));
        GEOSGeometry* u = GEOSUnaryUnion_r(h, all);
        benchmark::DoNotOptimize(u);
        GEOSGeom_destroy_r(h, u);
        GEOSGeom_destroy_r(h, all);
    }
    GEOS_finish_r(h);
}
BENCHMARK(BM_GeosSwathUnion)->Unit(benchmark::kMillisecond);

void BM_PipelineCorridor(benchmark::State& state)
{
    App::PLEZ::Polyline line;
    for (const auto& [x, y] : pipeline(static_cast<int>(state.range(0))))
        line.vertices.emplace_back(x, y);
    std::size_t vertices = 0;
    for (auto _ : state) {
        App::PLEZ::PolylineExclusionZone zone(kCorridorDistance);
        zone.compute(line);
        vertices = zone.corridorPolygon.vertices.size();
        benchmark::DoNotOptimize(vertices);
    }
    state.counters["corridor_vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_PipelineCorridor)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_GeosPipelineBuffer(benchmark::State& state)
{
    const auto points = pipeline(static_cast<int>(state.range(0)));
    GEOSContextHandle_t h = GEOS_init_r();
    for (auto _ : state) {
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, static_cast<unsigned>(points.size()), 2);
        for (unsigned k = 0; k < points.size(); ++k)
            GEOSCoordSeq_setXY_r(h, seq, k, points[k].first, points[k].second);
        GEOSGeometry* line = GEOSGeom_createLineString_r(h, seq);
        GEOSGeometry* buffer = GEOSBuffer_r(h, line, kCorridorDistance, 8);
        benchmark::DoNotOptimize(buffer);
        GEOSGeom_destroy_r(h, buffer);
        GEOSGeom_destroy_r(h, line);
    }
    GEOS_finish_r(h);
}
BENCHMARK(BM_GeosPipelineBuffer)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
