// The point-in-polygon and crossing tests a preplot walk runs at every
// shot-point step, on perimeters of several shapes and sizes: through the
// index of the edges (App::IndexedPolygon), edge by edge as before
// (Utils::pointInPolygon, the bare baseline), and through GEOS's prepared
// geometry (GEOSPreparedContains_r), the outside reference, on the same
// points in the same run. Shapes: a fine circle (one huge exclusion), a
// concave comb of 40 teeth, a winding corridor, sets of many small
// exclusions, and the worst case of every ray test, a comb of n / 4 teeth
// (its cost grows with the edges a horizontal crosses, GEOS's as well).
// Goals: a point test of a 200,000-vertex circle, comb or corridor in under
// 2 us, growing with the log of the vertex count; a front tested against
// 10,000 small exclusions in under 2 us.

#include "geometry/PolygonIndex.h"

#include <benchmark/benchmark.h>

#include <geos_c.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kEast = 500000.0;
constexpr double kNorth = 6000000.0;
constexpr int kProbes = 1024;

PolyNodeVec circle(int n)
{
    PolyNodeVec ring;
    for (int k = 0; k < n; ++k) {
        const double a = 2.0 * kPi * k / n;
        ring.emplace_back(kEast + 2000.0 * std::sin(a), kNorth + 2000.0 * std::cos(a));
    }
    return ring;
}

// Every edge of the ring cut into pieces, n vertices in all.
PolyNodeVec subdivided(const PolyNodeVec& ring, int n)
{
    const int pieces = std::max(1, n / static_cast<int>(ring.size()));
    PolyNodeVec fine;
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const poly_node_struct& a = ring[k];
        const poly_node_struct& b = ring[(k + 1) % ring.size()];
        for (int p = 0; p < pieces; ++p)
            fine.emplace_back(a.x + (b.x - a.x) * p / pieces, a.y + (b.y - a.y) * p / pieces);
    }
    return fine;
}

// The given number of teeth pointing north.
PolyNodeVec teeth(int count)
{
    const double pitch = 4000.0 / count;
    PolyNodeVec ring{{kEast - 2000.0, kNorth - 2000.0}, {kEast + 2000.0, kNorth - 2000.0}};
    for (int t = count - 1; t >= 0; --t) {
        const double left = kEast - 2000.0 + pitch * t;
        ring.emplace_back(left + pitch, kNorth + 2000.0);
        ring.emplace_back(left + pitch / 2.0, kNorth + 2000.0);
        ring.emplace_back(left + pitch / 2.0, kNorth - 1000.0);
        ring.emplace_back(left, kNorth - 1000.0);
    }
    return ring;
}

// A concave shape: 40 teeth whose sides are drawn in n vertices.
PolyNodeVec comb(int n)
{
    return subdivided(teeth(40), n);
}

// The worst case of a ray test: n / 4 teeth, so that every horizontal
// through the teeth crosses a fixed share of all edges.
PolyNodeVec fineComb(int n)
{
    return teeth(std::max(1, (n - 2) / 4));
}

// Both sides of a path winding over the area, 15 m either side of it.
PolyNodeVec corridor(int n)
{
    std::mt19937_64 rng(3);
    std::normal_distribution<double> turn(0.0, 0.05);
    const int steps = n / 2;
    const double step = 20000.0 / steps;
    PolyNodeVec left;
    PolyNodeVec right;
    double x = kEast - 2000.0;
    double y = kNorth - 2000.0;
    double b = 0.6;
    for (int k = 0; k < steps; ++k) {
        b += turn(rng);
        if (std::abs(x + step * std::sin(b) - kEast) > 2000.0 || std::abs(y + step * std::cos(b) - kNorth) > 2000.0)
            b += kPi / 2.0;
        x += step * std::sin(b);
        y += step * std::cos(b);
        left.emplace_back(x - 15.0 * std::cos(b), y + 15.0 * std::sin(b));
        right.emplace_back(x + 15.0 * std::cos(b), y - 15.0 * std::sin(b));
    }
    PolyNodeVec ring = left;
    ring.insert(ring.end(), right.rbegin(), right.rend());
    return ring;
}

// Points over the shapes' square, as the front of a walk meets them.
std::vector<poly_node_struct> probes()
{
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> d(-2100.0, 2100.0);
    std::vector<poly_node_struct> points;
    for (int k = 0; k < kProbes; ++k)
        points.emplace_back(kEast + d(rng), kNorth + d(rng));
    return points;
}

using Shape = PolyNodeVec (*)(int);

void BM_PointTestLinear(benchmark::State& state, Shape shape)
{
    const PolyNodeVec ring = shape(static_cast<int>(state.range(0)));
    const std::vector<poly_node_struct> points = probes();
    for (auto _ : state)
        for (const poly_node_struct& p : points)
            benchmark::DoNotOptimize(Utils::pointInPolygon(p, ring));
    state.SetItemsProcessed(state.iterations() * kProbes);
}

void BM_PointTestIndexed(benchmark::State& state, Shape shape)
{
    const App::IndexedPolygon ring(shape(static_cast<int>(state.range(0))));
    const std::vector<poly_node_struct> points = probes();
    for (auto _ : state)
        for (const poly_node_struct& p : points)
            benchmark::DoNotOptimize(ring.pointInPolygon(p));
    state.SetItemsProcessed(state.iterations() * kProbes);
}

void BM_PointTestGeosPrepared(benchmark::State& state, Shape shape)
{
    const PolyNodeVec ring = shape(static_cast<int>(state.range(0)));
    GEOSContextHandle_t h = GEOS_init_r();
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, static_cast<unsigned>(ring.size() + 1), 2);
    for (unsigned k = 0; k <= ring.size(); ++k)
        GEOSCoordSeq_setXY_r(h, seq, k, ring[k % ring.size()].x, ring[k % ring.size()].y);
    GEOSGeometry* polygon = GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, seq), nullptr, 0);
    const GEOSPreparedGeometry* prepared = GEOSPrepare_r(h, polygon);
    std::vector<GEOSGeometry*> points;
    for (const poly_node_struct& p : probes()) {
        GEOSCoordSequence* at = GEOSCoordSeq_create_r(h, 1, 2);
        GEOSCoordSeq_setXY_r(h, at, 0, p.x, p.y);
        points.push_back(GEOSGeom_createPoint_r(h, at));
    }
    for (auto _ : state)
        for (const GEOSGeometry* p : points)
            benchmark::DoNotOptimize(GEOSPreparedContains_r(h, prepared, p));
    state.SetItemsProcessed(state.iterations() * kProbes);
    for (GEOSGeometry* p : points)
        GEOSGeom_destroy_r(h, p);
    GEOSPreparedGeom_destroy_r(h, prepared);
    GEOSGeom_destroy_r(h, polygon);
    GEOS_finish_r(h);
}

// The front of the walk: 50 m across, at every probe.
void BM_SegmentTest(benchmark::State& state, App::PolygonSearch search)
{
    const App::IndexedPolygon ring(corridor(static_cast<int>(state.range(0))), search);
    const std::vector<poly_node_struct> points = probes();
    for (auto _ : state)
        for (const poly_node_struct& p : points)
            benchmark::DoNotOptimize(ring.crossingCode(p, poly_node_struct(p.x + 50.0, p.y)));
    state.SetItemsProcessed(state.iterations() * kProbes);
}

// Many small exclusions of 12 vertices scattered over the square: the first
// holding either end of the front.
void BM_ExclusionSet(benchmark::State& state, App::PolygonSearch search)
{
    std::mt19937_64 rng(9);
    std::uniform_real_distribution<double> d(-2000.0, 2000.0);
    PreplotPolygonVec polygons(static_cast<std::size_t>(state.range(0)));
    for (PreplotPolygon& polygon : polygons) {
        const double cx = kEast + d(rng);
        const double cy = kNorth + d(rng);
        for (int k = 0; k < 12; ++k)
            polygon.nodes.emplace_back(cx + 8.0 * std::sin(2.0 * kPi * k / 12), cy + 8.0 * std::cos(2.0 * kPi * k / 12));
    }
    const App::IndexedPolygonSet set(polygons, search);
    const std::vector<poly_node_struct> points = probes();
    for (auto _ : state)
        for (const poly_node_struct& p : points) {
            const poly_node_struct b(p.x + 50.0, p.y);
            benchmark::DoNotOptimize(set.firstHolding({&p, &b}));
        }
    state.SetItemsProcessed(state.iterations() * kProbes);
}

void BM_IndexBuild(benchmark::State& state)
{
    const PolyNodeVec ring = circle(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const App::IndexedPolygon indexed(ring);
        benchmark::DoNotOptimize(indexed.isIndexed());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK_CAPTURE(BM_PointTestLinear, circle, circle)->RangeMultiplier(10)->Range(1000, 100000);
BENCHMARK_CAPTURE(BM_PointTestIndexed, circle, circle)->RangeMultiplier(10)->Range(1000, 1000000)->Arg(200000);
BENCHMARK_CAPTURE(BM_PointTestGeosPrepared, circle, circle)->Arg(1000)->Arg(200000);
BENCHMARK_CAPTURE(BM_PointTestLinear, comb, comb)->Arg(20000);
BENCHMARK_CAPTURE(BM_PointTestIndexed, comb, comb)->RangeMultiplier(10)->Range(1000, 1000000)->Arg(200000);
BENCHMARK_CAPTURE(BM_PointTestGeosPrepared, comb, comb)->Arg(20000)->Arg(200000);
BENCHMARK_CAPTURE(BM_PointTestLinear, corridor, corridor)->Arg(20000);
BENCHMARK_CAPTURE(BM_PointTestIndexed, corridor, corridor)->RangeMultiplier(10)->Range(1000, 1000000)->Arg(200000);
BENCHMARK_CAPTURE(BM_PointTestGeosPrepared, corridor, corridor)->Arg(20000)->Arg(200000);
BENCHMARK_CAPTURE(BM_PointTestLinear, fineComb, fineComb)->Arg(20000);
BENCHMARK_CAPTURE(BM_PointTestIndexed, fineComb, fineComb)->Arg(1000)->Arg(20000);
BENCHMARK_CAPTURE(BM_PointTestGeosPrepared, fineComb, fineComb)->Arg(20000);
BENCHMARK_CAPTURE(BM_SegmentTest, linear, App::PolygonSearch::Linear)->Arg(20000);
BENCHMARK_CAPTURE(BM_SegmentTest, indexed, App::PolygonSearch::Indexed)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK_CAPTURE(BM_ExclusionSet, linear, App::PolygonSearch::Linear)->Arg(100)->Arg(10000);
BENCHMARK_CAPTURE(BM_ExclusionSet, indexed, App::PolygonSearch::Indexed)->Arg(100)->Arg(10000)->Arg(100000);
BENCHMARK(BM_IndexBuild)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);
