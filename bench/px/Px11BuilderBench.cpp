// Building and exporting a P1/11 header: ED50 / UTM zone 31N, WGS 84 and
// ED50 to WGS 84 (1) from the reference EPSG database, with the general
// records, default units, example conversions, one example point and the
// summaries, exported under revision 2.0 to a file. The EPSG entities are
// loaded once before the timing (the database's DAOs keep them); the timing
// covers the builder, the example point's conversion set-up and the export.
// Goal: under 10 ms. Skipped without the reference database.
//
// Reported: the time per header.
//
// Measured on the development machine (RelWithDebInfo, load average 12 on 8
// cores): 2.3 ms per header, 0.7 ms of it CPU time.

#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordRefSys.h"
#include "foundation/AppDefinitions.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/StreamWriter.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "px/builder/Px11FileBuilder.h"
#include "px/header/Px11Export.h"
#include "px/header/Px11HeaderRecords.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace Domain;

void BM_BuildAndExportGoldenHeader(benchmark::State& state)
{
    const std::string dbPath = EPSG::referenceDBPath(App::defaultDatabasesDir());
    std::error_code ec;
    if (!std::filesystem::is_regular_file(dbPath, ec)) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    const std::unique_ptr<EPSG::EPSG_DB> db = EPSG::EPSG_DB::openReferenceDB(dbPath, "");
    if (!db || db->hasError()) {
        state.SkipWithError("the reference EPSG database could not be opened");
        return;
    }
    EPSG::CoordRefSys* projected = db->coordRefSysDAO().getByCode(23031);
    EPSG::CoordRefSys* wgs84 = db->coordRefSysDAO().getByCode(4326);
    EPSG::CoordOp* shift = db->coordOpDAO().getByCode(1133);
    if (!projected || !wgs84 || !shift || !projected->baseCRS) {
        state.SkipWithError("EPSG:23031, 4326 or 1133 missing");
        return;
    }
    const DBVersion version = DBVersion::read(*db);
    const std::string path = (std::filesystem::temp_directory_path() / "marvolen_bench_header.p111").string();
    for (auto _ : state) {
        Px11Header header;
        Px11FileBuilder builder(&header, 2);
        builder.setEPSGVersion(version);
        builder.addProjectName("NS-24", "benchmark", Utils::encodeDate(2024, 5, 17), 0.0);
        builder.addSurveyDescription("3D", "Parallel, racetrack", "North Sea", {826}, {"GB"});
        builder.addClient("Client & Co");
        builder.addGeophysicalContractor("Seismic Ltd");
        builder.addPositioningContractor("Positions Ltd");
        builder.addPositionProcessingContractor("Processing Ltd");
        builder.addDefaultUnits();
        builder.addExampleUnitConversions();
        builder.setProjectCRS(projected, wgs84);
        builder.addTransformation(shift);
        EPSG::CustomConcatenatedOperation conversion({shift}, projected->baseCRS, wgs84, "", false);
        builder.addExamplePointConversion(projected, &conversion, 1, "test point", builder.getCRSRef(0),
                                          builder.getCRSRef(1), builder.getCRSRef(2), 500000.0, 6000000.0);
        builder.finish(true);

        App::TextStreamWriter out(path);
        const Px11Export exporter(path, 2);
        const bool written = exporter.writeFileIdentification(out, Px11FileKind::P1) &&
                             exporter.writeHeader(header.hc, out) && exporter.writeP1HeaderGroup(header.p1, out) &&
                             exporter.writeComments(header.hc, out) && out.close();
        if (!written) {
            state.SkipWithError("the header could not be written");
            break;
        }
        benchmark::DoNotOptimize(header.hc.unitsofMeasureDefinition.data());
    }
    std::filesystem::remove(path, ec);
}

BENCHMARK(BM_BuildAndExportGoldenHeader)->Unit(benchmark::kMillisecond);

}  // namespace
