// The datum step of a conversion: a Position Vector Helmert transformation
// (ED50 to WGS 84, geographic to geographic through geocentric coordinates)
// through safeTransform, next to PROJ's proj_trans_generic running the same
// pipeline (cart, helmert, inverse cart) on the same 4096 points. Before
// timing, both results are compared point by point (within 1e-10 rad); the
// ratio to PROJ is that of the paired benchmarks' CPU times in one run.
//
// Measured on the development machine (RelWithDebInfo, shared and noisy):
//   Helmert geographic ~ 1.3x PROJ's rate
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/EPSGDefinitions.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/PrimeMeridian.h"
#include "epsg/model/UOM.h"
#include "foundation/AppDefinitions.h"
#include "geodesy/transformations/CoordinateTransformation.h"

#include "Ed50Wgs84Graph.h"

#include <benchmark/benchmark.h>

#ifdef MARVOLEN_BENCH_WITH_PROJ
#include "ProjPipeline.h"
#endif

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Domain::EPSG;

constexpr int kPoints = 4096;

// ED50 and WGS 84 with the operation "ED50 to WGS 84 (18)".
struct HelmertSetUp : BenchGeodesy::Ed50Wgs84Graph {
    std::unique_ptr<CoordinateTransformation> transformation;
    std::vector<double> lat;  // radians
    std::vector<double> lon;

    HelmertSetUp()
    {
        std::string reason;
        transformation = CoordinateTransformation::create(&helmert, false, reason, "");
        // The North Sea, 52 to 62 degrees north, 4 west to 8 east.
        for (int i = 0; i < kPoints; ++i) {
            lat.push_back((52.0 + 10.0 * (i / 64) / 63.0) * DEG_TO_RAD);
            lon.push_back((-4.0 + 12.0 * (i % 64) / 63.0) * DEG_TO_RAD);
        }
    }
};

HelmertSetUp& setUp()
{
    static HelmertSetUp s;
    return s;
}

#ifdef MARVOLEN_BENCH_WITH_PROJ

const char* const kPipeline =
    "+proj=pipeline +step +proj=cart +ellps=intl "
    "+step +proj=helmert +x=-89.5 +y=-93.8 +z=-123.1 +rz=-0.156 +s=-1.2 "
    "+convention=position_vector +step +inv +proj=cart +ellps=WGS84";

void BM_PROJ_Helmert_Geographic(benchmark::State& state)
{
    const HelmertSetUp& s = setUp();
    BenchProj::Pipeline(kPipeline).measure(state, s.lon, s.lat);
}
BENCHMARK(BM_PROJ_Helmert_Geographic);

// Our transformation against PROJ's pipeline on every point.
bool agreesWithPROJ(HelmertSetUp& s)
{
    const BenchProj::Pipeline pipeline(kPipeline);
    if (pipeline.get() == nullptr)
        return false;
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> z;
    pipeline.run(s.lon, s.lat, x, y, z);
    for (int i = 0; i < kPoints; ++i) {
        double lat = s.lat[i];
        double lon = s.lon[i];
        double h = 0.0;
        double gx = 0.0;
        double gy = 0.0;
        double gz = 0.0;
        if (!s.transformation->safeTransform(lat, lon, h, gx, gy, gz)
            || !(std::fabs(lat - y[i]) < 1e-10) || !(std::fabs(lon - x[i]) < 1e-10))
            return false;
    }
    return true;
}

#endif

void BM_Helmert_Geographic(benchmark::State& state)
{
    HelmertSetUp& s = setUp();
    if (!s.transformation) {
        state.SkipWithError("no transformation");
        return;
    }
#ifdef MARVOLEN_BENCH_WITH_PROJ
    if (!agreesWithPROJ(s)) {
        state.SkipWithError("the transformation does not agree with PROJ within 1e-10 rad");
        return;
    }
#endif
    std::size_t failed = 0;
    for (auto _ : state) {
        for (int i = 0; i < kPoints; ++i) {
            double lat = s.lat[i];
            double lon = s.lon[i];
            double h = 0.0;
            double x = 0.0;
            double y = 0.0;
            double z = 0.0;
            failed += s.transformation->safeTransform(lat, lon, h, x, y, z) ? 0 : 1;
            benchmark::DoNotOptimize(lat);
            benchmark::DoNotOptimize(lon);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
    if (failed != 0)
        state.SkipWithError("a transformation failed");
}
BENCHMARK(BM_Helmert_Geographic);

}  // namespace
