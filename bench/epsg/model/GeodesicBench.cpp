// Geodesics on WGS 84: Vincenty's inverse and direct problems of the
// geodetic model next to GeographicLib's Geodesic::WGS84() Inverse and
// Direct, on the same 4096 lines (random start and azimuth, lengths from
// 1 m to 19,000 km spread evenly in log scale).
//
// Measured on the development machine (RelWithDebInfo, per line):
//   BM_VincentyInverse ~ 350 ns    BM_GeographicLibInverse ~ 940 ns
//   BM_VincentyDirect  ~ 350 ns    BM_GeographicLibDirect  ~ 490 ns
// Vincenty's iteration settles in a few passes on most lines; the rare
// nearly antipodal line that does not settle is handed to GeographicLib and
// costs the bounded passes plus its answer.
#include "epsg/model/GeodeticComputations.h"

#include <GeographicLib/Geodesic.hpp>
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr double kDeg = 0.017453292519943295;

struct Line {
    double lat1, lon1, azi1, s12, lat2, lon2;  // degrees, metres
};

const std::vector<Line>& lines()
{
    static const std::vector<Line> all = [] {
        std::mt19937 rng(20240611);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        const auto& g = GeographicLib::Geodesic::WGS84();
        std::vector<Line> v;
        while (v.size() < 4096) {
            Line l{};
            l.lat1 = std::asin(2.0 * unit(rng) - 1.0) / kDeg;
            l.lon1 = 360.0 * unit(rng) - 180.0;
            l.azi1 = 360.0 * unit(rng) - 180.0;
            l.s12 = std::pow(10.0, unit(rng) * std::log10(1.9e7));
            double azi2 = 0.0;
            g.Direct(l.lat1, l.lon1, l.azi1, l.s12, l.lat2, l.lon2, azi2);
            v.push_back(l);
        }
        return v;
    }();
    return all;
}

const Domain::EPSG::EllipsoidConstants& wgs84()
{
    static const auto c =
        Domain::EPSG::EllipsoidConstants::fromInverseFlattening(6378137.0, 298.257223563);
    return c;
}

void BM_VincentyInverse(benchmark::State& state)
{
    const auto& v = lines();
    std::size_t i = 0;
    double s = 0.0, azi1 = 0.0, azi2 = 0.0;
    for (auto _ : state) {
        const Line& l = v[i];
        Domain::EPSG::geodesicInverse(wgs84(), l.lat1 * kDeg, l.lon1 * kDeg, l.lat2 * kDeg,
                                      l.lon2 * kDeg, s, azi1, azi2);
        benchmark::DoNotOptimize(s);
        i = (i + 1) % v.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_GeographicLibInverse(benchmark::State& state)
{
    const auto& v = lines();
    const auto& g = GeographicLib::Geodesic::WGS84();
    std::size_t i = 0;
    double s = 0.0, azi1 = 0.0, azi2 = 0.0;
    for (auto _ : state) {
        const Line& l = v[i];
        g.Inverse(l.lat1, l.lon1, l.lat2, l.lon2, s, azi1, azi2);
        benchmark::DoNotOptimize(s);
        i = (i + 1) % v.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_VincentyDirect(benchmark::State& state)
{
    const auto& v = lines();
    std::size_t i = 0;
    double lat2 = 0.0, lon2 = 0.0, azi2 = 0.0;
    for (auto _ : state) {
        const Line& l = v[i];
        Domain::EPSG::geodesicDirect(wgs84(), l.lat1 * kDeg, l.lon1 * kDeg, l.s12,
                                     l.azi1 * kDeg, lat2, lon2, azi2);
        benchmark::DoNotOptimize(lat2);
        i = (i + 1) % v.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_GeographicLibDirect(benchmark::State& state)
{
    const auto& v = lines();
    const auto& g = GeographicLib::Geodesic::WGS84();
    std::size_t i = 0;
    double lat2 = 0.0, lon2 = 0.0, azi2 = 0.0;
    for (auto _ : state) {
        const Line& l = v[i];
        g.Direct(l.lat1, l.lon1, l.azi1, l.s12, lat2, lon2, azi2);
        benchmark::DoNotOptimize(lat2);
        i = (i + 1) % v.size();
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_VincentyInverse);
BENCHMARK(BM_GeographicLibInverse);
BENCHMARK(BM_VincentyDirect);
BENCHMARK(BM_GeographicLibDirect);
