// A whole conversion: ED50 / UTM zone 31N grid positions to WGS 84 latitude
// and longitude through the inverse Transverse Mercator and the Position
// Vector Helmert "ED50 to WGS 84 (18)", by CustomConcatenatedOperation's
// convertPoint, next to PROJ's proj_trans_generic running the same pipeline
// (inv utm, cart, helmert, inv cart) on the same 4096 points. Before timing,
// both results are compared point by point (they must agree within 1 mm).
// The ratio to PROJ is that of the paired benchmarks' CPU times in one run.
//
// Measured on the development machine (Release, pinned to one core, shared
// and noisy): UTM -> Helmert -> geographic 1.28x PROJ's rate (2.14 ms
// against 2.74 ms per pass).
#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/EPSGDefinitions.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/PrimeMeridian.h"
#include "epsg/model/UOM.h"
#include "foundation/AppDefinitions.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"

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

// ED50, WGS 84, ED50 / UTM zone 31N and "ED50 to WGS 84 (18)".
struct ConversionSetUp : BenchGeodesy::Ed50Wgs84Graph {
    CoordAxis axis;
    CoordSys cs;
    CoordOpMethod tmMethod;
    CoordOp tm;
    CoordRefSys utm31;
    std::unique_ptr<CustomConcatenatedOperation> conversion;
    std::vector<double> easting;
    std::vector<double> northing;

    ConversionSetUp()
    {
        axis.order = 1;
        axis.uom = &metre;
        cs.axis1 = &axis;
        tmMethod.code = 9807;
        tm.coordOpType = static_cast<int>(CoordOpType::Conversion);
        tm.methodCode = 9807;
        tm.method = &tmMethod;
        add(tm, 8801, 0.0, &degree);
        add(tm, 8802, 3.0, &degree);
        add(tm, 8805, 0.9996, &unity);
        add(tm, 8806, 500000.0, &metre);
        add(tm, 8807, 0.0, &metre);
        utm31.code = 23031;
        utm31.crsKind = static_cast<int>(CRSKind::Projected);
        utm31.baseCRS = &ed50;
        utm31.baseCRSCode = ed50.code;
        utm31.coordSys = &cs;
        utm31.projection = &tm;

        conversion = std::make_unique<CustomConcatenatedOperation>(
            std::vector<CoordOp*>{&helmert}, &utm31, &wgs84, "", false);
        // The North Sea in zone 31N: eastings 300 to 700 km, northings 5500
        // to 7000 km.
        for (int i = 0; i < kPoints; ++i) {
            easting.push_back(300000.0 + 400000.0 * (i % 64) / 63.0);
            northing.push_back(5500000.0 + 1500000.0 * (i / 64) / 63.0);
        }
    }

    // One pass of our conversion; the number of points that failed.
    std::size_t pass(std::vector<double>& lat, std::vector<double>& lon)
    {
        std::size_t failed = 0;
        for (int i = 0; i < kPoints; ++i) {
            double e = easting[i];
            double n = northing[i];
            if (!conversion->convertPoint(lat[i], lon[i], e, n)) {
                ++failed;
                conversion->clearError();
            }
        }
        return failed;
    }
};

ConversionSetUp& setUp()
{
    static ConversionSetUp s;
    return s;
}

#ifdef MARVOLEN_BENCH_WITH_PROJ

const char* const kPipeline =
    "+proj=pipeline +step +inv +proj=utm +zone=31 +ellps=intl "
    "+step +proj=cart +ellps=intl "
    "+step +proj=helmert +x=-89.5 +y=-93.8 +z=-123.1 +rz=-0.156 +s=-1.2 "
    "+convention=position_vector +step +inv +proj=cart +ellps=WGS84";

// Both engines agree within a millimetre (1e-10 rad is 0.6 mm) everywhere.
bool agreesWithPROJ(ConversionSetUp& s)
{
    const BenchProj::Pipeline pipeline(kPipeline);
    if (pipeline.get() == nullptr)
        return false;
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> z;
    pipeline.run(s.easting, s.northing, x, y, z);
    std::vector<double> lat(kPoints);
    std::vector<double> lon(kPoints);
    if (s.pass(lat, lon) != 0)
        return false;
    for (int i = 0; i < kPoints; ++i) {
        if (!(std::fabs(lat[i] - y[i]) < 1e-10) || !(std::fabs(lon[i] - x[i]) < 1e-10))
            return false;
    }
    return true;
}

void BM_PROJ_Conversion_UTM_Helmert_Geographic(benchmark::State& state)
{
    const ConversionSetUp& s = setUp();
    BenchProj::Pipeline(kPipeline).measure(state, s.easting, s.northing);
}
BENCHMARK(BM_PROJ_Conversion_UTM_Helmert_Geographic);

#endif

void BM_Conversion_UTM_Helmert_Geographic(benchmark::State& state)
{
    ConversionSetUp& s = setUp();
    if (s.conversion->hasError()) {
        state.SkipWithError(("no conversion: " + s.conversion->errorText()).c_str());
        return;
    }
#ifdef MARVOLEN_BENCH_WITH_PROJ
    if (!agreesWithPROJ(s)) {
        state.SkipWithError("the conversion does not agree with PROJ within 1 mm");
        return;
    }
#endif
    std::vector<double> lat(kPoints);
    std::vector<double> lon(kPoints);
    std::size_t failed = 0;
    for (auto _ : state) {
        failed += s.pass(lat, lon);
        benchmark::DoNotOptimize(lat.data());
        benchmark::DoNotOptimize(lon.data());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
    if (failed != 0)
        state.SkipWithError("a conversion failed");
}
BENCHMARK(BM_Conversion_UTM_Helmert_Geographic);

}  // namespace
