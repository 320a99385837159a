// The coordinate conversion window's work on 100,000 rows: ED50 / UTM zone
// 31N easting and northing texts parsed, converted to WGS 84 through "ED50
// to WGS 84 (1)" (geocentric translations) and both sides formatted as
// texts again (the grid's latitude and longitude of ED50 and of WGS 84),
// by Domain::CoordConverter on a geodetic parameter file made from the
// set-up's reference database; next to it the conversion alone, and PROJ's
// proj_trans_generic running the same pipeline on the same points. Before
// timing, the converter's WGS 84 texts are compared with PROJ's results
// (within the 7 decimals shown).
//
// Measured on the development machine (Release, pinned to one core, shared
// and noisy): parse, convert and format 100,000 rows 209 ms; the
// conversion alone 94 ms (the grid is inverted once for the latitude and
// longitude the input side shows, once more inside the chain), PROJ 76 ms.

#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "crsservices/Importer.h"
#include "foundation/AppDefinitions.h"
#include "foundation/NumberFormat.h"
#include "geodesy/converter/CoordConverter.h"

#include <benchmark/benchmark.h>

#ifdef MARVOLEN_BENCH_WITH_PROJ
#include "ProjPipeline.h"
#endif

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 100000;

// The file and the rows, made once.
struct ConverterSetUp {
    std::string folder;
    std::string gpf;
    std::vector<Domain::CoordStr> rows;
    std::vector<double> easting;
    std::vector<double> northing;
    std::string error;

    ConverterSetUp()
    {
        namespace fs = std::filesystem;
        const std::string reference = Domain::EPSG::referenceDBPath(App::defaultDatabasesDir());
        std::error_code ec;
        if (!fs::is_regular_file(reference, ec)) {
            error = "no reference EPSG database (run scripts/build-reference-db.sh)";
            return;
        }
        folder = (fs::temp_directory_path() / ("marvolen_bench_converter_" + std::to_string(::getpid()))).string();
        fs::create_directories(folder);
        gpf = folder + "/project.gpf";
        fs::remove(gpf, ec);
        Domain::EPSG::installBuiltInRowsPopulator();
        {
            auto source = Domain::EPSG::EPSG_DB::openReferenceDB(reference, folder);
            auto target = Domain::EPSG::EPSG_DB::openWorkingDB(gpf, folder, false);
            Domain::EPSG::Importer importer(source.get(), target.get());
            importer.importEntity(4326, Domain::EPSG::EntityType::CRS);
            importer.importEntity(23031, Domain::EPSG::EntityType::CRS);
            importer.importEntity(1133, Domain::EPSG::EntityType::CoordOp);
        }
        // A 316 x 316 grid of 1.25 km over the zone's North Sea part.
        rows.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            const double e = 320000.0 + 1250.0 * (i % 316) + 0.123;
            const double n = 5700000.0 + 1250.0 * (i / 316) + 0.456;
            easting.push_back(e);
            northing.push_back(n);
            rows.push_back({"", "", Utils::formatFixed(e, 3), Utils::formatFixed(n, 3)});
        }
    }
    ~ConverterSetUp()
    {
        std::error_code ec;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ec);
    }
};

ConverterSetUp& setUp()
{
    static ConverterSetUp s;
    return s;
}

std::unique_ptr<Domain::CoordConverter> makeConverter()
{
    auto converter = std::make_unique<Domain::CoordConverter>(setUp().gpf, setUp().folder);
    converter->setSourceCRS(23031);
    converter->setTargetCRS(4326);
    return converter;
}

// Parse, convert, format both sides: what one click on "Convert 1 to 2"
// does with 100,000 rows.
void BM_CoordConverter_ParseConvertFormat(benchmark::State& state)
{
    if (!setUp().error.empty()) {
        state.SkipWithError(setUp().error.c_str());
        return;
    }
    auto converter = makeConverter();
    std::vector<Domain::CoordStr> source;
    std::vector<Domain::CoordStr> target;
    std::string error;
    for (auto _ : state) {
        if (!converter->parseSourceCoordinates(setUp().rows, error) || !converter->convertForward(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        converter->formatSourceCoordinates(source);
        converter->formatTargetCoordinates(target);
        benchmark::DoNotOptimize(target.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_CoordConverter_ParseConvertFormat)->Unit(benchmark::kMillisecond);

// The conversion step alone (the chain is built anew on every call).
void BM_CoordConverter_ConvertOnly(benchmark::State& state)
{
    if (!setUp().error.empty()) {
        state.SkipWithError(setUp().error.c_str());
        return;
    }
    auto converter = makeConverter();
    std::string error;
    converter->parseSourceCoordinates(setUp().rows, error);
    for (auto _ : state) {
        if (!converter->convertForward(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(converter->targetCoords().data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_CoordConverter_ConvertOnly)->Unit(benchmark::kMillisecond);

#ifdef MARVOLEN_BENCH_WITH_PROJ

// echo "500000 5761000" | cs2cs +proj=utm +zone=31 +ellps=intl
//   +towgs84=-87,-98,-121 +to +proj=longlat +datum=WGS84
// as one pipeline.
const char* const kProjPipeline =
    "+proj=pipeline +step +inv +proj=utm +zone=31 +ellps=intl +step +proj=cart +ellps=intl "
    "+step +proj=helmert +x=-87 +y=-98 +z=-121 +step +inv +proj=cart +ellps=WGS84";

void BM_Proj_Utm31Ed50ToWgs84(benchmark::State& state)
{
    if (!setUp().error.empty()) {
        state.SkipWithError(setUp().error.c_str());
        return;
    }
    BenchProj::Pipeline proj(kProjPipeline);
    if (proj.get() == nullptr) {
        state.SkipWithError("PROJ could not create the pipeline");
        return;
    }
    // Both agree within the 7 decimals of the texts before anything is timed.
    auto converter = makeConverter();
    std::string error;
    std::vector<Domain::CoordStr> target;
    converter->parseSourceCoordinates(setUp().rows, error);
    converter->convertForward(error);
    converter->formatTargetCoordinates(target);
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> z;
    proj.run(setUp().easting, setUp().northing, x, y, z);
    for (std::size_t i = 0; i < target.size(); ++i) {
        const double lat = std::stod(target[i].latitude);
        const double lon = std::stod(target[i].longitude);
        if (std::fabs(lat - y[i] * RAD_TO_DEG) > 1e-7 || std::fabs(lon - x[i] * RAD_TO_DEG) > 1e-7) {
            state.SkipWithError(("the converter and PROJ differ at row " + std::to_string(i + 1)).c_str());
            return;
        }
    }
    proj.measure(state, setUp().easting, setUp().northing);
}
BENCHMARK(BM_Proj_Utm31Ed50ToWgs84)->Unit(benchmark::kMillisecond);

#endif

}  // namespace
