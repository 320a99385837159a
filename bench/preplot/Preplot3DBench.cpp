// A regional 3D marine preplot computed and stored through the pass into a
// fresh project database: WGS 84 / UTM 31N, ellipsoid distances, a 30 km x
// 50 km survey perimeter of 200 vertices with a wavy east side, an interior
// exclusion of 40 vertices and one crossing the west boundary; 6 streamers
// 100 m apart and two sources at +-25 m (12 CMP offsets, sail lines 300 m
// apart), bins 25 m x 6.25 m, P 25 m: about 100 sail lines of 2,000 shots,
// 1,200 CMP lines and the full-fold polygons. Goal (Release, 2 cores): at
// most 5 s.
//
// The large survey and the cancel are further cases below. Also the
// across-line spacing estimate of 10,000 OBN nodes: well under a
// second.

#include "epsg/builtin/EPSG_DB_Populator.h"
#include "epsg/db/EPSGDataPaths.h"
#include "epsg/db/EPSG_DB.h"
#include "epsg/services/Importer.h"
#include "foundation/AppDefinitions.h"
#include "preplot/PreplotData.h"
#include "preplot/PreplotProcess.h"
#include "preplot/PreplotProcessor3D.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

constexpr double E0 = 470000.0;
constexpr double N0 = 5500000.0;

void writeRing(const std::filesystem::path& path, const std::vector<coord_struct>& nodes)
{
    std::ofstream out(path);
    out.precision(12);
    for (const coord_struct& p : nodes)
        out << p.x << ',' << p.y << '\n';
}

std::vector<coord_struct> circle(double E, double N, double radius, int count)
{
    std::vector<coord_struct> nodes;
    for (int k = 0; k < count; ++k) {
        const double a = 2.0 * std::numbers::pi * k / count;
        nodes.push_back({E + radius * std::sin(a), N + radius * std::cos(a)});
    }
    return nodes;
}

struct Regional {
    std::filesystem::path folder;
    MarvolenProject project;
    bool ok = false;

    explicit Regional(double width = 30000.0, double height = 50000.0)
    {
        using namespace Domain::EPSG;
        folder = std::filesystem::temp_directory_path() / ("marvolen_preplot3d_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        project.project_file_path = (folder / "survey.mvprj").string();
        project.general.survey_type = 0;
        project.geodetic.selected_crs_code = 32631;
        ShotPointParms& sp = project.shot_points;
        sp.num_source = 1;
        sp.first_num = 1001;
        sp.inc = 1;
        sp.distance_mode = 0;
        sp.interval = 25.0;
        project.vessel.sources = {{1, -25.0, 0.0}, {2, 25.0, 0.0}};
        project.vessel.streamers.clear();
        for (int k = 0; k < 6; ++k)
            project.vessel.streamers.push_back({k + 1, 0, -250.0 + 100.0 * k, 0.0});
        project.vessel.streamer_sep = 100.0;
        project.bin_grid.bin_len = 6.25;
        project.line_name.numbering_mode = 3;

        // South and north sides straight, the east side wavy.
        std::vector<coord_struct> perimeter = {{E0, N0}};
        for (int k = 0; k < 198; ++k) {
            const double N = N0 + height * k / 197.0;
            perimeter.push_back({E0 + width + 1000.0 * std::sin(N / 3000.0), N});
        }
        perimeter.push_back({E0, N0 + height});
        writeRing(folder / "perimeter.csv", perimeter);
        writeRing(folder / "platform.csv", circle(E0 + width / 2.0, N0 + height / 2.0, 2000.0, 40));
        writeRing(folder / "coast.csv", circle(E0, N0 + 10000.0, 1500.0, 40));
        Domain::ExdatParms& poly = project.geometry.polyfile_parms;
        poly.Type = 1;
        poly.Format = "xy";
        poly.Delimited = true;
        poly.DataFilePath = (folder / "perimeter.csv").string();
        for (const char* name : {"platform.csv", "coast.csv"}) {
            PreplotPolygonParms exclusion;
            static_cast<Domain::ExdatParms&>(exclusion) = poly;
            exclusion.type = 3;
            exclusion.DataFilePath = (folder / name).string();
            project.geometry.excl_polyfile_parms.push_back(exclusion);
        }

        installBuiltInRowsPopulator();
        const std::string dataFolder = App::defaultDatabasesDir();
        std::error_code ec;
        if (!std::filesystem::is_regular_file(referenceDBPath(dataFolder), ec))
            return;
        std::unique_ptr<EPSG_DB> reference = EPSG_DB::openReferenceDB(referenceDBPath(dataFolder), "");
        std::unique_ptr<EPSG_DB> gpf = EPSG_DB::openWorkingDB(project.gpfPath(), "", false);
        Importer importer(reference.get(), gpf.get());
        ok = importer.importEntity(32631, EntityType::CRS) == 32631;
    }
    ~Regional()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

void BM_Regional3DPreplot(benchmark::State& state)
{
    Regional survey;
    if (!survey.ok) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    std::size_t sail = 0;
    std::size_t cmp = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ec;
        std::filesystem::remove(survey.project.databasePath(), ec);
        Domain::PreplotData data(survey.project.project_file_path);
        data.setProject(survey.project);
        state.ResumeTiming();
        Domain::PreplotProcess pass(&data, nullptr, {false, false, true, survey.project.databasePath()}, nullptr);
        if (!pass.run()) {
            state.SkipWithError(pass.errorsText().c_str());
            return;
        }
        sail = data.sailLines.size();
        cmp = data.cmpLines.size();
    }
    state.counters["sail_lines"] = static_cast<double>(sail);
    state.counters["cmp_lines"] = static_cast<double>(cmp);
}
BENCHMARK(BM_Regional3DPreplot)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same survey over 90 km x 100 km: about 300 sail lines of 4,000 shots
// (1.2 M shots) and 3,600 CMP lines. Goal: at most 30 s and 1 GB peak
// memory. The cancel case aborts the pass 300 ms into the sail-line walk
// and times the way from the abort to the pass's return: at most 1 s.
void BM_Large3DPreplot(benchmark::State& state)
{
    Regional survey(90000.0, 100000.0);
    if (!survey.ok) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    const bool cancel = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ec;
        std::filesystem::remove(survey.project.databasePath(), ec);
        Domain::PreplotData data(survey.project.project_file_path);
        data.setProject(survey.project);
        state.ResumeTiming();
        Domain::PreplotProcess pass(&data, nullptr, {false, false, true, survey.project.databasePath()}, nullptr);
        if (!cancel) {
            if (!pass.run())
                state.SkipWithError(pass.errorsText().c_str());
            continue;
        }
        std::chrono::steady_clock::time_point aborted;
        std::thread canceller([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            aborted = std::chrono::steady_clock::now();
            pass.abort();
        });
        pass.run();
        const auto returned = std::chrono::steady_clock::now();
        canceller.join();
        state.counters["abort_to_return_ms"] =
            std::chrono::duration<double, std::milli>(returned - aborted).count();
    }
}
BENCHMARK(BM_Large3DPreplot)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OBNNodeSpacing(benchmark::State& state)
{
    std::vector<coord_struct> nodes;
    for (int line = 0; line < 100; ++line)
        for (int k = 0; k < 100; ++k)
            nodes.push_back({E0 + 400.0 * line, N0 + 50.0 * k});
    for (auto _ : state)
        benchmark::DoNotOptimize(Domain::PreplotProcessor3D::estimateNodeSpacing(nodes, 0.0));
}
BENCHMARK(BM_OBNNodeSpacing)->Unit(benchmark::kMillisecond);

}  // namespace
